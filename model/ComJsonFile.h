#ifndef COMJSONFILE_H
#define COMJSONFILE_H

#include "model/ComParentJson.h"
#include "model/JsonField.h"

// Base of the records: a profile file per record in the profile directory,
// the changed/updated flags beside every field, and receive(), through which
// the printer's replies reach a record.
class ComJsonFile : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComJsonFile(QObject *parent = nullptr);

    virtual void setAllChanged(bool on) = 0;
    virtual void setAllUpdated(bool on) = 0;

    // What the hub puts into a request: toJson(all), after which every
    // changed flag is cleared, whether or not the request is sent.
    QJsonObject toJsonObject(bool all);
    // Writes the profile file: {"<name()>": toJson(true)}, indented, UTF-8.
    // An empty record writes nothing. Returns false when the file could not
    // be written (the values stay in memory).
    bool save();
    // Applies the profile file; false when it is missing or unusable.
    bool read();
    // Applies a received object; when something changed, emits
    // receiveSignals() (slots run while the updated flags are set) and saves.
    bool receive(const QJsonObject &obj);

    // Path of this record's profile file.
    QString filePath() const;

    static QString profileDir();
    static void setProfileDir(const QString &dir);
    static void setSaveEnabled(bool on);

    // Writes root as indented UTF-8 JSON to path, first creating dir (with
    // its parents) when it is missing. Written beside the old file and
    // renamed over it, so a crash or a full disk never leaves a half-written
    // file. False, with the reason in *error (may be null), when the
    // directory or the file could not be written; the old file then stays.
    static bool writeJsonFile(const QString &dir, const QString &path, const QJsonObject &root,
                              QString *error = nullptr);
    // The object member `member` of the JSON object in the file at path;
    // false (out untouched) when the file is missing, unreadable or larger
    // than MaxJsonFileSize, is not a JSON object (as parseJsonText() reads
    // it: a member named twice makes it none), or the member is missing or
    // not an object.
    static bool readJsonMember(const QString &path, const QString &member, QJsonObject &out);

    // Readers for fields with flags: like the assign readers of
    // ComParentJson, and they set the updated flag when they store.
    static bool updateInt(const QJsonValue &v, IntField &field);
    static bool updateDouble(const QJsonValue &v, DoubleField &field);
    static bool updateFloat(const QJsonValue &v, FloatField &field);
    static bool updateBool(const QJsonValue &v, BoolField &field);
    static bool updateString(const QJsonValue &v, StringField &field);

signals:
    void receiveSignals();

protected:
    // Start-up of a record that keeps settings: read the profile file and
    // replace a missing, damaged or foreign one with the defaults. Call it
    // from the constructor of the class whose fromJson should read the file.
    void load();

private:
    static QString s_profileDir;
    static bool s_saveEnabled;

    Q_DISABLE_COPY(ComJsonFile)
};

#endif // COMJSONFILE_H
