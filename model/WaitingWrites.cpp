#include "model/WaitingWrites.h"

#include "model/EventLog.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

WaitingWrites::WaitingWrites() = default;

WaitingWrites::~WaitingWrites()
{
    for (const auto &wait : m_waits)
        UnwrittenFiles::forget(wait.second.get());
}

QString WaitingWrites::keyOf(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool WaitingWrites::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString key = keyOf(path);
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit()) {
        end(key);
        return true;
    }
    if (error)
        *error = file.errorString();
    // One entry a file: a failure of new bytes keeps the back-off of the
    // bytes it replaces, as a record's does.
    std::unique_ptr<Wait> &wait = m_waits[key];
    if (!wait)
        wait = std::make_unique<Wait>();
    const FileIdentity now = FileIdentity::of(path);
    // A retry that failed again meets the file it failed on: read once.
    const QByteArray digest = wait->path == path && wait->file == now ? wait->digest : digestOf(path);
    *wait = {path, bytes, now, digest};
    UnwrittenFiles::instance().failed(wait.get(), path, file.systemError(), [this, key] { retry(key); });
    return false;
}

QByteArray WaitingWrites::waiting(const QString &path) const
{
    const auto it = m_waits.find(keyOf(path));
    if (it == m_waits.end() || !unchanged(*it->second))
        return QByteArray();
    return it->second->bytes;
}

void WaitingWrites::retry(const QString &key)
{
    const auto it = m_waits.find(key);
    if (it == m_waits.end())
        return;
    if (!unchanged(*it->second)) {
        // Someone else's file now: the bytes that waited are older than it.
        appendEventLog(QStringLiteral("%1 changed while a save waited to be written to it: the waiting save is "
                                      "dropped, the file is left as it is")
                           .arg(it->second->path));
        const QString path = it->second->path;
        end(key);
        if (m_dropped)
            m_dropped(path);
        return;
    }
    const Wait wait = *it->second;
    write(wait.path, wait.bytes);
}

bool WaitingWrites::unchanged(Wait &wait)
{
    const FileIdentity now = FileIdentity::of(wait.path);
    if (now == wait.file)
        return true;
    if (!now.exists || !wait.file.exists || now.size != wait.file.size || wait.digest.isNull()
        || digestOf(wait.path) != wait.digest)
        return false;
    // The same bytes: described anew from now on, read no more.
    wait.file = now;
    return true;
}

QByteArray WaitingWrites::digestOf(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

void WaitingWrites::end(const QString &key)
{
    const auto it = m_waits.find(key);
    if (it == m_waits.end())
        return;
    UnwrittenFiles::instance().written(it->second.get());
    m_waits.erase(it);
}
