// Why a file could not be written or read, in the program's words, the file
// named once: each error as the system reports it, met for real (a full
// disk and a read-only disk mounted for the test's thread, a folder without
// permission, the file-size limit, a name too long, a missing folder, a
// folder in the file's place), through the one way files are written, the
// event log's writer, the reading of JSON files and a refused file kept
// aside.
#include "EventLogLines.h"
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "TestMain.h"

#include "model/ComJsonFile.h"
#include "model/EventLog.h"
#include "model/FileReason.h"
#include "model/RefusedFile.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// How a test makes a folder fail.
enum class Fault {
    Full,
    ReadOnly,
    NoPermission,
    FileSizeLimit, // the process's file-size limit, as a disk that takes no larger file
    None,          // the folder as it is: the path alone fails
};

const QString kFolder = QStringLiteral("out");

// The fault on kFolder while it lives; a row that cannot have it is skipped.
class Faulted
{
public:
    explicit Faulted(Fault fault)
    {
        switch (fault) {
        case Fault::Full:
            m_folder = std::make_unique<FolderFault>(kFolder, FolderFault::Kind::Full);
            break;
        case Fault::ReadOnly:
            m_folder = std::make_unique<FolderFault>(kFolder, FolderFault::Kind::ReadOnly);
            break;
        case Fault::NoPermission:
            m_folder = std::make_unique<FolderFault>(kFolder, FolderFault::Kind::NoPermission);
            break;
        case Fault::FileSizeLimit:
            m_limit = std::make_unique<FileSizeLimit>(16);
            break;
        case Fault::None:
            break;
        }
    }
    bool isHeld() const { return m_folder ? m_folder->isHeld() : !m_limit || m_limit->isHeld(); }
    QString whyNot() const { return m_folder ? m_folder->whyNot() : QStringLiteral("no file-size limit"); }

private:
    std::unique_ptr<FolderFault> m_folder;
    std::unique_ptr<FileSizeLimit> m_limit;
};

#define HOLD_FAULT(faulted)                                   \
    do {                                                      \
        if (!(faulted).isHeld())                              \
            QSKIP(qPrintable((faulted).whyNot()));            \
    } while (false)

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFileReason : public QObject
{
    Q_OBJECT
private slots:
    void wordsOfEachError_data();
    void wordsOfEachError();
    void systemTextsKnown();
    void writeFailsInWords_data();
    void writeFailsInWords();
    void readFailsInWords_data();
    void readFailsInWords();
    void refusedFileLeftInPlaceSaysWhy();
};

void TestFileReason::wordsOfEachError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("words");

    QTest::newRow("no space") << ENOSPC << "磁盘空间不足";
    QTest::newRow("quota used up") << EDQUOT << "磁盘配额已用完";
    QTest::newRow("read-only") << EROFS << "磁盘为只读";
    QTest::newRow("no permission") << EACCES << "没有权限";
    QTest::newRow("not permitted") << EPERM << "没有权限";
    QTest::newRow("too large") << EFBIG << "文件超出系统允许的大小";
    QTest::newRow("name too long") << ENAMETOOLONG << "文件名或路径过长";
    QTest::newRow("not found") << ENOENT << "文件或文件夹不存在";
    QTest::newRow("a file on the way") << ENOTDIR << "路径中有一项不是文件夹";
    QTest::newRow("a folder") << EISDIR << "该名称是一个文件夹";
    QTest::newRow("too many open files") << EMFILE << "打开的文件过多";
    QTest::newRow("input/output") << EIO << "磁盘读写出错";
    QTest::newRow("busy") << ETXTBSY << "文件正被占用";
    QTest::newRow("nothing known") << 0 << "原因不明";
    // Anything else: the program's words first, then the system's.
    QTest::newRow("another") << EXDEV << "系统错误 (" + QString::fromLocal8Bit(std::strerror(EXDEV)) + ")";
}

void TestFileReason::wordsOfEachError()
{
    QFETCH(int, code);
    QFETCH(QString, words);
    QCOMPARE(FileReason::ofCode(code), words);
}

// The text Qt keeps of a failed call names its errno value; a text of none
// names none.
void TestFileReason::systemTextsKnown()
{
    for (const int code : {ENOSPC, EROFS, EACCES, EFBIG, ENAMETOOLONG, ENOENT, EISDIR, EXDEV})
        QCOMPARE(FileReason::codeOfText(qt_error_string(code)), code);
    QCOMPARE(FileReason::codeOfText(QStringLiteral("Unknown error")), 0);
    QCOMPARE(FileReason::codeOfText(QStringLiteral("Existing file out/a.json is not writable")), 0);
    QCOMPARE(FileReason::codeOfText(QString()), 0);
}

void TestFileReason::writeFailsInWords_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("name"); // of the file written in kFolder
    QTest::addColumn<bool>("existing"); // an older file of the name is there
    QTest::addColumn<QString>("words");

    const QString full = QStringLiteral("磁盘空间不足");
    const QString readOnly = QStringLiteral("磁盘为只读");
    const QString denied = QStringLiteral("没有权限");
    QTest::newRow("a full disk") << Fault::Full << "a.json" << false << full;
    QTest::newRow("a full disk, an older file") << Fault::Full << "a.json" << true << full;
    QTest::newRow("a read-only disk") << Fault::ReadOnly << "a.json" << false << readOnly;
    // Qt refuses an existing file it cannot write in words of its own that
    // name it again.
    QTest::newRow("a read-only disk, an older file") << Fault::ReadOnly << "a.json" << true << readOnly;
    QTest::newRow("no permission") << Fault::NoPermission << "a.json" << false << denied;
    QTest::newRow("no permission, an older file") << Fault::NoPermission << "a.json" << true << denied;
    QTest::newRow("too large") << Fault::FileSizeLimit << "a.json" << false << "文件超出系统允许的大小";
    // Longer than the 255 bytes a name may have.
    QTest::newRow("a name too long") << Fault::None << QString(300, QLatin1Char('n')) + ".json" << false
                                     << "文件名或路径过长";
    QTest::newRow("no such folder") << Fault::None << "gone/a.json" << false << "文件或文件夹不存在";
    QTest::newRow("a folder of the name") << Fault::None << "folder" << false << "该名称是一个文件夹";
}

// A write that fails says which file and why, in words, the file named
// once, through WholeFile, ComJsonFile and the event log's writer alike;
// the older file stays as it was.
void TestFileReason::writeFailsInWords()
{
    QFETCH(Fault, fault);
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(QString, words);

    TestWorkDir wd;
    QVERIFY(wd.mkpath(kFolder + "/folder/inside"));
    const QString path = kFolder + QLatin1Char('/') + name;
    const QByteArray older("{\"older\": 1}\n");
    if (existing)
        QVERIFY(wd.writeFile(path, older));
    const QString logPath = kFolder + QStringLiteral("/EventLog.log");
    const QByteArray bytes = "{\"text\": \"" + QByteArray(300, 'x') + "\"}\n";

    // The event log's own file, where the whole folder fails.
    const bool logFails = fault != Fault::None;
    QString error;
    QString composed;
    WholeFile file(path);
    {
        Faulted faulted(fault);
        HOLD_FAULT(faulted);
        QVERIFY(!WholeFile::write(path, bytes, &error));
        QVERIFY(!ComJsonFile::writeJsonFile(kFolder, path, QJsonObject {{"text", QString(300, 'x')}}, &composed));
        QVERIFY(!(file.open() && file.write(bytes) && file.commit()));
        if (logFails)
            QVERIFY(!appendEventLogAt(logPath, QDateTime::currentDateTime(), QStringLiteral("event")));
    }
    QCOMPARE(error, QStringLiteral("无法写入文件 ") + path + QStringLiteral(": ") + words);
    QCOMPARE(error.count(QFileInfo(name).fileName()), 1);
    QCOMPARE(composed, error);
    QCOMPARE(file.errorString(), error);
    QCOMPARE(file.systemError(), words);
    QCOMPARE(wd.readFile(path), existing ? older : QByteArray());
    if (!logFails)
        return;

    // The event's line waits in memory, its log told by its path and why.
    QCOMPARE(UnwrittenFiles::instance().files(), (QList<UnwrittenFiles::File> {{logPath, words}}));
    UnwrittenFiles::instance().retry();
    QCOMPARE(UnwrittenFiles::instance().files(), QList<UnwrittenFiles::File>());
}

void TestFileReason::readFailsInWords_data()
{
    QTest::addColumn<QString>("name"); // in kFolder
    QTest::addColumn<QString>("words");

    QTest::newRow("no permission") << "a.json" << "没有权限";
    QTest::newRow("not there") << "gone.json" << "文件或文件夹不存在";
    QTest::newRow("a folder") << "folder" << "该名称是一个文件夹";
}

// A file that cannot be read says why, in words.
void TestFileReason::readFailsInWords()
{
    QFETCH(QString, name);
    QFETCH(QString, words);

    TestWorkDir wd;
    QVERIFY(wd.mkpath(kFolder + "/folder"));
    QVERIFY(wd.writeFile(kFolder + "/a.json", "{\"Sample\": {}}"));
    const QString path = kFolder + QLatin1Char('/') + name;
    FolderFault denied(kFolder, FolderFault::Kind::NoPermission);
    if (!denied.isHeld())
        QSKIP(qPrintable(denied.whyNot()));
    QVERIFY(denied.unreadable(kFolder + "/a.json"));
    QJsonObject member;
    QString fault;
    QVERIFY(!ComJsonFile::readJsonMember(path, QStringLiteral("Sample"), member, nullptr, nullptr, nullptr, &fault));
    QCOMPARE(fault, words);
}

// A refused file that cannot be moved aside on a read-only disk stays, and
// the event log says why in words.
void TestFileReason::refusedFileLeftInPlaceSaysWhy()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    QVERIFY(wd.writeFile(kFolder + "/a.json", "{"));
    {
        FolderFault readOnly(kFolder, FolderFault::Kind::ReadOnly);
        if (!readOnly.isHeld())
            QSKIP(qPrintable(readOnly.whyNot()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be kept aside"));
        QVERIFY(!RefusedFile::keep(kFolder + "/a.json", "damaged", "the defaults hold", "文件不完整"));
    }
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith("_a.json damaged: the defaults hold; the file is left as it is, as it cannot be "
                                     "kept as a.json.bad: 磁盘为只读 (文件不完整)"),
             qPrintable(events.first()));
}

MARKHOST_TEST_MAIN(TestFileReason)
#include "tst_filereason.moc"
