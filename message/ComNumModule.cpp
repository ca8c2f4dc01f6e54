/*
 * Implements the serial-number element. It finds its counter in the ComSerialNumber singleton by
 * m_serial at each call, so its size and text always follow the counter's current limits and
 * value. updateSize() stores cellWidth() times the counter's digit width by cellHeight() through
 * setQuarterTurnSize(). JSON adds "serial" and the NumberFormat members to the text base's own,
 * and reading ends by resizing.
 */
#include "message/ComNumModule.h"

#include "message/ComSerialNumber.h"

ComNumModule::ComNumModule(QObject *parent)
    : ComParentTextModule(parent)
{
    // Gives the new element a box at once: the font fields hold their defaults and serial 0 names
    // the first counter.
    updateSize();
}

QJsonObject ComNumModule::toJson(bool all)
{
    QJsonObject o = ComParentTextModule::toJson(all);
    o.insert(QLatin1String("serial"), m_serial);
    m_format.toJson(o);
    return o;
}

bool ComNumModule::fromJson(const QJsonObject &obj)
{
    bool r = ComParentTextModule::fromJson(obj);
    // The reader comes before `|| r`, so it runs even when an earlier member already changed.
    r = assignInt(obj.value(QLatin1String("serial")), m_serial) || r;
    r = m_format.fromJson(obj) || r;
    // Font fields and serial may all have changed, and the text base does not resize. updateSize()
    // writes the size directly, so reading sets no changed flag.
    updateSize();
    return r;
}

ComNumIndex *ComNumModule::counter() const
{
    return ComSerialNumber::instance()->numIndex(m_serial);
}

int ComNumModule::digitWidth() const
{
    const ComNumIndex *c = counter();
    if (!c)
        return 1;
    return c->digitWidth(m_format.radix());
}

void ComNumModule::updateSize()
{
    // For example, cell 20, digit width 4 and height 32 give 80 x 32 at direc 0, and 32 x 80 at
    // direc 90.
    setQuarterTurnSize(cellWidth() * digitWidth(), cellHeight());
}

bool ComNumModule::fitCounter()
{
    const int oldWidth = width();
    const int oldHeight = height();
    // updateSize() bypasses setField(), so the flag is set here by comparing the sizes before and
    // after.
    updateSize();
    if (width() == oldWidth && height() == oldHeight)
        return false;
    m_changed = true;
    return true;
}

QString ComNumModule::text() const
{
    const ComNumIndex *c = counter();
    if (!c)
        return QString();
    // Both digit widths come from the same counter that sized the box, so the text fits the cells
    // updateSize() allotted.
    return m_format.text(c->curNum(), c->digitWidth(m_format.radix()), c->digitWidth(10));
}

void ComNumModule::setSerial(int serial)
{
    if (setField(m_serial, serial))
        updateSize();
}

void ComNumModule::setIsCompen0(bool on)
{
    if (m_format.setIsCompen0(on))
        m_changed = true;
}

void ComNumModule::setDec(bool dec)
{
    if (m_format.setDec(dec))
        m_changed = true;
}

void ComNumModule::setCustomBase(const ComCustomBase &base)
{
    // There is no updateSize() here, so the box keeps the old base's digit width until
    // updateSize() is called.
    m_format.setCustomBase(base);
    m_changed = true;
}
