/*
 * Builds the file management page: a rich-text summary label, a row of five kind buttons and a
 * FilesOperatorWidget laid at the page's origin over the summary. Each button calls showTable()
 * with its kind, which fills the table for that kind and shows it. setParam() rebuilds the summary
 * and hides the table again. Messages are counted in the PC's message folder, the other kinds in
 * the hub's file list, so the summary needs a hub; hubChanged() hands the hub to the table before
 * rebuilding.
 */
#include "files/FileManageWidget.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "files/FileListing.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComMesg.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/WorkPaths.h"

#include <QDir>
#include <QLabel>

FileManageWidget::FileManageWidget(QWidget *parent)
    : MWidget(parent)
{
    // The page frame hands back the label the summary is written into.
    summary_Label = PageFrame::buildPage(this);
    summary_Label->setObjectName(QStringLiteral("summary_Label"));
    // Black text on every label here and on the file table page.
    setStyleSheet(QStringLiteral("QLabel {color:rgb(") + QStringLiteral("0,0,0") + QStringLiteral(")}"));

    mesg_Button = PageFrame::addButton(this, tr("信息\n存储"), QStringLiteral("mesg_Button"));
    picture_Button = PageFrame::addButton(this, tr("图案\n存储"), QStringLiteral("picture_Button"));
    font_Button = PageFrame::addButton(this, tr("字体\n存储"), QStringLiteral("font_Button"));
    data_Button = PageFrame::addButton(this, tr("数据\n文件"), QStringLiteral("data_Button"));
    report_Button = PageFrame::addButton(this, tr("报表\n文件"), QStringLiteral("report_Button"));
    // The list's order is the order the buttons take in the row.
    PageFrame::placeButtonRow({mesg_Button, picture_Button, font_Button, data_Button, report_Button}, 417, 2);

    // Made after the buttons and placed at 0,0 so that, once shown, it covers the summary.
    filesOperatorWidget = new FilesOperatorWidget(this);
    filesOperatorWidget->move(0, 0);

    connect(mesg_Button, &IconPushButton::clicked, this, &FileManageWidget::mesg_Button_Clicked);
    connect(picture_Button, &IconPushButton::clicked, this, &FileManageWidget::picture_Button_Clicked);
    connect(font_Button, &IconPushButton::clicked, this, &FileManageWidget::font_Button_Clicked);
    connect(data_Button, &IconPushButton::clicked, this, &FileManageWidget::data_Button_Clicked);
    connect(report_Button, &IconPushButton::clicked, this, &FileManageWidget::report_Button_Clicked);

    // Where sent, fetched and saved files go. A folder that cannot be made
    // shows up later, as a missing file or an empty list.
    const WorkPaths &paths = WorkPaths::current();
    // mkpath also makes missing parent folders and succeeds on a folder that already exists, so
    // this runs harmlessly on every construction; the report folder is not among them.
    for (const QString &dir : {ComMesg::mesgDir(), paths.pictureDir, paths.fontDir,
                               paths.fontDir + QStringLiteral("/package"), paths.dataFileDir})
        QDir().mkpath(dir);

    // Without a hub yet, setParam() returns at once, leaving the label empty and the table page as
    // it is.
    setParam();
}

void FileManageWidget::hubChanged()
{
    // The table gets the new hub before setParam() hides it, so its next updateTable() reads the
    // new hub's list.
    filesOperatorWidget->setHub(hub());
    setParam();
}

void FileManageWidget::setParam()
{
    const DevParam *hub = this->hub();
    // No hub: both the summary and the table page are left untouched.
    if (!hub)
        return;
    const DevFileList *files = hub->fileList();
    const QStringList header {tr("文件类型"), tr("已存数量"), tr("文件格式")};
    // Only the count column is read each time: the kind names and the format texts are fixed.
    const QList<QStringList> rows {
        {tr("信息"), QString::number(FileListing::messageCount(ComMesg::mesgDir())), QStringLiteral("*.msg")},
        {tr("图案"), QString::number(files->pictureList().size()), QStringLiteral("*.bmp")},
        {tr("字体"), QString::number(files->fontList().size()),
         QStringLiteral("*.ttf/*.ttc/*.otf/*.pfb/*.pfm/*.pfa/*.bdf")},
        {tr("数据文件"), QString::number(files->dataList().size()), QStringLiteral("*.txt/*.csv/*.xlsx")},
        {tr("报表文件"), QString::number(files->reportList().size()), QStringLiteral("*.csv")},
    };
    // Set explicitly so the text is never taken as plain text by Qt's automatic detection.
    summary_Label->setTextFormat(Qt::RichText);
    summary_Label->setText(FileListing::summaryHtml(layoutDirection(), header, rows));
    filesOperatorWidget->hide();
}

void FileManageWidget::showTable(int kind)
{
    // Filled before it is shown, so the page never appears with another kind's rows.
    filesOperatorWidget->updateTable(kind);
    filesOperatorWidget->show();
}

void FileManageWidget::mesg_Button_Clicked()
{
    // Kinds run 0 to 4 in the buttons' order: messages, pictures, fonts, data files, reports.
    showTable(0);
}

void FileManageWidget::picture_Button_Clicked()
{
    showTable(1);
}

void FileManageWidget::font_Button_Clicked()
{
    showTable(2);
}

void FileManageWidget::data_Button_Clicked()
{
    showTable(3);
}

void FileManageWidget::report_Button_Clicked()
{
    showTable(4);
}
