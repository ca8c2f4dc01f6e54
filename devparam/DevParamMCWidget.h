#ifndef DEVPARAMMCWIDGET_H
#define DEVPARAMMCWIDGET_H

#include "devparam/DateTimeCodePage.h"

// The month code page: the codes of "month", January first, captioned
// "1月" to "12月" in three groups of four.
class DevParamMCWidget : public DateTimeCodePage
{
    Q_OBJECT
public:
    explicit DevParamMCWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(DevParamMCWidget)
};

#endif // DEVPARAMMCWIDGET_H
