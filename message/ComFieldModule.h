#ifndef COMFIELDMODULE_H
#define COMFIELDMODULE_H

#include "message/ComVarTextModule.h"

// The protocol-field element (mtype 6): the text that the printer last
// reported for one numbered field of its data protocol. The text is read at
// every text(), so a newly reported field text shows at the next render;
// until one arrives the element shows its reserved box.
class ComFieldModule : public ComVarTextModule
{
    Q_OBJECT
public:
    explicit ComFieldModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("FieldModule"); }
    // The variable-text members plus "id", always.
    QJsonObject toJson(bool all) override;
    // The variable-text members, then "id". Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return FieldType; }
    // The field's text; empty when nothing was received for id.
    QString text() const override;

    int id() const { return m_id; } // "id", protocol field number (the editor offers 0..255)
    // Stores a different number and sets the changed flag.
    void setId(int id);

private:
    Q_DISABLE_COPY(ComFieldModule)

    int m_id = 1;
};

#endif // COMFIELDMODULE_H
