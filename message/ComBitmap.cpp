#include "message/ComBitmap.h"

#include <QImage>

#include <array>
#include <cstring>

namespace {

using ByteBits = std::array<std::array<uchar, 8>, 256>; // each byte's eight bits as bytes of 0 or 1

ByteBits byteBits(bool leastFirst)
{
    ByteBits bits {};
    for (int byte = 0; byte < 256; ++byte) {
        for (int i = 0; i < 8; ++i)
            bits[size_t(byte)][size_t(i)] = uchar((byte >> (leastFirst ? i : 7 - i)) & 1);
    }
    return bits;
}

const ByteBits &bitsLeastFirst()
{
    static const ByteBits bits = byteBits(true);
    return bits;
}

const ByteBits &bitsMostFirst()
{
    static const ByteBits bits = byteBits(false);
    return bits;
}

} // namespace

ComBitmap::ComBitmap(QObject *parent)
    : QObject(parent)
{
}

ComBitmap::ComBitmap(const QImage &image, QObject *parent)
    : QObject(parent)
{
    fromImage(image);
}

uchar ComBitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_data.at(x + y * m_width);
}

void ComBitmap::clear()
{
    m_width = 0;
    m_height = 0;
    m_data.clear();
    m_data.squeeze();
}

void ComBitmap::fromImage(const QImage &image)
{
    clear();
    if (image.isNull() || image.format() == QImage::Format_Invalid)
        return;
    m_width = image.width();
    m_height = image.height();
    m_data.resize(m_width * m_height);
    uchar *out = m_data.data();
    const QRgb black = qRgb(0, 0, 0);
    // Read a line at a time: a glyph set of the largest font has tens of
    // millions of pixels, and QImage::pixel() per pixel took seconds.
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        // One bit a pixel: black is the colour-table entry the bit picks.
        // Each byte of a line gives eight pixels at once.
        const QVector<QRgb> table = image.colorTable();
        const bool clearIsBlack = table.value(0) == black;
        const bool setIsBlack = table.value(1) == black;
        const auto &bits = image.format() == QImage::Format_MonoLSB ? bitsLeastFirst() : bitsMostFirst();
        for (int y = 0; y < m_height; ++y) {
            const uchar *line = image.constScanLine(y);
            uchar *row = out + qsizetype(y) * m_width;
            int x = 0;
            for (; x + 8 <= m_width; x += 8)
                std::memcpy(row + x, bits[line[x >> 3]].data(), 8);
            if (x < m_width)
                std::memcpy(row + x, bits[line[x >> 3]].data(), size_t(m_width - x));
            if (clearIsBlack || !setIsBlack) {
                // The set bits are not exactly the black pixels.
                for (x = 0; x < m_width; ++x)
                    row[x] = row[x] ? uchar(setIsBlack) : uchar(clearIsBlack);
            }
        }
        return;
    }
    // Any other depth as the 32-bit colours pixel() gives.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *row = out + qsizetype(y) * m_width;
        for (int x = 0; x < m_width; ++x)
            row[x] = line[x] == black ? 1 : 0;
    }
}
