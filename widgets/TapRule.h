#ifndef TAPRULE_H
#define TAPRULE_H

#include <QMouseEvent>
#include <QWidget>
#include <QtMath>

// Whether a release counts as a tap on the widget: its position in whole
// pixels (halves rounded up) lies inside, the left and top edge excluded, so
// a release that slid off the widget does nothing.
inline bool isTapInside(const QWidget &widget, const QMouseEvent &release)
{
    const int x = qFloor(release.localPos().x() + 0.5);
    const int y = qFloor(release.localPos().y() + 0.5);
    return x > 0 && x <= widget.width() - 1 && y > 0 && y <= widget.height() - 1;
}

#endif // TAPRULE_H
