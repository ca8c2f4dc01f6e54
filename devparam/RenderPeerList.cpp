/*
 * Keeps the render service's list of allowed clients and the printer's last address in memory,
 * read from and written to one JSON member of a profile file. load() fills both through
 * readMember(), which sets a damaged file aside first. allows() walks the entries in order and
 * stops at the first that matches the normalized client. rememberPrinter() stores the address,
 * then writeLastPrinter() reads the file again, so its other members survive, and leaves a failed
 * write to UnwrittenFiles to retry.
 */
#include "devparam/RenderPeerList.h"

#include "model/ComJsonFile.h"
#include "model/RefusedFile.h"
#include "model/UnwrittenFiles.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QLatin1String kMember("RenderService");
const QLatin1String kAllowedPeers("allowedPeers");
const QLatin1String kLastPrinter("lastPrinter");
const QLatin1String kLoopback("loopback");
const QLatin1String kPrinter("printer");

// An address written as text, normalized; null for anything else.
QHostAddress parsedAddress(const QString &text)
{
    QHostAddress address;
    if (!address.setAddress(text))
        return QHostAddress();
    return RenderPeerList::normalized(address);
}

} // namespace

QString RenderPeerList::fileName()
{
    return QStringLiteral("RenderService.json");
}

QString RenderPeerList::filePath()
{
    return ComJsonFile::profileDir() + QLatin1Char('/') + fileName();
}

RenderPeerList::~RenderPeerList()
{
    // The retry that writeLastPrinter() hands to UnwrittenFiles captures this, so it is dropped
    // here along with the object.
    UnwrittenFiles::forget(this);
}

QStringList RenderPeerList::defaultPeers()
{
    return {kLoopback, kPrinter};
}

bool RenderPeerList::readMember(QJsonObject &member)
{
    member = QJsonObject();
    const QString path = filePath();
    // A missing file counts as read: member stays empty, and load() then writes the default list,
    // which creates the file.
    if (ComJsonFile::readJsonMember(path, kMember, member) || !QFileInfo::exists(path))
        return true;
    // A list edited by hand and spoiled on the way is kept for its editor.
    return RefusedFile::keep(path, QStringLiteral("damaged"), QStringLiteral("the default peers hold"));
}

bool RenderPeerList::writeMember(const QJsonObject &member, QString *why)
{
    QJsonObject root;
    root.insert(kMember, member);
    return ComJsonFile::writeJsonFile(ComJsonFile::profileDir(), filePath(), root, nullptr, why);
}

void RenderPeerList::load()
{
    QJsonObject member;
    // The damaged file stays where it is: the defaults apply in memory only, and nothing is
    // written.
    if (!readMember(member)) {
        m_entries = defaultPeers();
        m_lastPrinter.clear();
        return;
    }
    m_lastPrinter = member.value(kLastPrinter).toString();
    const QJsonValue peers = member.value(kAllowedPeers);
    // A readable file without an array, such as an empty member from a missing file, gets the
    // defaults written in, while "lastPrinter" keeps whatever was read above.
    if (!peers.isArray()) {
        m_entries = defaultPeers();
        member.insert(kAllowedPeers, QJsonArray::fromStringList(m_entries));
        // The result is not checked: the default list applies whether or not the write succeeds.
        writeMember(member);
        return;
    }
    // An empty array gives an empty list, and allows() then refuses every client.
    m_entries.clear();
    for (const QJsonValue &entry : peers.toArray()) {
        // Entries that are no text are ignored like unknown words.
        if (entry.isString())
            m_entries.append(entry.toString());
    }
}

bool RenderPeerList::allows(const QHostAddress &peer, const QString &linkPeer) const
{
    const QHostAddress client = normalized(peer);
    if (client.isNull())
        return false;
    for (const QString &entry : m_entries) {
        if (entry == kLoopback) {
            if (client.isLoopback())
                return true;
        } else if (entry == kPrinter) {
            const QHostAddress printer = parsedAddress(linkPeer.isEmpty() ? m_lastPrinter : linkPeer);
            if (!printer.isNull() && printer == client)
                return true;
        } else if (entry.contains(QLatin1Char('/'))) {
            // Malformed subnet text parses to a null address and is skipped.
            const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(entry);
            if (!subnet.first.isNull() && client.isInSubnet(subnet))
                return true;
        } else {
            // Unknown words do not parse as an address, so they match nothing.
            const QHostAddress address = parsedAddress(entry);
            if (!address.isNull() && address == client)
                return true;
        }
    }
    return false;
}

bool RenderPeerList::rememberPrinter(const QString &address)
{
    const QHostAddress printer = parsedAddress(address);
    if (printer.isNull())
        return false;
    m_lastPrinter = printer.toString();
    return writeLastPrinter();
}

bool RenderPeerList::writeLastPrinter()
{
    QJsonObject member;
    // A damaged file that could not be kept aside is not written over (the
    // event log says so); that needs a hand, not another try.
    const bool readable = readMember(member);
    QString why;
    // An unchanged value writes nothing but still clears any pending retry below.
    if (readable && member.value(kLastPrinter).toString() != m_lastPrinter) {
        member.insert(kLastPrinter, m_lastPrinter);
        if (!writeMember(member, &why)) {
            UnwrittenFiles::instance().failed(this, filePath(), why, [this] { writeLastPrinter(); });
            return false;
        }
    }
    // This is also reached when the file was not readable: any pending retry is cleared and false
    // is returned, since only a hand can mend that file.
    UnwrittenFiles::instance().written(this);
    return readable;
}

QHostAddress RenderPeerList::normalized(const QHostAddress &address)
{
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    if (mapped && address.protocol() == QAbstractSocket::IPv6Protocol)
        return QHostAddress(ipv4);
    return address;
}
