#ifndef SERVICEPAGE_H
#define SERVICEPAGE_H

#include <QColor>
#include <QList>
#include <QString>

class IconPushButton;
class QLabel;
class QWidget;

// What the service pages share: the 800 x 422 grey page, the light panel
// over most of it and the row of image buttons along its bottom edge.
namespace ServicePage {

// Fills the widget's background with the colour (the palette's Window role
// in every colour group).
void fillBackground(QWidget *widget, const QColor &colour);

// A page of a service hub: 800 x 422, grey, and it takes the focus on a
// click, so that a tap beside an entry field confirms the entry.
void setUpPage(QWidget *page);

// The plain light panel of 780 x 360 at (10, 0), made before the page's other
// children so that it lies under them.
QLabel *addPanel(QWidget *page);

// An image button of the pages, named name, with the text ("\n" starts a
// second line), sized to its released picture (114 x 54).
IconPushButton *addButton(const QString &name, const QString &text, QWidget *page);

// Places the buttons left to right along the page's bottom edge: the first
// with its left edge at x 53 and its bottom edge at y 417, each further one
// 2 pixels right of its neighbour.
void placeButtonRow(const QList<IconPushButton *> &buttons);

} // namespace ServicePage

#endif // SERVICEPAGE_H
