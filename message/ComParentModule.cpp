#include "message/ComParentModule.h"

#include "message/CanvasPieces.h"
#include "message/CanvasPool.h"
#include "message/ElementLimits.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

ComParentModule::ComParentModule(QObject *parent)
    : ComParentJson(parent)
{
}

bool ComParentModule::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool r = false;
    r = assignInt(obj.value(QLatin1String("x")), m_x) || r;
    r = assignInt(obj.value(QLatin1String("y")), m_y) || r;
    r = assignInt(obj.value(QLatin1String("width")), m_width) || r;
    r = assignInt(obj.value(QLatin1String("height")), m_height) || r;
    r = assignInt(obj.value(QLatin1String("direc")), m_direc) || r;
    return r;
}

bool ComParentModule::assignIntIn(const QJsonValue &v, int &target, int min, int max)
{
    int value = target;
    if (!readInt(v, value) || value < min || value > max)
        return false;
    return storeIfDifferent(target, value);
}

QJsonObject ComParentModule::toJson(bool all)
{
    Q_UNUSED(all)
    QJsonObject o;
    o.insert(QLatin1String("mtype"), static_cast<int>(mtype()));
    o.insert(QLatin1String("x"), m_x);
    o.insert(QLatin1String("y"), m_y);
    o.insert(QLatin1String("width"), m_width);
    o.insert(QLatin1String("height"), m_height);
    o.insert(QLatin1String("direc"), m_direc);
    return o;
}

int ComParentModule::width() const
{
    return m_width;
}

int ComParentModule::height() const
{
    return m_height;
}

bool ComParentModule::drawable() const
{
    return ElementLimits::imageFits(qint64(width()), qint64(height()), 0);
}

void ComParentModule::clearChanged()
{
    m_changed = false;
}

bool ComParentModule::isChanged() const
{
    return m_changed;
}

void ComParentModule::setX(int x)
{
    setField(m_x, x);
}

void ComParentModule::setY(int y)
{
    setField(m_y, y);
}

void ComParentModule::setDirec(int direc)
{
    if (setField(m_direc, direc))
        updateSize();
}

namespace {

// Whether QImage::transformed() draws img turned by `placed` (its turn
// moved to the origin) into a new image of 32 bits a dot with see-through
// corners: any turn but the exact quarter and half ones, which it copies
// in the image's own format. These are its own tests.
bool turnedAskew(const QTransform &placed)
{
    if (placed.type() <= QTransform::TxScale)
        return false;
    return !(placed.type() <= QTransform::TxRotate && placed.m11() == 0 && placed.m22() == 0
             && ((placed.m12() == 1 && placed.m21() == -1) || (placed.m12() == -1 && placed.m21() == 1)));
}

// The bounding image QImage::transformed() gives an image of size turned
// by `placed`, the turned box's corners rounded outwards.
QRect turnedBox(const QSize &size, const QTransform &placed)
{
    return placed.map(QPolygonF(QRectF(0, 0, size.width(), size.height()))).boundingRect().toAlignedRect();
}

// img turned by `placed` as QImage::transformed() turns it, dot for dot
// (the same bounding image, the same nearest source dot for each dot of the
// turned box, drawn by the same painter), but into Format_Grayscale8 whose
// dots outside the turned box are `ground`. img is grey or of grey colours.
// Null when the image cannot be had.
QImage turnedGray(const QImage &img, const QTransform &placed, uchar ground)
{
    const QRect box = turnedBox(img.size(), placed);
    if (box.isEmpty())
        return QImage();
    // As large as the canvas it turns, or larger: in the canvases' memory.
    // Every byte filled without a painter (QImage::fill() paints a grey
    // image, and a painter stops at dot 32,767) and drawn in pieces, at any
    // size.
    QImage turned = CanvasPool::filled(box.size(), QImage::Format_Grayscale8, ground);
    if (turned.isNull())
        return QImage();
    CanvasPieces::drawImage(turned, img, placed);
    return turned;
}

// A one-bit picture of two opaque colours turned as turnedGray() turns a
// grey one, into Format_Indexed8 with the picture's two colours and a
// see-through third for the dots outside the turned box: every dot the
// colour QImage::transformed() gives it, at a byte a dot instead of four.
// Null when the image cannot be had.
QImage turnedOneBit(const QImage &bits, const QTransform &placed)
{
    // Drawn with each index as its own grey, 0 as 0 and 1 as 255, on a
    // ground of 128; then each grey is its index.
    QImage indexes = bits;
    indexes.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const uchar ground = 128;
    QImage turned = turnedGray(indexes, placed, ground);
    if (turned.isNull())
        return QImage();
    const int width = turned.width();
    for (int y = 0; y < turned.height(); ++y) {
        uchar *line = turned.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = line[x] == ground ? 2 : line[x] == 255 ? 1 : 0;
    }
    turned.reinterpretAsFormat(QImage::Format_Indexed8);
    const QVector<QRgb> colours = bits.colorTable();
    turned.setColorTable({colours.at(0), colours.at(1), qRgba(0, 0, 0, 0)});
    return turned;
}

bool twoOpaqueColours(const QImage &img)
{
    const QVector<QRgb> colours = img.colorTable();
    return colours.size() == 2 && qAlpha(colours.at(0)) == 255 && qAlpha(colours.at(1)) == 255;
}

} // namespace

QImage ComParentModule::rotated(const QImage &img, int degrees)
{
    if (degrees == 0)
        return img;
    const QTransform turn = QTransform().rotate(degrees);
    const QTransform placed = QImage::trueMatrix(turn, img.width(), img.height());
    if (img.isNull() || !turnedAskew(placed))
        return img.transformed(turn, Qt::FastTransformation);
    // Turned askew, Qt draws into 32 bits a dot whatever the image holds: a
    // text turned by 45 degrees to fill the largest sheet took 61 MB and a
    // third of a second. A grey render and a one-bit picture are turned in
    // a byte a dot.
    switch (img.format()) {
    case QImage::Format_Grayscale8:
        // Black on white: white round the turned box too.
        return turnedGray(img, placed, 255);
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        if (twoOpaqueColours(img))
            return turnedOneBit(img, placed);
        break;
    default:
        break;
    }
    return img.transformed(turn, Qt::FastTransformation);
}

QSize ComParentModule::rotatedSize(const QSize &size, int degrees)
{
    // An image of no dots is a null one, whose size is 0 x 0.
    if (size.isEmpty())
        return QSize(0, 0);
    if (degrees == 0)
        return size;
    // As QImage::transformed() sizes its image.
    const QTransform placed = QImage::trueMatrix(QTransform().rotate(degrees), size.width(), size.height());
    QSize turned;
    if (placed.type() == QTransform::TxNone || (placed.m11() == -1 && placed.m22() == -1))
        turned = size;
    else if (placed.type() <= QTransform::TxScale)
        turned = QSize(qRound(qAbs(placed.m11()) * size.width()), qRound(qAbs(placed.m22()) * size.height()));
    else if (!turnedAskew(placed))
        turned = size.transposed();
    else
        turned = turnedBox(size, placed).size();
    return turned.isEmpty() ? QSize(0, 0) : turned;
}
