#ifndef PICTUREBYTES_H
#define PICTUREBYTES_H

#include <QByteArray>
#include <QImage>
#include <QList>

// Picture files made byte by byte for the tests and the benchmark of what
// reads pictures from outside: honest ones of every format the program
// reads, and hostile ones (heads that lie, compressed data past what the
// pixels need), each a few bytes or kilobytes however much work it would
// ask of a decoder. Qt Core and Gui only.
namespace PictureBytes {

// A picture of that format and size whose bytes are noise (the same at
// every call), which no format packs: its files are as large as they get.
QImage noise(QImage::Format format, int width = 1280, int height = 960);

// A white picture of that size whose left half is black: an element's
// picture whose two colours show where it lies and which way it turns.
QImage halfBlack(int width, int height);

// The image as the image library writes it in that format ("PNG", "BMP",
// "JPG", "ICO", ...), at that quality (-1: the writer's default).
QByteArray encoded(const QImage &image, const char *format, int quality = -1);

// One PNG chunk: length, type, data and the CRC of type and data.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);

// A PNG of an IHDR with these values whose one IDAT chunk holds the zlib
// stream of imageData; extra chunks go between the IDAT and the IEND.
QByteArray png(quint32 width, quint32 height, quint8 bitDepth, quint8 colourType, const QByteArray &imageData,
               bool interlaced = false, const QByteArray &extraChunks = QByteArray());

// An 8-bit RGB PNG announcing width x height whose image data inflate to
// inflatedBytes zero bytes: a few dozen bytes of stream for each 64 KiB.
QByteArray inflatingPng(quint32 width, quint32 height, qint64 inflatedBytes);

// The PNG with private ancillary chunks ("paDd", which decoders skip)
// before its IEND that make it totalBytes long: at least 12 bytes longer
// than it is, or as long as it is.
QByteArray paddedPng(const QByteArray &png, int totalBytes);

// The PNG with chunks put right after its IHDR, where encoders put their
// metadata.
QByteArray withChunksAfterHead(const QByteArray &png, const QByteArray &chunks);

// An 8-bit grey PNG of width x height of three chunks (IHDR, IDAT, IEND),
// its rows in shades from black down.
QByteArray greyPng(int width, int height);

// A 16-bit PNG of width x height in colour type grey (0), RGB (2), grey
// and alpha (4) or RGBA (6): the left half of each row one colour, the
// right half another, alpha where the type has it about half opaque. With
// a key colour, a tRNS chunk names the left half's colour (grey and RGB).
QByteArray sixteenBitPng(quint8 colourType, int width, int height, bool keyColour);

// The PNG less every chunk of that type ("tRNS", ...).
QByteArray withoutChunks(const QByteArray &png, const QByteArray &type);

// The PNG with its image data (the zlib stream of its IDAT chunks, joined)
// in that many IDAT chunks where its first IDAT was, every one of them
// before the stream's end: one byte in each but the last, which holds the
// rest; where the stream has fewer bytes than that, empty chunks first.
QByteArray pngInChunks(const QByteArray &png, int chunks);

// A zTXt chunk of that keyword whose text inflates to inflatedBytes zero
// bytes: a few kilobytes for each megabyte.
QByteArray zTxtChunk(const QByteArray &keyword, int inflatedBytes);

// A JPEG marker segment: FF, the marker, the length counting itself
// (data of at most 65,533 bytes), data.
QByteArray jpegSegment(quint8 marker, const QByteArray &data);

// The JPEG with segments put right after its SOI, where encoders put their
// metadata.
QByteArray withSegmentsAfterStart(const QByteArray &jpeg, const QByteArray &segments);

// A 1-bit picture of that size in one colour, as a PNG file.
QByteArray plainPng(int width, int height);

// A GIF file of one black pixel, which Qt's image library reads and no
// use of the program's pictures takes.
QByteArray onePixelGif();

// An icon file (type 1) of these images, each as it is stored (a PNG stream,
// or a bitmap's info head and pixels); listed by sides[i] (0 for 256) where
// given, else as 256 x 256.
QByteArray iconFile(const QList<QByteArray> &images, const QList<int> &sides = QList<int>());

// An icon's bitmap: a 40-byte info head of a 32-bit picture saying
// headWidth x 2 * headHeight (the mask counts in an icon's bitmap), then
// the pixels and mask of a width x height picture.
QByteArray iconBitmap(qint32 headWidth, qint32 headHeight, int width, int height);

// The 54-byte heads of a 24-bit BMP file announcing width x height, without
// pixels.
QByteArray bitmapHead(qint32 width, qint32 height);

// A progressive grey JPEG of width x height holding scans scans (at least
// 1): its DC scan, then the same AC scan over and over, runs of empty blocks
// over the whole picture (for 1280 x 960, 13 bytes a scan, each walking all
// 19,200 blocks). With Restarts::EachBlock, a restart interval of one
// block: every block of every scan coded on its own, and a restart marker
// after each but the last (for 1280 x 960, 19,199 a scan), as an encoder
// asked for the most restarts writes them.
enum class Restarts { None, EachBlock };
QByteArray jpegOfScans(int width, int height, int scans, Restarts restarts = Restarts::None);

// The JPEG with that many restart markers (RST0 to RST7 in turn) before its
// EOI, where the decoder skips them one by one as markers without a
// segment.
QByteArray withRestartMarkersAtEnd(const QByteArray &jpeg, int markers);

} // namespace PictureBytes

#endif // PICTUREBYTES_H
