#ifndef SERVEMENUADWIDGET_H
#define SERVEMENUADWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

class ServeMenuAdLoWidget;

// The advanced service menu, with the boot-logo page over it. A stand-in
// until the menu is built: it holds the boot-logo page.
class ServeMenuAdWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit ServeMenuAdWidget(QWidget *parent = nullptr);

    ServeMenuAdLoWidget *sMAdLoW = nullptr; // boot logo, 611

signals:
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(ServeMenuAdWidget)
};

#endif // SERVEMENUADWIDGET_H
