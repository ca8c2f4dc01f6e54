#ifndef SHEETWINDOWWIDGET_H
#define SHEETWINDOWWIDGET_H

#include "app/StandInPage.h"

class QScrollArea;
class SheetWidget;

// The strip of the main window that holds the editing sheet in a scroll
// area. Building it builds the record hub: the hub's Qt parent is this
// window and the open message's elements stand on its sheet, so the hub
// and everything it owns go when this window goes.
// A stand-in until the strip with its rulers is built.
class SheetWindowWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit SheetWindowWidget(QWidget *parent = nullptr);

    SheetWidget *sheet() const { return m_sheet; }

public slots:
    // Scrolls the dot position (x, y), times the sheet's zoom, into view.
    void ensureVisibleX(int x, int y);

private:
    SheetWidget *m_sheet = nullptr;
    QScrollArea *m_scrollArea = nullptr;

    Q_DISABLE_COPY(SheetWindowWidget)
};

#endif // SHEETWINDOWWIDGET_H
