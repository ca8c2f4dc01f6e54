// The clock offset as a days entry and an hours entry: the split of an
// offset, the join of two entries, how an entry takes a typed number and how its
// text reads.
#include "MessageBoxAnswerer.h"
#include "TestMain.h"

#include "editor/ClockOffset.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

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
    void entry_data();
    void entry();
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

void TestClockOffset::entry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // after Return; the refusal's text when refused
    QTest::addColumn<bool>("refused");

    QTest::newRow("0") << "0" << "0" << false;
    QTest::newRow("-0") << "-0" << "0" << false;
    QTest::newRow("999999") << "999999" << "999999" << false;
    QTest::newRow("-999999") << "-999999" << "-999999" << false;
    // Keys after a leading zero were refused, so 012 could not be typed.
    QTest::newRow("leading zero") << "012" << "12" << false;
    QTest::newRow("00") << "00" << "0" << false;
    // Every digit stays: the limit is the entry's, held when it is finished.
    QTest::newRow("seven digits") << "1234567" << "999999" << false;
    QTest::newRow("-twelve digits") << "-123456789012" << "-999999" << false;
    // Whole hours and days only: a decimal point is refused by name, not
    // dropped so that 1.5 became 15.
    QTest::newRow("a decimal") << "1.5" << "时间必须是整数" << true;
    QTest::newRow("letters") << "1e3" << "时间必须是整数" << true;
}

// Every key reaches the entry; Return gives the number finished, or the
// refusal that names the field, the entry then showing the offset in force.
void TestClockOffset::entry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    QWidget panel;
    auto *grid = new QGridLayout(&panel);
    grid->addWidget(new QLabel(QStringLiteral("时间"), &panel), 0, 0);
    auto *edit = new QLineEdit(&panel);
    grid->addWidget(edit, 0, 1);
    edit->setText(QStringLiteral("3"));
    ClockOffset::useEntry(edit);
    MessageBoxAnswerer answers;
    if (refused)
        answers.press(QDialogButtonBox::Ok);

    edit->selectAll();
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(edit, typed.at(i).toLatin1());
        QCOMPARE(edit->text(), typed.left(i + 1));
    }
    QTest::keyClick(edit, Qt::Key_Return);
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, shown);
        QCOMPARE(edit->text(), QStringLiteral("3"));
    } else {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(edit->text(), shown);
    }
}

MARKHOST_TEST_MAIN(TestClockOffset)
#include "tst_clockoffset.moc"
