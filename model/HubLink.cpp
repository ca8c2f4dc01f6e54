#include "model/HubLink.h"

#include "model/ComJsonFile.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/ReplyFolding.h"

HubLink::HubLink(DevParam *hub, CommUI *link, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_link(link)
{
    // The hub's rules for replies that wait: the records it holds when each
    // reply comes.
    if (link) {
        const QPointer<DevParam> rulesHub(hub);
        link->setReplyRules(ReplyFolding::queueRules([rulesHub] {
            return rulesHub ? replyMembers(*rulesHub) : QSet<QString>();
        }));
    }
    if (!hub)
        return;
    connect(hub, &DevParam::mesgTooLarge, this, &HubLink::mesgTooLarge);
    // The link socket is one per process, so the file list asks the link
    // class rather than this link object.
    if (DevFileList *fileList = hub->fileList())
        fileList->setPrinterLink(&CommUI::hostIp, &CommUI::isConnected);
}

QSet<QString> HubLink::replyMembers(const DevParam &hub)
{
    // The hub's records are its children; "Mesg" among them.
    QSet<QString> names;
    for (const ComJsonFile *record : hub.findChildren<ComJsonFile *>(QString(), Qt::FindDirectChildrenOnly))
        names.insert(record->name());
    // The cartridge records of the models not in force (ComInkBox, ComTag):
    // models 2 and 3 have two cartridges.
    for (int i = 0; i < 2; ++i) {
        names.insert(QStringLiteral("InkBox_") + QString::number(i));
        names.insert(QStringLiteral("Tag_") + QString::number(i));
    }
    return names;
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
    if (!m_hub || !m_link)
        return;
    const QJsonObject request = m_hub->toJson(false);
    // "Mesg": the open message's record name, present only when a send was
    // asked for and the message fits.
    if (m_link->write(request) && request.contains(QStringLiteral("Mesg")))
        emit mesgSent();
}
