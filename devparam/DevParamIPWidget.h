#ifndef DEVPARAMIPWIDGET_H
#define DEVPARAMIPWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

#include <array>

class IconPushButton;
class VirLineEdit;

// The address page (page 419, over the communication page): a form for an
// IPv4 address in four numbers and a port. What the user enters stays in
// the page's own fields for as long as the program runs: nothing is stored
// in a record or a file, and the printer link does not read it. Every
// showing puts the port back to "8010".
//
// "返回" and "确定" are public for the main window to connect; "确定" is
// connected to setParamToMachine() here first. Each button's object name is
// its member name.
class DevParamIPWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamIPWidget(QWidget *parent = nullptr);

    static constexpr int AddressFields = 4;

    IconPushButton *return_Button = nullptr; // "返回"
    IconPushButton *enter_Button = nullptr;  // "确定"

public slots:
    // The port back to "8010"; the address fields keep what they hold.
    void setParam() override;
    // Empty address fields to "0", an empty port to "8010".
    void setParamToMachine();

private:
    // The address's numbers ("ip_LineEdit_0" .. "_3"), each a whole number
    // 0..255 without leading zeros, and the port ("Port"), at most 5
    // characters, unchecked. No row is bound: nothing is stored.
    PageForm m_form {this};
    std::array<VirLineEdit *, AddressFields> m_address {};
    VirLineEdit *m_port = nullptr;

    Q_DISABLE_COPY(DevParamIPWidget)
};

#endif // DEVPARAMIPWIDGET_H
