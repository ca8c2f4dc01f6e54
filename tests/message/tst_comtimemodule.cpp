// The date/time element: the offset applied to its clock, the counted widths
// that size it, its setters and flags, custom bases read from JSON, and its
// JSON members. Every token's text is the formatter's (tst_datetimeformatter);
// here the element's own behaviour is checked.
#include "ElementChecks.h"
#include "FixedClock.h"
#include "TestMain.h"

#include "message/ComTimeModule.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace {

using T = ComDateTimeCode::Token;
using Format = QList<int>;

using FixedClockTimeModule = FixedClock<ComTimeModule>;

const Format kDateTime {T::Year, '-', T::Month, '-', T::Day, ' ', T::Hour, ':', T::Minute};

// A state unlike the defaults in every own member.
const QJsonObject kState {
    { "mtype", 2 }, { "x", 40 }, { "y", 9 }, { "direc", 90 },
    { "family", "DejaVu Sans Mono" }, { "pixelSize", 27 }, { "letterSpace", 3 },
    { "list", QJsonArray { 0, 0x5E74, 2, 47, 4, 32, 14, 15 } }, // yyyy年MM/dd HCODEmCODE
    { "offset", -30 },
    { "dec", false },
    { "CustomBase", QJsonObject { { "name", "Oct" }, { "bits", "01234567" } } },
    { "customFmt", "yyyy年MM/dd" },
};

} // namespace

class TestComTimeModule : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void offset_data();
    void offset();
    void widthsSizeTheElement_data();
    void widthsSizeTheElement();
    void sizeAtAngle_data();
    void sizeAtAngle();
    void narrowTextLeavesLastCellsEmpty();
    void customBaseFromJson();
    void settersAndFlags();
    void refreshLevelFollowsTheList();
    void jsonRoundTrip();
    void fromJsonIgnoresBadMembers_data();
    void fromJsonIgnoresBadMembers();
    void listEntriesThatAreNotNumbers();
};

void TestComTimeModule::defaults()
{
    FixedClockTimeModule m;
    m.clock = at(2024, 3, 5, 17, 45);
    QCOMPARE(m.text(), QStringLiteral("20240305"));
    QCOMPARE(m.listText(), QStringLiteral("yyyyMMdd"));
    QCOMPARE(m.maxTextLength(), 8);
    const QSize cell = fixedCellOf(m);
    QCOMPARE(QSize(m.width(), m.height()), QSize(8 * cell.width(), cell.height()));
    QVERIFY(!m.isChanged());

    // The PC's clock, as it reads it now (the day may turn between the reads).
    ComTimeModule pc;
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString shown = pc.text();
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QVERIFY2(shown == before || shown == after, qPrintable(shown));
}

void TestComTimeModule::offset_data()
{
    QTest::addColumn<QDateTime>("clock");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << at(2021, 6, 15, 8, 5) << 0 << "2021-06-15 08:05";
    QTest::newRow("-1 at 00:30 on 1 March") << at(2021, 3, 1, 0, 30) << -1 << "2021-02-28 23:30";
    QTest::newRow("-1 at 00:30 on 1 March, leap year") << at(2024, 3, 1, 0, 30) << -1 << "2024-02-29 23:30";
    QTest::newRow("+1 into the new year") << at(2021, 12, 31, 23, 59) << 1 << "2022-01-01 00:59";
    QTest::newRow("-1 back into the old year") << at(2022, 1, 1, 0, 0) << -1 << "2021-12-31 23:00";
    QTest::newRow("+24 onto 29 February") << at(2024, 2, 28, 12, 0) << 24 << "2024-02-29 12:00";
    QTest::newRow("+8760 a year of hours") << at(2023, 3, 1, 6, 0) << 8760 << "2024-02-29 06:00";
    QTest::newRow("-49 two days and an hour") << at(2021, 3, 2, 0, 10) << -49 << "2021-02-27 23:10";
}

void TestComTimeModule::offset()
{
    QFETCH(QDateTime, clock);
    QFETCH(int, offset);
    QFETCH(QString, expected);

    FixedClockTimeModule m;
    m.clock = clock;
    m.setList(kDateTime);
    m.setOffset(offset);
    QCOMPARE(m.text(), expected);
    QCOMPARE(m.contentText(), expected);
    // timeText formats the time it is given, without the offset.
    QCOMPARE(m.timeText(clock), clock.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

void TestComTimeModule::widthsSizeTheElement_data()
{
    QTest::addColumn<Format>("list");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QDateTime>("widest"); // a time that gives the widest text
    QTest::addColumn<int>("shown");        // the length of that text

    const QString hex = QStringLiteral("0123456789ABCDEF");
    const QDateTime late = at(2099, 12, 31, 23, 59, 59);
    QTest::newRow("empty list") << Format {} << true << hex << 0 << late << 0;
    QTest::newRow("yyyyMMdd") << Format {T::Year, T::Month, T::Day} << true << hex << 8 << late << 8;
    QTest::newRow("yyyy in HEX") << Format {T::Year} << false << hex << 3 << late << 3;
    QTest::newRow("hh:mm:ss in HEX") << Format {T::Hour, ':', T::Minute, ':', T::Second} << false << hex << 8 << late << 8;
    QTest::newRow("WN counts 2") << Format {T::WeekNumber} << true << hex << 2 << at(2020, 12, 31) << 2;
    QTest::newRow("JlDate counts 3") << Format {T::JlDate} << true << hex << 3 << late << 3;
    QTest::newRow("JlDate in octal") << Format {T::JlDate} << false << QStringLiteral("01234567") << 3 << late << 3;
    QTest::newRow("digits in binary") << Format {T::Day1, T::Day2} << false << QStringLiteral("01") << 8 << at(2021, 1, 29) << 8;
    QTest::newRow("names and codes count 3") << Format {T::MonthName, T::WeekdayName, T::MonthCode, T::HourCode}
                                             << true << hex << 12 << at(2021, 5, 5) << 10; // hour code "A"
    QTest::newRow("month letters and 年") << Format {T::MonthLetter1, T::MonthLetter2, 0x5E74} << true << hex << 3 << late << 3;
    QTest::newRow("one-digit base is decimal") << Format {T::Year, T::Hour} << false << QStringLiteral("X") << 6 << late << 6;
    QTest::newRow("no digits is decimal") << Format {T::Year, T::Hour} << false << QString() << 6 << late << 6;
}

// The element is as wide as the counted widths of its format, whatever text
// it shows now; the widest text fills it (codes count 3 whatever their length).
void TestComTimeModule::widthsSizeTheElement()
{
    QFETCH(Format, list);
    QFETCH(bool, dec);
    QFETCH(QString, bits);
    QFETCH(int, cells);
    QFETCH(QDateTime, widest);
    QFETCH(int, shown);

    FixedClockTimeModule m;
    m.setPixelSize(21);
    m.setLetterSpace(2);
    m.setCustomBase(ComCustomBase(QStringLiteral("B"), QList<QChar>(bits.begin(), bits.end())));
    m.setDec(dec);
    m.setList(list);

    QCOMPARE(m.maxTextLength(), cells);
    const QSize cell = fixedCellOf(m);
    QCOMPARE(m.textSize(), QSize(cells * cell.width(), cell.height()));
    QCOMPARE(QSize(m.width(), m.height()), m.textSize());
    QCOMPARE(m.timeText(widest).size(), shown);

    m.clock = widest;
    const QImage img = m.image();
    QCOMPARE(img.isNull(), cells == 0);
    if (!img.isNull())
        QCOMPARE(img.size(), m.textSize());
}

void TestComTimeModule::sizeAtAngle_data()
{
    QTest::addColumn<int>("direc");
    QTest::newRow("0") << 0;
    QTest::newRow("90 swaps") << 90;
    QTest::newRow("180") << 180;
    QTest::newRow("270 swaps") << 270;
    QTest::newRow("30") << 30;
    QTest::newRow("-135") << -135;
}

void TestComTimeModule::sizeAtAngle()
{
    QFETCH(int, direc);
    FixedClockTimeModule m;
    m.clock = at(2024, 7, 1, 9, 0);
    m.setList(kDateTime);
    m.setDirec(direc);

    const QSize cell = fixedCellOf(m);
    const double w = 16 * cell.width();
    const double h = cell.height();
    const double r = direc * M_PI / 180.0;
    QCOMPARE(m.width(), int(std::fabs(h * std::sin(r)) + std::fabs(w * std::cos(r))));
    QCOMPARE(m.height(), int(std::fabs(w * std::sin(r)) + std::fabs(h * std::cos(r))));
    if (direc % 90 == 0) {
        const QSize expected = direc % 180 == 0 ? QSize(int(w), int(h)) : QSize(int(h), int(w));
        QCOMPARE(QSize(m.width(), m.height()), expected);
        QCOMPARE(m.image().size(), expected);
    }
}

// Week 1 is one character in a box of two cells: the second cell stays white.
void TestComTimeModule::narrowTextLeavesLastCellsEmpty()
{
    FixedClockTimeModule m;
    m.setFamily(QStringLiteral("DejaVu Sans Mono"));
    m.setPixelSize(30);
    m.setList({T::WeekNumber});
    m.clock = at(2021, 1, 4);
    QCOMPARE(m.text(), QStringLiteral("1"));

    const QImage img = m.image();
    const int cell = fixedCellOf(m).width();
    QCOMPARE(img.width(), 2 * cell);
    int inkLeft = 0;
    int inkRight = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                ++(x < cell ? inkLeft : inkRight);
        }
    }
    QVERIFY(inkLeft > 0);
    QCOMPARE(inkRight, 0);
}

// "dec": false in a message file selects the element's own base: HEX by
// default, or the one stored beside it.
void TestComTimeModule::customBaseFromJson()
{
    const QDateTime t = at(2024, 5, 6, 9, 0);
    FixedClockTimeModule m;
    QVERIFY(m.fromJson(QJsonObject { { "list", QJsonArray { 0 } }, { "dec", false } }));
    QCOMPARE(m.timeText(t), QStringLiteral("7E8"));
    QCOMPARE(m.maxTextLength(), 3);
    QCOMPARE(m.width(), 3 * fixedCellOf(m).width());

    // 2024 in base 3 over the 7 digits of 2099; hour 9 over the 3 digits of 24.
    QVERIFY(m.fromJson(QJsonObject {
        { "list", QJsonArray { 0, 47, 7 } },
        { "CustomBase", QJsonObject { { "name", "T3" }, { "bits", "012" } } } }));
    QCOMPARE(m.customBase().baseName(), QStringLiteral("T3"));
    QCOMPARE(m.timeText(t), QStringLiteral("2202222/100"));
    QCOMPARE(m.maxTextLength(), 11);
    QCOMPARE(m.width(), 11 * fixedCellOf(m).width());

    // Back to decimal: the same list, decimal widths.
    QVERIFY(m.fromJson(QJsonObject { { "dec", true } }));
    QCOMPARE(m.timeText(t), QStringLiteral("2024/09"));
    QCOMPARE(m.width(), 7 * fixedCellOf(m).width());
    QVERIFY(!m.isChanged());
}

void TestComTimeModule::settersAndFlags()
{
    ComTimeModule m;
    const int w8 = m.width();

    m.setList({T::Year, T::Month, T::Day});
    QVERIFY(!m.isChanged());
    m.setOffset(0);
    m.setDec(true);
    QVERIFY(!m.isChanged());

    m.setOffset(5);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), w8); // the size does not depend on the offset
    m.clearChanged();

    m.setList({T::Year});
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), w8 / 2);
    m.clearChanged();

    m.setDec(false);
    QVERIFY(m.isChanged());
    QCOMPARE(m.maxTextLength(), 3);
    QCOMPARE(m.width(), 3 * fixedCellOf(m).width());
    m.clearChanged();

    // An equal base still marks the element; a different one resizes it.
    m.setCustomBase(ComCustomBase());
    QVERIFY(m.isChanged());
    m.clearChanged();
    m.setCustomBase(ComCustomBase(QStringLiteral("BIN"), {QChar('0'), QChar('1')}));
    QVERIFY(m.isChanged());
    QCOMPARE(m.maxTextLength(), 12); // 2099 needs 12 binary digits
    QCOMPARE(m.width(), 12 * fixedCellOf(m).width());
    m.clearChanged();

    // The free format text is stored without marking the element.
    m.setCustomFmt(QStringLiteral("YYYY"));
    QCOMPARE(m.customFmt(), QStringLiteral("YYYY"));
    QVERIFY(!m.isChanged());
}

void TestComTimeModule::refreshLevelFollowsTheList()
{
    using L = DateTimeFormatter::RefreshLevel;
    ComTimeModule m;
    QCOMPARE(m.refreshLevel(), L::Days);
    m.setList({T::Hour, ':', T::Minute, ':', T::Second});
    QCOMPARE(m.refreshLevel(), L::Seconds);
    QVERIFY(m.fromJson(QJsonObject { { "list", QJsonArray { 7, 58, 30 } } }));
    QCOMPARE(m.refreshLevel(), L::Minutes);
    m.setList({});
    QCOMPARE(m.refreshLevel(), L::Days);
}

// Written, read into a fresh element and written again, the bytes are the
// same; reading marks nothing, and both elements show the same.
void TestComTimeModule::jsonRoundTrip()
{
    FixedClockTimeModule a;
    QVERIFY(a.fromJson(kState));
    QVERIFY(!a.isChanged());
    const QJsonObject json = a.toJson(false);
    QCOMPARE(json, a.toJson(true));
    for (const char *key : {"mtype", "list", "offset", "dec", "CustomBase", "customFmt"})
        QCOMPARE(json.value(key), kState.value(key));
    QCOMPARE(json.value("width").toInt(-1), a.width());
    QCOMPARE(json.value("height").toInt(-1), a.height());

    FixedClockTimeModule b;
    verifyRoundTrip(a, b);
    if (QTest::currentTestFailed())
        return;

    // 30 hours before 06:07 on 29 February 2024, in octal: 2024 over the four
    // digits of 2099, the codes of hour 0 and minute 7 from the default tables.
    a.clock = b.clock = at(2024, 2, 29, 6, 7);
    QCOMPARE(a.text(), QStringLiteral("3750年02/34 A07"));
    QCOMPARE(b.text(), a.text());
    QCOMPARE(b.image(), a.image());
}

void TestComTimeModule::fromJsonIgnoresBadMembers_data()
{
    QTest::addColumn<QJsonObject>("obj");

    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("only mtype") << QJsonObject { { "mtype", 2 } };
    QTest::newRow("the same state") << kState;
    QTest::newRow("list as a string") << QJsonObject { { "list", "0,2,4" } };
    QTest::newRow("list null") << QJsonObject { { "list", QJsonValue() } };
    QTest::newRow("list as an object") << QJsonObject { { "list", QJsonObject { { "0", 1 } } } };
    QTest::newRow("offset as a string") << QJsonObject { { "offset", "3" } };
    QTest::newRow("offset as a bool") << QJsonObject { { "offset", true } };
    QTest::newRow("dec as a number") << QJsonObject { { "dec", 1 } };
    QTest::newRow("dec as a string") << QJsonObject { { "dec", "true" } };
    QTest::newRow("CustomBase as a string") << QJsonObject { { "CustomBase", "HEX" } };
    QTest::newRow("CustomBase bits as a number") << QJsonObject { { "CustomBase", QJsonObject { { "bits", 16 } } } };
    QTest::newRow("customFmt as a number") << QJsonObject { { "customFmt", 5 } };
}

// A missing or mistyped member leaves its field as it is, and reading never
// marks the element.
void TestComTimeModule::fromJsonIgnoresBadMembers()
{
    QFETCH(QJsonObject, obj);
    ComTimeModule m;
    QVERIFY(m.fromJson(kState));
    verifyReadsNothing(m, obj);
}

// A list entry that is not a number reads as the token 0 (yyyy).
void TestComTimeModule::listEntriesThatAreNotNumbers()
{
    ComTimeModule m;
    QVERIFY(m.fromJson(QJsonObject { { "list", QJsonArray { 7, "x", 58, 8.5, 8, QJsonValue() } } }));
    QCOMPARE(m.list(), (Format {7, 0, 58, 0, 8, 0}));
    QCOMPARE(m.timeText(at(2021, 4, 2, 13, 9)), QStringLiteral("132021:2021092021"));
    QVERIFY(!m.isChanged());
}

MARKHOST_TEST_MAIN(TestComTimeModule)
#include "tst_comtimemodule.moc"
