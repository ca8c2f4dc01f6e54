/*
 * Turns one ImageSpec into a QImage. paint chooses the pixel format and background from whether
 * the path ends in ".png", looks up the tone's face colours, and hands off to one drawing helper
 * for the shape. Button faces, spin steps and status cells are drawn in the image's own pixels,
 * with their marks placed from its centre or from fixed offsets. For PNG symbols the painter is
 * first scaled so the 64-unit grid fills the image, and their helpers ignore the size. BMP images
 * are RGB32, so their background fill shows at the rounded corners: page grey for faces, white for
 * status cells.
 */
#include "ImagePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// The pages' background, behind the rounded corners of the faces.
const QColor kPageGrey(204, 204, 204);
// The top bar's status cells are white; their pictures match it.
const QColor kCellWhite(255, 255, 255);

// One tone's colours: top and bottom are the gradient's end stops from the face's top edge to its
// bottom edge.
struct FaceColours
{
    QColor top;
    QColor bottom;
    QColor border;
    QColor mark;      // arrows, chevrons, signs drawn on the face
    // A value of 0 makes drawFace skip the line, as the Disabled tone does.
    int highlight;    // alpha of the thin light line under the top edge
};

// Released and None, and any value the switch does not list, all get the light default face below;
// the symbol helpers never read these colours.
FaceColours faceColours(ImageTone tone)
{
    switch (tone) {
    case ImageTone::Pressed:
        return {QColor(0x6f, 0x7f, 0x91), QColor(0x44, 0x52, 0x62), QColor(0x2c, 0x36, 0x42), Qt::white, 40};
    case ImageTone::Disabled:
        return {QColor(0xe6, 0xe6, 0xe6), QColor(0xda, 0xda, 0xda), QColor(0xb4, 0xb4, 0xb4),
                QColor(0xba, 0xba, 0xba), 0};
    case ImageTone::Toggled:
        return {QColor(0xe6, 0xf1, 0xff), QColor(0xa8, 0xc8, 0xf2), QColor(0x2f, 0x6f, 0xc9),
                QColor(0x1f, 0x4f, 0x94), 140};
    case ImageTone::Start:
        return {QColor(0xc4, 0xf2, 0xc4), QColor(0x5c, 0xbf, 0x66), QColor(0x2f, 0x7d, 0x3a),
                QColor(0x1e, 0x55, 0x26), 140};
    case ImageTone::Stop:
        return {QColor(0xff, 0xcb, 0xc2), QColor(0xec, 0x7a, 0x69), QColor(0xa8, 0x3a, 0x2c),
                QColor(0x6e, 0x22, 0x18), 140};
    case ImageTone::Released:
    case ImageTone::None:
        break;
    }
    return {QColor(0xfc, 0xfd, 0xfe), QColor(0xd2, 0xd9, 0xe1), QColor(0x7c, 0x88, 0x96),
            QColor(0x34, 0x40, 0x4c), 140};
}

// Round caps and joins give line ends and polyline corners a rounded look; the arrow and warning
// triangle rely on this for their corners.
QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawFace(QPainter &p, const QSize &size, const FaceColours &c)
{
    // The radius is 5 unless the face is lower than 30 px: a 54-high face gets 5, and a 24-high
    // one would get 4.
    const qreal radius = qMin(5.0, size.height() / 6.0);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, c.top);
    fill.setColorAt(1, c.bottom);
    p.setPen(QPen(c.border, 1));
    p.setBrush(fill);
    // The half-pixel inset puts the 1-px border on pixel centres, so it stays crisp under
    // antialiasing; width and height minus 1 keep the right and bottom edges inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius, radius);
    if (c.highlight > 0) {
        p.setPen(QPen(QColor(255, 255, 255, c.highlight), 1));
        // The highlight runs only between the corner arcs, in the first row inside the top border.
        p.drawLine(QPointF(radius, 1.5), QPointF(size.width() - radius, 1.5));
    }
}

void drawMenuMark(QPainter &p, const QSize &size, const QColor &colour)
{
    // Left of the centred caption, which starts with blanks to leave room.
    const qreal cy = size.height() / 2.0;
    // Three bars 14 px long at fixed x 13 to 27, 6 px apart around the vertical centre, so the
    // mark does not move with the face's width.
    p.setPen(roundPen(colour, 2.5));
    for (const qreal dy : {-6.0, 0.0, 6.0})
        p.drawLine(QPointF(13, cy + dy), QPointF(27, cy + dy));
}

void drawChevron(QPainter &p, const QSize &size, const QColor &colour)
{
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(roundPen(colour, 3));
    p.setBrush(Qt::NoBrush);
    // The y axis grows downward, so the middle point at -5 is the apex and the chevron points up.
    p.drawPolyline(QPolygonF({c + QPointF(-9, 4), c + QPointF(0, -5), c + QPointF(9, 4)}));
}

void drawArrow(QPainter &p, const QSize &size, const QColor &colour, bool left)
{
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    // dir mirrors the x offsets: pointing right, the tip is at +9 and the base at -7; pointing
    // left, both change sign.
    const qreal dir = left ? -1 : 1;
    p.setPen(roundPen(colour, 2));
    p.setBrush(colour);
    // Pen and brush share the colour, so the round-joined 2-px pen rounds the filled triangle's
    // corners.
    p.drawPolygon(QPolygonF({c + QPointF(9 * dir, 0), c + QPointF(-7 * dir, -12), c + QPointF(-7 * dir, 12)}));
}

void drawSign(QPainter &p, const QSize &size, const QColor &colour, bool plus)
{
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    p.setPen(roundPen(colour, 3.5));
    p.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
    // Both bars are 14 px long; minus draws only the horizontal one.
    if (plus)
        p.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
}

// The symbols are drawn on a 64 x 64 grid and scaled to the picture's size.
const qreal kSymbolGrid = 64;

// In grid units: a 58-unit disc inset by 3 leaves room for half of the 2-unit edge pen inside the
// 64 grid.
void drawDisc(QPainter &p, const QColor &fill, const QColor &edge)
{
    p.setPen(QPen(edge, 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, 58, 58));
}

void drawInformation(QPainter &p)
{
    drawDisc(p, QColor(0x2f, 0x7b, 0xd8), QColor(0x1d, 0x5a, 0xa8));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot of the "i", with the 8-unit-wide stem below it.
    p.drawEllipse(QPointF(32, 18), 4.5, 4.5);
    p.drawRoundedRect(QRectF(28, 26, 8, 24), 3, 3);
}

void drawCritical(QPainter &p)
{
    drawDisc(p, QColor(0xd9, 0x3a, 0x32), QColor(0xa3, 0x24, 0x1d));
    // Two 20-unit strokes crossing at the grid centre (32, 32).
    p.setPen(roundPen(Qt::white, 7));
    p.drawLine(QPointF(22, 22), QPointF(42, 42));
    p.drawLine(QPointF(42, 22), QPointF(22, 42));
}

void drawQuestion(QPainter &p)
{
    drawDisc(p, QColor(0x2f, 0x7b, 0xd8), QColor(0x1d, 0x5a, 0xa8));
    QPainterPath hook;
    // From the left of the bowl over the top and round to the stem.
    hook.arcMoveTo(QRectF(23, 13, 18, 18), 165);
    // A negative sweep runs clockwise on screen: from 165 degrees over the top of the bowl to -80
    // degrees, which is just below its centre; the two lines then drop to the stem's foot at y 39.
    hook.arcTo(QRectF(23, 13, 18, 18), 165, -245);
    hook.lineTo(32, 36);
    hook.lineTo(32, 39);
    p.setPen(roundPen(Qt::white, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot is drawn with no pen, so its size is exactly the 4-unit radius.
    p.drawEllipse(QPointF(32, 49), 4, 4);
}

void drawWarning(QPainter &p)
{
    const QColor amber(0xf2, 0xb0, 0x1e);
    // A wide pen of the fill colour rounds the triangle's corners.
    p.setPen(roundPen(amber, 6));
    p.setBrush(amber);
    // The apex is at the top centre and the base at y 55; the 6-unit pen widens the triangle by 3
    // units all round.
    p.drawPolygon(QPolygonF({QPointF(32, 6), QPointF(59, 55), QPointF(5, 55)}));
    const QColor ink(0x22, 0x22, 0x22);
    p.setPen(roundPen(ink, 6));
    // The stroke and the dot below it use one ink colour.
    p.drawLine(QPointF(32, 23), QPointF(32, 38));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(32, 47), 3.5, 3.5);
}

void drawPadlock(QPainter &p, bool locked)
{
    const QColor steel(0x7d, 0x88, 0x94);
    QPainterPath shackle;
    // Both legs end at y 31, inside the body's top edge at y 29; the body is drawn afterwards and
    // covers their ends.
    if (locked) {
        shackle.moveTo(21, 31);
        shackle.lineTo(21, 20);
        shackle.arcTo(QRectF(21, 9, 22, 22), 180, -180);
        shackle.lineTo(43, 31);
    } else {
        // Swung open about the right leg, which stays in the body.
        shackle.moveTo(39, 31);
        // The leg at x 39 reaches into the body, while the free end at x 59 stops at y 22, above
        // and to the right of the body.
        shackle.lineTo(39, 16);
        shackle.arcTo(QRectF(39, 5, 20, 22), 180, -180);
        shackle.lineTo(59, 22);
    }
    p.setPen(roundPen(steel, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);

    const QColor body = locked ? QColor(0x46, 0x50, 0x5c) : QColor(0x3f, 0xa3, 0x4d);
    // The body's outline is a darker shade of its own fill.
    p.setPen(QPen(body.darker(130), 1.5));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(12, 29, 40, 30), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    // The keyhole: a light circle with a slot below it.
    p.drawEllipse(QPointF(32, 41), 4.5, 4.5);
    p.drawRoundedRect(QRectF(30, 42, 4, 10), 1.5, 1.5);
}

void drawLink(QPainter &p, const QSize &size, bool up)
{
    // Three rising bars, green while connected, grey and crossed out when not.
    const QColor bar = up ? QColor(0x2e, 0x9e, 0x44) : QColor(0xb4, 0xb4, 0xb4);
    // The bars stand on a baseline 8 px above the bottom; in the 45-high status cell that is y 37,
    // so the tallest bar's top is at y 12.
    const qreal bottom = size.height() - 8;
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    const qreal heights[] = {9, 17, 25};
    // The bars start at x 3, 10 and 17, each 5 wide, leaving 2-px gaps; together they span x 3 to
    // 22 inside the 25-wide cell.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(3 + i * 7, bottom - heights[i], 5, heights[i]), 1, 1);
    if (!up) {
        p.setPen(roundPen(QColor(0xd9, 0x3a, 0x32), 3));
        // The red cross spans the bars from x 4 to 21 and from 22 px to 3 px above the baseline.
        p.drawLine(QPointF(4, bottom - 22), QPointF(21, bottom - 3));
        p.drawLine(QPointF(21, bottom - 22), QPointF(4, bottom - 3));
    }
}

void drawTick(QPainter &p, const QSize &size)
{
    const qreal cy = size.height() / 2.0;
    p.setPen(roundPen(QColor(0x2e, 0x9e, 0x44), 4));
    p.setBrush(Qt::NoBrush);
    // A short down-stroke and a longer up-stroke around the vertical centre.
    p.drawPolyline(QPolygonF({QPointF(4, cy), QPointF(10, cy + 7), QPointF(21, cy - 8)}));
}

bool isPng(const ImageSpec &spec)
{
    // Matching is case-insensitive, so ".PNG" also counts as a PNG here.
    return spec.path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

QColor backgroundOf(const ImageSpec &spec)
{
    // Only PNGs are transparent; every other picture gets an opaque fill that shows at its
    // corners.
    if (isPng(spec))
        return Qt::transparent;
    switch (spec.shape) {
    case ImageShape::LinkUp:
    case ImageShape::LinkDown:
    case ImageShape::Tick:
        return kCellWhite;
    default:
        return kPageGrey;
    }
}

} // namespace

QImage ImagePainter::paint(const ImageSpec &spec)
{
    // Only PNGs get an alpha channel (premultiplied ARGB); the rest are RGB32.
    QImage image(spec.size, isPng(spec) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage's pixels are undefined, so the fill must come before any drawing.
    image.fill(backgroundOf(spec));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const FaceColours face = faceColours(spec.tone);
    // The scale maps the helpers' 64-unit coordinates onto the image; for the 64 x 64 symbol size
    // the factor is 1.
    if (isPng(spec)) // the symbols
        p.scale(spec.size.width() / kSymbolGrid, spec.size.height() / kSymbolGrid);

    // The switch has no default: a shape it does not list leaves only the background.
    switch (spec.shape) {
    case ImageShape::Face:
        drawFace(p, spec.size, face);
        break;
    case ImageShape::MenuFace:
        drawFace(p, spec.size, face);
        drawMenuMark(p, spec.size, face.mark);
        break;
    case ImageShape::ChevronFace:
        drawFace(p, spec.size, face);
        drawChevron(p, spec.size, face.mark);
        break;
    case ImageShape::LeftArrowFace:
    case ImageShape::RightArrowFace:
        drawFace(p, spec.size, face);
        drawArrow(p, spec.size, face.mark, spec.shape == ImageShape::LeftArrowFace);
        break;
    case ImageShape::PlusSign:
    case ImageShape::MinusSign:
        drawFace(p, spec.size, face);
        drawSign(p, spec.size, face.mark, spec.shape == ImageShape::PlusSign);
        break;
    case ImageShape::Information:
        drawInformation(p);
        break;
    case ImageShape::Critical:
        drawCritical(p);
        break;
    case ImageShape::Question:
        drawQuestion(p);
        break;
    case ImageShape::Warning:
        drawWarning(p);
        break;
    case ImageShape::Locked:
    case ImageShape::Unlocked:
        drawPadlock(p, spec.shape == ImageShape::Locked);
        break;
    case ImageShape::LinkUp:
    case ImageShape::LinkDown:
        drawLink(p, spec.size, spec.shape == ImageShape::LinkUp);
        break;
    case ImageShape::Tick:
        drawTick(p, spec.size);
        break;
    }
    // Ending the painter finishes all drawing on the image before it is returned.
    p.end();
    return image;
}
