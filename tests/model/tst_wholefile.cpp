// Whole files: written whole or not at all, on a full disk too (played by
// the process's file-size limit), and a refused file kept beside itself.
#include "EventLogLines.h"
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "model/FileReason.h"
#include "model/RefusedFile.h"
#include "model/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

const QString kFolder = QStringLiteral("out");
const QString kPath = QStringLiteral("out/target.json");
const QByteArray kOld("old whole file\n");
// Below every new content here, above the old one.
constexpr rlim_t kLimit = 100;

// Writes bytes to path one way; false with the reason in *error.
using Writer = std::function<bool(const QString &path, const QByteArray &bytes, QString *error)>;

bool inPieces(const QString &path, const QByteArray &bytes, QString *error)
{
    WholeFile file(path);
    bool ok = file.open();
    for (int at = 0; ok && at < bytes.size(); at += 100)
        ok = file.write(bytes.mid(at, 100));
    ok = ok && file.commit();
    *error = file.errorString();
    return ok;
}

// Opened in text mode, as the event log is: one write, then the commit.
bool inTextMode(const QString &path, const QByteArray &bytes, QString *error)
{
    WholeFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text) && file.write(bytes) && file.commit();
    *error = file.errorString();
    return ok;
}

// A text of n bytes, lines of printable characters.
QByteArray content(int n)
{
    QByteArray bytes;
    while (bytes.size() < n)
        bytes += "{\"line\": " + QByteArray::number(bytes.size()) + "}\n";
    return bytes.left(n);
}

QStringList folderEntries()
{
    return QDir(kFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestWholeFile : public QObject
{
    Q_OBJECT
private slots:
    void writesWholeOrNotAtAll_data();
    void writesWholeOrNotAtAll();
    void discardedFileLeavesTheOldOne();
    void missingFolderSaysWhy();
    void moveOver_data();
    void moveOver();
    void refusedFileKeptBeside_data();
    void refusedFileKeptBeside();
    void refusedFileThatCannotMoveStays();
};

namespace {

// One row per way of writing, size and old file, with room and on a full disk.
void addWriterRows()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("old"); // null: no file before
    QTest::addColumn<bool>("full");      // the file-size limit meets the write

    const Writer durable = [](const QString &path, const QByteArray &bytes, QString *error) {
        return WholeFile::write(path, bytes, error);
    };
    const Writer trace = [](const QString &path, const QByteArray &bytes, QString *error) {
        return WholeFile::write(path, bytes, error, WholeFile::Commit::Trace);
    };
    const QList<QPair<QString, Writer>> writers {{"one call", durable},
                                                 {"one call, trace", trace},
                                                 {"in pieces", Writer(inPieces)},
                                                 {"text mode", Writer(inTextMode)}};
    for (const bool full : {false, true}) {
        for (const QByteArray &old : {kOld, QByteArray()}) {
            // 447 bytes: written only by the last flush. 64 KiB and one:
            // beyond Qt's write buffer, so a write itself meets the limit.
            for (const int size : {447, 64 * 1024 + 1}) {
                for (const auto &writer : writers) {
                    const QString name = QStringLiteral("%1, %2, %3 bytes, %4")
                                             .arg(full ? "full disk" : "room")
                                             .arg(old.isNull() ? "no file" : "old file")
                                             .arg(size)
                                             .arg(writer.first);
                    QTest::newRow(qPrintable(name)) << writer.second << content(size) << old << full;
                }
            }
        }
    }
}

} // namespace

void TestWholeFile::writesWholeOrNotAtAll_data()
{
    addWriterRows();
}

// With room, the new bytes take the old ones' place. A write that meets
// the file-size limit (as one meets a full disk) fails, says why and where,
// and leaves the old file as it was (or none, where there was none: a
// default is never left behind cut or empty). Either way nothing else
// stays in the folder.
void TestWholeFile::writesWholeOrNotAtAll()
{
    QFETCH(Writer, writer);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, old);
    QFETCH(bool, full);

    TestWorkDir wd;
    QVERIFY(wd.mkpath(kFolder));
    if (!old.isNull())
        QVERIFY(wd.writeFile(kPath, old));
    QString error;
    bool written = false;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (full) {
            limit = std::make_unique<FileSizeLimit>(kLimit);
            QVERIFY(limit->isHeld());
        }
        written = writer(kPath, bytes, &error);
    }
    QCOMPARE(folderEntries(), old.isNull() && full ? QStringList() : QStringList {"target.json"});
    if (!full) {
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(wd.readFile(kPath), bytes);
        return;
    }
    QVERIFY(!written);
    QCOMPARE(wd.readFile(kPath), old);
    QVERIFY2(error.startsWith(QStringLiteral("无法写入文件 ") + kPath), qPrintable(error));
    QVERIFY2(error.endsWith(FileReason::ofCode(EFBIG)), qPrintable(error));
}

// A new file given up (or forgotten by its owner) goes; the old one stays.
void TestWholeFile::discardedFileLeavesTheOldOne()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kPath, kOld));
    {
        WholeFile file(kPath);
        QVERIFY(file.open());
        QVERIFY(file.write(content(70000)));
        file.discard();
        QVERIFY(!file.isOpen());
        QCOMPARE(folderEntries(), QStringList {"target.json"});
        // Used again for the next file, as a fetch does.
        QVERIFY(file.open());
        QVERIFY(file.write("new"));
    }
    QCOMPARE(wd.readFile(kPath), kOld);
    QCOMPARE(folderEntries(), QStringList {"target.json"});
}

// The folder is not created: the reason names the file.
void TestWholeFile::missingFolderSaysWhy()
{
    TestWorkDir wd;
    QString error;
    QVERIFY(!WholeFile::write(kPath, kOld, &error));
    QVERIFY2(error.startsWith(QStringLiteral("无法写入文件 ") + kPath + QStringLiteral(": ")), qPrintable(error));
    QVERIFY(!WholeFile::write(kPath, kOld, &error, WholeFile::Commit::Trace));
    QVERIFY2(error.startsWith(QStringLiteral("无法写入文件 ") + kPath + QStringLiteral(": ")), qPrintable(error));
    QVERIFY(!QFileInfo::exists(kFolder));
}

void TestWholeFile::moveOver_data()
{
    QTest::addColumn<QString>("target"); // what lies at the target's name: "", "file", "folder"
    QTest::addColumn<bool>("moved");

    QTest::newRow("nothing there") << "" << true;
    QTest::newRow("a file there: replaced") << "file" << true;
    QTest::newRow("a folder there") << "folder" << false;
}

// One rename or nothing: the source is at one of the two names, whole.
void TestWholeFile::moveOver()
{
    QFETCH(QString, target);
    QFETCH(bool, moved);

    TestWorkDir wd;
    QVERIFY(wd.writeFile("out/from", kOld));
    if (target == "file")
        QVERIFY(wd.writeFile("out/to", "older"));
    else if (target == "folder")
        QVERIFY(wd.writeFile("out/to/inside", "older"));

    QString error;
    QCOMPARE(WholeFile::moveOver("out/from", "out/to", &error), moved);
    if (moved) {
        QCOMPARE(wd.readFile("out/to"), kOld);
        QVERIFY(!QFileInfo::exists("out/from"));
        QVERIFY(error.isEmpty());
    } else {
        QCOMPARE(wd.readFile("out/from"), kOld);
        QCOMPARE(wd.readFile("out/to/inside"), QByteArray("older"));
        QCOMPARE(error, FileReason::ofCode(EISDIR));
    }
}

void TestWholeFile::refusedFileKeptBeside_data()
{
    QTest::addColumn<QByteArray>("older"); // the kept file before; null: none
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("event");

    QTest::newRow("first") << QByteArray() << QString()
                           << "target.json damaged: the defaults hold; the damaged file is kept as target.json.bad";
    QTest::newRow("older one gives way, with a detail")
        << QByteArray("older") << QStringLiteral("元素过多")
        << QStringLiteral("target.json damaged: the defaults hold; the damaged file is kept as target.json.bad "
                          "(元素过多)");
}

// Moved beside in one rename, with a line in the event log.
void TestWholeFile::refusedFileKeptBeside()
{
    QFETCH(QByteArray, older);
    QFETCH(QString, detail);
    QFETCH(QString, event);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(wd.writeFile(kPath, kOld));
    if (!older.isNull())
        QVERIFY(wd.writeFile(kPath + ".bad", older));
    QCOMPARE(RefusedFile::keptPath(kPath), kPath + ".bad");

    QVERIFY(RefusedFile::keep(kPath, "damaged", "the defaults hold", detail));
    QVERIFY(!QFileInfo::exists(kPath));
    QCOMPARE(wd.readFile(kPath + ".bad"), kOld);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(QLatin1Char('_') + event), qPrintable(events.first()));
}

// A folder holds the kept file's name: the file stays where it is, and the
// event says so.
void TestWholeFile::refusedFileThatCannotMoveStays()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(wd.writeFile(kPath, kOld));
    QVERIFY(wd.writeFile(kPath + ".bad/inside", "x"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be kept aside"));
    QVERIFY(!RefusedFile::keep(kPath, "refused", "the defaults hold"));
    QCOMPARE(wd.readFile(kPath), kOld);
    QCOMPARE(wd.readFile(kPath + ".bad/inside"), QByteArray("x"));
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith("_target.json refused: the defaults hold; the file is left as it is, as it "
                                     "cannot be kept as target.json.bad: 该名称是一个文件夹"),
             qPrintable(events.first()));
}

MARKHOST_TEST_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
