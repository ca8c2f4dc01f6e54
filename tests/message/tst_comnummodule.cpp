// The serial-number element: the counter's value written by padding and
// base, the width fixed by the counter's limits, a counter index that names
// no counter, its setters and its JSON members.
#include "ElementChecks.h"
#include "TestMain.h"

#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"

#include <QJsonObject>

namespace {

ComCustomBase baseOf(const QString &digits)
{
    return ComCustomBase(QStringLiteral("B%1").arg(digits.size()), QList<QChar>(digits.begin(), digits.end()));
}

ComNumIndex *counter(int i)
{
    return ComSerialNumber::instance()->numIndex(i);
}

void setCounter(int i, int min, int max, int value)
{
    counter(i)->setMin(min);
    counter(i)->setMax(max);
    counter(i)->setNumValue(value, 0);
}

const QString kHex = QStringLiteral("0123456789ABCDEF");

// A state unlike the defaults in every own member.
const QJsonObject kState {
    { "mtype", 1 }, { "x", 3 }, { "y", 120 }, { "direc", 270 },
    { "family", "DejaVu Sans Mono" }, { "pixelSize", 19 }, { "letterSpace", -4 },
    { "serial", 11 },
    { "isCompen0", false },
    { "dec", false },
    { "CustomBase", QJsonObject { { "name", "五进制" }, { "bits", "01234" } } },
};

} // namespace

class TestComNumModule : public QObject
{
    Q_OBJECT
private slots:
    void textAndWidth_data();
    void textAndWidth();
    void quarterTurnSwapsTheSize();
    void followsTheCounter();
    void counterOutsideTheCollection_data();
    void counterOutsideTheCollection();
    void settersAndFlags();
    void jsonRoundTrip();
    void fromJsonIgnoresBadMembers_data();
    void fromJsonIgnoresBadMembers();
};

void TestComNumModule::textAndWidth_data()
{
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("isCompen0");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("digits"); // of the custom base
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cells");

    QTest::newRow("0..99, 7 padded") << 0 << 99 << 7 << true << true << kHex << "07" << 2;
    QTest::newRow("0..99, 7 unpadded") << 0 << 99 << 7 << false << true << kHex << "7" << 2;
    QTest::newRow("0..99, 0 unpadded") << 0 << 99 << 0 << false << true << kHex << "0" << 2;
    QTest::newRow("HEX 0..99, 10 padded") << 0 << 99 << 10 << true << false << kHex << "0A" << 2;
    QTest::newRow("HEX 0..99, 10 unpadded") << 0 << 99 << 10 << false << false << kHex << "A" << 2;
    QTest::newRow("HEX 0..99, 0 unpadded") << 0 << 99 << 0 << false << false << kHex << "0" << 2;
    QTest::newRow("HEX 0..99, 0 padded") << 0 << 99 << 0 << true << false << kHex << "00" << 2;
    QTest::newRow("HEX 0..255, 255") << 0 << 255 << 255 << true << false << kHex << "FF" << 2;
    QTest::newRow("HEX 0..256, 255") << 0 << 256 << 255 << true << false << kHex << "0FF" << 3;
    QTest::newRow("base 3, 7 padded") << 0 << 99 << 7 << true << false << "012" << "00021" << 5;
    QTest::newRow("base 3, 7 unpadded") << 0 << 99 << 7 << false << false << "012" << "21" << 5;
    // Counting down: the width is that of the larger limit, min here.
    QTest::newRow("500 down to 1, 42") << 500 << 1 << 42 << true << true << kHex << "042" << 3;
    // A value wider than the limits: decimal is never cut; in a custom base
    // the leading part is lost (0x1A3 over two digits).
    QTest::newRow("0..9, 123 in decimal") << 0 << 9 << 123 << true << true << kHex << "123" << 1;
    QTest::newRow("HEX 0..255, 0x1A3") << 0 << 255 << 0x1A3 << true << false << kHex << "3" << 2;
    QTest::newRow("HEX 0..255, 0x103 unpadded") << 0 << 255 << 0x103 << false << false << kHex << "3" << 2;
    // A base of fewer than two digits writes decimal but sizes by its count:
    // base 1 or 0 gives 20 cells for a limit of 1 or more.
    QTest::newRow("one-digit base") << 0 << 99 << 7 << true << false << "7" << "07" << 20;
    QTest::newRow("base without digits") << 0 << 99 << 7 << false << false << "" << "7" << 20;
    // Decimal counts the sign in the padded field, as QString::arg does.
    QTest::newRow("negative, decimal") << -500 << 100 << -7 << true << true << kHex << "-07" << 3;
    QTest::newRow("negative fills the field") << -500 << 20 << -7 << true << true << kHex << "-7" << 2;
    // A custom base writes the sign before the digits of the magnitude.
    QTest::newRow("negative, HEX") << -500 << 255 << -26 << true << false << kHex << "-1A" << 2;
}

void TestComNumModule::textAndWidth()
{
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(bool, isCompen0);
    QFETCH(bool, dec);
    QFETCH(QString, digits);
    QFETCH(QString, text);
    QFETCH(int, cells);

    setCounter(3, min, max, value);
    ComNumModule m;
    m.setSerial(3);
    m.setPixelSize(26);
    m.setLetterSpace(1);
    m.setIsCompen0(isCompen0);
    m.setDec(dec);
    m.setCustomBase(baseOf(digits));
    m.updateSize(); // as the property panel does after choosing a base

    QCOMPARE(m.text(), text);
    QCOMPARE(m.contentText(), text);
    QCOMPARE(m.digitWidth(), cells);
    const QSize cell = fixedCellOf(m);
    QCOMPARE(QSize(m.width(), m.height()), QSize(cells * cell.width(), cell.height()));
    QCOMPARE(m.image().size(), QSize(m.width(), m.height()));
}

void TestComNumModule::quarterTurnSwapsTheSize()
{
    setCounter(4, 0, 99999, 12);
    ComNumModule m;
    m.setSerial(4);
    const QSize cell = fixedCellOf(m);
    const QSize flat(5 * cell.width(), cell.height());
    for (int direc : {90, 180, 270, 0}) {
        m.setDirec(direc);
        const QSize expected = direc % 180 == 0 ? flat : flat.transposed();
        QCOMPARE(QSize(m.width(), m.height()), expected);
        QCOMPARE(m.image().size(), expected);
    }
}

// The counter is read at every text and size: a value or limit the printer
// reports shows at the next render, without touching the element.
void TestComNumModule::followsTheCounter()
{
    setCounter(5, 0, 99, 7);
    ComNumModule m;
    m.setSerial(5);
    m.clearChanged();
    QCOMPARE(m.text(), QStringLiteral("07"));
    counter(5)->setNumValue(8, 0);
    QCOMPARE(m.text(), QStringLiteral("08"));

    counter(5)->setMax(1000);
    QCOMPARE(m.text(), QStringLiteral("0008"));
    m.updateSize();
    QCOMPARE(m.width(), 4 * fixedCellOf(m).width());
    QVERIFY(!m.isChanged());

    // Another counter: its value and its width.
    setCounter(6, 0, 9, 3);
    m.setSerial(6);
    QCOMPARE(m.text(), QStringLiteral("3"));
    QCOMPARE(m.width(), fixedCellOf(m).width());
}

void TestComNumModule::counterOutsideTheCollection_data()
{
    QTest::addColumn<int>("serial");
    QTest::newRow("24") << 24;
    QTest::newRow("-1") << -1;
    QTest::newRow("1000") << 1000;
}

// A message file or the render service may name a counter that does not
// exist: the element shows nothing and keeps a box of one cell.
void TestComNumModule::counterOutsideTheCollection()
{
    QFETCH(int, serial);
    ComNumModule m;
    QVERIFY(m.fromJson(QJsonObject { { "serial", serial }, { "dec", false } }));
    QCOMPARE(m.counter(), nullptr);
    QCOMPARE(m.text(), QString());
    QVERIFY(m.image().isNull());
    const QSize cell = fixedCellOf(m);
    QCOMPARE(QSize(m.width(), m.height()), QSize(cell.width(), cell.height()));
    QCOMPARE(m.toJson(true).value("serial").toInt(), serial);

    // Back on a real counter, it shows it again.
    setCounter(0, 0, 99, 42);
    m.setSerial(0);
    QCOMPARE(m.text(), QStringLiteral("2A"));
    QCOMPARE(m.width(), 2 * cell.width());
}

void TestComNumModule::settersAndFlags()
{
    setCounter(7, 0, 99, 1);
    setCounter(8, 0, 1000, 1);
    ComNumModule m;
    const int cell = fixedCellOf(m).width();
    m.setSerial(7);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 2 * cell);
    m.clearChanged();

    m.setSerial(7);
    m.setIsCompen0(true);
    m.setDec(true);
    QVERIFY(!m.isChanged());

    m.setSerial(8);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 4 * cell);
    m.clearChanged();

    // The base, its mode and the padding mark the element but leave the size
    // to the panel's updateSize().
    m.setDec(false);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 4 * cell);
    m.updateSize();
    QCOMPARE(m.width(), 3 * cell); // 1000 is 3E8
    QCOMPARE(m.text(), QStringLiteral("001"));
    m.clearChanged();
    m.setCustomBase(ComCustomBase());
    QVERIFY(m.isChanged());
    m.clearChanged();
    m.setCustomBase(baseOf(QStringLiteral("01")));
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 3 * cell);
    m.updateSize();
    QCOMPARE(m.width(), 10 * cell); // 1000 needs 10 binary digits
    m.clearChanged();
    m.setIsCompen0(false);
    QVERIFY(m.isChanged());
    QCOMPARE(m.width(), 10 * cell);
    QCOMPARE(m.text(), QStringLiteral("1"));
}

void TestComNumModule::jsonRoundTrip()
{
    setCounter(11, 0, 700, 38);
    ComNumModule a;
    QVERIFY(a.fromJson(kState));
    QVERIFY(!a.isChanged());
    QCOMPARE(a.text(), QStringLiteral("123")); // 38 in base 5, unpadded
    const QJsonObject json = a.toJson(false);
    QCOMPARE(json, a.toJson(true));
    for (const char *key : {"mtype", "serial", "isCompen0", "dec", "CustomBase"})
        QCOMPARE(json.value(key), kState.value(key));
    // 700 needs 5 digits in base 5; a quarter turn stands the row up.
    const QSize cell = fixedCellOf(a);
    QCOMPARE(json.value("width").toInt(-1), cell.height());
    QCOMPARE(json.value("height").toInt(-1), 5 * cell.width());

    ComNumModule b;
    verifyRoundTrip(a, b);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.image(), a.image());
}

void TestComNumModule::fromJsonIgnoresBadMembers_data()
{
    QTest::addColumn<QJsonObject>("obj");

    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("only mtype") << QJsonObject { { "mtype", 1 } };
    QTest::newRow("the same state") << kState;
    QTest::newRow("serial as a string") << QJsonObject { { "serial", "3" } };
    QTest::newRow("serial null") << QJsonObject { { "serial", QJsonValue() } };
    QTest::newRow("isCompen0 as a number") << QJsonObject { { "isCompen0", 1 } };
    QTest::newRow("dec as a string") << QJsonObject { { "dec", "true" } };
    QTest::newRow("CustomBase as a string") << QJsonObject { { "CustomBase", "HEX" } };
    QTest::newRow("CustomBase name as a number") << QJsonObject { { "CustomBase", QJsonObject { { "name", 16 } } } };
}

// A missing or mistyped member leaves its field as it is, and reading never
// marks the element.
void TestComNumModule::fromJsonIgnoresBadMembers()
{
    QFETCH(QJsonObject, obj);
    ComNumModule m;
    QVERIFY(m.fromJson(kState));
    verifyReadsNothing(m, obj);
}

MARKHOST_TEST_MAIN(TestComNumModule)
#include "tst_comnummodule.moc"
