#ifndef MESSAGESHAPES_H
#define MESSAGESHAPES_H

// Shapes of the largest messages the bounds admit, for the search for the
// costliest one (worst-message) and for the benchmarks that open and apply
// the one it found (bench_mesgfile, bench_reply).
//
// A shape is a kind of element repeated: a text of one script at one size,
// or a barcode of one symbology at one module size. Its message holds as
// many such elements as a message may (MessageLimits::MaxElements), each as
// long as the bounds still admit the message written as the program writes
// it (every element's toJson(true), defaults such as its font's name
// included), as ComMesg::withinLimits() judges it.

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

struct MessageShape
{
    enum class Kind {
        Text,
        Barcode,
    };
    Kind kind = Kind::Text;
    QString script; // a text's letters (scriptNames()), or a barcode's data: "digits", "capitals"
    int size = 30;  // a text's pixel size, or a barcode's module size in dots
    int symbol = 0; // a barcode's symbology (the barcode library's number)
    QString family; // a text's font; empty: the element's default, which no font of the system has
    // Texts in fonts of their own: each text one character, at a size (from
    // `size` up), in a family (a name no font has) or both of its own, the
    // `length` of the message (entries()) being the number of such fonts,
    // the texts past them cycling through them again. Each turn of the
    // message moves the sizes and names the families anew, as a printer's
    // replies may.
    enum class Fonts {
        Shared,
        OwnSizes,
        OwnFamilies,
        OwnSizesAndFamilies,
    };
    Fonts fonts = Fonts::Shared;

    // "text/cjk/30", "barcode/58/6", "text/cjk/30/WenQuanYi Micro Hei",
    // "text/picto/5/own-sizes", "text/cjk/30/own-families",
    // "text/cjk/5/own-sizes-and-families".
    QString name() const;
    // The shape of a name(); an empty script when the name is none.
    static MessageShape fromName(const QString &name);
};

namespace MessageShapes {

// The scripts a text shape may be written in.
QStringList scriptNames();
// Every shape the search tries: each script at sizes from the smallest to
// the largest a text page offers, the default font and a named one, and
// the 2-D symbologies at small and large modules.
QVector<MessageShape> searched();
// The shapes of searched() whose names hold one of parts; all of them when
// parts is empty.
QVector<MessageShape> searched(const QStringList &parts);

// The entries of shape's largest admitted message, each element holding
// `length` characters (texts) or data characters (barcodes), or `length`
// fonts of their own (MessageShape::Fonts); turn (0 or 1) changes one
// character of every element (and the fonts of their own), so that two
// turns are two messages. Written as the program writes them.
QJsonArray entries(const MessageShape &shape, int length, int turn = 0);
// The most characters an element of shape holds (or fonts of their own its
// message holds) while its message is admitted; 0 when not even one is.
int longestAdmitted(const MessageShape &shape);
// The shapes of texts in fonts of their own the benchmarks open and apply,
// by a short name: "picto-own-sizes" (a pictograph each at a size of its
// own), "picto-own-sizes-and-families", "cjk-own-sizes-and-families" (an
// ideograph each) and "latinW-own-families" (a letter each, at 30 dots).
QList<QPair<QString, QString>> ownFontShapes();
// Writes a message file holding entries, as the program writes one; false
// when it could not be written.
bool writeMessageFile(const QString &path, const QJsonArray &entries);

// The costliest shape on this machine's fonts, searched anew once in each
// process that asks: every shape of searched() (or those whose names hold
// a part of MARKHOST_WORST_SHAPES, parts apart by commas), its largest
// admitted message opened in a fresh process of worst-message, and the one
// that took the most CPU time kept. And that shape's largest admitted
// message.
MessageShape worst();
QJsonArray worstEntries(int turn = 0);

} // namespace MessageShapes

#endif // MESSAGESHAPES_H
