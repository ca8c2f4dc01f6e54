#include "message/ComVarTextModule.h"

#include "message/CanvasPieces.h"
#include "message/ElementLimits.h"
#include "message/TextLinePainter.h"
#include "model/TextMarks.h"

#include <algorithm>
#include <limits>

ComVarTextModule::ComVarTextModule(QObject *parent)
    : ComParentTextModule(parent)
{
    updateSize();
}

QJsonObject ComVarTextModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    o.insert(QLatin1String("length"), m_length);
    o.insert(QLatin1String("charSet"), m_charSet);
    o.insert(QLatin1String("align"), m_align);
    return o;
}

bool ComVarTextModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    r = assignIntIn(obj.value(QLatin1String("length")), m_length, std::numeric_limits<int>::min(),
                    ElementLimits::MaxCells) || r;
    r = assignInt(obj.value(QLatin1String("charSet")), m_charSet) || r;
    r = assignInt(obj.value(QLatin1String("align")), m_align) || r;
    updateSize();
    return r;
}

void ComVarTextModule::updateSize()
{
    // "length" comes unchecked from message files: a negative count reserves
    // nothing, and a huge one must not overflow the width.
    const qint64 total = qint64(cellWidth()) * std::max(m_length, 0);
    setQuarterTurnSize(int(std::min<qint64>(total, std::numeric_limits<int>::max())), cellHeight());
}

bool ComVarTextModule::drawable() const
{
    // Its reserved box is drawn with or without a text.
    return ElementLimits::imageFits(canvasSize(), m_direc);
}

QImage ComVarTextModule::image() const
{
    QImage canvas = blankCanvas();
    if (canvas.isNull())
        return QImage();
    const QString t = text();
    // Laid out in one piece, a text is shaped as a line, whose time grows
    // with the square of the marks stacked on a character. Each piece of the
    // text was held to the bound as it came, but a text composed of pieces
    // (a date/time part's codes, digits and literals, after a prefix) may
    // still stack more: it shows as the empty box, unmeasured.
    const bool inOnePiece = m_charSet == 1;
    const bool shown = !t.isEmpty() && (!inOnePiece || TextMarks::fits(t, nullptr));
    if (!shown) {
        // The reserved box: its outline covers the outermost rows and
        // columns of the canvas.
        CanvasPieces::frame(canvas, Qt::black);
    } else if (inOnePiece) {
        TextLinePainter::drawAcross(canvas, textFont(t), m_align == 1 ? Qt::AlignLeft : Qt::AlignRight, t);
    } else {
        const qint64 left = m_align == 1 ? 0 : canvas.width() - qint64(t.size()) * cellWidth();
        drawCells(canvas, t, left);
    }
    return rotated(canvas, m_direc);
}

bool ComVarTextModule::updateText()
{
    if (text() == m_lastText)
        return false;
    m_changedChars.clear();
    ComParentTextModule::updateText();
    const int cells = m_length;
    m_changedChars.erase(std::remove_if(m_changedChars.begin(), m_changedChars.end(),
                                        [cells](int i) { return i >= cells; }),
                         m_changedChars.end());
    return true;
}

void ComVarTextModule::setLength(int length)
{
    if (ElementLimits::cellsFit(length) && setField(m_length, length))
        updateSize();
}

void ComVarTextModule::setCharSet(int charSet)
{
    setField(m_charSet, charSet);
}

void ComVarTextModule::setAlign(int align)
{
    setField(m_align, align);
}
