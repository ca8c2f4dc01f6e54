#ifndef TEXTMARKS_H
#define TEXTMARKS_H

#include <QCoreApplication>
#include <QString>

// The combining marks a text stacks on one character, and the bound every
// text from outside is held to before it is laid out: a message's texts,
// the field texts a printer reports, a data file's cells and a text the
// render service is asked to draw.
//
// The text shaper places each mark of a stack against those before it: a
// text of 3000 marks on one letter took 20 ms to lay out, 30,000 more than
// a second, and an element is laid out again at every redraw. No script
// stacks more than a few marks on a character; 30 is where Unicode's
// stream-safe text format ends such a run. The shaper looks past the
// characters that show nothing (a word joiner, a zero-width joiner, a
// variation selector, ...) for the character a mark sits on, so those
// neither end a stack nor add to it: only the next character that is
// neither a mark nor one of those begins a new one.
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

    // Whether the code point is one of Unicode's Default_Ignorable_Code_Point
    // (Unicode 15.1; unchanged since 14.0): the characters a text shows as
    // nothing where it cannot show them otherwise, the soft hyphen and the
    // byte-order mark among them, and the code points kept for more such.
    static bool isDefaultIgnorable(uint code);
    // The most combining marks stacked on one character of text, counted in
    // characters (a mark beyond the Basic Multilingual Plane is one) and
    // across the default-ignorable characters between them (which do not
    // count themselves, marks or not). Marks at the start of the text stack
    // on nothing, and count as a stack all the same.
    static int largestStack(const QString &text);
    // Whether text stacks at most MaxStack marks on every character. False
    // with the reason in *error (may be null).
    static bool fits(const QString &text, QString *error);
    // Why a page refuses text typed into the field it calls field
    // ("前缀组合符号过多，一个字符上最多叠加30个"), or empty when text fits:
    // a page stores no text that a message or record would refuse.
    static QString refusal(const QString &text, const QString &field);
};

#endif // TEXTMARKS_H
