#ifndef FILEENTRY_H
#define FILEENTRY_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One file on the printer as its file list reports it:
// {"name": text, "size": number}.
struct FileEntry
{
    QString name; // "name": file name on the printer, as it reports it (not checked)
    qint64 size = 0; // "size": as the printer reports it, in 64 bits (a file may pass 2 GiB)

    bool operator==(const FileEntry &other) const { return name == other.name && size == other.size; }
    bool operator!=(const FileEntry &other) const { return !(*this == other); }
};

// The names of the entries, in order.
inline QStringList fileNames(const QList<FileEntry> &entries)
{
    QStringList names;
    for (const FileEntry &entry : entries)
        names.append(entry.name);
    return names;
}

#endif // FILEENTRY_H
