#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>

// A file written whole or not at all: the bytes go into a new file beside
// the target, which takes the target's place in one rename only once every
// byte has reached the file system. A full disk or the file-size limit, met
// at any write or at the last flush, leaves the old file as it was and no
// new file behind, and the reason is kept (errorString()).
//
// Qt 5's QSaveFile alone does not hold this: its commit() closes the file,
// and when the flush of that close fails (no space left, file too large) it
// still renames the cut file over the old one and returns true. A file
// smaller than Qt's write buffer (16 KiB) reaches the file system only at
// that flush. So the flush is checked before the commit, and a failure
// cancels the writing.
//
// Every file the program writes goes through here. An object belongs to
// one thread at a time; the static functions may run on any thread.
class WholeFile
{
    Q_DECLARE_TR_FUNCTIONS(WholeFile)
public:
    // How a new file takes the place of the old one (write()).
    enum class Commit {
        // Synced to the disk, then renamed over the old file: after a crash
        // or a power cut the old file or the new one is there, whole.
        Durable,
        // Not synced, and the old file removed before the new one is renamed
        // into its place: for a file that only shows the latest of many
        // results and is written so often that waiting for the disk would
        // cost most of the work (ext4 writes a file renamed over another out
        // at once, its replace-via-rename safeguard, which is such a wait). A
        // reader finds the old file, the new one or, for a moment, none,
        // never part of one. A write that fails (a full disk) leaves the old
        // file as it was; only a rename that fails once the old file is
        // removed leaves neither. After a power cut the file may be empty.
        Trace,
    };

    explicit WholeFile(const QString &path = QString());
    // A new file not committed is discarded; the old one stays.
    ~WholeFile();

    QString fileName() const { return m_file.fileName(); }
    // Names another target; ignored while a new file is open.
    void setFileName(const QString &path);

    // Starts the new file beside the target (mode: WriteOnly, Text added
    // where wanted); the folder is not created. False, with the reason, when
    // it cannot be created.
    bool open(QIODevice::OpenMode mode = QIODevice::WriteOnly);
    bool isOpen() const { return m_file.isOpen(); }
    // Appends bytes to the new file. False, the new file discarded and the
    // reason kept, when not all of them were taken. (No device is handed
    // out: a writer that takes a device, such as a text stream, does not
    // notice a write that stops short when the disk fills up in its middle,
    // and a file cut there would be committed. Such a writer writes into a
    // buffer first.)
    bool write(const QByteArray &bytes);
    bool write(const char *data, qint64 size);
    // Puts the new file in the target's place, synced (Commit::Durable).
    // False, the old file as it was, the new one discarded and the reason
    // kept, when any of it did not reach the file system or the rename
    // failed.
    bool commit();
    // Drops the new file; the old one stays. Nothing happens when none is open.
    void discard();

    // Why the last open(), write() or commit() failed:
    // "无法写入文件 <path>: <why>", the file named once, why in the
    // program's words (FileReason).
    QString errorString() const { return m_error; }
    // Why alone, without the file's name ("磁盘空间不足"): for a list or a
    // sentence that names the file itself.
    QString systemError() const { return m_systemError; }

    // Writes bytes to path whole or not at all, as above. False, with the
    // reason in *error (may be null), when it could not be written.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                      Commit commit = Commit::Durable);
    // Moves the file from to the name to in one rename (rename(2)),
    // replacing a file there; never a copy, so the file at to is always one
    // whole file. False, with the reason in *error (may be null), when it
    // could not be moved (from then stays where it is); the reason names
    // neither file (FileReason).
    static bool moveOver(const QString &from, const QString &to, QString *error = nullptr);
    // How a write of path that failed for systemReason (FileReason's words)
    // is told: "无法写入文件 <path>: <systemReason>".
    static QString reason(const QString &path, const QString &systemReason);

private:
    bool fail(const QString &systemReason);
    // Why the call that just failed did, in words (FileReason): Qt reports
    // a write that stopped short (the disk filled up in its middle) without
    // a reason, and an existing file it cannot write in its own words
    // naming the file, while errno still holds the cause.
    QString failedCallReason() const;
    static bool writeTrace(const QString &path, const QByteArray &bytes, QString *error);

    QSaveFile m_file;
    QString m_error;
    QString m_systemError;

    Q_DISABLE_COPY(WholeFile)
};

#endif // WHOLEFILE_H
