#ifndef HOMEMESGWIDGET_H
#define HOMEMESGWIDGET_H

#include "app/Interface_enum.h"
#include "app/MWidget.h"

#include <QString>

class IconPushButton;
class QGroupBox;
class QLabel;
class UserLoginWidget;

// The lower panel of the home page: the printer's print counters and the
// serial number shown on the home page, the subtotal reset, the way to the
// serial-number settings and to the connection dialog, and the screen lock.
// While locked, the panel's own buttons are disabled and the main window
// covers its top bar and sheet; unlocking may need a user login.
class HomeMesgWidget : public MWidget
{
    Q_OBJECT
public:
    explicit HomeMesgWidget(QWidget *parent = nullptr);

    bool isLocked() const { return locked; }
    // Stores the state, shows its picture, button text and hint, enables or
    // disables the panel's buttons, then emits lockWidget(locked).
    void setLocked(bool locked);
    // The hint line's text.
    void setHint(const QString &text);
    bool isUpdateFieldShown() const;
    // The login page that unlocking shows when the user store asks for a login.
    UserLoginWidget *loginWidget() const { return userLogin_Widget; }

    // Counters, serial number and their captions from the records.
    void setParam() override;

signals:
    void lockWidget(bool flag);
    void signalSMS(QString str);
    void updatefield();
    void interfasceSwitcher(Interface_enum num);
    // The connect button: open the printer connection dialog. Inside this
    // class the name hides QObject::connect, which is called qualified here.
    void connect();

public slots:
    void lock_Button_Clicked();
    void loginOkHandle();
    void subRest_Button_Clicked();
    void numCtrl_Button_Clicked();
    void updateField_Button_Clicked();
    void printCountChange();
    void numChangeHnadle(qlonglong num, int reCount);
    // On every reply that changed the serial-number counters: while the
    // page is on show, the shown counter's caption, value and repeat count
    // as the record now holds them (the reply may also name another counter
    // to show).
    void numChangeHnadle_command();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    void showShownCounter();
    void showSerialValue(qlonglong num, int reCount);

    QGroupBox *printCount_GroupBox = nullptr;
    QLabel *subPrint_Label = nullptr;
    QLabel *subPrint_Value = nullptr;
    IconPushButton *subRest_Button = nullptr;
    QLabel *print_Label = nullptr;
    QLabel *print_Value = nullptr;
    QLabel *countOut_Label = nullptr;
    QLabel *countOut_Value = nullptr;
    QGroupBox *serial_GroupBox = nullptr;
    QLabel *serial_Label = nullptr;
    QLabel *serial_Value = nullptr;
    QLabel *reCount_Label = nullptr;
    QLabel *reCount_Value = nullptr;
    IconPushButton *numCtrl_Button = nullptr;
    IconPushButton *updateField_Button = nullptr;
    QLabel *serialOut_Label = nullptr;
    QLabel *serialOut_Value = nullptr;
    QLabel *lock_Label = nullptr;
    IconPushButton *lock_Button = nullptr;
    IconPushButton *connect_Button = nullptr;
    QLabel *hint_Label = nullptr;
    UserLoginWidget *userLogin_Widget = nullptr;
    bool locked = false;

    Q_DISABLE_COPY(HomeMesgWidget)
};

#endif // HOMEMESGWIDGET_H
