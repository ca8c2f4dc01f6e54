#ifndef BUILTINIMAGES_H
#define BUILTINIMAGES_H

// Registers the built-in pictures (":/icon/image_Default/...") with Qt's
// resource system. The core is a static library, whose resource collection
// the linker would otherwise drop: every program that shows them calls this
// once, before its first widget. Calling it again does no harm.
void initBuiltInImages();

#endif // BUILTINIMAGES_H
