/*
 * Implements the fixed-cell text base: JSON for the font fields with range checks, cell metrics,
 * and the size helpers each subclass's updateSize() calls. The render runs text(), blankCanvas(),
 * drawCells(), then rotated(). It never measures the text: it draws into the canvas the stored
 * size gives, so a stale size clips the text or leaves blank cells. updateText() compares text()
 * with the copy it kept last time.
 */
#include "message/ComParentTextModule.h"

#include "message/CanvasPieces.h"
#include "message/CanvasPool.h"
#include "message/ComBitmapFonts.h"
#include "message/ElementLimits.h"
#include "message/TextFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
int g_defaultPixelSize = 32;
} // namespace

ComParentTextModule::ComParentTextModule(QObject *parent)
    : ComParentModule(parent)
{
}

QJsonObject ComParentTextModule::toJson(bool all)
{
    QJsonObject o = ComParentModule::toJson(all);
    o.insert(QLatin1String("family"), m_family);
    o.insert(QLatin1String("pixelSize"), m_pixelSize);
    o.insert(QLatin1String("letterSpace"), m_letterSpace);
    return o;
}

bool ComParentTextModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentModule::fromJson(obj);
    r = assignString(obj.value(QLatin1String("family")), m_family) || r;
    // assignIntIn() refuses a value outside the limits and keeps the old one. The reader sits
    // before `|| r` so that each member is read.
    r = assignIntIn(obj.value(QLatin1String("pixelSize")), m_pixelSize, ElementLimits::MinPixelSize,
                    ElementLimits::MaxPixelSize) || r;
    r = assignIntIn(obj.value(QLatin1String("letterSpace")), m_letterSpace, ElementLimits::MinLetterSpace,
                    ElementLimits::MaxLetterSpace) || r;
    return r;
}

QImage ComParentTextModule::image() const
{
    const QString t = text();
    // An empty text returns before any canvas is taken from the pool.
    if (t.isEmpty())
        return QImage();
    // A canvas that would be too large once turned comes back null, so image() is null exactly
    // where drawable() says false.
    QImage canvas = blankCanvas();
    if (canvas.isNull())
        return QImage();
    drawCells(canvas, t, 0);
    return rotated(canvas, m_direc);
}

QString ComParentTextModule::contentText() const
{
    return text();
}

bool ComParentTextModule::drawable() const
{
    // As image() and blankCanvas() judge it.
    return text().isEmpty() || ElementLimits::imageFits(canvasSize(), m_direc);
}

bool ComParentTextModule::updateText()
{
    const QString t = text();
    if (t == m_lastText)
        return false;
    // For example, last "123" and now "1245": n is 4, positions 2 (a different digit) and 3
    // (beyond the old end) are appended. The list grows and is never cleared here.
    const int n = std::max(t.size(), m_lastText.size());
    for (int i = 0; i < n; ++i) {
        if (i >= t.size() || i >= m_lastText.size() || t.at(i) != m_lastText.at(i))
            m_changedChars.append(i);
    }
    m_lastText = t;
    return true;
}

void ComParentTextModule::setFamily(const QString &family)
{
    if (setField(m_family, family))
        updateSize();
}

void ComParentTextModule::setPixelSize(int pixelSize)
{
    // The range test comes first, so a refused size never reaches setField() and never sets the
    // flag.
    if (ElementLimits::pixelSizeFits(pixelSize) && setField(m_pixelSize, pixelSize))
        updateSize();
}

void ComParentTextModule::setLetterSpace(int letterSpace)
{
    if (ElementLimits::letterSpaceFits(letterSpace) && setField(m_letterSpace, letterSpace))
        updateSize();
}

int ComParentTextModule::defaultPixelSize()
{
    return g_defaultPixelSize;
}

void ComParentTextModule::setDefaultPixelSize(int pixelSize)
{
    g_defaultPixelSize = pixelSize;
}

QFont ComParentTextModule::font() const
{
    return font(m_family, m_pixelSize, m_letterSpace);
}

QFont ComParentTextModule::font(const QString &family, int pixelSize, int letterSpace)
{
    return TextFonts::asked(family, pixelSize, letterSpace);
}

QFont ComParentTextModule::textFont(const QString &text) const
{
    return TextFonts::font(m_family, m_pixelSize, m_letterSpace, text);
}

int ComParentTextModule::cellWidth() const
{
    return ComBitmapFonts::cellWidth(textFont(QStringLiteral("W")), m_letterSpace);
}

int ComParentTextModule::cellHeight() const
{
    // The line height of the font set up for no text is the cell height for every character.
    return QFontMetrics(textFont(QString())).height();
}

ComBitmap *ComParentTextModule::bitmapGlyph(int code) const
{
    return m_bitmapFonts ? m_bitmapFonts->glyph(QChar(code)) : nullptr;
}

int ComParentTextModule::bitmapGlyphWidth() const
{
    return m_bitmapFonts ? m_bitmapFonts->glyphWidth() : 0;
}

int ComParentTextModule::bitmapGlyphHeight() const
{
    return m_bitmapFonts ? m_bitmapFonts->glyphHeight() : 0;
}

QSize ComParentTextModule::canvasSize() const
{
    // Only exact 0 and 180 count as unturned; 45, for example, is undone as a quarter turn. This
    // mirrors setQuarterTurnSize(), so the two round-trip.
    if (m_direc == 0 || m_direc == 180)
        return QSize(m_width, m_height);
    return QSize(m_height, m_width);
}

void ComParentTextModule::setQuarterTurnSize(int w, int h)
{
    if (m_direc == 0 || m_direc == 180) {
        m_width = w;
        m_height = h;
    } else {
        m_width = h;
        m_height = w;
    }
}

void ComParentTextModule::setBoundingSize(double w, double h)
{
    // For example, 100 x 20 at 90 degrees gives 20 x 100; at 45 degrees each side is about 0.7071
    // x 120, or 84.85, truncated to 84.
    const double r = m_direc * 0.017453292519943295; // degrees to radians
    const double s = std::sin(r);
    const double c = std::cos(r);
    // Held to the int range: a long enough text turned by 45 degrees has a
    // bounding box beyond it.
    const double most = std::numeric_limits<int>::max();
    // The clamp comes before the cast because converting a double beyond int's range to int is
    // undefined behaviour.
    m_width = static_cast<int>(std::min(std::fabs(h * s) + std::fabs(w * c), most));
    m_height = static_cast<int>(std::min(std::fabs(w * s) + std::fabs(h * c), most));
}

QImage ComParentTextModule::blankCanvas() const
{
    return blankCanvas(canvasSize());
}

QImage ComParentTextModule::blankCanvas(const QSize &size) const
{
    // The fit test uses m_direc, so the turned image rotated() would make is judged before any
    // memory is taken.
    if (!ElementLimits::imageFits(size, m_direc))
        return QImage();
    // The largest canvases are most of the memory the sheet draws in, and
    // new memory costs far more than memory drawn in before. Every byte
    // white, at any width.
    return CanvasPool::filled(size, QImage::Format_Grayscale8, 255);
}

void ComParentTextModule::drawCells(QImage &canvas, const QString &t, qint64 left) const
{
    const QFont f = TextFonts::font(m_family, m_pixelSize, m_letterSpace, t, TextFonts::Layout::EachCharacter);
    const int cell = cellWidth();
    const int h = cellHeight();
    CanvasPieces::paint(canvas, [&](QPainter &p, const QRect &piece) {
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(f);
        // Each character is clipped to its cell, so only the cells that
        // reach into the piece are drawn: a text of millions of characters
        // costs only what shows.
        const qint64 first = std::max<qint64>(0, (piece.left() - left) / cell);
        for (qint64 i = first; i < t.size(); ++i) {
            const qint64 x = left + i * cell;
            // Later cells lie further right, so the first one past the piece ends the loop.
            if (x > piece.right())
                break;
            // A cell that crosses a piece edge is drawn in both pieces, each painter clipping its
            // own part.
            if (x + cell > piece.left())
                p.drawText(QRect(int(x), 0, cell, h), Qt::AlignHCenter | Qt::AlignVCenter, QString(t.at(int(i))));
        }
    });
}
