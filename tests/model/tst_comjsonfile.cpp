// The record base: readers and their tolerances, the profile file, receive().
#include "TestMain.h"

#include "EventLogLines.h"
#include "FifoHangGuard.h"
#include "FileSizeLimit.h"
#include "FileStamp.h"
#include "SignalLog.h"
#include "model/ComJsonFile.h"
#include "model/FileReason.h"
#include "model/JsonText.h"
#include "model/UnwrittenFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <cerrno>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A settings record with one field of every flagged kind.
class SampleRecord : public ComJsonFile
{
public:
    explicit SampleRecord(bool empty = false, QObject *parent = nullptr)
        : ComJsonFile(parent), m_empty(empty)
    {
        load();
    }

    QString name() const override { return QStringLiteral("Sample"); }

    bool fromJson(const QJsonObject &obj) override
    {
        if (obj.isEmpty())
            return false;
        bool r = false;
        r = updateInt(obj.value("count"), count) || r;
        r = updateFloat(obj.value("speed"), speed) || r;
        r = updateDouble(obj.value("ratio"), ratio) || r;
        r = updateBool(obj.value("on"), on) || r;
        r = updateString(obj.value("label"), label) || r;
        return r;
    }

    QJsonObject toJson(bool all) override
    {
        wholeBuilds += all ? 1 : 0;
        QJsonObject o;
        if (m_empty)
            return o;
        if (all || count.changed) o.insert("count", count.value);
        if (all || speed.changed) o.insert("speed", speed.value);
        if (all || ratio.changed) o.insert("ratio", ratio.value);
        if (all || on.changed) o.insert("on", on.value);
        if (all || label.changed) o.insert("label", label.value);
        return o;
    }

    void setAllChanged(bool v) override
    {
        count.changed = speed.changed = ratio.changed = on.changed = label.changed = v;
    }
    void setAllUpdated(bool v) override
    {
        count.updated = speed.updated = ratio.updated = on.updated = label.updated = v;
    }

    // What reading the record's file takes; none by default.
    const JsonBudget *fileBudget() const override { return budget; }
    const JsonBudget *budget = nullptr;

    IntField count {5};
    FloatField speed {10.0f};
    DoubleField ratio {1.0};
    BoolField on {false};
    StringField label {QStringLiteral("abc")};
    // toJson(true) so far: the record built whole, as its file is.
    int wholeBuilds = 0;

private:
    bool m_empty = false;
};

QByteArray profileBytes(const QString &name)
{
    QFile f(ComJsonFile::profileDir() + "/" + name + ".json");
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

const QString kSamplePath = QStringLiteral("config/profile/Sample.json");

// How the event log's line of a Sample.json kept aside as damaged ends,
// for why it was.
QString keptAsideEvent(const QString &reason)
{
    return QStringLiteral("_Sample.json damaged: the defaults hold; the damaged file is kept as Sample.json.bad (")
           + reason + QLatin1Char(')');
}

// The profile file of a SampleRecord with its defaults.
const QByteArray kDefaultBytes = "{\n"
                                 "    \"Sample\": {\n"
                                 "        \"count\": 5,\n"
                                 "        \"label\": \"abc\",\n"
                                 "        \"on\": false,\n"
                                 "        \"ratio\": 1,\n"
                                 "        \"speed\": 10\n"
                                 "    }\n"
                                 "}\n";

// What happens to a profile file between two saves of its record.
using Meanwhile = std::function<void(TestWorkDir &)>;

// What is done to a record before a reply reaches it.
using RecordStep = std::function<void(SampleRecord &)>;

} // namespace

Q_DECLARE_METATYPE(Meanwhile)
Q_DECLARE_METATYPE(RecordStep)

class TestComJsonFile : public QObject
{
    Q_OBJECT
private slots:
    void intReader_data();
    void intReader();
    void floatReader_data();
    void floatReader();
    void doubleReader_data();
    void doubleReader();
    void boolAndStringReaders();

    void defaultFileHasExactBytes();
    void damagedOrForeignFileReplaced_data();
    void damagedOrForeignFileReplaced();
    void oversizedFileReplaced();
    void noRegularFileReplaced_data();
    void noRegularFileReplaced();
    void missingFileWrittenWithoutATrace();
    void damagedFileThatCannotMoveStays();
    void loadedValuesSetUpdatedFlag();
    void profileValueThatDoesNotFit_data();
    void profileValueThatDoesNotFit();
    void emptyRecordWritesNoFile();
    void unwritableDirectoryLeavesNoTempFile();
    void receiveEqualValuesDoesNothing();
    void receiveOneChangeSignalsOnceAndRewrites();
    void toJsonObjectClearsChangedFlags();

    void unchangedSaveWritesNothing_data();
    void unchangedSaveWritesNothing();
    void savingWhatWasReadWritesNothing_data();
    void savingWhatWasReadWritesNothing();
    void failedSaveSaysWhy();
    void fullDiskKeepsTheOldFile();
    void defaultFileOnAFullDiskNotLeftBehind();
    void failedSaveWrittenWithoutAnObject();
    void unreadableSaveToldNotRetried();
    void failedWriteKeepsItsBytes();

    void answerToASentChangeIsWritten_data();
    void answerToASentChangeIsWritten();
    void unchangedObjectWithoutASentChangeWritesNothing_data();
    void unchangedObjectWithoutASentChangeWritesNothing();
    void answerWrittenAgainAfterAFailedWrite();
};

void TestComJsonFile::intReader_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QJsonValue>("received");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("warning"); // logged by each reader; empty: none

    const QString none;
    QTest::newRow("fraction over non-zero reads 0") << 7 << QJsonValue(2.5) << true << 0 << none;
    QTest::newRow("fraction over zero is no change") << 0 << QJsonValue(2.5) << false << 0 << none;
    QTest::newRow("equal") << 42 << QJsonValue(42) << false << 42 << none;
    QTest::newRow("new value") << 42 << QJsonValue(-17) << true << -17 << none;
    QTest::newRow("int max") << 0 << QJsonValue(2147483647.0) << true << 2147483647 << none;
    QTest::newRow("int min") << 0 << QJsonValue(-2147483648.0) << true << int(-2147483647 - 1) << none;
    // A number the field cannot hold is refused, not read as 0.
    QTest::newRow("one beyond int max") << 3 << QJsonValue(2147483648.0) << false << 3
                                        << "JSON: refused 2147483648 for an integer";
    QTest::newRow("one below int min") << 3 << QJsonValue(-2147483649.0) << false << 3
                                       << "JSON: refused -2147483649 for an integer";
    QTest::newRow("fraction beyond int max") << 3 << QJsonValue(2147483647.5) << false << 3
                                             << "JSON: refused 2147483647.5 for an integer";
    QTest::newRow("1e39") << 3 << QJsonValue(1e39) << false << 3 << "JSON: refused 1e+39 for an integer";
    QTest::newRow("beyond 64 bits") << 3 << QJsonValue(9223372036854775808.0) << false << 3
                                    << "JSON: refused 9223372036854776000 for an integer";
    QTest::newRow("string ignored") << 3 << QJsonValue("4") << false << 3 << none;
    QTest::newRow("bool ignored") << 3 << QJsonValue(true) << false << 3 << none;
    QTest::newRow("missing member ignored") << 3 << QJsonValue(QJsonValue::Undefined) << false << 3 << none;
    QTest::newRow("null ignored") << 3 << QJsonValue(QJsonValue::Null) << false << 3
                                  << "JSON: refused null for an integer";
    QTest::newRow("array ignored") << 3 << QJsonValue(QJsonArray {1}) << false << 3 << none;
}

void TestComJsonFile::intReader()
{
    QFETCH(int, stored);
    QFETCH(QJsonValue, received);
    QFETCH(bool, result);
    QFETCH(int, after);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    int plain = stored;
    QCOMPARE(ComParentJson::assignInt(received, plain), result);
    QCOMPARE(plain, after);

    IntField field {stored};
    field.changed = true; // readers never touch the changed flag
    QCOMPARE(ComJsonFile::updateInt(received, field), result);
    QCOMPARE(field.value, after);
    QCOMPARE(field.updated, result);
    QVERIFY(field.changed);
}

void TestComJsonFile::floatReader_data()
{
    QTest::addColumn<float>("stored");
    QTest::addColumn<double>("received");
    QTest::addColumn<bool>("result");
    QTest::addColumn<float>("after");
    QTest::addColumn<QString>("warning"); // logged by each reader; empty: none

    const QString none;
    const float floatMax = std::numeric_limits<float>::max();
    QTest::newRow("within tolerance") << 10.0f << 10.00005 << false << 10.0f << none;
    QTest::newRow("below within tolerance") << 10.0f << 9.99995 << false << 10.0f << none;
    QTest::newRow("beyond tolerance") << 10.0f << 10.0002 << true << 10.0002f << none;
    QTest::newRow("below beyond tolerance") << 10.0f << 9.9998 << true << 9.9998f << none;
    QTest::newRow("zero to small") << 0.0f << 0.0002 << true << 0.0002f << none;
    QTest::newRow("beyond int, within float") << 10.0f << 2147483648.0 << true << 2147483648.0f << none;
    QTest::newRow("float max") << 10.0f << double(floatMax) << true << floatMax << none;
    QTest::newRow("minus float max") << 10.0f << -double(floatMax) << true << -floatMax << none;
    QTest::newRow("too small for a float reads 0") << 10.0f << 1e-320 << true << 0.0f << none;
    // Beyond the float range a float would be infinity: refused.
    QTest::newRow("3.5e38") << 10.0f << 3.5e38 << false << 10.0f << "JSON: refused 3.5e+38 for a float";
    QTest::newRow("1e39") << 10.0f << 1e39 << false << 10.0f << "JSON: refused 1e+39 for a float";
    QTest::newRow("-1e39") << 10.0f << -1e39 << false << 10.0f << "JSON: refused -1e+39 for a float";
    QTest::newRow("1e308") << 10.0f << 1e308 << false << 10.0f << "JSON: refused 1e+308 for a float";
    QTest::newRow("infinity") << 10.0f << std::numeric_limits<double>::infinity() << false << 10.0f
                              << "JSON: refused inf for a float";
}

void TestComJsonFile::floatReader()
{
    QFETCH(float, stored);
    QFETCH(double, received);
    QFETCH(bool, result);
    QFETCH(float, after);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    float plain = stored;
    QCOMPARE(ComParentJson::assignFloat(received, plain), result);
    QCOMPARE(plain, after);

    FloatField field {stored};
    QCOMPARE(ComJsonFile::updateFloat(received, field), result);
    QCOMPARE(field.value, after);
    QCOMPARE(field.updated, result);
    // Within the tolerance, the stored value stays exactly as it was.
    if (!result)
        QVERIFY(field.value == stored);
}

void TestComJsonFile::doubleReader_data()
{
    QTest::addColumn<double>("received");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("warning"); // logged by each reader; empty: none

    const QString none;
    QTest::newRow("within tolerance") << 1.0000005 << false << none;
    QTest::newRow("beyond tolerance") << 1.000002 << true << none;
    QTest::newRow("below beyond tolerance") << 0.999998 << true << none;
    QTest::newRow("beyond the float range") << 1e39 << true << none;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << true << none;
    // The JSON parser gives no such number; a value made in memory can hold one.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false
                              << "JSON: refused inf for a number";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << false
                                    << "JSON: refused -inf for a number";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false
                                  << "JSON: refused nan for a number";
}

void TestComJsonFile::doubleReader()
{
    QFETCH(double, received);
    QFETCH(bool, result);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    }
    double plain = 1.0;
    QCOMPARE(ComParentJson::assignDouble(received, plain), result);
    QCOMPARE(plain, result ? received : 1.0);
    DoubleField field {1.0};
    QCOMPARE(ComJsonFile::updateDouble(received, field), result);
    QCOMPARE(field.value, result ? received : 1.0);
    QCOMPARE(field.updated, result);
    QCOMPARE(ComJsonFile::updateDouble(QJsonValue("2.0"), field), false);
}

void TestComJsonFile::boolAndStringReaders()
{
    BoolField b {false};
    QVERIFY(!ComJsonFile::updateBool(QJsonValue("true"), b));
    QVERIFY(!ComJsonFile::updateBool(QJsonValue(1), b));
    QVERIFY(!ComJsonFile::updateBool(QJsonValue(false), b));
    QVERIFY(!b.updated);
    QVERIFY(ComJsonFile::updateBool(QJsonValue(true), b));
    QVERIFY(b.value && b.updated);

    StringField s {QStringLiteral("abc")};
    QVERIFY(!ComJsonFile::updateString(QJsonValue(1), s));
    QVERIFY(!ComJsonFile::updateString(QJsonValue("abc"), s));
    QVERIFY(!s.updated);
    QVERIFY(ComJsonFile::updateString(QJsonValue("ABC"), s)); // case-sensitive
    QCOMPARE(s.value, QStringLiteral("ABC"));
    QVERIFY(s.updated);

    QString plain = "x";
    QVERIFY(ComParentJson::assignString(QJsonValue("中文"), plain));
    QCOMPARE(plain, QStringLiteral("中文"));
    bool pb = true;
    QVERIFY(!ComParentJson::assignBool(QJsonValue(0), pb));
    QVERIFY(pb);
}

void TestComJsonFile::defaultFileHasExactBytes()
{
    TestWorkDir wd;
    QVERIFY(!QDir("config").exists());
    SampleRecord rec;
    // The profile directory is created with its parents at the first save.
    QVERIFY(QDir("config/profile").exists());
    QCOMPARE(profileBytes("Sample"), kDefaultBytes);
    // Only the profile file, no temporary file beside it.
    QCOMPARE(QDir("config/profile").entryList(QDir::Files), QStringList {"Sample.json"});
}

void TestComJsonFile::damagedOrForeignFileReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // what the event log says was wrong, and where

    QTest::newRow("empty file") << QByteArray() << QStringLiteral("文件为空");
    QTest::newRow("not json") << QByteArray("{\"Sample\": {\"count\": 9")
                              << QStringLiteral("文件不完整: 在第 22 字节之后中断");
    QTest::newRow("top level array") << QByteArray("[1,2]") << QStringLiteral("文件不是 JSON 对象");
    QTest::newRow("foreign member") << QByteArray("{\"Other\": {\"count\": 9}}")
                                    << QStringLiteral("文件中没有 \"Sample\" 对象");
    QTest::newRow("member is a number") << QByteArray("{\"Sample\": 9}")
                                        << QStringLiteral("文件中没有 \"Sample\" 对象");
    QTest::newRow("record twice") << QByteArray("{\"Sample\": {\"count\": [9]}, \"Sample\": {\"count\": 9}}")
                                  << QStringLiteral("名称 \"Sample\" 在同一对象中出现两次 (第 28 字节)");
    QTest::newRow("field twice") << QByteArray("{\"Sample\": {\"count\": 9, \"count\": 9}}")
                                 << QStringLiteral("名称 \"count\" 在同一对象中出现两次 (第 25 字节)");
}

// Replaced by the defaults, the file is first kept beside as Sample.json.bad,
// and the event log says so, and why.
void TestComJsonFile::damagedOrForeignFileReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestWorkDir wd;
    QVERIFY(wd.writeFile("config/profile/Sample.json", content));
    QTest::ignoreMessage(QtDebugMsg, "read----------------3");
    SampleRecord rec;
    QCOMPARE(rec.count.value, 5);
    const QJsonDocument doc = QJsonDocument::fromJson(profileBytes("Sample"));
    QCOMPARE(doc.object().value("Sample").toObject().value("count").toInt(), 5);
    QCOMPARE(wd.readFile("config/profile/Sample.json.bad"), content.isNull() ? QByteArray("") : content);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(keptAsideEvent(reason)), qPrintable(events.first()));
}

// A file larger than any the program writes is not even read (a damaged
// working copy of hundreds of megabytes must not stop the program starting).
void TestComJsonFile::oversizedFileReplaced()
{
    TestWorkDir wd;
    const QByteArray valid = "{\"Sample\": {\"count\": 9}}";
    const QByteArray oversized = valid + QByteArray(int(MaxJsonFileSize) + 1 - valid.size(), ' ');
    QVERIFY(wd.writeFile("config/profile/Sample.json", oversized));
    QTest::ignoreMessage(QtDebugMsg, "read----------------3");
    SampleRecord rec;
    QCOMPARE(rec.count.value, 5);
    QCOMPARE(QJsonDocument::fromJson(profileBytes("Sample")).object().value("Sample").toObject().value("count"),
             QJsonValue(5));
    // Kept beside all the same: moved, not read.
    QCOMPARE(wd.readFile("config/profile/Sample.json.bad"), oversized);
}

void TestComJsonFile::noRegularFileReplaced_data()
{
    QTest::addColumn<NoRegularFile>("kind");
    QTest::addColumn<QString>("reason"); // what the event log says was wrong

    // Opened the usual way, a FIFO holds the start until someone writes to
    // it, and a device such as /dev/zero never ends.
    QTest::newRow("a FIFO") << NoRegularFile::Fifo << QStringLiteral("不是普通文件");
    QTest::newRow("a link to a FIFO") << NoRegularFile::LinkToFifo << QStringLiteral("不是普通文件");
    QTest::newRow("a link to a device") << NoRegularFile::LinkToDevice << QStringLiteral("不是普通文件");
    QTest::newRow("a folder") << NoRegularFile::Folder << QStringLiteral("该名称是一个文件夹");
}

// A profile file that is no regular file is neither waited on nor read:
// the defaults hold, and it is moved aside as any damaged file is, with
// the event log saying why.
void TestComJsonFile::noRegularFileReplaced()
{
    QFETCH(NoRegularFile, kind);
    QFETCH(QString, reason);
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config/profile"));
    const QString path = wd.filePath(kSamplePath);
    bool made = false;
    const std::unique_ptr<FifoHangGuard> guard = putNoRegularFile(kind, path, &made);
    QVERIFY(made);
    QTest::ignoreMessage(QtDebugMsg, "read----------------3");
    {
        SampleRecord rec;
        QVERIFY2(!guard || !guard->releasedAReader(), "the record waited for a writer of the FIFO");
        QCOMPARE(rec.count.value, 5);
    }
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    QVERIFY(QFileInfo(path + ".bad").exists() || QFileInfo(path + ".bad").isSymLink());
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(keptAsideEvent(reason)), qPrintable(events.first()));
}

// A missing file is no damage: nothing kept aside, no event.
void TestComJsonFile::missingFileWrittenWithoutATrace()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    SampleRecord rec;
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    QCOMPARE(QDir("config/profile").entryList(QDir::Files), QStringList {"Sample.json"});
    QCOMPARE(eventLogLines(), QStringList());
}

// A damaged file that cannot be moved aside (a folder holds the name) is
// not written over at start: the defaults hold in memory only.
void TestComJsonFile::damagedFileThatCannotMoveStays()
{
    TestWorkDir wd;
    const QByteArray damaged("{\"Sample\": {\"count\": 9");
    QVERIFY(wd.writeFile(kSamplePath, damaged));
    QVERIFY(wd.writeFile(kSamplePath + ".bad/inside", "x"));
    QTest::ignoreMessage(QtDebugMsg, "read----------------3");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be kept aside"));
    SampleRecord rec;
    QCOMPARE(rec.count.value, 5);
    QCOMPARE(wd.readFile(kSamplePath), damaged);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith("_Sample.json damaged: the defaults hold; the file is left as it is, as it "
                                     "cannot be kept as Sample.json.bad: 该名称是一个文件夹 "
                                     "(文件不完整: 在第 22 字节之后中断)"),
             qPrintable(events.first()));
}

void TestComJsonFile::loadedValuesSetUpdatedFlag()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile("config/profile/Sample.json",
                         "{\"Sample\": {\"count\": 9, \"label\": \"abc\", \"extra\": 1}}"));
    SampleRecord rec;
    QCOMPARE(rec.count.value, 9);
    QVERIFY(rec.count.updated);
    QVERIFY(!rec.label.updated); // equal to the default
    QVERIFY(!rec.count.changed);
    // A usable file is not rewritten at construction.
    QCOMPARE(profileBytes("Sample"), QByteArray("{\"Sample\": {\"count\": 9, \"label\": \"abc\", \"extra\": 1}}"));
}

void TestComJsonFile::profileValueThatDoesNotFit_data()
{
    QTest::addColumn<QByteArray>("member"); // "speed" (a float, 10 by default) as the file holds it
    QTest::addColumn<QString>("warning");

    QTest::newRow("1e39") << QByteArray("1e39") << "JSON: refused 1e+39 for a float";
    QTest::newRow("-3.5e38") << QByteArray("-3.5e38") << "JSON: refused -3.5e+38 for a float";
    // What an infinite float was once written as.
    QTest::newRow("null") << QByteArray("null") << "JSON: refused null for a float";
}

// A value in a profile file that its field cannot hold is taken as a damaged
// value: the field keeps its default, the other values of the file count,
// the log says which number was refused, and the next save writes the
// default in its place.
void TestComJsonFile::profileValueThatDoesNotFit()
{
    QFETCH(QByteArray, member);
    QFETCH(QString, warning);

    TestWorkDir wd;
    const QByteArray content = "{\"Sample\": {\"count\": 9, \"speed\": " + member + ", \"ratio\": 2.5}}";
    QVERIFY(wd.writeFile("config/profile/Sample.json", content));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    SampleRecord rec;
    QCOMPARE(rec.speed.value, 10.0f);
    QVERIFY(!rec.speed.updated);
    QCOMPARE(rec.count.value, 9);
    QCOMPARE(rec.ratio.value, 2.5);
    QCOMPARE(profileBytes("Sample"), content);

    QVERIFY(rec.save());
    const QJsonObject saved = QJsonDocument::fromJson(profileBytes("Sample")).object().value("Sample").toObject();
    QCOMPARE(saved.value("speed"), QJsonValue(10));
    QCOMPARE(saved.value("count"), QJsonValue(9));
}

void TestComJsonFile::emptyRecordWritesNoFile()
{
    TestWorkDir wd;
    SampleRecord rec(true);
    QVERIFY(!rec.save());
    QVERIFY(!QFile::exists("config/profile/Sample.json"));
    QVERIFY(!QDir("config").exists());
}

void TestComJsonFile::unwritableDirectoryLeavesNoTempFile()
{
    TestWorkDir wd;
    SampleRecord rec;
    // A file where the profile directory should be: nothing can be written.
    ComJsonFile::setProfileDir("blocked/profile");
    QVERIFY(wd.writeFile("blocked", "x"));
    QVERIFY(!rec.save());
    ComJsonFile::setProfileDir("config/profile");
    QCOMPARE(QDir(".").entryList(QDir::Files), QStringList {"blocked"});
}

void TestComJsonFile::receiveEqualValuesDoesNothing()
{
    TestWorkDir wd;
    SampleRecord rec;
    QVERIFY(QFile::remove("config/profile/Sample.json"));
    QSignalSpy spy(&rec, &ComJsonFile::receiveSignals);
    QVERIFY(!rec.receive(QJsonObject {{"count", 5}, {"speed", 10.00001}, {"label", "abc"}}));
    QVERIFY(!rec.receive(QJsonObject {}));
    QCOMPARE(spy.count(), 0);
    QVERIFY(!QFile::exists("config/profile/Sample.json"));
    QVERIFY(!rec.count.updated && !rec.speed.updated);
}

void TestComJsonFile::receiveOneChangeSignalsOnceAndRewrites()
{
    TestWorkDir wd;
    SampleRecord rec;
    bool updatedInsideSlot = false;
    int fileCountInsideSlot = -1;
    connect(&rec, &ComJsonFile::receiveSignals, &rec, [&] {
        updatedInsideSlot = rec.count.updated && !rec.label.updated;
        // The file is saved after the slots ran.
        fileCountInsideSlot = QJsonDocument::fromJson(profileBytes("Sample"))
                                  .object().value("Sample").toObject().value("count").toInt();
    });
    QSignalSpy spy(&rec, &ComJsonFile::receiveSignals);
    QVERIFY(rec.receive(QJsonObject {{"count", 77}, {"label", "abc"}, {"on", "yes"}}));
    QCOMPARE(spy.count(), 1);
    QVERIFY(updatedInsideSlot);
    QCOMPARE(fileCountInsideSlot, 5);
    const QJsonObject saved = QJsonDocument::fromJson(profileBytes("Sample")).object().value("Sample").toObject();
    QCOMPARE(saved.value("count").toInt(), 77);
    QCOMPARE(saved.keys().size(), 5);
}

void TestComJsonFile::toJsonObjectClearsChangedFlags()
{
    TestWorkDir wd;
    SampleRecord rec;
    QVERIFY(rec.toJsonObject(false).isEmpty());
    QVERIFY(rec.count.set(6));
    QVERIFY(!rec.label.set("abc")); // equal: not marked
    QCOMPARE(rec.toJsonObject(false), (QJsonObject {{"count", 6}}));
    QVERIFY(!rec.count.changed);
    QVERIFY(rec.toJsonObject(false).isEmpty());
}

void TestComJsonFile::unchangedSaveWritesNothing_data()
{
    QTest::addColumn<Meanwhile>("meanwhile");
    QTest::addColumn<bool>("written");

    QTest::newRow("nothing") << Meanwhile([](TestWorkDir &) {}) << false;
    QTest::newRow("file deleted") << Meanwhile([](TestWorkDir &) { QFile::remove(kSamplePath); }) << true;
    QTest::newRow("folder deleted") << Meanwhile([](TestWorkDir &) { QDir("config").removeRecursively(); })
                                    << true;
    QTest::newRow("edited by hand") << Meanwhile([](TestWorkDir &wd) {
        wd.writeFile(kSamplePath, QByteArray(kDefaultBytes).replace("\"abc\"", "\"abcd\""));
    }) << true;
    // The same size, and the same modification time, as when another record
    // writes within one tick of a coarse file-system clock.
    QTest::newRow("another record wrote it") << Meanwhile([](TestWorkDir &) {
        const QDateTime modified = QFileInfo(kSamplePath).lastModified();
        SampleRecord other;
        other.count.value = 6;
        QVERIFY(other.save());
        QFile file(kSamplePath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }) << true;
}

// A printer repeats its whole state in every reply: a save that would write
// the bytes the file already holds leaves it alone, and writes it again
// when anything touched it since.
void TestComJsonFile::unchangedSaveWritesNothing()
{
    QFETCH(Meanwhile, meanwhile);
    QFETCH(bool, written);

    TestWorkDir wd;
    SampleRecord rec;
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    meanwhile(wd);
    const FileStamp before = FileStamp::of(kSamplePath);

    QSignalSpy failed(&rec, &ComJsonFile::saveFailed);
    QTest::ignoreMessage(QtDebugMsg, "save--------------------");
    QVERIFY(rec.save());
    QCOMPARE(FileStamp::of(kSamplePath) != before, written);
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    QCOMPARE(failed.count(), 0);
}

void TestComJsonFile::savingWhatWasReadWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("written");

    QTest::newRow("as the record writes it") << kDefaultBytes << false;
    // The same values in another layout: rewritten in the record's own.
    QTest::newRow("compact") << QJsonDocument::fromJson(kDefaultBytes).toJson(QJsonDocument::Compact) << true;
}

void TestComJsonFile::savingWhatWasReadWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, written);

    TestWorkDir wd;
    QVERIFY(wd.writeFile(kSamplePath, content));
    const FileStamp before = FileStamp::of(kSamplePath);
    SampleRecord rec;
    QCOMPARE(FileStamp::of(kSamplePath), before); // a usable file is not written at start
    QVERIFY(rec.save());
    QCOMPARE(FileStamp::of(kSamplePath) != before, written);
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
}

// A profile folder that cannot be written: the record keeps its values,
// says why and tries again at the next save.
void TestComJsonFile::failedSaveSaysWhy()
{
    TestWorkDir wd;
    SampleRecord rec;
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir("config/profile"); });
    QVERIFY(wd.writeFile("blocked", "x"));
    ComJsonFile::setProfileDir("blocked/profile");

    SignalLog log;
    log.watch(&rec, &ComJsonFile::receiveSignals, "receiveSignals");
    log.watch(&rec, &ComJsonFile::saveFailed, "saveFailed");
    QSignalSpy failed(&rec, &ComJsonFile::saveFailed);
    QVERIFY(rec.receive(QJsonObject {{"count", 8}}));
    QCOMPARE(log.entries(), (QStringList {"receiveSignals", "saveFailed"}));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), rec.errorString());
    QVERIFY2(rec.errorString().contains("blocked/profile"), qPrintable(rec.errorString()));
    QCOMPARE(rec.count.value, 8);

    // Every save tries again.
    QVERIFY(!rec.save());
    QCOMPARE(failed.count(), 2);

    ComJsonFile::setProfileDir("config/profile");
    QVERIFY(rec.save());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject().value("count"),
             QJsonValue(8));
}

// The disk fills up (the file-size limit plays it): a save fails at the
// final flush and leaves the old file whole; the value stays in memory, and
// an object that changes nothing does not try again: the retries of the
// unwritten files write it once there is room. Each failure is signalled;
// the first write that goes through after them says so once.
void TestComJsonFile::fullDiskKeepsTheOldFile()
{
    TestWorkDir wd;
    SampleRecord rec;
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    QSignalSpy failed(&rec, &ComJsonFile::saveFailed);
    QSignalSpy recovered(&rec, &ComJsonFile::saveRecovered);
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        QVERIFY(rec.receive(QJsonObject {{"count", 8}}));
        QVERIFY(!rec.receive(QJsonObject {{"count", 8}}));
        QVERIFY(rec.writeWaits());
    }
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    QCOMPARE(QDir("config/profile").entryList(QDir::Files), QStringList {"Sample.json"});
    QCOMPARE(failed.count(), 1);
    QVERIFY2(rec.errorString().contains(kSamplePath), qPrintable(rec.errorString()));
    QVERIFY2(rec.errorString().endsWith(FileReason::ofCode(EFBIG)), qPrintable(rec.errorString()));
    QCOMPARE(rec.count.value, 8);
    QCOMPARE(recovered.count(), 0);

    // Room again: the next object, changing nothing, writes nothing; the
    // retry does.
    QVERIFY(!rec.receive(QJsonObject {{"count", 8}}));
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    UnwrittenFiles::instance().retry();
    QCOMPARE(QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject().value("count"),
             QJsonValue(8));
    QVERIFY(!rec.writeWaits());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(recovered.count(), 1);
    const FileStamp stamp = FileStamp::of(kSamplePath);
    QVERIFY(!rec.receive(QJsonObject {{"count", 8}}));
    QCOMPARE(FileStamp::of(kSamplePath), stamp);
    QCOMPARE(recovered.count(), 1);
}

// A printer reports a record only when it changes: a record whose save
// failed stands among the unwritten files, once, with its reason in words,
// and their retry() writes it with no object received. A record that goes
// while its file is unwritten takes its entry with it.
void TestComJsonFile::failedSaveWrittenWithoutAnObject()
{
    TestWorkDir wd;
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    QSignalSpy failing(&unwritten, &UnwrittenFiles::fileFailing);
    SampleRecord rec;
    const auto storedCount = [&wd] {
        return QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject().value("count");
    };
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        QVERIFY(rec.receive(QJsonObject {{"count", 8}}));
        unwritten.retry();
        unwritten.retry();
    }
    QCOMPARE(failing.count(), 1);
    QCOMPARE(failing.at(0), (QList<QVariant> {kSamplePath, FileReason::ofCode(EFBIG)}));
    QCOMPARE(unwritten.files(), (QList<UnwrittenFiles::File> {{kSamplePath, FileReason::ofCode(EFBIG)}}));
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);

    unwritten.retry();
    QCOMPARE(storedCount(), QJsonValue(8));
    QVERIFY(unwritten.files().isEmpty());

    {
        auto gone = std::make_unique<SampleRecord>();
        FileSizeLimit limit(16);
        QVERIFY(gone->receive(QJsonObject {{"count", 9}}));
        QCOMPARE(unwritten.files().size(), 1);
    }
    QVERIFY(unwritten.files().isEmpty());
    unwritten.retry();
    QCOMPARE(storedCount(), QJsonValue(8));
    QCOMPARE(failing.count(), 2);
}

// A failed write keeps its bytes: however often it is tried again while
// the disk stays full, the record is not built again, and the bytes that
// go in once there is room are those of the failed save. A save of new
// values replaces them.
void TestComJsonFile::failedWriteKeepsItsBytes()
{
    TestWorkDir wd;
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    SampleRecord rec;
    const auto storedCount = [&wd] {
        return QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject().value("count");
    };
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        QVERIFY(rec.receive(QJsonObject {{"count", 8}}));
        const int builds = rec.wholeBuilds;
        for (int i = 0; i < 5; ++i)
            unwritten.retry();
        QCOMPARE(rec.wholeBuilds, builds);
        QVERIFY(rec.writeWaits());

        // New values: built and tried once, and kept in place of the old.
        QVERIFY(rec.receive(QJsonObject {{"count", 9}}));
        QCOMPARE(rec.wholeBuilds, builds + 1);
    }
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
    const int builds = rec.wholeBuilds;
    unwritten.retry();
    QCOMPARE(storedCount(), QJsonValue(9));
    QCOMPARE(rec.wholeBuilds, builds);
    QVERIFY(unwritten.files().isEmpty());
}

// A record whose write failed and that then holds what reading its file
// would refuse is not written, and is not tried again: its old failure
// would be tried, and refused, for ever. It stands among the unwritten
// files with the refusal, not retried, and is told anew: what it holds is
// in memory only. A save that goes through ends it.
void TestComJsonFile::unreadableSaveToldNotRetried()
{
    TestWorkDir wd;
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    QSignalSpy failing(&unwritten, &UnwrittenFiles::fileFailing);
    JsonBudget budget;
    budget.maxTokens = 100;
    budget.maxPlainBytes = 1000;
    SampleRecord rec;
    rec.budget = &budget;
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        QVERIFY(rec.receive(QJsonObject {{"count", 8}}));
    }
    QCOMPARE(unwritten.takeUntold().size(), 1);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not written, as it would not be read again: "));
    QVERIFY(rec.receive(QJsonObject {{"label", QString(2000, QLatin1Char('x'))}}));
    const QList<UnwrittenFiles::File> refused = unwritten.takeUntold();
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().path, kSamplePath);
    QCOMPARE(refused.first().reason, rec.errorString());
    QVERIFY(!refused.first().retried);
    QCOMPARE(failing.count(), 2);
    QVERIFY(!rec.writeWaits());
    unwritten.retry();
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);

    QVERIFY(rec.receive(QJsonObject {{"label", "short"}}));
    QVERIFY(unwritten.files().isEmpty());
    QCOMPARE(QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject().value("label"),
             QJsonValue("short"));
}

// At start, the default file that cannot be written is not left behind
// empty or cut: the next start writes it whole.
void TestComJsonFile::defaultFileOnAFullDiskNotLeftBehind()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config/profile"));
    {
        FileSizeLimit limit(0);
        QVERIFY(limit.isHeld());
        SampleRecord rec;
        QVERIFY2(rec.errorString().contains(kSamplePath), qPrintable(rec.errorString()));
    }
    QCOMPARE(QDir("config/profile").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    SampleRecord again;
    QCOMPARE(wd.readFile(kSamplePath), kDefaultBytes);
}

namespace {

// The saved member of the sample record.
QJsonObject savedSample(const TestWorkDir &wd)
{
    return QJsonDocument::fromJson(wd.readFile(kSamplePath)).object().value("Sample").toObject();
}

} // namespace

void TestComJsonFile::answerToASentChangeIsWritten_data()
{
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("count");

    // The printer takes the value and tells it back: equal to the record.
    QTest::newRow("echo") << QJsonObject {{"count", 6}} << false << 6;
    // A printer that repeats its whole state in every reply.
    QTest::newRow("whole state") << QJsonObject {{"count", 6}, {"speed", 10.0}, {"ratio", 1.0}, {"on", false},
                                                 {"label", "abc"}}
                                 << false << 6;
    // The printer keeps a value of its own: a change like any other.
    QTest::newRow("refused") << QJsonObject {{"count", 9}} << true << 9;
    QTest::newRow("refused back to the old value") << QJsonObject {{"count", 5}} << true << 5;
}

// A setting edited on a page is stored at once, goes out marked and comes
// back from the printer: the file holds it then, so a restart keeps it.
void TestComJsonFile::answerToASentChangeIsWritten()
{
    QFETCH(QJsonObject, answer);
    QFETCH(bool, changed);
    QFETCH(int, count);

    TestWorkDir wd;
    SampleRecord rec;
    QVERIFY(rec.count.set(6));
    QCOMPARE(rec.toJsonObject(false), (QJsonObject {{"count", 6}}));
    QCOMPARE(savedSample(wd).value("count"), QJsonValue(5));

    QSignalSpy signalled(&rec, &ComJsonFile::receiveSignals);
    QCOMPARE(rec.receive(answer), changed);
    QCOMPARE(signalled.count(), changed ? 1 : 0);
    QCOMPARE(rec.count.updated, changed);
    QCOMPARE(savedSample(wd).value("count"), QJsonValue(count));
    QCOMPARE(savedSample(wd).keys().size(), 5);

    // A record read anew, as after a restart, shows the printer's value.
    SampleRecord restarted;
    QCOMPARE(restarted.count.value, count);

    // The answer came: the next equal object writes nothing.
    const FileStamp before = FileStamp::of(kSamplePath);
    QVERIFY(!rec.receive(answer));
    QCOMPARE(FileStamp::of(kSamplePath), before);
}

void TestComJsonFile::unchangedObjectWithoutASentChangeWritesNothing_data()
{
    QTest::addColumn<RecordStep>("before");

    QTest::newRow("nothing sent") << RecordStep([](SampleRecord &) {});
    QTest::newRow("request without marked fields") << RecordStep([](SampleRecord &rec) {
        QVERIFY(rec.toJsonObject(false).isEmpty());
    });
    // The whole record (the open message goes out so) is no edit to confirm.
    QTest::newRow("whole record") << RecordStep([](SampleRecord &rec) { rec.toJsonObject(true); });
    // Marked but not sent yet: the printer cannot have answered it.
    QTest::newRow("marked, not sent") << RecordStep([](SampleRecord &rec) { QVERIFY(rec.count.set(6)); });
}

// Replies come every second: one that changes nothing and answers no sent
// change leaves the file alone.
void TestComJsonFile::unchangedObjectWithoutASentChangeWritesNothing()
{
    QFETCH(RecordStep, before);

    TestWorkDir wd;
    SampleRecord rec;
    before(rec);
    const QByteArray bytes = wd.readFile(kSamplePath);
    const FileStamp stamp = FileStamp::of(kSamplePath);
    QSignalSpy signalled(&rec, &ComJsonFile::receiveSignals);
    QVERIFY(!rec.receive(QJsonObject {{"count", rec.count.value}, {"label", "abc"}}));
    QCOMPARE(signalled.count(), 0);
    QCOMPARE(FileStamp::of(kSamplePath), stamp);
    QCOMPARE(wd.readFile(kSamplePath), bytes);
}

// The answer's save fails (a full disk, a folder gone): the confirmed value
// waits among the unwritten files, whose retry writes it; the unchanged
// objects meanwhile write nothing.
void TestComJsonFile::answerWrittenAgainAfterAFailedWrite()
{
    TestWorkDir wd;
    SampleRecord rec;
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir("config/profile"); });
    QVERIFY(rec.label.set("lot 7"));
    rec.toJsonObject(false);
    QVERIFY(wd.writeFile("blocked", "x"));
    ComJsonFile::setProfileDir("blocked/profile");
    QSignalSpy failed(&rec, &ComJsonFile::saveFailed);
    QVERIFY(!rec.receive(QJsonObject {{"label", "lot 7"}}));
    QCOMPARE(failed.count(), 1);

    ComJsonFile::setProfileDir("config/profile");
    QVERIFY(!rec.receive(QJsonObject {{"label", "lot 7"}}));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(savedSample(wd).value("label"), QJsonValue("abc"));
    UnwrittenFiles::instance().retry();
    QCOMPARE(savedSample(wd).value("label"), QJsonValue("lot 7"));
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    const FileStamp stamp = FileStamp::of(kSamplePath);
    QVERIFY(!rec.receive(QJsonObject {{"label", "lot 7"}}));
    QCOMPARE(FileStamp::of(kSamplePath), stamp);
}

MARKHOST_TEST_MAIN(TestComJsonFile)
#include "tst_comjsonfile.moc"
