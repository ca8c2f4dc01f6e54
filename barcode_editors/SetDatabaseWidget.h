#ifndef SETDATABASEWIDGET_H
#define SETDATABASEWIDGET_H

#include "app/StandInPage.h"

// The property panel of a data-file element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetDatabaseWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetDatabaseWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetDatabaseWidget)
};

#endif // SETDATABASEWIDGET_H
