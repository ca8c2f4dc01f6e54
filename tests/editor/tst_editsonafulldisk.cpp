// An edit of the open message whose save fails on a full disk (the
// process's file-size limit plays it) is not lost: the box says why and
// that the edit waits in memory; the working copy takes it once there is
// room, on the retries' clock, and the next start opens it. Where the disk
// has room and only the message folder fails, the working copy takes the
// edit at once.
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "EditorFixture.h"
#include "MessageBoxAnswerer.h"
#include "ProfileCheck.h"
#include "Screenshots.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "widgets/IconPushButton.h"

#include <QPushButton>
#include <QScopeGuard>

#include <cerrno>
#include <functional>

namespace {

// One way the editor saves the open message, with the boxes it answers.
using Step = std::function<void(EditorFixture &f, MessageBoxAnswerer &answers)>;

const QString kFailed = QStringLiteral("信息文件保存失败");
const QString kWaiting = QStringLiteral("修改暂存在内存中，可以写入时自动保存；此前程序重新启动将丢失修改");
const QString kKept = QStringLiteral("修改已保留，下次启动时仍会打开");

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

} // namespace

Q_DECLARE_METATYPE(Step)

class TestEditsOnAFullDisk : public QObject
{
    Q_OBJECT
private slots:
    void editWaitsForRoom_data();
    void editWaitsForRoom();
    void editKeptWhereOnlyTheMessageFolderFails();
};

void TestEditsOnAFullDisk::editWaitsForRoom_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("file"); // the message file the step writes

    QTest::newRow("确定 of the text panel") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        // Looked at once there is room to save the picture.
        answers.run([&f](MessageBox *box) {
            s_shot = withBoxOver(&f.page, box);
            box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        f.page.textWidget->enterButton()->click();
    }) << "config/mesg/new.msg";
    QTest::newRow("返回, then 确定 to the question") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        answers.press(QDialogButtonBox::Ok);
        answers.press(QDialogButtonBox::Ok);
        QVERIFY(!f.page.askSaveChanges());
    }) << "config/mesg/new.msg";
    QTest::newRow("the save page, a new name") << Step([](EditorFixture &f, MessageBoxAnswerer &answers) {
        answers.press(QDialogButtonBox::Ok);
        f.page.saveWidget->setSaveParam(QStringLiteral("lot"), SetSaveWidget::SaveMode, false);
        f.page.saveWidget->enterButton()->click();
    }) << "config/mesg/lot.msg";
}

void TestEditsOnAFullDisk::editWaitsForRoom()
{
    QFETCH(Step, step);
    QFETCH(QString, file);

    EditorFixture f;
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    qint64 now = 0;
    unwritten.setClock([&now] { return now; });
    const auto restore = qScopeGuard([&unwritten] { unwritten.setClock(nullptr); });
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
        for (int i = 0; i < 30; ++i) {
            now += 1000;
            unwritten.retryDue();
        }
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
    QCOMPARE(unwritten.files(),
             (QList<UnwrittenFiles::File> {{"config/profile/Mesg.json", FileReason::ofCode(EFBIG)}}));

    // Room again: the clock's turns write it, within 10 s.
    for (int i = 0; i < 10; ++i) {
        now += 1000;
        unwritten.retryDue();
    }
    QVERIFY(unwritten.files().isEmpty());
    QCOMPARE(ProfileCheck::read("Mesg").value("Mesg").toObject().value("fileName").toString(),
             QStringLiteral("new.msg"));
    QCOMPARE(textsAtTheNextStart(), QStringList {"LOT 8"});
    // The message file as it was: the operator saves it again.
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

MARKHOST_TEST_MAIN(TestEditsOnAFullDisk)
#include "tst_editsonafulldisk.moc"
