/*
 * Lays out two pages of one data-file element panel in a single grid and switches them only by
 * visibility: the element page (column, cell count, character set, the base's text controls) and
 * the data page that DataFilePage supplies. Every handler first asks for the held data-file
 * element and does nothing without one. Element settings go through changeHeld(): when it refuses,
 * the control is reset to the element's stored value; otherwise the element is redrawn. Data-page
 * entries are handed to DataFilePage's confirm methods, and "更新" stores them.
 */
#include "barcode_editors/SetDatabaseWidget.h"

#include "barcode_editors/DataFilePage.h"
#include "editor/EntryConfirmation.h"
#include "editor/ParentEditModule.h"
#include "message/ComDataBaseModule.h"
#include "message/ElementLimits.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>


namespace {

// The bottom of the panels' button rows.
constexpr int kButtonRowBottom = 230;

} // namespace

SetDatabaseWidget::SetDatabaseWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    cColumn_Label = newLabel(tr("选择列"), "cColumn_Label");
    cColumn_ComboBox = newComboBox("cColumn_ComboBox");
    length_Label = newLabel(tr("分区长度"), "length_Label");
    length_LineEdit = new VirLineEdit(this, 2);
    length_LineEdit->setObjectName(QStringLiteral("length_LineEdit"));
    length_LineEdit->setFixedSize(120, 30);
    NumberEntry::whole(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells)
        ->titled(tr("信息编辑"));
    length_LineEdit->setText(QStringLiteral("6"));
    charset_Label = newLabel(tr("字符集"), "charset_Label");
    charset_ComboBox = newComboBox("charset_ComboBox");
    charset_ComboBox->addItems({QStringLiteral("ascii"), QStringLiteral("unicode")});
    // The data page is given the column choice, and its fillColumns() later refills that choice's
    // items.
    m_data = new DataFilePage(this, cColumn_ComboBox);

    gridLayout = new QGridLayout(this);
    // Both pages in the same cells.
    gridLayout->addWidget(cColumn_Label, 1, 1);
    gridLayout->addWidget(cColumn_ComboBox, 1, 2);
    gridLayout->addWidget(length_Label, 1, 4);
    gridLayout->addWidget(length_LineEdit, 1, 5);
    gridLayout->addWidget(charset_Label, 1, 7);
    gridLayout->addWidget(charset_ComboBox, 1, 8);
    placeTextControls(gridLayout, 2, 3, 1);
    m_data->place(gridLayout);
    // Columns 0, 3, 6 and 9 stretch equally around the three label and control pairs in columns
    // 1–2, 4–5 and 7–8, so the pairs spread evenly across the width.
    for (int column : {0, 3, 6, 9})
        gridLayout->setColumnStretch(column, 20);
    gridLayout->setContentsMargins(40, 10, 40, 70);
    gridLayout->setSpacing(10);

    // Only other_Button joins the base's button row. "返回" and "更新" are placed on their own at
    // kButtonRowBottom and are visible only on the data page.
    other_Button = addButton(tr("数据\n参数"), QStringLiteral("other_Button"));
    createButtonRow({other_Button});
    return_2_Button = addButton(tr("返回"), QStringLiteral("return_2_Button"));
    update_Button = addButton(tr("更新"), QStringLiteral("update_Button"));
    PageFrame::placeButtonRow({return_2_Button, update_Button}, kButtonRowBottom);

    // Everything hidden while the data page shows, including the base's return, enter and delete
    // buttons.
    m_elementPage = {cColumn_Label,     cColumn_ComboBox,   length_Label,    length_LineEdit,   charset_Label,
                     charset_ComboBox,  direction_Label,    direction_ComboBox, x_Label,        x_LineEdit,
                     y_Label,           y_LineEdit,         pixelSize_Label, pixelSize_LineEdit, family_Label,
                     family_ComboBox,   letterSpace_Label,  letterSpace_SpinBox, returnButton(), enterButton(),
                     deleteButton(),    other_Button};

    connect(m_data->fileBox(), QOverload<int>::of(&QComboBox::activated), this,
            &SetDatabaseWidget::file_ComboBox_Activated);
    EntryConfirmation::connect(m_data->currentRowEdit(), this, &SetDatabaseWidget::cRow_LineEdit_VirEnter);
    EntryConfirmation::connect(m_data->startRowEdit(), this, &SetDatabaseWidget::bRow_LineEdit_VirEnter);
    EntryConfirmation::connect(m_data->endRowEdit(), this, &SetDatabaseWidget::eRow_LineEdit_VirEnter);
    connect(m_data->loopBox(), QOverload<int>::of(&QComboBox::activated), this,
            &SetDatabaseWidget::rePrint_ComboBox_Activated);
    EntryConfirmation::connect(m_data->repeatsEdit(), this, &SetDatabaseWidget::reCount_LineEdit_VirEnter);
    connect(update_Button, &IconPushButton::clicked, this, &SetDatabaseWidget::update_Button_Clicked);
    connect(return_2_Button, &IconPushButton::clicked, this, &SetDatabaseWidget::return_2_Button_Clicked);
    EntryConfirmation::connect(length_LineEdit, this, &SetDatabaseWidget::length_LineEdit_VirEnter);
    // The entry is bound both to confirmation and to valueChange, so each change of its value is
    // applied at once, not only on confirm.
    connect(length_LineEdit, &VirLineEdit::valueChange, this, &SetDatabaseWidget::length_LineEdit_VirEnter);
    connect(other_Button, &IconPushButton::clicked, this, &SetDatabaseWidget::other_Button_Clicked);
    connect(charset_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetDatabaseWidget::charset_ComboBox_Activated);
    connect(cColumn_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetDatabaseWidget::cColumn_ComboBox_Activated);

    // The panel always starts on the element page.
    showPage(0);
}

int SetDatabaseWidget::panelType() const
{
    return ComParentModule::DatabaseType;
}

void SetDatabaseWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    m_data->clear();
    // The base and the data page leave this entry alone, so the default "6" is restored here.
    length_LineEdit->setText(QStringLiteral("6"));
}

void SetDatabaseWidget::setParam()
{
    // With no element held, setParam() returns before the base loads anything, so the controls
    // keep what they showed.
    ComDataBaseModule *m = heldModelOrRefuse<ComDataBaseModule>();
    if (!m)
        return;
    SetParentTextWidget::setParam();
    // The element's stored column is passed so the column choice selects it.
    m_data->load(m->column());
    length_LineEdit->setText(QString::number(m->length()));
    charset_ComboBox->setCurrentIndex(m->charSet());
    showPage(0);
}

void SetDatabaseWidget::showPage(int page)
{
    // Any other page number leaves visibility untouched.
    if (page != 0 && page != 1)
        return;
    // The element page's widgets and the data page's widgets are always shown opposite to each
    // other.
    m_dataPageShown = page == 1;
    for (QWidget *w : qAsConst(m_elementPage))
        w->setVisible(!m_dataPageShown);
    for (QWidget *w : m_data->widgets())
        w->setVisible(m_dataPageShown);
    return_2_Button->setVisible(m_dataPageShown);
    update_Button->setVisible(m_dataPageShown);
}

void SetDatabaseWidget::file_ComboBox_Activated(int)
{
    if (!heldModelOrRefuse<ComDataBaseModule>())
        return;
    // Any result other than Chosen leaves rows and columns as they were.
    if (m_data->chooseFile() != DataFilePage::Choice::Chosen)
        return;
    m_data->fitRowsToFile();
    // The emitted index below is ignored: cColumn_ComboBox_Activated reads currentIndex(), so the
    // stored column is whichever item fillColumns(0) leaves selected.
    m_data->fillColumns(0);
    // As a choice of the first column: the element prints it from now on.
    emit cColumn_ComboBox->activated(1);
}

void SetDatabaseWidget::cRow_LineEdit_VirEnter()
{
    if (heldModelOrRefuse<ComDataBaseModule>())
        m_data->confirmCurrentRow();
}

void SetDatabaseWidget::cColumn_LineEdit_VirEnter()
{
}

void SetDatabaseWidget::bRow_LineEdit_VirEnter()
{
    if (heldModelOrRefuse<ComDataBaseModule>())
        m_data->confirmStartRow();
}

void SetDatabaseWidget::eRow_LineEdit_VirEnter()
{
    if (heldModelOrRefuse<ComDataBaseModule>())
        m_data->confirmEndRow();
}

void SetDatabaseWidget::rePrint_ComboBox_Activated(int)
{
    if (heldModelOrRefuse<ComDataBaseModule>())
        m_data->confirmLoop();
}

void SetDatabaseWidget::reCount_LineEdit_VirEnter()
{
    if (heldModelOrRefuse<ComDataBaseModule>())
        m_data->confirmRepeats();
}

void SetDatabaseWidget::update_Button_Clicked()
{
    ComDataBaseModule *m = heldModelOrRefuse<ComDataBaseModule>();
    if (!m)
        return;
    // Storing redraws every data-file element of the message, this one too.
    if (!m_data->store())
        return;
    // After a store, the columns are refilled with the element's column selected again.
    m_data->fillColumns(m->column());
}

void SetDatabaseWidget::return_2_Button_Clicked()
{
    showPage(0);
}

void SetDatabaseWidget::length_LineEdit_VirEnter()
{
    // An emptied entry becomes "1" before it is read, so it never stays blank.
    if (length_LineEdit->text().isEmpty())
        length_LineEdit->setText(QStringLiteral("1"));
    // Unlike the other handlers, this one fetches without the refusing helper. It clears the panel
    // and shows its own warning instead.
    ComDataBaseModule *m = heldModel<ComDataBaseModule>();
    if (!m) {
        clearParam();
        MessageBox::warning(this, tr("信息编辑"), tr("请您选择需要编辑的列项。"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    // Not a number: 1.
    const int length = NumberEntry::held(length_LineEdit, ElementLimits::MinOfferedCells, ElementLimits::MaxOfferedCells).value_or(ElementLimits::MinOfferedCells);
    // On refusal, the entry goes back to the element's stored length. On success it shows the
    // number applied, so an out-of-range entry shows the limit it was held to.
    if (!changeHeld<ComDataBaseModule>([length](ComDataBaseModule &t) { t.setLength(length); })) {
        length_LineEdit->setText(QString::number(m->length()));
        return;
    }
    length_LineEdit->setText(QString::number(length));
    redraw();
}

void SetDatabaseWidget::other_Button_Clicked()
{
    showPage(1);
}

void SetDatabaseWidget::charset_ComboBox_Activated(int value)
{
    ComDataBaseModule *m = heldModelOrRefuse<ComDataBaseModule>();
    if (!m)
        return;
    // The index is stored as is: 0 for the "ascii" item, 1 for "unicode".
    if (!changeHeld<ComDataBaseModule>([value](ComDataBaseModule &t) { t.setCharSet(value); })) {
        charset_ComboBox->setCurrentIndex(m->charSet());
        return;
    }
    redraw();
}

void SetDatabaseWidget::cColumn_ComboBox_Activated(int)
{
    ComDataBaseModule *m = heldModelOrRefuse<ComDataBaseModule>();
    // A column can be set only while the data page reports a file open; otherwise nothing changes.
    if (!m || !m_data->requireFileOpen())
        return;
    // The current selection is read rather than the slot's argument, which is what lets
    // file_ComboBox_Activated emit a placeholder index.
    const int column = cColumn_ComboBox->currentIndex();
    if (!changeHeld<ComDataBaseModule>([column](ComDataBaseModule &t) { t.setColumn(column); })) {
        cColumn_ComboBox->setCurrentIndex(m->column());
        return;
    }
    redraw();
}
