#ifndef STACKEDMARKS_H
#define STACKEDMARKS_H

// Texts that stack combining marks on one letter, for the tests of every
// holder of text from outside (messages, field texts, data files, the
// render service): the characters that show nothing which a hostile peer
// puts between the marks, and runs of marks ended by one of them.

#include "model/TextMarks.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QTest>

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

// A text past the bound two ways, and the most a letter may carry split by
// a word joiner: the three texts each holder of outside text is tried with.
struct Marked
{
    const char *name;
    QString text;
    bool refused;
};

inline QList<Marked> pastAndMost()
{
    const QString wordJoiner(QChar(0x2060));
    return {
        {"1000 runs of 30 ended by a word joiner", runs(wordJoiner), true},
        {"31 in a row", past(QString()), true},
        {"30 across a word joiner", most(wordJoiner), false},
    };
}

} // namespace StackedMarks

#endif // STACKEDMARKS_H
