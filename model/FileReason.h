#ifndef FILEREASON_H
#define FILEREASON_H

#include <QCoreApplication>
#include <QString>

class QIODevice;

// Why a file could not be read or written, in the program's own words: the
// one place where what the system says of a file (an errno value, the text
// Qt keeps of it in errorString()) becomes what a box, the notice of the
// files not written or the event log tells. The system's own text is
// English whatever the program speaks, and Qt's texts of a failed save may
// name the file again ("Existing file <path> is not writable"), which the
// program's sentence already names: a reason given here names no file.
//
// The errno values a file meets on a PC (a full disk, a read-only disk or
// folder, no permission, a file or name too long, a missing folder, ...)
// have words of their own; any other value is told as a fault of the system
// with the system's text after it.
class FileReason
{
    Q_DECLARE_TR_FUNCTIONS(FileReason)
public:
    // The words for an errno value; 0 (nothing known) gives words too.
    static QString ofCode(int code);
    // Why the last call on device (a file) failed. code is errno as the
    // call left it (0 when not known): Qt reports a write that stopped
    // short on a full disk without a text of its own, and some refusals (an
    // existing file that cannot be written) in a text of its own naming the
    // file, while errno still holds the cause. The device's errorString()
    // comes first where it is the system's text of an errno value; a file
    // whose name is a folder is told so, whatever errno holds.
    static QString of(const QIODevice &device, int code = 0);
    // The errno value whose system text is text (qt_error_string()), 0 for
    // a text of none.
    static int codeOfText(const QString &text);

    // "无法写入文件 <path>: <reason>": a write of path that failed.
    static QString notWritten(const QString &path, const QString &reason);
    // "无法读取文件 <path>: <reason>": a read of path that failed.
    static QString notRead(const QString &path, const QString &reason);
    // "无法创建文件夹 <path>: <reason>".
    static QString folderNotMade(const QString &path, const QString &reason);
};

#endif // FILEREASON_H
