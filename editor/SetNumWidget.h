#ifndef SETNUMWIDGET_H
#define SETNUMWIDGET_H

#include "editor/CounterFields.h"
#include "editor/SetParentTextWidget.h"

#include <QList>

#include <memory>

class ComNumModule;

// The property panel of a serial-number element. The element prints one of
// the printer's 24 shared counters; the panel has two views:
// - the element view: which counter, leading zeros, the number base, and
//   the text settings and position of its base;
// - the counter view ("序号\n控制"): the six values of that counter, which
//   "更新" and "复位" write back into the shared counter set.
//
// The counter entries are loaded whenever the element or its counter
// changes, and "更新" writes only the entries the user changed since, so a
// counter the printer has stepped in the meantime is not set back. An
// element whose counter index names none of the 24 selects no counter item
// and opens the counter view empty; nothing is written to any counter until
// the user picks one. A choice of the element view that would carry the
// open message past its bounds (changeHeld()) is not made: the control
// shows the element's again and a warning says why.
class SetNumWidget : public SetParentTextWidget
{
    Q_OBJECT
public:
    explicit SetNumWidget(QWidget *parent = nullptr);

    // The base's, then counter 1 and leading zeros "是"; the base selector,
    // the view and the counter entries stay as they are.
    void clearParam() override;
    // The element view's fields from the element, the base selector refilled
    // from the current custom bases, and the counter entries from its
    // counter. The view stays as it is.
    void setParam() override;
    int panelType() const override;

    // true: the counter view, false: the element view.
    void showNumCtl(bool counterView);
    bool isCounterViewShown() const { return m_counterView; }
    // The six counter entries from counter serial (empty for an index that
    // names no counter).
    void loadNumIndex(int serial);

public slots:
    void isCompen0_ComboBox_Activated(int index);
    // "DEC" or a custom base of the current list (see NumberBaseChoice); the
    // element is resized and drawn, also when nothing changed.
    void base_ComboBox_Activated(int index);
    // Another counter: the element prints it (resized, drawn) and the
    // counter entries show it; the counter already printed changes nothing.
    void serial_ComboBox_Activated(int index);
    // The step entry confirmed: below 1 (or not a number) it reads "1".
    // Needs no element; writes nothing to the counter.
    void step_LineEdit_VirEnter();
    // The counter view of the element's counter.
    void other_Button_Clicked();
    // Back to the element view; nothing is written.
    void numctl_return_Button_Clicked();
    // "更新": the entries changed since loading go into the element's
    // counter (no order check), the counter set's profile is written, the
    // element is resized and drawn, and the entries are loaded again. The
    // view stays. Refused with a box, writing nothing (CounterFields::
    // confirm()): a change while the printer link is down ("未连接设备"; the
    // entries then show the counter as it is), an entry that is empty, no
    // whole number or beyond an int (named, with its limit).
    void numctl_enter_Button_Clicked();
    // "复位": the current value takes the lower limit's text, the repeat
    // count "0"; both are written whatever they were, with every other
    // changed entry, as by "更新" (and refused as it is).
    void numctl_reSet_Button_Clicked();

protected:
    QLabel *serial_Label = nullptr;
    QComboBox *serial_ComboBox = nullptr;
    QLabel *isCompen0_Label = nullptr;
    QComboBox *isCompen0_ComboBox = nullptr;
    QLabel *base_Label = nullptr;
    QComboBox *base_ComboBox = nullptr;
    IconPushButton *other_Button = nullptr;

    QLabel *min_Label = nullptr;
    VirLineEdit *min_LineEdit = nullptr;
    QLabel *step_Label = nullptr;
    VirLineEdit *step_LineEdit = nullptr;
    QLabel *curNum_Label = nullptr;
    VirLineEdit *curNum_LineEdit = nullptr;
    QLabel *max_Label = nullptr;
    VirLineEdit *max_LineEdit = nullptr;
    QLabel *repetition_Label = nullptr;
    VirLineEdit *repetition_LineEdit = nullptr;
    QLabel *reCount_Label = nullptr;
    VirLineEdit *reCount_LineEdit = nullptr;
    IconPushButton *numctlReturn_Button = nullptr;
    IconPushButton *numctlEnter_Button = nullptr;
    IconPushButton *numctlReSet_Button = nullptr;

private:
    // "更新" and "复位" once the entries are set.
    void writeCounter(CounterFields::Write write);

    // What each view shows beside the serial selector.
    QList<QWidget *> m_elementView;
    QList<QWidget *> m_counterViewWidgets;
    std::unique_ptr<CounterFields> m_counterFields; // over the six entries
    bool m_counterView = false;

    Q_DISABLE_COPY(SetNumWidget)
};

#endif // SETNUMWIDGET_H
