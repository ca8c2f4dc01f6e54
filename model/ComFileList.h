#ifndef COMFILELIST_H
#define COMFILELIST_H

#include "model/ComJsonFile.h"
#include "model/FileEntry.h"

#include <QList>
#include <QStringList>

// The files the printer holds, record "FileList": its font families, its
// fonts, pictures, messages, data files and reports, and the host's request
// to delete files on the printer. The lists only come from the printer; only
// the delete request goes to it. Mirrors the printer: the profile file is
// never read, and holds something only while a delete request is pending.
class ComFileList : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComFileList(QObject *parent = nullptr);

    QString name() const override;
    // The five file lists, each replaced whole when its key is present (even
    // by an equal list, which still counts as a change), and "familyList",
    // read from every non-empty reply: an absent key reads as an empty list,
    // and the names count as changed only when they differ as a set.
    // "deleteEvent" is never read.
    bool fromJson(const QJsonObject &obj) override;
    // Only "deleteEvent", and only while it holds names. A request
    // (toJson(false)) carries it when marked and then empties it, so it goes
    // out once. The whole record (toJson(true), what the profile file holds)
    // shows a pending request without consuming it, so a reply that arrives
    // between the user's choice and the next request cannot swallow it.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    // Forgets a delete request not sent yet. Called when the link connects,
    // like the other one-shot commands, so that a request lost with the old
    // link neither goes out later nor keeps the same request from being
    // marked again.
    void clearPendingCommands();

protected:
    JsonField<QStringList> m_familyList;       // "familyList": font family names
    JsonField<QList<FileEntry>> m_fontList;    // "fontList"
    JsonField<QList<FileEntry>> m_pictureList; // "pictureList"
    JsonField<QList<FileEntry>> m_msgList;     // "msgList"
    JsonField<QList<FileEntry>> m_dataList;    // "dataList"
    JsonField<QList<FileEntry>> m_reportList;  // "reportList"
    JsonField<QStringList> m_deleteEvent;      // "deleteEvent": printer files to delete; empty: none

private:
    auto fields();

    Q_DISABLE_COPY(ComFileList)
};

#endif // COMFILELIST_H
