#include "app/InkMarginWidget.h"

#include "model/DevParam.h"
#include "model/DevTag.h"

#include <QLabel>
#include <QPainter>

#include <limits>

namespace {

const int kWidth = 50;
const int kBarLeft = 10; // the bar spans x 10 to 39
const int kBarWidth = 30;
const QColor kBackground(240, 240, 240);

struct Thresholds
{
    int red = 0;     // alarm, the tag record's default
    int yellow = 30; // warning, the tag record's default
};

// Read at every paint: a printer model change replaces the tag records and
// deletes the old ones later, so no pointer to one may be kept.
Thresholds currentThresholds(const DevParam *hub)
{
    if (!hub)
        return {};
    const DevTag *tag = hub->tags().value(0);
    if (!tag)
        return {};
    return {tag->redValue(), tag->yellowValue()};
}

} // namespace

InkMarginWidget::InkMarginWidget(QWidget *parent)
    : QWidget(parent)
{
    const int parentHeight = parent ? parent->height() : 0;
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, kBackground);
    setPalette(pal);
    setAutoFillBackground(true);
    gaugeHeight = int(parentHeight * 0.6);
    setFixedSize(kWidth, parentHeight);

    label = new QLabel(this);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setFixedSize(kWidth, int(parentHeight * 0.15 - 1));
    label->move(0, gaugeHeight + 1);
    label->setAlignment(Qt::AlignCenter);

    setMargin(60);
}

void InkMarginWidget::setHub(const DevParam *hub)
{
    m_hub = hub;
    update();
}

void InkMarginWidget::setMargin(int value)
{
    this->value = value;
    // In 64 bits: a margin far out of range from a reply must not overflow.
    level = int(qBound<qint64>(std::numeric_limits<int>::min(), qint64(value) * gaugeHeight / 100,
                               std::numeric_limits<int>::max()));
    label->setText(value == -1 ? QStringLiteral("---") : QString::number(value) + QLatin1Char('%'));
    update();
}

void InkMarginWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::transparent, 1));
    const Thresholds thresholds = currentThresholds(m_hub);

    // The thresholds are percentages of ink, as the service pages set them,
    // so the percentage decides the colour, not the height in pixels.
    Qt::GlobalColor fill = Qt::green;
    if (level < 1)
        fill = Qt::white;
    else if (value < thresholds.red)
        fill = Qt::red;
    else if (value < thresholds.yellow)
        fill = Qt::yellow;
    const int top = qBound(0, gaugeHeight - level, gaugeHeight); // white above
    painter.fillRect(QRect(kBarLeft, 0, kBarWidth, top), Qt::white);
    painter.fillRect(QRect(kBarLeft, top, kBarWidth, gaugeHeight - top), fill);

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(kBarLeft, 0, kBarWidth - 1, gaugeHeight - 1));
}
