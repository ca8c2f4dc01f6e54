#ifndef SPINBOXSTEPS_H
#define SPINBOXSTEPS_H

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QPoint>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimerEvent>

// A spin box's own steps as the operator takes them.
namespace SpinBoxSteps {

// Where a press on the box's up (or down) arrow lands, as its style puts it.
inline QPoint arrowOf(const QAbstractSpinBox *box, bool up)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = box->hasFrame();
    return box->style()
        ->subControlRect(QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box)
        .center();
}

// Fires the timers the box has running, each once, as their time coming
// would: a step that a held press or key repeats is taken now, without
// waiting for it.
inline void letTimersFire(QObject *box)
{
    for (const QAbstractEventDispatcher::TimerInfo &timer :
         QAbstractEventDispatcher::instance()->registeredTimers(box)) {
        QTimerEvent event(timer.timerId);
        QApplication::sendEvent(box, &event);
    }
}

} // namespace SpinBoxSteps

#endif // SPINBOXSTEPS_H
