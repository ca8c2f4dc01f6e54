// The identifier rules of the part editors, on the plain list the row uses:
// the items, where loading a part puts the choice, and what a typed
// identifier asks for.
#include "TestMain.h"

#include "barcode_editors/AiIdentifierList.h"
#include "message/ComBarCodeTextPart.h"

#include <QSignalSpy>

using Action = AiIdentifierList::Action;
Q_DECLARE_METATYPE(AiIdentifierList::Action)

class TestAiIdentifierList : public QObject
{
    Q_OBJECT
private slots:
    void items();
    void load_data();
    void load();
    void build_data();
    void build();
};

void TestAiIdentifierList::items()
{
    const AiIdentifierList list;
    const QStringList texts {"GTIN", "EXP", "BATCH", "PRO", "SN", "新增"};
    const QStringList data {"01", "17", "10", "11", "21", "18"};
    for (int i = 0; i < AiIdentifierList::Count; ++i) {
        QCOMPARE(list.text(i), texts.at(i));
        QCOMPARE(list.data(i), QVariant(data.at(i))); // all texts at first
        QCOMPARE(list.isNewItem(i), i == AiIdentifierList::NewItem);
    }
    // The new item is told by its (translated) text.
    const AiIdentifierList translated(QStringLiteral("New"));
    QCOMPARE(translated.text(AiIdentifierList::NewItem), QStringLiteral("New"));
    QVERIFY(translated.isNewItem(AiIdentifierList::NewItem));
    QVERIFY(!translated.isNewItem(0));
}

void TestAiIdentifierList::load_data()
{
    QTest::addColumn<QString>("built");  // identifier built in this list before, if any
    QTest::addColumn<QString>("marker"); // the part's marker when loaded
    QTest::addColumn<int>("index");      // the item made current
    QTest::addColumn<QString>("after");  // the part's marker afterwards
    QTest::addColumn<bool>("reported");  // updateBarCode() follows

    QTest::newRow("no marker takes GTIN") << "" << "" << 0 << "01" << true;
    QTest::newRow("GTIN stays") << "" << "01" << 0 << "01" << false;
    QTest::newRow("EXP") << "" << "17" << 1 << "17" << false;
    QTest::newRow("BATCH") << "" << "10" << 2 << "10" << false;
    QTest::newRow("SN") << "" << "21" << 4 << "21" << false;
    QTest::newRow("new item's first data") << "" << "18" << 5 << "18" << false;
    // Built in an earlier run: this run's list does not carry it.
    QTest::newRow("unknown 240 takes GTIN") << "" << "240" << 0 << "01" << true;
    QTest::newRow("240 built before") << "240" << "240" << 5 << "240" << false;
    QTest::newRow("18 after 240 was built") << "240" << "18" << 0 << "01" << true;
    // Compared as text: the integer 240 is "240", not "0240".
    QTest::newRow("0240 after 240 was built") << "240" << "0240" << 0 << "01" << true;
    QTest::newRow("lower digits differ") << "" << "1" << 0 << "01" << true;
}

void TestAiIdentifierList::load()
{
    QFETCH(QString, built);
    QFETCH(QString, marker);
    QFETCH(int, index);
    QFETCH(QString, after);
    QFETCH(bool, reported);

    AiIdentifierList list;
    if (!built.isEmpty())
        QCOMPARE(list.build(built).action, Action::NewIdentifier);
    ComBarCodeTextPart part;
    part.setMarker(marker);
    part.clearChanged();
    QSignalSpy markerChanged(&part, &ComBarCodePart::markerChanged);

    QCOMPARE(list.loadIndex(marker), index);
    QCOMPARE(list.applyTo(index, part), reported);
    QCOMPARE(part.marker(), after);
    QCOMPARE(markerChanged.count(), reported ? 1 : 0);
    QCOMPARE(part.isChanged(), reported);
    // Loading the same part again finds it in line.
    QCOMPARE(list.applyTo(list.loadIndex(part.marker()), part), false);
}

void TestAiIdentifierList::build_data()
{
    QTest::addColumn<QString>("before");  // built in this list before, if any
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("marker");  // once the current item is applied
    QTest::addColumn<QVariant>("newData"); // the new item's data afterwards

    const QVariant first = QStringLiteral("18");
    QTest::newRow("240") << "" << "240" << Action::NewIdentifier << 5 << "240" << QVariant(240);
    QTest::newRow("leading zero goes") << "" << "0240" << Action::NewIdentifier << 5 << "240" << QVariant(240);
    QTest::newRow("017 matches no item") << "" << "017" << Action::NewIdentifier << 5 << "17" << QVariant(17);
    QTest::newRow("2 is the least") << "" << "2" << Action::NewIdentifier << 5 << "2" << QVariant(2);
    QTest::newRow("17 is EXP") << "" << "17" << Action::Select << 1 << "17" << first;
    QTest::newRow("10 is BATCH") << "" << "10" << Action::Select << 2 << "10" << first;
    QTest::newRow("01 is GTIN") << "" << "01" << Action::Select << 0 << "01" << first;
    QTest::newRow("1") << "" << "1" << Action::Select << 0 << "01" << first;
    QTest::newRow("0") << "" << "0" << Action::Select << 0 << "01" << first;
    QTest::newRow("empty") << "" << "" << Action::Select << 0 << "01" << first;
    QTest::newRow("no number") << "" << "abc" << Action::Select << 0 << "01" << first;
    QTest::newRow("negative") << "" << "-5" << Action::Select << 0 << "01" << first;
    QTest::newRow("beyond int") << "" << "99999999999" << Action::Select << 0 << "01" << first;
    // The new item's own data: nothing changes.
    QTest::newRow("18 held by the new item") << "" << "18" << Action::Keep << 5 << "18" << first;
    QTest::newRow("240 held after it was built") << "240" << "240" << Action::Keep << 5 << "240" << QVariant(240);
    QTest::newRow("a second new identifier replaces the first")
        << "240" << "8003" << Action::NewIdentifier << 5 << "8003" << QVariant(8003);
}

void TestAiIdentifierList::build()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(Action, action);
    QFETCH(int, index);
    QFETCH(QString, marker);
    QFETCH(QVariant, newData);

    // The new item is current, as only then is the entry writable: the
    // part carries its data.
    AiIdentifierList list;
    if (!before.isEmpty())
        QCOMPARE(list.build(before).action, Action::NewIdentifier);
    ComBarCodeTextPart part;
    list.applyTo(AiIdentifierList::NewItem, part);

    const AiIdentifierList::Step step = list.build(typed);
    QCOMPARE(step.action, action);
    QCOMPARE(step.index, index);
    if (step.action != Action::Keep)
        list.applyTo(step.index, part);
    QCOMPARE(part.marker(), marker);
    QCOMPARE(list.data(AiIdentifierList::NewItem), newData);
    QCOMPARE(list.data(AiIdentifierList::NewItem).userType(), newData.userType()); // an integer once built
    // The entry stays writable only while the new item is current.
    QCOMPARE(list.isNewItem(step.index), index == AiIdentifierList::NewItem);
}

MARKHOST_TEST_MAIN(TestAiIdentifierList)
#include "tst_aiidentifierlist.moc"
