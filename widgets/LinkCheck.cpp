#include "widgets/LinkCheck.h"

#include "model/CommUI.h"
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
