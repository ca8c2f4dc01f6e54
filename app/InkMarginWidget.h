#ifndef INKMARGINWIDGET_H
#define INKMARGINWIDGET_H

#include <QPointer>
#include <QWidget>

class DevParam;
class QLabel;

// The ink left in one cartridge: a vertical bar with the percentage under
// it. The filled part is green, yellow below the warning threshold and red
// below the alarm threshold; both thresholds are percentages of ink and
// are those of the first cartridge's tag record of the hub handed in (the
// record defaults without one), for every gauge.
class InkMarginWidget : public QWidget
{
    Q_OBJECT
public:
    // Sized from the parent's height H, which must be final: 50 x H, a bar
    // of H x 0.6 and the percentage under it. Starts at 60 %.
    explicit InkMarginWidget(QWidget *parent);

    // The hub whose first tag record holds the thresholds; may be null.
    void setHub(const DevParam *hub);

public slots:
    // value: the ink left in percent, or -1 when not known ("---"). Values
    // above 100 are not clamped: the bar then paints full.
    void setMargin(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<const DevParam> m_hub;
    QLabel *label = nullptr;
    int gaugeHeight = 0; // pixels, fixed at construction
    int level = 0;       // filled height in pixels: value x gaugeHeight / 100
    int value = -1;      // the last percentage given, for the thresholds

    Q_DISABLE_COPY(InkMarginWidget)
};

#endif // INKMARGINWIDGET_H
