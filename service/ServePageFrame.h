#ifndef SERVEPAGEFRAME_H
#define SERVEPAGEFRAME_H

#include <QString>

class IconPushButton;
class QLabel;
class QWidget;

// What every service page is built on. A page is 800 x 422 in grey
// rgb(204, 204, 204) and takes the focus on a click, so that a tap beside an
// entry confirms it. Most pages lay a light panel under their content and
// stand their buttons in one row along the bottom.

// Size, colour and focus policy of the page.
void setUpServePage(QWidget *page);

// The 780 x 360 panel at (10, 0) in rgb(240, 240, 240), shown. Made before
// the page's other children, it lies under them.
QLabel *addServePanel(QWidget *page);

// A button of the bottom row, shown: the first (previous null) with its left
// edge at x 53, each further one 2 pixels right of the one before, all with
// their bottom edge at y 417 (top 364 with the 114 x 54 pictures).
IconPushButton *addServeButton(QWidget *page, const QString &text, const QWidget *previous);

#endif // SERVEPAGEFRAME_H
