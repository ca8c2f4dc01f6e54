#ifndef RENDERPEERLIST_H
#define RENDERPEERLIST_H

#include <QHostAddress>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The render clients the render service serves. The service listens on
// every IPv4 address of the PC, where the printer reaches it, so it checks
// each connection against this list before serving it. The list is kept in
// "RenderService.json" in the profile directory:
//
//   {"RenderService": {"allowedPeers": ["loopback", "printer"], "lastPrinter": "192.168.1.20"}}
//
// An entry of "allowedPeers" is one of
//   "loopback"       this PC: 127.0.0.0/8 and ::1
//   "printer"        the printer: the printer link's peer while the link has
//                    one, otherwise "lastPrinter", the address the link last
//                    connected to (nothing before its first connection)
//   an address       "192.168.1.30", "fe80::1"
//   a subnet         "192.168.1.0/24", as QHostAddress::parseSubnet() reads it
// and any other entry is ignored. IPv4-mapped IPv6 addresses compare as the
// IPv4 address they carry.
class RenderPeerList
{
public:
    RenderPeerList() = default;
    // Its unwritten "lastPrinter" goes with it.
    ~RenderPeerList();
    RenderPeerList(const RenderPeerList &) = delete;
    RenderPeerList &operator=(const RenderPeerList &) = delete;

    static QString fileName(); // "RenderService.json"
    // The file in ComJsonFile::profileDir().
    static QString filePath();
    // ["loopback", "printer"]: this PC and the printer.
    static QStringList defaultPeers();

    // Reads the list and "lastPrinter" from the file. A file that is missing,
    // or has no object "RenderService" holding an array "allowedPeers", gets
    // the default list written into it (the object's other members kept); the
    // default list applies whether or not that write succeeds. A file that
    // cannot be read as such an object is first kept beside as
    // "RenderService.json.bad" (RefusedFile), with a line in the event log;
    // when it cannot be moved, it is left as it is and not written.
    void load();

    QStringList entries() const { return m_entries; }
    QString lastPrinter() const { return m_lastPrinter; }

    // Whether a client at peer may be served. linkPeer is the printer link's
    // peer address as text, empty while the link has none.
    bool allows(const QHostAddress &peer, const QString &linkPeer) const;

    // The printer link reached the printer at address: it becomes
    // "lastPrinter" here and, when it differs from the file's, in the file
    // (its other members kept; a damaged file kept aside first, as load()
    // does). False when the file could not be written or the address is no
    // address. A file that could not be written stands in UnwrittenFiles,
    // whose retries write the address in force then, until it goes in.
    bool rememberPrinter(const QString &address);

    // IPv4-mapped IPv6 addresses as IPv4; others as they are.
    static QHostAddress normalized(const QHostAddress &address);

private:
    // The member "RenderService" of the file into member; empty when there
    // is none. A damaged file is kept aside (RefusedFile); false when it
    // could not be, and the file must not be written over.
    static bool readMember(QJsonObject &member);
    // False, with why (may be null) in words without the file's name, when
    // the file could not be written.
    static bool writeMember(const QJsonObject &member, QString *why = nullptr);
    // Writes m_lastPrinter into the file unless it holds it already.
    bool writeLastPrinter();

    QStringList m_entries = defaultPeers();
    QString m_lastPrinter;
};

#endif // RENDERPEERLIST_H
