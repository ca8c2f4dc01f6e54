#ifndef UNWRITTENFILES_H
#define UNWRITTENFILES_H

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The files whose last write failed while the program keeps what they
// should hold in memory: a record's profile file (the open message's
// working copy among them), the event log's lines not yet written, the
// render peer list's last printer. Each writer reports here; one clock
// (the window's) has their writes made again with retryDue(), each file
// backing off on its own while its writes keep failing; and whoever tells
// the operator learns here which files to name, each once until it has
// been written again (takeUntold()).
//
// A writer is whatever keeps the contents (a record, the event log's lines
// of one log file); it writes one file at a time, reports each failure with
// failed() and its first write that goes through after one with written(),
// and forgets itself with written() when it goes.
//
// One list for the process, on the GUI thread, where every writer that
// reports here writes.
class UnwrittenFiles : public QObject
{
    Q_OBJECT
public:
    // A steady clock, in milliseconds.
    using Clock = std::function<qint64()>;

    // The back-off of a file while its writes keep failing: its first retry
    // comes this long after its first failure, each later one twice as long
    // after the one before, never longer than MaxRetryGapMs. A disk that
    // has room again is so found within MaxRetryGapMs and the clock's tick
    // (a second): within 10 s. Meanwhile a waiting file costs the clock
    // next to nothing.
    static constexpr qint64 FirstRetryGapMs = 1000;
    static constexpr qint64 MaxRetryGapMs = 8000;

    struct File
    {
        // Its path under the working directory ("config/profile/Misc.json")
        // where it lies there, else its absolute path.
        QString path;
        // Why its last write failed, in words, without the file's name.
        QString reason;
        // Written again by the retries; false for a file whose writer tries
        // again only once what it holds changes (it would fail the same way).
        bool retried = true;
        // What it should hold is kept on the disk as well (WaitingWrites'
        // store), and a restart before the write does not lose it.
        bool stored = false;
        bool operator==(const File &o) const
        {
            return path == o.path && reason == o.reason && retried == o.retried && stored == o.stored;
        }
    };

    UnwrittenFiles();
    ~UnwrittenFiles() override;

    // The process's list.
    static UnwrittenFiles &instance();
    // written(writer) on the process's list, unless there is none (never
    // made, or gone at the end of the process): for a writer that goes.
    static void forget(const void *writer);

    // The clock the back-off is measured on; a steady clock of the process
    // unless set (a test sets its own).
    void setClock(Clock clock);

    // A write of path by writer failed for reason (in words, without the
    // file's name); retry makes it again (and reports its outcome here in
    // turn). An empty retry: nothing to make again until the writer's
    // contents change, when it reports anew. Replaces what writer reported
    // before, and keeps its back-off: a failure of new contents while the
    // disk stays full does not make its retries come sooner. stored: what
    // the writer keeps outlives a restart (File::stored).
    void failed(const void *writer, const QString &path, const QString &reason, std::function<void()> retry,
                bool stored = false);
    // writer wrote its file, or is gone with what it kept: its entry goes.
    void written(const void *writer);
    // The failed writes whose turn has come on the clock made again, each
    // once, in the order the writers first failed; each waits twice as long
    // for its next turn (up to MaxRetryGapMs). A writer that goes meanwhile
    // is skipped. For the one clock that drives the retries.
    void retryDue();
    // Every failed write made again now, whatever its turn, each once, in
    // the order the writers first failed; a writer that goes meanwhile is
    // skipped.
    void retry();

    // Every file that stays unwritten, once each (the writers of one file
    // together, with the reason of the last of them), in the order the
    // files first failed.
    QList<File> files() const;
    bool hasUntold() const;
    // The files not taken before that stay unwritten; from now on they count
    // as told until every writer of the file has written it or is gone.
    QList<File> takeUntold();

signals:
    // A file that was not unwritten (or was told and written since) failed,
    // or one whose writes were retried will not be any more (retried false).
    void fileFailing(const QString &path, const QString &reason);

private:
    struct Entry
    {
        const void *writer = nullptr;
        QString path; // as File::path
        QString key;  // the absolute path, one per file
        QString reason;
        std::function<void()> retry;
        bool stored = false;
        qint64 gapMs = FirstRetryGapMs; // the wait that leads to the next turn
        qint64 dueMs = 0;               // the next turn, on the clock
    };
    int indexOf(const void *writer) const;
    bool holds(const QString &key) const;
    // The files of the entries (only those not told: untoldOnly), once
    // each; keys (may be null) receives their keys.
    QList<File> gather(bool untoldOnly, QStringList *keys) const;
    // Makes the retries of writers, in order, skipping those gone.
    void makeAgain(const QList<const void *> &writers);

    QList<Entry> m_entries; // in the order the writers first failed
    QSet<QString> m_told;   // keys of files told and not written since
    Clock m_clock;

    Q_DISABLE_COPY(UnwrittenFiles)
};

#endif // UNWRITTENFILES_H
