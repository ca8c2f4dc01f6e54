#ifndef SETPICTUREWIDGET_H
#define SETPICTUREWIDGET_H

#include "app/StandInPage.h"

// The property panel of a picture element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetPictureWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetPictureWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetPictureWidget)
};

#endif // SETPICTUREWIDGET_H
