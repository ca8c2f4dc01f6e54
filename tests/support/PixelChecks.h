#ifndef PIXELCHECKS_H
#define PIXELCHECKS_H

#include <QColor>
#include <QImage>
#include <QWidget>

// Looks of a widget read from its picture (QWidget::grab).

// The darkest pixel, by lightness: black for a caption in black,
// rgb(210, 210, 210) for a greyed one.
inline QColor darkestPixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QColor dark(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < dark.lightness())
                dark = c;
        }
    }
    return dark;
}

// Whether any pixel has exactly the colour.
inline bool hasPixel(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

#endif // PIXELCHECKS_H
