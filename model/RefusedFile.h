#ifndef REFUSEDFILE_H
#define REFUSEDFILE_H

#include <QString>

// A file the program will not use (damaged, foreign, or holding what its
// bounds refuse) and is about to replace with defaults: kept beside itself
// first, so that what it held is not lost without a trace.
class RefusedFile
{
public:
    // Where keep() puts the file: "<path>.bad".
    static QString keptPath(const QString &path);

    // Moves the file at path to keptPath(path) in one rename (an older kept
    // file gives way; nothing is copied, so no space is needed) and adds an
    // event to the event log,
    //     "<file> <what>: <holding>; the <what> file is kept as <file>.bad"
    // or, when it cannot be moved (it then stays where it is, and the caller
    // must not write over it),
    //     "<file> <what>: <holding>; the file is left as it is, as it cannot
    //      be kept as <file>.bad: <why>"
    // (why in FileReason's words), followed by " (<detail>)" when a detail
    // is given. <file> is the file's
    // name; what says why it is not used ("damaged", "refused"), holding what
    // holds instead ("the defaults hold"). True when it was moved.
    static bool keep(const QString &path, const QString &what, const QString &holding,
                     const QString &detail = QString());
};

#endif // REFUSEDFILE_H
