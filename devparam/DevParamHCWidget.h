#ifndef DEVPARAMHCWIDGET_H
#define DEVPARAMHCWIDGET_H

#include "devparam/DateTimeCodePage.h"

// The hour code page: the codes of "hour", hour 0 first, captioned "0时"
// to "23时" in four groups of six.
class DevParamHCWidget : public DateTimeCodePage
{
    Q_OBJECT
public:
    explicit DevParamHCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamHCWidget)
};

#endif // DEVPARAMHCWIDGET_H
