/*
 * Refuses printer-bound changes while the link is down. Each check asks CommUI for the link state
 * and, when it is down, shows the warning box through refuse().
 */
#include "widgets/LinkCheck.h"

#include "model/CommUI.h"
#include "widgets/MWidget.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>

bool LinkCheck::confirmConnected(QWidget *parent, const QString &title)
{
    if (CommUI::isConnected())
        return true;
    refuse(parent, title);
    return false;
}

void LinkCheck::refuse(QWidget *parent, const QString &title)
{
    MessageBox::warning(parent, title, QCoreApplication::translate("LinkCheck", "未连接设备"), QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
}

bool LinkCheck::confirmSettings(QWidget *page, const QString &title, const std::function<void()> &reload)
{
    if (CommUI::isConnected())
        return true;
    // The fields first: the box then stands over the values in force.
    if (reload)
        reload();
    refuse(page, title);
    return false;
}

bool LinkCheck::confirmSettings(MWidget *page, const QString &title)
{
    // The lambda holds the page pointer and reloads through its setParam().
    return confirmSettings(page, title, [page] { page->setParam(); });
}
