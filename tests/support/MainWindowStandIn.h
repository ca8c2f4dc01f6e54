#ifndef MAINWINDOWSTANDIN_H
#define MAINWINDOWSTANDIN_H

#include <QAbstractSocket>
#include <QJsonObject>
#include <QObject>

class CommUI;
class DevParam;

// What the main window does with the record hub and the printer link, and
// nothing more, without a window: when the link connects it drops the
// pending changes, it hands every reply to the hub, and it answers every
// due request with the hub's changed fields. Like the main window it gives
// the file list the link's address and state, and it counts how often the
// hub said that a message was too large to send (the main window tells the
// user).
class MainWindowStandIn : public QObject
{
    Q_OBJECT
public:
    MainWindowStandIn(DevParam *hub, CommUI *link, QObject *parent = nullptr);

    int mesgTooLargeCount() const { return m_mesgTooLarge; }

private:
    void comm_stateChanged(QAbstractSocket::SocketState state);
    void comm_receivedJsonObj(const QJsonObject &obj);
    void comm_sendJsonObj();

    DevParam *m_hub;
    CommUI *m_link;
    int m_mesgTooLarge = 0;

    Q_DISABLE_COPY(MainWindowStandIn)
};

#endif // MAINWINDOWSTANDIN_H
