#ifndef STOREDSAVES_H
#define STOREDSAVES_H

#include "model/FileIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// Saves kept for the next start (WaitingWrites' store) as a run leaves
// them, made by hand: a store file, named by the SHA-1 of the file's name,
// whose first line describes the save in compact JSON, the save's bytes
// after it.
namespace StoredSaves {

// The store file of the save of the file name, under store.
inline QString storeFileOf(const QString &store, const QString &name)
{
    return store + QLatin1Char('/')
           + QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex())
           + QStringLiteral(".wait");
}

// The save of the file name, in the folder store (made where missing): as
// the file was when its write failed (file, which may not exist; digest the
// SHA-256 of what it held, empty for none), and announcing `announced`
// bytes (the bytes' own size unless set).
inline bool write(const QString &store, const QString &name, const QByteArray &bytes,
                  const FileIdentity &file = FileIdentity(), const QByteArray &digest = QByteArray(),
                  qint64 announced = -1)
{
    const QJsonObject head {{"file", name},
                            {"exists", file.exists},
                            {"size", double(file.size)},
                            {"modifiedNs", QString::number(file.modifiedNs)},
                            {"inode", QString::number(file.inode)},
                            {"device", QString::number(file.device)},
                            {"digest", QString::fromLatin1(digest.toHex())},
                            {"bytes", double(announced < 0 ? bytes.size() : announced)}};
    QFile out(storeFileOf(store, name));
    const QByteArray written = QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n' + bytes;
    return QDir().mkpath(store) && out.open(QIODevice::WriteOnly) && out.write(written) == written.size();
}

// The save of the file at path as its write failed over the file as it is
// now: the next start finds the file unchanged.
inline bool writeOverTheFile(const QString &store, const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    return write(store, QFileInfo(path).fileName(), bytes, FileIdentity::of(path), digest);
}

} // namespace StoredSaves

#endif // STOREDSAVES_H
