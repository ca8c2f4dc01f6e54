// The file pages inside the real main window, its link aimed at the fake
// printer on 127.0.0.1: the home menu leads to the summary, a kind button to
// the table with its page number in the top bar, a chosen message goes to
// the editor, a send from the table reaches the printer's file peer on the
// port the window was given, and a new font list reaches the table through
// the window's wiring.
#include "TestMain.h"
#include "WindowFixture.h"

#include "FilePagesTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "TransferTestSupport.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "files/FileManageWidget.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComTextModule.h"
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

MARKHOST_TEST_MAIN(TestFilePagesWindow)
#include "tst_filepageswindow.moc"
