// The message editor's whole road against the fake printer on 127.0.0.1: a
// new message, elements inserted and copied, saved, another message opened
// and this one again, sent and printed; and a printer reply that replaces
// the message while a panel holds one of its elements.
#include "HeldNotices.h"
#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComTextModule.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace {

// The window with the message directory, connected to the fake printer.
struct Road : WindowFixture
{
    Road()
        : WindowFixture([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); })
    {
    }
    EditWidget *editor() const { return window->findChild<EditWidget *>(); }
    EditMesg *mesg() const { return DevParam::instance()->editMesg(); }
    QString pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text(); }
    QString status() const { return child<MsgLabel>(QStringLiteral("msgLabel"))->text(); }
    // The "Mesg" object of a message file, as it lies on disk.
    QJsonObject fileMesg(const QString &name) const
    {
        const QByteArray text = wd.readFile(QStringLiteral("config/mesg/") + name);
        return QJsonDocument::fromJson(text).object().value(QStringLiteral("Mesg")).toObject();
    }
    // The save page filled as the new-message button leaves it, with the
    // name typed over, and confirmed.
    void newMessage(const QString &name)
    {
        editor()->new_Button->click();
        QCOMPARE(pageCode(), QStringLiteral("110"));
        editor()->saveWidget->findChild<VirLineEdit *>()->setText(name);
        editor()->saveWidget->enterButton()->click();
    }
    // Connected to the fake printer through the dialog, on page 101.
    bool connectOnEditor()
    {
        if (!printerStarted() || !connectPrinter() || !waitForRequests(1))
            return false;
        window->intterface_Handle(Page_Editor1);
        return true;
    }
    // Opens a message as the file page does.
    void open(const QString &name) const
    {
        emit window->findChild<FilesOperatorWidget *>()->selectFileName(name);
    }
};

} // namespace

class TestEditorRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void composeSaveSendAndPrint();
    void replyReplacesTheMessageUnderAPanel();
};

void TestEditorRoad::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestEditorRoad::composeSaveSendAndPrint()
{
    Road f;
    // Each notice read stays until the next: the send's is read once the
    // printer has the request, which a busy machine may hold past its tick.
    HeldNotices held(f.child<MsgLabel>(QStringLiteral("msgLabel")));
    QVERIFY(held.isHolding());
    QVERIFY2(f.connectOnEditor(), qPrintable(f.errorString()));
    FakeLinkServer *server = f.printer.link();
    MessageBoxAnswerer answers;

    // A new message: written empty under the name typed.
    f.newMessage(QStringLiteral("road.msg"));
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("road.msg"));
    QCOMPARE(f.fileMesg(QStringLiteral("road.msg")), (QJsonObject {{"fileName", "road.msg"}}));

    // A text, a clock, and a copy of the text; the panel's "确定" writes them.
    f.editor()->insertText_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    ParentEditModule *text = f.editor()->textWidget->editModule();
    QVERIFY(text);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 42"));
    text->updatePixmap(false);
    f.editor()->textWidget->copyButton()->click();
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    f.editor()->textWidget->enterButton()->click();
    QCOMPARE(f.status(), QStringLiteral("信息已保存修改"));
    f.editor()->insertTime_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("112"));
    f.editor()->timeWidget->enterButton()->click();
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCOMPARE(f.mesg()->modules().size(), 3);
    QVERIFY(!f.mesg()->isChanged());
    const QJsonObject saved = f.fileMesg(QStringLiteral("road.msg"));
    QCOMPARE(saved.value("modules").toArray().size(), 3);
    QCOMPARE(saved, f.mesg()->toJson(true));

    // Another message, then this one again: it comes back as written.
    f.newMessage(QStringLiteral("other.msg"));
    QCOMPARE(answers.boxes().size(), 0); // nothing unsaved to ask about
    QCOMPARE(f.mesg()->modules().size(), 0);
    f.open(QStringLiteral("road.msg"));
    QCOMPARE(f.status(), QStringLiteral("打开信息成功:road.msg"));
    f.open(QStringLiteral("other.msg"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("other.msg"));
    f.open(QStringLiteral("road.msg"));
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("road.msg"));
    QCOMPARE(f.mesg()->modules().size(), 3);
    QCOMPARE(f.mesg()->toJson(true), saved);
    QCOMPARE(answers.boxes().size(), 0);

    // Send and print: the file is written and the next request carries it.
    PrinterRequests received(server);
    const int beforeSend = received.mark();
    f.editor()->sendPrint_Button->click();
    QCOMPARE(answers.boxes().size(), 0);
    const int sent = received.waitFor({"Mesg"}, beforeSend);
    QVERIFY(sent >= 0);
    QCOMPARE(f.status(), QStringLiteral("发送打印成功"));
    QCOMPARE(received.all().at(sent).value("Mesg").toObject(), f.fileMesg(QStringLiteral("road.msg")));
    QCOMPARE(f.fileMesg(QStringLiteral("road.msg")), saved);

    // The start button: the request after it asks to start, and the
    // printer's answer that it prints turns the button into its stop face.
    connect(server, &FakeLinkServer::frameReceived, server, [server](const QByteArray &raw) {
        const QJsonObject request = QJsonDocument::fromJson(raw.mid(4)).object();
        if (request.value("EU2L").toObject().value("setupEvent").toInt(-1) == 1)
            server->queueReply(FakeReply::frame({{"DevState", QJsonObject {{"state", 1}}}}));
    });
    auto *start = f.child<IconPushButton>(QStringLiteral("startPrint_Button"));
    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(received.waitFor({"EU2L", "setupEvent", 1}) >= 0);
    QTRY_COMPARE(start->text(), QStringLiteral("停止喷印"));
    QCOMPARE(answers.boxes().size(), 0);
}

void TestEditorRoad::replyReplacesTheMessageUnderAPanel()
{
    Road f;
    QVERIFY2(f.connectOnEditor(), qPrintable(f.errorString()));
    f.editor()->insertText_Button->click();
    QPointer<ParentEditModule> held = f.editor()->textWidget->editModule();
    QVERIFY(held);
    QCOMPARE(f.pageCode(), QStringLiteral("111"));

    // The printer sends a message of its own while the text panel is open.
    const QJsonObject element {{"mtype", 0}, {"text", "FROM PRINTER"}};
    f.printer.link()->queueReply(FakeReply::frame(
        {{"Mesg", QJsonObject {{"fileName", "sent.msg"}, {"modules", QJsonArray {element}}}}}));
    QTRY_COMPARE(f.mesg()->fileName(), QStringLiteral("sent.msg"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(held.isNull());
    QCOMPARE(f.editor()->textWidget->editModule(), nullptr);
    QCOMPARE(f.pageCode(), QStringLiteral("101"));

    // The panel's buttons and the editor go on with the new message.
    f.editor()->textWidget->copyButton()->click();
    QCOMPARE(f.mesg()->modules().size(), 1);
    EditMesg *mesg = f.mesg();
    ParentEditModule *arrived = mesg->modules().at(0);
    QTest::mouseClick(arrived, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(f.editor()->textWidget->editModule(), arrived);
    QCOMPARE(qobject_cast<ComTextModule *>(arrived->module())->text(), QStringLiteral("FROM PRINTER"));
}

MARKHOST_TEST_MAIN(TestEditorRoad)
#include "tst_editorroad.moc"
