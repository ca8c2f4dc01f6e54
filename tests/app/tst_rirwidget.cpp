// The main window as start-up builds it: its top bar, its pages and where
// they stand, the title, the clock, the page switch on the real pages, and
// what a reply changing the model or the open message does.
#include "FifoHangGuard.h"
#include "FunctionFixture.h"
#include "PageRows.h"
#include "Screenshots.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "widgets/MessageBox.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComTextModule.h"
#include "model/ComMisc.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "editor/SetBarCodeStWidget.h"
#include "files/FilesOperatorWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamWidget.h"
#include "service/ServeMenuAdLoWidget.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUChildWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"
#include "service/UserLoginWidget.h"
#include "widgets/IconPushButton.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Pads the page code to three decimal digits with leading zeros, the way the page-code cell shows
// it: 1 becomes "001" and 412 stays "412".
QString codeText(int code)
{
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

// The class of each switchable page of the window, by the page tests' names.
QString pageClass(const QString &name)
{
    // The class names here must match what pagesNotHidden reports. The account dialogs therefore
    // carry their mode as a trailing digit, as in "ServeMenuCUChildWidget1" for the delete dialog.
    static const QMap<QString, QString> classes {
        {"Sheet", "SheetWindowWidget"},   {"Home", "HomeMesgWidget"},
        {"Editor", "EditWidget"},         {"Save", "SetSaveWidget"},
        {"Text", "SetTextWidget"},        {"Time", "SetTimeWidget"},
        {"Num", "SetNumWidget"},          {"Random", "SetRandomWidget"},
        {"BarCode", "SetBarCodeWidget"},  {"BarCodeSt", "SetBarCodeStWidget"},
        {"BarCodeTe", "SetBarCodeTeWidget"}, {"BarCodeTi", "SetBarCodeTiWidget"},
        {"BarCodeNu", "SetBarCodeNuWidget"}, {"BarCodeFd", "SetBarCodeFdWidget"},
        {"BarCodeVa", "SetBarCodeVaWidget"}, {"Picture", "SetPictureWidget"},
        {"Field", "SetFieldWidget"},      {"Database", "SetDatabaseWidget"},
        {"FileManage", "FileManageWidget"}, {"PrintHub", "PrintParamWidget"},
        {"PrintDW", "PrintParamDWWidget"}, {"PrintSe", "PrintParamSeWidget"},
        {"PrintDS", "PrintParamDSWidget"}, {"PrintRP", "PrintParamRPWidget"},
        {"PrintNC", "PrintParamNCWidget"}, {"PrintIS", "PrintParamISWidget"},
        {"PrintSJ", "PrintParamSJWidget"}, {"DevHub", "DevParamWidget"},
        {"DevDF", "DevParamDFWidget"},    {"DevTF", "DevParamTFWidget"},
        {"DevMC", "DevParamMCWidget"},    {"DevWC", "DevParamWCWidget"},
        {"DevHC", "DevParamHCWidget"},    {"DevMinC", "DevParamMinCWidget"},
        {"DevCB", "DevParamCBWidget"},    {"DevPC", "DevParamPCWidget"},
        {"DevCM", "DevParamCMWidget"},    {"DevCS", "DevParamCSWidget"},
        {"DevCo", "DevParamCoWidget"},    {"DevIP", "DevParamIPWidget"},
        {"DevSP", "DevParamSPWidget"},    {"DevWP", "DevParamWPWidget"},
        {"ServeHub", "ServeMenuWidget"},  {"ServeSS", "ServeMenuSSWidget"},
        {"ServePS", "ServeMenuPSWidget"}, {"ServeCU", "ServeMenuCUWidget"},
        {"ServeCUAdd", "ServeMenuCUChildWidget0"}, {"ServeCUDelete", "ServeMenuCUChildWidget1"},
        {"ServeCUDeleteAll", "ServeMenuCUChildWidget2"}, {"ServeHE", "ServeMenuHEWidget"},
        {"ServeAd", "ServeMenuAdWidget"}, {"ServeAdLo", "ServeMenuAdLoWidget"},
    };
    // A name missing from the map yields an empty string, which then appears in the expected list,
    // so a mistyped page name fails the comparison instead of being dropped.
    return classes.value(name);
}

// The pages of the window that are not hidden themselves, by class (the
// account dialogs with their mode); the service password page lies outside
// page switching and is left out.
QStringList pagesNotHidden(const QWidget *window)
{
    // The walk is recursive, so nested pages count as well. Only each page's own hidden flag is
    // read, not whether a parent hides it.
    QStringList out;
    for (const MWidget *page : window->findChildren<MWidget *>()) {
        const QString name = QString::fromLatin1(page->metaObject()->className());
        // The service login page is skipped by class name alone, whatever its visibility.
        if (page->isHidden() || name == QLatin1String("ServeLoginWidget"))
            continue;
        // Several pages share the account dialog's class, so the mode keeps them apart, as in
        // "ServeMenuCUChildWidget0".
        if (auto *dialog = qobject_cast<const ServeMenuCUChildWidget *>(page))
            out << name + QString::number(dialog->mode());
        else
            out << name;
    }
    // Sorting makes the result independent of child order, so callers compare it against a sorted
    // list such as {"HomeMesgWidget", "SheetWindowWidget"}.
    out.sort();
    return out;
}

// Closes every box a page shows while it loads without anything selected:
// the pages that are built already ask for a selection, which the page
// switch does not care about.
class BoxCloser : public MessageBox::Observer
{
public:
    // The observer is process-wide. A BoxCloser should live only as long as the row that needs it,
    // and only one should exist at a time, because the destructor clears whatever observer is set.
    BoxCloser() { MessageBox::setObserver(this); }
    ~BoxCloser() override { MessageBox::setObserver(nullptr); }
    void aboutToShow(MessageBox *box, const MessageBox::Request &) override
    {
        // The box is rejected from a zero-delay timer, so it happens after aboutToShow returns,
        // once events are processed. Because the box is the timer's context, the call is dropped
        // if the box is deleted first.
        QTimer::singleShot(0, box, [box] { box->reject(); });
    }
};

// Builds the reply shape that DevParam::fromJson reads for the printer model, for example {"Misc":
// {"model": 2}}.
QJsonObject modelReply(int model)
{
    return {{"Misc", QJsonObject {{"model", model}}}};
}

} // namespace

class TestRIRWidget : public QObject
{
    Q_OBJECT
private slots:
    // Recorded before any window is built, so it gives topBar a lower bound for the clock label's
    // time.
    void initTestCase() { m_started = QDateTime::currentDateTime(); }
    void init() { m_window.startRow(); }
    void cleanup() { m_window.finishRow(); }
    // Releases the window that the rows of the last data-driven function shared.
    void cleanupTestCase() { m_window.drop(); }

    void afterConstruction();
    void topBar_data();
    void topBar();
    void lockedScreenshot();
    void baseTitle_data();
    void baseTitle();
    void titleFromAFifo();
    void modelSuffix_data();
    void modelSuffix();
    void modelChangeSwitchesOnlyWhenUnlocked();
    void clockShowsThePrinterTime();
    void realPagesFollowTheTable_data();
    void realPagesFollowTheTable();
    void replyWithMessageShowsTheEditorAgain();
    void returnHomeSavesWithoutAsking();
    void serialNumberButtonLeadsToItsPage();
    void languageFlag_data();
    void languageFlag();
    void collectWidgetsWalksDepthFirst();
    void pageRequestsReachTheSwitch_data();
    void pageRequestsReachTheSwitch();
    void statusTextsReachTheStatusLine_data();
    void statusTextsReachTheStatusLine();
    void fileTableAsksTheWindow();
    void commonTextsPageTakesTheEditorsList();
    void listPagesLoadWhenShown_data();
    void listPagesLoadWhenShown();
    void customBasesPageReturnsToTheHub();

private:
    // The window of the running function, shared by its rows.
    FunctionFixture<WindowFixture> m_window;
    QDateTime m_started; // when the test began, before any window
};

// Builds its own fixture rather than the shared one, so it sees the window exactly as start-up
// leaves it.
void TestRIRWidget::afterConstruction()
{
    WindowFixture f;
    RIRWidget *w = f.window.get();
    // The window is pinned to 800 by 480: its size, minimum and maximum are all equal.
    QCOMPARE(w->size(), QSize(800, 480));
    QCOMPARE(w->minimumSize(), QSize(800, 480));
    QCOMPARE(w->maximumSize(), QSize(800, 480));
    QCOMPARE(w->palette().color(QPalette::Window), QColor(120, 120, 120));
    QVERIFY(w->autoFillBackground());
    QCOMPARE(w->objectName(), QStringLiteral("RIRWidget"));
    // "001" is the home page's code, which the page-code cell shows at start.
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("001"));

    auto *sheetWindow = w->findChild<SheetWindowWidget *>();
    // The sheet fills y 58 to 245, just under the 58-pixel top bar. The home page fills the
    // remaining 235 pixels, and the editor shares its position.
    QCOMPARE(sheetWindow->geometry(), QRect(0, 58, 800, 187));
    auto *home = w->findChild<HomeMesgWidget *>();
    QCOMPARE(home->geometry(), QRect(0, 245, 800, 235));
    QCOMPARE(w->findChild<EditWidget *>()->pos(), QPoint(0, 245));
    // Page 1 and nothing else.
    QCOMPARE(pagesNotHidden(w), QStringList({"HomeMesgWidget", "SheetWindowWidget"}));
    QVERIFY(f.child<QWidget>("homeListWidget")->isHidden());

    // Locked from the start: the cover over the top bar and the sheet.
    auto *cover = w->findChild<LockScreenWidget *>();
    QVERIFY(!cover->isHidden());
    // The cover's 245-pixel height equals the top bar plus the sheet (58 + 187), so the home page
    // below stays uncovered.
    QCOMPARE(cover->geometry(), QRect(0, 0, 800, 245));
    // The alpha of 100 makes the cover translucent, which lockedScreenshot relies on to see a
    // darkened top bar.
    QCOMPARE(cover->palette().color(QPalette::Window), QColor(20, 20, 20, 100));
    QVERIFY(home->isLocked());

    // The hub lives under the sheet window; the clock runs.
    QVERIFY(DevParam::hasInstance());
    QCOMPARE(DevParam::instance()->parent(), sheetWindow);
    QCOMPARE(DevParam::instance()->editMesg()->modules().size(), 0);
    // Searching direct children only picks a timer owned by the window itself, not one inside a
    // page.
    auto *clock = w->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(clock);
    QVERIFY(clock->isActive());
    QCOMPARE(clock->interval(), 1000);

    // The window's Chinese texts have a font to be drawn with.
    QVERIFY(!QFontDatabase().families(QFontDatabase::SimplifiedChinese).isEmpty());
}

// The cells run left to right, each beginning one pixel after the previous ends: 130 + 40 = 170,
// then 171; 171 + 95 = 266, then 267. The print icon ends at 670, where the start button begins.
void TestRIRWidget::topBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("menu") << "mainMenu_Button" << QRect(2, 2, 128, 54) << QStringLiteral("   主菜单");
    QTest::newRow("page code") << "interface_Label" << QRect(130, 7, 40, 45) << "001";
    // The clock's text changes every second, so it is left empty here and checked against the
    // current time below.
    QTest::newRow("clock") << "time_Label" << QRect(171, 7, 95, 45) << QString();
    QTest::newRow("link") << "connect_Label" << QRect(267, 7, 25, 45) << QString();
    QTest::newRow("status") << "msgLabel" << QRect(293, 7, 245, 45) << QString();
    QTest::newRow("print state") << "printState_Label" << QRect(539, 7, 105, 45) << QStringLiteral("喷印未启动");
    QTest::newRow("print icon") << "printIcon_Label" << QRect(645, 7, 25, 45) << QString();
    QTest::newRow("start") << "startPrint_Button" << QRect(670, 2, 128, 54) << QStringLiteral("启动喷印");
}

void TestRIRWidget::topBar()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    WindowFixture &f = m_window.get();
    auto *widget = f.child<QWidget>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    QVERIFY(!widget->isHidden());
    // Buttons always have their text compared, while labels are compared only when the row gives a
    // text.
    if (auto *button = qobject_cast<IconPushButton *>(widget))
        QCOMPARE(button->text(), text);
    else if (!text.isEmpty())
        QCOMPARE(qobject_cast<QLabel *>(widget)->text(), text);

    if (name == QLatin1String("time_Label")) {
        // The PC's time when the label was last set: the window was built
        // after this test started (however long a busy machine took).
        const QString shown = qobject_cast<QLabel *>(widget)->text();
        // The label shows the date and the time on two lines, which is why the format has a line
        // break.
        const QDateTime clock = QDateTime::fromString(shown, QStringLiteral("yyyy-MM-dd\nhh:mm:ss"));
        QVERIFY2(clock.isValid(), qPrintable(shown));
        // The label shows whole seconds while m_started keeps milliseconds. A window built within
        // the same second could therefore read up to a second earlier, hence the minus one.
        QVERIFY2(clock >= m_started.addSecs(-1) && clock <= QDateTime::currentDateTime(), qPrintable(shown));
    }
    if (name == QLatin1String("printIcon_Label")) {
        // The icon cell starts as a blank 25 by 45 pixmap, and its centre pixel (12, 22) reads
        // white.
        const QImage blank = qobject_cast<QLabel *>(widget)->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(blank.size(), QSize(25, 45));
        QCOMPARE(blank.pixelColor(12, 22), QColor(Qt::white));
    }
    if (name == QLatin1String("connect_Label")) {
        const QImage shown = qobject_cast<QLabel *>(widget)->pixmap(Qt::ReturnByValue).toImage();
        const QImage down(QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp"));
        // Both images are converted to RGB32 so that only the pixels matter, not the format the
        // bitmap loads in.
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), down.convertToFormat(QImage::Format_RGB32));
    }
}

void TestRIRWidget::lockedScreenshot()
{
    WindowFixture f;
    // grab renders the window off-screen, cover included, without needing it shown.
    const QImage shot = f.window->grab().toImage();
    QVERIFY(saveScreenshot(shot, QStringLiteral("rirwidget-locked")));
    QCOMPARE(shot.size(), QSize(800, 480));

    // A white top-bar cell reads darker under the cover (its lower edge, below the text).
    const QColor underCover = shot.pixelColor(172, 50);
    QVERIFY2(underCover.red() < 200 && underCover.green() < 200 && underCover.blue() < 200,
             qPrintable(underCover.name()));
    // The home page below the cover keeps its light grey.
    QCOMPARE(shot.pixelColor(3, 478), QColor(204, 204, 204));

    auto *lock = f.child<IconPushButton>("lock_Button");
    QCOMPARE(lock->text(), QStringLiteral("解锁"));
    QCOMPARE(f.child<QLabel>("hint_Label")->text(), QStringLiteral("提示:屏幕已锁定，按解锁键解除屏幕锁定"));
    // Shifting the button by 245, the home page's top, puts its top at or below the cover's edge,
    // so the unlock button stays outside the cover.
    QVERIFY(lock->geometry().translated(0, 245).top() >= 245);
}

// Each title is the first line of icon/title.txt, including its line break, followed by the model
// suffix "-RV1" for model 0. Without the file the base is "RIRWidget(6329)".
void TestRIRWidget::baseTitle_data()
{
    QTest::addColumn<bool>("hasFile");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::newRow("no file") << false << QByteArray() << QStringLiteral("RIRWidget(6329)-RV1");
    QTest::newRow("one line") << true << QByteArray("Coder 9") << QStringLiteral("Coder 9-RV1");
    QTest::newRow("line break kept") << true << QByteArray("Coder 9\nsecond line\n")
                                     << QStringLiteral("Coder 9\n-RV1");
    QTest::newRow("UTF-8") << true << QByteArray("喷码机") << QStringLiteral("喷码机-RV1");
    // An empty file still counts as present, so the base becomes empty and only the suffix
    // remains.
    QTest::newRow("empty file") << true << QByteArray() << QStringLiteral("-RV1");
    // No more than a title shows, however long its first line.
    QTest::newRow("a line longer than a title") << true << QByteArray(5000, 'T')
                                                << QString(1024, 'T') + QStringLiteral("-RV1");
}

void TestRIRWidget::baseTitle()
{
    QFETCH(bool, hasFile);
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    // The callback prepares the work directory before the window is built, so the window reads the
    // file while it starts.
    WindowFixture f([&](const TestWorkDir &wd) {
        if (hasFile)
            QVERIFY(wd.writeFile(QStringLiteral("icon/title.txt"), content));
    });
    QCOMPARE(f.window->windowTitle(), title);
}

// A title file that is a FIFO is not waited on: the window is built, with
// the title it has without the file.
void TestRIRWidget::titleFromAFifo()
{
    // Filled by the setup callback, then checked after construction has returned.
    std::unique_ptr<FifoHangGuard> guard;
    WindowFixture f([&guard](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath(QStringLiteral("icon")));
        guard = FifoHangGuard::make(wd.filePath(QStringLiteral("icon/title.txt")));
        QVERIFY(guard);
    });
    // The check fails if the guard had to release a reader, meaning construction blocked opening
    // the FIFO until the guard let it go.
    QVERIFY2(guard && !guard->releasedAReader(), "the window waited for a writer of the FIFO");
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RIRWidget(6329)-RV1"));
}

// Models 0 to 3 each have their own suffix, and any other value, such as 7 or -1, gives "-unknow".
void TestRIRWidget::modelSuffix_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("1") << 1 << "-RV2";
    QTest::newRow("2") << 2 << "-KD35P";
    QTest::newRow("3") << 3 << "-KD45P";
    QTest::newRow("7") << 7 << "-unknow";
    QTest::newRow("-1") << -1 << "-unknow";
    QTest::newRow("back to 0") << 0 << "-RV1";
}

void TestRIRWidget::modelSuffix()
{
    QFETCH(int, model);
    QFETCH(QString, suffix);
    // The rows share one window, built with a title file holding "T", so every expected title is
    // "T" plus the suffix.
    WindowFixture &f =
        m_window.get([](const TestWorkDir &wd) { QVERIFY(wd.writeFile(QStringLiteral("icon/title.txt"), "T")); });
    // Start from another model, so that every row is a change.
    DevParam::instance()->fromJson(modelReply(model == 5 ? 6 : 5));
    DevParam::instance()->fromJson(modelReply(model));
    QCOMPARE(f.window->windowTitle(), "T" + suffix);
}

void TestRIRWidget::modelChangeSwitchesOnlyWhenUnlocked()
{
    // A fresh window, so it starts locked on the home page.
    WindowFixture f;
    auto *home = f.window->findChild<HomeMesgWidget *>();
    auto *editor = f.window->findChild<EditWidget *>();
    auto *label = f.child<QLabel>("interface_Label");

    // Locked: retitled, but the home page with its unlock button stays.
    DevParam::instance()->fromJson(modelReply(2));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RIRWidget(6329)-KD35P"));
    QCOMPARE(label->text(), QStringLiteral("001"));
    QVERIFY(!home->isHidden());
    QVERIFY(editor->isHidden());

    // Once unlocked, the same kind of reply also leaves the home page for the editor, code "101".
    home->setLocked(false);
    DevParam::instance()->fromJson(modelReply(3));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("RIRWidget(6329)-KD45P"));
    QCOMPARE(label->text(), QStringLiteral("101"));
    QVERIFY(home->isHidden());
    QVERIFY(!editor->isHidden());
}

void TestRIRWidget::clockShowsThePrinterTime()
{
    WindowFixture f;
    DevParam *hub = DevParam::instance();
    // A date/time element of the open message, on the sheet.
    auto *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    // A time element on the sheet, added to the open message, so the tick has something to redraw.
    auto *element = new ParentEditModule(ComParentModule::TimeType, sheet);
    QVERIFY(hub->editMesg()->addModule(element));

    // An hour's lead sets the printer's time clearly apart from the PC's, so the check can tell
    // which one the label shows.
    const QDateTime printerNow = QDateTime::currentDateTime().addSecs(3600);
    hub->fromJson({{"Misc", QJsonObject {{"clock", printerNow.toString(ComMisc::clockFormat)}}}});

    // The spy is attached before the tick, so it counts the redraw that the tick causes.
    QSignalSpy redrawn(element, &ParentEditModule::updatedPixmap);
    // The slot is called by name, once and at once, instead of waiting up to a second for the
    // window's timer.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "timerOutHandle"));
    const QString shown = f.child<QLabel>("time_Label")->text();
    const QDateTime after = QDateTime::currentDateTime();
    const QDateTime clock = QDateTime::fromString(shown, QStringLiteral("yyyy-MM-dd\nhh:mm:ss"));
    QVERIFY2(clock.isValid(), qPrintable(shown));
    // The printer's time, an hour ahead of the PC's, to the second it was
    // read: not before the time sent (less what whole seconds drop), not
    // beyond an hour past the PC's time now, however long that took.
    QVERIFY2(clock >= printerNow.addSecs(-3) && clock <= after.addSecs(3600),
             qPrintable(QStringLiteral("%1 for %2").arg(shown, printerNow.toString(Qt::ISODate))));
    // One tick redraws the time element exactly once.
    QCOMPARE(redrawn.count(), 1);
}

// One row per entry of pageRows, named by its code, carrying the pages that code should leave
// shown.
void TestRIRWidget::realPagesFollowTheTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("shown");
    for (const PageRow &row : pageRows())
        QTest::newRow(qPrintable(QString::number(row.code))) << row.code << row.shown;
}

void TestRIRWidget::realPagesFollowTheTable()
{
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    WindowFixture &f = m_window.get();
    // Lives for the whole row, so any box raised during both switches is rejected.
    BoxCloser boxes;
    QStringList expected;
    for (const QString &name : shown)
        expected << pageClass(name);
    expected.sort();

    // From a page of another hub, so that the walk has to hide it.
    f.window->intterface_Handle(code == 419 ? Page_BootLogo : Page_IpAddress);
    f.window->intterface_Handle(Interface_enum(code));
    QCOMPARE(pagesNotHidden(f.window.get()), expected);
    // The page-code cell follows the switch, for example code 412 shows "412".
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), codeText(code));
    // The home menu and the lock cover keep their state.
    QVERIFY(f.child<QWidget>("homeListWidget")->isHidden());
    QVERIFY(!f.child<QWidget>("lockScreenWidget")->isHidden());
}

void TestRIRWidget::replyWithMessageShowsTheEditorAgain()
{
    WindowFixture f;
    f.wd.mkpath(QStringLiteral("config/mesg"));
    // Builds a message reply holding one module of type 0 with the given text, saved as
    // "sent.msg".
    const auto reply = [](const QString &text) {
        QJsonObject module {{"mtype", 0}, {"text", text}};
        return QJsonObject {{"Mesg", QJsonObject {{"fileName", "sent.msg"}, {"modules", QJsonArray {module}}}}};
    };
    auto *label = f.child<QLabel>("interface_Label");

    // On the home page the page stays.
    QVERIFY(DevParam::instance()->fromJson(reply("A")));
    QCOMPARE(DevParam::instance()->editMesg()->modules().size(), 1);
    QCOMPARE(label->text(), QStringLiteral("001"));

    // With a panel over the editor, the editor is asked for anew.
    f.window->intterface_Handle(Page_Text);
    QCOMPARE(label->text(), QStringLiteral("111"));
    // Once the new message arrives, the switch goes back to the editor's code 101, leaving only
    // the editor and the sheet shown.
    QVERIFY(DevParam::instance()->fromJson(reply("B")));
    QCOMPARE(label->text(), QStringLiteral("101"));
    QCOMPARE(pagesNotHidden(f.window.get()), QStringList({"EditWidget", "SheetWindowWidget"}));
}

void TestRIRWidget::returnHomeSavesWithoutAsking()
{
    WindowFixture f;
    f.wd.mkpath(QStringLiteral("config/mesg"));
    EditMesg *mesg = DevParam::instance()->editMesg();
    auto *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    // A text element set to "LOT 7" marks the open message as changed before the return.
    auto *element = new ParentEditModule(ComParentModule::TextType, sheet);
    mesg->addModule(element);
    qobject_cast<ComTextModule *>(element->module())->setText(QStringLiteral("LOT 7"));
    f.window->intterface_Handle(Page_Text);
    QVERIFY(mesg->isChanged());

    // The return writes the changed message to config/mesg/new.msg, clears the changed flag and
    // shows the home page, all with no box closer installed.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "FiledReturnHome"));
    QVERIFY(!mesg->isChanged());
    const QByteArray file = f.wd.readFile(QStringLiteral("config/mesg/new.msg"));
    QVERIFY(file.contains("LOT 7"));
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("001"));

    // Unchanged, nothing is written.
    QVERIFY(QFile::remove(f.wd.filePath(QStringLiteral("config/mesg/new.msg"))));
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "FiledReturnHome"));
    QVERIFY(f.wd.readFile(QStringLiteral("config/mesg/new.msg")).isNull());
}

void TestRIRWidget::serialNumberButtonLeadsToItsPage()
{
    WindowFixture f;
    // The slot is called directly, as a click on the serial number button would, and leads to page
    // 313.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "pPW_numCtrl_Button_Clicked"));
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("313"));
}

// Only the exact strings "zh_CN" and "zh_TW" set the Chinese flag. Matching is case-sensitive, so
// "zh_cn" fails, and neither "zh" nor the empty string counts.
void TestRIRWidget::languageFlag_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh_CN") << "zh_CN" << true;
    QTest::newRow("zh_TW") << "zh_TW" << true;
    QTest::newRow("zh_cn") << "zh_cn" << false;
    QTest::newRow("zh") << "zh" << false;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("empty") << "" << false;
}

void TestRIRWidget::languageFlag()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    WindowFixture &f = m_window.get();
    // From the opposite state, so the slot has to set the flag either way.
    f.window->changeLanguage(chinese ? "en" : "zh_CN");
    QCOMPARE(RIRWidget::isInterfaceChinese(), !chinese);
    f.window->changeLanguage(language);
    QCOMPARE(RIRWidget::isInterfaceChinese(), chinese);
}

void TestRIRWidget::collectWidgetsWalksDepthFirst()
{
    // The tree is root → a → a1, with a plain QObject under a, then b.
    QWidget root;
    auto *a = new QWidget(&root);
    auto *a1 = new QWidget(a);
    new QObject(a); // not a widget: skipped
    auto *b = new QWidget(&root);
    QList<QWidget *> list;
    RIRWidget::collectWidgets(&root, list);
    // The result is pre-order: each widget comes before its subtree, and a's whole subtree comes
    // before b. Children that are not widgets are left out.
    QCOMPARE(list, (QList<QWidget *> {&root, a, a1, b}));
}

// Emits the page-request signal of the first page of that class (or the
// account dialog of that mode) in the window.
template <typename Page>
bool requestPage(QWidget *window, int code, int mode = -1)
{
    // Pages are taken in findChildren order, and only the first match emits.
    for (Page *page : window->findChildren<Page *>()) {
        // For any other page class the cast yields null, so the mode is ignored. Dialogs are
        // skipped unless their mode matches, and the default mode of -1 matches none.
        if (auto *dialog = qobject_cast<ServeMenuCUChildWidget *>(page); dialog && dialog->mode() != mode)
            continue;
        emit page->interfasceSwitcher(Interface_enum(code));
        return true;
    }
    // With no matching page nothing is emitted, and the caller fails on sent.
    return false;
}

void TestRIRWidget::pageRequestsReachTheSwitch_data()
{
    QTest::addColumn<QString>("sender");
    // Eighteen senders. The account dialogs are named with their mode digit, as pageClass names
    // them.
    const QStringList senders {"HomeMesgWidget", "EditWidget", "SetBarCodeWidget", "SetBarCodeStWidget",
                               "PrintParamWidget", "PrintParamNCWidget", "DevParamCBWidget", "DevParamPCWidget",
                               "ServeMenuWidget", "ServeMenuCUWidget", "ServeMenuCUChildWidget0",
                               "ServeMenuCUChildWidget1", "ServeMenuCUChildWidget2", "ServeMenuSSWidget",
                               "ServeMenuPSWidget", "ServeMenuHEWidget", "ServeMenuAdWidget", "ServeMenuAdLoWidget"};
    for (const QString &sender : senders)
        QTest::newRow(qPrintable(sender)) << sender;
}

void TestRIRWidget::pageRequestsReachTheSwitch()
{
    QFETCH(QString, sender);
    WindowFixture &f = m_window.get();
    // From the home page, where the rows before may have left another.
    f.window->intterface_Handle(Page_Home);
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("001"));
    QWidget *w = f.window.get();
    // Every sender asks for the same code, so each row ends with the same "412" check.
    const int code = 412;
    bool sent = false;
    if (sender == "HomeMesgWidget")
        sent = requestPage<HomeMesgWidget>(w, code);
    else if (sender == "EditWidget")
        sent = requestPage<EditWidget>(w, code);
    else if (sender == "SetBarCodeWidget")
        sent = requestPage<SetBarCodeWidget>(w, code);
    else if (sender == "SetBarCodeStWidget")
        sent = requestPage<SetBarCodeStWidget>(w, code);
    else if (sender == "PrintParamWidget")
        sent = requestPage<PrintParamWidget>(w, code);
    else if (sender == "PrintParamNCWidget")
        sent = requestPage<PrintParamNCWidget>(w, code);
    else if (sender == "DevParamCBWidget")
        sent = requestPage<DevParamCBWidget>(w, code);
    else if (sender == "DevParamPCWidget")
        sent = requestPage<DevParamPCWidget>(w, code);
    else if (sender == "ServeMenuWidget")
        sent = requestPage<ServeMenuWidget>(w, code);
    else if (sender == "ServeMenuCUWidget")
        sent = requestPage<ServeMenuCUWidget>(w, code);
    else if (sender.startsWith("ServeMenuCUChildWidget"))
        sent = requestPage<ServeMenuCUChildWidget>(w, code, sender.right(1).toInt());
    else if (sender == "ServeMenuSSWidget")
        sent = requestPage<ServeMenuSSWidget>(w, code);
    else if (sender == "ServeMenuPSWidget")
        sent = requestPage<ServeMenuPSWidget>(w, code);
    else if (sender == "ServeMenuHEWidget")
        sent = requestPage<ServeMenuHEWidget>(w, code);
    else if (sender == "ServeMenuAdWidget")
        sent = requestPage<ServeMenuAdWidget>(w, code);
    else if (sender == "ServeMenuAdLoWidget")
        sent = requestPage<ServeMenuAdLoWidget>(w, code);
    QVERIFY(sent);
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("412"));
}

void TestRIRWidget::statusTextsReachTheStatusLine_data()
{
    QTest::addColumn<QString>("sender");
    // Six pages, using two signal names: showSMS and signalSMS.
    for (const char *sender : {"PrintParamWidget", "EditWidget", "ServeMenuAdLoWidget", "ServeMenuSSWidget",
                               "HomeMesgWidget", "UserLoginWidget"})
        QTest::newRow(sender) << QString::fromLatin1(sender);
}

void TestRIRWidget::statusTextsReachTheStatusLine()
{
    QFETCH(QString, sender);
    WindowFixture &f = m_window.get();
    QWidget *w = f.window.get();
    // The sender's name is part of the text, so each row's text differs from the text an earlier
    // row left in the shared window.
    const QString text = QStringLiteral("从 ") + sender;
    if (sender == "PrintParamWidget")
        emit w->findChild<PrintParamWidget *>()->showSMS(text);
    else if (sender == "EditWidget")
        emit w->findChild<EditWidget *>()->showSMS(text);
    else if (sender == "ServeMenuAdLoWidget")
        emit w->findChild<ServeMenuAdLoWidget *>()->signalSMS(text);
    else if (sender == "ServeMenuSSWidget")
        emit w->findChild<ServeMenuSSWidget *>()->signalSMS(text);
    else if (sender == "HomeMesgWidget")
        emit w->findChild<HomeMesgWidget *>()->signalSMS(text);
    else if (sender == "UserLoginWidget")
        emit w->findChild<UserLoginWidget *>()->signalSMS(text);
    // The status cell shows the text exactly as it was sent.
    QCOMPARE(f.child<QLabel>("msgLabel")->text(), text);
}

void TestRIRWidget::fileTableAsksTheWindow()
{
    WindowFixture f;
    auto *table = f.window->findChild<FilesOperatorWidget *>();
    // The file table is built at start but stays hidden until it is switched to.
    QVERIFY(table->isHidden());
    // The link is not connected: the table hears so.
    QCOMPARE(emit table->isConnectHost(), false);
    // Its title goes into the page-code cell.
    emit table->widgetMenuID(QStringLiteral("204"));
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("204"));
}

void TestRIRWidget::commonTextsPageTakesTheEditorsList()
{
    WindowFixture f;
    // Switching to the common texts page gives it the editor's list of three texts, in order.
    f.window->intterface_Handle(Page_CommonTexts);
    QCOMPARE(f.window->findChild<DevParamCoWidget *>()->list(),
             QStringList({"Pro. date", "Exp. date", "Batch NO."}));
}

// The list pages are filled by the page switch alone: their tables stay
// empty until their code is shown.
void TestRIRWidget::listPagesLoadWhenShown_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("firstCell");
    // Each first cell is numbered, "1." followed by the entry. Date formats and time formats both
    // begin with "1.yyyyMMdd".
    QTest::newRow("date formats") << int(Page_DateFormat) << "DevParamDFWidget" << "format_Table"
                                  << "1.yyyyMMdd";
    QTest::newRow("time formats") << int(Page_TimeFormat) << "DevParamTFWidget" << "format_Table"
                                  << "1.yyyyMMdd";
    QTest::newRow("common texts") << int(Page_CommonTexts) << "DevParamCoWidget" << "text_Table"
                                  << "1.Pro. date";
    QTest::newRow("custom bases") << int(Page_CustomBases) << "DevParamCBWidget" << "base_Table" << "1.HEX";
}

void TestRIRWidget::listPagesLoadWhenShown()
{
    QFETCH(int, code);
    QFETCH(QString, page);
    QFETCH(QString, table);
    QFETCH(QString, firstCell);
    WindowFixture f;
    QWidget *shown = nullptr;
    // The page is matched by its exact class name, and the last match is the one kept.
    for (QWidget *widget : f.window->findChildren<QWidget *>()) {
        if (widget->metaObject()->className() == page)
            shown = widget;
    }
    QVERIFY(shown);
    auto *cells = shown->findChild<QTableWidget *>(table);
    QVERIFY(cells);
    // Before its page is shown, the table's first cell is empty.
    QVERIFY(cells->item(0, 0)->text().isEmpty());

    // The switch itself fills the table, so its first cell now holds the entry.
    f.window->intterface_Handle(Interface_enum(code));
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), codeText(code));
    QVERIFY(!shown->isHidden());
    QCOMPARE(cells->item(0, 0)->text(), firstCell);
}

void TestRIRWidget::customBasesPageReturnsToTheHub()
{
    WindowFixture f;
    f.window->intterface_Handle(Page_CustomBases);
    auto *page = f.window->findChild<DevParamCBWidget *>();
    QVERIFY(!page->isHidden());
    // The page's return button is clicked by emitting its clicked signal.
    emit page->return_Button->clicked();
    // Returning leads to the device parameter hub's code and hides the page.
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), codeText(Page_DevParam1));
    QVERIFY(page->isHidden());
}

// Supplies main for this test class.
MARKHOST_TEST_MAIN(TestRIRWidget)
#include "tst_rirwidget.moc"
