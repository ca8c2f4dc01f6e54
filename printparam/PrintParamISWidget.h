#ifndef PRINTPARAMISWIDGET_H
#define PRINTPARAMISWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class DevInkBox;
class IconPushButton;
class QGroupBox;

// The ink cartridge page: the head settings of one cartridge ("InkBox_<i>"):
// nozzle column, scan direction, column spacing, preheat, ink preset with
// pulse width and voltage, idle spitting and grey level; and two actions on
// that cartridge, the nozzle cleaning and the voltage probe.
//
// The print-parameter hub picks the cartridge with loadInkBox() before it
// shows the page; showing the page loads nothing by itself. When a model
// change leaves no record at the kept index, the page stores, cleans and
// probes nothing.
//
// Its "返回" and "确定" buttons are left unconnected for the hub.
class PrintParamISWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamISWidget(QWidget *parent);

    // Makes index the cartridge being edited and loads every control from
    // its record. An index without a record changes nothing.
    void loadInkBox(int index);
    // Writes the controls into the record of the cartridge being edited.
    // False, storing nothing, when that record no longer exists, while the
    // printer link is down (LinkCheck: the controls show the record's values
    // again) or when an entry holds a number its setting cannot take (a box
    // has named it).
    bool setParamToMachine();
    // Whether the record of the cartridge being edited still exists.
    bool hasInkBox() const { return inkBox() != nullptr; }
    // Locked: the pulse width, the voltage and the probe button closed.
    void setPulseLocked(bool locked);
    // The idle-spitting column choice applies while the interval is not 0.
    void setIdleRowEnabled(int value);
    void setSpaceEditable(bool editable);
    // Does nothing on model 1, where the nozzle row is hidden.
    void setNozzleEnabled(bool enabled);

    // The voltage the probe measured, cut to one decimal: above 0 it goes
    // into the voltage box and is reported, otherwise the probe failed.
    void handleProbedVoltage(double volts);

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

public slots:
    void inkBoxParam_ComboBox_Activated(int value);
    void idleJeTSet_spinBox_ValueChanged(int value);
    void nozzle_ComboBox_Activated(int value);
    void dRowSpac_LineEdit_VirEnter();
    void cleanNozzle_Button_Clicked();
    void probeInkV_Button_Clicked();
    // Hides the nozzle and spacing rows on model 1, shows them on any other.
    void model_changed();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    // The record of the cartridge being edited; null when the printer no
    // longer has it.
    DevInkBox *inkBox() const;
    // The best voltage the printer measured. The printer offers no request
    // or reply for it, so no probe has a result yet: always 0.
    double probeVoltage() const;
    void fillNozzleEntries();

    PageForm m_form {this};
    PageForm::Choice m_nozzle;
    PageForm::Entry m_dRowSpac;
    PageForm::Decimal m_pw;
    PageForm::Decimal m_pv;
    PageForm::Choice m_idleJeTRow;
    // What the open rows follow: the pulse width and voltage locked by a
    // preset, the idle spitting on, the spacing editable, the nozzle choice
    // open (the setters below).
    bool m_pulseLocked = false;
    bool m_idleOn = true;
    bool m_spaceEditable = true;
    bool m_nozzleOpen = true;
    QGroupBox *inkBox_GroupBox = nullptr;
    IconPushButton *probeInkV_Button = nullptr;

    int m_index = 0; // the cartridge being edited, from 0

    Q_DISABLE_COPY(PrintParamISWidget)
};

#endif // PRINTPARAMISWIDGET_H
