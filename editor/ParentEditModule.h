#ifndef PARENTEDITMODULE_H
#define PARENTEDITMODULE_H

#include "message/ComParentModule.h"

#include <QLabel>

#include <utility>

class ComBarCodePart;
class QMouseEvent;

// One element of the open message on the editing sheet: a label showing its
// model's image scaled by the editor zoom (EditMesg::zoom()), framed red
// while selected. A click reports the element (mouseRelease); once a panel
// has selected it, dragging moves it within placeLimits() (at most half
// outside the sheet on any side, or covering it), and writes the new
// position in print dots into the model.
//
// The element owns its model, chosen by the element kind; the date/time and
// barcode kinds read the printer's clock. The human-readable text of one
// barcode content part is an element of its own, bound to that part: it
// disappears with the part.
class ParentEditModule : public QLabel
{
    Q_OBJECT
public:
    // An element of the kind with its model's defaults; any kind outside
    // 0..7 gets a text model. isQRCode makes a barcode a QR Code.
    ParentEditModule(ComParentModule::ModuleType type, QWidget *parent, bool isQRCode = false);
    // The human-readable text of part, a content part of the barcode of
    // barcodeEditModule. It leaves the sheet and the open message when the
    // part is destroyed, and shows a highlight frame while the barcode
    // element is selected.
    ParentEditModule(ParentEditModule *barcodeEditModule, ComBarCodePart *part, QWidget *parent);
    ~ParentEditModule() override;

    ComParentModule *module() const { return m_module; }
    bool isSelected() const { return m_selected; }

    // Places the label at the model's position times zoom and redraws it.
    void setZoom(float zoom);
    // A position in dots on the zoomed sheet, truncated as the int
    // conversion does; held to the int range, since a position from a
    // message file can be any int and a zoom above 1 takes it beyond.
    static int toPixels(int dots, float zoom);
    // The places, lowest and highest, at which the start of an element of
    // extent may lie along an axis of a sheet of sheet (dots, or pixels of
    // the zoomed sheet), so that part of it lies on the sheet: at most half
    // of it beyond either end; an element more than twice as long as the
    // sheet, whose start no such place puts on the sheet, anywhere it
    // covers the whole sheet, from its end at the sheet's end to its start
    // at the sheet's start (where it stays on the sheet when it is made
    // smaller). In 64 bits: an extent from a message file is any int.
    static std::pair<qint64, qint64> placeLimits(qint64 extent, qint64 sheet);
    void select();
    void unselect();

signals:
    void mouseMove(ParentEditModule *module);
    void mouseRelease(ParentEditModule *module);
    void updatedPixmap(bool isSelected);

public slots:
    // Renders the model anew at the editor zoom: a framed transparent
    // placeholder while the model has no image, a red frame when selected,
    // else a light violet frame when highlight is set.
    virtual void updatePixmap(bool highlight);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void init();
    // Where the left edge (or top edge) of a label of the given extent may
    // go when dragged to pos: pos held within placeLimits() on the sheet's
    // extent (print dots) times zoom.
    static int clampDrag(int pos, int extent, int sheetDots, float zoom);

    ComParentModule *m_module = nullptr; // Qt child
    bool m_selected = false;
    int m_pressX = 0; // where the left button went down, relative to pos()
    int m_pressY = 0;
    bool m_pressed = false;
    bool m_pixmapSignalStopped = false; // once set, updatedPixmap is no longer emitted

    Q_DISABLE_COPY(ParentEditModule)
};

#endif // PARENTEDITMODULE_H
