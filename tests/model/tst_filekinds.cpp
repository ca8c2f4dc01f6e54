// Where a file named by the printer is stored: the table of kinds, the
// storing rule (one ".", the extension in exact case, or the report folder),
// the one name check that both the fetch and the file list's automatic
// fetch apply before a name is asked for, the largest file of each kind
// that a fetch may store (what the program reads of that kind, a bound of
// their own for fonts and reports), and the bytes a size in the printer's
// file list stands for.
#include "TestMain.h"

#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "message/PictureFile.h"
#include "model/FileEntry.h"
#include "model/FileKinds.h"
#include "model/JsonText.h"
#include "model/WorkPaths.h"

#include <QDir>

#include <limits>

Q_DECLARE_METATYPE(FileKinds::Kind)

namespace {

// A folder as the rules give it, without "./", for comparison; "-" for none.
QString shown(const QString &folder)
{
    return folder.isEmpty() ? QStringLiteral("-") : QDir::cleanPath(folder);
}

// A name of exactly `bytes` bytes of UTF-8 ending in ".csv": three-byte
// characters, then ASCII to make up the rest.
QString csvNameOfBytes(int bytes)
{
    const int body = bytes - 4;
    return QString(body / 3, QChar(0x6570)) + QString(body % 3, QLatin1Char('x')) + QStringLiteral(".csv");
}

} // namespace

class TestFileKinds : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void rules_data();
    void rules();
    void everyExtensionOfTheTable_data();
    void everyExtensionOfTheTable();
    void foldersFollowTheLayout();
    void listedKibibytes_data();
    void listedKibibytes();
};

void TestFileKinds::cleanup()
{
    WorkPaths::setCurrent(WorkPaths());
}

void TestFileKinds::rules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reportMode");
    QTest::addColumn<QString>("stored");  // storing rule alone
    QTest::addColumn<QString>("fetched"); // the whole name check

    const QString none = QStringLiteral("-");
    QTest::newRow("font") << "a.ttf" << false << "userdata/fonts" << "userdata/fonts";
    QTest::newRow("picture") << "p.bmp" << false << "config/picture" << "config/picture";
    QTest::newRow("message") << "m.msg" << false << "config/mesg" << "config/mesg";
    QTest::newRow("data file") << "daily.csv" << false << "config/datafile" << "config/datafile";
    QTest::newRow("data file, report mode") << "daily.csv" << true << "config/report" << "config/report";
    QTest::newRow("picture, report mode") << "x.bmp" << true << "config/report" << "config/report";
    QTest::newRow("unknown extension, report mode") << "a.exe" << true << "config/report" << "config/report";
    QTest::newRow("Chinese name") << "数据.csv" << false << "config/datafile" << "config/datafile";

    QTest::newRow("upper-case extension") << "A.TTF" << false << none << none;
    QTest::newRow("mixed-case extension") << "b.Csv" << false << none << none;
    QTest::newRow("two dots") << "a.b.ttf" << false << none << none;
    QTest::newRow("two dots, report mode") << "a.b.ttf" << true << none << none;
    QTest::newRow("no dot") << "noext" << false << none << none;
    QTest::newRow("no dot, report mode") << "noext" << true << none << none;
    QTest::newRow("empty extension") << "a." << false << none << none;
    QTest::newRow("empty extension, report mode") << "a." << true << none << none;
    QTest::newRow("empty name") << ".csv" << false << none << none;
    QTest::newRow("empty name, report mode") << ".csv" << true << none << none;
    QTest::newRow("dot alone, report mode") << "." << true << none << none;
    QTest::newRow("unknown extension") << "a.exe" << false << none << none;
    QTest::newRow("empty") << "" << false << none << none;

    // Two parts and a known extension: only the plain-name rule refuses them.
    QTest::newRow("backslash") << "sub\\x.csv" << false << "config/datafile" << none;
    QTest::newRow("colon") << "a:b.csv" << false << "config/datafile" << none;
    QTest::newRow("slash, report mode") << "sub/x.csv" << true << "config/report" << none;
    QTest::newRow("control character") << "a\tb.csv" << false << "config/datafile" << none;
    QTest::newRow("parent, backslash") << "..\\x.csv" << false << none << none;

    QTest::newRow("255 bytes") << csvNameOfBytes(255) << false << "config/datafile" << "config/datafile";
    QTest::newRow("256 bytes") << csvNameOfBytes(256) << false << "config/datafile" << none;
    QTest::newRow("256 bytes, report mode") << csvNameOfBytes(256) << true << "config/report" << none;
}

void TestFileKinds::rules()
{
    QFETCH(QString, name);
    QFETCH(bool, reportMode);
    QFETCH(QString, stored);
    QFETCH(QString, fetched);

    QCOMPARE(shown(FileKinds::storingFolder(name, reportMode)), stored);
    QCOMPARE(shown(FileKinds::fetchFolder(name, reportMode)), fetched);
}

void TestFileKinds::everyExtensionOfTheTable_data()
{
    QTest::addColumn<FileKinds::Kind>("kind");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<qint64>("bound"); // the largest file fetched by an extension of the kind

    // The message, picture and data-file readers refuse larger files whole.
    QTest::newRow("messages") << FileKinds::Kind::Message << QStringList {"msg"} << "config/mesg" << MaxJsonFileSize;
    QTest::newRow("pictures") << FileKinds::Kind::Picture << QStringList {"bmp"} << "config/picture"
                              << PictureFile::MaxBytes;
    // Read whatever their size: a bound against a printer filling the disk.
    QTest::newRow("fonts") << FileKinds::Kind::Font << QStringList {"ttf", "ttc", "otf", "pfb", "pfm", "pfa", "bdf"}
                           << "userdata/fonts" << FileKinds::kMaxFontBytes;
    QTest::newRow("data files") << FileKinds::Kind::DataFile << QStringList {"txt", "csv", "xlsx"}
                                << "config/datafile" << ComDatabase::MaxFileSize;
}

void TestFileKinds::everyExtensionOfTheTable()
{
    QFETCH(FileKinds::Kind, kind);
    QFETCH(QStringList, extensions);
    QFETCH(QString, folder);
    QFETCH(qint64, bound);

    QCOMPARE(FileKinds::extensions(kind), extensions);
    QCOMPARE(shown(FileKinds::folder(kind)), folder);
    // Reports have a bound of their own; a name stored nowhere is never
    // fetched.
    const qint64 report = FileKinds::kMaxReportBytes;
    QStringList patterns;
    for (const QString &ext : extensions) {
        patterns.append("*." + ext);
        QCOMPARE(shown(FileKinds::fetchFolder("f." + ext, false)), folder);
        QCOMPARE(shown(FileKinds::fetchFolder("f." + ext.toUpper(), false)), QStringLiteral("-"));
        QCOMPARE(shown(FileKinds::fetchFolder("f." + ext, true)), QStringLiteral("config/report"));
        QCOMPARE(FileKinds::fetchBound("f." + ext, false), bound);
        QCOMPARE(FileKinds::fetchBound("f." + ext.toUpper(), false), qint64(0));
        QCOMPARE(FileKinds::fetchBound("f.g." + ext, false), qint64(0));
        QCOMPARE(FileKinds::fetchBound("f." + ext, true), report);
        QCOMPARE(FileKinds::fetchBound("f." + ext.toUpper(), true), report);
        QCOMPARE(FileKinds::fetchBound("f.g." + ext, true), qint64(0));
    }
    QCOMPARE(FileKinds::patterns(kind), patterns);
}

void TestFileKinds::foldersFollowTheLayout()
{
    WorkPaths moved;
    moved.mesgDir = QStringLiteral("moved/mesg");
    moved.pictureDir = QStringLiteral("moved/picture");
    moved.fontDir = QStringLiteral("moved/fonts");
    moved.dataFileDir = QStringLiteral("moved/data");
    moved.reportDir = QStringLiteral("moved/report");
    WorkPaths::setCurrent(moved);

    QCOMPARE(FileKinds::fetchFolder("m.msg", false), moved.mesgDir);
    QCOMPARE(FileKinds::fetchFolder("p.bmp", false), moved.pictureDir);
    QCOMPARE(FileKinds::fetchFolder("a.ttf", false), moved.fontDir);
    QCOMPARE(FileKinds::fetchFolder("d.csv", false), moved.dataFileDir);
    QCOMPARE(FileKinds::fetchFolder("d.csv", true), moved.reportDir);
    // Fetched messages and data files land where the message and data-file
    // records look for them.
    QCOMPARE(FileKinds::folder(FileKinds::Kind::Message), ComMesg::mesgDir());
    QCOMPARE(FileKinds::folder(FileKinds::Kind::DataFile), ComDatabase::dataDir());
    WorkPaths::setCurrent(WorkPaths());
    QCOMPARE(FileKinds::folder(FileKinds::Kind::Message), ComMesg::mesgDir());
    QCOMPARE(FileKinds::folder(FileKinds::Kind::DataFile), ComDatabase::dataDir());
}

void TestFileKinds::listedKibibytes_data()
{
    // A size as the printer lists it (KiB, a part KiB dropped or counted
    // whole), and the fewest and most bytes of a file so listed.
    QTest::addColumn<qint64>("listed");
    QTest::addColumn<qint64>("least");
    QTest::addColumn<qint64>("most");
    const qint64 largest = std::numeric_limits<qint64>::max();
    QTest::newRow("below 0") << qint64(-5) << qint64(0) << qint64(1023);
    QTest::newRow("0") << qint64(0) << qint64(0) << qint64(1023);
    QTest::newRow("1") << qint64(1) << qint64(1) << qint64(2047);
    QTest::newRow("4096") << qint64(4096) << qint64(4095 * 1024 + 1) << qint64(4097 * 1024 - 1);
    // 4 MiB and one byte, its part KiB counted whole.
    QTest::newRow("4097") << qint64(4097) << qint64(4 * 1024 * 1024 + 1) << qint64(4098 * 1024 - 1);
    QTest::newRow("largest") << largest << largest << largest;
    QTest::newRow("largest whole KiB") << largest / 1024 << (largest / 1024 - 1) * 1024 + 1 << largest;
}

void TestFileKinds::listedKibibytes()
{
    QFETCH(qint64, listed);
    QFETCH(qint64, least);
    QFETCH(qint64, most);
    QCOMPARE(listedBytesAtLeast(listed), least);
    QCOMPARE(listedBytesAtMost(listed), most);
}

MARKHOST_TEST_MAIN(TestFileKinds)
#include "tst_filekinds.moc"
