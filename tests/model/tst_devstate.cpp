// The device state record: code lists newest first, the event log, the text tables.
#include "TestMain.h"

#include "model/DevState.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

// Path of the event log, relative to the test's working directory; loggedTexts reads it through
// wd.readFile, and codeLists deletes it with QFile::remove on the same relative path so each check
// sees only lines written after that point.
const QString kLog = QStringLiteral("config/EventLog.log");

// The event texts of the log, newest first, without their time stamps.
QStringList loggedTexts(const TestWorkDir &wd)
{
    QStringList texts;
    // Empty parts are skipped, so the newline that ends the file adds no entry, and a missing or
    // empty log gives an empty list, which is what the rows that log nothing expect.
    const QStringList lines = QString::fromUtf8(wd.readFile(kLog)).split('\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        texts.append(line.mid(QStringLiteral("yyyy-MM-dd hh:mm:ss_").size()));
    return texts;
}

// Any key other than "warning" selects the error side, so the rows only ever use "warning" and
// "error"; shownOf and updatedOf below pick their side the same way.
QList<int> codesOf(const DevState &state, const QString &key)
{
    return key == QLatin1String("warning") ? state.warning() : state.error();
}

QList<int> shownOf(const DevState &state, const QString &key)
{
    return key == QLatin1String("warning") ? state.shownWarnings() : state.shownErrors();
}

bool updatedOf(const DevState &state, const QString &key)
{
    return key == QLatin1String("warning") ? state.isWarningUpdated() : state.isErrorUpdated();
}

} // namespace

// QTest runs each slot ending in _data first and then its partner once per row, fetching the
// columns by name.
class TestDevState : public QObject
{
    Q_OBJECT
private slots:
    void constructionWritesNoFile();
    void newWarningsGoFirstAndAreLogged();
    void codeLists_data();
    void codeLists();
    void stateAndSwitches();
    void receiveSavesTheLists();
    void warningTexts_data();
    void warningTexts();
    void errorTexts_data();
    void errorTexts();
};

void TestDevState::constructionWritesNoFile()
{
    // The directory must still be empty after construction, so building a DevState writes neither
    // the log nor a profile file.
    TestWorkDir wd;
    DevState state;
    QCOMPARE(state.name(), QStringLiteral("DevState"));
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestDevState::newWarningsGoFirstAndAreLogged()
{
    TestWorkDir wd;
    // The log lives under config/, so that directory is made before any code is applied.
    QVERIFY(wd.mkpath("config"));
    DevState state;

    QVERIFY(state.fromJson(QJsonObject {{"warning", QJsonArray {2, 11}}}));
    // Codes go to the front as they arrive, so the last code of the reply comes first: {2, 11} is
    // kept as {11, 2}.
    QCOMPARE(state.warning(), (QList<int> {11, 2}));
    QCOMPARE(state.shownWarnings(), (QList<int> {11, 2}));
    QVERIFY(state.isWarningUpdated());
    // Only the list that was in the reply is flagged as updated.
    QVERIFY(!state.isErrorUpdated());

    // 2 was logged first, so 11 is the newest line.
    const QStringList lines = QString::fromUtf8(wd.readFile(kLog)).split('\n');
    // This split keeps empty parts, so the file's final newline yields a third, empty part.
    QCOMPARE(lines.size(), 3);
    // The top line holds the text of code 11 as listed in warningTexts, so the newest entry is
    // written at the top of the file.
    QVERIFY2(lines.at(0).endsWith(QStringLiteral("_墨盒1余量低")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral("_编码器速度过快")), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), QString());
}

void TestDevState::codeLists_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("first");   // applied before, log cleared afterwards
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("logged"); // newest first

    const QString w = QStringLiteral("warning");
    const QString e = QStringLiteral("error");
    // A default QJsonValue is undefined; codeLists checks isUndefined to skip the first apply for
    // these rows.
    const QJsonValue none; // nothing applied before

    // Clearing returns true and logs nothing, so codes that go away leave no log line.
    QTest::newRow("empty array clears")
        << w << QJsonValue(QJsonArray {5, 7}) << QJsonObject {{w, QJsonArray {}}} << true << QList<int> {} << QStringList {};
    // The lists are compared as sets: {2, 11} is stored as {11, 2}, the reply {11, 2} holds the
    // same codes, so the result is false and the kept order stays as it was.
    QTest::newRow("same codes in another order: no change")
        << w << QJsonValue(QJsonArray {2, 11}) << QJsonObject {{w, QJsonArray {11, 2}}} << false << QList<int> {11, 2} << QStringList {};
    // The duplicate collapses to one code with one log line.
    QTest::newRow("repeated code logged once")
        << w << none << QJsonObject {{w, QJsonArray {2, 2}}} << true << QList<int> {2} << QStringList {QStringLiteral("编码器速度过快")};
    // Stored {11, 2}; the reply drops 2 and brings 5, which goes in front of the kept 11, and only
    // the new 5 is logged.
    QTest::newRow("one gone, one new")
        << w << QJsonValue(QJsonArray {2, 11}) << QJsonObject {{w, QJsonArray {11, 5}}} << true << QList<int> {5, 11}
        << QStringList {QStringLiteral("rtc电池电量低")};
    // Stored {4, 3}; the reply keeps only 4, so 3 is removed without a log line.
    QTest::newRow("every repetition of a gone code removed")
        << w << QJsonValue(QJsonArray {3, 4}) << QJsonObject {{w, QJsonArray {4}}} << true << QList<int> {4} << QStringList {};
    // A member that is present but not an array empties the list and counts as a change.
    QTest::newRow("not an array clears")
        << w << QJsonValue(QJsonArray {2}) << QJsonObject {{w, "x"}} << true << QList<int> {} << QStringList {};
    // Only the "error" member is present, so the warning list is untouched and nothing changes.
    QTest::newRow("missing member leaves the list")
        << w << QJsonValue(QJsonArray {2}) << QJsonObject {{e, QJsonArray {}}} << false << QList<int> {2} << QStringList {};
    // A code with no text is still stored and still logged, its line holding an empty text.
    QTest::newRow("unknown code logged with empty text")
        << w << none << QJsonObject {{w, QJsonArray {99}}} << true << QList<int> {99} << QStringList {QString()};
    // Fractions, numbers outside the int range (3e10 is past 2147483647), strings, booleans and
    // null are all skipped; nothing valid remains and the list was already empty, so the result is
    // false.
    QTest::newRow("malformed codes skipped")
        << w << none << QJsonObject {{w, QJsonArray {2.5, "x", 3e10, -3e10, true, QJsonValue::Null}}} << false << QList<int> {}
        << QStringList {};
    QTest::newRow("malformed beside a good code")
        << w << none << QJsonObject {{w, QJsonArray {2.5, 7}}} << true << QList<int> {7} << QStringList {QStringLiteral("打印延迟或间隔太短")};
    // Stored {0}; the only entry 0.5 is skipped, so the reply counts as empty and 0 is removed.
    QTest::newRow("malformed code does not keep a gone one")
        << w << QJsonValue(QJsonArray {0}) << QJsonObject {{w, QJsonArray {0.5}}} << true << QList<int> {} << QStringList {};
    // 2.0 is a whole number and is read as code 2, equal to the stored code, so nothing changes.
    QTest::newRow("whole number as double is a code")
        << w << QJsonValue(QJsonArray {2}) << QJsonObject {{w, QJsonArray {2.0}}} << false << QList<int> {2} << QStringList {};
    // Stored {1015, 1003}; 1015 is the newest, so its text is first in the log.
    QTest::newRow("errors newest first")
        << e << none << QJsonObject {{e, QJsonArray {1003, 1015}}} << true << QList<int> {1015, 1003}
        << QStringList {QStringLiteral("墨盒1校验错误"), QStringLiteral("墨盒1已用完")};
    // Stored {1029}; 1003 is new and goes in front, 1029 stays, and only 1003 is logged.
    QTest::newRow("error gone and back is logged again")
        << e << QJsonValue(QJsonArray {1029}) << QJsonObject {{e, QJsonArray {1003, 1029}}} << true << QList<int> {1003, 1029}
        << QStringList {QStringLiteral("墨盒1已用完")};
    // The string "1004" and 1004.5 are skipped, leaving {1003}, equal to the stored list.
    QTest::newRow("malformed errors skipped")
        << e << QJsonValue(QJsonArray {1003}) << QJsonObject {{e, QJsonArray {1003, "1004", 1004.5}}} << false << QList<int> {1003}
        << QStringList {};
}

void TestDevState::codeLists()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, first);
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, logged);

    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    DevState state;
    if (!first.isUndefined())
        state.fromJson(QJsonObject {{key, first}});
    // Clears the flags left by the first apply, so the flag checked below reflects only the reply.
    state.setAllUpdated(false);
    // Drops the lines the first apply wrote, so only the reply's lines are compared.
    QFile::remove(kLog);

    QCOMPARE(state.fromJson(reply), result);
    QCOMPARE(codesOf(state, key), codes);
    QCOMPARE(shownOf(state, key), codes);
    QCOMPARE(updatedOf(state, key), result);
    QCOMPARE(loggedTexts(wd), logged);

    // The same reply again changes and logs nothing.
    QFile::remove(kLog);
    // This holds for every row, including the clearing ones: after the first apply the list
    // already matches what the reply gives.
    QVERIFY(!state.fromJson(reply));
    QCOMPARE(codesOf(state, key), codes);
    QCOMPARE(loggedTexts(wd), QStringList());
}

void TestDevState::stateAndSwitches()
{
    TestWorkDir wd;
    DevState state;
    // An object without any known member returns false.
    QVERIFY(!state.fromJson(QJsonObject()));

    QVERIFY(state.fromJson(QJsonObject {{"state", 1}}));
    QCOMPARE(state.state(), 1);
    QVERIFY(state.isStateUpdated());
    QVERIFY(!state.isWarningUpdated());
    // Applying the same state value again returns false.
    QVERIFY(!state.fromJson(QJsonObject {{"state", 1}}));

    // Members not named in the reply keep their default of false.
    QVERIFY(state.fromJson(QJsonObject {{"ignFast", true}, {"ignRtcNull", true}}));
    QVERIFY(state.ignFast());
    QVERIFY(!state.ignShort());
    QVERIFY(!state.ignRtcLow());
    QVERIFY(state.ignRtcNull());

    // The service page's switches go to the printer; the state and lists never do by themselves.
    state.setAllChanged(false);
    state.setIgnShort(true);
    // Setting a switch to the value it already holds leaves no change mark.
    state.setIgnFast(true); // already on
    QCOMPARE(state.toJsonObject(false), (QJsonObject {{"ignShort", true}}));
    // Each member is reported once: toJsonObject(false) clears the marks it returns, so a second
    // call gives an empty object.
    QCOMPARE(state.toJsonObject(false), QJsonObject());
}

void TestDevState::receiveSavesTheLists()
{
    TestWorkDir wd;
    QVERIFY(wd.mkpath("config"));
    DevState state;
    QSignalSpy spy(&state, &ComJsonFile::receiveSignals);

    // One receive call emits receiveSignals once and writes the profile under config/profile.
    QVERIFY(state.receive(QJsonObject {{"state", 1}, {"error", QJsonArray {1005, 1011}}}));
    QCOMPARE(spy.count(), 1);
    const QJsonObject saved = QJsonDocument::fromJson(wd.readFile("config/profile/DevState.json")).object();
    // The whole record is saved under the "DevState" key, not only the members received: the
    // warning list as an empty array, the errors newest first and every switch false.
    const QJsonObject expected {{"state", 1}, {"warning", QJsonArray {}}, {"error", QJsonArray {1011, 1005}},
                                {"ignFast", false}, {"ignShort", false}, {"ignRtcLow", false}, {"ignRtcNull", false}};
    QCOMPARE(saved, (QJsonObject {{"DevState", expected}}));
}

void TestDevState::warningTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Codes with no text, such as 0, 8, 9, 15 and -1, give a null QString rather than a
    // placeholder.
    QTest::newRow("0: none") << 0 << QString();
    QTest::newRow("1") << 1 << QStringLiteral("打印重叠");
    QTest::newRow("2") << 2 << QStringLiteral("编码器速度过快");
    QTest::newRow("3") << 3 << QStringLiteral("机器保养时间已到");
    QTest::newRow("4") << 4 << QStringLiteral("电量低");
    QTest::newRow("5") << 5 << QStringLiteral("rtc电池电量低");
    QTest::newRow("6") << 6 << QStringLiteral("rtc电池电量为空");
    QTest::newRow("7") << 7 << QStringLiteral("打印延迟或间隔太短");
    QTest::newRow("8: none") << 8 << QString();
    QTest::newRow("9: none") << 9 << QString();
    QTest::newRow("10") << 10 << QStringLiteral("调试模式");
    QTest::newRow("11") << 11 << QStringLiteral("墨盒1余量低");
    QTest::newRow("12") << 12 << QStringLiteral("墨盒2余量低");
    QTest::newRow("13") << 13 << QStringLiteral("墨盒1型号异常");
    QTest::newRow("14") << 14 << QStringLiteral("墨盒2型号异常");
    QTest::newRow("15: none") << 15 << QString();
    // The warning lookup does not fall back to the error table.
    QTest::newRow("1003: an error code") << 1003 << QString();
    QTest::newRow("-1: none") << -1 << QString();
}

void TestDevState::warningTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(DevState::warningText(code), text);
}

void TestDevState::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Several error codes share a text (1009 and 1023, 1010 and 1024, 1013 and 1015, 1014 and
    // 1016), so a text cannot be mapped back to a single code.
    QTest::newRow("2: a warning code") << 2 << QString();
    QTest::newRow("1002: none") << 1002 << QString();
    QTest::newRow("1003") << 1003 << QStringLiteral("墨盒1已用完");
    QTest::newRow("1004") << 1004 << QStringLiteral("墨盒2已用完");
    QTest::newRow("1005") << 1005 << QStringLiteral("未检测到墨盒1");
    QTest::newRow("1006") << 1006 << QStringLiteral("未检测到墨盒2");
    QTest::newRow("1007") << 1007 << QStringLiteral("墨盒1锁紧开关异常");
    QTest::newRow("1008") << 1008 << QStringLiteral("墨盒2锁紧开关异常");
    QTest::newRow("1009") << 1009 << QStringLiteral("墨盒1超过有效期");
    QTest::newRow("1010") << 1010 << QStringLiteral("墨盒2超过有效期");
    QTest::newRow("1011") << 1011 << QStringLiteral("未安装墨盒1");
    QTest::newRow("1012") << 1012 << QStringLiteral("未安装墨盒2");
    QTest::newRow("1013") << 1013 << QStringLiteral("墨盒1校验错误");
    QTest::newRow("1014") << 1014 << QStringLiteral("墨盒2校验错误");
    QTest::newRow("1015") << 1015 << QStringLiteral("墨盒1校验错误");
    QTest::newRow("1016") << 1016 << QStringLiteral("墨盒2校验错误");
    QTest::newRow("1017") << 1017 << QStringLiteral("墨盒1认证失败");
    QTest::newRow("1018") << 1018 << QStringLiteral("墨盒2认证失败");
    QTest::newRow("1019") << 1019 << QStringLiteral("墨盒1信息错误");
    QTest::newRow("1020") << 1020 << QStringLiteral("墨盒2信息错误");
    QTest::newRow("1021") << 1021 << QStringLiteral("墨盒1类型不符");
    QTest::newRow("1022") << 1022 << QStringLiteral("墨盒2类型不符");
    QTest::newRow("1023") << 1023 << QStringLiteral("墨盒1超过有效期");
    QTest::newRow("1024") << 1024 << QStringLiteral("墨盒2超过有效期");
    QTest::newRow("1025") << 1025 << QStringLiteral("墨盒1余量异常");
    QTest::newRow("1026") << 1026 << QStringLiteral("墨盒2余量异常");
    QTest::newRow("1027") << 1027 << QStringLiteral("设备故障(201)");
    QTest::newRow("1028") << 1028 << QStringLiteral("设备故障(202)");
    QTest::newRow("1029") << 1029 << QStringLiteral("设备故障(203)");
    QTest::newRow("1030: none") << 1030 << QString();
}

void TestDevState::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // errorText is static, so no DevState and no working directory are needed.
    QCOMPARE(DevState::errorText(code), text);
}

MARKHOST_TEST_MAIN(TestDevState)
#include "tst_devstate.moc"
