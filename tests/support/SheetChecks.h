#ifndef SHEETCHECKS_H
#define SHEETCHECKS_H

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"

#include <QImage>
#include <QPixmap>

// What an element stands on the editing sheet with, read from its label,
// against what its model draws now: an element the sheet forgot to redraw
// still shows its old picture, however right its model reads.

// The label's picture, as RGB.
inline QImage shownOnSheet(const ParentEditModule *element)
{
    return element->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32);
}

// The model's picture now, at the editor zoom as the sheet scales it, as RGB.
inline QImage drawnNow(const ParentEditModule *element)
{
    const QImage image = element->module()->image();
    const float zoom = EditMesg::zoom();
    return image
        .scaled(int(float(image.width()) * zoom), int(float(image.height()) * zoom), Qt::KeepAspectRatio,
                Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the label shows the model's picture of now, the outermost ring of
// pixels aside (the frame of a selected or highlighted element).
inline bool showsItsModelNow(const ParentEditModule *element)
{
    const QImage shown = shownOnSheet(element);
    const QImage now = drawnNow(element);
    if (shown.size() != now.size() || now.isNull())
        return false;
    const QRect inner = now.rect().adjusted(1, 1, -1, -1);
    return inner.isEmpty() || shown.copy(inner) == now.copy(inner);
}

#endif // SHEETCHECKS_H
