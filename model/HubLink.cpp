#include "model/HubLink.h"

#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"

HubLink::HubLink(DevParam *hub, CommUI *link, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_link(link)
{
    if (!hub)
        return;
    connect(hub, &DevParam::mesgTooLarge, this, &HubLink::mesgTooLarge);
    // The link socket is one per process, so the file list asks the link
    // class rather than this link object.
    if (DevFileList *fileList = hub->fileList())
        fileList->setPrinterLink(&CommUI::hostIp, &CommUI::isConnected);
}

void HubLink::connectToLink()
{
    if (!m_link)
        return;
    connect(m_link, &CommUI::stateChanged, this, &HubLink::linkStateChanged, Qt::UniqueConnection);
    connect(m_link, &CommUI::hasReceivedJsonObject, this, &HubLink::replyReceived, Qt::UniqueConnection);
    connect(m_link, &CommUI::sendJsonObject, this, &HubLink::requestDue, Qt::UniqueConnection);
}

void HubLink::linkStateChanged(QAbstractSocket::SocketState state)
{
    if (!m_hub || state != QAbstractSocket::ConnectedState)
        return;
    m_hub->clearPendingChanges();
    if (DevFileList *fileList = m_hub->fileList())
        fileList->forgetUndelivered();
}

void HubLink::replyReceived(const QJsonObject &reply)
{
    if (m_hub)
        m_hub->fromJson(reply);
}

void HubLink::requestDue()
{
    if (m_hub && m_link)
        m_link->write(m_hub->toJson(false));
}
