#ifndef WAITINGWRITES_H
#define WAITINGWRITES_H

#include "model/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>

// Files the operator had written (a message saved) whose write failed: each
// kept in memory with the very bytes of its last write, standing in
// UnwrittenFiles by its path (so the notice of the files that cannot be
// written names it, with the reason) and written again by its retries, on
// the window's clock and its back-off, until the bytes go in.
//
// A wait never writes over a newer file. A newer write of the same path
// here takes its place, whether it goes in (the wait ends) or fails (its
// bytes wait instead, the back-off kept). A file that another writer
// changed on the disk since the failed write (a file fetched or copied
// there, or removed) ends the wait unwritten, with a line in the event log.
// Changed is told by what the file holds: a file that the file system
// describes anew (a folder mounted again, a disk back from read-only) but
// that holds the same bytes as at the failure is still the one to write.
//
// GUI thread only, as UnwrittenFiles. What waits when the object goes is
// lost, as the notice says of every file that waits: a restart before the
// write loses it.
class WaitingWrites
{
public:
    WaitingWrites();
    ~WaitingWrites();

    // Writes bytes to path whole or not at all (WholeFile; the folder is
    // not created). True when they went in, which ends a wait for path.
    // False with the reason in *error (may be null), as
    // WholeFile::errorString() says it, and the bytes wait.
    bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // The bytes that wait to be written to path, the newest written there:
    // null when none wait (or the file changed on the disk since).
    QByteArray waiting(const QString &path) const;

    // Told of every wait that ends unwritten because the file changed on
    // the disk, with its path as given to write(), after the wait ended:
    // the window says it in its own words to whoever saved.
    using DroppedHandler = std::function<void(const QString &path)>;
    void setDroppedHandler(DroppedHandler handler) { m_dropped = std::move(handler); }

private:
    struct Wait
    {
        QString path; // as given to write()
        QByteArray bytes;
        FileIdentity file; // the file at path after the failed write
        QByteArray digest; // of what it held then; null when missing or unreadable
    };
    // Whether the file at the wait's path is the one its write failed on.
    static bool unchanged(Wait &wait);
    static QByteArray digestOf(const QString &path);
    static QString keyOf(const QString &path);
    // The retry of the wait for key: written, given up for a newer file, or
    // failed again.
    void retry(const QString &key);
    void end(const QString &key);

    std::map<QString, std::unique_ptr<Wait>> m_waits; // by absolute path
    DroppedHandler m_dropped;

    WaitingWrites(const WaitingWrites &) = delete;
    WaitingWrites &operator=(const WaitingWrites &) = delete;
};

#endif // WAITINGWRITES_H
