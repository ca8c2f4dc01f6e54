// The reading of the number panels' whole-number entries: what reads, what
// is refused and how each refusal is named.
#include "TestMain.h"

#include "editor/IntEntry.h"

// Table-driven tests of IntEntry: read_data and messages_data feed rows to read and messages
// through QFETCH.
class TestIntEntry : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void messages_data();
    void messages();
};

void TestIntEntry::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fault");
    // Checked only for rows whose fault is None; the 0 in failing rows is never compared.
    QTest::addColumn<int>("value"); // when it reads

    using F = IntEntry::Fault;
    QTest::newRow("a number") << "42" << int(F::None) << 42;
    QTest::newRow("leading zeros") << "007" << int(F::None) << 7;
    QTest::newRow("plus sign") << "+5" << int(F::None) << 5;
    QTest::newRow("minus zero") << "-0" << int(F::None) << 0;
    QTest::newRow("blanks around") << "  12 " << int(F::None) << 12;
    QTest::newRow("largest") << "2147483647" << int(F::None) << 2147483647;
    // Written as a long long and cast, since 2147483648 does not fit an int before the minus
    // applies.
    QTest::newRow("smallest") << "-2147483648" << int(F::None) << int(-2147483648LL);
    QTest::newRow("one past the largest") << "2147483648" << int(F::AboveMax) << 0;
    QTest::newRow("one below the smallest") << "-2147483649" << int(F::BelowMin) << 0;
    // Overflow past even 64 bits is still named by its sign, AboveMax here and BelowMin below, not
    // NotANumber.
    QTest::newRow("beyond 64 bits") << "99999999999999999999" << int(F::AboveMax) << 0;
    QTest::newRow("below 64 bits") << "-99999999999999999999" << int(F::BelowMin) << 0;
    QTest::newRow("empty") << "" << int(F::Empty) << 0;
    QTest::newRow("blanks") << "   " << int(F::Empty) << 0;
    QTest::newRow("letters") << "abc" << int(F::NotANumber) << 0;
    QTest::newRow("a letter after digits") << "12x" << int(F::NotANumber) << 0;
    QTest::newRow("a blank inside") << "1 2" << int(F::NotANumber) << 0;
    QTest::newRow("decimal point") << "1.0" << int(F::NotANumber) << 0;
    QTest::newRow("sign alone") << "-" << int(F::NotANumber) << 0;
    QTest::newRow("two signs") << "--1" << int(F::NotANumber) << 0;
    QTest::newRow("hexadecimal") << "0x10" << int(F::NotANumber) << 0;
    // Only ASCII digits read; the full-width forms are refused.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２") << int(F::NotANumber) << 0;
}

void TestIntEntry::read()
{
    QFETCH(QString, text);
    QFETCH(int, fault);
    QFETCH(int, value);

    // -77 is no row's value, so if read leaves it untouched the compare below shows that.
    int read = -77;
    QCOMPARE(int(IntEntry::read(text, &read)), fault);
    // The value is only written for a text that reads.
    QCOMPARE(read, fault == int(IntEntry::Fault::None) ? value : -77);
    // The name passed to check only prefixes its message; an empty message must mean exactly the
    // same texts that read.
    QCOMPARE(IntEntry::check(text, QStringLiteral("X")).isEmpty(), fault == int(IntEntry::Fault::None));
}

void TestIntEntry::messages_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("reads") << "5" << "";
    // Each message starts with the name given to check, "最大值" here.
    QTest::newRow("empty") << "" << "最大值不能为空";
    QTest::newRow("no number") << "5a" << "最大值必须是整数";
    // The message names the int bound that was crossed: the largest for AboveMax, the smallest for
    // BelowMin.
    QTest::newRow("too large") << "3000000000" << "最大值超出范围，最大值为2147483647";
    QTest::newRow("too small") << "-3000000000" << "最大值超出范围，最小值为-2147483648";
}

void TestIntEntry::messages()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(IntEntry::check(text, QStringLiteral("最大值")), message);
}

MARKHOST_TEST_MAIN(TestIntEntry)
#include "tst_intentry.moc"
