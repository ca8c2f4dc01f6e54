#ifndef DEVPARAMMINCWIDGET_H
#define DEVPARAMMINCWIDGET_H

#include "devparam/DateTimeCodePage.h"

// The minute code page: the codes of "minute", minute 0 first, captioned
// "0分" to "59分" in fifteen rows of four that scroll.
class DevParamMinCWidget : public DateTimeCodePage
{
    Q_OBJECT
public:
    explicit DevParamMinCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamMinCWidget)
};

#endif // DEVPARAMMINCWIDGET_H
