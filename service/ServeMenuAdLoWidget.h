#ifndef SERVEMENUADLOWIDGET_H
#define SERVEMENUADLOWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"

class IconPushButton;
class QComboBox;
class QLabel;

// The boot-logo page (611), over the advanced menu: the choice between the
// default and a custom start-up logo, and the import of a custom logo from
// the folder that stands for a USB stick ("./usb/logo") into "./config/logo".
//
// The choice lives in memory only: every start begins with the default logo,
// and nothing in the program reads the choice or the imported file. The
// import never changes the choice, and choosing the custom logo does not ask
// whether one was imported.
class ServeMenuAdLoWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuAdLoWidget(QWidget *parent = nullptr);

    // Preselects the stored choice.
    void setParam() override;

    IconPushButton *return_Button = nullptr;   // "返回"
    IconPushButton *enter_Button = nullptr;    // "确定"
    IconPushButton *loadLogo_Button = nullptr; // "导入\nLogo"
    // The stored choice: 0 the default logo, 1 the custom logo. The advanced
    // menu names it in its table.
    int logoMode = 0;

signals:
    void interfasceSwitcher(Interface_enum num);
    // Status-line texts of the page.
    void signalSMS(QString str);

public slots:
    // Back to the advanced menu (601); the choice is not stored.
    void return_Button_Clicked();
    // Stores the choice and goes back to the advanced menu (601); an
    // unchanged choice says so on the status line first.
    void enter_Button_Clicked();
    // Imports the logo; a failure is shown in a box, then on the status line.
    void loadLogo_Button_Clicked();

private:
    QLabel *background_Label = nullptr; // the panel, carrying the choice's layout
    QLabel *logo_Label = nullptr;
    QComboBox *logo_ComboBox = nullptr; // index 0 "默认Logo", 1 "自定义Logo"

    Q_DISABLE_COPY(ServeMenuAdLoWidget)
};

#endif // SERVEMENUADLOWIDGET_H
