#ifndef DEVPARAMTFWIDGET_H
#define DEVPARAMTFWIDGET_H

#include "app/StandInPage.h"

// The time format page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamTFWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamTFWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamTFWidget)
};

#endif // DEVPARAMTFWIDGET_H
