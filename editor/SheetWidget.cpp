#include "editor/SheetWidget.h"

#include "editor/EditorHost.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "widgets/TapGuard.h"

#include <QPainter>

SheetWidget::SheetWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // A press on the sheet or an element on it picks, moves or drops an
    // element: a number still typed into a panel is finished first, and a
    // refused one keeps the press from doing anything.
    TapGuard::markControl(this);
}

void SheetWidget::setZoom(float zoom)
{
    m_zoom = zoom;
    const int width = m_hub ? m_hub->maxSheetWidth() : EditorHost::sheetWidthDots();
    const int height = m_hub ? m_hub->sheetHeight() : EditorHost::sheetHeightDots();
    resize(int(float(width) * zoom), int(float(height) * zoom));
    update();
}

void SheetWidget::setHub(const DevParam *hub)
{
    m_hub = hub;
    setZoom(m_zoom);
}

void SheetWidget::paintEvent(QPaintEvent *event)
{
    const int headHeight = m_hub ? m_hub->printMap()->height() : 0; // print dots of one head
    const int heads = m_hub ? m_hub->usedHeadCount() : 0;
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
