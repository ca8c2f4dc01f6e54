#ifndef UNWRITTENFILES_H
#define UNWRITTENFILES_H

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The files whose last write failed while the program keeps what they
// should hold in memory: a record's profile file, the event log's lines not
// yet written, the render peer list's last printer. Each writer reports
// here; whoever has a chance to write (each printer reply, the window's
// clock) has every one of them written again with retry(), and whoever
// tells the operator learns here which files to name, each once until it
// has been written again (takeUntold()).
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
    struct File
    {
        QString path;   // as the writer names it
        QString reason; // why its last write failed; names the file
        bool operator==(const File &o) const { return path == o.path && reason == o.reason; }
    };

    UnwrittenFiles();
    ~UnwrittenFiles() override;

    // The process's list.
    static UnwrittenFiles &instance();
    // written(writer) on the process's list, unless there is none (never
    // made, or gone at the end of the process): for a writer that goes.
    static void forget(const void *writer);

    // A write of path by writer failed for reason; retry makes it again (and
    // reports its outcome here in turn). Replaces what writer reported before.
    void failed(const void *writer, const QString &path, const QString &reason, std::function<void()> retry);
    // writer wrote its file, or is gone with what it kept: its entry goes.
    void written(const void *writer);
    // Every failed write made again, each once, in the order the writers
    // first failed; a writer that goes meanwhile is skipped.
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
    // A file that was not unwritten (or was told and written since) failed.
    void fileFailing(const QString &path, const QString &reason);

private:
    struct Entry
    {
        const void *writer = nullptr;
        QString path;
        QString key; // the absolute path, one per file
        QString reason;
        std::function<void()> retry;
    };
    int indexOf(const void *writer) const;
    bool holds(const QString &key) const;
    // The files of the entries (only those not told: untoldOnly), once
    // each; keys (may be null) receives their keys.
    QList<File> gather(bool untoldOnly, QStringList *keys) const;

    QList<Entry> m_entries; // in the order the writers first failed
    QSet<QString> m_told;   // keys of files told and not written since

    Q_DISABLE_COPY(UnwrittenFiles)
};

#endif // UNWRITTENFILES_H
