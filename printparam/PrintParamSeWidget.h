#ifndef PRINTPARAMSEWIDGET_H
#define PRINTPARAMSEWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;

// The flip page: per head, whether the print is mirrored left to right
// ("flipH") and turned upside down ("flipV"), each off or on, in the
// cartridge records "InkBox_0" and "InkBox_1". The head-2 rows are shown
// only for a printer with two cartridges.
//
// Head 2 is stored only when the last load showed it and the printer still
// has two cartridges: a record that a model change built while the page was
// open holds its own values, which the page never showed.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamSeWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamSeWidget(QWidget *parent);

    void setParam() override;
    // Stores the page into the cartridge records. False, storing nothing,
    // while the printer link is down (LinkCheck): the boxes go back to the
    // records' values.
    bool setParamToMachine();

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

private:
    PageForm m_form {this};
    bool m_headTwoShown = false; // the last setParam() found two cartridges

    Q_DISABLE_COPY(PrintParamSeWidget)
};

#endif // PRINTPARAMSEWIDGET_H
