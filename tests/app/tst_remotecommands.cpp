// The main window's commands for a caller other than the screen, invoked by
// name as such a caller reaches them: lock and unlock with and without a
// login, the status query, send and print against the fake printer on
// 127.0.0.1, the print-mode reload and the commands that do nothing.
#include "PictureBytes.h"
#include "PrinterRequests.h"
#include "TestMain.h"

#include "FunctionFixture.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "widgets/MsgLabel.h"
#include "editor/EditMesg.h"
#include "editor/MessageSendSize.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "model/ComEncoder.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"
#include "service/User.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

namespace {

// Invokes a slot by name through the meta-object system and hands back its QByteArray result; when
// the lookup or the call fails (a wrong name, or a return type that does not match), the text "not
// invoked" comes back, so the caller's comparison fails and shows that text.
QByteArray invokeBytes(RIRWidget *window, const char *method)
{
    QByteArray result;
    if (!QMetaObject::invokeMethod(window, method, Q_RETURN_ARG(QByteArray, result)))
        return "not invoked";
    return result;
}

// Same convention as invokeBytes, for the unlock slot with its two QString arguments; the fromHex
// codes the tests expect come back unchanged.
QByteArray unlock(RIRWidget *window, const QString &account, const QString &password)
{
    QByteArray result;
    if (!QMetaObject::invokeMethod(window, "unlockPrinter_command", Q_RETURN_ARG(QByteArray, result),
                                   Q_ARG(QString, account), Q_ARG(QString, password)))
        return "not invoked";
    return result;
}

int status(RIRWidget *window, int type)
{
    // Preset to 0x77 so that a slot that never writes its result still gives a value; -1 on a
    // failed call lies outside 0 to 255, so it can match no expected row.
    uchar result = 0x77;
    if (!QMetaObject::invokeMethod(window, "printerStatus_command", Q_RETURN_ARG(uchar, result),
                                   Q_ARG(uchar, uchar(type))))
        return -1;
    return result;
}

// Pairs the status bytes that the send slot returns with the column count it writes back through
// its reference argument.
struct SendResult
{
    QByteArray status;
    ushort msgColumn = 0;
};

SendResult sendPrint(RIRWidget *window)
{
    SendResult r;
    r.msgColumn = 4321; // replaced in every case
    // Q_ARG of a reference type hands the slot r.msgColumn itself, so the slot's write is seen
    // here; a failed call leaves 4321, which no test expects.
    if (!QMetaObject::invokeMethod(window, "sendPrint_command", Q_RETURN_ARG(QByteArray, r.status),
                                   Q_ARG(ushort &, r.msgColumn)))
        r.status = "not invoked";
    return r;
}

// One text element on the window's sheet, so the message has a length.
void addText(RIRWidget *window, const QString &text)
{
    // The element is created on the sheet widget and registered with the shared edit message, so
    // mesgLength() counts it when the send works out the column.
    QWidget *sheet = window->findChild<SheetWindowWidget *>()->sheet();
    auto *element = new ParentEditModule(ComParentModule::TextType, sheet);
    DevParam::instance()->editMesg()->addModule(element);
    qobject_cast<ComTextModule *>(element->module())->setText(text);
}

// The print interval, in mm, that is exactly dots long.
float intervalOf(int dots)
{
    // Converts dots to millimetres at the encoder's resolution: at a resolution of 300, 600 dots
    // gives 600 * 25.4 / 300 = 50.8 mm; sendPrintChecksTheInterval checks that mmToDots turns the
    // result back into the same whole count.
    return float(dots) * 25.4f / float(DevParam::instance()->encoder()->resolution());
}

} // namespace

class TestRemoteCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Each row of a data-driven function starts and finishes on the window the fixture keeps;
    // cleanupTestCase drops that window after the last function.
    void init() { m_window.startRow(); }
    void cleanup() { m_window.finishRow(); }
    void cleanupTestCase() { m_window.drop(); }

    void lockAndUnlockWithoutLogin();
    void unlockWithLogin();
    void printerStatus_data();
    void printerStatus();
    void sendPrintChecksTheInterval_data();
    void sendPrintChecksTheInterval();
    void sendPrintUnconnectedIsDroppedAtConnect();
    void sendPrintRefusesABarcodeTheEncoderRefuses();
    void sendPrintRefusesAnElementPastTheSheet();
    void sendPrintRefusesAMessagePastOneSend();
    void setModeReloadsThePage();
    void commandsThatDoNothing();

private:
    // The window of the running function, shared by its rows.
    FunctionFixture<WindowFixture> m_window;
};

void TestRemoteCommands::initTestCase()
{
    // Lets signals that carry a socket state be queued or recorded by a spy; without the
    // registration such a queued signal cannot be delivered.
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestRemoteCommands::lockAndUnlockWithoutLogin()
{
    WindowFixture f;
    RIRWidget *w = f.window.get();
    auto *home = w->findChild<HomeMesgWidget *>();
    auto *cover = w->findChild<LockScreenWidget *>();
    QVERIFY(home->isLocked());
    User *users = User::instance();
    // Precondition: by default the unlock needs no login, which is the case this function covers.
    QVERIFY(!users->unlockNeedLogin());
    users->setHashIterations(10);
    QCOMPARE(users->addUser(QStringLiteral("op7"), QStringLiteral("pass7"), QStringLiteral("pass7")), 0);
    // op7 is logged in before the unlock, yet the check below finds "admin": an unlock without
    // login sets the current user to admin.
    QCOMPARE(users->login(QStringLiteral("op7"), QStringLiteral("pass7")), 0);

    // No login needed: the arguments are not looked at.
    QCOMPARE(unlock(w, QStringLiteral("nobody"), QStringLiteral("wrong")), QByteArray::fromHex("00"));
    QVERIFY(!home->isLocked());
    QVERIFY(cover->isHidden());
    QCOMPARE(users->currentUser(), QStringLiteral("admin"));
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(), QStringLiteral("已解锁"));
    // Unlocking a window that is already unlocked is refused with FE, even with empty arguments.
    QCOMPARE(unlock(w, QString(), QString()), QByteArray::fromHex("FE"));

    // Locking goes home at once, from any page.
    w->intterface_Handle(Page_PrintParam);
    // The print-parameter page shows "301" in the page label; the lock must bring it back to
    // "001".
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("301"));
    QCOMPARE(invokeBytes(w, "lockPrinter_command"), QByteArray::fromHex("00"));
    QCOMPARE(f.child<QLabel>("interface_Label")->text(), QStringLiteral("001"));
    QVERIFY(!home->isHidden());
    QVERIFY(home->isLocked());
    QVERIFY(!cover->isHidden());
    // A second lock while already locked gives ff, and the cover stays up.
    QCOMPARE(invokeBytes(w, "lockPrinter_command"), QByteArray::fromHex("ff"));
    QVERIFY(!cover->isHidden());
}

void TestRemoteCommands::unlockWithLogin()
{
    WindowFixture f;
    RIRWidget *w = f.window.get();
    auto *home = w->findChild<HomeMesgWidget *>();
    auto *cover = w->findChild<LockScreenWidget *>();
    User *users = User::instance();
    users->setHashIterations(10);
    QCOMPARE(users->addUser(QStringLiteral("op7"), QStringLiteral("pass7"), QStringLiteral("pass7")), 0);
    users->setUnlockNeedLogin(true);
    const QString before = users->currentUser();

    // With a login needed, a wrong password and an unknown account both give 0F and leave the
    // lock, the cover and the current user as they were.
    QCOMPARE(unlock(w, QStringLiteral("op7"), QStringLiteral("pass8")), QByteArray::fromHex("0F"));
    QVERIFY(home->isLocked());
    QVERIFY(!cover->isHidden());
    QCOMPARE(users->currentUser(), before);
    QCOMPARE(unlock(w, QStringLiteral("nobody"), QStringLiteral("pass7")), QByteArray::fromHex("0F"));
    QVERIFY(home->isLocked());

    // Only the right account and password unlock (00), and then the current user becomes op7.
    QCOMPARE(unlock(w, QStringLiteral("op7"), QStringLiteral("pass7")), QByteArray::fromHex("00"));
    QVERIFY(!home->isLocked());
    QVERIFY(cover->isHidden());
    QCOMPARE(users->currentUser(), QStringLiteral("op7"));
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(), QStringLiteral("已解锁"));
}

// Type 0 reports 1 only while an error is listed; warnings alone give 0. Type 1 reports 255 while
// locked and 0 otherwise, whatever the errors. Every other type, 255 included, gives 0.
void TestRemoteCommands::printerStatus_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("result");
    QTest::newRow("0, an error reported") << 0 << true << true << 1;
    QTest::newRow("0, no error") << 0 << false << true << 0;
    QTest::newRow("0, warnings only") << 0 << false << false << 0;
    QTest::newRow("1, locked") << 1 << false << true << 255;
    QTest::newRow("1, unlocked") << 1 << true << false << 0;
    QTest::newRow("2") << 2 << true << true << 0;
    QTest::newRow("255") << 255 << true << true << 0;
}

void TestRemoteCommands::printerStatus()
{
    QFETCH(int, type);
    QFETCH(bool, withError);
    QFETCH(bool, locked);
    QFETCH(int, result);
    // The window is shared by the rows, so each row sets the state and the lock again before it
    // queries.
    WindowFixture &f = m_window.get();
    // Warning 2 is always listed; error 1003 is listed only for the rows with an error.
    DevParam::instance()->fromJson({{"DevState", QJsonObject {{"warning", QJsonArray {2}},
                                                              {"error", withError ? QJsonArray {1003} : QJsonArray {}}}}});
    f.window->findChild<HomeMesgWidget *>()->setLocked(locked);
    QCOMPARE(status(f.window.get(), type), result);
}

// Modes 1 and 2 refuse with 14 when the interval falls even one dot short of length plus delay,
// for example 599 dots against a column of 600. Mode 0 takes an interval 50 dots short. Modes 3
// and 4 refuse with 13 while printing, whatever the interval, and mode 3 accepts when not
// printing.
void TestRemoteCommands::sendPrintChecksTheInterval_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shortBy"); // the interval's dots under length plus delay
    QTest::addColumn<bool>("printing");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("continuous, interval equal") << 1 << 0 << false << QByteArray::fromHex("00");
    QTest::newRow("continuous, one dot short") << 1 << 1 << false << QByteArray::fromHex("14");
    QTest::newRow("count, interval equal") << 2 << 0 << false << QByteArray::fromHex("00");
    QTest::newRow("count, one dot short") << 2 << 1 << false << QByteArray::fromHex("14");
    QTest::newRow("standard, interval short") << 0 << 50 << true << QByteArray::fromHex("00");
    QTest::newRow("group, printing") << 3 << 50 << true << QByteArray::fromHex("13");
    QTest::newRow("count group, printing") << 4 << 0 << true << QByteArray::fromHex("13");
    QTest::newRow("group, not printing") << 3 << 50 << false << QByteArray::fromHex("00");
}

void TestRemoteCommands::sendPrintChecksTheInterval()
{
    QFETCH(int, mode);
    QFETCH(int, shortBy);
    QFETCH(bool, printing);
    QFETCH(QByteArray, status);
    // The lambda makes config/mesg before the window starts, so a successful send has a folder to
    // save new.msg in.
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    addText(f.window.get(), QStringLiteral("LOT 4711"));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));
    if (printing)
        hub->fromJson({{"DevState", QJsonObject {{"state", 1}}}});

    // The same sum the slot returns in msgColumn; a column above 1 keeps column - 1 positive for
    // the short rows.
    const int column = hub->editMesg()->mesgLength() + hub->maxMiniDelayDots();
    QVERIFY(column > 1);
    hub->printMode()->setMode(mode);
    hub->printMode()->setInterval(intervalOf(column - shortBy));
    // Checks the round trip so that every row tests exactly column - shortBy dots and not a value
    // moved by rounding.
    QCOMPARE(hub->encoder()->mmToDots(hub->printMode()->interval()), column - shortBy);
    const QString stored = QStringLiteral("config/mesg/new.msg");
    QVERIFY(!QFile::exists(stored));

    const SendResult r = sendPrint(f.window.get());
    QCOMPARE(r.status, status);
    QCOMPARE(int(r.msgColumn), column);

    // Sent: saved, on the status line, and out with the next request.
    const bool sent = status == QByteArray::fromHex("00");
    QCOMPARE(QFile::exists(stored), sent);
    PrinterRequests received(f.printer.link());
    if (sent) {
        const int carried = received.waitFor({"Mesg"});
        QVERIFY(carried >= 0);
        // Waits for one more request after the one carrying the message, so the count below sees
        // whatever followed it.
        QVERIFY(received.waitForAfter(carried, 1));
        QCOMPARE(received.all().at(carried).value("Mesg").toObject().value("modules").toArray().size(), 1);
        QCOMPARE(f.child<MsgLabel>("msgLabel")->text(), QStringLiteral("发送打印成功"));
    } else {
        // Waits for one later request, which gives a Mesg request the chance to arrive before the
        // count finds none.
        QVERIFY(received.waitForLater(1));
    }
    QCOMPARE(received.count({"Mesg"}), sent ? 1 : 0);
}

void TestRemoteCommands::sendPrintUnconnectedIsDroppedAtConnect()
{
    // The open message never creates its folder.
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    addText(f.window.get(), QStringLiteral("LOT 4711"));
    const SendResult r = sendPrint(f.window.get());
    // Without a link the send still reports 00, fills in the column and saves the file.
    QCOMPARE(r.status, QByteArray::fromHex("00"));
    QCOMPARE(int(r.msgColumn), DevParam::instance()->editMesg()->mesgLength() + DevParam::instance()->maxMiniDelayDots());
    QVERIFY(QFile::exists(QStringLiteral("config/mesg/new.msg")));

    // The mark does not survive the connect.
    QVERIFY(f.connectPrinter());
    // Three requests after connecting, none of them carries the message that was sent while
    // unconnected.
    QVERIFY(f.waitForRequests(3));
    QCOMPARE(countWith(f.requests(), "Mesg"), 0);
}

// A QR Code of 3000 characters has no symbol: refused with "15", said on the
// status line, nothing saved or sent.
void TestRemoteCommands::sendPrintRefusesABarcodeTheEncoderRefuses()
{
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    addText(f.window.get(), QStringLiteral("LOT 4711"));
    QWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    auto *element = new ParentEditModule(ComParentModule::BarCodeType, sheet, true);
    hub->editMesg()->addModule(element);
    auto *barcode = qobject_cast<ComBarCodeModule *>(element->module());
    QVERIFY(barcode->addPart(ComBarCodePart::TextType));
    // 3000 characters in the barcode's only text part; the encoder refuses them, as the status
    // line text expected below shows.
    qobject_cast<ComBarCodeTextPart *>(barcode->parts().at(0))->setText(QString(3000, QLatin1Char('a')));
    // The x of 300 is what the refusal text reports as the position.
    barcode->setX(300);
    barcode->generate();
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    const SendResult r = sendPrint(f.window.get());
    QCOMPARE(r.status, QByteArray::fromHex("15"));
    // A refusal still writes the column back: length plus delay, as for a send that goes out.
    QCOMPARE(int(r.msgColumn), hub->editMesg()->mesgLength() + hub->maxMiniDelayDots());
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(),
             QStringLiteral("X轴位置 300、Y轴位置 0 的条码无法生成，信息未发送：错误 5: 数据长度不符合此条码类型或所选尺寸 (561)"));
    QVERIFY(!QFile::exists(QStringLiteral("config/mesg/new.msg")));
    PrinterRequests received(f.printer.link());
    QVERIFY(received.waitForLater(1));
    QCOMPARE(received.count({"Mesg"}), 0);
}

// A field some 38,000 dots long on a printer whose largest message is
// 25,600 (a printer reply's): refused with "15", said on the status line,
// nothing saved or sent.
void TestRemoteCommands::sendPrintRefusesAnElementPastTheSheet()
{
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    // A single field from a printer reply; the check below makes sure its width is past the widest
    // message this model takes.
    const QJsonObject field {{"mtype", 6}, {"length", 999}, {"pixelSize", 64}, {"x", 300}, {"y", 0}};
    QVERIFY(hub->fromJson({{"Mesg", QJsonObject {{"fileName", "long.msg"}, {"modules", QJsonArray {field}}}}}));
    QCOMPARE(hub->editMesg()->modules().size(), 1);
    const ComParentModule *model = hub->editMesg()->modules().at(0)->module();
    QVERIFY(model->width() > hub->maxSheetWidth());
    // Removing any file under that name means the later check that it is absent sees only what the
    // send writes.
    QFile::remove(QStringLiteral("config/mesg/long.msg"));
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    const SendResult r = sendPrint(f.window.get());
    QCOMPARE(r.status, QByteArray::fromHex("15"));
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(),
             QStringLiteral("X轴位置 300、Y轴位置 0 的元素超出本机型的喷印范围，信息未发送：元素过宽: %1 x %2 点 "
                            "(本机型的信息最宽 25600 点)")
                 .arg(model->width())
                 .arg(model->height()));
    // The text is built from the model's own width and height, so it follows the element's real
    // size.
    QVERIFY(!QFile::exists(QStringLiteral("config/mesg/long.msg")));
    PrinterRequests received(f.printer.link());
    QVERIFY(received.waitForLater(1));
    QCOMPARE(received.count({"Mesg"}), 0);
}

// Two pictures of noise that no request carries together: refused with
// "15", the size and the limit said on the status line, nothing saved or
// sent, where the message used to be reported sent and then dropped.
void TestRemoteCommands::sendPrintRefusesAMessagePastOneSend()
{
    WindowFixture f([](const TestWorkDir &wd) { QVERIFY(wd.mkpath(QStringLiteral("config/mesg"))); });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    DevParam *hub = DevParam::instance();
    // A mono noise picture of 1280 by 250, loaded twice below; the size check after the loop makes
    // sure the two together pass 65535 bytes.
    QVERIFY(PictureBytes::noise(QImage::Format_Mono, 1280, 250).save(QStringLiteral("noise.png")));
    QWidget *sheet = f.window->findChild<SheetWindowWidget *>()->sheet();
    for (int i = 0; i < 2; ++i) {
        auto *element = new ParentEditModule(ComParentModule::PictureType, sheet);
        hub->editMesg()->addModule(element);
        QVERIFY(qobject_cast<ComPictureModule *>(element->module())->load(QStringLiteral("noise.png")));
    }
    const qint64 size = MessageSendSize::bytes(*hub->editMesg());
    QVERIFY(size > 65535);
    QVERIFY(f.connectPrinter());
    QVERIFY(f.waitForRequests(1));

    const SendResult r = sendPrint(f.window.get());
    QCOMPARE(r.status, QByteArray::fromHex("15"));
    // The status line gives the counted size and the limit of 65535 bytes.
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(),
             QStringLiteral("信息过大，无法发送：%1 字节，一次发送最多 65535 字节").arg(size));
    QVERIFY(!QFile::exists(QStringLiteral("config/mesg/new.msg")));
    PrinterRequests received(f.printer.link());
    QVERIFY(received.waitForLater(1));
    QCOMPARE(received.count({"Mesg"}), 0);
}

void TestRemoteCommands::setModeReloadsThePage()
{
    WindowFixture f;
    uchar result = 0;
    // The reload returns 1 and announces on the status line that the print-mode settings were
    // saved.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "setMode_command", Q_RETURN_ARG(uchar, result)));
    QCOMPARE(result, uchar(1));
    QCOMPARE(f.child<MsgLabel>("msgLabel")->text(), QStringLiteral("打印模式参数设置已保存"));
}

void TestRemoteCommands::commandsThatDoNothing()
{
    WindowFixture f;
    RIRWidget *w = f.window.get();
    auto *label = f.child<QLabel>("interface_Label");
    uchar start = 0;
    uchar stop = 0;
    uchar open = 0;
    QVERIFY(QMetaObject::invokeMethod(w, "startPrintHandle_command", Q_RETURN_ARG(uchar, start)));
    QVERIFY(QMetaObject::invokeMethod(w, "stopPrintHandle_command", Q_RETURN_ARG(uchar, stop)));
    QVERIFY(QMetaObject::invokeMethod(w, "openMsg_command", Q_RETURN_ARG(uchar, open),
                                      Q_ARG(QString, QStringLiteral("any.msg")), Q_ARG(bool, true)));
    // Each of the three commands returns 1 and changes nothing: the page stays at 001, no EU2L
    // section appears in the parameters, and the open message stays new.msg although any.msg was
    // asked for.
    QCOMPARE(start, uchar(1));
    QCOMPARE(stop, uchar(1));
    QCOMPARE(open, uchar(1));
    QCOMPARE(label->text(), QStringLiteral("001"));
    QVERIFY(!DevParam::instance()->toJson(false).contains("EU2L"));
    QCOMPARE(DevParam::instance()->editMesg()->fileName(), QStringLiteral("new.msg"));
}

MARKHOST_TEST_MAIN(TestRemoteCommands)
#include "tst_remotecommands.moc"
