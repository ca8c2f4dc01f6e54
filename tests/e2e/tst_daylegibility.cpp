// The operator's day, read: every page of the window once the printer has
// filled the records with what a running printer reports (counters with
// their reset times, cartridge chips, two heads, the clock), each text shown
// whole. The walk without a printer sees empty fields only.
#include "BoxLook.h"
#include "DayFixture.h"
#include "LegibilityCheck.h"
#include "TestMain.h"

#include "app/PageSwitcher.h"
#include "app/StartUp.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"
#include "service/ServeLoginWidget.h"

#include <QApplication>
#include <QtTest>

class TestDayLegibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // One function per printer, so each builds its window once.
    void everyPageOneHead();
    void everyPageTwoHeads();

private:
    static void walk(const SimulatorOptions &options);
};

void TestDayLegibility::initTestCase()
{
    StartUp::applyLook(*qApp);
}

void TestDayLegibility::everyPageOneHead()
{
    walk(DayFixture::fastPrinter());
}

void TestDayLegibility::everyPageTwoHeads()
{
    SimulatorOptions options = DayFixture::fastPrinter();
    options.model = 3;
    options.cartridges = 2;
    walk(options);
}

void TestDayLegibility::walk(const SimulatorOptions &options)
{
    DayFixture f(options);
    QVERIFY(f.connectPrinter());
    QTRY_VERIFY(!DevParam::instance()->printCount()->restTime().isEmpty());

    LegibilityCheck check;
    BoxLook boxes(check, QStringLiteral("start"));
    int pages = 0;
    for (int code = 1; code < 1000; ++code) {
        if (!PageSwitcher::hasPage(code))
            continue;
        boxes.setPage(QString::number(code));
        f.window->intterface_Handle(Interface_enum(code));
        QCoreApplication::processEvents();
        // Each page loads its records as it is shown; the service pages lie
        // under the service login until it is passed.
        auto *gate = f.window->findChild<ServeLoginWidget *>();
        if (gate->isVisible())
            gate->hide();
        check.check(f.window.get(), QString::number(code));
        ++pages;
    }
    QVERIFY(pages > 60);
    if (!check.cuts().isEmpty())
        qInfo().noquote() << check.report();
    QVERIFY2(check.cuts().isEmpty(), qPrintable(QStringLiteral("%1 cut text(s)").arg(check.cuts().size())));
}

MARKHOST_TEST_MAIN(TestDayLegibility)
#include "tst_daylegibility.moc"
