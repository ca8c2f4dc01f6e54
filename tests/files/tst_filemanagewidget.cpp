// The file management page over a fresh record hub: the folders it keeps,
// the summary of the message folder and the printer's lists, its text for
// both layout directions, and the kind buttons that lay the file table page
// over the summary.
#include "TestMain.h"

#include "FilePagesTestSupport.h"
#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"

#include "widgets/IconPushButton.h"
#include "files/FileManageWidget.h"
#include "files/FilesOperatorWidget.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

namespace {

// The cells of each row of the summary, header first.
QList<QStringList> summaryCells(const QString &html)
{
    QList<QStringList> rows;
    // Rows need one leading space and cells two, which matches the summary's own spacing. The lazy
    // (.*?) stops each match at the first closing tag, so rows and cells never merge. Both <th>
    // and <td> match, so the header becomes row 0.
    const QRegularExpression row(QStringLiteral(" <tr>(.*?) </tr>"));
    const QRegularExpression cell(QStringLiteral("  <t[hd]>(.*?)</t[hd]>"));
    auto rowIt = row.globalMatch(html);
    while (rowIt.hasNext()) {
        QStringList cells;
        auto cellIt = cell.globalMatch(rowIt.next().captured(1));
        while (cellIt.hasNext())
            cells << cellIt.next().captured(1);
        rows << cells;
    }
    return rows;
}

// The count column of the five kinds, messages first.
QStringList counts(const FileManageWidget &page)
{
    QStringList out;
    // mid(1) drops the header row. value(1) gives an empty string for a row with fewer than two
    // cells, so a short row fails the comparison instead of crashing. For the table in summaryText
    // this yields {"0","0","12","0","0"}.
    for (const QStringList &row : summaryCells(page.summary_Label->text()).mid(1))
        out << row.value(1);
    return out;
}

// These are the folders setHub must create. "userdata/fonts/package" also proves that nested paths
// are made.
const QStringList kFolders {"config/mesg", "config/picture", "userdata/fonts", "userdata/fonts/package",
                            "config/datafile"};

} // namespace

// Each slot builds its own HubFixture and page. Printer lists fed through DevParam::instance() go
// to a singleton, so a test feeds them before the page reads them.
class TestFileManageWidget : public QObject
{
    Q_OBJECT
private slots:
    void makesItsFolders();
    void countsTheMessagesOnDisk();
    void countsThePrinterLists();
    void summaryText();
    void summaryRightToLeft();
    void kindButtonsOpenTheTable_data();
    void kindButtonsOpenTheTable();
    void countsStayUntilShownAgain();
    void screenshot();
};

void TestFileManageWidget::makesItsFolders()
{
    HubFixture f;
    // The hub may have made some of them already.
    QVERIFY(QDir("config/mesg").removeRecursively());
    QVERIFY(QDir("userdata").removeRecursively());
    QVERIFY(QDir("config/picture").removeRecursively());
    QVERIFY(QDir("config/datafile").removeRecursively());
    FileManageWidget page;
    page.setHub(f.hub);
    for (const QString &folder : kFolders)
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // A report kind has a button and a summary row, yet no folder is made for it.
    QVERIFY(!QFileInfo::exists("config/report"));
}

void TestFileManageWidget::countsTheMessagesOnDisk()
{
    HubFixture f;
    QVERIFY(QDir("config/mesg").removeRecursively());
    // Of the six entries written below, only X.MSG and a.msg count, which gives the "2".
    f.wd.writeFile("config/mesg/X.MSG", "{}");    // the pattern ignores case
    f.wd.writeFile("config/mesg/a.msg", "{}");
    f.wd.writeFile("config/mesg/notes.txt", "");  // listed by the table, not counted
    f.wd.writeFile("config/mesg/.h.msg", "{}");   // hidden
    f.wd.mkpath("config/mesg/d.msg");             // a folder
    f.wd.writeFile("config/mesg/b.msg.bak", "");  // ends otherwise
    FileManageWidget page;
    // setHub builds the summary, so the disk is read here and not later.
    page.setHub(f.hub);
    // Before any list from the printer, its four rows count 0.
    QCOMPARE(counts(page), QStringList({"2", "0", "0", "0", "0"}));
}

void TestFileManageWidget::countsThePrinterLists()
{
    HubFixture f;
    FileManageWidget page;
    page.setHub(f.hub);
    const QString before = page.summary_Label->text();
    // fromJson replaces the printer's file lists. An empty reportList must still give a count of 0
    // rather than dropping the row.
    DevParam::instance()->fromJson(QJsonObject {
        {"FileList", QJsonObject {{"pictureList", QJsonArray {QJsonObject {{"name", "p1.bmp"}, {"size", 1}},
                                                              QJsonObject {{"name", "p2.bmp"}, {"size", 2}},
                                                              QJsonObject {{"name", "p3.bmp"}, {"size", 3}}}},
                                  {"fontList", QJsonArray {QJsonObject {{"name", "a.ttf"}, {"size", 12}}}},
                                  {"dataList", QJsonArray {QJsonObject {{"name", "d.csv"}, {"size", 1}},
                                                           QJsonObject {{"name", "e.txt"}, {"size", 1}}}},
                                  {"reportList", QJsonArray {}}}}});
    // Read when the summary is built, not before.
    QCOMPARE(page.summary_Label->text(), before);
    // setParam rebuilds the summary from the lists: 3 pictures, 1 font, 2 data files, 0 reports.
    // The message count is skipped with mid(1) because it depends on the disk.
    page.setParam();
    QCOMPARE(counts(page).mid(1), QStringList({"3", "1", "2", "0"}));
}

void TestFileManageWidget::summaryText()
{
    HubFixture f;
    // With no message folder the first count is 0 in the expected text.
    QVERIFY(QDir("config/mesg").removeRecursively());
    // Twelve fonts are fed before the page exists, so the summary built by setHub shows 12. The
    // count is the number of entries, not their sizes.
    feedList("fontList", {{"a.ttf", 1}, {"b.ttf", 2}, {"c.ttf", 3}, {"d.ttf", 4}, {"e.ttf", 5}, {"f.ttf", 6},
                          {"g.ttf", 7}, {"h.ttf", 8}, {"i.ttf", 9}, {"j.ttf", 10}, {"k.ttf", 11}, {"l.ttf", 12}});
    FileManageWidget page;
    page.setHub(f.hub);
    // RichText makes the label render the table instead of showing the tags.
    QCOMPARE(page.summary_Label->textFormat(), Qt::RichText);
    QCOMPARE(page.summary_Label->text(),
             QStringLiteral("<html> <table border=\"1\" align=\"center\" cellspacing=\"0\" cellpadding=\"4\" "
                            "width=\"90%\" style=\"border-color:rgb(128,128,128)\">"
                            "<colgroup span=\"5\" align=\"center\"></colgroup> "
                            " <tr>  <th>文件类型</th>  <th>已存数量</th>  <th>文件格式</th> </tr>"
                            " <tr>  <td>信息</td>  <td>0</td>  <td>*.msg</td> </tr>"
                            " <tr>  <td>图案</td>  <td>0</td>  <td>*.bmp</td> </tr>"
                            " <tr>  <td>字体</td>  <td>12</td>  <td>*.ttf/*.ttc/*.otf/*.pfb/*.pfm/*.pfa/*.bdf</td> </tr>"
                            " <tr>  <td>数据文件</td>  <td>0</td>  <td>*.txt/*.csv/*.xlsx</td> </tr>"
                            " <tr>  <td>报表文件</td>  <td>0</td>  <td>*.csv</td> </tr>"
                            " </table></html>"));
}

void TestFileManageWidget::summaryRightToLeft()
{
    HubFixture f;
    feedList("dataList", {{"d.csv", 1}, {"e.txt", 1}});
    FileManageWidget page;
    page.setHub(f.hub);
    const QList<QStringList> leftToRight = summaryCells(page.summary_Label->text());
    // The direction change alone leaves the text as it is. Only setParam rebuilds it with dir=rtl
    // and reversed columns.
    page.setLayoutDirection(Qt::RightToLeft);
    page.setParam();
    const QString text = page.summary_Label->text();
    QVERIFY(text.startsWith(QStringLiteral("<html dir=rtl> <table ")));
    QVERIFY(text.endsWith(QStringLiteral(" </table></html>")));
    const QList<QStringList> rows = summaryCells(text);
    // Six rows: the header plus the five kinds.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.first(), QStringList({"文件格式", "已存数量", "文件类型"}));
    QCOMPARE(rows.at(4), QStringList({"*.txt/*.csv/*.xlsx", "2", "数据文件"}));
    // Each right-to-left row must be its left-to-right row reversed. Because leftToRight was read
    // before the change, this also shows that the rebuild kept every count.
    for (int i = 0; i < rows.size(); ++i) {
        QStringList reversed = leftToRight.at(i);
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(rows.at(i), reversed);
    }
}

void TestFileManageWidget::kindButtonsOpenTheTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    // The number is the page ID the table emits through widgetMenuID, 210 plus the kind. Leaving
    // the table emits 201, the summary's ID.
    QTest::newRow("messages") << "mesg_Button" << "信息\n存储" << 0 << "210";
    QTest::newRow("pictures") << "picture_Button" << "图案\n存储" << 1 << "211";
    QTest::newRow("fonts") << "font_Button" << "字体\n存储" << 2 << "212";
    QTest::newRow("data files") << "data_Button" << "数据\n文件" << 3 << "213";
    QTest::newRow("reports") << "report_Button" << "报表\n文件" << 4 << "214";
}

void TestFileManageWidget::kindButtonsOpenTheTable()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    HubFixture f;
    FileManageWidget page;
    page.setHub(f.hub);
    page.show();
    FilesOperatorWidget *table = page.filesOperatorWidget;
    QVERIFY(table->isHidden());
    // Another kind than the one asked for, so the button has to change it.
    table->updateTable(kind == 3 ? 1 : 3);
    const QString summary = page.summary_Label->text();
    // The spy starts after updateTable, so any signal that updateTable emits is not counted; only
    // the clicks below are.
    QSignalSpy numbers(table, &FilesOperatorWidget::widgetMenuID);

    auto *kindButton = page.findChild<IconPushButton *>(button);
    QVERIFY(kindButton);
    QTEST(kindButton->text(), "text");
    QTest::mouseClick(kindButton, Qt::LeftButton);
    QVERIFY(table->isVisible());
    // The table covers the whole 800×422 page, over the summary and the buttons.
    QCOMPARE(table->geometry(), QRect(0, 0, 800, 422));
    QCOMPARE(table->kind(), kind);
    QCOMPARE(numbers.size(), 1);
    QTEST(numbers.at(0).at(0).toString(), "number");

    QTest::mouseClick(table->return_Button, Qt::LeftButton);
    QVERIFY(table->isHidden());
    QCOMPARE(numbers.size(), 2);
    QCOMPARE(numbers.at(1).at(0).toString(), QStringLiteral("201"));
    QVERIFY(page.summary_Label->isVisible());
    // Returning shows the same summary text; nothing is rebuilt.
    QCOMPARE(page.summary_Label->text(), summary);
}

void TestFileManageWidget::countsStayUntilShownAgain()
{
    HubFixture f;
    QVERIFY(QDir("config/mesg").removeRecursively());
    f.wd.writeFile("config/mesg/a.msg", "{}");
    f.wd.writeFile("config/mesg/b.msg", "{}");
    FileManageWidget page;
    page.setHub(f.hub);
    page.show();
    QTest::mouseClick(page.mesg_Button, Qt::LeftButton);
    FilesOperatorWidget *table = page.filesOperatorWidget;
    // Ticking row 0 and deleting removes one of the two messages, leaving one row.
    rowCheckBox(table->tableWidget, 0)->setChecked(true);
    QTest::mouseClick(table->delete_Button, Qt::LeftButton);
    QCOMPARE(table->tableWidget->rowCount(), 1);
    QTest::mouseClick(table->return_Button, Qt::LeftButton);
    // The summary still counts 2, because the return button only uncovers it.
    QCOMPARE(counts(page).first(), QStringLiteral("2"));
    // Showing the page again rebuilds the summary and hides the table.
    QTest::mouseClick(page.mesg_Button, Qt::LeftButton);
    // Here setParam is what both rebuilds the count to 1 and hides the table that the click had
    // just opened.
    page.setParam();
    QVERIFY(table->isHidden());
    QCOMPARE(counts(page).first(), QStringLiteral("1"));
}

void TestFileManageWidget::screenshot()
{
    HubFixture f;
    feedList("fontList", {{"a.ttf", 1}});
    FileManageWidget page;
    page.setHub(f.hub);
    page.show();
    // Geometry and pixels are checked only after the window is exposed, waiting at most
    // kPatienceMs.
    QVERIFY(QTest::qWaitForWindowExposed(&page, kPatienceMs));
    QCOMPARE(page.size(), QSize(800, 422));
    QCOMPARE(page.palette().color(QPalette::Window), QColor(204, 204, 204));
    QCOMPARE(page.summary_Label->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(page.summary_Label->palette().color(QPalette::Window), QColor(240, 240, 240));
    QCOMPARE(page.styleSheet(), QStringLiteral("QLabel {color:rgb(0,0,0)}"));
    const QList<IconPushButton *> buttons {page.mesg_Button, page.picture_Button, page.font_Button,
                                           page.data_Button, page.report_Button};
    int x = 53;
    // The buttons are 114 wide with a 2-pixel gap, starting at 53. Their left edges are 53, 169,
    // 285, 401 and 517, and all sit below the 360-high summary.
    for (IconPushButton *button : buttons) {
        QCOMPARE(button->geometry(), QRect(x, 364, 114, 54));
        x += 116;
    }
    const QImage shot = page.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 422));
    // The panel's light grey around the table, the page's grey below it.
    QCOMPARE(shot.pixelColor(15, 355), QColor(240, 240, 240));
    // x 5 lies left of the first button at 53, and y 380 lies below the summary's bottom edge at
    // 359.
    QCOMPARE(shot.pixelColor(5, 380), QColor(204, 204, 204));
    // The shot is saved under the summary's page number, 201.
    QVERIFY(saveScreenshot(shot, QStringLiteral("filemanage_201")));
}

MARKHOST_TEST_MAIN(TestFileManageWidget)
#include "tst_filemanagewidget.moc"
