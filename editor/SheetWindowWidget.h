#ifndef SHEETWINDOWWIDGET_H
#define SHEETWINDOWWIDGET_H

#include "widgets/MWidget.h"

class QScrollArea;
class SheetWidget;

// The strip of the main window that holds the editing sheet in a scroll
// area, with millimetre rulers along its top and left edges whose zero
// follows the scroll bars. Building it builds the record hub: the hub's Qt
// parent is this window and the open message's elements stand on its
// sheet, so the hub and everything it owns go when this window goes.
class SheetWindowWidget : public MWidget
{
    Q_OBJECT
public:
    explicit SheetWindowWidget(QWidget *parent = nullptr);

    SheetWidget *sheet() const { return m_sheet; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

    // Repaints the rulers.
    void setParam() override;

    // Pixels per millimetre of the rulers: the sheet's zoom times the dots
    // per inch of the encoder's "yDpi" code, over 25.4.
    double pixelsPerMm() const;
    // The same from the encoder's resolution; the rulers do not use it.
    double pixelsPerMmFromResolution() const;
    // Where each ruler's millimetre 0 lies left of (above) the visible
    // sheet, in pixels.
    int zeroPointH() const { return m_zeroH; }
    int zeroPointV() const { return m_zeroV; }

public slots:
    // Scrolls the dot position (x, y), times the sheet's zoom, into view
    // with 400 pixels to spare sideways and 93 up and down.
    void ensureVisibleX(int x, int y);
    // A scroll bar moved: its ruler's zero becomes the pixels scrolled.
    // Nothing happens while the bar has nothing to scroll.
    void setZeroPoint_H(int value);
    void setZeroPoint_V(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SheetWidget *m_sheet = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    int m_zeroH = 0;
    int m_zeroV = 0;

    Q_DISABLE_COPY(SheetWindowWidget)
};

#endif // SHEETWINDOWWIDGET_H
