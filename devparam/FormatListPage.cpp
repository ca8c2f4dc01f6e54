#include "devparam/FormatListPage.h"

#include "devparam/NumberedTable.h"
#include "message/ComDateTimeCode.h"
#include "model/DevParam.h"
#include "widgets/MyTableWidget.h"
#include "widgets/VirLineEdit.h"

#include <QLabel>

FormatListPage::FormatListPage(QWidget *parent, const Texts &texts)
    : MWidget(parent)
{
    using Face = PageFrame::Face;
    PageFrame::setUpPage(this);
    background_Label = PageFrame::addPanel(this);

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
    back_Button = PageFrame::button(QStringLiteral("<<"), Face::Short, QStringLiteral("back_Button"), this);
    addItem_Button = PageFrame::button(texts.add, Face::Short, QStringLiteral("addItem_Button"), this);

    const PageFrame::BottomRow row = PageFrame::addBottomRow(this, texts.back, texts.enter, texts.remove);
    return_Button = row.returnButton;
    enter_Button = row.enterButton;
    delete_Button = row.deleteButton;

    button_Layout = new QGridLayout(this);
    button_Layout->setContentsMargins(24, 205, 24, 85);
}

void FormatListPage::setParam()
{
    formatList = DevParam::instance()->dateTimeCode()->formats();
    newFormat.clear();
    newFormat_LineEdit->clear();
    updateTable();
}

void FormatListPage::setParamToMachine()
{
    DevParam::instance()->dateTimeCode()->setFormats(formatList);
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
    if (newFormat.takeInto(formatList, NumberedTable::capacity(format_Table)))
        updateTable();
    newFormat_LineEdit->clear();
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

IconPushButton *FormatListPage::addGridButton(const QString &text, PageFrame::Face face, const QString &name,
                                             int row, int column)
{
    IconPushButton *button = PageFrame::button(text, face, name, this);
    button_Layout->addWidget(button, row, column);
    return button;
}

void FormatListPage::showComposition()
{
    newFormat_LineEdit->setText(newFormat.text());
}
