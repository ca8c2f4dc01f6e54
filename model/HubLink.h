#ifndef HUBLINK_H
#define HUBLINK_H

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>

class CommUI;
class DevParam;

// What the program does with the record hub on each event of the printer
// link: when the link connects, the hub forgets every change still pending
// from before; each reply goes to the hub; each request that comes due is the
// hub's changed fields, written to the link. Made with the hub, it gives the
// hub's file list the link's address and state (missing files are fetched
// from the printer of the link, and only while it is connected), and it
// tells whoever tells the user whether a message asked to be sent went out
// (mesgSent()) or was too large (the hub's mesgTooLarge()). It gives the
// link the hub's rules for replies that wait to be applied (ReplyFolding):
// a reply superseded by a newer one before its turn is not applied alone.
//
// In the program the main window's link slots call the three handlers, so
// each link signal reaches the hub exactly once and before the window's own
// reaction. Without a window (tests, tools), connectToLink() connects the
// handlers to the link directly.
class HubLink : public QObject
{
    Q_OBJECT
public:
    // Owns neither; a handler does nothing once the hub or the link is gone.
    HubLink(DevParam *hub, CommUI *link, QObject *parent = nullptr);

    // Connects the link's stateChanged, hasReceivedJsonObject and
    // sendJsonObject to the handlers; a second call connects nothing more.
    void connectToLink();

    // Connected: DevParam::clearPendingChanges(), and the file list may
    // fetch again what it could not fetch on the last connection
    // (DevFileList::forgetUndelivered()). Any other state: nothing.
    void linkStateChanged(QAbstractSocket::SocketState state);
    // DevParam::fromJson(reply).
    void replyReceived(const QJsonObject &reply);
    // Writes DevParam::toJson(false) to the link. A request that cannot be
    // written is lost; the printer's silence then ends in a reply time-out.
    void requestDue();

    // Every member by which a reply may reach one of the hub's records: its
    // records, "Mesg" among them, and the cartridge records of every model
    // (a model a reply brings replaces them before their members are read).
    static QSet<QString> replyMembers(const DevParam &hub);

signals:
    // Relayed from the hub: a send request was dropped because the message
    // does not fit into one link frame.
    void mesgTooLarge();
    // A request carrying the whole open message was written to the link.
    void mesgSent();

private:

    QPointer<DevParam> m_hub;
    QPointer<CommUI> m_link;

    Q_DISABLE_COPY(HubLink)
};

#endif // HUBLINK_H
