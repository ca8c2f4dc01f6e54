#ifndef PRINTPARAMNCWIDGET_H
#define PRINTPARAMNCWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "editor/CounterFields.h"

#include <memory>

class IconPushButton;
class QComboBox;
class QGroupBox;
class QLabel;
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
// to values the page showed earlier. A number the counter cannot hold (beyond
// an int) is refused with a box naming the field; nothing is written.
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

    QLabel *panel_Label = nullptr;
    QLabel *serialNum_Label = nullptr;
    QComboBox *serialNum_ComboBox = nullptr;
    QLabel *show_Label = nullptr;
    QComboBox *show_ComboBox = nullptr;
    QGroupBox *param_GroupBox = nullptr;
    VirLineEdit *min_LineEdit = nullptr;
    VirLineEdit *max_LineEdit = nullptr;
    VirLineEdit *step_LineEdit = nullptr;
    VirLineEdit *repetition_LineEdit = nullptr;
    VirLineEdit *curNum_LineEdit = nullptr;
    VirLineEdit *reCount_LineEdit = nullptr;
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *reSet_Button = nullptr;
    std::unique_ptr<CounterFields> m_counterFields; // over the six fields

    Q_DISABLE_COPY(PrintParamNCWidget)
};

#endif // PRINTPARAMNCWIDGET_H
