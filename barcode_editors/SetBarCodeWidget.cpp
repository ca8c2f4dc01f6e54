#include "barcode_editors/SetBarCodeWidget.h"

#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "message/ComParentModule.h"
#include "app/ChildPage.h"

namespace {

// The part editors leave the panel's top row (the content list) in sight.
const QPoint kPartEditorPos(0, 40);

} // namespace

SetBarCodeWidget::SetBarCodeWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, true);

    textPartWidget = addHiddenPage<SetBarCodeTeWidget>(this, kPartEditorPos);
    timePartWidget = addHiddenPage<SetBarCodeTiWidget>(this, kPartEditorPos);
    numPartWidget = addHiddenPage<SetBarCodeNuWidget>(this, kPartEditorPos);
    randomPartWidget = addHiddenPage<SetBarCodeRdWidget>(this, kPartEditorPos);
    fieldPartWidget = addHiddenPage<SetBarCodeFdWidget>(this, kPartEditorPos);
    dataPartWidget = addHiddenPage<SetBarCodeVaWidget>(this, kPartEditorPos);
}

int SetBarCodeWidget::panelType() const
{
    return ComParentModule::BarCodeType;
}

void SetBarCodeWidget::updateContentList()
{
    // No part is selected in a fresh content row.
    textPartWidget->setPart(nullptr);
    randomPartWidget->setPart(nullptr);
    fieldPartWidget->setPart(nullptr);
}

void SetBarCodeWidget::formGS1TextBack_Clicked(ParentEditModule *module)
{
    Q_UNUSED(module)
}
