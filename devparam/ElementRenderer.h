#ifndef ELEMENTRENDERER_H
#define ELEMENTRENDERER_H

#include "message/ElementLimits.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <memory>

class ComParentModule;

// Renders one message element, given as the JSON object a message file holds
// for it, into the render service's reply:
//
//   offset 0, 1 byte:  0x1B
//   offset 1, 1 byte:  0x03
//   offset 2, 1 byte:  the request id
//   offset 3, 2 bytes: W, bitmap width in pixels, unsigned big-endian
//   offset 5, 2 bytes: H, bitmap height in pixels, unsigned big-endian
//   offset 7, H * B bytes: the rows top first, B = (W + 7) / 8 bytes each,
//            pixel x in bit x % 8 (least significant first) of byte x / 8,
//            1 for ink; the bits past W in a row's last byte are 0.
//
// W = H = 0 with no rows when there is nothing to draw: an unknown kind, an
// empty element, a text that a message's text could not be (TextMarks),
// whether the request holds it (any text of it, as
// MessageLimits::entryMarksFit() reads them) or the element reads it from
// the program (a field text, a data file's cell), or an image too
// large for the 16-bit header or with more dots than the largest sheet (no
// element draws one; the bound is what keeps every reply within MaxReplySize).
//
// The element is drawn by its own class (a barcode by its encoder), exactly
// as the editor draws it, on a fresh object that lives only for the one
// request. Grey-level images are reduced as the image library's default
// dithering reduces them; a picture keeps its
// pixels, each sent as 0 where the stored picture is black and 1 where it is
// white, whether or not the element shows it inverted.
//
// A request is answered in two steps, so that the costly one can run on a
// thread other than the window's (RenderDrawer): prepare() reads the JSON
// and takes everything the element shows from the program's state
// (counters, clock, data files, field texts: FrozenTextElement, and a
// barcode's parts) on the window's thread; draw() draws it, makes the reply
// and writes the side file, touching nothing of the program but the element
// and the fonts. A picture and a barcode are made by draw(): decoding,
// scaling and turning a picture, and encoding a symbol and drawing its
// glyph set and bars, are their costly parts.
class ElementRenderer
{
public:
    // One request between the two steps. Made and destroyed on the window's
    // thread (the element is a QObject of that thread and was read there);
    // draw() may run on another thread while the window's leaves it alone.
    struct Job
    {
        quint8 id = 0;
        int kind = 0;
        // The element, for a kind that draw() does not make itself; null
        // otherwise, and when there is nothing to draw.
        std::unique_ptr<ComParentModule> element;
        // What draw() makes the element of its kind from (madeByDraw()):
        // the request's object, and for a barcode the data its parts gave
        // when the request was read.
        QJsonObject source;
        QString barcodeData;
        QByteArray reply; // made by draw()
    };

    // The side file holds the last non-empty bitmap, as a one-bit BMP with
    // its colour table, written before the reply is made; it is never read.
    // It is written only when that bitmap differs from the one written last
    // (pixels or colours), and without waiting for the disk: it is a trace,
    // and a failed write is ignored (the next bitmap tries again).
    explicit ElementRenderer(const QString &sideFilePath);

    // The reply to one request's JSON text, both steps on the calling
    // thread. False, out untouched, when the request gets no reply: the text
    // is not one JSON object (white space after it allowed; read by
    // parseJsonText(), so an object that names a member twice is none), or
    // its "mtype" is missing or not a JSON number.
    bool reply(quint8 id, const QByteArray &jsonText, QByteArray &out);

    // The first step, on the window's thread: the request's element, read
    // from its JSON text. False, job untouched, when the request gets no
    // reply (as for reply()). A request holding a text, of any kind of
    // element, that a message's text could not be (TextMarks) gets nothing
    // to draw, unmeasured.
    static bool prepare(quint8 id, const QByteArray &jsonText, Job &job);
    // The second step: job.reply for the job's element, and the side file.
    // Any thread, but one at a time for each renderer (the side file's
    // record is its own), while no other thread uses the job.
    void draw(Job &job);

    // The kind of an element object: false when "mtype" is missing or not a
    // number; otherwise kind is 0 to 7, a number that is not whole counting
    // as 0, or NoKind for any other whole number.
    static bool elementKind(const QJsonObject &obj, int &kind);
    static constexpr int NoKind = -1;

    // Whether draw() makes the element of the kind itself from the
    // request's object: a picture reads nothing of the program's state, and
    // a barcode only through its parts, which prepare() reads.
    static bool madeByDraw(int kind);
    // A new element of a kind that draw() does not make, after reading obj,
    // whose image() reads nothing but the element and the fonts: a text
    // element of a kind whose text reads the program's state is frozen with
    // the text it shows now (FrozenTextElement). Null for the other kinds,
    // and for a frozen text that shows more marks on a character than a
    // message may hold. Window's thread.
    static std::unique_ptr<ComParentModule> makeElement(int kind, const QJsonObject &obj);

    // Whether draw() costs the job so little that the window's thread may
    // draw it itself rather than hand it over: an element made by prepare()
    // (a text kind) whose announced size is at most CheapDots dots and whose
    // text is at most CheapLetters characters long. Drawing such a text
    // costs less than handing it to another thread and back; the drawing
    // cost of a text grows with its dots and its letters (each mark
    // included), of a picture and a barcode with what they hold.
    static bool isCheap(const Job &job);
    static constexpr qint64 CheapDots = 64 * 1024;
    static constexpr int CheapLetters = 64;

    // The image in the reply's bit order (QImage::Format_MonoLSB), the
    // default conversion of the image library: grey levels are dithered,
    // dark pixels becoming 1 (a grey image is dithered here as the library
    // dithers it, without the library's copy of it in 32 bits a dot). A
    // picture's one-bit image has black at index 1, so its bits are
    // inverted and its two colours exchanged: the pixels keep their
    // colours, and a black pixel of the stored picture is 0.
    // Every bit of a row past the width is 0, up to the row's end in the
    // image (CleanImage::clearPadding): the side file shows these bytes.
    static QImage replyBitmap(const QImage &image, int kind);

    // The reply bytes for a bitmap from replyBitmap() (the bits past the
    // width 0 already); a null bitmap gives the 7-byte reply with W = H = 0.
    static QByteArray replyBytes(quint8 id, const QImage &bitmap);

    // Largest side the reply's header can carry.
    static constexpr int MaxSide = 0xFFFF;
    // Largest reply in bytes: the header and the rows of a bitmap of at most
    // ElementLimits::MaxImagePixels dots, each row rounded up to whole bytes
    // (at most MaxSide rows).
    static constexpr qint64 MaxReplySize = 7 + ElementLimits::MaxImagePixels / 8 + MaxSide;

private:
    // Writes the bitmap to the side file unless it is the one written last.
    void updateSideFile(const QImage &bitmap, const QByteArray &replyBytes);

    QString m_sideFilePath;
    // What the side file was last written from: the reply from its width on
    // (size and rows, padding cleared) and the bitmap's colours.
    QByteArray m_sideRows;
    QVector<QRgb> m_sideColours;
};

#endif // ELEMENTRENDERER_H
