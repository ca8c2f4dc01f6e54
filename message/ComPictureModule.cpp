#include "message/ComPictureModule.h"

#include "message/CleanImage.h"
#include "message/ElementLimits.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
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
        QImage decoded;
        if (decodeImg(img.toString(), decoded))
            setSource(decoded);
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
    if (m_shows && m_shownImage.isNull()) {
        QImage shown = m_sourceImage.scaled(m_sWidth, m_sHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (m_inverse && !shown.isNull()) {
            QVector<QRgb> table = shown.colorTable();
            for (QRgb &c : table)
                c = (c == kBlack) ? kWhite : kBlack;
            shown.setColorTable(table);
        }
        m_shownImage = rotated(shown, m_shownDirec);
    }
    return m_shownImage;
}

bool ComPictureModule::load(const QString &path)
{
    // A file whose size, format, announced pixels or compressed data go
    // past what a picture of MaxPixels needs is refused before it is
    // decoded; the decoded picture is checked once more.
    // A refused file changes nothing: the element keeps the picture it
    // had, which a message with a logo must not lose unnoticed.
    // Read clean: the rows a short file leaves unset are all zero bytes
    // (black, or the first colour of the file's table), the same at every
    // load, not heap bytes that the message's picture data would carry.
    PictureFile file(PictureFile::ElementFormats, MaxPixels);
    QImage img;
    if (file.read(path) != PictureFile::Verdict::Read || !CleanImage::read(file.reader(), &img)
        || qint64(img.width()) * img.height() > MaxPixels)
        return false;
    m_fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_changed = true;
    setSource(toOneBit(img));
    scaleFromSource();
    rebuild();
    return true;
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

bool ComPictureModule::packImage(const QImage &image, QByteArray &out)
{
    out.clear();
    const int w = image.width();
    const int h = image.height();
    if (w > 0xFFFF || h > 0xFFFF)
        return false;
    out = QByteArray(static_cast<int>((qint64(w) * h + 8) / 8 + 4), '\0');
    uchar *d = reinterpret_cast<uchar *>(out.data());
    qToBigEndian<quint16>(static_cast<quint16>(w), d);
    qToBigEndian<quint16>(static_cast<quint16>(h), d + 2);
    qint64 k = 0;
    const QImage::Format format = image.format();
    if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
        // A picture as the element keeps it: its bits read straight from the
        // lines, the colour of each index looked up once (a stored picture
        // of a million pixels is packed in milliseconds, not seconds).
        const QVector<QRgb> table = image.colorTable();
        const bool black[2] = { table.value(0) == kBlack, table.value(1) == kBlack };
        const bool lsb = format == QImage::Format_MonoLSB;
        for (int y = 0; y < h; ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < w; ++x, ++k) {
                const int index = (line[x >> 3] >> (lsb ? (x & 7) : 7 - (x & 7))) & 1;
                if (black[index])
                    d[4 + k / 8] |= static_cast<uchar>(0x80 >> (k % 8));
            }
        }
        return true;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, ++k) {
            if (image.pixel(x, y) == kBlack)
                d[4 + k / 8] |= static_cast<uchar>(0x80 >> (k % 8));
        }
    }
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
    qint64 k = 0;
    for (int y = 0; y < h; ++y) {
        uchar *line = img.scanLine(y);
        std::fill(line, line + img.bytesPerLine(), uchar(0));
        for (int x = 0; x < w; ++x, ++k) {
            if (d[4 + k / 8] & (0x80 >> (k % 8)))
                line[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        }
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
    const QByteArray base64 = text.mid(text.indexOf(QLatin1Char(':')) + 1).toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(
        base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    QByteArray packed;
    if (!inflateBounded(decoded.decoded, MaxPackedBytes, packed))
        return false;
    return unpackImage(packed, image);
}
