#ifndef COMNUMMODULE_H
#define COMNUMMODULE_H

#include "message/ComParentTextModule.h"
#include "message/NumberFormat.h"

class ComNumIndex;

// The serial-number element (mtype 1): the current value of one of the
// printer's 24 counters (ComSerialNumber), in fixed cells. Its width is the
// digit count of the counter's larger limit, not of the value shown, so the
// element keeps its size while the counter runs. The counter is read at
// every text() and updateSize(), so a value the printer reports shows at the
// next render.
//
// "serial" comes unchecked from message files and the render service: an
// index outside 0..23 names no counter, and the element then shows an empty
// text (a null image) in a box of one digit cell, so it stays visible and
// selectable on the sheet.
class ComNumModule : public ComParentTextModule
{
    Q_OBJECT
public:
    explicit ComNumModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("NumModule"); }
    // The text base's members plus "serial", "isCompen0", "dec" and
    // "CustomBase", whatever `all` says.
    QJsonObject toJson(bool all) override;
    // The text base's members, then "serial", "isCompen0", "dec", the object
    // "CustomBase", then updateSize(). Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return NumType; }
    // digitWidth() cells of the element's cell width by the font's height;
    // exchanged for any direc other than 0 or 180.
    void updateSize() override;
    // The counter's current value; empty when "serial" names no counter.
    QString text() const override;

    int serial() const { return m_serial; } // "serial", counter index 0..23
    bool isCompen0() const { return m_format.isCompen0(); }
    bool dec() const { return m_format.dec(); }
    const ComCustomBase &customBase() const { return m_format.customBase(); }

    // Stores a different counter index, sets the changed flag, resizes.
    void setSerial(int serial);
    // Store a different value and set the changed flag; they do not resize
    // (the property panel calls updateSize() after choosing a base).
    void setIsCompen0(bool on);
    void setDec(bool dec);
    // Copies name and digits and sets the changed flag, even for an equal base.
    void setCustomBase(const ComCustomBase &base);

    // updateSize() after the counter's limits changed: when the size it
    // gives differs from the element's, the element counts as changed (the
    // message file and the printer hold its size) and the result is true.
    bool fitCounter();

    // The counter shown; null when "serial" is outside 0..23.
    ComNumIndex *counter() const;
    // The width in digits: the counter's digit width in the element's base
    // (10, or the custom base's digit count); 1 without a counter.
    int digitWidth() const;

private:
    Q_DISABLE_COPY(ComNumModule)

    int m_serial = 0;
    NumberFormat m_format; // "isCompen0", "dec", "CustomBase"
};

#endif // COMNUMMODULE_H
