#include "devparam/FormatListPage.h"

#include "app/MessageBox.h"
#include "app/MyTableWidget.h"
#include "app/VirLineEdit.h"
#include "devparam/NumberedTable.h"
#include "message/ComDateTimeCode.h"
#include "model/DevParam.h"

#include <QLabel>

FormatListPage::FormatListPage(QWidget *parent, const Texts &texts)
    : MWidget(parent)
    , m_texts(texts)
{
    using Face = PageFrame::ButtonFace;
    background_Label = PageFrame::buildPage(this);

    format_Table = NumberedTable::create(5, 3, 250, QStringLiteral("format_Table"), this);
    format_Table->resize(782, 162);
    format_Table->move(9, 0);

    newFormat_Label = new QLabel(texts.caption, this);
    newFormat_Label->setObjectName(QStringLiteral("newFormat_Label"));
    newFormat_Label->adjustSize();
    newFormat_LineEdit = new VirLineEdit(this, 0);
    newFormat_LineEdit->setObjectName(QStringLiteral("newFormat_LineEdit"));
    newFormat_LineEdit->setFixedSize(400, 28);
    newFormat_LineEdit->setSelected(false);
    back_Button = PageFrame::addButton(this, QStringLiteral("<<"), QStringLiteral("back_Button"), Face::Short);
    addItem_Button = PageFrame::addButton(this, texts.add, QStringLiteral("addItem_Button"), Face::Short);

    return_Button = PageFrame::addButton(this, texts.back, QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, texts.enter, QStringLiteral("enter_Button"));
    delete_Button = PageFrame::addButton(this, texts.remove, QStringLiteral("delete_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, delete_Button});

    button_Layout = new QGridLayout(this);
    button_Layout->setContentsMargins(24, 205, 24, 85);
}

void FormatListPage::setParam()
{
    formatList = hub()->dateTimeCode()->formats();
    newFormat.clear();
    newFormat_LineEdit->clear();
    updateTable();
}

void FormatListPage::setParamToMachine()
{
    hub()->dateTimeCode()->setFormats(formatList);
}

void FormatListPage::appendCode(int code)
{
    newFormat.append(code);
    showComposition();
}

void FormatListPage::appendSeparator(QObject *sender)
{
    auto *button = qobject_cast<IconPushButton *>(sender);
    for (int i = 0; button && i < m_separatorButtons.size(); ++i) {
        if (m_separatorButtons.at(i) == button) {
            newFormat.append(m_separatorCodes.at(i));
            break;
        }
    }
    showComposition();
}

void FormatListPage::removeLastCode()
{
    newFormat.removeLast();
    showComposition();
}

void FormatListPage::addComposition()
{
    switch (newFormat.takeInto(formatList, NumberedTable::capacity(format_Table))) {
    case FormatComposition::Take::Joined:
        updateTable();
        newFormat_LineEdit->clear();
        break;
    case FormatComposition::Take::Nothing:
        newFormat_LineEdit->clear();
        break;
    case FormatComposition::Take::ListFull:
        // The composition stays on show, to be added once formats are gone.
        MessageBox::warning(this, m_texts.caption, m_texts.listFull.arg(NumberedTable::capacity(format_Table)),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    }
}

void FormatListPage::deleteCurrent()
{
    const int index = NumberedTable::currentIndex(format_Table);
    if (index < 0)
        return;
    if (index < formatList.size()) {
        formatList.removeAt(index);
        updateTable();
    }
    format_Table->setCurrentCell(-1, -1);
}

void FormatListPage::updateTable()
{
    NumberedTable::fill(format_Table, FormatComposition::texts(formatList));
}

IconPushButton *FormatListPage::addGridButton(const QString &text, PageFrame::ButtonFace face, const QString &name,
                                             int row, int column)
{
    IconPushButton *button = PageFrame::addButton(this, text, name, face);
    button_Layout->addWidget(button, row, column);
    return button;
}

void FormatListPage::showComposition()
{
    newFormat_LineEdit->setText(newFormat.text());
}
