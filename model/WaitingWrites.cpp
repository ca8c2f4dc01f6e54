#include "model/WaitingWrites.h"

#include "model/EventLog.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"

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
    *wait = {path, bytes, FileIdentity::of(path)};
    UnwrittenFiles::instance().failed(wait.get(), path, file.systemError(), [this, key] { retry(key); });
    return false;
}

QByteArray WaitingWrites::waiting(const QString &path) const
{
    const auto it = m_waits.find(keyOf(path));
    if (it == m_waits.end() || FileIdentity::of(it->second->path) != it->second->file)
        return QByteArray();
    return it->second->bytes;
}

void WaitingWrites::retry(const QString &key)
{
    const auto it = m_waits.find(key);
    if (it == m_waits.end())
        return;
    const Wait wait = *it->second;
    if (FileIdentity::of(wait.path) != wait.file) {
        // Someone else's file now: the bytes that waited are older than it.
        appendEventLog(QStringLiteral("%1 changed while a save waited to be written to it: the waiting save is "
                                      "dropped, the file is left as it is")
                           .arg(wait.path));
        end(key);
        return;
    }
    write(wait.path, wait.bytes);
}

void WaitingWrites::end(const QString &key)
{
    const auto it = m_waits.find(key);
    if (it == m_waits.end())
        return;
    UnwrittenFiles::instance().written(it->second.get());
    m_waits.erase(it);
}
