#ifndef PRINTPARAMNCWIDGET_H
#define PRINTPARAMNCWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageForm.h"
#include "editor/CounterFields.h"

#include <memory>

class VirLineEdit;

// The serial-number output page: edits one of the 24 counters of "NumCtrl"
// (its limits, step, repetition, current value and repeat count) and
// chooses the counter the home page shows. "更新" writes the counter and
// saves the profile at once, "复位" puts the counter back to its first
// limit. Opened from the home page; it handles its own buttons.
//
// The printer steps the counter while it prints, and the page stays open
// meanwhile without reloading: "更新" writes only the fields whose text
// changed since the last load or write, so the counter is never rolled back
// to values the page showed earlier. A change is refused with a box titled
// "序号控制", the page's name, and nothing is written, the home display
// included (CounterFields::confirm()): while the printer link is down
// ("未连接设备": the fields then show the counter as it is) and for a field
// that is empty, no whole number or beyond an int (named, with its limit).
class PrintParamNCWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamNCWidget(QWidget *parent);

    void setParam() override;
    // Counter index (0-23) into the six fields.
    void loadSerialNumber(int index);

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    void serialNum_ComboBox_Activated(int index);
    void step_LineEdit_VirEnter();
    void return_Button_Clicked();
    void enter_Button_Clicked();
    void reSet_Button_Clicked();

private:
    void writeCounter(CounterFields::Write write);

    // The two choices and the counter's six fields. The home display choice
    // is a plain row; the counter's fields are loaded and written by
    // m_counterFields, which writes only what was edited.
    PageForm m_form {this};
    PageForm::Choice m_serialNum; // the counter edited, entry i counter i
    VirLineEdit *m_step = nullptr;
    std::unique_ptr<CounterFields> m_counterFields;

    Q_DISABLE_COPY(PrintParamNCWidget)
};

#endif // PRINTPARAMNCWIDGET_H
