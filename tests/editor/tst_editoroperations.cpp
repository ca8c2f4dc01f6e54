// What the editor page does with the open message: a click hands an element
// to its panel, a drag shows in the panel, delete, the save page's two ways
// of saving, opening a message, switching to a group's file, and the
// question before leaving the editor. A message file that cannot be written
// is never reported as saved.
#include "TestMain.h"

#include "EditorFixture.h"
#include "FileStamp.h"
#include "MessageBoxAnswerer.h"
#include "MessageRoom.h"
#include "Screenshots.h"
#include "UnjudgedPicture.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetParentWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComTextModule.h"
#include "message/ComVarTextModule.h"
#include "message/MessageLimits.h"
#include "model/TextMarks.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/VirLineEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRegularExpression>

#include <functional>

namespace {

// The panels of the page in their order, and which element each holds.
QList<SetParentWidget *> panels(EditWidget &page)
{
    return page.findChildren<SetParentWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

int heldCount(EditWidget &page)
{
    int held = 0;
    for (SetParentWidget *panel : panels(page))
        held += panel->editModule() ? 1 : 0;
    return held;
}

void setText(ParentEditModule *element, const QString &text)
{
    qobject_cast<ComTextModule *>(element->module())->setText(text);
}

// Types text key by key, as a keyboard of its script does (QTest's own
// clicks take Latin letters only).
void typeText(QWidget *entry, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Fills the save page as the main window does and presses its "确定".
void confirmSave(EditorFixture &f, const QString &name, int mode)
{
    f.page.saveWidget->setSaveParam(name, mode, false);
    f.page.saveWidget->enterButton()->click();
}

// The failure box of a save into a message folder that cannot be written
// (breakMesgDir()): why, and that the edits are kept for the next start.
const QString kCannotWriteKept =
    QStringLiteral("信息文件保存失败\n信息目录不存在: config/mesg\n修改已保留，下次启动时仍会打开");

void verifyBox(const MessageBox::Request &box, MessageBox::Kind kind, const QString &text)
{
    QCOMPARE(box.kind, kind);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, text);
}

// A warning whose first line is the text and whose second line says why.
void verifyBoxWithReason(const MessageBox::Request &box, const QString &text, const QString &reason = QString())
{
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), text);
    QVERIFY2(!lines.at(1).isEmpty() && lines.at(1).contains(reason), qPrintable(lines.at(1)));
}

// The room the open message has left, filled by elements connected to the page.
MessageRoom::Add adder(EditorFixture &f)
{
    return [&f](int mtype) { return f.add(mtype); };
}

} // namespace

class TestEditorOperations : public QObject
{
    Q_OBJECT
private slots:
    void clickSelects_data();
    void clickSelects();
    void oneSelectionAtATime();
    void clickOnTheHeldBarcode();
    void dragShowsInThePanel();
    void deleteWithoutSelection();
    void deleteWritesTheFile_data();
    void deleteWritesTheFile();
    void deleteBarcodeWithItsTexts();
    void deleteThatCannotWrite();
    void saveNames_data();
    void saveNames();
    void saveOverExisting_data();
    void saveOverExisting();
    void newMessage();
    void newMessageAfterUnsavedEdits_data();
    void newMessageAfterUnsavedEdits();
    void saveThatCannotWrite_data();
    void saveThatCannotWrite();
    void openMessage();
    void openCreatesTheFolder();
    void groupFile();
    void openingWritesNoOtherMessage_data();
    void openingWritesNoOtherMessage();
    void askBeforeLeaving_data();
    void askBeforeLeaving();
    void askBeforeLeavingThatCannotWrite();
    void zoomReplacesTheElements();

    void textPastTheBound_data();
    void textPastTheBound();
    void typedTextStopsAtTheBound();
    void stepPastTheGlyphBound_data();
    void stepPastTheGlyphBound();
    void sizePastTheBound_data();
    void sizePastTheBound();
    void saveOfAMessagePastItsBounds();
    void saveOfAPictureItsFileCannotHold();
    void stepsPastWhatCanBeDrawn_data();
    void stepsPastWhatCanBeDrawn();
    void sizePastWhatCanBeDrawn();
};

void TestEditorOperations::clickSelects_data()
{
    QTest::addColumn<int>("mtype");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("panel");
    QTest::newRow("text") << 0 << 111 << "SetTextWidget";
    QTest::newRow("serial number") << 1 << 113 << "SetNumWidget";
    QTest::newRow("date/time") << 2 << 112 << "SetTimeWidget";
    QTest::newRow("picture") << 3 << 115 << "SetPictureWidget";
    QTest::newRow("random") << 4 << 131 << "SetRandomWidget";
    QTest::newRow("barcode") << 5 << 114 << "SetBarCodeWidget";
    QTest::newRow("field") << 6 << 130 << "SetFieldWidget";
    QTest::newRow("database") << 7 << 132 << "SetDatabaseWidget";
    QTest::newRow("barcode text") << 8 << 125 << "SetBarCodeStWidget";
}

void TestEditorOperations::clickSelects()
{
    QFETCH(int, mtype);
    QFETCH(int, code);
    QFETCH(QString, panel);
    EditorFixture f;
    ParentEditModule *element = mtype == 8 ? f.addPartText(f.addBarcode("123"), 0) : f.add(mtype);
    QCOMPARE(element->module()->mtype(), mtype);

    EditorFixture::click(element);
    QCOMPARE(f.takePages(), QList<int> {code});
    QVERIFY(element->isSelected());
    for (SetParentWidget *p : panels(f.page)) {
        const bool own = QLatin1String(p->metaObject()->className()) == panel;
        QCOMPARE(p->editModule(), own ? element : nullptr);
    }

    // A second click: the same page, the element stays held and selected.
    EditorFixture::click(element);
    QCOMPARE(f.takePages(), QList<int> {code});
    QVERIFY(element->isSelected());
    QCOMPARE(heldCount(f.page), 1);
}

void TestEditorOperations::oneSelectionAtATime()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    ParentEditModule *picture = f.add(ComParentModule::PictureType);
    ParentEditModule *otherText = f.add(ComParentModule::TextType);
    EditorFixture::click(text);
    EditorFixture::click(picture);
    QVERIFY(!text->isSelected());
    QVERIFY(picture->isSelected());
    QCOMPARE(heldCount(f.page), 1);
    EditorFixture::click(otherText);
    QVERIFY(!picture->isSelected());
    QCOMPARE(f.page.textWidget->editModule(), otherText);
    QCOMPARE(heldCount(f.page), 1);
    f.page.unselectModules();
    QVERIFY(!otherText->isSelected());
    QCOMPARE(heldCount(f.page), 0);
}

void TestEditorOperations::clickOnTheHeldBarcode()
{
    EditorFixture f;
    ParentEditModule *barcode = f.addBarcode("4006381333931");
    EditorFixture::click(barcode);
    QCOMPARE(f.page.barCodeWidget->editModule(), barcode);
    // A part editor holds a part of it, as after a choice in the content row.
    auto *model = qobject_cast<BarCodeModule *>(barcode->module());
    auto *part = qobject_cast<ComBarCodeTextPart *>(model->parts().at(0));
    f.page.barCodeWidget->textPartWidget->setPart(part);
    QCOMPARE(f.page.barCodeWidget->textPartWidget->part(), part);
    f.takePages();

    // Clicked again: the content row is built anew, which leaves the part
    // editors without a part; the panel keeps its element.
    EditorFixture::click(barcode);
    QCOMPARE(f.takePages(), QList<int> {114});
    QCOMPARE(f.page.barCodeWidget->textPartWidget->part(), nullptr);
    QCOMPARE(f.page.barCodeWidget->editModule(), barcode);
    QVERIFY(barcode->isSelected());
}

void TestEditorOperations::dragShowsInThePanel()
{
    EditorFixture f;
    f.mesg()->setZoom(0.5f);
    ParentEditModule *text = f.add(ComParentModule::TextType);
    setText(text, QStringLiteral("LOT"));
    text->setZoom(0.5f);
    EditorFixture::click(text);
    auto *x = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("x_LineEdit"));
    auto *y = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("y_LineEdit"));
    QCOMPARE(x->text(), QStringLiteral("0"));

    // Press on the element, move 40 pixels right and 10 down.
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(3, 3));
    const QPoint global = text->mapToGlobal(QPoint(43, 13));
    QMouseEvent move(QEvent::MouseMove, text->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(text, &move);
    QCOMPARE(text->module()->x(), 80);
    QCOMPARE(text->module()->y(), 20);
    QCOMPARE(x->text(), QStringLiteral("80"));
    QCOMPARE(y->text(), QStringLiteral("20"));
}

void TestEditorOperations::deleteWithoutSelection()
{
    EditorFixture f;
    f.add(ComParentModule::TextType);
    QVERIFY(f.page.saveMesg(QString()));
    const FileStamp before = FileStamp::of(f.mesgPath("new.msg"));
    QVERIFY(!f.page.deleteSelected());

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->deleteButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Warning, QStringLiteral("请选择您需要删除的模块"));
    QCOMPARE(f.takePages(), QList<int>());
    QCOMPARE(f.takeTexts(), QStringList());
    QCOMPARE(FileStamp::of(f.mesgPath("new.msg")), before);
    QCOMPARE(f.mesg()->modules().size(), 1);
}

void TestEditorOperations::deleteWritesTheFile_data()
{
    QTest::addColumn<int>("toolPage");
    QTest::addColumn<int>("code");
    QTest::newRow("group 1") << 1 << 101;
    QTest::newRow("group 2") << 2 << 102;
}

void TestEditorOperations::deleteWritesTheFile()
{
    QFETCH(int, toolPage);
    QFETCH(int, code);
    EditorFixture f;
    ParentEditModule *keep = f.add(ComParentModule::TextType);
    ParentEditModule *gone = f.add(ComParentModule::TextType);
    setText(keep, QStringLiteral("keep"));
    setText(gone, QStringLiteral("gone"));
    f.page.setToolPage(toolPage);
    EditorFixture::click(gone);
    f.takePages();

    f.page.textWidget->deleteButton()->click();
    QCOMPARE(f.takeTexts(), QStringList {"已删除选中信息"});
    QCOMPARE(f.takePages(), QList<int> {code});
    QCOMPARE(f.openTexts(), QStringList {"keep"});
    QCOMPARE(f.page.textWidget->editModule(), nullptr);
    const QJsonArray modules = f.mesgObject("new.msg").value("modules").toArray();
    QCOMPARE(modules.size(), 1);
    QCOMPARE(modules.at(0).toObject().value("text").toString(), QStringLiteral("keep"));
    QVERIFY(!f.mesg()->isChanged());
    QPointer<ParentEditModule> deleted(gone);
    HubFixture::flushDeletes();
    QVERIFY(deleted.isNull());
}

void TestEditorOperations::deleteBarcodeWithItsTexts()
{
    EditorFixture f;
    ParentEditModule *barcode = f.addBarcode("4006381333931");
    QPointer<ParentEditModule> partText(f.addPartText(barcode, 0));
    ParentEditModule *other = f.add(ComParentModule::TextType);
    setText(other, QStringLiteral("other"));
    QCOMPARE(f.mesg()->modules().size(), 3);
    EditorFixture::click(barcode);

    f.page.barCodeWidget->deleteButton()->click();
    // Neither the barcode nor the text of its part is written.
    const QJsonArray modules = f.mesgObject("new.msg").value("modules").toArray();
    QCOMPARE(modules.size(), 1);
    QCOMPARE(modules.at(0).toObject().value("mtype").toInt(), 0);
    QCOMPARE(f.mesg()->modules(), QList<ParentEditModule *> {other});
    HubFixture::flushDeletes();
    QVERIFY(partText.isNull());
}

void TestEditorOperations::deleteThatCannotWrite()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    EditorFixture::click(text);
    f.takePages();
    f.breakMesgDir();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->deleteButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Critical, kCannotWriteKept);
    // Gone from the editor all the same; the panel holds nothing, so the
    // editor comes back.
    QCOMPARE(f.mesg()->modules().size(), 0);
    QCOMPARE(f.takeTexts(), QStringList {"已删除选中信息"});
    QCOMPARE(f.takePages(), QList<int> {101});
}

void TestEditorOperations::saveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "" << "请输入文件名";
    QTest::newRow("parent folder") << "../x" << "文件名无效";
    QTest::newRow("sub folder") << "a/b" << "文件名无效";
    QTest::newRow("backslash") << "a\\b" << "文件名无效";
    QTest::newRow("dot dot") << ".." << "文件名无效";
}

void TestEditorOperations::saveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    EditorFixture f;
    ParentEditModule *element = f.add(ComParentModule::TextType);
    setText(element, QStringLiteral("unsaved"));
    const QMap<QString, FileStamp> before = FileStamp::ofFolder(f.wd.filePath("config/mesg"));

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // In the new-message mode too: nothing may be emptied first.
    confirmSave(f, name, SetSaveWidget::NewMode);
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Critical, text);
    QCOMPARE(f.takePages(), QList<int>());
    QCOMPARE(f.takeTexts(), QStringList());
    QCOMPARE(f.openTexts(), QStringList {"unsaved"});
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(FileStamp::ofFolder(f.wd.filePath("config/mesg")), before);
    QVERIFY(!QFile::exists(f.wd.filePath("x.msg")));
    QVERIFY(!QFile::exists(f.wd.filePath("config/x.msg")));
}

void TestEditorOperations::saveOverExisting_data()
{
    QTest::addColumn<int>("answer"); // a button, or a key
    QTest::addColumn<bool>("written");
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << true;
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << true; // Ok is the default
}

void TestEditorOperations::saveOverExisting()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    EditorFixture f;
    f.writeMesg(QStringLiteral("old.msg"), {"old"});
    const QByteArray old = f.mesgFile("old.msg");
    const FileStamp before = FileStamp::of(f.mesgPath("old.msg"));
    setText(f.add(ComParentModule::TextType), QStringLiteral("new"));
    f.page.setToolPage(2);

    MessageBoxAnswerer answers;
    if (answer == Qt::Key_Escape || answer == Qt::Key_Return)
        answers.key(Qt::Key(answer));
    else
        answers.press(QDialogButtonBox::StandardButton(answer));
    // Typed without the suffix: the same file.
    confirmSave(f, QStringLiteral("old"), SetSaveWidget::SaveMode);
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().at(0);
    verifyBox(box, MessageBox::Kind::Question, QStringLiteral("文件已存在\n是否覆盖原有文件？"));
    QCOMPARE(box.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    if (!written) {
        QCOMPARE(FileStamp::of(f.mesgPath("old.msg")), before);
        QCOMPARE(f.mesgFile("old.msg"), old);
        QCOMPARE(f.takePages(), QList<int>());
        QCOMPARE(f.mesg()->fileName(), QStringLiteral("new.msg"));
        return;
    }
    QCOMPARE(f.mesgObject("old.msg").value("modules").toArray().at(0).toObject().value("text").toString(),
             QStringLiteral("new"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("old.msg"));
    QCOMPARE(f.takePages(), QList<int> {102});
    // The name as typed.
    QCOMPARE(f.takeTexts(), QStringList {"old信息文件已经保存"});
}

void TestEditorOperations::newMessage()
{
    EditorFixture f;
    ParentEditModule *element = f.add(ComParentModule::TextType);
    setText(element, QStringLiteral("kept"));
    QVERIFY(f.page.saveMesg(QString()));
    f.mesg()->clearChanged();
    const QByteArray saved = f.mesgFile("new.msg");

    confirmSave(f, QStringLiteral("new3.msg"), SetSaveWidget::NewMode);
    // Unmodified: no question; an empty message under the new name.
    QCOMPARE(f.mesgObject("new3.msg"), QJsonObject({{"fileName", "new3.msg"}}));
    QCOMPARE(f.mesg()->modules().size(), 0);
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("new3.msg"));
    QCOMPARE(f.mesgFile("new.msg"), saved);
    QCOMPARE(f.takePages(), QList<int> {101});
    QCOMPARE(f.takeTexts(), QStringList {"new3.msg信息文件已经保存"});
}

void TestEditorOperations::newMessageAfterUnsavedEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("oldFileText");
    QTest::newRow("Ok saves the edits") << int(QDialogButtonBox::Ok) << "edited";
    QTest::newRow("Cancel drops them") << int(QDialogButtonBox::Cancel) << "saved";
}

void TestEditorOperations::newMessageAfterUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(QString, oldFileText);
    EditorFixture f;
    f.writeMesg(QStringLiteral("cur.msg"), {"saved"});
    QVERIFY(f.page.loadMesg(QStringLiteral("cur.msg")));
    setText(f.mesg()->modules().at(0), QStringLiteral("edited"));
    QVERIFY(f.mesg()->isChanged());

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::StandardButton(answer));
    confirmSave(f, QStringLiteral("fresh"), SetSaveWidget::NewMode);
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Question,
              QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
    const QJsonArray old = f.mesgObject("cur.msg").value("modules").toArray();
    QCOMPARE(old.at(0).toObject().value("text").toString(), oldFileText);
    QCOMPARE(f.mesgObject("fresh.msg"), QJsonObject({{"fileName", "fresh.msg"}}));
    HubFixture::flushDeletes();
    QCOMPARE(f.mesg()->modules().size(), 0);
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("fresh.msg"));
    QCOMPARE(f.takeTexts(), QStringList {"fresh信息文件已经保存"});
}

void TestEditorOperations::saveThatCannotWrite_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("save") << int(SetSaveWidget::SaveMode);
    QTest::newRow("new message") << int(SetSaveWidget::NewMode);
}

void TestEditorOperations::saveThatCannotWrite()
{
    QFETCH(int, mode);
    EditorFixture f;
    setText(f.add(ComParentModule::TextType), QStringLiteral("edited"));
    f.breakMesgDir();
    MessageBoxAnswerer answers;
    if (mode == SetSaveWidget::NewMode)
        answers.press(QDialogButtonBox::Ok); // save the edits first: that fails already
    answers.press(QDialogButtonBox::Ok);
    confirmSave(f, QStringLiteral("any"), mode);
    const QList<MessageBox::Request> boxes = answers.boxes();
    QCOMPARE(boxes.size(), mode == SetSaveWidget::NewMode ? 2 : 1);
    verifyBox(boxes.constLast(), MessageBox::Kind::Critical, kCannotWriteKept);
    // The save page stays, the message stays modified and whole.
    QCOMPARE(f.takePages(), QList<int>());
    QCOMPARE(f.takeTexts(), QStringList());
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(f.openTexts(), QStringList {"edited"});
}

void TestEditorOperations::openMessage()
{
    EditorFixture f;
    setText(f.add(ComParentModule::TextType), QStringLiteral("open"));
    QVERIFY(f.page.saveMesg(QStringLiteral("cur.msg")));
    f.writeMesg(QStringLiteral("other.msg"), {"A", "B"});
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/broken.msg"), "{ not json"));
    MessageBoxAnswerer answers;

    // The message that is open.
    answers.press(QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("cur.msg"));
    verifyBox(answers.boxes().constLast(), MessageBox::Kind::Critical, QStringLiteral("当前信息已打开！"));
    QCOMPARE(f.takePages(), QList<int>());

    // A file that is not there.
    answers.press(QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("missing.msg"));
    verifyBox(answers.boxes().constLast(), MessageBox::Kind::Warning, QStringLiteral("没有找到您选择的信息文件"));
    QCOMPARE(f.takePages(), QList<int>());

    // A file that is no message: the open one stays and is written back;
    // the editor comes back, without a word of success. The box says what
    // was wrong with the file, and where.
    const FileStamp before = FileStamp::of(f.mesgPath("cur.msg"));
    answers.run([](MessageBox *box) {
        saveScreenshot(box->grab().toImage(), QStringLiteral("editor-open-unreadable"));
        box->accept();
    });
    f.page.openMsg(QStringLiteral("broken.msg"));
    verifyBoxWithReason(answers.boxes().constLast(), QStringLiteral("无法打开该信息文件，当前信息保持不变"),
                        QStringLiteral("无法读取信息文件 broken.msg: 缺少成员名称 (第 3 字节)"));
    QCOMPARE(f.takePages(), QList<int> {101});
    QCOMPARE(f.takeTexts(), QStringList());
    QCOMPARE(f.openTexts(), QStringList {"open"});
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("cur.msg"));
    QVERIFY(FileStamp::of(f.mesgPath("cur.msg")) != before);

    // A message no printer prints (more elements than a message holds):
    // refused with the reason, the open one stays.
    QStringList crowd;
    for (int i = 0; i <= MessageLimits::MaxElements; ++i)
        crowd << QStringLiteral("x");
    f.writeMesg(QStringLiteral("crowded.msg"), crowd);
    answers.press(QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("crowded.msg"));
    verifyBoxWithReason(answers.boxes().constLast(), QStringLiteral("无法打开该信息文件，当前信息保持不变"),
                        QStringLiteral("信息元素过多"));
    QCOMPARE(f.takePages(), QList<int> {101});
    QCOMPARE(f.openTexts(), QStringList {"open"});
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("cur.msg"));

    // A message: opened, the selection dropped.
    EditorFixture::click(f.mesg()->modules().at(0));
    f.takePages();
    f.page.openMsg(QStringLiteral("other.msg"));
    QCOMPARE(f.takePages(), QList<int> {101});
    QCOMPARE(f.takeTexts(), QStringList {"打开信息成功:other.msg"});
    QCOMPARE(f.openTexts(), QStringList({"A", "B"}));
    QCOMPARE(f.page.textWidget->editModule(), nullptr);
    QCOMPARE(answers.boxes().size(), 4);

    // A name that would lead out of the folder is not found there.
    QVERIFY(f.wd.writeFile(QStringLiteral("config/outside.msg"), f.mesgFile("other.msg")));
    answers.press(QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("../outside.msg"));
    verifyBox(answers.boxes().constLast(), MessageBox::Kind::Warning, QStringLiteral("没有找到您选择的信息文件"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("other.msg"));
}

void TestEditorOperations::openCreatesTheFolder()
{
    EditorFixture f;
    QVERIFY(QDir(f.wd.filePath("config/mesg")).removeRecursively());
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.openMsg(QStringLiteral("a.msg"));
    QVERIFY(QFileInfo(f.wd.filePath("config/mesg")).isDir());
    verifyBox(answers.boxes().constLast(), MessageBox::Kind::Warning, QStringLiteral("没有找到您选择的信息文件"));

    // A plain file in its place: nothing to open, nothing said.
    f.breakMesgDir();
    f.page.openMsg(QStringLiteral("a.msg"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.takePages(), QList<int>());
}

void TestEditorOperations::groupFile()
{
    EditorFixture f;
    f.writeMesg(QStringLiteral("g1.msg"), {"G"});
    f.page.groupCurFileSignalHandle(QStringLiteral("g1.msg"));
    QCOMPARE(f.takeTexts(), QStringList {"信息已经切换：g1.msg"});
    QCOMPARE(f.openTexts(), QStringList {"G"});
    f.page.groupCurFileSignalHandle(QStringLiteral("missing.msg"));
    QCOMPARE(f.takeTexts(), QStringList {"信息切换失败：missing.msg"});
    QCOMPARE(f.openTexts(), QStringList {"G"});
    QCOMPARE(f.takePages(), QList<int>());
}

void TestEditorOperations::openingWritesNoOtherMessage_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("chosen on the file page") << "file page";
    QTest::newRow("the group's file") << "group";
    QTest::newRow("reloaded by the save question's Cancel") << "cancel";
}

// a.msg is an old copy of b.msg and still names it, as a copy made on the
// printer or here does. However it is opened, it is a.msg: b.msg, which
// holds newer work, and every other message stay as they are.
void TestEditorOperations::openingWritesNoOtherMessage()
{
    QFETCH(QString, way);
    EditorFixture f;
    f.writeMesg(QStringLiteral("b.msg"), {"old"});
    const QByteArray oldCopy = f.mesgFile("b.msg");
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/a.msg"), oldCopy));
    f.writeMesg(QStringLiteral("b.msg"), {"newer work"});
    setText(f.add(ComParentModule::TextType), QStringLiteral("open"));
    QVERIFY(f.page.saveMesg(QStringLiteral("cur.msg")));
    QVERIFY(f.mesg()->clearChanged());

    if (way == QLatin1String("cancel")) {
        // Opened once, edited; then the file is replaced by the copy again.
        QVERIFY(f.page.loadMesg(QStringLiteral("a.msg")));
        QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/a.msg"), oldCopy));
        setText(f.mesg()->modules().at(0), QStringLiteral("edited"));
    }
    QMap<QString, FileStamp> before = FileStamp::ofFolder(f.wd.filePath("config/mesg"));
    before.remove(QStringLiteral("a.msg"));

    MessageBoxAnswerer answers;
    if (way == QLatin1String("file page")) {
        f.page.openMsg(QStringLiteral("a.msg"));
        QCOMPARE(f.takeTexts(), QStringList {"打开信息成功:a.msg"});
    } else if (way == QLatin1String("group")) {
        f.page.groupCurFileSignalHandle(QStringLiteral("a.msg"));
        QCOMPARE(f.takeTexts(), QStringList {"信息已经切换：a.msg"});
    } else {
        answers.press(QDialogButtonBox::Cancel);
        QVERIFY(!f.page.askSaveChanges());
        QCOMPARE(answers.boxes().size(), 1);
    }
    HubFixture::flushDeletes();

    QCOMPARE(f.mesg()->fileName(), QStringLiteral("a.msg"));
    QCOMPARE(f.openTexts(), QStringList {"old"});
    QMap<QString, FileStamp> after = FileStamp::ofFolder(f.wd.filePath("config/mesg"));
    after.remove(QStringLiteral("a.msg"));
    QCOMPARE(after, before);
    QCOMPARE(f.mesgObject("b.msg").value("modules").toArray().at(0).toObject().value("text").toString(),
             QStringLiteral("newer work"));
    // a.msg names itself now, and its message is the one it held.
    QCOMPARE(f.mesgObject("a.msg"), f.mesg()->toJson(true));
    // Saving goes back to a.msg.
    setText(f.mesg()->modules().at(0), QStringLiteral("saved"));
    QVERIFY(f.page.saveMesg(QString()));
    QCOMPARE(f.mesgObject("a.msg").value("modules").toArray().at(0).toObject().value("text").toString(),
             QStringLiteral("saved"));
    QCOMPARE(FileStamp::ofFolder(f.wd.filePath("config/mesg")).value(QStringLiteral("b.msg")),
             before.value(QStringLiteral("b.msg")));
}

void TestEditorOperations::askBeforeLeaving_data()
{
    QTest::addColumn<int>("answer"); // a button, a key, or 0 for no box
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("openText");
    QTest::newRow("unmodified") << 0 << false << "saved" << "saved";
    QTest::newRow("Cancel reverts") << int(QDialogButtonBox::Cancel) << true << "saved" << "saved";
    QTest::newRow("Ok writes") << int(QDialogButtonBox::Ok) << true << "edited" << "edited";
    // Closed without a button: saving loses nothing.
    QTest::newRow("Escape writes") << int(Qt::Key_Escape) << true << "edited" << "edited";
}

void TestEditorOperations::askBeforeLeaving()
{
    QFETCH(int, answer);
    QFETCH(bool, modified);
    QFETCH(QString, fileText);
    QFETCH(QString, openText);
    EditorFixture f;
    f.writeMesg(QStringLiteral("cur.msg"), {"saved"});
    QVERIFY(f.page.loadMesg(QStringLiteral("cur.msg")));
    if (modified)
        setText(f.mesg()->modules().at(0), QStringLiteral("edited"));

    MessageBoxAnswerer answers;
    if (answer == Qt::Key_Escape)
        answers.key(Qt::Key_Escape);
    else if (answer != 0)
        answers.press(QDialogButtonBox::StandardButton(answer));
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().size(), modified ? 1 : 0);
    if (modified) {
        const MessageBox::Request box = answers.boxes().at(0);
        verifyBox(box, MessageBox::Kind::Question, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
        QCOMPARE(box.defaultButton, QDialogButtonBox::Cancel);
    }
    QCOMPARE(f.mesgObject("cur.msg").value("modules").toArray().at(0).toObject().value("text").toString(),
             fileText);
    HubFixture::flushDeletes();
    QCOMPARE(f.openTexts(), QStringList {openText});
    QVERIFY(!f.mesg()->isChanged());
}

void TestEditorOperations::askBeforeLeavingThatCannotWrite()
{
    EditorFixture f;
    setText(f.add(ComParentModule::TextType), QStringLiteral("edited"));
    f.breakMesgDir();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().size(), 2);
    verifyBox(answers.boxes().at(1), MessageBox::Kind::Critical, kCannotWriteKept);
    // Still modified: the next switch asks again.
    QVERIFY(f.mesg()->isChanged());
    answers.press(QDialogButtonBox::Cancel);
    QVERIFY(!f.page.askSaveChanges());
    QCOMPARE(answers.boxes().size(), 3);
}

void TestEditorOperations::zoomReplacesTheElements()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    text->module()->setX(101);
    text->module()->setY(51);
    f.page.setZoom(0.5f);
    QCOMPARE(f.page.zoom(), 0.5f);
    QCOMPARE(EditMesg::zoom(), 0.5f);
    QCOMPARE(text->pos(), QPoint(50, 25));
}


void TestEditorOperations::textPastTheBound_data()
{
    QTest::addColumn<QString>("entry"); // the panel and its entry

    QTest::newRow("common text") << "common text";
    QTest::newRow("barcode part text") << "barcode part text";
    QTest::newRow("barcode text prefix") << "barcode text prefix";
}

// A text confirmed in a panel that would carry the open message past the
// characters all its strings may hold together is refused whole: the
// element keeps its text, the entry shows it again, a warning says why.
// One character less is taken, and the message saved so opens again.
void TestEditorOperations::textPastTheBound()
{
    QFETCH(QString, entry);
    EditorFixture f;
    ParentEditModule *held = nullptr;
    std::function<void(const QString &)> confirm;
    std::function<QString()> heldText;
    std::function<QString()> shownText;
    if (entry == QLatin1String("common text")) {
        held = f.add(ComParentModule::TextType);
        auto *combo = f.page.textWidget->findChild<QComboBox *>(QStringLiteral("common_ComboBox"));
        auto *content = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
        confirm = [&f, combo](const QString &text) {
            f.page.setCommonTexts({text});
            combo->setCurrentIndex(1);
            emit combo->activated(1);
        };
        heldText = [held] { return qobject_cast<ComTextModule *>(held->module())->text(); };
        shownText = [content] { return content->text(); };
        f.page.selectModule(held);
    } else {
        ParentEditModule *barcode = f.addBarcode(QStringLiteral("12"));
        auto *part = qobject_cast<ComBarCodeTextPart *>(
            qobject_cast<ComBarCodeModule *>(barcode->module())->parts().at(0));
        if (entry == QLatin1String("barcode part text")) {
            held = barcode;
            f.page.selectModule(held);
            SetBarCodeTeWidget *editor = f.page.barCodeWidget->textPartWidget;
            editor->setPart(part);
            auto *content = editor->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
            confirm = [content](const QString &text) {
                content->setText(QStringLiteral("12") + text);
                emit content->editingFinished();
            };
            heldText = [part] { return part->text(); };
            shownText = [content] { return content->text(); };
        } else {
            held = f.addPartText(barcode, 0);
            f.page.selectModule(held);
            auto *prefix = f.page.barCodeStWidget->findChild<VirLineEdit *>(QStringLiteral("alKey_LineEdit"));
            confirm = [prefix](const QString &text) {
                prefix->setText(text);
                emit prefix->editingFinished();
            };
            heldText = [held] { return qobject_cast<ComBarcodeTextModule *>(held->module())->prefix(); };
            shownText = [prefix] { return prefix->text(); };
        }
    }
    const QString before = heldText();
    MessageRoom::leaveCharacters(adder(f), f.mesg(), 5);
    QCOMPARE(MessageRoom::charactersLeft(f.mesg()), 5);
    f.mesg()->clearChanged();
    const QJsonObject message = f.mesg()->toJson(true);
    f.takeTexts();

    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        confirm(QStringLiteral("ABCDEF"));
        QCOMPARE(answers.boxes().size(), 1);
        verifyBox(answers.boxes().at(0), MessageBox::Kind::Warning,
                  QStringLiteral("无法修改\n信息字符过多: 所有文本、条码内容和名称 (字体名、文件名等) 最多共 30720 个字符"));
    }
    QCOMPARE(f.mesg()->toJson(true), message);
    QVERIFY(!f.mesg()->isChanged());
    QCOMPARE(heldText(), before);
    QCOMPARE(shownText(), before);

    MessageBoxAnswerer none;
    confirm(QStringLiteral("ABCDE"));
    QCOMPARE(heldText(), before + QStringLiteral("ABCDE"));
    QCOMPARE(none.boxes().size(), 0);
    QCOMPARE(MessageRoom::charactersLeft(f.mesg()), 0);
    QVERIFY2(f.page.saveMesg(QStringLiteral("bound")), qPrintable(f.mesg()->errorString()));
    const QJsonObject saved = f.mesg()->toJson(true);
    QVERIFY(f.mesg()->loadMesg(QStringLiteral("bound")));
    QCOMPARE(f.mesg()->toJson(true), saved);
}

// Typed text goes into the element at every key: the keys past the bound
// are refused, each saying why on the status line (a box at every key
// would stand in the way), and the element keeps what fitted.
void TestEditorOperations::typedTextStopsAtTheBound()
{
    EditorFixture f;
    ParentEditModule *held = f.add(ComParentModule::TextType);
    f.page.selectModule(held);
    MessageRoom::leaveCharacters(adder(f), f.mesg(), 3);
    QCOMPARE(MessageRoom::charactersLeft(f.mesg()), 3);
    f.takeTexts();
    auto *content = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
    QTest::keyClicks(content, QStringLiteral("ABCDE"));
    QCOMPARE(qobject_cast<ComTextModule *>(held->module())->text(), QStringLiteral("ABC"));
    QCOMPARE(content->text(), QStringLiteral("ABC"));
    const QStringList said = f.takeTexts();
    QCOMPARE(said.size(), 2);
    for (const QString &text : said)
        QVERIFY2(text.startsWith(QStringLiteral("信息字符过多: ")), qPrintable(text));
}

void TestEditorOperations::stepPastTheGlyphBound_data()
{
    QTest::addColumn<QString>("control");

    QTest::newRow("typed ideographs") << "text";
    // The text's ten ideographs at a size the message draws none in.
    QTest::newRow("a text's size") << "text pixel size";
}

// A step that would make the texts draw more new glyphs than a message may
// is refused as opening its file would refuse it: a key typed past it says
// why on the status line, a size confirmed in a box, and the element keeps
// what it held. A step within is taken, and the message is saved, opens
// again and is the working copy at the next start, nothing set aside.
void TestEditorOperations::stepPastTheGlyphBound()
{
    QFETCH(QString, control);
    EditorFixture f;
    ParentEditModule *held = f.add(ComParentModule::TextType);
    held->module()->fromJson(MessageRoom::ideographTexts(0, 10, 30).first().toObject());
    f.page.selectModule(held);
    MessageRoom::leaveGlyphs(adder(f), f.mesg(), 10, 1, 30);
    QCOMPARE(MessageRoom::glyphsLeft(f.mesg(), 30), 1);
    f.mesg()->clearChanged();
    f.takeTexts();
    const QJsonObject message = f.mesg()->toJson(true);
    auto *content = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
    auto *size = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    const QString before = qobject_cast<ComTextModule *>(held->module())->text();
    const QString newIdeographs = MessageRoom::ideographs(0x4000, 2);
    if (control == QLatin1String("text")) {
        typeText(content, newIdeographs);
        const QStringList said = f.takeTexts();
        QVERIFY2(said.size() == 1, qPrintable(said.join("|")));
        QVERIFY2(said.first().startsWith(QStringLiteral("信息文字字形过多: ")), qPrintable(said.first()));
    } else {
        {
            MessageBoxAnswerer answers;
            answers.press(QDialogButtonBox::Ok);
            size->setText(QStringLiteral("36"));
            emit size->valueChange();
            QCOMPARE(answers.boxes().size(), 1);
            QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
            QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("无法修改\n信息文字字形过多: ")),
                     qPrintable(answers.boxes().at(0).text));
        }
        QCOMPARE(f.mesg()->toJson(true), message);
        QVERIFY(!f.mesg()->isChanged());
        QCOMPARE(size->text(), QStringLiteral("30"));
        MessageBoxAnswerer none;
        typeText(content, newIdeographs.left(1));
        QCOMPARE(none.boxes().size(), 0);
    }
    QCOMPARE(qobject_cast<ComTextModule *>(held->module())->text(), before + newIdeographs.left(1));
    QCOMPARE(content->text(), before + newIdeographs.left(1));
    QCOMPARE(MessageRoom::glyphsLeft(f.mesg(), 30), 0);
    QVERIFY2(f.page.saveMesg(QStringLiteral("bound")), qPrintable(f.mesg()->errorString()));
    const QJsonObject saved = f.mesg()->toJson(true);
    QVERIFY(f.mesg()->loadMesg(QStringLiteral("bound")));
    QCOMPARE(f.mesg()->toJson(true), saved);
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.toJson(true), saved);
    QVERIFY(!QFile::exists(QStringLiteral("config/profile/Mesg.json.bad")));
}

void TestEditorOperations::sizePastTheBound_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("past"); // a size too large for what is left

    QTest::newRow("text pixel size") << "text pixel size" << 400;
    QTest::newRow("barcode dot size") << "barcode dot size" << 100;
}

// A size that would make the open message's elements take more than its
// bound to draw is refused: the element keeps its size, the control shows
// it again and a warning says why. A size within it is taken.
void TestEditorOperations::sizePastTheBound()
{
    QFETCH(QString, control);
    QFETCH(int, past);
    EditorFixture f;
    ParentEditModule *held = nullptr;
    std::function<void(int)> confirm;
    std::function<int()> heldSize;
    std::function<int()> shownSize;
    if (control == QLatin1String("text pixel size")) {
        held = f.add(ComParentModule::TextType);
        setText(held, QString(10, 'W'));
        f.page.selectModule(held);
        auto *size = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
        confirm = [size](int value) {
            size->setText(QString::number(value));
            emit size->valueChange();
        };
        heldSize = [held] { return qobject_cast<ComTextModule *>(held->module())->pixelSize(); };
        shownSize = [size] { return size->text().toInt(); };
    } else {
        held = f.addBarcode(QStringLiteral("12"));
        f.page.selectModule(held);
        auto *dots = f.page.barCodeWidget->findChild<MDoubleSpinBox *>(QStringLiteral("pDotSize_SpinBox"));
        confirm = [dots](int value) { dots->setValue(value); };
        heldSize = [held] { return qRound(qobject_cast<ComBarCodeModule *>(held->module())->encoder().dotsize()); };
        shownSize = [dots] { return qRound(dots->value()); };
    }
    // Texts that leave some 200,000 to 500,000 dots: ten letters at 400
    // dots (the largest size on the hub's sheet), or a barcode at 100 dots a
    // module (the most the encoder takes), take more.
    MessageRoom::leaveDots(adder(f), f.mesg(), 200000);
    const qint64 left = MessageRoom::dotsLeft(f.mesg());
    QVERIFY2(left >= 200000 && left < 500000, qPrintable(QString::number(left)));
    f.mesg()->clearChanged();
    const QJsonObject message = f.mesg()->toJson(true);
    const int before = heldSize();
    const QImage image = held->module()->image();
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        confirm(past);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
        QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("无法修改\n信息图像过大: ")),
                 qPrintable(answers.boxes().at(0).text));
    }
    QCOMPARE(f.mesg()->toJson(true), message);
    QVERIFY(!f.mesg()->isChanged());
    QCOMPARE(heldSize(), before);
    QCOMPARE(shownSize(), before);
    QCOMPARE(held->module()->image(), image);

    MessageBoxAnswerer none;
    confirm(before + 2);
    QCOMPARE(heldSize(), before + 2);
    QCOMPARE(none.boxes().size(), 0);
    QVERIFY2(f.page.saveMesg(QStringLiteral("bound")), qPrintable(f.mesg()->errorString()));
}

// A message past its bounds that came some other way than an editor step
// (a counter's limits that widen its numbers, a data file's next row) is
// not written: the failure box says why, the file stays as it was.
void TestEditorOperations::saveOfAMessagePastItsBounds()
{
    EditorFixture f;
    ParentEditModule *text = f.add(ComParentModule::TextType);
    setText(text, QStringLiteral("LOT"));
    QVERIFY(f.page.saveMesg(QStringLiteral("cur")));
    const QByteArray file = f.mesgFile("cur.msg");
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        f.add(ComParentModule::TextType);
    f.page.selectModule(text);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.textWidget->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Critical,
              QStringLiteral("信息文件保存失败\n信息元素过多: 101 个 (最多 100 个)\n修改未能保留，程序重新启动后将丢失"));
    QCOMPARE(f.mesgFile("cur.msg"), file);
    QCOMPARE(f.takePages(), QList<int>());
    QVERIFY(f.mesg()->isChanged());
}

// A picture wider than a message file holds, should an element hold one,
// is not saved without it: the failure box says why, the file and the
// working copy stay as they were, and the editor keeps the picture; the
// next save says so again.
void TestEditorOperations::saveOfAPictureItsFileCannotHold()
{
    EditorFixture f;
    ParentEditModule *picture = f.add(ComParentModule::PictureType);
    auto *model = qobject_cast<ComPictureModule *>(picture->module());
    QImage small(10, 4, QImage::Format_Mono);
    small.fill(1);
    QVERIFY(small.save(f.wd.filePath(QStringLiteral("small.png"))));
    QVERIFY(model->load(f.wd.filePath(QStringLiteral("small.png"))));
    QVERIFY(f.page.saveMesg(QStringLiteral("cur")));
    const QByteArray file = f.mesgFile("cur.msg");
    const QByteArray workingCopy = f.wd.readFile(QStringLiteral("config/profile/Mesg.json"));
    QVERIFY(!workingCopy.isEmpty());

    QImage wide(65536, 1, QImage::Format_Mono);
    wide.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    wide.fill(1);
    UnjudgedPicture::put(*model, wide);
    f.page.selectModule(picture);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.page.pictureWidget->enterButton()->click();
    const QString reason = QStringLiteral("图案过宽: 65536 x 1 像素，信息中的图案每边最多 65535 像素");
    QCOMPARE(answers.boxes().size(), 1);
    verifyBox(answers.boxes().at(0), MessageBox::Kind::Critical,
              QStringLiteral("信息文件保存失败\n") + reason + QStringLiteral("\n修改未能保留，程序重新启动后将丢失"));
    QCOMPARE(f.mesgFile("cur.msg"), file);
    QCOMPARE(f.wd.readFile(QStringLiteral("config/profile/Mesg.json")), workingCopy);
    QCOMPARE(f.takePages(), QList<int>());
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(model->sourceImage().size(), QSize(65536, 1));
    QCOMPARE(f.mesg()->editKept(), EditMesg::EditKept::Lost);

    QVERIFY(!f.page.saveMesg(QStringLiteral("other")));
    QCOMPARE(f.mesg()->errorString(), reason);
    QVERIFY(!QFile::exists(f.mesgPath(QStringLiteral("other.msg"))));
    QString why;
    QVERIFY(!f.mesg()->opensAgain(&why));
    QCOMPARE(why, reason);
}

void TestEditorOperations::stepsPastWhatCanBeDrawn_data()
{
    QTest::addColumn<int>("mtype");
    QTest::addColumn<int>("cells");   // a field's length; a text's letters
    QTest::addColumn<int>("size");    // pixel size
    QTest::addColumn<int>("degrees"); // turned on the sheet
    QTest::addColumn<QString>("refusal"); // a pattern of the reason; empty: taken

    const QString undrawable = QStringLiteral("^元素过大，无法绘制: \\d+ x \\d+ 点 \\(一个元素最多 15360000 点\\)$");
    // A field of 999 cells at 400 dots is some 200,000 dots long; the
    // largest sheet holds 25,600 x 600.
    QTest::newRow("field of 999 cells at 400 dots") << int(ComParentModule::FieldType) << 999 << 400 << 0
                                                    << undrawable;
    QTest::newRow("field of 999 cells at 20 dots") << int(ComParentModule::FieldType) << 999 << 20 << 0 << QString();
    // 600 letters at 100 dots, 45,000 dots long, would be drawn whole
    // upright, but are longer than the printer's largest message (the
    // hub's model: 25,600 x 300), and on end longer than its sheet is
    // high; turned by 45 degrees they cannot be drawn: their image is a
    // square of 32,000 dots. 300 letters are drawn whole upright.
    QTest::newRow("text of 600 letters") << int(ComParentModule::TextType) << 600 << 100 << 0
                                         << "^元素过宽: \\d+ x \\d+ 点 \\(本机型的信息最宽 25600 点\\)$";
    QTest::newRow("text of 600 letters turned") << int(ComParentModule::TextType) << 600 << 100 << 45 << undrawable;
    QTest::newRow("text of 600 letters on end") << int(ComParentModule::TextType) << 600 << 100 << 90
                                                << "^元素过高: \\d+ x \\d+ 点 \\(本机型的信息最高 300 点\\)$";
    QTest::newRow("text of 300 letters") << int(ComParentModule::TextType) << 300 << 100 << 0 << QString();
}

// An element the editor would make larger than any sheet is drawn as
// nothing, one larger than the printer's sheet prints as nothing: the step
// is refused with the reason, and the element keeps what it was. One that
// can be drawn is drawn whole, to its last column.
void TestEditorOperations::stepsPastWhatCanBeDrawn()
{
    QFETCH(int, mtype);
    QFETCH(int, cells);
    QFETCH(int, size);
    QFETCH(int, degrees);
    QFETCH(QString, refusal);
    const bool drawn = refusal.isEmpty();

    EditorFixture f;
    ParentEditModule *element = f.add(mtype);
    f.mesg()->clearChanged();
    const QJsonObject before = element->module()->toJson(true);
    const auto step = [&](ComParentModule &trial) {
        auto &text = static_cast<ComParentTextModule &>(trial);
        if (auto *field = qobject_cast<ComVarTextModule *>(&text))
            field->setLength(cells);
        else
            static_cast<ComTextModule &>(text).setText(QString(cells, QLatin1Char('H')));
        text.setPixelSize(size);
        text.setDirec(degrees);
    };
    QString reason;
    QCOMPARE(f.mesg()->changeFits(element, step, &reason), drawn);
    if (!drawn) {
        QVERIFY2(QRegularExpression(refusal).match(reason).hasMatch(), qPrintable(reason));
        QCOMPARE(element->module()->toJson(true), before);
        QVERIFY(!f.mesg()->isChanged());
        return;
    }
    step(*element->module());
    const QImage image = element->module()->image();
    QCOMPARE(image.size(), QSize(element->module()->width(), element->module()->height()));
    // Ink in the last tenth of its length, as in the first.
    const auto inked = [&image](const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    const bool upright = image.width() >= image.height();
    const int along = upright ? image.width() : image.height();
    const QRect last = upright ? QRect(along - along / 10, 0, along / 10, image.height())
                               : QRect(0, along - along / 10, image.width(), along / 10);
    const QRect first = upright ? QRect(0, 0, along / 10, image.height()) : QRect(0, 0, image.width(), along / 10);
    QVERIFY(inked(first));
    QVERIFY(inked(last));
}

// The text panel's size that would make its text larger than any sheet is
// refused in the editor's box, saying why; the text keeps its size.
void TestEditorOperations::sizePastWhatCanBeDrawn()
{
    EditorFixture f;
    ParentEditModule *held = f.add(ComParentModule::TextType);
    setText(held, QString(300, QLatin1Char('W')));
    f.page.selectModule(held);
    f.mesg()->clearChanged();
    auto *size = f.page.textWidget->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    QVERIFY(size);
    const auto confirm = [size](int value) {
        size->setText(QString::number(value));
        emit size->valueChange();
    };
    const auto heldSize = [held] { return qobject_cast<ComTextModule *>(held->module())->pixelSize(); };
    const int before = heldSize();
    {
        MessageBoxAnswerer answers;
        answers.shootAndPress(&f.page, QStringLiteral("editor-element-too-large-to-draw"), QDialogButtonBox::Ok);
        confirm(400);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("无法修改\n元素过大，无法绘制: ")),
                 qPrintable(answers.boxes().at(0).text));
    }
    QCOMPARE(heldSize(), before);
    QCOMPARE(size->text().toInt(), before);
    QVERIFY(!f.mesg()->isChanged());

    MessageBoxAnswerer none;
    confirm(60);
    QCOMPARE(heldSize(), 60);
    QCOMPARE(none.boxes().size(), 0);
}

MARKHOST_TEST_MAIN(TestEditorOperations)
#include "tst_editoroperations.moc"
