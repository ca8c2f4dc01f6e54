// What the main window shows for each system-update status: the update
// cover, the status line, the box, and for status 3 the end of the event
// loop. Status 3 ends every event loop of the thread until the next
// QCoreApplication::exec(), so it runs last.
#include "MessageBoxAnswerer.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "widgets/MsgLabel.h"
#include "app/SysUpdateWidget.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

SysUpdateWidget *cover(const WindowFixture &f)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return f.window->findChild<SysUpdateWidget *>();
}

// Runs the status inside an event loop of its own; the loop's result, or
// 7 when the loop was still running after the handler.
int runInLoop(RIRWidget *window, int status)
{
    QEventLoop loop;
    QTimer::singleShot(0, window, [window, status, &loop] {
        window->sysUpdateStatusHandle(status);
        QTimer::singleShot(0, &loop, [&loop] { loop.exit(7); });
    });
    return loop.exec();
}

// Presses "确定" on the next box and notes the status line as it reads while
// the box is up: the line's notice lasts one tick of its own clock, which a
// loaded machine can spend before the box is answered.
void pressOkNotingStatus(MessageBoxAnswerer &answers, const WindowFixture &f, QString *seen)
{
    auto *label = f.child<MsgLabel>("msgLabel");
    answers.run([label, seen](MessageBox *box) {
        *seen = label->text();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace

class TestSysUpdateStatus : public QObject
{
    Q_OBJECT
private slots:
    void startShowsTheCoverOnTop();
    void successDropsTheCoverAndRunsOn_data();
    void successDropsTheCoverAndRunsOn();
    void failuresShowTheirTexts_data();
    void failuresShowTheirTexts();
    void otherStatusesDoNothing();
    // Last: ends the event loops of the thread.
    void status3EndsTheEventLoop();
};

void TestSysUpdateStatus::startShowsTheCoverOnTop()
{
    WindowFixture f;
    QVERIFY(!cover(f));
    f.window->sysUpdateStatusHandle(1);
    SysUpdateWidget *first = cover(f);
    QVERIFY(first);
    QVERIFY(!first->isHidden());
    QCOMPARE(f.window->children().last(), first);
    // A second start keeps the one cover and raises it again.
    f.window->intterface_Handle(Page_Editor1);
    f.window->findChild<QWidget *>("lockScreenWidget")->raise();
    f.window->sysUpdateStartHandle();
    QCOMPARE(cover(f), first);
    QCOMPARE(f.window->children().last(), first);
}

void TestSysUpdateStatus::successDropsTheCoverAndRunsOn_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withCover");
    QTest::newRow("2") << 2 << true;
    QTest::newRow("4") << 4 << true;
    QTest::newRow("2 without cover") << 2 << false;
}

void TestSysUpdateStatus::successDropsTheCoverAndRunsOn()
{
    QFETCH(int, status);
    QFETCH(bool, withCover);
    WindowFixture f;
    if (withCover)
        f.window->sysUpdateStatusHandle(1);
    MessageBoxAnswerer answers;
    QString seen;
    pressOkNotingStatus(answers, f, &seen);

    QCOMPARE(runInLoop(f.window.get(), status), 7);
    QVERIFY(!cover(f));
    QCOMPARE(seen, QStringLiteral("升级成功"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Information);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("系统升级"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("升级成功, 确定重启"));
}

void TestSysUpdateStatus::failuresShowTheirTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withCover");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("coverAfter");
    const int warning = int(MessageBox::Kind::Warning);
    const int critical = int(MessageBox::Kind::Critical);
    QTest::newRow("-1") << -1 << true << "请插入U盘" << warning << "请插入U盘" << true;
    QTest::newRow("-2") << -2 << true << "未检测到升级文件" << warning << "U盘中未检测到升级文件" << true;
    QTest::newRow("-3") << -3 << true << "升级失败" << critical << "升级失败，请重试" << false;
    QTest::newRow("-3 without cover") << -3 << false << "升级失败" << critical << "升级失败，请重试" << false;
}

void TestSysUpdateStatus::failuresShowTheirTexts()
{
    QFETCH(int, status);
    QFETCH(bool, withCover);
    QFETCH(QString, line);
    QFETCH(int, kind);
    QFETCH(QString, box);
    QFETCH(bool, coverAfter);
    WindowFixture f;
    if (withCover)
        f.window->sysUpdateStatusHandle(1);
    MessageBoxAnswerer answers;
    QString seen;
    pressOkNotingStatus(answers, f, &seen);

    f.window->sysUpdateStatusHandle(status);
    QCOMPARE(seen, line);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(int(answers.boxes().first().kind), kind);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("系统升级"));
    QCOMPARE(answers.boxes().first().text, box);
    QCOMPARE(answers.boxes().first().buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(cover(f) != nullptr, coverAfter);
}

void TestSysUpdateStatus::otherStatusesDoNothing()
{
    WindowFixture f;
    f.window->sysUpdateStatusHandle(1);
    const QString line = f.child<MsgLabel>("msgLabel")->text();
    MessageBoxAnswerer noBoxes;
    for (int status : {0, 5, -4})
        f.window->sysUpdateStatusHandle(status);
    QCOMPARE(noBoxes.boxes().size(), 0);
    QVERIFY(cover(f));
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(), line);
}

void TestSysUpdateStatus::status3EndsTheEventLoop()
{
    WindowFixture f;
    f.window->sysUpdateStatusHandle(1);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QCOMPARE(runInLoop(f.window.get(), 3), 0);
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(!cover(f));
}

MARKHOST_TEST_MAIN(TestSysUpdateStatus)
#include "tst_sysupdatestatus.moc"
