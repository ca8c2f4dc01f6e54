// A number typed into a settings page key by key, in the operator's window
// against the simulated printer: "确定" while the entry still holds the
// typing sends the number the operator ended with, put on its step once,
// and the printer, the record and the page reopened all hold it. A number
// past the entry's range keeps every digit while typed and is held at the
// end it passed, however the entry is finished.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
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
#include "service/ServeMenuSSWidget.h"

#include <QApplication>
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

// The window active again (a box that closed hands it back late), so that
// focus moves as a tap moves it.
bool activate(DayFixture &f)
{
    QApplication::setActiveWindow(f.window.get());
    return QTest::qWaitForWindowActive(f.window.get(), kPatienceMs);
}

// The service page of the cartridges' settings, shown by its code.
RangedEntry serviceSystemPage()
{
    return {"510",
            [](DayFixture &f) -> QWidget * {
                f.window->intterface_Handle(Page_ServiceSystem);
                return f.window->findChild<ServeMenuSSWidget *>();
            },
            "miniPrintDS_LineEdit1", "", "InkBox_0", "miniDelay",
            [] { return int(DevParam::instance()->inkBoxes().at(0)->miniDelay()); }};
}

// The cartridge page with the pulse width open (the manual preset).
RangedEntry pulseWidthCartridgePage()
{
    RangedEntry page = cartridgePage();
    const auto open = page.open;
    page.open = [open](DayFixture &f) -> QWidget * {
        QWidget *shown = open(f);
        DayFixture::choose(shown->findChild<QComboBox *>(QStringLiteral("inkBoxParam_ComboBox")),
                           QStringLiteral("手动设置"));
        return shown;
    };
    page.entry = "pw_SpinBox";
    page.suffix = "us";
    page.key = "pw";
    return page;
}

// A number typed key by key (every key shows) and finished; "确定" tapped
// after Return or Tab when confirm says so.
void typeAndFinish(QWidget *page, QWidget *control, const QString &typed, const QString &suffix, Finish finish,
                   bool confirm, const QByteArray &name)
{
    QVERIFY2(TypedKeys::type(control, typed, suffix), name + " shows " + TypedKeys::text(control).toUtf8());
    switch (finish) {
    case Finish::Return:
        QTest::keyClick(control, Qt::Key_Return);
        break;
    case Finish::FocusLeaves:
        QTest::keyClick(control, Qt::Key_Tab);
        break;
    case Finish::Confirm:
        confirm = true;
        break;
    }
    if (confirm)
        QTest::mouseClick(page->findChild<IconPushButton *>(QStringLiteral("enter_Button")), Qt::LeftButton);
}

} // namespace

class TestPrintParamEntries : public QObject
{
    Q_OBJECT
private slots:
    void resolutionTypedReachesThePrinter();
    void typedPastTheRangeHeldAtItsEnd();
    void leadingZerosAndDecimalsReachThePrinter();
    void decimalPointInAWholeNumberRefused();
    void speedHeldAtTheResolutionEndedWith();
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
        // The internal speed above the highest of the resolution taken is
        // held there and told once; the next "确定" stores.
        const DevEncoder *before = DevParam::instance()->encoder();
        const double highest = ComEncoder::maxLineSpeed(before->maxSpeed(), c.taken, before->yDpi(),
                                                        DevParam::instance()->maxPixelDepth());
        auto *speed = page->findChild<VirLineEdit *>(QStringLiteral("inside_LineEdit"));
        if (speed->text().toDouble() > highest + 0.01) {
            MessageBoxAnswerer answers;
            answers.press(QDialogButtonBox::Ok);
            QTest::mouseClick(page->enter_Button, Qt::LeftButton);
            QCOMPARE(answers.boxes().size(), 1);
            QCOMPARE(speed->text(), QString::number(highest));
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
    QVERIFY(f.connectAndActivate());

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
        QVERIFY2(activate(f), name);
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
        auto *enter = widget->findChild<IconPushButton *>(QStringLiteral("enter_Button"));
        // On the speed page the internal speed above the highest of the
        // resolution taken is held there and told once; the next "确定"
        // stores.
        if (auto *speed = widget->findChild<VirLineEdit *>(QStringLiteral("inside_LineEdit"));
            speed && qstrcmp(page.entry, "resolution_SpinBox") == 0) {
            const DevEncoder *encoder = DevParam::instance()->encoder();
            const double highest = ComEncoder::maxLineSpeed(encoder->maxSpeed(), row.taken, encoder->yDpi(),
                                                            DevParam::instance()->maxPixelDepth());
            if (speed->text().toDouble() > highest + 0.01) {
                MessageBoxAnswerer answers;
                answers.press(QDialogButtonBox::Ok);
                QTest::mouseClick(enter, Qt::LeftButton);
                QVERIFY2(answers.boxes().size() == 1, name);
            }
        }
        QTest::mouseClick(enter, Qt::LeftButton);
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

// Every key of a number reaches the entry: the digits after a leading zero
// were refused ("0012.50" was sent as 0.5, "007" as 0), and the decimals
// past an entry's were dropped as typed (7.256 sent as 7.25, the pulse
// width's 2.25 shown and sent as 2.2). The number finished is sent, rounded
// to the entry's decimals.
void TestPrintParamEntries::leadingZerosAndDecimalsReachThePrinter()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectAndActivate());

    RangedEntry speed = speedPage();
    speed.entry = "inside_LineEdit";
    speed.suffix = "";
    speed.key = "insideSpeed";
    RangedEntry revDelay = delayPage();
    revDelay.entry = "revDelay_LineEdit";
    revDelay.key = "revDelay";
    const RangedEntry minDelay = serviceSystemPage();
    RangedEntry slave = communicationPage();
    const struct
    {
        RangedEntry page;
        const char *typed;
        Finish finish;
        double sent;
    } rows[] = {
        {speed, "0012.50", Finish::Confirm, 12.5},
        {revDelay, "0012.5", Finish::Return, 12.5},
        {minDelay, "012.5", Finish::FocusLeaves, 12.5},
        {delayPage(), "05", Finish::Confirm, 5},
        {slave, "007", Finish::Return, 7},
        {revDelay, "7.256", Finish::FocusLeaves, 7.26},
        {pulseWidthCartridgePage(), "2.25", Finish::Confirm, 2.3},
    };
    for (const auto &row : rows) {
        const RangedEntry &page = row.page;
        const QByteArray name = QByteArray(page.code) + ' ' + page.entry + ' ' + row.typed;
        QWidget *widget = page.open(f);
        QVERIFY2(widget && activate(f), name);
        auto *control = widget->findChild<QWidget *>(QLatin1String(page.entry));
        QVERIFY2(control && control->isVisible(), name);
        const int replies = f.sim->replyCount();
        typeAndFinish(widget, control, QLatin1String(row.typed), QLatin1String(page.suffix), row.finish, true, name);
        if (QTest::currentTestFailed())
            return;
        const auto held = [&f, &page] {
            return f.held().record(QLatin1String(page.record)).value(QLatin1String(page.key)).toDouble();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(held() - row.sent) < 1e-4, name + " sent " + QByteArray::number(held()),
                                  kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= replies + 2, kPatienceMs);
    }
}

// A decimal point in an entry of whole numbers was swallowed and the digits
// joined (3.5 sent as 35), or the number read as another (12.7 as 1, 1.5 as
// 100): it is refused by the field's name, whichever way the entry is
// finished, and "确定" stores nothing and sends nothing.
void TestPrintParamEntries::decimalPointInAWholeNumberRefused()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectAndActivate());

    RangedEntry buffer = communicationPage();
    buffer.entry = "bufNum_LineEdit";
    buffer.key = "bufNum";
    const struct
    {
        RangedEntry page;
        const char *typed;
        Finish finish;
        const char *refusal;
    } rows[] = {
        {countPage(), "3.5", Finish::Return, "计数打印次数必须是整数"},
        {buffer, "2.5", Finish::Confirm, "缓存设置 缓存数必须是整数"},
        {systemPage(), "1.5", Finish::FocusLeaves, "启动键消抖(ms)必须是整数"},
        {spacingPage(), "2.5", Finish::Confirm, "喷头参数设置1 双列间距(μm)必须是整数"},
        {pulseWidthPage(), "12.7", Finish::Return, "光眼有效脉宽(μs)必须是整数"},
    };
    for (const auto &row : rows) {
        const RangedEntry &page = row.page;
        const QByteArray name = QByteArray(page.code) + ' ' + page.entry + ' ' + row.typed;
        QWidget *widget = page.open(f);
        QVERIFY2(widget && activate(f), name);
        auto *control = widget->findChild<QWidget *>(QLatin1String(page.entry));
        QVERIFY2(control && control->isVisible(), name);
        const QJsonValue before = f.held().record(QLatin1String(page.record)).value(QLatin1String(page.key));
        const int inForce = page.inForce();
        const QString shown = TypedKeys::text(control);
        MessageBoxAnswerer answers;
        // The box over the page, as the operator sees it.
        const QString shot = QStringLiteral("number-refused-%1-%2").arg(QLatin1String(page.code), QLatin1String(page.entry));
        answers.shootAndPress(f.window.get(), shot, QDialogButtonBox::Ok);
        const int replies = f.sim->replyCount();
        typeAndFinish(widget, control, QLatin1String(row.typed), QString(), row.finish, false, name);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(answers.boxes().size() == 1, name);
        QCOMPARE(answers.boxes().at(0).text, QString::fromUtf8(row.refusal));
        // The number in force again, nothing stored, nothing sent.
        QCOMPARE(TypedKeys::text(control), shown);
        QCOMPARE(page.inForce(), inForce);
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= replies + 3, kPatienceMs);
        QCOMPARE(f.held().record(QLatin1String(page.record)).value(QLatin1String(page.key)), before);
        // Refused at "确定" itself: the page stays on it.
        if (row.finish == Finish::Confirm)
            QVERIFY2(widget->isVisible(), name);
    }
}

// The internal speed against the resolution and vertical mode the operator
// ends with: one passed on the way lowered it for good (50 at 300, 600, 300
// dpi was sent as 30.48; 100 at 高速, 标准, 高速 as 60.96). A speed above the
// highest of the final ones is held at it at "确定", which says so once;
// the next "确定" sends it.
void TestPrintParamEntries::speedHeldAtTheResolutionEndedWith()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectAndActivate());
    const auto maximum = [](int dpi, int yDpi) {
        const DevEncoder *encoder = DevParam::instance()->encoder();
        return ComEncoder::maxLineSpeed(encoder->maxSpeed(), dpi, yDpi, DevParam::instance()->maxPixelDepth());
    };
    // The rows need 50 and 100 between the highest speeds they pass.
    QVERIFY(maximum(600, 3) < 50 && maximum(300, 3) >= 50 && maximum(300, 3) < 100 && maximum(300, 1) >= 100);

    const QString high = QStringLiteral("300dpi(高速)");
    const QString standard = QStringLiteral("300dpi(标准)");
    const struct
    {
        const char *name;
        QString mode; // the vertical mode first
        const char *speed;
        QList<QVariant> steps; // a resolution (int) or a vertical mode (text), in turn
        double sent;
    } rows[] = {
        {"50, 300 600 300 dpi", standard, "50", {600, 300}, 50},
        {"100, 高速 标准 高速", high, "100", {standard, high}, 100},
        {"50, 300 600 dpi", standard, "50", {600}, maximum(600, 3)},
    };
    for (const auto &row : rows) {
        f.fromMenu(&HomeListWidget::printParam_Button);
        auto *hub = f.window->findChild<PrintParamWidget *>();
        hub->findChild<IconPushButton *>(QStringLiteral("delayWide_Button"))->click();
        PrintParamDWWidget *page = hub->dWW;
        QVERIFY2(page->isVisible() && activate(f), row.name);
        auto *spin = page->findChild<MSpinBox *>(QStringLiteral("resolution_SpinBox"));
        auto *modes = page->findChild<QComboBox *>(QStringLiteral("yDpi_ComboBox"));
        auto *speed = page->findChild<VirLineEdit *>(QStringLiteral("inside_LineEdit"));
        // 300 dpi in the mode the row starts from, the speed typed and left.
        QVERIFY2(TypedKeys::type(spin, QStringLiteral("300"), QStringLiteral("dpi")), row.name);
        QTest::keyClick(spin, Qt::Key_Return);
        QVERIFY2(DayFixture::choose(modes, row.mode), row.name);
        QVERIFY2(TypedKeys::type(speed, QLatin1String(row.speed)), row.name);
        QTest::keyClick(speed, Qt::Key_Tab);
        QCOMPARE(speed->text(), QLatin1String(row.speed));
        for (const QVariant &step : row.steps) {
            if (step.type() == QVariant::Int) {
                QVERIFY2(TypedKeys::type(spin, step.toString(), QStringLiteral("dpi")), row.name);
                QTest::keyClick(spin, Qt::Key_Return);
            } else {
                QVERIFY2(DayFixture::choose(modes, step.toString()), row.name);
            }
            // A resolution or mode on the way changes no speed.
            QCOMPARE(speed->text(), QLatin1String(row.speed));
        }
        const int replies = f.sim->replyCount();
        if (row.sent != QByteArray(row.speed).toDouble()) {
            MessageBoxAnswerer answers;
            // The speed held under the box, as the operator sees it.
            answers.shootAndPress(f.window.get(), QStringLiteral("speed-held-at-resolution"), QDialogButtonBox::Ok);
            QTest::mouseClick(page->enter_Button, Qt::LeftButton);
            QCOMPARE(answers.boxes().size(), 1);
            QCOMPARE(answers.boxes().at(0).text,
                     QStringLiteral("产线固定速度必须在0.01-%1M/min之间").arg(row.sent));
            QVERIFY2(page->isVisible(), row.name);
            QCOMPARE(speed->text(), QString::number(row.sent));
        }
        QTest::mouseClick(page->enter_Button, Qt::LeftButton);
        QCOMPARE(f.status(), QStringLiteral("延迟字宽参数已保存"));
        const auto held = [&f] {
            return f.held().record(QStringLiteral("Encoder")).value(QStringLiteral("insideSpeed")).toDouble();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(held() - row.sent) < 1e-6,
                                  QByteArray(row.name) + " sent " + QByteArray::number(held()), kPatienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(f.sim->replyCount() >= replies + 2, kPatienceMs);
    }
}

MARKHOST_TEST_MAIN(TestPrintParamEntries)
#include "tst_printparamentries.moc"
