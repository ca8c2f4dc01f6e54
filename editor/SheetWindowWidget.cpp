#include "editor/SheetWindowWidget.h"

#include "editor/SheetRuler.h"
#include "editor/SheetWidget.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The rulers are 15 pixels deep; the scroll area starts where they end.
const int kRulerDepth = 15;
const double kMiddleTickEnd = 4.5;
const double kShortTickEnd = 9.0;
const double kMmPerInch = 25.4;

// The far end of a mark, seen from the sheet's edge (0 for a long one).
double tickEnd(SheetRuler::Tick tick)
{
    switch (tick) {
    case SheetRuler::Tick::Short:
        return kShortTickEnd;
    case SheetRuler::Tick::Middle:
        return kMiddleTickEnd;
    default:
        return 0.0;
    }
}

} // namespace

SheetWindowWidget::SheetWindowWidget(QWidget *parent)
    : MWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setFixedSize(800, 187);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_sheet = new SheetWidget(m_scrollArea);
    m_scrollArea->setStyleSheet(QStringLiteral("QScrollBar::vertical {width: 20px;}"
                                               "                                            "
                                               "QScrollBar::horizontal {height: 20px;}"));
    m_scrollArea->resize(785, 172);
    m_scrollArea->move(kRulerDepth, kRulerDepth);
    m_scrollArea->setWidget(m_sheet);

    // The first call builds the hub: it lives under this window, and the open
    // message's elements stand on the sheet.
    DevParam::instance(m_sheet, this);

    m_sheet->move(0, 0);
    m_sheet->show();
    // The main window sizes the sheet with its zoom; until then the sheet has
    // the size of zoom 1.
    m_sheet->setZoom(m_sheet->zoom());

    QPalette pal = m_scrollArea->palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(240, 240, 240));
    m_scrollArea->setPalette(pal);
    m_scrollArea->setAutoFillBackground(true);
    m_scrollArea->show();
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(m_scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &SheetWindowWidget::setZeroPoint_H);
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &SheetWindowWidget::setZeroPoint_V);
}

void SheetWindowWidget::setParam()
{
    update();
}

double SheetWindowWidget::pixelsPerMm() const
{
    const int dpi = SheetRuler::dpiForYDpi(DevParam::instance()->encoder()->yDpi());
    return double(m_sheet->zoom()) * dpi / kMmPerInch;
}

double SheetWindowWidget::pixelsPerMmFromResolution() const
{
    return double(m_sheet->zoom()) * DevParam::instance()->encoder()->resolution() / kMmPerInch;
}

void SheetWindowWidget::ensureVisibleX(int x, int y)
{
    // Nothing lies beyond the sheet to be shown (and a point from a message
    // file may lie anywhere).
    DevParam *hub = DevParam::instance();
    const float zoom = m_sheet->zoom();
    m_scrollArea->ensureVisible(int(float(qBound(0, x, hub->maxSheetWidth())) * zoom),
                                int(float(qBound(0, y, hub->sheetHeight())) * zoom), 400, 93);
}

void SheetWindowWidget::setZeroPoint_H(int value)
{
    if (m_scrollArea->horizontalScrollBar()->maximum() == 0)
        return;
    m_zeroH = value;
    update();
}

void SheetWindowWidget::setZeroPoint_V(int value)
{
    if (m_scrollArea->verticalScrollBar()->maximum() == 0)
        return;
    m_zeroV = value;
    update();
}

void SheetWindowWidget::paintEvent(QPaintEvent *event)
{
    MWidget::paintEvent(event);
    const double p = pixelsPerMm();
    if (p <= 0.0)
        return;

    QPainter painter(this);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(55, 55, 55));

    using SheetRuler::Axis;
    // Along the top: millimetre i at x, marks reaching up from y 15.
    for (int i = 0;; ++i) {
        const double x = kRulerDepth - m_zeroH + i * p;
        if (x >= width())
            break;
        if (x < kRulerDepth)
            continue; // the corner
        const SheetRuler::Mark mark = SheetRuler::mark(i, p, Axis::Horizontal);
        if (mark.tick != SheetRuler::Tick::None)
            painter.drawLine(QPointF(x, kRulerDepth), QPointF(x, tickEnd(mark.tick)));
        if (mark.number)
            painter.drawText(QPointF(x + 2, 8), QString::number(i));
        if (i == 0)
            painter.drawText(QPointF(x + 9, 8), QStringLiteral("mm"));
    }
    // Along the left: millimetre i at y, numbers reading downwards.
    for (int i = 0;; ++i) {
        const double y = kRulerDepth + 1 - m_zeroV + i * p;
        if (y >= height())
            break;
        if (y < kRulerDepth)
            continue;
        const SheetRuler::Mark mark = SheetRuler::mark(i, p, Axis::Vertical);
        if (mark.tick != SheetRuler::Tick::None)
            painter.drawLine(QPointF(kRulerDepth, y), QPointF(tickEnd(mark.tick), y));
        if (mark.number) {
            painter.save();
            painter.rotate(90);
            painter.drawText(QPointF(y + 2, -2), QString::number(i));
            painter.restore();
        }
    }
}
