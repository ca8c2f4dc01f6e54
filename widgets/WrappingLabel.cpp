/*
 * Lays out and paints plain text that breaks inside over-long words as well as between words.
 * textSize() is the single measure: sizeHint() asks it for unbroken lines, heightForWidth() for
 * lines of a given width, and paintEvent() for the height of the wrapped block. Each allows for
 * the contents margins and twice margin().
 */
#include "widgets/WrappingLabel.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

// Shared by measuring and painting so both break lines alike; only the alignment differs.
QTextOption wrapOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

WrappingLabel::WrappingLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QSize WrappingLabel::textSize(const QString &text, const QFont &font, int width)
{
    const QTextOption option = wrapOption(Qt::AlignLeft);
    qreal height = 0;
    qreal widest = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A width of zero or less is measured as 1 pixel.
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, height));
            height += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    // Rounded up so no fraction of a pixel is cut off.
    return QSize(int(std::ceil(widest)), int(std::ceil(height)));
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const int margin = 2 * this->margin();
    return textSize(text(), font(), QWIDGETSIZE_MAX) + QSize(m.left() + m.right() + margin, m.top() + m.bottom() + margin);
}

bool WrappingLabel::hasHeightForWidth() const
{
    return true;
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int margin = 2 * this->margin();
    // E.g. width 100, contents margins 1 a side, margin 3: lines are laid out 92 wide, then 2 + 6
    // is added to their height.
    return textSize(text(), font(), width - m.left() - m.right() - margin).height() + m.top() + m.bottom() + margin;
}

void WrappingLabel::paintEvent(QPaintEvent *event)
{
    // The frame, if any, as QLabel draws it; the text on top, wrapped.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const int m = margin();
    const QRectF area = QRectF(contentsRect()).adjusted(m, m, -m, -m);
    // How tall the block wrapped at the area's width is, for the vertical placement.
    const QSize needed = textSize(text(), font(), int(area.width()));
    // Vertical placement by the label's alignment; the lines themselves by
    // its horizontal alignment.
    QRectF lines(area.left(), area.top(), area.width(), needed.height());
    if (alignment() & Qt::AlignVCenter)
        lines.moveTop(area.top() + (area.height() - needed.height()) / 2);
    else if (alignment() & Qt::AlignBottom)
        lines.moveBottom(area.bottom());
    // Only the horizontal bits go to the option; the vertical place is already in lines.
    painter.drawText(lines, text(), wrapOption(alignment() & Qt::AlignHorizontal_Mask));
}
