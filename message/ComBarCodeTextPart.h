#ifndef COMBARCODETEXTPART_H
#define COMBARCODETEXTPART_H

#include "message/ComBarCodePart.h"

// A fixed text, "text" in JSON.
class ComBarCodeTextPart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeTextPart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("TextPart"); }
    // The base's members plus "text".
    QJsonObject toJson(bool all) override;
    bool fromJson(const QJsonObject &obj) override;

    QString text() const override { return m_text; } // "text"
    int type() const override { return TextType; }
    // The characters of text().
    int length() const override { return m_text.size(); }

    // Stores a different text, sets the changed flag, emits lengthChanged().
    void setText(const QString &text);

private:
    Q_DISABLE_COPY(ComBarCodeTextPart)

    QString m_text;
};

#endif // COMBARCODETEXTPART_H
