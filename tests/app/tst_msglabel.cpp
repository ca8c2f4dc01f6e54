// The status line: what it shows tick by tick for the printer's errors,
// warnings and the pages' notices (the standing one too), the open list,
// and the clear request that closing the list sends. The device state comes
// from replies fed to a fresh hub, as the printer link hands them over.
#include "TestMain.h"

#include "HubFixture.h"
#include "LegibilityCheck.h"
#include "Screenshots.h"
#include "widgets/MsgLabel.h"
#include "widgets/TextSize.h"
#include "model/DevParam.h"
#include "model/DevState.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QJsonArray>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString kStateText = QStringLiteral("机器状态正常");
const QString kHint = QStringLiteral("点击取消该信息的闪烁");
const QString kNotice = QStringLiteral("信息已保存");
const QString kUnknown = QStringLiteral("未连接设备");
const QString kRefused = QStringLiteral("设备拒绝启动喷印\n错误代码 7");

void feed(HubFixture &fx, const QJsonObject &devState)
{
    if (!devState.isEmpty())
        fx.hub->fromJson({{"DevState", devState}});
}

// "text on colour", as the line is drawn.
QString shown(MsgLabel &label)
{
    const QColor background = label.grab().toImage().pixelColor(4, 4);
    const QMap<QRgb, QString> names {{QColor(Qt::green).rgb(), "green"},
                                     {QColor(Qt::red).rgb(), "red"},
                                     {QColor(Qt::yellow).rgb(), "yellow"},
                                     {QColor(230, 230, 230).rgb(), "grey"},
                                     {QColor(110, 110, 255).rgb(), "notice"},
                                     {QColor(204, 204, 204).rgb(), "list grey"},
                                     {QColor(190, 190, 190).rgb(), "unknown"}};
    return label.text() + " on " + names.value(background.rgb(), background.name());
}

// The requests the next frame to the printer carries for the event record.
QJsonObject nextEvents(HubFixture &fx)
{
    return fx.hub->toJson(false).value("EU2L").toObject();
}

QString row(const QString &colour, const QString &text)
{
    return QStringLiteral("<tr><font style = 'color:%1;'>%2</font></tr>").arg(colour, text);
}

// A status line in an active window, with a field to move the focus to.
struct Window
{
    QWidget window;
    MsgLabel *label;
    QLineEdit *other;

    Window()
        : label(new MsgLabel(&window))
        , other(new QLineEdit(&window))
    {
        window.resize(400, 260);
        label->setGeometry(10, 0, 245, 45);
        label->setFixedSize(245, 45);
        other->setGeometry(270, 10, 100, 30);
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window, kPatienceMs) && other->hasFocus(); }
    void tap() { QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(100, 20)); }
};

} // namespace

class TestMsgLabel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void ticks_data();
    void ticks();
    void warningOnceErrorsClear();
    void standingNoticeStandsItsTime();
    void standingNoticeGivesWayToATap();
    void openList_data();
    void openList();
    void closing_data();
    void closing();
    void withoutHub();
    void reasonShownWhole_data();
    void reasonShownWhole();
};

void TestMsgLabel::init()
{
    // Each case starts as the first status line of a program run.
    MsgLabel::resetBlinkState();
}

void TestMsgLabel::ticks_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");

    // E, W: the text of the first error or warning code; H the blink hint;
    // S the machine-state text; N a notice; U the printer's state unknown;
    // R a standing notice (the refused start's).
    const QJsonObject error {{"error", QJsonArray {1005}}};
    QTest::newRow("nothing reported") << QJsonObject() << QStringList {"show", "tick", "tick"}
                                      << QStringList {"S on green", "S on green", "S on green"};
    QTest::newRow("notice for one tick") << QJsonObject() << QStringList {"notice", "tick", "tick"}
                                         << QStringList {"N on notice", "S on green", "S on green"};
    QTest::newRow("notice replaced by a state change")
        << QJsonObject() << QStringList {"notice", "show"} << QStringList {"N on notice", "S on green"};
    // The code for two updates, the hint for three, the code for three...
    QTest::newRow("first error of a run")
        << error << QStringList {"show", "tick", "tick", "tick", "tick", "tick", "tick", "tick"}
        << QStringList {"E on grey", "E on red", "H on grey", "H on red", "H on grey", "E on red", "E on grey",
                        "E on red"};
    QTest::newRow("error and warning: the error only")
        << QJsonObject {{"error", QJsonArray {1005}}, {"warning", QJsonArray {11}}}
        << QStringList {"show", "tick", "tick"} << QStringList {"E on grey", "E on red", "H on grey"};
    QTest::newRow("warning") << QJsonObject {{"warning", QJsonArray {11}}} << QStringList {"show", "tick"}
                             << QStringList {"W on grey", "W on yellow"};
    QTest::newRow("code without a text") << QJsonObject {{"error", QJsonArray {1500}}}
                                         << QStringList {"show", "tick"} << QStringList {" on grey", " on red"};
    QTest::newRow("notice while an error blinks")
        << error << QStringList {"show", "notice", "tick"} << QStringList {"E on grey", "N on notice", "E on red"};
    // Without the printer the codes held are old: none shows, notices do.
    QTest::newRow("state unknown over an error")
        << error << QStringList {"show", "unknown", "tick", "notice", "tick", "known"}
        << QStringList {"E on grey", "U on unknown", "U on unknown", "N on notice", "U on unknown", "E on red"};
    QTest::newRow("state unknown over nothing") << QJsonObject() << QStringList {"unknown", "show", "known"}
                                                << QStringList {"U on unknown", "U on unknown", "S on green"};
    QTest::newRow("known again under a notice: the notice keeps its tick")
        << error << QStringList {"unknown", "notice", "known", "tick"}
        << QStringList {"U on unknown", "N on notice", "N on notice", "E on grey"};
    // A standing notice (R) outlasts the ticks; "over" is the end of its
    // time (its hold timer's).
    QTest::newRow("standing notice: outlasts the ticks and its time")
        << QJsonObject() << QStringList {"standing", "tick", "tick", "tick", "over", "tick", "tick"}
        << QStringList {"R on notice", "R on notice", "R on notice", "R on notice", "R on notice", "R on notice",
                        "R on notice"};
    QTest::newRow("standing notice: a state change waits for the end of its time")
        << error << QStringList {"standing", "show", "tick", "over", "tick"}
        << QStringList {"R on notice", "R on notice", "R on notice", "E on grey", "E on red"};
    QTest::newRow("standing notice: a state change after its time replaces it at once")
        << QJsonObject() << QStringList {"standing", "over", "tick", "show"}
        << QStringList {"R on notice", "R on notice", "R on notice", "S on green"};
    QTest::newRow("standing notice: the next notice replaces it at once")
        << error << QStringList {"standing", "notice", "tick", "over", "tick"}
        << QStringList {"R on notice", "N on notice", "E on grey", "E on grey", "E on red"};
    QTest::newRow("standing notice: the link lost, shown at the end of its time")
        << error << QStringList {"standing", "unknown", "tick", "over", "tick"}
        << QStringList {"R on notice", "R on notice", "R on notice", "U on unknown", "U on unknown"};
    QTest::newRow("standing notice: shown again, its time starts again")
        << QJsonObject() << QStringList {"standing", "over", "standing", "show", "tick"}
        << QStringList {"R on notice", "R on notice", "R on notice", "R on notice", "R on notice"};
}

void TestMsgLabel::ticks()
{
    QFETCH(QJsonObject, state);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);

    HubFixture fx;
    feed(fx, state);
    const DevState *devState = fx.hub->devState();
    const QString errorText = DevState::errorText(devState->error().value(0));
    const QString warningText = DevState::warningText(devState->warning().value(0));
    QStringList wanted;
    for (QString line : qAsConst(expected)) {
        const QString text = line.section(' ', 0, 0);
        const QMap<QString, QString> texts {{"E", errorText}, {"W", warningText}, {"H", kHint},
                                            {"S", kStateText}, {"N", kNotice}, {"U", kUnknown},
                                            {"R", kRefused},   {"", ""}};
        wanted << texts.value(text) + line.mid(text.size());
    }

    // Driven by hand: the test never runs the event loop, so the label's
    // own timer cannot tick in between.
    MsgLabel label;
    label.setHub(fx.hub);
    label.setFixedSize(245, 45);
    auto *hold = label.findChild<QTimer *>(QStringLiteral("hold"), Qt::FindDirectChildrenOnly);
    QVERIFY(hold);
    QStringList seen;
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("standing")) {
            label.showStandingNotice(kRefused);
            // At least five seconds, from now on.
            QVERIFY(hold->isActive() && hold->isSingleShot());
            QVERIFY(hold->interval() >= 5000);
        } else if (step == QLatin1String("over")) {
            // The hold timer runs out, as it does after its interval.
            hold->stop();
            QVERIFY(QMetaObject::invokeMethod(hold, "timeout"));
        } else if (step == QLatin1String("show")) {
            label.showMsg();
        } else if (step == QLatin1String("tick")) {
            label.timerOutHandle();
        } else if (step == QLatin1String("notice")) {
            label.showSMS(kNotice);
        } else if (step == QLatin1String("unknown") || step == QLatin1String("known")) {
            label.setPrinterStateKnown(step == QLatin1String("known"));
        }
        seen << shown(label);
    }
    QCOMPARE(seen, wanted);
}

void TestMsgLabel::warningOnceErrorsClear()
{
    HubFixture fx;
    feed(fx, {{"error", QJsonArray {1005}}, {"warning", QJsonArray {11}}});
    MsgLabel label;
    label.setHub(fx.hub);
    label.setFixedSize(245, 45);
    label.showMsg();
    QCOMPARE(label.text(), DevState::errorText(1005));

    feed(fx, {{"error", QJsonArray {}}});
    label.showMsg();
    // The blink goes on where it was: second update, the code on its colour.
    QCOMPARE(shown(label), DevState::warningText(11) + " on yellow");
}

// Run by its own timers: the notice stands through the ticks, and a state
// change made at once is shown no sooner than five seconds on.
void TestMsgLabel::standingNoticeStandsItsTime()
{
    HubFixture fx;
    feed(fx, {{"warning", QJsonArray {11}}});
    MsgLabel label;
    label.setHub(fx.hub);
    label.setFixedSize(245, 45);
    auto *tick = label.findChild<QTimer *>(QStringLiteral("tick"), Qt::FindDirectChildrenOnly);
    QVERIFY(tick);
    // What the line shows once it has handled each tick.
    QStringList afterTicks;
    connect(tick, &QTimer::timeout, &label, [&] { afterTicks << label.text(); });

    QElapsedTimer clock;
    clock.start();
    label.showStandingNotice(kRefused);
    label.showMsg();
    QCOMPARE(label.text(), kRefused);
    QTRY_VERIFY(label.text() != kRefused);
    QVERIFY(clock.elapsed() >= 5000);
    QCOMPARE(label.text(), DevState::warningText(11));
    QVERIFY(!afterTicks.isEmpty());
    QCOMPARE(afterTicks.count(kRefused), afterTicks.size());
}

// A tap opens the list over a standing notice; closed again, the line shows
// the state at once.
void TestMsgLabel::standingNoticeGivesWayToATap()
{
    HubFixture fx;
    Window w;
    w.label->setHub(fx.hub);
    QVERIFY(w.ready());
    w.label->showStandingNotice(kRefused);
    w.tap();
    QCOMPARE(w.label->height(), 200);
    QCOMPARE(w.label->text(), row("#00FF00", kStateText));
    w.tap();
    QCOMPARE(w.label->height(), 45);
    QCOMPARE(shown(*w.label), kStateText + " on green");
    w.label->timerOutHandle();
    QCOMPARE(shown(*w.label), kStateText + " on green");
}

void TestMsgLabel::openList_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<bool>("known"); // the printer's state
    QTest::addColumn<QString>("name");

    const QJsonObject codes {{"error", QJsonArray {1005, 1007}}, {"warning", QJsonArray {11}}};
    QTest::newRow("two errors, one warning") << codes << true << "msglabel-open";
    QTest::newRow("nothing current") << QJsonObject() << true << "msglabel-open-empty";
    QTest::newRow("state unknown") << codes << false << "msglabel-open-unknown";
}

void TestMsgLabel::openList()
{
    QFETCH(QJsonObject, state);
    QFETCH(bool, known);
    QFETCH(QString, name);

    HubFixture fx;
    feed(fx, state);
    Window w;
    w.label->setHub(fx.hub);
    w.label->setPrinterStateKnown(known);
    QVERIFY(w.ready());
    w.label->showMsg();

    QString html;
    for (const int code : fx.hub->devState()->error())
        html += row("#FF0000", DevState::errorText(code));
    for (const int code : fx.hub->devState()->warning())
        html += row("#FFFF00", DevState::warningText(code));
    if (html.isEmpty())
        html = row("#00FF00", kStateText);
    if (!known)
        html = row("#000000", kUnknown);
    QCOMPARE(w.label->messageList(), html);

    w.tap();
    QCOMPARE(w.label->height(), 200);
    QCOMPARE(w.label->text(), html);
    const QImage open = w.label->grab().toImage();
    QCOMPARE(open.pixelColor(4, 4), QColor(204, 204, 204));
    // The black 2-pixel frame round the whole list.
    for (const QPoint &p : {QPoint(0, 100), QPoint(244, 100), QPoint(120, 0), QPoint(120, 199)})
        QVERIFY2(open.pixelColor(p) == QColor(Qt::black), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    QVERIFY(saveScreenshot(open, name));

    // While open, notices are dropped and ticks change nothing.
    w.label->showSMS(kNotice);
    w.label->timerOutHandle();
    QCOMPARE(w.label->text(), html);
    QCOMPARE(w.label->height(), 200);
}

void TestMsgLabel::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("clearRequested");

    QTest::newRow("second tap") << "tap" << true;
    QTest::newRow("tap on another control") << "focus elsewhere" << true;
    QTest::newRow("state redrawn") << "show" << false;
}

void TestMsgLabel::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, clearRequested);

    HubFixture fx;
    feed(fx, {{"error", QJsonArray {1005}}});
    Window w;
    w.label->setHub(fx.hub);
    QVERIFY(w.ready());
    fx.hub->toJson(false); // nothing left over from start-up
    w.tap();
    QCOMPARE(w.label->height(), 200);
    QVERIFY(w.label->hasFocus());

    if (how == QLatin1String("tap"))
        w.tap();
    else if (how == QLatin1String("focus elsewhere"))
        w.other->setFocus(Qt::MouseFocusReason);
    else
        w.label->showMsg();

    QCOMPARE(w.label->height(), 45);
    QCOMPARE(w.label->text(), DevState::errorText(1005));
    QCOMPARE(w.label->grab().toImage().pixelColor(0, 20) == QColor(Qt::black), false);
    const QJsonObject events = nextEvents(fx);
    if (clearRequested)
        QCOMPARE(events.value("rmErrWar").toInt(), 1);
    else
        QVERIFY(!events.contains("rmErrWar"));
}

void TestMsgLabel::withoutHub()
{
    // The status line never builds a hub of its own.
    QVERIFY(!DevParam::hasInstance());
    Window w;
    QVERIFY(w.ready());
    w.label->showMsg();
    QCOMPARE(shown(*w.label), kStateText + " on green");
    w.tap();
    QCOMPARE(w.label->text(), row("#00FF00", kStateText));
    w.tap();
    QCOMPARE(w.label->height(), 45);
    QVERIFY(!DevParam::hasInstance());
}

void TestMsgLabel::reasonShownWhole_data()
{
    QTest::addColumn<QString>("reason");

    // Refusals of a key that moves or turns an element, and a short notice.
    QTest::newRow("元素过高") << "元素过高: 137 x 360 点 (本机型的信息最高 300 点)";
    QTest::newRow("元素过宽") << "元素过宽: 25600 x 360 点 (本机型的信息最宽 25570 点)";
    QTest::newRow("元素过大") << "元素过大，无法绘制: 30000 x 30000 点 (一个元素最多 200000000 点)";
    QTest::newRow("短通知") << "信息已保存";
}

// The line as the top bar has it, in the program's text size: a reason is
// shown to its end, in no size smaller than the least that reads.
void TestMsgLabel::reasonShownWhole()
{
    QFETCH(QString, reason);

    QWidget bar;
    QFont font = bar.font();
    font.setPixelSize(TextSize::kProgram);
    bar.setFont(font);
    bar.resize(400, 60);
    auto *line = new MsgLabel(&bar);
    line->setFixedSize(245, 45);
    bar.show();
    line->showSMS(reason);
    QCOMPARE(line->text(), reason);
    LegibilityCheck check;
    const QList<CutText> cuts = check.check(&bar, QStringLiteral("top bar"));
    QVERIFY2(cuts.isEmpty(), qPrintable(check.report()));
    QVERIFY(QFontInfo(line->font()).pixelSize() >= TextSize::kLeast);
}

MARKHOST_TEST_MAIN(TestMsgLabel)
#include "tst_msglabel.moc"
