// What the open message decodes, its pictures and logos, within what a
// message may decode (MessageLimits: the pixels of every picture and logo,
// shown or not, and of the logos alone): a step that would carry it past
// (a copy, a logo or a picture chosen) is refused, saying so, and changes
// nothing; a smaller step of the same kind up to the bound is taken.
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
#include "message/MessageLimits.h"

#include <QDir>

#include <functional>
#include <memory>

namespace {

// A picture file of noise of that size.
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

// The rows of a logo of 600 dots that the message may take yet.
constexpr int RowsLeft = 30;
constexpr qint64 PixelsLeft = qint64(RowsLeft) * ElementLimits::MaxLogoSide;

// The open message within 30 rows of a logo of what it may decode, in
// logos and in all: a text, a QR Code without a logo, a picture element
// without a picture, five QR Codes with a logo of the largest size and
// one of 30 rows fewer, two pictures of the largest size and one of 1200
// x 600. The steps are made on the first three.
struct NearlyFull : HubFixture
{
    NearlyFull()
    {
        text = addElement(ComParentModule::TextType);
        qobject_cast<ComTextModule *>(text->module())->setText(QStringLiteral("LOT 7"));
        qrCode = addElement(ComParentModule::BarCodeType);
        MessageRoom::addEntries([this](int) { return qrCode; }, {MessageRoom::logoEntry(QString())});
        picture = addElement(ComParentModule::PictureType);
        const auto add = [this](int mtype) { return addElement(mtype); };
        QJsonArray logos;
        for (int i = 0; i < 5; ++i)
            logos.append(MessageRoom::logoEntry(MessageRoom::logoText()));
        logos.append(MessageRoom::logoEntry(MessageRoom::logoText(ElementLimits::MaxLogoSide - RowsLeft)));
        MessageRoom::addEntries(add, logos);
        logo = mesg()->modules().at(3);
        QImage largest(1280, 960, QImage::Format_Mono);
        largest.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        largest.fill(0);
        const QJsonObject pictureEntry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(largest)},
                                        {"sWidth", 1280}, {"sHeight", 960}};
        const QImage rest = largest.copy(0, 0, 1200, 600);
        const QJsonObject restEntry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(rest)},
                                     {"sWidth", 1200}, {"sHeight", 600}};
        MessageRoom::addEntries(add, {pictureEntry, pictureEntry, restEntry});
        mesg()->clearChanged();
    }

    ParentEditModule *text = nullptr;
    ParentEditModule *qrCode = nullptr;
    ParentEditModule *picture = nullptr;
    ParentEditModule *logo = nullptr;
};

// The pixels the open message decodes, in all and of its logos.
QPair<qint64, qint64> decoded(const EditMesg *mesg)
{
    MessageLimits sum;
    for (ParentEditModule *element : mesg->modules())
        sum.add(*element->module(), nullptr);
    return {sum.decodedPixels(), sum.decodedLogoPixels()};
}

} // namespace

class TestMessageFileBound : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_nearlyFull.startRow(); }
    void cleanup() { m_nearlyFull.finishRow(); }
    void cleanupTestCase() { m_nearlyFull.drop(); }

    void stepsPastTheDecodedPixels_data();
    void stepsPastTheDecodedPixels();

private:
    FunctionFixture<NearlyFull> m_nearlyFull;
};

void TestMessageFileBound::stepsPastTheDecodedPixels_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("refusal"); // of the step too large

    // A copy of a QR Code with a logo of the largest size does not fit; a
    // copy of a text does.
    QTest::newRow("a copy") << "copy" << "信息条码标志过多: 标志共 2502000 像素以上 (最多 2160000 像素)";
    // A logo of the largest size does not fit; one of the 30 rows left does.
    QTest::newRow("a logo chosen") << "logo" << "信息条码标志过多: 标志共 2502000 像素以上 (最多 2160000 像素)";
    // A picture of the largest size does not fit; one of the pixels left
    // (1280 x 14, 17,920 of 18,000) does.
    QTest::newRow("a picture chosen") << "picture"
                                      << "信息图片过多: 图片和条码标志共 5828400 像素以上 (最多 5337600 像素)";
}

// The step that would carry what the open message decodes past its bound
// is refused before anything of the message changes, saying so with the
// pixels it would decode; a smaller step of the same kind is taken.
void TestMessageFileBound::stepsPastTheDecodedPixels()
{
    QFETCH(QString, step);
    QFETCH(QString, refusal);

    NearlyFull &f = m_nearlyFull.get();
    EditMesg *mesg = f.mesg();
    QCOMPARE(decoded(mesg), qMakePair(MessageLimits::MaxDecodedPixels - PixelsLeft,
                                      MessageLimits::MaxDecodedLogoPixels - PixelsLeft));
    // Unchanged by a step refused: the elements, and the one the step is made on.
    const QList<ParentEditModule *> elements = mesg->modules();

    std::function<bool(QString *)> tooLargeStep;
    std::function<bool(QString *)> fittingStep;
    ParentEditModule *held = nullptr;
    if (step == QLatin1String("copy")) {
        // As the copy buttons make it, a new element read from the original.
        const auto copyFits = [mesg](ParentEditModule *original, QString *reason) {
            const std::unique_ptr<ComParentModule> copy = EditMesg::trialCopy(original);
            return mesg->fitsAfter(nullptr, nullptr, {copy.get()}, reason);
        };
        tooLargeStep = [copyFits, &f](QString *reason) { return copyFits(f.logo, reason); };
        fittingStep = [copyFits, &f](QString *reason) { return copyFits(f.text, reason); };
    } else if (step == QLatin1String("logo")) {
        held = f.qrCode;
        const QString largest = logoFile("largest.png", ElementLimits::MaxLogoSide);
        const QString smaller = logoFile("smaller.png", RowsLeft);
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
    } else {
        held = f.picture;
        const QString largest = noisePicture("largest.png", 4096, 300);
        const QString smaller = noisePicture("smaller.png", 1280, int(PixelsLeft / 1280));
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
    }

    const QJsonObject heldEntry = held ? held->module()->toJson(true) : QJsonObject();
    QString reason;
    QVERIFY(!tooLargeStep(&reason));
    QCOMPARE(reason, refusal);
    QCOMPARE(mesg->modules(), elements);
    if (held)
        QCOMPARE(held->module()->toJson(true), heldEntry);
    QVERIFY(!mesg->isChanged());

    QVERIFY2(fittingStep(&reason), qPrintable(reason));
    QCOMPARE(mesg->modules(), elements);
}

MARKHOST_TEST_MAIN(TestMessageFileBound)
#include "tst_messagefilebound.moc"
