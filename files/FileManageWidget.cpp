#include "files/FileManageWidget.h"

#include "files/FilesOperatorWidget.h"
#include "app/Interface_enum.h"

FileManageWidget::FileManageWidget(QWidget *parent)
    : StandInPage(Page_FileManage, QSize(800, 422), parent)
{
    filesOperatorWidget = addHiddenPage<FilesOperatorWidget>(this, QPoint(0, 0));
}
