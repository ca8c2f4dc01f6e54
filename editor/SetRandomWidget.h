#ifndef SETRANDOMWIDGET_H
#define SETRANDOMWIDGET_H

#include "app/StandInPage.h"

// The property panel of a random-number element.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class SetRandomWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SetRandomWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(SetRandomWidget)
};

#endif // SETRANDOMWIDGET_H
