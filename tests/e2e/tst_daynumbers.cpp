// Every number entry of the settings pages, found by walking them (the
// walk's table is NumberWalk's): each page of a page code, with the
// sub-pages its own buttons open, and the dialogs the window opens with
// exec(), on a two-head printer so that the second head's rows show. A new
// page is walked as it is added: no row names an entry, and one the walk
// did not reach, or a field that is neither a number entry with the rule
// nor a declared text entry, fails it. The editor's entries are walked by
// tst_dayeditornumbers.
#include "DayFixture.h"
#include "NumberWalk.h"
#include "Patience.h"
#include "TestMain.h"

#include "app/PageSwitcher.h"
#include "editor/EditWidget.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"

#include <QApplication>
#include <QHash>
#include <QtTest>

using NumberWalk::Walk;

namespace {
// The weigher's protocol code (the communication page's choice).
constexpr int kProtocolWeigher = 1;
} // namespace

class TestDayNumbers : public QObject
{
    Q_OBJECT
private slots:
    void settingsPages();
};

// Each page of a code outside the editor's that does not ask about the
// edited message first.
void TestDayNumbers::settingsPages()
{
    SimulatorOptions printer = DayFixture::fastPrinter();
    printer.model = 2;
    printer.cartridges = 2;
    DayFixture f(printer);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectAndActivate());
    Walk walk(f);

    // The sub-pages a page's own buttons open.
    const QHash<int, QStringList> subPages {{Page_ServicePrint, {"diameter_Button", "cost_Button"}}};
    for (int code = 100; code < 1000; ++code) {
        if (!PageSwitcher::hasPage(code) || PageSwitcher::asksFirst(code) || code / 100 == 1)
            continue;
        const auto open = [&f, code](QWidget *) { f.window->intterface_Handle(Interface_enum(code)); };
        open(nullptr);
        walk.walkShown(open);
        if (QTest::currentTestFailed())
            return;
        for (const QString &button : subPages.value(code)) {
            const auto openSub = [&f, open, button](QWidget *) {
                open(nullptr);
                f.window->findChild<IconPushButton *>(button)->click();
            };
            openSub(nullptr);
            walk.walkShown(openSub);
            if (QTest::currentTestFailed())
                return;
        }
    }
    // The dialogs the program opens with exec(): the connection dialog
    // (its head number shows while the link is up) and the weigher's
    // "配置", which only a stored weigher protocol opens.
    walk.walkDialog([&f] { f.window->dialog_connectDev(); });
    if (QTest::currentTestFailed())
        return;
    DevParam::instance()->protocolManagement()->setIndex(kProtocolWeigher);
    walk.walkDialog([&f] {
        f.window->intterface_Handle(Page_Communication);
        f.window->findChild<IconPushButton *>(QStringLiteral("getTcpData_Button"))->click();
    });
    if (QTest::currentTestFailed())
        return;

    // Every entry of the window but the editor's.
    const QByteArrayList left = walk.notWalked(f.window.get(), f.window->findChild<EditWidget *>());
    // Each on a line of its own: a long list would be cut in one message.
    for (const QByteArray &field : left)
        qWarning("not walked: %s", field.constData());
    QVERIFY2(left.isEmpty(), QByteArray::number(left.size()) + " fields not walked");
    QVERIFY(walk.cases() > 0);
    qInfo("%d cases", walk.cases());
}

MARKHOST_TEST_MAIN(TestDayNumbers)
#include "tst_daynumbers.moc"
