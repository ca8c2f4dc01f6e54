#ifndef PRINTERCONNECTDIALOG_H
#define PRINTERCONNECTDIALOG_H

#include <QAbstractSocket>
#include <QDialog>

class CommUI;
class DevParam;
class IconPushButton;
class QComboBox;
class QTimer;
class VirLineEdit;

// The connection dialog "连接喷码机", 300 x 200, frameless and window-modal:
// the printers a search finds, or an address typed after holding "刷新"
// for 2.5 s, and the button that connects to the one chosen or drops the
// link. While the link is up it also offers a beep and the head index
// (whole numbers 0 to 10). Once the link comes up it closes itself and asks
// for a beep with the first request.
//
// What the connect button does follows the link's state as the dialog last
// heard it, never the button's text: connect while unconnected, otherwise
// drop the link (also while a connection is under way).
class PrinterConnectDialog : public QDialog
{
    Q_OBJECT
public:
    // Where the address comes from.
    enum class Mode {
        List,          // the printers the search found
        HeldToAddress, // a hold just switched to the typed address; the release ending it is no click
        Address,       // the typed address, until the next click on "刷新"
    };

    // link: the printer link the dialog searches and connects with; hub: the
    // records of the head index and the beep. Both outlive the dialog.
    // Starts a search at once.
    PrinterConnectDialog(CommUI &link, DevParam *hub, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }

private:
    // How long "刷新" is held to switch to a typed address.
    static constexpr int kLongPressMs = 2500;

    void buildWidgets();
    void connectLink();
    // The connect button's text and the connected-only fields for a state
    // of the link; the state is kept for the connect button.
    void showLinkState(QAbstractSocket::SocketState state);
    void addPrinter(const QString &address);
    void refreshClicked();
    void holdElapsed();
    void connectClicked();

    CommUI &m_link;
    DevParam *m_hub = nullptr;
    Mode m_mode = Mode::List;
    // Only these three count; any other state leaves it as it was.
    QAbstractSocket::SocketState m_linkState = QAbstractSocket::UnconnectedState;

    QComboBox *m_printerList = nullptr;
    VirLineEdit *m_ipEdit = nullptr;
    VirLineEdit *m_headIndexEdit = nullptr;
    IconPushButton *m_noiseButton = nullptr;
    IconPushButton *m_refreshButton = nullptr;
    IconPushButton *m_returnButton = nullptr;
    IconPushButton *m_connectButton = nullptr;
    QTimer *m_longPressTimer = nullptr;

    Q_DISABLE_COPY(PrinterConnectDialog)
};

#endif // PRINTERCONNECTDIALOG_H
