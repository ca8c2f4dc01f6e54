#include "editor/SetBarCodeStWidget.h"

#include "message/ComParentModule.h"

SetBarCodeStWidget::SetBarCodeStWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow();
}

int SetBarCodeStWidget::panelType() const
{
    return ComParentModule::BarcodeTextType;
}
