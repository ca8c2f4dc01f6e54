#ifndef SHEETWIDGET_H
#define SHEETWIDGET_H

#include <QWidget>

// The editing sheet: the printable area on which the open message's elements
// stand, drawn at the editor zoom. A stand-in until the sheet is drawn: a
// white area of the sheet's size in pixels.
class SheetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SheetWidget(QWidget *parent = nullptr);

    // Print dots to pixels.
    float zoom() const { return m_zoom; }
    // Stores the zoom and gives the sheet the hub's sheet size in print dots
    // times the zoom, each product truncated.
    void setZoom(float zoom);

private:
    float m_zoom = 1.0f;

    Q_DISABLE_COPY(SheetWidget)
};

#endif // SHEETWIDGET_H
