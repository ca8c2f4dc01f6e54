#ifndef SERVELOGINWIDGET_H
#define SERVELOGINWIDGET_H

#include "widgets/MWidget.h"

#include <QString>

class IconPushButton;
class QGridLayout;
class QLabel;
class VirLineEdit;

// The password page over the service hub: it covers the hub until the
// service password or the access code is entered, then hides itself. The
// main window shows it again on every lock and unlock of the screen.
//
// The service password is accepted in any letter case (its lower-case form
// is checked against the "service" entry of Credentials.json), the access
// code only exactly as it stands. Both are read from the file when the page
// is built. There is no count of failed attempts.
class ServeLoginWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeLoginWidget(MWidget *parent);

    // Shows the prompt and empties the message line; the field is left as it is.
    void resetLogin();

public slots:
    // Accepted: the message goes and the page hides. Refused: the message
    // says so. Either way the field is emptied.
    void enter_Button_Clicked();

private:
    QLabel *background_Label = nullptr; // the 780 x 360 panel
    QLabel *prompt_Label = nullptr;
    VirLineEdit *pass_LineEdit = nullptr;
    QLabel *msg_Label = nullptr;
    IconPushButton *enter_Button = nullptr;
    QGridLayout *gridLayout = nullptr;
    QString servicePassword; // the hash text of the "service" entry
    QString accessCode;      // the hash text of the "accessCode" entry

    Q_DISABLE_COPY(ServeLoginWidget)
};

#endif // SERVELOGINWIDGET_H
