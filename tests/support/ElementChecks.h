#ifndef ELEMENTCHECKS_H
#define ELEMENTCHECKS_H

#include "message/ComParentTextModule.h"

#include <QFontMetrics>
#include <QImage>
#include <QJsonDocument>
#include <QRect>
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

// Whether any pixel of the rectangle (clipped to the image) is darker than
// mid-grey: ink of a glyph, not the faint edge of an antialiased neighbour.
inline bool hasInk(const QImage &img, const QRect &r)
{
    const QRect area = r & img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// The smallest rectangle holding every pixel darker than mid-grey; null
// when the image has no ink.
inline QRect inkBounds(const QImage &img)
{
    QRect bounds;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

#endif // ELEMENTCHECKS_H
