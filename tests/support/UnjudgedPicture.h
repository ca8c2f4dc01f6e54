#ifndef UNJUDGEDPICTURE_H
#define UNJUDGEDPICTURE_H

#include "message/ComPictureModule.h"

#include <QImage>

// Puts into a picture element a picture that no way in takes (a side past
// ComPictureModule::MaxSide, which loading a file refuses and "img" cannot
// hold): what the guards behind those ways, a step of the editor and a
// save, must refuse all the same. The element takes it as a loaded picture
// is taken: shown at its scale, and changed.
class UnjudgedPicture
{
public:
    static void put(ComPictureModule &element, const QImage &picture)
    {
        element.setSource(picture);
        element.scaleFromSource();
        element.m_changed = true;
        element.rebuild();
    }
};

#endif // UNJUDGEDPICTURE_H
