#ifndef CANVASPOOL_H
#define CANVASPOOL_H

#include "message/MessageLimits.h"

#include <QImage>
#include <QSize>

// Memory for the large images the text elements draw on, and for the
// turned images of texts and pictures, kept when an image lets go of it and
// handed to the next image that fits in it.
//
// Most of the cost of a canvas of millions of dots is its fresh memory: the
// system hands each page over, zeroed, at its first touch, which costs far
// more than filling it (a canvas of 15 million dots: a few milliseconds to
// fill in memory used before, tens to hundreds on a busy virtual machine in
// new memory). A printer that sends two messages of the largest size in turn
// had the sheet draw three such canvases a second in new memory, as each
// message's images went before the next message's came (and the allocator
// gave their memory back to the system).
//
// Memory of at least MinBytes is kept when its image goes, at most
// MaxKeptBytes in all (the dots of the largest message at one byte a dot,
// with those of the largest element the render service's drawing thread
// draws meanwhile, its canvas and its turned image, and a quarter more for
// the rows' padding and the blocks a little larger than their images), the
// memory kept longest let go first. Without the drawing thread's share,
// the blocks it took and gave back pushed one of the message's out, and
// with two clients asking for the largest text beside a printer sending two
// of the largest messages in turn, every other message drew a canvas in
// new memory: 100 to 150 ms more of the window's time. An image takes the smallest kept
// block that holds it, unless that is more than a quarter larger than it
// needs: a small canvas does not hold on to a large block. Any thread.
//
// New memory comes in regions of large pages where the system has them
// (MaxRegionBytes), blocks cut from them one after the other: a first
// touch costs once every large page rather than once every small one.
class CanvasPool
{
public:
    // A new image of size and format, its bytes undefined: the caller fills
    // it. From kept memory when a block fits, else from new memory, which
    // is kept once the image (and every copy sharing it: a QPixmap made
    // from it on the raster platform) goes. An image of fewer than MinBytes
    // bytes is an ordinary QImage. Null, as QImage(size, format) is, for an
    // empty size, an invalid format or when memory fails.
    static QImage image(const QSize &size, QImage::Format format);
    // image() with every byte set to byte, the rows' padding too. Not
    // QImage::fill(), which for most formats (grey levels among them) fills
    // through a painter, and a painter writes nothing past dot 32,767: the
    // rest of a wider image kept whatever the memory held.
    static QImage filled(const QSize &size, QImage::Format format, uchar byte);

    // Bytes of memory kept for the next images, and the blocks they are in.
    static qint64 keptBytes();
    static int keptBlocks();
    // Lets go of every block kept, and of the regions left empty.
    static void release();

    // Bytes of new memory taken in regions of large pages at the moment
    // (kept blocks, images alive and what is not cut yet).
    static qint64 regionBytes();
    // Whether new memory comes in regions at all: not under the memory
    // checks (the address, hwaddress or memory sanitizer of either compiler,
    // valgrind's memcheck), which watch only the allocator's blocks. Under
    // them a kept block is closed to every touch until an image takes it,
    // and the part of it past that image's bytes stays closed.
    static bool inRegions();
    // Turns the regions off, or on again where the build and the checks
    // allow them: for measuring what they save. Blocks already cut stay.
    static void setInRegions(bool on);

    // A line of 300 letters at 30 dots is a canvas of about 190 KB: a
    // hundred of them in new memory of the ordinary kind cost 25 ms.
    static constexpr qint64 MinBytes = 64 * 1024;
    static constexpr qint64 MaxKeptBytes =
        (MessageLimits::MaxImagePixels + 2 * ElementLimits::MaxImagePixels) * 5 / 4;
    // New memory comes in regions of large pages, at most this much in all:
    // what is kept and as much again for the images alive. Past it, images
    // take new memory of the ordinary kind.
    static constexpr qint64 MaxRegionBytes = 2 * MaxKeptBytes;
};

#endif // CANVASPOOL_H
