/*
 * A property panel for a date/time element, built on the base text panel. It has a format choice,
 * a base choice and two clock-offset entries for days and hours. setParam refills the format list
 * from the hub's date/time codes and splits the element's offset across the two entries. Each slot
 * sends its one change through changeHeld and redraws on success; on refusal it restores the
 * control from the element. The two offset entries share one slot, which always reads both, so
 * confirming either writes the whole offset.
 */
#include "editor/SetTimeWidget.h"

#include "editor/ClockOffset.h"
#include "editor/NumberBaseChoice.h"
#include "editor/ParentEditModule.h"
#include "message/ComDateTimeCode.h"
#include "message/ComTimeModule.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Shared by the day and hour entries: it starts at "0", and ClockOffset::useEntry prepares the
// entry for offsets.
VirLineEdit *newOffsetEdit(const char *objectName, QWidget *panel)
{
    auto *edit = new VirLineEdit(panel, 1);
    edit->setObjectName(QLatin1String(objectName));
    edit->setText(QStringLiteral("0"));
    // Wide enough for the longest offset, "-999999".
    edit->setFixedSize(85, 30);
    ClockOffset::useEntry(edit);
    return edit;
}

} // namespace

SetTimeWidget::SetTimeWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    base_Label = newLabel(tr("进制选择"), "base_Label");
    base_ComboBox = newComboBox("base_ComboBox");
    // The only item until setParam refills the box through NumberBaseChoice::fill.
    base_ComboBox->addItem(QStringLiteral("DEC"));
    format_Label = newLabel(tr("日期格式"), "format_Label");
    format_Label->setMinimumWidth(80);
    format_ComboBox = newComboBox("format_ComboBox");
    // A size smaller: "yyyy-MM-dd" and its kind fit the box.
    TextSize::setPixels(format_ComboBox, 15);
    offset_Label = newLabel(tr("时钟偏移"), "offset_Label");
    day_LineEdit = newOffsetEdit("day_LineEdit", this);
    day_Label = newLabel(tr("天"), "day_Label");
    hour_LineEdit = newOffsetEdit("hour_LineEdit", this);
    hour_Label = newLabel(tr("小时"), "hour_Label");
    // The captions stand right of their entries: they name them.
    day_Label->setBuddy(day_LineEdit);
    hour_Label->setBuddy(hour_LineEdit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(base_Label, 0, 1);
    grid->addWidget(base_ComboBox, 0, 2);
    grid->addWidget(format_Label, 0, 4);
    grid->addWidget(format_ComboBox, 0, 5);
    grid->addWidget(offset_Label, 0, 7);
    grid->addWidget(day_LineEdit, 0, 8);
    grid->addWidget(day_Label, 0, 9);
    grid->addWidget(hour_LineEdit, 0, 10);
    grid->addWidget(hour_Label, 0, 11);
    // Row 1 stays empty.
    placeTextControls(grid, 2, 3, 3);
    for (int column : {0, 3, 6, 14})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(20, 20, 20, 80);
    grid->setSpacing(5);

    // Never shown: the direction and position controls stay visible.
    other_Button = addButton(tr("其他\n属性"), QStringLiteral("other_Button"));
    createButtonRow({other_Button}, true);
    other_Button->hide();

    connect(format_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetTimeWidget::format_ComboBox_Activated);
    for (VirLineEdit *edit : {day_LineEdit, hour_LineEdit})
        connectEntry(edit, &SetTimeWidget::offset_LineEdit_VirEnter);
    connect(base_ComboBox, QOverload<int>::of(&QComboBox::activated), this, &SetTimeWidget::base_ComboBox_Activated);
    connect(other_Button, &IconPushButton::clicked, this, &SetTimeWidget::other_Button_Clicked);
}

int SetTimeWidget::panelType() const
{
    return ComParentModule::TimeType;
}

void SetTimeWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    format_ComboBox->setCurrentIndex(0);
    // Left empty rather than "0"; an empty entry reads as 0 once confirmed.
    day_LineEdit->setText(QString());
    hour_LineEdit->setText(QString());
}

void SetTimeWidget::setParam()
{
    ComTimeModule *m = heldModel<ComTimeModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    SetParentTextWidget::setParam();

    DevParam *hub = this->hub();
    // Rebuilt on each setParam from the hub's current formats; clearing first keeps items from
    // piling up.
    format_ComboBox->clear();
    for (const QList<int> &format : hub->dateTimeCode()->formats())
        format_ComboBox->addItem(ComDateTimeCode::formatToString(format));
    // A format none of the items shows: the first item, the element keeps its own.
    const int format = format_ComboBox->findText(m->listText());
    format_ComboBox->setCurrentIndex(format >= 0 ? format : 0);

    NumberBaseChoice::fill(base_ComboBox, *m, hub->customBase()->list());

    // Both entries come from the one stored offset; offset_LineEdit_VirEnter joins them back as
    // hours + days x 24.
    day_LineEdit->setText(QString::number(ClockOffset::days(m->offset())));
    hour_LineEdit->setText(QString::number(ClockOffset::hours(m->offset())));
}

void SetTimeWidget::format_ComboBox_Activated(int)
{
    ComTimeModule *m = heldModel<ComTimeModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    const QList<QList<int>> &formats = hub()->dateTimeCode()->formats();
    const int index = format_ComboBox->currentIndex();
    // Items follow the order of formats because setParam filled them from that list. An index
    // outside it, for example -1 on an empty box, changes nothing but still redraws.
    if (index >= 0 && index < formats.size()) {
        const QList<int> &format = formats.at(index);
        if (!changeHeld<ComTimeModule>([&format](ComTimeModule &t) { t.setList(format); })) {
            // Refused: the box goes back to the element's format, or to the first item when that
            // format is not listed.
            const int kept = format_ComboBox->findText(m->listText());
            format_ComboBox->setCurrentIndex(kept >= 0 ? kept : 0);
            return;
        }
    }
    redraw();
}

void SetTimeWidget::offset_LineEdit_VirEnter()
{
    ComTimeModule *m = heldModel<ComTimeModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // Example: days "2" and hours "2" give 2 + 2 x 24 = 50 hours.
    const int offset = ClockOffset::confirmEntries(day_LineEdit, hour_LineEdit);
    if (!changeHeld<ComTimeModule>([offset](ComTimeModule &t) { t.setOffset(offset); })) {
        // Refused: both entries are rebuilt from the element's offset, discarding both typed
        // values.
        day_LineEdit->setText(QString::number(ClockOffset::days(m->offset())));
        hour_LineEdit->setText(QString::number(ClockOffset::hours(m->offset())));
        return;
    }
    redraw();
}

void SetTimeWidget::base_ComboBox_Activated(int index)
{
    ComTimeModule *m = heldModel<ComTimeModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // chooseBase makes the change; a false return skips the redraw.
    if (!chooseBase<ComTimeModule>(base_ComboBox, index, hub()->customBase()->list()))
        return;
    redraw();
}

void SetTimeWidget::other_Button_Clicked()
{
    toggleOtherProperties(other_Button, m_otherShown);
}
