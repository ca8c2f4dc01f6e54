#ifndef FILEPAGESTESTSUPPORT_H
#define FILEPAGESTESTSUPPORT_H

// What the file pages' tests feed the printer's file list with and read
// off the file table.

#include "model/DevParam.h"
#include "model/FileEntry.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableWidget>

// The printer's reply that reports one file list ("fontList", ...).
inline QJsonObject fileListReply(const QString &key, const QList<FileEntry> &entries)
{
    QJsonArray list;
    for (const FileEntry &entry : entries)
        list.append(QJsonObject {{"name", entry.name}, {"size", entry.size}});
    return QJsonObject {{"FileList", QJsonObject {{key, list}}}};
}

// Hands the hub the printer's list as a reply would.
inline void feedList(const QString &key, const QList<FileEntry> &entries)
{
    DevParam::instance()->fromJson(fileListReply(key, entries));
}

// The texts of one column, "<none>" where a row has no item.
inline QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, column);
        texts << (item ? item->text() : QStringLiteral("<none>"));
    }
    return texts;
}

inline QCheckBox *rowCheckBox(const QTableWidget *table, int row)
{
    return qobject_cast<QCheckBox *>(table->cellWidget(row, 3));
}

// Which rows are ticked, as their check boxes say.
inline QList<bool> ticks(const QTableWidget *table)
{
    QList<bool> out;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QCheckBox *box = rowCheckBox(table, row);
        out << (box && box->checkState() == Qt::Checked);
    }
    return out;
}

// Writes the file and gives it the modification time.
inline bool writeFileAt(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

#endif // FILEPAGESTESTSUPPORT_H
