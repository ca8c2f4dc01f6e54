#ifndef COMJSONFILE_H
#define COMJSONFILE_H

#include "model/ComParentJson.h"
#include "model/FileIdentity.h"
#include "model/JsonField.h"

#include <QHash>

struct JsonBudget;

// Base of the records: a profile file per record in the profile directory,
// the changed/updated flags beside every field, and receive(), through which
// the printer's replies reach a record.
class ComJsonFile : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComJsonFile(QObject *parent = nullptr);
    ~ComJsonFile() override;

    virtual void setAllChanged(bool on) = 0;
    virtual void setAllUpdated(bool on) = 0;

    // What the hub puts into a request: toJson(all), after which every
    // changed flag is cleared, whether or not the request is sent. When
    // marked fields went out (all false, the object not empty), the record
    // waits for the printer's answer to them: see receive().
    QJsonObject toJsonObject(bool all);
    // Writes the profile file: {"<name()>": toJson(true)}, indented, UTF-8.
    // An empty record writes nothing. A printer repeats its whole state in
    // every reply, so the file is left alone when it still holds exactly
    // these bytes: when they equal what this record last wrote or read
    // there, the file is still the same one with the size and modification
    // time it had then, and no other record wrote it since (a file deleted,
    // edited or written by another record since is written again). The
    // debug trace of a save is written either way. The file is replaced
    // whole or not at all (WholeFile): a full disk leaves the old one as it
    // was. Returns false when the file could not be written: the values
    // stay in memory, errorString() says why, saveFailed() is emitted, and
    // the record stands in UnwrittenFiles with the bytes it failed to
    // write, which the retries there write as they are (nothing is built
    // again while the disk stays full) until they go in, or until the next
    // save() replaces them; the first write that goes through after a
    // failed one emits saveRecovered().
    // A record read within a budget (fileBudget()) writes no file that
    // reading would refuse (isWrittenWithinBudget()): false, the old file left
    // as it is, errorString() says why; it stands in UnwrittenFiles with
    // that reason, not retried, until a save writes it.
    bool save();
    // Why the last failed save() failed (the message document and the open
    // message also keep here why their own file operations failed).
    QString errorString() const { return m_errorString; }
    // The last write failed and its bytes wait in UnwrittenFiles for the
    // retries (or the next save).
    bool writeWaits() const { return !m_unwritten.isNull(); }
    // Applies the profile file; false when it is missing or unusable (why
    // an unusable one could not be read goes into the event log when
    // readAtStart() sets it aside).
    bool read();
    // Applies a received object; when something changed, emits
    // receiveSignals() (slots run while the updated flags are set) and saves.
    // The first object received after marked fields went out is the
    // printer's answer to them and is saved even when it changed nothing:
    // a setter stores its value before the request, so the printer's echo
    // of it equals the record, and without this save the confirmed value
    // would never reach the file and a restart would bring back the old
    // one. Otherwise an object that changes nothing writes nothing, a
    // record whose write failed too: the retries of UnwrittenFiles write
    // what it failed to write. True when something changed.
    bool receive(const QJsonObject &obj);

    // Path of this record's profile file.
    QString filePath() const;

    // The profile directory of WorkPaths, "config/profile" unless set.
    static QString profileDir();
    static void setProfileDir(const QString &dir);
    static void setSaveEnabled(bool on);

    // Writes root as indented UTF-8 JSON to path, first creating dir (with
    // its parents) when it is missing. Written whole beside the old file
    // and renamed over it (WholeFile), so a crash or a full disk never
    // leaves a half-written file. False, with the reason in *error (may be
    // null) and in words without the file's name in *why (may be null:
    // WholeFile::systemError()), when the directory or the file could not be
    // written; the old file then stays as it was.
    static bool writeJsonFile(const QString &dir, const QString &path, const QJsonObject &root,
                              QString *error = nullptr, QString *why = nullptr);
    // The object member `member` of the JSON object in the file at path;
    // false (out untouched) when the file is missing, unreadable, no
    // regular file (a FIFO or a device, which is never opened so that it
    // could block: RegularFile) or larger than MaxJsonFileSize, is not a JSON object (as parseJsonText() reads
    // it: a member named twice makes it none), or the member is missing or
    // not an object. readBytes (may be null) receives what was read; it
    // stays untouched when the file did not open or was too large to read.
    // With a budget the file is read as readJsonText() reads it instead:
    // within the budget's bounds (its maxBytes in place of MaxJsonFileSize),
    // and *refusal (may be null) says which bound a refused file passed.
    // *fault (may be null) says why the file is unusable otherwise: why it
    // did not open (FileReason's words), what was wrong with its text and
    // where (parseJsonText()), its size, or that it holds no such object;
    // empty for a file refused by a bound or read.
    static bool readJsonMember(const QString &path, const QString &member, QJsonObject &out,
                               QByteArray *readBytes = nullptr, const JsonBudget *budget = nullptr,
                               QString *refusal = nullptr, QString *fault = nullptr);

    // Readers for fields with flags: like the assign readers of
    // ComParentJson, and they set the updated flag when they store.
    static bool updateInt(const QJsonValue &v, IntField &field);
    static bool updateDouble(const QJsonValue &v, DoubleField &field);
    static bool updateFloat(const QJsonValue &v, FloatField &field);
    static bool updateBool(const QJsonValue &v, BoolField &field);
    // A text that TextMarks refuses is not stored (logged).
    static bool updateString(const QJsonValue &v, StringField &field);

signals:
    void receiveSignals();
    // The profile file could not be written; reason is errorString(). Every
    // failed write emits it, a save's or a retry's; the operator is told
    // once per run of failures, through UnwrittenFiles (saveRecovered()
    // ends a run).
    void saveFailed(const QString &reason);
    // A save succeeded after one that failed: the file holds the record again.
    void saveRecovered();

protected:
    // What readAtStart() found.
    enum class StartRead {
        Applied,     // the profile file was read and applied
        Missing,     // there is none: the defaults hold
        KeptAside,   // one that was not applied now lies beside (RefusedFile): the defaults hold
        LeftInPlace, // one that was not applied could not be moved: the defaults
                     // hold, and nothing may be written over it now
    };
    // read() at a record's start-up. A profile file that is there but not
    // applied (unreadable, over MaxJsonFileSize, not JSON, without this
    // record's member, or refused as a whole by fromJson(), which then
    // leaves the reason in errorString()) is kept beside as
    // RefusedFile::keptPath() and the event log says so, with why:
    // "damaged" with what was wrong with the text and where
    // (readJsonMember()), "refused" with the bound it passed. Then the
    // defaults take its place.
    StartRead readAtStart();
    // Whether the defaults are to be written after readAtStart() found read.
    static bool writesDefaults(StartRead read);
    // What reading the profile file may take (readJsonMember()); null for
    // a file bounded by its size alone. A file over the budget is not
    // applied, the bound it passed in errorString().
    virtual const JsonBudget *fileBudget() const { return nullptr; }
    // Start-up of a record that keeps settings: read the profile file and
    // replace a missing, damaged or foreign one with the defaults, the old
    // one kept aside (readAtStart()). Call it from the constructor of the
    // class whose fromJson should read the file.
    void load();
    // writeJsonFile() of the bytes of a JSON document, as they are.
    static bool writeBytes(const QString &dir, const QString &path, const QByteArray &bytes, QString *error,
                           QString *why);

    QString m_errorString;

private:
    // The profile file as this record last wrote or read it.
    struct FileSnapshot
    {
        QString path;
        QByteArray bytes;
        // The whole record the bytes were written from; empty when they
        // were read, or written from bytes kept after a failure.
        QJsonObject fields;
        FileIdentity stamp;
        quint64 writes = 0; // s_writes[path] then
    };
    // Whether the file at path is still the one the snapshot took, as far
    // as it can tell without reading it (a printer's reply comes every
    // second, so this costs one stat() and no read).
    bool fileUnchanged(const QString &path) const;
    void remember(const QString &path, const QByteArray &bytes, const QJsonObject &fields = {});
    // What the snapshot keeps of the record written as bytes.
    static QJsonObject keptRecord(const QByteArray &bytes, const QJsonObject &fields);
    // Writes bytes to path and reports the outcome (UnwrittenFiles, the
    // signals); true when they went in.
    bool writeFile(const QString &path, const QByteArray &bytes, const QJsonObject &fields = {});
    // The retry of a failed write: the bytes kept, to the record's file.
    void writeUnwritten();
    // The file holds the record: a failure before is over.
    bool settle();

    FileSnapshot m_file;
    // Why the last read() found its file unusable, but for a bound it
    // passed (readJsonMember()'s fault).
    QString m_readFault;
    // Marked fields went out in a request and no object came back since.
    // Kept over a new link: its first reply, the printer's whole state,
    // then answers them.
    bool m_awaitingAnswer = false;
    // The last write reached the disk and failed there.
    bool m_writeFailed = false;
    // The bytes of that write, kept until they go in or the next save()
    // replaces them (null: none wait).
    QByteArray m_unwritten;

    // Writes through writeBytes() per path. Records share paths (the 24
    // counters share one file) and write within the same tick of the file
    // system's clock, which the modification time alone cannot tell apart.
    static QHash<QString, quint64> s_writes;
    static bool s_saveEnabled;

    Q_DISABLE_COPY(ComJsonFile)
};

#endif // COMJSONFILE_H
