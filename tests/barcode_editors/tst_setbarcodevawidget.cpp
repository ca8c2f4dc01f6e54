// The data-file part editor: its part page and data page, the two loads of
// a request, the file choice that only counts, "更新" and the column, the
// identifier row, and the answers with no part held.
#include "TestMain.h"

#include "DataFileFixture.h"
#include "MessageRoom.h"
#include "Screenshots.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "editor/EditMesg.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"

#include <QSignalSpy>

#include <functional>

namespace {

// A part on column 2 (the third field), held; updateBarCode() counted from
// then on.
class Fixture : public DataFileFixture<SetBarCodeVaWidget>
{
public:
    // The spy is built in the initializer before setPart(), then emptied, so the load's own report
    // is not counted.
    Fixture() : updates(&page, &SetBarCodeVaWidget::updateBarCode)
    {
        part.setColumn(2);
        part.clearChanged();
        page.setPart(&part);
        updates.clear();
    }
    // As a request of the page: the part, the identifier row, then the
    // load of the page switch.
    void open(ComBarCodePart *p, bool gs1)
    {
        page.setPart(p);
        page.setAIVisible(gs1);
        page.setParam();
    }
    // Clearing first and then pressing Return once means a single editing-finished for the typed
    // text.
    void typeIdentifier(const QString &typed)
    {
        VirLineEdit *entry = edit("creatAI_LineEdit");
        entry->clear();
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
    }

    ComBarCodeDatabasePart part;
    QSignalSpy updates;
};

} // namespace

class TestSetBarCodeVaWidget : public QObject
{
    Q_OBJECT
private slots:
    void pages();
    void load();
    void partOfAnotherKind();
    void fileChoiceOnlyCounts();
    void update();
    void updateWithoutFile();
    void updateTheMessageCannotTake();
    void column();
    void identifierBuilder_data();
    void identifierBuilder();
    void loadReplacesAnUnknownIdentifier();
    void identifierRowOnAndOff();
    void noPart();
    void screenshot();
};

void TestSetBarCodeVaWidget::pages()
{
    Fixture f;
    f.page.show();
    f.open(&f.part, true);
    QCOMPARE(f.page.size(), QSize(800, 195));
    const QList<QWidget *> partPage {f.box("cColumn_ComboBox"), f.label("cColumn_Label"),
                                     f.box("creatAI_ComboBox"), f.edit("creatAI_LineEdit"),
                                     f.button("return_Button"), f.button("enter_Button"),
                                     f.button("delete_Button"), f.button("other_Button")};
    const QList<QWidget *> dataPage {f.box("file_ComboBox"), f.edit("cRow_LineEdit"), f.edit("eRow_LineEdit"),
                                     f.box("rePrint_ComboBox"), f.label("columnCount_Label"),
                                     f.button("return_2_Button"), f.button("update_Button")};
    // The part page's five buttons are 114 apart from x 53, and ShowText_Button takes the fifth
    // slot at 509.
    const QList<QPair<const char *, int>> partButtons {{"return_Button", 53}, {"enter_Button", 167},
                                                      {"delete_Button", 281}, {"other_Button", 395},
                                                      {"ShowText_Button", 509}};
    for (const auto &b : partButtons)
        QCOMPARE(f.button(b.first)->geometry(), QRect(b.second, 137, 114, 54));
    QCOMPARE(f.button("other_Button")->text(), QStringLiteral("数据\n参数"));
    QCOMPARE(f.button("return_2_Button")->geometry(), QRect(53, 137, 114, 54));
    QCOMPARE(f.button("update_Button")->geometry(), QRect(167, 137, 114, 54));

    // showPage(1) and showPage(3) bring up the data page; 0 and -1 bring back the part page.
    // ShowText_Button stays visible either way.
    const QList<QPair<int, bool>> steps {{1, true}, {3, true}, {0, false}, {-1, false}};
    for (const auto &step : steps) {
        f.page.showPage(step.first);
        const bool data = step.second;
        QCOMPARE(f.page.isDataPageShown(), data);
        for (QWidget *w : partPage)
            QCOMPARE(w->isVisible(), !data);
        for (QWidget *w : dataPage)
            QCOMPARE(w->isVisible(), data);
        QVERIFY(f.button("ShowText_Button")->isVisible());
    }

    // Back from the data page, the identifier row only with a marker.
    f.click("other_Button");
    // The marker is cleared while the data page is up, so the return trip must hide the identifier
    // row.
    f.part.clearMarker();
    f.click("return_2_Button");
    QVERIFY(!f.page.isDataPageShown());
    QVERIFY(!f.box("creatAI_ComboBox")->isVisible());
}

void TestSetBarCodeVaWidget::load()
{
    Fixture f;
    f.click("other_Button");
    f.usePeople();
    // A load returns to the part page even if the data page was open.
    QVERIFY(!f.page.isDataPageShown());
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")),
             (QStringList {"people.csv", "tabs.txt", "sheet.xlsx", "one.csv", "empty.csv", "gone.csv"}));
    QCOMPARE(f.rows(), (QStringList {"6", "3", "11", "4", "12", "3"}));
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), (QStringList {"1", "2", "3"}));
    // people.csv gives three columns, and item 2 matches the fixture's column 2; a load reports
    // nothing.
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), 2);
    QCOMPARE(f.updates.count(), 0);

    // The record's file not reported: the empty item, rows "1", counts "0".
    f.reportFiles({"tabs.txt"});
    f.page.setParam();
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")), (QStringList {"", "tabs.txt"}));
    QCOMPARE(f.rows(), (QStringList {"1", "1", "1", "4", "0", "0"}));

    f.page.clearParam();
    // clearParam() also zeroes the fourth value, which setParam() left at 4.
    QCOMPARE(f.rows(), (QStringList {"1", "1", "1", "0", "0", "0"}));
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")), (QStringList {"", "tabs.txt"}));
}

void TestSetBarCodeVaWidget::partOfAnotherKind()
{
    Fixture f;
    ComBarCodeTextPart text;
    f.page.setPart(&text);
    QVERIFY(!f.page.part());
    f.page.setPart(&f.part);
    QCOMPARE(f.page.part(), &f.part);
}

void TestSetBarCodeVaWidget::fileChoiceOnlyCounts()
{
    Fixture f;
    f.usePeople();
    f.click("other_Button");
    f.setRows("11", "9", "12");
    MessageBoxAnswerer answers;
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("tabs.txt"));
    QCOMPARE(answers.boxes().size(), 0);
    // Counts only: rows uncorrected, columns kept, no column stored.
    QCOMPARE(f.rows(), (QStringList {"11", "9", "12", "4", "4", "2"}));
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), (QStringList {"1", "2", "3"}));
    QCOMPARE(f.part.column(), 2);
    QCOMPARE(f.updates.count(), 0);
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetBarCodeVaWidget::update()
{
    Fixture f;
    f.usePeople();
    f.click("other_Button");
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("tabs.txt"));
    f.setRows("2", "1", "4");
    f.edit("reCount_LineEdit")->setText(QStringLiteral("-1"));
    f.click("update_Button");
    // Rows are typed one-based and sent zero-based (2, 1 and 4 become currentRow 1, startRow 0 and
    // endRow 3), and the repeat count -1 is sent as 0 and shown as 0.
    QCOMPARE(f.request(), (QJsonObject {{"fileName", "tabs.txt"}, {"endRow", 3}, {"startRow", 0},
                                        {"currentRow", 1}, {"repeats", 0}}));
    QCOMPARE(f.edit("reCount_LineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(f.updates.count(), 1);
    QVERIFY(f.page.isDataPageShown());
    // Columns of the new file; the part's column 2 is beyond them.
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), (QStringList {"1", "2"}));
    QCOMPARE(f.part.column(), 2);

    f.part.setColumn(1);
    f.click("update_Button");
    // Column 1 now lies within the file, so the next update selects item 1 and fills the part's
    // text from the file.
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), 1);
    QCOMPARE(f.part.text(), QStringLiteral("d"));
    QCOMPARE(f.updates.count(), 2);
}

// "更新" without a data file: the warning, and nothing stored or sent.
void TestSetBarCodeVaWidget::updateWithoutFile()
{
    Fixture f;
    f.usePeople();
    // Reporting only tabs.txt puts the empty item first, so no data file is chosen when update is
    // clicked.
    f.reportFiles({"tabs.txt"});
    f.page.setParam();
    f.click("other_Button");
    f.setRows("9", "1", "3");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click("update_Button");
    QCOMPARE(Fixture::texts(answers.boxes()), QStringList {"数据库未打开"});
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.updates.count(), 0);
}

// A data file whose cells would make the open message's barcodes take more
// to draw than a message may is not stored: the record keeps its file and
// rows, the barcode stays as it was, and the box says why. A file within
// the bound is stored.
void TestSetBarCodeVaWidget::updateTheMessageCannotTake()
{
    Fixture f;
    QByteArray longCells;
    for (int row = 1; row <= 12; ++row)
        longCells += QByteArray(300, 'X') + ",b\n";
    Fixture::writeFile("long.csv", longCells);
    f.reportFiles({"people.csv", "long.csv", "tabs.txt"});
    f.usePeople();
    // A QR Code of 20 dots a module encoding the first field of the row
    // ("r6c1" from people.csv, 300 letters from long.csv), and texts that
    // leave it room to grow a little.
    ParentEditModule *barcode = f.addElement(ComParentModule::BarCodeType);
    auto *model = qobject_cast<ComBarCodeModule *>(barcode->module());
    model->encoder().setSymbol(58);
    model->encoder().setDotsize(20);
    QVERIFY(model->addPart(ComBarCodePart::DatabaseType));
    qobject_cast<ComBarCodeDatabasePart *>(model->parts().at(0))->setColumn(0);
    model->generate();
    QCOMPARE(model->encoder().text(), QStringLiteral("r6c1"));
    // Filler elements are added until about 400000 dots remain; the check below allows from 400000
    // up to 700000.
    MessageRoom::leaveDots([&f](int mtype) { return f.addElement(mtype); }, f.mesg(), 400000);
    const qint64 left = MessageRoom::dotsLeft(f.mesg());
    QVERIFY2(left >= 400000 && left < 700000, qPrintable(QString::number(left)));
    // These snapshots prove the refused update leaves both the message and the record untouched.
    const QJsonObject message = f.mesg()->toJson(true);
    const QJsonObject record = f.database()->toJson(true);

    f.click("other_Button");
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("long.csv"));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.click("update_Button");
    const QStringList said = Fixture::texts(answers.boxes());
    QCOMPARE(said.size(), 1);
    // Only the start of the warning is fixed; the rest varies with the measured size.
    QVERIFY2(said.at(0).startsWith(QStringLiteral("无法更新数据文件\n信息图像过大: ")), qPrintable(said.at(0)));
    QCOMPARE(f.database()->toJson(true), record);
    QCOMPARE(f.database()->fileName(), QStringLiteral("people.csv"));
    QCOMPARE(f.mesg()->toJson(true), message);
    QCOMPARE(model->parts().at(0)->text(), QStringLiteral("r6c1"));
    QCOMPARE(f.updates.count(), 0);

    // tabs.txt stays within the bound, so its update is stored and reported once.
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("tabs.txt"));
    f.click("update_Button");
    QCOMPARE(f.database()->fileName(), QStringLiteral("tabs.txt"));
    QCOMPARE(f.updates.count(), 1);
}

void TestSetBarCodeVaWidget::column()
{
    Fixture f;
    f.usePeople();
    QSignalSpy lengths(&f.part, &ComBarCodePart::lengthChanged);
    // The item text is one-based: "1" stores column 0, reads the row's first field and emits one
    // lengthChanged.
    Fixture::activate(f.box("cColumn_ComboBox"), QStringLiteral("1"));
    QCOMPARE(f.part.column(), 0);
    QCOMPARE(f.part.text(), QStringLiteral("r6c1"));
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(f.updates.count(), 1);

    // No data file chosen.
    f.reportFiles({"tabs.txt"});
    f.page.setParam();
    // An item is added by hand because the load found no file; activating it warns that no file is
    // open and reports nothing.
    f.box("cColumn_ComboBox")->addItem(QStringLiteral("1"));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Fixture::activate(f.box("cColumn_ComboBox"), QStringLiteral("1"));
    QCOMPARE(Fixture::texts(answers.boxes()), QStringList {"数据库未打开"});
    QCOMPARE(f.updates.count(), 1);
}

void TestSetBarCodeVaWidget::identifierBuilder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("editable");

    // An identifier with a named item selects it and locks the entry; other numbers are stored
    // without leading zeros under 新增 and stay editable; "0", "1" and non-digits fall back to 01
    // GTIN.
    QTest::newRow("17: EXP") << "17" << "17" << "EXP" << false;
    QTest::newRow("0017: new 17") << "0017" << "17" << "新增" << true;
    QTest::newRow("240") << "240" << "240" << "新增" << true;
    QTest::newRow("02: new 2") << "02" << "2" << "新增" << true;
    QTest::newRow("1: GTIN") << "1" << "01" << "GTIN" << false;
    QTest::newRow("01: GTIN") << "01" << "01" << "GTIN" << false;
    QTest::newRow("0: GTIN") << "0" << "01" << "GTIN" << false;
    QTest::newRow("abc: GTIN") << "abc" << "01" << "GTIN" << false;
}

void TestSetBarCodeVaWidget::identifierBuilder()
{
    QFETCH(QString, typed);
    QFETCH(QString, marker);
    QFETCH(QString, current);
    QFETCH(bool, editable);

    Fixture f;
    f.page.show();
    f.part.setMarker(QStringLiteral("10"));
    ComBarCodeDatabasePart other;
    // Loading another part with the row off, then the fixture's part with it on, reaches the state
    // a real reopening has.
    f.open(&other, false);
    f.open(&f.part, true);
    // Item 5 stores marker 18 and opens the entry for typing, replacing the marker 10.
    f.box("creatAI_ComboBox")->setCurrentIndex(5);
    QCOMPARE(f.part.marker(), QStringLiteral("18"));
    QVERIFY(f.edit("creatAI_LineEdit")->isEditable());
    f.updates.clear();

    f.typeIdentifier(typed);
    QCOMPARE(f.part.marker(), marker);
    QCOMPARE(f.box("creatAI_ComboBox")->currentText(), current);
    QCOMPARE(f.edit("creatAI_LineEdit")->isEditable(), editable);
    // Every typed identifier is reported exactly once, whichever row it lands on.
    QCOMPARE(f.updates.count(), 1);
}

void TestSetBarCodeVaWidget::loadReplacesAnUnknownIdentifier()
{
    Fixture f;
    ComBarCodeDatabasePart p;
    p.setMarker(QStringLiteral("240"));
    QSignalSpy markers(&p, &ComBarCodePart::markerChanged);
    // An unknown marker found on load is replaced by 01 GTIN, with one markerChanged and one
    // report; a typed 240 would be kept instead.
    f.open(&p, true);
    QCOMPARE(p.marker(), QStringLiteral("01"));
    QCOMPARE(f.box("creatAI_ComboBox")->currentText(), QStringLiteral("GTIN"));
    QCOMPARE(f.edit("creatAI_LineEdit")->text(), QStringLiteral("01"));
    QCOMPARE(markers.count(), 1);
    QCOMPARE(f.updates.count(), 1);
}

void TestSetBarCodeVaWidget::identifierRowOnAndOff()
{
    Fixture f;
    f.page.show();
    f.open(&f.part, true);
    f.box("creatAI_ComboBox")->setCurrentIndex(5);
    QVERIFY(f.edit("creatAI_LineEdit")->isEditable());

    // On alone leaves the entry read-only; the load that follows opens it.
    f.page.setAIVisible(true);
    // setAIVisible(true) alone leaves the entry read-only; the setParam() that follows makes it
    // editable.
    QVERIFY(!f.edit("creatAI_LineEdit")->isEditable());
    f.page.setParam();
    QVERIFY(f.edit("creatAI_LineEdit")->isEditable());

    // Off empties the marker quietly.
    f.part.clearChanged();
    f.updates.clear();
    QSignalSpy markers(&f.part, &ComBarCodePart::markerChanged);
    // Turning the row off empties the marker with no markerChanged, no change flag and no report.
    f.page.setAIVisible(false);
    QCOMPARE(f.part.marker(), QString());
    QVERIFY(!f.box("creatAI_ComboBox")->isVisible());
    QCOMPARE(markers.count(), 0);
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 0);
}

void TestSetBarCodeVaWidget::noPart()
{
    Fixture f;
    f.usePeople();
    f.page.show();
    f.page.setAIVisible(true);
    f.page.setParam();
    f.page.setPart(nullptr);
    f.updates.clear();
    SetBarCodeVaWidget *page = &f.page;
    QList<std::function<void()>> calls = Fixture::dataPageCalls(page);
    calls << [page] { page->cColumn_ComboBox_Activated(0); };
    calls << [page] { page->creatAI_LineEdit_EditingFinished(); };
    // Each call must warn and clear the row entries; none may send a request or report.
    QVERIFY(f.eachRefusesClearingRows(calls));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.updates.count(), 0);

    // Without a part these do nothing, and ask nothing.
    MessageBoxAnswerer answers;
    f.page.setAIVisible(false);
    // With no part, turning the row off leaves it visible, showPage(0) leaves the data page up,
    // and the identifier box change asks nothing.
    QVERIFY(f.box("creatAI_ComboBox")->isVisible());
    f.page.showPage(1);
    QVERIFY(f.page.isDataPageShown());
    f.page.showPage(0);
    QVERIFY(f.page.isDataPageShown());
    f.page.creatAI_ComboBox_Changed();
    QCOMPARE(answers.boxes().size(), 0);
    // The fixture's part keeps the 01 it was given by the earlier load with the row on.
    QCOMPARE(f.part.marker(), QStringLiteral("01"));
}

void TestSetBarCodeVaWidget::screenshot()
{
    Fixture f;
    f.usePeople();
    f.open(&f.part, true);
    f.page.show();
    QCOMPARE(f.page.grab().size(), QSize(800, 195));
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("barcode-part-datafile")));
}

MARKHOST_TEST_MAIN(TestSetBarCodeVaWidget)
#include "tst_setbarcodevawidget.moc"
