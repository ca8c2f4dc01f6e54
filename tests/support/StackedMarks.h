#ifndef STACKEDMARKS_H
#define STACKEDMARKS_H

// Texts that stack combining marks on one letter or load it with
// characters that show nothing, for the tests of every holder of text from
// outside (messages, field texts, data files, the render service): the
// characters that show nothing which a hostile peer puts between the marks,
// runs of marks ended by one of them, runs of each kind of them on one
// letter, and the sequences of them that belong on a character.

#include "model/TextMarks.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>

#include <algorithm>

namespace StackedMarks {

// The combining acute accent, a mark every font places.
inline QString acute()
{
    return QString(QChar(0x0301));
}

// One row per character that shows nothing, column "separator": each
// neither ends a stack of marks nor counts in it.
inline void addSeparatorRows()
{
    QTest::addColumn<QString>("separator");

    QTest::newRow("word joiner") << QStringLiteral("\u2060");
    QTest::newRow("zero width space") << QStringLiteral("\u200b");
    QTest::newRow("zero width non-joiner") << QStringLiteral("\u200c");
    QTest::newRow("zero width joiner") << QStringLiteral("\u200d");
    QTest::newRow("byte-order mark") << QStringLiteral("\ufeff");
    QTest::newRow("soft hyphen") << QStringLiteral("\u00ad");
    QTest::newRow("variation selector 16 (a mark)") << QStringLiteral("\ufe0f");
}

// A letter under `count` runs of as many marks as a letter may carry, each
// run ended by separator: count times the bound on one letter. A thousand
// runs ended by a word joiner are some 63 KB of UTF-8, one reply's frame.
inline QString runs(const QString &separator, int count = 1000)
{
    return QStringLiteral("a") + (acute().repeated(TextMarks::MaxStack) + separator).repeated(count);
}

// A letter under as many marks as it may carry, split by separator in
// the middle; with one more, past the bound.
inline QString most(const QString &separator)
{
    return QStringLiteral("a") + acute().repeated(15) + separator + acute().repeated(TextMarks::MaxStack - 15);
}

inline QString past(const QString &separator)
{
    return most(separator) + acute();
}

// `count` characters that show nothing of one kind after a letter (or the
// character a kind belongs on), as a hostile peer sends them: each kind is
// a text of its own to the shaper.
inline QString variationSelectors(int count)
{
    return QStringLiteral("a") + QString(count, QChar(0xFE00));
}

inline QString supplementaryVariationSelectors(int count)
{
    return QStringLiteral("a") + QStringLiteral("\U000E0100").repeated(count);
}

// Tag characters U+E0020..E007E in turn after a black flag, as a flag of a
// region begins.
inline QString tags(int count)
{
    QString text = QStringLiteral("\U0001F3F4");
    for (int i = 0; i < count; ++i) {
        const uint tag = 0xE0020 + uint(i % 0x5F);
        text += QString::fromUcs4(&tag, 1);
    }
    return text;
}

inline QString graphemeJoiners(int count)
{
    return QStringLiteral("a") + QString(count, QChar(0x034F));
}

// `depth` right-to-left isolates opened around a word and closed after it.
inline QString nestedIsolates(int depth)
{
    return QString(depth, QChar(0x2067)) + QStringLiteral("abc") + QString(depth, QChar(0x2069));
}

// Zero-width spaces alone, carried by no character at all.
inline QString zeroWidthSpaces(int count)
{
    return QString(count, QChar(0x200B));
}

// Letters each carrying as many of `hidden` as a character may, `count` in
// all: variation selectors (three bytes of UTF-8 each) by default, combining
// grapheme joiners (two) where a text as long as a text may be must fit a
// 64 KB frame with room to spare.
inline QString spreadSelectors(int count, QChar hidden = QChar(0xFE00))
{
    QString text;
    for (int left = count; left > 0; left -= TextMarks::MaxCarried)
        text += QStringLiteral("a") + QString(std::min(left, TextMarks::MaxCarried), hidden);
    return text;
}

// Letters each under as many of `hidden` as a character may carry, as long
// as a text may be: 10,072 of them on 168 letters.
inline QString longestSpread(QChar hidden = QChar(0xFE00))
{
    return spreadSelectors(TextMarks::MaxLength * TextMarks::MaxCarried / (TextMarks::MaxCarried + 1), hidden);
}

// A family (man, woman, girl, boy) joined by zero-width joiners, and the
// flag of England (a black flag, the tags "gbeng" and the cancel tag): the
// characters that show nothing which belong on a character.
inline QString family()
{
    return QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
}

inline QString flagOfEngland()
{
    return QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
}

// The texts each holder of outside text is tried with: a text past the
// bound on marks two ways and the most a letter may carry split by a word
// joiner; a letter under a run of each kind of character that shows
// nothing, past what one character may carry (a few kilobytes each, small
// enough for any reply or request); and the sequences that belong on a
// character, taken.
struct Marked
{
    const char *name;
    QString text;
    bool refused;
};

inline QList<Marked> pastAndMost()
{
    const QString wordJoiner(QChar(0x2060));
    const int run = 2000;
    return {
        {"1000 runs of 30 ended by a word joiner", runs(wordJoiner), true},
        {"31 in a row", past(QString()), true},
        {"30 across a word joiner", most(wordJoiner), false},
        {"2000 variation selectors", variationSelectors(run), true},
        {"2000 variation selectors beyond the Basic Multilingual Plane", supplementaryVariationSelectors(run), true},
        {"2000 tags after a flag", tags(run), true},
        {"2000 combining grapheme joiners", graphemeJoiners(run), true},
        {"200 nested isolates", nestedIsolates(200), true},
        {"2000 zero-width spaces", zeroWidthSpaces(run), true},
        {"a family joined by zero-width joiners", family(), false},
        {"the flag of England", flagOfEngland(), false},
    };
}

// Texts a page refuses, each with what the page says when the field is
// called `field`: past the marks a letter may stack two ways, past what a
// letter may carry, longer than a text may be.
inline QList<QPair<QString, QString>> pageRefusals(const QString &field)
{
    const QString marks = field + QStringLiteral("组合符号过多，一个字符上最多叠加30个");
    return {
        {runs(QChar(0x2060)), marks},
        {past(QString()), marks},
        {variationSelectors(61), field + QStringLiteral("不可见字符过多，一个字符上最多带60个组合符号和不可见字符")},
        {longestSpread() + QChar(0xFE00), field + QStringLiteral("过长，最多10240个字符")},
    };
}

} // namespace StackedMarks

#endif // STACKEDMARKS_H
