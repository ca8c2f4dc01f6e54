/*
 * Builds the random-number part's editor as three buttons laid in one row by the shared frame
 * helper, and nothing else. setPart, clearParam and setParam change nothing, so the barcode panel
 * can drive it like the other part editors.
 */
#include "barcode_editors/SetBarCodeRdWidget.h"

#include "barcode_editors/PartEditorFrame.h"
#include "widgets/IconPushButton.h"

SetBarCodeRdWidget::SetBarCodeRdWidget(QWidget *parent)
    : MWidget(parent)
{
    return_Button = PartEditorFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PartEditorFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = PartEditorFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    PartEditorFrame::placeButtonRow({return_Button, enter_Button, delete_Button});
}

void SetBarCodeRdWidget::setPart(ComBarCodeRandomPart *)
{
}

void SetBarCodeRdWidget::clearParam()
{
}

void SetBarCodeRdWidget::setParam()
{
    clearParam();
}
