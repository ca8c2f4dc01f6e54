/*
 * Builds picture files in memory for tests, a few through Qt's image writer and most by laying out
 * each format's structures directly. PNGs are put together from chunks whose length and CRC
 * pngChunk works out, and the helpers that change an existing PNG walk its chunks by their
 * big-endian length fields. JPEGs are marker segments plus entropy-coded bits gathered by
 * JpegBits, which pads to whole bytes and stuffs the FF bytes. Icon and bitmap heads are written
 * field by field in little-endian order. Sizes and counts from the caller are written as given, so
 * a head can announce far more than the data holds.
 */
#include "PictureBytes.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

namespace {

// Bitwise CRC-32 that starts from all ones and is inverted at the end, as a PNG chunk's CRC is;
// eight shift steps a byte.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the low bit is 1 and zero otherwise, so the polynomial
        // is XORed in only after a 1 is shifted out, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// High byte first, as PNG and JPEG store their numbers: 300 gives 01 2C.
QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToBigEndian<quint16>(value, bytes.data());
    return bytes;
}

// Bits written from the most significant down, padded with ones, every FF
// byte followed by a stuffed 00 as a JPEG's coded data has it.
class JpegBits
{
public:
    // Appends the low count bits of value, highest first: put(5, 4) adds 0101. A byte is flushed
    // as soon as its eighth bit arrives, so between calls m_filled is 0 to 7.
    void put(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = quint8((m_byte << 1) | ((value >> i) & 1u));
            if (++m_filled == 8)
                flushByte();
        }
    }
    // Pads any part byte with ones and hands back every byte written so far.
    QByteArray finish()
    {
        padToByte();
        return m_bytes;
    }
    // The bits so far padded to a whole byte, then the restart marker RSTn
    // (n 0 to 7), as a coder writes it at the end of a restart interval.
    void restart(int n)
    {
        // Padding comes first because a marker starts on a byte boundary; its two bytes bypass
        // flushByte, so its FF gets no stuffed 00.
        padToByte();
        m_bytes += '\xff';
        m_bytes += char(0xd0 + n);
    }

private:
    // With 3 bits pending, five put(1, 1) calls fill the byte and the fifth flushes it, leaving
    // m_filled at 0.
    void padToByte()
    {
        while (m_filled != 0)
            put(1, 1);
    }
    void flushByte()
    {
        m_bytes += char(m_byte);
        // A decoder reads FF 00 in coded data as one data byte FF, where a lone FF would start a
        // marker.
        if (m_byte == 0xff)
            m_bytes += '\0';
        m_byte = 0;
        m_filled = 0;
    }

    // Whole bytes written so far, stuffed zeros and restart markers included.
    QByteArray m_bytes;
    // The byte being filled, its bits entering at the low end.
    quint8 m_byte = 0;
    // How many bits of m_byte are set.
    int m_filled = 0;
};

} // namespace

QImage PictureBytes::noise(QImage::Format format, int width, int height)
{
    QImage image(width, height, format);
    // A fixed seed, so every call with the same format and size gives the same pixels.
    QRandomGenerator random(63);
    // Lines are whole 32-bit words.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        // bytesPerLine / 4 words reach the end of the line, its padding included, so no byte of
        // the picture is left unset.
        for (int i = 0; i < image.bytesPerLine() / 4; ++i)
            line[i] = random.generate();
    }
    return image;
}

// For an odd width the black half is the smaller: width 5 blackens columns 0 and 1.
QImage PictureBytes::halfBlack(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::black);
    return image;
}

// An empty array when the writer fails, for example for a format it has no plugin for.
QByteArray PictureBytes::encoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

// The length counts only the data, and the CRC covers type and data but not the length; an empty
// chunk such as IEND is 12 bytes, the size paddedPng and withoutChunks count on.
QByteArray PictureBytes::pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, Qt::Uninitialized);
    qToBigEndian<quint32>(crc32(type + data), crc.data());
    return chunk + crc;
}

QByteArray PictureBytes::png(quint32 width, quint32 height, quint8 bitDepth, quint8 colourType,
                             const QByteArray &imageData, bool interlaced, const QByteArray &extraChunks)
{
    // The 13 IHDR bytes: width at 0, height at 4, depth at 8, colour type at 9, compression and
    // filter at 10 and 11 left at 0, interlace at 12. imageData goes in as it is, so the caller
    // writes each row's filter byte.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    header[12] = interlaced ? 1 : 0;
    // qCompress's zlib stream, without its 4-byte length.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(imageData, 9).mid(4)) + extraChunks + pngChunk("IEND", QByteArray());
}

// Depth 8, colour type 2: a row needs 1 + 3 * width bytes, but the zero stream is passed whatever
// its length, shorter or far longer than height such rows.
QByteArray PictureBytes::inflatingPng(quint32 width, quint32 height, qint64 inflatedBytes)
{
    return png(width, height, 8, 2, QByteArray(int(inflatedBytes), '\0'));
}

QByteArray PictureBytes::paddedPng(const QByteArray &png, int totalBytes)
{
    // Chunks of at most 1 MiB: the decoder warns of larger ones.
    const int chunkData = 1 << 20;
    QByteArray padding;
    int left = totalBytes - png.size();
    while (left >= 12) {
        // A PNG of 100 bytes padded to 130: left 30, data 18, one chunk of 30 bytes, left 0.
        int data = qMin(left - 12, chunkData);
        // Never less than a chunk's 12 bytes left over for the next one.
        const int after = left - 12 - data;
        // With left = 12 + 1 MiB + 5, data drops from 1 MiB to 1 MiB - 12, leaving 17 for a last
        // chunk of 5 data bytes instead of a useless 5.
        if (after > 0 && after < 12)
            data -= 12;
        padding += pngChunk("paDd", QByteArray(data, 'p'));
        left -= 12 + data;
    }
    // The last 12 bytes are taken to be the empty IEND, so the padding lands just before it.
    const int iend = png.size() - 12;
    return png.left(iend) + padding + png.mid(iend);
}

// Relies on the IHDR being the first chunk with its 13 data bytes, as png() writes it.
QByteArray PictureBytes::withChunksAfterHead(const QByteArray &png, const QByteArray &chunks)
{
    // Signature (8) and IHDR (12 + 13).
    return png.left(33) + chunks + png.mid(33);
}

QByteArray PictureBytes::greyPng(int width, int height)
{
    QByteArray rows;
    for (int y = 0; y < height; ++y)
        rows += QByteArray(1, '\0') + QByteArray(width, char(y * 255 / qMax(1, height - 1)));
    return png(quint32(width), quint32(height), 8, 0, rows);
}

QByteArray PictureBytes::sixteenBitPng(quint8 colourType, int width, int height, bool keyColour)
{
    // Any colour type other than 0, 2 and 4 gets four channels. Samples are two bytes each, so key
    // and other are cut to 2 bytes for grey and 6 for RGB, and alpha is added only where channels
    // exceed colours (types 4 and 6).
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    const int colours = colourType == 0 || colourType == 4 ? 1 : 3;
    const QByteArray alpha = QByteArray::fromHex("8123");
    const QByteArray key = QByteArray::fromHex("111122223333").left(2 * colours);
    const QByteArray other = QByteArray::fromHex("ffff8000fedc").left(2 * colours);
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x)
            rows += (x < width / 2 ? key : other) + (channels > colours ? alpha : QByteArray());
    }
    const QByteArray file = png(quint32(width), quint32(height), 16, colourType, rows);
    // The tRNS data is the key's own samples, 2 bytes for grey and 6 for RGB, placed after the
    // IHDR.
    return keyColour ? withChunksAfterHead(file, pngChunk("tRNS", key)) : file;
}

QByteArray PictureBytes::withoutChunks(const QByteArray &png, const QByteArray &type)
{
    QByteArray kept = png.left(8);
    // Each chunk spans 12 bytes plus its length; one of another type is copied whole. The walk
    // stops when fewer than 8 bytes are left, and mid clips a length that runs past the end.
    for (int at = 8; at + 8 <= png.size();) {
        const int next = at + 12 + int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) != type)
            kept += png.mid(at, next - at);
        at = next;
    }
    return kept;
}

QByteArray PictureBytes::pngInChunks(const QByteArray &png, int chunks)
{
    QByteArray stream;
    QByteArray rest = png.left(8);
    int firstData = -1;
    // IDAT data is joined without its CRCs, which pngChunk works out again; every other chunk
    // keeps its bytes, and firstData remembers where the first IDAT stood in what is kept.
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (png.mid(at + 4, 4) == "IDAT") {
            if (firstData < 0)
                firstData = rest.size();
            stream += png.mid(at + 8, length);
        } else {
            rest += png.mid(at, 12 + length);
        }
        at += 12 + length;
    }
    // A 100-byte stream in 4 chunks gives three of one byte and a last of 97; a 2-byte stream in 5
    // gives three empty ones, one of one byte and a last of 1. With chunks below 1, repeated()
    // gives nothing and one chunk holds the whole stream.
    const int ones = qMax(0, qMin(chunks - 1, stream.size() - 1));
    QByteArray data = pngChunk("IDAT", QByteArray()).repeated(chunks - 1 - ones);
    for (int i = 0; i < ones; ++i)
        data += pngChunk("IDAT", stream.mid(i, 1));
    data += pngChunk("IDAT", stream.mid(ones));
    return rest.insert(firstData, data);
}

QByteArray PictureBytes::zTxtChunk(const QByteArray &keyword, int inflatedBytes)
{
    // Keyword, its NUL, compression method 0, the zlib stream.
    return pngChunk("zTXt", keyword + QByteArray(2, '\0') + qCompress(QByteArray(inflatedBytes, '\0'), 9).mid(4));
}

QByteArray PictureBytes::jpegSegment(quint8 marker, const QByteArray &data)
{
    // The length counts its own two bytes but not FF and the marker: 10 data bytes give length 12
    // and a 14-byte segment.
    return QByteArray(1, '\xff') + char(marker) + bigEndian16(quint16(data.size() + 2)) + data;
}

QByteArray PictureBytes::withSegmentsAfterStart(const QByteArray &jpeg, const QByteArray &segments)
{
    // The SOI is the first two bytes, so the segments go at offset 2.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

QByteArray PictureBytes::plainPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    // Every pixel gets colour index 1.
    image.fill(1);
    return encoded(image, "PNG");
}

QByteArray PictureBytes::onePixelGif()
{
    // Head, a two-colour table (black, white), one image of 1 x 1 whose LZW
    // data (code size 2) is clear, colour 0, end; then the trailer.
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00"
                                "\x00\x00\x00\xff\xff\xff"
                                ",\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                                "\x02\x02\x44\x01\x00;";
    // sizeof counts the literal's closing NUL, which is not part of the file; the explicit length
    // keeps the zero bytes inside, where a C-string constructor would stop.
    return QByteArray(bytes, int(sizeof(bytes)) - 1);
}

QByteArray PictureBytes::iconFile(const QList<QByteArray> &images, const QList<int> &sides)
{
    QByteArray head(6, '\0');
    qToLittleEndian<quint16>(1, head.data() + 2);
    // Head: reserved 0, type 1, image count.
    qToLittleEndian<quint16>(quint16(images.size()), head.data() + 4);
    QByteArray entries;
    QByteArray data;
    for (int i = 0; i < images.size(); ++i) {
        QByteArray entry(16, '\0');
        // One byte each for width and height; a missing side gives 0, which an icon entry reads as
        // 256.
        entry[0] = entry[1] = char(sides.value(i, 0));
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(images.at(i).size()), entry.data() + 8);
        // Offset of this image: the head, all entries, then earlier images; two images of 100 and
        // 200 bytes sit at 38 and 138.
        qToLittleEndian<quint32>(quint32(6 + 16 * images.size() + data.size()), entry.data() + 12);
        entries += entry;
        data += images.at(i);
    }
    return head + entries + data;
}

QByteArray PictureBytes::iconBitmap(qint32 headWidth, qint32 headHeight, int width, int height)
{
    char info[40] = {};
    qToLittleEndian<quint32>(40, info);
    qToLittleEndian<qint32>(headWidth, info + 4);
    // Size 40, width, doubled height, planes 1, 32 bits; compression and the rest stay zero.
    qToLittleEndian<qint32>(2 * headHeight, info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(32, info + 14);
    // The mask has one bit a pixel with lines padded to 32 bits: width 33 gives 8 bytes a line.
    // The pixels are all one value, 4 bytes each.
    const int maskLine = (width + 31) / 32 * 4;
    return QByteArray(info, int(sizeof info)) + QByteArray(width * height * 4, '\x40')
        + QByteArray(maskLine * height, '\0');
}

QByteArray PictureBytes::bitmapHead(qint32 width, qint32 height)
{
    // Written into a plain array: written through a QByteArray's data(),
    // GCC's optimiser takes the writes for overflows (-Wstringop-overflow).
    char head[54] = {'B', 'M'};
    // File size and pixel offset are both 54, as no pixels follow; the 40-byte info head starts at
    // 14.
    qToLittleEndian<quint32>(54, head + 2);
    qToLittleEndian<quint32>(54, head + 10);
    qToLittleEndian<quint32>(40, head + 14);
    qToLittleEndian<qint32>(width, head + 18);
    qToLittleEndian<qint32>(height, head + 22);
    qToLittleEndian<quint16>(1, head + 26);
    qToLittleEndian<quint16>(24, head + 28);
    return QByteArray(head, int(sizeof head));
}

QByteArray PictureBytes::jpegOfScans(int width, int height, int scans, Restarts restarts)
{
    const bool restartEachBlock = restarts == Restarts::EachBlock;
    // 8 x 8 blocks, partial ones rounded up: 1280 x 960 gives 160 * 120 = 19,200.
    const int blocks = ((width + 7) / 8) * ((height + 7) / 8);
    QByteArray jpeg("\xff\xd8", 2);
    // One quantization table, id 0, all 64 values 1.
    jpeg += jpegSegment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    // Progressive frame: 8-bit samples, one component sampled 1 x 1.
    jpeg += jpegSegment(0xc2, QByteArray(1, '\x08') + bigEndian16(quint16(height)) + bigEndian16(quint16(width))
                                  + QByteArray("\x01\x01\x11\x00", 4));
    // DC table 0: one code, "0", for a difference of nothing. AC table 0:
    // the end-of-block runs 0x00, 0x10, ... 0xE0 (a run of 2^r blocks and r
    // bits more), each a 4-bit code: r itself.
    QByteArray dcBits(16, '\0');
    dcBits[0] = 1;
    // One code of length 1 for symbol 0, so every DC difference is the single bit 0.
    jpeg += jpegSegment(0xc4, QByteArray(1, '\x00') + dcBits + QByteArray(1, '\0'));
    QByteArray acBits(16, '\0');
    // Fifteen codes of length 4: canonical Huffman gives them 0000 to 1110 in symbol order, so the
    // code for the run of symbol r << 4 is r itself, as put(r, 4) writes.
    acBits[3] = 15;
    QByteArray runs;
    for (int r = 0; r < 15; ++r)
        runs += char(r << 4);
    jpeg += jpegSegment(0xc4, QByteArray(1, '\x10') + acBits + runs);
    // A restart interval of one block, so the decoder expects a marker after each.
    if (restartEachBlock)
        jpeg += jpegSegment(0xdd, bigEndian16(1));
    // The DC scan: one bit a block.
    JpegBits dc;
    for (int i = 0; i < blocks; ++i) {
        dc.put(0, 1);
        if (restartEachBlock && i + 1 < blocks)
            dc.restart(i % 8);
    }
    jpeg += jpegSegment(0xda, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + dc.finish();
    // An AC scan over coefficients 1 to 63: runs of empty blocks, or with a
    // restart after each block, a run of one block each.
    JpegBits ac;
    for (int i = 0; restartEachBlock && i < blocks; ++i) {
        // Code 0, a run of one block, then the restart that ends it.
        ac.put(0, 4);
        if (i + 1 < blocks)
            ac.restart(i % 8);
    }
    for (int left = restartEachBlock ? 0 : blocks; left > 0;) {
        int r = 14;
        // r is the largest up to 14 with 2^r not above left, 14 being the longest run the table
        // holds.
        while ((1 << r) > left)
            --r;
        // r extra bits add at most 2^r - 1. For 19,200 blocks: r 14, run 19,200, bits 14 then
        // 2,816 in 14 bits, 18 bits padded to 3 bytes, 13 bytes with the segment head.
        const int run = qMin(left, (1 << (r + 1)) - 1);
        ac.put(quint32(r), 4);
        ac.put(quint32(run - (1 << r)), r);
        left -= run;
    }
    const QByteArray scan = jpegSegment(0xda, QByteArray("\x01\x01\x00\x01\x3f\x00", 6)) + ac.finish();
    // The DC scan counts as the first, so scans - 1 AC scans follow; with scans 1 there is only
    // the DC scan.
    for (int i = 1; i < scans; ++i)
        jpeg += scan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

QByteArray PictureBytes::withRestartMarkersAtEnd(const QByteArray &jpeg, int markers)
{
    QByteArray restarts(2 * markers, Qt::Uninitialized);
    for (int i = 0; i < markers; ++i) {
        restarts[2 * i] = '\xff';
        restarts[2 * i + 1] = char(0xd0 + i % 8);
    }
    // The last two bytes are taken to be the EOI; 10 markers give RST0 to RST7, then RST0 and
    // RST1.
    return jpeg.left(jpeg.size() - 2) + restarts + jpeg.right(2);
}
