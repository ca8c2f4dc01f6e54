#ifndef FOLDERFAULT_H
#define FOLDERFAULT_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A folder that fails as the operator's PC fails, for real, while the object
// lives, for the test's thread (the one that made it; threads the program
// starts see the folder as it was):
//   - Full: a file system of its own, 64 KiB, mounted over the folder and
//     filled up; a write fails with ENOSPC ("No space left on device").
//   - ReadOnly: a file system of its own mounted read-only over it; a write
//     fails with EROFS ("Read-only file system").
//   - NoPermission: the folder and its files without write permission, as
//     another user's; for root the thread's capabilities that pass over
//     permissions are dropped meanwhile. A write fails with EACCES
//     ("Permission denied"), and so does a read of a file made unreadable
//     (unreadable()).
// The files the folder holds are there in the mounted file systems too, so
// an existing file meets the fault as well as a new one. Once it is gone,
// the folder holds what it held before, as it was.
//
// Mounting takes a mount namespace of the thread's own, which a process
// may make when it may administer the system (root, as the test command
// runs); elsewhere isHeld() is false and whyNot() says why, for QSKIP.
class FolderFault
{
public:
    enum class Kind { Full, ReadOnly, NoPermission };

    FolderFault(const QString &folder, Kind kind);
    ~FolderFault();

    bool isHeld() const { return m_held; }
    QString whyNot() const { return m_whyNot; }
    // Takes read permission from a file of the folder as well (NoPermission).
    bool unreadable(const QString &file);

    FolderFault(const FolderFault &) = delete;
    FolderFault &operator=(const FolderFault &) = delete;

private:
    bool mountOver(bool readOnly);
    bool fail(const QString &why);

    QString m_folder; // absolute
    Kind m_kind;
    bool m_held = false;
    bool m_mounted = false;
    bool m_capabilitiesDropped = false;
    unsigned m_effective[2] = {0, 0}; // the thread's effective capabilities before
    QString m_whyNot;
    QList<QPair<QString, unsigned>> m_modes; // paths and the modes they had
};

#endif // FOLDERFAULT_H
