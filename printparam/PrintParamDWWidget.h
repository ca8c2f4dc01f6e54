#ifndef PRINTPARAMDWWIDGET_H
#define PRINTPARAMDWWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"
#include "printparam/SpeedResolution.h"

#include <optional>

class IconPushButton;
class QLabel;
class QTimer;

// The speed and resolution page: how the printer learns the line speed
// (internal fixed speed or shaft encoder: pulses per revolution, multiplier,
// division ratio, wheel diameter), the horizontal and vertical resolution
// and the photo eye, all fields of the "Encoder" record. It shows the
// highest line speed the settings allow and, on request, the line speed and
// photo-eye level the printer measures.
//
// The page reads but never writes the line-speed source ("source"), the
// pulse sampling ("divSrc"), the encoder phase ("encoderAB") and the
// frequency level ("maxSpeed"); they decide which rows are open. A row that
// is closed on the page is not checked when storing: its value is stored
// when it passes its check and otherwise left as the record has it, so the
// user can always store the rows that apply.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamDWWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamDWWidget(QWidget *parent);

    // Loads every input from the records; does nothing while the page is
    // hidden.
    void setParam() override;
    // Refused while the printer link is down (LinkCheck: the fields show
    // the records' values again). A number still being typed is finished
    // first, as the focus leaving it would (PageForm). An internal speed
    // above the highest of the resolution and vertical mode the page ends
    // with is held at it (the field shows it) and, while its row is open,
    // refused once, for the operator to see it. Then the open rows are checked
    // (internal speed, wheel diameter, horizontal resolution above 0 and
    // within the range of the pulse count and wheel on the page, in this
    // order), and the page is stored into the "Encoder" record. False after
    // a refusal, which a warning box explains and which stores nothing.
    bool setParamToMachine();
    // Opens and closes the rows for the line-speed source, the pulse
    // sampling and the encoder phase.
    void setSourceMode(bool insideSource, bool divided, bool abPhase);
    // The horizontal resolution the encoder inputs give in division mode,
    // into the resolution box.
    void updateResolution();

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

public slots:
    void inside_LineEdit_VirEnter();
    // The resolution box's value: off its 10-dpi step while the box is
    // open, put on the next step (which comes back here); then the maximum
    // speed follows. Runs for a finished entry, a step of the box's buttons
    // and a load, never for the digits on the way.
    void resolution_SpinBox_valueChanged(int value);
    void yDpi_ComboBox_Activated(int value);
    void pulseEachRound_LineEdit_VirEnter();
    void diameter_LineEdit_VirEnter();
    void fdr_ComboBox_Activated(int value);
    void validLenWidth_LineEdit_VirEnter();
    // Asks the printer for the live values; refused while the link is down.
    void update_Button_Clicked();
    void fre_ComboBox_Activated(int value);
    // The refresh button's highlight: green from each report of the live
    // values until the third 500 ms tick after the last one.
    void timerOutHandle();
    void updateHandle();
    // Refills the vertical resolution box for the printer model.
    void model_changed();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    // Highest line speed from the page's resolution and vertical code.
    double pageMaxSpeed() const;
    void showMaxSpeed(double speed);
    // The maximum from the page's values into the label. The internal
    // speed stays as the operator left it: a resolution or vertical mode
    // passed on the way must not lower it for good; "确定" holds it at the
    // maximum the page ends with.
    void refreshMaxSpeed();
    // The resolution's range from the page's encoder inputs, then the
    // derived resolution in division mode. Stepless, the box keeps its value
    // (its range widened to hold it where the new range does not) and the
    // range is checked when the page is stored. An input that holds a number
    // its row refuses counts with the value in force (PageForm::acceptedText()).
    void applyPageRange();

    PageForm m_form {this};
    // The internal speed, the resolution, the vertical code and the wheel
    // diameter are checked against each other and stored by
    // setParamToMachine() itself; the form stores the other bound rows.
    PageForm::Entry m_inside;
    PageForm::Choice m_fdr;
    PageForm::Choice m_fre;
    PageForm::Spin m_resolution;
    PageForm::Choice m_yDpi;
    PageForm::Entry m_pulseEachRound;
    PageForm::Entry m_diameter;
    PageForm::Entry m_validLenWidth;
    PageForm::Entry m_curLenLevel; // the two live values
    PageForm::Entry m_curSpeed;
    // The resolution's range from the pulse count, multiplier and wheel last
    // loaded or entered; none where none applies (a load in division mode).
    std::optional<SpeedResolution::Range> m_encoderRange;
    // What setParam() showed of the printer's resolution, and whether the
    // range is still the one of the printer's pulse count and wheel: a
    // resolution nobody changed is the printer's, stored back as it is
    // and not checked against the range its own wheel gives.
    int m_loadedResolution = 0;
    bool m_rangeLoaded = false;
    // The line-speed source and encoder settings the open rows follow
    // (setSourceMode()).
    bool m_insideSource = true;
    bool m_divided = false;
    bool m_abPhase = false;
    IconPushButton *update_Button = nullptr;
    QLabel *maxSpeed_Label = nullptr;
    QTimer *m_refreshTimer = nullptr;
    int m_refreshCountdown = 0; // ticks left until the refresh button turns blue again

    Q_DISABLE_COPY(PrintParamDWWidget)
};

#endif // PRINTPARAMDWWIDGET_H
