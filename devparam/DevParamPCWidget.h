#ifndef DEVPARAMPCWIDGET_H
#define DEVPARAMPCWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

class IconPushButton;

// The product counter page (page 416): the printer's product and print
// counters, each as a subtotal and a total with the time of its last reset
// ("PrintCount"). The counters are the printer's: the page only shows what
// the printer reported last and asks for resets, which the record carries in
// the next request. While shown, the page follows every reply that changes
// the record; a hidden page is reloaded when it is shown next.
//
// The buttons are public, named after their slots, and connected here; the
// page leaves through interfasceSwitcher(), always to the hub's second
// button page (402). Each button's object name is its member name.
class DevParamPCWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamPCWidget(QWidget *parent = nullptr);

    // The six fields from the record.
    void setParam() override;

    IconPushButton *return_Button = nullptr;    // "返回"
    IconPushButton *enter_Button = nullptr;     // "确定"
    IconPushButton *subRest_Button = nullptr;   // "小计\n复位"
    IconPushButton *totalRest_Button = nullptr; // "总计\n复位"

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    void return_Button_Clicked();
    // Stores and sends nothing: the counters are not the user's to edit.
    void enter_Button_Clicked();
    // Asks the printer for a subtotal reset, without a question.
    void subRest_Button_Clicked();
    // Asks first; on Ok asks the printer to reset all counters.
    void totalRest_Button_Clicked();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;

private:
    // The record changed: reload, unless the page is hidden.
    void countsReceived();

    // Read-only displays in the groups "小计" and "总计": "subProduce",
    // "subPrint", "subRestTime" and "produce", "print", "restTime".
    PageForm m_form {this};

    Q_DISABLE_COPY(DevParamPCWidget)
};

#endif // DEVPARAMPCWIDGET_H
