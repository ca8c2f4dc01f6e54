// The serial-number panel: the counter an element prints, leading zeros,
// the two views, the step entry, and the write-back of the counter view
// ("更新", "复位") that leaves alone what the printer stepped since loading,
// is refused without the printer link and for entries that are no number,
// an element whose counter index names no counter, and the answer with no
// element held.
#include "TestMain.h"

#include "CounterReplies.h"
#include "CounterTyping.h"
#include "Patience.h"
#include "ProfileCheck.h"
#include "QuietLink.h"
#include "TextPanelFixture.h"
#include "editor/SetNumWidget.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "widgets/IconPushButton.h"

#include <QDebug>
#include <QLabel>

namespace {

// Counter 0 counts 10..99 at 42, counter 5 counts 1..99999 at 100; an
// element on counter 0 is held. The printer link is down until a test
// connects it.
class Fixture : public TextPanelFixture<SetNumWidget>
{
public:
    // The counters are loaded before the element is selected. Clearing pending changes keeps that
    // load out of the next request, so request() starts empty.
    Fixture()
    {
        hub->fromJson(counterReply({counter(0, 10, 99, 42), counter(5, 1, 99999, 100)}));
        hub->clearPendingChanges();
        element = select(ComParentModule::NumType);
    }
    ComNumModule *model() const { return qobject_cast<ComNumModule *>(element->module()); }
    // This reads the hub's own counter i, to compare it with what the panel's buttons wrote.
    ComNumIndex *numIndex(int i) const { return hub->serialNumber()->numIndex(i); }
    IconPushButton *button(const char *name) const
    {
        return panel.findChild<IconPushButton *>(QLatin1String(name));
    }
    // Emitting clicked runs the connected slots without a mouse event, so it works while the
    // button is hidden.
    void click(const char *name) const { emit button(name)->clicked(); }
    // The six counter entries in the order lower limit, upper limit,
    // current value, step, repetitions, current repeat count.
    QStringList fields() const
    {
        QStringList out;
        for (const char *name : {"min_LineEdit", "max_LineEdit", "curNum_LineEdit", "step_LineEdit",
                                 "repetition_LineEdit", "reCount_LineEdit"})
            out << edit(name)->text();
        return out;
    }
    // What the next request carries of the counter set; {} when nothing.
    QJsonObject request() { return hub->toJson(false).value("NumCtrl").toObject(); }
    // Exactly one box: a warning titled "信息编辑" with the text.
    static bool oneWarning(const MessageBoxAnswerer &answers, const QString &text)
    {
        const QList<MessageBox::Request> boxes = answers.boxes();
        if (boxes.size() == 1 && boxes.first().kind == MessageBox::Kind::Warning
            && boxes.first().title == QStringLiteral("信息编辑") && boxes.first().text == text)
            return true;
        qWarning() << "boxes:" << boxes.size() << (boxes.isEmpty() ? QString() : boxes.first().text);
        return false;
    }

    // This is the numbering element selected at construction, on counter 0 with leading zeros on.
    ParentEditModule *element = nullptr;
    // The link is built on the same hub. Tests that need the link up call connect() and check that
    // it succeeds.
    QuietLink link {hub};
};

} // namespace

class TestSetNumWidget : public QObject
{
    Q_OBJECT
private slots:
    void elementView();
    void views();
    void serial();
    void isCompen0();
    void step_data();
    void step();
    void updateWithNothingEdited();
    void updateOneField();
    void updateRefusesAnEntryItCannotRead_data();
    void updateRefusesAnEntryItCannotRead();
    void typedPastAnIntHeldAtItsEnd_data();
    void typedPastAnIntHeldAtItsEnd();
    void refusedWithoutTheLink_data();
    void refusedWithoutTheLink();
    void updateLeavesTheAdvancedCounter();
    void reset();
    void anotherElementInCounterView();
    void counterIndexOutOfRange();
    void clearParam();
    void noSelection();
};

void TestSetNumWidget::elementView()
{
    Fixture f;
    QComboBox *serial = f.box("serial_ComboBox");
    // The list always has 24 items, one per counter: item i is counter index i.
    QCOMPARE(serial->count(), 24);
    QCOMPARE(serial->itemText(0), QStringLiteral("序列号1"));
    QCOMPARE(serial->itemText(23), QStringLiteral("序列号24"));
    QCOMPARE(f.box("isCompen0_ComboBox")->itemText(0), QStringLiteral("是"));
    QCOMPARE(f.box("isCompen0_ComboBox")->itemText(1), QStringLiteral("否"));
    for (const char *name : {"serial_ComboBox", "isCompen0_ComboBox", "base_ComboBox"})
        QCOMPARE(f.box(name)->size(), QSize(120, 30));
    // The six counter entries have no validator and QLineEdit's default limit, so every key
    // reaches them.
    for (const char *name : {"min_LineEdit", "max_LineEdit", "curNum_LineEdit", "step_LineEdit",
                             "repetition_LineEdit", "reCount_LineEdit"}) {
        QCOMPARE(f.edit(name)->size(), QSize(120, 30));
        QCOMPARE(f.edit(name)->maxLength(), 32767); // every digit typed stays
        QVERIFY(!f.edit(name)->validator());
    }

    // The other element uses counter 5 with leading zeros off, so holding it must move both combos
    // and reload the entries from counter 5.
    ParentEditModule *other = f.addElement(ComParentModule::NumType);
    auto *m = qobject_cast<ComNumModule *>(other->module());
    m->setSerial(5);
    m->setIsCompen0(false);
    f.hold(other);
    QCOMPARE(serial->currentIndex(), 5);
    QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 1);
    // The counter entries follow the element, also in the element view.
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "1", "1", "0"}));
}

void TestSetNumWidget::views()
{
    Fixture f;
    // The panel is shown so that isVisible reports each view's controls.
    f.panel.show();
    // The first list holds controls shown only in the element view. The second holds those shown
    // only in the counter view.
    const QList<QWidget *> elementOnly {f.box("isCompen0_ComboBox"), f.box("base_ComboBox"),
                                        f.box("direction_ComboBox"), f.edit("x_LineEdit"),
                                        f.edit("pixelSize_LineEdit"), f.panel.returnButton(),
                                        f.panel.copyButton(), f.button("other_Button")};
    const QList<QWidget *> counterOnly {f.edit("min_LineEdit"), f.edit("reCount_LineEdit"),
                                        f.button("numctlReturn_Button"), f.button("numctlEnter_Button"),
                                        f.button("numctlReSet_Button")};
    QVERIFY(!f.panel.isCounterViewShown());
    for (QWidget *w : elementOnly)
        QVERIFY(w->isVisible());
    for (QWidget *w : counterOnly)
        QVERIFY(!w->isVisible());
    QCOMPARE(f.button("other_Button")->text(), QStringLiteral("序号\n控制"));
    QCOMPARE(f.button("other_Button")->geometry(), QRect(395, 177, 114, 54));

    f.click("other_Button");
    QVERIFY(f.panel.isCounterViewShown());
    for (QWidget *w : elementOnly)
        QVERIFY(!w->isVisible());
    for (QWidget *w : counterOnly)
        QVERIFY(w->isVisible());
    // The counter combo stays visible in both views.
    QVERIFY(f.box("serial_ComboBox")->isVisible());
    // Entering the counter view loads counter 0's limits 10..99, value 42 and its step and repeat
    // values.
    QCOMPARE(f.fields(), (QStringList {"10", "99", "42", "1", "1", "0"}));
    const QStringList texts {"返回", "更新", "复位"};
    const char *names[] = {"numctlReturn_Button", "numctlEnter_Button", "numctlReSet_Button"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.button(names[i])->text(), texts.at(i));
        // The three buttons sit side by side, 114 wide: x is 53, 167 and 281.
        QCOMPARE(f.button(names[i])->geometry(), QRect(53 + 114 * i, 177, 114, 54));
    }

    // "返回" writes nothing and works without an element.
    f.edit("max_LineEdit")->setText(QStringLiteral("55"));
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    f.click("numctlReturn_Button");
    QVERIFY(!f.panel.isCounterViewShown());
    QVERIFY(answers.boxes().isEmpty());
    QCOMPARE(f.numIndex(0)->max(), 99);
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetNumWidget::serial()
{
    Fixture f;
    // The width at counter 0, whose widest value 99 has two digits, so half of it is one digit's
    // width.
    const int narrow = f.element->module()->width();
    // Counter 0, the one printed: nothing redrawn, nothing reloaded.
    f.edit("max_LineEdit")->setText(QStringLiteral("typed"));
    // Picking counter 0, which is already chosen, changes nothing. The typed text even stays in
    // the upper-limit entry.
    Fixture::activate(f.box("serial_ComboBox"), 0);
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(f.edit("max_LineEdit")->text(), QStringLiteral("typed"));
    QVERIFY(!f.model()->isChanged());

    // Counter 6 (item 5): drawn with its width, entries refilled though hidden.
    Fixture::activate(f.box("serial_ComboBox"), 5);
    QCOMPARE(f.model()->serial(), 5);
    QVERIFY(f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 1);
    // Counter 5's limit 99999 has five digits, so the width is five digit widths. For example, a
    // narrow width of 40 gives 100.
    QCOMPARE(f.element->module()->width(), narrow / 2 * 5);
    // With leading zeros on by default, value 100 is padded to the five digits of 99999.
    QCOMPARE(f.model()->text(), QStringLiteral("00100"));
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "1", "1", "0"}));
}

void TestSetNumWidget::isCompen0()
{
    Fixture f;
    f.model()->clearChanged();
    // Item 0 is already chosen, so nothing changes. Item 1 turns leading zeros off and redraws
    // once.
    Fixture::activate(f.box("isCompen0_ComboBox"), 0);
    QCOMPARE(f.redrawCount(), 0);
    QVERIFY(!f.model()->isChanged());
    Fixture::activate(f.box("isCompen0_ComboBox"), 1);
    QVERIFY(!f.model()->isCompen0());
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetNumWidget::step_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal"); // of the entry's rule, when finished

    // Steps below 1 are held at 1, and leading zeros are dropped: "007" shows 7.
    QTest::newRow("0") << "0" << "1" << "";
    QTest::newRow("-3") << "-3" << "1" << "";
    QTest::newRow("empty") << "" << "1" << "设置步长不能为空";
    QTest::newRow("not a number") << "x" << "1" << "设置步长必须是整数";
    QTest::newRow("7") << "7" << "7" << "";
    QTest::newRow("leading zero") << "007" << "7" << "";
}

void TestSetNumWidget::step()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);

    Fixture f;
    // No element needed, no counter written.
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    VirLineEdit *step = f.edit("step_LineEdit");
    // On a refused row the entry must keep this text.
    const QString before = step->text();
    // An answer is queued only for rows expected to raise a box.
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(step, typed);
    QCOMPARE(step->text(), refusal.isEmpty() ? shown : before);
    QCOMPARE(answers.boxes().size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty())
        QCOMPARE(answers.boxes().at(0).text, refusal);
    // The slot's own reading of a typed text it is handed unjudged.
    UserInput::type(step, typed);
    emit step->editingFinished();
    // Handed the text unjudged, the slot itself turns empty or "x" into 1 with no further box.
    // Accepted rows show the same text as before.
    QCOMPARE(step->text(), typed.isEmpty() && before.isEmpty() ? QString() : shown);
    QCOMPARE(answers.boxes().size(), refusal.isEmpty() ? 0 : 1);
    // Confirming the step alone writes nothing into the counter set.
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetNumWidget::updateWithNothingEdited()
{
    Fixture f;
    f.click("other_Button");
    // The profile is removed, so its return proves that "更新" wrote it.
    ProfileCheck::remove("NumCtrl");
    f.clearRedraws();
    // The link is down, but nothing was edited. "更新" is not refused: it rewrites the profile,
    // queues no change, redraws once and stays in the counter view.
    f.click("numctlEnter_Button");
    QVERIFY(ProfileCheck::exists("NumCtrl"));
    QVERIFY(!f.hub->toJson(false).contains("NumCtrl"));
    QCOMPARE(f.redrawCount(), 1);
    QVERIFY(f.panel.isCounterViewShown());
    QCOMPARE(f.fields(), (QStringList {"10", "99", "42", "1", "1", "0"}));
}

void TestSetNumWidget::updateOneField()
{
    Fixture f;
    QVERIFY(f.link.connect());
    const int narrow = f.element->module()->width();
    f.click("other_Button");
    f.edit("max_LineEdit")->setText(QStringLiteral("12345"));
    f.click("numctlEnter_Button");
    // Only the edited field goes out, next to the counter index.
    QCOMPARE(f.request(), (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {{"index", 0}, {"max", 12345}}}}}));
    QCOMPARE(ProfileCheck::member("NumCtrl").value("NumIndex").toArray().at(0).toObject().value("max").toInt(),
             12345);
    // The element follows the widest value of its counter.
    QCOMPARE(f.element->module()->width(), narrow / 2 * 5);
    QCOMPARE(f.fields(), (QStringList {"10", "12345", "42", "1", "1", "0"}));
}

void TestSetNumWidget::updateRefusesAnEntryItCannotRead_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    // Read as 0, an empty upper limit shrank the counter to 0..0.
    QTest::newRow("empty upper limit") << "max_LineEdit" << "" << "限定值2不能为空";
    QTest::newRow("blank lower limit") << "min_LineEdit" << "  " << "限定值1不能为空";
    QTest::newRow("letters for the value") << "curNum_LineEdit" << "abc" << "当前值必须是整数";
    QTest::newRow("digits and a letter") << "repetition_LineEdit" << "12x" << "重复次数必须是整数";
    QTest::newRow("a decimal step") << "step_LineEdit" << "1.5" << "设置步长必须是整数";
    QTest::newRow("two signs") << "reCount_LineEdit" << "+-1" << "当前重复必须是整数";
}

// An entry that is no number is refused by name, not sent as 0; the edit
// beside it goes nowhere either. (A number beyond an int is held at its end:
// tst_editortypednumbers.)
void TestSetNumWidget::updateRefusesAnEntryItCannotRead()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    Fixture f;
    QVERIFY(f.link.connect());
    f.click("other_Button");
    // The profile is snapshotted, to prove later that its bytes did not change.
    const QByteArray profile = f.wd.readFile("config/profile/NumCtrl.json");
    // A valid 500 goes into a second entry: the upper limit when the bad entry is the current
    // value, otherwise the current value. This checks that a refusal drops every edit, not just
    // the bad one.
    f.edit(entry == QStringLiteral("curNum_LineEdit") ? "max_LineEdit" : "curNum_LineEdit")
        ->setText(QStringLiteral("500"));
    f.edit(qPrintable(entry))->setText(typed);
    const QStringList shown = f.fields();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click("numctlEnter_Button");
    QVERIFY(Fixture::oneWarning(answers, error));
    QCOMPARE(f.request(), QJsonObject());
    // Counter 0 keeps 99 and 42, so neither edit reached the hub.
    QCOMPARE(f.numIndex(0)->max(), 99);
    QCOMPARE(f.numIndex(0)->curNum(), 42);
    QCOMPARE(f.wd.readFile("config/profile/NumCtrl.json"), profile);
    // The entries stay as typed, to be put right.
    QCOMPARE(f.fields(), shown);
    QVERIFY(f.panel.isCounterViewShown());
}

void TestSetNumWidget::typedPastAnIntHeldAtItsEnd_data()
{
    // The rows are built from counter 0's loaded entries.
    CounterTyping::typedPastAnIntRows({"10", "99", "42", "1", "1", "0"}, true);
}

// A counter entry takes every digit typed; finished, a number beyond an int
// is held at its end, shown so, and "更新" writes it into the counter.
void TestSetNumWidget::typedPastAnIntHeldAtItsEnd()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, held);
    QFETCH(QStringList, fields);

    Fixture f;
    QVERIFY(f.link.connect());
    // The panel is shown and waited on until its window is active, before the helper types into
    // it.
    f.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel, kPatienceMs));
    f.click("other_Button");
    CounterTyping::typeAndWrite(&f.panel, f.edit(qPrintable(entry)), typed, finish, held,
                                [&f] { f.click("numctlEnter_Button"); });
    // If the helper has already failed, the test stops so the later compares add no noise.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.fields(), fields);
    // The counter holds the same six values the entries show.
    QCOMPARE(CounterTyping::values(*f.numIndex(0)), fields);
    // The counters' profile keeps it.
    QVERIFY(f.wd.readFile("config/profile/NumCtrl.json").contains(held.toLatin1()));
}

void TestSetNumWidget::refusedWithoutTheLink_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("更新") << "numctlEnter_Button";
    QTest::newRow("复位") << "numctlReSet_Button";
}

// A change the printer link cannot carry now would be forgotten when it
// connects: it is refused, and the entries show the counter as it is.
void TestSetNumWidget::refusedWithoutTheLink()
{
    QFETCH(QString, button);

    Fixture f;
    f.click("other_Button");
    const QByteArray profile = f.wd.readFile("config/profile/NumCtrl.json");
    // Three edits with the link down, all to be dropped.
    f.edit("curNum_LineEdit")->setText(QStringLiteral("7"));
    f.edit("min_LineEdit")->setText(QStringLiteral("0"));
    f.edit("max_LineEdit")->setText(QStringLiteral("5000"));
    f.clearRedraws();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click(qPrintable(button));
    QVERIFY(Fixture::oneWarning(answers, QStringLiteral("未连接设备")));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.numIndex(0)->min(), 10);
    QCOMPARE(f.numIndex(0)->max(), 99);
    QCOMPARE(f.numIndex(0)->curNum(), 42);
    QCOMPARE(f.wd.readFile("config/profile/NumCtrl.json"), profile);
    // Unlike a refused entry, here the entries are reloaded from the counter rather than left as
    // typed.
    QCOMPARE(f.fields(), (QStringList {"10", "99", "42", "1", "1", "0"}));
    QCOMPARE(f.redrawCount(), 0);
    QVERIFY(f.panel.isCounterViewShown());

    // With the link up the same change goes out.
    QVERIFY(f.link.connect());
    // The entries were reloaded, so the limit is typed again. No new box appears with the link up.
    f.edit("max_LineEdit")->setText(QStringLiteral("5000"));
    f.click(qPrintable(button));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.numIndex(0)->max(), 5000);
    QVERIFY(f.request().contains("NumIndex"));
}

void TestSetNumWidget::updateLeavesTheAdvancedCounter()
{
    Fixture f;
    QVERIFY(f.link.connect());
    // Counter 0 is reloaded as 10..999 at 100 before the view opens, so the entries show 100.
    f.hub->fromJson(counterReply({counter(0, 10, 999, 100)}));
    f.hub->clearPendingChanges();
    f.click("other_Button");
    QCOMPARE(f.fields().at(2), QStringLiteral("100"));
    // The printer prints on after the entries were loaded.
    f.hub->fromJson(counterReply({counter(0, 10, 999, 150, 0)}));
    f.hub->clearPendingChanges();
    QCOMPARE(f.numIndex(0)->curNum(), 150);

    f.edit("step_LineEdit")->setText(QStringLiteral("5"));
    // Only the step was edited, so only stepLength goes out. The counter keeps 150 rather than the
    // stale 100 in its entry, and the entry is refreshed to 150.
    f.click("numctlEnter_Button");
    QCOMPARE(f.numIndex(0)->curNum(), 150);
    QCOMPARE(f.request(), (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {{"index", 0}, {"stepLength", 5}}}}}));
    QCOMPARE(f.fields().at(2), QStringLiteral("150"));
}

void TestSetNumWidget::reset()
{
    Fixture f;
    QVERIFY(f.link.connect());
    f.click("other_Button");
    // Typed, not confirmed: a lower limit and a repetition count.
    f.edit("min_LineEdit")->setText(QStringLiteral("20"));
    f.edit("repetition_LineEdit")->setText(QStringLiteral("3"));
    // Reset sets the value to the lower limit and the repeat count to 0. These go out together
    // under numValue, next to the edited min and repetition.
    f.click("numctlReSet_Button");
    QCOMPARE(f.numIndex(0)->min(), 20);
    QCOMPARE(f.numIndex(0)->curNum(), 20);
    QCOMPARE(f.numIndex(0)->reCount(), 0);
    QCOMPARE(f.numIndex(0)->repetition(), 3);
    QCOMPARE(f.request(), (QJsonObject {{"NumIndex", QJsonArray {QJsonObject {
                                                         {"index", 0},
                                                         {"min", 20},
                                                         {"numValue", QJsonObject {{"curNum", 20}, {"reCount", 0}}},
                                                         {"repetition", 3},
                                                     }}}}));
    QVERIFY(f.panel.isCounterViewShown());
    QCOMPARE(f.fields(), (QStringList {"20", "99", "20", "1", "3", "0"}));
}

void TestSetNumWidget::anotherElementInCounterView()
{
    Fixture f;
    f.click("other_Button");
    ParentEditModule *other = f.addElement(ComParentModule::NumType);
    qobject_cast<ComNumModule *>(other->module())->setSerial(5);
    // Holding another element keeps the counter view and reloads counter 5's values.
    f.hold(other);
    QVERIFY(f.panel.isCounterViewShown());
    QCOMPARE(f.box("serial_ComboBox")->currentIndex(), 5);
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "1", "1", "0"}));
    // "更新" now writes nothing of counter 0's values into counter 5.
    f.click("numctlEnter_Button");
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.numIndex(5)->max(), 99999);
}

void TestSetNumWidget::counterIndexOutOfRange()
{
    Fixture f;
    QVERIFY(f.link.connect());
    ParentEditModule *stray = f.addElement(ComParentModule::NumType);
    auto *m = qobject_cast<ComNumModule *>(stray->module());
    // Index 30 is past the 24 counters. The combo shows no item and the entries stay blank.
    m->setSerial(30);
    f.hold(stray);
    QCOMPARE(f.box("serial_ComboBox")->currentIndex(), -1);

    f.click("other_Button");
    QVERIFY(f.panel.isCounterViewShown());
    QCOMPARE(f.fields(), (QStringList {"", "", "", "", "", ""}));
    f.edit("max_LineEdit")->setText(QStringLiteral("77"));
    ProfileCheck::remove("NumCtrl");
    MessageBoxAnswerer answers;
    // Both buttons do nothing here, silently: no box, no profile, no request, and the stored index
    // stays 30.
    f.click("numctlEnter_Button");
    f.click("numctlReSet_Button");
    QVERIFY(answers.boxes().isEmpty());
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(m->serial(), 30);

    // Picking a counter stores a valid index; then the view works as usual.
    Fixture::activate(f.box("serial_ComboBox"), 2);
    QCOMPARE(m->serial(), 2);
    QCOMPARE(f.fields(), (QStringList {"0", "99", "0", "1", "1", "0"}));
    f.edit("max_LineEdit")->setText(QStringLiteral("77"));
    f.click("numctlEnter_Button");
    QCOMPARE(f.numIndex(2)->max(), 77);
}

void TestSetNumWidget::clearParam()
{
    Fixture f;
    // Two custom bases are loaded, so the base combo holds three items.
    f.replyBases({{"HEX", "0123456789ABCDEF"}, {"OCT", "01234567"}});
    ParentEditModule *other = f.addElement(ComParentModule::NumType);
    auto *m = qobject_cast<ComNumModule *>(other->module());
    m->setSerial(5);
    m->setIsCompen0(false);
    m->setDec(false);
    m->setCustomBase(Fixture::base("OCT", "01234567"));
    f.hold(other);
    f.click("other_Button");
    // A custom OCT base on an element with decimal off selects the third item.
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 2);

    // clearParam keeps the base choice and list, resets the counter combo and the leading-zero
    // combo to item 0, and zeroes x. The entries still show counter 5 and the counter view stays.
    f.panel.clearParam();
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 2);
    QCOMPARE(f.box("base_ComboBox")->count(), 3);
    QCOMPARE(f.box("serial_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 0);
    QVERIFY(f.panel.isCounterViewShown());
    QCOMPARE(f.fields(), (QStringList {"1", "99999", "100", "1", "1", "0"}));
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("0"));
    // The model is not touched.
    QCOMPARE(m->serial(), 5);
    QVERIFY(!m->isCompen0());
}

void TestSetNumWidget::noSelection()
{
    Fixture f;
    f.click("other_Button");
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    const QList<std::function<void()>> runs {
        [&] { Fixture::activate(f.box("serial_ComboBox"), 3); },
        [&] { Fixture::activate(f.box("isCompen0_ComboBox"), 1); },
        [&] { Fixture::activate(f.box("base_ComboBox"), 0); },
        [&] { f.click("other_Button"); },
        [&] { f.click("numctlEnter_Button"); },
        [&] { f.panel.setParam(); },
    };
    for (const auto &run : runs) {
        // The combo is set to 7 before each run, so its return to item 0 shows the reset.
        f.box("serial_ComboBox")->setCurrentIndex(7);
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        QCOMPARE(f.box("serial_ComboBox")->currentIndex(), 0);
    }

    // "复位" sets its two entries before it finds no element.
    f.edit("min_LineEdit")->setText(QStringLiteral("33"));
    answers.press(QDialogButtonBox::Ok);
    f.click("numctlReSet_Button");
    QCOMPARE(answers.boxes().size(), runs.size() + 1);
    QCOMPARE(f.edit("curNum_LineEdit")->text(), QStringLiteral("33"));
    QCOMPARE(f.edit("reCount_LineEdit")->text(), QStringLiteral("0"));

    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(f.request(), QJsonObject());
    // The element keeps its defaults: counter 0 with leading zeros on.
    QCOMPARE(f.model()->serial(), 0);
    QVERIFY(f.model()->isCompen0());
}

MARKHOST_TEST_MAIN(TestSetNumWidget)
#include "tst_setnumwidget.moc"
