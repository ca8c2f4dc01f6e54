#include "editor/SetPictureWidget.h"

#include "message/ComParentModule.h"

SetPictureWidget::SetPictureWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow({}, true);
}

int SetPictureWidget::panelType() const
{
    return ComParentModule::PictureType;
}
