#ifndef DEVPARAMCBWIDGET_H
#define DEVPARAMCBWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

// The custom number base page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamCBWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamCBWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(DevParamCBWidget)
};

#endif // DEVPARAMCBWIDGET_H
