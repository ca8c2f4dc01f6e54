#ifndef TRANSFERDIALOGFRAME_H
#define TRANSFERDIALOGFRAME_H

#include <QString>

class IconPushButton;
class QDialog;
class QLabel;
class QProgressBar;
class QTcpSocket;

// What the send and the fetch dialog share: their look and how they open
// their connection.
namespace TransferDialogFrame {

// Lays the dialog out: 300 x 200, the title, the grey style with its
// 3-pixel border, the bar (row 1) and the label (row 3), each 270 wide and
// spanning columns 1 to 3, and a new button with buttonText on the
// "barCodeButton" pictures at row 5, column 3; rows 0, 2, 4, 6 and columns 0
// and 4 stretch alike, so the three sit centred with equal gaps. The label
// shows plain text: it shows names that come from the printer. Returns the
// button, a child of the dialog.
IconPushButton *setUp(QDialog *dialog, QProgressBar *bar, QLabel *label, const QString &title,
                      const QString &buttonText);

// Starts connecting the socket to the printer (any IP protocol, reading and
// writing). False, and no attempt, when the address is empty: the printer
// link is down.
bool connectTo(QTcpSocket *socket, const QString &address, quint16 port);

} // namespace TransferDialogFrame

#endif // TRANSFERDIALOGFRAME_H
