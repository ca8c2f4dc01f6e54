// The editor page as built: its toolbar groups, the information panel and
// what keeps it current, the panels' return and enter buttons with the
// message file, the save page's frame, the common texts and the font
// families offered to the panels.
#include "RenamedFont.h"
#include "TestMain.h"

#include "EditorFixture.h"
#include "FileStamp.h"
#include "MessageBoxAnswerer.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/FontRegistry.h"
#include "model/DevFileList.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/VirLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>

namespace {

// Searches every descendant of page by object name, since findChild is recursive by default, and
// returns that label's text, so a check reads what the page shows without keeping a pointer to the
// label.
QString labelText(const QWidget *page, const char *name)
{
    return page->findChild<QLabel *>(QLatin1String(name))->text();
}

// What a gauge reads under its bar.
QString gaugeText(const QWidget *page, int i)
{
    // Gauges are found by a numbered object name, so i = 1 looks up "inkMargin1"; the text read is
    // that gauge's first QLabel child.
    auto *gauge = page->findChild<InkMarginWidget *>(QStringLiteral("inkMargin%1").arg(i));
    return gauge->findChild<QLabel *>()->text();
}

bool gaugeShown(const QWidget *page, int i)
{
    // This uses isHidden rather than isVisible because isHidden reports only an explicit hide.
    // gaugesFollowTheCartridges never shows the page, so isVisible would be false for every gauge
    // there.
    return !page->findChild<InkMarginWidget *>(QStringLiteral("inkMargin%1").arg(i))->isHidden();
}

} // namespace

// Qt Test runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the test of the same name.
class TestEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void toolbar_data();
    void toolbar();
    void toolPages();
    void informationPanel();
    void gaugesFollowTheCartridges();
    void childPages();
    void returnLeavesTheFile();
    void enterWritesTheFile();
    void enterThatCannotWrite();
    void savePage();
    void commonTexts();
    void fontFamilies();
    void fontFamiliesWhileConnected();
};

// Each row is one toolbar button: its object name, its two-line caption, the toolbar page it shows
// on (1, 2, or 0 for both), and its exact geometry on the 800-dot-wide page.
void TestEditWidget::toolbar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("group"); // 0 both
    QTest::addColumn<QRect>("geometry");
    // All captioned buttons share this size and sit at y 177. Most x positions step by 116, for
    // example 53, 169, 285, 401. The step after 517 is 117 (517 to 634), and the second group has
    // 518 then 635.
    const QSize button(114, 54);
    // The shift buttons frame the row: the left one spans x 2 to 50, and the right one spans x 750
    // to 798, inside the 800-dot page.
    QTest::newRow("left shift") << "leftShift_Button" << "" << 0 << QRect(QPoint(2, 177), QSize(48, 54));
    QTest::newRow("right shift") << "rightShift_Button" << "" << 0 << QRect(QPoint(750, 177), QSize(48, 54));
    QTest::newRow("send") << "sendPrint_Button" << "发送\n打印" << 1 << QRect(QPoint(53, 177), button);
    QTest::newRow("new") << "new_Button" << "新建\n信息" << 1 << QRect(QPoint(169, 177), button);
    QTest::newRow("save") << "save_Button" << "保存\n信息" << 1 << QRect(QPoint(285, 177), button);
    QTest::newRow("text") << "insertText_Button" << "插入\n文本" << 1 << QRect(QPoint(401, 177), button);
    QTest::newRow("clock") << "insertTime_Button" << "插入\n时钟" << 1 << QRect(QPoint(517, 177), button);
    QTest::newRow("2-D code") << "insertBarCode2_Button" << "插入\n二维码" << 1 << QRect(QPoint(634, 177), button);
    QTest::newRow("barcode") << "insertBarCode_Button" << "插入\n条码" << 2 << QRect(QPoint(53, 177), button);
    QTest::newRow("picture") << "insertPicture_Button" << "插入\n图案" << 2 << QRect(QPoint(169, 177), button);
    QTest::newRow("serial") << "insertNum_Button" << "插入\n序号" << 2 << QRect(QPoint(285, 177), button);
    QTest::newRow("random") << "insertRandom_Button" << "插入\n随机数" << 2 << QRect(QPoint(401, 177), button);
    QTest::newRow("field") << "insertField_Button" << "插入\n字段" << 2 << QRect(QPoint(518, 177), button);
    QTest::newRow("database") << "insertVar_Button" << "插入\n数据库" << 2 << QRect(QPoint(635, 177), button);
}

void TestEditWidget::toolbar()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, group);
    QFETCH(QRect, geometry);
    EditorFixture f;
    // The page is shown first because isVisible is true only when every ancestor is shown.
    f.page.show();
    auto *button = f.page.findChild<IconPushButton *>(name);
    // Checked before the dereferences below, so a missing name fails the row instead of crashing
    // the run.
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->geometry(), geometry);
    // Built on page 1: group 1 and the shift buttons on show.
    QCOMPARE(button->isVisible(), group != 2);
    f.page.setToolPage(2);
    // After switching to page 2, only group 1 hides. A group 0 shift button gives 0 != 1, so it
    // stays visible.
    QCOMPARE(button->isVisible(), group != 1);
}

void TestEditWidget::toolPages()
{
    EditorFixture f;
    f.page.show();
    auto *send = f.page.findChild<IconPushButton *>(QStringLiteral("sendPrint_Button"));
    auto *barcode = f.page.findChild<IconPushButton *>(QStringLiteral("insertBarCode_Button"));
    // A new page starts on toolbar page 1.
    QCOMPARE(f.page.toolPage(), 1);
    f.page.setToolPage(2);
    QCOMPARE(f.page.toolPage(), 2);
    QVERIFY(!send->isVisible() && barcode->isVisible());
    // Any other value changes nothing.
    for (int page : {3, 0, -1}) {
        f.page.setToolPage(page);
        QCOMPARE(f.page.toolPage(), 2);
        QVERIFY(!send->isVisible() && barcode->isVisible());
    }
    f.page.setToolPage(1);
    QVERIFY(send->isVisible() && !barcode->isVisible());
}

// The page is never shown in this test, so the value labels still hold their construction texts
// until setParam runs.
void TestEditWidget::informationPanel()
{
    EditorFixture f;
    QCOMPARE(f.page.size(), QSize(800, 235));
    QCOMPARE(f.page.palette().color(QPalette::Window), QColor(204, 204, 204));
    QCOMPARE(labelText(&f.page, "scale_Label"), QStringLiteral("编辑区缩放:"));
    QCOMPARE(f.page.scale_LineEdit->text(), QStringLiteral("100"));
    // The expected 32767 is QLineEdit's default maxLength.
    QCOMPARE(f.page.scale_LineEdit->maxLength(), 32767); // every digit typed stays
    QCOMPARE(labelText(&f.page, "percent_Label"), QStringLiteral("%"));
    QCOMPARE(labelText(&f.page, "name_Label"), QStringLiteral("信息名称:"));
    QCOMPARE(labelText(&f.page, "columns_Label"), QStringLiteral("信息列数:"));
    QCOMPARE(labelText(&f.page, "inkDots_Label"), QStringLiteral("信息墨点:"));
    auto *box = f.page.findChild<QGroupBox *>(QStringLiteral("ink_GroupBox"));
    QCOMPARE(box->title(), QStringLiteral("墨水余量"));
    QCOMPARE(box->size(), QSize(138, 158));

    // Until the page is first shown.
    QCOMPARE(labelText(&f.page, "nameValue_Label"), QStringLiteral("20181126.msg"));
    QCOMPARE(labelText(&f.page, "columnsValue_Label"), QStringLiteral("120列"));
    QCOMPARE(labelText(&f.page, "inkDotsValue_Label"), QStringLiteral("6000点"));

    // setParam rereads the fixture's current message and counts, which replaces the construction
    // texts with new.msg, 0 columns and 0 dots.
    f.page.setParam();
    QCOMPARE(labelText(&f.page, "nameValue_Label"), QStringLiteral("new.msg"));
    QCOMPARE(labelText(&f.page, "columnsValue_Label"), QStringLiteral("0列"));
    QCOMPARE(labelText(&f.page, "inkDotsValue_Label"), QStringLiteral("0点"));

    // The print map's report refreshes the panel; a cartridge's column count
    // refreshes the columns.
    f.hub->fromJson({{"PrintMap", QJsonObject {{"dot", 1234}}}});
    QCOMPARE(labelText(&f.page, "inkDotsValue_Label"), QStringLiteral("1234点"));
    f.hub->fromJson({{"InkBox_0", QJsonObject {{"solCount", 77}}}});
    QCOMPARE(labelText(&f.page, "columnsValue_Label"), QStringLiteral("77列"));
}

void TestEditWidget::gaugesFollowTheCartridges()
{
    EditorFixture f;
    // A one-cartridge model: one gauge.
    QVERIFY(!gaugeShown(&f.page, 1));
    QCOMPARE(gaugeText(&f.page, 0), QStringLiteral("0%"));
    f.hub->fromJson({{"Tag_0", QJsonObject {{"carInkMargin", 30}}}});
    QCOMPARE(gaugeText(&f.page, 0), QStringLiteral("30%"));

    // Two cartridges after the model change and the next setParam(); both
    // gauges follow the new tag records.
    f.hub->fromJson({{"Misc", QJsonObject {{"model", 2}}}});
    f.page.setParam();
    QVERIFY(gaugeShown(&f.page, 0));
    QVERIFY(gaugeShown(&f.page, 1));
    f.hub->fromJson({{"Tag_1", QJsonObject {{"carInkMargin", 45}}}});
    QCOMPARE(gaugeText(&f.page, 1), QStringLiteral("45%"));
    f.hub->fromJson({{"Tag_0", QJsonObject {{"carInkMargin", 12}}}});
    QCOMPARE(gaugeText(&f.page, 0), QStringLiteral("12%"));
    // The new cartridge records' column counts too.
    f.hub->fromJson({{"InkBox_1", QJsonObject {{"solCount", 88}}}});
    QCOMPARE(labelText(&f.page, "columnsValue_Label"), QStringLiteral("88列"));

    // Back to one cartridge.
    f.hub->fromJson({{"Misc", QJsonObject {{"model", 1}}}});
    // This is called after the model change and before setParam, in that order, so the page
    // rebuilds its gauges for the one-cartridge model.
    HubFixture::flushDeletes();
    f.page.setParam();
    QVERIFY(!gaugeShown(&f.page, 1));
}

void TestEditWidget::childPages()
{
    EditorFixture f;
    // Stacked from the bottom as they were made, the barcode and data-file
    // panels among the others though they come from another folder.
    const QList<QWidget *> expected {f.page.saveWidget,     f.page.textWidget,      f.page.timeWidget,
                                     f.page.numWidget,      f.page.randomWidget,    f.page.barCodeStWidget,
                                     f.page.barCodeWidget,  f.page.pictureWidget,   f.page.databaseWidget,
                                     f.page.fieldWidget};
    // children() keeps creation order, so filtering it down to the expected panels and comparing
    // the two lists checks the order in which the panels were made.
    QList<QWidget *> pages;
    for (QObject *child : f.page.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (expected.contains(widget))
            pages << widget;
    }
    QCOMPARE(pages, expected);
    for (QWidget *page : pages) {
        QVERIFY(page->isHidden());
        // Every panel sits at the page's origin, covering the editor page when it is shown.
        QCOMPARE(page->pos(), QPoint(0, 0));
    }

    // Their buttons act as every panel's.
    f.page.barCodeWidget->returnButton()->click();
    f.page.databaseWidget->returnButton()->click();
    // Both return clicks record 101, the editor's number while toolbar page 1 is current. The same
    // click on toolbar page 2 records 102 (see returnLeavesTheFile).
    QCOMPARE(f.takePages(), (QList<int> {101, 101}));
    QCOMPARE(f.takeTexts(), (QStringList {"信息未保存修改", "信息未保存修改"}));
}

void TestEditWidget::returnLeavesTheFile()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    // The message is saved first so a new.msg exists whose stamp and bytes can be compared after
    // the return click.
    QVERIFY(f.page.saveMesg(QString()));
    const FileStamp before = FileStamp::of(f.mesgPath("new.msg"));
    const QByteArray bytes = f.mesgFile("new.msg");
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("changed"));
    f.page.selectModule(text);

    f.page.textWidget->returnButton()->click();
    QCOMPARE(f.takePages(), QList<int> {101});
    QCOMPARE(f.takeTexts(), QStringList {"信息未保存修改"});
    // Both the file stamp and the contents must be unchanged, so the return click neither rewrites
    // the file nor touches it.
    QCOMPARE(FileStamp::of(f.mesgPath("new.msg")), before);
    QCOMPARE(f.mesgFile("new.msg"), bytes);
    // The element keeps what the panel made of it.
    QVERIFY(f.mesg()->isChanged());

    // On toolbar page 2 the editor comes back with page 2.
    f.page.setToolPage(2);
    f.page.timeWidget->returnButton()->click();
    QCOMPARE(f.takePages(), QList<int> {102});
}

void TestEditWidget::enterWritesTheFile()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 7"));
    f.page.selectModule(text);
    // Toolbar page 2 is set before the enter click so the recorded page is 102 rather than 101.
    f.page.setToolPage(2);

    f.page.textWidget->enterButton()->click();
    QCOMPARE(f.takePages(), QList<int> {102});
    QCOMPARE(f.takeTexts(), QStringList {"信息已保存修改"});
    // The written file is read back as JSON. It holds exactly one module, carrying the text set
    // before the click.
    const QJsonArray modules = f.mesgObject("new.msg").value("modules").toArray();
    QCOMPARE(modules.size(), 1);
    QCOMPARE(modules.at(0).toObject().value("text").toString(), QStringLiteral("LOT 7"));
    QVERIFY(!f.mesg()->isChanged());
}

void TestEditWidget::enterThatCannotWrite()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 7"));
    f.page.selectModule(text);
    // The message folder is broken so that the enter click's save fails.
    f.breakMesgDir();

    MessageBoxAnswerer answers;
    // The answer is queued before the click because the box opens inside the click handler and
    // would otherwise block the test.
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Critical);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text,
             QStringLiteral("信息文件保存失败\n信息目录不存在: config/mesg\n修改已保留，下次启动时仍会打开"));
    // No success, no page switch: the panel stays, the edits stay marked.
    QCOMPARE(f.takePages(), QList<int>());
    QCOMPARE(f.takeTexts(), QStringList());
    QVERIFY(f.mesg()->isChanged());
    // The text panel still holds the same element, so the operator can retry without reselecting
    // it.
    QCOMPARE(f.page.textWidget->editModule(), text);
}

void TestEditWidget::savePage()
{
    EditorFixture f;
    SetSaveWidget *save = f.page.saveWidget;
    save->show();
    // The save page has the editor page's size and position, so it covers the editor completely.
    QCOMPARE(save->size(), QSize(800, 235));
    QCOMPARE(save->parentWidget(), &f.page);
    QCOMPARE(save->pos(), QPoint(0, 0));
    QCOMPARE(labelText(save, "name_Label"), QStringLiteral("输入信息名称:"));
    auto *name = save->findChild<VirLineEdit *>(QStringLiteral("name_LineEdit"));
    QCOMPARE(name->height(), 30);
    QCOMPARE(save->returnButton()->text(), QStringLiteral("返回"));
    QCOMPARE(save->returnButton()->geometry(), QRect(53, 177, 114, 54));
    QCOMPARE(save->enterButton()->text(), QStringLiteral("确定"));
    // The enter button starts where the return button ends: 53 + 114 = 167.
    QCOMPARE(save->enterButton()->geometry(), QRect(167, 177, 114, 54));

    // Filled by the main window; the print-parameter box never shows.
    save->setSaveParam(QStringLiteral("new3.msg"), SetSaveWidget::NewMode, true);
    QCOMPARE(save->name(), QStringLiteral("new3.msg"));
    QCOMPARE(name->text(), QStringLiteral("new3.msg"));
    // NewMode reads back from mode() as 1.
    QCOMPARE(save->mode(), 1);
    QVERIFY(save->savePrintParam());
    auto *box = save->findChild<QCheckBox *>();
    QCOMPARE(box->text(), QStringLiteral("保存打印参数到信息"));
    // The box stays hidden even though the save page itself was shown above.
    QVERIFY(!box->isVisible());

    // The return button: back to the editor, nothing written.
    save->returnButton()->click();
    QCOMPARE(f.takePages(), QList<int> {101});
    f.page.setToolPage(2);
    save->returnButton()->click();
    QCOMPARE(f.takePages(), QList<int> {102});
    // A null result means no new3.msg exists to read, so the return clicks wrote nothing.
    QVERIFY(f.mesgFile("new3.msg").isNull());
}

void TestEditWidget::commonTexts()
{
    EditorFixture f;
    auto *combo = f.page.textWidget->findChild<QComboBox *>(QStringLiteral("common_ComboBox"));
    const auto items = [combo] {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QCOMPARE(f.page.commonTexts(), QStringList({"Pro. date", "Exp. date", "Batch NO."}));
    // The combo box lists an empty first item followed by the common texts.
    QCOMPARE(items(), QStringList({"", "Pro. date", "Exp. date", "Batch NO."}));

    // The same list: the choice is left alone.
    combo->removeItem(3);
    f.page.setCommonTexts({"Pro. date", "Exp. date", "Batch NO."});
    QCOMPARE(items(), QStringList({"", "Pro. date", "Exp. date"}));

    // A different list does rebuild the combo, again with the empty first item ahead of the new
    // texts.
    f.page.setCommonTexts({"批号", "LOT"});
    QCOMPARE(f.page.commonTexts(), QStringList({"批号", "LOT"}));
    QCOMPARE(items(), QStringList({"", "批号", "LOT"}));
}

void TestEditWidget::fontFamilies()
{
    TestWorkDir wd;
    // No font folder: nothing to offer.
    QCOMPARE(EditWidget::fontFamilies(nullptr), QStringList());

    const QString sans = installedFontFile(QStringLiteral("DejaVu Sans"));
    const QString serif = installedFontFile(QStringLiteral("Liberation Serif"));
    // The test depends on these system fonts being installed as .ttf files. The message prints
    // both paths when they are not.
    QVERIFY2(sans.endsWith(".ttf") && serif.endsWith(".ttf"), qPrintable(sans + " " + serif));
    QVERIFY(wd.mkpath(QStringLiteral("userdata/fonts")));
    // Two files of one family, one of another, and files that are no fonts
    // of the folder's kinds.
    QVERIFY(QFile::copy(sans, wd.filePath("userdata/fonts/a.ttf")));
    QVERIFY(QFile::copy(sans, wd.filePath("userdata/fonts/b.ttf")));
    QVERIFY(QFile::copy(serif, wd.filePath("userdata/fonts/c.otf")));
    QVERIFY(QFile::copy(serif, wd.filePath("userdata/fonts/d.txt")));
    QVERIFY(wd.mkpath(QStringLiteral("userdata/fonts/e.ttf")));
    const QStringList families {"DejaVu Sans", "Liberation Serif"};
    QCOMPARE(EditWidget::fontFamilies(nullptr), families);

    // What changed in the folder since is offered from the next opening on:
    // a file spoilt since gives no family, a file that came gives its own.
    QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/c.otf"), "spoilt"));
    QCOMPARE(EditWidget::fontFamilies(nullptr), QStringList {"DejaVu Sans"});
    // A newly written file adds its family on the next call, listed after DejaVu Sans.
    QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/f.ttf"), probeFont()));
    QCOMPARE(EditWidget::fontFamilies(nullptr), QStringList({"DejaVu Sans", ProbeFamily}));
    // The registry the window loads at start-up is the one offered.
    QCOMPARE(FontRegistry::families(), QStringList({"DejaVu Sans", ProbeFamily}));
}

void TestEditWidget::fontFamiliesWhileConnected()
{
    EditorFixture f;
    const QString sans = installedFontFile(QStringLiteral("DejaVu Sans"));
    const QString serif = installedFontFile(QStringLiteral("Liberation Serif"));
    const QString mono = installedFontFile(QStringLiteral("Liberation Mono"));
    QVERIFY(f.wd.mkpath(QStringLiteral("userdata/fonts")));
    QVERIFY(QFile::copy(sans, f.wd.filePath("userdata/fonts/f1.ttf")));
    QVERIFY(QFile::copy(serif, f.wd.filePath("userdata/fonts/f2.ttf")));
    QVERIFY(QFile::copy(mono, f.wd.filePath("userdata/fonts/f3.ttf")));
    // In the printer's list, "dejavu sans" differs from the file family "DejaVu Sans" only in
    // case, and "Other" has no file in the folder.
    f.hub->fromJson({{"FileList", QJsonObject {{"familyList", QJsonArray {"Liberation Mono", "dejavu sans",
                                                                            "Liberation Serif", "Other"}}}}});
    // Not connected: every family of the files.
    QCOMPARE(EditWidget::fontFamilies(f.hub), QStringList({"DejaVu Sans", "Liberation Serif", "Liberation Mono"}));

    // Connected: only those the printer has too, names compared exactly.
    bool connected = true;
    // The second callable captures connected by reference, so setting it false later changes the
    // result without installing a new link.
    f.hub->fileList()->setPrinterLink([] { return QStringLiteral("127.0.0.1"); }, [&connected] { return connected; });
    // DejaVu Sans drops out because the printer's name differs in case, and "Other" never appears
    // because no file has it. The result keeps file order, Serif before Mono, although the printer
    // lists Mono first.
    QCOMPARE(EditWidget::fontFamilies(f.hub), QStringList({"Liberation Serif", "Liberation Mono"}));
    // The barcode panel offers the editor's list when it loads its element.
    f.page.selectModule(f.addBarcode(QStringLiteral("123")));
    const auto *family = f.page.barCodeWidget->findChild<QComboBox *>(QStringLiteral("family_ComboBox"));
    QVERIFY(family);
    QStringList offered;
    for (int i = 0; i < family->count(); ++i)
        offered << family->itemText(i);
    // The barcode panel's family choice holds the same connected list at the moment the element is
    // loaded.
    QCOMPARE(offered, QStringList({"Liberation Serif", "Liberation Mono"}));
    connected = false;
    QCOMPARE(EditWidget::fontFamilies(f.hub), QStringList({"DejaVu Sans", "Liberation Serif", "Liberation Mono"}));
    // The link is cleared so the hub keeps no callable that refers to the local connected after
    // the test returns.
    f.hub->fileList()->setPrinterLink({}, {});
}

MARKHOST_TEST_MAIN(TestEditWidget)
#include "tst_editwidget.moc"
