#include "editor/SetTimeWidget.h"

#include "message/ComParentModule.h"

SetTimeWidget::SetTimeWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, true);
}

int SetTimeWidget::panelType() const
{
    return ComParentModule::TimeType;
}
