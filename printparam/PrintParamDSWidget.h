#ifndef PRINTPARAMDSWIDGET_H
#define PRINTPARAMDSWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;

// The dynamic flip page: how the left-right flip ("dFlipH") and the
// upside-down turn ("dFlipV") are switched while printing: off, by the
// message, by the product or from outside. One choice each for all heads:
// loaded from the first cartridge record and stored into every one.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamDSWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamDSWidget(QWidget *parent);

    void setParam() override;
    // Stores the page into every head's record. False, storing nothing,
    // while the printer link is down (LinkCheck): the boxes go back to the
    // records' values.
    bool setParamToMachine();

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

private:
    PageForm m_form {this};

    Q_DISABLE_COPY(PrintParamDSWidget)
};

#endif // PRINTPARAMDSWIDGET_H
