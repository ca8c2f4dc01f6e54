// Images turned by any angle (ComParentModule::rotated) as the image
// library turns them, dot for dot inside the turned box, but at a byte a
// dot where the library takes four: a grey render stays grey, white round
// its turned box; a one-bit picture keeps its colours and its see-through
// ground. Quarter and half turns, and other formats, stay the library's.
// The elements that turn their images askew: the fixed text and the picture.
#include "TestMain.h"

#include "message/ComParentModule.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"

#include <QJsonObject>
#include <QTransform>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Every grey level, in a pattern that differs from dot to dot.
QImage greyFixture(const QSize &size)
{
    QImage img(size, QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y) {
        uchar *line = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x)
            line[x] = uchar((x * 7 + y * 13) % 256);
    }
    return img;
}

// A one-bit picture: squares of 3 dots and a diagonal, index 1 on them.
QImage oneBitFixture(const QSize &size, QImage::Format format, const QVector<QRgb> &colours)
{
    QImage img(size, format);
    img.setColorTable(colours);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, (x / 3 + y / 3) % 2 || x == y ? 1 : 0);
    }
    return img;
}

QImage libraryTurn(const QImage &img, int degrees)
{
    return img.transformed(QTransform().rotate(degrees), Qt::FastTransformation);
}

// The first dot where turned differs from the library's turn of the same
// image, each dot the library leaves see-through being `ground` in turned
// (null: see-through too); an empty text when none differs. Also counts the
// dots of the turned box.
QString firstDifference(const QImage &turned, const QImage &library, const QRgb *ground, int *inside)
{
    if (turned.size() != library.size())
        return QStringLiteral("size %1x%2, the library's %3x%4")
            .arg(turned.width()).arg(turned.height()).arg(library.width()).arg(library.height());
    *inside = 0;
    for (int y = 0; y < library.height(); ++y) {
        for (int x = 0; x < library.width(); ++x) {
            const QRgb want = library.pixel(x, y);
            const QRgb got = turned.pixel(x, y);
            if (qAlpha(want) == 255)
                ++*inside;
            else if (qAlpha(want) != 0)
                return QStringLiteral("the library's dot (%1, %2) is partly see-through").arg(x).arg(y);
            const QRgb expected = qAlpha(want) == 0 && ground ? *ground : want;
            if (got != expected)
                return QStringLiteral("dot (%1, %2) is %3, not %4")
                    .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(expected, 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

} // namespace

class TestTurnedImages : public QObject
{
    Q_OBJECT
private slots:
    void askewGrey_data();
    void askewGrey();
    void askewOneBit_data();
    void askewOneBit();
    void quarterTurnsAsTheLibrary_data();
    void quarterTurnsAsTheLibrary();
    void otherImagesAsTheLibrary_data();
    void otherImagesAsTheLibrary();
    void turnedText_data();
    void turnedText();
    void turnedPicture_data();
    void turnedPicture();
    void sizeWithoutDrawing_data();
    void sizeWithoutDrawing();
    void pictureMeasuredWithoutDrawing_data();
    void pictureMeasuredWithoutDrawing();
};

void TestTurnedImages::askewGrey_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("degrees");

    QTest::newRow("1 x 1 by 45") << QSize(1, 1) << 45;
    QTest::newRow("2 x 3 by 45") << QSize(2, 3) << 45;
    QTest::newRow("17 x 9 by 1") << QSize(17, 9) << 1;
    QTest::newRow("120 x 33 by 30") << QSize(120, 33) << 30;
    QTest::newRow("301 x 47 by 45") << QSize(301, 47) << 45;
    QTest::newRow("64 x 64 by 89") << QSize(64, 64) << 89;
    QTest::newRow("64 x 20 by 91") << QSize(64, 20) << 91;
    QTest::newRow("50 x 31 by 135") << QSize(50, 31) << 135;
    QTest::newRow("50 x 31 by 179") << QSize(50, 31) << 179;
    QTest::newRow("50 x 31 by 181") << QSize(50, 31) << 181;
    QTest::newRow("77 x 5 by 300") << QSize(77, 5) << 300;
    QTest::newRow("77 x 5 by 359") << QSize(77, 5) << 359;
    QTest::newRow("77 x 5 by 361") << QSize(77, 5) << 361;
    // No exact quarter turn for the library: 450 degrees is turned as an
    // angle a hair beside it.
    QTest::newRow("40 x 12 by 450") << QSize(40, 12) << 450;
    QTest::newRow("40 x 12 by -45") << QSize(40, 12) << -45;
    QTest::newRow("40 x 12 by -1000") << QSize(40, 12) << -1000;
}

// A grey render (a text element's) turned askew: the library's dots in the
// turned box, white round it, in a byte a dot.
void TestTurnedImages::askewGrey()
{
    QFETCH(QSize, size);
    QFETCH(int, degrees);
    const QImage img = greyFixture(size);
    const QImage library = libraryTurn(img, degrees);
    QCOMPARE(library.format(), QImage::Format_ARGB32_Premultiplied);

    const QImage turned = ComParentModule::rotated(img, degrees);
    QCOMPARE(turned.format(), QImage::Format_Grayscale8);
    int inside = 0;
    const QString difference = firstDifference(turned, library, &kWhite, &inside);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(inside >= size.width() * size.height() / 2);
}

void TestTurnedImages::askewOneBit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QVector<QRgb>>("colours");

    const QVector<QRgb> plain {kWhite, kBlack};
    const QVector<QRgb> inverse {kBlack, kWhite};
    QTest::newRow("MonoLSB by 45") << QSize(37, 23) << 45 << QImage::Format_MonoLSB << plain;
    QTest::newRow("Mono by 45") << QSize(37, 23) << 45 << QImage::Format_Mono << plain;
    QTest::newRow("inverse by 30") << QSize(64, 9) << 30 << QImage::Format_Mono << inverse;
    QTest::newRow("MonoLSB by 300") << QSize(9, 70) << 300 << QImage::Format_MonoLSB << plain;
    QTest::newRow("1 x 1 by 45") << QSize(1, 1) << 45 << QImage::Format_Mono << plain;
    QTest::newRow("colours of their own by 200") << QSize(33, 17) << 200 << QImage::Format_Mono
                                                 << QVector<QRgb> {qRgb(200, 10, 10), qRgb(10, 10, 200)};
}

// A one-bit picture turned askew: every dot the colour the library gives
// it, see-through round the turned box as there, in a byte a dot.
void TestTurnedImages::askewOneBit()
{
    QFETCH(QSize, size);
    QFETCH(int, degrees);
    QFETCH(QImage::Format, format);
    QFETCH(QVector<QRgb>, colours);
    const QImage img = oneBitFixture(size, format, colours);
    const QImage library = libraryTurn(img, degrees);
    QCOMPARE(library.format(), QImage::Format_ARGB32_Premultiplied);

    const QImage turned = ComParentModule::rotated(img, degrees);
    QCOMPARE(turned.depth(), 8);
    int inside = 0;
    const QString difference = firstDifference(turned, library, nullptr, &inside);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(inside >= size.width() * size.height() / 2);
}

void TestTurnedImages::quarterTurnsAsTheLibrary_data()
{
    QTest::addColumn<int>("degrees");

    for (int degrees : {0, 90, 180, 270, 360, -90, -180, 540, 720})
        QTest::newRow(qPrintable(QString::number(degrees))) << degrees;
}

// Turns the library copies in the image's own format stay exactly its.
void TestTurnedImages::quarterTurnsAsTheLibrary()
{
    QFETCH(int, degrees);
    const QImage grey = greyFixture(QSize(23, 11));
    QCOMPARE(ComParentModule::rotated(grey, degrees), libraryTurn(grey, degrees));
    QCOMPARE(ComParentModule::rotated(grey, degrees).format(), QImage::Format_Grayscale8);
    const QImage bits = oneBitFixture(QSize(23, 11), QImage::Format_MonoLSB, {kWhite, kBlack});
    QCOMPARE(ComParentModule::rotated(bits, degrees), libraryTurn(bits, degrees));
}

void TestTurnedImages::otherImagesAsTheLibrary_data()
{
    QTest::addColumn<QImage>("img");

    QImage argb(19, 7, QImage::Format_ARGB32);
    argb.fill(qRgba(10, 20, 30, 128));
    QTest::newRow("32 bits") << argb;
    QTest::newRow("one bit, a see-through colour")
        << oneBitFixture(QSize(19, 7), QImage::Format_Mono, {kWhite, qRgba(0, 0, 0, 0)});
    QTest::newRow("one bit, one colour") << oneBitFixture(QSize(19, 7), QImage::Format_Mono, {kWhite});
    QTest::newRow("null") << QImage();
}

void TestTurnedImages::otherImagesAsTheLibrary()
{
    QFETCH(QImage, img);
    QCOMPARE(ComParentModule::rotated(img, 45), libraryTurn(img, 45));
}

void TestTurnedImages::turnedText_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("degrees");

    QTest::newRow("32 dots by 45") << 32 << 45;
    QTest::newRow("32 dots by 30") << 32 << 30;
    QTest::newRow("100 dots by 300") << 100 << 300;
    QTest::newRow("12 dots by 1") << 12 << 1;
}

// A text turned askew is its upright render turned as the library turns
// it, white round the turned box: a grey render as every text is.
void TestTurnedImages::turnedText()
{
    QFETCH(int, pixelSize);
    QFETCH(int, degrees);
    const QJsonObject upright {{"text", "Turned Wg 42"}, {"pixelSize", pixelSize}, {"letterSpace", 3}};
    ComTextModule flat;
    flat.fromJson(upright);
    QJsonObject askew = upright;
    askew.insert("direc", degrees);
    ComTextModule turned;
    turned.fromJson(askew);

    const QImage image = turned.image();
    QCOMPARE(image.format(), QImage::Format_Grayscale8);
    int inside = 0;
    const QString difference = firstDifference(image, libraryTurn(flat.image(), degrees), &kWhite, &inside);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(inside > 0);
}

void TestTurnedImages::turnedPicture_data()
{
    QTest::addColumn<bool>("inverse");

    QTest::newRow("plain") << false;
    QTest::newRow("inverse") << true;
}

// A picture turned askew shows every dot as the library turns its upright
// picture, see-through round it as there, at a byte a dot.
void TestTurnedImages::turnedPicture()
{
    QFETCH(bool, inverse);
    const QImage picture = oneBitFixture(QSize(40, 25), QImage::Format_Mono, {kWhite, kBlack});
    const QJsonObject upright {{"mtype", 3}, {"img", ComPictureModule::encodeImg(picture)}, {"inverse", inverse},
                               {"scale", 1.5}, {"sWidth", 60}, {"sHeight", 37}};
    ComPictureModule flat;
    flat.fromJson(upright);
    QCOMPARE(flat.image().size(), QSize(60, 37));
    QJsonObject askew = upright;
    askew.insert("direc", 45);
    ComPictureModule turned;
    turned.fromJson(askew);

    const QImage image = turned.image();
    QCOMPARE(image.depth(), 8);
    int inside = 0;
    const QString difference = firstDifference(image, libraryTurn(flat.image(), 45), nullptr, &inside);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(inside >= 60 * 37 / 2);
}

void TestTurnedImages::sizeWithoutDrawing_data()
{
    QTest::addColumn<QSize>("size");

    for (const QSize &size : {QSize(1, 1), QSize(2, 3), QSize(37, 23), QSize(300, 7), QSize(7, 300)})
        QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()))) << size;
}

// The size of a turned image, told without drawing it, is that of the
// image drawn, at every kind of angle.
void TestTurnedImages::sizeWithoutDrawing()
{
    QFETCH(QSize, size);
    const QImage grey = greyFixture(size);
    const QImage bits = oneBitFixture(size, QImage::Format_MonoLSB, {kWhite, kBlack});
    for (int degrees : {0, 1, 30, 45, 89, 90, 91, 180, 270, 300, 359, 360, 450, 540, -45, -90, -1000, 100000}) {
        const QSize told = ComParentModule::rotatedSize(size, degrees);
        QCOMPARE(told, ComParentModule::rotated(grey, degrees).size());
        QCOMPARE(told, ComParentModule::rotated(bits, degrees).size());
        QCOMPARE(told, libraryTurn(grey, degrees).size());
    }
    QCOMPARE(ComParentModule::rotatedSize(QSize(0, 5), 45), QSize(0, 0));
    QCOMPARE(ComParentModule::rotatedSize(QSize(5, 0), 0), QSize(0, 0));
}

void TestTurnedImages::pictureMeasuredWithoutDrawing_data()
{
    QTest::addColumn<QJsonObject>("settings"); // over a 40 x 25 picture at scale 1.5

    QTest::newRow("upright") << QJsonObject {{"sWidth", 60}, {"sHeight", 37}};
    QTest::newRow("a quarter turn") << QJsonObject {{"sWidth", 60}, {"sHeight", 37}, {"direc", 90}};
    QTest::newRow("turned by 45") << QJsonObject {{"sWidth", 60}, {"sHeight", 37}, {"direc", 45}};
    QTest::newRow("turned by 200, inverse") << QJsonObject {{"sWidth", 60}, {"sHeight", 37}, {"direc", 200},
                                                            {"inverse", true}};
    QTest::newRow("no width") << QJsonObject {{"sWidth", 0}, {"sHeight", 37}, {"direc", 45}};
    QTest::newRow("negative height") << QJsonObject {{"sWidth", 60}, {"sHeight", -3}, {"direc", 30}};
    // Past the largest sheet once turned: nothing is shown.
    QTest::newRow("too long turned") << QJsonObject {{"sWidth", 30000}, {"sHeight", 1}, {"direc", 45}};
}

// The picture element tells its size before it draws its image, and the
// image drawn later is of that size; a change of setting draws it anew.
void TestTurnedImages::pictureMeasuredWithoutDrawing()
{
    QFETCH(QJsonObject, settings);
    const QImage picture = oneBitFixture(QSize(40, 25), QImage::Format_Mono, {kWhite, kBlack});
    QJsonObject entry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(picture)}, {"scale", 1.5}};
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    ComPictureModule element;
    element.fromJson(entry);
    const QImage image = element.image();
    QCOMPARE(image.size(), QSize(element.width(), element.height()));
    QCOMPARE(image.isNull(), element.width() == 0);

    // A quarter turn more: drawn again, at the new angle.
    const int direc = element.direc();
    element.setDirec(direc + 90);
    const QImage turned = element.image();
    QCOMPARE(turned.size(), QSize(element.width(), element.height()));
    if (direc % 90 == 0)
        QCOMPARE(turned.size(), image.size().transposed());
    else
        QVERIFY(turned.isNull() || turned != image);
}

MARKHOST_TEST_MAIN(TestTurnedImages)
#include "tst_turnedimages.moc"
