#ifndef SHEETWIDGET_H
#define SHEETWIDGET_H

#include <QPointer>
#include <QWidget>

class DevParam;

// The editing sheet: the printable area on which the open message's elements
// stand, drawn at the editor zoom. A white band as tall as the heads in use,
// grey below it, a line under each head and a frame around the whole.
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
    // The hub whose sheet size and print heads the sheet shows; without one,
    // the hub's own fallback size and no band.
    void setHub(const DevParam *hub);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    float m_zoom = 1.0f;
    QPointer<const DevParam> m_hub;

    Q_DISABLE_COPY(SheetWidget)
};

#endif // SHEETWIDGET_H
