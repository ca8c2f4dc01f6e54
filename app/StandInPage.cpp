/*
 * Builds a fixed-size widget filled with the pages' grey, which paints its class name and, unless
 * the page code is 0, that code centred over itself.
 */
#include "app/StandInPage.h"

#include <QPainter>

namespace {

const QColor kPageGrey(204, 204, 204);

} // namespace

StandInPage::StandInPage(int pageCode, const QSize &size, QWidget *parent)
    : MWidget(parent)
    , m_pageCode(pageCode)
{
    setFixedSize(size);
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, kPageGrey);
    setPalette(pal);
    // Without this, the palette's grey Window colour would not be painted behind the text.
    setAutoFillBackground(true);
}

void StandInPage::paintStandIn(QWidget *widget, int pageCode)
{
    QPainter painter(widget);
    painter.setPen(Qt::black);
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (pageCode != 0)
        text += QLatin1Char('\n') + QStringLiteral("%1").arg(pageCode, 3, 10, QLatin1Char('0'));
    painter.drawText(widget->rect(), Qt::AlignCenter, text);
}

void StandInPage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    paintStandIn(this, m_pageCode);
}
