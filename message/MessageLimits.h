#ifndef MESSAGELIMITS_H
#define MESSAGELIMITS_H

#include "message/ElementLimits.h"
#include "message/PictureFile.h"
#include "model/TextMarks.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

class ComParentModule;

// What a message as a whole may be. A message prints on one sheet, and
// ElementLimits holds each element to the largest one, but nothing held
// their number or their sum: a reply of ten texts, each inside its limits,
// cost twenty seconds and half a gigabyte to draw, and again at every start
// once it had become the working copy. A message whose elements' images add
// up to more than a few of the largest sheets, or that has more elements
// than anyone places by hand on the editor's sheet, is not one a printer
// prints; every holder of a message refuses it whole, the way it refuses a
// malformed one, before drawing any of it. So does every holder refuse a
// message whose pictures and logos decode to more pixels than a message
// may decode, shown or not (MaxDecodedPixels, MaxDecodedLogoPixels).
//
// An object of the class adds up one message, element by element as the
// elements are made (made, not drawn: a barcode draws the glyph set of its
// human-readable line as it is read, so that set counts too, once per font
// in the message, as the sets are shared). The glyph sets are counted first,
// from the entries alone (addFonts()): a message of a barcode per font, each
// set a quarter of a second to draw, is refused before it draws any. So are
// the texts' combining marks and characters that show nothing (marksFit()),
// which cost their time before anything is drawn, as the texts are
// measured, and draw next to no dots: a text of one letter under thousands
// of marks or millions of variation selectors is refused unmeasured. So are
// the characters of the texts and the barcodes' data all together, which
// the area sees only as the narrowest letters at the smallest size draw
// them, or as a 2-D code's modules.
class MessageLimits
{
    Q_DECLARE_TR_FUNCTIONS(MessageLimits)
public:
    // "modules" entries of one message. The editor places each element by
    // a tap and a drag and shows them all on one sheet; a hundred is more
    // than any label holds, and more than can be told apart there.
    static constexpr int MaxElements = 100;
    // What drawing the elements takes, dots: three of the largest sheet.
    // Elements may overlap, so more than one sheet's worth is a message
    // still; many times that is not. Large text, the costliest to draw,
    // takes a few nanoseconds a dot (TextLinePainter): three sheets take
    // about a tenth of a second at 600 dots, a quarter of a second at 100
    // dots, where each element is a line of 131,000 dots.
    static constexpr int MaxSheets = 3;
    static constexpr qint64 MaxImagePixels = MaxSheets * ElementLimits::MaxImagePixels;

    // Combining marks stacked on one character of a text (TextMarks): the
    // shaper's time grows with the square of such a stack, and a text is
    // laid out five times as a message is read and drawn.
    static constexpr int MaxMarkRun = TextMarks::MaxStack;
    // Marks and characters that show nothing in all the strings of a
    // message, as marksFit() reads them
    // (TextMarks::Tally::inText added up): as many as three of the longest
    // texts hold, as the message's area is three sheets. Each costs the
    // shaper as much as a letter does at every redraw or more, but widens
    // nothing, so the area bound never sees them: a hundred texts of
    // letters under them, each within TextMarks' bounds, would take
    // seconds to lay out.
    static constexpr int MaxCarriedInMessage = MaxSheets * TextMarks::MaxLength;
    // Characters of any kind in all the strings of a message, as marksFit()
    // reads them: its texts and barcode data, and the names of its fonts and
    // files, which are short but bounded nowhere else
    // (TextMarks::Tally::length added up): as many as three of the longest
    // texts hold, as for the marks, which are characters too (so in a text
    // laid out their bound is met no sooner than this one). A text costs the shaper a microsecond or two a character at
    // every layout of its element, and a barcode's data costs the encoder
    // as much or more (the largest QR Code, 7,089 digits, 15 ms; 4,296
    // letters 17 ms), while the area sees a narrow letter at the smallest
    // size as a few dots and a 2-D code only by its modules: a hundred
    // texts of 10,000 "i" at 5 dots, each within TextMarks' and the area's
    // bounds, took two seconds to apply from a reply, a hundred of the
    // largest QR Codes at 3 dots a module 1.4 s. A label holds a few
    // hundred characters, and three lines as long as the widest sheet in
    // the narrowest cells hold 15,360; four of the largest QR Codes fit
    // (28,356 digits), or ten of 2,953 bytes, nine of the largest Data
    // Matrix (3,116 digits), eleven of the largest PDF417 (2,710). A
    // barcode text element counts the text it shows, its prefix and its
    // part's text, which every such element lays out again. The encoder's
    // copy of a barcode's data ("text" under "BarCode") does not count: the
    // element encodes its parts' data instead.
    static constexpr int MaxCharactersInMessage = MaxSheets * TextMarks::MaxLength;

    // Dots of the glyphs a message's texts fill: each character of the
    // texts laid out in a font (a text element's text, or an entry of an
    // unknown kind shown as text) counted once for each font and size it is
    // drawn in, as glyphDots() of that size; from the outline size up
    // (TextLinePainter::OutlinePixelSize) once for each text it is in,
    // and a glyph a colour font draws from its picture (ColourGlyphs, known
    // by the font, not by its code point) at every place it stands, as
    // colourGlyphDots(). (From the outline size up a glyph is filled once
    // for each fraction of a dot it stands at and kept in a store of its
    // own, CoverageTiles, half the size of the small glyphs': counted
    // once a text, it is counted as if the store kept nothing between
    // texts, which a message of many large fonts may well make it do.) A
    // glyph under the outline size is drawn once in the process and kept
    // (GlyphCoverage); the first time,
    // the font loads its outline, runs its hinting program and fills it,
    // where laying it again takes a few nanoseconds a dot: the area sees a
    // hundred texts of 306 ideographs at 30 dots, each its own, as a
    // hundred lines of letters, and they took 849 ms to open in a fresh
    // process (30,600 glyphs), 29,300 ideographs at 10 dots 650 ms, at 5
    // dots 270 ms. A colour font's glyph is scaled from its picture
    // at every place it stands: a hundred texts of 81 emoji at 65 dots (within the area) took
    // a second to open on a busy machine. Four million dots are 1,600 ideographs at
    // 30 dots, 560 at 64, 6,400 at 5, 270 letters of a text at 100 dots,
    // ten at 600: every character a label of any script holds, a few
    // hundred, and the few large ones a label shows (a line across the
    // widest sheet of one letter again and again counts it once).
    static constexpr qint64 MaxNewGlyphDots = 4000000;
    // What a glyph counts in MaxNewGlyphDots at pixelSize: the square of
    // its size and GlyphCostSide more, as loading a glyph and running the
    // hinting program costs what filling that much more does (from 7 us a
    // glyph at 5 dots to 40 at 30, some 20 ns a dot of that square).
    static constexpr int GlyphCostSide = 20;
    static constexpr qint64 glyphDots(int pixelSize)
    {
        return qint64(pixelSize + GlyphCostSide) * (pixelSize + GlyphCostSide);
    }
    // What a glyph a colour font draws (ColourGlyphs) counts at each place
    // it stands, at any size: the painter scales its picture and blends it
    // there, and the line with it, at every drawing of its text, some half
    // a millisecond a place from 5 dots to 48 and more from 64 (a flag at
    // 48 dots 0.44 ms, at 64 twice that), whatever its size: so at least
    // as much as at 64 dots, three times over. A hundred texts of 293 emoji
    // at 30 dots took 2.2-2.5 s to open, of 134 flags at 48 dots 5.6-6.2 s;
    // what this admits, 188 places, opens within a quarter of a second.
    // Each character of the colour font counts, so a flag counts its two
    // letters and a joined sequence each of its pictographs.
    static constexpr int ColourGlyphWeight = 3;
    static constexpr int ColourGlyphLeastSize = 64;
    static constexpr qint64 colourGlyphDots(int pixelSize)
    {
        return ColourGlyphWeight * glyphDots(pixelSize > ColourGlyphLeastSize ? pixelSize : ColourGlyphLeastSize);
    }

    // Fonts a message sets up: each font of a text or a barcode's line at
    // each size it is drawn in, each font a text falls back to for
    // characters its own lacks at that size, each family name no font has,
    // asked for the font standing in for it (once for each script of a run
    // in it), and each picture of a colour font decoded at a size (a
    // character a colour font draws, ColourGlyphs: FreeType decodes its
    // picture, a PNG of 136 dots a side, as the glyph is loaded at a size,
    // some 6 million instructions, and once more as the font it falls back
    // to is found), as fontSetUps() counts them. Setting a font up at a size
    // is the painter's dearest step: fontconfig matched against every font
    // of the system and the face loaded, a name no font has sorted against
    // them all: with the fonts the set-up installs 5 to 8 million
    // instructions each, about a millisecond, where a glyph drawn from a
    // font set up costs a few microseconds. A hundred texts of one
    // pictograph each at a size of its own opened in 3.0-3.6 s while Qt
    // searched every font for the pictograph at each size (TextFonts finds
    // it once) and in some 330 ms without that search: the set-ups and
    // pictures themselves. A label sets up a few fonts. A text Qt must set
    // up by its own search (TextFonts::Plan::settled: characters no font
    // has, ...) counts FullSearchSetUps at each size: fontconfig asked of
    // up to 255 fallback families, some 77 million instructions.
    //
    // The set-ups and the new glyphs are one drawing: a message of 96
    // set-ups opened in some 260 ms on a quiet machine, one of the most
    // glyphs in 190 ms, and one of both in 340-540 ms. So each set-up past
    // the first FreeFontSetUps counts FontSetUpDots among the glyphs' dots
    // (newGlyphsFit(): a set-up costs what some 60,000 dots of glyphs do,
    // 2.3 ms), and MaxFontSetUps leaves a quarter of the dots to glyphs:
    // whatever the mix, a message admitted opens in about 220 ms.
    static constexpr int MaxFontSetUps = 60;
    static constexpr int FullSearchSetUps = 12;
    static constexpr int FreeFontSetUps = 16;
    static constexpr qint64 FontSetUpDots = 60000;

    // Pixels of the pictures and barcode logos of a message as they are
    // decoded (decodedPixels()), whether shown or not. Bytes and shown dots
    // say little of them: the text of a white picture of 1280 x 960 is 251
    // bytes, and a picture shown at 0 x 0 dots draws nothing, but each is a
    // million pixels to decode at every reply that carries it (37 of them
    // in a reply of 12.7 KB held the window a second), and a logo of 600 x
    // 600 is 1.4 MB of text to read, decode and write again whether its QR
    // Code shows it or not (45 of them, a file of 65 MB, took 3 s and 310
    // MB to open). The largest message of real use holds four logos and one
    // picture of the largest size; a message decodes at most twice its
    // pixels in all (four pictures and a logo, or six logos and two and a
    // half pictures), and of logos, which cost four bytes of text and of
    // memory a pixel where a picture's costs a bit (and are written anew at
    // every save), half as many again as it holds: six, two more than any
    // message in use. The largest message these admit beside every other
    // bound opens within a quarter of a second.
    static constexpr qint64 MaxLogoPixels = qint64(ElementLimits::MaxLogoSide) * ElementLimits::MaxLogoSide;
    static constexpr qint64 MaxDecodedPixels = 2 * (4 * MaxLogoPixels + PictureFile::MaxPixels);
    static constexpr qint64 MaxDecodedLogoPixels = 6 * MaxLogoPixels;

    // Makes the element of the entry at index of a message's "modules",
    // read from it and not drawn, or none (null: the entry is skipped, as a
    // barcode text whose part is not found); earlier are the elements made
    // of the entries before it, in order. The element belongs to the maker.
    using Maker = std::function<ComParentModule *(int index, const QJsonObject &entry,
                                                  const QList<ComParentModule *> &earlier)>;
    // The one judgement of a message, whoever holds it and wherever it comes
    // from: a file opened, a printer's reply, the working copy at start, the
    // editor's message after each step and at each save. Whether it is one
    // a printer prints, judged on the message as the program will write it:
    //   - its entries, before anything is made of them (addEntries()): what
    //     costs its time before it is drawn is refused unmeasured;
    //   - each element made by make, added up as it is made (add()), so a
    //     message past a bound is refused at the element that passes it;
    //   - what the elements write (toJson(true)): the entries of the file
    //     and the working copy the program writes and of what the printer
    //     receives, with what each element adds to an entry that lacks it (a
    //     text's font name, a barcode's settings), judged as the entries
    //     were. So a message that opens is one whose save opens again, at
    //     the next start too.
    // Entries that are already what the elements write (Written: the
    // editor's, which it took from its elements at this step) are not
    // written again to be judged a second time.
    // False with the reason in *error (may be null); what was made stays
    // the maker's to drop.
    enum class Entries { AsGiven, Written };
    static bool judge(const QJsonArray &entries, const Maker &make, QString *error,
                      Entries given = Entries::AsGiven);

    // Whether a message may have `entries` entries; false with the reason
    // in *error (may be null).
    static bool countFits(int entries, QString *error);
    // Whether every text of a message's "modules" fits TextMarks (no more
    // than MaxMarkRun combining marks stacked on a character, no more marks
    // and characters that show nothing on a character or in a text than
    // TextMarks allows) and all of them together hold no more than
    // MaxCarriedInMessage marks and characters that show nothing and no
    // more than MaxCharactersInMessage characters, counted from the entries
    // before any text is laid out: every string of every entry at any depth
    // (a text, a prefix, a barcode part's text and marker, a number base's
    // name and digits, a font's name, ...) but a picture's or a logo's
    // image ("img", "logo_image": Base64, never laid out), and the literals
    // of every date/time format (a "list" member), as
    // ComDateTimeCode::literalText() reads them. The encoder's copy of a
    // barcode's data ("text" under "BarCode") counts for the marks alone; a
    // barcode text element counts the characters of its own strings and of
    // the longest "text" of a barcode part of its "index" as well. No
    // message legitimately passes these. False with the reason in *error
    // (may be null).
    static bool marksFit(const QJsonArray &entries, QString *error);
    // The same for one entry (a render request), as a message of that entry.
    static bool entryMarksFit(const QJsonObject &entry, QString *error);
    // Whether the glyphs the texts of a message's "modules" draw the first
    // time (newGlyphDots()), with the dots of its setUps font set-ups past
    // FreeFontSetUps, stay within MaxNewGlyphDots, counted from the entries
    // before any text is laid out. False with the reason in *error (may be
    // null).
    static bool newGlyphsFit(const QJsonArray &entries, QString *error, int setUps = 0);
    // The dots of those glyphs: for each entry laid out as a text in a font
    // (a text element, mtype 0, or an entry of an unknown kind), its "text"
    // at its "pixelSize" and "family" as the element reads them (its
    // defaults where they are missing or refused), each character once a
    // font and size (a character beyond the Basic Multilingual Plane is
    // one), each glyphDots() of the size; from the outline size up, each
    // character once a text, and a character a colour font draws (ColourGlyphs) at each
    // place, so.
    static qint64 newGlyphDots(const QJsonArray &entries);
    // Whether the fonts a message's "modules" set up (fontSetUps()) are no
    // more than MaxFontSetUps, counted from the entries before any text is
    // laid out. False with the reason in *error (may be null); the count,
    // where it fits, in *setUps (may be null).
    static bool fontSetUpsFit(const QJsonArray &entries, QString *error, int *setUps = nullptr);
    // The font set-ups of a message's entries, each once, as the elements
    // read their fonts (their defaults where an entry has none or one
    // refused): for a text element (mtype 0, or an entry of an unknown kind)
    // the font its "text" is drawn in (TextFonts::font()) and the fonts it
    // falls back to, at its "pixelSize", and the font its line's height is
    // taken from; for every other element that draws text, whose text is
    // known only as it is drawn, the font its cells are measured in and its
    // line's; for a barcode the font of its line's glyph set ("BarCode"
    // "family", "fontsize"); each (family name no font has, script of a run)
    // once; and each character a colour font draws once for each font
    // request and size it is drawn at, and once more where it is found as a
    // fallback. A text set up by Qt's own search counts FullSearchSetUps.
    static int fontSetUps(const QJsonArray &entries);
    // The area an element's image adds: its extent on the sheet (width x
    // height, after its rotation), counted as at most the largest sheet: a
    // larger element draws nothing, but was meant as at least that.
    static qint64 imagePixels(const ComParentModule &element);
    // Whether element is drawn as it stands (ComParentModule::drawable()):
    // one larger than the largest sheet shows nothing, on the sheet and in
    // print. The editor makes none; a message file may still hold one, and
    // opens with it empty. False with the reason in *error (may be null).
    static bool drawnWhole(const ComParentModule &element, QString *error);
    // Whether element lies within a sheet of sheet's size, dots: no wider
    // than the printer model's largest message and no taller than its sheet
    // (ComPrintMap), along each axis where it is larger than it was (was:
    // its size before a step, empty for a new element). The printer prints
    // nothing larger, though a larger element may be drawn whole; one that
    // stays as large as it was (a message file, or another printer model,
    // made it so) is not made larger by the step. An upright text (a text,
    // number, date/time, field, data-file or barcode text element at 0 or
    // 180 degrees) is as high as its font's line, above and below
    // its letters: the size of its letters holds it (up to the sheet's
    // height + 100, as the text pages offer), not its height. A picture
    // shown at no dot on a side (ComPictureModule::shownAtNoDots()) lies
    // nowhere, whatever it was. False with the reason in *error (may be
    // null), its size and the model's limit.
    static bool fitsSheet(const ComParentModule &element, const QSize &sheet, const QSize &was, QString *error);

    // The dots of the glyph set a barcode draws for a font of pixelSize
    // dots: every glyph of codes 32..126 in a full cell, from the font's
    // metrics; 0 for no font (pixelSize <= 0).
    static qint64 glyphSetPixels(const QString &family, int pixelSize);

    // Adds the glyph sets of the barcode entries of a message's "modules",
    // each font once, read from the entries as the elements read them,
    // before any element is made. False once the sum passes MaxImagePixels,
    // with the reason in *error (may be null).
    bool addFonts(const QJsonArray &entries, QString *error);
    // What is judged of a message's "modules" from the entries alone, as
    // they come and as the elements write them (judge()): countFits(),
    // marksFit(), fontSetUpsFit() and newGlyphsFit(). False with the reason
    // in *error (may be null).
    static bool entriesFit(const QJsonArray &entries, QString *error);
    // What is judged of a message's "modules" before any element is made
    // (judge()): entriesFit() and addFonts().
    // Then add() each element made. False with the reason in *error (may be
    // null).
    bool addEntries(const QJsonArray &entries, QString *error);
    // Adds an element made for the message: its image and, for a barcode
    // whose font the message has not used yet, its glyph set, and the
    // pixels it decoded (decodedPixels()). False once the sum of the images
    // passes MaxImagePixels, that of the pixels decoded MaxDecodedPixels or
    // that of the logos' MaxDecodedLogoPixels, or for a picture the message
    // would be written without (ComPictureModule::pictureWritten()), with
    // the reason in *error (may be null).
    bool add(const ComParentModule &element, QString *error);
    qint64 pixels() const { return m_pixels; }
    qint64 decodedPixels() const { return m_decoded; }
    qint64 decodedLogoPixels() const { return m_decodedLogos; }

    // The pixels element holds as decoded: a picture's (its "img"), a
    // barcode's logo (its "logo_image"), shown or not; 0 for every other
    // element.
    static qint64 decodedPixels(const ComParentModule &element);

private:
    bool fits(QString *error) const;

    qint64 m_pixels = 0;
    qint64 m_decoded = 0;
    qint64 m_decodedLogos = 0;
    QSet<QPair<QString, int>> m_fonts; // (family, fontsize) of the glyph sets counted
};

#endif // MESSAGELIMITS_H
