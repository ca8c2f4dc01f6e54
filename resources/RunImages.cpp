/*
 * Draws the two start-up pictures with QPainter. Both use dropPath, which builds a point-up ink
 * drop scaled to a square's side, so the icon and the logo show the same shape at 36 and 80 px.
 */
#include "RunImages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kBlue(0x1f, 0x5f, 0xa8);
const QColor kDarkBlue(0x12, 0x2a, 0x4a);

// An ink drop standing in the square of the given side, point up.
QPainterPath dropPath(const QPointF &topLeft, qreal side)
{
    // The tip is at the top middle; the belly circle, 0.64 of the side across, touches the
    // square's bottom edge (0.36 + 0.64 = 1).
    const qreal w = side;
    const QPointF tip(topLeft.x() + w / 2, topLeft.y());
    const QRectF belly(topLeft.x() + w * 0.18, topLeft.y() + w * 0.36, w * 0.64, w * 0.64);
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(QPointF(tip.x() + w * 0.08, tip.y() + w * 0.2), QPointF(belly.right(), belly.top() + w * 0.05),
                 QPointF(belly.right(), belly.center().y()));
    // Traces the belly's lower half clockwise from its right edge to its left; the mirrored curve
    // then closes back to the tip.
    path.arcTo(belly, 0, -180);
    path.cubicTo(QPointF(belly.left(), belly.top() + w * 0.05), QPointF(tip.x() - w * 0.08, tip.y() + w * 0.2), tip);
    path.closeSubpath();
    return path;
}

} // namespace

QImage RunImages::windowIcon()
{
    // A transparent ARGB fill keeps the rounded square's corners see-through.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(Qt::white);
    p.drawPath(dropPath(QPointF(14, 8), 36));
    return image;
}

QImage RunImages::startLogo()
{
    // RGB32 has no alpha, and fillRect covers every pixel with the gradient before anything else
    // is drawn.
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, kBlue);
    sky.setColorAt(1, kDarkBlue);
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(dropPath(QPointF(200, 40), 80));
    QFont font;
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text band, y 150 to 210, sits below the drop, which ends at 40 + 80 = 120.
    p.drawText(QRect(0, 150, image.width(), 60), Qt::AlignCenter, QStringLiteral("markhost"));
    return image;
}
