/*
 * Implements the page that both format pages share. The constructor lays out the table, the
 * composition row, the bottom row and the grid that addButtons() fills later. setParam() and
 * setParamToMachine() move the working copy between the page and ComDateTimeCode. Each button
 * operation changes newFormat or formatList and then refreshes the display or the table.
 */
#include "devparam/FormatListPage.h"

#include "widgets/MessageBox.h"
#include "widgets/MyTableWidget.h"
#include "widgets/VirLineEdit.h"
#include "devparam/NumberedTable.h"
#include "message/ComDateTimeCode.h"
#include "model/DevParam.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

FormatListPage::FormatListPage(QWidget *parent, const Texts &texts, const Placement &placement)
    : MWidget(parent)
    , m_texts(texts)
{
    using Face = PageFrame::ButtonFace;
    PageFrame::buildPage(this);

    format_Table = NumberedTable::create(5, 3, 250, QStringLiteral("format_Table"), this);
    format_Table->resize(782, 162);
    format_Table->move(9, 0);

    auto *caption = new QLabel(texts.caption, this);
    caption->setObjectName(QStringLiteral("newFormat_Label"));
    caption->adjustSize();
    caption->move(placement.caption);
    newFormat_LineEdit = new VirLineEdit(this, 0);
    newFormat_LineEdit->setObjectName(QStringLiteral("newFormat_LineEdit"));
    newFormat_LineEdit->setFixedSize(400, 28);
    newFormat_LineEdit->setSelected(false);
    // Uses the caption's width, which matches its text only after adjustSize() above. This way the
    // display follows the caption however long the translated text is.
    newFormat_LineEdit->move(caption->pos() + QPoint(caption->width(), 0) + placement.display);
    back_Button = PageFrame::addButton(this, QStringLiteral("<<"), QStringLiteral("back_Button"), Face::Short);
    // "<<" and then "添加" are each placed from the widget before, so an offset changed earlier in
    // the row moves everything after it.
    back_Button->move(newFormat_LineEdit->pos() + QPoint(newFormat_LineEdit->width(), 0) + placement.back);
    addItem_Button = PageFrame::addButton(this, texts.add, QStringLiteral("addItem_Button"), Face::Short);
    addItem_Button->move(back_Button->pos() + QPoint(back_Button->width() + placement.addGap, 0));

    return_Button = PageFrame::addButton(this, texts.back, QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, texts.enter, QStringLiteral("enter_Button"));
    delete_Button = PageFrame::addButton(this, texts.remove, QStringLiteral("delete_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, delete_Button});

    // Only widgets added through addGridButton() are managed by this grid; the widgets above were
    // moved by hand and stay where they are.
    button_Layout = new QGridLayout(this);
    button_Layout->setContentsMargins(24, 205, 24, 85);
    button_Layout->setHorizontalSpacing(placement.columnSpacing);
    button_Layout->setVerticalSpacing(placement.rowSpacing);
    // With centredColumns 4, columns 0 and 5 take the spare width equally, so the buttons in
    // columns 1 to 4 stay in the middle.
    if (placement.centredColumns > 0) {
        button_Layout->setColumnStretch(0, 10);
        button_Layout->setColumnStretch(placement.centredColumns + 1, 10);
    }
}

void FormatListPage::setParam()
{
    // The copy is replaced and any composition in progress is dropped each time the page is shown.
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

void FormatListPage::appendSeparator(const QObject *sender, IconPushButton *const *first,
                                     IconPushButton *const *last)
{
    // A sender that is not an IconPushButton gives null here and appends nothing.
    const auto *button = qobject_cast<const IconPushButton *>(sender);
    if (button && std::find(first, last, button) != last)
        newFormat.append(button->text().at(0).unicode());
    showComposition();
}

void FormatListPage::removeLastCode()
{
    newFormat.removeLast();
    showComposition();
}

void FormatListPage::addComposition()
{
    // For the 5 x 3 table the capacity is 15. A list read with 15 or more formats therefore gets
    // ListFull until one is deleted.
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
    // An index past the end of the list removes nothing, but the selection is still cleared below.
    if (index < formatList.size()) {
        formatList.removeAt(index);
        updateTable();
    }
    // With no current cell, currentIndex() gives -1, so another press of "删除" needs a new
    // selection.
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
    // The grid sets the button's position, so it is not moved here.
    button_Layout->addWidget(button, row, column);
    return button;
}

void FormatListPage::showComposition()
{
    // The display is only ever written here, from the composition's codes.
    newFormat_LineEdit->setText(newFormat.text());
}
