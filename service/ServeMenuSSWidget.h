#ifndef SERVEMENUSSWIDGET_H
#define SERVEMENUSSWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"

class IconPushButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QValidator;
class VirLineEdit;

// The service page of the per-head cartridge settings (510): whether the
// cartridge latch is checked ("isDCLock"), whether a cartridge is detected
// ("isDC"), the minimum print delay ("miniDelay", mm) and the product
// remainder ("maskCount", mm) of each head. One framed box per head; a model
// with one cartridge hides the second.
//
// The page keeps no record and no value of one: setParam() reads the
// cartridge records afresh (a model change rebuilds them) and "确定" writes
// through their setters, which mark what changed for the next request to
// the printer. "返回" leaves without writing; what was edited stays in the
// controls until the next setParam().
//
// Index 0 of the arrays is head 1 (cartridge 0), index 1 head 2.
class ServeMenuSSWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuSSWidget(QWidget *parent = nullptr);

    // Loads the boxes of the model's heads; the correction choice is left
    // as it is.
    void setParam() override;

    IconPushButton *return_Button = nullptr; // "返回"
    IconPushButton *enter_Button = nullptr;  // "确定"

signals:
    void interfasceSwitcher(Interface_enum num);
    // The page's status-line channel; the page has nothing to report on it.
    void signalSMS(QString str);

public slots:
    // Back to the service hub (501); nothing is written.
    void return_Button_Clicked();
    // Writes every head of the model, then back to the service hub (501).
    void enter_Button_Clicked();
    // On the confirmation of an entry: its text as a number of six
    // significant digits, negative values as 0. Nothing is written.
    void miniPrintDS_LineEdit_VirEnter();
    void maskCount_LineEdit_VirEnter();

private:
    void loadHead(int index);
    void writeHead(int index);
    // The entry that sent virEnter(), rewritten as a number.
    void normaliseSender();

    QGroupBox *head_GroupBox[2] = {};
    QLabel *inkBoxLock_Label[2] = {};
    QComboBox *inkBoxLock_ComboBox[2] = {};       // "isDCLock": index 0 "检测", 1 "不检测" (0)
    QLabel *inkBoxInstall_Label[2] = {};
    QComboBox *inkBoxInstall_ComboBox[2] = {};    // "isDC": the same items
    QLabel *miniPrintDS_Label[2] = {};
    VirLineEdit *miniPrintDS_LineEdit[2] = {};    // "miniDelay", mm
    QLabel *maskCount_Label[2] = {};
    VirLineEdit *maskCount_LineEdit[2] = {};      // "maskCount": product remainder, mm
    QLabel *dotCorrect_Label = nullptr;
    // The dot correction, -3 to 15 (0 shown as "关闭"). No printer setting
    // stands behind it yet: it is shown, starts at "关闭" and is neither
    // loaded nor written.
    QComboBox *dotCorrect_ComboBox = nullptr;
    QValidator *m_numberValidator = nullptr; // shared by the four entries

    Q_DISABLE_COPY(ServeMenuSSWidget)
};

#endif // SERVEMENUSSWIDGET_H
