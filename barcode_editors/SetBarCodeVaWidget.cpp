/*
 * Edits a barcode's data-file part on two pages that share one grid. The part page holds the
 * column choice and the identifier row; the data page is built by DataFilePage; showPage swaps
 * between them. The data page's entries and file box forward to DataFilePage only after
 * requirePart finds a held part, and only the 更新 button stores them and reports the barcode. A
 * column choice is stored at once through changePart. m_dataPageShown records which page is
 * visible.
 */
#include "barcode_editors/SetBarCodeVaWidget.h"

#include "barcode_editors/DataFilePage.h"
#include "barcode_editors/PartEditorFrame.h"
#include "editor/EntryConfirmation.h"
#include "message/ComBarCodeDatabasePart.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

SetBarCodeVaWidget::SetBarCodeVaWidget(QWidget *parent)
    : SetBarCodePartWidget(parent)
{
    cColumn_Label = PartEditorFrame::addLabel(this, tr("选择列"), QStringLiteral("cColumn_Label"));
    cColumn_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("cColumn_ComboBox"));
    // DataFilePage is handed the column box; fillColumns refreshes it after each store.
    m_data = new DataFilePage(this, cColumn_ComboBox);
    AiIdentifierRow &row = createAiRow(AiIdentifierRow::EditSize::Fixed);

    gridLayout = new QGridLayout(this);
    // Both pages in the same cells.
    gridLayout->addWidget(cColumn_Label, 1, 1);
    gridLayout->addWidget(cColumn_ComboBox, 1, 2);
    gridLayout->addWidget(row.label(), 2, 1);
    gridLayout->addWidget(row.comboBox(), 2, 2);
    gridLayout->addWidget(row.lineEdit(), 2, 3);
    m_data->place(gridLayout);
    for (int column : {0, 3, 6, 9})
        gridLayout->setColumnStretch(column, 10);
    gridLayout->setRowStretch(0, 15);
    gridLayout->setRowStretch(4, 10);
    gridLayout->setContentsMargins(10, 10, 40, 80);
    gridLayout->setSpacing(20);
    gridLayout->setAlignment(Qt::AlignTop);

    other_Button = addButton(tr("数据\n参数"), QStringLiteral("other_Button"));
    // The part page's button row gets 数据\n参数 beside the standard buttons. The data page gets a
    // separate row of 返回 and 更新.
    createButtonRow({other_Button});
    return_2_Button = addButton(tr("返回"), QStringLiteral("return_2_Button"));
    update_Button = addButton(tr("更新"), QStringLiteral("update_Button"));
    PartEditorFrame::placeButtonRow({return_2_Button, update_Button});

    connect(m_data->fileBox(), QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeVaWidget::file_ComboBox_Activated);
    EntryConfirmation::connect(m_data->currentRowEdit(), this, &SetBarCodeVaWidget::cRow_LineEdit_VirEnter);
    EntryConfirmation::connect(m_data->startRowEdit(), this, &SetBarCodeVaWidget::bRow_LineEdit_VirEnter);
    EntryConfirmation::connect(m_data->endRowEdit(), this, &SetBarCodeVaWidget::eRow_LineEdit_VirEnter);
    connect(m_data->loopBox(), QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeVaWidget::rePrint_ComboBox_Activated);
    EntryConfirmation::connect(m_data->repeatsEdit(), this, &SetBarCodeVaWidget::reCount_LineEdit_VirEnter);
    connect(update_Button, &IconPushButton::clicked, this, &SetBarCodeVaWidget::update_Button_Clicked);
    connect(return_2_Button, &IconPushButton::clicked, this, &SetBarCodeVaWidget::return_2_Button_Clicked);
    connect(other_Button, &IconPushButton::clicked, this, &SetBarCodeVaWidget::other_Button_Clicked);
    connect(cColumn_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeVaWidget::cColumn_ComboBox_Activated);

    // The part page, before any part is held.
    for (QWidget *w : m_data->widgets())
        w->hide();
    return_2_Button->hide();
    update_Button->hide();
}

ComBarCodeDatabasePart *SetBarCodeVaWidget::part() const
{
    return static_cast<ComBarCodeDatabasePart *>(heldPart());
}

void SetBarCodeVaWidget::setPart(ComBarCodePart *part)
{
    // The type check is what makes the static_cast in part() valid.
    holdPart(part && part->type() == ComBarCodePart::DatabaseType ? part : nullptr);
}

void SetBarCodeVaWidget::setAIVisible(bool on)
{
    if (part())
        SetBarCodePartWidget::setAIVisible(on);
}

void SetBarCodeVaWidget::showPage(int page)
{
    if (page != 0 && page != 1)
        return;
    const bool data = page == 1;
    // The part page needs a part because it reads the part's marker below; the data page opens
    // without one.
    if (!data && !part())
        return;
    m_dataPageShown = data;
    for (QWidget *w : m_data->widgets())
        w->setVisible(data);
    return_2_Button->setVisible(data);
    update_Button->setVisible(data);
    for (QWidget *w : QList<QWidget *> {cColumn_Label, cColumn_ComboBox, returnButton(), enterButton(),
                                        deleteButton(), other_Button})
        w->setVisible(!data);
    AiIdentifierRow &row = aiRow();
    // The data page always hides the identifier row. Back on the part page, the row reappears only
    // for a part with a marker; otherwise it stays as it was.
    if (data) {
        row.label()->hide();
        row.comboBox()->hide();
        row.lineEdit()->hide();
    } else if (!part()->marker().isEmpty()) {
        row.label()->show();
        row.comboBox()->show();
        row.lineEdit()->show();
    }
}

void SetBarCodeVaWidget::clearParam()
{
    m_data->clear();
}

void SetBarCodeVaWidget::setParam()
{
    ComBarCodeDatabasePart *dataPart = requirePart();
    if (!dataPart)
        return;
    // Every load returns to the part page first, even when the data page was open.
    showPage(0);
    // The data page is loaded with the part's column index.
    m_data->load(dataPart->column());
    loadAiRow();
}

void SetBarCodeVaWidget::file_ComboBox_Activated(int)
{
    // The counts only: the columns wait for "更新".
    if (requirePart())
        m_data->chooseFile();
}

void SetBarCodeVaWidget::cRow_LineEdit_VirEnter()
{
    if (requirePart())
        m_data->confirmCurrentRow();
}

void SetBarCodeVaWidget::bRow_LineEdit_VirEnter()
{
    if (requirePart())
        m_data->confirmStartRow();
}

void SetBarCodeVaWidget::eRow_LineEdit_VirEnter()
{
    if (requirePart())
        m_data->confirmEndRow();
}

void SetBarCodeVaWidget::rePrint_ComboBox_Activated(int)
{
    if (requirePart())
        m_data->confirmLoop();
}

void SetBarCodeVaWidget::reCount_LineEdit_VirEnter()
{
    if (requirePart())
        m_data->confirmRepeats();
}

void SetBarCodeVaWidget::update_Button_Clicked()
{
    ComBarCodeDatabasePart *dataPart = requirePart();
    if (!dataPart)
        return;
    // If the store fails, the barcode goes unreported and the column box keeps its items.
    if (!m_data->store())
        return;
    emit updateBarCode();
    // The column box is refilled only after the barcode is reported, using the part's stored
    // column.
    m_data->fillColumns(dataPart->column());
}

void SetBarCodeVaWidget::return_2_Button_Clicked()
{
    showPage(0);
}

void SetBarCodeVaWidget::other_Button_Clicked()
{
    showPage(1);
}

void SetBarCodeVaWidget::cColumn_ComboBox_Activated(int)
{
    ComBarCodeDatabasePart *dataPart = requirePart();
    // A column is stored only while a data file is open; otherwise nothing changes.
    if (!dataPart || !m_data->requireFileOpen())
        return;
    // The box's index is the column number the part stores. A refused change selects the part's
    // column again.
    const int column = cColumn_ComboBox->currentIndex();
    if (!changePart<ComBarCodeDatabasePart>([column](ComBarCodeDatabasePart &p) { p.setColumn(column); })) {
        cColumn_ComboBox->setCurrentIndex(dataPart->column());
        return;
    }
    emit updateBarCode();
}

ComBarCodeDatabasePart *SetBarCodeVaWidget::requirePart()
{
    // Every handler goes through here, so the refusal is the same whichever control was touched.
    ComBarCodeDatabasePart *dataPart = part();
    if (!dataPart)
        refuseWithoutPart();
    return dataPart;
}
