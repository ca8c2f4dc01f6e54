#include "editor/SheetWidget.h"

#include "model/DevParam.h"
#include "model/DevPrintMap.h"

#include <QPainter>

SheetWidget::SheetWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
}

void SheetWidget::setZoom(float zoom)
{
    m_zoom = zoom;
    DevParam *hub = DevParam::instance();
    resize(int(float(hub->maxSheetWidth()) * zoom), int(float(hub->sheetHeight()) * zoom));
    update();
}

void SheetWidget::paintEvent(QPaintEvent *event)
{
    DevParam *hub = DevParam::instance();
    const int headHeight = hub->printMap()->height(); // print dots of one head
    const int heads = hub->usedHeadCount();
    const float band = float(headHeight * heads) * m_zoom;

    QPainter painter(this);
    // The printable band of the heads in use.
    painter.fillRect(0, 0, width(), int(band), QColor(255, 255, 255));
    // The part of the sheet below the heads.
    if (float(height()) > band)
        painter.fillRect(0, int(band), width(), height() - int(band), QColor(200, 200, 200));
    // The lower edge of each head.
    painter.setPen(QPen(QColor(170, 180, 170), 1));
    for (int i = 1; i <= heads; ++i) {
        const int y = int(float(i * headHeight) * m_zoom);
        painter.drawLine(0, y, width() - 1, y);
    }
    painter.setPen(QPen(QColor(120, 150, 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.end();

    QWidget::paintEvent(event);
}
