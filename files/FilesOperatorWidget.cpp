#include "files/FilesOperatorWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "files/FetchTransfer.h"
#include "files/FileListing.h"
#include "files/FilePickerDialog.h"
#include "files/FilesAskDialog.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"
#include "message/ComMesg.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/WorkPaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kKindCount = 5;
constexpr int kMessageKind = 0;
constexpr int kFontKind = 2;
constexpr int kDataKind = 3;
constexpr int kReportKind = 4;
constexpr int kFirstKindPage = 210; // the page number of kind 0; the others follow
constexpr int kSummaryPage = 201;
constexpr int kCheckColumn = 3;

// The largest file the printer takes in one send: 50 MiB.
constexpr qint64 kMaxSendBytes = 52428800;

// The buttons a kind shows beside return and delete.
enum KindButton { NoButton = 0, SendButton = 1, FetchButton = 2, SelectButton = 4 };

// What each kind shows: its title, its buttons, and the printer's list it
// lists (none: the message folder on the PC). The picture kind lists the
// printer's pictures under a title that speaks of the host, as it always has.
struct KindRow
{
    const char *title;
    int buttons; // KindButton values or'ed
    QList<FileEntry> (DevFileList::*list)() const;
};

const KindRow kKinds[kKindCount] = {
    {QT_TRANSLATE_NOOP("FilesOperatorWidget", "上位机信息文件列表"), SelectButton, nullptr},
    {QT_TRANSLATE_NOOP("FilesOperatorWidget", "上位机图案文件列表"), NoButton, &DevFileList::pictureList},
    {QT_TRANSLATE_NOOP("FilesOperatorWidget", "喷码机字库文件列表"), SendButton, &DevFileList::fontList},
    {QT_TRANSLATE_NOOP("FilesOperatorWidget", "喷码机数据库文件列表"), SendButton | FetchButton, &DevFileList::dataList},
    {QT_TRANSLATE_NOOP("FilesOperatorWidget", "喷码机报表文件列表"), FetchButton, &DevFileList::reportList},
};

QString pageNumber(int number)
{
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

// A working-directory folder as the file choice starts in it: "./userdata/fonts".
QString startFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    return QDir::isRelativePath(clean) ? QStringLiteral("./") + clean : clean;
}

QStringList chooseWithDialog(QWidget *parent, const QString &caption, const QString &directory,
                             const QString &filter)
{
    return FilePickerDialog::openFileNames(parent, caption, directory, filter);
}

QCheckBox *checkBoxAt(const QTableWidget *table, int row)
{
    return qobject_cast<QCheckBox *>(table->cellWidget(row, kCheckColumn));
}

} // namespace

FilesOperatorWidget::FilesOperatorWidget(QWidget *parent)
    : QWidget(parent)
    , m_chooseFiles(chooseWithDialog)
{
    setFocusPolicy(Qt::ClickFocus);
    PageFrame::fillBackground(this, QColor(204, 204, 204));
    setFixedSize(800, 422);

    title_Label = new QLabel(this);
    title_Label->setObjectName(QStringLiteral("title_Label"));
    title_Label->setAlignment(Qt::AlignHCenter);

    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical {width: 30px;}"));
    tableWidget->setColumnCount(4);
    tableWidget->setHorizontalHeaderLabels({tr("文件列表"), tr("修改时间"), tr("文件大小"), tr("选中")});
    QHeaderView *header = tableWidget->horizontalHeader();
    header->setStretchLastSection(true);
    header->setDefaultSectionSize(150);
    header->resizeSection(0, 220);
    header->resizeSection(1, 220);
    tableWidget->verticalHeader()->hide();
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(tableWidget, &QTableWidget::cellClicked, this, &FilesOperatorWidget::tableViewClick);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 60);
    layout->addWidget(title_Label);
    layout->addWidget(tableWidget);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    delete_Button = PageFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    import_Button = PageFrame::addButton(this, tr("发送\n文件"), QStringLiteral("import_Button"));
    export_Button = PageFrame::addButton(this, tr("请求\n文件"), QStringLiteral("export_Button"));
    select_Button = PageFrame::addButton(this, tr("选择文件"), QStringLiteral("select_Button"));
    PageFrame::placeButtonRow({return_Button, delete_Button, import_Button, export_Button}, 417, 2);
    // Select takes the send button's place: the two are never shown together.
    PageFrame::placeButtonRow({return_Button, delete_Button, select_Button}, 417, 2);

    connect(return_Button, &IconPushButton::clicked, this, &FilesOperatorWidget::return_Button_Clicked);
    connect(delete_Button, &IconPushButton::clicked, this, &FilesOperatorWidget::delete_Button_Clicked);
    connect(import_Button, &IconPushButton::clicked, this, &FilesOperatorWidget::import_Button_Clicked);
    connect(export_Button, &IconPushButton::clicked, this, &FilesOperatorWidget::export_Button_Clicked);
    connect(select_Button, &IconPushButton::clicked, this, &FilesOperatorWidget::select_Button_Clicked);

    updateTable(kFontKind);
}

void FilesOperatorWidget::setTransferPort(quint16 port)
{
    m_transferPort = port;
}

void FilesOperatorWidget::setFetchTiming(const FetchTiming &timing)
{
    m_fetchTiming = timing;
}

void FilesOperatorWidget::setFileChooser(FileChooser chooser)
{
    m_chooseFiles = chooser ? std::move(chooser) : FileChooser(chooseWithDialog);
}

void FilesOperatorWidget::updateTable(int kind)
{
    if (kind < 0 || kind >= kKindCount)
        return;
    m_kind = kind;
    const KindRow &row = kKinds[kind];
    return_Button->show();
    delete_Button->show();
    import_Button->setVisible(row.buttons & SendButton);
    export_Button->setVisible(row.buttons & FetchButton);
    select_Button->setVisible(row.buttons & SelectButton);
    title_Label->setText(tr(row.title));
    if (kind == kMessageKind)
        m_localDir = ComMesg::mesgDir();
    emit widgetMenuID(pageNumber(kFirstKindPage + kind));
    if (row.list)
        fillFromList(m_hub ? (m_hub->fileList()->*row.list)() : QList<FileEntry>());
    else
        fillFromDirectory();
}

void FilesOperatorWidget::fillFromList(const QList<FileEntry> &list)
{
    tableWidget->setRowCount(0);
    tableWidget->setRowCount(list.size());
    for (int row = 0; row < list.size(); ++row) {
        tableWidget->setItem(row, 0, new QTableWidgetItem(list.at(row).name));
        tableWidget->setItem(row, 2, new QTableWidgetItem(FileListing::printerSizeText(list.at(row).size)));
        setRowCheckBox(row);
    }
}

void FilesOperatorWidget::fillFromDirectory()
{
    tableWidget->setRowCount(0);
    const QFileInfoList files = FileListing::localFiles(m_localDir);
    tableWidget->setRowCount(files.size());
    for (int row = 0; row < files.size(); ++row) {
        const QFileInfo &file = files.at(row);
        tableWidget->setItem(row, 0, new QTableWidgetItem(file.fileName()));
        tableWidget->setItem(row, 1, new QTableWidgetItem(FileListing::localTimeText(file)));
        tableWidget->setItem(row, 2, new QTableWidgetItem(FileListing::localSizeText(file.size())));
        setRowCheckBox(row);
    }
}

void FilesOperatorWidget::setRowCheckBox(int row)
{
    // The table takes the check box over and deletes it with the row.
    tableWidget->setCellWidget(row, kCheckColumn, new QCheckBox());
}

QStringList FilesOperatorWidget::tickedNames() const
{
    QStringList names;
    for (int row = 0; row < tableWidget->rowCount(); ++row) {
        const QCheckBox *box = checkBoxAt(tableWidget, row);
        const QTableWidgetItem *item = tableWidget->item(row, 0);
        if (box && box->checkState() == Qt::Checked && item)
            names << item->data(Qt::DisplayRole).toString();
    }
    return names;
}

void FilesOperatorWidget::setHub(DevParam *hub)
{
    m_hub = hub;
}

void FilesOperatorWidget::updateFontsTable()
{
    if (!m_hub)
        return;
    const DevFileList *files = m_hub->fileList();
    if (m_kind == kFontKind)
        fillFromList(files->fontList());
    else if (m_kind == kDataKind)
        fillFromList(files->dataList());
}

void FilesOperatorWidget::return_Button_Clicked()
{
    hide();
    emit widgetMenuID(pageNumber(kSummaryPage));
}

void FilesOperatorWidget::delete_Button_Clicked()
{
    const QStringList names = tickedNames();
    if (names.isEmpty())
        return;
    if (m_kind != kMessageKind) {
        // Goes to the printer with the next request; the table changes when
        // the printer reports its new list. Without the link the request
        // would be forgotten unsent at the next connect: refused.
        if (!emit isConnectHost()) {
            MessageBox::warning(this, tr("删除"), tr("未连接设备"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return;
        }
        if (m_hub)
            m_hub->fileList()->setDeleteEvent(names);
        return;
    }
    // A file that is gone or cannot be removed simply stays out of or in the
    // rebuilt table.
    for (const QString &name : names) {
        const QString path = m_localDir + QLatin1Char('/') + name;
        if (QFile::exists(path))
            QFile::remove(path);
    }
    updateTable(kMessageKind);
}

void FilesOperatorWidget::import_Button_Clicked()
{
    QString directory;
    QString filter;
    if (m_kind == kFontKind) {
        directory = startFolder(WorkPaths::current().fontDir);
        filter = tr("字体文件") + QStringLiteral("(*.ttf *.ttc *.otf *.pfb *.pfm *.pfa *.bdf)");
    } else if (m_kind == kDataKind) {
        directory = startFolder(WorkPaths::current().dataFileDir);
        filter = tr("数据库文件") + QStringLiteral("(*.txt *.csv *.xlsx)");
    } else {
        return;
    }
    // Refused before the picker: nothing the operator picks could go out.
    if (!confirmConnected())
        return;
    const QStringList paths = m_chooseFiles(this, tr("Select a file"), directory, filter);
    if (paths.isEmpty())
        return;
    // The first file over the limit stops the send before anything goes out.
    for (const QString &path : paths) {
        if (QFile(path).size() > kMaxSendBytes) {
            MessageBox::warning(this, tr("发送文件"), tr("文件不能大于50M") + QStringLiteral(":\n") + path,
                                QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return;
        }
    }
    // The link may have gone while the picker was open.
    if (!confirmConnected())
        return;
    SendTransfer transfer(CommUI::hostIp(), paths, m_transferPort);
    FilesSendingDialog dialog(&transfer);
    transfer.start();
    dialog.exec();
}

bool FilesOperatorWidget::confirmConnected()
{
    if (emit isConnectHost())
        return true;
    LinkCheck::refuse(this, title_Label->text());
    return false;
}

void FilesOperatorWidget::export_Button_Clicked()
{
    if (m_kind != kDataKind && m_kind != kReportKind)
        return;
    const QStringList names = tickedNames();
    if (names.isEmpty())
        return;
    // Without a link the fetch gets no address and its dialog says so.
    FetchTransfer transfer(CommUI::hostIp(), names, m_kind == kReportKind, m_transferPort, m_fetchTiming);
    // A file listed larger than a fetch stores of its kind is not asked for,
    // one announced larger than listed not taken.
    const KindRow &row = kKinds[m_kind];
    transfer.setListedSizes(m_hub ? (m_hub->fileList()->*row.list)() : QList<FileEntry>());
    // The link going down while it runs ends the transfer.
    transfer.setLinkUp(emit isConnectHost());
    connect(this, &FilesOperatorWidget::printerLinkStateChanged, &transfer, &FetchTransfer::linkStateChanged);
    FilesAskDialog dialog(&transfer);
    transfer.start();
    dialog.exec();
    // Reports go elsewhere.
    const QStringList stored = transfer.outcome().stored;
    if (m_kind == kDataKind && !stored.isEmpty())
        emit dataFilesFetched(stored);
    // The operator asks for files: the automatic fetch, stopped once its
    // last dialog closed, goes on with the printer's next report.
    if (m_hub)
        m_hub->fileList()->resumeAutomaticFetch();
}

void FilesOperatorWidget::select_Button_Clicked()
{
    const QStringList names = tickedNames();
    if (names.size() == 1) {
        emit selectFileName(names.first());
        return;
    }
    const QString text = names.isEmpty() ? tr("文件没有选择，请选择一个文件") : tr("文件选择过多，只选择一个文件");
    MessageBox::warning(this, tr("文件选择"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void FilesOperatorWidget::tableViewClick(int row, int column)
{
    Q_UNUSED(column)
    if (QCheckBox *box = checkBoxAt(tableWidget, row))
        box->setChecked(box->checkState() != Qt::Checked);
}
