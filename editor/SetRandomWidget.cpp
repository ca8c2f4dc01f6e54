#include "editor/SetRandomWidget.h"

#include "message/ComParentModule.h"

SetRandomWidget::SetRandomWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, true);
}

int SetRandomWidget::panelType() const
{
    return ComParentModule::RandomType;
}
