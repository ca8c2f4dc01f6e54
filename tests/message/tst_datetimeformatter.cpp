// The date/time token formatter: every token in decimal and in a custom
// base with its counted width, code tables, literals, offsets across month
// and year ends, names independent of the locale, refresh levels.
#include "TestMain.h"

#include "message/ComCustomBase.h"
#include "message/ComDateTimeCode.h"
#include "message/DateTimeFormatter.h"

#include <QJsonArray>
#include <QScopedPointer>

using Refresh = DateTimeFormatter::RefreshLevel;
// Registers RefreshLevel with the meta-type system so that QTest can keep it in a data column and
// QFETCH can read it back in refreshLevel().
Q_DECLARE_METATYPE(DateTimeFormatter::RefreshLevel)

namespace {

// Builds the time in UTC, so no local zone or daylight shift moves any field the formatter prints.
// Hour, minute and second default to midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Thursday 28 December 2023, 17:45:39: ISO week 52, day 362 of the year;
// every field has two different digits.
const QDateTime kRef = at(2023, 12, 28, 17, 45, 39);

const QString kDecimal; // with dec true the digits do not matter
// Upper-case hex digits, one per value 0 to 15. The hex rows expect 2024 to print as "7E8".
const QString kHex = QStringLiteral("0123456789ABCDEF");
// Octal written with letters, so that every custom-base digit shows.
const QString kOctalLetters = QStringLiteral("ABCDEFGH");

// Token ids 0 to 31, then 128, in the same order as the table in format_data(). The all-tokens
// rows can therefore expect the per-token texts joined in that order, with their widths summed.
QList<int> allTokens()
{
    QList<int> ids;
    for (int id = 0; id < 32; ++id)
        ids << id;
    // Appends 128 after the loop, so the list holds 33 ids.
    return ids << 128;
}

// Makes a base named "T" with one digit for each character of digits, in order. An empty string
// gives a base with no digits.
ComCustomBase base(const QString &digits)
{
    return ComCustomBase(QStringLiteral("T"), QList<QChar>(digits.begin(), digits.end()));
}

} // namespace

// QtTest runs these slots in the order they are declared, with initTestCase() before all of them.
class TestDateTimeFormatter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void format_data();
    void format();
    void offset_data();
    void offset();
    void codesFollowTheTables();
    void englishNamesWhateverTheLocale();
    void systemLocaleNames();
    void refreshLevel_data();
    void refreshLevel();
};

// Checks the default hour table before any row of format() relies on it: the token 14 rows expect
// "R" at 17:45.
void TestDateTimeFormatter::initTestCase()
{
    // The code tokens read the process's record: the defaults, made in the
    // process's fresh working directory.
    QCOMPARE(ComDateTimeCode::instance()->hour(17), QStringLiteral("R"));
}

// Each row gives a token list, a time, the decimal flag, the digit characters, the expected text
// and the expected counted width.
void TestDateTimeFormatter::format_data()
{
    QTest::addColumn<QList<int>>("format");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("digits"); // of the custom base
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width"); // counted width of the format

    // Every token at the reference time, in decimal and in octal letters
    // (A=0 ... H=7; widths are the octal digits of each token's maximum).
    const struct { int id; const char *dec; int decWidth; const char *oct; int octWidth; } tokens[] = {
        {0, "2023", 4, "DHEH", 4},  // 3747 octal; 2099 needs 4 digits
        {1, "23", 2, "ACH", 3},     // 99 needs 3
        {2, "12", 2, "BE", 2},      // 14 octal
        {3, "Dec", 3, "Dec", 3},
        {4, "28", 2, "DE", 2},
        {5, "Thu", 3, "Thu", 3},
        {6, "52", 2, "GE", 2},      // ISO week 52 = 64 octal
        {7, "17", 2, "CB", 2},
        {8, "45", 2, "FF", 2},
        {9, "39", 2, "EH", 2},
        {10, "3", 1, "AD", 2},      // 9 needs 2 octal digits
        {11, "362", 3, "FFC", 3},   // 552 octal; 366 needs 3
        {12, "DEC", 3, "DEC", 3},   // codes: default tables, width 3
        {13, "THU", 3, "THU", 3},
        {14, "R", 3, "R", 3},       // hour 17 is the 18th letter
        {15, "45", 3, "45", 3},
        {16, "2", 1, "AC", 2},
        {17, "0", 1, "AA", 2},
        {18, "2", 1, "AC", 2},
        {19, "3", 1, "AD", 2},
        {20, "1", 1, "AB", 2},
        {21, "2", 1, "AC", 2},
        {22, "D", 1, "D", 1},
        {23, "e", 1, "e", 1},
        {24, "c", 1, "c", 1},
        {25, "2", 1, "AC", 2},
        {26, "8", 1, "BA", 2},
        {27, "1", 1, "AB", 2},
        {28, "7", 1, "AH", 2},
        {29, "4", 1, "AE", 2},
        {30, "5", 1, "AF", 2},
        {31, "3", 1, "AD", 2},
        {128, "9", 1, "BB", 2},
    };
    QString allDec, allOct;
    int allDecWidth = 0, allOctWidth = 0;
    // Worked example for the month in octal letters: 12 is 14 in octal, so digit 1 becomes B and
    // digit 4 becomes E, giving "BE".
    for (const auto &t : tokens) {
        const QByteArray name = ComDateTimeCode::tokenName(t.id).toLatin1();
        // The decimal rows also pass kOctalLetters. With dec true, the digits must not change the
        // text.
        QTest::newRow((name + " decimal").constData()) << QList<int> {t.id} << kRef << true << kOctalLetters
                                                       << t.dec << t.decWidth;
        QTest::newRow((name + " octal letters").constData()) << QList<int> {t.id} << kRef << false << kOctalLetters
                                                             << t.oct << t.octWidth;
        allDec += QLatin1String(t.dec);
        allOct += QLatin1String(t.oct);
        allDecWidth += t.decWidth;
        allOctWidth += t.octWidth;
    }
    // The hex digits go with dec true here, so the expected text is the decimal text joined across
    // all 33 tokens.
    QTest::newRow("all tokens decimal") << allTokens() << kRef << true << kHex << allDec << allDecWidth;
    QTest::newRow("all tokens octal letters") << allTokens() << kRef << false << kOctalLetters << allOct
                                              << allOctWidth;
    // Too few digit characters: decimal text and widths.
    QTest::newRow("all tokens, base of one digit") << allTokens() << kRef << false << "X" << allDec << allDecWidth;
    QTest::newRow("all tokens, base without digits") << allTokens() << kRef << false << "" << allDec << allDecWidth;

    // The default "HEX" base.
    QTest::newRow("hex year 2024") << QList<int> {0} << at(2024, 6, 1) << false << kHex << "7E8" << 3;
    // Hour is padded to two hex digits, because its widest value, 23, is 17 in hex.
    QTest::newRow("hex hour 9 keeps two digits") << QList<int> {7} << at(2024, 6, 1, 9) << false << kHex << "09" << 2;
    // The width 6 comes from 3 for the year, 1 for the month (12 is C) and 2 for the day (31 is
    // 1F). Day 28 prints as "1C".
    QTest::newRow("hex yyyyMMdd") << QList<int> {0, 2, 4} << kRef << false << kHex << "7E7C1C" << 6;

    // Dates that matter.
    QTest::newRow("default format") << QList<int> {0, 2, 4} << kRef << true << kDecimal << "20231228" << 8;
    // 1 January 2021 is a Friday, so it falls in ISO week 53 of 2020.
    QTest::newRow("week of 2021-01-01") << QList<int> {6} << at(2021, 1, 1) << true << kDecimal << "53" << 2;
    // 4 January 2021 is a Monday and opens week 1. In decimal the week prints without padding,
    // while the width stays 2.
    QTest::newRow("week of 2021-01-04") << QList<int> {6} << at(2021, 1, 4) << true << kDecimal << "1" << 2;
    // The same week 1 in a custom base is padded to the token's two-digit width.
    QTest::newRow("week 1 in hex") << QList<int> {6} << at(2021, 1, 4) << false << kHex << "01" << 2;
    // Day 36 is 31 days of January plus 5. Width 3 still holds for a two-digit day.
    QTest::newRow("day 36 on 5 February") << QList<int> {11} << at(2024, 2, 5) << true << kDecimal << "36" << 3;
    QTest::newRow("day 366 of a leap year") << QList<int> {11} << at(2024, 12, 31) << true << kDecimal << "366" << 3;
    QTest::newRow("day 365 of a common year") << QList<int> {11} << at(2023, 12, 31) << true << kDecimal << "365"
                                              << 3;
    // Codes 45 and 32 print as the literals '-' and ' '. Day 60 is 31 plus 29. The width is
    // 4+1+2+1+2+1+3 = 14, one more than the text, because the day of year counts 3.
    QTest::newRow("leap day") << QList<int> {0, 45, 2, 45, 4, 32, 11} << at(2024, 2, 29) << true << kDecimal
                              << "2024-02-29 60" << 14;
    // Tokens 22, 23 and 24 give the first, second and third letters of the short month name, so
    // "Mar" is followed by "M", "a" and "r".
    QTest::newRow("month letters in March") << QList<int> {3, 22, 23, 24} << at(2024, 3, 10) << true << kDecimal
                                            << "MarMar" << 6;
    // Hour 0 takes the first entry of the default hour table. Each code token counts 3 whatever
    // its length.
    QTest::newRow("hour code at 00:30") << QList<int> {14} << at(2024, 3, 1, 0, 30) << true << kDecimal << "A" << 3;
    // Token 5 gives the short day name and token 13 the day code from the default table.
    QTest::newRow("Sunday") << QList<int> {5, 13} << at(2024, 3, 10) << true << kDecimal << "SunSUN" << 6;
    // Year 987 is padded to four digits by token 0, while token 1 prints its last two, "87".
    QTest::newRow("year with leading zero") << QList<int> {0, 1} << at(987, 5, 6) << true << kDecimal << "098787"
                                            << 6;
    // Three two-digit fields plus the single digits of tokens 27 and 28 give 2+2+2+1+1 = 8 zeros.
    QTest::newRow("midnight") << QList<int> {7, 8, 9, 27, 28} << at(2024, 1, 1) << true << kDecimal << "00000000"
                              << 8;

    // Literals.
    QTest::newRow("Chinese date") << QList<int> {0, 0x5E74, 2, 0x6708, 4, 0x65E5} << kRef << true << kDecimal
                                  << "2023年12月28日" << 11;
    // Literals pass through unchanged in custom-base mode too, each counting width 1. Code 58
    // prints ':'.
    QTest::newRow("literals in custom mode") << QList<int> {0x5E74, 58} << kRef << false << kHex << "年:" << 2;
    // 0x10000 + 47 keeps only its low 16 bits, 47, which prints '/'.
    QTest::newRow("code beyond 16 bits prints its low bits") << QList<int> {0x10000 + 47} << kRef << true
                                                             << kDecimal << "/" << 1;
    // -1 in 16 bits is 0xFFFF.
    QTest::newRow("negative code prints its low bits") << QList<int> {-1} << kRef << true << kDecimal
                                                       << QString(QChar(0xFFFF)) << 1;
    // 127 and 129 print as characters, unlike 128, which is a token.
    QTest::newRow("127 and 129 print") << QList<int> {127, 129} << kRef << true << kDecimal
                                       << QString(QChar(127)) + QChar(129) << 2;
    // No tokens give empty text and width 0.
    QTest::newRow("empty format") << QList<int>() << kRef << true << kDecimal << "" << 0;
}

void TestDateTimeFormatter::format()
{
    QFETCH(QList<int>, format);
    QFETCH(QDateTime, time);
    QFETCH(bool, dec);
    QFETCH(QString, digits);
    QFETCH(QString, text);
    QFETCH(int, width);

    const ComCustomBase b = base(digits);
    const DateTimeFormatter f(dec, b);
    // Both checks run on the same formatter. maxTextLength() takes only the format, so the width
    // cannot depend on the time.
    QCOMPARE(f.text(format, time), text);
    QCOMPARE(f.maxTextLength(format), width);
    // The counted width is the widest text: nothing here is wider.
    QVERIFY(text.size() <= width);
}

// Each row shifts the time by the given number of hours, then prints it as "yyyy-MM-dd hh:mm"
// followed by the day of the year.
void TestDateTimeFormatter::offset_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("text");

    // 00:30 on 1 March 2024 minus one hour is 23:30 on 29 February, day 60 of a leap year.
    QTest::newRow("back into a leap February") << at(2024, 3, 1, 0, 30) << -1 << "2024-02-29 23:30 60";
    QTest::newRow("back into a common February") << at(2023, 3, 1, 0, 30) << -1 << "2023-02-28 23:30 59";
    QTest::newRow("back into the previous year") << at(2024, 1, 1, 0, 30) << -1 << "2023-12-31 23:30 365";
    QTest::newRow("forward into the next year") << at(2023, 12, 31, 23, 30) << 1 << "2024-01-01 00:30 1";
    QTest::newRow("a day forward over a month end") << at(2024, 1, 31, 12) << 24 << "2024-02-01 12:00 32";
    // 2024 has 366 days, so going back 366 × 24 hours from 31 December 2024 lands on 31 December
    // 2023, day 365.
    QTest::newRow("a leap year back") << at(2024, 12, 31, 6) << -366 * 24 << "2023-12-31 06:00 365";
    // A zero offset leaves the time as it was: 1 March 2024 is day 31 + 29 + 1 = 61.
    QTest::newRow("no offset") << at(2024, 3, 1, 0, 30) << 0 << "2024-03-01 00:30 61";
    // The largest offset the date/time panel can enter (999999 days and
    // 999999 hours): far past what seconds in 32 bits can hold.
    QTest::newRow("24999975 hours forward") << at(2024, 3, 1, 0, 30) << 24999975 << "4876-02-23 15:30 54";
}

void TestDateTimeFormatter::offset()
{
    QFETCH(QDateTime, time);
    QFETCH(int, hours);
    QFETCH(QString, text);

    const ComCustomBase b;
    // Tokens 0, 2 and 4, with '-' between them, then a space, 7, ':', 8, a space and 11.
    const QList<int> format {0, 45, 2, 45, 4, 32, 7, 58, 8, 32, 11};
    // With dec true, the default-constructed base's digits do not affect the text.
    QCOMPARE(DateTimeFormatter(true, b).text(format, DateTimeFormatter::shifted(time, hours)), text);
}

void TestDateTimeFormatter::codesFollowTheTables()
{
    // A record of its own, in a directory of its own.
    delete ComDateTimeCode::instance();
    // The working directory is set up before instance() is called again, so the new instance's
    // record starts in that directory. The scoped pointer deletes it when the test returns.
    TestWorkDir wd;
    QScopedPointer<ComDateTimeCode> codes(ComDateTimeCode::instance());
    const ComCustomBase hex;
    // dec is false, so the code tokens 12 to 15 are printed with the default-constructed base.
    const DateTimeFormatter f(false, hex);
    const QList<int> format {12, 13, 14, 15};

    // kRef is December, a Thursday, at 17:45. The month and week set here are indexes 11 and 3, so
    // that kRef picks exactly these four entries.
    codes->setMonth(11, QStringLiteral("十二"));
    codes->setWeek(3, QStringLiteral("W4"));
    codes->setHour(17, QStringLiteral("H17+"));
    codes->setMinute(45, QStringLiteral("m"));
    QCOMPARE(f.text(format, kRef), QStringLiteral("十二W4H17+m"));
    // Four code tokens at 3 each make 12, even though "H17+" is four characters long.
    QCOMPARE(f.maxTextLength(format), 12); // 3 per code, whatever its length

    // Sent: the printer's tables are read whole again.
    codes->toJsonObject(false);
    // A received month table of the wrong length changes nothing printed.
    QJsonArray months;
    // Eleven entries is one short of a month table, so fromJson() rejects it.
    for (int i = 0; i < 11; ++i)
        months.append(QStringLiteral("X"));
    QVERIFY(!codes->fromJson({{"month", months}}));
    QCOMPARE(f.text({12}, kRef), QStringLiteral("十二"));
    // One of the right length shows at the next formatting.
    months.append(QStringLiteral("Z"));
    // With the twelfth entry, the table is accepted. December now reads index 11, "Z", and January
    // reads index 0, "X".
    QVERIFY(codes->fromJson({{"month", months}}));
    QCOMPARE(f.text({12}, kRef), QStringLiteral("Z"));
    QCOMPARE(f.text({12}, at(2023, 1, 5)), QStringLiteral("X"));
}

void TestDateTimeFormatter::englishNamesWhateverTheLocale()
{
    // Keeps the default locale so it can be restored afterwards.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const ComCustomBase b;
    const DateTimeFormatter f(true, b);
    QString months, days;
    for (int m = 1; m <= 12; ++m)
        months += f.text({3, 22, 23, 24}, at(2023, m, 1));
    for (int d = 1; d <= 7; ++d)
        days += f.text({5}, at(2024, 1, d)); // 1 January 2024 is a Monday
    // Restores the default locale before the comparisons, since a failing QCOMPARE returns at once
    // and would leave Chinese as the default for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(months, QStringLiteral("JanJanFebFebMarMarAprAprMayMayJunJunJulJulAugAugSepSepOctOctNovNovDecDec"));
    QCOMPARE(days, QStringLiteral("MonTueWedThuFriSatSun"));
}

void TestDateTimeFormatter::systemLocaleNames()
{
    // The barcode part's names follow the system's language.
    const ComCustomBase b;
    const DateTimeFormatter f(true, b, DateTimeFormatter::Names::SystemLocale);
    // Month 12 and day 4 (Thursday) are the fields of kRef, read from the system locale the
    // formatter is told to use.
    const QString month = QLocale::system().monthName(12, QLocale::ShortFormat);
    const QString day = QLocale::system().dayName(4, QLocale::ShortFormat);
    QCOMPARE(f.text({3, 5, 22, 23, 24}, kRef), month + day + month.mid(0, 1) + month.mid(1, 1) + month.mid(2, 1));
    // The width is 3 for the month name, 3 for the day name and 1 for each of the three letters,
    // making 9.
    QCOMPARE(f.maxTextLength({3, 5, 22, 23, 24}), 9);
}

// The expected level is the finest time field that any token in the format reads. A format with
// none stays at Days.
void TestDateTimeFormatter::refreshLevel_data()
{
    QTest::addColumn<QList<int>>("format");
    QTest::addColumn<Refresh>("level");

    QTest::newRow("empty") << QList<int>() << Refresh::Days;
    QTest::newRow("date only") << QList<int> {0, 2, 4, 11, 12, 13} << Refresh::Days;
    // 32 prints as a space literal, so it does not raise the level the way token 128 does.
    QTest::newRow("space literal is not s2") << QList<int> {32, 0} << Refresh::Days;
    QTest::newRow("hh") << QList<int> {0, 7} << Refresh::Hours;
    QTest::newRow("HCODE") << QList<int> {14} << Refresh::Hours;
    QTest::newRow("h1") << QList<int> {27} << Refresh::Hours;
    QTest::newRow("h2") << QList<int> {28} << Refresh::Hours;
    QTest::newRow("mm") << QList<int> {7, 8} << Refresh::Minutes;
    QTest::newRow("mCODE") << QList<int> {15} << Refresh::Minutes;
    QTest::newRow("m1") << QList<int> {29} << Refresh::Minutes;
    QTest::newRow("m2") << QList<int> {30} << Refresh::Minutes;
    QTest::newRow("ss") << QList<int> {9} << Refresh::Seconds;
    QTest::newRow("s1") << QList<int> {31} << Refresh::Seconds;
    // Token 128 sits among the hour and minute tokens, and the finest field, seconds, decides the
    // level.
    QTest::newRow("s2 among others") << QList<int> {7, 58, 8, 58, 128} << Refresh::Seconds;
}

void TestDateTimeFormatter::refreshLevel()
{
    QFETCH(QList<int>, format);
    QFETCH(Refresh, level);
    QCOMPARE(DateTimeFormatter::refreshLevel(format), level);
}

MARKHOST_TEST_MAIN(TestDateTimeFormatter)
#include "tst_datetimeformatter.moc"
