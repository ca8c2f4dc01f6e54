#include "barcode_editors/SetDatabaseWidget.h"

#include "message/ComParentModule.h"

SetDatabaseWidget::SetDatabaseWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    layOutPositionEntries();
    createButtonRow();
}

int SetDatabaseWidget::panelType() const
{
    return ComParentModule::DatabaseType;
}
