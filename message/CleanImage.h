#ifndef CLEANIMAGE_H
#define CLEANIMAGE_H

class QImage;
class QImageReader;

// Images whose bytes leave the program as they are (a BMP written by the
// image library, rows copied into a reply) carry every byte of their rows,
// also those no pixel sets: the padding after the last pixel up to the next
// 4-byte boundary, the bits past the width in a one-bit row's last byte,
// and the rows a damaged file never fills. The image library leaves all of
// these as the allocator gave them: a file or a reply would carry heap
// bytes, different each time. These two make them 0.
class CleanImage
{
public:
    // Sets every bit of each row past width x depth to 0, up to the row's
    // bytesPerLine(); in a one-bit row the bits past the width in its last
    // byte, at the side the format keeps for later pixels. An image without
    // such bits is left untouched (not detached).
    static void clearPadding(QImage &image);

    // reader.read(image) into an image of the size and format the reader
    // announces, all of whose bytes are 0 before: the image library's
    // readers draw into such an image when they are handed one, so the
    // pixels a damaged or short file never sets stay 0. Where the reader
    // announces no size or format, a plain read. The padding is cleared in
    // either case. False as reader.read() is, image then null.
    static bool read(QImageReader &reader, QImage *image);
};

#endif // CLEANIMAGE_H
