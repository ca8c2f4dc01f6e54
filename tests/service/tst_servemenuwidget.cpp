// The service hub: the duration text, the hub as built (summary, login page
// on top, hidden pages), the page each button asks for, the summary's
// refresh by the printer's replies, and its look.
#include "TestMain.h"

#include "HubFixture.h"
#include "PageRequests.h"
#include "Screenshots.h"
#include "ServiceTables.h"
#include "SecretScope.h"
#include "ServiceLogin.h"
#include "model/DevParam.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"

#include <QJsonObject>
#include <QLabel>

#include <memory>

namespace {

// The five values, top to bottom.
QStringList summary(const ServeMenuWidget &hub)
{
    // The order matches the captions checked in look(): run time, print time, software, FPGA,
    // machine SN. Every five-item list compared against this function's result follows that order.
    return {hub.runTime_Label->text(), hub.printTime_Label->text(), hub.softWare_Label->text(),
            hub.fpga_Label->text(), hub.machineSN_Label->text()};
}

bool feedMisc(HubFixture &fixture, const QJsonObject &misc)
{
    // Wraps the fields under "Misc" and passes through fromJson's result, so callers can QVERIFY
    // that the reply was accepted. Replies may carry only some of the fields.
    return fixture.hub->fromJson({{"Misc", misc}});
}

// Whether widget is descendant or itself.
bool isWithin(const QWidget *widget, const QWidget *ancestor)
{
    // Starts at the widget itself and walks up the parent chain. A null widget, such as childAt
    // finding nothing, gives false.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == ancestor)
            return true;
    }
    return false;
}

} // namespace

class TestServeMenuWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void durationText_data();
    void durationText();
    void asBuilt();
    void buttons_data();
    void buttons();
    void summaryFollowsRunAndPrintTime();
    void printerTextsShownAsTheyAre();
    void look();

private:
    std::unique_ptr<SecretScope> m_scope;
    std::unique_ptr<HubFixture> m_fixture;
};

void TestServeMenuWidget::init()
{
    m_scope = std::make_unique<SecretScope>(QStringList());
    QVERIFY(m_scope->isValid());
    m_fixture = std::make_unique<HubFixture>();
}

void TestServeMenuWidget::cleanup()
{
    // The fixture is destroyed before the scope is closed, so whatever it holds is released before
    // close() reports leaks. A non-empty report fails the test.
    m_fixture.reset();
    const QString leaks = SecretScope::close(m_scope);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks));
}

void TestServeMenuWidget::durationText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // The expected texts follow minutes = value / 60 and seconds = value % 60, with C++ truncation
    // toward zero and no zero padding. For example, 125 gives 2 and 5, so "2:5"; -61 gives -1 and
    // -1, so "-1:-1".
    QTest::newRow("0") << 0 << "0:0";
    QTest::newRow("59") << 59 << "0:59";
    QTest::newRow("60") << 60 << "1:0";
    QTest::newRow("125: no leading zero") << 125 << "2:5";
    QTest::newRow("6001: three digits") << 6001 << "100:1";
    QTest::newRow("-59") << -59 << "0:-59";
    QTest::newRow("-61: truncated, sign kept") << -61 << "-1:-1";
}

void TestServeMenuWidget::durationText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    // The leading :: picks the free function at global scope, not a member of this class.
    QCOMPARE(::durationText(value), text);
}

void TestServeMenuWidget::asBuilt()
{
    // A reply before the hub exists: building the hub does not load it.
    QVERIFY(feedMisc(*m_fixture, {{"runTime", 125}, {"softWare", "V2"}}));

    // The hub is built after the reply was fed, yet it shows the 0:0 and "----" placeholders.
    // Neither construction nor setHub reads the record already held.
    ServeMenuWidget hub(nullptr);
    hub.setHub(m_fixture->hub);
    hub.show();
    QCOMPARE(hub.size(), QSize(800, 422));
    QCOMPARE(summary(hub), QStringList({"0:0", "0:0", "----", "----", "----"}));

    // The login page covers the hub whole and lies above every other child.
    QVERIFY(hub.sLW);
    QCOMPARE(hub.sLW->parentWidget(), &hub);
    QVERIFY(hub.sLW->isVisible());
    QCOMPARE(hub.sLW->geometry(), QRect(0, 0, 800, 422));
    // Qt keeps a widget's children in stacking order, and raise() moves a child to the end. So the
    // last widget child is the one drawn on top.
    QWidget *top = nullptr;
    for (QObject *child : hub.children()) {
        if (child->isWidgetType())
            top = static_cast<QWidget *>(child);
    }
    QCOMPARE(top, hub.sLW);
    for (IconPushButton *button : {hub.sysSet_Button, hub.advMenu_Button}) {
        // childAt returns the deepest visible child at the point. Finding it inside sLW shows that
        // a tap on either button lands on the login page instead.
        QWidget *hit = hub.childAt(button->geometry().center());
        QVERIFY(isWithin(hit, hub.sLW));
    }

    // The pages: children of the hub, hidden, covering it.
    const QList<MWidget *> pages {hub.sMSSW, hub.sMPSW, hub.sMCUW, hub.sMHEW, hub.sMAdW};
    for (MWidget *page : pages) {
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), &hub);
        // isHidden is true only for an explicit hide, so each page was hidden on purpose, not
        // merely unseen.
        QVERIFY(page->isHidden());
        QCOMPARE(page->geometry(), QRect(0, 0, 800, 422));
    }
}

void TestServeMenuWidget::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    QTest::newRow("system settings") << "sysSet_Button" << "系统\n设置" << 510;
    QTest::newRow("print settings") << "printSet_Button" << "打印\n设置" << 513;
    QTest::newRow("users") << "createUser_Button" << "用户\n管理" << 511;
    QTest::newRow("event history") << "eventRecord_Button" << "事件\n记录" << 512;
    QTest::newRow("advanced menu") << "advMenu_Button" << "高级\n菜单" << 601;
}

void TestServeMenuWidget::buttons()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, code);

    ServeMenuWidget hub(nullptr);
    hub.setHub(m_fixture->hub);
    hub.show();
    QVERIFY(enterServicePassword(*hub.sLW, "kestrel"));
    // PageRequests records the page codes the hub asks for. Each tap must yield exactly one code.
    PageRequests requests(&hub);
    auto *pressed = hub.findChild<IconPushButton *>(button);
    QVERIFY(pressed);
    QCOMPARE(pressed->text(), text);

    tap(pressed);
    QCOMPARE(requests.codes(), QList<int>({code}));
    // The main window switches; the hub shows no page itself.
    for (MWidget *page : QList<MWidget *> {hub.sMSSW, hub.sMPSW, hub.sMCUW, hub.sMHEW, hub.sMAdW})
        QVERIFY(page->isHidden());
    QVERIFY(hub.sLW->isHidden());
}

void TestServeMenuWidget::summaryFollowsRunAndPrintTime()
{
    ServeMenuWidget hub(nullptr);
    hub.setHub(m_fixture->hub);

    // 125 s gives "2:5" and 60 s gives "1:0". The text fields appear as received.
    QVERIFY(feedMisc(*m_fixture, {{"runTime", 125}, {"printTime", 60}, {"softWare", "V2"}, {"fpga", "F1"},
                                  {"machineSN", "SN9"}}));
    QCOMPARE(summary(hub), QStringList({"2:5", "1:0", "V2", "F1", "SN9"}));

    // A new version alone changes nothing shown...
    QVERIFY(feedMisc(*m_fixture, {{"softWare", "V3"}, {"machineSN", ""}}));
    QCOMPARE(summary(hub), QStringList({"2:5", "1:0", "V2", "F1", "SN9"}));
    // ... until the print time changes: then all five are read again, the
    // identity received empty shown empty.
    QVERIFY(feedMisc(*m_fixture, {{"printTime", 61}}));
    QCOMPARE(summary(hub), QStringList({"2:5", "1:1", "V3", "F1", ""}));
    // The run time alone does it too.
    QVERIFY(feedMisc(*m_fixture, {{"fpga", "F2"}}));
    // The FPGA change alone shows nothing. The run-time reply that follows triggers the reread,
    // which picks up F2 and turns -61 into "-1:-1".
    QVERIFY(feedMisc(*m_fixture, {{"runTime", -61}}));
    QCOMPARE(summary(hub), QStringList({"-1:-1", "1:1", "V3", "F2", ""}));
}

void TestServeMenuWidget::printerTextsShownAsTheyAre()
{
    ServeMenuWidget hub(nullptr);
    hub.setHub(m_fixture->hub);
    QVERIFY(feedMisc(*m_fixture, {{"runTime", 1}, {"softWare", "<b>V1</b>"}, {"fpga", "<i>F</i>"},
                                  {"machineSN", "<font size=7>SN</font>"}}));

    // Each label is as wide as its text's characters, not as the rendered markup.
    for (QLabel *value : {hub.softWare_Label, hub.fpga_Label, hub.machineSN_Label}) {
        // Two scratch labels render the same text as plain and as rich text. The check on 216
        // ensures the markup really changes the size, so the compare on 217 can tell which way the
        // hub's label renders.
        QLabel plain(value->text());
        plain.setTextFormat(Qt::PlainText);
        QLabel rendered(value->text());
        rendered.setTextFormat(Qt::RichText);
        QVERIFY(plain.sizeHint() != rendered.sizeHint());
        QCOMPARE(value->sizeHint(), plain.sizeHint());
    }
    // text() returns the markup characters unchanged.
    QCOMPARE(hub.softWare_Label->text(), QStringLiteral("<b>V1</b>"));
}

void TestServeMenuWidget::look()
{
    ServeMenuWidget hub(nullptr);
    hub.setHub(m_fixture->hub);
    // 7384 s gives "123:4" and 125 s gives "2:5". These values fill the screenshot and are not
    // compared as text.
    QVERIFY(feedMisc(*m_fixture, {{"runTime", 7384}, {"printTime", 125}, {"softWare", "V2.1.0"},
                                  {"fpga", "F1.03"}, {"machineSN", "SN20240001"}}));
    hub.show();
    // The password hides the login page, so the buttons and rows below are visible and can be
    // measured.
    QVERIFY(enterServicePassword(*hub.sLW, "kestrel"));

    QCOMPARE(hub.background_Label->geometry(), QRect(10, 0, 780, 360));
    const QList<IconPushButton *> buttons {hub.sysSet_Button, hub.printSet_Button, hub.createUser_Button,
                                           hub.eventRecord_Button, hub.advMenu_Button};
    // Each button starts 116 px after the previous one: 114 px wide plus a 2 px gap, ending at
    // 631.
    const int xs[] = {53, 169, 285, 401, 517};
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(buttons.at(i)->geometry(), QRect(xs[i], 364, 114, 54));

    // Five rows of caption and value, top to bottom, centred on the panel
    // above the buttons.
    const QStringList captions {"运行时间", "打印时间", "软件版本", "固件版本", "设备标识"};
    const QList<QLabel *> values {hub.runTime_Label, hub.printTime_Label, hub.softWare_Label, hub.fpga_Label,
                                  hub.machineSN_Label};
    QRect block;
    int lastY = -1;
    for (int row = 0; row < captions.size(); ++row) {
        QLabel *caption = nullptr;
        // Captions are found by exact text among the hub's direct child labels. If two match, the
        // last one wins.
        for (QLabel *label : hub.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (label->text() == captions.at(row))
                caption = label;
        }
        QVERIFY2(caption, qPrintable(captions.at(row)));
        QLabel *value = values.at(row);
        QVERIFY(caption->isVisible() && value->isVisible());
        // Each row's caption and value share a vertical centre, the caption lies wholly to the
        // left, and the rows go strictly downward.
        QCOMPARE(caption->geometry().center().y(), value->geometry().center().y());
        QVERIFY(caption->geometry().right() < value->geometry().left());
        QVERIFY(caption->y() > lastY);
        lastY = caption->y();
        // A null QRect united with a rectangle gives that rectangle, so the first row starts the
        // block.
        block |= caption->geometry() | value->geometry();
    }
    QVERIFY(block.top() > 0 && block.bottom() < 364);
    // The block's horizontal centre must lie within 40 px of x = 380. The failure message prints
    // the actual centre.
    QVERIFY2(qAbs(block.center().x() - 380) <= 40, qPrintable(QString::number(block.center().x())));

    const QImage shot = hub.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 422));
    // (20, 5) lies inside the background label at 10..789 × 0..359. (5, 5) lies left of it, and
    // (760, 400) lies below the panel, right of the last button.
    QCOMPARE(shot.pixelColor(20, 5), QColor(240, 240, 240)); // the panel
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));  // the page beside it
    QCOMPARE(shot.pixelColor(760, 400), QColor(204, 204, 204)); // right of the buttons
    // The grab is saved under this name for visual inspection. A failed save fails the test.
    QVERIFY(saveScreenshot(shot, "servemenuwidget"));
}

MARKHOST_TEST_MAIN(TestServeMenuWidget)
#include "tst_servemenuwidget.moc"
