#ifndef DEVPARAMWCWIDGET_H
#define DEVPARAMWCWIDGET_H

#include "devparam/DateTimeCodePage.h"

// The weekday code page: the codes of "week", Monday first, captioned with
// the weekday names, Monday to Thursday in the first column pair and Friday
// to Sunday in the second.
class DevParamWCWidget : public DateTimeCodePage
{
    Q_OBJECT
public:
    explicit DevParamWCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamWCWidget)
};

#endif // DEVPARAMWCWIDGET_H
