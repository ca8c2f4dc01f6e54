#include "message/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <zlib.h>

namespace {

using Verdict = PictureFile::Verdict;
using Format = PictureFile::Format;

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

quint32 bigEndian32(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 bigEndian16(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 littleEndian32(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 littleEndian16(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The format by the first bytes; None for anything else.
Format formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith(kPngSignature))
        return Format::Png;
    if (bytes.startsWith("BM"))
        return Format::Bmp;
    if (bytes.startsWith(QByteArray("\xff\xd8\xff", 3)))
        return Format::Jpeg;
    // An icon's head: reserved 0, type 1 (2 is a cursor), then the count.
    if (bytes.size() >= 6 && littleEndian16(bytes, 0) == 0 && littleEndian16(bytes, 2) == 1)
        return Format::Ico;
    return Format::None;
}

const char *decoderFormat(Format format)
{
    switch (format) {
    case Format::Png: return "png";
    case Format::Bmp: return "bmp";
    case Format::Jpeg: return "jpeg";
    case Format::Ico: return "ico";
    case Format::None: break;
    }
    return "";
}

// Inflates the zlib stream fed to it, counting what comes out and keeping
// none of it; stops for good at the stream's end, at a damaged stream
// (which the decoder refuses too) and once more than limit bytes came out.
class InflateCounter
{
public:
    explicit InflateCounter(qint64 limit)
        : m_limit(limit)
    {
        m_ok = inflateInit(&m_stream) == Z_OK;
    }
    ~InflateCounter()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    InflateCounter(const InflateCounter &) = delete;
    InflateCounter &operator=(const InflateCounter &) = delete;

    // Whether more input is wanted.
    bool open() const { return m_ok && !m_ended && !overLimit(); }
    bool overLimit() const { return m_out > m_limit; }

    void feed(const char *data, qint64 size)
    {
        // A chunk is at most 2^31 - 1 bytes, which uInt holds.
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_stream.avail_in = uInt(size);
        while (open() && m_stream.avail_in > 0) {
            m_stream.next_out = reinterpret_cast<Bytef *>(m_scratch.data());
            m_stream.avail_out = uInt(m_scratch.size());
            const int rc = inflate(&m_stream, Z_NO_FLUSH);
            m_out += qint64(m_scratch.size() - m_stream.avail_out);
            if (rc == Z_STREAM_END)
                m_ended = true;
            else if (rc != Z_OK)
                m_ok = false;
        }
    }

private:
    const qint64 m_limit;
    z_stream m_stream {};
    QByteArray m_scratch = QByteArray(64 * 1024, Qt::Uninitialized);
    qint64 m_out = 0;
    bool m_ok = false;
    bool m_ended = false;
};

// A PNG stream from its signature to its end (or the end of bytes): the
// first chunk must be an IHDR of 13 bytes, of a size within maxPixels and a
// known colour type and bit depth; the IDAT chunks' stream may inflate to no
// more than the rows that size needs and PngDataSlack bytes. Every chunk is
// length (4 bytes, at most 2^31 - 1), type (4), data, CRC (4), big-endian.
// Sets *pixels to the IHDR's width x height.
Verdict judgePng(const QByteArray &bytes, qint64 maxPixels, qint64 *pixels)
{
    const qint64 size = bytes.size();
    if (size < 8 + 8 + 13 || bigEndian32(bytes, 8) != 13 || bytes.mid(12, 4) != "IHDR")
        return Verdict::Damaged;
    const quint32 width = bigEndian32(bytes, 16);
    const quint32 height = bigEndian32(bytes, 20);
    const int bitDepth = quint8(bytes.at(24));
    const int colourType = quint8(bytes.at(25));
    const int interlace = quint8(bytes.at(28));
    // Each side alone first: two 32-bit sides overflow a signed product.
    if (width > maxPixels || height > maxPixels || qint64(width) * height > maxPixels)
        return Verdict::TooLarge;
    *pixels = qint64(width) * height;
    const qint64 rows = PictureFile::pngImageDataBytes(width, height, bitDepth, colourType, interlace == 1);
    if (rows < 0 || interlace > 1)
        return Verdict::Damaged;
    InflateCounter counter(rows + PictureFile::PngDataSlack);
    qint64 at = 8;
    while (at + 8 <= size && counter.open()) {
        const quint32 length = bigEndian32(bytes, at);
        if (length > 0x7fffffffu)
            break;
        const QByteArray type = bytes.mid(at + 4, 4);
        const qint64 data = at + 8;
        if (type == "IDAT")
            counter.feed(bytes.constData() + data, qMin<qint64>(length, size - data));
        else if (type == "IEND")
            break;
        at = data + qint64(length) + 4;
    }
    return counter.overLimit() ? Verdict::TooMuchData : Verdict::Read;
}

// A BMP file: its info head at 14 gives the size, width and height as two
// 16-bit values in the old 12-byte head, else as 32-bit signed values (a
// negative height is a picture stored top down).
Verdict judgeBmp(const QByteArray &bytes, qint64 maxPixels)
{
    if (bytes.size() < 14 + 12)
        return Verdict::Damaged;
    qint64 width = 0;
    qint64 height = 0;
    if (littleEndian32(bytes, 14) == 12) {
        width = littleEndian16(bytes, 18);
        height = littleEndian16(bytes, 20);
    } else {
        if (bytes.size() < 14 + 16)
            return Verdict::Damaged;
        width = qint32(littleEndian32(bytes, 18));
        height = qint32(littleEndian32(bytes, 22));
    }
    return qAbs(width) * qAbs(height) > maxPixels ? Verdict::TooLarge : Verdict::Read;
}

// A JPEG file walked marker by marker: FF, the marker, and for all but the
// markers that stand alone (SOI, EOI, RSTn, TEM) a 16-bit length that counts
// itself. A start of frame (SOF0 to SOF15 but DHT, JPG and DAC) gives the
// height and width after the sample precision; a start of scan is followed
// by its coded data, which ends at the first FF that is followed by neither
// 00 (a stuffed FF) nor a restart marker.
Verdict judgeJpeg(const QByteArray &bytes, qint64 maxPixels)
{
    const char *const data = bytes.constData();
    const qint64 size = bytes.size();
    int scans = 0;
    qint64 at = 2;
    for (;;) {
        const void *found = std::memchr(data + at, 0xff, size_t(size - at));
        if (!found)
            break;
        at = static_cast<const char *>(found) - data;
        // Fill bytes: any number of FF before the marker.
        while (at < size && quint8(data[at]) == 0xff)
            ++at;
        if (at >= size)
            break;
        const int marker = quint8(data[at++]);
        if (marker == 0x00 || marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // within coded data, or a marker without a segment
        if (marker == 0xd9 || at + 2 > size)
            break;
        const qint64 length = bigEndian16(bytes, at);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame && at + 7 <= size) {
            const qint64 height = bigEndian16(bytes, at + 3);
            const qint64 width = bigEndian16(bytes, at + 5);
            if (width * height > maxPixels)
                return Verdict::TooLarge;
        }
        if (marker == 0xda && ++scans > PictureFile::MaxJpegScans)
            return Verdict::TooMuchData;
        at += length;
        if (at >= size)
            break;
    }
    return Verdict::Read;
}

// An icon file: a 6-byte head (reserved 0, type 1, count), then 16 bytes an
// image, little-endian: width and height (one byte each, 0 for 256), colour
// count, reserved, planes, bits a pixel, the image's stored bytes' length (at
// 8) and offset (at 12). The decoder reads an image whose stored bytes begin
// with the PNG signature as a PNG stream of that length; any other as a
// bitmap's info head (size, width, height: 32-bit, the height counting the
// mask too) and pixels, of the size the list gives, or for a side the list
// gives as 0, the size its own head gives.
Verdict judgeIco(const QByteArray &bytes, qint64 maxPixels)
{
    const int count = littleEndian16(bytes, 4);
    if (count > PictureFile::MaxIconImages)
        return Verdict::TooManyImages;
    const qint64 size = bytes.size();
    if (count == 0 || size < 6 + 16 * count)
        return Verdict::Damaged;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * i;
        const qint64 stored = littleEndian32(bytes, entry + 8);
        const qint64 offset = littleEndian32(bytes, entry + 12);
        if (offset >= size)
            continue;
        qint64 pixels = 0;
        const QByteArray image = QByteArray::fromRawData(bytes.constData() + offset, int(qMin(stored, size - offset)));
        if (image.startsWith(kPngSignature)) {
            const Verdict png = judgePng(image, maxPixels, &pixels);
            if (png != Verdict::Read && png != Verdict::Damaged)
                return png;
        } else if (offset + 12 <= size) {
            const int listedWidth = quint8(bytes.at(entry));
            const int listedHeight = quint8(bytes.at(entry + 1));
            const qint64 width = listedWidth ? listedWidth : qint32(littleEndian32(bytes, offset + 4));
            const qint64 height = listedHeight ? listedHeight : qint32(littleEndian32(bytes, offset + 8)) / 2;
            // A side below 1 makes no image: nothing is decoded.
            if (width > 0 && height > 0)
                pixels = width * height;
        }
        // Each image is decoded, whether or not others share its bytes.
        total += pixels;
        if (total > maxPixels)
            return Verdict::TooLarge;
    }
    return Verdict::Read;
}

} // namespace

PictureFile::PictureFile(Formats allowed, qint64 maxPixels)
    : m_allowed(allowed)
    , m_maxPixels(qMin(maxPixels, MaxPixels))
{
}

PictureFile::Verdict PictureFile::read(const QString &path)
{
    m_reader.setDevice(nullptr);
    m_buffer.close();
    m_bytes.clear();
    m_format = Format::None;
    // stat() through any links; nothing is opened unless it is a regular
    // file of a size worth reading.
    const QFileInfo info(path);
    if (!info.isFile())
        return m_verdict = Verdict::Unreadable;
    if (info.size() > MaxBytes)
        return m_verdict = Verdict::TooManyBytes;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return m_verdict = Verdict::Unreadable;
    // As much as it held when looked at, then on in small reads up to one
    // byte past the bound, which tells a file that grew since.
    QByteArray bytes = file.read(info.size());
    for (;;) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, MaxBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return m_verdict = Verdict::Unreadable;
    if (bytes.size() > MaxBytes)
        return m_verdict = Verdict::TooManyBytes;
    return judge(bytes);
}

PictureFile::Verdict PictureFile::judge(const QByteArray &bytes)
{
    m_reader.setDevice(nullptr);
    m_buffer.close();
    m_bytes = bytes;
    m_format = Format::None;
    m_verdict = judgeBytes();
    if (m_verdict == Verdict::Read) {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        // That format's decoder and no other, whatever it finds.
        m_reader.setFormat(decoderFormat(m_format));
        m_reader.setDecideFormatFromContent(false);
        m_reader.setAutoDetectImageFormat(false);
    }
    return m_verdict;
}

PictureFile::Verdict PictureFile::judgeBytes()
{
    if (m_bytes.size() > MaxBytes)
        return Verdict::TooManyBytes;
    const Format format = formatOf(m_bytes);
    if (format == Format::None || !m_allowed.testFlag(format))
        return Verdict::WrongFormat;
    m_format = format;
    switch (format) {
    case Format::Png: {
        qint64 pixels = 0;
        return judgePng(m_bytes, m_maxPixels, &pixels);
    }
    case Format::Bmp: return judgeBmp(m_bytes, m_maxPixels);
    case Format::Jpeg: return judgeJpeg(m_bytes, m_maxPixels);
    case Format::Ico: return judgeIco(m_bytes, m_maxPixels);
    case Format::None: break;
    }
    return Verdict::WrongFormat;
}

qint64 PictureFile::pngImageDataBytes(quint32 width, quint32 height, int bitDepth, int colourType, bool interlaced)
{
    int channels = 0;
    switch (colourType) {
    case 0: // grey
        channels = (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16) ? 1 : 0;
        break;
    case 3: // palette
        channels = (bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8) ? 1 : 0;
        break;
    case 2: // RGB
    case 4: // grey and alpha
    case 6: // RGBA
        channels = (bitDepth == 8 || bitDepth == 16) ? (colourType == 2 ? 3 : colourType == 4 ? 2 : 4) : 0;
        break;
    default:
        break;
    }
    if (channels == 0)
        return -1;
    const qint64 bitsPerPixel = qint64(channels) * bitDepth;
    const auto passBytes = [bitsPerPixel](qint64 w, qint64 h) {
        return w > 0 && h > 0 ? h * (1 + (w * bitsPerPixel + 7) / 8) : 0;
    };
    if (!interlaced)
        return passBytes(width, height);
    // Adam7: each pass's first column and row, and its steps.
    static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const auto &pass : kPasses) {
        const qint64 w = (qint64(width) - pass[0] + pass[2] - 1) / pass[2];
        const qint64 h = (qint64(height) - pass[1] + pass[3] - 1) / pass[3];
        total += passBytes(w, h);
    }
    return total;
}

QString PictureFile::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Read: return QStringLiteral("read");
    case Verdict::Unreadable: return QStringLiteral("not a regular file, or unreadable");
    case Verdict::Damaged: return QStringLiteral("damaged");
    case Verdict::TooManyBytes:
        return QStringLiteral("more than %1 MiB").arg(MaxBytes / (1024 * 1024));
    case Verdict::WrongFormat: return QStringLiteral("not a picture of a format allowed here");
    case Verdict::TooLarge: return QStringLiteral("more pixels than allowed");
    case Verdict::TooManyImages: return QStringLiteral("an icon listing more than %1 images").arg(MaxIconImages);
    case Verdict::TooMuchData: return QStringLiteral("more data than its pixels need");
    }
    return QString();
}
