#include "editor/SetFieldWidget.h"

#include "message/ComParentModule.h"

SetFieldWidget::SetFieldWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, false);
}

int SetFieldWidget::panelType() const
{
    return ComParentModule::FieldType;
}
