// The clock offset as a days entry and an hours entry: the split of an
// offset, the join of two entries, the entries' pattern and how an entry's
// text reads.
#include "TestMain.h"

#include "editor/ClockOffset.h"

#include <QRegularExpressionValidator>

#include <limits>

class TestClockOffset : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void join_data();
    void join();
    void entryValue_data();
    void entryValue();
    void pattern_data();
    void pattern();
};

void TestClockOffset::split_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");

    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("-1") << -1 << 0 << -1;
    QTest::newRow("-30: both negative") << -30 << -1 << -6;
    QTest::newRow("26") << 26 << 1 << 2;
    QTest::newRow("24") << 24 << 1 << 0;
    QTest::newRow("-24") << -24 << -1 << 0;
    QTest::newRow("largest the entries give") << 24999975 << 1041665 << 15;
}

void TestClockOffset::split()
{
    QFETCH(int, offset);
    QFETCH(int, days);
    QFETCH(int, hours);

    QCOMPARE(ClockOffset::days(offset), days);
    QCOMPARE(ClockOffset::hours(offset), hours);
    QCOMPARE(ClockOffset::join(days, hours), offset);
}

void TestClockOffset::join_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("offset");

    QTest::newRow("1 day 2 hours") << 1 << 2 << 26;
    QTest::newRow("-2 days 5 hours") << -2 << 5 << -43;
    QTest::newRow("hours not carried") << 0 << 30 << 30;
    QTest::newRow("both at the top") << 999999 << 999999 << 24999975;
    QTest::newRow("both at the bottom") << -999999 << -999999 << -24999975;
    QTest::newRow("held within an int") << 99999999 << 0 << std::numeric_limits<int>::max();
    QTest::newRow("held within an int, below") << -99999999 << -99999999 << std::numeric_limits<int>::min();
}

void TestClockOffset::join()
{
    QFETCH(int, days);
    QFETCH(int, hours);
    QFETCH(int, offset);

    QCOMPARE(ClockOffset::join(days, hours), offset);
}

void TestClockOffset::entryValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("lone minus") << "-" << 0;
    QTest::newRow("-0") << "-0" << 0;
    QTest::newRow("-17") << "-17" << -17;
    QTest::newRow("999999") << "999999" << 999999;
    QTest::newRow("not a number") << "1a" << 0;
}

void TestClockOffset::entryValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    QCOMPARE(ClockOffset::entryValue(text), value);
}

void TestClockOffset::pattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    QTest::newRow("0") << "0" << true;
    QTest::newRow("-0") << "-0" << true;
    QTest::newRow("7") << "7" << true;
    QTest::newRow("999999") << "999999" << true;
    QTest::newRow("-999999") << "-999999" << true;
    QTest::newRow("leading zero") << "012" << false;
    // Every digit stays: the limit is the entry's, held when it is finished.
    QTest::newRow("seven digits") << "1234567" << true;
    QTest::newRow("-twelve digits") << "-123456789012" << true;
    QTest::newRow("00") << "00" << false;
    QTest::newRow("letters") << "1e3" << false;
}

void TestClockOffset::pattern()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);

    QRegularExpressionValidator validator(QRegularExpression(ClockOffset::entryPattern()));
    int pos = 0;
    const QValidator::State state = validator.validate(text, pos);
    QCOMPARE(state == QValidator::Acceptable, acceptable);
    // Refused texts cannot even be typed: nothing longer makes them acceptable.
    if (!acceptable)
        QCOMPARE(state, QValidator::Invalid);
}

MARKHOST_TEST_MAIN(TestClockOffset)
#include "tst_clockoffset.moc"
