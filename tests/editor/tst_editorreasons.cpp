// The editor's boxes say why a message file could not be written or read
// in the program's words, naming the file once, for each error the
// operator's PC meets, met for real (a full disk and a read-only disk
// mounted for the test's thread, a folder without permission, the file-size
// limit, a folder of the file's name), with Qt's own texts in Chinese as
// the program loads them. A working copy that waits names its reason in the
// same words in the list the "保存设置" notice shows. A reason quoting a
// name that holds bidirectional controls reads in its own order.
#include "FileSizeLimit.h"
#include "FolderFault.h"
#include "TestMain.h"

#include "EditorFixture.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "app/StartUp.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "model/UnwrittenFiles.h"
#include "widgets/IconPushButton.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

enum class Fault {
    Full,
    ReadOnly,
    NoPermission,
    FileSizeLimit, // the process's: the working copy fails too
    FolderOfTheName,
};

const QString kFailed = QStringLiteral("信息文件保存失败");
const QString kStored = QStringLiteral("修改已另存，可以写入时自动保存；程序重新启动后仍会保存");
const QString kWaiting = QStringLiteral("修改暂存在内存中，可以写入时自动保存；此前程序重新启动将丢失修改");

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestEditorReasons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveBoxSaysWhyInWords_data();
    void saveBoxSaysWhyInWords();
    void openBoxSaysWhyInWords();
    void reasonQuotingAnOverrideReadsInOrder();

private:
    QTranslator m_qtTexts;
};

void TestEditorReasons::initTestCase()
{
    // Qt's own texts as the program shows them: a save refused for an
    // existing file Qt cannot write says so in its words, naming the file.
    if (StartUp::loadQtTranslation(m_qtTexts, QStringLiteral("Chinese_CN")))
        QCoreApplication::installTranslator(&m_qtTexts);
}

void TestEditorReasons::saveBoxSaysWhyInWords_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("file");  // "new.msg": the open message by 确定; else a new name on the save page
    QTest::addColumn<QString>("words"); // why, after the file's name
    QTest::addColumn<QString>("kept");  // what the box says of the edit

    QTest::newRow("a full disk") << Fault::Full << "new.msg" << "磁盘空间不足" << kStored;
    QTest::newRow("a read-only disk") << Fault::ReadOnly << "new.msg" << "磁盘为只读" << kStored;
    QTest::newRow("a read-only disk, a new name") << Fault::ReadOnly << "lot.msg" << "磁盘为只读" << kStored;
    QTest::newRow("no permission") << Fault::NoPermission << "new.msg" << "没有权限" << kStored;
    QTest::newRow("a file too large") << Fault::FileSizeLimit << "new.msg" << "文件超出系统允许的大小" << kWaiting;
    QTest::newRow("a folder of the name") << Fault::FolderOfTheName << "new.msg" << "该名称是一个文件夹" << kStored;
}

void TestEditorReasons::saveBoxSaysWhyInWords()
{
    QFETCH(Fault, fault);
    QFETCH(QString, file);
    QFETCH(QString, words);
    QFETCH(QString, kept);

    // The open message saved once, then changed and held by its panel.
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    auto *model = qobject_cast<ComTextModule *>(text->module());
    model->setText(QStringLiteral("LOT 7"));
    QVERIFY(f.page.saveMesg(QString()));
    f.mesg()->clearChanged();
    model->setText(QStringLiteral("LOT 8"));
    f.page.selectModule(text);
    if (fault == Fault::FolderOfTheName) {
        QVERIFY(QFile::remove(f.mesgPath(file)));
        QVERIFY(f.wd.mkpath(QStringLiteral("config/mesg/") + file));
    }

    MessageBoxAnswerer answers;
    const bool shoot = fault == Fault::ReadOnly && file == QLatin1String("new.msg");
    answers.run([&f, shoot](MessageBox *box) {
        if (shoot)
            QVERIFY(saveScreenshot(withBoxOver(&f.page, box), QStringLiteral("editor-save-failed-read-only")));
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    {
        std::unique_ptr<FolderFault> folder;
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == Fault::FileSizeLimit) {
            limit = std::make_unique<FileSizeLimit>(16);
            QVERIFY(limit->isHeld());
        } else if (fault != Fault::FolderOfTheName) {
            const FolderFault::Kind kind = fault == Fault::Full       ? FolderFault::Kind::Full
                                           : fault == Fault::ReadOnly ? FolderFault::Kind::ReadOnly
                                                                      : FolderFault::Kind::NoPermission;
            folder = std::make_unique<FolderFault>(f.wd.filePath(QStringLiteral("config/mesg")), kind);
            if (!folder->isHeld())
                QSKIP(qPrintable(folder->whyNot()));
        }
        if (file == QLatin1String("new.msg")) {
            f.page.textWidget->enterButton()->click();
        } else {
            f.page.saveWidget->setSaveParam(QFileInfo(file).completeBaseName(), SetSaveWidget::SaveMode, false);
            f.page.saveWidget->enterButton()->click();
        }
    }
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Critical);
    const QString path = QStringLiteral("config/mesg/") + file;
    QCOMPARE(box.text, kFailed + QStringLiteral("\n无法写入文件 ") + path + QStringLiteral(": ") + words
                           + QLatin1Char('\n') + kept);
    QCOMPARE(box.text.count(file), 1);

    // The message file waits, and so does a working copy that failed too:
    // each listed for the notice with the same words, and written once
    // there is room. Where the profile folder has room, the save waits
    // there as well.
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    QList<UnwrittenFiles::File> expected {{path, words, true, kept == kStored}};
    if (kept == kWaiting)
        expected.append({QStringLiteral("config/profile/Mesg.json"), words});
    QCOMPARE(unwritten.files(), expected);
    if (fault == Fault::FolderOfTheName)
        QVERIFY(QDir(f.wd.filePath(path)).removeRecursively());
    unwritten.retry();
    QCOMPARE(unwritten.files(), QList<UnwrittenFiles::File>());
    QVERIFY(f.wd.readFile(path).contains("LOT 8"));
}

// A message file that cannot be read says why, in words, named once.
void TestEditorReasons::openBoxSaysWhyInWords()
{
    EditorFixture f;
    f.writeMesg(QStringLiteral("locked.msg"), {QStringLiteral("LOT 1")});
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    {
        FolderFault denied(f.wd.filePath(QStringLiteral("config/mesg")), FolderFault::Kind::NoPermission);
        if (!denied.isHeld())
            QSKIP(qPrintable(denied.whyNot()));
        QVERIFY(denied.unreadable(f.mesgPath(QStringLiteral("locked.msg"))));
        f.page.openMsg(QStringLiteral("locked.msg"));
    }
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().text,
             QStringLiteral("无法打开该信息文件，当前信息保持不变\n无法读取信息文件 locked.msg: 没有权限"));
    QCOMPARE(f.openTexts(), QStringList());
}

// A member name twice, the name under a right-to-left override that nothing
// ends: the box shows the override as "?", and the place after the name
// reads as written ("第 106 字节", not turned around into "601").
void TestEditorReasons::reasonQuotingAnOverrideReadsInOrder()
{
    EditorFixture f;
    const QByteArray text = "{\"Mesg\": {\"fileName\": \"d.msg\", \"modules\": [{\"mtype\": 0, \"x\": 0, \"y\": 0, "
                            "\"pixelSize\": 24, \"\xE2\x80\xAEtxet\": \"A\", \"\xE2\x80\xAEtxet\": \"B\", \"text\": \"x\"}]}}";
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/d.msg"), text));
    MessageBoxAnswerer answers;
    answers.shootAndPress(&f.page, QStringLiteral("editor-open-name-under-override"), QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("d.msg"));
    QCOMPARE(answers.boxes().size(), 1);
    const QString reason = answers.boxes().first().text.split(QLatin1Char('\n')).last();
    QCOMPARE(reason, QStringLiteral("无法读取信息文件 d.msg: 名称 \"?txet\" 在同一对象中出现两次 (第 106 字节)"));
    // Nothing in it changes the direction of what follows.
    for (const QChar c : reason)
        QVERIFY2(c.category() != QChar::Other_Format, qPrintable(QString::number(c.unicode(), 16)));
}

MARKHOST_TEST_MAIN(TestEditorReasons)
#include "tst_editorreasons.moc"
