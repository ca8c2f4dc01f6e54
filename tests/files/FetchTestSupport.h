#ifndef FETCHTESTSUPPORT_H
#define FETCHTESTSUPPORT_H

// What the tests of the fetch itself share: the files the fake printer
// holds, how a fetch ended and what became of each name, as text, and the
// files it left.

#include "EventLogLines.h"
#include "FakePrinter.h"
#include "TransferTestSupport.h"

#include "files/FetchTransfer.h"
#include "model/EventLog.h"
#include "model/FileKinds.h"

#include <QFileInfo>

using FileMap = QMap<QString, QByteArray>;

Q_DECLARE_METATYPE(FetchBound)
Q_DECLARE_METATYPE(FileEntry)

const QString kLoopback = QStringLiteral("127.0.0.1");
// How a fetch ended (ending()).
const QString kDone = QStringLiteral("done");
const QString kLost = QStringLiteral("stopped: connection lost");
const QString kBound = QStringLiteral("stopped: bound");
const QString kNoConnection = QStringLiteral("stopped: cannot connect");
// The silence bound as a hang guard, for the tests of everything else; the
// last file settles soon (bytes after it would still drop it again).
const FetchTiming kTiming {kPatienceMs, 100};
// The largest data file the program reads, and the bounds of the kinds.
constexpr int kDataBound = int(FileKinds::kMaxDataFileBytes);
const QString kDataTooLarge = QStringLiteral("too large (%1)").arg(FileKinds::kMaxDataFileBytes);
const QString kFontTooLarge = QStringLiteral("too large (%1)").arg(FileKinds::kMaxFontBytes);

// A data file of the largest size read, made once: its pattern takes a
// while to make in a sanitizer build.
inline const QByteArray &bigData()
{
    static const QByteArray bytes = patternBytes(kDataBound, 6);
    return bytes;
}

// "字" is three bytes of UTF-8: 84 of them and "abcd.ttf" make 260 bytes.
const QString kLongName = QString(84, QChar(0x5B57)) + QStringLiteral("abcd.ttf");

// What the printer holds.
inline FileMap printerFiles()
{
    return FileMap {
        {"a.csv", "alpha,1\nbeta,2\n"},
        {"b.ttf", patternBytes(150000, 5)}, // more than one read of the fetch
        {"daily.csv", "day,count\n1,20\n"},
        {"e.txt", QByteArray()},
        {"m.msg", "{\"Mesg\":{}}"},
        {"x.bmp", patternBytes(300, 9)},
        {"A.TTF", "upper"},
        {"a.b.ttf", "dots"},
        {kLongName, "long"},
    };
}

// The peer serves every file the printer holds.
inline void serveAll(FakeFilePeer *peer)
{
    const FileMap served = printerFiles();
    for (auto it = served.cbegin(); it != served.cend(); ++it)
        peer->setFile(it.key(), it.value());
}

inline QByteArray replyHeader(const QByteArray &name, quint32 size)
{
    QByteArray out = QByteArray::fromHex("1B02");
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(quint8(size >> shift)));
    out.append(char(quint8(name.size())));
    return out + name;
}

inline FakeFileAnswer cutAt(const QList<int> &cuts)
{
    FakeFileAnswer answer;
    answer.cuts = cuts;
    return answer;
}

inline FakeFileAnswer silentAnswer()
{
    FakeFileAnswer answer;
    answer.silent = true;
    return answer;
}

// What became of each name, in the order given: "a.csv stored",
// "b.ttf size mismatch", "big.csv too large (4194304)", ...
inline QStringList results(const FetchTransfer &transfer)
{
    QStringList lines;
    for (const FetchedFile &file : transfer.outcome().results) {
        QString what;
        switch (file.result) {
        case FetchedFile::Result::Stored: what = QStringLiteral("stored"); break;
        case FetchedFile::Result::TooLarge: what = QStringLiteral("too large (%1)").arg(file.bound); break;
        case FetchedFile::Result::SizeMismatch: what = QStringLiteral("size mismatch"); break;
        case FetchedFile::Result::CannotStore: what = QStringLiteral("cannot store"); break;
        case FetchedFile::Result::NoAnswer: what = QStringLiteral("no answer"); break;
        case FetchedFile::Result::StoredDespiteSurplus: what = QStringLiteral("stored despite a surplus"); break;
        }
        lines.append(file.name + QLatin1Char(' ') + what);
    }
    return lines;
}

// How the fetch ended: "done", "stopped: ...", "no printer"; "running"
// before it has.
inline QString ending(const FetchTransfer &transfer)
{
    if (!transfer.hasEnded())
        return QStringLiteral("running");
    switch (transfer.state()) {
    case FetchTransfer::State::Done: return kDone;
    case FetchTransfer::State::NoPrinter: return QStringLiteral("no printer");
    case FetchTransfer::State::Stopped: break;
    default: return QStringLiteral("?");
    }
    switch (transfer.stopReason()) {
    case FetchTransfer::Stop::CannotConnect: return kNoConnection;
    case FetchTransfer::Stop::ConnectionLost: return kLost;
    case FetchTransfer::Stop::Bound: return kBound;
    case FetchTransfer::Stop::Closed: return QStringLiteral("stopped: closed");
    case FetchTransfer::Stop::None: break;
    }
    return QStringLiteral("?");
}

// The file the transfer is receiving and its bytes so far, as its signals
// tell them.
struct Progress
{
    explicit Progress(FetchTransfer &transfer)
    {
        QObject::connect(&transfer, &FetchTransfer::fileStarted, &transfer, [this](const QString &started, qint64 size) {
            name = started;
            announced = size;
            bytes = 0;
        });
        QObject::connect(&transfer, &FetchTransfer::received, &transfer, [this](qint64 now) { bytes = now; });
    }
    QString name;
    qint64 announced = -1;
    qint64 bytes = 0;
};

// The files below the working directory but the event log, which a refusal
// writes to.
inline FileMap storedFiles()
{
    FileMap files = filesBelow();
    files.remove(QDir::cleanPath(eventLogPath()));
    return files;
}

inline QString targetOf(const QString &name, bool reportMode = false)
{
    return QDir::cleanPath(FileKinds::fetchFolder(name, reportMode) + QLatin1Char('/') + name);
}

// A working directory with its config folder (the event log's), and the fake
// printer's file peer serving every file the printer holds.
struct Served
{
    Served()
    {
        started = wd.mkpath("config") && printer.start();
        if (started)
            serveAll(printer.files());
    }
    FakeFilePeer *peer() { return printer.files(); }

    TestWorkDir wd;
    FakePrinter printer;
    bool started = false;
};

#endif // FETCHTESTSUPPORT_H
