#ifndef DEVPARAMDFWIDGET_H
#define DEVPARAMDFWIDGET_H

#include "app/StandInPage.h"

// The date format page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class DevParamDFWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamDFWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamDFWidget)
};

#endif // DEVPARAMDFWIDGET_H
