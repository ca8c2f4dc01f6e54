#include "message/ComTextModule.h"

#include "message/ElementLimits.h"
#include "message/FontRegistry.h"
#include "message/TextLinePainter.h"

#include <QFontMetrics>

ComTextModule::ComTextModule(QObject *parent)
    : ComParentTextModule(parent)
{
}

QJsonObject ComTextModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    o.insert(QLatin1String("text"), m_text);
    return o;
}

bool ComTextModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    r = assignString(obj.value(QLatin1String("text")), m_text) || r;
    updateSize();
    return r;
}

void ComTextModule::updateSize()
{
    const QSize s = textSize();
    setBoundingSize(s.width(), s.height());
}

void ComTextModule::setText(const QString &text)
{
    if (setField(m_text, text))
        updateSize();
}

bool ComTextModule::hasExactHeight(const QString &family)
{
    return family == QLatin1String(ExactHeightFamily);
}

QSize ComTextModule::textSize() const
{
    if (m_text.isEmpty())
        return QSize(0, 0);
    const int fonts = FontRegistry::generation();
    Measured &m = m_measured;
    if (m.fonts == fonts && m.pixelSize == m_pixelSize && m.letterSpace == m_letterSpace && m.family == m_family
        && m.text == m_text)
        return m.size;
    // The line's height is the font's: that of a line of no script of its
    // own (for a family Qt does not know, the font standing in for such a
    // line), taken from the text's font where that is the same first font,
    // as one set-up at this size.
    const QFont drawn = textFont(m_text);
    const QFont plain = textFont(QString());
    const int h = hasExactHeight(m_family) ? m_pixelSize
                                            : QFontMetrics(drawn.family() == plain.family() ? drawn : plain).height();
    const int w = QFontMetrics(drawn).horizontalAdvance(m_text);
    m = Measured {m_text, m_family, m_pixelSize, m_letterSpace, fonts, QSize(w, h)};
    return m.size;
}

bool ComTextModule::drawable() const
{
    // As image() judges it.
    const QSize s = textSize();
    return s.isEmpty() || ElementLimits::imageFits(s, direc());
}

QImage ComTextModule::image() const
{
    const QSize s = textSize();
    if (s.isEmpty())
        return QImage();
    QImage canvas = blankCanvas(s);
    if (canvas.isNull())
        return QImage();
    if (hasExactHeight(m_family)) {
        // The baseline at int(0.74 * pixelSize + 0.5) in a box of exactly
        // pixelSize dots, whatever font stands in for the family. Drawn at
        // the baseline point: a rectangle placed at baseline minus the
        // font's ascent misses it for fonts whose layout does not use that
        // ascent.
        const int baseline = static_cast<int>(static_cast<float>(m_pixelSize) * 0.74f + 0.5f);
        TextLinePainter::drawAtBaseline(canvas, textFont(m_text), QPointF(0, baseline), m_text);
    } else {
        TextLinePainter::drawAcross(canvas, textFont(m_text), Qt::AlignLeft, m_text);
    }
    return rotated(canvas, m_direc);
}
