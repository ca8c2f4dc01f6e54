#include "message/PictureFile.h"

#include "model/FileReason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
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
    bool ended() const { return m_ended; }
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

// A stream with some of its ranges left out or replaced, built only once
// one is: a stream that loses nothing is never copied.
class Excerpt
{
public:
    explicit Excerpt(const QByteArray &source)
        : m_source(source)
    {
    }

    // Puts instead in place of the source's bytes from and up to (not
    // including) to; ranges come in the stream's order.
    void replace(qint64 from, qint64 to, const QByteArray &instead = QByteArray())
    {
        m_built.append(m_source.constData() + m_copied, int(from - m_copied));
        m_built += instead;
        m_copied = to;
        m_changed = true;
    }
    // The stream: null while nothing was left out.
    QByteArray result() const
    {
        if (!m_changed)
            return QByteArray();
        return m_built + QByteArray(m_source.constData() + m_copied, int(m_source.size() - m_copied));
    }

private:
    const QByteArray &m_source;
    QByteArray m_built;
    qint64 m_copied = 0;
    bool m_changed = false;
};

bool isChunk(const char *type, const char *name)
{
    return std::memcmp(type, name, 4) == 0;
}

// What a PNG stream holds besides its verdict.
struct PngStream
{
    qint64 pixels = 0; // its IHDR's width x height
    int chunks = 0;    // chunks handed on to the decoder
    qint64 end = 0;    // where its walk ended: past its IEND, or where its chunks cannot be followed
    QByteArray drawn;  // the stream the decoder reads; null: the stream itself
};

// A PNG stream from its signature to its end (or the end of bytes): the
// first chunk must be an IHDR of 13 bytes, of a size within maxPixels and a
// known colour type and bit depth; the IDAT chunks' stream may inflate to no
// more than the rows that size needs and PngDataSlack bytes. Every chunk is
// length (4 bytes, at most 2^31 - 1), type (4), data, CRC (4), big-endian.
//
// The decoder is handed only the chunks that make the pixels, each whole
// (so its CRC still holds), in their order: the critical ones (IHDR, IDAT
// up to the end of the compressed stream, IEND, a PLTE before the first
// IDAT, and any other, for which the decoder refuses the file as before),
// and before the first IDAT the first tRNS (transparency) and the first
// pHYs (the dots per metre, which a barcode's logo carries into the
// message file). The tRNS of a 16-bit RGB picture (a key colour) is never
// handed on: Qt 5's decoder then lays each row's three channels out as four,
// drawing the picture into the left three quarters of its width and leaving
// the rest black, where without it the picture draws whole, the key
// colour's pixels in their own colour. A picture element and a barcode's
// logo print the colours under a transparent pixel anyway; the start logo
// and the window icon show that colour where the window's background would
// show through. Everything else the decoder would read, inflate (zTXt,
// iTXt, iCCP: up to 8 MB each) and keep beside the pixels, or skip slowly
// or warn of once a chunk (a PLTE after the image data, the IDATs after
// the stream, repeats: 100,000 took it a second): text, colour profiles and
// gamma (which Qt 5 keeps as the image's colour space and draws without),
// background, significant bits, times. What follows the IEND the decoder
// never reads. More than maxChunks chunks handed on are too much data: the
// walk stops at the first past.
Verdict judgePng(const QByteArray &bytes, qint64 maxPixels, int maxChunks, PngStream *stream)
{
    const qint64 size = bytes.size();
    if (size < 8 + 8 + 13 || bigEndian32(bytes, 8) != 13 || !isChunk(bytes.constData() + 12, "IHDR"))
        return Verdict::Damaged;
    const quint32 width = bigEndian32(bytes, 16);
    const quint32 height = bigEndian32(bytes, 20);
    const int bitDepth = quint8(bytes.at(24));
    const int colourType = quint8(bytes.at(25));
    const int interlace = quint8(bytes.at(28));
    // Each side alone first: two 32-bit sides overflow a signed product.
    if (width > maxPixels || height > maxPixels || qint64(width) * height > maxPixels)
        return Verdict::TooLarge;
    stream->pixels = qint64(width) * height;
    const qint64 rows = PictureFile::pngImageDataBytes(width, height, bitDepth, colourType, interlace == 1);
    if (rows < 0 || interlace > 1)
        return Verdict::Damaged;
    InflateCounter counter(rows + PictureFile::PngDataSlack);
    Excerpt drawn(bytes);
    bool imageData = false;
    bool transparency = false;
    const bool keyColourMisdrawn = bitDepth == 16 && colourType == 2;
    bool density = false;
    qint64 at = 8;
    while (at + 8 <= size) {
        const quint32 length = bigEndian32(bytes, at);
        // The decoder stops here too.
        if (length > 0x7fffffffu)
            break;
        const char *const type = bytes.constData() + at + 4;
        const qint64 data = at + 8;
        const qint64 next = qMin(data + qint64(length) + 4, size);
        bool kept = !(type[0] & 0x20); // critical: an upper-case first letter
        if (isChunk(type, "IDAT")) {
            kept = !counter.ended();
            imageData = true;
            if (counter.open())
                counter.feed(bytes.constData() + data, qMin<qint64>(length, size - data));
            if (counter.overLimit())
                return Verdict::TooMuchData;
        } else if (isChunk(type, "PLTE")) {
            kept = !imageData;
        } else if (isChunk(type, "tRNS")) {
            kept = !imageData && !transparency && !keyColourMisdrawn;
            transparency = true;
        } else if (isChunk(type, "pHYs")) {
            kept = !imageData && !density;
            density = true;
        }
        if (!kept)
            drawn.replace(at, next);
        else if (++stream->chunks > maxChunks)
            return Verdict::TooMuchData;
        at = next;
        if (isChunk(type, "IEND"))
            break;
    }
    stream->end = at;
    stream->drawn = drawn.result();
    return Verdict::Read;
}

// A BMP file: its info head at 14 gives the size, width and height as two
// 16-bit values in the old 12-byte head, else as 32-bit signed values (a
// negative height is a picture stored top down). The decoder reads the
// heads, the colour table and the pixels where the file head says they
// start, nothing else: there is no metadata to leave out.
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

// The bytes of a JFIF (APP0) or Adobe (APP14) segment the decoder reads:
// the JFIF head to its thumbnail's size (density, which sets the dots per
// metre, and version), the Adobe head to its colour transform.
constexpr qint64 kJpegHeadBytes = 14;

// A JPEG file walked marker by marker: FF, the marker, and for all but the
// markers that stand alone (SOI, EOI, RSTn, TEM) a 16-bit length that counts
// itself. A start of frame (SOF0 to SOF15 but DHT, JPG and DAC) gives the
// height and width after the sample precision; a start of scan is followed
// by its coded data, which ends at the first FF that is followed by neither
// 00 (a stuffed FF) nor a restart marker.
//
// The decoder is handed the frame, its tables (DQT, DHT, DAC, DRI), the
// scans with their coded data, and before the first scan the heads of the
// first JFIF segment (APP0: its density, and that the samples are YCbCr)
// and of the first Adobe segment (APP14: its colour transform, which tells
// RGB from YCbCr and CMYK from YCCK); any other marker it refuses the file
// for, as before. Left out: comments (COM), which Qt joins into the image's
// text (100,000 empty ones in 400 KB took 13 s), the other application
// segments (APP1's EXIF, which Qt reads for an orientation it does not
// apply by default and the program does not ask for; APP2's ICC profile,
// kept as a colour space Qt 5 draws without; thumbnails, maker notes), and
// DNL, which the decoder skips. What follows the EOI the decoder never reads.
// Of what it is handed, more than MaxJpegSegments segments or
// MaxJpegRestarts markers without a segment are too much data: the walk
// stops at the first past.
Verdict judgeJpeg(const QByteArray &bytes, qint64 maxPixels, QByteArray *drawnBytes)
{
    const char *const data = bytes.constData();
    const qint64 size = bytes.size();
    Excerpt drawn(bytes);
    int scans = 0;
    int segments = 0;
    int restarts = 0;
    bool jfif = false;
    bool adobe = false;
    qint64 at = 2;
    for (;;) {
        const void *found = std::memchr(data + at, 0xff, size_t(size - at));
        if (!found)
            break;
        const qint64 markerAt = static_cast<const char *>(found) - data;
        at = markerAt;
        // Fill bytes: any number of FF before the marker.
        while (at < size && quint8(data[at]) == 0xff)
            ++at;
        if (at >= size)
            break;
        const int marker = quint8(data[at++]);
        if (marker == 0x00)
            continue; // a stuffed FF within coded data
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) {
            // A marker without a segment: the decoder reads each.
            if (++restarts > PictureFile::MaxJpegRestarts)
                return Verdict::TooMuchData;
            continue;
        }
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
        const bool application = marker >= 0xe0 && marker <= 0xef;
        bool handedOn = true;
        // A length too short for itself the decoder handles its own way.
        if ((application || marker == 0xfe || marker == 0xdc) && length >= 2) {
            const qint64 end = qMin(at + length, size);
            // Looked at in place: a file may hold millions of these.
            const char *const content = data + at + 2;
            const qint64 contentSize = end - at - 2;
            const auto opensWith = [content, contentSize](const char *head, int headSize) {
                return contentSize >= headSize && std::memcmp(content, head, size_t(headSize)) == 0;
            };
            bool head = false;
            if (scans == 0 && marker == 0xe0 && !jfif && opensWith("JFIF\0", 5))
                head = jfif = true;
            else if (scans == 0 && marker == 0xee && !adobe && opensWith("Adobe", 5))
                head = adobe = true;
            if (!head) {
                drawn.replace(markerAt, end);
                handedOn = false;
            } else if (contentSize > kJpegHeadBytes) {
                char segment[4] = {'\xff', char(marker)};
                qToBigEndian<quint16>(quint16(kJpegHeadBytes + 2), segment + 2);
                drawn.replace(markerAt, end, QByteArray(segment, 4) + QByteArray(content, int(kJpegHeadBytes)));
            }
        }
        if (handedOn && ++segments > PictureFile::MaxJpegSegments)
            return Verdict::TooMuchData;
        at += length;
        if (at >= size)
            break;
    }
    *drawnBytes = drawn.result();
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
//
// A PNG stream is handed to the decoder as judgePng leaves it: where that
// leaves something out, the stream is put after the file's end and its
// entry points there. The PNG streams walked may hold no more bytes
// together than a file may: an honest icon stores each image once, apart
// from the others, and 48 entries naming overlapping streams of 16 MiB
// would be walked, and decoded, 48 times over; for the same reason they
// may hand the decoder no more than MaxPngChunks chunks together.
Verdict judgeIco(const QByteArray &bytes, qint64 maxPixels, QByteArray *drawnBytes)
{
    const int count = littleEndian16(bytes, 4);
    if (count > PictureFile::MaxIconImages)
        return Verdict::TooManyImages;
    const qint64 size = bytes.size();
    if (count == 0 || size < 6 + 16 * count)
        return Verdict::Damaged;
    qint64 total = 0;
    qint64 walked = 0;
    int chunks = 0;
    // The list as handed on, and the streams put after the file's end: the
    // file is copied once, at the end, where anything was left out.
    QByteArray list = bytes.left(6 + 16 * count);
    QByteArray moved;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * i;
        const qint64 stored = littleEndian32(bytes, entry + 8);
        const qint64 offset = littleEndian32(bytes, entry + 12);
        if (offset >= size)
            continue;
        qint64 pixels = 0;
        const QByteArray image = QByteArray::fromRawData(bytes.constData() + offset, int(qMin(stored, size - offset)));
        if (image.startsWith(kPngSignature)) {
            PngStream png;
            const Verdict verdict = judgePng(image, maxPixels, PictureFile::MaxPngChunks - chunks, &png);
            if (verdict != Verdict::Read && verdict != Verdict::Damaged)
                return verdict;
            chunks += png.chunks;
            walked += png.end;
            if (walked > PictureFile::MaxBytes)
                return Verdict::TooMuchData;
            pixels = png.pixels;
            if (!png.drawn.isNull()) {
                qToLittleEndian<quint32>(quint32(png.drawn.size()), list.data() + entry + 8);
                qToLittleEndian<quint32>(quint32(size + moved.size()), list.data() + entry + 12);
                moved += png.drawn;
            }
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
    if (!moved.isNull()) {
        QByteArray drawn;
        drawn.reserve(int(size + moved.size()));
        drawn.append(list);
        drawn.append(bytes.constData() + list.size(), int(size - list.size()));
        drawn.append(moved);
        *drawnBytes = drawn;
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
    m_drawn.clear();
    m_format = Format::None;
    m_readFault.clear();
    const auto unreadable = [this](const QString &why) {
        m_readFault = why;
        return m_verdict = Verdict::Unreadable;
    };
    // stat() through any links; nothing is opened unless it is a regular
    // file of a size worth reading.
    const QFileInfo info(path);
    if (!info.isFile()) {
        return unreadable(info.exists() ? QCoreApplication::translate("PictureFile", "不是普通文件")
                                        : FileReason::ofCode(ENOENT));
    }
    if (info.size() > MaxBytes)
        return m_verdict = Verdict::TooManyBytes;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(FileReason::of(file, errno));
    // As much as it held when looked at, then on in small reads up to one
    // byte past the bound, which tells a file that grew since.
    errno = 0;
    QByteArray bytes = file.read(info.size());
    for (;;) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, MaxBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError)
        return unreadable(FileReason::of(file, errno));
    if (bytes.size() > MaxBytes)
        return m_verdict = Verdict::TooManyBytes;
    return judge(bytes);
}

PictureFile::Verdict PictureFile::judge(const QByteArray &bytes)
{
    m_reader.setDevice(nullptr);
    m_buffer.close();
    m_bytes = bytes;
    m_drawn.clear();
    m_format = Format::None;
    m_verdict = judgeBytes();
    if (m_verdict != Verdict::Read) {
        m_drawn.clear();
    } else {
        if (m_drawn.isNull())
            m_drawn = m_bytes;
        m_buffer.setBuffer(&m_drawn);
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
        PngStream stream;
        const Verdict verdict = judgePng(m_bytes, m_maxPixels, MaxPngChunks, &stream);
        m_drawn = stream.drawn;
        return verdict;
    }
    case Format::Bmp: return judgeBmp(m_bytes, m_maxPixels);
    case Format::Jpeg: return judgeJpeg(m_bytes, m_maxPixels, &m_drawn);
    case Format::Ico: return judgeIco(m_bytes, m_maxPixels, &m_drawn);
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
    case Verdict::TooMuchData: return QStringLiteral("more data, or data in more pieces, than its pixels need");
    }
    return QString();
}
