// Every file the program writes, on a full disk (played by the process's
// file-size limit): the old file stays whole, the failure is reported, no
// new file is left beside it, and the next write, with room again, goes
// through. A writer that keeps what it could not write in memory stands
// among the unwritten files, whose retry writes it once there is room; a
// one-shot write whose caller tells the operator (who makes it again) does
// not. The fetch dialog, the simulated printer's stored files and the
// credential tool are tried in their own folders' tests.
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "devparam/DateTimeCodeDefaults.h"
#include "devparam/ElementRenderer.h"
#include "devparam/RenderPeerList.h"
#include "message/ComMZint.h"
#include "message/ComMesg.h"
#include "model/ComEncoder.h"
#include "model/EventLog.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "service/Credentials.h"
#include "service/LogoImport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

// One try at the write; true when the writer says it wrote, reason (where
// the writer gives one) when not.
using Attempt = std::function<bool(QString *reason)>;
// Builds the writer before the limit (reading what it reads), and gives
// the attempt, which may be made more than once.
using Prepare = std::function<Attempt()>;

// Below every new content, above none of the old ones that matter.
constexpr rlim_t kLimit = 16;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether a writer's entry among the unwritten files names path.
bool unwritten(const QString &path)
{
    for (const UnwrittenFiles::File &file : UnwrittenFiles::instance().files()) {
        if (QFileInfo(file.path).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
            return true;
    }
    return false;
}

QStringList entriesBeside(const QString &path)
{
    return QDir(QFileInfo(path).path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

Q_DECLARE_METATYPE(Prepare)

class TestFileWriters : public QObject
{
    Q_OBJECT
private slots:
    void fullDiskLeavesTheOldFile_data();
    void fullDiskLeavesTheOldFile();
};

void TestFileWriters::fullDiskLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("path");     // the file written
    QTest::addColumn<QByteArray>("old");   // what it holds before
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<bool>("namesFile");   // the failure comes with a reason naming the file
    QTest::addColumn<bool>("kept");        // in memory and among the unwritten files

    // A record's profile file, through a printer's reply that changes it.
    QTest::newRow("record profile")
        << "config/profile/Encoder.json" << QByteArray("{\"Encoder\": {\"insideSpeed\": 30}}\n")
        << Prepare([] {
               auto record = std::make_shared<ComEncoder>();
               auto failed = std::make_shared<QSignalSpy>(record.get(), &ComJsonFile::saveFailed);
               return Attempt([record, failed](QString *reason) {
                   const int before = failed->count();
                   record->receive(QJsonObject {{"insideSpeed", 45}});
                   if (failed->count() == before)
                       return true;
                   *reason = failed->constLast().at(0).toString();
                   return false;
               });
           })
        << true << true;
    // The editor's "保存" and a reply's message both write through it.
    QTest::newRow("message file")
        << "config/mesg/lot.msg" << QByteArray("{\"Mesg\": {\"fileName\": \"lot.msg\"}}\n") << Prepare([] {
               return Attempt([](QString *reason) {
                   const QJsonObject text {{"mtype", 0}, {"text", "LOT 7"}};
                   return ComMesg::writeMesgFile(
                       "lot", {{"fileName", "lot.msg"}, {"modules", QJsonArray {text}}}, reason);
               });
           })
        << true << false;
    // The file the factory secrets would come back from, were it cut.
    QTest::newRow("credentials")
        << "config/profile/Credentials.json" << QByteArray("{\"Credentials\": {}}\n") << Prepare([] {
               return Attempt([](QString *reason) { return Credentials().save(reason); });
           })
        << true << false;
    QTest::newRow("date/time code defaults")
        << "config/profile/DateTimeCodeDefaults.json" << QByteArray("{\"DateTimeCodeDefaults\": {}}\n")
        << Prepare([] {
               return Attempt([](QString *reason) {
                   return DateTimeCodeDefaults::save("month", {"A", "B", "C"}, reason);
               });
           })
        << true << false;
    QTest::newRow("render peer list")
        << "config/profile/RenderService.json"
        << QByteArray("{\"RenderService\": {\"allowedPeers\": [\"loopback\"]}}\n") << Prepare([] {
               auto list = std::make_shared<RenderPeerList>();
               return Attempt([list](QString *) { return list->rememberPrinter("127.0.0.9"); });
           })
        << false << true;
    QTest::newRow("event log") << "config/EventLog.log" << QByteArray("2024-01-01 00:00:00_old\n") << Prepare([] {
        return Attempt([](QString *) {
            return appendEventLogAt("config/EventLog.log", QDateTime::currentDateTime(), "new event");
        });
    }) << false << true;
    QTest::newRow("logo import") << "icon/startLogo.png" << QByteArray("old logo") << Prepare([] {
        // A picture the start would show: the import judges it first.
        QDir().mkpath("stick");
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(Qt::darkRed);
        logo.save("stick/logo", "PNG");
        return Attempt([](QString *) { return importLogo("stick", "icon/startLogo.png") == LogoImportResult::Imported; });
    }) << false << false;
    QTest::newRow("barcode image") << "out/symbol.bmp" << QByteArray("old symbol") << Prepare([] {
        auto symbol = std::make_shared<ComMZint>();
        symbol->setText("ABC-1234567");
        symbol->render();
        return Attempt([symbol](QString *) { return symbol->saveImage("out/symbol.bmp"); });
    }) << false << false;
    // A trace: its writer tells nobody, and the next bitmap tries again; what
    // it wrote shows in the file only.
    QTest::newRow("render side file") << "out/output2.bmp" << QByteArray("old bitmap") << Prepare([] {
        auto renderer = std::make_shared<ElementRenderer>("out/output2.bmp");
        return Attempt([renderer](QString *) {
            QByteArray reply;
            const QByteArray request = QJsonDocument(QJsonObject {{"mtype", 0}, {"text", "A"}}).toJson();
            return renderer->reply(1, request, reply) && fileBytes("out/output2.bmp").startsWith("BM");
        });
    }) << false << false;
}

void TestFileWriters::fullDiskLeavesTheOldFile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, old);
    QFETCH(Prepare, prepare);
    QFETCH(bool, namesFile);
    QFETCH(bool, kept);

    TestWorkDir wd;
    QVERIFY(wd.writeFile(path, old));
    const Attempt attempt = prepare();
    QCOMPARE(fileBytes(path), old);
    const QStringList before = entriesBeside(path);

    QString reason;
    bool written = true;
    {
        FileSizeLimit limit(kLimit);
        QVERIFY(limit.isHeld());
        written = attempt(&reason);
    }
    QVERIFY(!written);
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(entriesBeside(path), before);
    if (namesFile) {
        QVERIFY2(reason.contains(path), qPrintable(reason));
        QVERIFY2(reason.endsWith(FileReason::ofCode(EFBIG)), qPrintable(reason));
    }
    QCOMPARE(unwritten(path), kept);

    // Room again: what stays in memory is written with no new attempt.
    UnwrittenFiles::instance().retry();
    QCOMPARE(fileBytes(path) != old, kept);
    QVERIFY(!unwritten(path));
    QCOMPARE(entriesBeside(path), before);

    // And the same writer writes the file whole.
    reason.clear();
    QVERIFY2(attempt(&reason), qPrintable(reason));
    QVERIFY(fileBytes(path) != old);
    QVERIFY(fileBytes(path).size() > int(kLimit));
    QCOMPARE(entriesBeside(path), before);
}

MARKHOST_TEST_MAIN(TestFileWriters)
#include "tst_filewriters.moc"
