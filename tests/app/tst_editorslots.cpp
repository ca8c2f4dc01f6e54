// The main window's slots behind the message editor's buttons: the zoom
// field, send and print with its checks, the save and new buttons, the
// toolbar groups, inserting and copying elements, and a printer reply that
// replaces the message under a panel.
#include "TestMain.h"

#include "FunctionFixture.h"

#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "UserInput.h"
#include "WindowFixture.h"

#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComParentTextModule.h"
#include "message/ComSerialNumber.h"
#include "message/ComTextModule.h"
#include "message/MessageLimits.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeView>

#include <limits>

namespace {

// The window with the message directory, and the parts of it the editor
// slots work on.
struct Window : WindowFixture
{
    Window()
    {
        wd.mkpath(QStringLiteral("config/mesg"));
    }
    EditWidget *editor() const { return window->findChild<EditWidget *>(); }
    SheetWindowWidget *sheetWindow() const { return window->findChild<SheetWindowWidget *>(); }
    EditMesg *mesg() const { return DevParam::instance()->editMesg(); }
    QString pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text(); }
    QString status() const { return child<QLabel>(QStringLiteral("msgLabel"))->text(); }
    void invoke(const char *slot) const { QVERIFY(QMetaObject::invokeMethod(window.get(), slot)); }
    // An empty message on the editor's first page, nothing to ask about,
    // as the rows before may have left elements.
    void emptyMessage() const
    {
        editor()->unselectModules();
        mesg()->clearModules();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mesg()->clearChanged();
        window->intterface_Handle(Page_Editor1);
    }
    // A text element of the open message at x, y.
    ParentEditModule *addText(const QString &text, int x, int y = 0) const
    {
        auto *element = new ParentEditModule(ComParentModule::TextType, sheetWindow()->sheet());
        qobject_cast<ComTextModule *>(element->module())->setText(text);
        element->module()->setX(x);
        element->module()->setY(y);
        element->setZoom(EditMesg::zoom());
        mesg()->addModule(element);
        return element;
    }
    // Connects a link of its own to the fake printer; the link that was
    // made last is the one the program asks whether a printer is connected.
    bool connectLink()
    {
        probe = std::make_unique<CommUI>(linkConfig());
        return probe->connectPrinter(QStringLiteral("127.0.0.1"));
    }
    // The fake printer and a link to it that the program sees connected,
    // in standard print mode (no interval to check).
    bool connectedInStandardMode()
    {
        if (!printerStarted() || !connectLink()
            || !QTest::qWaitFor([] { return CommUI::isConnected(); }, kPatienceMs))
            return false;
        DevParam::instance()->printMode()->setMode(0);
        return true;
    }
    // Presses send and print, where one box is expected and answered with
    // Ok; the boxes shown.
    QList<MessageBox::Request> pressSendForOneBox() const
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        editor()->sendPrint_Button->click();
        return answers.boxes();
    }
    // A QR Code at 40, 10 whose one text part is data.
    static QJsonObject qrCode(const QString &data)
    {
        ComBarCodeModule model;
        model.encoder().setSymbol(58);
        model.addPart(ComBarCodePart::TextType);
        qobject_cast<ComBarCodeTextPart *>(model.parts().at(0))->setText(data);
        model.setX(40);
        model.setY(10);
        return model.toJson(true);
    }
    // Each message file, "name=" and what it holds.
    QStringList mesgFiles() const
    {
        QStringList out;
        const QDir dir(wd.filePath(QStringLiteral("config/mesg")));
        for (const QString &name : dir.entryList(QDir::Files))
            out << name + QLatin1Char('=') + QString::fromUtf8(wd.readFile(QStringLiteral("config/mesg/") + name));
        return out;
    }
    // Whether the next request carries the message.
    bool sendsMesg() const { return DevParam::instance()->toJson(false).contains(QStringLiteral("Mesg")); }

    std::unique_ptr<CommUI> probe;
};

} // namespace

class TestEditorSlots : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_window.startRow(); }
    void cleanup() { m_window.finishRow(); }
    void cleanupTestCase() { m_window.drop(); }

    void zoomField_data();
    void zoomField();
    void sendPrintWithoutLink();
    void sendPrintInterval_data();
    void sendPrintInterval();
    void sendPrintUnchecked_data();
    void sendPrintUnchecked();
    void sendPrintRefusesABarcodeTheEncoderRefuses_data();
    void sendPrintRefusesABarcodeTheEncoderRefuses();
    void sendPrintRefusesAnElementPastTheSheet_data();
    void sendPrintRefusesAnElementPastTheSheet();
    void barcodePanelConfirmRefusedWhileTheEncoderRefuses();
    void barcodePanelReturnRefusedWhileTheEncoderRefuses_data();
    void barcodePanelReturnRefusedWhileTheEncoderRefuses();
    void refusedBarcodeElsewhereIsNotSaved_data();
    void refusedBarcodeElsewhereIsNotSaved();
    void refusedBarcodeReadFromAFileIsNotWrittenBack_data();
    void refusedBarcodeReadFromAFileIsNotWrittenBack();
    void saveButton_data();
    void saveButton();
    void newButton();
    void newButtonWithoutFolder();
    void toolbarGroups();
    void insert_data();
    void insert();
    void insertBehindTheMessage();
    void insertWiderThanTheSheet();
    void insertPartText();
    void insertPastTheBound_data();
    void insertPastTheBound();
    void copy();
    void copyAtTheCorner();
    void copyWithoutElement();
    void elementFarOffTheSheet();
    void replyUnderAPanel();
    void picturePanelPicksWithTheProgramsPicker();
    void panelReturnSaysWhatTheAnswerDid_data();
    void panelReturnSaysWhatTheAnswerDid();

private:
    // The window of the running function, shared by its rows.
    FunctionFixture<Window> m_window;
};

void TestEditorSlots::zoomField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("zoom");
    QTest::newRow("3") << "3" << "5" << 0.05f;
    QTest::newRow("5") << "5" << "5" << 0.05f;
    QTest::newRow("250") << "250" << "200" << 2.0f;
    QTest::newRow("abc") << "abc" << "5" << 0.05f;
    QTest::newRow("empty") << "" << "5" << 0.05f;
    QTest::newRow("-7") << "-7" << "5" << 0.05f;
    QTest::newRow("50") << "50" << "50" << 0.5f;
    QTest::newRow("100") << "100" << "100" << 1.0f;
}

void TestEditorSlots::zoomField()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(float, zoom);
    Window &f = m_window.get();
    ParentEditModule *text = f.addText(QStringLiteral("LOT"), 200, 100);
    VirLineEdit *field = f.editor()->scale_LineEdit;
    UserInput::type(field, typed);
    emit field->virEnter();
    QCOMPARE(field->text(), shown);
    // One head of 150 dots on model 0: 100 % is the sheet at its size in dots.
    QCOMPARE(f.sheetWindow()->sheet()->zoom(), zoom);
    QCOMPARE(f.editor()->zoom(), zoom);
    QCOMPARE(EditMesg::zoom(), zoom);
    QCOMPARE(f.sheetWindow()->sheet()->height(), int(300 * zoom));
    QCOMPARE(text->pos(), QPoint(int(200 * zoom), int(100 * zoom)));
}

void TestEditorSlots::sendPrintWithoutLink()
{
    Window f;
    f.addText(QStringLiteral("LOT"), 0);
    const QList<MessageBox::Request> boxes = f.pressSendForOneBox();
    QCOMPARE(boxes.size(), 1);
    const MessageBox::Request box = boxes.at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("启动喷印"));
    QCOMPARE(box.text, QStringLiteral("未连接设备"));
    QVERIFY(!f.sendsMesg());
    QVERIFY(f.wd.readFile(QStringLiteral("config/mesg/new.msg")).isNull());
}

void TestEditorSlots::sendPrintInterval_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("length"); // message plus least delay, dots
    QTest::addColumn<QString>("refusal");
    // 10 mm at 300 dpi: 118 dots.
    QTest::newRow("continuous, equal") << 1 << 118 << "";
    QTest::newRow("continuous, one dot more") << 1 << 119
                                              << "连续模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟。";
    QTest::newRow("count, equal") << 2 << 118 << "";
    QTest::newRow("count, 150 dots") << 2 << 150
                                     << "计数模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟之和:12.7";
    // The other modes are not checked.
    QTest::newRow("standard") << 0 << 5000 << "";
    QTest::newRow("count group") << 3 << 5000 << "";
    QTest::newRow("group") << 4 << 5000 << "";
}

void TestEditorSlots::sendPrintInterval()
{
    QFETCH(int, mode);
    QFETCH(int, length);
    QFETCH(QString, refusal);
    Window f;
    QVERIFY(f.printerStarted());
    QVERIFY(f.connectLink());
    QTRY_VERIFY(CommUI::isConnected());
    DevParam *hub = DevParam::instance();
    hub->printMode()->setMode(mode);
    hub->printMode()->setInterval(10.0f);
    ParentEditModule *text = f.addText(QStringLiteral("LOT"), 0);
    text->module()->setX(length - hub->maxMiniDelayDots() - text->module()->width());
    QCOMPARE(f.mesg()->mesgLength() + hub->maxMiniDelayDots(), length);
    hub->toJson(false); // nothing pending

    MessageBoxAnswerer answers;
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    f.editor()->sendPrint_Button->click();
    if (!refusal.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().at(0).text, refusal);
        QVERIFY(!f.sendsMesg());
        QVERIFY(f.wd.readFile(QStringLiteral("config/mesg/new.msg")).isNull());
        return;
    }
    QCOMPARE(answers.boxes().size(), 0);
    // Said once the request carrying it is written to the window's link,
    // which is not this test's.
    QVERIFY(f.status() != QStringLiteral("发送打印成功"));
    QVERIFY(!f.wd.readFile(QStringLiteral("config/mesg/new.msg")).isNull());
    const QJsonObject request = hub->toJson(false);
    QCOMPARE(request.value("Mesg").toObject(), f.mesg()->toJson(true));
    QVERIFY(!f.sendsMesg());
}

void TestEditorSlots::sendPrintUnchecked_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("empty message") << true;
    QTest::newRow("file cannot be written") << false;
}

void TestEditorSlots::sendPrintUnchecked()
{
    // Standard mode checks no interval, even for an empty message; a file
    // that cannot be written is said so, and the message still goes out.
    QFETCH(bool, writable);
    Window f;
    QVERIFY(f.printerStarted());
    QVERIFY(f.connectLink());
    QTRY_VERIFY(CommUI::isConnected());
    DevParam *hub = DevParam::instance();
    hub->printMode()->setMode(0);
    if (!writable) {
        QVERIFY(QDir(f.wd.filePath("config/mesg")).removeRecursively());
        QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg"), "a file"));
        f.addText(QStringLiteral("LOT"), 0);
    }
    hub->toJson(false); // nothing pending
    MessageBoxAnswerer answers;
    if (!writable)
        answers.press(QDialogButtonBox::Ok);
    f.editor()->sendPrint_Button->click();
    if (writable) {
        QCOMPARE(answers.boxes().size(), 0);
        const QJsonObject file = QJsonDocument::fromJson(f.wd.readFile(QStringLiteral("config/mesg/new.msg"))).object();
        QCOMPARE(file.value("Mesg").toObject(), (QJsonObject {{"fileName", "new.msg"}}));
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        const MessageBox::Request box = answers.boxes().at(0);
        QCOMPARE(box.kind, MessageBox::Kind::Critical);
        QCOMPARE(box.title, QStringLiteral("信息编辑"));
        QCOMPARE(box.text,
                 QStringLiteral("信息文件保存失败\n信息目录不存在: config/mesg\n修改已保留，下次启动时仍会打开"));
        QVERIFY(f.mesg()->isChanged());
    }
    const QJsonObject request = hub->toJson(false);
    QCOMPARE(request.value("Mesg").toObject(), f.mesg()->toJson(true));
}

void TestEditorSlots::sendPrintRefusesABarcodeTheEncoderRefuses_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("made in the editor") << "editor";
    QTest::newRow("from a message file") << "file";
    QTest::newRow("from the printer") << "printer";
}

// A QR Code of 3000 characters has no symbol (0 x 0 dots): the message is
// not sent and not reported sent, wherever it came from.
void TestEditorSlots::sendPrintRefusesABarcodeTheEncoderRefuses()
{
    QFETCH(QString, source);
    Window f;
    QVERIFY(f.connectedInStandardMode());
    DevParam *hub = DevParam::instance();
    const QJsonObject barcode = Window::qrCode(QString(3000, QLatin1Char('a')));
    const QJsonObject mesg {{"fileName", "refused.msg"},
                            {"modules", QJsonArray {QJsonObject {{"mtype", 0}, {"text", "LOT"}}, barcode}}};
    if (source == QLatin1String("editor")) {
        f.addText(QStringLiteral("LOT"), 0);
        f.invoke("edit_insertBarCode_2_Clicked");
        ParentEditModule *element = f.mesg()->modules().at(1);
        element->module()->fromJson(barcode);
    } else if (source == QLatin1String("file")) {
        QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/refused.msg"),
                               QJsonDocument(QJsonObject {{"Mesg", mesg}}).toJson()));
        QVERIFY(f.editor()->loadMesg(QStringLiteral("refused.msg")));
    } else {
        QVERIFY(hub->fromJson({{"Mesg", mesg}}));
    }
    QCOMPARE(f.mesg()->modules().size(), 2);
    const auto *model = qobject_cast<const ComBarCodeModule *>(f.mesg()->modules().at(1)->module());
    QVERIFY(model);
    QCOMPARE(model->width(), 0);
    const QStringList before = f.mesgFiles();
    hub->toJson(false); // nothing pending

    const QList<MessageBox::Request> boxes = f.pressSendForOneBox();
    QCOMPARE(boxes.size(), 1);
    const MessageBox::Request box = boxes.at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, QStringLiteral("X轴位置 40、Y轴位置 10 的条码无法生成，信息未发送：\n"
                                      "错误 5: 数据长度不符合此条码类型或所选尺寸 (561)"));
    QVERIFY(!f.sendsMesg());
    QVERIFY(f.status() != QStringLiteral("发送打印成功"));
    // Nothing saved either, as for the other refusals.
    QCOMPARE(f.mesgFiles(), before);
}

void TestEditorSlots::sendPrintRefusesAnElementPastTheSheet_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("from a message file") << "file";
    QTest::newRow("from the printer") << "printer";
    // Made on the sheet of model 0 (25,600 dots), sent to model 3 (6,400).
    QTest::newRow("made for a model of a longer message") << "model";
}

// An element longer than the printer model's largest message (a field of
// 999 cells at 64 dots is some 38,000 dots long, within the area an element
// may draw; the editor makes none, but a message file or a printer reply
// may hold one, or the model may change under it) is not sent: the box
// says where it is, its size and the model's limit; nothing is saved or
// reported sent.
void TestEditorSlots::sendPrintRefusesAnElementPastTheSheet()
{
    QFETCH(QString, source);
    Window f;
    QVERIFY(f.connectedInStandardMode());
    DevParam *hub = DevParam::instance();
    QCOMPARE(hub->maxSheetWidth(), 25600);
    const int length = source == QLatin1String("model") ? 200 : 999;
    const QJsonObject field {{"mtype", 6}, {"length", length}, {"pixelSize", 64}, {"x", 40}, {"y", 10}};
    const QJsonObject mesg {{"fileName", "long.msg"},
                            {"modules", QJsonArray {QJsonObject {{"mtype", 0}, {"text", "LOT"}}, field}}};
    if (source == QLatin1String("printer")) {
        QVERIFY(hub->fromJson({{"Mesg", mesg}}));
    } else {
        QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/long.msg"),
                               QJsonDocument(QJsonObject {{"Mesg", mesg}}).toJson()));
        QVERIFY(f.editor()->loadMesg(QStringLiteral("long.msg")));
    }
    if (source == QLatin1String("model")) {
        QVERIFY(f.mesg()->modules().at(1)->module()->width() <= 25600);
        hub->fromJson({{"Misc", QJsonObject {{"model", 3}}}});
    }
    const int limit = hub->maxSheetWidth();
    QCOMPARE(limit, source == QLatin1String("model") ? 6400 : 25600);
    QCOMPARE(f.mesg()->modules().size(), 2);
    const ComParentModule *model = f.mesg()->modules().at(1)->module();
    QVERIFY2(model->width() > limit && model->drawable(), qPrintable(QString::number(model->width())));
    const QStringList before = f.mesgFiles();
    hub->toJson(false); // nothing pending

    MessageBoxAnswerer answers;
    answers.shootAndPress(f.window.get(), QStringLiteral("editor-send-element-past-the-sheet-") + source,
                          QDialogButtonBox::Ok);
    f.editor()->sendPrint_Button->click();
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, QStringLiteral("X轴位置 40、Y轴位置 10 的元素超出本机型的喷印范围，信息未发送：\n"
                                      "元素过宽: %1 x %2 点 (本机型的信息最宽 %3 点)")
                           .arg(model->width())
                           .arg(model->height())
                           .arg(limit));
    QVERIFY(!f.sendsMesg());
    QVERIFY(f.status() != QStringLiteral("发送打印成功"));
    QCOMPARE(f.mesgFiles(), before);
}

void TestEditorSlots::barcodePanelConfirmRefusedWhileTheEncoderRefuses()
{
    Window f;
    f.window->intterface_Handle(Page_Editor1);
    f.invoke("edit_insertBarCode_2_Clicked");
    ParentEditModule *element = f.mesg()->modules().at(0);
    auto *model = qobject_cast<BarCodeModule *>(element->module());
    model->fromJson(Window::qrCode(QString(3000, QLatin1Char('a'))));
    SetBarCodeWidget *panel = f.editor()->barCodeWidget;
    QCOMPARE(panel->editModule(), element);
    QCOMPARE(f.pageCode(), QStringLiteral("114"));

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    panel->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("条码无法生成，信息未保存：\n"
                                                        "错误 5: 数据长度不符合此条码类型或所选尺寸 (561)"));
    // Not saved: no file, the panel stays.
    QVERIFY(f.wd.readFile(QStringLiteral("config/mesg/new.msg")).isNull());
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    QVERIFY(f.mesg()->isChanged());

    // With data the encoder takes, "确定" saves the symbol at its size.
    qobject_cast<ComBarCodeTextPart *>(model->parts().at(0))->setText(QStringLiteral("LOT 42"));
    model->generate();
    panel->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    const QJsonObject file =
        QJsonDocument::fromJson(f.wd.readFile(QStringLiteral("config/mesg/new.msg"))).object().value("Mesg").toObject();
    const QJsonObject saved = file.value("modules").toArray().at(0).toObject();
    QVERIFY(saved.value("width").toInt() > 0);
    QCOMPARE(saved.value("width").toInt(), model->width());
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
}

void TestEditorSlots::barcodePanelReturnRefusedWhileTheEncoderRefuses_data()
{
    QTest::addColumn<int>("answer"); // a button of the save question, or a key
    QTest::addColumn<bool>("refused");
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << true;
    // A box closed without a button saves, so it is refused too.
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Cancel reloads the file") << int(QDialogButtonBox::Cancel) << false;
}

// "返回" asks the save question on the way to the editor's page. Saving
// there refuses a barcode the encoder refuses as "确定" does: the file never
// holds it as a 0 x 0 element, and the panel stays with the error, to be put
// right or left with Cancel.
void TestEditorSlots::barcodePanelReturnRefusedWhileTheEncoderRefuses()
{
    QFETCH(int, answer);
    QFETCH(bool, refused);
    Window &f = m_window.get();
    // A row starts from a saved message of one text, whatever the last left.
    f.editor()->unselectModules();
    f.mesg()->clearModules();
    f.addText(QStringLiteral("saved"), 0);
    QVERIFY(f.editor()->saveMesg(QStringLiteral("base.msg")));
    QVERIFY(f.editor()->loadMesg(QStringLiteral("base.msg")));
    const QByteArray saved = f.wd.readFile(QStringLiteral("config/mesg/base.msg"));
    f.window->intterface_Handle(Page_Editor1);
    f.invoke("edit_insertBarCode_2_Clicked");
    QCOMPARE(f.mesg()->modules().size(), 2);
    ParentEditModule *element = f.mesg()->modules().at(1);
    qobject_cast<BarCodeModule *>(element->module())->fromJson(Window::qrCode(QString(3000, QLatin1Char('a'))));
    SetBarCodeWidget *panel = f.editor()->barCodeWidget;
    QCOMPARE(panel->editModule(), element);
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    QVERIFY(f.mesg()->isChanged());
    auto *errorLine = panel->findChild<QLabel *>(QStringLiteral("error_Label"));
    QVERIFY(errorLine);
    errorLine->clear();

    MessageBoxAnswerer answers;
    if (answer == Qt::Key_Escape)
        answers.key(Qt::Key_Escape);
    else
        answers.press(QDialogButtonBox::StandardButton(answer));
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    panel->returnButton()->click();
    QCOMPARE(answers.boxes().size(), refused ? 2 : 1);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
    // The file is as it was: no barcode of 0 x 0 dots in it.
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/base.msg")), saved);
    QCOMPARE(f.status(), QStringLiteral("信息未保存修改"));
    if (refused) {
        const QString line = QStringLiteral("错误 5: 数据长度不符合此条码类型或所选尺寸 (561)");
        const MessageBox::Request box = answers.boxes().at(1);
        QCOMPARE(box.kind, MessageBox::Kind::Warning);
        QCOMPARE(box.title, QStringLiteral("信息编辑"));
        QCOMPARE(box.text, QStringLiteral("条码无法生成，信息未保存：\n") + line);
        QCOMPARE(errorLine->text(), line);
        QCOMPARE(f.pageCode(), QStringLiteral("114"));
        QCOMPARE(panel->editModule(), element);
        QVERIFY(f.mesg()->isChanged());
    } else {
        QCOMPARE(f.pageCode(), QStringLiteral("101"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(f.mesg()->modules().size(), 1);
        QVERIFY(!f.mesg()->isChanged());
    }
}

void TestEditorSlots::refusedBarcodeElsewhereIsNotSaved_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the text panel's 返回, Ok on the question") << "return";
    QTest::newRow("the text panel's 确定") << "enter";
    QTest::newRow("the save page's 确定") << "save page";
    QTest::newRow("the text panel's 删除") << "delete";
}

// The operator went on from a barcode the encoder refuses to another
// element: the barcode panel holds it no more, and no way of saving writes
// it as 0 x 0 dots all the same. A box says where it lies; the page stays,
// and an element deleted meanwhile is gone from the open message only.
void TestEditorSlots::refusedBarcodeElsewhereIsNotSaved()
{
    QFETCH(QString, way);
    Window &f = m_window.get();
    f.editor()->unselectModules();
    f.mesg()->clearModules();
    ParentEditModule *text = f.addText(QStringLiteral("saved"), 0);
    QVERIFY(f.editor()->saveMesg(QStringLiteral("base.msg")));
    QVERIFY(f.mesg()->clearChanged());
    const QByteArray saved = f.wd.readFile(QStringLiteral("config/mesg/base.msg"));
    f.window->intterface_Handle(Page_Editor1);
    f.invoke("edit_insertBarCode_2_Clicked");
    ParentEditModule *barcode = f.mesg()->modules().at(1);
    qobject_cast<BarCodeModule *>(barcode->module())->fromJson(Window::qrCode(QString(3000, QLatin1Char('a'))));
    QCOMPARE(f.editor()->barCodeWidget->editModule(), barcode);
    // On to the text, which the operator edits.
    f.editor()->mouseRelease(text);
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    QCOMPARE(f.editor()->barCodeWidget->editModule(), nullptr);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("edited"));

    MessageBoxAnswerer answers;
    if (way == QLatin1String("return")) {
        answers.press(QDialogButtonBox::Ok);
        answers.press(QDialogButtonBox::Ok);
        f.editor()->textWidget->returnButton()->click();
    } else if (way == QLatin1String("enter")) {
        answers.press(QDialogButtonBox::Ok);
        f.editor()->textWidget->enterButton()->click();
    } else if (way == QLatin1String("delete")) {
        // The text goes from the open message as asked; the file keeps it.
        answers.press(QDialogButtonBox::Ok);
        f.editor()->textWidget->deleteButton()->click();
        QCOMPARE(f.mesg()->modules(), QList<ParentEditModule *> {barcode});
        QCOMPARE(f.status(), QStringLiteral("已删除选中信息"));
    } else {
        f.editor()->save_Button->click();
        QCOMPARE(f.pageCode(), QStringLiteral("110"));
        QCOMPARE(f.editor()->saveWidget->name(), QStringLiteral("base.msg"));
        answers.press(QDialogButtonBox::Ok);
        f.editor()->saveWidget->enterButton()->click();
    }
    const QList<MessageBox::Request> boxes = answers.boxes();
    QCOMPARE(boxes.size(), way == QLatin1String("return") ? 2 : 1);
    const MessageBox::Request box = boxes.constLast();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, QStringLiteral("X轴位置 40、Y轴位置 10 的条码无法生成，信息未保存：\n"
                                      "错误 5: 数据长度不符合此条码类型或所选尺寸 (561)"));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/base.msg")), saved);
    QCOMPARE(f.pageCode(), way == QLatin1String("save page") ? QStringLiteral("110") : QStringLiteral("111"));
    QVERIFY(f.mesg()->isChanged());
}

void TestEditorSlots::refusedBarcodeReadFromAFileIsNotWrittenBack_data()
{
    QTest::addColumn<QString>("named");
    QTest::newRow("the file names itself") << "kept.msg";
    QTest::newRow("a copy naming another file") << "other.msg";
}

// A message file whose barcode the encoder refuses (as another writer sized
// it), opened as it is: neither the open's correction of the name nor the
// write-back after a file that cannot be opened writes the barcode as
// 0 x 0 dots; the file stays as it was.
void TestEditorSlots::refusedBarcodeReadFromAFileIsNotWrittenBack()
{
    QFETCH(QString, named);
    Window &f = m_window.get();
    f.editor()->unselectModules();
    QJsonObject code = Window::qrCode(QString(3000, QLatin1Char('a')));
    code.insert(QStringLiteral("width"), 120);
    code.insert(QStringLiteral("height"), 120);
    const QByteArray file = QJsonDocument(QJsonObject {{"Mesg", QJsonObject {{"fileName", named},
                                                                              {"modules", QJsonArray {code}}}}})
                                .toJson(QJsonDocument::Compact);
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/kept.msg"), file));
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/broken.msg"), "{"));

    QVERIFY(f.editor()->loadMesg(QStringLiteral("kept.msg")));
    QVERIFY(f.mesg()->refusedBarcode());
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/kept.msg")), file);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.editor()->openMsg(QStringLiteral("broken.msg"));
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY2(answers.boxes().constFirst().text.startsWith(QStringLiteral("无法打开该信息文件，当前信息保持不变")),
             qPrintable(answers.boxes().constFirst().text));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("kept.msg"));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/kept.msg")), file);
}

void TestEditorSlots::saveButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("refused");
    QTest::newRow("group, printing") << 3 << 1 << true;
    QTest::newRow("group, state 2") << 4 << 2 << true;
    QTest::newRow("group, stopped") << 4 << 0 << false;
    QTest::newRow("continuous, printing") << 1 << 1 << false;
}

void TestEditorSlots::saveButton()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(bool, refused);
    Window &f = m_window.get();
    DevParam *hub = DevParam::instance();
    hub->printMode()->setMode(mode);
    hub->fromJson({{"DevState", QJsonObject {{"state", state}}}});
    f.window->intterface_Handle(Page_Editor1);
    MessageBoxAnswerer answers;
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    f.editor()->save_Button->click();
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("请先停止喷印"));
        QCOMPARE(f.pageCode(), QStringLiteral("101"));
        return;
    }
    QCOMPARE(f.pageCode(), QStringLiteral("110"));
    QVERIFY(!f.editor()->saveWidget->isHidden());
    QCOMPARE(f.editor()->saveWidget->name(), QStringLiteral("new.msg"));
    QCOMPARE(f.editor()->saveWidget->mode(), int(SetSaveWidget::SaveMode));
    QVERIFY(!f.editor()->saveWidget->savePrintParam());
}

void TestEditorSlots::newButton()
{
    Window f;
    for (const char *name : {"a.msg", "b.msg", "new3.msg", "notes.txt"})
        QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/") + name, "{}"));
    QVERIFY(f.wd.mkpath(QStringLiteral("config/mesg/folder.msg")));
    f.editor()->new_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("110"));
    // Three message files: new3.msg, although it is taken.
    QCOMPARE(f.editor()->saveWidget->name(), QStringLiteral("new3.msg"));
    QCOMPARE(f.editor()->saveWidget->mode(), int(SetSaveWidget::NewMode));
    // Nothing is written before the save page is confirmed.
    QCOMPARE(QDir(f.wd.filePath("config/mesg")).entryList(QDir::Files).size(), 4);
}

void TestEditorSlots::newButtonWithoutFolder()
{
    Window f;
    QVERIFY(QDir(f.wd.filePath("config/mesg")).removeRecursively());
    f.editor()->new_Button->click();
    QVERIFY(QFileInfo(f.wd.filePath("config/mesg")).isDir());
    QCOMPARE(f.editor()->saveWidget->name(), QStringLiteral("new0.msg"));

    // A folder that cannot be made: nothing happens.
    QVERIFY(QDir(f.wd.filePath("config/mesg")).removeRecursively());
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg"), "a file"));
    f.window->intterface_Handle(Page_Editor1);
    f.editor()->saveWidget->setSaveParam(QStringLiteral("before"), 0, false);
    f.editor()->new_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCOMPARE(f.editor()->saveWidget->name(), QStringLiteral("before"));
}

void TestEditorSlots::toolbarGroups()
{
    Window f;
    f.window->show();
    f.window->intterface_Handle(Page_Editor1);
    EditWidget *editor = f.editor();
    QVERIFY(editor->sendPrint_Button->isVisible());
    editor->leftShift_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("102"));
    QCOMPARE(editor->toolPage(), 2);
    QVERIFY(!editor->sendPrint_Button->isVisible());
    QVERIFY(editor->insertBarCode_Button->isVisible());
    editor->leftShift_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    editor->rightShift_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("102"));
    editor->rightShift_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QVERIFY(editor->sendPrint_Button->isVisible());
}

void TestEditorSlots::insert_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("mtype");
    QTest::addColumn<QString>("page");
    QTest::newRow("text") << "insertText_Button" << 0 << "111";
    QTest::newRow("serial number") << "insertNum_Button" << 1 << "113";
    QTest::newRow("clock") << "insertTime_Button" << 2 << "112";
    QTest::newRow("picture") << "insertPicture_Button" << 3 << "115";
    QTest::newRow("random") << "insertRandom_Button" << 4 << "131";
    QTest::newRow("barcode") << "insertBarCode_Button" << 5 << "114";
    QTest::newRow("2-D code") << "insertBarCode2_Button" << 5 << "114";
    QTest::newRow("field") << "insertField_Button" << 6 << "130";
    QTest::newRow("database") << "insertVar_Button" << 7 << "132";
}

void TestEditorSlots::insert()
{
    QFETCH(QString, button);
    QFETCH(int, mtype);
    QFETCH(QString, page);
    Window &f = m_window.get();
    f.emptyMessage();
    f.editor()->findChild<IconPushButton *>(button)->click();
    QCOMPARE(f.mesg()->modules().size(), 1);
    ParentEditModule *element = f.mesg()->modules().at(0);
    QCOMPARE(element->module()->mtype(), mtype);
    QCOMPARE(element->parentWidget(), f.sheetWindow()->sheet());
    QCOMPARE(element->module()->x(), 0);
    QCOMPARE(f.pageCode(), page);
    QVERIFY(element->isSelected());
    if (button == QLatin1String("insertBarCode2_Button"))
        QCOMPARE(qobject_cast<BarCodeModule *>(element->module())->encoder().symbol(), 58);
    if (button == QLatin1String("insertBarCode_Button"))
        QVERIFY(qobject_cast<BarCodeModule *>(element->module())->encoder().symbol() != 58);

    // Connected to the editor page: back on 101 (nothing to ask about), a
    // click opens the panel.
    f.mesg()->clearChanged();
    f.window->intterface_Handle(Page_Editor1);
    QVERIFY(!element->isSelected());
    QTest::mousePress(element, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(element, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(f.pageCode(), page);
    QVERIFY(element->isSelected());

    // A kind outside 0..8: a text element, and the page stays.
    f.window->insertModule(ComParentModule::ModuleType(9));
    QCOMPARE(f.mesg()->modules().size(), 2);
    QVERIFY(qobject_cast<ComTextModule *>(f.mesg()->modules().at(1)->module()));
    QCOMPARE(f.pageCode(), page);
}

void TestEditorSlots::insertBehindTheMessage()
{
    Window f;
    f.window->show();
    f.window->intterface_Handle(Page_Editor1);
    QCOMPARE(DevParam::instance()->maxSheetWidth(), 25600);
    ParentEditModule *last = f.addText(QStringLiteral("END"), 0);
    last->module()->setX(20000 - last->module()->width());
    f.addText(QStringLiteral("A"), 100);
    f.invoke("edit_insertTxet_Clicked");
    ParentEditModule *inserted = f.mesg()->modules().constLast();
    QCOMPARE(inserted->module()->x(), 20000);
    QCOMPARE(inserted->x(), 20000);
    // Its centre is in view.
    QScrollArea *area = f.sheetWindow()->scrollArea();
    const int left = area->horizontalScrollBar()->value();
    const int centre = 20000 + inserted->module()->width() / 2;
    QVERIFY2(left <= centre && centre < left + area->viewport()->width(), qPrintable(QString::number(left)));

    // Behind an element close to the end: as far right as it fits.
    last->module()->setX(25590);
    f.invoke("edit_insertNum_Clicked");
    ParentEditModule *atEnd = f.mesg()->modules().constLast();
    QVERIFY(atEnd->module()->width() > 10);
    QCOMPARE(atEnd->module()->x(), 25600 - atEnd->module()->width());
}

// An element that would be wider than the printer's largest message is not
// inserted: the box says its size and the model's limit, and the message
// stays as it was.
void TestEditorSlots::insertWiderThanTheSheet()
{
    Window f;
    DevParam *hub = DevParam::instance();
    // Model 3: a sheet of 6400 dots. A serial number of nine digits in a
    // large font is wider, and can be drawn.
    hub->fromJson({{"Misc", QJsonObject {{"model", 3}}}});
    QCOMPARE(hub->maxSheetWidth(), 6400);
    hub->serialNumber()->numIndex(0)->setMax(999999999);
    ComParentTextModule::setDefaultPixelSize(1200);
    const auto restore = qScopeGuard([] { ComParentTextModule::setDefaultPixelSize(32); });
    ComNumModule wide;
    QVERIFY2(wide.width() > 6400 && wide.drawable(), qPrintable(QString::number(wide.width())));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.invoke("edit_insertNum_Clicked");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.mesg()->modules().isEmpty());
    QVERIFY(f.sheetWindow()->sheet()->findChildren<ParentEditModule *>().isEmpty());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("无法插入元素\n元素过宽: %1 x %2 点 (本机型的信息最宽 6400 点)")
                                             .arg(wide.width())
                                             .arg(wide.height()));
}

void TestEditorSlots::insertPartText()
{
    Window f;
    f.window->intterface_Handle(Page_Editor1);
    f.invoke("edit_insertBarCode_Clicked");
    ParentEditModule *barcode = f.mesg()->modules().at(0);
    auto *model = qobject_cast<BarCodeModule *>(barcode->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    ComBarCodePart *part = model->parts().at(0);
    const int before = part->index();
    SetBarCodeWidget *panel = f.editor()->barCodeWidget;
    QCOMPARE(panel->editModule(), barcode);

    // Without a part, or without the barcode: nothing.
    emit panel->showTextClicked(barcode, nullptr);
    emit panel->showTextClicked(nullptr, part);
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(f.pageCode(), QStringLiteral("114"));

    emit panel->showTextClicked(barcode, part);
    QCOMPARE(f.mesg()->modules().size(), 2);
    ParentEditModule *text = f.mesg()->modules().at(1);
    QCOMPARE(text->module()->mtype(), 8);
    QVERIFY(part->index() != before);
    QCOMPARE(f.pageCode(), QStringLiteral("125"));
    QVERIFY(text->isSelected());

    // The barcode panel holds nothing now: no text element.
    emit panel->showTextClicked(barcode, part);
    QCOMPARE(f.mesg()->modules().size(), 2);
}

void TestEditorSlots::insertPastTheBound_data()
{
    QTest::addColumn<QString>("button"); // an insert button, "copy" or "part text"
    QTest::addColumn<QString>("said");   // the warning's text

    const QString inserted = QStringLiteral("无法插入元素\n信息元素过多: 101 个 (最多 100 个)");
    for (const char *button :
         {"insertText_Button", "insertTime_Button", "insertNum_Button", "insertRandom_Button", "insertBarCode2_Button",
          "insertBarCode_Button", "insertPicture_Button", "insertField_Button", "insertVar_Button"})
        QTest::newRow(button) << button << inserted;
    // A panel's "复制", and the barcode panel's "可见码".
    QTest::newRow("copy") << "copy" << QStringLiteral("无法复制元素\n信息元素过多: 101 个 (最多 100 个)");
    QTest::newRow("part text") << "part text" << inserted;
}

// No element is made that would carry the open message past the number of
// elements opening its file takes: the message stays as it is, page and
// all, and a warning says why. The message saved then opens again.
void TestEditorSlots::insertPastTheBound()
{
    QFETCH(QString, button);
    QFETCH(QString, said);
    Window &f = m_window.get();
    f.emptyMessage();
    // A barcode with a text part and texts: the most elements a message holds.
    f.invoke("edit_insertBarCode_Clicked");
    ParentEditModule *barcode = f.mesg()->modules().at(0);
    auto *model = qobject_cast<BarCodeModule *>(barcode->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    model->generate();
    ComBarCodePart *part = model->parts().at(0);
    for (int i = 1; i < MessageLimits::MaxElements; ++i)
        f.addText(QStringLiteral("x"), i * 10);
    ParentEditModule *text = f.mesg()->modules().at(1);
    // Nothing to ask about when the page changes.
    f.mesg()->clearChanged();
    if (button == QLatin1String("copy"))
        f.editor()->selectModule(text);
    else if (button == QLatin1String("part text"))
        f.editor()->selectModule(barcode);
    else
        f.window->intterface_Handle(Page_Editor1);
    const QJsonObject message = f.mesg()->toJson(true);
    const QString page = f.pageCode();

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    if (button == QLatin1String("copy"))
        f.editor()->textWidget->copyButton()->click();
    else if (button == QLatin1String("part text"))
        emit f.editor()->barCodeWidget->showTextClicked(barcode, part);
    else
        f.editor()->findChild<IconPushButton *>(button)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.mesg()->modules().size(), MessageLimits::MaxElements);
    QCOMPARE(f.mesg()->toJson(true), message);
    QCOMPARE(f.pageCode(), page);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, said);
    QCOMPARE(f.sheetWindow()->sheet()->findChildren<ParentEditModule *>().size(), MessageLimits::MaxElements);

    QVERIFY2(f.editor()->saveMesg(QStringLiteral("full")), qPrintable(f.mesg()->errorString()));
    QVERIFY(f.editor()->loadMesg(QStringLiteral("full")));
    QJsonObject saved = message;
    saved.insert("fileName", "full.msg");
    QCOMPARE(f.mesg()->toJson(true), saved);
}

void TestEditorSlots::copy()
{
    Window f;
    f.window->intterface_Handle(Page_Editor1);
    f.invoke("edit_insertTxet_Clicked");
    ParentEditModule *original = f.mesg()->modules().at(0);
    auto *text = qobject_cast<ComTextModule *>(original->module());
    text->setText(QStringLiteral("LOT 7"));
    text->setX(100);
    text->setY(50);
    original->updatePixmap(false);
    const int w = text->width();
    const int h = text->height();
    QVERIFY(w > 1 && h > 1);

    f.editor()->textWidget->copyButton()->click();
    QCOMPARE(f.mesg()->modules().size(), 2);
    ParentEditModule *copy = f.mesg()->modules().at(1);
    auto *copied = qobject_cast<ComTextModule *>(copy->module());
    QVERIFY(copied);
    QCOMPARE(copied->text(), QStringLiteral("LOT 7"));
    QCOMPARE(copied->x(), 100 + w / 2);
    QCOMPARE(copied->y(), 50 + h / 2);
    QCOMPARE(copy->pos(), QPoint(100 + w / 2, 50 + h / 2));
    // Every other member as the original's.
    QJsonObject a = text->toJson(true);
    QJsonObject b = copied->toJson(true);
    for (const char *key : {"x", "y"}) {
        a.remove(QLatin1String(key));
        b.remove(QLatin1String(key));
    }
    QCOMPARE(b, a);
    // The copy is selected; the page stays.
    QCOMPARE(f.editor()->textWidget->editModule(), copy);
    QVERIFY(!original->isSelected());
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
}

void TestEditorSlots::copyAtTheCorner()
{
    Window f;
    f.invoke("edit_insertTxet_Clicked");
    ParentEditModule *original = f.mesg()->modules().at(0);
    qobject_cast<ComTextModule *>(original->module())->setText(QStringLiteral("LOT 7"));
    original->module()->setX(25590);
    original->module()->setY(290);
    f.invoke("edit_setText_copy_Clicked");
    ComParentModule *copy = f.mesg()->modules().at(1)->module();
    QCOMPARE(copy->x(), 25600 - copy->width());
    QCOMPARE(copy->y(), 300 - copy->height());

    // The text of a barcode part is copied as a plain text.
    f.invoke("edit_insertBarCode_Clicked");
    ParentEditModule *barcode = f.mesg()->modules().at(2);
    auto *model = qobject_cast<BarCodeModule *>(barcode->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    emit f.editor()->barCodeWidget->showTextClicked(barcode, model->parts().at(0));
    ParentEditModule *partText = f.mesg()->modules().at(3);
    f.window->copyModule(partText);
    QCOMPARE(f.mesg()->modules().size(), 5);
    QCOMPARE(f.mesg()->modules().at(4)->module()->mtype(), 0);
}

void TestEditorSlots::copyWithoutElement()
{
    Window f;
    f.addText(QStringLiteral("LOT"), 0);
    for (const char *slot : {"edit_setText_copy_Clicked", "edit_setTime_copy_Clicked", "edit_setNum_copy_Clicked",
                             "edit_setRandom_copy_Clicked", "edit_setBarCode_copy_Clicked",
                             "edit_setPicture_copy_Clicked"})
        f.invoke(slot);
    QCOMPARE(f.mesg()->modules().size(), 1);
    // The slots nothing connects leave everything as it was.
    for (const char *slot : {"edit_insertGS1_Clicked", "creatGS1codeModule", "newFieldModule",
                             "edit_insertClass_Clicked", "edit_setClass_copy_Clicked", "edit_serialData_Clicked",
                             "edit_setSerial_copy_Clicked"})
        f.invoke(slot);
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(f.pageCode(), QStringLiteral("001"));
}

void TestEditorSlots::elementFarOffTheSheet()
{
    // A message file may place an element anywhere an int reaches.
    Window f;
    QVERIFY(f.printerStarted());
    ParentEditModule *far = f.addText(QStringLiteral("FAR"), 0);
    far->module()->setX(std::numeric_limits<int>::max() - 1);
    far->module()->setY(std::numeric_limits<int>::min() + 1);
    f.window->copyModule(far);
    ComParentModule *copy = f.mesg()->modules().at(1)->module();
    QCOMPARE(copy->x(), 25600 - copy->width());
    QCOMPARE(copy->y(), std::numeric_limits<int>::min() + 1 + far->module()->height() / 2);

    // Send and print in count mode: far too long for any interval.
    QVERIFY(f.connectLink());
    QTRY_VERIFY(CommUI::isConnected());
    DevParam::instance()->printMode()->setMode(2);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.editor()->sendPrint_Button->click();
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(answers.boxes().at(0).text.startsWith(QStringLiteral("计数模式下")));
    QVERIFY(!f.sendsMesg());
}

void TestEditorSlots::replyUnderAPanel()
{
    Window f;
    const auto reply = [](const QString &text) {
        const QJsonObject module {{"mtype", 0}, {"text", text}};
        return QJsonObject {{"Mesg", QJsonObject {{"fileName", "sent.msg"}, {"modules", QJsonArray {module}}}}};
    };
    DevParam *hub = DevParam::instance();
    // A panel holds an element while the editor is not on show.
    ParentEditModule *held = f.addText(QStringLiteral("held"), 0);
    f.editor()->selectModule(held);
    QCOMPARE(f.editor()->textWidget->editModule(), held);
    QPointer<ParentEditModule> watch(held);
    QVERIFY(hub->fromJson(reply("A")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    QCOMPARE(f.editor()->textWidget->editModule(), nullptr);
    // The next page switch takes the selection away from every panel.
    f.window->intterface_Handle(Page_Editor1);

    // On a panel page: the editor comes back without the old element.
    ParentEditModule *shown = f.mesg()->modules().at(0);
    f.editor()->selectModule(shown);
    f.window->intterface_Handle(Page_Text);
    QVERIFY(hub->fromJson(reply("B")));
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.editor()->textWidget->editModule(), nullptr);
}

void TestEditorSlots::panelReturnSaysWhatTheAnswerDid_data()
{
    QTest::addColumn<int>("answer"); // 0: no question
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("openText");
    QTest::newRow("unmodified") << 0 << "信息未保存修改" << "saved" << "saved";
    QTest::newRow("Ok saves") << int(QDialogButtonBox::Ok) << "信息已保存修改" << "edited" << "edited";
    QTest::newRow("Cancel reloads the file") << int(QDialogButtonBox::Cancel) << "信息未保存修改" << "saved"
                                             << "saved";
}

// A panel's "返回" leads to the editor's page, whose switch asks the save
// question; the status line then says what the answer did.
void TestEditorSlots::panelReturnSaysWhatTheAnswerDid()
{
    QFETCH(int, answer);
    QFETCH(QString, status);
    QFETCH(QString, fileText);
    QFETCH(QString, openText);
    Window f;
    ParentEditModule *text = f.addText(QStringLiteral("saved"), 0);
    QVERIFY(f.editor()->saveMesg(QString()));
    QVERIFY(f.mesg()->clearChanged());
    f.editor()->selectModule(text);
    f.window->intterface_Handle(Page_Text);
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    if (answer != 0)
        qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("edited"));

    MessageBoxAnswerer answers;
    if (answer != 0)
        answers.press(QDialogButtonBox::StandardButton(answer));
    f.editor()->textWidget->returnButton()->click();
    QCOMPARE(answers.boxes().size(), answer != 0 ? 1 : 0);
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCOMPARE(f.status(), status);
    const QJsonObject file =
        QJsonDocument::fromJson(f.wd.readFile(QStringLiteral("config/mesg/new.msg"))).object().value("Mesg").toObject();
    QCOMPARE(file.value("modules").toArray().at(0).toObject().value("text").toString(), fileText);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(qobject_cast<ComTextModule *>(f.mesg()->modules().at(0)->module())->text(), openText);
    QVERIFY(!f.mesg()->isChanged());
}

// The picture panel picks a picture of the PC with the program's picker, one
// file, its date as the file pages write it (not "14 Dec 2026 00:39:16").
void TestEditorSlots::picturePanelPicksWithTheProgramsPicker()
{
    Window &f = m_window.get();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(f.wd.filePath(QStringLiteral("shot.png"))));
    QFile file(f.wd.filePath(QStringLiteral("shot.png")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime({2026, 12, 14}, {0, 39, 16}), QFileDevice::FileModificationTime));
    file.close();
    f.invoke("edit_insertPicture_Clicked");
    QCOMPARE(f.pageCode(), QStringLiteral("115"));
    SetPictureWidget *panel = f.editor()->pictureWidget;
    QComboBox *source = panel->findChild<QComboBox *>(QStringLiteral("source_ComboBox"));
    source->setCurrentIndex(1);
    emit source->activated(1);

    ModalDialogWatcher watcher;
    watcher.onNext([](QDialog *dialog) {
        auto *picker = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(picker);
        QCOMPARE(picker->fileMode(), QFileDialog::ExistingFile);
        QTreeView *view = dialog->findChild<QTreeView *>();
        QVERIFY(view);
        const auto dateOf = [view](const QString &name) {
            const QAbstractItemModel *files = view->model();
            for (int row = 0; row < files->rowCount(view->rootIndex()); ++row) {
                if (files->index(row, 0, view->rootIndex()).data().toString() == name)
                    return files->index(row, 3, view->rootIndex()).data().toString();
            }
            return QString();
        };
        QTRY_COMPARE(dateOf(QStringLiteral("shot.png")), QStringLiteral("20261214 00:39:16"));
        dialog->reject();
    });
    panel->findChild<IconPushButton *>(QStringLiteral("file_Button"))->click();
    QCOMPARE(watcher.shown(), QStringList {"FilePickerDialog"});
    QCOMPARE(watcher.pending(), 0);
}

MARKHOST_TEST_MAIN(TestEditorSlots)
#include "tst_editorslots.moc"
