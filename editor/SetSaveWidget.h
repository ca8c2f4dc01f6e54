#ifndef SETSAVEWIDGET_H
#define SETSAVEWIDGET_H

#include "app/StandInPage.h"

// The save page of the editor: the name a message is saved under.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetSaveWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetSaveWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetSaveWidget)
};

#endif // SETSAVEWIDGET_H
