/*
 * Builds a dark 800 by 480 cover with three white 32-pixel lines and a yellow 64-pixel row of
 * dots, all centred between two stretches. A timer started in the constructor calls
 * timerOutHandle() every 500 ms, and each call puts the next dot frame into the dots label. The
 * frame index is static, so a new cover goes on from the frame the last one reached; only
 * resetDotIndex() puts it back to 0.
 */
#include "app/SysUpdateWidget.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

// Only timerOutHandle() advances it, wrapping by the list's size, so it stays within 0 to 12 for
// the 13 frames.
int SysUpdateWidget::dotIndex = 0;

namespace {

const int kTickMs = 500;

// The colour goes into the palette's WindowText role, the role a QLabel draws its text with.
QLabel *textLabel(const QString &text, int pixelSize, const QColor &colour, const QString &name,
                  QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The last two frames are both blank, so the row stays empty for two ticks, one second, before the
// single dot comes back.
SysUpdateWidget::SysUpdateWidget(QWidget *parent)
    : QWidget(parent)
    , dots({QStringLiteral(".        "), QStringLiteral("..       "), QStringLiteral("...      "),
            QStringLiteral(" ...     "), QStringLiteral("  ...    "), QStringLiteral("   ...   "),
            QStringLiteral("    ...  "), QStringLiteral("     ... "), QStringLiteral("      ..."),
            QStringLiteral("       .."), QStringLiteral("        ."), QStringLiteral("         "),
            QStringLiteral("         ")})
{
    // Without auto-fill, the dark Window colour set below would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(30, 30, 30, 230));
    setPalette(pal);
    setFocusPolicy(Qt::ClickFocus);
    resize(800, 480);
    show();

    update_Label = textLabel(tr("系统正在更新"), 32, Qt::white, QStringLiteral("update_Label"), this);
    power_Label = textLabel(tr("请保持电源供电"), 32, Qt::white, QStringLiteral("power_Label"), this);
    wait_Label = textLabel(tr("请勿进行其他操作"), 32, Qt::white, QStringLiteral("wait_Label"), this);
    dots_Label = textLabel(dots.first(), 64, Qt::yellow, QStringLiteral("dots_Label"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    for (QLabel *label : {update_Label, power_Label, wait_Label, dots_Label})
        layout->addWidget(label, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    // Started at once: the first tick must come even if nobody starts it.
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SysUpdateWidget::timerOutHandle);
    timer->start(kTickMs);
}

void SysUpdateWidget::resetDotIndex()
{
    dotIndex = 0;
}

void SysUpdateWidget::timerOutHandle()
{
    // Shows the current frame and then advances. After the last frame, at index 12, (12 + 1) % 13
    // is 0, so the next tick shows the single dot again.
    dots_Label->setText(dots.at(dotIndex));
    dotIndex = (dotIndex + 1) % dots.size();
}
