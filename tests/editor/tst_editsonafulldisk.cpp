// An edit of the open message whose save fails on a full disk (the
// process's file-size limit plays it) is not lost: the box says why and
// that the edit waits in memory; the message file and the working copy
// take it once there is room, on the retries' clock, and the next start
// opens it. Where the disk has room and only the message folder fails, the
// working copy takes the edit at once, and the message file once the
// folder can be written. A start over a working copy that its message
// file lacks asks, before another message opens, whether to save it. A
// file changed on the disk under a save that waits is told, and the save
// question then says whose the file is; so is one changed, renamed or
// removed while the program was off, at the next start, which opens the
// save in the editor and drops nothing before the operator has chosen.
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "RetryClock.h"
#include "TestMain.h"

#include "EditorFixture.h"
#include "EventLogLines.h"
#include "MessageBoxAnswerer.h"
#include "ProfileCheck.h"
#include "Screenshots.h"
#include "StoredSaves.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeRandomPart.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "widgets/IconPushButton.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>

#include <cerrno>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One way the editor saves the open message, with the boxes it answers.
using Step = std::function<void(EditorFixture &f, MessageBoxAnswerer &answers)>;

const QString kFailed = QStringLiteral("信息文件保存失败");
const QString kWaiting = QStringLiteral("修改暂存在内存中，可以写入时自动保存；此前程序重新启动将丢失修改");
const QString kKept = QStringLiteral("修改已保留，下次启动时仍会打开");
const QString kStored = QStringLiteral("修改已另存，可以写入时自动保存；程序重新启动后仍会保存");

// The failure box over the editor, as a step took it.
QImage s_shot;

// The texts of the message the working copy holds, as a new start opens it.
QStringList textsAtTheNextStart()
{
    QWidget sheet;
    EditMesg started(&sheet);
    QStringList texts;
    for (ParentEditModule *element : started.modules()) {
        if (auto *text = qobject_cast<ComTextModule *>(element->module()))
            texts << text->text();
    }
    return texts;
}

// The texts of a message file's text elements.
QStringList textsOf(const QJsonObject &mesg)
{
    QStringList texts;
    for (const QJsonValue &entry : mesg.value("modules").toArray())
        texts << entry.toObject().value("text").toString();
    return texts;
}

// ser.msg opened in the editor, its text set to edit and selected: the
// text panel's "确定" then saves it. False when it does not open.
bool serEditedTo(EditorFixture &f, const QString &edit)
{
    if (!f.page.loadMesg(QStringLiteral("ser")))
        return false;
    ParentEditModule *text = f.mesg()->modules().first();
    qobject_cast<ComTextModule *>(text->module())->setText(edit);
    f.page.selectModule(text);
    return true;
}

// The files of config/ under wd, by their paths under it.
QMap<QString, QByteArray> configFiles(const TestWorkDir &wd)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(wd.filePath("config"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(wd.path()).relativeFilePath(it.next());
        files.insert(path, wd.readFile(path));
    }
    return files;
}

// The saves kept in the store for the next start.
QStringList storedSaves(const TestWorkDir &wd)
{
    return QDir(wd.filePath("config/profile/unwritten")).entryList(QDir::Files | QDir::Hidden);
}

// The start of a program over files a run left: they are put in place
// before the hub is built.
std::function<void(const TestWorkDir &)> startOver(const QMap<QString, QByteArray> &files)
{
    return [files](const TestWorkDir &wd) {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY(wd.writeFile(it.key(), it.value()));
    };
}

// What became of ser.msg while the program was off.
enum class Change { Replaced, Renamed, Deleted };

// "DEL1" typed into ser.msg and saved with "确定" while the message
// folder could not be written (the save kept for the next start), then
// other.msg opened; the files of config/ as the run left them.
QMap<QString, QByteArray> serSavedForTheNextStart()
{
    EditorFixture f;
    f.writeMesg(QStringLiteral("ser.msg"), {"SER 1"});
    f.writeMesg(QStringLiteral("other.msg"), {"OTHER"});
    if (!serEditedTo(f, QStringLiteral("DEL1")))
        return {};
    MessageBoxAnswerer answers;
    {
        FolderFault noPermission(f.wd.filePath("config/mesg"), FolderFault::Kind::NoPermission);
        if (!noPermission.isHeld())
            return {};
        answers.press(QDialogButtonBox::Ok);
        f.page.textWidget->enterButton()->click();
    }
    if (answers.boxes().size() != 1 || !answers.boxes().first().text.endsWith(kStored))
        return {};
    f.page.openMsg(QStringLiteral("other.msg"));
    if (f.openTexts() != QStringList {"OTHER"} || storedSaves(f.wd).size() != 1)
        return {};
    return configFiles(f.wd);
}

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Change)

namespace {
// How a run leaves the open message, its working copy and its file.
using Run = std::function<void(HubFixture &f)>;

// The fixture of an element of every kind (a barcode with a date/time part
// and a random one among them) as another program writes it: sizes of 0,
// members spread over lines of their own.
bool openEveryKind(HubFixture &f)
{
    QFile fixture(QString::fromLocal8Bit(qgetenv("MARKHOST_TEST_DATA")) + "/message/all-kinds.msg");
    return fixture.open(QIODevice::ReadOnly) && f.wd.writeFile("config/mesg/all-kinds.msg", fixture.readAll())
           && f.mesg()->loadMesg(QStringLiteral("all-kinds")) && f.mesg()->modules().size() == 9;
}
} // namespace

Q_DECLARE_METATYPE(Run)

class TestEditsOnAFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void editWaitsForRoom_data();
    void editWaitsForRoom();
    void editKeptWhereOnlyTheMessageFolderFails();
    void startOverAnEditItsFileLacks_data();
    void startOverAnEditItsFileLacks();
    void anotherMessageOpenedWhileTheSaveWaits();
    void startAsksOnlyWhatItsFileLacks_data();
    void startAsksOnlyWhatItsFileLacks();
    void fileChangedUnderAWaitingSave_data();
    void fileChangedUnderAWaitingSave();
    void editOutlivesARestart_data();
    void editOutlivesARestart();
    void savesPastTheBoundDoNotWait();
    void fileChangedWhileTheProgramWasOff_data();
    void fileChangedWhileTheProgramWasOff();
    void changedSaveWaitsForAnotherEditToBeSaved();
    void savesPastTheBoundOfAStartWaitForTheNext();
};

void TestEditsOnAFullDisk::editWaitsForRoom_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("file"); // the message file the step writes
    // Whether the next start asks to save: the open message keeps its name
    // when its save under another fails, and its own file lacks the edit.
    QTest::addColumn<bool>("askedAtTheNextStart");

    QTest::newRow("确定 of the text panel") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        // Looked at once there is room to save the picture.
        answers.run([&f](MessageBox *box) {
            s_shot = withBoxOver(&f.page, box);
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        f.page.textWidget->enterButton()->click();
    }) << "config/mesg/new.msg" << false;
    QTest::newRow("返回, then 确定 to the question") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        answers.press(QDialogButtonBox::Ok);
        answers.press(QDialogButtonBox::Ok);
        QVERIFY(!f.page.askSaveChanges());
    }) << "config/mesg/new.msg" << false;
    QTest::newRow("the save page, a new name") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        answers.press(QDialogButtonBox::Ok);
        f.page.saveWidget->setSaveParam(QStringLiteral("lot"), SetSaveWidget::SaveMode, false);
        f.page.saveWidget->enterButton()->click();
    }) << "config/mesg/lot.msg" << true;
}

void TestEditsOnAFullDisk::editWaitsForRoom()
{
    QFETCH(Step, step);
    QFETCH(QString, file);
    QFETCH(bool, askedAtTheNextStart);
    const QString fileName = QFileInfo(file).fileName();

    EditorFixture f;
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    RetryClock clock;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 7"));
    QVERIFY(f.page.saveMesg(QString()));
    f.mesg()->clearChanged();
    QCOMPARE(textsAtTheNextStart(), QStringList {"LOT 7"});
    // Changed, then held by its panel, which shows the change.
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 8"));
    f.page.selectModule(text);

    MessageBoxAnswerer answers;
    {
        FileSizeLimit full(16);
        QVERIFY(full.isHeld());
        step(f, answers);
        // The disk stays full a while: every retry fails.
        clock.tick(30);
    }
    if (!s_shot.isNull()) {
        QVERIFY(saveScreenshot(s_shot, QStringLiteral("editor-save-failed-full-disk")));
        s_shot = QImage();
    }
    const MessageBox::Request box = answers.boxes().constLast();
    QCOMPARE(box.kind, MessageBox::Kind::Critical);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, kFailed + QStringLiteral("\n无法写入文件 ") + file + QStringLiteral(": ")
                           + FileReason::ofCode(EFBIG) + QLatin1Char('\n') + kWaiting);
    QCOMPARE(textsAtTheNextStart(), QStringList {"LOT 7"});
    // Both wait, named as the notice names them: the message file first.
    QCOMPARE(unwritten.files(), (QList<UnwrittenFiles::File> {{file, FileReason::ofCode(EFBIG)},
                                                              {"config/profile/Mesg.json", FileReason::ofCode(EFBIG)}}));

    // Room again: the clock's turns write them, within 10 s.
    clock.tick(10);
    QVERIFY(unwritten.files().isEmpty());
    QCOMPARE(textsOf(f.mesgObject(fileName)), QStringList {"LOT 8"});
    QCOMPARE(f.mesgObject(fileName).value("fileName").toString(), fileName);
    QCOMPARE(ProfileCheck::read("Mesg").value("Mesg").toObject().value("fileName").toString(),
             QStringLiteral("new.msg"));
    QCOMPARE(textsAtTheNextStart(), QStringList {"LOT 8"});
    QWidget sheet;
    QCOMPARE(EditMesg(&sheet).isChanged(), askedAtTheNextStart);
    // Within the run the question still comes, as after every save that
    // failed; answered, it writes what the file holds.
    QVERIFY(f.mesg()->isChanged());
}

// A message folder that cannot be written (a file in its place) fails the
// message file alone: the working copy takes the edit at once, and the box
// says so.
void TestEditsOnAFullDisk::editKeptWhereOnlyTheMessageFolderFails()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 9"));
    f.page.selectModule(text);
    f.breakMesgDir();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text,
             kFailed + QStringLiteral("\n信息目录不存在: config/mesg\n") + kKept);
    QCOMPARE(textsAtTheNextStart(), QStringList {"LOT 9"});
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
}

void TestEditsOnAFullDisk::startOverAnEditItsFileLacks_data()
{
    // A full disk plays itself by the process's file-size limit (the
    // working copy fails as well); the message folder's faults are the
    // folder's alone, met for real.
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<int>("fault"); // FolderFault::Kind of the message folder, without a full disk
    QTest::addColumn<int>("error"); // errno the message file's write meets at the next start

    QTest::newRow("a full disk") << true << 0 << 0;
    QTest::newRow("a full message folder") << false << int(FolderFault::Kind::Full) << ENOSPC;
    QTest::newRow("a read-only message folder") << false << int(FolderFault::Kind::ReadOnly) << EROFS;
    QTest::newRow("a message folder without permission") << false << int(FolderFault::Kind::NoPermission)
                                                         << EACCES;
}

// "FULL1" typed into ser.msg and saved with "确定": the working copy takes
// it, the message file does not (the disk was full, and the run ended
// after the working copy went in and before the file's turn; or the folder
// cannot be written). The next start opens the edit, and before another
// message opens the question comes, as for any edit not saved: Ok writes
// the file (or, the folder still failing, says why and keeps the edit,
// which the file takes once the folder can be written).
void TestEditsOnAFullDisk::startOverAnEditItsFileLacks()
{
    QFETCH(bool, fullDisk);
    QFETCH(int, fault);
    QFETCH(int, error);
    const auto folderFault = [fault](const TestWorkDir &wd) {
        return std::make_unique<FolderFault>(wd.filePath(QStringLiteral("config/mesg")),
                                             FolderFault::Kind(fault));
    };

    RetryClock clock;
    // The files of config/ as the run left them, by path.
    QMap<QString, QByteArray> left;
    {
        EditorFixture f;
        f.writeMesg(QStringLiteral("ser.msg"), {"SER 1"});
        QVERIFY(serEditedTo(f, QStringLiteral("FULL1")));
        MessageBoxAnswerer answers;
        if (fullDisk) {
            {
                FileSizeLimit full(16);
                QVERIFY(full.isHeld());
                answers.press(QDialogButtonBox::Ok);
                f.page.textWidget->enterButton()->click();
            }
            // Room: the working copy goes in first (a reply's save); the run
            // ends before the message file's turn.
            QVERIFY(f.mesg()->save());
        } else {
            // A fault that cannot be made here skips the row before any
            // answer is queued: none is left over to fail it.
            const std::unique_ptr<FolderFault> failing = folderFault(f.wd);
            if (!failing->isHeld())
                QSKIP(qPrintable(failing->whyNot()));
            answers.press(QDialogButtonBox::Ok);
            f.page.textWidget->enterButton()->click();
        }
        QCOMPARE(answers.boxes().size(), 1);
        QVERIFY2(answers.boxes().first().text.endsWith(fullDisk ? kWaiting : kStored),
                 qPrintable(answers.boxes().first().text));
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 1"});
        for (const QString &path : {QStringLiteral("config/profile/Mesg.json"), QStringLiteral("config/mesg/ser.msg")})
            left.insert(path, f.wd.readFile(path));
    }

    // The next start over those files, the folder still failing.
    EditorFixture f([&left](const TestWorkDir &wd) {
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            QVERIFY(wd.writeFile(it.key(), it.value()));
        QVERIFY(wd.writeFile(QStringLiteral("config/mesg/new.msg"),
                             R"({"Mesg": {"fileName": "new.msg", "modules": [{"mtype": 0, "text": "NEW"}]}})"));
    });
    std::unique_ptr<FolderFault> failing;
    if (!fullDisk) {
        failing = folderFault(f.wd);
        QVERIFY(failing->isHeld());
    }
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("ser.msg"));
    QCOMPARE(f.openTexts(), QStringList {"FULL1"});
    QVERIFY(!QFile::exists(QStringLiteral("config/profile/Mesg.json.bad")));

    // Another message opened: the window asks first, as before every page
    // it leaves the editor for ("文件管理" among them).
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    if (!fullDisk)
        answers.press(QDialogButtonBox::Ok);
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().first().text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
    if (fullDisk) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"FULL1"});
    } else {
        QCOMPARE(answers.boxes().size(), 2);
        QCOMPARE(answers.boxes().at(1).text, kFailed + QStringLiteral("\n无法写入文件 config/mesg/ser.msg: ")
                                                 + FileReason::ofCode(error) + QLatin1Char('\n') + kStored);
        QCOMPARE(UnwrittenFiles::instance().files(),
                 (QList<UnwrittenFiles::File> {{"config/mesg/ser.msg", FileReason::ofCode(error), true, true}}));
    }
    f.page.openMsg(QStringLiteral("new.msg"));
    QCOMPARE(f.openTexts(), QStringList {"NEW"});
    if (!fullDisk) {
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 1"});
        // The folder as it was again: the clock's turns write the save.
        failing.reset();
        clock.tick(10);
    }
    QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"FULL1"});
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
}

// Another message opened while the save of ser.msg waits for room: the
// save still goes in once there is room. Opened again meanwhile, ser.msg
// reads as the save that waits, not as its older file. The disk full, the
// save waits in memory only: each message opened meanwhile says so first.
void TestEditsOnAFullDisk::anotherMessageOpenedWhileTheSaveWaits()
{
    EditorFixture f;
    RetryClock clock;
    f.writeMesg(QStringLiteral("ser.msg"), {"SER 1"});
    f.writeMesg(QStringLiteral("other.msg"), {"OTHER"});
    QVERIFY(serEditedTo(f, QStringLiteral("SER 2")));
    {
        FileSizeLimit full(16);
        QVERIFY(full.isHeld());
        MessageBoxAnswerer answers;
        for (int i = 0; i < 3; ++i)
            answers.press(QDialogButtonBox::Ok);
        f.page.textWidget->enterButton()->click();
        QVERIFY(answers.boxes().first().text.endsWith(kWaiting));

        f.page.openMsg(QStringLiteral("other.msg"));
        QCOMPARE(f.openTexts(), QStringList {"OTHER"});
        f.page.openMsg(QStringLiteral("ser.msg"));
        QCOMPARE(f.openTexts(), QStringList {"SER 2"});
        QVERIFY(!f.mesg()->isChanged());
        clock.tick(30);
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 1"});
        QCOMPARE(answers.boxes().size(), 3);
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(answers.boxes().at(i).text,
                     QStringLiteral("以下信息文件的修改尚未写入，只暂存在内存中，程序重新启动将丢失这些修改：\n"
                                    "config/mesg/ser.msg"));
        }
    }
    clock.tick(10);
    QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 2"});
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(textsAtTheNextStart(), QStringList {"SER 2"});
}

void TestEditsOnAFullDisk::startAsksOnlyWhatItsFileLacks_data()
{
    QTest::addColumn<Run>("run");
    QTest::addColumn<bool>("asked"); // whether the next start counts the message as changed

    QTest::newRow("nothing opened, no file") << Run([](HubFixture &) {}) << false;
    QTest::newRow("opened as another program wrote it") << Run([](HubFixture &f) { QVERIFY(openEveryKind(f)); })
                                                        << false;
    // A barcode of random digits gets new data as it is read.
    QTest::newRow("saved, with random digits in a barcode") << Run([](HubFixture &f) {
        QVERIFY(openEveryKind(f));
        auto *barcode = qobject_cast<ComBarCodeModule *>(f.addElement(ComParentModule::BarCodeType)->module());
        barcode->addPart(ComBarCodePart::RandomType);
        barcode->parts().last()->newIndex();
        qobject_cast<ComBarCodeRandomPart *>(barcode->parts().last())->setMax(999999999);
        barcode->generate();
        QVERIFY(f.mesg()->saveAs(QString()));
    }) << false;
    QTest::newRow("a printer's reply, written to its file") << Run([](HubFixture &f) {
        QVERIFY(f.wd.mkpath("config/mesg"));
        f.hub->fromJson(QJsonObject {
            {"Mesg", QJsonObject {{"fileName", "reply.msg"},
                                  {"modules", QJsonArray {QJsonObject {{"mtype", 0}, {"text", "FROM THE PRINTER"}}}}}}});
        QCOMPARE(f.mesg()->fileName(), QStringLiteral("reply.msg"));
    }) << false;
    QTest::newRow("an edit its file lacks") << Run([](HubFixture &f) {
        QVERIFY(openEveryKind(f));
        f.mesg()->modules().first()->module()->setX(77);
        QVERIFY(f.mesg()->save());
    }) << true;
    QTest::newRow("its file removed") << Run([](HubFixture &f) {
        QVERIFY(openEveryKind(f));
        QVERIFY(QFile::remove("config/mesg/all-kinds.msg"));
    }) << true;
}

// A start counts the message restored from the working copy as changed
// exactly when its file does not hold it as its elements write it: not
// for a file another program wrote, nor for what changes as a message is
// read (a barcode's data of a date/time or random part, the sizes).
void TestEditsOnAFullDisk::startAsksOnlyWhatItsFileLacks()
{
    QFETCH(Run, run);
    QFETCH(bool, asked);

    HubFixture f;
    run(f);
    if (QTest::currentTestFailed())
        return;
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), f.mesg()->fileName());
    QCOMPARE(started.modules().size(), f.mesg()->modules().size());
    QCOMPARE(started.isChanged(), asked);
    QVERIFY(started.clearChanged());
    QVERIFY(!started.isChanged());
}

void TestEditsOnAFullDisk::fileChangedUnderAWaitingSave_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("确定: the file holds the edit") << int(QDialogButtonBox::Ok);
    QTest::newRow("取消: the editor shows the file's bytes") << int(QDialogButtonBox::Cancel);
}

// "FULL5" saved into ser.msg on a full disk waits; meanwhile another copy
// of ser.msg is put in its place. The waiting save is not written over it,
// and the window says so at once, not in the event log only. The save
// question that follows names the file changed on the disk: Ok writes the
// edit over it, Cancel takes the file as it is now.
void TestEditsOnAFullDisk::fileChangedUnderAWaitingSave()
{
    QFETCH(int, answer);

    EditorFixture f;
    RetryClock clock;
    f.writeMesg(QStringLiteral("ser.msg"), {"SER 1"});
    QVERIFY(serEditedTo(f, QStringLiteral("FULL5")));
    MessageBoxAnswerer answers;
    {
        FileSizeLimit full(16);
        QVERIFY(full.isHeld());
        answers.press(QDialogButtonBox::Ok);
        f.page.textWidget->enterButton()->click();
        QCOMPARE(answers.boxes().size(), 1);
        QVERIFY2(answers.boxes().first().text.endsWith(kWaiting), qPrintable(answers.boxes().first().text));
    }
    // Another copy of the message, put there as a fetch or a copy does.
    f.writeMesg(QStringLiteral("ser.msg"), {"COPY"});
    const QByteArray copy = f.wd.readFile(QStringLiteral("config/mesg/ser.msg"));

    answers.shootAndPress(&f.page, QStringLiteral("editor-file-changed-under-a-waiting-save"), QDialogButtonBox::Ok);
    clock.tick(10);
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 2, kPatienceMs);
    const MessageBox::Request told = answers.boxes().at(1);
    QCOMPARE(told.kind, MessageBox::Kind::Warning);
    QCOMPARE(told.title, QStringLiteral("信息编辑"));
    QCOMPARE(told.text, QStringLiteral("磁盘上的信息文件已被更改: config/mesg/ser.msg\n"
                                       "等待写入的保存没有写入该文件\n"
                                       "编辑器中的修改仍保留，离开时可选择覆盖该文件"));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/ser.msg")), copy);
    QCOMPARE(f.openTexts(), QStringList {"FULL5"});
    QVERIFY(f.mesg()->isChanged());

    answers.shootAndPress(&f.page, QStringLiteral("editor-file-changed-save-question"),
                          QDialogButtonBox::StandardButton(answer));
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().size(), 3);
    QCOMPARE(answers.boxes().at(2).kind, MessageBox::Kind::Question);
    QCOMPARE(answers.boxes().at(2).text, QStringLiteral("您当前的信息已经发生修改\n"
                                                        "磁盘上的信息文件已被更改: config/mesg/ser.msg\n"
                                                        "确定: 用当前信息覆盖该文件\n"
                                                        "取消: 读取该文件现在的内容"));
    if (answer == QDialogButtonBox::Ok) {
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"FULL5"});
        QCOMPARE(f.openTexts(), QStringList {"FULL5"});
    } else {
        QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/ser.msg")), copy);
        QCOMPARE(f.openTexts(), QStringList {"COPY"});
    }
    QCOMPARE(textsAtTheNextStart(), f.openTexts());
    // Answered, the question comes no more, and nothing waits.
    QVERIFY(!f.mesg()->isChanged());
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    clock.tick(10);
    QCOMPARE(answers.boxes().size(), 3);
}

void TestEditsOnAFullDisk::editOutlivesARestart_data()
{
    QTest::addColumn<int>("fault");        // FolderFault::Kind of the message folder
    QTest::addColumn<bool>("profileFull"); // the profile folder full as well: nothing can be written
    QTest::addColumn<int>("error");        // errno the message file's write meets

    QTest::newRow("a read-only message folder") << int(FolderFault::Kind::ReadOnly) << false << EROFS;
    QTest::newRow("a full message folder") << int(FolderFault::Kind::Full) << false << ENOSPC;
    QTest::newRow("a message folder without permission") << int(FolderFault::Kind::NoPermission) << false << EACCES;
    QTest::newRow("both folders full") << int(FolderFault::Kind::Full) << true << ENOSPC;
}

// "TWOS" saved into ser.msg with "确定" while its folder cannot be written,
// then other.msg opened, and the program started again over the same
// folders, still failing: once there is room, ser.msg holds TWOS, although
// the working copy holds other.msg by then. Where the profile folder is
// full as well nothing can keep the save past a restart: the failed save's
// box promises nothing for the next start, and opening other.msg says
// first that the edit is not written and a restart loses it.
void TestEditsOnAFullDisk::editOutlivesARestart()
{
    QFETCH(int, fault);
    QFETCH(bool, profileFull);
    QFETCH(int, error);
    using Faults = std::vector<std::unique_ptr<FolderFault>>;
    // The profile folder's first: a folder without permission takes the
    // right to mount from the thread.
    const auto faults = [fault, profileFull](const TestWorkDir &wd) {
        Faults made;
        if (profileFull)
            made.push_back(std::make_unique<FolderFault>(wd.filePath("config/profile"), FolderFault::Kind::Full));
        made.push_back(std::make_unique<FolderFault>(wd.filePath("config/mesg"), FolderFault::Kind(fault)));
        return made;
    };
    const auto whyNot = [](const Faults &made) {
        for (const auto &one : made) {
            if (!one->isHeld())
                return one->whyNot();
        }
        return QString();
    };
    const QString told = QStringLiteral("以下信息文件的修改尚未写入，只暂存在内存中，程序重新启动将丢失这些修改：\n"
                                        "config/mesg/ser.msg");

    RetryClock clock;
    QMap<QString, QByteArray> left; // the files of config/ as the run left them
    {
        EditorFixture f;
        f.writeMesg(QStringLiteral("ser.msg"), {"SER 1"});
        f.writeMesg(QStringLiteral("other.msg"), {"OTHER"});
        QVERIFY(serEditedTo(f, QStringLiteral("TWOS")));
        MessageBoxAnswerer answers;
        {
            // Skipped before any answer is queued: none is left over.
            const Faults failing = faults(f.wd);
            if (!whyNot(failing).isEmpty())
                QSKIP(qPrintable(whyNot(failing)));
            answers.press(QDialogButtonBox::Ok);
            if (profileFull)
                answers.press(QDialogButtonBox::Ok);
            f.page.textWidget->enterButton()->click();
            f.page.openMsg(QStringLiteral("other.msg"));
            QCOMPARE(f.openTexts(), QStringList {"OTHER"});
        }
        const QList<MessageBox::Request> boxes = answers.boxes();
        QCOMPARE(boxes.size(), profileFull ? 2 : 1);
        QCOMPARE(boxes.at(0).text, kFailed + QStringLiteral("\n无法写入文件 config/mesg/ser.msg: ")
                                       + FileReason::ofCode(error) + QLatin1Char('\n')
                                       + (profileFull ? kWaiting : kStored));
        if (profileFull) {
            QCOMPARE(boxes.at(1).kind, MessageBox::Kind::Warning);
            QCOMPARE(boxes.at(1).text, told);
        }
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 1"});
        // The run ends before there is room: what the folders hold now is
        // what the next start finds.
        left = configFiles(f.wd);
    }

    // The next start over those files, the folders failing as before.
    Faults failing;
    EditorFixture f([&left, &failing, &faults](const TestWorkDir &wd) {
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            QVERIFY(wd.writeFile(it.key(), it.value()));
        failing = faults(wd);
    });
    QVERIFY2(whyNot(failing).isEmpty(), qPrintable(whyNot(failing)));
    QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"SER 1"});
    if (!profileFull) {
        QCOMPARE(f.openTexts(), QStringList {"OTHER"});
        QVERIFY(UnwrittenFiles::instance().files().contains(
            {QStringLiteral("config/mesg/ser.msg"), FileReason::ofCode(error), true, true}));
    }

    // Room: the clock's turns write what waited, within 10 s.
    failing.clear();
    clock.tick(10);
    QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {profileFull ? "SER 1" : "TWOS"});
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    QCOMPARE(QDir(f.wd.filePath("config/profile/unwritten")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Past the bound of the saves that wait, a failed save says so, and the
// message stays unsaved, to be asked about when it is left.
void TestEditsOnAFullDisk::savesPastTheBoundDoNotWait()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 1"));
    // A folder without permission, which every user's process can meet.
    FolderFault noPermission(f.wd.filePath("config/mesg"), FolderFault::Kind::NoPermission);
    QVERIFY2(noPermission.isHeld(), qPrintable(noPermission.whyNot()));
    for (int i = 0; i < WaitingWrites::MaxWaits; ++i) {
        QVERIFY(!f.mesg()->saveAs(QStringLiteral("lot%1").arg(i)));
        QCOMPARE(f.mesg()->editKept(), EditMesg::EditKept::Stored);
    }
    f.page.selectModule(text);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().text, kFailed + QStringLiteral("\n无法写入文件 config/mesg/new.msg: ")
                                               + FileReason::ofCode(EACCES)
                                               + QStringLiteral("\n等待写入的保存已达上限，此次修改未能暂存，信息仍未保存"));
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(UnwrittenFiles::instance().files().size(), WaitingWrites::MaxWaits);
}

void TestEditsOnAFullDisk::fileChangedWhileTheProgramWasOff_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("answer");

    QTest::newRow("replaced by another copy, 确定") << Change::Replaced << int(QDialogButtonBox::Ok);
    QTest::newRow("replaced by another copy, 取消") << Change::Replaced << int(QDialogButtonBox::Cancel);
    QTest::newRow("renamed away, 确定") << Change::Renamed << int(QDialogButtonBox::Ok);
    QTest::newRow("renamed away, 取消") << Change::Renamed << int(QDialogButtonBox::Cancel);
    QTest::newRow("deleted, 确定") << Change::Deleted << int(QDialogButtonBox::Ok);
    QTest::newRow("deleted, 取消") << Change::Deleted << int(QDialogButtonBox::Cancel);
}

// "DEL1" saved into ser.msg waits for the next start, kept in the profile
// folder; the program ends with other.msg open, and while it is off ser.msg
// is replaced by another copy, renamed or deleted. The next start writes
// nothing over the file, and drops nothing: the window says so in its own
// words, naming the file, and the save opens as the editor's message (its
// working copy), the save question saying what each answer does. The save
// stays kept until the operator has answered: Ok writes it to ser.msg,
// Cancel takes the file as it is now (a gone file: nothing of the edit).
void TestEditsOnAFullDisk::fileChangedWhileTheProgramWasOff()
{
    QFETCH(Change, change);
    QFETCH(int, answer);
    const QString ser = QStringLiteral("config/mesg/ser.msg");

    RetryClock clock;
    QMap<QString, QByteArray> left = serSavedForTheNextStart();
    QVERIFY(!left.isEmpty());
    const QByteArray before = left.value(ser);
    // Another copy, as a fetch from the printer or a copy by hand puts it.
    const QByteArray copy = R"({"Mesg": {"fileName": "ser.msg", "modules": [{"mtype": 0, "text": "COPY"}]}})";
    switch (change) {
    case Change::Replaced:
        left.insert(ser, copy);
        break;
    case Change::Renamed:
        left.insert(QStringLiteral("config/mesg/ser-old.msg"), left.take(ser));
        break;
    case Change::Deleted:
        left.remove(ser);
        break;
    }
    const bool gone = change != Change::Replaced;
    const QString fileLine =
        (gone ? QStringLiteral("磁盘上的信息文件已不存在: ") : QStringLiteral("磁盘上的信息文件已被更改: ")) + ser;

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    EditorFixture f(startOver(left));
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text,
             fileLine + QStringLiteral("\n等待写入的保存没有写入该文件\n编辑器中的修改仍保留，离开时可选择覆盖该文件"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("ser.msg"));
    QCOMPARE(f.openTexts(), QStringList {"DEL1"});
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(f.wd.readFile(ser), gone ? QByteArray() : copy);
    // Nothing dropped yet: a restart now finds the edit again.
    QCOMPARE(storedSaves(f.wd).size(), 1);
    QCOMPARE(textsAtTheNextStart(), QStringList {"DEL1"});
    const QStringList events = eventLogLines();
    QVERIFY2(!events.isEmpty() && events.first().contains(QStringLiteral("kept until the operator decides"))
                 && events.first().contains(ser),
             qPrintable(events.join('\n')));

    answers.press(QDialogButtonBox::StandardButton(answer));
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(answers.boxes().at(1).kind, MessageBox::Kind::Question);
    QCOMPARE(answers.boxes().at(1).text,
             QStringLiteral("您当前的信息已经发生修改\n") + fileLine
                 + (gone ? QStringLiteral("\n确定: 用当前信息重新写入该文件\n取消: 放弃当前修改")
                         : QStringLiteral("\n确定: 用当前信息覆盖该文件\n取消: 读取该文件现在的内容")));
    if (answer == QDialogButtonBox::Ok) {
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("ser.msg"))), QStringList {"DEL1"});
        QCOMPARE(f.openTexts(), QStringList {"DEL1"});
    } else if (gone) {
        QVERIFY(!QFile::exists(ser));
        QCOMPARE(f.openTexts(), QStringList());
    } else {
        QCOMPARE(f.wd.readFile(ser), copy);
        QCOMPARE(f.openTexts(), QStringList {"COPY"});
    }
    if (change == Change::Renamed)
        QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/ser-old.msg")), before);
    // Answered: asked no more, kept no more, at a restart neither.
    QVERIFY(!f.mesg()->isChanged());
    QCOMPARE(storedSaves(f.wd), QStringList());
    QCOMPARE(textsAtTheNextStart(), f.openTexts());
    QVERIFY(UnwrittenFiles::instance().files().isEmpty());
    clock.tick(10);
    QCOMPARE(answers.boxes().size(), 2);
}

// The same save whose file changed while the program was off, at a start
// whose working copy holds an edit of other.msg that its file lacks: that
// edit stays the editor's, and the save stays kept, told as such. Once the
// edit is saved, the next start opens the save.
void TestEditsOnAFullDisk::changedSaveWaitsForAnotherEditToBeSaved()
{
    const QString ser = QStringLiteral("config/mesg/ser.msg");
    QMap<QString, QByteArray> left = serSavedForTheNextStart();
    QVERIFY(!left.isEmpty());
    left.remove(ser);
    left.insert(QStringLiteral("config/profile/Mesg.json"),
                R"({"Mesg": {"fileName": "other.msg", "modules": [{"mtype": 0, "text": "OTHER 2"}]}})");
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        EditorFixture f(startOver(left));
        QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
        QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
        QCOMPARE(answers.boxes().at(0).text,
                 QStringLiteral("以下信息文件在程序关闭期间已被更改或删除，等待写入的保存没有写入；"
                                "修改仍另存，以后启动时再在编辑器中打开：\n")
                     + ser);
        QCOMPARE(f.mesg()->fileName(), QStringLiteral("other.msg"));
        QCOMPARE(f.openTexts(), QStringList {"OTHER 2"});
        QVERIFY(f.mesg()->changedOnDisk().isEmpty());
        QCOMPARE(storedSaves(f.wd).size(), 1);
        answers.press(QDialogButtonBox::Ok);
        QVERIFY(!f.page.askSaveChanges());
        QCOMPARE(answers.boxes().at(1).text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
        QCOMPARE(textsOf(f.mesgObject(QStringLiteral("other.msg"))), QStringList {"OTHER 2"});
        QCOMPARE(storedSaves(f.wd).size(), 1);
        left = configFiles(f.wd);
    }
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    EditorFixture f(startOver(left));
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("磁盘上的信息文件已不存在: ") + ser),
             qPrintable(answers.boxes().at(0).text));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("ser.msg"));
    QCOMPARE(f.openTexts(), QStringList {"DEL1"});
    QVERIFY(f.mesg()->isChanged());
}

// More saves kept for the next start than one start reads back (made by
// hand: the program keeps no more than the bound, but a later start may
// find the saves of several runs): the first by name, as many as the
// bound, are written, and the window names the rest, which stay kept for
// a later start, which writes them.
void TestEditsOnAFullDisk::savesPastTheBoundOfAStartWaitForTheNext()
{
    const int saves = WaitingWrites::MaxWaits + 2;
    const auto bytesOf = [](int i) {
        return QStringLiteral(R"({"Mesg": {"fileName": "m%1.msg", "modules": [{"mtype": 0, "text": "M%1"}]}})")
            .arg(i, 2, 10, QChar('0'))
            .toUtf8();
    };
    QMap<QString, QByteArray> left;
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        EditorFixture f([&bytesOf, saves](const TestWorkDir &) {
            for (int i = 0; i < saves; ++i) {
                QVERIFY(StoredSaves::write(QStringLiteral("config/profile/unwritten"),
                                           QStringLiteral("m%1.msg").arg(i, 2, 10, QChar('0')), bytesOf(i)));
            }
        });
        QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
        QCOMPARE(answers.boxes().at(0).text,
                 QStringLiteral("等待写入的保存超出一次启动读取的上限，以下信息文件的修改仍另存，以后启动时再写入：\n"
                                "config/mesg/m16.msg\nconfig/mesg/m17.msg"));
        for (int i = 0; i < saves; ++i)
            QCOMPARE(f.mesgFile(QStringLiteral("m%1.msg").arg(i, 2, 10, QChar('0'))),
                     i < WaitingWrites::MaxWaits ? bytesOf(i) : QByteArray());
        QCOMPARE(storedSaves(f.wd).size(), 2);
        left = configFiles(f.wd);
    }
    EditorFixture f(startOver(left));
    MessageBoxAnswerer answers;
    QCoreApplication::processEvents();
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.mesgFile(QStringLiteral("m16.msg")), bytesOf(16));
    QCOMPARE(f.mesgFile(QStringLiteral("m17.msg")), bytesOf(17));
    QCOMPARE(storedSaves(f.wd), QStringList());
}

MARKHOST_TEST_MAIN(TestEditsOnAFullDisk)
#include "tst_editsonafulldisk.moc"
