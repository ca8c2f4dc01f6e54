#ifndef PARTEDITORFRAME_H
#define PARTEDITORFRAME_H

#include <QList>
#include <QString>

class IconPushButton;
class MWidget;
class QComboBox;
class QLabel;
class QWidget;
class VirLineEdit;

// What the editors of a barcode's content parts share around their own
// controls. The barcode panel lays an editor over its lower area, so the
// page is 800 x 195: a light control band of 800 x 133 at the top, and the
// page's grey below it, where the button row sits.
class PartEditorFrame
{
public:
    PartEditorFrame() = delete;

    // Sizes and colours the page (click focus, 800 x 195, grey
    // rgb(204, 204, 204)) and puts the light band on it, an empty label of
    // rgb(240, 240, 240) (background_Label), which it returns. Build it
    // first: the editor's controls go over it.
    static QLabel *buildPage(QWidget *page);

    // An image button of the row with the (translated) text, sized by its
    // picture to 114 x 54. objectName: the member name the page gives it.
    static IconPushButton *addButton(QWidget *page, const QString &text, const QString &objectName);
    // The first button with its left edge at x 53 and its bottom on y 190,
    // each further one directly right of the one before.
    static void placeButtonRow(const QList<IconPushButton *> &buttons);

    // Controls of an editor's grid, children of the page named for the
    // tests that find them: a label of its text's size, and a choice box and
    // an entry (VirLineEdit of that mode) of the fixed size 120 x 30.
    static QLabel *addLabel(QWidget *page, const QString &text, const QString &objectName);
    static QComboBox *addComboBox(QWidget *page, const QString &objectName);
    static VirLineEdit *addEntry(QWidget *page, int mode, const QString &objectName);

    // The answer of a slot that needs a part when the editor holds none:
    // the page's clearParam(), then a warning with the given text, titled
    // "信息编辑", with one Ok button.
    static void refuseWithoutPart(MWidget *page, const QString &text);
};

#endif // PARTEDITORFRAME_H
