// What an element may be: members beyond the ranges the pages offer or the
// largest sheet are refused as a mistyped member is, and no image larger
// than the largest sheet is drawn. Every case here once cost seconds and
// gigabytes, or overflowed, when it came from a message file or a reply.
#include "ElementChecks.h"
#include "TestMain.h"

#include "message/ComFieldModule.h"
#include "message/ComMZint.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ElementLimits.h"

#include <QBuffer>
#include <QJsonObject>

#include <climits>

namespace {

// A picture entry's "img": one black pixel, 1 x 1.
const QString OnePixel = QStringLiteral("Zlib64:AAAABXjaY2BkYGQAAAALAAM=");

// "logo_image" of a 118-byte BMP whose head claims 15000 x 15000 pixels at
// 24 bits: cheap to read, 675 MB once written back.
const QString HugeBmpLogo = QStringLiteral(
    "Qk12AAAAAAAAADYAAAAoAAAAmDoAAJg6AAABABgAAAAAAAAAAAATCwAAEwsAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==");

QString bmpBase64(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestElementLimits : public QObject
{
    Q_OBJECT
private slots:
    void largestSheet();
    void textSizeAndSpacing_data();
    void textSizeAndSpacing();
    void textLargerThanTheSheetWhenTurned();
    void cells_data();
    void cells();
    void longFieldTurned();
    void pictureScale_data();
    void pictureScale();
    void thinPictureTurned();
    void barcodeFontSize_data();
    void barcodeFontSize();
    void logoFromJson_data();
    void logoFromJson();
    void logoFromFile_data();
    void logoFromFile();
};

void TestElementLimits::largestSheet()
{
    // The largest sheet is 25600 x 600 dots. Quarter turns keep the dots;
    // other angles need the bounding box.
    QVERIFY(ElementLimits::imageFits(QSize(25600, 600), 0));
    QVERIFY(ElementLimits::imageFits(QSize(25600, 600), 90));
    QVERIFY(!ElementLimits::imageFits(QSize(25601, 600), 270));
    QVERIFY(!ElementLimits::imageFits(QSize(25600, 600), 45));
    QVERIFY(ElementLimits::imageFits(QSize(), 45));
    QVERIFY(!ElementLimits::imageFits(qint64(INT_MAX) * 4, 1, 0));
}

void TestElementLimits::textSizeAndSpacing_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("taken");

    QTest::newRow("size 4") << "pixelSize" << 4 << false;
    QTest::newRow("size 5") << "pixelSize" << 5 << true;
    QTest::newRow("size 700") << "pixelSize" << 700 << true;
    QTest::newRow("size 701") << "pixelSize" << 701 << false;
    QTest::newRow("size 30000") << "pixelSize" << 30000 << false;
    QTest::newRow("size 0") << "pixelSize" << 0 << false;
    QTest::newRow("size -5") << "pixelSize" << -5 << false;
    QTest::newRow("spacing -101") << "letterSpace" << -101 << false;
    QTest::newRow("spacing -100") << "letterSpace" << -100 << true;
    QTest::newRow("spacing 100") << "letterSpace" << 100 << true;
    QTest::newRow("spacing 101") << "letterSpace" << 101 << false;
    QTest::newRow("spacing 2^31 - 1") << "letterSpace" << INT_MAX << false;
    QTest::newRow("spacing -2^31") << "letterSpace" << INT_MIN << false;
}

// The same range whether the value comes from a file or from a setter.
void TestElementLimits::textSizeAndSpacing()
{
    QFETCH(QString, member);
    QFETCH(int, value);
    QFETCH(bool, taken);

    ComTextModule read;
    QVERIFY(read.fromJson(QJsonObject {{"text", "W"}}));
    if (taken) {
        QVERIFY(read.fromJson(QJsonObject {{member, value}}));
        QCOMPARE(read.toJson(true).value(member), QJsonValue(value));
    } else {
        verifyReadsNothing(read, QJsonObject {{member, value}});
    }

    ComTextModule set;
    const QJsonValue before = set.toJson(true).value(member);
    if (member == "pixelSize")
        set.setPixelSize(value);
    else
        set.setLetterSpace(value);
    QCOMPARE(set.toJson(true).value(member), taken ? QJsonValue(value) : before);
    QCOMPARE(set.isChanged(), taken);
}

// Fourteen W at 700 dots: about 5900 x 815 dots upright or on its side; turned
// by 45 degrees a square of about 4700 dots a side, beyond the largest sheet.
void TestElementLimits::textLargerThanTheSheetWhenTurned()
{
    ComTextModule m;
    QVERIFY(m.fromJson(QJsonObject {{"family", "DejaVu Sans Mono"}, {"pixelSize", 700}, {"text", QString(14, 'W')}}));
    const QSize upright = m.textSize();
    QVERIFY(upright.width() > 5000);
    for (int direc : {0, 90, 45}) {
        m.setDirec(direc);
        const QImage image = m.image();
        if (direc == 45) {
            QVERIFY(image.isNull());
        } else {
            QCOMPARE(image.size(), direc == 0 ? upright : upright.transposed());
        }
    }
}

void TestElementLimits::cells_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("taken");

    QTest::newRow("5120") << 5120 << true;
    QTest::newRow("5121") << 5121 << false;
    QTest::newRow("100000") << 100000 << false;
    QTest::newRow("2^31 - 1") << INT_MAX << false;
}

void TestElementLimits::cells()
{
    QFETCH(int, length);
    QFETCH(bool, taken);

    ComFieldModule read;
    if (taken)
        QVERIFY(read.fromJson(QJsonObject {{"length", length}}));
    else
        verifyReadsNothing(read, QJsonObject {{"length", length}});
    QCOMPARE(read.length(), taken ? length : 5);

    ComFieldModule set;
    set.setLength(length);
    QCOMPARE(set.length(), taken ? length : 5);
    QCOMPARE(set.isChanged(), taken);
}

// 2000 cells are about 40000 dots long: drawn upright, refused turned by 45
// degrees (a square of 28000 dots a side), while the size stays the box's.
void TestElementLimits::longFieldTurned()
{
    ComFieldModule m;
    QVERIFY(m.fromJson(QJsonObject {{"length", 2000}}));
    const QSize box(m.width(), m.height());
    QCOMPARE(m.image().size(), box);
    QVERIFY(m.fromJson(QJsonObject {{"direc", 45}}));
    QVERIFY(m.image().isNull());
    QCOMPARE(QSize(m.width(), m.height()), box.transposed());
}

void TestElementLimits::pictureScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("side"); // of the shown 1 x 1 picture

    QTest::newRow("0.19") << 0.19 << false << 1;
    QTest::newRow("0.2") << 0.2 << true << 0;
    QTest::newRow("2.0") << 2.0 << true << 2;
    QTest::newRow("2.001") << 2.001 << false << 1;
    QTest::newRow("12") << 12.0 << false << 1;
    QTest::newRow("1e10") << 1e10 << false << 1;
    QTest::newRow("-1e300") << -1e300 << false << 1;
}

// A scale from a file obeys setScale()'s range; the shown size then follows
// from the picture and the scale, never from an absurd stored size.
void TestElementLimits::pictureScale()
{
    QFETCH(double, scale);
    QFETCH(bool, taken);
    QFETCH(int, side);

    ComPictureModule m;
    m.fromJson(QJsonObject {{"img", OnePixel}, {"scale", scale}, {"sWidth", 99999}, {"sHeight", 99999}});
    QCOMPARE(m.scale(), taken ? float(scale) : 1.0f);
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(side, side));
    QCOMPARE(m.image().size(), QSize(side, side));
}

// A 1 x 1 picture shown 30000 x 1: a line upright, a square of 21000 dots a
// side turned by 45 degrees, which is refused.
void TestElementLimits::thinPictureTurned()
{
    ComPictureModule m;
    QVERIFY(m.fromJson(QJsonObject {{"img", OnePixel}, {"sWidth", 30000}, {"sHeight", 1}}));
    QCOMPARE(m.image().size(), QSize(30000, 1));
    m.setDirec(45);
    QVERIFY(m.image().isNull());
    QCOMPARE(QSize(m.width(), m.height()), QSize(0, 0));
    QVERIFY(!m.sourceImage().isNull());
    m.setDirec(90);
    QCOMPARE(m.image().size(), QSize(1, 30000));
}

void TestElementLimits::barcodeFontSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");

    QTest::newRow("700") << 700 << true;
    QTest::newRow("701") << 701 << false;
    QTest::newRow("5000") << 5000 << false;
    QTest::newRow("0: no font") << 0 << true;
    QTest::newRow("-1: no font") << -1 << true;
}

void TestElementLimits::barcodeFontSize()
{
    QFETCH(int, size);
    QFETCH(bool, taken);

    ComMZint read;
    QCOMPARE(read.fromJson(QJsonObject {{"fontsize", size}}), taken);
    QCOMPARE(read.fontsize(), taken ? size : 30);
    QCOMPARE(read.glyphTable().isEmpty(), size <= 0);

    ComMZint set;
    set.setFontsize(size);
    QCOMPARE(set.fontsize(), taken ? size : 30);
    QCOMPARE(set.isChanged(), taken);
}

void TestElementLimits::logoFromJson_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QSize>("size"); // empty: no logo

    QTest::newRow("600 x 600") << bmpBase64(QSize(600, 600)) << QSize(600, 600);
    QTest::newRow("601 x 1") << bmpBase64(QSize(601, 1)) << QSize();
    QTest::newRow("1 x 601") << bmpBase64(QSize(1, 601)) << QSize();
    QTest::newRow("claims 15000 x 15000") << HugeBmpLogo << QSize();
    QTest::newRow("text longer than any logo") << QString(3 * 1024 * 1024, 'A') << QSize();
}

// A logo larger than a QR Code on the largest sheet can show is dropped, so
// it is never written back (a few bytes of head could claim gigabytes).
void TestElementLimits::logoFromJson()
{
    QFETCH(QString, logo);
    QFETCH(QSize, size);

    ComMZint m;
    m.fromJson(QJsonObject {{"symbol", 58}, {"qrlogo", 1}, {"logo_image", logo}});
    QCOMPARE(m.logoImage().size(), size.isEmpty() ? QSize(0, 0) : size);
    QCOMPARE(m.toJson(true).contains("logo_image"), !size.isEmpty());
}

void TestElementLimits::logoFromFile_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("logo");

    QTest::newRow("600 x 600") << QSize(600, 600) << QSize(600, 600);
    QTest::newRow("601 x 600: refused") << QSize(601, 600) << QSize();
    QTest::newRow("600 x 601: refused") << QSize(600, 601) << QSize();
}

void TestElementLimits::logoFromFile()
{
    QFETCH(QSize, size);
    QFETCH(QSize, logo);

    TestWorkDir wd;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QVERIFY(image.save(wd.filePath("logo.png")));
    ComMZint m;
    // A picture larger is refused: the barcode keeps having no logo.
    QCOMPARE(m.setQrlogo_file(wd.filePath("logo.png")), logo.isValid());
    QCOMPARE(m.qrlogo_file(), logo.isValid() ? wd.filePath("logo.png") : QString());
    QCOMPARE(m.logoImage().size(), logo.isValid() ? logo : QSize(0, 0));
    if (logo.isValid())
        QCOMPARE(m.logoImage().pixelColor(0, 0), QColor(Qt::black));
}

MARKHOST_TEST_MAIN(TestElementLimits)
#include "tst_elementlimits.moc"
