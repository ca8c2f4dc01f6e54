#ifndef SERVEMENUSSWIDGET_H
#define SERVEMENUSSWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

#include <QString>

// The service system settings page.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class ServeMenuSSWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuSSWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);
    // Status-line texts.
    void signalSMS(QString str);

private:
    Q_DISABLE_COPY(ServeMenuSSWidget)
};

#endif // SERVEMENUSSWIDGET_H
