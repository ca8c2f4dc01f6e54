#include "message/ComPictureModule.h"

#include "message/AreaInk.h"
#include "message/Base64Text.h"
#include "message/CleanImage.h"
#include "message/DecodedPictures.h"
#include "message/ElementLimits.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

const QVector<QRgb> &blackWhiteTable()
{
    static const QVector<QRgb> table { kWhite, kBlack };
    return table;
}

// An RGB32 picture in one bit a pixel, Format_MonoLSB with the table
// [white, black], each pixel the nearer of the two as the image library
// finds the nearest colour of a table: by the sum of the differences of the
// channels, alpha included (which adds the same to both). Black is the
// nearer where red + green + blue is below 382.5. The same picture as the
// library's conversion with that table, without its look-up of every
// colour once found: a photograph of a million colours took it 2 s on a
// loaded machine, this a few milliseconds.
QImage rgbToOneBit(const QImage &rgb)
{
    QImage bits(rgb.size(), QImage::Format_MonoLSB);
    if (bits.isNull())
        return bits;
    bits.setColorTable(blackWhiteTable());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *line = bits.scanLine(y);
        std::fill(line, line + bits.bytesPerLine(), uchar(0));
        for (int x = 0; x < rgb.width(); ++x) {
            if (qRed(in[x]) + qGreen(in[x]) + qBlue(in[x]) <= 382)
                line[x >> 3] |= uchar(1u << (x & 7));
        }
    }
    return bits;
}

// One bit per pixel in Format_MonoLSB with the table [white, black]: every
// pixel takes the nearer of the two colours. A MonoLSB picture is kept as it
// is, its own colour table included; transparency is dropped on the way.
QImage toOneBit(const QImage &img)
{
    switch (img.format()) {
    case QImage::Format_MonoLSB:
        return img;
    case QImage::Format_Mono:
        return img.convertToFormat(QImage::Format_MonoLSB, blackWhiteTable(), Qt::ColorOnly);
    case QImage::Format_RGB32:
        return rgbToOneBit(img);
    default:
        return rgbToOneBit(img.convertToFormat(QImage::Format_RGB32));
    }
}

// Inflates a qCompress block into exactly the size its 4-byte head claims,
// refusing a claim beyond limit before inflating and a stream that holds
// more or less than it claims. qUncompress would grow its buffer for a
// stream longer than its head says, which bounds nothing.
bool inflateBounded(const QByteArray &compressed, qint64 limit, QByteArray &out)
{
    if (compressed.size() < 4)
        return false;
    const quint32 claimed = qFromBigEndian<quint32>(compressed.constData());
    if (claimed > limit)
        return false;
    QByteArray buffer(static_cast<int>(claimed), Qt::Uninitialized);
    uLongf produced = claimed;
    // zlib wants a non-null output buffer even for an empty claim.
    Bytef spare = 0;
    Bytef *dest = claimed ? reinterpret_cast<Bytef *>(buffer.data()) : &spare;
    const int rc = ::uncompress(dest, &produced,
                                reinterpret_cast<const Bytef *>(compressed.constData()) + 4,
                                static_cast<uLong>(compressed.size() - 4));
    if (rc != Z_OK || produced != claimed)
        return false;
    out = buffer;
    return true;
}

} // namespace

ComPictureModule::ComPictureModule(QObject *parent)
    : ComParentModule(parent)
{
}

QJsonObject ComPictureModule::toJson(bool all)
{
    QJsonObject o = ComParentModule::toJson(all);
    if (!m_sourceImage.isNull()) {
        // The picture never changes once read: it is coded once, however
        // often the message is saved or sent.
        if (m_imgText.isNull())
            m_imgText = encodeImg(m_sourceImage);
        o.insert(QLatin1String("img"), m_imgText);
    }
    o.insert(QLatin1String("scale"), static_cast<double>(m_scale));
    o.insert(QLatin1String("fileName"), m_fileName);
    o.insert(QLatin1String("inverse"), m_inverse);
    o.insert(QLatin1String("sWidth"), m_sWidth);
    o.insert(QLatin1String("sHeight"), m_sHeight);
    return o;
}

bool ComPictureModule::fromJson(const QJsonObject &obj)
{
    // Like every element, an empty object reads nothing (and so keeps the picture).
    if (obj.isEmpty())
        return false;
    bool r = ComParentModule::fromJson(obj);
    const QJsonValue img = obj.value(QLatin1String("img"));
    if (img.isUndefined()) {
        setSource(QImage());
    } else {
        // A text read before (the printer repeats its pictures in every
        // reply) gives its picture again, undecoded, with the text it is
        // written as.
        const DecodedPictures::Decoded decoded =
            DecodedPictures::decoded(DecodedPictures::Kind::Picture, img.toString(), [](const QString &text) {
                DecodedPictures::Decoded result;
                result.ok = decodeImg(text, result.image);
                if (result.ok && !result.image.isNull())
                    result.written = encodeImg(result.image);
                return result;
            });
        if (decoded.ok) {
            setSource(decoded.image);
            m_imgText = decoded.written;
        }
    }
    // Only a scale setScale() accepts: the shown size follows from it.
    const QJsonValue scale = obj.value(QLatin1String("scale"));
    double s = 0;
    if (readDouble(scale, s) && scaleFits(s))
        r = assignFloat(scale, m_scale) || r;
    r = assignString(obj.value(QLatin1String("fileName")), m_fileName) || r;
    r = assignBool(obj.value(QLatin1String("inverse")), m_inverse) || r;
    r = assignInt(obj.value(QLatin1String("sWidth")), m_sWidth) || r;
    r = assignInt(obj.value(QLatin1String("sHeight")), m_sHeight) || r;
    rebuild();
    return r;
}

void ComPictureModule::updateSize()
{
    m_width = m_shownSize.width();
    m_height = m_shownSize.height();
}

bool ComPictureModule::drawable() const
{
    // Without a picture the element shows nothing by its nature.
    return m_sourceImage.isNull() || m_shows;
}

QImage ComPictureModule::image() const
{
    if (m_shows && m_shownImage.isNull())
        m_shownImage = rotated(shownUpright(), m_shownDirec);
    return m_shownImage;
}

QImage ComPictureModule::shownUpright() const
{
    QImage shown = m_sourceImage.scaled(m_sWidth, m_sHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (shown.isNull())
        return shown;
    if (m_inverse) {
        QVector<QRgb> table = shown.colorTable();
        for (QRgb &c : table)
            c = (c == kBlack) ? kWhite : kBlack;
        shown.setColorTable(table);
    }
    // Sampled, a thin picture scaled down can lose every line: one dot
    // wide, a picture of two columns shows the column it samples, which
    // may be the white one. Where the sampled picture shows none of the
    // black the picture has, each dot is black where any pixel of the area
    // it covers is; a picture that keeps some of its black is drawn as
    // sampled, dot for dot. Black is the colour printed: with the colours
    // exchanged, the picture's white.
    const QVector<QRgb> table = shown.colorTable();
    const bool black0 = table.value(0) == kBlack;
    const bool black1 = table.value(1) == kBlack;
    if (black0 == black1)
        return shown; // both colours black, or neither: nothing to keep
    const int ink = black1 ? 1 : 0;
    if (AreaInk::holdsIndex(shown, ink) || !AreaInk::holdsIndex(m_sourceImage, ink))
        return shown;
    QImage kept = AreaInk::scaledOneBit(m_sourceImage, shown.size(), ink);
    kept.setColorTable(table);
    return kept;
}

bool ComPictureModule::load(const QString &path, QString *refusal)
{
    // A file whose size, format, announced pixels or compressed data go
    // past what a picture of MaxPixels needs is refused before it is
    // decoded; the decoded picture is checked once more.
    // A refused file changes nothing: the element keeps the picture it
    // had, which a message with a logo must not lose unnoticed.
    // Read clean: the rows a short file leaves unset are all zero bytes
    // (black, or the first colour of the file's table), the same at every
    // load, not heap bytes that the message's picture data would carry.
    // A picture wider or taller than "img" holds is refused by the size
    // its file announces, before it is decoded, and once more by the size
    // it is decoded to.
    if (refusal)
        refusal->clear();
    PictureFile file(PictureFile::ElementFormats, MaxPixels);
    if (file.read(path) != PictureFile::Verdict::Read)
        return false;
    const QSize announced = file.reader().size();
    if (announced.isValid() && !sidesFit(announced, refusal))
        return false;
    QImage img;
    if (!CleanImage::read(file.reader(), &img) || qint64(img.width()) * img.height() > MaxPixels
        || !sidesFit(img.size(), refusal))
        return false;
    m_fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_changed = true;
    setSource(toOneBit(img));
    scaleFromSource();
    rebuild();
    return true;
}

bool ComPictureModule::sidesFit(const QSize &pixels, QString *reason)
{
    if (pixels.width() <= MaxSide && pixels.height() <= MaxSide)
        return true;
    if (reason)
        *reason = (pixels.width() > MaxSide ? tr("图案过宽: %1 x %2 像素，信息中的图案每边最多 %3 像素")
                                            : tr("图案过高: %1 x %2 像素，信息中的图案每边最多 %3 像素"))
                      .arg(pixels.width())
                      .arg(pixels.height())
                      .arg(MaxSide);
    return false;
}

bool ComPictureModule::pictureWritten(QString *reason) const
{
    return m_sourceImage.isNull() || sidesFit(m_sourceImage.size(), reason);
}

void ComPictureModule::setSource(const QImage &image)
{
    m_sourceImage = image;
    m_imgText = QString();
}

void ComPictureModule::scaleFromSource()
{
    // Single precision, truncated; 0 without a picture.
    m_sWidth = static_cast<int>(static_cast<float>(m_sourceImage.width()) * m_scale);
    m_sHeight = static_cast<int>(static_cast<float>(m_sourceImage.height()) * m_scale);
}

void ComPictureModule::rebuild()
{
    m_shownImage = QImage();
    m_shows = false;
    m_shownSize = QSize(0, 0);
    // Without a picture nothing is stored, so nothing is shown either.
    if (!m_sourceImage.isNull()) {
        // The shown size is read from message files and set by the panel. A
        // size beyond what any accepted scale can make of the largest
        // picture comes from a damaged or hostile message; take it from the
        // picture and its scale instead of allocating gigabytes for it.
        if (qint64(m_sWidth) * m_sHeight > MaxShownPixels)
            scaleFromSource();
        // Within that area a thin picture can still be thousands of dots
        // long, and turned by 45 degrees its image would be a square of that
        // side.
        m_shows = ElementLimits::imageFits(m_sWidth, m_sHeight, m_direc);
        m_shownDirec = m_direc;
        if (m_shows)
            m_shownSize = rotatedSize(QSize(m_sWidth, m_sHeight), m_direc);
    }
    updateSize();
}

bool ComPictureModule::scaleFits(double s)
{
    // Compared in single precision, as the scale is kept (0.19 read from a
    // file is refused like setScale(0.19f)); converted only when a float
    // can hold it.
    return s > 0.0 && s < 4.0 && float(s) > MinScale && float(s) < MaxScale;
}

void ComPictureModule::setScale(float s)
{
    if (!scaleFits(s))
        return;
    if (std::fabs(s - m_scale) <= 0.001f)
        return;
    m_scale = s;
    scaleFromSource();
    m_changed = true;
    rebuild();
}

QSize ComPictureModule::sidesKeepingShape(const QSize &pixels, float scale)
{
    if (pixels.isEmpty())
        return QSize();
    const bool wide = pixels.width() >= pixels.height();
    const qint64 longPixels = wide ? pixels.width() : pixels.height();
    const qint64 shortPixels = wide ? pixels.height() : pixels.width();
    // In single precision, as setScale() computes a side.
    const qint64 longDots = std::max<qint64>(1, qint64(static_cast<float>(longPixels) * scale));
    // The nearest whole dot to shortPixels * longDots / longPixels, in
    // whole numbers (a half rounded up).
    const qint64 shortDots = std::max<qint64>(1, (2 * shortPixels * longDots + longPixels) / (2 * longPixels));
    return wide ? QSize(int(longDots), int(shortDots)) : QSize(int(shortDots), int(longDots));
}

bool ComPictureModule::shownAtNoDots() const
{
    return !m_sourceImage.isNull() && (m_sWidth < 1 || m_sHeight < 1);
}

void ComPictureModule::setSWidth(int w)
{
    if (!m_sourceImage.isNull() && setField(m_sWidth, w))
        rebuild();
}

void ComPictureModule::setSHeight(int h)
{
    if (!m_sourceImage.isNull() && setField(m_sHeight, h))
        rebuild();
}

void ComPictureModule::setInverse(bool inverse)
{
    if (setField(m_inverse, inverse))
        rebuild();
}

void ComPictureModule::setDirec(int direc)
{
    if (setField(m_direc, direc))
        rebuild();
}

namespace {

// Each byte with its bits in the other order: a MonoLSB line read as Mono.
const std::array<uchar, 256> &reversedBits()
{
    static const std::array<uchar, 256> table = [] {
        std::array<uchar, 256> t {};
        for (int i = 0; i < 256; ++i) {
            uchar r = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (i & (1 << bit))
                    r |= uchar(0x80 >> bit);
            }
            t[size_t(i)] = r;
        }
        return t;
    }();
    return table;
}

// The w bits of row, most significant first (the last byte's bits past w
// left out), put into the packed pixels d at bit offset `at`. d must have a
// byte to spare after the last pixel's.
void putRow(uchar *d, qint64 at, const uchar *row, int w)
{
    const int bytes = (w + 7) / 8;
    const int shift = int(at % 8);
    uchar *out = d + at / 8;
    for (int i = 0; i < bytes; ++i) {
        uchar v = row[i];
        if (i == bytes - 1 && w % 8)
            v &= uchar(0xFF00u >> (w % 8));
        out[i] |= uchar(v >> shift);
        if (shift)
            out[i + 1] |= uchar(v << (8 - shift));
    }
}

} // namespace

bool ComPictureModule::packImage(const QImage &image, QByteArray &out)
{
    out.clear();
    const int w = image.width();
    const int h = image.height();
    if (w > 0xFFFF || h > 0xFFFF)
        return false;
    const int size = static_cast<int>((qint64(w) * h + 8) / 8 + 4);
    // A byte to spare for putRow(), cut off at the end.
    out = QByteArray(size + 1, '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    qToBigEndian<quint16>(static_cast<quint16>(w), d);
    qToBigEndian<quint16>(static_cast<quint16>(h), d + 2);
    const QImage::Format format = image.format();
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        // A picture as the element keeps it: its lines taken a byte at a
        // time, each bit black where its index's colour is (a stored
        // picture of a million pixels is packed in a millisecond, not in
        // seconds a pixel at a time).
        const QVector<QRgb> table = image.colorTable();
        const bool black0 = table.value(0) == kBlack;
        const bool black1 = table.value(1) == kBlack;
        const bool lsb = format == QImage::Format_MonoLSB;
        const auto &reversed = reversedBits();
        QByteArray row((w + 7) / 8, Qt::Uninitialized);
        auto *r = reinterpret_cast<uchar *>(row.data());
        for (int y = 0; y < h; ++y) {
            const uchar *line = image.constScanLine(y);
            for (int i = 0; i < row.size(); ++i) {
                const uchar set = lsb ? reversed[line[i]] : line[i];
                r[i] = uchar((black1 ? set : 0) | (black0 ? ~set : 0));
            }
            putRow(d + 4, qint64(y) * w, r, w);
        }
    } else {
        qint64 k = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x, ++k) {
                if (image.pixel(x, y) == kBlack)
                    d[4 + k / 8] |= static_cast<uchar>(0x80 >> (k % 8));
            }
        }
    }
    out.chop(1);
    return true;
}

bool ComPictureModule::unpackImage(const QByteArray &data, QImage &image)
{
    if (data.size() < 4)
        return false;
    const uchar *d = reinterpret_cast<const uchar *>(data.constData());
    const int w = qFromBigEndian<quint16>(d);
    const int h = qFromBigEndian<quint16>(d + 2);
    const qint64 pixels = qint64(w) * h;
    if (pixels > MaxPixels || data.size() != (pixels + 8) / 8 + 4)
        return false;
    QImage img(w, h, QImage::Format_Mono);
    if (img.isNull()) {
        // A side of 0: no picture.
        image = QImage();
        return true;
    }
    img.setColorTable(blackWhiteTable());
    // Both forms keep the pixels most significant bit first, so each row is
    // the packed bits from its first pixel on, a byte at a time: shifted
    // into place unless the row starts on a byte. A shifted row reads up to
    // one byte past its last pixel's, at most the byte after the data,
    // which a QByteArray always holds ('\0').
    const uchar *bits = d + 4;
    const int bytes = (w + 7) / 8;
    for (int y = 0; y < h; ++y) {
        const qint64 start = qint64(y) * w;
        const uchar *in = bits + start / 8;
        const int shift = int(start % 8);
        uchar *line = img.scanLine(y);
        if (shift == 0) {
            std::memcpy(line, in, size_t(bytes));
        } else {
            for (int i = 0; i < bytes; ++i)
                line[i] = uchar((in[i] << shift) | (in[i + 1] >> (8 - shift)));
        }
        // The bits past the last pixel, and the line's padding, white: the
        // same at every read.
        if (w % 8)
            line[bytes - 1] &= uchar(0xFF00u >> (w % 8));
        std::fill(line + bytes, line + img.bytesPerLine(), uchar(0));
    }
    image = img;
    return true;
}

QString ComPictureModule::encodeImg(const QImage &image)
{
    QByteArray packed;
    packImage(image, packed);
    return QStringLiteral("Zlib64:") + QString::fromLatin1(qCompress(packed).toBase64());
}

bool ComPictureModule::decodeImg(const QString &text, QImage &image)
{
    QByteArray compressed;
    if (!Base64Text::decode(text, text.indexOf(QLatin1Char(':')) + 1, Base64Text::Errors::Abort, &compressed))
        return false;
    QByteArray packed;
    if (!inflateBounded(compressed, MaxPackedBytes, packed))
        return false;
    return unpackImage(packed, image);
}
