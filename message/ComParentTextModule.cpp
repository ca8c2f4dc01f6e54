#include "message/ComParentTextModule.h"

#include "message/ComBitmapFonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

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
    r = assignInt(obj.value(QLatin1String("pixelSize")), m_pixelSize) || r;
    r = assignInt(obj.value(QLatin1String("letterSpace")), m_letterSpace) || r;
    return r;
}

QImage ComParentTextModule::image() const
{
    const QString t = text();
    if (t.isEmpty())
        return QImage();
    QImage canvas = blankCanvas();
    if (canvas.isNull())
        return QImage();
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(font());
        drawCells(p, t, 0);
    }
    return rotated(canvas, m_direc);
}

QString ComParentTextModule::contentText() const
{
    return text();
}

bool ComParentTextModule::updateText()
{
    const QString t = text();
    if (t == m_lastText)
        return false;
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
    if (setField(m_pixelSize, pixelSize))
        updateSize();
}

void ComParentTextModule::setLetterSpace(int letterSpace)
{
    if (setField(m_letterSpace, letterSpace))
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
    QFont f;
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setFixedPitch(true);
    f.setFamily(m_family);
    f.setLetterSpacing(QFont::AbsoluteSpacing, m_letterSpace);
    f.setPixelSize(m_pixelSize);
    return f;
}

int ComParentTextModule::cellWidth() const
{
    return ComBitmapFonts::cellWidth(font(), m_letterSpace);
}

int ComParentTextModule::cellHeight() const
{
    return QFontMetrics(font()).height();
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
    const double r = m_direc * 0.017453292519943295; // degrees to radians
    const double s = std::sin(r);
    const double c = std::cos(r);
    m_width = static_cast<int>(std::fabs(h * s) + std::fabs(w * c));
    m_height = static_cast<int>(std::fabs(w * s) + std::fabs(h * c));
}

QImage ComParentTextModule::blankCanvas() const
{
    QImage canvas(canvasSize(), QImage::Format_Grayscale8);
    canvas.fill(Qt::white);
    return canvas;
}

void ComParentTextModule::drawCells(QPainter &p, const QString &t, int left) const
{
    const int cell = cellWidth();
    const int h = cellHeight();
    for (int i = 0; i < t.size(); ++i)
        p.drawText(QRect(left + i * cell, 0, cell, h), Qt::AlignHCenter | Qt::AlignVCenter, QString(t.at(i)));
}
