/*
 * A variable-text element that shows a barcode part's marker in brackets, followed by the part's
 * text. The constructor copies the part's marker, index and length once, and signal slots keep
 * them current after that. m_partLength remembers the length the box was last fitted to, so
 * fitPart() can catch moves that raise no signal.
 */
#include "message/ComBarcodeTextModule.h"

#include "message/ComBarCodePart.h"

ComBarcodeTextModule::ComBarcodeTextModule(ComBarCodePart *part, QObject *parent)
    : ComVarTextModule(parent)
    , m_part(part)
{
    if (!part)
        return;
    m_prefix = prefixFor(part->marker());
    m_index = part->index();
    m_partLength = part->length();
    // Example: marker "01" gives prefix "(01)", which is 4 characters, and a part of length 14
    // gives a box of 18.
    setLength(int(m_prefix.size()) + m_partLength);
    m_changed = false; // a new element, not an edit

    // Context `this`: the connections end with either side.
    connect(part, &ComBarCodePart::indexChanged, this, &ComBarcodeTextModule::followIndex);
    connect(part, &ComBarCodePart::markerChanged, this, &ComBarcodeTextModule::followMarker);
    connect(part, &ComBarCodePart::lengthChanged, this, &ComBarcodeTextModule::followLength);
}

QJsonObject ComBarcodeTextModule::toJson(bool all)
{
    QJsonObject o = ComVarTextModule::toJson(all);
    o.insert(QLatin1String("prefix"), m_prefix);
    o.insert(QLatin1String("index"), m_index);
    return o;
}

bool ComBarcodeTextModule::fromJson(const QJsonObject &obj)
{
    bool r = ComVarTextModule::fromJson(obj);
    r = assignString(obj.value(QLatin1String("prefix")), m_prefix) || r;
    r = assignInt(obj.value(QLatin1String("index")), m_index) || r;
    return r;
}

ComBarCodePart *ComBarcodeTextModule::part() const
{
    return m_part;
}

QString ComBarcodeTextModule::text() const
{
    // m_part is a QPointer, so once the part is destroyed this test sees null and only the prefix
    // is shown.
    return m_part ? m_prefix + m_part->text() : m_prefix;
}

void ComBarcodeTextModule::setPrefix(const QString &prefix)
{
    setField(m_prefix, prefix);
}

QString ComBarcodeTextModule::prefixFor(const QString &marker)
{
    return marker.isEmpty() ? QString() : QLatin1Char('(') + marker + QLatin1Char(')');
}

void ComBarcodeTextModule::followIndex()
{
    if (m_part)
        m_index = m_part->index();
}

void ComBarcodeTextModule::followMarker()
{
    if (!m_part)
        return;
    const int before = int(m_prefix.size());
    m_prefix = prefixFor(m_part->marker());
    // Only the prefix's growth is applied. With a box of 20 that holds "(01)", a part of 14 and 2
    // extra from the user, marker "8005" gives "(8005)" of 6 characters and a box of 22, so the 2
    // extra survive.
    setLength(length() + int(m_prefix.size()) - before);
}

void ComBarcodeTextModule::followLength()
{
    if (!m_part)
        return;
    m_partLength = m_part->length();
    // Unlike followMarker, this drops any user adjustment: the box becomes exactly prefix plus
    // part.
    setLength(int(m_prefix.size()) + m_partLength);
}

void ComBarcodeTextModule::fitPart()
{
    // Comparing with the last fitted length leaves a box the user adjusted untouched when the
    // part's length has not moved.
    if (m_part && m_part->length() != m_partLength)
        followLength();
}
