#ifndef FILEENTRY_H
#define FILEENTRY_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <limits>

// One file on the printer as its file list reports it:
// {"name": text, "size": number}.
struct FileEntry
{
    QString name; // "name": file name on the printer, as it reports it (not checked)
    qint64 size = 0; // "size": in KiB, as the printer reports it, in 64 bits (see listedBytesAtMost())

    bool operator==(const FileEntry &other) const { return name == other.name && size == other.size; }
    bool operator!=(const FileEntry &other) const { return !(*this == other); }
};

// A listed "size" counts KiB, as the file pages show it ("%1KB"). A printer
// may count a part KiB as a whole one or drop it, so a file listed at n holds
// more than (n - 1) KiB and less than (n + 1) KiB: the smallest and the
// largest number of bytes a file so listed may hold (0 and 1023 for n <= 0).
constexpr qint64 kListedSizeUnit = 1024;
constexpr qint64 listedBytesAtLeast(qint64 listed)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    return listed <= 0 ? 0 : listed - 1 > largest / kListedSizeUnit ? largest : (listed - 1) * kListedSizeUnit + 1;
}
constexpr qint64 listedBytesAtMost(qint64 listed)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    return listed <= 0 ? kListedSizeUnit - 1
                       : listed >= largest / kListedSizeUnit - 1 ? largest : (listed + 1) * kListedSizeUnit - 1;
}

// The names of the entries, in order.
inline QStringList fileNames(const QList<FileEntry> &entries)
{
    QStringList names;
    for (const FileEntry &entry : entries)
        names.append(entry.name);
    return names;
}

#endif // FILEENTRY_H
