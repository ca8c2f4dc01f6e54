#include "message/ElementLimits.h"

#include <QRectF>
#include <QTransform>

bool ElementLimits::imageFits(const QSize &size, int degrees)
{
    return imageFits(size.width(), size.height(), degrees);
}

bool ElementLimits::imageFits(qint64 width, qint64 height, int degrees)
{
    if (width <= 0 || height <= 0)
        return true;
    // The rectangle QImage::transformed() allocates, in doubles: no size
    // overflows here, however large.
    const QRectF turned = QTransform().rotate(degrees).mapRect(QRectF(0, 0, double(width), double(height)));
    return turned.width() * turned.height() <= double(MaxImagePixels);
}
