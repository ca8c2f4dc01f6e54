/*
 * Provides the common base of barcode content parts: the index and marker each kind stores, the
 * bracketed codeText() the element joins, and helpers that subclasses use to set the changed flag
 * and emit lengthChanged().
 */
#include "message/ComBarCodePart.h"

#include <QDateTime>

ComBarCodePart::ComBarCodePart(QObject *parent)
    : ComParentJson(parent)
{
}

QJsonObject ComBarCodePart::toJson(bool)
{
    // type() is virtual, so each subclass writes its own kind number here for the element to
    // choose the class on reload.
    return QJsonObject {
        {QLatin1String("index"), m_index},
        {QLatin1String("marker"), m_marker},
        {QLatin1String("type"), type()},
    };
}

bool ComBarCodePart::fromJson(const QJsonObject &obj)
{
    bool r = assignInt(obj.value(QLatin1String("index")), m_index);
    r = assignString(obj.value(QLatin1String("marker")), m_marker) || r;
    return r;
}

QString ComBarCodePart::codeText() const
{
    if (m_marker.isEmpty())
        return text();
    // For example, marker "01" and text "123" give "[01]123".
    return QLatin1Char('[') + m_marker + QLatin1Char(']') + text();
}

void ComBarCodePart::newIndex()
{
    // Whole seconds fit an int until 2038; later ones are truncated.
    m_index = static_cast<int>(QDateTime::currentSecsSinceEpoch());
    m_changed = true;
    emit indexChanged();
}

void ComBarCodePart::setMarker(const QString &marker)
{
    if (setField(m_marker, marker))
        emit markerChanged();
}

void ComBarCodePart::clearMarker()
{
    m_marker.clear();
}

void ComBarCodePart::markLengthChanged()
{
    m_changed = true;
    emit lengthChanged();
}

void ComBarCodePart::markChangedSince(int lengthBefore)
{
    m_changed = true;
    if (length() != lengthBefore)
        emit lengthChanged();
}
