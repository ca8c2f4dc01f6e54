// The serial-number part editor: which counter the part prints, padding and
// base, the part page and the counter page, and the write-back of the
// counter entries that leaves alone what the printer stepped since they
// were loaded, refused without the printer link and for entries that are no
// number.
#include "TestMain.h"

#include "CounterReplies.h"
#include "CounterTyping.h"
#include "NumberEditorFixture.h"
#include "Patience.h"
#include "ProfileCheck.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"

#include <functional>

namespace {

// A counter that steps by 2 and prints each value 3 times, unlike the
// defaults.
QJsonObject stepped(int index, int min, int max, int curNum, int reCount = 0)
{
    // The two extra arguments are the step and the repetition count, so stepped(3, 5, 500, 17, 1)
    // reads back in the entries as 5, 500, 17, 2, 3, 1 (see load_data).
    return counter(index, min, max, curNum, reCount, 2, 3);
}

// The order is the order fields() returns, and every expected QStringList in the tests follows it:
// min, max, curNum, step, repetition, reCount.
const char *const kCounterEntries[] = {"min_LineEdit",        "max_LineEdit",    "curNum_LineEdit", "step_LineEdit",
                                       "repetition_LineEdit", "reCount_LineEdit"};

// Counter 3 counts 5..500 and stands at 17; counter 7 counts 1..99999 at
// 100. The part prints counter 3 and is held. The printer link is down until
// a test connects it.
class Fixture : public NumberEditorFixture<SetBarCodeNuWidget>
{
public:
    // The steps run in this order so that each test starts with no pending request, an unchanged
    // part and an empty update count, and any of these that moves later is caused by the test
    // itself.
    Fixture()
    {
        // Counter 3 has a current repeat count of 1; counter 7 takes the default of 0, which
        // load_data expects as the last entry.
        hub->fromJson(counterReply({stepped(3, 5, 500, 17, 1), stepped(7, 1, 99999, 100)}));
        // Clears the reply's pending changes, so a later request() shows only what the page itself
        // writes.
        hub->clearPendingChanges();
        part.setSerial(3);
        // setSerial marks the part changed; clearing it lets serialChoice and isCompen0 read
        // isChanged() as caused by the page alone.
        part.clearChanged();
        page.setPart(&part);
        // Drops whatever the load reported, so updates.count() starts at zero in every test.
        updates.clear();
    }
    // Reads the hub's counter, not the entries; tests compare the two to tell a written value from
    // one that was only typed.
    ComNumIndex *numIndex(int i) const { return hub->serialNumber()->numIndex(i); }
    // The six counter entries: lower limit, upper limit, current value,
    // step, repetitions, current repeat count.
    QStringList fields() const
    {
        // Collects the entry texts in kCounterEntries order, including texts that were typed but
        // never written.
        QStringList out;
        for (const char *name : kCounterEntries)
            out << edit(name)->text();
        return out;
    }
    // What the next request carries of the counter set; {} when nothing.
    QJsonObject request() { return hub->toJson(false).value("NumCtrl").toObject(); }

    // The constructor hands this part to the page by pointer, so the page edits this object
    // directly.
    ComBarCodeNumPart part;
    // Tests that need the printer link call link.connect() and QVERIFY its result before clicking
    // anything.
    QuietLink link {hub};
};

} // namespace

// Each test builds its own Fixture; each _data slot feeds rows to the test slot of the same name.
class TestSetBarCodeNuWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void load_data();
    void load();
    void serialChoice();
    void serialChoiceOnCounterPage();
    void isCompen0();
    void baseChoice();
    void baseChoicePastTheList();
    void step_data();
    void step();
    void subPages();
    void identifierRowAcrossPages();
    void enterWithoutEditsLeavesTheCounter();
    void updateWritesOnlyTheEditedField();
    void refusesAnEntryItCannotRead_data();
    void refusesAnEntryItCannotRead();
    void typedPastAnIntHeldAtItsEnd_data();
    void typedPastAnIntHeldAtItsEnd();
    void refusedWithoutTheLink_data();
    void refusedWithoutTheLink();
    void partEditedWithoutTheLink();
    void reset();
    void serialOutOfRange();
    void noPart();
    void screenshots();
};

void TestSetBarCodeNuWidget::controls()
{
    Fixture f;
    QCOMPARE(f.page.size(), QSize(800, 195));
    QCOMPARE(f.page.styleSheet(), QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));
    QComboBox *serial = f.box("serial_ComboBox");
    // Serial item i stands for counter i, so the part's serial number and the box's current index
    // are the same number (load checks this).
    QCOMPARE(serial->count(), 24);
    QCOMPARE(serial->itemText(0), QStringLiteral("序列号1"));
    QCOMPARE(serial->itemText(23), QStringLiteral("序列号24"));
    QCOMPARE(Fixture::itemTexts(f.box("isCompen0_ComboBox")), (QStringList {"是", "否"}));
    for (const char *name : {"serial_ComboBox", "isCompen0_ComboBox", "base_ComboBox", "creatAI_ComboBox"})
        QCOMPARE(f.box(name)->size(), QSize(120, 30));
    for (const char *name : kCounterEntries) {
        QCOMPARE(f.edit(name)->size(), QSize(120, 30));
        QCOMPARE(f.edit(name)->maxLength(), 32767); // every digit typed stays
        // With no validator, typing is never filtered; a text that is no number is refused only on
        // write (refusesAnEntryItCannotRead).
        QVERIFY(!f.edit(name)->validator());
    }
    QCOMPARE(f.edit("creatAI_LineEdit")->size(), QSize(120, 30));
    QCOMPARE(f.label("min_Label")->text(), QStringLiteral("限定值1"));
    QCOMPARE(f.label("reCount_Label")->text(), QStringLiteral("当前重复"));
}

void TestSetBarCodeNuWidget::load_data()
{
    QTest::addColumn<int>("serial");
    QTest::addColumn<bool>("isCompen0");
    QTest::addColumn<bool>("dec");
    QTest::addColumn<QString>("baseName");
    QTest::addColumn<int>("baseItem");
    QTest::addColumn<QStringList>("fields");

    const QStringList counter3 {"5", "500", "17", "2", "3", "1"};
    const QStringList counter7 {"1", "99999", "100", "2", "3", "0"};
    // The list: "B36", "OCT", "B36" (two equal names).
    QTest::newRow("decimal, padded") << 3 << true << true << "OCT" << 0 << counter3;
    QTest::newRow("OCT, not padded") << 7 << false << false << "OCT" << 2 << counter7;
    // The part's B36 digits match neither listed B36, so the match goes by name alone, and the
    // later equal name, item 3, wins.
    QTest::newRow("equal names: the later") << 3 << true << false << "B36" << 3 << counter3;
    // A base the list does not name falls back to item 0.
    QTest::newRow("unknown name shows DEC") << 7 << true << false << "HEX" << 0 << counter7;
}

void TestSetBarCodeNuWidget::load()
{
    QFETCH(int, serial);
    QFETCH(bool, isCompen0);
    QFETCH(bool, dec);
    QFETCH(QString, baseName);
    QFETCH(int, baseItem);
    QFETCH(QStringList, fields);

    Fixture f;
    // Sets the printer's base list; the page's base box is built from it when the part below is
    // loaded.
    f.replyBases({{"B36", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {"OCT", "01234567"}, {"B36", "0123456789AB"}});
    // A fresh part rather than f.part, so nothing the fixture set carries into the row.
    ComBarCodeNumPart part;
    part.setSerial(serial);
    part.setIsCompen0(isCompen0);
    part.setCustomBase(Fixture::base(baseName, "0123456789ABCDEF"));
    part.setDec(dec);
    f.page.setPart(&part);

    QCOMPARE(f.box("serial_ComboBox")->currentIndex(), serial);
    QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), isCompen0 ? 0 : 1);
    QCOMPARE(Fixture::itemTexts(f.box("base_ComboBox")), (QStringList {"DEC", "B36", "OCT", "B36"}));
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), baseItem);
    QCOMPARE(f.fields(), fields);
    // Loading changes nothing of the part.
    QCOMPARE(part.dec(), dec);
    QCOMPARE(part.customBase().baseName(), baseName);
    QCOMPARE(f.updates.count(), 0);
}

void TestSetBarCodeNuWidget::serialChoice()
{
    Fixture f;
    QSignalSpy lengths(&f.part, &ComBarCodePart::lengthChanged);
    // An edit not written yet: the same item neither reloads nor reports.
    f.edit("max_LineEdit")->setText(QStringLiteral("777"));
    // Item 3 is the serial already chosen.
    Fixture::activate(f.box("serial_ComboBox"), 3);
    QCOMPARE(f.updates.count(), 0);
    QCOMPARE(lengths.count(), 0);
    QCOMPARE(f.edit("max_LineEdit")->text(), QStringLiteral("777"));
    QVERIFY(!f.part.isChanged());

    // A different counter marks the part changed, reports one length change and one update, and
    // reloads the entries from counter 7, which drops the typed 777.
    Fixture::activate(f.box("serial_ComboBox"), 7);
    QCOMPARE(f.part.serial(), 7);
    QVERIFY(f.part.isChanged());
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(f.updates.count(), 1);
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "2", "3", "0"}));
    // Choosing a counter only changes the part; nothing of the counter set is queued for the
    // printer.
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetBarCodeNuWidget::serialChoiceOnCounterPage()
{
    Fixture f;
    // Switches to the counter page, where the counter entries are shown.
    f.click("other_Button");
    f.edit("curNum_LineEdit")->setText(QStringLiteral("55"));
    Fixture::activate(f.box("serial_ComboBox"), 7);
    // Choosing a serial keeps the page where it is.
    QVERIFY(f.page.isCounterPageShown());
    QCOMPARE(f.part.serial(), 7);
    QCOMPARE(f.updates.count(), 1);
    // The unwritten edit of counter 3 is dropped.
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "2", "3", "0"}));
    // The hub's counter 3 still stands at 17, so the typed 55 never reached it.
    QCOMPARE(f.numIndex(3)->curNum(), 17);
}

void TestSetBarCodeNuWidget::isCompen0()
{
    Fixture f;
    QVERIFY(f.part.isCompen0());
    // Item 0 ("是") means padded, which the part already is, so choosing it changes and reports
    // nothing; only a real change below counts as an update.
    Fixture::activate(f.box("isCompen0_ComboBox"), 0);
    QCOMPARE(f.updates.count(), 0);
    QVERIFY(!f.part.isChanged());
    Fixture::activate(f.box("isCompen0_ComboBox"), 1);
    QVERIFY(!f.part.isCompen0());
    QCOMPARE(f.updates.count(), 1);
    Fixture::activate(f.box("isCompen0_ComboBox"), 1);
    QCOMPARE(f.updates.count(), 1);
    Fixture::activate(f.box("isCompen0_ComboBox"), 0);
    QVERIFY(f.part.isCompen0());
    QCOMPARE(f.updates.count(), 2);
}

void TestSetBarCodeNuWidget::baseChoice()
{
    Fixture f;
    f.replyBases({{"BIN", "01"}, {"B36", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"}});
    // Reloads the page so the base box is rebuilt from the new list: DEC, BIN, B36.
    f.page.setParam();
    QSignalSpy lengths(&f.part, &ComBarCodePart::lengthChanged);

    // "DEC" on a decimal part still reports.
    Fixture::activate(f.box("base_ComboBox"), 0);
    QCOMPARE(f.updates.count(), 1);
    QCOMPARE(lengths.count(), 0);

    // Binary widens the counter's 500 from three digits to nine.
    Fixture::activate(f.box("base_ComboBox"), 1);
    QVERIFY(!f.part.dec());
    QCOMPARE(f.part.customBase().baseName(), QStringLiteral("BIN"));
    QCOMPARE(f.part.length(), 9);
    QVERIFY(lengths.count() > 0);
    QCOMPARE(f.updates.count(), 2);

    // From one base to another that narrows it to two: one length change.
    lengths.clear();
    Fixture::activate(f.box("base_ComboBox"), 2);
    QCOMPARE(f.part.customBase().baseName(), QStringLiteral("B36"));
    QCOMPARE(f.part.length(), 2);
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(f.updates.count(), 3);

    // Back to "DEC": the base stays stored for a later switch.
    Fixture::activate(f.box("base_ComboBox"), 0);
    QVERIFY(f.part.dec());
    QCOMPARE(f.part.customBase().baseName(), QStringLiteral("B36"));
    QCOMPARE(f.updates.count(), 4);

    // A non-decimal part whose base the list does not name shows "DEC";
    // choosing it makes the part decimal.
    f.part.setCustomBase(Fixture::base("HEX", "0123456789ABCDEF"));
    f.part.setDec(false);
    ComBarCodeNumPart other;
    f.page.setPart(&other);
    f.page.setPart(&f.part);
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 0);
    QVERIFY(!f.part.dec());
    // Unlike the decimal case at the top, this choice really changes the part.
    Fixture::activate(f.box("base_ComboBox"), 0);
    QVERIFY(f.part.dec());
}

void TestSetBarCodeNuWidget::baseChoicePastTheList()
{
    Fixture f;
    f.replyBases({{"BIN", "01"}, {"OCT", "01234567"}, {"B36", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"}});
    f.page.setParam();
    // Three bases plus the leading "DEC".
    QCOMPARE(f.box("base_ComboBox")->count(), 4);
    // The printer shrinks the list while the items stand.
    f.replyBases({{"BIN", "01"}});
    // Item 3 was B36 in the old list but lies past the shrunk one; the page falls back to "DEC" on
    // a part that is already decimal, so nothing changes or is reported.
    Fixture::activate(f.box("base_ComboBox"), 3);
    QVERIFY(f.part.dec());
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 0);
    // The activation rebuilt the box from the current list.
    QCOMPARE(Fixture::itemTexts(f.box("base_ComboBox")), (QStringList {"DEC", "BIN"}));
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 0);
}

void TestSetBarCodeNuWidget::step_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // empty: refused by the entry's rule, as loaded

    // A step of 0 or below is shown as 1.
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("negative") << "-3" << "1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no number") << "x" << "";
    QTest::newRow("1") << "1" << "1";
    // The entry is shown as the number it reads: "012" becomes "12".
    QTest::newRow("leading zero") << "012" << "12";
}

void TestSetBarCodeNuWidget::step()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Fixture f;
    // The step entry is on the counter page.
    f.click("other_Button");
    const QString loaded = f.edit("step_LineEdit")->text();
    MessageBoxAnswerer answers;
    if (shown.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit("step_LineEdit"), typed);
    QCOMPARE(f.edit("step_LineEdit")->text(), shown.isEmpty() ? loaded : shown);
    QCOMPARE(answers.boxes().size(), shown.isEmpty() ? 1 : 0);
    // Confirming the entry alone writes nothing: the counter keeps step 2, no request is queued
    // and nothing is reported; counters are written only by the buttons.
    QCOMPARE(f.numIndex(3)->stepLength(), 2);
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.updates.count(), 0);
}

void TestSetBarCodeNuWidget::subPages()
{
    Fixture f;
    f.page.show();
    const QList<QWidget *> partOnly {f.label("isCompen0_Label"), f.box("isCompen0_ComboBox"),
                                     f.label("base_Label"), f.box("base_ComboBox"), f.button("return_Button"),
                                     f.button("delete_Button")};
    QList<QWidget *> counterOnly {f.button("reSet_Button")};
    for (const char *name : kCounterEntries)
        counterOnly << f.edit(name);
    counterOnly << f.label("min_Label") << f.label("step_Label") << f.label("curNum_Label") << f.label("max_Label")
                << f.label("repetition_Label") << f.label("reCount_Label");
    const QList<QWidget *> both {f.label("serial_Label"), f.box("serial_ComboBox"), f.button("enter_Button"),
                                 f.button("other_Button"), f.button("ShowText_Button")};

    // Each button's expected text and left edge; every button is 114 wide, 54 high and sits at y
    // 137.
    struct Place { const char *button; QString text; int x; };
    const QList<Place> partPage {{"return_Button", "返回", 53}, {"enter_Button", "确定", 167},
                                 {"delete_Button", "删除", 281}, {"other_Button", "序号\n控制", 395},
                                 {"ShowText_Button", "可见码", 509}};
    const QList<Place> counterPage {{"other_Button", "返回", 53}, {"enter_Button", "更新", 167},
                                    {"reSet_Button", "复位", 281}, {"ShowText_Button", "可见码", 509}};

    // Goes to the counter page and back, so the toggle is checked in both directions.
    for (bool counter : {false, true, false}) {
        // other_Button toggles between the two pages.
        if (counter != f.page.isCounterPageShown())
            f.click("other_Button");
        QCOMPARE(f.page.isCounterPageShown(), counter);
        for (QWidget *w : partOnly)
            QCOMPARE(w->isVisible(), !counter);
        for (QWidget *w : counterOnly)
            QCOMPARE(w->isVisible(), counter);
        for (QWidget *w : both)
            QVERIFY(w->isVisible());
        // Edges step by 114 from 53; on the counter page other_Button takes return_Button's slot
        // at 53 and reSet_Button takes delete_Button's at 281.
        for (const Place &p : counter ? counterPage : partPage) {
            QCOMPARE(f.button(p.button)->text(), p.text);
            QCOMPARE(f.button(p.button)->geometry(), QRect(p.x, 137, 114, 54));
        }
    }

    // A load puts the page back on the part page.
    f.click("other_Button");
    // setParam returns to the part page even when called from the counter page.
    f.page.setParam();
    QVERIFY(!f.page.isCounterPageShown());
    QVERIFY(!f.button("reSet_Button")->isVisible());
}

void TestSetBarCodeNuWidget::identifierRowAcrossPages()
{
    Fixture f;
    f.page.show();
    f.page.setAIVisible(true);
    // With the identifier row visible, this load gives the part the marker "01".
    f.page.setParam();
    QCOMPARE(f.part.marker(), QStringLiteral("01"));
    QVERIFY(f.box("creatAI_ComboBox")->isVisible());

    f.click("other_Button");
    // The whole identifier row is hidden on the counter page.
    QVERIFY(!f.box("creatAI_ComboBox")->isVisible());
    QVERIFY(!f.edit("creatAI_LineEdit")->isVisible());
    QVERIFY(!f.label("creatAI_Label")->isVisible());
    f.click("other_Button");
    QVERIFY(f.box("creatAI_ComboBox")->isVisible());
    QVERIFY(f.edit("creatAI_LineEdit")->isVisible());

    // A part without a marker does not bring the row back.
    f.click("other_Button");
    // The marker is cleared while the counter page is shown.
    f.part.clearMarker();
    f.click("other_Button");
    // Back on the part page, the row shows only for a part that has a marker.
    QVERIFY(!f.box("creatAI_ComboBox")->isVisible());
    QCOMPARE(f.part.marker(), QString());
}

void TestSetBarCodeNuWidget::enterWithoutEditsLeavesTheCounter()
{
    Fixture f;
    QCOMPARE(f.fields().at(2), QStringLiteral("17"));
    // The printer prints on after the entries were loaded.
    f.hub->fromJson(counterReply({stepped(3, 5, 500, 42, 2)}));
    QCOMPARE(f.numIndex(3)->curNum(), 42);
    f.hub->clearPendingChanges();
    // Removes the saved counter set so the check below shows whether "确定" saves it.
    ProfileCheck::remove("NumCtrl");

    // No entry differs from what was loaded, so no counter value is written and the printer's 42
    // and 2 are kept rather than overwritten by the stale 17.
    f.click("enter_Button");
    QCOMPARE(f.numIndex(3)->curNum(), 42);
    QCOMPARE(f.numIndex(3)->reCount(), 2);
    QVERIFY(!f.hub->toJson(false).contains("NumCtrl"));
    // The set is saved and the barcode reported, the entries show the
    // counter as it is now.
    QVERIFY(ProfileCheck::exists("NumCtrl"));
    QCOMPARE(f.updates.count(), 1);
    // After the write the entries reload from the hub.
    QCOMPARE(f.fields(), (QStringList {"5", "500", "42", "2", "3", "2"}));
}

void TestSetBarCodeNuWidget::updateWritesOnlyTheEditedField()
{
    Fixture f;
    // Writes need the printer link (refusedWithoutTheLink).
    QVERIFY(f.link.connect());
    f.hub->fromJson(counterReply({stepped(3, 5, 500, 42, 2)}));
    f.hub->clearPendingChanges();
    f.click("other_Button");
    ProfileCheck::remove("NumCtrl");
    // Loaded before the reply: the entry still shows 17.
    f.page.loadNumIndex(3);
    // The printer steps the counter to 60 after the entries were loaded.
    f.hub->fromJson(counterReply({stepped(3, 5, 500, 60, 0)}));
    f.hub->clearPendingChanges();

    f.edit("max_LineEdit")->setText(QStringLiteral("120"));
    f.click("enter_Button");
    // Only the entry that differs from its loaded text goes out, with the counter index; the
    // current value is left to the printer.
    QCOMPARE(f.hub->toJson(false).value("NumCtrl").toObject(),
             (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {{"index", 3}, {"max", 120}}}}}));
    QCOMPARE(f.numIndex(3)->curNum(), 60);
    QCOMPARE(f.numIndex(3)->max(), 120);
    // The saved set keeps counter 3 at position 3 of its NumIndex array.
    QCOMPARE(ProfileCheck::member("NumCtrl").value("NumIndex").toArray().at(3).toObject().value("max").toInt(), 120);
    QCOMPARE(f.updates.count(), 1);
    // The reload shows the printer's 60 and repeat count 0 next to the new upper limit.
    QCOMPARE(f.fields(), (QStringList {"5", "120", "60", "2", "3", "0"}));
}

void TestSetBarCodeNuWidget::refusesAnEntryItCannotRead_data()
{
    QTest::addColumn<bool>("counterPage");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    // Read as 0, an empty upper limit shrank the counter to 0..0.
    QTest::newRow("更新, empty upper limit") << true << "max_LineEdit" << "" << "限定值2不能为空";
    QTest::newRow("确定, empty upper limit") << false << "max_LineEdit" << "" << "限定值2不能为空";
    QTest::newRow("更新, letters for the value") << true << "curNum_LineEdit" << "x1" << "当前值必须是整数";
    QTest::newRow("确定, a decimal repetition") << false << "repetition_LineEdit" << "2.0" << "重复次数必须是整数";
}

// An entry that is no number is refused by name and nothing is sent; the
// barcode is not redrawn for it. (A number beyond an int is held at its end:
// tst_editortypednumbers.)
void TestSetBarCodeNuWidget::refusesAnEntryItCannotRead()
{
    QFETCH(bool, counterPage);
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    Fixture f;
    QVERIFY(f.link.connect());
    // The text is typed on the counter page; for part-page rows the test goes back first, so the
    // typed text is kept across the page switch and "确定" writes it too.
    f.click("other_Button");
    f.edit(qPrintable(entry))->setText(typed);
    if (!counterPage)
        f.click("other_Button");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    // The warning must name the entry; on failure the box text is printed.
    QVERIFY2(Fixture::isWarning(answers.boxes().at(0), error), qPrintable(answers.boxes().at(0).text));
    QCOMPARE(f.request(), QJsonObject());
    // The refusal covers the whole write: no counter value changes, not even the ones that could
    // be read.
    QCOMPARE(f.numIndex(3)->max(), 500);
    QCOMPARE(f.numIndex(3)->curNum(), 17);
    QCOMPARE(f.numIndex(3)->repetition(), 3);
    QCOMPARE(f.updates.count(), 0);
}

void TestSetBarCodeNuWidget::typedPastAnIntHeldAtItsEnd_data()
{
    // The loaded counter 3 values, which the rows take as their starting point.
    CounterTyping::typedPastAnIntRows({"5", "500", "17", "2", "3", "1"}, false);
}

// A counter entry takes every digit typed; finished, a number beyond an int
// is held at its end, shown so, and "更新" writes it into the counter.
void TestSetBarCodeNuWidget::typedPastAnIntHeldAtItsEnd()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, held);
    QFETCH(QStringList, fields);

    Fixture f;
    QVERIFY(f.link.connect());
    f.page.show();
    // The typed keys need the page to be the active window.
    QVERIFY(QTest::qWaitForWindowActive(&f.page, kPatienceMs));
    f.click("other_Button");
    CounterTyping::typeAndWrite(&f.page, f.edit(qPrintable(entry)), typed, finish, held,
                                [&f] { f.click("enter_Button"); });
    // typeAndWrite reports its own failures; stopping here avoids piling on compares of a broken
    // state.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.fields(), fields);
    // The entries and the hub's counter agree after the write.
    QCOMPARE(CounterTyping::values(*f.numIndex(3)), fields);
    QCOMPARE(f.updates.count(), 1);
    // The counters' profile keeps it.
    QVERIFY(f.wd.readFile("config/profile/NumCtrl.json").contains(held.toLatin1()));
}

void TestSetBarCodeNuWidget::refusedWithoutTheLink_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("更新 on the counter page") << "counter" << "enter_Button";
    QTest::newRow("复位 on the counter page") << "counter" << "reSet_Button";
    QTest::newRow("确定 on the part page") << "part" << "enter_Button";
}

// A counter change the printer link cannot carry now would be forgotten
// when it connects: it is refused, and the entries show the counter as it is.
void TestSetBarCodeNuWidget::refusedWithoutTheLink()
{
    QFETCH(QString, page);
    QFETCH(QString, button);

    Fixture f;
    f.click("other_Button");
    // A snapshot to prove below that the refusal saves nothing.
    const QByteArray profile = f.wd.readFile("config/profile/NumCtrl.json");
    f.edit("curNum_LineEdit")->setText(QStringLiteral("42"));
    f.edit("max_LineEdit")->setText(QStringLiteral("5000"));
    if (page == QStringLiteral("part"))
        f.click("other_Button");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click(qPrintable(button));
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY2(Fixture::isWarning(answers.boxes().at(0), QStringLiteral("未连接设备")),
             qPrintable(answers.boxes().at(0).text));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.numIndex(3)->max(), 500);
    QCOMPARE(f.numIndex(3)->curNum(), 17);
    QCOMPARE(f.wd.readFile("config/profile/NumCtrl.json"), profile);
    // The refusal reloads the entries, so the typed 42 and 5000 are gone and the counter shows as
    // it is.
    QCOMPARE(f.fields(), (QStringList {"5", "500", "17", "2", "3", "1"}));
    QCOMPARE(f.updates.count(), 0);

    // With the link up the same change goes out.
    QVERIFY(f.link.connect());
    if (page == QStringLiteral("part"))
        f.click("other_Button");
    // The refusal reloaded the entries, so the upper limit is typed again on the counter page.
    f.edit("max_LineEdit")->setText(QStringLiteral("5000"));
    if (page == QStringLiteral("part"))
        f.click("other_Button");
    f.click(qPrintable(button));
    // Still only the one earlier box: with the link up nothing is refused.
    QCOMPARE(answers.boxes().size(), 1);
    // For "复位" as well, the typed upper limit goes out along with the restart.
    QCOMPARE(f.numIndex(3)->max(), 5000);
    QCOMPARE(f.updates.count(), 1);
}

// The part itself belongs to the message: "确定" with no counter entry
// changed is not refused without the link.
void TestSetBarCodeNuWidget::partEditedWithoutTheLink()
{
    Fixture f;
    Fixture::activate(f.box("isCompen0_ComboBox"), 1);
    Fixture::activate(f.box("serial_ComboBox"), 7);
    // No answer is queued, so any warning box would fail the check below.
    MessageBoxAnswerer answers;
    f.click("enter_Button");
    QVERIFY(answers.boxes().isEmpty());
    QCOMPARE(f.part.serial(), 7);
    QVERIFY(!f.part.isCompen0());
    // The part's own changes are never part of the counter request.
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetBarCodeNuWidget::reset()
{
    Fixture f;
    QVERIFY(f.link.connect());
    f.click("other_Button");
    // Typed, not confirmed.
    f.edit("min_LineEdit")->setText(QStringLiteral("10"));
    f.click("reSet_Button");
    // The typed lower limit is written, and the counter restarts at it: value 10, repeat count 0.
    QCOMPARE(f.request(), (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {
                                                         {"index", 3},
                                                         {"min", 10},
                                                         {"numValue", QJsonObject {{"curNum", 10}, {"reCount", 0}}},
                                                     }}}}));
    // Resetting keeps the counter page shown.
    QVERIFY(f.page.isCounterPageShown());
    QCOMPARE(f.updates.count(), 1);
    QCOMPARE(f.fields(), (QStringList {"10", "500", "10", "2", "3", "0"}));

    // Also with nothing typed, the counter restarts at its lower limit.
    f.hub->fromJson(counterReply({stepped(3, 10, 500, 99, 1)}));
    f.hub->clearPendingChanges();
    f.page.loadNumIndex(3);
    // With no entry changed, only the restart at the lower limit (10) goes out.
    f.click("reSet_Button");
    QCOMPARE(f.request(), (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {
                                                         {"index", 3},
                                                         {"numValue", QJsonObject {{"curNum", 10}, {"reCount", 0}}},
                                                     }}}}));
}

void TestSetBarCodeNuWidget::serialOutOfRange()
{
    Fixture f;
    // A message file may name any counter index.
    ComBarCodeNumPart part;
    // 30 is past the 24 items of the serial box and is still accepted.
    QVERIFY(part.fromJson({{"serial", 30}}));
    QCOMPARE(part.serial(), 30);
    QVERIFY(!part.counter());
    f.page.setPart(&part);
    // No item stands for 30, so the box shows none and the counter entries are blank.
    QCOMPARE(f.box("serial_ComboBox")->currentIndex(), -1);
    QCOMPARE(f.fields(), (QStringList {"", "", "", "", "", ""}));

    f.click("enter_Button");
    f.click("other_Button");
    f.edit("min_LineEdit")->setText(QStringLiteral("4"));
    f.click("reSet_Button");
    // With no counter behind the part, neither "确定" nor "复位" queues a counter change or reports an
    // update.
    QVERIFY(!f.hub->toJson(false).contains("NumCtrl"));
    QCOMPARE(f.updates.count(), 0);

    // Choosing a counter makes the part whole again.
    Fixture::activate(f.box("serial_ComboBox"), 7);
    QCOMPARE(part.serial(), 7);
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "2", "3", "0"}));
    QCOMPARE(f.updates.count(), 1);
}

void TestSetBarCodeNuWidget::noPart()
{
    Fixture f;
    // With no part every action below is refused.
    f.page.setPart(nullptr);
    SetBarCodeNuWidget *page = &f.page;
    // clearParam() runs before each warning.
    const auto before = [&f] {
        // Each refusal must have put both boxes back to item 0; the check then moves them off (9
        // and 1) so the next refusal has to reset them again.
        QCOMPARE(f.box("serial_ComboBox")->currentIndex(), 0);
        QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 0);
        f.box("serial_ComboBox")->setCurrentIndex(9);
        f.box("isCompen0_ComboBox")->setCurrentIndex(1);
    };
    // The first check expects item 0, and the fixture's load left the serial box at 3.
    f.box("serial_ComboBox")->setCurrentIndex(0);
    // Loading and the padding choice give the content-part warning; the other actions give the
    // module warning.
    QVERIFY(Fixture::eachRefuses({[page] { page->setParam(); },
                                  [page] { page->isCompen0_ComboBox_Activated(1); }},
                                 QStringLiteral("请您选择需要编辑的条码内容部分。"), before));
    QVERIFY(Fixture::eachRefuses({[page] { page->serial_ComboBox_Activated(4); },
                                  [page] { page->base_ComboBox_Activated(0); },
                                  [page] { page->enter_Button_Clicked(); },
                                  [page] { page->reSet_Button_Clicked(); }},
                                 QStringLiteral("请您选择需要编辑的模块。"), before));
    // The last refusal must also have reset both boxes.
    before();
    QCOMPARE(f.updates.count(), 0);
    // The fixture's part, detached before any action, is left at counter 3.
    QCOMPARE(f.part.serial(), 3);
    QVERIFY(!f.hub->toJson(false).contains("NumCtrl"));
}

void TestSetBarCodeNuWidget::screenshots()
{
    Fixture f;
    f.page.setAIVisible(true);
    f.page.setParam();
    f.page.show();
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("barcode-part-serial")));
    f.click("other_Button");
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("barcode-part-serial-counter")));
    // The grab keeps the page's fixed 800 x 195 size from controls.
    QCOMPARE(f.page.grab().size(), QSize(800, 195));
}

// Builds the test executable's main for this class.
MARKHOST_TEST_MAIN(TestSetBarCodeNuWidget)
#include "tst_setbarcodenuwidget.moc"
