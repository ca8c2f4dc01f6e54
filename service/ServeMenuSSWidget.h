#ifndef SERVEMENUSSWIDGET_H
#define SERVEMENUSSWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;
class QGroupBox;

// The service page of the per-head cartridge settings (510): whether the
// cartridge latch is checked ("isDCLock"), whether a cartridge is detected
// ("isDC"), the minimum print delay ("miniDelay", mm) and the product
// remainder ("maskCount", mm) of each head. One framed box per head; a model
// with one cartridge hides the second.
//
// The page keeps no record and no value of one: setParam() reads the
// cartridge records afresh (a model change rebuilds them) and "确定" writes
// through their setters, which mark what changed for the next request to
// the printer, only while the link can carry them. "返回" leaves without
// writing; what was edited stays in the controls until the next setParam().
//
// The dot correction choice, -3 to 15 (0 shown as "关闭"), has no printer
// setting behind it yet: it is shown, starts at "关闭" and is neither loaded
// nor written.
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
    // While the printer link is down it is refused ("未连接设备"): the boxes
    // show the records' values again, nothing is written and the page
    // stays. A field holding a number its setting cannot take is refused
    // too (a box names it).
    void enter_Button_Clicked();
    // On the confirmation of an entry: its text as a number of six
    // significant digits, negative values as 0. Nothing is written.
    void miniPrintDS_LineEdit_VirEnter();
    void maskCount_LineEdit_VirEnter();

private:
    PageForm m_form {this};
    QGroupBox *m_headTwo = nullptr; // hidden with one cartridge

    Q_DISABLE_COPY(ServeMenuSSWidget)
};

#endif // SERVEMENUSSWIDGET_H
