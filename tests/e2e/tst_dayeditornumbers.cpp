// Every number entry of the editor, found by walking it (the walk's table
// is NumberWalk's): the editor page, the panel of every element it inserts
// in each of the panel's views, the barcode's part editors in each of
// theirs, and the panel of its human-readable text. A new panel is walked
// as it is added: no row names an entry, and one the walk did not reach
// fails it. Return finishes each entry of a panel as the focus leaving it
// does. The settings pages' entries are walked by tst_daynumbers.
#include "DayFixture.h"
#include "NumberWalk.h"
#include "Patience.h"
#include "TestMain.h"

#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetParentWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"

#include <QApplication>
#include <QComboBox>
#include <QtTest>

using NumberWalk::Reopen;
using NumberWalk::Walk;

class TestDayEditorNumbers : public QObject
{
    Q_OBJECT
private slots:
    void editorPanels();
};

// Every panel of an element the editor inserts, every view of it, the
// barcode panel's part editors and its human-readable text's panel.
void TestDayEditorNumbers::editorPanels()
{
    DayFixture f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectAndActivate());
    f.wd.mkpath(QStringLiteral("config/mesg"));
    f.window->intterface_Handle(Page_Editor1);
    Walk walk(f);
    EditWidget *editor = f.window->findChild<EditWidget *>();
    walk.returnFinishesUnder(editor);
    EditMesg *mesg = DevParam::instance()->editMesg();

    const auto insert = [&f, mesg](const char *slot) -> ParentEditModule * {
        if (!QMetaObject::invokeMethod(f.window.get(), slot))
            return nullptr;
        return mesg->modules().isEmpty() ? nullptr : mesg->modules().constLast();
    };
    // The panel of the element shown again; its other views by its own
    // button, one after another, until the control shows.
    const auto showPanel = [editor](ParentEditModule *element, QWidget *control) {
        editor->mouseRelease(element);
        for (SetParentWidget *panel : editor->findChildren<SetParentWidget *>()) {
            if (panel->editModule() != element)
                continue;
            auto *other = panel->findChild<IconPushButton *>(QStringLiteral("other_Button"),
                                                             Qt::FindDirectChildrenOnly);
            for (int i = 0; control && other && i < 4 && !control->isVisible(); ++i)
                other->click();
        }
    };

    // The editor page's own: the zoom.
    walk.walkShown([&f](QWidget *) { f.window->intterface_Handle(Page_Editor1); });

    const char *const elements[] = {"edit_insertTxet_Clicked",   "edit_insertNum_Clicked",
                                    "edit_insertTime_Clicked",   "edit_insertPicture_Clicked",
                                    "edit_insertRandom_Clicked", "edit_insertBarCode_Clicked",
                                    "edit_insertField_Clicked",  "edit_insertVar_Clicked"};
    for (const char *slot : elements) {
        mesg->clearModules();
        ParentEditModule *element = insert(slot);
        QVERIFY2(element, slot);
        const Reopen reopen = [&, element](QWidget *control) { showPanel(element, control); };
        // Each view of the panel in turn: its own button shows the next.
        editor->mouseRelease(element);
        SetParentWidget *panel = nullptr;
        for (SetParentWidget *p : editor->findChildren<SetParentWidget *>()) {
            if (p->editModule() == element)
                panel = p;
        }
        QVERIFY2(panel, slot);
        auto *other = panel->findChild<IconPushButton *>(QStringLiteral("other_Button"), Qt::FindDirectChildrenOnly);
        for (int view = 0; view < 4; ++view) {
            if (view > 0) {
                if (!other)
                    break;
                other->click();
            }
            walk.walkShown(reopen);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The barcode's part editors and the panel of its human-readable text,
    // each on a barcode of its own.
    SetBarCodeWidget *barcodePanel = editor->barCodeWidget;
    const auto newBarcode = [&]() -> ParentEditModule * {
        mesg->clearModules();
        ParentEditModule *barcode = insert("edit_insertBarCode_Clicked");
        auto *code = barcode ? qobject_cast<ComBarCodeModule *>(barcode->module()) : nullptr;
        if (!code || !code->addPart(ComBarCodePart::TextType))
            return nullptr;
        qobject_cast<ComBarCodeTextPart *>(code->parts().at(0))->setText(QStringLiteral("4711"));
        code->generate();
        barcode->updatePixmap(false);
        barcodePanel->setEditModule(nullptr);
        barcodePanel->setEditModule(barcode);
        return barcode;
    };
    auto *contents = barcodePanel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
    QVERIFY(contents);
    for (int item = 1; item < contents->count(); ++item) {
        const auto openPart = [&, item](QWidget *) {
            if (!newBarcode())
                return;
            f.window->intterface_Handle(Page_BarCode);
            contents->setCurrentIndex(item);
            emit contents->activated(item);
        };
        // Each view of the part editor in turn.
        for (int view = 0; view < 3; ++view) {
            openPart(nullptr);
            QWidget *part = nullptr;
            for (QWidget *w : barcodePanel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (w->isVisible() && w->inherits("SetBarCodePartWidget"))
                    part = w;
            }
            auto *other = part ? part->findChild<IconPushButton *>(QStringLiteral("other_Button"),
                                                                   Qt::FindDirectChildrenOnly)
                               : nullptr;
            if (view > 0 && !other)
                break;
            for (int i = 0; i < view; ++i)
                other->click();
            walk.walkShown([&, openPart](QWidget *control) {
                openPart(control);
                for (int i = 0; control && other && i < 3 && !control->isVisible(); ++i)
                    other->click();
            });
            if (QTest::currentTestFailed())
                return;
        }
    }
    const auto openText = [&](QWidget *) {
        ParentEditModule *barcode = newBarcode();
        if (!barcode)
            return;
        const auto *code = qobject_cast<ComBarCodeModule *>(barcode->module());
        emit barcodePanel->showTextClicked(barcode, code->parts().at(0));
    };
    openText(nullptr);
    walk.walkShown(openText);
    if (QTest::currentTestFailed())
        return;

    const QByteArrayList left = walk.notWalked(editor);
    // Each on a line of its own: a long list would be cut in one message.
    for (const QByteArray &field : left)
        qWarning("not walked: %s", field.constData());
    QVERIFY2(left.isEmpty(), QByteArray::number(left.size()) + " fields not walked");
}

MARKHOST_TEST_MAIN(TestDayEditorNumbers)
#include "tst_dayeditornumbers.moc"
