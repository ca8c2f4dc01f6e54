#include "barcode_editors/SetBarCodeWidget.h"

#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"

namespace {

// The part editors leave the panel's top row (the content list) in sight.
const QPoint kPartEditorPos(0, 40);

} // namespace

SetBarCodeWidget::SetBarCodeWidget(QWidget *parent)
    : StandInPage(Page_BarCode, QSize(800, 235), parent)
{
    textPartWidget = addHiddenPage<SetBarCodeTeWidget>(this, kPartEditorPos);
    timePartWidget = addHiddenPage<SetBarCodeTiWidget>(this, kPartEditorPos);
    numPartWidget = addHiddenPage<SetBarCodeNuWidget>(this, kPartEditorPos);
    randomPartWidget = addHiddenPage<SetBarCodeRdWidget>(this, kPartEditorPos);
    fieldPartWidget = addHiddenPage<SetBarCodeFdWidget>(this, kPartEditorPos);
    dataPartWidget = addHiddenPage<SetBarCodeVaWidget>(this, kPartEditorPos);
}
