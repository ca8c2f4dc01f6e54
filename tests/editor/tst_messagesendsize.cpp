// What the open message takes in the request that sends it, against what
// one request carries (65,535 bytes of JSON): the picture panel's step that
// takes it past says so on the status line, the count is the one the link
// holds it to, and the refusal names the message's size, the limit and its
// largest elements.
#include "TestMain.h"

#include "EditorFixture.h"
#include "PictureBytes.h"
#include "UserInput.h"
#include "editor/MessageSendSize.h"
#include "editor/SetPictureWidget.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "model/CommUI.h"

#include <QComboBox>
#include <QImage>

#include <memory>

namespace {

const int kWidth = 1280;
const QString kFile = QStringLiteral("config/picture/noise.png");

} // namespace

class TestMessageSendSize : public QObject
{
    Q_OBJECT
private slots:
    void pictureAroundTheLimit_data();
    void pictureAroundTheLimit();
};

void TestMessageSendSize::pictureAroundTheLimit_data()
{
    QTest::addColumn<bool>("past");
    QTest::newRow("the last row within") << false;
    QTest::newRow("one row more") << true;
}

// A message of a text and a picture of noise (which the message keeps
// packed and no smaller), 1280 pixels wide and as many rows as one request
// carries, or one row more, chosen in the picture panel at 40 %. A taller
// picture of noise starts with the rows of a shorter one, and takes no
// fewer bytes.
void TestMessageSendSize::pictureAroundTheLimit()
{
    QFETCH(bool, past);

    EditorFixture f;
    QVERIFY(f.wd.mkpath(QStringLiteral("config/picture")));
    ParentEditModule *text = f.add(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 42"));
    text->module()->setX(700);
    ParentEditModule *picture = f.add(ComParentModule::PictureType);
    f.page.selectModule(picture);
    SetPictureWidget *panel = f.page.pictureWidget;
    QCOMPARE(panel->editModule(), picture);
    // The picture chosen next takes it; small enough for the sheet.
    UserInput::confirm(panel->findChild<VirLineEdit *>(QStringLiteral("scale_LineEdit")), QStringLiteral("40"));
    f.hub->toJson(false); // nothing else waits to go out

    // The message with the picture of h rows, as the step would leave it:
    // the one entry differs.
    const qint64 without = MessageSendSize::bytes(*f.mesg()) - MessageSendSize::entryBytes(*picture->module());
    const auto bytesWith = [&](int h) {
        if (!PictureBytes::noise(QImage::Format_Mono, kWidth, h).save(kFile))
            return qint64(-1);
        const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(picture);
        if (!qobject_cast<ComPictureModule *>(trial.get())->load(kFile))
            return qint64(-1);
        return without + MessageSendSize::entryBytes(*trial);
    };
    int within = 1;
    int beyond = 700;
    QVERIFY(bytesWith(within) > 0 && bytesWith(within) <= CommUI::MaxFrameText);
    QVERIFY(bytesWith(beyond) > CommUI::MaxFrameText);
    while (beyond - within > 1) {
        const int h = (within + beyond) / 2;
        (bytesWith(h) <= CommUI::MaxFrameText ? within : beyond) = h;
    }
    const int rows = past ? beyond : within;
    const qint64 expected = bytesWith(rows);
    QVERIFY(expected > 0);

    QSignalSpy notices(&f.page, &EditWidget::showStandingNotice);
    panel->updateFileList(false, QString());
    UserInput::activate(panel->findChild<QComboBox *>(QStringLiteral("file_ComboBox")), QStringLiteral("noise.png"));
    auto *model = qobject_cast<ComPictureModule *>(picture->module());
    QCOMPARE(model->sourceImage().size(), QSize(kWidth, rows));
    QCOMPARE(model->sHeight(), int(float(rows) * 0.4f));
    QCOMPARE(MessageSendSize::bytes(*f.mesg()), expected);
    QCOMPARE(notices.size(), past ? 1 : 0);
    if (past)
        QCOMPARE(notices.at(0).at(0).toString(), QStringLiteral("信息超过一次发送的上限\n可以保存，不能发送打印"));
    // A step that leaves it past says nothing more.
    UserInput::confirm(panel->findChild<VirLineEdit *>(QStringLiteral("scale_LineEdit")), QStringLiteral("30"));
    QCOMPARE(model->scale(), 0.3f);
    QCOMPARE(notices.size(), past ? 1 : 0);

    // The link holds the request to what was counted: within, the message
    // goes, the request as long as counted; past, it is dropped.
    const qint64 now = MessageSendSize::bytes(*f.mesg());
    QSignalSpy dropped(f.hub, &DevParam::mesgTooLarge);
    f.hub->requestSendMesg();
    const QJsonObject request = f.hub->toJson(false);
    QCOMPARE(dropped.size(), past ? 1 : 0);
    QCOMPARE(request.contains(QStringLiteral("Mesg")), !past);
    if (!past) {
        QCOMPARE(QJsonDocument(request).toJson(QJsonDocument::Compact).size(), now);
        // Only settings waiting beside it could take such a request past.
        QCOMPARE(MessageSendSize::refusal(*f.mesg()),
                 QStringLiteral("信息连同待发送的设置超过一次发送最多的 65535 字节 (信息 %1 字节)，无法发送，请稍后再试")
                     .arg(now));
        return;
    }
    // The refusal: the size, the limit, the largest elements first.
    const qint64 textBytes = MessageSendSize::entryBytes(*text->module());
    const qint64 pictureBytes = MessageSendSize::entryBytes(*model);
    QVERIFY(pictureBytes > 60000 && textBytes < 1000);
    QCOMPARE(MessageSendSize::refusal(*f.mesg()),
             QStringLiteral("信息 %1 字节，一次发送最多 65535 字节，无法发送。\n"
                            "最大的元素:\n"
                            "X轴位置 0、Y轴位置 0 的图案 (原图 1280 x %2 像素): %3 字节\n"
                            "X轴位置 700、Y轴位置 0 的文本: %4 字节\n"
                            "信息仍可保存。")
                 .arg(now)
                 .arg(rows)
                 .arg(pictureBytes)
                 .arg(textBytes));
    // And it is saved.
    QVERIFY2(f.mesg()->saveAs(QStringLiteral("noise")), qPrintable(f.mesg()->errorString()));
}

MARKHOST_TEST_MAIN(TestMessageSendSize)
#include "tst_messagesendsize.moc"
