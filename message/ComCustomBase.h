#ifndef COMCUSTOMBASE_H
#define COMCUSTOMBASE_H

#include "model/ComParentJson.h"

#include <QChar>
#include <QList>
#include <QString>

// A number base defined by the user: a name and its digit characters, the
// position of a character being its digit value and their count the radix
// ("HEX" with 0-9 A-F by default). Elements and barcode parts that print
// numbers hold a copy under the member "CustomBase"; it has no flags of its
// own, the holder's changed flag covers it.
//
// JSON: {"name": "HEX", "bits": "0123456789ABCDEF"}, the digits as one string.
class ComCustomBase : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComCustomBase(QObject *parent = nullptr);
    ComCustomBase(const QString &name, const QList<QChar> &bits, QObject *parent = nullptr);
    // Copies name and digits; the parent is not copied.
    ComCustomBase(const ComCustomBase &other, QObject *parent = nullptr);
    ComCustomBase &operator=(const ComCustomBase &other);
    // Equal names and equal digit lists.
    bool operator==(const ComCustomBase &other) const;
    bool operator!=(const ComCustomBase &other) const { return !(*this == other); }

    // "CustomBase": the member under which holders keep the base.
    QString name() const override;
    // "name" and "bits" are taken when they are strings that differ.
    bool fromJson(const QJsonObject &obj) override;
    // Both members, whatever all is.
    QJsonObject toJson(bool all) override;

    const QString &baseName() const;  // "name"
    const QList<QChar> &bits() const; // "bits"
    int radix() const { return m_bits.size(); }

    // The number of digits value needs: the smallest n in 1..19 with
    // radix^n > value, else 20. 1 for 0 in any base of two or more digits.
    int digitCount(int value) const;
    // value in exactly digitCount(maxValue) digits, padded with the first
    // digit character. A value too large for that many digits loses its
    // leading part (decimal: 300 with maximum 99 gives "0"). Meant for bases
    // of at least two digits and values from 0 to maxValue; a base without
    // digits gives an empty text.
    QString toString(int value, int maxValue) const;

private:
    QString m_name;
    QList<QChar> m_bits;
};

#endif // COMCUSTOMBASE_H
