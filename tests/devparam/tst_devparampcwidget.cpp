// The product counter page on a plain parent: the printer's counters as
// replies set them, the page following replies only while shown, and the
// reset requests that go out with the next request.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PageChecks.h"
#include "PageFixture.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "widgets/IconPushButton.h"
#include "devparam/DevParamPCWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

using Page = PageFixture<DevParamPCWidget>;

// The order here is the order shown() returns, so the tests index it as 0 subtotal products, 1
// subtotal prints, 2 subtotal reset time, 3 total products, 4 total prints, 5 total reset time.
const QStringList kFields {"subProduce_LineEdit", "subPrint_LineEdit", "subRestTime_LineEdit",
                           "produce_LineEdit",    "print_LineEdit",    "restTime_LineEdit"};

// Looks up each field by object name and reads its text, in kFields order, so a whole page can be
// compared with one list.
QStringList shown(Page &p)
{
    QStringList texts;
    for (const QString &name : kFields)
        texts << p.child<QLineEdit>(name)->text();
    return texts;
}

// A PrintCount reply with the four counts given and two fixed reset times; the times are plain
// strings that the page shows unchanged.
QJsonObject counts(int subProduce, int subPrint, int produce, int print)
{
    return {{"subProduce", subProduce},
            {"subPrint", subPrint},
            {"produce", produce},
            {"print", print},
            {"subRestTime", "2026-12-01 08:15:00"},
            {"restTime", "2025-03-04 17:45:09"}};
}

// The request bodies a reset should produce: the subtotal reset alone, or both resets together
// after a confirmed total reset.
const QJsonObject kSubRest {{"PrintCount", QJsonObject {{"subRest", 1}}}};
const QJsonObject kBothRests {{"PrintCount", QJsonObject {{"subRest", 1}, {"rest", 1}}}};

} // namespace

class TestDevParamPCWidget : public QObject
{
    Q_OBJECT
private slots:
    void showsCounters_data();
    void showsCounters();
    void returnAndEnterOnlyLeave_data();
    void returnAndEnterOnlyLeave();
    void subtotalReset();
    void totalReset_data();
    void totalReset();
    void resetsRefusedWithoutTheLink_data();
    void resetsRefusedWithoutTheLink();
    void followsRepliesWhileShown();
    void look();
};

void TestDevParamPCWidget::showsCounters_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("multi-digit") << counts(12, 3456, 789012, 2147483647)
                                 << QStringList {"12", "3456", "2026-12-01 08:15:00", "789012", "2147483647",
                                                 "2025-03-04 17:45:09"};
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int, so negating it would not give an int.
    QTest::newRow("negative and zero") << counts(-5, 0, -2147483647 - 1, 1)
                                       << QStringList {"-5", "0", "2026-12-01 08:15:00", "-2147483648", "1",
                                                       "2025-03-04 17:45:09"};
}

void TestDevParamPCWidget::showsCounters()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, texts);

    Page p;
    // Before any reply, setParam shows every count as 0 and both times as empty.
    p.page->setParam();
    QCOMPARE(shown(p), QStringList({"0", "0", "", "0", "0", ""}));
    // Hidden, the page ignores the reply; the following setParam must read the values from the
    // hub.
    p.page->hide();
    p.reply(QStringLiteral("PrintCount"), reply);
    p.page->setParam();
    QCOMPARE(shown(p), texts);
    for (const QString &name : kFields)
        QVERIFY(p.child<QLineEdit>(name)->isReadOnly());
}

void TestDevParamPCWidget::returnAndEnterOnlyLeave_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("返回") << "return_Button";
    QTest::newRow("确定") << "enter_Button";
}

void TestDevParamPCWidget::returnAndEnterOnlyLeave()
{
    QFETCH(QString, button);

    Page p;
    p.reply(QStringLiteral("PrintCount"), counts(1, 2, 3, 4));
    // Each button must emit exactly one switch, back to Page_DevParam2, and send nothing to the
    // printer.
    QSignalSpy switches(p.page, &DevParamPCWidget::interfasceSwitcher);
    QVERIFY(PageChecks::press(p.page, button));
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first().first().value<Interface_enum>(), Page_DevParam2);
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamPCWidget::subtotalReset()
{
    Page p;
    // The link must be up, or the reset is refused with a warning, as resetsRefusedWithoutTheLink
    // expects.
    QuietLink link(p.f.hub);
    QVERIFY(link.connect());
    QSignalSpy switches(p.page, &DevParamPCWidget::interfasceSwitcher);
    // No question: a box here would fail the test.
    MessageBoxAnswerer answers;
    // Pressed twice, yet only one subRest goes out, and no question is asked.
    QVERIFY(PageChecks::press(p.page, "subRest_Button"));
    QVERIFY(PageChecks::press(p.page, "subRest_Button"));
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(switches.size(), 0);
    QCOMPARE(p.sent(), kSubRest);
    // Sent once: the next request carries no reset.
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamPCWidget::totalReset_data()
{
    // 0 stands for pressing Escape; any other value is a QDialogButtonBox::StandardButton cast to
    // int.
    QTest::addColumn<int>("answer"); // 0: Escape
    QTest::addColumn<bool>("subRestBefore");
    QTest::addColumn<QJsonObject>("expected");

    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << false << kBothRests;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false << QJsonObject();
    QTest::newRow("Escape") << 0 << false << QJsonObject();
    // A subtotal reset that is still waiting to go survives a cancelled total reset, so the
    // request carries kSubRest.
    QTest::newRow("Cancel keeps a subtotal reset") << int(QDialogButtonBox::Cancel) << true << kSubRest;
    QTest::newRow("Ok after a subtotal reset") << int(QDialogButtonBox::Ok) << true << kBothRests;
}

void TestDevParamPCWidget::totalReset()
{
    QFETCH(int, answer);
    QFETCH(bool, subRestBefore);
    QFETCH(QJsonObject, expected);

    Page p;
    QuietLink link(p.f.hub);
    QVERIFY(link.connect());
    p.reply(QStringLiteral("PrintCount"), counts(7, 8, 9, 10));
    p.page->setParam();
    // Calls the slot directly, so a subtotal reset is waiting before the total reset is asked for.
    if (subRestBefore)
        p.page->subRest_Button_Clicked();
    MessageBoxAnswerer answers;
    // The answer is queued before the press because the question is asked during the press.
    if (answer == 0)
        answers.key(Qt::Key_Escape);
    else
        answers.press(QDialogButtonBox::StandardButton(answer));
    QVERIFY(PageChecks::press(p.page, "totalRest_Button"));

    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Question);
    QCOMPARE(box.title, QStringLiteral("总计复位"));
    QCOMPARE(box.text, QStringLiteral("确定复位总计？"));
    QCOMPARE(box.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // With Cancel as the default, Escape and Cancel must both leave the request empty.
    QCOMPARE(box.defaultButton, QDialogButtonBox::Cancel);
    QCOMPARE(p.sent(), expected);
    // The counters change only when the printer reports them.
    QCOMPARE(shown(p).mid(0, 2), QStringList({"7", "8"}));
}

void TestDevParamPCWidget::resetsRefusedWithoutTheLink_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("subtotal") << "subRest_Button" << "小计复位";
    QTest::newRow("total") << "totalRest_Button" << "总计复位";
}

// The printer keeps the counts: a reset given while the link is down would
// be forgotten unsent when it connects. Refused before any question.
void TestDevParamPCWidget::resetsRefusedWithoutTheLink()
{
    QFETCH(QString, button);
    QFETCH(QString, title);

    // There is no QuietLink here, so the link is down for this test.
    Page p;
    p.reply(QStringLiteral("PrintCount"), counts(7, 8, 9, 10));
    p.page->setParam();
    MessageBoxAnswerer answers;
    // Ok is queued to close the refusal warning, which is the only box shown; no question comes
    // before it.
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(PageChecks::press(p.page, button));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, title);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(shown(p).mid(0, 2), QStringList({"7", "8"}));
}

void TestDevParamPCWidget::followsRepliesWhileShown()
{
    Page p;
    p.reply(QStringLiteral("PrintCount"), counts(1, 2, 3, 4));
    p.page->setParam();
    // A reply carrying only produce updates just that field (index 3) while the page is shown.
    p.reply(QStringLiteral("PrintCount"), {{"produce", 31337}});
    QCOMPARE(shown(p).at(3), QStringLiteral("31337"));

    p.page->hide();
    // While hidden, neither field changes; after show and setParam both new values appear, so the
    // hub kept them.
    p.reply(QStringLiteral("PrintCount"), {{"produce", 4000}, {"subPrint", -5}});
    QCOMPARE(shown(p).at(3), QStringLiteral("31337"));
    QCOMPARE(shown(p).at(1), QStringLiteral("2"));
    p.page->show();
    p.page->setParam();
    QCOMPARE(shown(p).at(3), QStringLiteral("4000"));
    QCOMPARE(shown(p).at(1), QStringLiteral("-5"));
}

void TestDevParamPCWidget::look()
{
    Page p;
    p.reply(QStringLiteral("PrintCount"), counts(120, 4567, 98765, 1234567));
    p.page->setParam();
    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.page->font().pointSize(), 14);
    const struct
    {
        IconPushButton *button;
        const char *text;
        int x;
    } buttons[] = {{p.page->return_Button, "返回", 53},
                   {p.page->enter_Button, "确定", 167},
                   {p.page->subRest_Button, "小计\n复位", 281},
                   {p.page->totalRest_Button, "总计\n复位", 395}};
    for (const auto &b : buttons) {
        QCOMPARE(b.button->text(), QString::fromUtf8(b.text));
        // The buttons are 114 wide, so the x positions 53, 167, 281 and 395 place them edge to
        // edge; at y 364 and 54 high they end at 418, inside the page's 422.
        QCOMPARE(b.button->geometry(), QRect(b.x, 364, 114, 54));
    }
    QStringList titles;
    // Each group box must hold the three captions in this order; the titles come in findChildren
    // order, the subtotal group first.
    for (const QGroupBox *group : p.page->findChildren<QGroupBox *>()) {
        titles << group->title();
        QStringList captions;
        for (const QLabel *label : group->findChildren<QLabel *>())
            captions << label->text();
        QCOMPARE(captions, QStringList({"产品计数", "打印计数", "复位时间"}));
    }
    QCOMPARE(titles, QStringList({"小计", "总计"}));
    QCOMPARE(p.child<QLineEdit>("subProduce_LineEdit")->size(), QSize(120, 30));
    QCOMPARE(p.child<QLineEdit>("restTime_LineEdit")->size(), QSize(180, 30));
    QVERIFY(PageChecks::uncoveredChinese(p.page).isEmpty());
    QVERIFY(saveScreenshot(p.page, QStringLiteral("devparam_product_counters")));
}

MARKHOST_TEST_MAIN(TestDevParamPCWidget)
#include "tst_devparampcwidget.moc"
