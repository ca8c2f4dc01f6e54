// A number typed into a settings page key by key, in the operator's window
// against the simulated printer: "确定" while the entry still holds the
// typing sends the number the operator ended with, put on its step once,
// and the printer, the record and the page reopened all hold it. A number
// past the entry's range keeps every digit while typed and is held at the
// end it passed, however the entry is finished.
#include "DayFixture.h"
#include "TestMain.h"
#include "TypedKeys.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamWidget.h"
#include "model/DevEncoder.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

#include <functional>

namespace {

// How the operator ends a number typed into an entry.
using Finish = TypedKeys::Finish;

// A settings page with an entry that has a range, opened from the home menu.
struct RangedEntry
{
    const char *code; // the page
    std::function<QWidget *(DayFixture &)> open;
    const char *entry;  // the control's object name
    const char *suffix; // of a spin box's text
    const char *record; // where the value goes
    const char *key;
    std::function<int()> inForce; // the program's record
};

RangedEntry speedPage()
{
    return {"317",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::printParam_Button);
                auto *hub = f.window->findChild<PrintParamWidget *>();
                hub->findChild<IconPushButton *>(QStringLiteral("delayWide_Button"))->click();
                return hub->dWW;
            },
            "resolution_SpinBox", "dpi", "Encoder", "resolution",
            [] { return DevParam::instance()->encoder()->resolution(); }};
}

RangedEntry cartridgePage()
{
    return {"310",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::printParam_Button);
                auto *hub = f.window->findChild<PrintParamWidget *>();
                hub->findChild<IconPushButton *>(QStringLiteral("inkSet_Button"))->menu()->actions().at(0)->trigger();
                return hub->iSW;
            },
            "idleJeTSet_spinBox", "s", "InkBox_0", "idleJeTSet",
            [] { return DevParam::instance()->inkBoxes().at(0)->idleJeTSet(); }};
}

RangedEntry systemPage()
{
    return {"417",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::devParam_Button);
                auto *hub = f.window->findChild<DevParamWidget *>();
                hub->conMsg_Button->click();
                return hub->dPCMW;
            },
            "startDbc_LineEdit", "", "Misc", "dbc_start", [] { return DevParam::instance()->misc()->dbc_start(); }};
}

RangedEntry communicationPage()
{
    return {"418",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::devParam_Button);
                auto *hub = f.window->findChild<DevParamWidget *>();
                hub->comSet_Button->click();
                return hub->dPCSW;
            },
            "slaveAddress_LineEdit", "", "ProtocolP", "slaveAddress",
            [] { return DevParam::instance()->protocolManagement()->protocolParent()->slaveAddress(); }};
}

// The number entries that took no more characters than their digits: the
// photo-eye pulse width (eight), the double-column spacing (four, opened by
// the alternating nozzle), the count of the count mode (eight, in that mode)
// and head 1's print delay (the number validator's six whole digits).
RangedEntry pulseWidthPage()
{
    RangedEntry page = speedPage();
    page.entry = "validLenWidth_LineEdit";
    page.suffix = "";
    page.key = "lenWidth";
    page.inForce = [] { return DevParam::instance()->encoder()->lenWidth(); };
    return page;
}

RangedEntry spacingPage()
{
    return {"310",
            [](DayFixture &f) -> QWidget * {
                QWidget *page = cartridgePage().open(f);
                DayFixture::choose(page->findChild<QComboBox *>(QStringLiteral("nozzle_ComboBox")),
                                   QStringLiteral("交替模式"));
                return page;
            },
            "dRowSpac_LineEdit", "", "InkBox_0", "space",
            [] { return DevParam::instance()->inkBoxes().at(0)->space(); }};
}

RangedEntry countPage()
{
    return {"314",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::printParam_Button);
                auto *hub = f.window->findChild<PrintParamWidget *>();
                hub->findChild<IconPushButton *>(QStringLiteral("rePrint_Button"))->click();
                DayFixture::choose(hub->rPW->findChild<QComboBox *>(QStringLiteral("mode_ComboBox")),
                                   QStringLiteral("计数模式"));
                return hub->rPW;
            },
            "couCount_LineEdit", "", "PrintMode", "couCount",
            [] { return DevParam::instance()->printMode()->couCount(); }};
}

RangedEntry delayPage()
{
    return {"312",
            [](DayFixture &f) -> QWidget * {
                f.fromMenu(&HomeListWidget::printParam_Button);
                auto *hub = f.window->findChild<PrintParamWidget *>();
                hub->findChild<IconPushButton *>(QStringLiteral("setJoin_Button"))->click();
                return hub->SJW;
            },
            "delay_LineEdit", "", "InkBox_0", "delay",
            [] { return int(DevParam::instance()->inkBoxes().at(0)->delay()); }};
}

} // namespace

class TestPrintParamEntries : public QObject
{
    Q_OBJECT
private slots:
    void resolutionTypedReachesThePrinter();
    void typedPastTheRangeHeldAtItsEnd();
};

void TestPrintParamEntries::resolutionTypedReachesThePrinter()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    // The printer's whole state applied: 300 dpi in force.
    QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= 2, kPatienceMs);
    f.fromMenu(&HomeListWidget::printParam_Button);
    auto *hub = f.window->findChild<PrintParamWidget *>();
    PrintParamDWWidget *page = hub->dWW;
    auto *spin = page->findChild<MSpinBox *>(QStringLiteral("resolution_SpinBox"));
    auto *maxSpeed = page->findChild<QLabel *>(QStringLiteral("maxSpeed_Label"));

    // Typed over the number in force, one after another.
    const struct
    {
        const char *typed;
        int taken;
    } cases[] = {{"410", 410}, {"415", 420}, {"610", 610}, {"2391", 2400}, {"1001", 1010}};
    int inForce = 300;
    for (const auto &c : cases) {
        const QString typed = QLatin1String(c.typed);
        f.window->intterface_Handle(Page_PrintParam);
        hub->findChild<IconPushButton *>(QStringLiteral("delayWide_Button"))->click();
        QVERIFY2(page->isVisible(), c.typed);
        QCOMPARE(spin->text(), QString::number(inForce) + QStringLiteral("dpi"));
        spin->selectAll();
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(spin, typed.at(i).toLatin1());
            QCOMPARE(spin->text(), typed.left(i + 1) + QStringLiteral("dpi"));
        }
        QTest::mouseClick(page->enter_Button, Qt::LeftButton);
        QCOMPARE(f.status(), QStringLiteral("延迟字宽参数已保存"));
        const auto held = [&f] {
            return f.held().record(QStringLiteral("Encoder")).value(QStringLiteral("resolution")).toInt(-1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(held(), c.taken, kPatienceMs);
        // Two replies more: the one that tells the new value back has been
        // applied, so the next case's edit meets no reply still on its way.
        const int replies = f.sim->replyCount();
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= replies + 2, kPatienceMs);
        const DevEncoder *encoder = DevParam::instance()->encoder();
        QCOMPARE(encoder->resolution(), c.taken);
        const double maximum = ComEncoder::maxLineSpeed(encoder->maxSpeed(), c.taken, encoder->yDpi(),
                                                        DevParam::instance()->maxPixelDepth());
        QCOMPARE(maxSpeed->text(), QStringLiteral("最大打印速度：%1 M/min").arg(maximum));
        inForce = c.taken;
    }
}

// The entries that cut a number typed past their maximum to fewer digits
// and stored that: each keeps every digit while typed and holds the number
// at its maximum, which the record stores and the printer gets.
void TestPrintParamEntries::typedPastTheRangeHeldAtItsEnd()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= 2, kPatienceMs);
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get(), kPatienceMs));

    // One after another; a number in range between two held at the same
    // end, so that each row changes the value in force. Before: 245 dpi
    // (then 250 on its step), 300 dpi, 1000 dpi; 500 s, 1234 s; 1200 ms;
    // 30.
    const struct
    {
        RangedEntry page;
        const char *typed;
        Finish finish;
        int taken;
    } rows[] = {
        {speedPage(), "2450", Finish::Return, 2400},
        {speedPage(), "410", Finish::Return, 410},
        {speedPage(), "3000", Finish::FocusLeaves, 2400},
        {speedPage(), "610", Finish::FocusLeaves, 610},
        {speedPage(), "9999", Finish::Confirm, 2400},
        {cartridgePage(), "5000", Finish::Return, 3600},
        {cartridgePage(), "50", Finish::FocusLeaves, 50},
        {cartridgePage(), "12345", Finish::Confirm, 3600},
        {systemPage(), "12000", Finish::Return, 9999},
        {systemPage(), "500", Finish::FocusLeaves, 500},
        {systemPage(), "12000", Finish::Confirm, 9999},
        {communicationPage(), "300", Finish::Return, 255},
        {communicationPage(), "7", Finish::FocusLeaves, 7},
        {communicationPage(), "300", Finish::Confirm, 255},
        // Their characters refused the digit past the count (123456789 gave
        // 12345678 and 1234567 gave 123456, stored as such): a number past
        // the largest the digits stand for is held there, one below the
        // lowest the page takes at that; a negative delay then becomes 0.
        {pulseWidthPage(), "123456789", Finish::Return, 99999999},
        {pulseWidthPage(), "-123456789", Finish::FocusLeaves, 1},
        {pulseWidthPage(), "999999999", Finish::Confirm, 99999999},
        {spacingPage(), "12345", Finish::Return, 9999},
        {spacingPage(), "-12345", Finish::FocusLeaves, 100},
        {spacingPage(), "99999", Finish::Confirm, 9999},
        {countPage(), "123456789", Finish::Return, 65535},
        {countPage(), "-123456789", Finish::FocusLeaves, 1},
        {countPage(), "999999999", Finish::Confirm, 65535},
        {delayPage(), "1234567", Finish::Return, 999999},
        {delayPage(), "-1234567", Finish::FocusLeaves, 0},
        {delayPage(), "9999999", Finish::Confirm, 999999},
    };
    for (const auto &row : rows) {
        const RangedEntry &page = row.page;
        const QString typed = QLatin1String(row.typed);
        const QString suffix = QLatin1String(page.suffix);
        const QByteArray name = QByteArray(page.code) + ' ' + page.entry + ' ' + row.typed + ' '
            + QByteArray::number(int(row.finish));
        QWidget *widget = page.open(f);
        QVERIFY2(f.pageCode() == QLatin1String(page.code), name);
        auto *control = widget->findChild<QWidget *>(QLatin1String(page.entry));
        QVERIFY2(control && control->isVisible(), name);
        QVERIFY2(TypedKeys::type(control, typed, suffix), name + " shows " + TypedKeys::text(control).toUtf8());
        QVERIFY2(control->hasFocus(), name);
        switch (row.finish) {
        case Finish::Return:
            QTest::keyClick(control, Qt::Key_Return);
            break;
        case Finish::FocusLeaves:
            QTest::keyClick(control, Qt::Key_Tab);
            QVERIFY2(!control->hasFocus(), name);
            break;
        case Finish::Confirm:
            break;
        }
        if (row.finish != Finish::Confirm)
            QCOMPARE(TypedKeys::text(control), QString::number(row.taken) + suffix);

        const int replies = f.sim->replyCount();
        QTest::mouseClick(widget->findChild<IconPushButton *>(QStringLiteral("enter_Button")), Qt::LeftButton);
        const auto held = [&f, &page] {
            return f.held().record(QLatin1String(page.record)).value(QLatin1String(page.key)).toInt(-1);
        };
        QTRY_COMPARE_WITH_TIMEOUT(held(), row.taken, kPatienceMs);
        // Two replies more: the one that tells the new value back has been
        // applied, so the next row's edit meets no reply still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= replies + 2, kPatienceMs);
        QCOMPARE(page.inForce(), row.taken);
        // The page opened again shows it.
        page.open(f);
        QCOMPARE(TypedKeys::text(control), QString::number(row.taken) + suffix);
    }
}

MARKHOST_TEST_MAIN(TestPrintParamEntries)
#include "tst_printparamentries.moc"
