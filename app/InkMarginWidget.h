#ifndef INKMARGINWIDGET_H
#define INKMARGINWIDGET_H

#include <QWidget>

class QLabel;

// The ink left in one cartridge: a vertical bar with the percentage under
// it. The filled part is green, yellow below the warning threshold and red
// below the alarm threshold; both thresholds are percentages of ink and
// are those of the first cartridge's tag record, for every gauge.
class InkMarginWidget : public QWidget
{
    Q_OBJECT
public:
    // Sized from the parent's height H, which must be final: 50 x H, a bar
    // of H x 0.6 and the percentage under it. Starts at 60 %.
    explicit InkMarginWidget(QWidget *parent);

public slots:
    // value: the ink left in percent, or -1 when not known ("---"). Values
    // above 100 are not clamped: the bar then paints full.
    void setMargin(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label = nullptr;
    int gaugeHeight = 0; // pixels, fixed at construction
    int level = 0;       // filled height in pixels: value x gaugeHeight / 100
    int value = -1;      // the last percentage given, for the thresholds

    Q_DISABLE_COPY(InkMarginWidget)
};

#endif // INKMARGINWIDGET_H
