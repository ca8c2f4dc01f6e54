// The judging of a picture file from outside before it is decoded: the
// largest honest picture of each format passes and decodes, and every file
// that would cost more than its pixels allow (too many bytes, pixels,
// images, scans, or a compressed stream inflating past its rows) is refused
// with the verdict that says why, whatever it announces. What passes
// reaches the decoder without its metadata (text, comments, profiles,
// repeats), to the same pixels and dots per metre as the whole file.
#include "PictureBytes.h"
#include "TestMain.h"

#include "message/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

using Verdict = PictureFile::Verdict;
using Format = PictureFile::Format;
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(PictureFile::Formats)

namespace {

using namespace PictureBytes;

constexpr PictureFile::Formats kAll = PictureFile::StartFormats | PictureFile::ElementFormats;

// The inflated bytes of a PNG's IDAT chunks, all of them in order.
QByteArray inflatedImageData(const QByteArray &png)
{
    QByteArray stream;
    for (int at = 8; at + 8 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == "IDAT")
            stream += png.mid(at + 8, length);
        at += 12 + length;
    }
    // qUncompress wants the length first; a generous one is enough.
    QByteArray sized(4, Qt::Uninitialized);
    qToBigEndian<quint32>(64u << 20, sized.data());
    return qUncompress(sized + stream);
}

// Whether the zlib stream fed to it has ended.
class ZlibEnd
{
public:
    ZlibEnd() { inflateInit(&m_stream); }
    ~ZlibEnd() { inflateEnd(&m_stream); }
    ZlibEnd(const ZlibEnd &) = delete;
    ZlibEnd &operator=(const ZlibEnd &) = delete;

    bool ended() const { return m_ended; }
    void feed(const char *data, int size)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_stream.avail_in = uInt(size);
        int rc = Z_OK;
        while (rc == Z_OK && m_stream.avail_in > 0) {
            m_stream.next_out = reinterpret_cast<Bytef *>(m_out);
            m_stream.avail_out = sizeof m_out;
            rc = inflate(&m_stream, Z_NO_FLUSH);
        }
        m_ended = rc == Z_STREAM_END;
    }

private:
    z_stream m_stream {};
    char m_out[64 * 1024];
    bool m_ended = false;
};

// What a decoder handed this stream reads besides what draws the pixels:
// of a PNG stream (also each of an icon's) every chunk but IHDR, a PLTE
// before the image data, IDAT up to the end of its compressed stream, IEND
// and one tRNS (none for a 16-bit RGB picture, whose key colour the decoder
// draws the picture wrong for) and one pHYs; of a JPEG, up to its first scan, every comment
// and application segment but one JFIF and one Adobe head of at most 14
// bytes. A BMP holds none the decoder reads.
QStringList metadataIn(const QByteArray &stream)
{
    QStringList found;
    if (stream.startsWith("\x89PNG")) {
        QStringList seen;
        // A 16-bit RGB picture's key colour counts as seen.
        if (stream.mid(24, 2) == QByteArray::fromHex("1002"))
            seen << "tRNS";
        ZlibEnd imageData;
        for (int at = 8; at + 8 <= stream.size();) {
            const int length = int(qFromBigEndian<quint32>(stream.constData() + at));
            const QString type = QString::fromLatin1(stream.mid(at + 4, 4));
            const bool pixels = QStringList({"IHDR", "IEND"}).contains(type)
                || (type == "PLTE" && !seen.contains("IDAT")) || (type == "IDAT" && !imageData.ended())
                || (QStringList({"tRNS", "pHYs"}).contains(type) && !seen.contains(type));
            if (!pixels)
                found << type;
            if (type == "IDAT")
                imageData.feed(stream.constData() + at + 8, length);
            seen << type;
            if (type == "IEND")
                break;
            at += 12 + length;
        }
    } else if (stream.startsWith("\xff\xd8")) {
        QList<int> seen;
        for (int at = 2; at + 4 <= stream.size() && quint8(stream.at(at)) == 0xff;) {
            const int marker = quint8(stream.at(at + 1));
            if (marker == 0xda || marker == 0xd9)
                break;
            const int length = qFromBigEndian<quint16>(stream.constData() + at + 2);
            const bool head = (marker == 0xe0 || marker == 0xee) && length <= 2 + 14 && !seen.contains(marker);
            if ((marker == 0xfe || (marker >= 0xe0 && marker <= 0xef)) && !head)
                found << QString::number(marker, 16);
            seen << marker;
            at += 2 + length;
        }
    } else if (stream.startsWith(QByteArray("\0\0\1\0", 4))) {
        const int count = qFromLittleEndian<quint16>(stream.constData() + 4);
        for (int i = 0; i < count; ++i) {
            const char *entry = stream.constData() + 6 + 16 * i;
            found += metadataIn(stream.mid(int(qFromLittleEndian<quint32>(entry + 12)),
                                           int(qFromLittleEndian<quint32>(entry + 8))));
        }
    }
    return found;
}

// Every image the reader holds, from its first, up to the first it cannot
// read.
QList<QImage> imagesOf(QImageReader &reader)
{
    QList<QImage> images;
    const int count = qMax(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        QImage image;
        if ((i > 0 && !reader.jumpToImage(i)) || !reader.read(&image))
            break;
        images << image;
    }
    return images;
}

QImage decoded(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

qint64 rowsOf(const QByteArray &png)
{
    return PictureFile::pngImageDataBytes(qFromBigEndian<quint32>(png.constData() + 16),
                                          qFromBigEndian<quint32>(png.constData() + 20), quint8(png.at(24)),
                                          quint8(png.at(25)), png.at(28) == 1);
}

} // namespace

class TestPictureFile : public QObject
{
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void sixteenBitRgbWithKeyReadWhole();
    void pngRowsAsEncodersWriteThem_data();
    void pngRowsAsEncodersWriteThem();
    void pngRowsInterlaced_data();
    void pngRowsInterlaced();
    void readFromDisk_data();
    void readFromDisk();
};

void TestPictureFile::judge_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PictureFile::Formats>("formats");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QSize>("decoded");   // of the first image, for Read
    QTest::addColumn<QString>("warning"); // what the decoder warns of, as a pattern; empty: nothing
    // A file whose images the decoder reads to the same pixels and dots per
    // metre as this one's; empty: none to compare with.
    QTest::addColumn<QByteArray>("pixelsOf");
    const auto add = [](const char *name, const QByteArray &bytes, PictureFile::Formats formats, Verdict verdict,
                        const QSize &decoded = QSize(), const QString &warning = QString(),
                        const QByteArray &pixelsOf = QByteArray()) {
        QTest::newRow(name) << bytes << formats << verdict << decoded << warning << pixelsOf;
    };

    const PictureFile::Formats start = PictureFile::StartFormats;
    const PictureFile::Formats element = PictureFile::ElementFormats;
    const qint64 slack = PictureFile::PngDataSlack;

    // The largest honest file of each format, at the most pixels allowed
    // (the PNG in the usual encoder's image data chunks of 8 KiB: 1,200).
    const QByteArray png16 = encoded(noise(QImage::Format_RGBA64), "PNG");
    QVERIFY2(png16.size() > 9800000, qPrintable(QString::number(png16.size())));
    add("PNG 1280 x 960, 16-bit RGBA noise", png16, kAll, Verdict::Read, QSize(1280, 960));
    add("BMP 1280 x 960, 32-bit", encoded(noise(QImage::Format_ARGB32), "BMP"), kAll, Verdict::Read,
        QSize(1280, 960));
    add("JPEG 1280 x 960, noise at the best quality", encoded(noise(QImage::Format_RGB32), "JPG", 100), element,
        Verdict::Read, QSize(1280, 960));
    // 18 x 256 x 256 = 1,179,648 pixels; one more is over 1,228,800.
    QList<QByteArray> bitmaps;
    for (int i = 0; i < 18; ++i)
        bitmaps << iconBitmap(256, 256, 256, 256);
    add("ICO of 18 bitmaps 256 x 256", iconFile(bitmaps), start, Verdict::Read, QSize(256, 256));
    add("ICO of 19 bitmaps 256 x 256", iconFile(bitmaps << iconBitmap(256, 256, 256, 256)), start,
        Verdict::TooLarge);
    add("ICO of a PNG stream of 1280 x 960", iconFile({plainPng(1280, 960)}), start, Verdict::Read, QSize(1280, 960));
    QImage drop(64, 64, QImage::Format_ARGB32);
    drop.fill(Qt::darkBlue);
    add("ICO as the build draws it", encoded(drop, "ICO"), start, Verdict::Read, QSize(64, 64));

    // A stream that inflates past its rows: the header's size says nothing
    // of it. 1 x 1 in 8-bit RGB has one row of 1 + 3 bytes.
    add("PNG 1 x 1 inflating to its row and the slack", inflatingPng(1, 1, 4 + slack), kAll, Verdict::Read,
        QSize(1, 1), QStringLiteral("Too much image data"));
    add("PNG 1 x 1 inflating one byte more", inflatingPng(1, 1, 4 + slack + 1), kAll, Verdict::TooMuchData);
    add("PNG 1280 x 960 inflating one byte more", inflatingPng(1280, 960, 960 * (1 + 1280 * 3) + slack + 1), kAll,
        Verdict::TooMuchData);
    add("icon holding a PNG inflating one byte more", iconFile({plainPng(16, 16), inflatingPng(1, 1, 4 + slack + 1)}),
        start, Verdict::TooMuchData);

    // Metadata the decoder would read, inflate and keep beside the pixels
    // is left out: the pixels read as those of the file without it.
    // Ten compressed texts of 7.9 MB in 78 KB took 5 s and 430 MB; 999 of
    // them exhausted the memory.
    const QByteArray onePixel = png(1, 1, 8, 2, QByteArray("\0\xff\xff\xff", 4));
    const QByteArray text79 = zTxtChunk("Comment", 7900000);
    add("PNG 1 x 1 carrying ten zTXt chunks of 7.9 MB", withChunksAfterHead(onePixel, text79.repeated(10)), kAll,
        Verdict::Read, QSize(1, 1), QString(), onePixel);
    add("PNG 1 x 1 carrying 999 zTXt chunks of 7.9 MB", withChunksAfterHead(onePixel, text79.repeated(999)), kAll,
        Verdict::Read, QSize(1, 1), QString(), onePixel);
    // The decoder warned of each repeat, 800,000 of them in a file.
    const QByteArray dpi300 = pngChunk("pHYs", QByteArray::fromHex("00002e2300002e2301"));
    add("PNG 1 x 1 at 300 dpi saying so 100,000 times", withChunksAfterHead(onePixel, dpi300.repeated(100000)),
        kAll, Verdict::Read, QSize(1, 1), QString(), withChunksAfterHead(onePixel, dpi300));
    add("PNG 1 x 1 followed by 100,000 IDAT chunks past its stream",
        png(1, 1, 8, 2, QByteArray("\0\xff\xff\xff", 4), false, pngChunk("IDAT", QByteArray()).repeated(100000)), kAll,
        Verdict::Read, QSize(1, 1), QString(), onePixel);
    add("PNG 1 x 1 followed by 100,000 PLTE chunks",
        png(1, 1, 8, 2, QByteArray("\0\xff\xff\xff", 4), false, pngChunk("PLTE", QByteArray(3, '\0')).repeated(100000)),
        kAll, Verdict::Read, QSize(1, 1), QString(), onePixel);
    const QByteArray picture = encoded(noise(QImage::Format_RGB32, 200, 100), "PNG");
    const int textBytes = int(PictureFile::MaxBytes) - 1 - picture.size() - 12;
    const QByteArray text = pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(textBytes - 8, 'x'));
    add("PNG 200 x 100 padded to 16 MiB by one tEXt chunk", withChunksAfterHead(picture, text), kAll, Verdict::Read,
        QSize(200, 100), QString(), picture);
    const QByteArray smallTexted = withChunksAfterHead(plainPng(16, 16), zTxtChunk("Comment", 1 << 20));
    add("icon holding PNG streams carrying compressed text",
        iconFile({plainPng(32, 32), smallTexted, iconBitmap(24, 24, 24, 24), smallTexted}, {32, 16, 24, 16}), start,
        Verdict::Read, QSize(32, 32), QString(),
        iconFile({plainPng(32, 32), plainPng(16, 16), iconBitmap(24, 24, 24, 24), plainPng(16, 16)}, {32, 16, 24, 16}));
    // An honest icon stores each image apart; two entries naming one
    // stream of 9 MB would have it walked, and decoded, twice.
    QByteArray nineTwice = iconFile({paddedPng(plainPng(16, 16), 9 << 20), plainPng(16, 16)});
    nineTwice.replace(6 + 16 + 8, 8, nineTwice.mid(6 + 8, 8));
    add("icon naming one PNG stream of 9 MB twice", nineTwice, start, Verdict::TooMuchData);

    // A JPEG's comments and other applications' segments: Qt joins every
    // comment into the image's text (100,000 empty ones in 400 KB took
    // 13 s) and reads an EXIF block for an orientation it does not apply.
    const QByteArray photo = encoded(noise(QImage::Format_RGB32, 200, 100), "JPG");
    const int segments = int((PictureFile::MaxBytes - photo.size() - 100) / (65533 + 4));
    const QByteArray comment = jpegSegment(0xfe, QByteArray(65533, 'x'));
    const QByteArray exifBlock = jpegSegment(0xe1, "Exif" + QByteArray(2, '\0') + QByteArray(65527, 'x'));
    const QByteArray otherApplication = jpegSegment(0xef, QByteArray(65533, 'x'));
    add("JPEG padded to 16 MiB by comments", withSegmentsAfterStart(photo, comment.repeated(segments)), element,
        Verdict::Read, QSize(200, 100), QString(), photo);
    add("JPEG padded to 16 MiB by EXIF segments", withSegmentsAfterStart(photo, exifBlock.repeated(segments)), element,
        Verdict::Read, QSize(200, 100), QString(), photo);
    add("JPEG padded to 16 MiB by APP15 segments", withSegmentsAfterStart(photo, otherApplication.repeated(segments)),
        element, Verdict::Read, QSize(200, 100), QString(), photo);
    const QByteArray emptyComments = jpegSegment(0xfe, QByteArray()).repeated(100000);
    add("JPEG of 100,000 empty comments", withSegmentsAfterStart(photo, emptyComments), element, Verdict::Read,
        QSize(200, 100), QString(), photo);
    // What is kept draws as the whole file does. An orientation of 90
    // degrees, which the picture is not turned by, read as it is stored.
    const QByteArray turned = QByteArray::fromHex("4d4d002a00000008" "0001" "011200030000000100060000" "00000000");
    const QByteArray exif = withSegmentsAfterStart(photo, jpegSegment(0xe1, "Exif" + QByteArray(2, '\0') + turned));
    add("JPEG turned by its EXIF orientation", exif, element, Verdict::Read, QSize(200, 100), QString(), exif);
    // Qt writes a JFIF head of 14 bytes first: here at 300 dpi, followed by
    // a thumbnail of 2 x 2 that the head announces.
    QVERIFY(photo.mid(2, 4) == QByteArray::fromHex("ffe00010"));
    const QByteArray jfif =
        jpegSegment(0xe0, "JFIF" + QByteArray::fromHex("00010201012c012c0202") + QByteArray(12, '\x40'));
    const QByteArray thumbnail = photo.left(2) + jfif + photo.mid(20);
    add("JPEG at 300 dpi by its JFIF head, with a thumbnail", thumbnail, element, Verdict::Read, QSize(200, 100),
        QString(), thumbnail);
    // Without a JFIF head, an Adobe head's transform 0 says the samples are
    // RGB, not YCbCr; the colour-space part of the segment is followed by
    // more bytes of other kinds.
    const QByteArray rgb = photo.left(2)
        + jpegSegment(0xee, "Adobe" + QByteArray::fromHex("0064000000000000") + QByteArray(100, 'x')) + photo.mid(20);
    QVERIFY(decoded(rgb) != decoded(photo));
    add("JPEG in RGB by its Adobe head", rgb, element, Verdict::Read, QSize(200, 100), QString(), rgb);

    // 16-bit pictures with a key colour (tRNS). The decoder drew an RGB
    // one squeezed into the left three quarters of its width, the right
    // quarter black: it reads as the same picture without its key. Grey
    // keeps its key, and alpha channels read as they are.
    QFile keyed(qEnvironmentVariable("MARKHOST_TEST_DATA") + "/pictures/rgb16-key-colour.png");
    QVERIFY(keyed.open(QIODevice::ReadOnly));
    const QByteArray rgb16Keyed = keyed.readAll();
    add("PNG 16-bit RGB with a key colour", rgb16Keyed, kAll, Verdict::Read, QSize(128, 64), QString(),
        withoutChunks(rgb16Keyed, "tRNS"));
    const QByteArray rgb16Small = sixteenBitPng(2, 8, 4, true);
    add("PNG 16-bit RGB of 8 x 4 with a key colour", rgb16Small, kAll, Verdict::Read, QSize(8, 4), QString(),
        withoutChunks(rgb16Small, "tRNS"));
    add("icon holding a 16-bit RGB PNG with a key colour", iconFile({rgb16Keyed}, {128}), start, Verdict::Read,
        QSize(128, 64), QString(), iconFile({withoutChunks(rgb16Keyed, "tRNS")}, {128}));
    add("PNG 16-bit grey with a key grey", sixteenBitPng(0, 8, 4, true), kAll, Verdict::Read, QSize(8, 4), QString(),
        sixteenBitPng(0, 8, 4, true));
    add("PNG 16-bit grey and alpha", sixteenBitPng(4, 8, 4, false), kAll, Verdict::Read, QSize(8, 4), QString(),
        sixteenBitPng(4, 8, 4, false));
    add("PNG 16-bit RGBA", sixteenBitPng(6, 8, 4, false), kAll, Verdict::Read, QSize(8, 4), QString(),
        sixteenBitPng(6, 8, 4, false));
    const QByteArray rgb8Keyed = withChunksAfterHead(png(2, 1, 8, 2, QByteArray::fromHex("00" "102030" "ffeedd")),
                                                     pngChunk("tRNS", QByteArray::fromHex("001000200030")));
    add("PNG 8-bit RGB with a key colour", rgb8Keyed, kAll, Verdict::Read, QSize(2, 1), QString(), rgb8Keyed);
    const QByteArray paletteKeyed = withChunksAfterHead(
        png(2, 1, 8, 3, QByteArray::fromHex("00" "0001")),
        pngChunk("PLTE", QByteArray::fromHex("102030" "ffeedd")) + pngChunk("tRNS", QByteArray::fromHex("00")));
    add("PNG palette with a transparent entry", paletteKeyed, kAll, Verdict::Read, QSize(2, 1), QString(),
        paletteKeyed);

    // Pixels, by the size the decoder will make.
    add("PNG 1281 x 960", png(1281, 960, 1, 0, QByteArray()), kAll, Verdict::TooLarge);
    add("PNG 4294967295 x 4294967295", png(0xffffffffu, 0xffffffffu, 1, 0, QByteArray()), kAll, Verdict::TooLarge);
    add("BMP 1281 x 960", bitmapHead(1281, 960), kAll, Verdict::TooLarge);
    add("BMP 1280 x 961 top down", bitmapHead(1280, -961), kAll, Verdict::TooLarge);
    add("JPEG 1281 x 960", jpegOfScans(1281, 960, 1), kAll, Verdict::TooLarge);
    add("icon listing 16 x 16 whose bitmap says 20000 x 20000", iconFile({iconBitmap(20000, 20000, 16, 16)}, {16}),
        start, Verdict::Read, QSize(16, 16));
    // Listed as 0, a side is what the bitmap's own head says.
    add("icon listing 256 x 256 whose bitmap says 20000 x 20000", iconFile({iconBitmap(20000, 20000, 16, 16)}), start,
        Verdict::TooLarge);
    // Every image of an icon is decoded, also where the list names one
    // image's bytes twice.
    add("icon of a PNG stream of 1280 x 960 and one of 16 x 16", iconFile({plainPng(1280, 960), plainPng(16, 16)}),
        start, Verdict::TooLarge);
    QByteArray twice = iconFile({plainPng(1000, 700), plainPng(1000, 700)});
    twice.replace(6 + 16 + 12, 4, twice.mid(6 + 12, 4));
    add("icon naming one PNG stream of 1000 x 700 twice", twice, start, Verdict::TooLarge);

    // Images and scans.
    QList<QByteArray> small;
    for (int i = 0; i <= PictureFile::MaxIconImages; ++i)
        small << plainPng(16, 16);
    add("icon of 49 images", iconFile(small), start, Verdict::TooManyImages);
    add("JPEG of the most scans allowed", jpegOfScans(64, 48, PictureFile::MaxJpegScans), element, Verdict::Read,
        QSize(64, 48));
    add("JPEG of one scan more", jpegOfScans(64, 48, PictureFile::MaxJpegScans + 1), element, Verdict::TooMuchData);

    // Pieces the decoder reads one by one, each at a cost of its own however
    // few bytes it holds: a PNG of 1280 x 960 whose image data came in 1.2
    // million one-byte chunks held the window a quarter of a second, a JPEG
    // of 2.8 million restart-interval segments a tenth. Counted, not
    // measured in bytes: the files here are small.
    const QByteArray grey = greyPng(16, 16); // IHDR, IDAT, IEND
    add("PNG in the most chunks allowed", pngInChunks(grey, PictureFile::MaxPngChunks - 2), kAll, Verdict::Read,
        QSize(16, 16), QString(), grey);
    add("PNG in one chunk more", pngInChunks(grey, PictureFile::MaxPngChunks - 1), kAll, Verdict::TooMuchData);
    // Chunks the decoder is not handed are not counted: 100,000 above.
    const QByteArray shortText = pngChunk("tEXt", QByteArray("Comment\0x", 9));
    add("PNG in the most chunks allowed and a text",
        withChunksAfterHead(pngInChunks(grey, PictureFile::MaxPngChunks - 2), shortText), kAll, Verdict::Read,
        QSize(16, 16), QString(), grey);
    // The icon's streams together: two of half the chunks, then one more.
    const int half = PictureFile::MaxPngChunks / 2;
    add("icon of PNG streams in the most chunks allowed together",
        iconFile({pngInChunks(grey, half - 2), pngInChunks(grey, half - 2)}, {16, 16}), start, Verdict::Read,
        QSize(16, 16), QString(), iconFile({grey, grey}, {16, 16}));
    add("icon of PNG streams in one chunk more together",
        iconFile({pngInChunks(grey, half - 2), pngInChunks(grey, half - 1)}, {16, 16}), start, Verdict::TooMuchData);
    // A JPEG of one scan has five segments: a table, the frame, two tables
    // and the scan's head. Restart intervals of 0 restart nothing.
    const QByteArray scan = jpegOfScans(64, 48, 1);
    const QByteArray interval = jpegSegment(0xdd, QByteArray(2, '\0'));
    add("JPEG of the most segments allowed",
        withSegmentsAfterStart(scan, interval.repeated(PictureFile::MaxJpegSegments - 5)), element, Verdict::Read,
        QSize(64, 48), QString(), scan);
    add("JPEG of one segment more", withSegmentsAfterStart(scan, interval.repeated(PictureFile::MaxJpegSegments - 4)),
        element, Verdict::TooMuchData);
    // Comments and other applications' segments are left out, uncounted.
    add("JPEG of the most segments allowed and comments",
        withSegmentsAfterStart(scan, interval.repeated(PictureFile::MaxJpegSegments - 5)
                                         + jpegSegment(0xfe, QByteArray()).repeated(10)),
        element, Verdict::Read, QSize(64, 48), QString(), scan);
    add("JPEG of the most restart markers allowed", withRestartMarkersAtEnd(scan, PictureFile::MaxJpegRestarts),
        element, Verdict::Read, QSize(64, 48), QString(), scan);
    add("JPEG of one restart marker more", withRestartMarkersAtEnd(scan, PictureFile::MaxJpegRestarts + 1), element,
        Verdict::TooMuchData);
    // The most restarts an encoder writes: one after each block, in each
    // of ten scans of 1280 x 960 (191,990).
    add("JPEG 1280 x 960 of ten scans restarting after each block",
        jpegOfScans(1280, 960, 10, Restarts::EachBlock), element, Verdict::Read, QSize(1280, 960));

    // Formats, by the first bytes only.
    add("SVG", QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)"), kAll,
        Verdict::WrongFormat);
    // One 1 x 1 frame: a header, a screen, an image and its data.
    add("GIF", QByteArray::fromHex("474946383961" "01000100000000" "2c000000000100010000" "0202440100" "3b"), kAll,
        Verdict::WrongFormat);
    QByteArray cursor = iconFile({plainPng(16, 16)});
    cursor[2] = 2;
    add("cursor", cursor, kAll, Verdict::WrongFormat);
    add("text", QByteArray("picture"), kAll, Verdict::WrongFormat);
    add("empty", QByteArray(""), kAll, Verdict::WrongFormat);
    add("JPEG where the start's formats are allowed", encoded(drop, "JPG"), start, Verdict::WrongFormat);
    add("ICO where an element's formats are allowed", encoded(drop, "ICO"), element, Verdict::WrongFormat);

    // Heads the decoder refuses too.
    add("PNG not opening with its IHDR", QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IEND", ""), kAll,
        Verdict::Damaged);
    add("PNG of bit depth 3", png(4, 4, 3, 0, QByteArray(8, '\0')), kAll, Verdict::Damaged);
    QByteArray noImage = iconFile({plainPng(16, 16)});
    noImage[4] = 0;
    add("icon listing no image", noImage, start, Verdict::Damaged);
    add("icon whose list is cut short", iconFile({plainPng(16, 16)}).left(6 + 8), start, Verdict::Damaged);
}

void TestPictureFile::judge()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PictureFile::Formats, formats);
    QFETCH(Verdict, verdict);
    QFETCH(QSize, decoded);
    QFETCH(QString, warning);
    QFETCH(QByteArray, pixelsOf);

    PictureFile file(formats);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(file.judge(bytes), verdict);
    QCOMPARE(file.verdict(), verdict);
    QCOMPARE(file.bytes(), bytes);
    // Before anything is decoded: the decoder is handed no metadata (999
    // compressed texts would exhaust the memory).
    if (verdict == Verdict::Read) {
        const auto *stream = qobject_cast<QBuffer *>(file.reader().device());
        QVERIFY(stream);
        QCOMPARE(metadataIn(stream->data()), QStringList());
    }
    // What passes decodes, in the format it was judged in; a refused file
    // leaves nothing to decode.
    const QList<QImage> images = imagesOf(file.reader());
    QCOMPARE(!images.isEmpty(), verdict == Verdict::Read);
    QCOMPARE(images.value(0).size(), decoded.isValid() ? decoded : QSize(0, 0));
    if (!pixelsOf.isEmpty()) {
        QBuffer buffer(&pixelsOf);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QImageReader plain(&buffer);
        const QList<QImage> expected = imagesOf(plain);
        QCOMPARE(images.size(), expected.size());
        for (int i = 0; i < images.size(); ++i) {
            QCOMPARE(images.at(i), expected.at(i));
            QCOMPARE(images.at(i).dotsPerMeterX(), expected.at(i).dotsPerMeterX());
            QCOMPARE(images.at(i).dotsPerMeterY(), expected.at(i).dotsPerMeterY());
        }
    }
}

// A 16-bit RGB picture with a key colour reads whole: each half of each
// row in its own colour, to the last pixel, none of them transparent.
void TestPictureFile::sixteenBitRgbWithKeyReadWhole()
{
    PictureFile file(PictureFile::ElementFormats);
    QCOMPARE(file.judge(sixteenBitPng(2, 8, 4, true)), Verdict::Read);
    QImage image;
    QVERIFY(file.reader().read(&image));
    QCOMPARE(image.size(), QSize(8, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            QCOMPARE(image.pixel(x, y), x < 4 ? qRgb(0x11, 0x22, 0x33) : qRgb(0xff, 0x80, 0xfe));
    }
}

void TestPictureFile::pngRowsAsEncodersWriteThem_data()
{
    QTest::addColumn<QImage>("image");
    // Odd widths: the last byte of a row is part filled.
    QImage mono(13, 7, QImage::Format_Mono);
    mono.fill(1);
    QTest::newRow("1-bit grey") << mono;
    QImage indexed(13, 7, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200), qRgb(9, 9, 9)});
    indexed.fill(3);
    QTest::newRow("palette") << indexed;
    QTest::newRow("8-bit grey") << noise(QImage::Format_Grayscale8, 13, 7);
    QTest::newRow("16-bit grey") << noise(QImage::Format_Grayscale16, 13, 7);
    QTest::newRow("8-bit RGB") << noise(QImage::Format_RGB32, 13, 7);
    QTest::newRow("8-bit RGBA") << noise(QImage::Format_ARGB32, 13, 7);
    QTest::newRow("16-bit RGBA") << noise(QImage::Format_RGBA64, 13, 7);
}

// An honest PNG's image data inflate to exactly the rows its IHDR needs, as
// the image library writes them, in every bit depth and colour type: the
// bound refuses no picture an encoder made.
void TestPictureFile::pngRowsAsEncodersWriteThem()
{
    QFETCH(QImage, image);
    const QByteArray file = encoded(image, "PNG");
    QVERIFY(!file.isEmpty());
    QCOMPARE(qint64(inflatedImageData(file).size()), rowsOf(file));
}

void TestPictureFile::pngRowsInterlaced_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("rows");
    // 8-bit RGB, 3 bytes a pixel. The seven passes of 8 x 8: 1 x 1, 1 x 1,
    // 2 x 1, 2 x 2, 4 x 2, 4 x 4, 8 x 4 pixels, one filter byte a row.
    QTest::newRow("8 x 8") << 8 << 8 << qint64(4 + 4 + 7 + 2 * 7 + 2 * 13 + 4 * 13 + 4 * 25);
    // Only the first pass has a pixel.
    QTest::newRow("1 x 1") << 1 << 1 << qint64(4);
    // 3 x 2: passes 1 (1 x 1), 4 (1 x 1: column 2, row 0), 6 (1 x 1:
    // column 1, row 0), 7 (3 x 1: row 1).
    QTest::newRow("3 x 2") << 3 << 2 << qint64(4 + 4 + 4 + 10);
}

// An interlaced PNG's rows are those of its seven passes: a picture whose
// data are exactly those decodes whole, and one byte past the slack is
// refused.
void TestPictureFile::pngRowsInterlaced()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, rows);
    QCOMPARE(PictureFile::pngImageDataBytes(width, height, 8, 2, true), rows);

    // Every row filtered by nothing, every pixel black.
    PictureFile file(kAll);
    QCOMPARE(file.judge(png(width, height, 8, 2, QByteArray(int(rows), '\0'), true)), Verdict::Read);
    QImage image;
    QVERIFY(file.reader().read(&image));
    QCOMPARE(image.size(), QSize(width, height));
    QCOMPARE(image.pixel(width - 1, height - 1), qRgb(0, 0, 0));
    // One byte fewer is not a whole picture.
    QCOMPARE(file.judge(png(width, height, 8, 2, QByteArray(int(rows - 1), '\0'), true)), Verdict::Read);
    QVERIFY(!file.reader().read(&image));
    QCOMPARE(file.judge(png(width, height, 8, 2, QByteArray(int(rows + PictureFile::PngDataSlack + 1), '\0'), true)),
             Verdict::TooMuchData);
}

void TestPictureFile::readFromDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("missing") << "missing" << Verdict::Unreadable;
    QTest::newRow("folder") << "folder" << Verdict::Unreadable;
    // Opening a pipe for reading would wait for a writer for good.
    QTest::newRow("pipe") << "pipe" << Verdict::Unreadable;
    QTest::newRow("PNG of the most bytes allowed") << "at the bound" << Verdict::Read;
    // Sparse: costs no disk.
    QTest::newRow("PNG of one byte more") << "over the bound" << Verdict::TooManyBytes;
    QTest::newRow("link to a PNG") << "link" << Verdict::Read;
}

void TestPictureFile::readFromDisk()
{
    QFETCH(QString, kind);
    QFETCH(Verdict, verdict);
    TestWorkDir wd;
    const QString path = wd.filePath(QStringLiteral("picture"));
    const QByteArray picture = plainPng(20, 10);
    if (kind == "folder") {
        QVERIFY(wd.mkpath(QStringLiteral("picture")));
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "at the bound") {
        QVERIFY(wd.writeFile(QStringLiteral("picture"), paddedPng(picture, int(PictureFile::MaxBytes))));
    } else if (kind == "over the bound") {
        QVERIFY(wd.writeFile(QStringLiteral("picture"), picture));
        QFile file(path);
        QVERIFY(file.resize(PictureFile::MaxBytes + 1));
    } else if (kind == "link") {
        QVERIFY(wd.writeFile(QStringLiteral("pictures/p.png"), picture));
        QVERIFY(QFile::link(QStringLiteral("pictures/p.png"), path));
    }
    QCOMPARE(QFileInfo(path).size() == PictureFile::MaxBytes, kind == "at the bound");

    PictureFile file(PictureFile::ElementFormats);
    QCOMPARE(file.read(path), verdict);
    QImage image;
    QCOMPARE(file.reader().read(&image), verdict == Verdict::Read);
    if (verdict == Verdict::Read)
        QCOMPARE(image.size(), QSize(20, 10));
}

MARKHOST_TEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
