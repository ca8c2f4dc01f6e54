// Print control as the main window runs it: the sheet zoom that follows the
// print height and the heads in use.
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/VirLineEdit.h"
#include "editor/EditWidget.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "model/DevParam.h"

#include <QJsonObject>
#include <QtTest>

class TestPrintControl : public QObject
{
    Q_OBJECT
private slots:
    void sheetFollowsThePrintHeight_data();
    void sheetFollowsThePrintHeight();
};

void TestPrintControl::sheetFollowsThePrintHeight_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("scale");
    QTest::newRow("one head of 150") << 0 << 1 << 150 << 1.0f;
    QTest::newRow("two heads of 300") << 2 << 1 << 300 << 0.25f;
    QTest::newRow("two joined heads of 200") << 3 << 2 << 200 << 0.375f;
    QTest::newRow("one head of 300 on a two-head model") << 2 << 0 << 300 << 0.5f;
    QTest::newRow("join mode ignored on a one-head model") << 1 << 2 << 75 << 2.0f;
    // Two heads times this height overflow an int.
    QTest::newRow("two heads above 2^30 dots") << 2 << 1 << 1100000000 << float(150.0 / 2200000000.0);
}

void TestPrintControl::sheetFollowsThePrintHeight()
{
    QFETCH(int, model);
    QFETCH(int, joinMode);
    QFETCH(int, height);
    QFETCH(float, scale);
    WindowFixture f;
    auto *editor = f.window->findChild<EditWidget *>();
    SheetWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    DevParam *hub = DevParam::instance();
    // A height no row has, so that every row is a change; then a zoom and a
    // field that the change must replace.
    hub->fromJson({{"PrintMap", QJsonObject {{"height", 77}}}});
    f.window->applyZoom(0.9f);
    editor->scale_LineEdit->setText(QStringLiteral("37"));

    hub->fromJson({{"Misc", QJsonObject {{"model", model}}},
                   {"PrintMap", QJsonObject {{"joinMode", joinMode}, {"height", height}}}});

    QCOMPARE(f.window->sheetScale(), scale);
    QCOMPARE(editor->scale_LineEdit->text(), QStringLiteral("100"));
    QCOMPARE(editor->zoom(), scale);
    QCOMPARE(sheet->zoom(), scale);
    QCOMPARE(sheet->size(), QSize(int(hub->maxSheetWidth() * scale), int(hub->sheetHeight() * scale)));
    if (model == 2 && joinMode == 1 && height == 300)
        QCOMPARE(sheet->height(), 150);
}

MARKHOST_TEST_MAIN(TestPrintControl)
#include "tst_printcontrol.moc"
