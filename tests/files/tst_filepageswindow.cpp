// The file pages inside the real main window, its link aimed at the fake
// printer on 127.0.0.1: the home menu leads to the summary, a kind button to
// the table with its page number in the top bar, a chosen message goes to
// the editor, a send from the table reaches the printer's file peer on the
// port the window was given, a new font list reaches the table through the
// window's wiring, and a data file the printer names shows on the sheet as
// soon as a fetch brings it.
#include "TestMain.h"
#include "WindowFixture.h"

#include "FilePagesTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "SheetChecks.h"
#include "TransferTestSupport.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "files/FileManageWidget.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComDataBaseModule.h"
#include "message/ComTextModule.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>

namespace {

// A message file of one text element.
QByteArray oneTextMessage(const QString &name, const QString &text)
{
    const QJsonArray modules {QJsonObject {{"mtype", 0}, {"text", text}, {"x", 0}, {"y", 0}}};
    return QJsonDocument(QJsonObject {{"Mesg", QJsonObject {{"fileName", name}, {"modules", modules}}}}).toJson();
}

// The window shown, active and unlocked, with a message and two fonts on
// the PC.
struct ShownWindow
{
    ShownWindow()
        : f([](const TestWorkDir &wd) {
            wd.writeFile("config/mesg/早班.msg", oneTextMessage("早班.msg", "LOT 7"));
            wd.writeFile("userdata/fonts/a.ttf", "a");
            wd.writeFile("userdata/fonts/b.ttf", "b");
        })
    {
        window = f.window.get();
        window->show();
        QApplication::setActiveWindow(window);
        active = QTest::qWaitForWindowActive(window, kPatienceMs);
        window->findChild<HomeMesgWidget *>()->setLocked(false);
        files = window->findChild<FileManageWidget *>();
        table = files->filesOperatorWidget;
        label = f.child<QLabel>("interface_Label");
    }

    void openFromTheMenu()
    {
        QTest::mouseClick(f.child<IconPushButton>("mainMenu_Button"), Qt::LeftButton);
        QTest::mouseClick(window->findChild<HomeListWidget *>()->fileManage_Button, Qt::LeftButton);
    }

    WindowFixture f;
    RIRWidget *window = nullptr;
    FileManageWidget *files = nullptr;
    FilesOperatorWidget *table = nullptr;
    QLabel *label = nullptr;
    bool active = false;
};

} // namespace

class TestFilePagesWindow : public QObject
{
    Q_OBJECT
private slots:
    void menuLeadsToTheSummaryAndTheTable();
    void chosenMessageGoesToTheEditor();
    void sendGoesToTheWindowsFilePeer();
    void newFontListReachesTheTable();
    void fetchedDataFileShownOnTheSheet();
};

void TestFilePagesWindow::menuLeadsToTheSummaryAndTheTable()
{
    ShownWindow s;
    QVERIFY(s.active);
    QVERIFY2(s.f.printerStarted(), qPrintable(s.f.errorString()));
    s.openFromTheMenu();
    QCOMPARE(s.label->text(), QStringLiteral("201"));
    QVERIFY(s.files->isVisible());
    QCOMPARE(s.files->pos(), QPoint(0, 58));
    QVERIFY(s.files->summary_Label->isVisible());
    QVERIFY(s.table->isHidden());
    // The message written before the start, and the one the program makes
    // for the open message when it finds none.
    const int messages = QDir("config/mesg").entryList({"*.msg"}, QDir::Files).size();
    QVERIFY(messages >= 1);
    QVERIFY(s.files->summary_Label->text().contains(QStringLiteral("  <td>信息</td>  <td>%1</td>").arg(messages)));

    QTest::mouseClick(s.files->mesg_Button, Qt::LeftButton);
    QCOMPARE(s.label->text(), QStringLiteral("210"));
    QVERIFY(s.table->isVisible());
    QCOMPARE(columnTexts(s.table->tableWidget, 0).contains(QStringLiteral("早班.msg")), true);

    QTest::mouseClick(s.table->return_Button, Qt::LeftButton);
    QCOMPARE(s.label->text(), QStringLiteral("201"));
    QVERIFY(s.files->summary_Label->isVisible());
}

void TestFilePagesWindow::chosenMessageGoesToTheEditor()
{
    ShownWindow s;
    QVERIFY(s.active);
    MessageBoxAnswerer answers; // a box would fail the test
    s.openFromTheMenu();
    QTest::mouseClick(s.files->mesg_Button, Qt::LeftButton);
    const int row = columnTexts(s.table->tableWidget, 0).indexOf(QStringLiteral("早班.msg"));
    QVERIFY(row >= 0);
    // Ticked as a user does, by a click in the row's name cell.
    QTableWidget *table = s.table->tableWidget;
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(s.table->tickedNames(), QStringList({"早班.msg"}));
    QSignalSpy chosen(s.table, &FilesOperatorWidget::selectFileName);
    QTest::mouseClick(s.table->select_Button, Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("早班.msg"));

    // The editor opened the file and is the page on show.
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(s.label->text(), QStringLiteral("101"));
    QVERIFY(s.window->findChild<EditWidget *>()->isVisible());
    QCOMPARE(s.f.child<QLabel>("msgLabel")->text(), QStringLiteral("打开信息成功:早班.msg"));
    const EditMesg *open = DevParam::instance()->editMesg();
    QCOMPARE(open->fileName(), QStringLiteral("早班.msg"));
    QCOMPARE(open->modules().size(), 1);
    auto *text = qobject_cast<ComTextModule *>(open->modules().first()->module());
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("LOT 7"));
}

void TestFilePagesWindow::sendGoesToTheWindowsFilePeer()
{
    ShownWindow s;
    QVERIFY(s.active);
    QVERIFY2(s.f.printerStarted(), qPrintable(s.f.errorString()));
    QVERIFY(s.f.connectPrinter());
    QStringList asked;
    const QString path = s.f.wd.filePath("config/datafile/lots.csv");
    QVERIFY(s.f.wd.writeFile("config/datafile/lots.csv", "lot\n7\n"));
    s.table->setFileChooser([&asked, path](QWidget *, const QString &, const QString &directory, const QString &) {
        asked << directory;
        return QStringList {path};
    });
    s.openFromTheMenu();
    QTest::mouseClick(s.files->data_Button, Qt::LeftButton);
    QCOMPARE(s.label->text(), QStringLiteral("213"));
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *d) {
        QTRY_VERIFY(labelText(d).startsWith(QStringLiteral("所有文件发送完毕")));
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(s.table->import_Button, Qt::LeftButton);
    QCOMPARE(asked, QStringList({"./config/datafile"}));
    QCOMPARE(watcher.shown(), QStringList({"FilesSendingDialog"}));
    const QList<FakeSentFile> sent = s.f.printer.files()->sentFiles();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().name, QStringLiteral("lots.csv"));
    QCOMPARE(sent.first().bytes, QByteArray("lot\n7\n"));
}

void TestFilePagesWindow::newFontListReachesTheTable()
{
    ShownWindow s;
    QVERIFY(s.active);
    // A transfer dialog would fail the test: the fonts are on the PC.
    ModalDialogWatcher watcher;
    s.openFromTheMenu();
    QTest::mouseClick(s.files->font_Button, Qt::LeftButton);
    QCOMPARE(s.label->text(), QStringLiteral("212"));
    QCOMPARE(s.table->tableWidget->rowCount(), 0);
    feedList("fontList", {{"a.ttf", 3}, {"b.ttf", 4}});
    QCOMPARE(columnTexts(s.table->tableWidget, 0), QStringList({"a.ttf", "b.ttf"}));
    QCOMPARE(columnTexts(s.table->tableWidget, 2), QStringList({"3KB", "4KB"}));
    QCOMPARE(watcher.shown(), QStringList());
}

// The printer names a data file the PC lacks: a data-file element (second
// column) and a barcode's data-file part (first column) of the open message
// show the current row as soon as a fetch stores the file, and the values
// of a file fetched anew, whichever fetch brings it: the automatic one, the
// file page's "请求文件" and a data page's. Nobody presses "更新".
void TestFilePagesWindow::fetchedDataFileShownOnTheSheet()
{
    ShownWindow s;
    QVERIFY(s.active);
    QVERIFY2(s.f.printerStarted(), qPrintable(s.f.errorString()));
    EditMesg *mesg = DevParam::instance()->editMesg();
    QWidget *sheet = s.window->findChild<SheetWindowWidget *>()->sheet();
    auto *element = new ParentEditModule(ComParentModule::DatabaseType, sheet);
    element->module()->fromJson({{"column", 1}});
    element->setZoom(EditMesg::zoom());
    mesg->addModule(element);
    element->updatePixmap(false);
    auto *barcode = new ParentEditModule(ComParentModule::BarCodeType, sheet);
    barcode->module()->fromJson({{"part", QJsonArray {QJsonObject {{"type", 4}, {"index", 77}, {"column", 0}}}}});
    barcode->setZoom(EditMesg::zoom());
    mesg->addModule(barcode);
    barcode->updatePixmap(false);
    auto *code = qobject_cast<BarCodeModule *>(barcode->module());
    auto *data = qobject_cast<ComDataBaseModule *>(element->module());
    const auto shows = [&](const QString &first, const QString &second) {
        return code->encoder().text() == first && data->text() == second && showsItsModelNow(barcode)
            && showsItsModelNow(element);
    };
    const auto shown = [&] { return (code->encoder().text() + QLatin1Char('|') + data->text()).toUtf8(); };
    const auto finish = [](QDialog *d) {
        QTRY_COMPARE(labelText(d), QStringLiteral("所有文件接收完毕"));
        ModalDialogWatcher::pressButton(d);
    };
    FakeFilePeer *peer = s.f.printer.files();
    peer->setFile(QStringLiteral("rows.csv"), "a0,b0\na1,b1\na2,b2\n");
    QVERIFY(s.f.connectPrinter());

    // The automatic fetch, after the replies that name the file and list it.
    ModalDialogWatcher watcher;
    watcher.onNext(finish);
    const QJsonArray list {QJsonObject {{"name", "rows.csv"}, {"size", 18}}};
    s.f.printer.link()->setDefaultReply(
        FakeReply::frame({{"DataBase", QJsonObject {{"fileName", "rows.csv"}, {"currentRow", 2}}},
                          {"FileList", QJsonObject {{"dataList", list}}}}));
    QTRY_COMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
    QTRY_COMPARE(watcher.pending(), 0);
    QCOMPARE(s.f.wd.readFile(QStringLiteral("config/datafile/rows.csv")), QByteArray("a0,b0\na1,b1\na2,b2\n"));
    QTRY_VERIFY2(shows("a2", "b2"), shown().constData());

    // The file page's "请求文件", for the printer's newer file.
    peer->setFile(QStringLiteral("rows.csv"), "c0,d0\nc1,d1\nc2,d2\n");
    s.openFromTheMenu();
    QTest::mouseClick(s.files->data_Button, Qt::LeftButton);
    QCOMPARE(s.label->text(), QStringLiteral("213"));
    QCOMPARE(columnTexts(s.table->tableWidget, 0), QStringList {"rows.csv"});
    rowCheckBox(s.table->tableWidget, 0)->setChecked(true);
    watcher.onNext(finish);
    QTest::mouseClick(s.table->export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown().size(), 2);
    QCOMPARE(watcher.pending(), 0);
    QTRY_VERIFY2(shows("c2", "d2"), shown().constData());

    // A data page's fetch of the data files the PC lacks.
    peer->setFile(QStringLiteral("rows.csv"), "e0,f0\ne1,f1\ne2,f2\n");
    QVERIFY(QFile::remove(s.f.wd.filePath(QStringLiteral("config/datafile/rows.csv"))));
    DevFileList *files = DevParam::instance()->fileList();
    QCOMPARE(files->missingDataFiles(), QStringList {"rows.csv"});
    watcher.onNext(finish);
    files->fetch(files->missingDataFiles());
    QCOMPARE(watcher.shown().size(), 3);
    QCOMPARE(watcher.pending(), 0);
    QTRY_VERIFY2(shows("e2", "f2"), shown().constData());
    QCOMPARE(peer->requests(), (QStringList {"rows.csv", "rows.csv", "rows.csv"}));
}

MARKHOST_TEST_MAIN(TestFilePagesWindow)
#include "tst_filepageswindow.moc"
