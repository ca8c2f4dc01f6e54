// The open message's file within what reading it takes, 64 MiB in all, its
// pictures and logos most of it (a logo of the largest size is 1.4 MB of
// Base64): a step that would carry the file past it (a copy, a logo or a
// picture chosen) is refused, saying so, and changes nothing.
#include "TestMain.h"

#include "FunctionFixture.h"
#include "HubFixture.h"
#include "MessageRoom.h"
#include "PictureBytes.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComMesg.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"

#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

const qint64 MaxFileBytes = ComMesg::messageFileBudget().maxBytes;

// A picture file of noise, which packs to nothing: its "img" is as long as
// a picture's gets (some 205,000 characters at 1280 x 960).
QString noisePicture(const QString &name, int width, int height)
{
    const QString path = QStringLiteral("config/picture/") + name;
    const QImage picture = PictureBytes::noise(QImage::Format_RGB32, width, height).convertToFormat(QImage::Format_Mono);
    return QDir().mkpath("config/picture") && picture.save(path) ? path : QString();
}

// A logo file of 600 dots by rows, in one colour.
QString logoFile(const QString &name, int rows)
{
    const QString path = QStringLiteral("config/picture/") + name;
    QImage logo(ElementLimits::MaxLogoSide, rows, QImage::Format_RGB32);
    logo.fill(Qt::darkMagenta);
    return QDir().mkpath("config/picture") && logo.save(path) ? path : QString();
}

// The open message within some 100 KB of the largest file, and the
// elements the steps are made on: a text, a QR Code without a logo, a
// picture element without a picture and a QR Code with a logo of the
// largest size.
struct NearlyFull : HubFixture
{
    NearlyFull()
    {
        text = addElement(ComParentModule::TextType);
        qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 7"));
        qrCode = addElement(ComParentModule::BarCodeType);
        MessageRoom::addEntries([this](int) { return qrCode; }, {MessageRoom::logoEntry(QString())});
        picture = addElement(ComParentModule::PictureType);
        MessageRoom::leaveFileBytes([this](int mtype) { return addElement(mtype); }, mesg(), 100000);
        logo = mesg()->modules().at(3);
        mesg()->clearChanged();
    }

    ParentEditModule *text = nullptr;
    ParentEditModule *qrCode = nullptr;
    ParentEditModule *picture = nullptr;
    ParentEditModule *logo = nullptr;
};

} // namespace

class TestMessageFileBound : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_nearlyFull.startRow(); }
    void cleanup() { m_nearlyFull.finishRow(); }
    void cleanupTestCase() { m_nearlyFull.drop(); }

    void stepsPastTheFileBound_data();
    void stepsPastTheFileBound();

private:
    FunctionFixture<NearlyFull> m_nearlyFull;
};

void TestMessageFileBound::stepsPastTheFileBound_data()
{
    QTest::addColumn<QString>("step");

    // A copy of a QR Code with a logo of the largest size (1.4 MB) does not
    // fit; a copy of a text does.
    QTest::newRow("a copy") << "copy";
    // A logo of the largest size does not fit; one of 30 rows (72 KB) does.
    QTest::newRow("a logo chosen") << "logo";
    // A picture of noise of the most pixels a picture holds, as high as
    // the sheet (205 KB), does not fit; a small one does.
    QTest::newRow("a picture chosen") << "picture";
}

// The step that would carry the open message's file past 64 MiB is refused
// before anything of the message changes, saying so with the size the file
// would have (that the reason names the exact size is shown where the file
// is saved); a smaller step of the same kind is taken.
void TestMessageFileBound::stepsPastTheFileBound()
{
    QFETCH(QString, step);

    NearlyFull &f = m_nearlyFull.get();
    EditMesg *mesg = f.mesg();
    const qint64 left = MessageRoom::fileBytesLeft(mesg);
    QVERIFY2(left >= 100000 && left < 100000 + 4096, qPrintable(QString::number(left)));
    // Unchanged by a step refused: the elements, and the one the step is made on.
    const QList<ParentEditModule *> elements = mesg->modules();

    // The step too large, the one that fits, and the length of the
    // picture's or the logo's text the step too large adds.
    std::function<bool(QString *)> tooLargeStep;
    std::function<bool(QString *)> fittingStep;
    qint64 adds = 0;
    ParentEditModule *held = nullptr;
    if (step == QLatin1String("copy")) {
        // As the copy buttons make it, a new element read from the original.
        const auto copyFits = [mesg](ParentEditModule *original, QString *reason) {
            const std::unique_ptr<ComParentModule> copy = EditMesg::trialCopy(original);
            return mesg->fitsAfter(nullptr, nullptr, {copy.get()}, reason);
        };
        tooLargeStep = [copyFits, &f](QString *reason) { return copyFits(f.logo, reason); };
        fittingStep = [copyFits, &f](QString *reason) { return copyFits(f.text, reason); };
        adds = MessageRoom::logoText().size();
    } else if (step == QLatin1String("logo")) {
        held = f.qrCode;
        const QString largest = logoFile("largest.png", ElementLimits::MaxLogoSide);
        const QString smaller = logoFile("smaller.png", 30);
        QVERIFY(!largest.isEmpty() && !smaller.isEmpty());
        const auto choose = [](const QString &path) {
            return [path](ComParentModule &trial) {
                auto &barcode = static_cast<ComBarCodeModule &>(trial);
                barcode.encoder().setQrlogo_file(path);
                barcode.generate();
            };
        };
        tooLargeStep = [mesg, held, choose, largest](QString *reason) {
            return mesg->changeFits(held, choose(largest), reason);
        };
        fittingStep = [mesg, held, choose, smaller](QString *reason) {
            return mesg->changeFits(held, choose(smaller), reason);
        };
        adds = MessageRoom::logoText().size();
    } else {
        held = f.picture;
        const QString largest = noisePicture("largest.png", 4096, 300);
        const QString smaller = noisePicture("smaller.png", 64, 64);
        QVERIFY(!largest.isEmpty() && !smaller.isEmpty());
        const auto choose = [](const QString &path) {
            return [path](ComParentModule &trial) { QVERIFY(static_cast<ComPictureModule &>(trial).load(path)); };
        };
        tooLargeStep = [mesg, held, choose, largest](QString *reason) {
            return mesg->changeFits(held, choose(largest), reason);
        };
        fittingStep = [mesg, held, choose, smaller](QString *reason) {
            return mesg->changeFits(held, choose(smaller), reason);
        };
        const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(held);
        choose(largest)(*trial);
        adds = trial->toJson(true).value("img").toString().size();
    }

    const QJsonObject heldEntry = held ? held->module()->toJson(true) : QJsonObject();
    QString reason;
    QVERIFY(!tooLargeStep(&reason));
    // The size of the file it would write: what it is now and the step's
    // picture, with the members beside it.
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("^信息文件过大: (\\d+) 字节 \\(最多 67108864 字节, 即 64 MiB\\)$")).match(reason);
    QVERIFY2(said.hasMatch(), qPrintable(reason));
    const qint64 grows = said.captured(1).toLongLong() - (MaxFileBytes - left);
    QVERIFY2(grows >= adds && grows < adds + 4096, qPrintable(QString::number(grows)));
    QCOMPARE(mesg->modules(), elements);
    if (held)
        QCOMPARE(held->module()->toJson(true), heldEntry);
    QVERIFY(!mesg->isChanged());

    QVERIFY2(fittingStep(&reason), qPrintable(reason));
    QCOMPARE(mesg->modules(), elements);
}

MARKHOST_TEST_MAIN(TestMessageFileBound)
#include "tst_messagefilebound.moc"
