#ifndef SETTEXTWIDGET_H
#define SETTEXTWIDGET_H

#include "app/StandInPage.h"

// The property panel of a text element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetTextWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetTextWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetTextWidget)
};

#endif // SETTEXTWIDGET_H
