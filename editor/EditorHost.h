#ifndef EDITORHOST_H
#define EDITORHOST_H

#include <QDateTime>
#include <QtGlobal>

class EditMesg;

// What the elements of the open message need from the program around them,
// without knowing who provides it: the printer's clock (date/time elements
// and parts show what the printer will print), the sheet's extent in print
// dots (a drag keeps an element at most half outside it) and the open message
// (the text of a barcode part leaves it together with its part).
//
// At most one host is installed at a time; the record hub installs one for as
// long as it exists. Without a host an element reads the PC's clock, is
// clamped to the sheet that the hub itself falls back to, and leaves no list.
class EditorHost
{
public:
    // The installed host, or null.
    static EditorHost *current();
    // The sheet's width and height in print dots: the host's, and without a
    // host those of printer model 0 at resolution code 3 (the hub's own
    // fallbacks).
    static int sheetWidthDots();
    static int sheetHeightDots();

    virtual QDateTime printerDateTime() const = 0;
    virtual int maxSheetWidth() const = 0;
    virtual int sheetHeight() const = 0;
    // May be null.
    virtual EditMesg *openMessage() const = 0;

protected:
    // Installs this host in place of any other; destroying it uninstalls it.
    EditorHost();
    virtual ~EditorHost();

private:
    static EditorHost *s_current;

    Q_DISABLE_COPY(EditorHost)
};

#endif // EDITORHOST_H
