#include "widgets/BuiltInImages.h"

#include <QtGlobal>

void initBuiltInImages()
{
    // Must not sit inside a namespace: the macro declares the collection's
    // registration function at the point of use.
    Q_INIT_RESOURCE(builtin_images);
}
