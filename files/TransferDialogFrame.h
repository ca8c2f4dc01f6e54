#ifndef TRANSFERDIALOGFRAME_H
#define TRANSFERDIALOGFRAME_H

#include <QString>

class IconPushButton;
class QAbstractItemView;
class QDialog;
class QLabel;
class QProgressBar;

// What the send and the fetch dialog share: their look.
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

// The same look with a list under the label, for a dialog that names every
// file it handled: ListDialogSize, the bar, the label and the list each
// ListItemWidth wide, the list ListHeight high (it scrolls beyond), the
// button under it at the right; the whole well inside the 800 x 480 window.
IconPushButton *setUpWithList(QDialog *dialog, QProgressBar *bar, QLabel *label, QAbstractItemView *list,
                              const QString &title, const QString &buttonText);

constexpr int ListDialogWidth = 560;
constexpr int ListDialogHeight = 360;
constexpr int ListItemWidth = 520;
constexpr int ListHeight = 180;

} // namespace TransferDialogFrame

#endif // TRANSFERDIALOGFRAME_H
