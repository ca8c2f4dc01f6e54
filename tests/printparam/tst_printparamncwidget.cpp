// The serial-number output page on a plain parent over a fresh hub: which
// counter it edits, what "更新" and "复位" write and save, that the page
// never rolls back a counter the printer has stepped meanwhile, and what it
// refuses: a change while the printer link is down, a field that is no
// number.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PageFixture.h"
#include "Patience.h"
#include "ProfileCheck.h"
#include "QuietLink.h"
#include "TypedKeys.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "printparam/PrintParamNCWidget.h"

#include <QApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QSignalSpy>

namespace {

// Every refusal of the page carries the page's name, not the editor's
// "信息编辑": the page is reached from the home page, far from the editor.
const QString kTitle = QStringLiteral("序号控制");

const char *const kFields[] = {"min_LineEdit",        "max_LineEdit",    "step_LineEdit",
                               "repetition_LineEdit", "curNum_LineEdit", "reCount_LineEdit"};

class NcPage : public PageFixture<PrintParamNCWidget>
{
public:
    VirLineEdit *edit(const char *name) const { return child<VirLineEdit>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return child<QComboBox>(QLatin1String(name)); }
    IconPushButton *button(const char *name) const { return child<IconPushButton>(QLatin1String(name)); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QStringList fields() const
    {
        QStringList texts;
        for (const char *name : kFields)
            texts << edit(name)->text();
        return texts;
    }
    ComNumIndex *counter(int i) const { return f.hub->serialNumber()->numIndex(i); }
    // A reply for counter i.
    void replyCounter(const QJsonObject &members)
    {
        reply(QStringLiteral("NumCtrl"), {{"NumIndex", QJsonArray {members}}});
    }
    QJsonObject sentNumCtrl() { return sent().value(QStringLiteral("NumCtrl")).toObject(); }

    // Down until a test connects it.
    QuietLink link {f.hub};
};

QJsonObject numIndex(const QJsonObject &counter)
{
    return {{"NumIndex", QJsonArray {counter}}};
}

} // namespace

class TestPrintParamNCWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void loadsTheChosenCounter();
    void homeDisplay();
    void stepField_data();
    void stepField();
    void storedValues_data();
    void storedValues();
    void numberBeyondTheCounter();
    void typedPastTheCounterHeldAtItsEnd_data();
    void typedPastTheCounterHeldAtItsEnd();
    void typedDecimalRefused_data();
    void typedDecimalRefused();
    void fieldThatIsNoNumber_data();
    void fieldThatIsNoNumber();
    void refusedWithoutTheLink_data();
    void refusedWithoutTheLink();
    void refusalScreenshots();
    void returnStoresNothing();
    void updateWithoutEditsSavesOnly();
    void printerSteppedMeanwhile();
    void showWithoutEntry();
};

void TestPrintParamNCWidget::frame()
{
    NcPage p;
    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.page->styleSheet(), QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));
    QStringList counters;
    for (int i = 1; i <= 24; ++i)
        counters << QStringLiteral("序列号%1").arg(i);
    QCOMPARE(entries(p.box("serialNum_ComboBox")), counters);
    QCOMPARE(entries(p.box("show_ComboBox")), counters);
    QCOMPARE(p.box("serialNum_ComboBox")->size(), QSize(120, 30));
    QCOMPARE(p.box("show_ComboBox")->width(), 120);
    QCOMPARE(p.child<QGroupBox>(QStringLiteral("param_GroupBox"))->size(), QSize(680, 200));
    for (const char *name : kFields) {
        QCOMPARE(p.edit(name)->size(), QSize(120, 30));
        // No length limit: a number past an int is held at its end.
        QCOMPARE(p.edit(name)->maxLength(), 32767);
        QVERIFY(!p.edit(name)->validator());
    }
    const char *buttons[] = {"return_Button", "enter_Button", "reSet_Button"};
    const QStringList texts {"返回", "更新", "复位"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(p.button(buttons[i])->geometry(), QRect(53 + 114 * i, 364, 114, 54));
        QCOMPARE(p.button(buttons[i])->text(), texts.at(i));
    }
}

void TestPrintParamNCWidget::loadsTheChosenCounter()
{
    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    // The default counter.
    QCOMPARE(p.fields(), QStringList({"0", "99", "1", "1", "0", "0"}));

    p.replyCounter({{"index", 23}, {"min", 5}, {"max", 500}, {"stepLength", 2}, {"repetition", 3},
                    {"numValue", QJsonObject {{"curNum", 42}, {"reCount", 1}}}});
    choose(p.box("serialNum_ComboBox"), 23);
    QCOMPARE(p.fields(), QStringList({"5", "500", "2", "3", "42", "1"}));

    // The first entry is counter 0; a store goes to the counter shown.
    choose(p.box("serialNum_ComboBox"), 0);
    p.sent();
    p.edit("max_LineEdit")->setText(QStringLiteral("77"));
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(), numIndex({{"index", 0}, {"max", 77}}));

    // The counter box keeps its entry between showings.
    choose(p.box("serialNum_ComboBox"), 23);
    p.page->setParam();
    QCOMPARE(p.fields(), QStringList({"5", "500", "2", "3", "42", "1"}));
}

void TestPrintParamNCWidget::homeDisplay()
{
    NcPage p;
    p.page->setParam();
    choose(p.box("show_ComboBox"), 2);
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(), (QJsonObject {{"show", 2}}));
    QCOMPARE(ProfileCheck::member("NumCtrl").value("show").toInt(), 2);
    p.reply(QStringLiteral("NumCtrl"), {{"show", 17}});
    p.page->setParam();
    QCOMPARE(p.box("show_ComboBox")->currentIndex(), 17);
}

void TestPrintParamNCWidget::stepField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("negative") << "-3" << "1";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("not a number") << "x" << "1";
    QTest::newRow("leading zeros") << "007" << "7";
    // Held at the end of an int (it read as 0, which gave 1).
    QTest::newRow("beyond an int") << "99999999999" << "2147483647";
    QTest::newRow("5") << "5" << "5";
}

void TestPrintParamNCWidget::stepField()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    NcPage p;
    p.page->setParam();
    UserInput::type(p.edit("step_LineEdit"), typed);
    emit p.edit("step_LineEdit")->virEnter();
    QCOMPARE(p.edit("step_LineEdit")->text(), left);
}

void TestPrintParamNCWidget::storedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("sent");
    QTest::newRow("repetition 0") << "repetition_LineEdit" << "0"
                                  << QJsonObject {{"index", 0}, {"repetition", 0}};
    QTest::newRow("negative limit") << "min_LineEdit" << "-40" << QJsonObject {{"index", 0}, {"min", -40}};
    // The repeat count goes with the counter's present value.
    QTest::newRow("repeat count only")
        << "reCount_LineEdit" << "4" << QJsonObject {{"index", 0}, {"numValue", QJsonObject {{"curNum", 0}, {"reCount", 4}}}};
}

void TestPrintParamNCWidget::storedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QJsonObject, sent);
    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    p.edit(field.toLatin1().constData())->setText(text);
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(), sent.isEmpty() ? QJsonObject() : numIndex(sent));
}

// Twelve digits: beyond what the counter holds. Refused by name; nothing
// is written, and the texts stay to be put right.
void TestPrintParamNCWidget::numberBeyondTheCounter()
{
    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    ProfileCheck::remove("NumCtrl");
    p.edit("max_LineEdit")->setText(QStringLiteral("123456789012"));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, kTitle);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("限定值2超出范围，最大值为2147483647"));
    QCOMPARE(p.sent(), QJsonObject());
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    QCOMPARE(p.edit("max_LineEdit")->text(), QStringLiteral("123456789012"));

    // Put right, it goes out.
    p.edit("max_LineEdit")->setText(QStringLiteral("2147483647"));
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(), numIndex({{"index", 0}, {"max", 2147483647}}));
    QCOMPARE(answers.boxes().size(), 1);
}

void TestPrintParamNCWidget::typedPastTheCounterHeldAtItsEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::addColumn<QString>("button"); // "更新" or "复位"
    QTest::addColumn<QString>("held");
    QTest::addColumn<QJsonObject>("sent");

    // Every digit stays while typed (the twelve characters cut the
    // thirteenth); past an int the number is held at its end, shown, and
    // written instead of refused. "复位" starts the count from the first
    // limit as held.
    using Finish = TypedKeys::Finish;
    QTest::newRow("upper limit, Return") << "max_LineEdit" << "9999999999999" << Finish::Return << "enter_Button"
                                         << "2147483647" << QJsonObject {{"index", 0}, {"max", 2147483647}};
    QTest::newRow("lower limit, focus leaves")
        << "min_LineEdit" << "-9999999999999" << Finish::FocusLeaves << "enter_Button" << "-2147483648"
        << QJsonObject {{"index", 0}, {"min", -2147483648LL}};
    QTest::newRow("repetition, 更新") << "repetition_LineEdit" << "1234567890123" << Finish::Confirm << "enter_Button"
                                     << "2147483647" << QJsonObject {{"index", 0}, {"repetition", 2147483647}};
    QTest::newRow("lower limit, 复位")
        << "min_LineEdit" << "1234567890123" << Finish::Confirm << "reSet_Button" << "2147483647"
        << QJsonObject {{"index", 0},
                        {"min", 2147483647},
                        {"numValue", QJsonObject {{"curNum", 2147483647}, {"reCount", 0}}}};
}

void TestPrintParamNCWidget::typedPastTheCounterHeldAtItsEnd()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, button);
    QFETCH(QString, held);
    QFETCH(QJsonObject, sent);

    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    QApplication::setActiveWindow(&p.parent);
    QVERIFY(QTest::qWaitForWindowActive(&p.parent, kPatienceMs));
    VirLineEdit *entry = p.edit(qPrintable(field));
    QVERIFY2(TypedKeys::type(entry, typed), qPrintable(entry->text()));
    VirLineEdit *next = p.edit(field == QLatin1String("reCount_LineEdit") ? "curNum_LineEdit" : "reCount_LineEdit");
    QVERIFY(TypedKeys::finish(entry, finish, next));
    if (finish != TypedKeys::Finish::Confirm)
        QCOMPARE(entry->text(), held);
    MessageBoxAnswerer answers;
    p.click(qPrintable(button));
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(entry->text(), held);
    QCOMPARE(p.sentNumCtrl(), numIndex(sent));
}

void TestPrintParamNCWidget::typedDecimalRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::addColumn<QString>("error");

    // A step of 2.5 became 1, and the other fields joined the digits: a
    // decimal is refused by the field's name however the entry is finished.
    using Finish = TypedKeys::Finish;
    QTest::newRow("step, Return") << "step_LineEdit" << "2.5" << Finish::Return << "设置步长必须是整数";
    QTest::newRow("step, focus leaves") << "step_LineEdit" << "2.5" << Finish::FocusLeaves << "设置步长必须是整数";
    QTest::newRow("step, 更新") << "step_LineEdit" << "2.5" << Finish::Confirm << "设置步长必须是整数";
    QTest::newRow("lower limit, 更新") << "min_LineEdit" << "3.5" << Finish::Confirm << "限定值1必须是整数";
    QTest::newRow("repetition, Return") << "repetition_LineEdit" << "1.5" << Finish::Return << "重复次数必须是整数";
}

// The box comes when the entry is finished; the entry shows the number in
// force again, and "更新" then (or the refused tap itself) writes nothing.
void TestPrintParamNCWidget::typedDecimalRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, error);

    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    QApplication::setActiveWindow(&p.parent);
    QVERIFY(QTest::qWaitForWindowActive(&p.parent, kPatienceMs));
    ProfileCheck::remove("NumCtrl");
    VirLineEdit *entry = p.edit(qPrintable(field));
    const QString inForce = entry->text();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY2(TypedKeys::type(entry, typed), qPrintable(entry->text()));
    QVERIFY(TypedKeys::finish(entry, finish, p.edit("curNum_LineEdit")));
    if (finish == TypedKeys::Finish::Confirm)
        p.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, error);
    QCOMPARE(entry->text(), inForce);
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    if (finish != TypedKeys::Finish::Confirm)
        p.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.sentNumCtrl(), QJsonObject());
}

void TestPrintParamNCWidget::fieldThatIsNoNumber_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // Read as 0, an empty upper limit sent "max":0: a counter of 0..0.
    QTest::newRow("empty upper limit") << "max_LineEdit" << "" << "限定值2不能为空";
    QTest::newRow("letters") << "min_LineEdit" << "abc" << "限定值1必须是整数";
    QTest::newRow("a unit after the number") << "reCount_LineEdit" << "3次" << "当前重复必须是整数";
}

// Refused by name, as a number too large is; nothing is written, the home
// display included, and the texts stay to be put right.
void TestPrintParamNCWidget::fieldThatIsNoNumber()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    NcPage p;
    QVERIFY(p.link.connect());
    p.page->setParam();
    ProfileCheck::remove("NumCtrl");
    choose(p.box("show_ComboBox"), 4);
    p.edit(qPrintable(field))->setText(text);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.click("enter_Button");
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, kTitle);
    QCOMPARE(answers.boxes().at(0).text, error);
    QCOMPARE(p.sent(), QJsonObject());
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    QCOMPARE(p.counter(0)->max(), 99);
    QCOMPARE(p.edit(qPrintable(field))->text(), text);
}

void TestPrintParamNCWidget::refusedWithoutTheLink_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("更新") << "enter_Button";
    QTest::newRow("复位") << "reSet_Button";
}

// The printer counts: a change the link cannot carry now would be dropped
// when it connects, while the page went on showing it. Refused, and the
// fields show the counter as it is.
void TestPrintParamNCWidget::refusedWithoutTheLink()
{
    QFETCH(QString, button);
    NcPage p;
    p.replyCounter({{"index", 0}, {"min", 1}, {"max", 500}, {"numValue", QJsonObject {{"curNum", 7}, {"reCount", 0}}}});
    p.page->setParam();
    p.sent();
    ProfileCheck::remove("NumCtrl");
    p.edit("curNum_LineEdit")->setText(QStringLiteral("42"));
    p.edit("max_LineEdit")->setText(QStringLiteral("900"));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.click(qPrintable(button));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, kTitle);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("未连接设备"));
    QCOMPARE(p.sent(), QJsonObject());
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    QCOMPARE(p.counter(0)->curNum(), 7);
    QCOMPARE(p.counter(0)->max(), 500);
    QCOMPARE(p.fields(), QStringList({"1", "500", "1", "1", "7", "0"}));

    // Connected, the same change goes out.
    QVERIFY(p.link.connect());
    p.edit("max_LineEdit")->setText(QStringLiteral("900"));
    p.click(qPrintable(button));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.counter(0)->max(), 900);
    QCOMPARE(p.sentNumCtrl().value("NumIndex").toArray().at(0).toObject().value("max").toInt(), 900);
}

// The two refusals as the operator sees them: the box over the page.
void TestPrintParamNCWidget::refusalScreenshots()
{
    NcPage p;
    p.page->setParam();
    const auto shootRefusal = [&p](const QString &name) {
        MessageBoxAnswerer answers;
        answers.shootAndPress(&p.parent, name, QDialogButtonBox::Ok);
        p.click("enter_Button");
        return answers.boxes().size() == 1 ? answers.boxes().constFirst().text : QString();
    };
    p.edit("curNum_LineEdit")->setText(QStringLiteral("42"));
    QCOMPARE(shootRefusal(QStringLiteral("printparam-313-no-link")), QStringLiteral("未连接设备"));
    QVERIFY(p.link.connect());
    p.edit("max_LineEdit")->clear();
    QCOMPARE(shootRefusal(QStringLiteral("printparam-313-empty-upper-limit")), QStringLiteral("限定值2不能为空"));
}

void TestPrintParamNCWidget::returnStoresNothing()
{
    NcPage p;
    p.page->setParam();
    QSignalSpy switched(p.page, &PrintParamNCWidget::interfasceSwitcher);
    p.edit("min_LineEdit")->setText(QStringLiteral("12"));
    choose(p.box("show_ComboBox"), 5);
    ProfileCheck::remove("NumCtrl");
    p.click("return_Button");
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.at(0).at(0).value<Interface_enum>(), Page_Home);
    QCOMPARE(p.sent(), QJsonObject());
    QVERIFY(!ProfileCheck::exists("NumCtrl"));
    p.page->setParam();
    QCOMPARE(p.fields(), QStringList({"0", "99", "1", "1", "0", "0"}));
    QCOMPARE(p.box("show_ComboBox")->currentIndex(), 0);
}

void TestPrintParamNCWidget::updateWithoutEditsSavesOnly()
{
    NcPage p;
    p.page->setParam();
    ProfileCheck::remove("NumCtrl");
    p.click("enter_Button");
    QVERIFY(ProfileCheck::exists("NumCtrl"));
    QCOMPARE(ProfileCheck::member("NumCtrl").value("NumIndex").toArray().size(), 24);
    QVERIFY(!p.sent().contains("NumCtrl"));
}

void TestPrintParamNCWidget::printerSteppedMeanwhile()
{
    NcPage p;
    QVERIFY(p.link.connect());
    p.replyCounter({{"index", 0}, {"numValue", QJsonObject {{"curNum", 100}, {"reCount", 0}}}});
    p.page->setParam();
    p.sent();
    // The printer prints on while the page is open.
    p.replyCounter({{"index", 0}, {"numValue", QJsonObject {{"curNum", 150}, {"reCount", 1}}}});
    p.sent();
    QCOMPARE(p.edit("curNum_LineEdit")->text(), QStringLiteral("100"));

    p.edit("step_LineEdit")->setText(QStringLiteral("3"));
    p.click("enter_Button");
    QCOMPARE(compact(p.sent()), compact({{"NumCtrl", numIndex({{"index", 0}, {"stepLength", 3}})}}));
    QCOMPARE(p.counter(0)->curNum(), 150);
    QCOMPARE(p.counter(0)->reCount(), 1);

    // What was written is not written again.
    p.click("enter_Button");
    QCOMPARE(p.sent(), QJsonObject());

    // Only the repeat count edited: the present current value goes with it.
    p.edit("reCount_LineEdit")->setText(QStringLiteral("2"));
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(),
             numIndex({{"index", 0}, {"numValue", QJsonObject {{"curNum", 150}, {"reCount", 2}}}}));

    // The reset writes the first limit as the current value in any case.
    p.edit("min_LineEdit")->setText(QStringLiteral("10"));
    p.click("reSet_Button");
    QCOMPARE(p.edit("curNum_LineEdit")->text(), QStringLiteral("10"));
    QCOMPARE(p.edit("reCount_LineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(p.sentNumCtrl(),
             numIndex({{"index", 0}, {"min", 10}, {"numValue", QJsonObject {{"curNum", 10}, {"reCount", 0}}}}));
    QCOMPARE(ProfileCheck::member("NumCtrl").value("NumIndex").toArray().at(0).toObject().value("min").toInt(), 10);
}

void TestPrintParamNCWidget::showWithoutEntry()
{
    NcPage p;
    QVERIFY(p.link.connect());
    p.reply(QStringLiteral("NumCtrl"), {{"show", 30}});
    p.page->setParam();
    p.sent();
    QCOMPARE(p.box("show_ComboBox")->currentIndex(), -1);
    p.edit("max_LineEdit")->setText(QStringLiteral("98"));
    p.click("enter_Button");
    QCOMPARE(p.sentNumCtrl(), numIndex({{"index", 0}, {"max", 98}}));
    QCOMPARE(p.f.hub->serialNumber()->show(), 30);
}

MARKHOST_TEST_MAIN(TestPrintParamNCWidget)
#include "tst_printparamncwidget.moc"
