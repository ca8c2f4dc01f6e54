// The program's folders come from one place: with the whole layout moved,
// every reader and writer of a profile, message, data file, font or the
// event log follows it, and nothing lands in the default folders.
#include "TestMain.h"

#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/EventLog.h"
#include "model/WorkPaths.h"

#include <QDir>
#include <QJsonArray>

class TestWorkPaths : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyUserFollowsTheLayout();
};

void TestWorkPaths::cleanup()
{
    WorkPaths::setCurrent(WorkPaths());
}

void TestWorkPaths::everyUserFollowsTheLayout()
{
    TestWorkDir wd;
    WorkPaths moved;
    moved.profileDir = QStringLiteral("moved/profile");
    moved.mesgDir = QStringLiteral("moved/mesg");
    moved.dataFileDir = QStringLiteral("moved/data");
    moved.fontDir = QStringLiteral("moved/fonts");
    moved.eventLogFile = QStringLiteral("moved/events.log");
    WorkPaths::setCurrent(moved);
    QCOMPARE(ComJsonFile::profileDir(), moved.profileDir);
    QCOMPARE(ComMesg::mesgDir(), moved.mesgDir);

    // A record writes its defaults into the profile folder.
    DevMisc misc;
    QVERIFY(QFile::exists(wd.filePath("moved/profile/Misc.json")));

    // A message document keeps its working copy with the profiles and its
    // files in the message folder.
    ComMesg mesg;
    QVERIFY(mesg.saveAs(QStringLiteral("lot")));
    QVERIFY(QFile::exists(wd.filePath("moved/mesg/lot.msg")));
    QVERIFY(QFile::exists(wd.filePath("moved/profile/Mesg.json")));

    // The event log.
    appendEventLog(QStringLiteral("moved"));
    QVERIFY(wd.readFile("moved/events.log").endsWith("_moved\n"));

    // A data file is looked up in the data-file folder.
    QVERIFY(wd.writeFile("moved/data/rows.csv", "a,b\n1,2\n3,4\n"));
    QObject owner;
    int rows = 0;
    int columns = 0;
    QCOMPARE(ComDatabase::instance(&owner)->checkFile(QStringLiteral("rows.csv"), &rows, &columns),
             int(ComDatabase::FileOk));
    QCOMPARE(rows, 3);

    // The file list counts a font as present in the font folder and fetches
    // only the missing one.
    QVERIFY(wd.writeFile("moved/fonts/have.ttf", "font"));
    DevFileList list;
    list.setFetchDelay(0);
    list.setPrinterLink([] { return QStringLiteral("127.0.0.1"); }, [] { return true; });
    QStringList fetched;
    list.setFileFetcher([&fetched](const QString &, const QList<FileEntry> &files, int, const FetchBound &) {
        fetched += fileNames(files);
        return FetchOutcome();
    });
    const QJsonArray fonts {QJsonObject {{"name", "have.ttf"}, {"size", 4}},
                            QJsonObject {{"name", "need.ttf"}, {"size", 4}}};
    QVERIFY(list.receive({{"fontList", fonts}}));
    QTRY_COMPARE(fetched, QStringList {"need.ttf"});

    // Nothing went to the default folders.
    QVERIFY(!QDir(wd.filePath("config")).exists());
    QVERIFY(!QDir(wd.filePath("userdata")).exists());
}

MARKHOST_TEST_MAIN(TestWorkPaths)
#include "tst_workpaths.moc"
