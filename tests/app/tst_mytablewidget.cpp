// The table that announces presses and releases before handling them.
#include "TestMain.h"

#include "SignalLog.h"
#include "widgets/MyTableWidget.h"

class TestMyTableWidget : public QObject
{
    Q_OBJECT
private slots:
    void announcesBeforeHandling();
};

void TestMyTableWidget::announcesBeforeHandling()
{
    MyTableWidget table(3, 2);
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table, kPatienceMs));
    for (int row = 0; row < 3; ++row)
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
    table.setCurrentCell(1, 0);

    // What the page sees when each signal arrives: the row current before
    // the table itself handled the event.
    QStringList seen;
    connect(&table, &MyTableWidget::mousePress, &table,
            [&] { seen << QStringLiteral("press at row %1").arg(table.currentRow()); });
    connect(&table, &MyTableWidget::mouseRelease, &table,
            [&] { seen << QStringLiteral("release at row %1").arg(table.currentRow()); });
    connect(&table, &QTableWidget::cellClicked, &table,
            [&](int row) { seen << QStringLiteral("clicked row %1").arg(row); });

    const QPoint cell = table.visualItemRect(table.item(2, 0)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(seen, (QStringList {"press at row 1", "release at row 2", "clicked row 2"}));
    QCOMPARE(table.currentRow(), 2);
}

MARKHOST_TEST_MAIN(TestMyTableWidget)
#include "tst_mytablewidget.moc"
