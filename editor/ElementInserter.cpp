/*
 * Makes new elements of the open message, from an insert button (a fresh model of a kind) or from
 * a panel's copy button (a model filled from the original's JSON). Both paths go through takes(),
 * which asks the open message whether it can hold the element and deletes it if not. They then go
 * through place(), which connects, positions, selects, lists and scrolls in that order, and may
 * raise the standing notice. Button connections are made once, in the constructor, from the
 * editor's public button and panel fields.
 */
#include "editor/ElementInserter.h"

#include "widgets/IconPushButton.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/EditorHost.h"
#include "editor/MessageSendSize.h"
#include "editor/ParentEditModule.h"
#include "editor/SetNumWidget.h"
#include "editor/SetParentWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "widgets/MessageBox.h"

#include <QList>

#include <algorithm>

namespace {

// Null without a host or without an open message; insert() and copy() return early then, so
// takes() and place() never run without one.
EditMesg *openMessage()
{
    const EditorHost *host = EditorHost::current();
    return host ? host->openMessage() : nullptr;
}

} // namespace

ElementInserter::ElementInserter(EditWidget *editor, SheetWindowWidget *sheetWindow, SetParentWidget *barcodePanel,
                                 QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_sheetWindow(sheetWindow)
    , m_barcodePanel(barcodePanel)
{
    connectButtons();
    connect(this, &ElementInserter::showStandingNotice, editor, &EditWidget::showStandingNotice);
}

void ElementInserter::connectButtons()
{
    EditWidget *e = m_editor;
    // Each button's lambda holds its own kind and QR flag by value; the helper is called once per
    // button.
    const auto inserts = [this](IconPushButton *button, ComParentModule::ModuleType type, bool isQRCode = false) {
        connect(button, &IconPushButton::clicked, this, [this, type, isQRCode] { insert(type, isQRCode); });
    };
    inserts(e->insertText_Button, ComParentModule::TextType);
    inserts(e->insertTime_Button, ComParentModule::TimeType);
    inserts(e->insertNum_Button, ComParentModule::NumType);
    inserts(e->insertRandom_Button, ComParentModule::RandomType);
    inserts(e->insertBarCode2_Button, ComParentModule::BarCodeType, true);
    inserts(e->insertBarCode_Button, ComParentModule::BarCodeType);
    inserts(e->insertPicture_Button, ComParentModule::PictureType);
    inserts(e->insertVar_Button, ComParentModule::DatabaseType);
    inserts(e->insertField_Button, ComParentModule::FieldType);
    // Each panel's "复制" copies the element that panel holds.
    const QList<SetParentWidget *> panels {e->textWidget, e->timeWidget,  e->numWidget,
                                           e->randomWidget, m_barcodePanel, e->pictureWidget};
    // The panel's element is read at click time, so a panel holding nothing hands copy() a null,
    // which makes nothing.
    for (SetParentWidget *panel : panels) {
        connect(panel->copyButton(), &IconPushButton::clicked, this, [this, panel] { copy(panel->editModule()); });
    }
}

void ElementInserter::place(ParentEditModule *element, int x, int y)
{
    connect(element, &ParentEditModule::mouseMove, m_editor, &EditWidget::mouseMove);
    connect(element, &ParentEditModule::mouseRelease, m_editor, &EditWidget::mouseRelease);
    ComParentModule *model = element->module();
    model->setX(x);
    model->setY(y);
    // The element is zoomed as the open message is drawn, before it is selected and listed.
    element->setZoom(EditMesg::zoom());
    m_editor->selectModule(element);
    openMessage()->addModule(element);
    // Scrolls to the element's centre: at x 100 with width 40 and y 10 with height 20, to (120,
    // 20).
    m_sheetWindow->ensureVisibleX(x + model->width() / 2, y + model->height() / 2);
    element->updatePixmap(false);
    // A copy of a picture carries its source picture once more.
    const qint64 after = MessageSendSize::bytes(*openMessage());
    // The notice comes only when this one element takes the size past the limit: the size without
    // its entry against the size with it.
    if (MessageSendSize::carriedPast(after - MessageSendSize::entryBytes(*model), after))
        emit showStandingNotice(MessageSendSize::passedNotice());
}

bool ElementInserter::takes(ParentEditModule *element, const QString &what)
{
    QString reason;
    if (openMessage()->fitsAfter(nullptr, nullptr, {element->module()}, &reason))
        return true;
    // Not yet drawn on screen: it goes before the event loop runs.
    delete element;
    MessageBox::warning(m_editor, tr("信息编辑"), what + QLatin1Char('\n') + reason, QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
    return false;
}

void ElementInserter::insert(ComParentModule::ModuleType type, bool isQRCode, ParentEditModule *barcodeEditModule,
                             ComBarCodePart *p)
{
    EditMesg *mesg = openMessage();
    if (!mesg)
        return;
    QWidget *sheet = m_sheetWindow->sheet();
    ParentEditModule *element = nullptr;
    // A barcode text is made only while the barcode panel holds a barcode model and both the
    // barcode element and its part are given; otherwise nothing happens and no warning is shown.
    if (type == ComParentModule::BarcodeTextType) {
        const ParentEditModule *held = m_barcodePanel->editModule();
        if (!held || !qobject_cast<const ComBarCodeModule *>(held->module()) || !barcodeEditModule || !p)
            return;
        element = new ParentEditModule(barcodeEditModule, p, sheet);
        if (!takes(element, tr("无法插入元素")))
            return;
        // The text element finds its part by this index in the message
        // file; the element follows it.
        p->newIndex();
    } else {
        element = new ParentEditModule(type, sheet, isQRCode);
        if (!takes(element, tr("无法插入元素")))
            return;
    }
    // Behind the message, but not past the sheet's end.
    const int x = std::min(mesg->mesgLength(), EditorHost::sheetWidthDots() - element->module()->width());
    place(element, x, element->module()->y());
    // A kind whose panelPage() is 0 asks for no page.
    if (const int page = EditWidget::panelPage(type))
        emit interfasceSwitcher(Interface_enum(page));
}

void ElementInserter::copy(ParentEditModule *editModule)
{
    if (!editModule || !openMessage())
        return;
    ComParentModule *original = editModule->module();
    // The kind's own model; a barcode part's text becomes a plain text.
    auto *copy = new ParentEditModule(ComParentModule::ModuleType(original->mtype()), m_sheetWindow->sheet(), false);
    ComParentModule *model = copy->module();
    // The copy takes all of the original's settings through JSON; its position is then set anew by
    // place().
    model->fromJson(original->toJson(true));
    if (!takes(copy, tr("无法复制元素")))
        return;
    // Half the original's size lower right, the whole copy on the sheet (in
    // 64 bits: a message file may place the original anywhere).
    const int x = int(std::min(qint64(original->x()) + original->width() / 2,
                               qint64(EditorHost::sheetWidthDots()) - model->width()));
    const int y = int(std::min(qint64(original->y()) + original->height() / 2,
                               qint64(EditorHost::sheetHeightDots()) - model->height()));
    place(copy, x, y);
}
