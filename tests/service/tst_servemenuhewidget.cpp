// The event history: the rows made of a log (skipped lines, numbering, an
// event text holding "_", line ends, right-to-left order), the whole table
// document, the page that shows it when opened, and its look.
#include "TestMain.h"

#include "FifoHangGuard.h"

#include "PageRequests.h"
#include "Screenshots.h"
#include "ServiceTables.h"
#include "widgets/IconPushButton.h"
#include "model/EventLog.h"
#include "service/ServeMenuHEWidget.h"

#include <QDateTime>
#include <QTextEdit>

namespace {

using ServiceTables::row;

// Lines of a log as the writer leaves them, and the ones it does not write.
const QStringList kFixtureLines {
    "2024-03-04 05:06:07_墨盒未安装",          // a Chinese event, newest: row 1
    "",                                        // empty: no row, no number
    "a line without the separator",            // no "_": no row, no number
    "2024-01-02 03:04:05_a_b",                 // "_" in the event: only "a" shows
    "2023-12-31 23:59:59_Reply timeout. Reconnect", // row 3
    "2023-12-30 10:00:00_",                    // empty event text: still a row
};

QByteArray logBytes(const QStringList &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + lineEnd;
    return bytes;
}

} // namespace

class TestServeMenuHEWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void missingLog();
    void logThatIsNoRegularFile_data();
    void logThatIsNoRegularFile();
    void logReadNoFurtherThanItsLines();
    void writtenEventsReadBack();
    void wholeDocument_data();
    void wholeDocument();
    void pageShowsTheLogAsOpened();
    void buttonsLeaveForTheHub_data();
    void buttonsLeaveForTheHub();
    void look();

private:
    std::unique_ptr<TestWorkDir> m_dir;
};

void TestServeMenuHEWidget::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(m_dir->mkpath("config"));
}

void TestServeMenuHEWidget::cleanup()
{
    m_dir.reset();
}

void TestServeMenuHEWidget::rows_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("rows");

    const QString leftToRight = row("1", "墨盒未安装", "2024-03-04 05:06:07") + row("2", "a", "2024-01-02 03:04:05")
        + row("3", "Reply timeout. Reconnect", "2023-12-31 23:59:59") + row("4", "", "2023-12-30 10:00:00");
    const QString rightToLeft = row("2024-03-04 05:06:07", "墨盒未安装", "1") + row("2024-01-02 03:04:05", "a", "2")
        + row("2023-12-31 23:59:59", "Reply timeout. Reconnect", "3") + row("2023-12-30 10:00:00", "", "4");

    QTest::newRow("left to right") << QByteArray("\n") << Qt::LeftToRight << leftToRight;
    QTest::newRow("right to left") << QByteArray("\n") << Qt::RightToLeft << rightToLeft;
    QTest::newRow("Windows line ends") << QByteArray("\r\n") << Qt::LeftToRight << leftToRight;
}

void TestServeMenuHEWidget::rows()
{
    QFETCH(QByteArray, lineEnd);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, rows);

    QVERIFY(m_dir->writeFile("config/EventLog.log", logBytes(kFixtureLines, lineEnd)));
    QCOMPARE(eventLogTableRowsAt("config/EventLog.log", direction), rows);

    // The page's form reads the program's log in the page's direction.
    QWidget page;
    page.setLayoutDirection(direction);
    QCOMPARE(eventLogTableRows(&page), rows);
}

void TestServeMenuHEWidget::missingLog()
{
    QCOMPARE(eventLogTableRowsAt("config/EventLog.log", Qt::LeftToRight), QString());
    QCOMPARE(eventLogTableRowsAt("missing/EventLog.log", Qt::LeftToRight), QString());
    // A folder where the log should be cannot be read either.
    QVERIFY(m_dir->mkpath("config/EventLog.log"));
    QCOMPARE(eventLogTableRowsAt("config/EventLog.log", Qt::LeftToRight), QString());
}

void TestServeMenuHEWidget::logThatIsNoRegularFile_data()
{
    QTest::addColumn<NoRegularFile>("kind");
    // Opened the usual way, a FIFO holds the page until someone writes to
    // it; a device never ends.
    QTest::newRow("a FIFO") << NoRegularFile::Fifo;
    QTest::newRow("a link to a FIFO") << NoRegularFile::LinkToFifo;
    QTest::newRow("a link to a device") << NoRegularFile::LinkToDevice;
}

void TestServeMenuHEWidget::logThatIsNoRegularFile()
{
    QFETCH(NoRegularFile, kind);
    bool made = false;
    const std::unique_ptr<FifoHangGuard> guard =
        putNoRegularFile(kind, m_dir->filePath("config/EventLog.log"), &made);
    QVERIFY(made);
    const QString rows = eventLogTableRowsAt("config/EventLog.log", Qt::LeftToRight);
    QVERIFY2(!guard || !guard->releasedAReader(), "the page waited for a writer of the FIFO");
    QCOMPARE(rows, QString());
}

// A log of more lines than the program keeps (written by hand, or by a
// program that keeps more) shows the program's own count, the newest: the
// rest would go with the next event anyway.
void TestServeMenuHEWidget::logReadNoFurtherThanItsLines()
{
    QStringList lines;
    for (int i = 0; i < 3 * eventLogMaxLines; ++i)
        lines << QStringLiteral("2024-01-01 00:00:00_event %1").arg(i);
    QVERIFY(m_dir->writeFile("config/EventLog.log", logBytes(lines, "\n")));
    const QString rows = eventLogTableRowsAt("config/EventLog.log", Qt::LeftToRight);
    QVERIFY(rows.contains(row(QString::number(eventLogMaxLines), QStringLiteral("event %1").arg(eventLogMaxLines - 1),
                              "2024-01-01 00:00:00")));
    QVERIFY(!rows.contains(QStringLiteral("event %1<").arg(eventLogMaxLines)));
}

void TestServeMenuHEWidget::writtenEventsReadBack()
{
    // What the program's own writer leaves is what the history shows, Chinese
    // included, whatever the process's locale codec.
    const QDateTime first(QDate(2024, 6, 1), QTime(8, 0, 1));
    const QDateTime second(QDate(2024, 6, 1), QTime(9, 30, 0));
    QVERIFY(appendEventLogAt(eventLogPath(), first, "喷头温度过高"));
    QVERIFY(appendEventLogAt(eventLogPath(), second, "Init timeout. Reconnect"));

    ServeMenuHEWidget page(nullptr);
    QCOMPARE(eventLogTableRows(&page), row("1", "Init timeout. Reconnect", "2024-06-01 09:30:00")
                 + row("2", "喷头温度过高", "2024-06-01 08:00:01"));
}

void TestServeMenuHEWidget::wholeDocument_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("document");

    QTest::newRow("left to right")
        << Qt::LeftToRight
        << ServiceTables::head() + " <tr>  <th>序号</th>  <th>事件</th>  <th>时间</th> </tr>"
            + row("1", "墨盒未安装", "2024-03-04 05:06:07") + ServiceTables::end();
    QTest::newRow("right to left")
        << Qt::RightToLeft
        << ServiceTables::rtlHead()
            + " <tr>  <th>时间</th>  <th>事件</th>  <th>序号</th> </tr>"
            + row("2024-03-04 05:06:07", "墨盒未安装", "1") + ServiceTables::end();
}

void TestServeMenuHEWidget::wholeDocument()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, document);

    QVERIFY(m_dir->writeFile("config/EventLog.log", logBytes({kFixtureLines.first()}, "\n")));
    QCOMPARE(eventHistoryHtml("config/EventLog.log", direction), document);

    // Without a log the header stands alone.
    const int rowStart = document.indexOf(" <tr>  <td");
    const QString empty = document.left(rowStart) + ServiceTables::end();
    QCOMPARE(eventHistoryHtml("config/none.log", direction), empty);
}

void TestServeMenuHEWidget::pageShowsTheLogAsOpened()
{
    const QDateTime when(QDate(2024, 6, 1), QTime(8, 0, 0));
    QVERIFY(appendEventLogAt(eventLogPath(), when, "第一个事件"));

    ServeMenuHEWidget page(nullptr);
    auto *table = page.findChild<QTextEdit *>("event_TextEdit");
    QVERIFY(table);
    QCOMPARE(table->toPlainText(), QString()); // built empty: the window loads it on opening
    page.show();
    page.updateTable();
    const QString opened = table->toPlainText();
    QVERIFY(opened.contains("序号") && opened.contains("第一个事件") && opened.contains("2024-06-01 08:00:00"));

    // An event written while the page is shown appears only when it opens again.
    QVERIFY(appendEventLogAt(eventLogPath(), when.addSecs(60), "第二个事件"));
    QCOMPARE(table->toPlainText(), opened);
    page.updateTable();
    QVERIFY(table->toPlainText().contains("第二个事件"));
}

void TestServeMenuHEWidget::buttonsLeaveForTheHub_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("return") << "return_Button" << "返回" << QRect(53, 364, 114, 54);
    QTest::newRow("enter") << "enter_Button" << "确定" << QRect(169, 364, 114, 54);
}

void TestServeMenuHEWidget::buttonsLeaveForTheHub()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);

    ServeMenuHEWidget page(nullptr);
    page.show();
    auto *pressed = page.findChild<IconPushButton *>(button);
    QVERIFY(pressed);
    QCOMPARE(pressed->text(), text);
    QCOMPARE(pressed->geometry(), geometry);
    PageRequests requests(&page);
    tap(pressed);
    QCOMPARE(requests.codes(), QList<int>({501}));
}

void TestServeMenuHEWidget::look()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("2024-06-01 08:%1:00_%2").arg(59 - i, 2, 10, QLatin1Char('0'))
                         .arg(i % 2 ? QStringLiteral("墨盒未安装") : QStringLiteral("Reply timeout. Reconnect")));
    QVERIFY(m_dir->writeFile("config/EventLog.log", logBytes(lines, "\n")));

    ServeMenuHEWidget page(nullptr);
    page.show();
    page.updateTable();
    auto *table = page.findChild<QTextEdit *>("event_TextEdit");
    QCOMPARE(table->geometry(), QRect(10, 0, 780, 360));
    QVERIFY(table->isReadOnly());
    QCOMPARE(table->textInteractionFlags(), Qt::NoTextInteraction);

    const QImage shot = page.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 422));
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));     // the page beside the table
    QCOMPARE(shot.pixelColor(400, 400), QColor(204, 204, 204)); // and below it
    QVERIFY(saveScreenshot(shot, "servemenuhewidget"));
}

MARKHOST_TEST_MAIN(TestServeMenuHEWidget)
#include "tst_servemenuhewidget.moc"
