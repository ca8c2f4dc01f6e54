#ifndef COMMESG_H
#define COMMESG_H

#include "model/ComJsonFile.h"

#include <QJsonArray>
#include <QList>
#include <QVector>

class ComParentModule;

// A message document without any user interface: the elements of one
// message and its file name, kept in a message file
//
//   {"Mesg": {"fileName": "<name>.msg", "modules": [<element>, ...]}}
//
// written indented, each element by its own toJson(true), "modules" left
// out when there is no element. Message files live in mesgDir(); a name
// gets ".msg" appended unless it already ends with it (case-sensitive, so
// "A.MSG" becomes "A.MSG.msg").
//
// A message name comes from the user, from the printer or from a message
// file and decides which file is written or read, so it must be a plain
// file name (isPlainFileName: not empty, no "/", "\", ":" and so on);
// any other name is refused and no file is touched.
//
// The static parts (the directory, the naming rule, reading and writing
// the file, the document object) serve every holder of a message,
// the editor's open message included; the element creation rule is
// ComModuleFactory's.
//
// Elements are QObject children of the document. A human-readable-text
// element (mtype 8) lives as long as its barcode part: when the part is
// destroyed the element leaves the list and is deleted.
class ComMesg : public ComJsonFile
{
    Q_OBJECT
public:
    // File name "new0"; reads the profile file (config/profile/Mesg.json)
    // and, when it is missing, or unusable or beyond MessageLimits (then
    // first kept aside as Mesg.json.bad, ComJsonFile::readAtStart()),
    // writes it and the message file "new0.msg".
    explicit ComMesg(QObject *parent = nullptr);

    // The message directory of WorkPaths, "config/mesg" unless set.
    static QString mesgDir();
    static void setMesgDir(const QString &dir);
    // name with ".msg" appended unless it ends with ".msg" (case-sensitive).
    static QString withSuffix(const QString &name);
    // Whether name (before the suffix) may name a message file: a plain
    // file name, so the file stays directly inside mesgDir().
    static bool isValidName(const QString &name);
    // The message file of name (suffix rule applied): mesgDir()/name.
    static QString mesgFilePath(const QString &name);
    // The path and the bytes of the message file writeMesgFile() writes
    // of document under name. False, with the reason in *error (may be
    // null), for a refused name or a document whose file reading would
    // refuse (fileFits()).
    static bool mesgFileBytes(const QString &name, const QJsonObject &document, QString *path, QByteArray *bytes,
                              QString *error = nullptr);
    // Writes {"Mesg": document} to the message file of name (suffix rule
    // applied), creating mesgDir() when missing, so that a crash never
    // leaves a half-written file. False, with the reason in *error (may be
    // null), for a refused name or a document whose file reading would
    // refuse (fileFits(): larger than 64 MiB, say), when nothing is
    // written, or for a failed write.
    static bool writeMesgFile(const QString &name, const QJsonObject &document, QString *error = nullptr);
    // Whether the file writeMesgFile() would write of document would be read
    // again within messageFileBudget(), judged without writing its pictures
    // (isWrittenWithinBudget(): a few dozen milliseconds for a file of 64 MiB,
    // where writing it whole takes hundreds). False with the reason in *error
    // (may be null): "信息文件过大" with the file's size and the largest a
    // file may be, or the bound reading would stop at. *size (may be null)
    // receives the size of the file.
    static bool fileFits(const QJsonObject &document, QString *error = nullptr, qint64 *size = nullptr);
    // The "Mesg" object of the message file of name (suffix rule applied),
    // read within fileBudget(); false, with the reason in *error, for a
    // refused name or a file that is missing, unreadable, beyond the budget,
    // not a JSON object or without an object "Mesg": "无法读取信息文件
    // <name>: " and the bound it passed or what was wrong with it and where
    // (ComJsonFile::readJsonMember()), or only the name when the file did
    // not open.
    static bool readMesgFile(const QString &name, QJsonObject &document, QString *error = nullptr);
    // What reading a message file, or the working copy, may take before it
    // is refused (see the .cpp for why each bound holds every message
    // MessageLimits accepts): read no further than that, a file holding
    // what no message holds is refused in a few milliseconds, whatever
    // its size, where a message file of 63 MB of text took a second to
    // parse before the first bound on texts was seen.
    static const JsonBudget &messageFileBudget();
    // The document object: "fileName" and, unless elements is empty,
    // "modules" with every element's toJson(true) in order.
    static QJsonObject documentJson(const QString &fileName, const QList<ComParentModule *> &elements);
    // The same of the elements' entries.
    static QJsonObject documentJson(const QString &fileName, const QJsonArray &entries);
    // Whether a document object is a message a printer can print as a
    // whole (MessageLimits): its elements are made as fromJson() makes them,
    // measured and dropped again, none of them drawn; an entry of an unknown
    // kind is measured as a text, as the editor shows it. False with the
    // reason in *error (may be null). For holders of a message whose
    // elements are classes of their own (the editor's open message).
    static bool withinLimits(const QJsonObject &document, QString *error = nullptr);

    QString name() const override { return QStringLiteral("Mesg"); }
    // "fileName" (setting its updated flag when it differs), then the
    // elements of "modules", replacing the current ones: entries are read in
    // order by ComModuleFactory::fromEntry, and skipped when it gives no
    // element (no numeric "mtype", an unknown kind, an mtype-8 entry without
    // an earlier barcode part of its "index"). A missing or non-array
    // "modules" leaves the message empty. Returns true; false for a message
    // beyond MessageLimits, which changes nothing (errorString() says why).
    bool fromJson(const QJsonObject &obj) override;
    // mesgJson() for all; an empty object otherwise.
    QJsonObject toJson(bool all) override;
    // The flags of the file name, the document's only flagged field.
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    QString fileName() const { return m_fileName.value; } // "fileName"
    const QList<ComParentModule *> &modules() const { return m_modules; }
    // The document object of this message.
    QJsonObject mesgJson();

    // Appends module unless it is listed already; true when appended. Give
    // it the document as QObject parent, so that it goes with the document.
    // A listed element that is destroyed leaves the list; a listed
    // human-readable text is taken out and deleted later when its part is
    // destroyed.
    bool addModule(ComParentModule *module);
    // Takes module out of the list (it is not deleted); true when it was listed.
    bool removeModule(QObject *module);
    // Empties the list and deletes every element later (deleteLater()).
    void clearModules();

    // Reads the message file of name (suffix rule applied) and applies its
    // "Mesg" object. The message keeps name as given as its file name, even
    // when the file names itself otherwise, so that saving goes back to the
    // file it came from. A refused name changes nothing. A missing,
    // unreadable or wrongly shaped file, or a message beyond MessageLimits,
    // leaves the elements as they are (the file name is taken all the same)
    // and returns false.
    bool load(const QString &name);
    bool reload();
    // Writes the message to the file of name (suffix rule applied) and
    // takes that name with its suffix as the message's file name. False
    // when the name is refused (nothing is written and the file name stays)
    // or the file could not be written (the old file stays whole).
    bool saveAs(const QString &name);
    bool saveMesg();
    // errorString() says why the last load() or saveAs() failed.

    // Every element's contentText(), joined with ",".
    QString contentText() const;
    // A field element (mtype 6), or a barcode element with a field part.
    bool hasFieldModule() const;
    // A data-file element (mtype 7), or a barcode element with a data-file part.
    bool hasDatabaseModule() const;
    // The serial-number counters used by serial-number elements and by the
    // serial-number parts of barcode elements, each once, in order of first use.
    QVector<int> usedSerials() const;

protected:
    const JsonBudget *fileBudget() const override { return &messageFileBudget(); }

private:
    // isValidName(), else false with the reason in *error (may be null).
    static bool acceptName(const QString &name, QString *error);
    // An element of mtype, or a barcode element with a part of partType.
    bool hasKind(int mtype, int partType) const;

    Q_DISABLE_COPY(ComMesg)

    QList<ComParentModule *> m_modules; // children of this document, in message order
    StringField m_fileName {QStringLiteral("new0")};
};

#endif // COMMESG_H
