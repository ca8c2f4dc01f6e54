/*
 * Edits a barcode's date/time part on a grid-laid page: the clock content choice, the format list,
 * day and hour offset entries, the number base and the identifier row. setParam rebuilds the
 * format list from the hub's date/time code, then fills the offset and the base from the held
 * part. Each handler first refuses without a part, then writes one setting through changePart or
 * chooseBase and emits updateBarCode. When changePart fails, the handler reloads the whole page
 * with setParam, so every control shows the part again.
 */
#include "barcode_editors/SetBarCodeTiWidget.h"

#include "barcode_editors/PartEditorFrame.h"
#include "editor/ClockOffset.h"
#include "editor/EntryConfirmation.h"
#include "editor/NumberBaseChoice.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComDateTimeCode.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Hands the entry to ClockOffset::useEntry before giving it the text 0. That text stays until a
// part is loaded or clearParam empties it.
VirLineEdit *offsetEntry(QWidget *page, const QString &objectName)
{
    auto *edit = new VirLineEdit(page, 1);
    edit->setObjectName(objectName);
    // Wide enough for the longest offset, "-999999".
    edit->setFixedSize(85, 30);
    ClockOffset::useEntry(edit);
    edit->setText(QStringLiteral("0"));
    return edit;
}

} // namespace

SetBarCodeTiWidget::SetBarCodeTiWidget(QWidget *parent)
    : SetBarCodePartWidget(parent)
{
    QLabel *timeContent_Label = PartEditorFrame::addLabel(this, tr("时钟内容"), QStringLiteral("timeContent_Label"));
    timeContent_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("timeContent_ComboBox"));
    timeContent_ComboBox->addItems({tr("日期"), tr("时间")});
    // Starts on the second item, 时间, whereas clearParam later selects index 0.
    timeContent_ComboBox->setCurrentIndex(1);
    QLabel *format_Label = PartEditorFrame::addLabel(this, tr("日期格式"), QStringLiteral("format_Label"));
    format_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("format_ComboBox"));
    // A size smaller: "yyyy-MM-dd" and its kind fit the box.
    TextSize::setPixels(format_ComboBox, 15);
    QLabel *offset_Label = PartEditorFrame::addLabel(this, tr("时钟偏移"), QStringLiteral("offset_Label"));
    offsetDay_LineEdit = offsetEntry(this, QStringLiteral("offsetDay_LineEdit"));
    QLabel *day_Label = PartEditorFrame::addLabel(this, tr("天"), QStringLiteral("day_Label"));
    offsetHour_LineEdit = offsetEntry(this, QStringLiteral("offsetHour_LineEdit"));
    QLabel *hour_Label = PartEditorFrame::addLabel(this, tr("小时"), QStringLiteral("hour_Label"));
    // The captions stand right of their entries: they name them.
    day_Label->setBuddy(offsetDay_LineEdit);
    hour_Label->setBuddy(offsetHour_LineEdit);
    QLabel *base_Label = PartEditorFrame::addLabel(this, tr("进制选择"), QStringLiteral("base_Label"));
    base_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("base_ComboBox"));
    // Only DEC until a load, when NumberBaseChoice::fill gets this box together with the part and
    // the custom base list.
    base_ComboBox->addItem(QStringLiteral("DEC"));

    AiIdentifierRow &row = createAiRow(AiIdentifierRow::EditSize::Fixed);

    // Row 1 holds content, format and offset; row 2 holds the base; row 3 holds the identifier
    // row. Rows 0 and 4 and columns 0, 3, 6 and 14 stretch, which spaces the groups apart.
    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(timeContent_Label, 1, 1);
    gridLayout->addWidget(timeContent_ComboBox, 1, 2);
    gridLayout->addWidget(format_Label, 1, 4);
    gridLayout->addWidget(format_ComboBox, 1, 5);
    gridLayout->addWidget(offset_Label, 1, 7);
    gridLayout->addWidget(offsetDay_LineEdit, 1, 8);
    gridLayout->addWidget(day_Label, 1, 9);
    gridLayout->addWidget(offsetHour_LineEdit, 1, 10);
    gridLayout->addWidget(hour_Label, 1, 11);
    gridLayout->addWidget(base_Label, 2, 1);
    gridLayout->addWidget(base_ComboBox, 2, 2);
    gridLayout->addWidget(row.label(), 3, 1);
    gridLayout->addWidget(row.comboBox(), 3, 2);
    gridLayout->addWidget(row.lineEdit(), 3, 4);
    gridLayout->setRowStretch(0, 5);
    gridLayout->setRowStretch(4, 30);
    gridLayout->setColumnStretch(0, 5);
    for (int column : {3, 6, 14})
        gridLayout->setColumnStretch(column, 20);
    gridLayout->setContentsMargins(20, 5, 20, 80);
    gridLayout->setSpacing(5);

    createButtonRow();

    // activated fires only on a user's choice, unlike currentIndexChanged, so setParam filling
    // these boxes stores nothing.
    connect(timeContent_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeTiWidget::timeContent_ComboBox_Activated);
    connect(format_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeTiWidget::format_ComboBox_Activated);
    // Both entries share one slot, which reads the two of them together whichever one was
    // confirmed.
    EntryConfirmation::connect(offsetDay_LineEdit, this, &SetBarCodeTiWidget::offset_LineEdit_VirEnter);
    EntryConfirmation::connect(offsetHour_LineEdit, this, &SetBarCodeTiWidget::offset_LineEdit_VirEnter);
    connect(base_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeTiWidget::base_ComboBox_Activated);
}

ComBarCodeTimePart *SetBarCodeTiWidget::part() const
{
    return static_cast<ComBarCodeTimePart *>(heldPart());
}

void SetBarCodeTiWidget::setPart(ComBarCodeTimePart *part)
{
    holdPart(part);
}

void SetBarCodeTiWidget::clearParam()
{
    timeContent_ComboBox->setCurrentIndex(0);
    format_ComboBox->setCurrentIndex(0);
    offsetDay_LineEdit->clear();
    offsetHour_LineEdit->clear();
}

void SetBarCodeTiWidget::setParam()
{
    ComBarCodeTimePart *timePart = part();
    if (!timePart) {
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
        return;
    }
    DevParam *hub = this->hub();
    // The list is rebuilt on every load, so formats edited elsewhere appear. Item i is
    // formats()[i], which format_ComboBox_Activated relies on when it maps the index back.
    format_ComboBox->clear();
    for (const QList<int> &format : hub->dateTimeCode()->formats())
        format_ComboBox->addItem(ComDateTimeCode::formatToString(format));
    // Equal texts: the first; none: the first format shows while the part
    // keeps its own list.
    format_ComboBox->setCurrentIndex(qMax(0, format_ComboBox->findText(timePart->listText(), Qt::MatchExactly)));
    // Example: an offset of -30 hours shows -1 in the days entry and -6 in the hours entry.
    offsetDay_LineEdit->setText(QString::number(ClockOffset::days(timePart->offset())));
    offsetHour_LineEdit->setText(QString::number(ClockOffset::hours(timePart->offset())));
    NumberBaseChoice::fill(base_ComboBox, *timePart, hub->customBase()->list());
    // The identifier row is loaded last, after the format list, the offsets and the base list are
    // in place.
    loadAiRow();
}

void SetBarCodeTiWidget::timeContent_ComboBox_Activated(int)
{
    // The choice itself stores nothing; only the refusal without a part happens here.
    if (!part())
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
}

void SetBarCodeTiWidget::format_ComboBox_Activated(int index)
{
    ComBarCodeTimePart *timePart = part();
    if (!timePart) {
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
        return;
    }
    // Read afresh: the formats may have been edited since the load.
    const QList<QList<int>> &formats = hub()->dateTimeCode()->formats();
    // An index outside the present list stores nothing, but updateBarCode is still emitted.
    if (index >= 0 && index < formats.size()) {
        const QList<int> &format = formats.at(index);
        // On refusal, setParam rebuilds the list, so the box shows the part's format again.
        if (!changePart<ComBarCodeTimePart>([&format](ComBarCodeTimePart &p) { p.setList(format); })) {
            setParam();
            return;
        }
    }
    emit updateBarCode();
}

void SetBarCodeTiWidget::offset_LineEdit_VirEnter()
{
    ComBarCodeTimePart *timePart = part();
    if (!timePart) {
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
        return;
    }
    // Example: days 1 and hours -3 give 24 - 3 = 21 hours.
    const int offset = ClockOffset::confirmEntries(offsetDay_LineEdit, offsetHour_LineEdit);
    // A refused offset reloads both entries from the part through setParam.
    if (!changePart<ComBarCodeTimePart>([offset](ComBarCodeTimePart &p) { p.setOffset(offset); })) {
        setParam();
        return;
    }
    emit updateBarCode();
}

void SetBarCodeTiWidget::base_ComboBox_Activated(int index)
{
    ComBarCodeTimePart *timePart = part();
    if (!timePart) {
        refuseWithoutPart();
        return;
    }
    // A false result means nothing was stored, so nothing is reported.
    if (!chooseBase<ComBarCodeTimePart>(base_ComboBox, index, hub()->customBase()->list()))
        return;
    emit updateBarCode();
}
