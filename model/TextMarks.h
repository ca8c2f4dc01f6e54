#ifndef TEXTMARKS_H
#define TEXTMARKS_H

#include "model/ComPrintMap.h"

#include <QChar>
#include <QCoreApplication>
#include <QString>

// What one character of a text may carry and what one text may hold, the
// bound every text from outside is held to before it is laid out: a
// message's texts, the field texts, date/time codes and number bases a
// printer reports, the texts of the records it reports, a data file's
// cells and a text the render service is asked to draw.
//
// A character carries the combining marks and the characters that show
// nothing (Default_Ignorable_Code_Point: a joiner, a variation selector, a
// tag, a bidirectional isolate, ...) that follow it, up to the next
// character that is neither. None of them widens the text, so the bound on
// a message's area never sees them, but each costs the shaper its time:
// one letter under 2,000,000 variation selectors took four seconds to lay
// out, and an element is laid out again at every redraw. A text is laid
// out whole before anything bounds its width, so what one text may hold is
// bounded too, whatever its characters.
//
// The shaper places each mark of a stack against those before it, a time
// that grows with the square of the stack: 3000 marks on one letter took
// 20 ms, 30,000 more than a second. No script stacks more than a few marks
// on a character; 30 is where Unicode's stream-safe text format ends such a
// run. The shaper looks past the characters that show nothing for the
// character a mark sits on, so those neither end a stack nor add to it.
//
// Marks are what Qt's Unicode tables (Unicode 13.0) call marks. Marks that
// later versions added (U+1AC1, U+0898, ...) are unassigned there and are
// not counted: Qt draws each such code point as a character of its own,
// beside the one before, as it draws an unassigned letter, so they stack
// nothing; counting them would refuse text of scripts Qt does not know yet.
class TextMarks
{
    Q_DECLARE_TR_FUNCTIONS(TextMarks)
public:
    // Combining marks (Unicode's Mn, Mc and Me) stacked on one character.
    static constexpr int MaxStack = 30;
    // Marks and characters that show nothing carried by one character: as
    // many marks as may stack and as many characters that show nothing
    // again. A legitimate character carries a few of the latter at most: a
    // variation selector after an ideograph or an emoji, the selector and
    // joiner of each emoji of a sequence, the seven tags and the cancel tag
    // of the longest flag of a region, a few bidirectional controls.
    static constexpr int MaxCarried = 2 * MaxStack;
    // Characters of one text, of any kind. The widest sheet holds 5120 of
    // the narrowest character cells (5 dots): two for each is more than
    // any text the sheet can show, its marks and characters that show
    // nothing included, and more than the largest barcode encodes (7827
    // digits). Laying a text out costs about the same for each character
    // of it, a little more for those that show nothing: as many take a few
    // milliseconds, where a cell of a million letters, shown by twenty
    // data-file elements, took 30 s, and a million selectors on one letter
    // seconds.
    static constexpr int MaxLength = 2 * (ComPrintMap::LargestSheetWidth / 5);
    // Bidirectional formatting characters of one text (the marks, the
    // embeddings and overrides, the isolates and their ends: U+061C,
    // U+200E-200F, U+202A-202E, U+2066-2069). Each costs the shaper two to
    // four letters' time, the more the deeper they nest; a text needs two
    // for each run of the other direction it holds, and the bidirectional
    // algorithm itself nests no deeper than 125.
    static constexpr int MaxBidi = 125;

    // What a text holds as far as the bounds go: the most marks stacked on
    // one character, the most marks and characters that show nothing
    // carried by one character, those in all, the characters in all and
    // the bidirectional formatting characters in all. Counted in characters
    // (a character beyond the Basic Multilingual Plane is one); what
    // precedes the first character that shows is carried by nothing, and
    // counts all the same.
    struct Tally
    {
        int stack = 0;
        int carried = 0;
        int inText = 0;
        int length = 0;
        int bidi = 0;
    };
    // The bound a tally passes, the first in the order of the fields
    // (None when it passes none).
    enum class Bound {
        None,
        Stack,
        Carried,
        Length,
        Bidi,
    };
    static Bound passed(const Tally &tally);

    // Whether the code point is one of Unicode's Default_Ignorable_Code_Point
    // (Unicode 15.1; unchanged since 14.0): the characters a text shows as
    // nothing where it cannot show them otherwise, the soft hyphen and the
    // byte-order mark among them, and the code points kept for more such.
    static bool isDefaultIgnorable(uint code);
    // The most combining marks stacked on one character of text, counted
    // across the characters that show nothing between them (which do not
    // count themselves, marks or not), the whole text read.
    static int largestStack(const QString &text);
    // The counts of text, read until one passes its bound: the counts of a
    // text that fits, or counts of which one is one past its bound. The
    // time is linear in the text read, so a text of millions of characters
    // that show nothing is refused after the first few.
    static Tally tally(const QString &text);
    // Whether text stays within every bound. False with the reason in
    // *error (may be null), worded as refusal() words it for "文本"
    // ("文本组合符号过多，一个字符上最多叠加30个").
    static bool fits(const QString &text, QString *error);
    static bool fits(const Tally &tally, QString *error);
    // The same for each piece of text between line breaks and separators
    // (a data file's cells): what one text may hold counts afresh in each.
    static bool eachFits(const QString &text, QChar separator, QString *error);
    // Why a page refuses text typed into the field it calls field
    // ("前缀组合符号过多，一个字符上最多叠加30个"), or empty when text fits:
    // a page stores no text that a message or record would refuse.
    static QString refusal(const QString &text, const QString &field);

private:
    // Why a text that passed bound is refused, field naming the text; empty
    // for Bound::None.
    static QString wording(Bound bound, const QString &field);
};

#endif // TEXTMARKS_H
