#ifndef PIXELCHECKS_H
#define PIXELCHECKS_H

#include <QColor>
#include <QImage>
#include <QLabel>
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

// Whether the label shows the picture of the file (compared as RGB), as the
// top bar's link picture does.
inline bool labelShowsPicture(const QLabel *label, const QString &path)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == QImage(path).convertToFormat(QImage::Format_RGB32);
}

#endif // PIXELCHECKS_H
