#ifndef TRANSFERTESTSUPPORT_H
#define TRANSFERTESTSUPPORT_H

// What the transfer dialogs' tests read off a dialog and the working
// directory.

#include "widgets/IconPushButton.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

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

// Where an item sits in the dialog's grid: row, column, row span, column span.
inline QList<int> gridCell(const QDialog *dialog, QWidget *item)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    if (grid)
        grid->getItemPosition(grid->indexOf(item), &row, &column, &rowSpan, &columnSpan);
    return {row, column, rowSpan, columnSpan};
}

// The look both transfer dialogs share, on a dialog that is shown: 300 x 200
// with the grey style, bar and label 270 wide across columns 1 to 3, the
// 96 x 41 button at row 5, column 3, the four rows and two columns around
// them stretching alike, and no parent window.
inline void checkFrame(QDialog *dialog, const QString &title)
{
    QCOMPARE(dialog->size(), QSize(300, 200));
    QCOMPARE(dialog->windowTitle(), title);
    QVERIFY(dialog->styleSheet().contains("background-color:rgb(204,204,204)"));
    QVERIFY(dialog->styleSheet().contains("border: 3px solid #8E8E8E;border-radius:5px;"));
    QVERIFY(dialog->parentWidget() == nullptr);
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    QVERIFY(grid);
    auto *button = dialog->findChild<IconPushButton *>();
    auto *label = dialog->findChild<QLabel *>();
    QCOMPARE(gridCell(dialog, progressBar(dialog)), QList<int>({1, 1, 1, 3}));
    QCOMPARE(gridCell(dialog, label), QList<int>({3, 1, 1, 3}));
    QCOMPARE(gridCell(dialog, button), QList<int>({5, 3, 1, 1}));
    for (int r : {0, 2, 4, 6})
        QCOMPARE(grid->rowStretch(r), 10);
    for (int c : {0, 4})
        QCOMPARE(grid->columnStretch(c), 10);
    QCOMPARE(progressBar(dialog)->width(), 270);
    QCOMPARE(label->width(), 270);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(button->size(), QSize(96, 41));
}

#endif // TRANSFERTESTSUPPORT_H
