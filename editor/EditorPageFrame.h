#ifndef EDITORPAGEFRAME_H
#define EDITORPAGEFRAME_H

class QLabel;
class QWidget;

// What the editor page, its save page and its element panels share: an
// 800 x 235 page under the editing sheet, with a light band over the upper
// 173 rows for the controls and the page's grey below it for the button row.
class EditorPageFrame
{
public:
    EditorPageFrame() = delete;

    // Sizes and colours the page (fixed 800 x 235, click focus, grey
    // rgb(204, 204, 204)) and puts the light band on it: an empty label of
    // rgb(240, 240, 240) at (0, 0), objectName "background_Label", below
    // the page's other children, which it returns.
    static QLabel *buildPage(QWidget *page);
};

#endif // EDITORPAGEFRAME_H
