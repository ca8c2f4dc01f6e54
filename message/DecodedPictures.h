#ifndef DECODEDPICTURES_H
#define DECODEDPICTURES_H

#include <QImage>
#include <QString>

#include <functional>

// The pictures and logos decoded from a message's text ("img",
// "logo_image"), kept by that text. A printer repeats the pictures of the
// message it holds in every reply that changes anything else, and the
// reply is read whole again: each picture was decoded anew at every reply
// (37 pictures of 1280 x 960 in a reply of 12.7 KB held the window a
// second). A text read before gives the picture it gave then, the same
// pixels shared, without decoding it again.
//
// Bounded in memory, counted as the allocator holds it: an entry costs its
// text, the text written where that is another, its picture (head, pixels
// and colour table) and the cache's own node and index for it, each block
// as the allocator rounds it (a failed decoding of two characters costs
// about 200 bytes, not the 4 of its text). An entry of more than
// MaxEntryBytes is not kept (every picture element's is, and a logo of up
// to some 300 x 300 dots); of the rest at most MaxBytes, the one used
// longest ago let go first, in the same time however many are kept. A
// failed decoding is kept too, as its text alone: the same damaged text
// fails again at no cost. Any thread.
class DecodedPictures
{
public:
    // What a text is decoded as: each kind has its own decoder, so the
    // same text can stand for different pictures.
    enum class Kind {
        Picture, // a picture element's "img" (ComPictureModule)
        Logo,    // a barcode's "logo_image" (ComMZint)
    };

    // What decoding a text gave.
    struct Decoded
    {
        bool ok = false; // false: the text could not be decoded
        QImage image;    // the picture (null for no picture)
        QString written; // the text the element writes of image; null when not known
    };

    // The text decoded as kind: kept from an earlier call, or decode(text)
    // (run outside the lock), then kept while the bound allows.
    static Decoded decoded(Kind kind, const QString &text, const std::function<Decoded(const QString &)> &decode);

    // The memory the entries kept hold (their texts, pictures and the
    // cache's nodes and index) and their number.
    static qint64 keptBytes();
    static int keptCount();
    // Lets go of everything kept.
    static void clear();

    static constexpr qint64 MaxEntryBytes = 1024 * 1024;
    static constexpr qint64 MaxBytes = 16 * 1024 * 1024;
};

#endif // DECODEDPICTURES_H
