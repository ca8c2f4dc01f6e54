// The barcode date/time part: the clock plus whole hours in a format, the
// length the format can reach, names from the system's language, and the
// members it reads. Every token's text is the formatter's
// (tst_datetimeformatter); here the part's own behaviour is checked.
#include "TestMain.h"

#include "FixedClock.h"
#include "SignalLog.h"
#include "message/ComBarCodeTimePart.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>

namespace {

using T = ComDateTimeCode::Token;
using Format = QList<int>;

using FixedClockTimePart = FixedClock<ComBarCodeTimePart>;

ComCustomBase baseOf(const QString &digits)
{
    return ComCustomBase(QStringLiteral("B%1").arg(digits.size()), QList<QChar>(digits.begin(), digits.end()));
}

const Format kDateTime {T::Year, '-', T::Month, '-', T::Day, ' ', T::Hour, ':', T::Minute};
const QString kHex = QStringLiteral("0123456789ABCDEF");

// Set in the environment of the child that runs under a Chinese locale.
const char kChildVariable[] = "MARKHOST_TEST_CHINESE_CHILD";

} // namespace

class TestBarCodeTimePart : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void offset_data();
    void offset();
    void lengthAndText_data();
    void lengthAndText();
    void namesFromTheSystemLocale();
    void chineseNamesOnAChineseSystem();
    void setListAndBaseSignals();
    void fromJsonList();
};

void TestBarCodeTimePart::defaults()
{
    FixedClockTimePart p;
    p.clock = at(2024, 2, 29, 23, 59, 59);
    QCOMPARE(p.name(), QStringLiteral("TimePart"));
    QCOMPARE(p.type(), 2);
    QCOMPARE(p.text(), QStringLiteral("20240229"));
    QCOMPARE(p.length(), 8);
    QCOMPARE(p.listText(), QStringLiteral("yyyyMMdd"));
    QCOMPARE(p.refreshLevel(), DateTimeFormatter::RefreshLevel::Days);
    p.setMarker("11");
    QCOMPARE(p.codeText(), QStringLiteral("[11]20240229"));

    // Every own member is written, whatever `all` says.
    const QJsonObject expected {
        {"index", -1}, {"marker", "11"}, {"type", 2}, {"list", QJsonArray {0, 2, 4}}, {"offset", 0}, {"dec", true},
        {"CustomBase", QJsonObject {{"name", "HEX"}, {"bits", kHex}}}, {"customFmt", ""},
    };
    QCOMPARE(p.toJson(false), expected);
    QCOMPARE(p.toJson(true), expected);

    // The PC's clock by default.
    ComBarCodeTimePart pc;
    const QString before = QDate::currentDate().toString("yyyyMMdd");
    const QString text = pc.text();
    QVERIFY(text == before || text == QDate::currentDate().toString("yyyyMMdd"));
}

void TestBarCodeTimePart::offset_data()
{
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<int>("offset");
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("text");

    const Format date {T::Year, T::Month, T::Day};
    QTest::newRow("none") << at(2024, 2, 29, 6, 7) << 0 << date << "20240229";
    QTest::newRow("one whole day on, leap day") << at(2024, 2, 29, 6, 7) << 24 << date << "20240301";
    QTest::newRow("one whole day back") << at(2024, 3, 1, 6, 7) << -24 << date << "20240229";
    QTest::newRow("over the year end") << at(2023, 12, 31, 8) << 16 << date << "20240101";
    QTest::newRow("just short of the year end") << at(2023, 12, 31, 8) << 15 << date << "20231231";
    QTest::newRow("back over a month end") << at(2024, 3, 1, 5) << -30 << date << "20240228";
    QTest::newRow("1000 hours on") << at(2024, 2, 29, 6, 7) << 1000 << kDateTime << "2024-04-10 22:07";
    QTest::newRow("a year back") << at(2024, 2, 29, 6, 7) << -366 * 24 << kDateTime << "2023-02-28 06:07";
}

// The clock moves by whole hours, across days, months and years.
void TestBarCodeTimePart::offset()
{
    QFETCH(QDateTime, clock);
    QFETCH(int, offset);
    QFETCH(Format, format);
    QFETCH(QString, text);

    FixedClockTimePart p;
    p.clock = clock;
    p.setList(format);
    p.setOffset(offset);
    QCOMPARE(p.text(), text);
    // timeText() formats the time it is given, without the offset.
    QCOMPARE(p.timeText(clock.addSecs(qint64(offset) * 3600)), text);
}

void TestBarCodeTimePart::lengthAndText_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("digits"); // of the custom base
    QTest::addColumn<QString>("text");   // at 2024-02-29 06:07:08
    QTest::addColumn<int>("length");

    QTest::newRow("default") << Format {T::Year, T::Month, T::Day} << true << kHex << "20240229" << 8;
    QTest::newRow("date and time") << kDateTime << true << kHex << "2024-02-29 06:07" << 16;
    // 2099 needs three hex digits.
    QTest::newRow("yyyy in hex") << Format {T::Year} << false << kHex << "7E8" << 3;
    QTest::newRow("date in hex") << Format {T::Year, T::Month, T::Day} << false << kHex << "7E821D" << 6;
    QTest::newRow("a one-digit base is decimal") << Format {T::Year} << false << "7" << "2024" << 4;
    QTest::newRow("day of the year") << Format {T::JlDate} << true << kHex << "60" << 3;
    QTest::newRow("empty format") << Format {} << true << kHex << "" << 0;
    QTest::newRow("literal beyond ASCII") << Format {T::Year, 0x5E74} << true << kHex << "2024年" << 5;
}

// The length is the widest text the format can give, in the mode the text
// is written in.
void TestBarCodeTimePart::lengthAndText()
{
    QFETCH(Format, format);
    QFETCH(bool, dec);
    QFETCH(QString, digits);
    QFETCH(QString, text);
    QFETCH(int, length);

    FixedClockTimePart p;
    p.clock = at(2024, 2, 29, 6, 7, 8);
    p.setList(format);
    p.setDec(dec);
    p.setCustomBase(baseOf(digits));
    QCOMPARE(p.text(), text);
    QCOMPARE(p.length(), length);
    QCOMPARE(p.maxTextLength(), length);
}

// Month and weekday names, and the month letters, are the system
// language's, where the date/time element always writes English ones.
void TestBarCodeTimePart::namesFromTheSystemLocale()
{
    FixedClockTimePart p;
    p.clock = at(2024, 12, 5);
    p.setList({T::MonthName, '/', T::WeekdayName, '/', T::MonthLetter1, T::MonthLetter2, T::MonthLetter3});
    const QString month = QLocale::system().monthName(12, QLocale::ShortFormat);
    const QString day = QLocale::system().dayName(4, QLocale::ShortFormat);
    QCOMPARE(p.text(), month + '/' + day + '/' + month.left(3));
    QCOMPARE(p.length(), 3 + 1 + 3 + 1 + 3);
}

// The same in a child process started with a Chinese locale, since the
// system locale is read once when the application starts.
void TestBarCodeTimePart::chineseNamesOnAChineseSystem()
{
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        QCOMPARE(QLocale::system().language(), QLocale::Chinese);
        FixedClockTimePart p;
        p.clock = at(2024, 12, 5);
        p.setList({T::MonthName, T::WeekdayName, '-', T::MonthLetter1, T::MonthLetter2, T::MonthLetter3});
        QCOMPARE(p.text(), QStringLiteral("12月周四-12月"));
        QCOMPARE(p.length(), 3 + 3 + 1 + 1 + 1 + 1);
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("chineseNamesOnAChineseSystem")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    // The exit code is not asked: outside ctest, leak reports of the
    // platform plugin at exit make it non-zero for a passing run.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2(output.contains("PASS   : TestBarCodeTimePart::chineseNamesOnAChineseSystem()"), output.constData());
}

// lengthChanged() comes once for a new format or mode and for a base of
// another length; never for an equal list, the offset or the free format.
void TestBarCodeTimePart::setListAndBaseSignals()
{
    ComBarCodeTimePart p;
    SignalLog log;
    log.watch(&p, &ComBarCodePart::lengthChanged, "length");

    p.setList(kDateTime);
    QCOMPARE(log.entries(), QStringList {"length"});
    QCOMPARE(p.refreshLevel(), DateTimeFormatter::RefreshLevel::Minutes);
    QCOMPARE(p.length(), 16);
    p.clearChanged();
    p.setList(Format(kDateTime));
    p.setOffset(0);
    QVERIFY(!p.isChanged());

    // The editor's base picker: decimal off, then the base.
    p.setDec(false);
    QCOMPARE(log.entries(), (QStringList {"length", "length"}));
    p.setCustomBase(ComCustomBase());
    QCOMPARE(log.entries().size(), 2);
    p.setCustomBase(baseOf("01234567"));
    QCOMPARE(log.entries().size(), 3);
    QCOMPARE(p.length(), 4 + 1 + 2 + 1 + 2 + 1 + 2 + 1 + 2);
    p.clearChanged();
    p.setCustomFmt("yyyy-MM-dd hh:mm");
    QCOMPARE(p.customFmt(), QStringLiteral("yyyy-MM-dd hh:mm"));
    QVERIFY(!p.isChanged());
    QCOMPARE(log.entries().size(), 3);
}

// "list" replaces the format when it is an array (an entry that is not a
// number reads as yyyy) and moves the refresh level; reading marks nothing.
void TestBarCodeTimePart::fromJsonList()
{
    FixedClockTimePart p;
    p.clock = at(2021, 4, 2, 13, 9, 30);
    SignalLog log;
    log.watch(&p, &ComBarCodePart::lengthChanged, "length");
    QVERIFY(p.fromJson(QJsonObject {{"list", QJsonArray {7, "x", 58, 9}}}));
    QCOMPARE(p.list(), (Format {7, 0, 58, 9}));
    QCOMPARE(p.text(), QStringLiteral("132021:30"));
    QCOMPARE(p.refreshLevel(), DateTimeFormatter::RefreshLevel::Seconds);
    QVERIFY(!p.isChanged());
    QVERIFY(log.entries().isEmpty());
    QVERIFY(!p.fromJson(QJsonObject {{"list", QJsonArray {7, 0, 58, 9}}}));
    QVERIFY(p.fromJson(QJsonObject {{"list", QJsonArray()}}));
    QCOMPARE(p.text(), QString());
}

MARKHOST_TEST_MAIN(TestBarCodeTimePart)
#include "tst_barcodetimepart.moc"
