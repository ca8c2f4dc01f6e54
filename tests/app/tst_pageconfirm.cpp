// What "确定" and "返回" do on a settings page of any folder (PageConfirm),
// and the two button pages of a hub (HubButtonPages).
#include "TestMain.h"

#include "widgets/HubButtonPages.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageConfirm.h"

#include <QSignalSpy>
#include <QWidget>

#include <optional>

// Registered so an optional exit can be a test-data column and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<PageConfirm::Exit>)

namespace {

// The signals of a PageConfirm in the order they came: "page 301" or "text ...".
class Departures : public QObject
{
public:
    // Records both signals as text in the order they arrive, so one comparison checks what was
    // sent and its order.
    explicit Departures(PageConfirm *confirm)
    {
        // The page is logged as its number; Page_PrintParam shows as "page 301".
        connect(confirm, &PageConfirm::interfasceSwitcher, this,
                [this](Interface_enum page) { log << QStringLiteral("page %1").arg(int(page)); });
        connect(confirm, &PageConfirm::showSMS, this, [this](const QString &text) { log << "text " + text; });
    }
    QStringList log;
};

} // namespace

class TestPageConfirm : public QObject
{
    Q_OBJECT
private slots:
    void confirm_data();
    void confirm();
    void alwaysStores();
    void leaveStoresNothing();
    void buttonPages_data();
    void buttonPages();
};

// Columns: whether the store succeeds, the exit taken after a refusal, what confirm() should
// return, and the signals expected.
void TestPageConfirm::confirm_data()
{
    QTest::addColumn<bool>("accepts");
    QTest::addColumn<std::optional<PageConfirm::Exit>>("refused");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("log");

    // An empty optional means that after a refusal no exit is taken, so nothing is emitted.
    const std::optional<PageConfirm::Exit> stay;
    const std::optional<PageConfirm::Exit> backAnyway = PageConfirm::Exit {Page_PrintParam, "未改"};
    // The page first, so the text lands on the page shown.
    QTest::newRow("stored") << true << stay << true << QStringList {"page 301", "text 已保存"};
    QTest::newRow("refused: stays") << false << stay << false << QStringList();
    QTest::newRow("refused: leaves by the refused way") << false << backAnyway << false
                                                        << QStringList {"page 301", "text 未改"};
    QTest::newRow("stored, a refused way unused") << true << backAnyway << true
                                                  << QStringList {"page 301", "text 已保存"};
}

void TestPageConfirm::confirm()
{
    QFETCH(bool, accepts);
    QFETCH(std::optional<PageConfirm::Exit>, refused);
    QFETCH(bool, stored);
    QFETCH(QStringList, log);

    PageConfirm confirm;
    Departures departures(&confirm);
    int stores = 0;
    // Counts each call, so every row can check that the store runs exactly once, whether it
    // succeeds or not.
    const auto store = [&stores, accepts] {
        ++stores;
        return accepts;
    };
    // A successful store always leaves by the given exit, "已保存", even when a refused exit is also
    // passed.
    QCOMPARE(confirm.confirm(store, {Page_PrintParam, QStringLiteral("已保存")}, refused), stored);
    QCOMPARE(stores, 1);
    QCOMPARE(departures.log, log);
}

void TestPageConfirm::alwaysStores()
{
    PageConfirm confirm;
    Departures departures(&confirm);
    int stores = 0;
    // No status text: the status line is left as it is.
    QVERIFY(confirm.confirm(PageConfirm::always([&stores] { ++stores; }), {Page_DevParam2, QString()}));
    // The empty status text leaves only the page signal, "page 402".
    QCOMPARE(stores, 1);
    QCOMPARE(departures.log, QStringList {"page 402"});
}

void TestPageConfirm::leaveStoresNothing()
{
    PageConfirm confirm;
    Departures departures(&confirm);
    // leave() takes no store: it emits the page, then the text if there is one.
    confirm.leave({Page_Communication, QStringLiteral("未保存")});
    confirm.leave({Page_Service, QString()});
    QCOMPARE(departures.log, (QStringList {"page 418", "text 未保存", "page 501"}));
}

void TestPageConfirm::buttonPages_data()
{
    // The page asked for and the page expected; 1 stays 1 and every other value, 0 included,
    // becomes 2.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("current");
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("any other value: 2") << 7 << 2;
    QTest::newRow("0: 2") << 0 << 2;
}

void TestPageConfirm::buttonPages()
{
    QFETCH(int, page);
    QFETCH(int, current);

    QWidget hub;
    // The fixed size makes the arrow positions predictable: 422 - 54 - 4 = 364 down, and 800 - 48
    // - 2 = 750 across for the right arrow.
    hub.setFixedSize(800, 422);
    const auto arrows = HubButtonPages::addArrows(&hub);
    auto *a = new IconPushButton(QStringLiteral("a"), &hub);
    auto *b = new IconPushButton(QStringLiteral("b"), &hub);
    auto *c = new IconPushButton(QStringLiteral("c"), &hub);
    // Page 1 holds a and b, page 2 holds c; a new set of pages starts on page 1.
    const HubButtonPages pages({a, b}, {c});
    hub.show();
    QCOMPARE(pages.current(), 1);

    pages.show(page);
    QCOMPARE(pages.current(), current);
    QCOMPARE(a->isVisible(), current == 1);
    QCOMPARE(b->isVisible(), current == 1);
    QCOMPARE(c->isVisible(), current == 2);
    // toggle() swaps the pages, so 3 - current maps 1 to 2 and 2 to 1.
    pages.toggle();
    QCOMPARE(pages.current(), 3 - current);
    QCOMPARE(c->isVisible(), current == 1);
    // The arrows stay, in the bottom corners.
    QVERIFY(arrows.at(0)->isVisible() && arrows.at(1)->isVisible());
    QCOMPARE(arrows.at(0)->geometry(), QRect(2, 364, 48, 54));
    QCOMPARE(arrows.at(1)->geometry(), QRect(750, 364, 48, 54));
    QCOMPARE(arrows.at(0)->objectName(), QStringLiteral("leftShift_Button"));
    QCOMPARE(arrows.at(1)->objectName(), QStringLiteral("rightShift_Button"));

    // The page is the row shown, whether the hub shows or not: another
    // holder of the same rows reads it.
    hub.hide();
    // A second set of pages made over the same buttons reports the toggled page even though the
    // hub is hidden.
    QCOMPARE(HubButtonPages({a, b}, {c}).current(), 3 - current);
}

MARKHOST_TEST_MAIN(TestPageConfirm)
#include "tst_pageconfirm.moc"
