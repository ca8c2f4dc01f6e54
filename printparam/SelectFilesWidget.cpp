/*
 * Lets the user tick the message files of a print group in a four-column table, with a check box
 * widget in the last column. Clicking a row selects it, and clicking in the tick column also flips
 * that row's box. Confirming collects the ticked names by row and emits them only when there are
 * at least two, then hides the page. Returning only hides it.
 */
#include "printparam/SelectFilesWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "model/WorkPaths.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

SelectFilesWidget::SelectFilesWidget(QWidget *parent)
    : QWidget(parent)
{
    PageFrame::setUpPage(this);

    // The table starts with no rows; loadFileList adds them.
    fileTableWidget = new QTableWidget(0, ColumnCount, this);
    fileTableWidget->setObjectName(QStringLiteral("fileTableWidget"));
    fileTableWidget->setFixedSize(780, 360);
    fileTableWidget->move(10, 0);
    fileTableWidget->setHorizontalHeaderLabels({tr("文件列表"), tr("修改时间"), tr("文件大小"), tr("添加到编组")});
    // The size and tick columns take the 145-pixel default, and the last column stretches to fill
    // the fixed width.
    fileTableWidget->horizontalHeader()->setDefaultSectionSize(145);
    fileTableWidget->setColumnWidth(NameColumn, 230);
    fileTableWidget->setColumnWidth(TimeColumn, 230);
    fileTableWidget->horizontalHeader()->setStretchLastSection(true);
    setUpListTable(fileTableWidget);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});

    connect(fileTableWidget, &QTableWidget::cellClicked, this, &SelectFilesWidget::fileTableWidget_cellClicked);
    connect(return_Button, &IconPushButton::clicked, this, &SelectFilesWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &SelectFilesWidget::enter_Button_Clicked);
}

void SelectFilesWidget::setUpListTable(QTableWidget *table)
{
    table->verticalHeader()->setVisible(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setStyleSheet(QStringLiteral("QScrollBar:vertical {width: 30px;}"));
}

QString SelectFilesWidget::sizeText(qint64 bytes)
{
    // 0xFFFFF is one byte under 1 MiB. For example, 524288 bytes gives "512.00 KB".
    if (bytes > 0xFFFFF)
        return QString::asprintf("%.2f MB", double(bytes) / 1024 / 1024);
    return QString::asprintf("%.2f KB", double(bytes) / 1024);
}

void SelectFilesWidget::loadFileList(const QStringList &chosen)
{
    // Empties the table first, so rows and boxes from an earlier load do not remain.
    fileTableWidget->clearContents();
    fileTableWidget->setRowCount(0);
    const QDir folder(WorkPaths::current().mesgDir, QStringLiteral("*.msg"));
    if (!folder.exists())
        return;
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    fileTableWidget->setRowCount(files.size());
    for (int row = 0; row < files.size(); ++row) {
        const QFileInfo &file = files.at(row);
        fileTableWidget->setItem(row, NameColumn, new QTableWidgetItem(file.fileName()));
        fileTableWidget->setItem(
            row, TimeColumn, new QTableWidgetItem(file.lastModified().toString(QStringLiteral("yyyyMMdd hh:mm:ss"))));
        auto *size = new QTableWidgetItem(sizeText(file.size()));
        size->setTextAlignment(Qt::AlignCenter);
        fileTableWidget->setItem(row, SizeColumn, size);
        auto *tick = new QCheckBox(fileTableWidget);
        // A name in chosen with no matching file is dropped silently.
        tick->setChecked(chosen.contains(file.fileName(), Qt::CaseSensitive));
        fileTableWidget->setCellWidget(row, TickColumn, tick);
    }
}

void SelectFilesWidget::fileTableWidget_cellClicked(int row, int column)
{
    // Clicks in other columns only select the row.
    if (column != TickColumn)
        return;
    if (auto *tick = qobject_cast<QCheckBox *>(fileTableWidget->cellWidget(row, column)))
        tick->setChecked(!tick->isChecked());
}

void SelectFilesWidget::return_Button_Clicked()
{
    hide();
}

void SelectFilesWidget::enter_Button_Clicked()
{
    QStringList names;
    for (int row = 0; row < fileTableWidget->rowCount(); ++row) {
        // Rows with no box or no name are skipped.
        const auto *tick = qobject_cast<QCheckBox *>(fileTableWidget->cellWidget(row, TickColumn));
        const QTableWidgetItem *name = fileTableWidget->item(row, NameColumn);
        if (tick && name && tick->isChecked())
            names << name->text();
    }
    // With fewer than two names, a warning is shown, nothing is emitted and the page stays open.
    if (names.size() < 2) {
        MessageBox::warning(this, tr("打印模式"), tr("编组模式打印至少需要2个文件"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    emit selectListSignals(names);
    hide();
}
