#include "devparam/DevParamWPWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "model/CommUI.h"
#include "model/EventLog.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The last rendered bitmap, in the working directory.
const QString kSideFile = QStringLiteral("./output2.bmp");
const int kModeOff = 0;
const int kModeOn = 1;

void showOk(QWidget *parent, const QString &title, const QString &text)
{
    MessageBox::question(parent, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

// The peer as the client list and the event log name it: dotted IPv4 where
// the address is one; "unknown" for a client that reset its connection
// before it was accepted, whose socket never learnt the address.
QString peerText(const QHostAddress &address)
{
    if (address.isNull())
        return QStringLiteral("unknown");
    return RenderPeerList::normalized(address).toString();
}

} // namespace

DevParamWPWidget::DevParamWPWidget(QWidget *parent)
    : MWidget(parent)
    , m_drawer(kSideFile)
{
    QLabel *panel = PageFrame::buildPage(this);
    auto *grid = new QGridLayout(panel);
    m_form.setGrid(grid);
    // Fixed item texts: not translated.
    m_modeBox = m_form.addChoice(QStringLiteral("mode"), tr("服务器模式"), 1, 1, {QStringLiteral("关"), QStringLiteral("开")})
                 .control();
    m_modeBox->setCurrentIndex(kModeOff);
    m_form.setEntryStyle(1, 32767);
    // A port of 1 to 65535: a number past it is held at that end when the
    // entry is finished.
    m_port = m_form.addEntry(QStringLiteral("port"), tr("端口设置"), 2, 1).number(1, 65535).control();
    m_port->setText(QStringLiteral("10000"));
    // Wide enough for the longest address with its port, "255.255.255.255:65535".
    m_form.setControlSize(250);
    m_clients = m_form.addChoice(QStringLiteral("client"), tr("已连接设备"), 3, 1).control();
    const int columnStretch[] = {240, 120, 160, 160, 120};
    for (int column = 0; column < 5; ++column)
        grid->setColumnStretch(column, columnStretch[column]);
    grid->setRowStretch(0, 50);
    grid->setRowStretch(10, 100);
    grid->setContentsMargins(24, 0, 24, 0);
    grid->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    IconPushButton *enter = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter}, 417, 2);

    connect(enter, &IconPushButton::clicked, this, &DevParamWPWidget::setParamToMachine);
}

DevParamWPWidget::~DevParamWPWidget()
{
    // The sockets go with the page's children, after this part of the page:
    // their last signals must not reach it.
    if (m_client)
        m_client->disconnect(this);
    if (m_server)
        m_server->disconnect(this);
}

void DevParamWPWidget::setListenAddress(const QHostAddress &address)
{
    m_listenAddress = address;
}

void DevParamWPWidget::setIncompleteRequestMs(int ms)
{
    m_incompleteRequestMs = ms;
}

void DevParamWPWidget::setParam()
{
}

void DevParamWPWidget::setParamToMachine()
{
    const int index = m_modeBox->currentIndex();
    if (index == m_mode)
        return;
    if (index == kModeOn)
        switchOn();
    else
        switchOff();
}

int DevParamWPWidget::enteredPort() const
{
    bool ok = false;
    const int port = m_port->text().toInt(&ok, 10);
    return (ok && port >= 1 && port <= 65535) ? port : 0;
}

void DevParamWPWidget::switchOn()
{
    // A port outside 1..65535 would have the system choose one, or open
    // another than the one typed: refused before any server is made.
    const int port = enteredPort();
    if (port == 0) {
        refuseSwitchOn(tr("端口无效，请输入1到65535之间的数字。"));
        return;
    }
    m_mode = kModeOn;
    m_peers.load();
    m_refusalsLogged.clear();

    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &DevParamWPWidget::clientlink);
    m_clients->clear();
    if (!m_server->listen(m_listenAddress, static_cast<quint16>(port))) {
        const QString text = listenErrorText();
        stopService();
        refuseSwitchOn(text);
        return;
    }
    m_openPort = port;
    showOk(this, tr("服务器模式"), tr("服务器模式开启成功"));
}

void DevParamWPWidget::refuseSwitchOn(const QString &text)
{
    m_port->setText(QString::number(m_openPort));
    showOk(this, tr("服务器模式开启失败"), text);
    m_modeBox->setCurrentIndex(kModeOff);
    m_mode = kModeOff;
}

QString DevParamWPWidget::listenErrorText() const
{
    switch (m_server->serverError()) {
    case QAbstractSocket::SocketAccessError:
        return tr("无法访问套接字，请检查权限。");
    case QAbstractSocket::SocketResourceError:
        return tr("系统资源不足，无法创建新的套接字。");
    case QAbstractSocket::AddressInUseError:
        return tr("地址已被使用，请选择其他地址或端口。");
    case QAbstractSocket::UnsupportedSocketOperationError:
        return tr("不支持的操作，请检查系统配置。");
    default:
        return tr("服务器模式开启失败，请重试。");
    }
}

void DevParamWPWidget::switchOff()
{
    m_mode = kModeOff;
    stopService();
    showOk(this, tr("服务器模式"), tr("服务器模式关闭成功"));
}

void DevParamWPWidget::stopService()
{
    if (m_client) {
        // Ended here on purpose: its disconnect must not open the port again.
        m_client->disconnect(this);
        m_client->abort();
        m_client->deleteLater();
        m_client = nullptr;
    }
    m_clients->clear();
    if (m_server) {
        m_server->disconnect(this);
        m_server->close();
        // Possibly inside one of its own or its sockets' signals.
        m_server->deleteLater();
        m_server = nullptr;
    }
}

void DevParamWPWidget::clientlink()
{
    if (!m_server)
        return;
    while (m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        if (m_client) {
            // One client at a time: whoever came with it is turned away.
            socket->abort();
            socket->deleteLater();
        } else if (m_peers.allows(socket->peerAddress(), CommUI::hostIp())) {
            takeClient(socket);
        } else {
            refuseClient(socket);
        }
    }
    // The port stays closed while a client is served.
    if (m_client)
        m_server->close();
}

void DevParamWPWidget::takeClient(QTcpSocket *socket)
{
    // The page owns the client; the server may go before it.
    socket->setParent(this);
    m_client = socket;
    // Serves the client's requests; a child of the socket, it goes with it.
    new RenderConnection(socket, &m_drawer, m_incompleteRequestMs);
    connect(socket, &QTcpSocket::disconnected, this, &DevParamWPWidget::clientDisconnected);
    m_clients
        ->addItem(QStringLiteral("%1:%2").arg(peerText(socket->peerAddress())).arg(socket->peerPort()));
    m_clients->setCurrentIndex(0);
}

void DevParamWPWidget::refuseClient(QTcpSocket *socket)
{
    const QString text = QStringLiteral("Render client refused: ") + peerText(socket->peerAddress());
    socket->abort();
    socket->deleteLater();
    qDebug().noquote() << text;
    // The event log keeps few lines: a client that retries again and again
    // must not push the printer's errors out of it.
    if (!m_refusalsLogged.contains(text)) {
        m_refusalsLogged.insert(text);
        appendEventLog(text);
    }
}

void DevParamWPWidget::clientDisconnected()
{
    if (!m_client)
        return;
    m_client->disconnect(this);
    m_client->deleteLater();
    m_client = nullptr;
    m_clients->clear();
    m_port->setText(QString::number(m_openPort));
    if (m_server && m_server->listen(m_listenAddress, static_cast<quint16>(m_openPort)))
        return;
    // The port was taken meanwhile: the page shows the service off rather
    // than on while nothing listens. No box, the user may be elsewhere.
    stopService();
    m_modeBox->setCurrentIndex(kModeOff);
    m_mode = kModeOff;
}

void DevParamWPWidget::printerLinkStateChanged(QAbstractSocket::SocketState state)
{
    if (state != QAbstractSocket::ConnectedState)
        return;
    const QString printer = CommUI::hostIp();
    if (!printer.isEmpty())
        m_peers.rememberPrinter(printer);
}
