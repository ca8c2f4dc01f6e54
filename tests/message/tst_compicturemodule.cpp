// The picture element: loading and its limits, reduction to one bit, the
// packed "img" form and its bounds, scaling, inversion and rotation rebuilt
// from the kept source.
#include "DirtyHeap.h"
#include "UnjudgedPicture.h"
#include "PictureBytes.h"
#include "TestMain.h"

#include "message/ComPictureModule.h"
#include "message/MessageLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonObject>
#include <QtEndian>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// A w x h black-and-white pattern without symmetry, so that a wrong bit
// order, row stride or rotation shows.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_Mono);
    img.setColorTable({ kWhite, kBlack });
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x * 7 + y * 3 + x * y) % 5 == 0 || x == 0) ? 1 : 0);
    }
    return img;
}

// Whether two pictures show the same black pixels, whatever their formats.
bool sameBlack(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) == kBlack) != (b.pixel(x, y) == kBlack))
                return false;
        }
    }
    return true;
}

QString saved(const TestWorkDir &wd, const QString &name, const QImage &img)
{
    const QString path = wd.filePath(name);
    return img.save(path, "PNG") ? path : QString();
}

// "img" text around raw bytes: the prefix and their Base64.
QString imgText(const QByteArray &bytes)
{
    return QStringLiteral("Zlib64:") + QString::fromLatin1(bytes.toBase64());
}

// A qCompress block of `payload` whose 4-byte head claims `claimed` bytes.
QByteArray withClaim(const QByteArray &payload, quint32 claimed)
{
    QByteArray block = qCompress(payload);
    qToBigEndian<quint32>(claimed, block.data());
    return block;
}

// A w x h white picture, black in the rectangle black (clipped to it); the
// colours exchanged when reversed.
QImage lines(int w, int h, const QRect &black, bool reversed = false)
{
    QImage img(w, h, QImage::Format_Mono);
    img.setColorTable({ kWhite, kBlack });
    img.fill(reversed ? 1 : 0);
    const QRect r = black.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            img.setPixel(x, y, reversed ? 0 : 1);
    }
    return img;
}

// Black pixels of a picture.
qint64 blackDots(const QImage &img)
{
    qint64 n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == kBlack ? 1 : 0;
    }
    return n;
}

// The element's shown picture as plain sampling draws it, upright: its
// picture scaled to sWidth x sHeight with the fast transformation, the
// colours exchanged when inverse is set.
QImage sampled(const ComPictureModule &m)
{
    QImage shown = m.sourceImage().scaled(m.sWidth(), m.sHeight(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (m.inverse()) {
        QVector<QRgb> table = shown.colorTable();
        for (QRgb &c : table)
            c = c == kBlack ? kWhite : kBlack;
        shown.setColorTable(table);
    }
    return shown;
}

// Whether two one-bit pictures are the same dot for dot: format, colours
// and every pixel.
bool sameDots(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixelIndex(x, y) != b.pixelIndex(x, y))
                return false;
        }
    }
    return true;
}

QByteArray packedHead(int w, int h, int dataBytes)
{
    QByteArray d(4 + dataBytes, '\0');
    qToBigEndian<quint16>(quint16(w), d.data());
    qToBigEndian<quint16>(quint16(h), d.data() + 2);
    return d;
}

} // namespace

class TestComPictureModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void packedBytes_data();
    void packedBytes();
    void imgRoundTrip_data();
    void imgRoundTrip();
    void imgWithoutPrefix();
    void imgFollowsEveryNewPicture();
    void imgAbsentRemovesPicture();
    void hostileShownSizeFallsBackToScale_data();
    void hostileShownSizeFallsBackToScale();
    void refusedImgKeepsPicture_data();
    void refusedImgKeepsPicture();

    void loadPixelLimit_data();
    void loadPixelLimit();
    void sidesAllImgHolds_data();
    void sidesAllImgHolds();
    void pictureImgCannotHold();
    void failedLoad_data();
    void failedLoad();
    void loadsThePixelsAlone_data();
    void loadsThePixelsAlone();
    void loadsEveryOfferedFormat_data();
    void loadsEveryOfferedFormat();
    void shortFileLoadsClean_data();
    void shortFileLoadsClean();
    void reductionToOneBit();
    void reductionAsTheLibraryConverts_data();
    void reductionAsTheLibraryConverts();

    void scaleLimits_data();
    void scaleLimits();
    void scaleTruncates();
    void sizeSettersNeedPicture();
    void quarterTurnSwapsSize();
    void rebuiltFromSource();
    void inverse();
    void thinPictureKeepsItsLines_data();
    void thinPictureKeepsItsLines();
    void sampledPicturesDrawnAsBefore_data();
    void sampledPicturesDrawnAsBefore();
};

void TestComPictureModule::initTestCase()
{
    // Bytes nobody writes read as 0xa5 (or 0xbe under the sanitizers).
    dirtyHeap();
}

void TestComPictureModule::packedBytes_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("packed");

    // B W B / W B W / B B B: bits 1010 1011 1, then spare bits.
    QImage nine(3, 3, QImage::Format_RGB32);
    nine.fill(kWhite);
    for (const QPoint p : { QPoint(0, 0), QPoint(2, 0), QPoint(1, 1), QPoint(0, 2), QPoint(1, 2), QPoint(2, 2) })
        nine.setPixel(p, kBlack);
    QTest::newRow("3 x 3") << nine << QByteArray::fromHex("00030003AB80");

    QImage eight(8, 1, QImage::Format_Grayscale8);
    eight.fill(kBlack);
    QTest::newRow("8 x 1 has a spare byte") << eight << QByteArray::fromHex("00080001FF00");

    QImage grey(2, 2, QImage::Format_Grayscale8);
    grey.fill(qRgb(1, 1, 1)); // only exactly black sets a bit
    grey.setPixel(1, 1, kBlack);
    QTest::newRow("nearly black is white") << grey << QByteArray::fromHex("0002000210");

    QImage wide(300, 1, QImage::Format_Mono);
    wide.setColorTable({ kBlack, kWhite }); // index 0 is black here
    wide.fill(1);
    wide.setPixel(299, 0, 0);
    QByteArray expected = QByteArray::fromHex("012C0001") + QByteArray(38, '\0');
    expected[4 + 37] = char(0x10); // pixel 299: byte 37, bit 7 - 3
    QTest::newRow("300 wide, colour table reversed") << wide << expected;

    QImage lsb(10, 1, QImage::Format_MonoLSB);
    lsb.setColorTable({ kWhite, kBlack });
    lsb.fill(0);
    lsb.setPixel(0, 0, 1);
    lsb.setPixel(9, 0, 1);
    QTest::newRow("least significant bit first") << lsb << QByteArray::fromHex("000A00018040");
}

void TestComPictureModule::packedBytes()
{
    QFETCH(QImage, image);
    QFETCH(QByteArray, packed);

    QByteArray out;
    QVERIFY(ComPictureModule::packImage(image, out));
    QCOMPARE(out.toHex(), packed.toHex());

    QImage back;
    QVERIFY(ComPictureModule::unpackImage(out, back));
    QCOMPARE(back.format(), QImage::Format_Mono);
    QVERIFY(sameBlack(back, image));
}

void TestComPictureModule::imgRoundTrip_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("3 x 3") << 3 << 3;
    QTest::newRow("8 x 1") << 8 << 1;
    QTest::newRow("7 x 9") << 7 << 9;
    QTest::newRow("16 x 4") << 16 << 4;
    QTest::newRow("33 x 17") << 33 << 17;
    QTest::newRow("64 x 3") << 64 << 3;
    QTest::newRow("1280 x 960") << 1280 << 960;
}

// Writing and reading back keeps the picture bit for bit; the text is the
// documented form, readable with Qt's own qUncompress.
void TestComPictureModule::imgRoundTrip()
{
    QFETCH(int, w);
    QFETCH(int, h);
    TestWorkDir wd;
    const QImage picture = pattern(w, h);

    ComPictureModule a;
    QVERIFY(a.load(saved(wd, "p.png", picture)));
    QCOMPARE(a.sourceImage().format(), QImage::Format_MonoLSB);
    a.setInverse(true);
    a.setDirec(90);
    a.setX(11);
    const QJsonObject json = a.toJson(true);
    QCOMPARE(a.toJson(false), json);

    const QString img = json.value("img").toString();
    QVERIFY(img.startsWith("Zlib64:"));
    const QByteArray packed = qUncompress(QByteArray::fromBase64(img.mid(7).toLatin1()));
    QCOMPARE(packed.size(), (w * h + 8) / 8 + 4);
    QCOMPARE(qFromBigEndian<quint16>(packed.constData()), quint16(w));
    QCOMPARE(qFromBigEndian<quint16>(packed.constData() + 2), quint16(h));
    for (int k = 0; k < w * h; ++k) {
        const bool bit = packed.at(4 + k / 8) & (0x80 >> (k % 8));
        if (bit != (picture.pixel(k % w, k / w) == kBlack))
            QFAIL(qPrintable(QStringLiteral("pixel %1").arg(k)));
    }

    ComPictureModule b;
    QVERIFY(b.fromJson(json));
    QVERIFY(!b.isChanged());
    QCOMPARE(b.sourceImage().format(), QImage::Format_Mono);
    QVERIFY(sameBlack(b.sourceImage(), picture));
    QCOMPARE(b.toJson(true), json);
    // Inversion and rotation are applied again, not stored in the pixels.
    QCOMPARE(b.image().size(), QSize(h, w));
    QVERIFY(sameBlack(b.image(), a.image()));
}

void TestComPictureModule::imgWithoutPrefix()
{
    QByteArray packed;
    QVERIFY(ComPictureModule::packImage(pattern(5, 4), packed));
    ComPictureModule m;
    m.fromJson(QJsonObject { { "img", QString::fromLatin1(qCompress(packed).toBase64()) },
                             { "sWidth", 5 }, { "sHeight", 4 } });
    QVERIFY(sameBlack(m.sourceImage(), pattern(5, 4)));
    QVERIFY(sameBlack(m.image(), pattern(5, 4)));
    QCOMPARE(QSize(m.width(), m.height()), QSize(5, 4));
}

// The text of "img" is made once per picture: each new picture, read or
// loaded, is written as itself.
void TestComPictureModule::imgFollowsEveryNewPicture()
{
    TestWorkDir wd;
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "a.png", pattern(6, 6))));
    const QString first = m.toJson(true).value("img").toString();
    QCOMPARE(m.toJson(true).value("img").toString(), first);

    const QString second = ComPictureModule::encodeImg(pattern(7, 3));
    m.fromJson(QJsonObject { { "img", second } });
    QCOMPARE(m.toJson(true).value("img").toString(), second);

    QVERIFY(m.load(saved(wd, "c.png", pattern(5, 5))));
    QCOMPARE(m.toJson(true).value("img").toString(), ComPictureModule::encodeImg(pattern(5, 5)));
    QVERIFY(m.toJson(true).value("img").toString() != first);
}

// A picture that a save no longer writes is not shown either.
void TestComPictureModule::imgAbsentRemovesPicture()
{
    TestWorkDir wd;
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", pattern(6, 6))));
    QVERIFY(!m.fromJson(QJsonObject { { "fileName", m.fileName() } }));
    QVERIFY(m.sourceImage().isNull());
    QVERIFY(m.image().isNull());
    QCOMPARE(QSize(m.width(), m.height()), QSize(0, 0));
    QVERIFY(!m.toJson(true).contains("img"));
}

void TestComPictureModule::hostileShownSizeFallsBackToScale_data()
{
    QTest::addColumn<int>("sWidth");
    QTest::addColumn<int>("sHeight");
    QTest::addColumn<QSize>("shown");

    // A message may resize the picture freely within what a scale can give.
    QTest::newRow("stretched") << 10 << 3 << QSize(10, 3);
    QTest::newRow("largest picture at largest scale") << 2560 << 1920 << QSize(2560, 1920);
    // Beyond that the size cannot come from this program: picture x scale.
    QTest::newRow("60000 x 60000") << 60000 << 60000 << QSize(5, 4);
    QTest::newRow("int max wide") << 2147483647 << 2 << QSize(5, 4);
}

void TestComPictureModule::hostileShownSizeFallsBackToScale()
{
    QFETCH(int, sWidth);
    QFETCH(int, sHeight);
    QFETCH(QSize, shown);

    QByteArray packed;
    QVERIFY(ComPictureModule::packImage(pattern(5, 4), packed));
    ComPictureModule m;
    m.fromJson(QJsonObject { { "img", imgText(qCompress(packed)) },
                             { "sWidth", sWidth }, { "sHeight", sHeight } });
    QCOMPARE(m.image().size(), shown);
    QCOMPARE(QSize(m.width(), m.height()), shown);
}

void TestComPictureModule::refusedImgKeepsPicture_data()
{
    QTest::addColumn<QString>("img");

    QByteArray over;
    QVERIFY(ComPictureModule::packImage(pattern(1280, 961), over));
    QTest::newRow("1280 x 961, honest head") << imgText(qCompress(over));
    QTest::newRow("head one byte over the limit")
        << imgText(withClaim(packedHead(1, 1, 1), 153606));
    QTest::newRow("head claims 4 GB") << imgText(withClaim(packedHead(1, 1, 1), 0xFFFFFFF0u));
    QByteArray atLimit = packedHead(1280, 960, 153601);
    QTest::newRow("stream longer than its head") << imgText(withClaim(atLimit, 1000));
    QTest::newRow("stream shorter than its head") << imgText(withClaim(packedHead(2, 2, 1), 6));
    QTest::newRow("pixels over the limit in few bytes")
        << imgText(qCompress(packedHead(463, 2654, (463 * 2654 + 8) / 8)));
    QTest::newRow("size does not match the head") << imgText(qCompress(packedHead(3, 3, 3)));
    QTest::newRow("fewer than 4 bytes") << imgText(QByteArray("\x00\x00\x01", 3));
    QTest::newRow("head only") << imgText(QByteArray("\x00\x00\x00\x05", 4));
    QTest::newRow("damaged stream") << imgText(QByteArray::fromHex("000000050102030405060708"));
    QTest::newRow("bad Base64") << QStringLiteral("Zlib64:AAAA*AAA");
    QTest::newRow("empty") << QString();
}

// Damaged, oversized or hostile "img" data leaves the previous picture, and
// a head claiming more than the largest picture is never inflated.
void TestComPictureModule::refusedImgKeepsPicture()
{
    QFETCH(QString, img);
    TestWorkDir wd;
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", pattern(9, 5))));
    m.clearChanged();
    const QJsonObject before = m.toJson(true);

    QJsonObject obj = before;
    obj["img"] = img;
    QVERIFY(!m.fromJson(obj));
    QCOMPARE(m.toJson(true), before);
    QVERIFY(sameBlack(m.image(), pattern(9, 5)));
    QVERIFY(!m.isChanged());
}

void TestComPictureModule::loadPixelLimit_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1280 x 960") << 1280 << 960 << true;
    QTest::newRow("1280 x 961") << 1280 << 961 << false;
    QTest::newRow("960 x 1280") << 960 << 1280 << true;
    QTest::newRow("1108 x 1109") << 1108 << 1109 << true;
    QTest::newRow("1109 x 1109") << 1109 << 1109 << false;
    QTest::newRow("4000 x 4000") << 4000 << 4000 << false;
}

// Over 1,228,800 pixels the picture is refused, and the element keeps the
// picture, size and file name it had, unmarked.
void TestComPictureModule::loadPixelLimit()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, accepted);
    TestWorkDir wd;
    QImage img(w, h, QImage::Format_Mono);
    img.fill(0);
    const QString path = saved(wd, "big.png", img);
    QVERIFY(!path.isEmpty());

    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "logo.png", pattern(20, 10))));
    m.clearChanged();
    const QJsonObject before = m.toJson(true);
    QCOMPARE(m.load(path), accepted);
    QCOMPARE(m.isChanged(), accepted);
    QCOMPARE(m.fileName(), accepted ? QStringLiteral("big.png") : QStringLiteral("logo.png"));
    const QSize size = accepted ? QSize(w, h) : QSize(20, 10);
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), size);
    QCOMPARE(QSize(m.width(), m.height()), size);
    QCOMPARE(m.sourceImage().size(), size);
    if (!accepted)
        QCOMPARE(m.toJson(true), before);
}

void TestComPictureModule::sidesAllImgHolds_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("refusal"); // empty: taken

    const QString wide = QStringLiteral("图案过宽: %1 x %2 像素，信息中的图案每边最多 65535 像素");
    const QString tall = QStringLiteral("图案过高: %1 x %2 像素，信息中的图案每边最多 65535 像素");
    QTest::newRow("65535 x 1") << QSize(65535, 1) << 1.0f << QString();
    QTest::newRow("65536 x 1") << QSize(65536, 1) << 1.0f << wide.arg(65536).arg(1);
    QTest::newRow("1 x 65535") << QSize(1, 65535) << 1.0f << QString();
    QTest::newRow("1 x 65536") << QSize(1, 65536) << 1.0f << tall.arg(1).arg(65536);
    // Within the pixels a picture may have, and 25,600 x 1 at 20 %.
    QTest::newRow("128004 x 1") << QSize(128004, 1) << 0.2f << wide.arg(128004).arg(1);
    QTest::newRow("65535 x 18, the most rows at that width") << QSize(65535, 18) << 1.0f << QString();
    // A wide picture shown as wide as the widest sheet.
    QTest::newRow("64000 x 1 at 40 %") << QSize(64000, 1) << 0.4f << QString();
    QTest::newRow("65535 x 2 at 39 %") << QSize(65535, 2) << 0.39f << QString();
}

// A picture is taken up to 65,535 pixels a side, all that "img" holds, and
// written and read back whole: its pixels, its shown size. One a pixel
// wider or taller is refused as it is loaded, naming its size and the
// limit: the element keeps what it had.
void TestComPictureModule::sidesAllImgHolds()
{
    QFETCH(QSize, pixels);
    QFETCH(float, scale);
    QFETCH(QString, refusal);
    TestWorkDir wd;
    // A line of black at each end, and a pattern between.
    QImage picture(pixels, QImage::Format_Mono);
    picture.setColorTable({kWhite, kBlack});
    picture.fill(0);
    for (int i = 0; i < std::max(pixels.width(), pixels.height()); i += 7)
        picture.setPixel(std::min(i, pixels.width() - 1), std::min(i, pixels.height() - 1), 1);
    picture.setPixel(pixels.width() - 1, pixels.height() - 1, 1);
    const QString path = saved(wd, "side.png", picture);
    QVERIFY(!path.isEmpty());

    ComPictureModule m;
    m.setScale(scale);
    QVERIFY(m.load(saved(wd, "logo.png", pattern(20, 10))));
    m.clearChanged();
    const QJsonObject before = m.toJson(true);
    QString why = QStringLiteral("not set");
    QCOMPARE(m.load(path, &why), refusal.isEmpty());
    QCOMPARE(why, refusal);
    if (!refusal.isEmpty()) {
        QCOMPARE(m.toJson(true), before);
        QVERIFY(!m.isChanged());
        QCOMPARE(m.sourceImage().size(), QSize(20, 10));
        return;
    }
    // Shown as the picture panel shows it, its shape kept and at least a
    // dot a side: 25,600 x 1 at 40 %.
    QCOMPARE(QSize(m.sWidth(), m.sHeight()),
             QSize(int(float(pixels.width()) * scale), int(float(pixels.height()) * scale)));
    const QSize shown = ComPictureModule::sidesKeepingShape(pixels, scale);
    m.setSWidth(shown.width());
    m.setSHeight(shown.height());
    QVERIFY(m.pictureWritten(nullptr));

    const QJsonObject json = m.toJson(true);
    ComPictureModule back;
    back.fromJson(json);
    QCOMPARE(back.sourceImage().size(), pixels);
    QVERIFY(sameBlack(back.sourceImage(), picture));
    QCOMPARE(QSize(back.sWidth(), back.sHeight()), shown);
    QCOMPARE(back.image().size(), shown);
    QCOMPARE(QSize(back.width(), back.height()), shown);
    QCOMPARE(back.toJson(true), json);
}

// Should a picture "img" cannot hold be in an element all the same, the
// element says it is not written with it, and a message holding it is
// refused like one past a bound.
void TestComPictureModule::pictureImgCannotHold()
{
    ComPictureModule m;
    QVERIFY(m.pictureWritten(nullptr));
    QImage wide(65536, 1, QImage::Format_Mono);
    wide.setColorTable({kWhite, kBlack});
    wide.fill(1);
    UnjudgedPicture::put(m, wide);
    QCOMPARE(m.sourceImage().size(), QSize(65536, 1));
    const QString reason = QStringLiteral("图案过宽: 65536 x 1 像素，信息中的图案每边最多 65535 像素");
    QString why;
    QVERIFY(!m.pictureWritten(&why));
    QCOMPARE(why, reason);
    MessageLimits limits;
    why.clear();
    QVERIFY(!limits.add(m, &why));
    QCOMPARE(why, reason);

    ComPictureModule fits;
    UnjudgedPicture::put(fits, wide.copy(0, 0, 65535, 1));
    QVERIFY(fits.pictureWritten(&why));
    QVERIFY(MessageLimits().add(fits, &why));
}

void TestComPictureModule::failedLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::newRow("missing") << "none.png" << QByteArray();
    QTest::newRow("not a picture") << "text.png" << QByteArray("no picture in here");
    QTest::newRow("truncated PNG") << "cut.png" << QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    QTest::newRow("directory") << "." << QByteArray();
    // Accepted as a 1 x 1 picture, a stream like this of 4 MB held the
    // window for 12 s, inflating 4 GiB after the one pixel.
    QTest::newRow("PNG 1 x 1 inflating past its row")
        << "inflating.png" << PictureBytes::inflatingPng(1, 1, 1 + 3 + PictureFile::PngDataSlack + 1);
    // Cut into more pieces than a picture needs, each of which the decoder
    // reads on its own: 1.2 million one-byte chunks of image data held the
    // window a quarter of a second.
    QTest::newRow("PNG in one chunk more than allowed")
        << "chunks.png" << PictureBytes::pngInChunks(PictureBytes::greyPng(16, 16), PictureFile::MaxPngChunks - 1);
    const QByteArray scan = PictureBytes::jpegOfScans(16, 16, 1); // five segments
    QTest::newRow("JPEG of one segment more than allowed")
        << "intervals.jpg"
        << PictureBytes::withSegmentsAfterStart(
               scan, PictureBytes::jpegSegment(0xdd, QByteArray(2, '\0')).repeated(PictureFile::MaxJpegSegments - 4));
    QTest::newRow("JPEG of one restart marker more than allowed")
        << "restarts.jpg" << PictureBytes::withRestartMarkersAtEnd(scan, PictureFile::MaxJpegRestarts + 1);
    // Only the formats the picture panel offers, told by the content.
    QTest::newRow("SVG named as a PNG")
        << "drawing.png" << QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"/>)");
    QTest::newRow("GIF named as a PNG")
        << "frame.png" << QByteArray::fromHex("474946383961" "01000100000000" "2c000000000100010000" "0202440100" "3b");
    QTest::newRow("icon named as a PNG") << "icon.png" << PictureBytes::iconFile({PictureBytes::plainPng(16, 16)});
}

void TestComPictureModule::loadsThePixelsAlone_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("plain"); // the same picture without its metadata
    const QByteArray png = PictureBytes::encoded(pattern(61, 37), "PNG");
    QTest::newRow("PNG carrying compressed text")
        << PictureBytes::withChunksAfterHead(png, PictureBytes::zTxtChunk("Comment", 1 << 20)) << png;
    const QByteArray jpeg = PictureBytes::encoded(pattern(61, 37), "JPG");
    const QByteArray comment = PictureBytes::jpegSegment(0xfe, QByteArray(65533, 'x'));
    QTest::newRow("JPEG padded to 16 MiB by comments")
        << PictureBytes::withSegmentsAfterStart(jpeg, comment.repeated(255)) << jpeg;
}

// A file's metadata (text, comments, profiles) never reaches the decoder,
// which inflated and kept each compressed text whole (ten of 7.9 MB in
// 78 KB held the window half a second) and read 16 MiB of comments for a
// picture of a few kilobytes: the picture is the file's without them, and
// carries none of them.
void TestComPictureModule::loadsThePixelsAlone()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, plain);
    TestWorkDir wd;
    QVERIFY(wd.writeFile("with.png", content));
    QVERIFY(wd.writeFile("without.png", plain));
    ComPictureModule with;
    ComPictureModule without;
    QVERIFY(with.load(wd.filePath("with.png")));
    QVERIFY(without.load(wd.filePath("without.png")));
    QCOMPARE(with.sourceImage(), without.sourceImage());
    QCOMPARE(with.sourceImage().textKeys(), QStringList());
}

void TestComPictureModule::loadsEveryOfferedFormat_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // The most pixels allowed, in each format the panel offers; the name
    // says nothing of the format.
    QImage largest = pattern(1280, 960).convertToFormat(QImage::Format_RGB32);
    QTest::newRow("PNG") << "p.png" << PictureBytes::encoded(largest, "PNG");
    QTest::newRow("BMP") << "p.bmp" << PictureBytes::encoded(largest, "BMP");
    QTest::newRow("JPEG") << "p.jpg" << PictureBytes::encoded(largest, "JPG", 100);
    QTest::newRow("BMP named as a PNG") << "p.png" << PictureBytes::encoded(largest, "BMP");
}

void TestComPictureModule::loadsEveryOfferedFormat()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    TestWorkDir wd;
    QVERIFY(wd.writeFile(file, content));
    ComPictureModule m;
    QVERIFY(m.load(wd.filePath(file)));
    QCOMPARE(m.sourceImage().size(), QSize(1280, 960));
    QCOMPARE(m.fileName(), file);
}

// A file that cannot be read changes nothing: the element keeps its
// picture, stored and shown, its size, file name and changed flag.
void TestComPictureModule::failedLoad()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    TestWorkDir wd;
    if (!content.isNull())
        QVERIFY(wd.writeFile(file, content));

    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "good.png", pattern(20, 10))));
    m.setDirec(90);
    m.clearChanged();
    const QImage shown = m.image();
    const QJsonObject before = m.toJson(true);
    QVERIFY(before.contains("img"));

    QVERIFY(!m.load(wd.filePath(file)));
    QCOMPARE(m.image(), shown);
    QCOMPARE(m.sourceImage().size(), QSize(20, 10));
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(20, 10));
    QCOMPARE(QSize(m.width(), m.height()), QSize(10, 20));
    QCOMPARE(m.fileName(), QStringLiteral("good.png"));
    QVERIFY(!m.isChanged());
    QCOMPARE(m.toJson(true), before);

    ComPictureModule fresh;
    QVERIFY(!fresh.load(wd.filePath(file)));
    QVERIFY(fresh.image().isNull());
    QVERIFY(!fresh.isChanged());
    QCOMPARE(fresh.fileName(), QString());
}

void TestComPictureModule::shortFileLoadsClean_data()
{
    QTest::addColumn<QImage>("picture"); // saved as BMP, its last row (the top one) cut off
    QTest::addColumn<QRgb>("missing");   // what the top row reads as: the colour of zero bytes

    QImage oneBit = pattern(13, 5);
    QTest::newRow("one bit, white at index 0") << oneBit << kWhite;
    QTest::newRow("24 bits") << oneBit.convertToFormat(QImage::Format_RGB32) << kBlack;
}

// A BMP cut short still loads (the image library reads what is there), and
// the row it never sets is the colour of zero bytes, not heap bytes: the
// picture, and the message's "img" made from it, are the same at every load.
void TestComPictureModule::shortFileLoadsClean()
{
    QFETCH(QImage, picture);
    QFETCH(QRgb, missing);
    TestWorkDir wd;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "BMP"));
    const int stride = (picture.width() * (picture.depth() == 1 ? 1 : 24) + 31) / 32 * 4;
    QVERIFY(wd.writeFile(QStringLiteral("short.bmp"), bmp.left(bmp.size() - stride)));

    ComPictureModule m;
    QVERIFY(m.load(wd.filePath(QStringLiteral("short.bmp"))));
    QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < expected.width(); ++x)
        expected.setPixel(x, 0, missing);
    QVERIFY(sameBlack(m.sourceImage(), expected));
    QImage stored;
    QVERIFY(ComPictureModule::decodeImg(m.toJson(true).value(QStringLiteral("img")).toString(), stored));
    QVERIFY(sameBlack(stored, expected));
}

// Colours take the nearer of black and white; the source is kept in
// Format_MonoLSB with the table [white, black].
void TestComPictureModule::reductionToOneBit()
{
    TestWorkDir wd;
    QImage colour(4, 2, QImage::Format_RGB32);
    const QRgb in[8] = { qRgb(10, 10, 10), qRgb(240, 240, 240), qRgb(100, 100, 100), qRgb(200, 200, 200),
                         qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), kBlack };
    const bool black[8] = { true, false, true, false, true, true, false, true };
    for (int i = 0; i < 8; ++i)
        colour.setPixel(i % 4, i / 4, in[i]);

    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "colour.png", colour)));
    const QImage src = m.sourceImage();
    QCOMPARE(src.format(), QImage::Format_MonoLSB);
    QCOMPARE(src.colorTable(), (QVector<QRgb> { kWhite, kBlack }));
    for (int i = 0; i < 8; ++i)
        QCOMPARE(src.pixel(i % 4, i / 4) == kBlack, black[i]);
    QCOMPARE(m.fileName(), QStringLiteral("colour.png"));
    QCOMPARE(m.contentText(), QString());
}

void TestComPictureModule::reductionAsTheLibraryConverts_data()
{
    QTest::addColumn<QImage>("picture"); // loaded from a PNG file
    QImage boundary(2, 1, QImage::Format_RGB32);
    boundary.setPixel(0, 0, qRgb(127, 127, 128)); // 382: black
    boundary.setPixel(1, 0, qRgb(128, 127, 128)); // 383: white
    QTest::newRow("red + green + blue 382 and 383") << boundary;
    using PictureBytes::noise;
    QTest::newRow("colours") << noise(QImage::Format_RGB32, 67, 41);
    QTest::newRow("colours and transparency") << noise(QImage::Format_ARGB32, 67, 41);
    QTest::newRow("grey") << noise(QImage::Format_Grayscale8, 67, 41);
    QTest::newRow("16-bit colours and transparency") << noise(QImage::Format_RGBA64, 67, 41);
}

// Every pixel of a picture of many colours becomes what the image library's
// conversion with the table [white, black] makes of it.
void TestComPictureModule::reductionAsTheLibraryConverts()
{
    QFETCH(QImage, picture);
    TestWorkDir wd;
    const QString path = saved(wd, QStringLiteral("p.png"), picture);
    QImageReader reader(path);
    const QImage decoded = reader.read();
    QVERIFY(!decoded.isNull());
    const QImage expected = decoded.convertToFormat(QImage::Format_RGB32)
                                .convertToFormat(QImage::Format_MonoLSB, {kWhite, kBlack}, Qt::ColorOnly);
    ComPictureModule m;
    QVERIFY(m.load(path));
    QCOMPARE(m.sourceImage().format(), QImage::Format_MonoLSB);
    QCOMPARE(m.sourceImage().colorTable(), (QVector<QRgb> {kWhite, kBlack}));
    QVERIFY(sameBlack(m.sourceImage(), expected));
}

void TestComPictureModule::scaleLimits_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0.19") << 0.19f << false;
    QTest::newRow("0.1901") << 0.1901f << true;
    QTest::newRow("0.2") << 0.2f << true;
    QTest::newRow("2.0") << 2.0f << true;
    QTest::newRow("2.0009") << 2.0009f << true;
    QTest::newRow("2.001") << 2.001f << false;
    QTest::newRow("1.0005 from 1.0") << 1.0005f << false;
    QTest::newRow("0.9995 from 1.0") << 0.9995f << false;
    QTest::newRow("1.002") << 1.002f << true;
    QTest::newRow("0") << 0.0f << false;
    QTest::newRow("-1") << -1.0f << false;
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << false;
}

void TestComPictureModule::scaleLimits()
{
    QFETCH(float, scale);
    QFETCH(bool, accepted);
    TestWorkDir wd;
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", pattern(100, 50))));
    m.clearChanged();

    m.setScale(scale);
    QCOMPARE(m.isChanged(), accepted);
    if (accepted) {
        QCOMPARE(m.scale(), scale);
        QCOMPARE(m.sWidth(), int(100.0f * scale));
        QCOMPARE(m.sHeight(), int(50.0f * scale));
        QCOMPARE(m.image().size(), QSize(m.sWidth(), m.sHeight()));
    } else {
        QCOMPARE(m.scale(), 1.0f);
        QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(100, 50));
    }
}

void TestComPictureModule::scaleTruncates()
{
    TestWorkDir wd;
    const QString path = saved(wd, "p.png", pattern(101, 51));

    ComPictureModule m;
    QVERIFY(m.load(path));
    m.setScale(0.5f);
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(50, 25));
    QCOMPARE(QSize(m.width(), m.height()), QSize(50, 25));

    // A scale chosen before loading applies to the loaded picture.
    ComPictureModule early;
    early.setScale(0.5f);
    QCOMPARE(QSize(early.sWidth(), early.sHeight()), QSize(0, 0));
    QVERIFY(early.load(path));
    QCOMPARE(QSize(early.sWidth(), early.sHeight()), QSize(50, 25));
}

void TestComPictureModule::sizeSettersNeedPicture()
{
    ComPictureModule m;
    m.setSWidth(40);
    m.setSHeight(30);
    QVERIFY(!m.isChanged());
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(0, 0));

    TestWorkDir wd;
    QVERIFY(m.load(saved(wd, "p.png", pattern(20, 10))));
    m.clearChanged();
    m.setSWidth(20);
    QVERIFY(!m.isChanged());
    m.setSWidth(57);
    QVERIFY(m.isChanged());
    m.setSHeight(3);
    QCOMPARE(QSize(m.width(), m.height()), QSize(57, 3));
    QCOMPARE(m.image().size(), QSize(57, 3));
    QCOMPARE(m.scale(), 1.0f);
}

void TestComPictureModule::quarterTurnSwapsSize()
{
    TestWorkDir wd;
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", pattern(20, 5))));
    m.setScale(2.0f);
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(40, 10));
    m.clearChanged();
    m.setDirec(90);
    QVERIFY(m.isChanged());
    QCOMPARE(QSize(m.width(), m.height()), QSize(10, 40));
    QCOMPARE(m.image().size(), QSize(10, 40));
    QCOMPARE(QSize(m.sWidth(), m.sHeight()), QSize(40, 10));
}

// Every change works from the kept source, so scaling down and back, or
// turning and turning back, gives the original pixels again.
void TestComPictureModule::rebuiltFromSource()
{
    TestWorkDir wd;
    const QImage picture = pattern(37, 23);
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", picture)));
    const QJsonObject stored = m.toJson(true);

    m.setScale(0.3f);
    m.setScale(1.0f);
    QVERIFY(sameBlack(m.image(), picture));

    m.setDirec(45);
    QVERIFY(m.width() > 37 && m.height() > 23);
    m.setDirec(0);
    QVERIFY(sameBlack(m.image(), picture));

    // Clockwise: picture pixel (x, y) lands at (h - 1 - y, x).
    m.setDirec(90);
    const QImage turned = m.image();
    QCOMPARE(turned.size(), QSize(23, 37));
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x)
            QCOMPARE(turned.pixel(22 - y, x) == kBlack, picture.pixel(x, y) == kBlack);
    }
    QCOMPARE(m.toJson(true).value("img"), stored.value("img"));
}

void TestComPictureModule::inverse()
{
    TestWorkDir wd;
    const QImage picture = pattern(12, 7);
    ComPictureModule m;
    QVERIFY(m.load(saved(wd, "p.png", picture)));
    const QJsonValue img = m.toJson(true).value("img");
    m.clearChanged();

    m.setInverse(false);
    QVERIFY(!m.isChanged());
    m.setInverse(true);
    QVERIFY(m.isChanged());
    const QImage shown = m.image();
    QCOMPARE(shown.format(), QImage::Format_MonoLSB);
    QCOMPARE(shown.colorTable(), (QVector<QRgb> { kBlack, kWhite }));
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 12; ++x)
            QCOMPARE(shown.pixel(x, y) == kBlack, picture.pixel(x, y) != kBlack);
    }
    QCOMPARE(m.toJson(true).value("img"), img);
    QCOMPARE(m.sourceImage().colorTable(), (QVector<QRgb> { kWhite, kBlack }));

    m.setInverse(false);
    QVERIFY(sameBlack(m.image(), picture));
}

void TestComPictureModule::thinPictureKeepsItsLines_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("fromFile"); // loaded from a PNG file, else read from a message's "img"
    QTest::addColumn<bool>("inverse");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<QSize>("shown");   // sWidth x sHeight
    QTest::addColumn<qint64>("black");  // black dots of the shown picture

    // The sizes the picture panel takes them at on a sheet 300 dots high
    // (6,400 wide for the last): each dot covers pixels of the line and of
    // the white beside it, and sampling takes the white.
    QTest::newRow("2 x 1200, black left column, at 25 %")
        << lines(2, 1200, QRect(0, 0, 1, 1200)) << true << false << 0 << QSize(1, 300) << qint64(300);
    QTest::newRow("5 x 1000, black column 2, at 30 %")
        << lines(5, 1000, QRect(2, 0, 1, 1000)) << true << false << 0 << QSize(2, 300) << qint64(600);
    QTest::newRow("3 x 400, black column 1, at 75 %")
        << lines(3, 400, QRect(1, 0, 1, 400)) << true << false << 0 << QSize(2, 300) << qint64(600);
    QTest::newRow("25601 x 2, black row 0, at 25 %")
        << lines(25601, 2, QRect(0, 0, 25601, 1)) << true << false << 0 << QSize(6400, 1) << qint64(6400);
    // Read from a message, the picture is kept with its most significant
    // bit first.
    QTest::newRow("2 x 1200 read from a message")
        << lines(2, 1200, QRect(0, 0, 1, 1200)) << false << false << 0 << QSize(1, 300) << qint64(300);
    // Black is what prints: with the colours exchanged, a white line.
    QTest::newRow("2 x 1200, white left column, colours exchanged")
        << lines(2, 1200, QRect(0, 0, 1, 1200), true) << true << true << 0 << QSize(1, 300) << qint64(300);
    QTest::newRow("2 x 1200, black left column, turned a quarter")
        << lines(2, 1200, QRect(0, 0, 1, 1200)) << true << false << 90 << QSize(1, 300) << qint64(300);
    // Two black pixels of a long strip: the dot over each of them.
    QImage two = lines(1200, 3, QRect(0, 1, 1, 1));
    two.setPixel(600, 1, 1);
    QTest::newRow("1200 x 3, two black pixels, at 12 x 1")
        << two << true << false << 0 << QSize(12, 1) << qint64(2);
}

// A thin picture that sampling would draw without any of its black is drawn
// with each dot black where any pixel of the area it covers is: its lines
// stay, in every place the element's picture is drawn.
void TestComPictureModule::thinPictureKeepsItsLines()
{
    QFETCH(QImage, picture);
    QFETCH(bool, fromFile);
    QFETCH(bool, inverse);
    QFETCH(int, degrees);
    QFETCH(QSize, shown);
    QFETCH(qint64, black);

    TestWorkDir wd;
    ComPictureModule m;
    if (fromFile)
        QVERIFY(m.load(saved(wd, "thin.png", picture)));
    else
        m.fromJson(QJsonObject {{"img", ComPictureModule::encodeImg(picture)}});
    QCOMPARE(m.sourceImage().size(), picture.size());
    m.setSWidth(shown.width());
    m.setSHeight(shown.height());
    m.setInverse(inverse);
    m.setDirec(degrees);
    // Sampled, none of its black shows.
    QCOMPARE(blackDots(sampled(m)), qint64(0));

    const QImage image = m.image();
    QCOMPARE(image.size(), degrees == 90 ? shown.transposed() : shown);
    QCOMPARE(blackDots(image), black);
    QCOMPARE(image.format(), m.sourceImage().format());
    // Only black and white, as the picture is.
    QCOMPARE(image.colorTable(), inverse ? (QVector<QRgb> {kBlack, kWhite}) : (QVector<QRgb> {kWhite, kBlack}));
    QCOMPARE(QSize(m.width(), m.height()), image.size());
}

void TestComPictureModule::sampledPicturesDrawnAsBefore_data()
{
    QTest::addColumn<QList<QImage>>("pictures");

    const QList<int> sides {1, 2, 3, 5, 7, 8, 9, 16, 31, 64, 101};
    QList<QImage> patterns;
    QList<QImage> columns;
    QList<QImage> dots;
    for (int w : sides) {
        for (int h : sides) {
            patterns.append(pattern(w, h));
            columns.append(lines(w, h, QRect(w / 2, 0, 1, h)));
            columns.append(lines(w, h, QRect(0, h - 1, w, 1)));
            // A few black pixels strewn, the same at every run.
            QImage few = lines(w, h, QRect());
            quint32 seed = quint32(w * 131 + h);
            for (int i = 0; i < 3; ++i) {
                seed = seed * 1103515245u + 12345u;
                few.setPixel(int((seed >> 8) % quint32(w)), int((seed >> 20) % quint32(h)), 1);
            }
            dots.append(few);
        }
    }
    QTest::newRow("patterns") << patterns;
    QTest::newRow("a line") << columns;
    QTest::newRow("a few dots") << dots;
    // Where a thick part keeps some black, a thin line beside it that
    // sampling loses stays lost: the picture is drawn as sampled.
    QImage thickAndThin = lines(40, 400, QRect(0, 0, 20, 400));
    for (int y = 0; y < 400; ++y)
        thickAndThin.setPixel(21, y, 1);
    QTest::newRow("a thick part and a thin line") << QList<QImage> {thickAndThin};
}

// Every picture whose sampled shown picture keeps some of its black, at
// any size, scaled down or up, with the colours exchanged or not, is drawn
// exactly as sampling draws it; only one that sampling draws without any
// of its black is drawn otherwise, and then with black.
void TestComPictureModule::sampledPicturesDrawnAsBefore()
{
    QFETCH(QList<QImage>, pictures);

    int same = 0;
    int kept = 0;
    for (const QImage &picture : pictures) {
        ComPictureModule m;
        m.fromJson(QJsonObject {{"img", ComPictureModule::encodeImg(picture)}});
        QCOMPARE(m.sourceImage().size(), picture.size());
        const int w = picture.width();
        const int h = picture.height();
        const QList<QSize> shownSizes {{1, 1}, {w, h}, {std::max(1, w / 3), std::max(1, h / 4)},
                                      {std::max(1, w / 2), h * 2}, {w * 2, std::max(1, h / 5)}, {3, 7}};
        for (bool inverse : {false, true}) {
            m.setInverse(inverse);
            for (const QSize &size : shownSizes) {
                m.setSWidth(size.width());
                m.setSHeight(size.height());
                const QImage before = sampled(m);
                const QImage now = m.image();
                const QString what = QStringLiteral("%1 x %2 at %3 x %4%5")
                                         .arg(w)
                                         .arg(h)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(inverse ? QStringLiteral(", inverse") : QString());
                if (blackDots(before) > 0) {
                    QVERIFY2(sameDots(now, before), qPrintable(what));
                    ++same;
                } else {
                    // Black where the picture has black to print (its white
                    // with the colours exchanged), else as sampled.
                    const qint64 printed =
                        inverse ? qint64(w) * h - blackDots(picture) : blackDots(picture);
                    QCOMPARE(now.size(), size);
                    if (printed > 0)
                        QVERIFY2(blackDots(now) > 0, qPrintable(what));
                    else
                        QVERIFY2(sameDots(now, before), qPrintable(what));
                    ++kept;
                }
            }
        }
    }
    // Both kinds occur in each family.
    QVERIFY(same > 0);
    QVERIFY(kept > 0 || pictures.size() == 1);
}

MARKHOST_TEST_MAIN(TestComPictureModule)
#include "tst_compicturemodule.moc"
