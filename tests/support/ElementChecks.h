#ifndef ELEMENTCHECKS_H
#define ELEMENTCHECKS_H

#include "message/ComParentTextModule.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QSize>
#include <QTest>

#include <algorithm>

// Measures taken in the tests themselves, independently of the element code,
// so a sizing fault in the element cannot cancel out in the comparison.

// The fixed cell of a text element's font: the advance of "W" plus the
// letter spacing, at least 5 dots wide, by the font's height.
inline QSize fixedCellOf(const ComParentTextModule &m)
{
    const QFontMetrics fm(m.font());
    return QSize(std::max(fm.horizontalAdvance(QStringLiteral("W")) + m.letterSpace(), 5), fm.height());
}

// The element's complete JSON as compact bytes, for byte-for-byte comparisons.
inline QByteArray jsonBytes(ComParentJson &m)
{
    return QJsonDocument(m.toJson(true)).toJson(QJsonDocument::Compact);
}

// Reads obj into m, which must come out as it was: fromJson() false, the
// same JSON to the byte, no changed flag. For missing and mistyped members.
inline void verifyReadsNothing(ComParentModule &m, const QJsonObject &obj)
{
    const QByteArray before = jsonBytes(m);
    QVERIFY(!m.fromJson(obj));
    QCOMPARE(jsonBytes(m), before);
    QVERIFY(!m.isChanged());
}

// Reads the JSON of `from` into the fresh element `to`: it takes every member
// (fromJson() true), writes the same bytes back, and is not marked changed.
inline void verifyRoundTrip(ComParentModule &from, ComParentModule &to)
{
    QVERIFY(to.fromJson(from.toJson(true)));
    QVERIFY(!to.isChanged());
    QCOMPARE(jsonBytes(to), jsonBytes(from));
}

#endif // ELEMENTCHECKS_H
