#ifndef ELEMENTINSERTER_H
#define ELEMENTINSERTER_H

#include "widgets/Interface_enum.h"
#include "message/ComParentModule.h"

#include <QObject>

class ComBarCodePart;
class EditWidget;
class ParentEditModule;
class SetParentWidget;
class SheetWindowWidget;

// New elements of the open message, made by the editor's toolbar and its
// panels' "复制" buttons: an element of a kind put behind the message, or a
// copy of an element half its size lower right. Either way the element is
// drawn on the sheet, connected to the editor page, selected, listed in the
// open message and scrolled into view. A new element's panel is asked for
// as a page request; a copy leaves the page as it is.
//
// Neither makes an element that would carry the open message past its
// bounds (EditMesg::fitsAfter(): more elements, texts or image than opening
// its file takes): the message stays as it is, page and all, and a warning
// titled "信息编辑" says why. One that takes the message past what one send
// carries is made, and the status line says that it can be saved but not
// sent (EditWidget::showStandingNotice()).
//
// It connects the editor's insert buttons and its panels' "复制" buttons
// itself, once, when it is built. The open message and the sheet's extent
// in dots come from the editor's host (EditorHost); without one nothing is
// made.
class ElementInserter : public QObject
{
    Q_OBJECT
public:
    // editor, sheetWindow: the editor page and the sheet the elements go on;
    // barcodePanel: the panel whose barcode a kind-8 text belongs to. All
    // outlive the inserter.
    ElementInserter(EditWidget *editor, SheetWindowWidget *sheetWindow, SetParentWidget *barcodePanel,
                    QObject *parent = nullptr);

    // A new element of the kind behind the message, not past the sheet's
    // end, selected, with its panel's page. Kind 8, the human-readable text
    // of part p of the barcode barcodeEditModule, only while the barcode
    // panel holds a barcode; isQRCode makes a barcode a QR Code. A kind
    // outside 0..8 makes a text element and asks for no page.
    void insert(ComParentModule::ModuleType type, bool isQRCode = false, ParentEditModule *barcodeEditModule = nullptr,
                ComBarCodePart *p = nullptr);
    // A copy of the element (of its kind; a barcode part's text becomes a
    // plain text) half its size lower right, kept inside the sheet. Null
    // copies nothing.
    void copy(ParentEditModule *editModule);

signals:
    void interfasceSwitcher(Interface_enum num);
    // An element made took the open message past what one send carries
    // (MessageSendSize): relayed as the editor page's own notice.
    void showStandingNotice(QString text);

private:
    void connectButtons();
    // Whether the open message takes the new element; if not, the element
    // is deleted and a warning says what was refused (what) and why.
    bool takes(ParentEditModule *element, const QString &what);
    // Connects the element to the editor page, places it at (x, y) dots,
    // selects it, lists it and scrolls it into view.
    void place(ParentEditModule *element, int x, int y);

    EditWidget *m_editor = nullptr;
    SheetWindowWidget *m_sheetWindow = nullptr;
    SetParentWidget *m_barcodePanel = nullptr;

    Q_DISABLE_COPY(ElementInserter)
};

#endif // ELEMENTINSERTER_H
