#ifndef PICTUREFILE_H
#define PICTUREFILE_H

#include "model/FileKinds.h"

#include <QBuffer>
#include <QByteArray>
#include <QFlags>
#include <QImageReader>
#include <QString>

// A picture file from outside (a start logo, the window icon, a picture
// element's file, a barcode's logo, an imported logo), judged by its size on
// disk and its own heads before a byte of it is decoded. What the file
// announces is not enough to go by: a PNG that says 1 x 1 can carry a
// compressed stream that inflates to gigabytes, which the decoder inflates
// to its end after the one pixel; an SVG or a GIF renamed ".png" is drawn or
// walked at whatever cost its content asks. A file that passes costs no
// more to decode than the pixels it may hold:
//
// - It is a regular file of at most MaxBytes (looked at before it is
//   opened, so a pipe or a device cannot hold the reading), read whole into
//   memory, and judged and decoded from those bytes: what is judged is
//   what is decoded.
// - Its format is told by its first bytes, never by its name, and must be
//   one of the formats allowed; the decoder is then held to that format.
//   PNG ("\x89PNG\r\n\x1a\n"), BMP ("BM"), JPEG (FF D8 FF) and ICO (0, 1,
//   count: an icon, not a cursor) are the only ones known.
// - Its images together have at most the pixels allowed (at most
//   MaxPixels), by the size the decoder will make each: a PNG's IHDR, a
//   BMP's or JPEG's head, and for an icon each image of its list (a PNG
//   stream by its IHDR, a bitmap by the list's size, or by its own head
//   where the list says 0, as the decoder takes it). An icon lists at most
//   MaxIconImages. The window icon decodes every image of its file: 48
//   bitmaps of 256 x 256 took a third of a second on a loaded machine, the
//   images of a real icon (16 to 256 pixels a side in three colour depths)
//   hold about 300,000 pixels.
// - A PNG's image data inflates to no more than the rows its IHDR needs
//   (filter bytes and interlacing counted) and PngDataSlack bytes: counted
//   while inflating, stopped at the first byte past. The size on disk alone
//   cannot bound that: deflate packs up to 1,032 bytes into one, so a file
//   of MaxBytes could still inflate to 17 GB.
// - A JPEG holds at most MaxJpegScans scans: each scan walks every block
//   of the picture, and a scan of nothing but runs of empty blocks takes a
//   dozen bytes.
// - What the decoder is handed comes in few pieces: at most MaxPngChunks
//   chunks of a PNG (of an icon's PNG streams together), at most
//   MaxJpegSegments segments and MaxJpegRestarts markers without one of a
//   JPEG. The decoder reads each piece on its own, at a cost of its own
//   however few bytes it holds: a PNG of 1280 x 960 whose image data came
//   in 1.2 million chunks of one byte (16 MB) held the window a quarter of
//   a second, a JPEG of 2.8 million restart-interval segments a tenth.
// - The decoder reads only what draws the pixels: the judgement walks the
//   file's chunks or segments once, in order, and hands on the file less
//   its metadata, which the decoder would otherwise read, inflate and keep
//   beside the pixels at whatever cost it asks (ten compressed text chunks
//   of 7.9 MB each in a 78 KB PNG of one pixel; 999 of them exhausted the
//   memory; 16 MiB of comments in a JPEG). Of a PNG stream, also each of an
//   icon's, the critical chunks and the first tRNS and pHYs (but for the
//   key colour of a 16-bit RGB picture, which the decoder draws the picture
//   wrong for: it reads as the same picture without it); of a JPEG, the
//   frame, its tables and scans and the heads of its JFIF and Adobe
//   segments (the .cpp says why each is enough). A BMP has no metadata the
//   decoder reads. Leaving out, not refusing: a legitimate picture may
//   carry a large colour profile, EXIF block or thumbnail, and Qt 5 draws
//   the same pixels without them.
//
// MaxBytes: the largest picture any use allows is MaxPixels (1280 x 960).
// The largest file a legitimate picture of that size makes in each format:
//   BMP   32 bits a pixel, uncompressed: 4,915,200 bytes of pixels, a head
//         of at most 138 bytes and a colour table of at most 1,024;
//   PNG   16 bits for each of four channels, stored without compression:
//         960 rows of 1 + 10,240 bytes = 9,831,360, 5 bytes for each
//         stored block of 65,535 (755) and 12 for each chunk;
//   JPEG  every coefficient of every sample at the best quality, noise
//         throughout: a Huffman code of at most 16 bits and at most 11 bits
//         of value for each of 1280 x 960 x 3 samples, 12,441,600 bytes
//         (and a zero after each FF byte among them, 1 in 256 of noise);
//   ICO   its images as 32-bit bitmaps with their masks, 4 1/8 bytes a
//         pixel, 5,068,800 bytes, and 6 + 48 x (16 + 40) bytes of heads; or
//         as PNG streams, as large as the PNG above.
// 16 MiB holds the largest of these with over 4 MiB to spare for
// what a picture may carry besides its pixels (a colour profile, text, a
// thumbnail), and reading it whole takes a few milliseconds.
class PictureFile
{
public:
    enum class Format {
        None = 0,
        Png = 1,
        Bmp = 2,
        Jpeg = 4,
        Ico = 8,
    };
    Q_DECLARE_FLAGS(Formats, Format)

    // The raster formats the program writes itself: the build draws the
    // start logo as a PNG and the window icon as an ICO; a barcode's logo
    // goes into a message as a BMP. Start pictures are held to these.
    static constexpr Formats StartFormats = Formats(QFlag(int(Format::Png) | int(Format::Bmp) | int(Format::Ico)));
    // What the picture panel and the barcode's logo list offer ("*.png",
    // "*.bmp", "*.jpg"): the picture files of elements.
    static constexpr Formats ElementFormats = Formats(QFlag(int(Format::Png) | int(Format::Bmp) | int(Format::Jpeg)));

    // The largest picture any use allows, in pixels: a picture element's.
    static constexpr qint64 MaxPixels = 1280 * 960;
    static constexpr qint64 MaxBytes = FileKinds::kMaxPictureBytes; // the fetch brings no larger picture
    // An icon file lists one image for each size and colour depth a window
    // icon may be shown at: a few dozen at most.
    static constexpr int MaxIconImages = 48;
    // Inflated bytes a PNG stream may hold past its rows: a few stray bytes
    // after the last row, which the decoder reads over, are let through.
    static constexpr qint64 PngDataSlack = 4096;
    // Scans of a JPEG: encoders write one for a baseline picture and ten
    // for a progressive one in colour (18 for four components), a few
    // dozen at most where they search for the smallest file. Each scan
    // walks every block of its components however few bytes it has (a run
    // of empty blocks over a whole component takes a dozen): on a loaded
    // machine a scan of 1280 x 960 costs about 0.3 ms, 100,000 of them in
    // 1.2 MB held the window for 15 s, 100 cost 30 ms.
    static constexpr int MaxJpegScans = 100;
    // Chunks of a PNG the decoder is handed (for an icon, of its PNG streams
    // together): its head, palette, transparency, density, end and above
    // all the image data's. The usual encoder cuts the image data into
    // chunks of 8 KiB, others into 16 to 64 KiB or one chunk; an encoder
    // writing a chunk for each row of an interlaced 1280 x 960 writes
    // 1,800. A file of MaxBytes in chunks of 8 KiB has 2,048; this bound
    // takes it in chunks of 256 bytes. Each chunk costs the decoder a few
    // reads of its own (at the bound about 10 ms on a loaded machine; 1.2
    // million in 16 MB, a quarter of a second). Chunks left out (metadata,
    // image data past its stream's end) are not handed on and not counted:
    // the walk past one costs a few nanoseconds.
    static constexpr int MaxPngChunks = 65536;
    // Segments of a JPEG the decoder is handed: its frame, tables, restart
    // intervals, scans and the JFIF and Adobe heads. An encoder writes a
    // dozen, a progressive one with a table or two before each of its
    // scans a few dozen; within MaxJpegScans, some 600 at the very most.
    // Each is read and kept on its own (Huffman tables of 17 bytes and
    // more each): 2.8 million restart-interval segments of 6 bytes held
    // the window a tenth of a second.
    static constexpr int MaxJpegSegments = 4096;
    // Markers without a segment the decoder is handed: the restart markers
    // between a scan's restart intervals (and a temporary or repeated start
    // marker, which it reads the same way), each costing it a marker's
    // read however it stands. A camera writes one for each few rows of
    // blocks, a few hundred in a picture of 1280 x 960; an interval of one
    // block, the most any encoder can write, makes 19,199 in each scan of
    // 1280 x 960, 191,990 in a progressive picture of ten scans. 8 million
    // of them in 16 MB held the window a seventh of a second; at the bound
    // they cost about a sixtieth.
    static constexpr int MaxJpegRestarts = 1 << 20;

    enum class Verdict {
        Read,          // read and judged: reader() decodes it
        Unreadable,    // no regular file there, or it could not be read
        Damaged,       // a head cut short or unlike its format's (an icon's list empty or cut short, a PNG not opening with its IHDR), which the decoder refuses too
        TooManyBytes,  // more than MaxBytes
        WrongFormat,   // none of the allowed formats, by its first bytes
        TooLarge,      // its images have more pixels than allowed
        TooManyImages, // an icon file listing more than MaxIconImages images
        TooMuchData,   // data past what its pixels need: a PNG stream inflating past its rows, a JPEG of too many scans,
                       // an icon's PNG streams longer together than a file may be, or what it holds cut into more
                       // pieces than allowed (PNG chunks, JPEG segments or restart markers)
    };

    // Judged against the formats allowed and the pixels its images may have
    // together (at most MaxPixels).
    explicit PictureFile(Formats allowed, qint64 maxPixels = MaxPixels);

    // Reads the file at path whole and judges it.
    Verdict read(const QString &path);
    // Judges bytes as the content of a file.
    Verdict judge(const QByteArray &bytes);
    Verdict verdict() const { return m_verdict; }
    // Why the last read() found the file Unreadable, in the program's words
    // (FileReason); empty after any other verdict.
    QString readFault() const { return m_readFault; }
    Format format() const { return m_format; }
    // The bytes last judged, whatever the verdict (none when read() found
    // no file to judge or one too large).
    const QByteArray &bytes() const { return m_bytes; }

    // A reader of the bytes judged less their metadata, held to the format
    // found, after Read; a reader of nothing otherwise.
    QImageReader &reader() { return m_reader; }

    // The inflated bytes of a PNG's image data for an IHDR of these values:
    // one filter byte and the packed pixels of each row, of each of the
    // seven passes when interlaced; -1 for a bit depth the colour type does
    // not allow.
    static qint64 pngImageDataBytes(quint32 width, quint32 height, int bitDepth, int colourType, bool interlaced);

    // What the verdict says, for a log line: "read", "not a regular file or
    // unreadable", ...
    static QString verdictText(Verdict verdict);

private:
    Q_DISABLE_COPY(PictureFile)

    Verdict judgeBytes();

    const Formats m_allowed;
    const qint64 m_maxPixels;
    QByteArray m_bytes;
    QByteArray m_drawn; // what reader() reads: m_bytes itself, shared, where nothing is left out
    QBuffer m_buffer;
    QImageReader m_reader;
    Verdict m_verdict = Verdict::Unreadable;
    QString m_readFault;
    Format m_format = Format::None;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PictureFile::Formats)

#endif // PICTUREFILE_H
