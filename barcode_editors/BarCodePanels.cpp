/*
 * Wires the barcode and data-file panels into an editor page: each becomes a hidden page at the
 * origin, takes its place in the stacking order, and goes into the page's fields and panel list.
 */
#include "barcode_editors/BarCodePanels.h"

#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/EditWidget.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetPictureWidget.h"
#include "widgets/ChildPage.h"

void BarCodePanels::addTo(EditWidget *editor)
{
    auto *barCode = addHiddenPage<SetBarCodeWidget>(editor, QPoint(0, 0));
    barCode->stackUnder(editor->pictureWidget);
    // The lambda asks the editor again on each call, so the panel always gets the current font
    // families.
    barCode->setFontFamilies([editor] { return EditWidget::fontFamilies(editor->hub()); });
    auto *database = addHiddenPage<SetDatabaseWidget>(editor, QPoint(0, 0));
    database->stackUnder(editor->fieldWidget);

    editor->barCodeWidget = barCode;
    editor->databaseWidget = database;
    editor->addPanel(barCode);
    editor->addPanel(database);
    QObject::connect(editor->barCodeStWidget, &SetBarCodeStWidget::fromGS1TextBack, barCode,
                     &SetBarCodeWidget::formGS1TextBack_Clicked);
}
