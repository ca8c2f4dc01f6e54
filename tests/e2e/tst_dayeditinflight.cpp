// The operator's day with a slow printer: "确定" on a settings page falls
// while the printer's reply to the request before it is on its way. That
// reply still holds what the printer had; the printer ends with the
// operator's value all the same. A message edited and never saved, taken
// back at the save question, is asked about once, not at every page the
// operator goes to, and the settings typed afterwards reach the printer.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/SetTextWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamWidget.h"
#include "model/DevEncoder.h"
#include "model/DevMisc.h"
#include "message/ComMesg.h"
#include "model/DevParam.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QtTest>

#include <functional>

namespace {

// A printer that answers each request two seconds late: the program holds
// what the page set for that long before the reply comes, and the link,
// which waits a minute here, never gives up on it.
SimulatorOptions slowPrinter()
{
    SimulatorOptions options = DayFixture::fastPrinter();
    options.replyDelayMs = 2000;
    return options;
}

// A settings page that writes one member of a record from one entry.
struct EntryPage
{
    const char *code;
    std::function<QWidget *(DayFixture &)> open; // from the home menu
    const char *entry;
    const char *record;
    const char *key;
    std::function<QVariant()> held; // the program's record
};

QList<EntryPage> entryPages()
{
    return {
        {"317",
         [](DayFixture &f) -> QWidget * {
             f.fromMenu(&HomeListWidget::printParam_Button);
             auto *hub = f.window->findChild<PrintParamWidget *>();
             hub->findChild<IconPushButton *>(QStringLiteral("delayWide_Button"))->click();
             return hub->dWW;
         },
         "inside_LineEdit", "Encoder", "insideSpeed",
         [] { return QVariant(DevParam::instance()->encoder()->insideSpeed()); }},
        {"417",
         [](DayFixture &f) -> QWidget * {
             f.fromMenu(&HomeListWidget::devParam_Button);
             auto *hub = f.window->findChild<DevParamWidget *>();
             hub->conMsg_Button->click();
             return hub->dPCMW;
         },
         "cleanDbc_LineEdit", "Misc", "dbc_clean",
         [] { return QVariant(double(DevParam::instance()->misc()->dbc_clean())); }},
    };
}

// Opens the page and types the text into its entry; its "确定".
IconPushButton *typed(DayFixture &f, const EntryPage &page, const QString &text)
{
    QWidget *widget = page.open(f);
    if (f.pageCode() != QLatin1String(page.code))
        return nullptr;
    DayFixture::enter(widget->findChild<VirLineEdit *>(QLatin1String(page.entry)), text);
    return widget->findChild<IconPushButton *>(QStringLiteral("enter_Button"));
}

// The page's member in a request or a reply, as a variant that a failed
// comparison prints.
QVariant member(const QJsonObject &frame, const EntryPage &page)
{
    return frame.value(QLatin1String(page.record)).toObject().value(QLatin1String(page.key)).toVariant();
}

} // namespace

class TestDayEditInFlight : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void confirmedWhileAReplyIsOnItsWay();
    void unsavedMessageTakenBackAskedOnce();
};

void TestDayEditInFlight::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

// The speed page and the system settings page: a first value confirmed and
// carried; the second confirmed the moment the request that carries the
// first reaches the printer, before its reply (which tells the first back)
// is even made.
void TestDayEditInFlight::confirmedWhileAReplyIsOnItsWay()
{
    DayFixture f(slowPrinter());
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    // A refusal box would fail the test rather than hold it.
    MessageBoxAnswerer answers;
    QList<QJsonObject> replies;
    connect(f.sim.get(), &PrinterSimulator::replySent, this, [&replies](const QJsonObject &r) { replies << r; });
    QVERIFY(f.connectPrinter());
    // The printer's whole state is in and the cycle runs.
    QVERIFY(f.waitForRequests(1));

    struct Values
    {
        const char *firstText;
        QVariant first;
        const char *secondText;
        QVariant second;
    };
    const QList<Values> values {{"50", 50.0, "45", 45.0}, {"200", 200.0, "100", 100.0}};
    const QList<EntryPage> pages = entryPages();
    for (int p = 0; p < pages.size(); ++p) {
        const EntryPage &page = pages.at(p);
        const Values &v = values.at(p);
        IconPushButton *confirm = typed(f, page, QLatin1String(v.firstText));
        QVERIFY2(confirm, page.code);
        confirm->click();
        // The page again, the second value typed; its "确定" waits for the
        // request that carries the first.
        confirm = typed(f, page, QLatin1String(v.secondText));
        QVERIFY2(confirm, page.code);
        int carrying = -1;
        int repliesThen = -1;
        QMetaObject::Connection hook = connect(
            f.sim.get(), &PrinterSimulator::requestReceived, this, [&](const QJsonObject &request) {
                if (carrying >= 0 || member(request, page) != v.first)
                    return;
                carrying = f.requests().size() - 1;
                repliesThen = replies.size();
                confirm->click();
            });
        QTRY_VERIFY2_WITH_TIMEOUT(carrying >= 0, page.code, kPatienceMs);
        disconnect(hook);

        // The reply to that request, made after "确定", tells the first value back.
        QTRY_VERIFY_WITH_TIMEOUT(replies.size() > repliesThen, kPatienceMs);
        QCOMPARE(member(replies.at(repliesThen), page), v.first);
        // The request after it carries the operator's value (the next one
        // the program wrote: "确定" held nothing back), and the printer ends
        // with it, as the program does; the first value never goes again.
        PrinterRequests received(f.printer.link());
        const Carried set {QLatin1String(page.record), QLatin1String(page.key)};
        const int carryingSecond = received.waitFor(set, carrying + 1);
        QVERIFY2(carryingSecond > carrying, page.code);
        QCOMPARE(member(received.all().at(carryingSecond), page), v.second);
        QCOMPARE(carryingSecond, carrying + 1);
        QTRY_COMPARE_WITH_TIMEOUT(member({{page.record, f.held().record(QLatin1String(page.record))}}, page), v.second,
                                  kPatienceMs);
        QTRY_COMPARE_WITH_TIMEOUT(page.held(), v.second, kPatienceMs);
        const Carried first {set.record, set.member, QJsonValue::fromVariant(v.first)};
        QVERIFY2(received.count(first, carryingSecond) == 0, page.code);
    }
    QCOMPARE(answers.boxes().size(), 0);
}

// The message the program starts with has no file. A text inserted into it
// and "取消" at the question take it back to what it was when shown, so the
// hub pages the operator goes to next ask nothing, and the value typed on
// 317 afterwards is sent by its "确定", not held under a question.
void TestDayEditInFlight::unsavedMessageTakenBackAskedOnce()
{
    DayFixture f(slowPrinter());
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    MessageBoxAnswerer answers;
    EditMesg *mesg = DevParam::instance()->editMesg();
    QVERIFY(!QFile::exists(ComMesg::mesgFilePath(mesg->fileName())));
    const int shown = mesg->modules().size();

    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    auto *editor = f.window->findChild<EditWidget *>();
    editor->insertText_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    QTest::keyClicks(editor->textWidget->findChild<VirLineEdit *>("content_LineEdit"), QStringLiteral("LOT 85"));
    QCOMPARE(mesg->modules().size(), shown + 1);
    QVERIFY(mesg->isChanged());

    answers.press(QDialogButtonBox::Cancel);
    f.fromMenu(&HomeListWidget::printParam_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(mesg->modules().size(), shown);
    QVERIFY(!mesg->isChanged());

    // Three pages that ask before they show: nothing to ask any more.
    f.fromMenu(&HomeListWidget::devParam_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("401"));
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    f.fromMenu(&HomeListWidget::printParam_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QCOMPARE(answers.boxes().size(), 1);

    // 317: the value typed is sent by "确定", which leaves for 301 unasked.
    const EntryPage page = entryPages().first();
    IconPushButton *confirm = typed(f, page, QStringLiteral("47"));
    QVERIFY2(confirm, qPrintable(f.pageCode()));
    confirm->click();
    QCOMPARE(f.pageCode(), QStringLiteral("301"));
    QTRY_COMPARE_WITH_TIMEOUT(member({{page.record, f.held().record(QLatin1String(page.record))}}, page),
                              QVariant(47.0), kPatienceMs);
    QCOMPARE(page.held(), QVariant(47.0));
    QCOMPARE(answers.boxes().size(), 1);
}

MARKHOST_TEST_MAIN(TestDayEditInFlight)
#include "tst_dayeditinflight.moc"
