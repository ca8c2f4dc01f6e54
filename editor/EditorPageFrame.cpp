/*
 * Sizes and colours an editor page and puts its light band on it, the label the page's own
 * controls are then laid over.
 */
#include "editor/EditorPageFrame.h"

#include "widgets/PageFrame.h"

#include <QLabel>

QLabel *EditorPageFrame::buildPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    page->setFixedSize(800, 235);
    PageFrame::fillBackground(page, QColor(204, 204, 204));

    auto *band = new QLabel(page);
    band->setObjectName(QStringLiteral("background_Label"));
    band->setFixedSize(800, 173);
    band->move(0, 0);
    PageFrame::fillBackground(band, QColor(240, 240, 240));
    band->show();
    // Lowered below every sibling, including children made before it, so that no control of the
    // page is hidden under the band.
    band->lower();
    return band;
}
