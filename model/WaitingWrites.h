#ifndef WAITINGWRITES_H
#define WAITINGWRITES_H

#include "model/FileIdentity.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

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
// Given a store (a folder of the program's own that can still be written
// while the file's cannot: the profile folder when only the message folder
// fails), each wait of a file directly in its folder is also kept there as
// a file of its own, so that it outlives a restart: the next object over
// the same store takes it with takeStored(), called once whoever tells the
// operator listens, and writes it as a retry would, once there is room,
// whatever else is open by then. Where the store cannot be written either
// (the disk full), the bytes wait in memory only and a restart before the
// write loses them (held() says which). A stored wait whose file someone
// changed while no program ran is neither written nor dropped: it stays in
// the store until its owner has settled it (settle()).
//
// What waits is bounded (MaxWaits files, MaxWaitingBytes bytes, or what
// setBound() sets): a failed write past the bound does not wait, and says
// so (Held::None); a wait it would have replaced stays as it was.
//
// GUI thread only, as UnwrittenFiles.
class WaitingWrites
{
public:
    // How the bytes of a failed write wait.
    enum class Held {
        None,   // not at all: written, or past the bound
        Memory, // in memory only: a restart before the write loses them
        Stored, // in the store as well: the next start writes them
    };

    static constexpr int MaxWaits = 16;
    // Two message files of the largest size read.
    static constexpr qint64 MaxWaitingBytes = 128 * 1024 * 1024;
    // The names of the store takeStored() looks at: the program keeps at
    // most MaxWaits files there (and those a later start takes), so more is
    // someone else's doing, and reading them all would hold the start.
    static constexpr int MaxStoreNames = 1024;
    // The most a store file's first line (the wait's description) takes.
    static constexpr qint64 MaxHeadBytes = 4096;

    // Memory only.
    WaitingWrites();
    // Waits for files directly in folder are kept in store too (created
    // when missing). What an earlier run left there is taken by
    // takeStored(), not here.
    WaitingWrites(const QString &folder, const QString &store);
    ~WaitingWrites();

    // What takeStored() found in the store besides the waits it took.
    struct Stored
    {
        struct Changed
        {
            QString path; // as write() would have been given it
            QByteArray bytes;
        };
        // Saves whose file someone else changed, removed or renamed after
        // their write failed, in the order of the files' names. Each stays
        // in the store, neither written nor retried and counted in the
        // bound (held(): Stored), until the owner has settled it (settle())
        // or a write of its path takes its place; waiting() holds nothing
        // for it.
        QList<Changed> changed;
        // The paths of the stored saves past the bound of what one start
        // reads back (the first MaxWaits files, then MaxWaitingBytes bytes,
        // judged by the size of their store files before reading), in the
        // order of their names: left in the store, unread, for a later
        // start (a write of the path meanwhile takes their place).
        QStringList leftForLater;
    };
    // Reads back the saves an earlier run left in the store, once (later
    // calls find nothing): whoever tells the operator of a save dropped or
    // set aside listens by then. Everything there is outside input: at most
    // MaxStoreNames names of the store are looked at, each store file is
    // opened only where it is a regular file (no link, no FIFO, never
    // blocking), and at most the bound's count and bytes are read back,
    // judged by the store files' sizes before a byte past their first line
    // is read. In the order of the files' names, each save whose file is as
    // its failed write left it is written now or waits as a failed write
    // does; one whose file changed is set aside (Stored::changed). A store
    // file that holds no save (garbage, cut short, naming a file outside
    // the folder) is removed; one that is no regular file or larger than
    // any wait is left as it is, and so is every save past the bound. The
    // event log says in one line what was set aside, removed or not looked
    // at.
    Stored takeStored();
    // The changed save of path that takeStored() set aside is settled by
    // its owner (the operator chose what becomes of it): its store file
    // goes. Nothing happens for a path without one.
    void settle(const QString &path);

    // Writes bytes to path whole or not at all (WholeFile; the folder is
    // not created). True when they went in, which ends a wait for path and
    // removes a stored save of it that a start left for later.
    // False with the reason in *error (may be null), as
    // WholeFile::errorString() says it, and the bytes wait as *held (may be
    // null) says: Held::None past the bound.
    bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr, Held *held = nullptr);
    // The bytes that wait to be written to path, the newest written there:
    // null when none wait (or the file changed on the disk since).
    QByteArray waiting(const QString &path) const;
    // How the bytes for path wait (Held::None when none wait).
    Held held(const QString &path) const;
    // The paths (as given to write()) whose bytes wait in memory only, of
    // every object of the process, in the order of their paths: what a
    // restart now would lose.
    static QStringList heldInMemoryOnly();

    // The bound in place of MaxWaits and MaxWaitingBytes.
    void setBound(int waits, qint64 bytes);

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
        bool stored = false; // in the store as well
        // Read back at start for a file that changed meanwhile: set aside
        // in the store until settled, never written nor retried.
        bool changed = false;
    };
    // write(); fresh: new bytes of the operator's, not a retry of those
    // that wait (which are bounded and stored already).
    bool put(const QString &path, const QByteArray &bytes, bool fresh, QString *error, Held *held);
    // Whether the file at the wait's path is the one its write failed on.
    static bool unchanged(Wait &wait);
    static QByteArray digestOf(const QString &path);
    static QString keyOf(const QString &path);
    // The retry of the wait for key: written, given up for a newer file, or
    // failed again.
    void retry(const QString &key);
    void end(const QString &key);

    // The store's file of the wait for path, or empty where path is not
    // directly in the folder (or there is no store).
    QString storeFileOf(const QString &path) const;
    // The wait written into the store; false (and no older one left there)
    // when it could not be.
    bool store(const Wait &wait) const;
    // What a store file's first line says of its save, and the line.
    struct Head
    {
        QString name; // the file's name in the folder
        qint64 bytes = -1; // of the save, which follows the line
        QByteArray line;
        Wait wait; // its path and what the file was at the failure, no bytes
    };
    // The first line of the store file open in file, where it describes a
    // save of the store file's own name whose bytes fill the rest of the
    // file exactly (its size known before a byte of it is read).
    bool readHead(QIODevice &file, const QString &storeFile, Head *head) const;
    // The save of head, read from storeFile as its head was first read
    // there; false when the file is no longer as it was.
    bool readSave(const QString &storeFile, const Head &head, QByteArray *bytes) const;
    // The names of the store files, at most MaxStoreNames names of the
    // store looked at (*more: there are more), in order.
    QStringList storeNames(bool *more) const;
    // What takeStored() set aside, for the event log.
    struct StartLog
    {
        QStringList changed;       // paths of saves whose file changed
        QStringList leftForLater;  // paths of saves past the bound
        QStringList removed;       // store files that hold no save
        QStringList leftAsTheyAre; // store files and why
        bool moreNames = false;    // names not looked at
    };
    void writeStartLog(const StartLog &log) const;

    std::map<QString, std::unique_ptr<Wait>> m_waits; // by absolute path
    DroppedHandler m_dropped;
    QString m_folder; // absolute; empty without a store
    QString m_store;
    int m_maxWaits = MaxWaits;
    qint64 m_maxBytes = MaxWaitingBytes;
    qint64 m_bytes = 0; // of every wait
    bool m_storeTaken = false; // takeStored() done

    WaitingWrites(const WaitingWrites &) = delete;
    WaitingWrites &operator=(const WaitingWrites &) = delete;
};

#endif // WAITINGWRITES_H
