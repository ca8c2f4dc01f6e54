#ifndef PAGEFRAME_H
#define PAGEFRAME_H

#include <QList>
#include <QString>

class IconPushButton;
class QLabel;
class QWidget;

// The frame every device-parameter page is drawn in: a fixed 800 x 422 page
// in the window grey, a lighter panel behind the controls, and the row of
// large buttons along the bottom ("返回", "确定", ...).
class PageFrame
{
public:
    // The pictures a page button is drawn with, under
    // ":/icon/image_Default/button/".
    enum class Face {
        Public, // "publicButton", 114 x 54: the bottom row
        Short,  // "chShortButton", 80 x 35
        Long,   // "chLongButton", 91 x 31
    };

    // Fixed size 800 x 422, focus on click, background filled with
    // RGB(204,204,204).
    static void setUpPage(QWidget *page);
    // The panel behind the controls: a plain label of 780 x 360 at (10, 0),
    // filled with RGB(240,240,240).
    static QLabel *addPanel(QWidget *page);
    // A button with the face's pressed and released pictures, showing the
    // released one (and with it the picture's size), its object name set so
    // that it can be found.
    static IconPushButton *button(const QString &text, Face face, const QString &objectName,
                                  QWidget *parent);
    // Lays the buttons out left to right, each directly right of the one
    // before, the first with its left edge at x 53, all with their bottom
    // edge at y 417.
    static void placeBottomRow(const QList<IconPushButton *> &buttons);

    // "返回", "确定" and "删除", the bottom row of the list pages.
    struct BottomRow
    {
        IconPushButton *returnButton = nullptr;
        IconPushButton *enterButton = nullptr;
        IconPushButton *deleteButton = nullptr;
    };
    // Builds and places the three with the texts the page translated, named
    // "return_Button", "enter_Button" and "delete_Button".
    static BottomRow addBottomRow(QWidget *page, const QString &returnText, const QString &enterText,
                                  const QString &deleteText);
};

#endif // PAGEFRAME_H
