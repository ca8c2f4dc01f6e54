#ifndef PRINTPARAMSJWIDGET_H
#define PRINTPARAMSJWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;
class QGroupBox;

// The head join page: how the two heads of a two-cartridge printer work
// together ("PrintMap": one head, two independent heads, two heads joined
// with an overlap) and the print delay and reverse-print delay of each head
// ("delay", "revDelay" of "InkBox_<i>", in mm). A one-cartridge printer shows
// only head 1's delays.
//
// The two-cartridge part is stored only when the last load showed it and
// the printer still has two cartridges: a second record that a model change
// built while the page was open holds its own values, which the page never
// showed.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamSJWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamSJWidget(QWidget *parent);

    void setParam() override;
    // Stores the page. False, storing nothing, for a delay that holds a
    // number its setting cannot take, which a box has named, and while the
    // printer link is down (LinkCheck: the fields show the records' values
    // again).
    bool setParamToMachine();
    // Greys the overlap and head 2 for join mode 0 and 1 (the overlap only
    // for 1), opens them for 2; any other mode leaves them as they are.
    void showJoinMode(int mode);

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

public slots:
    void head_ComboBox_Activated(int value);
    // Normalises the delay field that confirmed its value: a text that is
    // no number or a negative value becomes 0.
    void delay_LineEdit_VirEnter();

private:
    PageForm m_form {this};
    QGroupBox *m_headTwo = nullptr; // head 2's delays, hidden with one cartridge
    int m_joinMode = 2;             // the greying follows it (2: all open)
    bool m_twoHeadsShown = false;   // the last setParam() found two cartridges

    Q_DISABLE_COPY(PrintParamSJWidget)
};

#endif // PRINTPARAMSJWIDGET_H
