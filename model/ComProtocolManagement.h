#ifndef COMPROTOCOLMANAGEMENT_H
#define COMPROTOCOLMANAGEMENT_H

#include "model/ComJsonFile.h"

#include <QPointer>

class ComProtocolParent;

// The data protocol chosen for the printer ("ProtocolM"), and the access to
// the one protocol record that holds its settings and the field texts.
class ComProtocolManagement : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComProtocolManagement(QObject *parent = nullptr);

    QString name() const override;
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int index() const { return m_index.value; }

    // The process-wide protocol record; null until a DevProtocolManagement
    // has made one, and again once that record is gone.
    static ComProtocolParent *protocol();
    // Text of a data field as the printer last reported it; empty without
    // a protocol record or a text for id.
    static QString fieldString(int id);

protected:
    static void setProtocol(ComProtocolParent *protocol);

    IntField m_index {0}; // "index": the selected data protocol

private:
    auto fields();

    // Guarded, so that a destroyed record never leaves a dangling pointer.
    static QPointer<ComProtocolParent> s_protocol;

    Q_DISABLE_COPY(ComProtocolManagement)
};

#endif // COMPROTOCOLMANAGEMENT_H
