// The number-base selector shared by the element panels and the barcode
// part editors: its items, the item a number finds by its base's name, and
// what a choice writes, a choice past the end of a shortened list included.
#include "TestMain.h"

#include "editor/NumberBaseChoice.h"

#include <QComboBox>

namespace {

ComCustomBase base(const QString &name, const QString &digits)
{
    return ComCustomBase(name, QList<QChar>(digits.begin(), digits.end()));
}

// Two bases named "B3": a number finds the later one.
const QList<ComCustomBase> kBases {base("HEX", "0123456789ABCDEF"), base("B3", "abc"), base("OCT", "01234567"),
                                   base("B3", "xyz")};

// Writes down what a choice does to it, in order.
struct Recorder
{
    bool dec() const { return m_dec; }
    const ComCustomBase &customBase() const { return m_base; }
    void setDec(bool on)
    {
        m_dec = on;
        calls << QStringLiteral("dec=%1").arg(on);
    }
    void setCustomBase(const ComCustomBase &b)
    {
        m_base = b;
        calls << QStringLiteral("base=") + b.baseName() + QLatin1Char(':') + QString(b.bits().constFirst());
    }

    bool m_dec = false;
    ComCustomBase m_base {base("B3", "abc")};
    QStringList calls;
};

} // namespace

class TestNumberBaseChoice : public QObject
{
    Q_OBJECT
private slots:
    void items();
    void itemFor_data();
    void itemFor();
    void fillLeavesTheModelAlone();
    void apply_data();
    void apply();
    void chooseRefillsPastTheEnd();
    void decKeepsTheBase();
};

void TestNumberBaseChoice::items()
{
    QCOMPARE(NumberBaseChoice::itemTexts(kBases), (QStringList {"DEC", "HEX", "B3", "OCT", "B3"}));
    QCOMPARE(NumberBaseChoice::itemTexts({}), QStringList {"DEC"});
}

void TestNumberBaseChoice::itemFor_data()
{
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("heldName");
    QTest::addColumn<QString>("heldDigits");
    QTest::addColumn<int>("listed"); // how many of kBases the list holds
    QTest::addColumn<int>("item");

    // The held base is matched by name alone: its digits may differ from
    // the listed base of that name.
    QTest::newRow("decimal") << true << "OCT" << "01234567" << 4 << 0;
    QTest::newRow("by name") << false << "OCT" << "QRSTUVWX" << 4 << 3;
    QTest::newRow("first of the list") << false << "HEX" << "0123456789ABCDEF" << 4 << 1;
    QTest::newRow("equal names: the later") << false << "B3" << "abc" << 4 << 4;
    QTest::newRow("equal names, the later not listed") << false << "B3" << "abc" << 3 << 2;
    QTest::newRow("no such name") << false << "B5" << "01234" << 4 << 0;
    QTest::newRow("empty list") << false << "HEX" << "0123456789ABCDEF" << 0 << 0;
    QTest::newRow("case counts") << false << "hex" << "0123456789abcdef" << 4 << 0;
}

void TestNumberBaseChoice::itemFor()
{
    QFETCH(bool, dec);
    QFETCH(QString, heldName);
    QFETCH(QString, heldDigits);
    QFETCH(int, listed);
    QFETCH(int, item);

    QCOMPARE(NumberBaseChoice::itemFor(dec, base(heldName, heldDigits), kBases.mid(0, listed)), item);
}

void TestNumberBaseChoice::fillLeavesTheModelAlone()
{
    QComboBox box;
    box.addItems({"stale", "items"});
    Recorder model;
    model.m_base = base("B5", "01234");
    NumberBaseChoice::fill(&box, model, kBases);
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.itemText(4), QStringLiteral("B3"));
    // No match shows "DEC"; the number stays as it is.
    QCOMPARE(box.currentIndex(), 0);
    QVERIFY(model.calls.isEmpty());
    QVERIFY(!model.dec());
}

void TestNumberBaseChoice::apply_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("listed"); // how many of kBases the list holds
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("DEC") << 0 << 4 << true << QStringList {"dec=1"};
    QTest::newRow("below DEC") << -1 << 4 << true << QStringList {"dec=1"};
    QTest::newRow("first base") << 1 << 4 << true << QStringList {"dec=0", "base=HEX:0"};
    QTest::newRow("last base") << 4 << 4 << true << QStringList {"dec=0", "base=B3:x"};
    QTest::newRow("past the end") << 5 << 4 << false << QStringList();
    // The printer replaced the list by a shorter one after the items were made.
    QTest::newRow("past a shortened list") << 2 << 1 << false << QStringList();
    QTest::newRow("DEC of an empty list") << 0 << 0 << true << QStringList {"dec=1"};
}

void TestNumberBaseChoice::apply()
{
    QFETCH(int, item);
    QFETCH(int, listed);
    QFETCH(bool, applied);
    QFETCH(QStringList, calls);

    Recorder model;
    QCOMPARE(NumberBaseChoice::apply(model, item, kBases.mid(0, listed)), applied);
    QCOMPARE(model.calls, calls);
}

void TestNumberBaseChoice::chooseRefillsPastTheEnd()
{
    QComboBox box;
    Recorder model;
    model.m_base = base("OCT", "01234567");
    NumberBaseChoice::fill(&box, model, kBases);
    QCOMPARE(box.currentIndex(), 3);

    // The printer shortened the list to its first base; the user picks the
    // stale fourth item.
    box.setCurrentIndex(4);
    QVERIFY(!NumberBaseChoice::choose(&box, model, 4, kBases.mid(0, 1)));
    QVERIFY(model.calls.isEmpty());
    QCOMPARE(NumberBaseChoice::itemTexts(kBases.mid(0, 1)), (QStringList {"DEC", "HEX"}));
    QCOMPARE(box.count(), 2);
    // OCT is no longer listed: the element shows "DEC" as on loading.
    QCOMPARE(box.currentIndex(), 0);

    QVERIFY(NumberBaseChoice::choose(&box, model, 1, kBases.mid(0, 1)));
    QCOMPARE(model.calls, (QStringList {"dec=0", "base=HEX:0"}));
}

void TestNumberBaseChoice::decKeepsTheBase()
{
    Recorder model;
    QVERIFY(NumberBaseChoice::apply(model, 3, kBases));
    QVERIFY(NumberBaseChoice::apply(model, 0, kBases));
    QVERIFY(model.dec());
    QCOMPARE(model.customBase(), kBases.at(2));
    // Shown again, a decimal number shows "DEC" whatever base it keeps.
    QCOMPARE(NumberBaseChoice::itemFor(model.dec(), model.customBase(), kBases), 0);
}

MARKHOST_TEST_MAIN(TestNumberBaseChoice)
#include "tst_numberbasechoice.moc"
