#include "MainWindowStandIn.h"

#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"

MainWindowStandIn::MainWindowStandIn(DevParam *hub, CommUI *link, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_link(link)
{
    connect(link, &CommUI::stateChanged, this, &MainWindowStandIn::comm_stateChanged);
    connect(link, &CommUI::hasReceivedJsonObject, this, &MainWindowStandIn::comm_receivedJsonObj);
    connect(link, &CommUI::sendJsonObject, this, &MainWindowStandIn::comm_sendJsonObj);
    connect(hub, &DevParam::mesgTooLarge, this, [this] { ++m_mesgTooLarge; });
    hub->fileList()->setPrinterLink(&CommUI::hostIp, &CommUI::isConnected);
}

void MainWindowStandIn::comm_stateChanged(QAbstractSocket::SocketState state)
{
    if (state == QAbstractSocket::ConnectedState)
        m_hub->clearPendingChanges();
}

void MainWindowStandIn::comm_receivedJsonObj(const QJsonObject &obj)
{
    m_hub->fromJson(obj);
}

void MainWindowStandIn::comm_sendJsonObj()
{
    m_link->write(m_hub->toJson(false));
}
