#ifndef DEVPARAMPCWIDGET_H
#define DEVPARAMPCWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The product counter page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamPCWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamPCWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(DevParamPCWidget)
};

#endif // DEVPARAMPCWIDGET_H
