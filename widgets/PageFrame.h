#ifndef PAGEFRAME_H
#define PAGEFRAME_H

#include <QList>
#include <QString>
#include <QStringList>

class IconPushButton;
class QColor;
class QGridLayout;
class QLabel;
class QWidget;

// The frame the settings pages share (print parameters, device parameters):
// an 800 x 422 page in the window grey with a light 780 x 360 panel at
// (10, 0) behind the controls, and a row of image buttons along the bottom
// edge, "返回" first. The page builds its own controls over the panel; its
// texts are translated by the page, in its own context, before they get here.
class PageFrame
{
public:
    PageFrame() = delete;

    // Sizes and colours the page (fixed 800 x 422, click focus, window
    // colour rgb(204, 204, 204) filled) and puts the panel on it: an empty
    // label of 780 x 360 at (10, 0) filled with rgb(240, 240, 240),
    // objectName "panel_Label", which it returns. Build it first, so the
    // controls lie over it.
    static QLabel *buildPage(QWidget *page);
    // Such a panel on the page under another name, e.g. one laid over
    // the first.
    static QLabel *addPanel(QWidget *page, const QString &objectName);
    // The page alone, for a page that puts something else where the panel
    // would be.
    static void setUpPage(QWidget *page);

    // Fills the widget's background with the colour (palette window role).
    static void fillBackground(QWidget *widget, const QColor &colour);

    // The pictures an image button is drawn with, under
    // ":/icon/image_Default/button/".
    enum class ButtonFace {
        Public, // "publicButton", 114 x 54: the bottom row
        Short,  // "chShortButton", 80 x 35
        Long,   // "chLongButton", 91 x 31
    };

    // An image button on the face's pictures (by default those of the
    // row), showing its released picture and with it the picture's size.
    // page: its parent. objectName: the member name the page gives it.
    static IconPushButton *addButton(QWidget *page, const QString &text, const QString &objectName,
                                     ButtonFace face = ButtonFace::Public);
    // The first button with its left edge at x 53 and its bottom edge on
    // y bottom (417 on these pages: y = 418 - its height), each further one
    // gap pixels right of the one before (the service pages leave 2), at the
    // same y; all of them shown.
    static void placeButtonRow(const QList<IconPushButton *> &buttons, int bottom = 417, int gap = 0);

    // The pages' spin boxes: a 1-pixel border rgb(160, 160, 160) with a
    // radius of 2, the up button on the right and the down button on the
    // left, each 30 x 30 and drawn with the plus and minus pictures (their
    // pressed and disabled forms included). For the page's style sheet;
    // types are the classes it styles (a date-time field steps the same way).
    static QString spinBoxStyleSheet(const QStringList &types = {QStringLiteral("QSpinBox"),
                                                                 QStringLiteral("QDoubleSpinBox")});
    // A framed group box: 1-pixel border rgb(128, 128, 128) with a radius
    // of 5, 12 pixels above the frame for the title, the title in black
    // titleLeft pixels from the left.
    static QString groupBoxStyleSheet(int titleLeft);

    // The grid of a box of caption and value labels (a hub's summary of a
    // cartridge): captions go in column 1, values in column 2, centred by
    // stretching columns 0 and 3; 10 pixels of margin and spacing.
    static QGridLayout *addLabelGrid(QWidget *box);
    // Two boxes side by side over the frame, 20 pixels apart.
    static void placeSideBySide(QWidget *frame, QWidget *left, QWidget *right);
};

#endif // PAGEFRAME_H
