// A number typed into a print-parameter page key by key, in the operator's
// window against the simulated printer: "确定" while the entry still holds
// the typing sends the number the operator ended with, put on its step once,
// and the printer, the record and the page reopened all hold it.
#include "DayFixture.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"
#include "widgets/MSpinBox.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamWidget.h"

#include <QLabel>
#include <QtTest>

class TestPrintParamEntries : public QObject
{
    Q_OBJECT
private slots:
    void resolutionTypedReachesThePrinter();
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

MARKHOST_TEST_MAIN(TestPrintParamEntries)
#include "tst_printparamentries.moc"
