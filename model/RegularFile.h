#ifndef REGULARFILE_H
#define REGULARFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QFile;

// A file the program reads back from its own folders (a profile file, the
// working copy, a stored save), opened only where it is a regular file, and
// never so that the open or the reads can block: a FIFO put under the
// file's name (or a link to one) would hold open() until someone writes
// into it, and a device such as /dev/zero never ends. The file is opened
// with O_NONBLOCK, which a regular file ignores, and judged by fstat() of
// what was opened, so that nothing swapped in between a look and the open
// passes; its size is then known before a byte of it is read (QFile::size()).
class RegularFile
{
    Q_DECLARE_TR_FUNCTIONS(RegularFile)
public:
    enum class Links {
        Follow, // a link to a regular file counts as one (a profile file an operator linked)
        Refuse, // a link is refused itself: for folders only the program writes into
    };
    enum class Outcome {
        Opened,
        Missing,    // nothing by that name
        NotRegular, // a folder, a FIFO, a device, a socket; a link where refused
        Unreadable, // there, but the system refused to open it (no permission, ...)
    };

    // Opens path read-only into file (which must not be open; its file name
    // is left empty). Anything but Opened leaves it closed, with *why (may
    // be null) in the program's words (FileReason), naming no file.
    static Outcome open(QFile &file, const QString &path, Links links, QString *why = nullptr);
    // The whole of the file at path, opened as open() does, when it holds at
    // most maxBytes: judged by its size before a byte is read, so a larger
    // file costs nothing. False, *bytes empty, for anything else.
    static bool readWhole(const QString &path, qint64 maxBytes, Links links, QByteArray *bytes);
    // The words for a file that is no regular file.
    static QString notRegularText();
};

#endif // REGULARFILE_H
