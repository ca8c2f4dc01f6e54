#ifndef IMAGEPAINTER_H
#define IMAGEPAINTER_H

#include "ImageTable.h"

#include <QImage>

// Draws one built-in picture with QPainter. Pictures written as BMP have no
// alpha channel, so their corners take the grey of the pages they sit on;
// the PNG symbols keep a transparent background.
class ImagePainter
{
public:
    static QImage paint(const ImageSpec &spec);
};

#endif // IMAGEPAINTER_H
