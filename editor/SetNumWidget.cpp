#include "editor/SetNumWidget.h"

#include "message/ComParentModule.h"

SetNumWidget::SetNumWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, true);
}

int SetNumWidget::panelType() const
{
    return ComParentModule::NumType;
}
