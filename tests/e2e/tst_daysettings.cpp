// The operator's day, the settings: one changed on a print page and one on a
// device page, held by the printer, told back, kept in the profile files and
// shown again after the program starts anew; and the pages of a two-head
// printer.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamWidget.h"
#include "editor/EditWidget.h"
#include "model/DevParam.h"
#include "model/DevSerialPort.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace {

// Every reply the simulated printer sent from now on.
struct Replies
{
    explicit Replies(PrinterSimulator *sim)
    {
        QObject::connect(sim, &PrinterSimulator::replySent, &context,
                         [this](const QJsonObject &reply) { all << reply; });
    }
    // Whether one of them carries the member with the value.
    bool told(const QString &record, const QString &key, const QJsonValue &value) const
    {
        return std::any_of(all.cbegin(), all.cend(), [&](const QJsonObject &reply) {
            return reply.value(record).toObject().value(key) == value;
        });
    }
    QObject context;
    QList<QJsonObject> all;
};

struct Pages
{
    explicit Pages(DayFixture &f) : f(f) {}
    PrintParamWidget *printHub() const { return f.window->findChild<PrintParamWidget *>(); }
    DevParamWidget *devHub() const { return f.window->findChild<DevParamWidget *>(); }
    // The print-mode page from the home menu.
    PrintParamRPWidget *printMode()
    {
        f.fromMenu(&HomeListWidget::printParam_Button);
        printHub()->findChild<IconPushButton *>("rePrint_Button")->click();
        return printHub()->rPW;
    }
    // The serial-port page: device parameters, communication, serial port.
    QWidget *serialPort()
    {
        f.fromMenu(&HomeListWidget::devParam_Button);
        devHub()->comSet_Button->click();
        f.window->findChild<DevParamCSWidget *>()->spSet_Button->click();
        return f.window->findChild<DevParamCSWidget *>()->dPSPW;
    }
    DayFixture &f;
};

} // namespace

class TestDaySettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsKeptOverARestart();
    void twoHeadPages();
};

void TestDaySettings::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDaySettings::settingsKeptOverARestart()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    Replies replies(f.sim.get());
    Pages pages(f);

    // A print page: the count mode with its count.
    PrintParamRPWidget *printMode = pages.printMode();
    QCOMPARE(f.pageCode(), QStringLiteral("314"));
    QVERIFY(DayFixture::choose(printMode->findChild<QComboBox *>("mode_ComboBox"), QStringLiteral("计数模式")));
    DayFixture::enter(printMode->findChild<VirLineEdit *>("couCount_LineEdit"), QStringLiteral("42"));
    DayFixture::enter(printMode->findChild<VirLineEdit *>("couInterval_LineEdit"), QStringLiteral("50"));
    printMode->enter_Button->click();
    QCOMPARE(f.status(), QStringLiteral("打印模式参数已保存"));
    // A device page: the serial line's baud rate.
    QWidget *serialPort = pages.serialPort();
    QCOMPARE(f.pageCode(), QStringLiteral("420"));
    QVERIFY(DayFixture::choose(serialPort->findChild<QComboBox *>("baudRate_ComboBox"), QStringLiteral("9600")));
    serialPort->findChild<IconPushButton *>("enter_Button")->click();

    // Held by the printer and told back.
    QTRY_COMPARE(f.held().record("PrintMode").value("couCount"), QJsonValue(42));
    QTRY_COMPARE(f.held().record("SerialPort").value("baudRate"), QJsonValue(9600));
    QTRY_VERIFY(replies.told("PrintMode", "couCount", 42));
    QTRY_VERIFY(replies.told("SerialPort", "baudRate", 9600));

    // Kept in the profile files: each is saved when the reply that tells
    // it back has been applied, which may come after the replies above.
    QTRY_COMPARE(f.profile("PrintMode").value("couCount"), QJsonValue(42));
    QTRY_COMPARE(f.profile("SerialPort").value("baudRate"), QJsonValue(9600));

    // The program starts anew: both pages show the values before any link.
    f.restartWindow();
    QVERIFY(!CommUI::isConnected());
    auto *couCount = pages.printMode()->findChild<VirLineEdit *>("couCount_LineEdit");
    QCOMPARE(couCount->text(), QStringLiteral("42"));
    auto *baudRate = pages.serialPort()->findChild<QComboBox *>("baudRate_ComboBox");
    QCOMPARE(baudRate->currentText(), QStringLiteral("9600"));

    // Connected, the printer's whole state brings them back and the files
    // keep them from then on.
    QVERIFY(f.connectPrinter());
    QTRY_COMPARE(DevParam::instance()->serialPort()->baudRate(), 9600);
    QTRY_COMPARE(f.profile("SerialPort").value("baudRate"), QJsonValue(9600));
    QCOMPARE(f.profile("PrintMode").value("couCount"), QJsonValue(42));
    QCOMPARE(pages.printMode()->findChild<VirLineEdit *>("couCount_LineEdit")->text(), QStringLiteral("42"));
    QCOMPARE(pages.serialPort()->findChild<QComboBox *>("baudRate_ComboBox")->currentText(), QStringLiteral("9600"));
}

void TestDaySettings::twoHeadPages()
{
    SimulatorOptions options = DayFixture::fastPrinter();
    options.model = 3;
    options.cartridges = 2;
    DayFixture f(options);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    QTRY_VERIFY(f.window->windowTitle().endsWith(QStringLiteral("-KD45P")));
    QTRY_COMPARE(DevParam::instance()->inkBoxes().size(), 2);
    Pages pages(f);
    MessageBoxAnswerer answers;

    // The print-parameter hub: one group per head.
    f.fromMenu(&HomeListWidget::printParam_Button);
    PrintParamWidget *hub = pages.printHub();
    QVERIFY(hub->findChild<QGroupBox *>("head1_GroupBox")->isVisible());
    QVERIFY(hub->findChild<QGroupBox *>("head2_GroupBox")->isVisible());
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-two-heads-hub")));

    // The flip page with the rows of head 2; head 2 turned upside down.
    hub->findChild<IconPushButton *>("reversal_Button")->click();
    QCOMPARE(f.pageCode(), QStringLiteral("315"));
    auto *head2FlipV = hub->seW->findChild<QComboBox *>("head2FlipV_ComboBox");
    QVERIFY(head2FlipV->isVisible());
    QVERIFY(hub->seW->findChild<QComboBox *>("head2FlipH_ComboBox")->isVisible());
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-two-heads-flip")));
    QVERIFY(DayFixture::choose(head2FlipV, QStringLiteral("开")));
    hub->seW->enter_Button->click();
    QTRY_COMPARE(f.held().record("InkBox_1").value("flipV"), QJsonValue(1));
    QVERIFY(!f.held().record("InkBox_0").contains("flipV"));

    // The head-join page: the join choice and both heads' delays; joined
    // heads with an overlap.
    hub->findChild<IconPushButton *>("setJoin_Button")->click();
    QCOMPARE(f.pageCode(), QStringLiteral("312"));
    PrintParamSJWidget *join = hub->SJW;
    auto *heads = join->findChild<QComboBox *>("head_ComboBox");
    QVERIFY(heads->isVisible());
    QVERIFY(join->findChild<QGroupBox *>("head2_GroupBox")->isVisible());
    const int joined = heads->findData(2);
    QVERIFY(joined >= 0);
    heads->setCurrentIndex(joined);
    emit heads->activated(joined);
    QVERIFY(join->findChild<QComboBox *>("overlap_ComboBox")->isEnabled());
    QVERIFY(join->findChild<QGroupBox *>("head2_GroupBox")->isEnabled());
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-two-heads-join")));
    join->enter_Button->click();
    QTRY_COMPARE(f.held().record("PrintMap").value("joinMode"), QJsonValue(2));

    // The cartridge page, for either cartridge.
    auto *ink = hub->findChild<IconPushButton *>("inkSet_Button");
    QVERIFY(ink->menu());
    QStringList entries;
    for (const QAction *entry : ink->menu()->actions())
        entries << entry->text();
    QCOMPARE(entries, QStringList({QStringLiteral("墨盒1"), QStringLiteral("墨盒2")}));
    ink->menu()->actions().at(1)->trigger();
    QCOMPARE(f.pageCode(), QStringLiteral("310"));
    QCOMPARE(hub->iSW->findChild<QGroupBox *>("inkBox_GroupBox")->title(), QStringLiteral("喷头参数设置2"));
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-two-heads-cartridge")));

    // Both cartridges' ink in the editor's gauges.
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QTRY_COMPARE(f.gaugeTexts(), QStringList({"80%", "65%"}));
    QCOMPARE(answers.boxes().size(), 0);
}

MARKHOST_TEST_MAIN(TestDaySettings)
#include "tst_daysettings.moc"
