#ifndef COMRANDOMMODULE_H
#define COMRANDOMMODULE_H

#include "message/ComParentTextModule.h"
#include "message/NumberFormat.h"

// The random-number element (mtype 4): a new random integer between "mini"
// and "max" (inclusive, in either order) at every text(), in fixed cells.
// Its width is the digit count of "max" alone, so the element keeps its size
// whatever it draws; a value with more digits than that is still written in
// full in decimal. The values drawn are never stored or sent.
class ComRandomModule : public ComParentTextModule
{
    Q_OBJECT
public:
    explicit ComRandomModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("RandomModule"); }
    // The text base's members plus "mini", "max", "isCompen0", "dec" and
    // "CustomBase", whatever `all` says.
    QJsonObject toJson(bool all) override;
    // The text base's members, then "mini", "max", "isCompen0", "dec", the
    // object "CustomBase", then updateSize(). Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return RandomType; }
    // digitWidth() cells of the element's cell width by the font's height;
    // exchanged for any direc other than 0 or 180.
    void updateSize() override;
    // mini when mini equals max, else a fresh randomValue(mini, max).
    QString text() const override;

    int mini() const { return m_mini; } // "mini", one bound
    int max() const { return m_max; }   // "max", the other bound; fixes the width
    bool isCompen0() const { return m_format.isCompen0(); }
    bool dec() const { return m_format.dec(); }
    const ComCustomBase &customBase() const { return m_format.customBase(); }

    // Each stores a different value, sets the changed flag and resizes.
    void setMini(int mini);
    void setMax(int max);
    void setIsCompen0(bool on);
    void setDec(bool dec);
    // Copies name and digits and sets the changed flag, even for an equal
    // base; does not resize (the property panel calls updateSize()).
    void setCustomBase(const ComCustomBase &base);

    // The width in digits: digitCount(max, base), base being 10 or the
    // custom base's digit count.
    int digitWidth() const;

    // A uniform random integer between a and b inclusive, in either order,
    // from one 32-bit word of QRandomGenerator64's global generator.
    static int randomValue(int a, int b);
    // The rule of ComNumIndex::digitCount.
    static int digitCount(int value, int base);

private:
    Q_DISABLE_COPY(ComRandomModule)

    QString numberText(int value) const;

    int m_mini = 0;
    int m_max = 9999;
    NumberFormat m_format; // "isCompen0", "dec", "CustomBase"
};

#endif // COMRANDOMMODULE_H
