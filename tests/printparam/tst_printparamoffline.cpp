// The print-parameter pages while the printer link is down, in the real
// window against the simulated printer: "确定" on every page of the
// printer's settings is refused with "未连接设备", the page stays and shows
// the values in force again, the records and their profile files keep them,
// and the printer never gets the refused value; connected again, the same
// edit goes out. The requests only the link carries (the live values'
// refresh, the internal trigger) are refused the same way.
#include "LinkDownDay.h"
#include "MessageBoxAnswerer.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QComboBox>
#include <QtTest>

#include <functional>

namespace {

struct Window : LinkDownDay
{
    PrintParamWidget *hub() const { return window->findChild<PrintParamWidget *>(); }
    // The page opened from the hub's button (none: the first cartridge's
    // page from the cartridge menu).
    void open(const char *button)
    {
        window->intterface_Handle(Page_PrintParam);
        if (*button)
            hub()->findChild<IconPushButton *>(QLatin1String(button))->click();
        else
            hub()->inkSet_Button_Clicked(0);
    }
};

// A page of printer settings and the operator's edit on it.
struct PageEdit
{
    const char *name;
    const char *opener; // the hub's button; empty: the cartridge menu
    std::function<QWidget *(PrintParamWidget *)> page;
    const char *field;
    QString typed;      // typed into the entry, or the entry picked
    QString record;
    QString key;
    QJsonValue refused; // what the edit would store
    QString title;      // of the refusal
};

const QList<PageEdit> &pageEdits()
{
    static const QList<PageEdit> edits {
        {"speed", "delayWide_Button", [](PrintParamWidget *h) -> QWidget * { return h->dWW; }, "inside_LineEdit",
         "45", "Encoder", "insideSpeed", 45.0, "打印参数"},
        {"flip", "reversal_Button", [](PrintParamWidget *h) -> QWidget * { return h->seW; }, "head1FlipH_ComboBox",
         "开", "InkBox_0", "flipH", 1, "翻转颠倒"},
        {"dynamic flip", "dynamicSet_Button", [](PrintParamWidget *h) -> QWidget * { return h->dSW; },
         "dFlipH_ComboBox", "产品控制", "InkBox_0", "dFlipH", 2, "动态设置"},
        {"print mode", "rePrint_Button", [](PrintParamWidget *h) -> QWidget * { return h->rPW; }, "mode_ComboBox",
         "计数模式", "PrintMode", "mode", 2, "打印模式"},
        {"head join", "setJoin_Button", [](PrintParamWidget *h) -> QWidget * { return h->SJW; }, "delay_LineEdit",
         "12.5", "InkBox_0", "delay", 12.5, "延时拼接"},
        {"cartridge", "", [](PrintParamWidget *h) -> QWidget * { return h->iSW; }, "scanDirection_ComboBox", "右向",
         "InkBox_0", "scanDirection", 0, "墨盒参数"},
    };
    return edits;
}

} // namespace

class TestPrintParamOffline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesRefusedWhileTheLinkIsDown();
    void speedSentOnceConnected();
};

void TestPrintParamOffline::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestPrintParamOffline::pagesRefusedWhileTheLinkIsDown()
{
    Window f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    SimRequests requests(f.sim.get());
    QVERIFY(f.connectThenDrop());
    MessageBoxAnswerer answers;
    f.fromMenu(&HomeListWidget::printParam_Button);

    QList<QJsonValue> inForce;
    for (const PageEdit &e : pageEdits()) {
        f.open(e.opener);
        QWidget *page = e.page(f.hub());
        QVERIFY2(page->isVisible(), e.name);
        const QString code = f.pageCode();
        auto *field = page->findChild<QWidget *>(QLatin1String(e.field));
        QVERIFY2(field, e.field);
        const QString before = LinkDownDay::fieldText(field);
        inForce << Window::hubValue(e.record, e.key);
        QVERIFY2(inForce.last() != e.refused, e.name);
        QVERIFY2(LinkDownDay::editField(field, e.typed), e.name);
        QVERIFY2(LinkDownDay::fieldText(field) != before, e.name);

        const QString refusal = LinkDownDay::refusalMismatch(answers, page->findChild<IconPushButton *>(QStringLiteral("enter_Button")), e.title);
        QVERIFY2(refusal.isEmpty(), qPrintable(QLatin1String(e.name) + QStringLiteral(": ") + refusal));
        // The page stays and shows the value in force; the record keeps it.
        QVERIFY2(page->isVisible(), e.name);
        QCOMPARE(f.pageCode(), code);
        QCOMPARE(LinkDownDay::fieldText(field), before);
        QCOMPARE(Window::hubValue(e.record, e.key), inForce.last());
    }

    // The live values and the internal trigger: requests of the printer's.
    f.open("delayWide_Button");
    auto *refresh = f.hub()->dWW->findChild<IconPushButton *>(QStringLiteral("update_Button"));
    QString refusal = LinkDownDay::refusalMismatch(answers, refresh, QStringLiteral("刷新"));
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    f.open("rePrint_Button");
    PrintParamRPWidget *printMode = f.hub()->rPW;
    QVERIFY(DayFixture::choose(printMode->findChild<QComboBox *>(QStringLiteral("mode_ComboBox")),
                               QStringLiteral("连续模式")));
    auto *trigger = printMode->findChild<IconPushButton *>(QStringLiteral("triggerButton"));
    QVERIFY(trigger->isEnabled());
    const QString triggerText = trigger->text();
    refusal = LinkDownDay::refusalMismatch(answers, trigger, QStringLiteral("打印模式"));
    QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(trigger->text(), triggerText);
    QVERIFY(!DevParam::instance()->printMode()->internalTrg());

    // Connected again: nothing refused reached the printer, the records
    // still hold the values in force and the profile files never held the
    // refused ones.
    QVERIFY(f.reconnect());
    for (int i = 0; i < pageEdits().size(); ++i) {
        const PageEdit &e = pageEdits().at(i);
        QVERIFY2(!requests.carried(e.record, e.key), e.name);
        QVERIFY2(f.held().record(e.record).value(e.key) != e.refused, e.name);
        QCOMPARE(Window::hubValue(e.record, e.key), inForce.at(i));
        QVERIFY2(f.profile(e.record).value(e.key) != e.refused, e.name);
    }
    QVERIFY(!requests.carried(QStringLiteral("Encoder"), QStringLiteral("requestCur")));
    QVERIFY(!requests.carried(QStringLiteral("PrintMode"), QStringLiteral("internalTrg")));
}

// The speed page of the day the fault was seen: 45 M/min confirmed while
// the link was down showed on the page and went into the profile while the
// printer ran at 60.96, and a later "确定" of 45 sent nothing.
void TestPrintParamOffline::speedSentOnceConnected()
{
    Window f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectThenDrop());
    MessageBoxAnswerer answers;
    f.fromMenu(&HomeListWidget::printParam_Button);
    f.open("delayWide_Button");
    PrintParamDWWidget *speed = f.hub()->dWW;
    auto *inside = speed->findChild<VirLineEdit *>(QStringLiteral("inside_LineEdit"));
    QCOMPARE(inside->text(), QStringLiteral("60.96"));
    DayFixture::enter(inside, QStringLiteral("45"));
    // The box over the page, which shows the speed in force again.
    answers.shootAndPress(f.window.get(), QStringLiteral("printparam-317-speed-no-link"), QDialogButtonBox::Ok);
    speed->enter_Button->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(inside->text(), QStringLiteral("60.96"));

    // Connected again, another setting of the record confirmed: its answer
    // writes the profile file, which holds the speed in force.
    QVERIFY(f.reconnect());
    QCOMPARE(inside->text(), QStringLiteral("60.96"));
    DayFixture::enter(speed->findChild<VirLineEdit *>(QStringLiteral("validLenWidth_LineEdit")), QStringLiteral("150"));
    speed->enter_Button->click();
    QCOMPARE(f.status(), QStringLiteral("延迟字宽参数已保存"));
    QTRY_COMPARE(f.held().record(QStringLiteral("Encoder")).value(QStringLiteral("lenWidth")), QJsonValue(150));
    QTRY_COMPARE(f.profile(QStringLiteral("Encoder")).value(QStringLiteral("lenWidth")), QJsonValue(150));
    QCOMPARE(f.profile(QStringLiteral("Encoder")).value(QStringLiteral("insideSpeed")), QJsonValue(60.96));

    // 45 again, now over the link: the printer takes it.
    f.open("delayWide_Button");
    QCOMPARE(inside->text(), QStringLiteral("60.96"));
    DayFixture::enter(inside, QStringLiteral("45"));
    speed->enter_Button->click();
    QCOMPARE(f.status(), QStringLiteral("延迟字宽参数已保存"));
    QTRY_COMPARE(f.held().record(QStringLiteral("Encoder")).value(QStringLiteral("insideSpeed")), QJsonValue(45));
    QTRY_COMPARE(f.profile(QStringLiteral("Encoder")).value(QStringLiteral("insideSpeed")), QJsonValue(45));
    QCOMPARE(answers.boxes().size(), 1);
}

MARKHOST_TEST_MAIN(TestPrintParamOffline)
#include "tst_printparamoffline.moc"
