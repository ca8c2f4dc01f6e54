#ifndef TRANSFERTESTSUPPORT_H
#define TRANSFERTESTSUPPORT_H

// What the transfer tests read off a transfer, its dialog and the working
// directory.

#include "FakePrinter.h"
#include "TestWorkDir.h"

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
#include <QTreeWidget>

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

// The connection of a transfer.
inline QTcpSocket *socketOf(const QObject *transfer)
{
    return transfer->findChild<QTcpSocket *>();
}

// The fetch dialog's list of files: a row each, "name result".
inline QStringList listRows(const QDialog *dialog)
{
    QStringList rows;
    const auto *list = dialog->findChild<QTreeWidget *>();
    if (!list)
        return rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1));
    return rows;
}

// What the fetch dialog shows once a fetch has ended: its label, then a
// line for each row of its list.
inline QString fetchView(const QDialog *dialog)
{
    return (QStringList {labelText(dialog)} + listRows(dialog)).join(QLatin1Char('\n'));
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

// Bytes of a recognisable pattern, different for each seed. Written through
// the raw pointer: QByteArray's operator[] checks for a shared copy at every
// byte, which takes seconds for a few MiB in the sanitizer build.
inline QByteArray patternBytes(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    char *out = bytes.data();
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + seed * 13 + i / 251) & 0xFF);
    return bytes;
}

// A fake printer and a working directory, for each test function of a
// send.
struct SendFixture
{
    SendFixture() { started = printer.start(); }

    // Writes a file of the size below the working directory; its full path.
    QString file(const QString &name, int size, int seed = 0)
    {
        wd.writeFile(name, patternBytes(size, seed));
        return wd.filePath(name);
    }

    // A sparse file of zeros of the size below the working directory; its
    // full path, empty when the file system makes no file of that size.
    QString sparseFile(const QString &name, qint64 size)
    {
        QFile sparse(wd.filePath(name));
        if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(size))
            return QString();
        return sparse.fileName();
    }

    // A sparse file larger than all the socket buffers can hold by
    // default: while the printer does not take it all it is still going
    // out. Empty when it cannot be made.
    QString bigFile(qint64 size = 32 * 1024 * 1024) { return sparseFile(QStringLiteral("big.ttf"), size); }

    TestWorkDir wd;
    FakePrinter printer;
    bool started = false;
    FakeFilePeer *peer() { return printer.files(); }
    quint16 port() { return printer.files()->port(); }
};

// Where an item sits in the dialog's grid: row, column, row span, column span.
inline QList<int> gridCell(const QDialog *dialog, QWidget *item)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    if (grid)
        grid->getItemPosition(grid->indexOf(item), &row, &column, &rowSpan, &columnSpan);
    return {row, column, rowSpan, columnSpan};
}

// The look both transfer dialogs share, on a dialog that is shown: the grey
// style, no parent window, the bar and label across columns 1 to 3, the
// 96 x 41 button in column 3, the rows and columns around them stretching
// alike, the label plain text.
inline void checkStyle(QDialog *dialog, const QString &title)
{
    QCOMPARE(dialog->windowTitle(), title);
    QVERIFY(dialog->styleSheet().contains("background-color:rgb(204,204,204)"));
    QVERIFY(dialog->styleSheet().contains("border: 3px solid #8E8E8E;border-radius:5px;"));
    QVERIFY(dialog->parentWidget() == nullptr);
    auto *label = dialog->findChild<QLabel *>();
    QCOMPARE(gridCell(dialog, progressBar(dialog)), QList<int>({1, 1, 1, 3}));
    QCOMPARE(gridCell(dialog, label), QList<int>({3, 1, 1, 3}));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->findChild<IconPushButton *>()->size(), QSize(96, 41));
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    QVERIFY(grid);
    for (int c : {0, 4})
        QCOMPARE(grid->columnStretch(c), 10);
}

// The send dialog's frame: 300 x 200, bar and label 270 wide, the button at
// row 5, rows 0, 2, 4 and 6 stretching alike.
inline void checkFrame(QDialog *dialog, const QString &title)
{
    checkStyle(dialog, title);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dialog->size(), QSize(300, 200));
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    QCOMPARE(gridCell(dialog, dialog->findChild<IconPushButton *>()), QList<int>({5, 3, 1, 1}));
    for (int r : {0, 2, 4, 6})
        QCOMPARE(grid->rowStretch(r), 10);
    QCOMPARE(progressBar(dialog)->width(), 270);
    QCOMPARE(dialog->findChild<QLabel *>()->width(), 270);
}

// The fetch dialog's frame: 560 x 360, inside the 800 x 480 window; bar,
// label and list 520 wide, the list under the label (row 4) and 180 high,
// the button at row 6, rows 0, 2, 5 and 7 stretching alike.
inline void checkListFrame(QDialog *dialog, const QString &title)
{
    checkStyle(dialog, title);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(dialog->size(), QSize(560, 360));
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    auto *list = dialog->findChild<QTreeWidget *>();
    QVERIFY(list);
    QCOMPARE(gridCell(dialog, list), QList<int>({4, 1, 1, 3}));
    QCOMPARE(gridCell(dialog, dialog->findChild<IconPushButton *>()), QList<int>({6, 3, 1, 1}));
    for (int r : {0, 2, 5, 7})
        QCOMPARE(grid->rowStretch(r), 10);
    QCOMPARE(progressBar(dialog)->width(), 520);
    QCOMPARE(dialog->findChild<QLabel *>()->width(), 520);
    QCOMPARE(list->size(), QSize(520, 180));
    for (QWidget *item : {static_cast<QWidget *>(progressBar(dialog)), static_cast<QWidget *>(list),
                          static_cast<QWidget *>(dialog->findChild<QLabel *>()),
                          static_cast<QWidget *>(dialog->findChild<IconPushButton *>())})
        QVERIFY(dialog->rect().contains(item->geometry()));
}

#endif // TRANSFERTESTSUPPORT_H
