#ifndef SETBARCODENUWIDGET_H
#define SETBARCODENUWIDGET_H

#include "barcode_editors/SetBarCodePartWidget.h"
#include "editor/CounterFields.h"

#include <QList>

#include <memory>

class ComBarCodeNumPart;
class QComboBox;
class QGridLayout;
class VirLineEdit;

// The editor page of a barcode's serial-number part (page 121). The part
// page chooses which of the 24 counters the part prints, zero padding and
// the number base; the counter page edits that counter itself (limits,
// step, repetitions, current value and repeat count) for every element and
// part that prints it.
//
// "确定" (the part page) and "更新" (the counter page) write the counter
// entries back before the barcode panel returns to the barcode
// (confirmEdit()), "复位" restarts the counter at its lower limit and
// stays. Only what the user changed since the entries were loaded is
// written (CounterFields): the printer steps the counter while it prints,
// and writing its old value back would print numbers twice. A change is refused with a box, and nothing
// is written (CounterFields::confirm()), while the printer link is down
// ("未连接设备": the entries then show the counter as it is) and for an entry
// that is empty, no whole number or beyond an int (named, with its limit).
// A refused "确定" or "更新" keeps the editor open on the page it was
// pressed on, the other typed entries as they were, to be put right.
// "确定" with no counter entry changed writes no counter value and is never
// refused: the part itself is the message's, edited without the printer.
//
// A part read from a message file may name a counter outside 0..23: the
// page then shows no counter item and empty entries and never reads or
// writes a counter until a counter is chosen.
class SetBarCodeNuWidget : public SetBarCodePartWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeNuWidget(QWidget *parent = nullptr);
    ~SetBarCodeNuWidget() override;

    // The part being edited, null when none.
    ComBarCodeNumPart *part() const;
    void setPart(ComBarCodeNumPart *part);

    // Counter item 1 and "是"; the base choice, the counter entries and the
    // part stay as they are.
    void clearParam() override;
    // Counter, padding and base of the part, its counter in the entries,
    // the part page, then the identifier row (when shown).
    void setParam() override;

    // Loads counter `serial` into the six entries (empty for an index that
    // names no counter).
    void loadNumIndex(int serial);
    // The counter page (true) or the part page (false).
    void showNumCtl(bool counterPage);
    bool isCounterPageShown() const { return !m_partPageShown; }

    // "确定" and "更新": the counter entries changed since loading go into
    // the counter. False, after the refusal's box, when CounterFields
    // refused them (the editor then stays open); true otherwise, also with
    // no part or no counter to write.
    bool confirmEdit() override;

public slots:
    void isCompen0_ComboBox_Activated(int index);
    // An item past the end of the present base list (the printer replaced
    // the list) is ignored and the choice shows the part's base again.
    void base_ComboBox_Activated(int index);
    void serial_ComboBox_Activated(int index);
    // Below 1, or no number, shows 1; the counter is written by "确定".
    void step_LineEdit_VirEnter();
    void other_Button_Clicked();
    // confirmEdit(), its answer dropped.
    void enter_Button_Clicked();
    void reSet_Button_Clicked();

private:
    // As confirmEdit(), for the write given.
    bool writeCounter(CounterFields::Write write);

    QComboBox *serial_ComboBox = nullptr;
    QComboBox *isCompen0_ComboBox = nullptr;
    QComboBox *base_ComboBox = nullptr;
    VirLineEdit *min_LineEdit = nullptr;
    VirLineEdit *max_LineEdit = nullptr;
    VirLineEdit *curNum_LineEdit = nullptr;
    VirLineEdit *step_LineEdit = nullptr;
    VirLineEdit *repetition_LineEdit = nullptr;
    VirLineEdit *reCount_LineEdit = nullptr;
    IconPushButton *reSet_Button = nullptr;
    IconPushButton *other_Button = nullptr;
    QGridLayout *gridLayout = nullptr;

    std::unique_ptr<CounterFields> m_counterFields;
    QList<QWidget *> m_partPageWidgets;    // "前位补0", "进制选择" and their boxes
    QList<QWidget *> m_counterPageWidgets; // the six counter labels and entries
    bool m_partPageShown = true;

    Q_DISABLE_COPY(SetBarCodeNuWidget)
};

#endif // SETBARCODENUWIDGET_H
