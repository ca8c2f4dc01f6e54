#ifndef COMBARCODENUMPART_H
#define COMBARCODENUMPART_H

#include "message/ComBarCodePart.h"
#include "message/NumberFormat.h"

class ComNumIndex;

// The current value of one of the printer's 24 serial-number counters
// (ComSerialNumber), padded to the counter's width: the digit count of its
// larger limit in the part's base, so the text keeps its length while the
// counter runs. The counter is read at every text() and length().
//
// "serial" is taken from message files as it comes: an index outside 0..23
// names no counter, and the part then gives an empty text with a length of
// one character, as the serial-number element keeps one digit cell.
class ComBarCodeNumPart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeNumPart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("NumPart"); }
    // The base's members plus "serial", "isCompen0", "dec" and "CustomBase".
    QJsonObject toJson(bool all) override;
    bool fromJson(const QJsonObject &obj) override;

    QString text() const override;
    int type() const override { return NumType; }
    // The counter's digit width in the base the text is written in.
    int length() const override;

    int serial() const { return m_serial; } // "serial", counter index 0..23
    bool isCompen0() const { return m_format.isCompen0(); }
    bool dec() const { return m_format.dec(); }
    const ComCustomBase &customBase() const { return m_format.customBase(); }

    // Each stores a different value and sets the changed flag; setSerial and
    // setDec also emit lengthChanged().
    void setSerial(int serial);
    void setIsCompen0(bool on);
    void setDec(bool dec);
    // Copies name and digits and sets the changed flag, even for an equal
    // base; emits lengthChanged() when the length moved with it.
    void setCustomBase(const ComCustomBase &base);

    // The counter read; null when "serial" is outside 0..23.
    ComNumIndex *counter() const;

private:
    Q_DISABLE_COPY(ComBarCodeNumPart)

    int m_serial = 0;
    NumberFormat m_format; // "isCompen0", "dec", "CustomBase"
};

#endif // COMBARCODENUMPART_H
