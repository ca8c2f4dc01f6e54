/*
 * Builds the serial-number panel, whose two views share grid rows 1 and 2; showNumCtl switches
 * between them through two widget lists. Element-view handlers need a held ComNumModule and return
 * early when the choice equals the model. They apply it through changeHeld, set the control back
 * on refusal, and redraw. The six counter entries are wrapped by a CounterFields object.
 * loadNumIndex fills them from the hub's ComSerialNumber, and writeCounter confirms, applies,
 * resizes, redraws and reloads them.
 */
#include "editor/SetNumWidget.h"

#include "editor/EntryConfirmation.h"
#include "editor/NumberBaseChoice.h"
#include "editor/ParentEditModule.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The counter view's buttons stand where the element view's do.
const int kButtonRowBottom = 230;

} // namespace

SetNumWidget::SetNumWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    serial_Label = newLabel(tr("序号编号"), "serial_Label");
    serial_ComboBox = newComboBox("serial_ComboBox");
    // Items run "序列号1" to "序列号N" for N = CounterCount; item index i - 1 is the counter index the
    // model stores.
    for (int i = 1; i <= ComSerialNumber::CounterCount; ++i)
        serial_ComboBox->addItem(tr("序列号") + QString::number(i));
    isCompen0_Label = newLabel(tr("前位补0"), "isCompen0_Label");
    isCompen0_ComboBox = newCompen0ComboBox();
    base_Label = newLabel(tr("进制选择"), "base_Label");
    base_ComboBox = newComboBox("base_ComboBox");
    // Only "DEC" is offered until setParam refills the box through NumberBaseChoice::fill.
    base_ComboBox->addItem(QStringLiteral("DEC"));

    min_Label = newLabel(tr("限定值1"), "min_Label");
    min_LineEdit = newNumberEdit("min_LineEdit");
    step_Label = newLabel(tr("设置步长"), "step_Label");
    step_LineEdit = newNumberEdit("step_LineEdit");
    curNum_Label = newLabel(tr("当前值"), "curNum_Label");
    curNum_LineEdit = newNumberEdit("curNum_LineEdit");
    max_Label = newLabel(tr("限定值2"), "max_Label");
    max_LineEdit = newNumberEdit("max_LineEdit");
    repetition_Label = newLabel(tr("重复次数"), "repetition_Label");
    repetition_LineEdit = newNumberEdit("repetition_LineEdit");
    reCount_Label = newLabel(tr("当前重复"), "reCount_Label");
    reCount_LineEdit = newNumberEdit("reCount_LineEdit");
    // CounterFields takes the entries in the order min, max, current, step, repetition, repeat
    // count, which differs from their order in the grid.
    m_counterFields = std::make_unique<CounterFields>(min_LineEdit, max_LineEdit, curNum_LineEdit, step_LineEdit,
                                                      repetition_LineEdit, reCount_LineEdit);

    auto *grid = new QGridLayout(this);
    grid->addWidget(serial_Label, 0, 1);
    grid->addWidget(serial_ComboBox, 0, 2);
    grid->addWidget(isCompen0_Label, 0, 4);
    grid->addWidget(isCompen0_ComboBox, 0, 5);
    grid->addWidget(base_Label, 0, 7);
    grid->addWidget(base_ComboBox, 0, 8);
    // Rows 1 and 2 hold one view or the other in the same cells: the
    // base's controls, or the counter entries in the order below.
    placeTextControls(grid, 1, 1, 1);
    const QList<QWidget *> counterCells {min_Label,  min_LineEdit,  step_Label,       step_LineEdit,
                                         curNum_Label, curNum_LineEdit, max_Label,     max_LineEdit,
                                         repetition_Label, repetition_LineEdit, reCount_Label, reCount_LineEdit};
    // i / 6 gives row 1 or 2, (i % 6) / 2 * 3 gives the pair's start column 1, 4 or 7, and i % 2
    // adds 1 for the entry. For example, i = 3 (step entry) goes to row 1, column 5, and i = 7
    // (max entry) to row 2, column 2, the cells of the base's controls.
    for (int i = 0; i < counterCells.size(); ++i)
        grid->addWidget(counterCells.at(i), 1 + i / 6, 1 + (i % 6) / 2 * 3 + i % 2);
    for (int column : {0, 3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 20, 40, 80);
    grid->setSpacing(10);

    other_Button = addButton(tr("序号\n控制"), QStringLiteral("other_Button"));
    createButtonRow({other_Button}, true);
    numctlReturn_Button = addButton(tr("返回"), QStringLiteral("numctlReturn_Button"));
    numctlEnter_Button = addButton(tr("更新"), QStringLiteral("numctlEnter_Button"));
    numctlReSet_Button = addButton(tr("复位"), QStringLiteral("numctlReSet_Button"));
    // The counter view's three buttons are placed by the page frame, not by createButtonRow.
    PageFrame::placeButtonRow({numctlReturn_Button, numctlEnter_Button, numctlReSet_Button}, kButtonRowBottom);

    // The serial label and selector are in neither list, so they stay visible in both views.
    m_elementView = {isCompen0_Label,     isCompen0_ComboBox, base_Label,        base_ComboBox,
                     direction_Label,     direction_ComboBox, x_Label,           x_LineEdit,
                     y_Label,             y_LineEdit,         pixelSize_Label,   pixelSize_LineEdit,
                     family_Label,        family_ComboBox,    letterSpace_Label, letterSpace_SpinBox,
                     returnButton(),      enterButton(),      deleteButton(),    other_Button,
                     copyButton()};
    // The twelve counter cells plus the three counter-view buttons.
    m_counterViewWidgets = counterCells
                           + QList<QWidget *> {numctlReturn_Button, numctlEnter_Button, numctlReSet_Button};

    connect(serial_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetNumWidget::serial_ComboBox_Activated);
    connect(isCompen0_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetNumWidget::isCompen0_ComboBox_Activated);
    connect(base_ComboBox, QOverload<int>::of(&QComboBox::activated), this, &SetNumWidget::base_ComboBox_Activated);
    EntryConfirmation::connect(step_LineEdit, this, &SetNumWidget::step_LineEdit_VirEnter);
    connect(other_Button, &IconPushButton::clicked, this, &SetNumWidget::other_Button_Clicked);
    connect(numctlReturn_Button, &IconPushButton::clicked, this, &SetNumWidget::numctl_return_Button_Clicked);
    connect(numctlEnter_Button, &IconPushButton::clicked, this, &SetNumWidget::numctl_enter_Button_Clicked);
    connect(numctlReSet_Button, &IconPushButton::clicked, this, &SetNumWidget::numctl_reSet_Button_Clicked);

    // The panel starts in the element view.
    showNumCtl(false);
}

int SetNumWidget::panelType() const
{
    return ComParentModule::NumType;
}

// The flag is recorded first; each widget of one list is shown and each of the other hidden.
void SetNumWidget::showNumCtl(bool counterView)
{
    m_counterView = counterView;
    for (QWidget *w : qAsConst(m_elementView))
        w->setVisible(!counterView);
    for (QWidget *w : qAsConst(m_counterViewWidgets))
        w->setVisible(counterView);
}

void SetNumWidget::loadNumIndex(int serial)
{
    m_counterFields->load(hub()->serialNumber()->numIndex(serial));
}

void SetNumWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    // Counter 1 is index 0, and leading zeros item 0 is "是".
    serial_ComboBox->setCurrentIndex(0);
    isCompen0_ComboBox->setCurrentIndex(0);
}

void SetNumWidget::setParam()
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    SetParentTextWidget::setParam();
    // An index that names no counter selects no item.
    const bool counter = m->serial() >= 0 && m->serial() < ComSerialNumber::CounterCount;
    serial_ComboBox->setCurrentIndex(counter ? m->serial() : -1);
    // A true flag selects item 0 ("是").
    isCompen0_ComboBox->setCurrentIndex(m->isCompen0() ? 0 : 1);
    // The base selector is refilled from the current custom base list.
    NumberBaseChoice::fill(base_ComboBox, *m, hub()->customBase()->list());
    // Entries left from the element shown before would otherwise be written
    // into this element's counter.
    loadNumIndex(m->serial());
}

void SetNumWidget::serial_ComboBox_Activated(int index)
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // An unchanged counter returns before loadNumIndex, so entries typed in the counter view are
    // not replaced.
    if (index == m->serial())
        return;
    // When refused, the box shows the model's counter again and the entries stay as they were.
    if (!changeHeld<ComNumModule>([index](ComNumModule &t) { t.setSerial(index); })) {
        serial_ComboBox->setCurrentIndex(m->serial());
        return;
    }
    redraw();
    // Loaded after the model took the new index, so the entries show the counter now printed.
    loadNumIndex(index);
}

void SetNumWidget::isCompen0_ComboBox_Activated(int)
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // Item 0 means leading zeros on.
    const bool on = isCompen0_ComboBox->currentIndex() == 0;
    if (on == m->isCompen0())
        return;
    // The element's size is updated inside the same change as the flag.
    if (!changeHeld<ComNumModule>([on](ComNumModule &t) {
            t.setIsCompen0(on);
            t.updateSize();
        })) {
        isCompen0_ComboBox->setCurrentIndex(m->isCompen0() ? 0 : 1);
        return;
    }
    redraw();
}

void SetNumWidget::base_ComboBox_Activated(int index)
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // When chooseBase returns false, nothing is drawn.
    if (!chooseBase<ComNumModule>(base_ComboBox, index, hub()->customBase()->list()))
        return;
    redraw();
}

void SetNumWidget::step_LineEdit_VirEnter()
{
    // The entry shows the step as CounterFields confirms it.
    step_LineEdit->setText(QString::number(CounterFields::confirmedStep(step_LineEdit)));
}

void SetNumWidget::other_Button_Clicked()
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // The view is switched, then filled from the element's counter, so it opens with that
    // counter's current values.
    showNumCtl(true);
    loadNumIndex(m->serial());
}

void SetNumWidget::numctl_return_Button_Clicked()
{
    // The entries keep what was typed until the next load.
    showNumCtl(false);
}

void SetNumWidget::numctl_enter_Button_Clicked()
{
    writeCounter(CounterFields::Write::Edited);
}

void SetNumWidget::numctl_reSet_Button_Clicked()
{
    // Set before the element is looked for, so also without one.
    m_counterFields->prepareReset();
    writeCounter(CounterFields::Write::Reset);
}

void SetNumWidget::writeCounter(CounterFields::Write write)
{
    ComNumModule *m = heldModel<ComNumModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    // Refused without the printer link or for an entry that does not read
    // as a number; nothing is written then.
    ComSerialNumber *set = hub()->serialNumber();
    // The counter's current values are passed in, so confirm can compare the entries against them.
    if (!m_counterFields->confirm(write, set->numIndex(m->serial()), this))
        return;
    // A failed apply returns before the resize and redraw.
    if (!m_counterFields->apply(set, m->serial(), write))
        return;
    // The element is as wide as the widest value of its counter.
    m->updateSize();
    redraw();
    // Reloading makes the entries match what the counter now holds, so the next "更新" compares
    // against them.
    loadNumIndex(m->serial());
}
