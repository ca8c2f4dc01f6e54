/*
 * Builds the shared look of the transfer dialogs: setUp and setUpWithList each call frame for the
 * fixed size, title, style sheet and a new IconPushButton on the dialog. They then fix the widths
 * of the bar and the label and place them, with the button, on a new grid layout on the dialog.
 * The outer rows and columns of that grid get equal stretch, so the content sits centred.
 */
#include "files/TransferDialogFrame.h"

#include "widgets/IconPushButton.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace TransferDialogFrame {

namespace {

const QSize kDialogSize(300, 200);
const int kItemWidth = 270;
const int kStretch = 10;
// Grey dialog background with a rounded 3-pixel border, and black label text.
const QString kStyle = QStringLiteral("QDialog {background-color:rgb(") + QStringLiteral("204,204,204")
    + QStringLiteral("); border: 3px solid #8E8E8E;border-radius:5px;}QLabel {color:rgb(")
    + QStringLiteral("0,0,0") + QStringLiteral(");}");
const QString kPressImage = QStringLiteral(":/icon/image_Default/button/barCodeButton_Press.bmp");
const QString kReleaseImage = QStringLiteral(":/icon/image_Default/button/barCodeButton_Release.bmp");

// The dialog's size, title and style, and its button.
IconPushButton *frame(QDialog *dialog, const QSize &size, const QString &title, const QString &buttonText)
{
    dialog->setFixedSize(size);
    dialog->setWindowTitle(title);
    dialog->setStyleSheet(kStyle);

    auto *button = new IconPushButton(buttonText, dialog);
    button->setPressImage(kPressImage);
    button->setReleaseImage(kReleaseImage);
    button->showReleaseImage();
    return button;
}

} // namespace

IconPushButton *setUp(QDialog *dialog, QProgressBar *bar, QLabel *label, const QString &title,
                      const QString &buttonText)
{
    IconPushButton *button = frame(dialog, kDialogSize, title, buttonText);
    bar->setFixedWidth(kItemWidth);
    label->setFixedWidth(kItemWidth);
    // Plain text makes characters that rich text would read as markup show literally.
    label->setTextFormat(Qt::PlainText);

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(bar, 1, 1, 1, 3);
    grid->addWidget(label, 3, 1, 1, 3);
    // Column 3 is the last column of the bar's span, so the button lines up with the bar's right
    // edge.
    grid->addWidget(button, 5, 3);
    // The four spacer rows share the spare height equally; the fixed 200-dot height minus the bar,
    // label and button is split four ways.
    for (int row : {0, 2, 4, 6})
        grid->setRowStretch(row, kStretch);
    for (int column : {0, 4})
        grid->setColumnStretch(column, kStretch);
    return button;
}

IconPushButton *setUpWithList(QDialog *dialog, QProgressBar *bar, QLabel *label, QAbstractItemView *list,
                              const QString &title, const QString &buttonText)
{
    IconPushButton *button =
        frame(dialog, QSize(ListDialogWidth, ListDialogHeight), title, buttonText);
    bar->setFixedWidth(ListItemWidth);
    label->setFixedWidth(ListItemWidth);
    label->setTextFormat(Qt::PlainText);
    // The list gets a fixed size, so it scrolls rather than growing the dialog.
    list->setFixedSize(ListItemWidth, ListHeight);

    auto *grid = new QGridLayout(dialog);
    grid->addWidget(bar, 1, 1, 1, 3);
    grid->addWidget(label, 3, 1, 1, 3);
    grid->addWidget(list, 4, 1, 1, 3);
    grid->addWidget(button, 6, 3);
    // Row 4, the list, gets no stretch of its own and sits directly under the label; the gaps are
    // rows 0, 2, 5 and 7.
    for (int row : {0, 2, 5, 7})
        grid->setRowStretch(row, kStretch);
    for (int column : {0, 4})
        grid->setColumnStretch(column, kStretch);
    return button;
}

} // namespace TransferDialogFrame
