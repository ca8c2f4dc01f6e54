#ifndef COMBARCODERANDOMPART_H
#define COMBARCODERANDOMPART_H

#include "message/ComBarCodePart.h"
#include "message/NumberFormat.h"

// A random integer between "mini" and "max" (inclusive, in either order),
// drawn afresh at every text(), so the barcode's preview shows one draw per
// encoding; the printer draws its own values when it prints. The draw comes
// from the C library generator, which the program never seeds, so a preview
// shows the same sequence after every start. Its length is the digit count
// of "max" in the part's base.
//
// Unlike the other kinds, its JSON holds neither "index" nor "marker", and
// fromJson reads neither: a reloaded random part has index -1 and no marker.
class ComBarCodeRandomPart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeRandomPart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("RandomPart"); }
    // "type", "mini", "max", "isCompen0", "dec" and "CustomBase".
    QJsonObject toJson(bool all) override;
    // "mini", "max", "isCompen0", "dec" and "CustomBase".
    bool fromJson(const QJsonObject &obj) override;

    // mini when mini equals max, else randomValue(mini, max).
    QString text() const override;
    int type() const override { return RandomType; }
    // The digit count of max in the base the text is written in.
    int length() const override;

    int mini() const { return m_mini; } // "mini", one bound
    int max() const { return m_max; }   // "max", the other bound; fixes the length
    bool isCompen0() const { return m_format.isCompen0(); }
    bool dec() const { return m_format.dec(); }
    const ComCustomBase &customBase() const { return m_format.customBase(); }

    // Each stores a different value and sets the changed flag; setMax and
    // setDec also emit lengthChanged().
    void setMini(int mini);
    void setMax(int max);
    void setIsCompen0(bool on);
    void setDec(bool dec);
    // Copies name and digits and sets the changed flag, even for an equal
    // base; emits lengthChanged() when the length moved with it.
    void setCustomBase(const ComCustomBase &base);

    // lo + rand() % (hi - lo + 1) for lo the smaller and hi the larger of a
    // and b, the span taken in 64 bits so that bounds at the ends of the int
    // range do not overflow it.
    static int randomValue(int a, int b);

private:
    Q_DISABLE_COPY(ComBarCodeRandomPart)

    int m_mini = 0;
    int m_max = 9999;
    NumberFormat m_format; // "isCompen0", "dec", "CustomBase"
};

#endif // COMBARCODERANDOMPART_H
