// The notice of the files the program keeps in memory because they could
// not be written ("保存设置"), at a first start on a full disk (the process's
// file-size limit plays it, from the first file the window writes): each
// file once, by its path under the working directory, with the error in
// words, a line to a file; the box within the 800 x 480 window with its
// button, however many files it lists; and the window's clock writing
// every one of them once there is room. And a message file the operator
// saved, named among them while it cannot be written: at a start over an
// edit that the working copy holds and its file lacks (its folder
// without permission), leaving the editor's message asks whether to save
// it, and the file goes in once the folder can be written. The saves kept
// for the next start: named in the order of their files' names; one whose
// file changed while the program was off told in the window and opened in
// the editor; a flooded store read back within its bound, without a hang.
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "RetryClock.h"
#include "TestMain.h"

#include "EventLogLines.h"
#include "FifoHangGuard.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "StoredSaves.h"
#include "WindowFixture.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "model/WaitingWrites.h"
#include "widgets/WrappingLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <cerrno>
#include <memory>

namespace {
const QString kStore = QStringLiteral("config/profile/unwritten");
} // namespace

class TestUnwrittenNotice : public QObject
{
    Q_OBJECT
private slots:
    void firstStartOnAFullDisk();
    void editItsFileLacksAtStart();
    void closingAsksForASaveInMemoryOnly_data();
    void closingAsksForASaveInMemoryOnly();
    void storedSavesListedByName();
    void fileChangedWhileOffToldAtStart();
    void floodedStoreAtStart();
};

void TestUnwrittenNotice::firstStartOnAFullDisk()
{
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    qint64 now = 0;
    unwritten.setClock([&now] { return now; });
    const auto restore = qScopeGuard([&unwritten] { unwritten.setClock(nullptr); });

    std::unique_ptr<WindowFixture> f;
    MessageBoxAnswerer answers;
    answers.run([&](MessageBox *box) {
        QVERIFY2(box->width() <= 800 && box->height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(box->width()).arg(box->height())));
        QPushButton *ok = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok && ok->isVisible());
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        // A line to a file, none broken.
        auto *message = box->findChild<QLabel *>(QStringLiteral("whiteLabel"));
        QVERIFY(message);
        const QStringList shown = message->text().split(QLatin1Char('\n'));
        for (const QString &line : shown.mid(1)) {
            QCOMPARE(WrappingLabel::textSize(line, message->font(), message->contentsRect().width()).height(),
                     WrappingLabel::textSize(line, message->font(), QWIDGETSIZE_MAX).height());
        }
        QVERIFY(saveScreenshot(withBoxOver(f->window.get(), box), QStringLiteral("unwritten-notice-first-start")));
        ok->click();
    });
    {
        FileSizeLimit full(0);
        QVERIFY(full.isHeld());
        f = std::make_unique<WindowFixture>();
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    const MessageBox::Request told = answers.boxes().first();
    QCOMPARE(told.title, QStringLiteral("保存设置"));
    const QStringList files = told.text.split(QLatin1Char('\n')).mid(1);
    QVERIFY2(files.size() >= 11, qPrintable(told.text));
    QStringList paths;
    for (const QString &line : files) {
        // "<path under the working directory>：<the error in words>", the
        // file named once.
        const QStringList parts = line.split(QStringLiteral("："));
        QCOMPARE(parts.size(), 2);
        const QString path = parts.at(0);
        QVERIFY2(path.startsWith(QStringLiteral("config/")), qPrintable(line));
        QCOMPARE(parts.at(1), FileReason::ofCode(EFBIG));
        QCOMPARE(line.count(QFileInfo(path).fileName()), 1);
        paths << path;
    }
    QVERIFY2(paths.contains(QStringLiteral("config/profile/Misc.json")), qPrintable(told.text));
    QCOMPARE(paths.removeDuplicates(), 0);

    // Room again: the window's clock writes every one of them, within 10 s.
    for (int i = 0; i < 10; ++i) {
        now += 1000;
        f->window->timerOutHandle();
    }
    QCOMPARE(unwritten.files(), QList<UnwrittenFiles::File>());
    for (const QString &path : qAsConst(paths))
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    QCOMPARE(answers.boxes().size(), 1);
}

// "FULL1" saved into ser.msg while config/mesg could not be written: the
// working copy took it, the file did not. The next start, the folder still
// without permission, shows no box as the window comes (a box with no
// answer queued fails the test). "文件管理" asks the save question; Ok fails again, the
// failure box says why and that the edit is kept, and then the notice
// names the message file. Once the folder can be written, the window's
// clock writes it.
void TestUnwrittenNotice::editItsFileLacksAtStart()
{
    RetryClock clock;
    MessageBoxAnswerer answers;
    WindowFixture f([](const TestWorkDir &wd) {
        QVERIFY(wd.writeFile("config/mesg/ser.msg",
                             R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "SER 1"}]}})"));
        QVERIFY(wd.writeFile("config/profile/Mesg.json",
                             R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "FULL1"}]}})"));
    });
    const auto textInFile = [&f] {
        const QJsonObject file = QJsonDocument::fromJson(f.wd.readFile("config/mesg/ser.msg")).object();
        return file.value("Mesg").toObject().value("modules").toArray().first().toObject().value("text").toString();
    };
    {
        // Its mode, which every user's process can meet.
        FolderFault noPermission(f.wd.filePath("config/mesg"), FolderFault::Kind::NoPermission);
        QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
        answers.press(QDialogButtonBox::Ok);
        answers.press(QDialogButtonBox::Ok);
        answers.shootAndPress(f.window.get(), QStringLiteral("unwritten-notice-message-file"), QDialogButtonBox::Ok);
        f.window->intterface_Handle(Page_FileManage);
        QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 3, kPatienceMs);
        const QList<MessageBox::Request> boxes = answers.boxes();
        QCOMPARE(boxes.at(0).text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
        QVERIFY2(boxes.at(1).text.startsWith(QStringLiteral("信息文件保存失败\n")), qPrintable(boxes.at(1).text));
        QVERIFY2(boxes.at(1).text.endsWith(QStringLiteral("\n修改已另存，可以写入时自动保存；程序重新启动后仍会保存")),
                 qPrintable(boxes.at(1).text));
        QCOMPARE(boxes.at(2).title, QStringLiteral("保存设置"));
        QCOMPARE(boxes.at(2).text.split(QLatin1Char('\n')).mid(1),
                 QStringList {QStringLiteral("config/mesg/ser.msg：") + FileReason::ofCode(EACCES)});
        QCOMPARE(textInFile(), QStringLiteral("SER 1"));
    }
    for (int i = 0; i < 10; ++i) {
        clock.nowMs += 1000;
        f.window->timerOutHandle();
    }
    QCOMPARE(textInFile(), QStringLiteral("FULL1"));
    QCOMPARE(UnwrittenFiles::instance().files(), QList<UnwrittenFiles::File>());
    QCOMPARE(answers.boxes().size(), 3);
}

void TestUnwrittenNotice::closingAsksForASaveInMemoryOnly_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");

    QTest::newRow("取消: the window stays") << int(QDialogButtonBox::Cancel) << false;
    QTest::newRow("确定: the window closes") << int(QDialogButtonBox::Ok) << true;
}

// A save that waits in memory only (the disk full) goes with the program:
// closing the window names it and asks first.
void TestUnwrittenNotice::closingAsksForASaveInMemoryOnly()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);

    RetryClock clock;
    MessageBoxAnswerer answers;
    WindowFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    WaitingWrites writes;
    {
        FileSizeLimit full(4);
        QVERIFY(full.isHeld());
        QVERIFY(!writes.write("config/mesg/ser.msg", "the operator's save"));
    }
    // The notice of the file first, as it comes after the save's box.
    answers.press(QDialogButtonBox::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    answers.press(QDialogButtonBox::StandardButton(answer));
    QCOMPARE(f.window->close(), closed);
    QCOMPARE(answers.boxes().size(), 2);
    const MessageBox::Request asked = answers.boxes().at(1);
    QCOMPARE(asked.kind, MessageBox::Kind::Question);
    QCOMPARE(asked.text, QStringLiteral("以下信息文件的修改尚未写入，只暂存在内存中，关闭程序将丢失这些修改：\n"
                                        "config/mesg/ser.msg\n是否仍要关闭程序？"));
}

// Saves kept for the next start that still cannot be written (the message
// folder without permission) are named in the notice in the order of their
// files' names, not of their store files'.
void TestUnwrittenNotice::storedSavesListedByName()
{
    const QStringList names {"lot 2.msg", "a.msg", "ser.msg", "B.msg", "lot 10.msg", "z.msg"};
    MessageBoxAnswerer answers;
    std::unique_ptr<FolderFault> noPermission;
    WindowFixture f([&names, &noPermission](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath("config/mesg"));
        for (const QString &name : names)
            QVERIFY(StoredSaves::write(kStore, name, "the operator's save"));
        noPermission = std::make_unique<FolderFault>(wd.filePath("config/mesg"), FolderFault::Kind::NoPermission);
    });
    QVERIFY2(noPermission->isHeld(), qPrintable(noPermission->whyNot()));
    answers.shootAndPress(f.window.get(), QStringLiteral("unwritten-notice-stored-saves-by-name"),
                          QDialogButtonBox::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("保存设置"));
    QStringList sorted = names;
    sorted.sort();
    QStringList lines;
    for (const QString &name : qAsConst(sorted))
        lines << QStringLiteral("config/mesg/") + name + QStringLiteral("：") + FileReason::ofCode(EACCES);
    QCOMPARE(answers.boxes().first().text.split(QLatin1Char('\n')).mid(1), lines);
}

// The issue's own road, through the window: "DEL1" saved into ser.msg was
// kept for the next start, the working copy holds it; while the program was
// off ser.msg was replaced by another copy. The start writes nothing over
// it and tells it in the window, naming the file; the edit is the editor's
// message, and "文件管理" asks what becomes of it: Ok writes it.
void TestUnwrittenNotice::fileChangedWhileOffToldAtStart()
{
    MessageBoxAnswerer answers;
    WindowFixture f([](const TestWorkDir &wd) {
        const QByteArray del1 = R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "DEL1"}]}})";
        QVERIFY(wd.writeFile("config/mesg/ser.msg",
                             R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "SER 1"}]}})"));
        QVERIFY(wd.writeFile("config/profile/Mesg.json", del1));
        // The save as the failed write left it over ser.msg, which another
        // copy then replaced.
        QVERIFY(StoredSaves::writeOverTheFile(kStore, wd.filePath("config/mesg/ser.msg"), del1));
        QVERIFY(QFile::remove(wd.filePath("config/mesg/ser.msg")));
        QVERIFY(wd.writeFile("config/mesg/ser.msg",
                             R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "COPY"}]}})"));
    });
    const auto textInFile = [&f] {
        const QJsonObject file = QJsonDocument::fromJson(f.wd.readFile("config/mesg/ser.msg")).object();
        return file.value("Mesg").toObject().value("modules").toArray().first().toObject().value("text").toString();
    };
    answers.shootAndPress(f.window.get(), QStringLiteral("start-file-changed-while-off"), QDialogButtonBox::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("磁盘上的信息文件已被更改: config/mesg/ser.msg\n"
                                                        "等待写入的保存没有写入该文件\n"
                                                        "编辑器中的修改仍保留，离开时可选择覆盖该文件"));
    QCOMPARE(textInFile(), QStringLiteral("COPY"));
    QCOMPARE(QDir(f.wd.filePath(kStore)).entryList(QDir::Files).size(), 1);

    answers.shootAndPress(f.window.get(), QStringLiteral("start-file-changed-save-question"), QDialogButtonBox::Ok);
    f.window->intterface_Handle(Page_FileManage);
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 2, kPatienceMs);
    QCOMPARE(answers.boxes().at(1).text, QStringLiteral("您当前的信息已经发生修改\n"
                                                        "磁盘上的信息文件已被更改: config/mesg/ser.msg\n"
                                                        "确定: 用当前信息覆盖该文件\n"
                                                        "取消: 读取该文件现在的内容"));
    QCOMPARE(textInFile(), QStringLiteral("DEL1"));
    QCOMPARE(QDir(f.wd.filePath(kStore)).entryList(QDir::Files), QStringList());
    QCOMPARE(UnwrittenFiles::instance().files(), QList<UnwrittenFiles::File>());
}

// A store flooded by hand (more saves than one start reads back, garbage,
// a FIFO and a link to one, a folder) holds the start neither on a FIFO
// nor on reading it all: the window is built, the saves within the bound
// are written, the rest are named in one box for a later start, and the
// event log says in one line what was set aside.
void TestUnwrittenNotice::floodedStoreAtStart()
{
    const int saves = 40;
    const int garbage = 300;
    std::unique_ptr<FifoHangGuard> fifo;
    std::unique_ptr<FifoHangGuard> linked;
    MessageBoxAnswerer answers;
    std::unique_ptr<WindowFixture> window;
    QImage shot;
    answers.run([&window, &shot](MessageBox *box) {
        shot = withBoxOver(window->window.get(), box);
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    window = std::make_unique<WindowFixture>([&](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath("config/mesg"));
        for (int i = 0; i < saves; ++i) {
            QVERIFY(StoredSaves::write(kStore, QStringLiteral("m%1.msg").arg(i, 2, 10, QChar('0')),
                                       QByteArray("save ") + QByteArray::number(i)));
        }
        for (int i = 0; i < garbage; ++i)
            QVERIFY(wd.writeFile(kStore + QStringLiteral("/g%1.wait").arg(i, 3, 10, QChar('0')), "garbage"));
        fifo = FifoHangGuard::make(wd.filePath(kStore + "/f.wait"));
        linked = FifoHangGuard::make(wd.filePath("fifo"));
        QVERIFY(fifo && linked && QFile::link(wd.filePath("fifo"), wd.filePath(kStore + "/l.wait")));
        QVERIFY(wd.mkpath(kStore + "/d.wait"));
    });
    const WindowFixture &f = *window;
    QVERIFY2(!fifo->releasedAReader() && !linked->releasedAReader(), "the start waited for a writer of a FIFO");
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    QVERIFY(saveScreenshot(shot, QStringLiteral("start-flooded-store")));
    QStringList later;
    for (int i = WaitingWrites::MaxWaits; i < WaitingWrites::MaxWaits + 20; ++i)
        later << QStringLiteral("config/mesg/m%1.msg").arg(i, 2, 10, QChar('0'));
    QCOMPARE(answers.boxes().at(0).text,
             QStringLiteral("等待写入的保存超出一次启动读取的上限，以下信息文件的修改仍另存，以后启动时再写入：\n")
                 + later.join('\n') + QStringLiteral("\n……共 %1 个文件").arg(saves - WaitingWrites::MaxWaits));
    QCOMPARE(QDir(f.wd.filePath("config/mesg")).entryList(QDir::Files).size(), WaitingWrites::MaxWaits);
    QCOMPARE(f.wd.readFile("config/mesg/m15.msg"), QByteArray("save 15"));
    // The saves left for later and what is no regular file stay; the
    // garbage goes.
    QStringList stayed = QDir(f.wd.filePath(kStore)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(stayed.size(), saves - WaitingWrites::MaxWaits + 3);
    QVERIFY(stayed.contains("f.wait") && stayed.contains("l.wait") && stayed.contains("d.wait"));
    const QStringList events = eventLogLines().filter(QStringLiteral("config/profile/unwritten at start: "));
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains(QStringLiteral("files that hold no save, removed: g000.wait"))
                 && events.first().contains(QStringLiteral("files left as they are: d.wait"))
                 && events.first().contains(QStringLiteral("left for a later start: config/mesg/m16.msg")),
             qPrintable(events.first()));
}

MARKHOST_TEST_MAIN(TestUnwrittenNotice)
#include "tst_unwrittennotice.moc"
