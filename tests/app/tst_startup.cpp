// The program's start: the language file, the start logo, the process
// check, and one whole start whose window is closed by the user.
#include "TestMain.h"

#include "app/ProcessCheck.h"
#include "app/RIRWidget.h"
#include "app/StartUp.h"
#include "model/WorkPaths.h"

#include "FakeDiscoveryResponder.h"
#include "FakeLinkServer.h"
#include "FakePrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QSplashScreen>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>

class TestStartUp : public QObject
{
    Q_OBJECT
private slots:
    void translation_data();
    void translation();
    void qtTranslation_data();
    void qtTranslation();
    void startLogo_data();
    void startLogo();
    void processCheck_data();
    void processCheck();
    void processCheckRunsNoShell();
    void wholeStartWithoutFilesEndsWhenClosed();
    void wholeStartBuildsTheWindowWhileTheLogoShows();
};

void TestStartUp::translation_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QString>("path");
    const QString english = QStringLiteral("./config/Language/English.qm");
    QTest::newRow("built-in Chinese") << QByteArray(R"({"Language": "Chinese_CN"})") << QString();
    QTest::newRow("other letter case") << QByteArray(R"({"Language": "chinese_cn"})")
                                       << QStringLiteral("./config/Language/chinese_cn.qm");
    QTest::newRow("a translation") << QByteArray(R"({"Language": "Deutsch"})")
                                   << QStringLiteral("./config/Language/Deutsch.qm");
    QTest::newRow("number") << QByteArray(R"({"Language": 5})") << english;
    QTest::newRow("array member") << QByteArray(R"({"Language": ["Chinese_CN"]})") << english;
    QTest::newRow("array root") << QByteArray(R"(["Chinese_CN"])") << english;
    QTest::newRow("empty text") << QByteArray(R"({"Language": ""})") << english;
    QTest::newRow("no member") << QByteArray(R"({"language": "Chinese_CN"})") << english;
    QTest::newRow("not JSON") << QByteArray("Chinese_CN") << english;
    QTest::newRow("empty file") << QByteArray("") << english;
    QTest::newRow("no file") << QByteArray() << english;
}

void TestStartUp::translation()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, path);
    TestWorkDir wd;
    if (!file.isNull())
        QVERIFY(wd.writeFile(QStringLiteral("config/Language/Language.json"), file));
    QCOMPARE(StartUp::translatorPath(WorkPaths::current().languageDir), path);
}

void TestStartUp::qtTranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("qtFolder"); // false: a folder without Qt's translations
    QTest::addColumn<bool>("chinese");
    QTest::newRow("Chinese") << QStringLiteral("Chinese_CN") << true << true;
    QTest::newRow("other letter case") << QStringLiteral("chinese_cn") << true << false;
    QTest::newRow("English") << QStringLiteral("English") << true << false;
    QTest::newRow("no translation file") << QStringLiteral("Chinese_CN") << false << false;
}

// A file picker, as the picture panel and the file page open one, speaks
// the program's language once Qt's own translation is installed.
void TestStartUp::qtTranslation()
{
    QFETCH(QString, language);
    QFETCH(bool, qtFolder);
    QFETCH(bool, chinese);
    TestWorkDir wd;
    QTranslator translator;
    QCOMPARE(StartUp::loadQtTranslation(translator, language, qtFolder ? QString() : wd.filePath(QStringLiteral("none"))),
             chinese);
    QCoreApplication::installTranslator(&translator);

    QFileDialog picker(nullptr, QStringLiteral("选择文件"), wd.filePath(QString()));
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.show();
    QStringList texts;
    for (QLabel *label : picker.findChildren<QLabel *>())
        texts << label->text();
    for (QPushButton *button : picker.findChildren<QPushButton *>())
        texts << button->text();
    picker.close();
    QCoreApplication::removeTranslator(&translator);

    // Texts with a Chinese character in them.
    const QStringList inChinese = texts.filter(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
    QVERIFY2(texts.contains(QStringLiteral("Look in:")) != chinese, qPrintable(texts.join(QLatin1Char('|'))));
    if (chinese) {
        // The folder line, the name line and the buttons.
        QVERIFY2(inChinese.size() >= 4, qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(inChinese.contains(QStringLiteral("取消")), qPrintable(texts.join(QLatin1Char('|'))));
    } else {
        QVERIFY2(inChinese.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
    }
}

void TestStartUp::startLogo_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("found"); // any of these
    QTest::newRow("no folder") << QStringList() << QStringList({""});
    QTest::newRow("one logo") << QStringList({"logo.ico", "startLogo.png"}) << QStringList({"startLogo.png"});
    QTest::newRow("name after the prefix") << QStringList({"startLogo_2024.bmp"}) << QStringList({"startLogo_2024.bmp"});
    QTest::newRow("two logos") << QStringList({"startLogoA.png", "startLogoB.png"})
                               << QStringList({"startLogoA.png", "startLogoB.png"});
    QTest::newRow("letter case") << QStringList({"StartLogo.png", "startlogo.png"}) << QStringList({""});
    QTest::newRow("folder of that name") << QStringList({"startLogo/inside.png"}) << QStringList({""});
}

void TestStartUp::startLogo()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, found);
    TestWorkDir wd;
    for (const QString &name : files)
        QVERIFY(wd.writeFile("icon/" + name, "picture"));
    const QString path = StartUp::startLogoPath(WorkPaths::current().iconDir);
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    QVERIFY2(found.contains(name), qPrintable(name));
    if (files.size() == 2 && !name.isEmpty()) {
        // The first of the folder's own order.
        const QStringList listed = QDir("icon").entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        QCOMPARE(name, listed.filter(QRegularExpression("^startLogo")).first());
    }
}

void TestStartUp::processCheck_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("running");
    const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    QTest::newRow("this test") << self << 1;
    QTest::newRow("as started") << QCoreApplication::arguments().first().toUtf8() << 1;
    // The name must end where a word of the line ends.
    QTest::newRow("a prefix") << self.left(self.size() - 2) << 0;
    QTest::newRow("no such process") << QByteArray("markhost-no-such-process") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
}

void TestStartUp::processCheck()
{
    QFETCH(QByteArray, name);
    QFETCH(int, running);
    QCOMPARE(isProcessRunning(name.constData()), running);
}

void TestStartUp::processCheckRunsNoShell()
{
    TestWorkDir wd;
    for (const char *name : {"x; touch x", "x && touch x", "$(touch x)", "`touch x`", "x | touch x"})
        QCOMPARE(isProcessRunning(name), 0);
    QVERIFY(!QFileInfo::exists(wd.filePath(QStringLiteral("x"))));
    QCOMPARE(isProcessRunning(nullptr), 0);
}

namespace {

// What one whole start showed once its event loop ran with the window up.
struct WholeStart
{
    QString printerError; // the fake printer did not start
    int result = -1;
    QStringList shown; // the visible top-level windows, by class
    bool iconNull = false;
};

// Runs the whole start, its link aimed at a fake printer on loopback. Once
// the event loop runs with the window up it notes what is on show, then
// closes the window as the user does. Start-up processes events before
// (while the start logo shows and while it waits for the window to be on
// screen), so the check comes back until the loop runs.
WholeStart runWholeStart()
{
    WholeStart start;
    FakePrinter printer;
    if (!printer.start()) {
        start.printerError = printer.errorString();
        return start;
    }
    CommUI::Config link;
    link.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    link.discoveryPort = printer.discovery()->port();
    link.linkPort = printer.link()->port();

    std::function<void()> closeWindow = [&] {
        RIRWidget *window = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *w = qobject_cast<RIRWidget *>(top); w && w->isVisible())
                window = w;
        }
        if (!window || QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(0, closeWindow);
            return;
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                start.shown << QString::fromLatin1(top->metaObject()->className());
        }
        start.iconNull = QApplication::windowIcon().pixmap(32).isNull();
        window->close();
    };
    QTimer::singleShot(0, closeWindow);
    start.result = StartUp::run(*qApp, link);
    return start;
}


// Notes, in the order they come, the start logo's first paint, the first
// event the main window receives (it is being built) and the window's
// showing, with the milliseconds since the logo showed; and the turns of
// the event loop from the logo's showing to the window's first event (a
// timer of no interval fires once a turn).
class StartWatch : public QObject
{
public:
    StartWatch()
    {
        m_turns.setInterval(0);
        connect(&m_turns, &QTimer::timeout, this, [this] { ++turnsBeforeBuilding; });
    }

    QStringList seen;
    qint64 windowShownMs = -1;
    int turnsBeforeBuilding = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (qobject_cast<QSplashScreen *>(watched)) {
            if (event->type() == QEvent::Show && !m_sinceLogo.isValid()) {
                m_sinceLogo.start();
                m_turns.start();
            }
            if (event->type() == QEvent::Paint)
                note(QStringLiteral("logo painted"));
        } else if (qobject_cast<RIRWidget *>(watched)) {
            note(QStringLiteral("window building"));
            m_turns.stop();
            if (event->type() == QEvent::Show && windowShownMs < 0)
                windowShownMs = sinceLogo();
        }
        return false;
    }

private:
    qint64 sinceLogo() const { return m_sinceLogo.isValid() ? m_sinceLogo.elapsed() : 0; }

    QTimer m_turns;

    void note(const QString &what)
    {
        if (!seen.contains(what))
            seen << what;
    }

    QElapsedTimer m_sinceLogo;
};

} // namespace

void TestStartUp::wholeStartWithoutFilesEndsWhenClosed()
{
    TestWorkDir wd;
    const WholeStart start = runWholeStart();
    QVERIFY2(start.printerError.isEmpty(), qPrintable(start.printerError));
    QCOMPARE(start.result, 0);
    // No "icon/" and no "config/": no start logo and no window icon.
    QCOMPARE(start.shown, QStringList({"RIRWidget"}));
    QVERIFY(start.iconNull);
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    QCOMPARE(QApplication::font().pixelSize(), 18);
    // The window went when the loop ended.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<RIRWidget *>(top));
}

void TestStartUp::wholeStartBuildsTheWindowWhileTheLogoShows()
{
    TestWorkDir wd;
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(QDir().mkpath(QStringLiteral("icon")));
    QVERIFY(logo.save(QStringLiteral("icon/startLogo.png")));

    StartWatch watch;
    qApp->installEventFilter(&watch);
    const WholeStart start = runWholeStart();
    qApp->removeEventFilter(&watch);
    QVERIFY2(start.printerError.isEmpty(), qPrintable(start.printerError));
    QCOMPARE(start.result, 0);

    // The logo is on screen before the window is built; the building starts
    // without waiting out the logo's second (a few turns of the event loop
    // put the logo on screen; the wait turns the loop thousands of times),
    // and the window shows once that second is over. How long the operator
    // waits past it is measured by bench_startup.
    QCOMPARE(watch.seen.mid(0, 2), QStringList({"logo painted", "window building"}));
    QVERIFY2(watch.turnsBeforeBuilding < 100, qPrintable(QString::number(watch.turnsBeforeBuilding)));
    QVERIFY2(watch.windowShownMs >= 1000, qPrintable(QString::number(watch.windowShownMs)));
    // The logo is gone once the window is up.
    QCOMPARE(start.shown, QStringList({"RIRWidget"}));
}

MARKHOST_TEST_MAIN(TestStartUp)
#include "tst_startup.moc"
