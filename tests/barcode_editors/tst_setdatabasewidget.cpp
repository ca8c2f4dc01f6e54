// The data-file element panel: its two pages, loading from the data-file
// record and the printer's list, choosing a data file (with the checks of
// its local copy), the row checks, storing with "更新", the element's
// column, length and character set, and the delayed fetch of data files
// the printer holds and the host lacks: within the bound of the connection's
// fetches, and none larger than the program reads.
#include "TestMain.h"

#include "DataFileFixture.h"
#include "EventLogLines.h"
#include "FakeFilePeer.h"
#include "FolderFault.h"
#include "ModalDialogWatcher.h"
#include "PassTimers.h"
#include "Patience.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "StackedMarks.h"
#include "TypedKeys.h"
#include "barcode_editors/DataFilePage.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/ParentEditModule.h"
#include "files/DialogFileFetcher.h"
#include "message/ComDataBaseModule.h"
#include "model/FileKinds.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTextCodec>

#include <functional>
#include <memory>

namespace {

// A database element on column 1 (the second field), held by the panel.
class Fixture : public DataFileFixture<SetDatabaseWidget>
{
public:
    Fixture()
    {
        element = addElement(ComParentModule::DatabaseType);
        model()->setColumn(1);
        page.setEditModule(element);
    }
    ComDataBaseModule *model() const { return qobject_cast<ComDataBaseModule *>(element->module()); }

    ParentEditModule *element = nullptr;
};

// Records every fetch the file list asks for, on a link whose state the
// test sets.
struct FetchRecorder
{
    explicit FetchRecorder(DevFileList *list)
    {
        list->setPrinterLink([this] { return QStringLiteral("127.0.0.1"); }, [this] { return connected; });
        list->setFileFetcher(
            [this](const QString &ip, const QList<FileEntry> &files, int reportMode, const FetchBound &) {
                calls.append({ip, fileNames(files), reportMode});
                return FetchOutcome();
            });
    }
    struct Call
    {
        QString ip;
        QStringList names;
        int reportMode;
    };
    bool connected = false;
    QList<Call> calls;
};

// The panel's fetch through the real fetch dialog, from a file peer on
// loopback, with the printer link to the fake printer there, wired to the
// hub as the program wires it. The printer's data-file list is reported
// while the link is down, so that only the panel fetches.
struct PanelFetch
{
    explicit PanelFetch(DevParam *hub)
        : link(hub)
        , m_hub(hub)
    {
        listening = peer.listen(QHostAddress::LocalHost) && link.started();
        hub->fileList()->setFileFetcher(dialogFileFetcher(link.link.get(), peer.port()));
    }
    // The printer lists count data files, prefix and a number, each at
    // listedSize (KiB); the peer serves each with size bytes of lines. Then
    // the link is up. False when the list's own fetch did not pass or the
    // link did not come up.
    bool listAndConnect(const QString &prefix, int count, int size, int listedSize)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("%1%2.csv").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
            peer.setFile(name, QByteArray("1,2\n").repeated(size / 4));
            list.append(QJsonObject {{"name", name}, {"size", listedSize}});
        }
        m_hub->fromJson({{"FileList", QJsonObject {{"dataList", list}}}});
        m_hub->clearPendingChanges();
        return passTimers(DevFileList::DefaultFetchDelayMs) && link.connect();
    }
    // The data files in the folder whose names start with the prefix.
    static QStringList stored(const QString &prefix)
    {
        return QDir(ComDatabase::dataDir()).entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    }

    // Opens the panel's data page (a load), whose fetch opens one dialog:
    // waits until it shows text starting with label, then closes it.
    static void openPanel(Fixture &f, const QString &label)
    {
        ModalDialogWatcher watcher;
        watcher.onNext([label](QDialog *d) {
            QTRY_VERIFY(ModalDialogWatcher::showsText(d, label));
            ModalDialogWatcher::pressButton(d);
        });
        f.page.setParam();
        QTRY_COMPARE(watcher.shown(), QStringList {"FilesAskDialog"});
        QTRY_COMPARE(watcher.pending(), 0);
    }

    QuietLink link;
    FakeFilePeer peer;
    bool listening = false;

private:
    DevParam *m_hub = nullptr;
};

} // namespace

class TestSetDatabaseWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages();
    void loadWithTheRecordsFile();
    void loadWithoutIt();
    void chooseFails_data();
    void chooseFails();
    void chooseTheLargestFile();
    void chooseFile_data();
    void chooseFile();
    void chooseTheCurrentFileAgain();
    void rowChecks_data();
    void rowChecks();
    void rowsTypedPastAnInt_data();
    void rowsTypedPastAnInt();
    void checksWithoutFile();
    void updateWithoutFile();
    void folderMadeWithoutLink();
    void repeats();
    void update();
    void updateNeverStoresANegativeRow();
    void column();
    void length();
    void charset();
    void noElement();
    void fetchMissingFiles();
    void noFetchWhileDown();
    void destroyedBeforeTheFetch();
    void fetchRefusesFilesTooLargeToRead();
    void chooseAFileTheFetchRefused_data();
    void chooseAFileTheFetchRefused();
    void tooLargeToldOncePerConnection();
    void fetchWithinTheConnectionsBound();
    void screenshots();
};

void TestSetDatabaseWidget::pages()
{
    Fixture f;
    f.page.show();
    QCOMPARE(f.page.panelType(), 7);
    QCOMPARE(f.box("file_ComboBox")->size(), QSize(240, 30));
    for (const char *name : {"cColumn_ComboBox", "charset_ComboBox", "rePrint_ComboBox"})
        QCOMPARE(f.box(name)->size(), QSize(120, 30));
    QCOMPARE(Fixture::itemTexts(f.box("charset_ComboBox")), (QStringList {"ascii", "unicode"}));
    QCOMPARE(Fixture::itemTexts(f.box("rePrint_ComboBox")), (QStringList {"否", "是"}));
    // Every digit typed stays.
    QCOMPARE(f.edit("length_LineEdit")->maxLength(), 32767);
    for (const char *name : {"cRow_LineEdit", "bRow_LineEdit", "eRow_LineEdit", "reCount_LineEdit"})
        QCOMPARE(f.edit(name)->maxLength(), 32767);

    const QList<QWidget *> elementPage {f.box("cColumn_ComboBox"), f.edit("length_LineEdit"),
                                        f.box("charset_ComboBox"), f.edit("x_LineEdit"),
                                        f.box("family_ComboBox"), f.button("return_Button"),
                                        f.button("enter_Button"), f.button("delete_Button"),
                                        f.button("other_Button")};
    const QList<QWidget *> dataPage {f.box("file_ComboBox"), f.edit("cRow_LineEdit"), f.label("rowCount_Label"),
                                     f.edit("bRow_LineEdit"), f.edit("reCount_LineEdit"),
                                     f.label("columnCount_Label"), f.edit("eRow_LineEdit"),
                                     f.box("rePrint_ComboBox"), f.button("return_2_Button"),
                                     f.button("update_Button")};
    // Any page but 0 and 1 leaves the page as it is.
    const QList<QPair<int, bool>> steps {{0, false}, {1, true}, {7, true}, {0, false}, {-1, false}};
    for (const auto &step : steps) {
        f.page.showPage(step.first);
        const bool data = step.second;
        QCOMPARE(f.page.isDataPageShown(), data);
        for (QWidget *w : elementPage)
            QCOMPARE(w->isVisible(), !data);
        for (QWidget *w : dataPage)
            QCOMPARE(w->isVisible(), data);
    }
    QCOMPARE(f.button("other_Button")->text(), QStringLiteral("数据\n参数"));
    QCOMPARE(f.button("other_Button")->geometry(), QRect(395, 177, 114, 54));
    QCOMPARE(f.button("return_2_Button")->geometry(), QRect(53, 177, 114, 54));
    QCOMPARE(f.button("update_Button")->geometry(), QRect(167, 177, 114, 54));
    QCOMPARE(f.button("update_Button")->text(), QStringLiteral("更新"));
    QVERIFY(!f.button("copy_Button"));

    f.click("other_Button");
    QVERIFY(f.page.isDataPageShown());
    f.click("return_2_Button");
    QVERIFY(!f.page.isDataPageShown());
    // A load opens the element page.
    f.click("other_Button");
    f.page.setParam();
    QVERIFY(!f.page.isDataPageShown());
}

void TestSetDatabaseWidget::loadWithTheRecordsFile()
{
    Fixture f;
    f.model()->setLength(9);
    f.model()->setCharSet(1);
    f.usePeople();
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")),
             (QStringList {"people.csv", "tabs.txt", "sheet.xlsx", "one.csv", "empty.csv", "gone.csv"}));
    QCOMPARE(f.box("file_ComboBox")->currentText(), QStringLiteral("people.csv"));
    QCOMPARE(f.rows(), (QStringList {"6", "3", "11", "4", "12", "3"}));
    QCOMPARE(f.box("rePrint_ComboBox")->currentIndex(), 0);
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), (QStringList {"1", "2", "3"}));
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), 1);
    QCOMPARE(f.edit("length_LineEdit")->text(), QStringLiteral("9"));
    QCOMPARE(f.box("charset_ComboBox")->currentIndex(), 1);

    // A column past the file's: no item current.
    f.model()->setColumn(5);
    f.replyDatabase({{"isLoop", true}});
    f.page.setParam();
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), -1);
    QCOMPARE(f.box("rePrint_ComboBox")->currentIndex(), 1);
    // Loading stores nothing.
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetDatabaseWidget::loadWithoutIt()
{
    Fixture f;
    f.usePeople();
    // The printer no longer reports the record's file.
    f.reportFiles({"tabs.txt", "sheet.xlsx"});
    f.page.setParam();
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")), (QStringList {"", "tabs.txt", "sheet.xlsx"}));
    QCOMPARE(f.box("file_ComboBox")->currentIndex(), 0);
    // Repeats and loop keep what they showed.
    QCOMPARE(f.rows(), (QStringList {"1", "1", "1", "4", "0", "0"}));
    QCOMPARE(f.box("cColumn_ComboBox")->count(), 0);

    // Names that are no plain file name never enter the choice.
    f.reportFiles({"a.csv", "../c.csv", "/etc/passwd.csv", "d:e.csv", "b.txt"});
    f.page.setParam();
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")), (QStringList {"", "a.csv", "b.txt"}));

    // No printer ever reported: only the empty item.
    f.reportFiles({});
    f.page.setParam();
    QCOMPARE(Fixture::itemTexts(f.box("file_ComboBox")), QStringList {""});
}

// Data files are read in the locale's codec, UTF-8 as the program sets it,
// whatever the machine running the tests is set to.
void TestSetDatabaseWidget::initTestCase()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestSetDatabaseWidget::chooseFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("no local copy") << "gone.csv" << "文件打开失败:文件空";
    QTest::newRow("one line") << "one.csv" << "文件打开失败:4";
    QTest::newRow("empty") << "empty.csv" << "文件打开失败:4";
    QTest::newRow("one byte beyond 4 MiB") << "big.csv" << "文件打开失败:文件过大";
    // Why it did not open, in words.
    QTest::newRow("a file it may not read") << "locked.csv" << "文件打开失败:没有权限";
    // Each run of marks ended by a word joiner, all on one letter.
    QTest::newRow("marks stacked on a letter of a cell")
        << "marks.csv" << "文件打开失败:文本组合符号过多，一个字符上最多叠加30个";
    // 2000 variation selectors on one letter of a cell; a cell one longer
    // than a text may be, after cells as long as may be.
    QTest::newRow("a letter of a cell under 2000 selectors")
        << "selectors.csv" << "文件打开失败:文本不可见字符过多，一个字符上最多带60个组合符号和不可见字符";
    QTest::newRow("a cell past what a text may hold")
        << "spread.csv" << "文件打开失败:文本过长，最多10240个字符";
}

void TestSetDatabaseWidget::chooseFails()
{
    QFETCH(QString, file);
    QFETCH(QString, text);

    Fixture f;
    Fixture::writeFile("big.csv", QByteArray(4 * 1024 * 1024 + 1, 'x').replace(0, 2, "a\n"));
    Fixture::writeFile("marks.csv", QString("lot,code\nA1001," + StackedMarks::runs(QChar(0x2060)) + "\n").toUtf8());
    Fixture::writeFile("selectors.csv",
                       QString("lot,code\nA1001," + StackedMarks::variationSelectors(2000) + "\n").toUtf8());
    const QString full = StackedMarks::longestSpread();
    Fixture::writeFile("spread.csv", QString("lot,code\nA1001," + full + "," + full + "\nB2002," + full + "b\n").toUtf8());
    Fixture::writeFile("locked.csv", "lot,code\nA1001,7\n");
    f.reportFiles({"people.csv", "one.csv", "empty.csv", "gone.csv", "big.csv", "marks.csv", "selectors.csv",
                   "spread.csv", "locked.csv"});
    f.page.setParam();
    f.setRows("2", "2", "5");

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Cancel);
    {
        std::unique_ptr<FolderFault> locked;
        if (file == QLatin1String("locked.csv")) {
            locked = std::make_unique<FolderFault>(ComDatabase::dataDir(), FolderFault::Kind::NoPermission);
            if (!locked->isHeld())
                QSKIP(qPrintable(locked->whyNot()));
            QVERIFY(locked->unreadable(ComDatabase::dataDir() + QStringLiteral("/locked.csv")));
        }
        Fixture::activate(f.box("file_ComboBox"), file);
    }
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().constFirst();
    QCOMPARE(box.kind, MessageBox::Kind::Critical);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Cancel));
    // The empty item is chosen again, nothing corrected or stored.
    QCOMPARE(f.box("file_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.rows(), (QStringList {"2", "2", "5", "0", "0", "0"}));
    QCOMPARE(f.model()->column(), 1);
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetDatabaseWidget::chooseTheLargestFile()
{
    Fixture f;
    // Exactly 4 MiB in lines of 1024 bytes of two fields.
    QByteArray line(1023, 'y');
    line[10] = ',';
    line += '\n';
    QByteArray big;
    for (int i = 0; i < 4096; ++i)
        big += line;
    QCOMPARE(big.size(), 4 * 1024 * 1024);
    Fixture::writeFile("big.csv", big);
    f.reportFiles({"big.csv"});
    f.page.setParam();
    MessageBoxAnswerer answers;
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("big.csv"));
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.label("rowCount_Label")->text(), QStringLiteral("4096"));
    QCOMPARE(f.label("columnCount_Label")->text(), QStringLiteral("2"));
}

void TestSetDatabaseWidget::chooseFile_data()
{
    QTest::addColumn<QString>("file");
    // Current, start and end before the choice; then the six of rows().
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("csv, rows inside") << "people.csv" << QStringList {"2", "1", "5"}
                                      << QStringList {"2", "1", "5", "0", "12", "3"} << QStringList {"1", "2", "3"};
    QTest::newRow("txt, end beyond") << "tabs.txt" << QStringList {"3", "2", "9"}
                                     << QStringList {"3", "2", "4", "0", "4", "2"} << QStringList {"1", "2"};
    QTest::newRow("txt, all beyond") << "tabs.txt" << QStringList {"8", "6", "9"}
                                     << QStringList {"1", "1", "4", "0", "4", "2"} << QStringList {"1", "2"};
    QTest::newRow("txt, current beyond") << "tabs.txt" << QStringList {"8", "3", "9"}
                                         << QStringList {"3", "3", "4", "0", "4", "2"} << QStringList {"1", "2"};
    QTest::newRow("xlsx: lines, no columns") << "sheet.xlsx" << QStringList {"2", "1", "3"}
                                             << QStringList {"2", "1", "3", "0", "5", "0"} << QStringList();
}

void TestSetDatabaseWidget::chooseFile()
{
    QFETCH(QString, file);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, columns);

    Fixture f;
    f.page.setParam();
    f.setRows(before.at(0), before.at(1), before.at(2));
    QSignalSpy redraws(f.element, &ParentEditModule::updatedPixmap);
    MessageBoxAnswerer answers;
    Fixture::activate(f.box("file_ComboBox"), file);
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.rows(), after);
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), columns);
    // The first column is the element's now (none without columns); the
    // file itself waits for "更新".
    QCOMPARE(f.model()->column(), columns.isEmpty() ? -1 : 0);
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), columns.isEmpty() ? -1 : 0);
    QCOMPARE(redraws.count(), 1);
    QCOMPARE(f.database()->fileName(), QString());
    QVERIFY(!f.request().contains("fileName"));
}

void TestSetDatabaseWidget::chooseTheCurrentFileAgain()
{
    Fixture f;
    f.usePeople();
    f.setRows("11", "3", "12");
    // Cancel: nothing at all.
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Cancel);
        Fixture::activate(f.box("file_ComboBox"), QStringLiteral("people.csv"));
        QCOMPARE(answers.boxes().size(), 1);
        const MessageBox::Request box = answers.boxes().constFirst();
        QCOMPARE(box.kind, MessageBox::Kind::Question);
        QCOMPARE(box.text, QStringLiteral("是否重新加载当前数据文件？"));
        QCOMPARE(box.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.defaultButton, QDialogButtonBox::Cancel);
    }
    QCOMPARE(f.rows(), (QStringList {"11", "3", "12", "4", "12", "3"}));
    QCOMPARE(f.model()->column(), 1);

    // The file shrank meanwhile; Ok checks it again and fits the rows.
    QByteArray seven;
    for (int row = 1; row <= 7; ++row)
        seven += QStringLiteral("r%1c1,r%1c2\n").arg(row).toUtf8();
    Fixture::writeFile("people.csv", seven);
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        Fixture::activate(f.box("file_ComboBox"), QStringLiteral("people.csv"));
        QCOMPARE(answers.boxes().size(), 1);
    }
    QCOMPARE(f.rows(), (QStringList {"3", "3", "7", "4", "7", "2"}));
    QCOMPARE(f.model()->column(), 0);
}

void TestSetDatabaseWidget::rowChecks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("typed");  // current, start, end
    QTest::addColumn<QStringList>("shown");  // current, start, end
    QTest::addColumn<QString>("warning");

    QTest::newRow("start above the end") << "bRow_LineEdit" << QStringList {"7", "10", "5"}
                                         << QStringList {"5", "5", "5"} << "起始行不能大于结束行";
    QTest::newRow("current below the start") << "cRow_LineEdit" << QStringList {"1", "3", "9"}
                                             << QStringList {"3", "3", "9"} << "当前行不能小于起始行";
    QTest::newRow("current above the end") << "cRow_LineEdit" << QStringList {"10", "3", "9"}
                                           << QStringList {"9", "3", "9"} << "当前行不能大于结束行";
    QTest::newRow("end below the start") << "eRow_LineEdit" << QStringList {"5", "4", "2"}
                                         << QStringList {"4", "4", "4"} << "结束行不能小于起始行.";
    QTest::newRow("end above the rows") << "eRow_LineEdit" << QStringList {"5", "4", "13"}
                                        << QStringList {"5", "4", "12"} << "结束行不能大于总行数.";
    QTest::newRow("end inside") << "eRow_LineEdit" << QStringList {"5", "4", "12"}
                                << QStringList {"5", "4", "12"} << "";
}

void TestSetDatabaseWidget::rowChecks()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, warning);

    Fixture f;
    f.usePeople();
    f.click("other_Button");
    f.setRows(typed.at(0), typed.at(1), typed.at(2));
    MessageBoxAnswerer answers;
    if (!warning.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    // The entry checked is the one typed into.
    const int typedInto = QStringList {"cRow_LineEdit", "bRow_LineEdit", "eRow_LineEdit"}.indexOf(entry);
    Fixture::confirm(f.edit(qPrintable(entry)), typed.at(typedInto));
    QCOMPARE(Fixture::texts(answers.boxes()), warning.isEmpty() ? QStringList() : QStringList {warning});
    QVERIFY(Fixture::allWarnings(answers.boxes()));
    QCOMPARE(f.rows().mid(0, 3), shown);
    // Checks store nothing.
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetDatabaseWidget::rowsTypedPastAnInt_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish"); // Confirm: "更新" while still typed
    QTest::addColumn<QStringList>("shown");        // current, start, end, repeats once finished
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QJsonObject>("stored");

    using Finish = TypedKeys::Finish;
    // An integer validator refused an eleventh digit; ten read as 0, so an
    // end below the start, a current row of 0 inside the rows.
    QTest::newRow("end, focus leaves") << "eRow_LineEdit" << "99999999999" << Finish::FocusLeaves
                                       << QStringList {"6", "3", "12", "4"} << "结束行不能大于总行数."
                                       << QJsonObject {{"endRow", 11}};
    QTest::newRow("current, focus leaves") << "cRow_LineEdit" << "-99999999999" << Finish::FocusLeaves
                                           << QStringList {"3", "3", "11", "4"} << "当前行不能小于起始行"
                                           << QJsonObject {{"currentRow", 2}};
    QTest::newRow("repeats, Return") << "reCount_LineEdit" << "99999999999" << Finish::Return
                                     << QStringList {"6", "3", "11", "2147483647"} << ""
                                     << QJsonObject {{"repeats", 2147483647}};
    QTest::newRow("repeats, 更新") << "reCount_LineEdit" << "12345678901234" << Finish::Confirm
                                   << QStringList {"6", "3", "11", "2147483647"} << ""
                                   << QJsonObject {{"repeats", 2147483647}};
}

// The row entries take every digit typed; a number beyond an int is held at
// its end, where the rows' own checks and "更新" take it.
void TestSetDatabaseWidget::rowsTypedPastAnInt()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QStringList, shown);
    QFETCH(QString, warning);
    QFETCH(QJsonObject, stored);

    Fixture f;
    f.usePeople();
    f.page.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.page, kPatienceMs));
    f.click("other_Button");
    VirLineEdit *edit = f.edit(qPrintable(entry));
    QVERIFY(TypedKeys::type(edit, typed));
    MessageBoxAnswerer answers;
    if (!warning.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QVERIFY(TypedKeys::finish(edit, finish, &f.page));
    QCOMPARE(Fixture::texts(answers.boxes()), warning.isEmpty() ? QStringList() : QStringList {warning});
    f.click("update_Button");
    QCOMPARE(f.rows().mid(0, 4), shown);
    QCOMPARE(f.request(), stored);
}

// Without a data file every check refuses. The entries confirm each number
// typed, and say why once per load; the loop and the column, which the
// user chooses, say it each time.
void TestSetDatabaseWidget::checksWithoutFile()
{
    Fixture f;
    f.page.setParam();
    f.setRows("3", "9", "2");
    f.edit("reCount_LineEdit")->setText(QStringLiteral("-3"));
    const QList<std::function<void()>> entries {
        [&f] { Fixture::confirm(f.edit("cRow_LineEdit"), QStringLiteral("3")); },
        [&f] { Fixture::confirm(f.edit("bRow_LineEdit"), QStringLiteral("9")); },
        [&f] { Fixture::confirm(f.edit("eRow_LineEdit"), QStringLiteral("2")); },
        [&f] { Fixture::confirm(f.edit("reCount_LineEdit"), QStringLiteral("-3")); },
    };
    const QList<std::function<void()>> choices {
        [&f] { Fixture::activate(f.box("rePrint_ComboBox"), QStringLiteral("是")); },
        [&f] { emit f.box("cColumn_ComboBox")->activated(0); },
    };
    // The boxes the calls show, as many as expected answered.
    const auto boxesOf = [](const QList<std::function<void()>> &calls, int expected) {
        MessageBoxAnswerer answers;
        for (int i = 0; i < expected; ++i)
            answers.press(QDialogButtonBox::Ok);
        for (const auto &call : calls)
            call();
        return answers.boxes();
    };
    for (int round = 0; round < 2; ++round) {
        const QList<MessageBox::Request> told = boxesOf(entries + entries, 1);
        QCOMPARE(Fixture::texts(told), QStringList {"数据库未打开"});
        QVERIFY(Fixture::allWarnings(told));
        const QList<MessageBox::Request> chosen = boxesOf(choices + choices, 4);
        const QString notOpen = QStringLiteral("数据库未打开");
        QCOMPARE(Fixture::texts(chosen), (QStringList {notOpen, notOpen, notOpen, notOpen}));
        QVERIFY(Fixture::allWarnings(chosen));
        // Loading the page again says it again, once.
        f.page.setParam();
        f.setRows("3", "9", "2");
        f.edit("reCount_LineEdit")->setText(QStringLiteral("-3"));
    }
    QCOMPARE(f.rows(), (QStringList {"3", "9", "2", "-3", "0", "0"}));
    QCOMPARE(f.model()->column(), 1);
}

// "更新" without a data file stores and sends nothing, and says why each
// time it is pressed.
void TestSetDatabaseWidget::updateWithoutFile()
{
    Fixture f;
    f.usePeople();
    f.reportFiles({"tabs.txt"});
    f.page.setParam();
    f.click("other_Button");
    QCOMPARE(f.box("file_ComboBox")->currentText(), QString());
    f.setRows("9", "1", "3");
    QSignalSpy redraws(f.element, &ParentEditModule::updatedPixmap);
    for (int press = 1; press <= 2; ++press) {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        f.click("update_Button");
        QCOMPARE(Fixture::texts(answers.boxes()), QStringList {"数据库未打开"});
        QVERIFY(Fixture::allWarnings(answers.boxes()));
    }
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.database()->fileName(), QStringLiteral("people.csv"));
    QCOMPARE(redraws.count(), 0);
    QCOMPARE(f.rows().mid(0, 3), (QStringList {"9", "1", "3"}));
    QVERIFY(f.page.isDataPageShown());
}

// The local copies' folder is there once the page is loaded, with the
// printer connected or not.
void TestSetDatabaseWidget::folderMadeWithoutLink()
{
    Fixture f;
    FetchRecorder fetches(f.hub->fileList());
    QVERIFY(QDir(ComDatabase::dataDir()).removeRecursively());
    f.page.setParam();
    QVERIFY(QFileInfo(ComDatabase::dataDir()).isDir());
    QVERIFY(QDir(ComDatabase::dataDir()).removeRecursively());
    fetches.connected = true;
    f.page.setParam();
    QVERIFY(QFileInfo(ComDatabase::dataDir()).isDir());
}

void TestSetDatabaseWidget::repeats()
{
    Fixture f;
    f.usePeople();
    Fixture::confirm(f.edit("reCount_LineEdit"), QStringLiteral("-3"));
    QCOMPARE(f.edit("reCount_LineEdit")->text(), QStringLiteral("0"));
    // Emptied: no number, refused by name; the count stays.
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        Fixture::confirm(f.edit("reCount_LineEdit"), QString());
        QCOMPARE(answers.boxes().size(), 1);
        QVERIFY(answers.boxes().at(0).text.endsWith(QStringLiteral("不能为空")));
    }
    QCOMPARE(f.edit("reCount_LineEdit")->text(), QStringLiteral("0"));
    Fixture::confirm(f.edit("reCount_LineEdit"), QStringLiteral("25"));
    QCOMPARE(f.edit("reCount_LineEdit")->text(), QStringLiteral("25"));
    QCOMPARE(f.request(), QJsonObject());
}

void TestSetDatabaseWidget::update()
{
    Fixture f;
    f.usePeople();
    f.click("other_Button");

    // Nothing edited: nothing to send.
    QSignalSpy redraws(f.element, &ParentEditModule::updatedPixmap);
    f.click("update_Button");
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(redraws.count(), 1);
    QVERIFY(f.page.isDataPageShown());

    // The end row and the loop: exactly those two keys.
    f.edit("eRow_LineEdit")->setText(QStringLiteral("12"));
    f.box("rePrint_ComboBox")->setCurrentIndex(1);
    f.click("update_Button");
    QCOMPARE(f.request(), (QJsonObject {{"endRow", 11}, {"isLoop", true}}));
    f.hub->clearPendingChanges();

    // Another file: its name, and the columns of "总列数" with the
    // element's column current.
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("tabs.txt"));
    f.model()->setColumn(1);
    f.setRows("2", "1", "4");
    f.click("update_Button");
    QCOMPARE(f.request(), (QJsonObject {{"fileName", "tabs.txt"}, {"endRow", 3}, {"startRow", 0},
                                        {"currentRow", 1}}));
    QCOMPARE(f.database()->fileName(), QStringLiteral("tabs.txt"));
    QCOMPARE(Fixture::itemTexts(f.box("cColumn_ComboBox")), (QStringList {"1", "2"}));
    QCOMPARE(f.box("cColumn_ComboBox")->currentIndex(), 1);
    // The element prints the new file's column in the new current row.
    QCOMPARE(f.model()->text(), QStringLiteral("d"));
}

void TestSetDatabaseWidget::updateNeverStoresANegativeRow()
{
    Fixture f;
    f.usePeople();
    f.setRows("", "0", "-4");
    f.edit("reCount_LineEdit")->setText(QStringLiteral("-2"));
    f.click("update_Button");
    QCOMPARE(f.request(), (QJsonObject {{"endRow", 0}, {"startRow", 0}, {"currentRow", 0}, {"repeats", 0}}));
    QCOMPARE(f.rows().mid(0, 4), (QStringList {"1", "1", "1", "0"}));

    // A file without a local copy counts 0 rows; the end row it brings
    // stores row 1, not -1.
    f.hub->clearPendingChanges();
    f.reportFiles({"gone.csv"});
    f.replyDatabase({{"fileName", "gone.csv"}, {"endRow", 6}});
    f.page.setParam();
    QCOMPARE(f.rows(), (QStringList {"1", "1", "7", "0", "0", "0"}));
    {
        MessageBoxAnswerer answers;
        // Finished with nothing typed: the row the file brought stays.
        f.edit("eRow_LineEdit")->setSelected(false);
        QCOMPARE(f.edit("eRow_LineEdit")->text(), QStringLiteral("7"));
        QVERIFY(answers.boxes().isEmpty());
        // Typed, it is checked.
        answers.press(QDialogButtonBox::Ok);
        Fixture::confirm(f.edit("eRow_LineEdit"), QStringLiteral("7"));
        QCOMPARE(Fixture::texts(answers.boxes()), QStringList {"结束行不能大于总行数."});
    }
    QCOMPARE(f.edit("eRow_LineEdit")->text(), QStringLiteral("0"));
    f.click("update_Button");
    QCOMPARE(f.request(), (QJsonObject {{"endRow", 0}}));
    QCOMPARE(f.edit("eRow_LineEdit")->text(), QStringLiteral("1"));
}

void TestSetDatabaseWidget::column()
{
    Fixture f;
    f.usePeople();
    QSignalSpy redraws(f.element, &ParentEditModule::updatedPixmap);
    Fixture::activate(f.box("cColumn_ComboBox"), QStringLiteral("3"));
    QCOMPARE(f.model()->column(), 2);
    QCOMPARE(redraws.count(), 1);
    // Row 6 (index 5) of people.csv, third field.
    QCOMPARE(f.model()->text(), QStringLiteral("r6c3"));
}

void TestSetDatabaseWidget::length()
{
    Fixture f;
    f.usePeople();
    Fixture::confirm(f.edit("length_LineEdit"), QStringLiteral("6"));
    const int six = f.model()->width();
    QVERIFY(six > 0);
    Fixture::confirm(f.edit("length_LineEdit"), QStringLiteral("0"));
    QCOMPARE(f.edit("length_LineEdit")->text(), QStringLiteral("1"));
    QCOMPARE(f.model()->length(), 1);
    QCOMPARE(f.model()->width() * 6, six);
    // Emptied: no number, refused by name; the length stays.
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        Fixture::confirm(f.edit("length_LineEdit"), QString());
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(f.edit("length_LineEdit")->text(), QStringLiteral("1"));
    }
    Fixture::confirm(f.edit("length_LineEdit"), QStringLiteral("-5"));
    QCOMPARE(f.model()->length(), 1);
    Fixture::confirm(f.edit("length_LineEdit"), QStringLiteral("120"));
    QCOMPARE(f.model()->length(), 120);

    // No element: a number typed is refused for want of one.
    f.page.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit("length_LineEdit"), QStringLiteral("9"));
    QCOMPARE(Fixture::texts(answers.boxes()), QStringList {"请您选择需要编辑的列项。"});
    QVERIFY(Fixture::allWarnings(answers.boxes()));
    // clearParam() ran.
    QCOMPARE(f.edit("length_LineEdit")->text(), QStringLiteral("6"));
    QCOMPARE(f.model()->length(), 120);
}

void TestSetDatabaseWidget::charset()
{
    Fixture f;
    f.usePeople();
    QSignalSpy redraws(f.element, &ParentEditModule::updatedPixmap);
    Fixture::activate(f.box("charset_ComboBox"), QStringLiteral("unicode"));
    QCOMPARE(f.model()->charSet(), 1);
    Fixture::activate(f.box("charset_ComboBox"), QStringLiteral("ascii"));
    QCOMPARE(f.model()->charSet(), 0);
    QCOMPARE(redraws.count(), 2);
}

void TestSetDatabaseWidget::noElement()
{
    Fixture f;
    f.usePeople();
    f.page.setEditModule(nullptr);
    SetDatabaseWidget *page = &f.page;
    QList<std::function<void()>> calls = Fixture::dataPageCalls(page);
    calls << [page] { page->charset_ComboBox_Activated(1); };
    calls << [page] { page->cColumn_ComboBox_Activated(0); };
    QVERIFY(f.eachRefusesClearingRows(calls));
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.model()->column(), 1);
    QCOMPARE(f.model()->charSet(), 0);
    // The page buttons switch without an element.
    f.click("other_Button");
    QVERIFY(f.page.isDataPageShown());
    f.click("return_2_Button");
    QVERIFY(!f.page.isDataPageShown());
    f.page.cColumn_LineEdit_VirEnter();
}

void TestSetDatabaseWidget::fetchMissingFiles()
{
    Fixture f;
    DevFileList *list = f.hub->fileList();
    FetchRecorder fetches(list);
    Fixture::writeFile("a.csv", "1,2\n3,4\n");
    // Reported while the link is down: the file list's own fetches (this
    // report's and the fixture's) pass without a call.
    f.reportFiles({"a.csv", "b.csv", "../c.csv"});
    QVERIFY(passTimers(DevFileList::DefaultFetchDelayMs));
    QCOMPARE(fetches.calls.size(), 0);

    fetches.connected = true;
    f.page.setParam();
    // A second load while one fetch is pending adds none.
    f.page.setParam();
    QVERIFY(f.page.findChild<DataFilePage *>()->isFetchPending());
    QCOMPARE(fetches.calls.size(), 0);
    QVERIFY(!Fixture::itemTexts(f.box("file_ComboBox")).contains(QStringLiteral("../c.csv")));
    QTRY_COMPARE(fetches.calls.size(), 1);
    QCOMPARE(fetches.calls.at(0).ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(fetches.calls.at(0).names, QStringList {"b.csv"});
    QCOMPARE(fetches.calls.at(0).reportMode, 0);
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(fetches.calls.size(), 1);

    // The file came in the meantime: a load fetches nothing.
    Fixture::writeFile("b.csv", "5,6\n7,8\n");
    f.page.setParam();
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(fetches.calls.size(), 1);
}

void TestSetDatabaseWidget::noFetchWhileDown()
{
    Fixture f;
    DevFileList *list = f.hub->fileList();
    FetchRecorder fetches(list);
    f.reportFiles({"b.csv"});
    QVERIFY(passTimers(DevFileList::DefaultFetchDelayMs));
    f.page.setParam();
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(fetches.calls.size(), 0);

    // Down again by the time the fetch is due.
    fetches.connected = true;
    f.page.setParam();
    fetches.connected = false;
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(fetches.calls.size(), 0);
}

void TestSetDatabaseWidget::destroyedBeforeTheFetch()
{
    Fixture f;
    FetchRecorder fetches(f.hub->fileList());
    f.reportFiles({"b.csv"});
    // The file list's own fetches pass while the link is down.
    QVERIFY(passTimers(DevFileList::DefaultFetchDelayMs));
    fetches.connected = true;
    {
        SetDatabaseWidget other;
        other.setHub(f.hub);
        other.setEditModule(f.element);
        QCOMPARE(other.findChild<DataFilePage *>()->isFetchPending(), true);
    }
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(fetches.calls.size(), 0);
}

// A printer that lists many data files, each far larger than the program
// reads: opening the panel asks for none of them, and its dialog says so
// once, as does the event log (in two lines of bounded length for 33
// names).
void TestSetDatabaseWidget::fetchRefusesFilesTooLargeToRead()
{
    Fixture f;
    PanelFetch fetch(f.hub);
    QVERIFY2(fetch.listening, qPrintable(fetch.peer.errorString()));
    QVERIFY(fetch.listAndConnect(QStringLiteral("f"), 33, 16, 300 * 1024));
    // Each named, the last too.
    PanelFetch::openPanel(f, QStringLiteral("f32.csv 文件过大，未接收（上限4 MiB）"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fetch.peer.requests(), QStringList());
    QCOMPARE(PanelFetch::stored(QStringLiteral("f")), QStringList());
    const QStringList lines = eventLogLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.last().contains(QStringLiteral("File fetch refused 33 names listed larger than")),
             qPrintable(lines.last()));
}

void TestSetDatabaseWidget::chooseAFileTheFetchRefused_data()
{
    QTest::addColumn<int>("served");   // bytes
    QTest::addColumn<int>("listed");   // KiB
    QTest::addColumn<QString>("told"); // by the fetch dialog
    QTest::addColumn<QString>("text"); // by the panel

    QTest::newRow("listed larger than a data file may be")
        << 16 << int(FileKinds::kMaxDataFileBytes / 1024) + 1 << "f00.csv 文件过大，未接收（上限4 MiB）"
        << "文件打开失败:f00.csv 文件过大，未从喷码机接收（数据文件最多4MB）";
    QTest::newRow("announced larger than listed")
        << 40000 << 4 << "f00.csv 文件大小不符" << "文件打开失败:f00.csv 文件大小不符，未从喷码机接收";
}

// A printer's file that the fetch refused for its size has no local copy:
// chosen, the panel says so, not that the file is empty.
void TestSetDatabaseWidget::chooseAFileTheFetchRefused()
{
    QFETCH(int, served);
    QFETCH(int, listed);
    QFETCH(QString, told);
    QFETCH(QString, text);

    Fixture f;
    PanelFetch fetch(f.hub);
    QVERIFY2(fetch.listening, qPrintable(fetch.peer.errorString()));
    QVERIFY(fetch.listAndConnect(QStringLiteral("f"), 1, served, listed));
    PanelFetch::openPanel(f, told);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(PanelFetch::stored(QStringLiteral("f")), QStringList());

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Cancel);
    Fixture::activate(f.box("file_ComboBox"), QStringLiteral("f00.csv"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Critical);
    QCOMPARE(answers.boxes().constFirst().text, text);
    QCOMPARE(f.box("file_ComboBox")->currentIndex(), 0);
}

// A data file too large to read that the printer goes on listing is told
// once per connection: the panel opened again on that connection opens no
// dialog and logs nothing more; on a new connection the panel tells it
// again.
void TestSetDatabaseWidget::tooLargeToldOncePerConnection()
{
    Fixture f;
    PanelFetch fetch(f.hub);
    QVERIFY2(fetch.listening, qPrintable(fetch.peer.errorString()));
    QVERIFY(fetch.listAndConnect(QStringLiteral("h"), 1, 16, int(FileKinds::kMaxDataFileBytes / 1024) + 1));
    const QString told = QStringLiteral("h00.csv 文件过大，未接收（上限4 MiB）");
    PanelFetch::openPanel(f, told);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(eventLogLines().size(), 1);

    {
        ModalDialogWatcher watcher; // a dialog would fail the test
        f.page.setParam();
        const bool pending = f.page.findChild<DataFilePage *>()->isFetchPending();
        QVERIFY(passTimers(DataFilePage::FetchDelayMs));
        QCOMPARE(watcher.shown(), QStringList());
        QCOMPARE(eventLogLines().size(), 1);
        // Not even a fetch that would find nothing to ask for.
        QVERIFY(!pending);
    }

    // A new connection.
    QVERIFY(fetch.link.disconnect());
    QVERIFY(fetch.link.connect());
    PanelFetch::openPanel(f, told);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fetch.peer.requests(), QStringList());
    QCOMPARE(PanelFetch::stored(QStringLiteral("h")), QStringList());
    QCOMPARE(eventLogLines().size(), 2);
}

// What the panel fetches counts against the bound of the connection's
// automatic fetches: once reached, opening the panel again fetches nothing.
void TestSetDatabaseWidget::fetchWithinTheConnectionsBound()
{
    Fixture f;
    f.hub->fileList()->setAutomaticFetchBound({DevFileList::DefaultAutoFetchFiles, 100000});
    PanelFetch fetch(f.hub);
    QVERIFY2(fetch.listening, qPrintable(fetch.peer.errorString()));
    QVERIFY(fetch.listAndConnect(QStringLiteral("g"), 6, 40000, 40));
    PanelFetch::openPanel(f, QStringLiteral("已达自动接收上限"));
    if (QTest::currentTestFailed())
        return;
    // The third is refused by the size its reply announces.
    QCOMPARE(fetch.peer.requests(), (QStringList {"g00.csv", "g01.csv", "g02.csv"}));
    QCOMPARE(PanelFetch::stored(QStringLiteral("g")), (QStringList {"g00.csv", "g01.csv"}));
    QVERIFY(f.hub->fileList()->isAutomaticFetchBounded());

    // Opened again on the same connection: the rest stays on the printer.
    ModalDialogWatcher watcher; // a dialog would fail the test
    f.page.setParam();
    QVERIFY(!f.page.findChild<DataFilePage *>()->isFetchPending());
    QVERIFY(passTimers(DataFilePage::FetchDelayMs));
    QCOMPARE(watcher.shown(), QStringList());
    QCOMPARE(fetch.peer.requests().size(), 3);
    QCOMPARE(PanelFetch::stored(QStringLiteral("g")), (QStringList {"g00.csv", "g01.csv"}));
}

void TestSetDatabaseWidget::screenshots()
{
    Fixture f;
    f.usePeople();
    f.page.show();
    QCOMPARE(f.page.grab().size(), QSize(800, 235));
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("database-element-page")));
    f.click("other_Button");
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("database-data-page")));
}

MARKHOST_TEST_MAIN(TestSetDatabaseWidget)
#include "tst_setdatabasewidget.moc"
