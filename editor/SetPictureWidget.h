#ifndef SETPICTUREWIDGET_H
#define SETPICTUREWIDGET_H

#include "editor/SetParentWidget.h"

#include <QStringList>

#include <functional>

class ComPictureModule;
class QComboBox;

// The property panel of a picture element: where its picture comes from (a
// file of the picture folder, chosen from a list, or any file of this
// computer, chosen with the open-file dialog), its scale in percent, its
// shown width and height in dots, black and white exchanged or not, and its
// turn in whole degrees, with the position entries of the base. Every
// change goes into the element at once and redraws it, unless it would
// carry the open message past its bounds (changeHeld(): a picture or a size
// too large for what the message may take to draw, a file name too long):
// then the controls show the element's values again and a warning
// says why.
//
// The source is remembered only by which file control is shown (the list
// or the file button), so it carries over from one picture element to the
// next; the element does not store it.
class SetPictureWidget : public SetParentWidget
{
    Q_OBJECT
public:
    // The open-file dialog's call: parent, caption, start directory, filter;
    // the chosen path, empty when cancelled.
    using OpenFileDialog = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                                 const QString &filter)>;

    explicit SetPictureWidget(QWidget *parent = nullptr);

    // The base's, then source, file and inverse choices on their first
    // items, direction empty, width and height "0". The scale, the status
    // text and which file control is shown stay.
    void clearParam() override;
    // With a picture element: the base's, then the file list (whichever
    // source is shown), the status text, width, height, inverse, direction
    // and the scale in whole percent. The source choice and the file
    // button keep what they show. Without an element: refuses.
    void setParam() override;
    int panelType() const override;

    // Refills the file controls for one source. Local: the file button
    // shows fileName (shortened in the middle when too long for it).
    // Device: the picture folder's "*.BMP", "*.bmp", "*.PNG" and "*.png"
    // files, sorted by name (the folder is made when missing; when it
    // cannot be, the list stays empty), with fileName
    // current when listed; otherwise fileName (empty too) in red as item 0
    // and the status text telling that the picture is not there or none is
    // chosen.
    void updateFileList(bool local, const QString &fileName);

    // Replaces the open-file dialog (QFileDialog::getOpenFileName by default).
    void setOpenFileDialog(OpenFileDialog dialog);

public slots:
    // Item 1 ("本机文件") shows the file button with the element's file
    // name, item 0 ("设备文件") the list.
    void source_ComboBox_Activated(int index);
    // Loads the chosen file of the picture folder. Only names the listing
    // found are loaded: the red item 0 (the element's own file name, which
    // a message file or the printer may have set to anything) changes
    // nothing, so the element keeps the picture the message carries.
    void file_ComboBox_Activated(int index);
    // Asks for a picture file of this computer ("(*.png *.bmp *.jpg)",
    // starting in the working directory) and loads it; the file button then
    // shows the file's name, or the element's own when it was refused.
    // Cancelled: nothing happens. The dialog opens also with no element held.
    void file_Button_Clicked();
    // Item 1 exchanges black and white, item 0 does not.
    void inverse_ComboBox_Activated(int index);
    // Each entry takes every digit typed, and runs for a number typed only
    // (EntryConfirmation): a size, a scale or a turn the chooser or a file
    // gave (1 x 300, 7424 x 1) stays as it is when the focus passes. The
    // turn, brought into 0..359 (below 0: 359, from 360: 0).
    void direction_LineEdit_VirEnter();
    // The shown size typed, held to 5..2000 wide and 5..1500 high (a number
    // past an end at that end, however many digits it has); the entry shows
    // the held value even while the element has no picture (which then
    // ignores it).
    void width_LineEdit_VirEnter();
    void height_LineEdit_VirEnter();
    // The scale in percent, held to 20..200 (an empty entry reads "0"
    // first, also with no element); a new scale sets width and height from
    // the picture's own size, the scale the element has keeps them.
    void scale_LineEdit_VirEnter();
    // Loads a picture file into the held picture element and reloads the
    // panel; with no picture element held nothing happens (false). A file
    // that is no picture or too large is refused: the element keeps its
    // picture, size and file name, the panel shows them again, and the
    // status text, shown with either file control, says why; a picture
    // wider or taller than a message holds (ComPictureModule::MaxSide) is
    // refused by a warning naming its size and that limit. A picture the
    // printer's sheet cannot hold at the element's scale is taken at the
    // largest whole percent of the scale entry's range at which it lies on
    // the sheet, and the status text says so ("已缩放至 31%"); one that is
    // too tall (or too wide) even at the smallest is refused by a warning
    // naming its size in pixels, that scale and the sheet. At whatever
    // scale it is taken, its shape is kept to the nearest dot and neither
    // side is under one dot (a picture of 1 x 400 is shown at 1 x 300 on
    // a sheet 300 dots high, not at 0 x 396 as nothing). Every other
    // bound of the open message is judged as for every step (changeHeld()).
    // True when the picture was taken.
    bool loadImage(QString path);

private:
    // Where a picture chosen lies on the sheet: percent, the scale it is
    // taken at (0: the scale in force), or refusal, why it is not taken.
    struct SheetFit
    {
        int percent = 0;
        QString refusal;
    };
    // picked, the held element's copy with the picture chosen loaded at
    // the scale in force, tried at smaller scales until it lies on the
    // sheet (left at the last scale tried).
    SheetFit fitOnSheet(ComPictureModule &picked, float scale);
    // A picture chosen is shown at its scale with its shape kept to the
    // nearest dot and never under one dot a side
    // (ComPictureModule::sidesKeepingShape()).
    static void keepShape(ComPictureModule &picked);
    // A picture file not taken: the panel shows the element again, and
    // refusal (ComPictureModule::load()) in a warning, or where it is
    // empty the status text of a file that is no picture or too large.
    void refuseLoad(const QString &refusal);

    enum class Side { Width, Height };
    void applySide(Side side);
    // The status label is shown exactly while the file list is.
    void statusFollowsList();
    // The file button shows name, shortened in the middle ("…") when it is
    // wider than the button, so both ends stay readable; the whole name is
    // the button's tool tip.
    void showLocalFile(const QString &name);

    QLabel *status_Label = nullptr;
    QLabel *source_Label = nullptr;
    QComboBox *source_ComboBox = nullptr;
    QLabel *file_Label = nullptr;
    QComboBox *file_ComboBox = nullptr;
    IconPushButton *file_Button = nullptr;
    QLabel *scale_Label = nullptr;
    VirLineEdit *scale_LineEdit = nullptr;
    QLabel *inverse_Label = nullptr;
    QComboBox *inverse_ComboBox = nullptr;
    QLabel *height_Label = nullptr;
    VirLineEdit *height_LineEdit = nullptr;
    QLabel *width_Label = nullptr;
    VirLineEdit *width_LineEdit = nullptr;
    QLabel *direction_Label = nullptr;
    VirLineEdit *direction_LineEdit = nullptr;

    // The names the last device listing found, in the list's order, and the
    // list index of the first of them (1 after a red item 0, else 0).
    QStringList m_listed;
    int m_firstListed = 0;
    OpenFileDialog m_openFileDialog;

    Q_DISABLE_COPY(SetPictureWidget)
};

#endif // SETPICTUREWIDGET_H
