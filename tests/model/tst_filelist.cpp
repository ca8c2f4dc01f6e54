// The printer's file list: the lists as replies report them, the delete
// request sent exactly once, and the automatic fetch of missing fonts and
// data files (which names, when, to which address, one fetch at a time, one
// per connection until the operator asks, within its bound).
#include "TestMain.h"

#include "EventLogLines.h"
#include "FakePrinter.h"
#include "HubFixture.h"
#include "LoopbackLink.h"
#include "PassTimers.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/HubLink.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimer>

#include <limits>
#include <memory>

namespace {

// Short enough that most tests run fast; one test keeps the real delay.
constexpr int FastDelayMs = 20;

QJsonArray files(const QStringList &names, int size = 10)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject {{"name", name}, {"size", size}});
    return array;
}

QJsonObject fontReport(const QStringList &names)
{
    return QJsonObject {{"fontList", files(names)}};
}

QJsonArray wire(const QList<FileEntry> &entries)
{
    QJsonArray array;
    for (const FileEntry &e : entries)
        array.append(QJsonObject {{"name", e.name}, {"size", e.size}});
    return array;
}

// Every list of the record in the form the printer sends it; empty lists left out.
QJsonObject lists(const DevFileList &list)
{
    QJsonObject obj;
    if (!list.familyList().isEmpty())
        obj.insert("familyList", QJsonArray::fromStringList(list.familyList()));
    const std::pair<const char *, QList<FileEntry>> fileLists[] = {
        {"fontList", list.fontList()}, {"pictureList", list.pictureList()}, {"msgList", list.msgList()},
        {"dataList", list.dataList()}, {"reportList", list.reportList()}};
    for (const auto &l : fileLists) {
        if (!l.second.isEmpty())
            obj.insert(l.first, wire(l.second));
    }
    return obj;
}

// A file list on a link that is up at 127.0.0.1, whose fetches are written
// down with their bounds; `during` runs inside a fetch, as the fetch dialog's
// event loop would, and may set what the fetch reports to have stored.
class FetchFixture
{
public:
    enum class Delay { Fast, Real };

    explicit FetchFixture(Delay delay = Delay::Fast)
    {
        if (delay == Delay::Fast)
            list.setFetchDelay(FastDelayMs);
        list.setPrinterLink([this] { return printerIp; }, [this] { return connected; });
        list.setFileFetcher([this](const QString &ip, const QList<FileEntry> &listed, int reportMode,
                                   const FetchBound &bound) {
            ips.append(ip);
            fetched.append(fileNames(listed));
            sizes.append(listed);
            reportModes.append(reportMode);
            bounds.append(bound);
            outcome = FetchOutcome();
            if (during)
                during();
            return outcome;
        });
    }

    DevFileList list;
    QString printerIp = QStringLiteral("127.0.0.1");
    bool connected = true;
    std::function<void()> during;
    FetchOutcome outcome; // what the running fetch reports

    QStringList ips;
    QList<QStringList> fetched;
    QList<QList<FileEntry>> sizes; // the names with their listed sizes
    QList<int> reportModes;
    QList<FetchBound> bounds;
};

constexpr qint64 MiB = 1024 * 1024;

} // namespace

// Found by argument lookup from QList's comparison, so not in the unnamed
// namespace.
static bool operator==(const FetchBound &a, const FetchBound &b)
{
    return a.files == b.files && a.bytes == b.bytes;
}

Q_DECLARE_METATYPE(FetchOutcome)

// For QCOMPARE of file lists; found by argument lookup.
static char *toString(const FileEntry &entry)
{
    return QTest::toString(QStringLiteral("{%1, %2}").arg(entry.name).arg(entry.size));
}

class TestFileList : public QObject
{
    Q_OBJECT
private slots:
    void emptyRecordWritesNothing();
    void replies_data();
    void replies();
    void dataFileNames();
    void missingDataFiles();

    void deleteEventGoesOutOnce();
    void deleteEventSurvivesProfileWrite();
    void deleteEventForgottenOnConnect_data();
    void deleteEventForgottenOnConnect();

    void fetchedNames_data();
    void fetchedNames();
    void noFetchWithoutLink_data();
    void noFetchWithoutLink();
    void oneFetchAtATime();
    void undeliveredAskedOncePerConnection();
    void everyAutomaticFetchStopsTheAutomaticFetch_data();
    void everyAutomaticFetchStopsTheAutomaticFetch();
    void automaticFetchBound();
    void automaticFetchBoundSpentExactly_data();
    void automaticFetchBoundSpentExactly();
    void fetchTellsTheListedSizes();
    void listedSizes_data();
    void listedSizes();
    void refusedForSizeAskedOncePerConnection();
    void fetchRunningMark();
    void reportFromBeforeAFetchWaitsForTheOperator();
    void fetchAtTheRealDelay();
    void recordDestroyedBeforeFetch();
    void addressFromTheLink();
    void connectionAskedOfTheLink();
};

void TestFileList::emptyRecordWritesNothing()
{
    TestWorkDir wd;
    DevFileList list;
    QCOMPARE(list.name(), QStringLiteral("FileList"));
    QCOMPARE(list.toJson(true), QJsonObject());
    QCOMPARE(list.toJsonObject(false), QJsonObject());
    list.save();
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(lists(list), QJsonObject());
}

void TestFileList::replies_data()
{
    QTest::addColumn<QJsonObject>("before"); // applied first
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("fontsChanged");
    QTest::addColumn<QJsonObject>("after"); // lists(), empty lists left out

    const QJsonObject none;
    const QJsonArray ab {"A", "B"};
    const QJsonObject families {{"familyList", ab}};

    QTest::newRow("font list") << none << fontReport({"a.ttf"}) << true << 1
                               << QJsonObject {{"fontList", files({"a.ttf"})}};
    QTest::newRow("equal font list still counts")
        << fontReport({"a.ttf"}) << fontReport({"a.ttf"}) << true << 1 << QJsonObject {{"fontList", files({"a.ttf"})}};
    QTest::newRow("data-file list") << none << QJsonObject {{"dataList", files({"d.csv", "e.txt"}, 7)}} << true << 1
                                    << QJsonObject {{"dataList", files({"d.csv", "e.txt"}, 7)}};
    QTest::newRow("both lists signal twice")
        << none << QJsonObject {{"fontList", files({"a.ttf"})}, {"dataList", files({"d.csv"})}} << true << 2
        << QJsonObject {{"fontList", files({"a.ttf"})}, {"dataList", files({"d.csv"})}};
    QTest::newRow("picture list emptied, no signal")
        << QJsonObject {{"pictureList", files({"p.bmp"})}} << QJsonObject {{"pictureList", QJsonArray()}} << true << 0
        << none;
    QTest::newRow("message and report lists")
        << none << QJsonObject {{"msgList", files({"m.msg"}, 300)}, {"reportList", files({"r.msg"}, 40)}} << true << 0
        << QJsonObject {{"msgList", files({"m.msg"}, 300)}, {"reportList", files({"r.msg"}, 40)}};
    QTest::newRow("a list that is no array empties it")
        << fontReport({"a.ttf"}) << QJsonObject {{"fontList", 5}} << true << 1 << none;
    QTest::newRow("entries with members missing")
        << none << QJsonObject {{"fontList", QJsonArray {QJsonObject {{"size", 3}}, QJsonObject {{"name", "b.ttf"}}, 7}}}
        << true << 1
        << QJsonObject {{"fontList", QJsonArray {QJsonObject {{"name", ""}, {"size", 3}},
                                                 QJsonObject {{"name", "b.ttf"}, {"size", 0}},
                                                 QJsonObject {{"name", ""}, {"size", 0}}}}};
    QTest::newRow("family order ignored")
        << families << QJsonObject {{"familyList", QJsonArray {"B", "A"}}} << false << 0 << families;
    QTest::newRow("family repetitions ignored")
        << families << QJsonObject {{"familyList", QJsonArray {"B", "A", "B"}}} << false << 0 << families;
    QTest::newRow("new family")
        << families << QJsonObject {{"familyList", QJsonArray {"A", "C"}}} << true << 0
        << QJsonObject {{"familyList", QJsonArray {"A", "C"}}};
    QTest::newRow("families emptied by an empty array")
        << families << QJsonObject {{"familyList", QJsonArray()}} << true << 0 << none;
    QTest::newRow("families emptied by a reply without them")
        << families << QJsonObject {{"deleteEvent", QJsonArray {"x.msg"}}} << true << 0 << none;
    QTest::newRow("delete request never read")
        << none << QJsonObject {{"deleteEvent", QJsonArray {"x.msg"}}} << false << 0 << none;
    QTest::newRow("empty reply keeps families") << families << none << false << 0 << families;
}

void TestFileList::replies()
{
    QFETCH(QJsonObject, before);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(int, fontsChanged);
    QFETCH(QJsonObject, after);

    TestWorkDir wd;
    DevFileList list;
    list.receive(before);
    QSignalSpy received(&list, &ComJsonFile::receiveSignals);
    QSignalSpy fonts(&list, &DevFileList::fontsChanged);

    QCOMPARE(list.receive(reply), result);
    QCOMPARE(received.count(), result ? 1 : 0);
    QCOMPARE(fonts.count(), fontsChanged);
    QCOMPARE(lists(list), after);
    // The lists never go to the printer.
    QCOMPARE(list.toJson(true), QJsonObject());
    QCOMPARE(list.toJsonObject(false), QJsonObject());
}

void TestFileList::dataFileNames()
{
    TestWorkDir wd;
    DevFileList list;
    QVERIFY(list.receive(QJsonObject {{"dataList", files({"z.csv", "a.txt", "m.xlsx"})}}));
    QCOMPARE(list.dataFileNames(), (QStringList {"z.csv", "a.txt", "m.xlsx"}));
}

void TestFileList::missingDataFiles()
{
    // What the data-file panels fetch: the names the automatic fetch would
    // take from "dataList", whatever the font list holds.
    TestWorkDir wd;
    DevFileList list;
    QVERIFY(list.receive(QJsonObject {
        {"dataList", files({"a.csv", "D.CSV", "d.csv", "../c.csv", "x.ttf", "e.txt"})},
        {"fontList", files({"f.ttf"})}}));
    QVERIFY(QDir("config/datafile").removeRecursively());
    QVERIFY(wd.writeFile("config/datafile/a.csv", "1"));
    QVERIFY(wd.writeFile("config/datafile/E.TXT", "1"));
    QCOMPARE(list.missingDataFiles(), (QStringList {"d.csv", "e.txt"}));

    // The folder is made when it is missing: then every such name is missing.
    QVERIFY(QDir("config/datafile").removeRecursively());
    QCOMPARE(list.missingDataFiles(), (QStringList {"a.csv", "d.csv", "e.txt"}));
    QVERIFY(QDir("config/datafile").exists());
}

void TestFileList::deleteEventGoesOutOnce()
{
    DevFileList list;
    list.setDeleteEvent({"x.msg"});
    list.setDeleteEvent({"x.msg"}); // equal: marked once
    QCOMPARE(list.toJson(true), (QJsonObject {{"deleteEvent", QJsonArray {"x.msg"}}}));
    QCOMPARE(list.toJsonObject(false), (QJsonObject {{"deleteEvent", QJsonArray {"x.msg"}}}));
    QCOMPARE(list.toJson(true), QJsonObject());
    QCOMPARE(list.toJsonObject(false), QJsonObject());

    // Sent, so the same files again are a new request.
    list.setDeleteEvent({"x.msg", "y.bmp"});
    QCOMPARE(list.toJsonObject(false), (QJsonObject {{"deleteEvent", QJsonArray {"x.msg", "y.bmp"}}}));

    // An empty request sends nothing.
    list.setDeleteEvent({});
    QCOMPARE(list.toJsonObject(false), QJsonObject());
}

void TestFileList::deleteEventSurvivesProfileWrite()
{
    TestWorkDir wd;
    DevFileList list;
    list.setDeleteEvent({"x.msg", "logo.bmp"});

    // A reply before the next request writes the profile file.
    QVERIFY(list.receive(QJsonObject {{"pictureList", files({"logo.bmp"})}}));
    QCOMPARE(QJsonDocument::fromJson(wd.readFile("config/profile/FileList.json")).object(),
             (QJsonObject {{"FileList", QJsonObject {{"deleteEvent", QJsonArray {"x.msg", "logo.bmp"}}}}}));

    QCOMPARE(list.toJsonObject(false), (QJsonObject {{"deleteEvent", QJsonArray {"x.msg", "logo.bmp"}}}));
    QCOMPARE(list.toJsonObject(false), QJsonObject());
}

void TestFileList::deleteEventForgottenOnConnect_data()
{
    QTest::addColumn<bool>("clearCommands");
    QTest::newRow("changed flags cleared") << false;
    QTest::newRow("pending commands cleared too") << true;
}

void TestFileList::deleteEventForgottenOnConnect()
{
    QFETCH(bool, clearCommands);

    DevFileList list;
    list.setDeleteEvent({"x.msg"});
    // The link dropped before the request and connects again.
    list.setAllChanged(false);
    if (clearCommands) {
        list.clearPendingCommands();
        QCOMPARE(list.toJson(true), QJsonObject());
    }
    QCOMPARE(list.toJsonObject(false), QJsonObject());

    // The user asks again for the same files: a new request.
    list.setDeleteEvent({"x.msg"});
    QCOMPARE(list.toJsonObject(false), (QJsonObject {{"deleteEvent", QJsonArray {"x.msg"}}}));
}

void TestFileList::fetchedNames_data()
{
    QTest::addColumn<QStringList>("present"); // files on the host, relative to the working directory
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("fetched"); // empty: no fetch

    const QStringList none;
    const QString fonts = QStringLiteral("userdata/fonts/");
    const QString data = QStringLiteral("config/datafile/");

    QTest::newRow("missing font") << none << fontReport({"a.ttf"}) << QStringList {"a.ttf"};
    QTest::newRow("font present") << QStringList {fonts + "a.ttf"} << fontReport({"a.ttf"}) << none;
    QTest::newRow("font present, upper-case extension")
        << QStringList {fonts + "B.TTF"} << fontReport({"B.TTF"}) << none;
    // The fetch stores only the extensions of its table in their exact case,
    // so it is never asked for a name it would refuse.
    QTest::newRow("missing font, upper-case extension") << none << fontReport({"C.OtF"}) << none;
    // The listing matches extensions without regard to case, names exactly.
    QTest::newRow("present under another case") << QStringList {fonts + "a.ttf"} << fontReport({"A.ttf"})
                                                << QStringList {"A.ttf"};
    QTest::newRow("only the missing ones, in list order")
        << QStringList {fonts + "b.ttf"} << fontReport({"c.ttf", "b.ttf", "a.ttf"}) << QStringList {"c.ttf", "a.ttf"};
    QTest::newRow("every font extension")
        << none << fontReport({"f.ttf", "f.ttc", "f.otf", "f.pfb", "f.pfm", "f.pfa", "f.bdf"})
        << QStringList {"f.ttf", "f.ttc", "f.otf", "f.pfb", "f.pfm", "f.pfa", "f.bdf"};
    QTest::newRow("a font in the data-file directory is missing")
        << QStringList {data + "a.ttf"} << fontReport({"a.ttf"}) << QStringList {"a.ttf"};
    QTest::newRow("every data-file extension")
        << none << QJsonObject {{"dataList", files({"d.txt", "d.csv", "d.xlsx"})}}
        << QStringList {"d.txt", "d.csv", "d.xlsx"};
    QTest::newRow("upper-case data-file extensions")
        << none << QJsonObject {{"dataList", files({"D.XLSX", "e.Csv", "f.TXT"})}} << none;
    QTest::newRow("data file present") << QStringList {data + "d.csv"}
                                       << QJsonObject {{"dataList", files({"d.csv"})}} << none;
    QTest::newRow("fonts and data files in one fetch")
        << none << QJsonObject {{"dataList", files({"d.csv"})}, {"fontList", files({"a.ttf"})}}
        << QStringList {"a.ttf", "d.csv"};

    // Names that would land elsewhere than the directory the host looks in.
    QTest::newRow("parent directory") << none << fontReport({"../x.ttf"}) << none;
    QTest::newRow("backslash path") << none << fontReport({"..\\x.ttf", "sub\\y.ttf"}) << none;
    QTest::newRow("absolute path") << none << fontReport({"/tmp/x.ttf"}) << none;
    QTest::newRow("no name") << none << QJsonObject {{"fontList", QJsonArray {QJsonObject {{"size", 4}}}}} << none;
    QTest::newRow("wrong extension in the font list")
        << none << fontReport({"a.csv", "a.ttf.exe", "a.bmp", "ttf"}) << none;
    QTest::newRow("wrong extension in the data-file list")
        << none << QJsonObject {{"dataList", files({"a.ttf", "a.msg", "a.csv.sh"})}} << none;
    QTest::newRow("good names beside bad ones")
        << none << fontReport({"../x.ttf", "ok.ttf", "ok.exe"}) << QStringList {"ok.ttf"};
    QTest::newRow("two dots") << none << fontReport({"a.b.ttf", "a..ttf"}) << none;

    // A name travels with its UTF-8 length in one byte: 255 bytes at most.
    // "字" is three bytes.
    const QString font255 = QString(83, QChar(0x5B57)) + QStringLiteral("ab.ttf");  // 249 + 6 = 255 bytes
    const QString font256 = QString(83, QChar(0x5B57)) + QStringLiteral("abc.ttf"); // 249 + 7 = 256 bytes
    QTest::newRow("name of 255 bytes") << none << fontReport({font255}) << QStringList {font255};
    QTest::newRow("name of 256 bytes") << none << fontReport({font256}) << none;
}

void TestFileList::fetchedNames()
{
    QFETCH(QStringList, present);
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, fetched);

    TestWorkDir wd;
    for (const QString &file : present)
        QVERIFY(wd.writeFile(file, "x"));
    FetchFixture f;

    QVERIFY(f.list.receive(reply));
    // The directories exist once compared, so that the fetch can store into them.
    if (reply.contains("fontList"))
        QVERIFY(QDir("userdata/fonts").exists());
    if (reply.contains("dataList"))
        QVERIFY(QDir("config/datafile").exists());
    QVERIFY(f.fetched.isEmpty()); // not at once

    if (!fetched.isEmpty())
        QTRY_COMPARE(f.fetched.size(), 1);
    QVERIFY(passTimers(2 * FastDelayMs));
    if (fetched.isEmpty()) {
        QCOMPARE(f.fetched, QList<QStringList>());
        return;
    }
    QCOMPARE(f.fetched, QList<QStringList> {fetched});
    QCOMPARE(f.ips, QStringList {"127.0.0.1"});
    QCOMPARE(f.reportModes, QList<int> {0});
}

void TestFileList::noFetchWithoutLink_data()
{
    QTest::addColumn<bool>("installLink");
    QTest::addColumn<bool>("connectedAtReport");
    QTest::addColumn<bool>("connectedWhenDue");
    QTest::addColumn<QString>("printerIp");

    QTest::newRow("not connected") << true << false << false << "127.0.0.1";
    QTest::newRow("dropped before the fetch is due") << true << true << false << "127.0.0.1";
    QTest::newRow("connected without an address") << true << true << true << "";
    QTest::newRow("no link installed") << false << true << true << "127.0.0.1";
}

void TestFileList::noFetchWithoutLink()
{
    QFETCH(bool, installLink);
    QFETCH(bool, connectedAtReport);
    QFETCH(bool, connectedWhenDue);
    QFETCH(QString, printerIp);

    TestWorkDir wd;
    FetchFixture f;
    if (!installLink)
        f.list.setPrinterLink({}, {});
    f.printerIp = printerIp;
    f.connected = connectedAtReport;
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    f.connected = connectedWhenDue;
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched, QList<QStringList>());

    // Dropped, not kept for later: the link coming up fetches nothing by
    // itself; the next report does.
    f.list.setPrinterLink([&f] { return f.printerIp; }, [&f] { return f.connected; });
    f.printerIp = QStringLiteral("127.0.0.1");
    f.connected = true;
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched, QList<QStringList>());
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    QTRY_COMPARE(f.fetched, QList<QStringList> {QStringList {"a.ttf"}});
}

void TestFileList::oneFetchAtATime()
{
    TestWorkDir wd;
    FetchFixture f;
    FetchFixture other; // a second file list: the running fetch holds for the whole process
    QSignalSpy fonts(&f.list, &DevFileList::fontsChanged);
    bool reportsApplied = false;

    // The first fetch runs an event loop, as the fetch dialog does, during
    // which the printer reports the same list again (and the other list
    // reports a missing data file); the loop lasts until their fetches were
    // due. Then it brings its file.
    f.during = [&] {
        if (f.fetched.size() != 1)
            return;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            reportsApplied = f.list.receive(fontReport({"a.ttf"}))
                             && other.list.receive(QJsonObject {{"dataList", files({"d.csv"})}});
            QTimer::singleShot(4 * FastDelayMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        });
        loop.exec();
        QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/a.ttf"), "font"));
    };

    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 1);
    QVERIFY(reportsApplied);
    QCOMPARE(fonts.count(), 2); // the reply during the fetch was applied and signalled
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched, QList<QStringList> {QStringList {"a.ttf"}});
    QCOMPARE(other.fetched, QList<QStringList>());

    // The fetch has ended: the other list's next report fetches; this list's
    // once the operator has asked for files (what is there now excepted).
    QVERIFY(other.list.receive(QJsonObject {{"dataList", files({"d.csv"})}}));
    QTRY_COMPARE(other.fetched, QList<QStringList> {QStringList {"d.csv"}});
    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(fontReport({"a.ttf", "b.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 2);
    QCOMPARE(f.fetched.last(), QStringList {"b.ttf"});
}

// The printer lists files that a fetch does not bring: each is asked for
// automatically once on a connection, whatever later replies list and also
// after the operator has asked for files; a fetch asked for by name still
// runs, and a new connection asks once again.
void TestFileList::undeliveredAskedOncePerConnection()
{
    TestWorkDir wd;
    FetchFixture f;
    // Each fetch brings only b.ttf and d.csv.
    f.during = [&] {
        for (const QString &name : f.fetched.last()) {
            if (name == QLatin1String("b.ttf"))
                QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/b.ttf"), "font"));
            if (name == QLatin1String("d.csv"))
                QVERIFY(wd.writeFile(QStringLiteral("config/datafile/d.csv"), "1,2"));
        }
    };
    const QJsonObject both {{"fontList", files({"a.ttf", "b.ttf"})}, {"dataList", files({"c.csv", "d.csv"})}};
    QSignalSpy brought(&f.list, &DevFileList::filesFetched);

    QVERIFY(f.list.receive(both));
    QTRY_COMPARE(f.fetched.size(), 1);
    QCOMPARE(f.fetched.first(), (QStringList {"a.ttf", "b.ttf", "c.csv", "d.csv"}));
    // What came is told; fetches that bring nothing tell nothing.
    QCOMPARE(brought.size(), 1);
    QCOMPARE(brought.first().first().toStringList(), (QStringList {"b.ttf", "d.csv"}));
    // The printer repeats its lists: nothing is asked for again ...
    for (int reply = 0; reply < 3; ++reply) {
        QVERIFY(f.list.receive(both));
        QVERIFY(passTimers(2 * FastDelayMs));
    }
    QCOMPARE(f.fetched.size(), 1);
    // ... also once the operator has asked for files, but a name first
    // listed now is.
    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(fontReport({"a.ttf", "b.ttf", "e.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 2);
    QCOMPARE(f.fetched.last(), QStringList {"e.ttf"});

    // A fetch by name (a page's own) still asks.
    f.list.fetch({"c.csv"});
    QCOMPARE(f.fetched.size(), 3);
    QCOMPARE(f.fetched.last(), QStringList {"c.csv"});

    // A new connection: everything still missing, once.
    f.list.forgetUndelivered();
    const QJsonObject all {{"fontList", files({"a.ttf", "b.ttf", "e.ttf"})}, {"dataList", files({"c.csv", "d.csv"})}};
    QVERIFY(f.list.receive(all));
    QTRY_COMPARE(f.fetched.size(), 4);
    QCOMPARE(f.fetched.last(), (QStringList {"a.ttf", "e.ttf", "c.csv"}));
    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(all));
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched.size(), 4);
    QCOMPARE(brought.size(), 1);
}

void TestFileList::everyAutomaticFetchStopsTheAutomaticFetch_data()
{
    // Which of the names a fetch brings.
    QTest::addColumn<QString>("brought");
    QTest::newRow("every name") << "all";
    QTest::newRow("some names") << "ok";
    QTest::newRow("no name") << "none";
}

// A printer that names a new file in each reply, delivered or not: after an
// automatic fetch, whatever it brought, no new name is fetched automatically
// on that connection until the operator asks for files or the link is made
// again.
void TestFileList::everyAutomaticFetchStopsTheAutomaticFetch()
{
    QFETCH(QString, brought);

    TestWorkDir wd;
    FetchFixture f;
    f.during = [&] {
        for (const QString &name : f.fetched.last()) {
            if (brought == QLatin1String("all") || (brought == QLatin1String("ok") && name.startsWith("ok")))
                QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/") + name, "font"));
        }
    };
    const auto report = [&](const QString &name) { return f.list.receive(fontReport({name})); };
    const auto noFetchFor = [&](const QStringList &names) {
        const int before = f.fetched.size();
        for (const QString &name : names) {
            QVERIFY(report(name));
            QVERIFY(passTimers(2 * FastDelayMs));
        }
        QCOMPARE(f.fetched.size(), before);
    };

    QVERIFY(!f.list.isAutomaticFetchPaused());
    QVERIFY(f.list.receive(fontReport({"ok1.ttf", "x1.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 1);
    QVERIFY(f.list.isAutomaticFetchPaused());
    noFetchFor({"ok2.ttf", "x2.ttf", "ok3.ttf"});
    if (QTest::currentTestFailed())
        return;

    // A panel's fetch by name still asks, and neither stops nor lets go on
    // the automatic one.
    f.list.fetch({"x3.ttf"});
    QCOMPARE(f.fetched.size(), 2);
    QCOMPARE(f.fetched.last(), QStringList {"x3.ttf"});
    QVERIFY(f.list.isAutomaticFetchPaused());
    noFetchFor({"ok4.ttf"});
    if (QTest::currentTestFailed())
        return;

    // The operator asks for files: the next report is fetched, and stops the
    // automatic fetch again.
    f.list.resumeAutomaticFetch();
    QVERIFY(!f.list.isAutomaticFetchPaused());
    QVERIFY(report("ok5.ttf"));
    QTRY_COMPARE(f.fetched.size(), 3);
    QCOMPARE(f.fetched.last(), QStringList {"ok5.ttf"});
    QVERIFY(f.list.isAutomaticFetchPaused());
    noFetchFor({"ok6.ttf", "x6.ttf"});
    if (QTest::currentTestFailed())
        return;

    // A new connection fetches again, once.
    f.list.forgetUndelivered();
    QVERIFY(!f.list.isAutomaticFetchPaused());
    QVERIFY(report("ok7.ttf"));
    QTRY_COMPARE(f.fetched.size(), 4);
    QCOMPARE(f.fetched.last(), QStringList {"ok7.ttf"});
    noFetchFor({"ok8.ttf"});
    QVERIFY(!f.list.isAutomaticFetchBounded());
}

// What one connection's automatic fetches and the panels' fetches store is
// bounded: each fetch gets what earlier ones left, a fetch the bound stopped
// writes one line to the event log and ends both on that connection, the
// operator's asking included; a new connection starts afresh.
void TestFileList::automaticFetchBound()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FetchFixture f;
    const FetchBound real {DevFileList::DefaultAutoFetchFiles, DevFileList::DefaultAutoFetchBytes};
    QCOMPARE(f.list.automaticFetchBound(), real);
    QCOMPARE(real, (FetchBound {32, 64 * MiB}));
    const FetchBound unbounded;
    QVERIFY(unbounded.files > 1000000 && unbounded.bytes > 1000000 * MiB);

    const auto fetchAfterAsking = [&](const QString &name) {
        f.list.resumeAutomaticFetch();
        const int before = f.fetched.size();
        QVERIFY(f.list.receive(fontReport({name})));
        QTRY_COMPARE(f.fetched.size(), before + 1);
    };

    // Two fetches store 5 files of 20 MiB and 20 files of 30 MiB: the
    // second gets what the first left, the panel's what both left, the
    // fourth what all three left.
    f.during = [&] { f.outcome = FetchOutcome {5, 20 * MiB, false, {}, {}, {}}; };
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 1);
    f.during = [&] { f.outcome = FetchOutcome {20, 30 * MiB, false, {}, {}, {}}; };
    fetchAfterAsking("b.ttf");
    // The panel's fetch in between: within the bound, and counted.
    f.during = [&] { f.outcome = FetchOutcome {6, 9 * MiB, false, {}, {}, {}}; };
    f.list.fetch({"p.csv"});
    // The fourth stops at the bound.
    f.during = [&] { f.outcome = FetchOutcome {1, 2 * MiB, true, {}, {}, {}}; };
    fetchAfterAsking("c.ttf");
    QCOMPARE(f.bounds, (QList<FetchBound> {real, {27, 44 * MiB}, {7, 14 * MiB}, {1, 5 * MiB}}));
    QVERIFY(f.list.isAutomaticFetchBounded());
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().mid(19),
             QStringLiteral("_Automatic file fetch stopped at its bound of 32 files, 64.0 MiB per connection "
                            "(stored: 32 files, 61.0 MiB); the rest is not fetched until the link is made again"));

    // Not even once the operator has asked, nor when a panel asks; the log
    // keeps its one line.
    f.list.resumeAutomaticFetch();
    for (const char *name : {"d.ttf", "e.ttf"}) {
        QVERIFY(f.list.receive(fontReport({name})));
        QVERIFY(passTimers(2 * FastDelayMs));
    }
    f.list.fetch({"q.csv"});
    QCOMPARE(f.fetched.size(), 4);
    QCOMPARE(eventLogLines().size(), 1);

    // A new connection: the whole bound again.
    f.list.forgetUndelivered();
    QVERIFY(!f.list.isAutomaticFetchBounded());
    f.during = {};
    QVERIFY(f.list.receive(fontReport({"e.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 5);
    QCOMPARE(f.bounds.last(), real);
}

// The bound spent to the last file (or byte) by fetches that were not
// stopped: the next automatic fetch opens no dialog only to say so; the log
// says it.
void TestFileList::automaticFetchBoundSpentExactly_data()
{
    QTest::addColumn<FetchOutcome>("first");
    QTest::newRow("every file") << FetchOutcome {3, 100, false, {}, {}, {}};
    QTest::newRow("every byte") << FetchOutcome {1, 1000, false, {}, {}, {}};
}

void TestFileList::automaticFetchBoundSpentExactly()
{
    QFETCH(FetchOutcome, first);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    FetchFixture f;
    f.list.setAutomaticFetchBound({3, 1000});
    f.during = [&] { f.outcome = first; };
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 1);
    QCOMPARE(eventLogLines(), QStringList());

    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(fontReport({"b.ttf"})));
    QTRY_VERIFY(f.list.isAutomaticFetchBounded());
    QCOMPARE(f.fetched.size(), 1);
    QCOMPARE(eventLogLines().size(), 1);
    QVERIFY(eventLogLines().first().contains(QStringLiteral("bound of 3 files, 0.0 MiB")));
}

// Every fetch hands on the size the printer's list gives each name, so that
// the fetch can refuse a file too large to read before asking for it.
void TestFileList::fetchTellsTheListedSizes()
{
    TestWorkDir wd;
    FetchFixture f;
    const QJsonArray fonts = wire({{"big.ttf", 70000000}});
    const QJsonArray data = wire({{"d.csv", 4194305}, {"e.csv", 12}, {"f.csv", -3}});
    QVERIFY(f.list.receive({{"fontList", fonts}, {"dataList", data}}));
    QTRY_COMPARE(f.fetched.size(), 1);
    const QList<FileEntry> automatic {{"big.ttf", 70000000}, {"d.csv", 4194305}, {"e.csv", 12}, {"f.csv", -3}};
    QCOMPARE(f.sizes.last(), automatic);

    // A panel's fetch, in its own order; a name the lists do not hold has
    // no size to tell.
    f.list.fetch({"e.csv", "x.csv", "d.csv"});
    QCOMPARE(f.fetched.size(), 2);
    const QList<FileEntry> panel {{"e.csv", 12}, {"x.csv", 0}, {"d.csv", 4194305}};
    QCOMPARE(f.sizes.last(), panel);
}

void TestFileList::listedSizes_data()
{
    // The "size" a data file is listed with, and the size read.
    QTest::addColumn<QJsonValue>("listed");
    QTest::addColumn<qint64>("size");

    QTest::newRow("12") << QJsonValue(12) << qint64(12);
    QTest::newRow("2^31 - 1") << QJsonValue(2147483647) << qint64(2147483647);
    QTest::newRow("2^31") << QJsonValue(2147483648.0) << qint64(2147483648LL);
    QTest::newRow("4294967295") << QJsonValue(4294967295.0) << qint64(4294967295LL);
    QTest::newRow("2^32") << QJsonValue(4294967296.0) << qint64(4294967296LL);
    QTest::newRow("2^53") << QJsonValue(9007199254740992.0) << qint64(9007199254740992LL);
    // Larger than any file: refused as the largest.
    QTest::newRow("2^63") << QJsonValue(9223372036854775808.0) << std::numeric_limits<qint64>::max();
    QTest::newRow("1e300") << QJsonValue(1e300) << std::numeric_limits<qint64>::max();
    QTest::newRow("negative") << QJsonValue(-3) << qint64(-3);
    QTest::newRow("-2^53") << QJsonValue(-9007199254740992.0) << qint64(-9007199254740992LL);
    QTest::newRow("-1e300") << QJsonValue(-1e300) << qint64(0);
    // No whole number: no size, as a missing one.
    QTest::newRow("fraction") << QJsonValue(4194304.5) << qint64(0);
    QTest::newRow("string") << QJsonValue(QStringLiteral("4294967296")) << qint64(0);
    QTest::newRow("true") << QJsonValue(true) << qint64(0);
    QTest::newRow("null") << QJsonValue() << qint64(0);
    QTest::newRow("array") << QJsonValue(QJsonArray {4294967296.0}) << qint64(0);
}

// A listed size is read whole in 64 bits and handed to the fetch so, as a
// file past 2 GiB must be refused by it: read as an int it was 0, and such a
// file was asked for.
void TestFileList::listedSizes()
{
    QFETCH(QJsonValue, listed);
    QFETCH(qint64, size);

    TestWorkDir wd;
    FetchFixture f;
    // Through the reply's text, as the printer sends it.
    const QByteArray reply = QJsonDocument(QJsonObject {{"dataList", QJsonArray {QJsonObject {
                                                             {"name", "d.csv"}, {"size", listed}}}}})
                                 .toJson(QJsonDocument::Compact);
    QVERIFY(f.list.receive(QJsonDocument::fromJson(reply).object()));
    QCOMPARE(f.list.dataList(), (QList<FileEntry> {{"d.csv", size}}));
    QTRY_COMPARE(f.fetched.size(), 1);
    QCOMPARE(f.sizes.last(), (QList<FileEntry> {{"d.csv", size}}));
}

// A name that a fetch refused for its size was told then: neither the
// automatic fetch nor a panel's asks for it again on that connection (a
// panel's asks for the rest, or runs not at all), and a new connection
// asks once more.
void TestFileList::refusedForSizeAskedOncePerConnection()
{
    TestWorkDir wd;
    FetchFixture f;
    // The first fetch refuses big.csv by its listing and huge.csv by the
    // size its reply announces, and brings a.csv; b.csv does not come.
    f.during = [&] {
        if (f.fetched.size() == 1) {
            QVERIFY(wd.writeFile(QStringLiteral("config/datafile/a.csv"), "1,2"));
            f.outcome.files = 1;
            f.outcome.bytes = 3;
            f.outcome.refusedForSize = QStringList {"big.csv", "huge.csv"};
        }
    };
    const QJsonObject data {{"dataList", wire({{"big.csv", 4294967296LL}, {"huge.csv", 12}, {"a.csv", 3},
                                               {"b.csv", 3}})}};
    QVERIFY(f.list.receive(data));
    QTRY_COMPARE(f.fetched.size(), 1);
    QCOMPARE(f.fetched.last(), (QStringList {"big.csv", "huge.csv", "a.csv", "b.csv"}));
    QCOMPARE(f.list.missingDataFiles(), (QStringList {"big.csv", "huge.csv", "b.csv"}));
    QCOMPARE(f.list.dataFilesToFetch(), QStringList {"b.csv"});

    f.list.fetch(f.list.missingDataFiles());
    QCOMPARE(f.fetched.size(), 2);
    QCOMPARE(f.fetched.last(), QStringList {"b.csv"});
    f.list.fetch({"huge.csv", "big.csv"});
    QCOMPARE(f.fetched.size(), 2);
    // Neither does the automatic fetch, once the operator has asked.
    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(data));
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched.size(), 2);

    // A new connection tells again.
    f.list.forgetUndelivered();
    QCOMPARE(f.list.dataFilesToFetch(), (QStringList {"big.csv", "huge.csv", "b.csv"}));
    f.list.fetch({"huge.csv"});
    QCOMPARE(f.fetched.size(), 3);
    QCOMPARE(f.fetched.last(), QStringList {"huge.csv"});
}

void TestFileList::fetchRunningMark()
{
    TestWorkDir wd;
    FetchFixture f;
    QList<bool> seen;
    f.during = [&] { seen << DevFileList::isFetchRunning(); };
    QVERIFY(!DevFileList::isFetchRunning());
    f.list.fetch({"a.csv"});
    QCOMPARE(seen, QList<bool> {true});
    QVERIFY(!DevFileList::isFetchRunning());

    // No fetcher call, no mark: a link that is down fetches nothing.
    f.connected = false;
    f.list.fetch({"a.csv"});
    QCOMPARE(seen.size(), 1);
    QVERIFY(!DevFileList::isFetchRunning());
}

void TestFileList::reportFromBeforeAFetchWaitsForTheOperator()
{
    TestWorkDir wd;
    FetchFixture f;
    // Each fetch stores what it fetched, as the fetch dialog does.
    f.during = [&] {
        for (const QString &name : f.fetched.last())
            QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/") + name, "font"));
    };
    // The printer repeats its list with every reply: two reports, both due
    // before the first fetch has brought anything. The later one comes due
    // right after the first fetch and fetches nothing: its dialog would open
    // again the moment the operator closed the first.
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    QVERIFY(f.list.receive(fontReport({"a.ttf", "b.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 1);
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(f.fetched, (QList<QStringList> {{"a.ttf"}}));

    // The operator asks: the next report fetches only what is still missing.
    f.list.resumeAutomaticFetch();
    QVERIFY(f.list.receive(fontReport({"a.ttf", "b.ttf"})));
    QTRY_COMPARE(f.fetched.size(), 2);
    QCOMPARE(f.fetched.last(), QStringList {"b.ttf"});
}

void TestFileList::fetchAtTheRealDelay()
{
    TestWorkDir wd;
    FetchFixture f(FetchFixture::Delay::Real); // the record's own delay
    QVERIFY(f.list.receive(fontReport({"a.ttf"})));
    // Not yet a good while after the report ...
    QVERIFY(passTimers(DevFileList::DefaultFetchDelayMs - 100));
    QCOMPARE(f.fetched, QList<QStringList>());
    // ... then once.
    QTRY_COMPARE(f.fetched.size(), 1);
    QVERIFY(passTimers(DevFileList::DefaultFetchDelayMs));
    QCOMPARE(f.fetched, QList<QStringList> {QStringList {"a.ttf"}});
    QCOMPARE(f.ips, QStringList {"127.0.0.1"});
}

void TestFileList::recordDestroyedBeforeFetch()
{
    TestWorkDir wd;
    QList<QStringList> fetched;
    auto list = std::make_unique<DevFileList>();
    list->setFetchDelay(FastDelayMs);
    list->setPrinterLink([] { return QStringLiteral("127.0.0.1"); }, [] { return true; });
    list->setFileFetcher([&fetched](const QString &, const QList<FileEntry> &listed, int, const FetchBound &) {
        fetched.append(fileNames(listed));
        return FetchOutcome();
    });
    QVERIFY(list->receive(fontReport({"a.ttf"})));
    list.reset();
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(fetched, QList<QStringList>());
}

void TestFileList::addressFromTheLink()
{
    // The program's wiring (HubLink): the address and state of its link, and
    // each reply's "FileList" member handed through the hub to the record.
    FakePrinter printer;
    QVERIFY2(printer.start(), qPrintable(printer.errorString()));
    CommUI::Config config = steadyLinkTiming(100);
    config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    config.discoveryPort = printer.discovery()->port();
    config.linkPort = printer.link()->port();
    CommUI link(config);

    HubFixture f;
    DevFileList *list = f.hub->fileList();
    list->setFetchDelay(FastDelayMs);
    QStringList ips;
    QList<QStringList> fetched;
    list->setFileFetcher([&ips, &fetched](const QString &ip, const QList<FileEntry> &listed, int, const FetchBound &) {
        ips.append(ip);
        fetched.append(fileNames(listed));
        return FetchOutcome();
    });
    HubLink hubLink(f.hub, &link);
    hubLink.connectToLink();

    printer.link()->queueReply(FakeReply::frame({{"FileList", fontReport({"a.ttf", "b.ttf"})}}));
    QVERIFY(link.connectPrinter(QStringLiteral("127.0.0.1")));
    QTRY_COMPARE(fetched, QList<QStringList> {(QStringList {"a.ttf", "b.ttf"})});
    QCOMPARE(ips, QStringList {"127.0.0.1"});

    // After the link closed, a report fetches nothing.
    link.disConnect();
    QTRY_VERIFY(!CommUI::isConnected());
    QVERIFY(list->receive(fontReport({"c.ttf"})));
    QVERIFY(passTimers(2 * FastDelayMs));
    QCOMPARE(fetched.size(), 1);
}

void TestFileList::connectionAskedOfTheLink()
{
    TestWorkDir wd;
    DevFileList list;
    // No link installed: not connected.
    QVERIFY(!list.isPrinterConnected());
    bool connected = true;
    list.setPrinterLink([] { return QStringLiteral("127.0.0.1"); }, [&connected] { return connected; });
    QVERIFY(list.isPrinterConnected());
    // Asked each time, not remembered.
    connected = false;
    QVERIFY(!list.isPrinterConnected());
    list.setPrinterLink({}, {});
    QVERIFY(!list.isPrinterConnected());
}

MARKHOST_TEST_MAIN(TestFileList)
#include "tst_filelist.moc"
