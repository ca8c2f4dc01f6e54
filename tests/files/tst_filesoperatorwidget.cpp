// The file table page on its own, over a fresh record hub: what each kind
// shows, the rows of the printer's lists and of the message folder, ticking,
// the refresh on a new font or data-file list, and the five buttons. Boxes
// are answered through the MessageBox hook, files chosen through the page's
// chooser, and transfers run against the fake printer on 127.0.0.1, with a
// printer link connected to it so the page finds the printer's address.
#include "TestMain.h"

#include "FakePrinter.h"
#include "FilePagesTestSupport.h"
#include "HubFixture.h"
#include "LoopbackLink.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "Screenshots.h"
#include "TransferTestSupport.h"

#include "widgets/IconPushButton.h"
#include "files/FilesOperatorWidget.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/FileKinds.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QTreeView>

namespace {

const QString kNoLink = QStringLiteral("未连接设备");
const QString kAllSent = QStringLiteral("所有文件发送完毕\n字体文件重启机器生效");
const QString kAllIn = QStringLiteral("所有文件接收完毕");
const QString kTooMany = QStringLiteral("文件选择过多，只选择一个文件");
const QString kNoneChosen = QStringLiteral("文件没有选择，请选择一个文件");

// What the page asked the user for, and the paths given back.
struct ChooserRecorder
{
    struct Call
    {
        QWidget *parent;
        QString caption;
        QString directory;
        QString filter;
    };

    FilesOperatorWidget::FileChooser chooser()
    {
        return [this](QWidget *parent, const QString &caption, const QString &directory, const QString &filter) {
            calls.append({parent, caption, directory, filter});
            return answer;
        };
    }

    QStringList answer;
    QList<Call> calls;
};

// A fresh hub with the page over it; boxes are answered (an unexpected one
// fails the test) and files are chosen by the recorder. The link's state is
// what linkUp says, unless a real link is connected.
struct PageFixture
{
    PageFixture()
    {
        page.setHub(f.hub);
        page.setFileChooser(choose.chooser());
        QObject::connect(&page, &FilesOperatorWidget::isConnectHost, &page, [this] { return linkUp; });
    }

    // A file of the given bytes below the working directory; its full path.
    QString file(const QString &relative, const QByteArray &bytes)
    {
        f.wd.writeFile(relative, bytes);
        return f.wd.filePath(relative);
    }

    void tick(int row) { rowCheckBox(table(), row)->setChecked(true); }
    QTableWidget *table() { return page.tableWidget; }

    HubFixture f;
    MessageBoxAnswerer answers;
    ChooserRecorder choose;
    bool linkUp = false;
    FilesOperatorWidget page;
};

// The fake printer with a printer link connected to it, as the program
// wires the link to the hub, and the page's link question answered by it:
// CommUI::hostIp() is then "127.0.0.1" and the page's transfers go to the
// fake file peer.
struct LinkedPrinter : LoopbackLink
{
    explicit LinkedPrinter(FilesOperatorWidget &page)
        : LoopbackLink(DevParam::instance(), steadyLinkTiming(40))
    {
        page.setTransferPort(printer.files()->port());
        QObject::disconnect(&page, &FilesOperatorWidget::isConnectHost, nullptr, nullptr);
        QObject::connect(&page, &FilesOperatorWidget::isConnectHost, link.get(), &CommUI::isConnected);
        QObject::connect(link.get(), &CommUI::stateChanged, &page, &FilesOperatorWidget::printerLinkStateChanged);
    }

    // Connects and waits until the link is up.
    bool connectLink()
    {
        return connectPrinter()
            && QTest::qWaitFor([this] { return link->socketState() == QAbstractSocket::ConnectedState; }, kPatienceMs);
    }

    FakeFilePeer *peer() { return printer.files(); }
};

QList<FileEntry> threeFonts()
{
    return {{"c.ttf", 12}, {"a.ttf", 0}, {"b.ttf", 1234}};
}

// Whether the page shows the button, and where.
QString placeOf(FilesOperatorWidget &page, IconPushButton *button)
{
    if (!button->isVisibleTo(&page))
        return QStringLiteral("hidden");
    return QStringLiteral("%1,%2").arg(button->x()).arg(button->y());
}

} // namespace

class TestFilesOperatorWidget : public QObject
{
    Q_OBJECT
private slots:
    void constructionShowsTheFonts();
    void kinds_data();
    void kinds();
    void unknownKindChangesNothing();
    void printerRows();
    void printerKindBeforeAnyList();
    void messageRows();
    void missingMessageFolder();
    void clickTogglesTheRow();
    void newListRefillsTheTable_data();
    void newListRefillsTheTable();
    void deleteMessages();
    void deleteWithoutTick();
    void deletePrinterFiles();
    void deletePrinterFilesRefusedWithoutTheLink();
    void returnGivesTheSummaryNumber();
    void sendAsksForFiles_data();
    void sendAsksForFiles();
    void sendNothingChosen();
    void sendRefusedBeforeThePicker_data();
    void sendRefusedBeforeThePicker();
    void sendPickerShowsWholeTexts();
    void sendTooLarge();
    void sendAtTheLimitNeedsTheLink();
    void sendToThePrinter();
    void fetch_data();
    void fetch();
    void fetchWithoutTick();
    void fetchWithTheLinkDown();
    void fetchRefusesANameThatCannotBeStored();
    void fetchPassesOverAFileTooLargeToRead();
    void fetchEndsWithTheLink();
    void select_data();
    void select();
    void screenshots_data();
    void screenshots();
};

void TestFilesOperatorWidget::constructionShowsTheFonts()
{
    PageFixture p;
    QCOMPARE(p.page.kind(), 2);
    QCOMPARE(p.page.title_Label->text(), QStringLiteral("喷码机字库文件列表"));
    QCOMPARE(p.page.size(), QSize(800, 422));
    QTableWidget *table = p.table();
    QCOMPARE(table->columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < 4; ++c)
        headers << table->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, QStringList({"文件列表", "修改时间", "文件大小", "选中"}));
    QCOMPARE(table->horizontalHeader()->sectionSize(0), 220);
    QCOMPARE(table->horizontalHeader()->sectionSize(1), 220);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestFilesOperatorWidget::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("fetch");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("number");
    QTest::newRow("messages") << 0 << "上位机信息文件列表" << "hidden" << "hidden" << "285,364" << "210";
    QTest::newRow("pictures") << 1 << "上位机图案文件列表" << "hidden" << "hidden" << "hidden" << "211";
    QTest::newRow("fonts") << 2 << "喷码机字库文件列表" << "285,364" << "hidden" << "hidden" << "212";
    QTest::newRow("data files") << 3 << "喷码机数据库文件列表" << "285,364" << "401,364" << "hidden" << "213";
    // The fetch button keeps its fourth place; the third stays empty.
    QTest::newRow("reports") << 4 << "喷码机报表文件列表" << "hidden" << "401,364" << "hidden" << "214";
}

void TestFilesOperatorWidget::kinds()
{
    QFETCH(int, kind);
    PageFixture p;
    QSignalSpy numbers(&p.page, &FilesOperatorWidget::widgetMenuID);
    // From another kind, so every button has to change.
    p.page.updateTable(kind == 3 ? 0 : 3);
    numbers.clear();
    p.page.updateTable(kind);
    QCOMPARE(p.page.kind(), kind);
    QTEST(p.page.title_Label->text(), "title");
    QCOMPARE(placeOf(p.page, p.page.return_Button), QStringLiteral("53,364"));
    QCOMPARE(placeOf(p.page, p.page.delete_Button), QStringLiteral("169,364"));
    QTEST(placeOf(p.page, p.page.import_Button), "send");
    QTEST(placeOf(p.page, p.page.export_Button), "fetch");
    QTEST(placeOf(p.page, p.page.select_Button), "select");
    QCOMPARE(numbers.size(), 1);
    QTEST(numbers.at(0).at(0).toString(), "number");
}

void TestFilesOperatorWidget::unknownKindChangesNothing()
{
    PageFixture p;
    feedList("reportList", {{"r.csv", 1}});
    p.page.updateTable(4);
    QSignalSpy numbers(&p.page, &FilesOperatorWidget::widgetMenuID);
    for (int kind : {-1, 5}) {
        p.page.updateTable(kind);
        QCOMPARE(p.page.kind(), 4);
        QCOMPARE(p.page.title_Label->text(), QStringLiteral("喷码机报表文件列表"));
        QCOMPARE(columnTexts(p.table(), 0), QStringList({"r.csv"}));
    }
    QCOMPARE(numbers.size(), 0);
}

void TestFilesOperatorWidget::printerRows()
{
    PageFixture p;
    feedList("dataList", {{"d.csv", 0}, {"e.txt", 1234}, {"f.xlsx", 7}});
    p.page.updateTable(3);
    QTableWidget *table = p.table();
    // In the printer's order; no time; the size as reported, in KB.
    QCOMPARE(columnTexts(table, 0), QStringList({"d.csv", "e.txt", "f.xlsx"}));
    QCOMPARE(columnTexts(table, 1), QStringList({"<none>", "<none>", "<none>"}));
    QCOMPARE(columnTexts(table, 2), QStringList({"0KB", "1234KB", "7KB"}));
    QCOMPARE(ticks(table), QList<bool>({false, false, false}));
    QVERIFY(rowCheckBox(table, 2));
}

void TestFilesOperatorWidget::printerKindBeforeAnyList()
{
    PageFixture p;
    for (int kind : {1, 2, 3, 4}) {
        p.page.updateTable(kind);
        QCOMPARE(p.table()->rowCount(), 0);
        QCOMPARE(p.table()->columnCount(), 4);
    }
}

void TestFilesOperatorWidget::messageRows()
{
    PageFixture p;
    QDir(".").mkpath("config/mesg/d.msg"); // a folder, not listed
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    QVERIFY(writeFileAt("config/mesg/B.msg", QByteArray(1048575, 'b'), when));
    QVERIFY(writeFileAt("config/mesg/a.msg", QByteArray(), when.addSecs(3600 * 14)));
    QVERIFY(writeFileAt("config/mesg/notes.txt", QByteArray(1048576, 'n'), when.addDays(300)));
    QVERIFY(writeFileAt("config/mesg/.hidden.msg", "h", when));
    QFile::remove("config/mesg/new0.msg"); // the open message's file, made with the hub

    p.page.updateTable(0);
    QTableWidget *table = p.table();
    // Any extension, sorted ignoring case, nothing hidden, no folder.
    QCOMPARE(columnTexts(table, 0), QStringList({"a.msg", "B.msg", "notes.txt"}));
    QCOMPARE(columnTexts(table, 1), QStringList({"20240305 21:08:09", "20240305 07:08:09", "20241230 07:08:09"}));
    QCOMPARE(columnTexts(table, 2), QStringList({"0.00 KB", "1024.00 KB", "1.00 MB"}));
    QCOMPARE(ticks(table), QList<bool>({false, false, false}));
}

void TestFilesOperatorWidget::missingMessageFolder()
{
    PageFixture p;
    QVERIFY(QDir("config/mesg").removeRecursively());
    // No box is answered: one would fail the test.
    p.page.updateTable(0);
    QCOMPARE(p.table()->rowCount(), 0);
    QCOMPARE(p.answers.boxes().size(), 0);
}

void TestFilesOperatorWidget::clickTogglesTheRow()
{
    PageFixture p;
    for (const char *name : {"a.msg", "b.msg", "c.msg"})
        p.file(QStringLiteral("config/mesg/") + name, "{}");
    QFile::remove("config/mesg/new0.msg");
    p.page.updateTable(0);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page, kPatienceMs));
    QTableWidget *table = p.table();
    const auto click = [table](int row, int column) {
        const QRect cell = table->visualItemRect(table->item(row, 0));
        const QPoint at(table->columnViewportPosition(column) + 5, cell.center().y());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    click(2, 0);
    click(0, 2); // any column
    QCOMPARE(ticks(table), QList<bool>({true, false, true}));
    QCOMPARE(p.page.tickedNames(), QStringList({"a.msg", "c.msg"}));
    click(2, 1); // a second click unticks
    QCOMPARE(ticks(table), QList<bool>({true, false, false}));
    QCOMPARE(p.page.tickedNames(), QStringList({"a.msg"}));
    // A partly ticked box counts as not ticked and a click ticks it.
    rowCheckBox(table, 1)->setTristate(true);
    rowCheckBox(table, 1)->setCheckState(Qt::PartiallyChecked);
    QCOMPARE(p.page.tickedNames(), QStringList({"a.msg"}));
    click(1, 0);
    QCOMPARE(rowCheckBox(table, 1)->checkState(), Qt::Checked);
}

void TestFilesOperatorWidget::newListRefillsTheTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("refilled");
    QTest::newRow("fonts") << 2 << "fontList" << true;
    QTest::newRow("data files") << 3 << "dataList" << true;
    QTest::newRow("pictures") << 1 << "fontList" << false;
}

void TestFilesOperatorWidget::newListRefillsTheTable()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(bool, refilled);
    PageFixture p;
    QObject::connect(DevParam::instance()->fileList(), &DevFileList::fontsChanged, &p.page,
                     &FilesOperatorWidget::updateFontsTable);
    feedList(key, {{"one", 1}, {"two", 2}});
    feedList("pictureList", {{"p.bmp", 5}, {"q.bmp", 6}});
    p.page.updateTable(kind);
    const QStringList before = columnTexts(p.table(), 0);
    p.tick(1);
    // The page is hidden: the refill happens all the same.
    QVERIFY(p.page.isHidden());
    feedList(key, {{"two", 2}, {"three", 3}, {"four", 4}});
    if (refilled) {
        QCOMPARE(columnTexts(p.table(), 0), QStringList({"two", "three", "four"}));
        QCOMPARE(ticks(p.table()), QList<bool>({false, false, false}));
    } else {
        QCOMPARE(columnTexts(p.table(), 0), before);
        QCOMPARE(ticks(p.table()), QList<bool>({false, true}));
    }
}

void TestFilesOperatorWidget::deleteMessages()
{
    PageFixture p;
    for (const char *name : {"a.msg", "b.msg", "c.msg"})
        p.file(QStringLiteral("config/mesg/") + name, "{}");
    QFile::remove("config/mesg/new0.msg");
    p.page.updateTable(0);
    p.tick(0);
    p.tick(2);
    QSignalSpy numbers(&p.page, &FilesOperatorWidget::widgetMenuID);
    QTest::mouseClick(p.page.delete_Button, Qt::LeftButton);
    // No question; both gone, the table rebuilt from the folder.
    QCOMPARE(p.answers.boxes().size(), 0);
    QCOMPARE(QDir("config/mesg").entryList(QDir::Files), QStringList({"b.msg"}));
    QCOMPARE(columnTexts(p.table(), 0), QStringList({"b.msg"}));
    QCOMPARE(ticks(p.table()), QList<bool>({false}));
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(numbers.at(0).at(0).toString(), QStringLiteral("210"));
}

void TestFilesOperatorWidget::deleteWithoutTick()
{
    PageFixture p;
    p.file("config/mesg/a.msg", "{}");
    feedList("fontList", threeFonts());
    for (int kind : {0, 2}) {
        p.page.updateTable(kind);
        const QStringList rows = columnTexts(p.table(), 0);
        QTest::mouseClick(p.page.delete_Button, Qt::LeftButton);
        QCOMPARE(columnTexts(p.table(), 0), rows);
    }
    QVERIFY(QFile::exists("config/mesg/a.msg"));
    QVERIFY(!DevParam::instance()->toJson(false).contains("FileList"));
    QCOMPARE(p.answers.boxes().size(), 0);
}

void TestFilesOperatorWidget::deletePrinterFiles()
{
    PageFixture p;
    p.linkUp = true;
    feedList("fontList", {{"b.ttf", 1}, {"x.ttf", 2}, {"a.ttf", 3}});
    p.page.updateTable(2);
    p.tick(0);
    p.tick(2);
    QTest::mouseClick(p.page.delete_Button, Qt::LeftButton);
    QCOMPARE(p.answers.boxes().size(), 0);
    // The rows stay until the printer reports its new list.
    QCOMPARE(columnTexts(p.table(), 0), QStringList({"b.ttf", "x.ttf", "a.ttf"}));
    QCOMPARE(ticks(p.table()), QList<bool>({true, false, true}));
    // The names go out with the next request, in row order.
    const QJsonObject request = DevParam::instance()->toJson(false);
    QCOMPARE(request.value("FileList").toObject(),
             (QJsonObject {{"deleteEvent", QJsonArray {"b.ttf", "a.ttf"}}}));
}

// The request would be forgotten unsent when the link connects: refused.
void TestFilesOperatorWidget::deletePrinterFilesRefusedWithoutTheLink()
{
    PageFixture p;
    feedList("fontList", {{"b.ttf", 1}, {"x.ttf", 2}});
    p.page.updateTable(2);
    p.tick(1);
    p.answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.page.delete_Button, Qt::LeftButton);
    QCOMPARE(p.answers.boxes().size(), 1);
    QCOMPARE(p.answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(p.answers.boxes().constFirst().title, QStringLiteral("删除"));
    QCOMPARE(p.answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(ticks(p.table()), QList<bool>({false, true}));
    QVERIFY(!DevParam::instance()->toJson(false).contains("FileList"));
}

void TestFilesOperatorWidget::returnGivesTheSummaryNumber()
{
    PageFixture p;
    p.page.show();
    QSignalSpy numbers(&p.page, &FilesOperatorWidget::widgetMenuID);
    QTest::mouseClick(p.page.return_Button, Qt::LeftButton);
    QVERIFY(p.page.isHidden());
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(numbers.at(0).at(0).toString(), QStringLiteral("201"));
}

void TestFilesOperatorWidget::sendAsksForFiles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("directory"); // empty: not asked
    QTest::addColumn<QString>("filter");
    QTest::newRow("fonts") << 2 << "./userdata/fonts" << "字体文件(*.ttf *.ttc *.otf *.pfb *.pfm *.pfa *.bdf)";
    QTest::newRow("data files") << 3 << "./config/datafile" << "数据库文件(*.txt *.csv *.xlsx)";
    QTest::newRow("messages") << 0 << "" << "";
    QTest::newRow("pictures") << 1 << "" << "";
    QTest::newRow("reports") << 4 << "" << "";
}

void TestFilesOperatorWidget::sendAsksForFiles()
{
    QFETCH(int, kind);
    QFETCH(QString, directory);
    QFETCH(QString, filter);
    PageFixture p;
    p.linkUp = true;
    p.page.updateTable(kind);
    // The slot itself: the send button is hidden for the kinds that do not send.
    p.page.import_Button_Clicked();
    if (directory.isEmpty()) {
        QCOMPARE(p.choose.calls.size(), 0);
        return;
    }
    QCOMPARE(p.choose.calls.size(), 1);
    const ChooserRecorder::Call call = p.choose.calls.first();
    QCOMPARE(call.parent, &p.page);
    QCOMPARE(call.caption, QStringLiteral("Select a file"));
    QCOMPARE(call.directory, directory);
    QCOMPARE(call.filter, filter);
}

void TestFilesOperatorWidget::sendNothingChosen()
{
    PageFixture p;
    FakePrinter printer;
    QVERIFY(printer.start());
    p.page.setTransferPort(printer.files()->port());
    p.linkUp = true;
    ModalDialogWatcher watcher; // a dialog would fail the test
    QTest::mouseClick(p.page.import_Button, Qt::LeftButton);
    QCOMPARE(p.choose.calls.size(), 1);
    QCOMPARE(p.answers.boxes().size(), 0);
    QCOMPARE(watcher.shown(), QStringList());
}

void TestFilesOperatorWidget::sendRefusedBeforeThePicker_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title"); // the page's own
    QTest::newRow("fonts") << 2 << "喷码机字库文件列表";
    QTest::newRow("data files") << 3 << "喷码机数据库文件列表";
}

// Without the link nothing picked could go out: the operator is told before
// the picker opens, in a box that carries the page's title, not after
// picking the files.
void TestFilesOperatorWidget::sendRefusedBeforeThePicker()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    PageFixture p;
    p.page.setFileChooser({}); // the program's own picker
    p.page.updateTable(kind);
    QCOMPARE(p.page.title_Label->text(), title);
    ModalDialogWatcher watcher; // the picker would fail the test
    p.answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.page.import_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList());
    QCOMPARE(p.answers.boxes().size(), 1);
    const MessageBox::Request box = p.answers.boxes().constFirst();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, kNoLink);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
}

// The picker of the send button as the program shows it (Qt's dialog in
// Chinese, the program's style and font): sizes and dates as the file pages
// write them, and the size, type and date columns, each as wide as its texts,
// inside a picker that fits the program's window.
void TestFilesOperatorWidget::sendPickerShowsWholeTexts()
{
    PageFixture p;
    p.linkUp = true;
    p.page.setFileChooser({});
    // Each file changed last at a time of its own, local time.
    const auto file = [&p](const QString &relative, const QByteArray &bytes, const QDateTime &changed) {
        QFile made(p.file(relative, bytes));
        QVERIFY(made.open(QIODevice::ReadWrite));
        QVERIFY(made.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    file("config/datafile/a.csv", QByteArray(8, 'x'), QDateTime({2026, 12, 14}, {0, 39, 16}));
    file("config/datafile/big.csv", QByteArray(335 * 1024 + 100, 'x'), QDateTime({2025, 1, 2}, {23, 5, 9}));
    file("config/datafile/codes.txt", QByteArray(1536000, 'x'), QDateTime({2024, 7, 31}, {12, 0, 0}));
    file("config/datafile/book.xlsx", QByteArray(2048, 'x'), QDateTime({2026, 3, 1}, {8, 7, 6}));

    QTranslator qtTexts;
    QVERIFY(qtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)));
    QVERIFY(QCoreApplication::installTranslator(&qtTexts));
    const QString oldStyle = QApplication::style()->objectName();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    const QFont oldFont = QApplication::font();
    QVERIFY(useProgramFont());
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&qtTexts);
        QApplication::setStyle(QStyleFactory::create(oldStyle));
        QApplication::setFont(oldFont);
    });

    p.page.updateTable(3);
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *dialog) {
        QVERIFY(qobject_cast<QFileDialog *>(dialog));
        QVERIFY(dialog->width() <= 800 && dialog->height() <= 480);
        QVERIFY(dialog->minimumSizeHint().width() <= 800 && dialog->minimumSizeHint().height() <= 480);
        QTreeView *view = dialog->findChild<QTreeView *>();
        QVERIFY(view && view->isVisible());
        const QAbstractItemModel *files = view->model();
        // A column's texts in the order shown.
        const auto column = [&](int c) {
            QStringList texts;
            for (int row = 0; row < files->rowCount(view->rootIndex()); ++row)
                texts << files->index(row, c, view->rootIndex()).data().toString();
            return texts;
        };
        const auto rows = [&] {
            QStringList texts;
            for (int row = 0; row < files->rowCount(view->rootIndex()); ++row) {
                texts << files->index(row, 0, view->rootIndex()).data().toString() + QLatin1Char('|')
                        + files->index(row, 1, view->rootIndex()).data().toString() + QLatin1Char('|')
                        + files->index(row, 3, view->rootIndex()).data().toString();
            }
            return texts;
        };
        // The date as the message table writes it ("yyyyMMdd hh:mm:ss"), not
        // in the system's locale ("14 Dec 2026 00:39:16").
        QTRY_COMPARE(rows(), (QStringList {"a.csv|0.01 KB|20261214 00:39:16", "big.csv|335.10 KB|20250102 23:05:09",
                                           "book.xlsx|2.00 KB|20260301 08:07:06",
                                           "codes.txt|1.46 MB|20240731 12:00:00"}));
        // Each column as wide as its widest text and its header; the name
        // column, which takes the rest, too, for these short names; no column
        // beyond the view's right edge.
        QTRY_VERIFY(view->columnWidth(0) > 0);
        const QHeaderView *header = view->header();
        const QAbstractItemView *items = view; // sizeHintForColumn() is public there
        for (int c = 0; c < 4; ++c) {
            const int needed = qMax(items->sizeHintForColumn(c), header->sectionSizeHint(c));
            QVERIFY2(view->columnWidth(c) >= needed,
                     qPrintable(QStringLiteral("column %1: %2 of %3 pixels, %4")
                                    .arg(c)
                                    .arg(view->columnWidth(c))
                                    .arg(needed)
                                    .arg(column(c).join(QLatin1Char('|')))));
        }
        QVERIFY(header->length() <= view->viewport()->width());
        // The places on the left, whole too.
        const auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
        QVERIFY(places);
        QVERIFY2(places->viewport()->width() >= places->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 of %2").arg(places->viewport()->width()).arg(places->sizeHintForColumn(0))));
        QVERIFY(saveScreenshot(dialog, QStringLiteral("filesoperator_sendpicker")));
        dialog->reject();
    });
    p.page.import_Button_Clicked();
    QCOMPARE(watcher.shown(), QStringList {"FilePickerDialog"});
    QCOMPARE(watcher.pending(), 0);
}

void TestFilesOperatorWidget::sendTooLarge()
{
    PageFixture p;
    FakePrinter printer;
    QVERIFY(printer.start());
    p.page.setTransferPort(printer.files()->port());
    QFile big(p.f.wd.filePath("big.ttf"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(52428801)); // one byte over, sparse
    big.close();
    p.choose.answer = QStringList {p.file("a.ttf", "a"), big.fileName(), p.file("c.ttf", "c")};
    p.linkUp = true;
    p.answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.page.import_Button, Qt::LeftButton);
    QCOMPARE(p.answers.boxes().size(), 1);
    const MessageBox::Request box = p.answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("发送文件"));
    QCOMPARE(box.text, QStringLiteral("文件不能大于50M:\n") + big.fileName());
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(printer.files()->connectionCount(), 0);
}

// The link goes down while the picker is open: the files, one exactly at
// the limit, pass the size check and are refused for the link, in a box
// with the page's title.
void TestFilesOperatorWidget::sendAtTheLimitNeedsTheLink()
{
    PageFixture p;
    FakePrinter printer;
    QVERIFY(printer.start());
    p.page.setTransferPort(printer.files()->port());
    QFile limit(p.f.wd.filePath("limit.csv"));
    QVERIFY(limit.open(QIODevice::WriteOnly) && limit.resize(52428800)); // exactly 50 MiB passes
    limit.close();
    p.page.updateTable(3);
    const QStringList picked {p.file("a.csv", "a"), limit.fileName()};
    p.linkUp = true;
    p.page.setFileChooser([&p, &picked](QWidget *, const QString &, const QString &, const QString &) {
        p.linkUp = false;
        return picked;
    });
    ModalDialogWatcher watcher; // the send dialog would fail the test
    p.answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.page.import_Button, Qt::LeftButton);
    QCOMPARE(p.answers.boxes().size(), 1);
    QCOMPARE(p.answers.boxes().first().title, QStringLiteral("喷码机数据库文件列表"));
    QCOMPARE(p.answers.boxes().first().text, kNoLink);
    QCOMPARE(watcher.shown(), QStringList());
    QCOMPARE(printer.files()->connectionCount(), 0);
}

void TestFilesOperatorWidget::sendToThePrinter()
{
    PageFixture p;
    LinkedPrinter printer(p.page);
    QVERIFY2(printer.connectLink(), qPrintable(printer.printer.errorString()));
    QCOMPARE(CommUI::hostIp(), QStringLiteral("127.0.0.1"));
    const QByteArray second = patternBytes(30000, 3);
    p.choose.answer = QStringList {p.file("fonts/z.ttf", "zz"), p.file("fonts/a.otf", second)};
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *d) {
        QTRY_COMPARE(labelText(d), kAllSent);
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.import_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesSendingDialog"}));
    const QList<FakeSentFile> sent = printer.peer()->sentFiles();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).name, QStringLiteral("z.ttf"));
    QCOMPARE(sent.at(0).bytes, QByteArray("zz"));
    QCOMPARE(sent.at(1).name, QStringLiteral("a.otf"));
    QCOMPARE(sent.at(1).bytes, second);
    QCOMPARE(p.answers.boxes().size(), 0);
}

void TestFilesOperatorWidget::fetch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("data file") << 3 << "dataList" << "d.csv" << "config/datafile/d.csv";
    QTest::newRow("report") << 4 << "reportList" << "r.csv" << "config/report/r.csv";
}

void TestFilesOperatorWidget::fetch()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    PageFixture p;
    LinkedPrinter printer(p.page);
    QVERIFY2(printer.connectLink(), qPrintable(printer.printer.errorString()));
    const QByteArray bytes = "day,count\n1,20\n";
    printer.peer()->setFile(name, bytes);
    printer.peer()->setFile("other.csv", "no");
    feedList(key, {{"other.csv", 1}, {name, 1}});
    p.page.updateTable(kind);
    p.tick(1);
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *d) {
        QTRY_COMPARE(labelText(d), kAllIn);
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog"}));
    QCOMPARE(printer.peer()->requests(), QStringList({name}));
    QCOMPARE(p.f.wd.readFile(stored), bytes);
}

void TestFilesOperatorWidget::fetchWithoutTick()
{
    PageFixture p;
    feedList("dataList", {{"d.csv", 1}});
    p.page.updateTable(3);
    ModalDialogWatcher watcher; // a dialog would fail the test
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList());
}

void TestFilesOperatorWidget::fetchWithTheLinkDown()
{
    PageFixture p;
    FakePrinter printer;
    QVERIFY(printer.start());
    p.page.setTransferPort(printer.files()->port());
    feedList("reportList", {{"r.csv", 1}});
    p.page.updateTable(4);
    p.tick(0);
    // The dialog opens all the same and says there is no printer.
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *d) {
        QCOMPARE(labelText(d), kNoLink);
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog"}));
    QCOMPARE(printer.files()->connectionCount(), 0);
    QVERIFY(!QFile::exists("config/report/r.csv"));
}

void TestFilesOperatorWidget::fetchRefusesANameThatCannotBeStored()
{
    PageFixture p;
    LinkedPrinter printer(p.page);
    QVERIFY2(printer.connectLink(), qPrintable(printer.printer.errorString()));
    // The printer lists a data file whose extension is in another case: no
    // folder takes it, so it is neither asked for nor stored.
    const QString name = QStringLiteral("D.CSV");
    printer.peer()->setFile(name, "upper");
    feedList("dataList", {{name, 5}});
    p.page.updateTable(3);
    p.tick(0);
    ModalDialogWatcher watcher;
    watcher.onNext([name](QDialog *d) {
        QTRY_COMPARE(fetchView(d), QStringLiteral("接收结束，有文件未接收\n") + name + QStringLiteral(" 文件无法保存"));
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog"}));
    QCOMPARE(printer.peer()->requests(), QStringList());
    QCOMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray>()));
}

// A data file listed larger than the program reads is not asked for; the
// files after it are, and the page tells of those it stored, not of the
// first names ticked.
void TestFilesOperatorWidget::fetchPassesOverAFileTooLargeToRead()
{
    PageFixture p;
    LinkedPrinter printer(p.page);
    QVERIFY2(printer.connectLink(), qPrintable(printer.printer.errorString()));
    const int over = int(FileKinds::kMaxDataFileBytes) + 1;
    printer.peer()->setFile("big.csv", QByteArray(over, ','));
    printer.peer()->setFile("a.csv", "1,2\n");
    printer.peer()->setFile("b.csv", "3,4\n");
    // In KiB, a part KiB counted whole.
    feedList("dataList", {{"big.csv", over / 1024 + 1}, {"a.csv", 1}, {"b.csv", 1}});
    p.page.updateTable(3);
    for (int row = 0; row < 3; ++row)
        p.tick(row);
    QSignalSpy told(&p.page, &FilesOperatorWidget::dataFilesFetched);
    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *d) {
        QTRY_COMPARE(fetchView(d), QStringLiteral("接收结束，有文件未接收\nbig.csv 文件过大，未接收（上限4 MiB）\n"
                                                  "a.csv 已接收\nb.csv 已接收"));
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog"}));
    QCOMPARE(printer.peer()->requests(), (QStringList {"a.csv", "b.csv"}));
    QCOMPARE(filesBelow("config/datafile"), (QMap<QString, QByteArray> {{"a.csv", "1,2\n"}, {"b.csv", "3,4\n"}}));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toStringList(), (QStringList {"a.csv", "b.csv"}));
}

// The printer link goes down while a report comes: the fetch ends there and
// says so, nothing of the report is stored.
void TestFilesOperatorWidget::fetchEndsWithTheLink()
{
    PageFixture p;
    LinkedPrinter printer(p.page);
    QVERIFY2(printer.connectLink(), qPrintable(printer.printer.errorString()));
    printer.peer()->setFile("r.csv", QByteArray(5000, ','));
    printer.peer()->setFile("s.csv", "1,2\n");
    FakeFileAnswer stalled;
    stalled.stallAfterContent = 1000;
    printer.peer()->queueAnswer(stalled);
    feedList("reportList", {{"r.csv", 5}, {"s.csv", 1}});
    p.page.updateTable(4);
    p.tick(0);
    p.tick(1);
    ModalDialogWatcher watcher;
    QString shown;
    watcher.onNext([&](QDialog *d) {
        QTRY_COMPARE(progressBar(d)->value(), 1000);
        printer.link->disConnect();
        QTRY_COMPARE(labelText(d), QStringLiteral("连接已断开，传输未完成"));
        shown = labelText(d);
        ModalDialogWatcher::pressButton(d);
    });
    QTest::mouseClick(p.page.export_Button, Qt::LeftButton);
    QCOMPARE(watcher.shown(), QStringList({"FilesAskDialog"}));
    QCOMPARE(shown, QStringLiteral("连接已断开，传输未完成"));
    QCOMPARE(printer.peer()->requests(), QStringList {"r.csv"});
    QTRY_COMPARE(filesBelow("config/report"), (QMap<QString, QByteArray>()));
}

void TestFilesOperatorWidget::select_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("chosen"); // empty: a box
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << QList<int> {1} << "x.msg" << "";
    QTest::newRow("two") << QList<int> {0, 2} << "" << kTooMany;
    QTest::newRow("none") << QList<int> {} << "" << kNoneChosen;
    QTest::newRow("empty table") << QList<int> {-1} << "" << kNoneChosen;
}

void TestFilesOperatorWidget::select()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    PageFixture p;
    QFile::remove("config/mesg/new0.msg");
    if (ticked != QList<int> {-1}) {
        for (const char *name : {"a.msg", "x.msg", "z.msg"})
            p.file(QStringLiteral("config/mesg/") + name, "{}");
    }
    p.page.updateTable(0);
    for (int row : ticked) {
        if (row >= 0)
            p.tick(row);
    }
    QSignalSpy chosenNames(&p.page, &FilesOperatorWidget::selectFileName);
    if (!text.isEmpty())
        p.answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.page.select_Button, Qt::LeftButton);
    if (chosen.isEmpty()) {
        QCOMPARE(chosenNames.size(), 0);
        QCOMPARE(p.answers.boxes().size(), 1);
        QCOMPARE(p.answers.boxes().first().title, QStringLiteral("文件选择"));
        QCOMPARE(p.answers.boxes().first().text, text);
    } else {
        QCOMPARE(chosenNames.size(), 1);
        QCOMPARE(chosenNames.at(0).at(0).toString(), chosen);
        QCOMPARE(p.answers.boxes().size(), 0);
    }
}

void TestFilesOperatorWidget::screenshots_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("messages") << 0;
    QTest::newRow("data files") << 3;
}

void TestFilesOperatorWidget::screenshots()
{
    QFETCH(int, kind);
    PageFixture p;
    QFile::remove("config/mesg/new0.msg");
    p.file("config/mesg/早班.msg", "{}");
    p.file("config/mesg/label.msg", QByteArray(2048, 'x'));
    feedList("dataList", {{"批次.csv", 12}, {"codes.txt", 4096}});
    p.page.updateTable(kind);
    p.tick(1);
    p.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.page, kPatienceMs));

    // The title centred above the table, the table between the margins and
    // above the buttons, its check boxes in the last column.
    const QRect title = p.page.title_Label->geometry();
    QCOMPARE(title.left(), 10);
    QCOMPARE(title.right(), 789);
    QCOMPARE(p.page.title_Label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QRect table = p.table()->geometry();
    QCOMPARE(table.left(), 10);
    QCOMPARE(table.right(), 789);
    QCOMPARE(table.top(), title.bottom() + 1);
    QCOMPARE(table.bottom(), 421 - 60);
    QVERIFY(table.bottom() < 364);
    QCOMPARE(p.table()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QRect box = rowCheckBox(p.table(), row)->geometry();
        QCOMPARE(box.left(), p.table()->columnViewportPosition(3));
    }
    const QImage shot = p.page.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 422));
    QVERIFY(saveScreenshot(shot, QStringLiteral("filesoperator_kind%1").arg(kind)));
}

MARKHOST_TEST_MAIN(TestFilesOperatorWidget)
#include "tst_filesoperatorwidget.moc"
