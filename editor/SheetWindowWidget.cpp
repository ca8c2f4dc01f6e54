#include "editor/SheetWindowWidget.h"

#include "editor/HubAssembly.h"
#include "editor/SheetRuler.h"
#include "editor/SheetWidget.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVector>

namespace {

// The rulers are 15 pixels deep; the scroll area starts where they end.
const int kRulerDepth = 15;
const double kMiddleTickEnd = 4.5;
const double kShortTickEnd = 9.0;
const double kMmPerInch = 25.4;
// A number starts this far past its mark, its baseline this far from the
// sheet's outer edge; "mm" follows the first one at kUnitOffset.
const int kNumberOffset = 2;
const int kNumberBaseline = 8;
const int kUnitOffset = 9;
// The least space between two numbers.
const int kNumberGap = 4;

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
    // message's elements stand on the sheet. The window hands it on to the
    // pages it builds.
    setHub(DevParam::instance(m_sheet, this, &HubAssembly::assemble));
    m_sheet->setHub(hub());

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
    const int dpi = SheetRuler::dpiForYDpi(hub()->encoder()->yDpi());
    return double(m_sheet->zoom()) * dpi / kMmPerInch;
}

double SheetWindowWidget::pixelsPerMmFromResolution() const
{
    return double(m_sheet->zoom()) * hub()->encoder()->resolution() / kMmPerInch;
}

void SheetWindowWidget::ensureVisibleX(int x, int y)
{
    // Nothing lies beyond the sheet to be shown (and a point from a message
    // file may lie anywhere).
    const DevParam *hub = this->hub();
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
    const QFontMetrics metrics(font);
    // A number stands on a patch of the ruler's own colour: at small zooms
    // the marks lie closer than a number is wide and would run through it.
    const QColor ground = palette().color(QPalette::Window);
    // The millimetres from number to number, so that the widest number
    // shown (the last one) keeps kNumberGap from the next.
    const auto stepFor = [&](int extent, int zero, int leading) {
        const int last = std::max(0, int((extent - kRulerDepth + zero) / p));
        return SheetRuler::numberStep(p, std::max(metrics.horizontalAdvance(QString::number(last)), leading)
                                             + kNumberGap);
    };

    using SheetRuler::Axis;
    struct Number
    {
        double at;
        QString text;
    };
    // Along the top: millimetre i at x, marks reaching up from y 15; the
    // first number is followed by "mm", which the second must clear.
    const QString unit = QStringLiteral("mm");
    const int unitEnd = kUnitOffset - kNumberOffset + metrics.horizontalAdvance(unit);
    const int stepH = stepFor(width(), m_zeroH, unitEnd);
    QVector<Number> numbers;
    for (int i = 0;; ++i) {
        const double x = kRulerDepth - m_zeroH + i * p;
        if (x >= width())
            break;
        if (x < kRulerDepth)
            continue; // the corner
        const SheetRuler::Mark mark = SheetRuler::mark(i, p, Axis::Horizontal);
        if (mark.tick != SheetRuler::Tick::None)
            painter.drawLine(QPointF(x, kRulerDepth), QPointF(x, tickEnd(mark.tick)));
        if (mark.number && i % stepH == 0)
            numbers.append({x, QString::number(i)});
    }
    // Whole pixels, so that a patch begins in the column after its mark's.
    for (const Number &n : qAsConst(numbers)) {
        const int x = qRound(n.at);
        const bool first = n.text == QLatin1String("0");
        const int length = first ? unitEnd : metrics.horizontalAdvance(n.text);
        painter.fillRect(QRectF(x + kNumberOffset - 1, 0, length + 2, kShortTickEnd), ground);
        painter.drawText(QPointF(x + kNumberOffset, kNumberBaseline), n.text);
        if (first)
            painter.drawText(QPointF(x + kUnitOffset, kNumberBaseline), unit);
    }

    // Along the left: millimetre i at y, numbers reading downwards.
    const int stepV = stepFor(height(), m_zeroV, 0);
    numbers.clear();
    for (int i = 0;; ++i) {
        const double y = kRulerDepth + 1 - m_zeroV + i * p;
        if (y >= height())
            break;
        if (y < kRulerDepth)
            continue;
        const SheetRuler::Mark mark = SheetRuler::mark(i, p, Axis::Vertical);
        if (mark.tick != SheetRuler::Tick::None)
            painter.drawLine(QPointF(kRulerDepth, y), QPointF(tickEnd(mark.tick), y));
        if (mark.number && i % stepV == 0)
            numbers.append({y, QString::number(i)});
    }
    for (const Number &n : qAsConst(numbers)) {
        const int y = qRound(n.at);
        painter.fillRect(QRectF(0, y + kNumberOffset - 1, kShortTickEnd, metrics.horizontalAdvance(n.text) + 2), ground);
        painter.save();
        painter.rotate(90);
        painter.drawText(QPointF(y + kNumberOffset, -2), n.text);
        painter.restore();
    }
}
