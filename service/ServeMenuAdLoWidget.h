#ifndef SERVEMENUADLOWIDGET_H
#define SERVEMENUADLOWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

#include <QString>

// The boot-logo page, over the advanced menu.
// A stand-in until the page is built: its class name and page code on the
// page's size.
class ServeMenuAdLoWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuAdLoWidget(QWidget *parent = nullptr);

signals:
    void interfasceSwitcher(Interface_enum num);
    // Status-line texts.
    void signalSMS(QString str);

private:
    Q_DISABLE_COPY(ServeMenuAdLoWidget)
};

#endif // SERVEMENUADLOWIDGET_H
