#ifndef DEVPARAMSPWIDGET_H
#define DEVPARAMSPWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;

// The serial-port page (page 420, over the communication page): the
// printer's serial line settings of "SerialPort" (baud rate, parity, data
// bits, stop bits), each a box whose entries stand for the record's codes
// (item data). The page loads the boxes on every showing and writes them on
// "确定", whatever the printer's state, while the printer link is up.
//
// A record value that no entry stands for leaves its box at the selection it
// had; "确定" then writes the selection's value over it, as a user who sees
// that selection expects.
//
// "返回" and "确定" are public for the device-parameter navigator to
// connect: "确定" stores through setParamToMachine() and leaves only when it
// stored. Each button's object name is its member name.
class DevParamSPWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamSPWidget(QWidget *parent = nullptr);

    void setParam() override;

    IconPushButton *return_Button = nullptr; // "返回"
    IconPushButton *enter_Button = nullptr;  // "确定"

    // The four selections into the record; a value equal to the record's
    // marks nothing. False, storing nothing, while the printer link is down
    // (LinkCheck): the boxes go back to the record's values.
    bool setParamToMachine();

private:
    PageForm m_form {this}; // baud rate, parity, data bits, stop bits

    Q_DISABLE_COPY(DevParamSPWidget)
};

#endif // DEVPARAMSPWIDGET_H
