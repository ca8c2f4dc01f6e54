#ifndef TRANSFERTESTSUPPORT_H
#define TRANSFERTESTSUPPORT_H

// What the transfer dialogs' tests read off a dialog and the working
// directory.

#include "app/IconPushButton.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>

inline QString labelText(const QDialog *dialog)
{
    return dialog->findChild<QLabel *>()->text();
}

inline QString buttonText(const QDialog *dialog)
{
    return dialog->findChild<IconPushButton *>()->text();
}

inline QProgressBar *progressBar(const QDialog *dialog)
{
    return dialog->findChild<QProgressBar *>();
}

inline QTcpSocket *socketOf(const QDialog *dialog)
{
    return dialog->findChild<QTcpSocket *>();
}

// Every file below the folder (by default the working directory), by path
// relative to it, with its bytes.
inline QMap<QString, QByteArray> filesBelow(const QString &root = QStringLiteral("."))
{
    QMap<QString, QByteArray> files;
    const QDir base(QDir(root).absolutePath());
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files.insert(base.relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?"));
    }
    return files;
}

// A loopback port on which nothing listens (it was free a moment ago).
inline quint16 closedPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        return 0;
    return server.serverPort();
}

// Bytes of a recognisable pattern, different for each seed.
inline QByteArray patternBytes(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed * 13 + i / 251) & 0xFF);
    return bytes;
}

#endif // TRANSFERTESTSUPPORT_H
