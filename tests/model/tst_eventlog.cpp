// The event log: line format, newest first, the 100-line cap, no directory
// creation, lines kept while the file cannot be written.
#include "TestMain.h"

#include "FifoHangGuard.h"
#include "FileSizeLimit.h"
#include "model/EventLog.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

const QString kLog = QStringLiteral("config/EventLog.log");

QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Lines "old 1" .. "old n", each with a line end.
QByteArray oldLines(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "old " + QByteArray::number(i) + '\n';
    return bytes;
}

// Lines "<stamp>_<prefix><i>" for i from first down to last, each with a
// line end, stamped 2024-05-01 08:00:00 plus i seconds.
QByteArray eventLines(const QString &prefix, int first, int last)
{
    QByteArray bytes;
    for (int i = first; i >= last; --i)
        bytes += (at(2024, 5, 1, 8, 0, 0).addSecs(i).toString("yyyy-MM-dd hh:mm:ss") + "_" + prefix
                  + QString::number(i) + "\n")
                     .toUtf8();
    return bytes;
}

// Whether the log at kLog stands among the unwritten files.
bool logUnwritten()
{
    for (const UnwrittenFiles::File &file : UnwrittenFiles::instance().files()) {
        if (QFileInfo(file.path).absoluteFilePath() == QFileInfo(kLog).absoluteFilePath())
            return true;
    }
    return false;
}

// Below every new log, above the old ones of the tests.
constexpr rlim_t kFull = 16;

} // namespace

class TestEventLog : public QObject
{
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void newestFirst();
    void capAt100Lines_data();
    void capAt100Lines();
    void emptyLinesAreKeptAndCounted();
    void lastLineWithoutLineEnd();
    void missingConfigDirectoryWritesNothing();
    void appendEventLogUsesCurrentTime();
    void unwrittenLinesGoInWithTheNext();
    void unwrittenLinesWrittenByTheRetry();
    void unwrittenLinesBoundedByTheLog();
    void unwrittenLinesDroppedWithTheirDirectory();
    void oldLogThatIsNoRegularFileIsKept_data();
    void oldLogThatIsNoRegularFileIsKept();
    void oldLogReadNoFurtherThanItsBound();
};

void TestEventLog::lineFormat_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("zero-padded fields")
        << at(2024, 3, 5, 7, 8, 9) << "Init timeout. Reconnect" << QByteArray("2024-03-05 07:08:09_Init timeout. Reconnect\n");
    QTest::newRow("24-hour clock")
        << at(1999, 12, 31, 23, 59, 58) << "Reply timeout. Reconnect" << QByteArray("1999-12-31 23:59:58_Reply timeout. Reconnect\n");
    QTest::newRow("chinese text in UTF-8")
        << at(2024, 1, 1, 0, 0, 0) << QStringLiteral("墨盒1余量低") << QString("2024-01-01 00:00:00_墨盒1余量低\n").toUtf8();
    QTest::newRow("underscore and markup kept as they are")
        << at(2024, 6, 7, 12, 0, 1) << "a_b <td>" << QByteArray("2024-06-07 12:00:01_a_b <td>\n");
    QTest::newRow("empty text")
        << at(2024, 6, 7, 12, 0, 1) << QString() << QByteArray("2024-06-07 12:00:01_\n");
}

void TestEventLog::lineFormat()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(appendEventLogAt(kLog, when, text));
    QCOMPARE(wd.readFile(kLog), bytes);
}

void TestEventLog::newestFirst()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 1, 1, 10, 0, 0), "first"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 1, 1, 10, 0, 1), "second"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 1, 1, 10, 0, 2), "third"));
    QCOMPARE(wd.readFile(kLog), QByteArray("2024-01-01 10:00:02_third\n"
                                           "2024-01-01 10:00:01_second\n"
                                           "2024-01-01 10:00:00_first\n"));
}

void TestEventLog::capAt100Lines_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QByteArray>("lastLine");

    QTest::newRow("98 old lines: all kept") << 98 << 99 << QByteArray("old 98");
    QTest::newRow("99 old lines: exactly full") << 99 << 100 << QByteArray("old 99");
    QTest::newRow("100 old lines: oldest dropped") << 100 << 100 << QByteArray("old 99");
    QTest::newRow("150 old lines: cut to 100") << 150 << 100 << QByteArray("old 99");
}

void TestEventLog::capAt100Lines()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QByteArray, lastLine);

    TestWorkDir wd;
    QVERIFY(wd.writeFile(kLog, oldLines(before)));
    // A new line shorter than every old one: nothing of the old bytes may remain.
    QVERIFY(appendEventLogAt(kLog, at(2024, 2, 2, 2, 2, 2), "n"));

    const QByteArray bytes = wd.readFile(kLog);
    QVERIFY(bytes.endsWith(lastLine + '\n'));
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), after + 1); // the part after the last line end is empty
    QCOMPARE(lines.first(), QByteArray("2024-02-02 02:02:02_n"));
    QCOMPARE(lines.at(1), QByteArray("old 1"));
    QCOMPARE(bytes, "2024-02-02 02:02:02_n\n" + oldLines(after - 1));
}

void TestEventLog::emptyLinesAreKeptAndCounted()
{
    TestWorkDir wd;
    QByteArray old = "a\n\nb\n";
    old += oldLines(97); // 100 lines with the empty one
    QVERIFY(wd.writeFile(kLog, old));
    QVERIFY(appendEventLogAt(kLog, at(2024, 2, 2, 2, 2, 2), "new"));
    QCOMPARE(wd.readFile(kLog), "2024-02-02 02:02:02_new\na\n\nb\n" + oldLines(96));
}

void TestEventLog::lastLineWithoutLineEnd()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kLog, "x\ny"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 2, 2, 2, 2, 2), "new"));
    QCOMPARE(wd.readFile(kLog), QByteArray("2024-02-02 02:02:02_new\nx\ny\n"));
}

void TestEventLog::missingConfigDirectoryWritesNothing()
{
    TestWorkDir wd;
    QVERIFY(!appendEventLogAt(kLog, at(2024, 2, 2, 2, 2, 2), "lost"));
    appendEventLog("lost too");
    QVERIFY(!QDir(wd.path()).exists("config"));
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestEventLog::appendEventLogUsesCurrentTime()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QCOMPARE(eventLogPath(), kLog);

    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    appendEventLog(QStringLiteral("编码器速度过快"));
    const QDateTime after = QDateTime::currentDateTime();

    const QString content = QString::fromUtf8(wd.readFile(kLog));
    const QRegularExpression line(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)_编码器速度过快\\n$"));
    const QRegularExpressionMatch m = line.match(content);
    QVERIFY2(m.hasMatch(), qPrintable(content));
    const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(stamp >= before && stamp <= after);
}

// A line that cannot be written (the file-size limit plays a full disk)
// is not lost: it waits, with its own time stamp, and goes in before the
// old lines, in order, with the next line that can be written, once.
void TestEventLog::unwrittenLinesGoInWithTheNext()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kLog, oldLines(2)));
    {
        FileSizeLimit limit(kFull);
        QVERIFY(limit.isHeld());
        QVERIFY(!appendEventLogAt(kLog, at(2024, 5, 1, 8, 0, 1), "e1"));
        QVERIFY(!appendEventLogAt(kLog, at(2024, 5, 1, 8, 0, 2), "e2"));
    }
    QCOMPARE(wd.readFile(kLog), oldLines(2));
    QVERIFY(logUnwritten());
    QCOMPARE(QDir("config").entryList(QDir::Files | QDir::Hidden), QStringList {"EventLog.log"});

    QVERIFY(appendEventLogAt(kLog, at(2024, 5, 1, 9, 0, 0), "next"));
    const QByteArray written = "2024-05-01 09:00:00_next\n" + eventLines("e", 2, 1) + oldLines(2);
    QCOMPARE(wd.readFile(kLog), written);
    QVERIFY(!logUnwritten());
    QVERIFY(appendEventLogAt(kLog, at(2024, 5, 1, 9, 0, 1), "later"));
    QCOMPARE(wd.readFile(kLog), "2024-05-01 09:00:01_later\n" + written);
}

// No further line comes: the retry of the unwritten files writes them as
// soon as there is room.
void TestEventLog::unwrittenLinesWrittenByTheRetry()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kLog, oldLines(1)));
    QSignalSpy failing(&UnwrittenFiles::instance(), &UnwrittenFiles::fileFailing);
    {
        FileSizeLimit limit(kFull);
        QVERIFY(limit.isHeld());
        QVERIFY(!appendEventLogAt(kLog, at(2024, 5, 1, 8, 0, 3), "e3"));
        UnwrittenFiles::instance().retry();
    }
    QCOMPARE(failing.count(), 1);
    QCOMPARE(failing.at(0).at(0).toString(), kLog);
    QVERIFY2(failing.at(0).at(1).toString().endsWith(FileReason::ofCode(EFBIG)),
             qPrintable(failing.at(0).at(1).toString()));
    QCOMPARE(wd.readFile(kLog), oldLines(1));

    UnwrittenFiles::instance().retry();
    QCOMPARE(wd.readFile(kLog), eventLines("e", 3, 3) + oldLines(1));
    QVERIFY(!logUnwritten());
}

// At most the log's own 100 lines wait, the newest: every one of them is
// newer than the file's, so the log would keep no older one anyway.
void TestEventLog::unwrittenLinesBoundedByTheLog()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kLog, oldLines(3)));
    {
        FileSizeLimit limit(kFull);
        QVERIFY(limit.isHeld());
        for (int i = 1; i <= 150; ++i)
            QVERIFY(!appendEventLogAt(kLog, at(2024, 5, 1, 8, 0, 0).addSecs(i), "e" + QString::number(i)));
    }
    UnwrittenFiles::instance().retry();
    QCOMPARE(wd.readFile(kLog), eventLines("e", 150, 51));
}

// The log's directory goes while lines wait: there is nowhere to keep
// them, and a new directory does not get them.
void TestEventLog::unwrittenLinesDroppedWithTheirDirectory()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    {
        FileSizeLimit limit(kFull);
        QVERIFY(limit.isHeld());
        QVERIFY(!appendEventLogAt(kLog, at(2024, 5, 1, 8, 0, 4), "e4"));
    }
    QVERIFY(logUnwritten());
    QVERIFY(QDir("config").removeRecursively());
    UnwrittenFiles::instance().retry();
    QVERIFY(!logUnwritten());
    QVERIFY(!QDir(wd.path()).exists("config"));

    QVERIFY(wd.mkpath("config"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 5, 1, 9, 0, 0), "new"));
    QCOMPARE(wd.readFile(kLog), QByteArray("2024-05-01 09:00:00_new\n"));
}

void TestEventLog::oldLogThatIsNoRegularFileIsKept_data()
{
    QTest::addColumn<NoRegularFile>("kind");
    // Opened the usual way, a FIFO holds the program until someone writes
    // to it; a device never ends.
    QTest::newRow("a FIFO") << NoRegularFile::Fifo;
    QTest::newRow("a link to a device") << NoRegularFile::LinkToDevice;
}

// An old log that is no regular file is neither waited on nor read, nor
// written over (what it holds cannot be kept): the line waits, as for an
// old log that cannot be read, named among the files not written.
void TestEventLog::oldLogThatIsNoRegularFileIsKept()
{
    QFETCH(NoRegularFile, kind);
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    const QString path = wd.filePath(kLog);
    bool made = false;
    const std::unique_ptr<FifoHangGuard> guard = putNoRegularFile(kind, path, &made);
    QVERIFY(made);
    const bool written = appendEventLogAt(kLog, at(2024, 1, 1, 10, 0, 0), "an event");
    QVERIFY2(!guard || !guard->releasedAReader(), "the log waited for a writer of the FIFO");
    QVERIFY(!written);
    QVERIFY(logUnwritten());
    QCOMPARE(UnwrittenFiles::instance().files().first().reason, QStringLiteral("不是普通文件"));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(kind == NoRegularFile::Fifo ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
    // The line goes with its directory, and with it the list's entry.
    QVERIFY(QDir(wd.filePath("config")).removeRecursively());
    UnwrittenFiles::instance().retry();
    QVERIFY(!logUnwritten());
}

// An old log of a line far longer than any the program writes is read back
// no further than its bound: the new line, then what the bound held of it.
void TestEventLog::oldLogReadNoFurtherThanItsBound()
{
    TestWorkDir wd;
    const int bound = 4 * 1024 * 1024;
    QVERIFY(wd.writeFile(kLog, "old 1\n" + QByteArray(4 * bound, 'x') + "\nold 3\n"));
    QVERIFY(appendEventLogAt(kLog, at(2024, 1, 1, 10, 0, 0), "new"));
    const QByteArray log = wd.readFile(kLog);
    const QByteArray newLine = "2024-01-01 10:00:00_new\n";
    // The bound's bytes, "old 1" and the first of the x's, each line ended.
    QCOMPARE(log.size(), newLine.size() + bound + 1);
    QVERIFY(log.startsWith(newLine + "old 1\nxxx"));
    QVERIFY(log.endsWith("xxx\n"));
}

MARKHOST_TEST_MAIN(TestEventLog)
#include "tst_eventlog.moc"
