#ifndef FILEFETCHER_H
#define FILEFETCHER_H

#include "model/FileEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// What one fetch may store at most: a number of whole files and their bytes
// together. The fetch stops before the file that would go beyond either and
// stores nothing of it; unbounded by default.
struct FetchBound
{
    int files = std::numeric_limits<int>::max();
    qint64 bytes = std::numeric_limits<qint64>::max();
};

// What became of one name a fetch was given: stored, or refused and why.
struct FetchedFile
{
    enum class Result {
        Stored,
        // Listed or announced larger than a fetch stores of its kind (bound).
        TooLarge,
        // Announced larger than the printer lists it, or followed by more
        // than it announced before the next file began.
        SizeMismatch,
        // A name no folder takes, a reply carrying another name or bytes that
        // answer no request, or a file that could not be written.
        CannotStore,
        // Nothing from the printer for the silence time while it was awaited
        // or coming.
        NoAnswer,
        // Stored, then followed by more bytes once in place, while nothing of
        // the older file it replaced could be kept to be put back (no second
        // name and no copy of it could be made): the file stays, the one of
        // its name.
        StoredDespiteSurplus,
    };

    QString name;
    Result result = Result::Stored;
    // TooLarge: the most a fetch stores of the file's kind, in bytes
    // (FileKinds::fetchBound); 0 otherwise.
    qint64 bound = 0;
};

// What one fetch stored: the files that came whole and their bytes, and
// whether its bound stopped it before every name was in; the names it
// refused for their size, and told so: listed or announced larger than a
// fetch stores of their kind, announced larger than listed, or sent past the
// size announced; the names of the files that came whole and stay (those
// stored despite a surplus among them), in the order asked; and every name
// it stored or refused, each with what became of it, in the order given
// (names it never came to, stopped before them, are not among them).
struct FetchOutcome
{
    int files = 0;
    qint64 bytes = 0;
    bool boundReached = false;
    QStringList refusedForSize;
    QStringList stored;
    QList<FetchedFile> results;
};

// Fetches the files from the printer at printerIp (its address as text) over
// the file-transfer connection and stores each one in the host's directory
// for its extension, within the bound; reportMode 0 stores message files as
// messages, not as reports. Each file comes with the size the printer's file
// list gives it (FileEntry): a file listed, or announced by the transfer,
// larger than a fetch stores of its kind (FileKinds::fetchBound), or
// announced larger than listed, is not stored; the others are still fetched. The call lasts until the user closes the fetch dialog (with "完成"
// once every file is in or refused, or with "取消"), not merely until the
// files are in, and returns what it stored.
//
// This is the one place where the file list reaches the file-transfer dialog:
// whoever owns the windows installs a fetcher that runs the dialog modally.
using FileFetcher = std::function<FetchOutcome(const QString &printerIp, const QList<FileEntry> &files,
                                               int reportMode, const FetchBound &bound)>;

#endif // FILEFETCHER_H
