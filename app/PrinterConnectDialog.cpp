/*
 * Builds the dialog's widgets, wires them to the link and the hub, then starts a search and
 * selects the remembered host address. Search answers reach addPrinter. Link state changes reach
 * showLinkState, which keeps m_linkState for connectClicked. Pressing "刷新" starts the hold timer
 * and releasing it stops the timer. A hold that runs out calls holdElapsed, which swaps the list
 * for the address field and sets m_mode, the state that refreshClicked and connectClicked read.
 */
#include "app/PrinterConnectDialog.h"

#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"
#include "model/CommUI.h"
#include "model/DevEventUToL.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");

} // namespace

PrinterConnectDialog::PrinterConnectDialog(CommUI &link, DevParam *hub, QWidget *parent)
    : QDialog(parent)
    , m_link(link)
    , m_hub(hub)
{
    setObjectName(QStringLiteral("connectDev_Dialog"));
    setFixedSize(300, 200);
    setWindowTitle(tr("连接喷码机"));
    setWindowModality(Qt::WindowModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog {background-color:rgb(") + QStringLiteral("204,204,204")
                  + QStringLiteral("); border: 3px solid #8E8E8E;border-radius:5px;}QLabel {color:rgb(")
                  + QStringLiteral("0,0,0") + QStringLiteral(");}"));
    // Widgets first: connectLink connects to the widget pointers, which stay null until
    // buildWidgets sets them.
    buildWidgets();
    connectLink();

    // The search runs whether or not a host is remembered; its answers arrive later through
    // addPrinter.
    m_link.searchPrinters();
    const QString host = CommUI::hostIp();
    // With no remembered host the address field stays empty and m_linkState keeps its default,
    // unconnected.
    if (host.isEmpty())
        return;
    // Selects the host only if the list already holds it; otherwise addPrinter selects it when a
    // search answer brings it.
    m_printerList->setCurrentText(host);
    // Filled as well, so a hold on "刷新" offers the same address to connect to.
    m_ipEdit->setText(host);
    switch (m_link.socketState()) {
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::UnconnectedState:
        showLinkState(m_link.socketState());
        break;
    // Unlike a link that comes up while the dialog is open, a link already
    // up keeps the dialog open with its beep button and head field.
    case QAbstractSocket::ConnectedState:
        // Kept directly rather than through showLinkState, whose connected branch would close the
        // dialog and request a beep.
        m_linkState = QAbstractSocket::ConnectedState;
        m_connectButton->setText(tr("断开"));
        m_noiseButton->show();
        m_headIndexEdit->show();
        // The field starts from the record's head index.
        m_headIndexEdit->setText(QString::number(m_hub->misc()->headIndex()));
        break;
    default:
        break;
    }
}

void PrinterConnectDialog::buildWidgets()
{
    auto *caption = new QLabel(tr("设备列表"), this);
    m_printerList = new QComboBox(this);
    m_printerList->setObjectName(QStringLiteral("printerList_ComboBox"));
    m_printerList->setFixedSize(160, 30);
    m_ipEdit = new VirLineEdit(this, 1);
    m_ipEdit->setObjectName(QStringLiteral("ip_LineEdit"));
    m_ipEdit->setFixedSize(160, 30);
    // Shown only after a hold on "刷新"; it shares the list's cell in the grid.
    m_ipEdit->hide();
    m_headIndexEdit = new VirLineEdit(this, 2);
    m_headIndexEdit->setObjectName(QStringLiteral("headIndex_LineEdit"));
    m_headIndexEdit->setFixedSize(60, 30);
    // Whole numbers 0 to 10; one past it held at that end when finished.
    NumberEntry::whole(m_headIndexEdit, 0, 10)->named(tr("喷头号"))->titled(tr("连接喷码机"));
    m_headIndexEdit->hide();
    // Every button gets the same press and release images and starts out showing the release one.
    const auto newButton = [this](const char *name, const QString &text) {
        auto *button = new IconPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setPressImage(kButtonDir + QStringLiteral("barCodeButton_Press.bmp"));
        button->setReleaseImage(kButtonDir + QStringLiteral("barCodeButton_Release.bmp"));
        button->showReleaseImage();
        return button;
    };
    m_noiseButton = newButton("noise_Button", tr("蜂鸣"));
    m_noiseButton->hide();
    m_refreshButton = newButton("refresh_Button", tr("刷新"));
    m_returnButton = newButton("return_Button", tr("返回"));
    m_connectButton = newButton("connect_Button", tr("连接"));
    // Hidden until addPrinter lists a non-empty address or holdElapsed shows the address field.
    m_connectButton->hide();
    m_longPressTimer = new QTimer(this);
    m_longPressTimer->setObjectName(QStringLiteral("longPress_Timer"));

    // Rows 0, 2, 4 and 6 and columns 0 and 4 hold no widgets and only stretch, spacing the rows
    // and centring the middle columns.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_headIndexEdit, 1, 1);
    grid->addWidget(m_noiseButton, 1, 2);
    grid->addWidget(m_refreshButton, 1, 3);
    grid->addWidget(caption, 3, 1);
    grid->addWidget(m_printerList, 3, 2, 1, 2);
    grid->addWidget(m_ipEdit, 3, 2, 1, 2);
    grid->addWidget(m_returnButton, 5, 2);
    grid->addWidget(m_connectButton, 5, 3);
    for (int row : {0, 2, 4})
        grid->setRowStretch(row, 10);
    grid->setRowStretch(6, 30);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(4, 10);
}

void PrinterConnectDialog::connectLink()
{
    // Every connection to the link and the hub has the dialog as its
    // context, so none outlives it.
    connect(m_returnButton, &IconPushButton::clicked, this, &QDialog::reject);
    connect(&m_link, &CommUI::hasSearchedPrinter, this, &PrinterConnectDialog::addPrinter);
    connect(&m_link, &CommUI::stateChanged, this, &PrinterConnectDialog::showLinkState);
    connect(m_noiseButton, &IconPushButton::clicked, m_hub->eventUToL(), &DevEventUToL::requestNoises);
    // A number typed; the one the record gave stays as it is.
    connect(m_headIndexEdit, &VirLineEdit::editingFinished, this,
            [this, confirmation = std::make_shared<NumberEntry::Confirmation>()] {
                // The confirmation is shared, so every copy of this slot sees one state; the head
                // index record is set only when due() returns true for the field.
                if (confirmation->due(m_headIndexEdit))
                    m_hub->misc()->setHeadIndex(m_headIndexEdit->text().toInt());
            });
    connect(m_refreshButton, &IconPushButton::clicked, this, &PrinterConnectDialog::refreshClicked);
    connect(m_refreshButton, &IconPushButton::pressed, this, [this] {
        // A press ends an earlier hold's state, so the click after this press is a real one and
        // refreshClicked acts on it.
        if (m_mode == Mode::HeldToAddress)
            m_mode = Mode::Address;
        // Restarted on each press; the release stops it, so only an unbroken hold of kLongPressMs
        // reaches holdElapsed.
        m_longPressTimer->start(kLongPressMs);
    });
    connect(m_refreshButton, &IconPushButton::released, m_longPressTimer, &QTimer::stop);
    connect(m_longPressTimer, &QTimer::timeout, this, &PrinterConnectDialog::holdElapsed);
    connect(m_connectButton, &IconPushButton::clicked, this, &PrinterConnectDialog::connectClicked);
}

void PrinterConnectDialog::showLinkState(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::UnconnectedState:
        m_linkState = state;
        m_connectButton->setText(state == QAbstractSocket::ConnectingState ? tr("连接中...") : tr("连接"));
        // Both hide unless the link is up.
        m_noiseButton->hide();
        m_headIndexEdit->hide();
        break;
    case QAbstractSocket::ConnectedState:
        m_linkState = state;
        m_connectButton->setText(tr("断开"));
        // Closes the dialog once this returns to its loop; then a beep
        // greets the printer with the first request.
        emit m_returnButton->clicked();
        m_hub->eventUToL()->requestNoises();
        break;
    default:
        break;
    }
}

void PrinterConnectDialog::addPrinter(const QString &address)
{
    // A printer answers each search once, but any peer may answer many
    // times: every address is listed once.
    if (m_printerList->findText(address) >= 0)
        return;
    // An empty answer is still listed but does not reveal the connect button.
    if (!address.isEmpty())
        m_connectButton->show();
    m_printerList->addItem(address);
    // Reselects the remembered host once it arrives, since the constructor could not select an
    // item that was not yet listed.
    if (address == CommUI::hostIp())
        m_printerList->setCurrentIndex(m_printerList->count() - 1);
}

void PrinterConnectDialog::refreshClicked()
{
    // The release that ends the hold is no click: the address field stays
    // until the next real click.
    if (m_mode == Mode::HeldToAddress)
        return;
    m_mode = Mode::List;
    // The list empties before the new search, so only current answers fill it.
    m_printerList->clear();
    m_printerList->show();
    m_ipEdit->hide();
    m_link.searchPrinters();
}

void PrinterConnectDialog::holdElapsed()
{
    // Stopped so the timer fires once per hold.
    m_longPressTimer->stop();
    m_mode = Mode::HeldToAddress;
    m_ipEdit->show();
    m_printerList->hide();
    // The typed address needs no search answer, so connecting is offered at once.
    m_connectButton->show();
}

void PrinterConnectDialog::connectClicked()
{
    // Read from m_linkState: a connecting link is dropped too, not connected again.
    if (m_linkState != QAbstractSocket::UnconnectedState) {
        m_link.disConnect();
        return;
    }
    // HeldToAddress and Address both take the typed address.
    m_link.connectPrinter(m_mode == Mode::List ? m_printerList->currentText() : m_ipEdit->text());
}
