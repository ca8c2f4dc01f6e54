#ifndef NUMBERFORMAT_H
#define NUMBERFORMAT_H

#include "message/ComCustomBase.h"

#include <QJsonObject>
#include <QString>

// How a serial-number or random element writes its value: in decimal, or
// with the digits of its own custom base when dec is false and the base has
// at least two digit characters, with or without leading zero digits. In the
// element's JSON these are the members "isCompen0", "dec" and "CustomBase".
//
// The width in digits (how many cells the element reserves) is the
// element's: it comes from its limits, not from the value shown, so the
// element keeps its size while its value changes.
class NumberFormat
{
public:
    bool isCompen0() const { return m_isCompen0; }                   // "isCompen0", pad with zero digits
    bool dec() const { return m_dec; }                               // "dec", false: customBase's digits
    const ComCustomBase &customBase() const { return m_customBase; } // "CustomBase"
    // Each stores a different value; true when it did.
    bool setIsCompen0(bool on);
    bool setDec(bool dec);
    // Copies name and digits.
    void setCustomBase(const ComCustomBase &base);

    // Writes the three members into o.
    void toJson(QJsonObject &o);
    // Reads the three members of o with the assign readers ("CustomBase" as
    // an object); a missing or mistyped member is left alone. True when one changed.
    bool fromJson(const QJsonObject &o);

    // The base the element is sized in: 10 when dec is set, else the count
    // of the custom base's digit characters (which may be 0 or 1; such a
    // base writes decimal but still sizes by its count).
    int radix() const { return m_dec ? 10 : m_customBase.radix(); }
    // True when the text is written with the custom base's digits.
    bool isCustom() const { return !m_dec && m_customBase.radix() >= 2; }
    // The base the text is written in: the custom base's digit count when
    // isCustom(), else 10.
    int textRadix() const { return isCustom() ? m_customBase.radix() : 10; }

    // value as the element shows it. `width` is the width in digits for
    // radix(), `decimalWidth` the width for base 10 (used when the text is
    // decimal).
    // Decimal: padded with '0' to decimalWidth characters when isCompen0 (a
    // minus sign counts in the field and goes before the zeros), plain
    // otherwise; a longer number is never cut.
    // Custom base: over `width` positions, each the quotient by radix^k; with
    // isCompen0 every position is written, so leading zeros show as the
    // base's first digit; without it leading zero positions are skipped (a
    // value of 0 gives the first digit alone). A quotient of radix or more,
    // i.e. a value with more digits than the width, is not written: the
    // positions below it are written from the remainder (so with isCompen0
    // such a value can give fewer than `width` characters, none at all for a
    // width of 1). A negative value is written as '-' followed by its
    // magnitude over those positions.
    QString text(qint64 value, int width, int decimalWidth) const;

private:
    QString customText(qint64 value, int width) const;

    bool m_isCompen0 = true;
    bool m_dec = true;
    ComCustomBase m_customBase; // "HEX", 0-9 A-F by default
};

#endif // NUMBERFORMAT_H
