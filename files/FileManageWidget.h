#ifndef FILEMANAGEWIDGET_H
#define FILEMANAGEWIDGET_H

#include "app/StandInPage.h"

class FilesOperatorWidget;

// The file management page: a summary of the files on the PC and on the
// printer, with the file table page over it. A stand-in until the page is
// built: it holds the file table page, hidden.
class FileManageWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit FileManageWidget(QWidget *parent = nullptr);

    FilesOperatorWidget *filesOperatorWidget = nullptr;

private:
    Q_DISABLE_COPY(FileManageWidget)
};

#endif // FILEMANAGEWIDGET_H
