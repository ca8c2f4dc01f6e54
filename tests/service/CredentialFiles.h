#ifndef CREDENTIALFILES_H
#define CREDENTIALFILES_H

// Credentials.json as the secrets tests write and read it (tst_credentials,
// tst_setcredential).
#include "service/Credentials.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace CredentialFiles {

using Entry = Credentials::Entry;

inline const QString kFile = QStringLiteral("config/profile/Credentials.json");
// Low counts keep hashes made by the tests cheap under the sanitizers.
constexpr int kTestIterations = 64;

inline QJsonObject entriesIn(const QByteArray &file)
{
    return QJsonDocument::fromJson(file).object().value("Credentials").toObject();
}

inline QByteArray defaultsFile()
{
    const QJsonObject entries {{"accessCode", Credentials::defaultHash(Entry::AccessCode)},
                               {"admin", Credentials::defaultHash(Entry::Admin)},
                               {"service", Credentials::defaultHash(Entry::Service)}};
    return QJsonDocument(QJsonObject {{"Credentials", entries}}).toJson(QJsonDocument::Indented);
}

// The default file with one entry's value replaced.
inline QByteArray fileWith(const QString &key, const QJsonValue &value)
{
    QJsonObject entries = entriesIn(defaultsFile());
    entries.insert(key, value);
    return QJsonDocument(QJsonObject {{"Credentials", entries}}).toJson(QJsonDocument::Indented);
}

} // namespace CredentialFiles

#endif // CREDENTIALFILES_H
