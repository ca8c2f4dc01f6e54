/*
 * Holds the password hashes of three entries in an array indexed by Entry, starting from built-in
 * defaults. load reads the "Credentials" member of Credentials.json in the profile directory and
 * replaces each default whose stored value passes PasswordHash::isValid. When that member cannot
 * be read, load sets an existing file aside through RefusedFile::keep and writes the defaults out.
 * save writes all three entries back under their keys.
 */
#include "service/Credentials.h"

#include "model/ComJsonFile.h"
#include "model/RefusedFile.h"
#include "service/PasswordHash.h"

#include <QDebug>
#include <QFile>
#include <QJsonObject>

namespace {

const QString kFileName = QStringLiteral("Credentials.json");
const QString kMember = QStringLiteral("Credentials");

// This list drives the constructor, load and save; a new Entry must also be added here, in key and
// in defaultHash.
constexpr Credentials::Entry kAllEntries[] = {Credentials::Entry::Admin, Credentials::Entry::Service,
                                              Credentials::Entry::AccessCode};

} // namespace

QString Credentials::key(Entry entry)
{
    switch (entry) {
    case Entry::Admin:
        return QStringLiteral("admin");
    case Entry::Service:
        return QStringLiteral("service");
    case Entry::AccessCode:
        return QStringLiteral("accessCode");
    }
    // Reached only for a value outside the listed cases, which gets an empty key.
    return QString();
}

// A linear search over the three keys; entry is left unchanged when nothing matches.
bool Credentials::entryForKey(const QString &key, Entry &entry)
{
    for (const Entry candidate : kAllEntries) {
        if (Credentials::key(candidate) == key) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

QString Credentials::defaultHash(Entry entry)
{
    // The factory secrets, hashed at PasswordHash::kDefaultIterations.
    switch (entry) {
    case Entry::Admin:
        return QStringLiteral("pbkdf2-sha256$100000$YjRCPVgOrh+Le3AEO/Ra/A==$"
                              "Gww+RSsl9kL2iBPh3mFiJC1s/DueEsbxW/RzOPkOEIo=");
    case Entry::Service:
        return QStringLiteral("pbkdf2-sha256$100000$k9BL/WB4ikv6D18v9HtV/Q==$"
                              "hZSwmtPz2MSDhCQuXpY2vXveYgxEVkvbZNK5lQKm37E=");
    case Entry::AccessCode:
        return QStringLiteral("pbkdf2-sha256$100000$0nDVD4tNx+H/Zp13sLc51g==$"
                              "HQTkVYE4ibgcVuspPE0FzxsDoKu8n11AILJ62ncrRsA=");
    }
    return QString();
}

QString Credentials::filePath()
{
    return ComJsonFile::profileDir() + QLatin1Char('/') + kFileName;
}

Credentials::Credentials()
{
    // m_hashes is indexed by size_t(entry), so every Entry value must fall inside the array.
    for (const Entry entry : kAllEntries)
        m_hashes[size_t(entry)] = defaultHash(entry);
}

QString Credentials::damagedFilePath()
{
    return RefusedFile::keptPath(filePath());
}

Credentials Credentials::load()
{
    Credentials credentials;
    QJsonObject stored;
    const QString path = filePath();
    if (!ComJsonFile::readJsonMember(path, kMember, stored)) {
        // A file that is there but cannot be read brings the factory secrets
        // back: that must show, and what it held must not be lost. Whole
        // writes (WholeFile) never leave such a file behind, on a full disk
        // neither, so a failed write never brings the factory secrets back.
        if (QFile::exists(path)
            && !RefusedFile::keep(path, QStringLiteral("damaged"), QStringLiteral("the factory secrets hold")))
            return credentials;
        QString error;
        // A failed save is only logged; the defaults are still returned and used in memory.
        if (!credentials.save(&error))
            qWarning().noquote() << "Credentials: the defaults hold;" << error;
        return credentials;
    }
    for (const Entry entry : kAllEntries)
        credentials.setHash(entry, stored.value(key(entry)).toString());
    return credentials;
}

QString Credentials::hash(Entry entry) const
{
    return m_hashes[size_t(entry)];
}

bool Credentials::setHash(Entry entry, const QString &hash)
{
    // An invalid hash is refused and the entry keeps its previous value.
    if (!PasswordHash::isValid(hash))
        return false;
    m_hashes[size_t(entry)] = hash;
    return true;
}

bool Credentials::save(QString *error) const
{
    QJsonObject entries;
    for (const Entry entry : kAllEntries)
        entries.insert(key(entry), hash(entry));
    // All three entries are written together under the one member; the result and any error text
    // come from ComJsonFile::writeJsonFile.
    return ComJsonFile::writeJsonFile(ComJsonFile::profileDir(), filePath(),
                                      QJsonObject{{kMember, entries}}, error);
}
