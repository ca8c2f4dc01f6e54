#ifndef COMBARCODEFIELDPART_H
#define COMBARCODEFIELDPART_H

#include "message/ComBarCodePart.h"

// The text the printer last received for one field of its data protocol
// (ComProtocolManagement::fieldString), empty while none has come. Its
// length is reserved ahead ("length"), since the text is known only when
// printing.
class ComBarCodeFieldPart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeFieldPart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("FieldPart"); }
    // The base's members plus "id" and "length".
    QJsonObject toJson(bool all) override;
    bool fromJson(const QJsonObject &obj) override;

    QString text() const override;
    int type() const override { return FieldType; }
    // The reserved characters, not those of text().
    int length() const override { return m_length; } // "length"

    int id() const { return m_id; } // "id", the protocol field number

    // Each stores a different value and sets the changed flag; setLength
    // also emits lengthChanged().
    void setId(int id);
    void setLength(int length);

private:
    Q_DISABLE_COPY(ComBarCodeFieldPart)

    int m_id = 1;
    int m_length = 5;
};

#endif // COMBARCODEFIELDPART_H
