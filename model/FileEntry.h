#ifndef FILEENTRY_H
#define FILEENTRY_H

#include <QString>

// One file on the printer as its file list reports it:
// {"name": text, "size": number}.
struct FileEntry
{
    QString name; // "name": file name on the printer, as it reports it (not checked)
    int size = 0; // "size": as the printer reports it

    bool operator==(const FileEntry &other) const { return name == other.name && size == other.size; }
    bool operator!=(const FileEntry &other) const { return !(*this == other); }
};

#endif // FILEENTRY_H
