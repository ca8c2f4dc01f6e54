#ifndef DEVPARAMWPWIDGET_H
#define DEVPARAMWPWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"
#include "devparam/RenderConnection.h"
#include "devparam/RenderDrawer.h"
#include "devparam/RenderPeerList.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QPointer>
#include <QSet>

class IconPushButton;
class QComboBox;
class QTcpServer;
class QTcpSocket;
class VirLineEdit;

// The server-mode page (423): switches the render service on and off. The
// service renders one message element per request into a one-bit bitmap for
// a network client (the client's connection in RenderConnection, request
// framing in RenderRequestBuffer, the drawing off the window's thread in
// RenderDrawer, the reply in ElementRenderer). It serves
// one client at a time, and only a client on the allowed list
// (RenderPeerList): while a client is connected the port is closed. The
// service is off when the page is built and nothing of its mode is saved; it
// keeps running while the page is hidden.
//
// States: Off (no server), Listening (server listening, no client),
// Connected (a client, the port closed). When the port cannot be opened
// again after a client left, the page goes back to Off.
class DevParamWPWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamWPWidget(QWidget *parent);
    ~DevParamWPWidget() override;

    // Where the service listens, QHostAddress::AnyIPv4 unless set; applies
    // the next time the service opens its port (a switch-on, or a client
    // that left).
    void setListenAddress(const QHostAddress &address);
    QHostAddress listenAddress() const { return m_listenAddress; }
    // How long, in ms, a client's request may stay incomplete before the
    // client is disconnected (RenderConnection), 10 s unless set; applies
    // to the clients taken from then on.
    void setIncompleteRequestMs(int ms);

    // The page keeps its state between visits: nothing to load.
    void setParam() override;

    // Leads back to the communication page (DevParamNavigator).
    IconPushButton *return_Button = nullptr;

public slots:
    // On "确定": applies the mode box, switching the service on or off.
    void setParamToMachine();
    // On the server's newConnection(): takes an allowed client.
    void clientlink();
    // On the client's disconnected(): forgets it and listens again.
    void clientDisconnected();
    // On the printer link's stateChanged(): once connected, the link's peer
    // is remembered as the printer's address for the allowed list.
    void printerLinkStateChanged(QAbstractSocket::SocketState state);

private:
    void switchOn();
    void switchOff();
    // The failure of a switch-on: the entry shows the open port, the box
    // says why, and the mode goes back to off.
    void refuseSwitchOn(const QString &text);
    // Stops listening, drops the client and discards the server, silently.
    void stopService();
    void takeClient(QTcpSocket *socket);
    void refuseClient(QTcpSocket *socket);
    QString listenErrorText() const;
    // The port entry as a port: a whole number from 1 to 65535, else 0.
    int enteredPort() const;

    // Unbound: the mode applied, the port to open and the client served.
    PageForm m_form {this};
    QComboBox *m_modeBox = nullptr;
    VirLineEdit *m_port = nullptr;
    QComboBox *m_clients = nullptr;

    QPointer<QTcpServer> m_server; // made at each switch-on, none while off
    QPointer<QTcpSocket> m_client; // the client being served, or none
    int m_mode = 0;                // applied mode: 0 off, 1 on
    int m_openPort = 0;            // port of the last successful switch-on

    QHostAddress m_listenAddress {QHostAddress::AnyIPv4};
    int m_incompleteRequestMs = RenderConnection::DefaultIncompleteMs;
    RenderDrawer m_drawer; // for every client: it keeps the side file
    RenderPeerList m_peers;
    // Refused addresses already in the event log since the last switch-on.
    QSet<QString> m_refusalsLogged;

    Q_DISABLE_COPY(DevParamWPWidget)
};

#endif // DEVPARAMWPWIDGET_H
