#ifndef FILEMANAGEWIDGET_H
#define FILEMANAGEWIDGET_H

#include "app/MWidget.h"

class FilesOperatorWidget;
class IconPushButton;
class QLabel;

// The file management page: a summary of how many messages the PC holds and
// how many pictures, fonts, data files and reports the printer reports, with
// one button per kind that lays the file table page over the summary.
//
// It keeps the folders the files go to in existence (messages, pictures,
// fonts with their package folder, data files; reports are made when the
// first one is fetched).
class FileManageWidget : public MWidget
{
    Q_OBJECT
public:
    explicit FileManageWidget(QWidget *parent = nullptr);

    // Rebuilds the summary from the message folder and the printer's file
    // list as they are now, and uncovers it (the file table page is hidden).
    void setParam() override;

    IconPushButton *mesg_Button = nullptr;
    IconPushButton *picture_Button = nullptr;
    IconPushButton *font_Button = nullptr;
    IconPushButton *data_Button = nullptr;
    IconPushButton *report_Button = nullptr;
    FilesOperatorWidget *filesOperatorWidget = nullptr;
    QLabel *summary_Label = nullptr;

public slots:
    void mesg_Button_Clicked();
    void picture_Button_Clicked();
    void font_Button_Clicked();
    void data_Button_Clicked();
    void report_Button_Clicked();

protected:
    // Hands the hub on to the file table.
    void hubChanged() override;

private:
    void showTable(int kind);

    Q_DISABLE_COPY(FileManageWidget)
};

#endif // FILEMANAGEWIDGET_H
