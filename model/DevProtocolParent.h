#ifndef DEVPROTOCOLPARENT_H
#define DEVPROTOCOLPARENT_H

#include "model/ComProtocolParent.h"

// The "ProtocolP" record as the hub owns it (through DevProtocolManagement):
// the setters of the protocol page, the clear command, and the field texts
// that the printer reports.
class DevProtocolParent : public ComProtocolParent
{
    Q_OBJECT
public:
    explicit DevProtocolParent(QObject *parent = nullptr);

    // Adds "fieldStr": whenever a reply carries it, the texts are replaced
    // and the result is true, equal texts or not; unless TextMarks refuses
    // one of them (too many combining marks or characters that show nothing
    // on a character, or too long): then none is taken, the texts in force
    // stay, and the debug output says why.
    bool fromJson(const QJsonObject &obj) override;
    QString fieldString(int id) const override;
    // All field texts in ascending id order, joined with ",".
    QString fieldStrText() const;

    void setBufNum(int count);
    void setFullReceived(bool accept);
    void setPrintedReply(bool on);
    void setPrintedEnd(bool on);
    void setKeepLast(bool on);
    void setEnRport(bool on);
    void setRecordInterval(int hours);
    void setSlaveAddress(int address);
    void setEndCode(const QString &code);
    void setPosition(int position);
    void setLength(int length);
    // The next request carries "clear": true, whatever was stored.
    void requestClear();

signals:
    void fieldStrChanged();

public slots:
    void receiveSlot();

private:
    auto fields();

    Q_DISABLE_COPY(DevProtocolParent)
};

#endif // DEVPROTOCOLPARENT_H
