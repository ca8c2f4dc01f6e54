#include "barcode_editors/DataFilePage.h"

#include "editor/EditMesg.h"
#include "message/ComBarCodePart.h"
#include "message/ComDatabase.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "model/FileKinds.h"
#include "model/SafeFileName.h"
#include "widgets/MWidget.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <limits>

namespace {

const QSize kControlSize(120, 30);

QLabel *caption(QWidget *page, const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(objectName);
    return label;
}

// What storing sets in the record beside the file, in the order it sets it.
struct RecordRows
{
    int end = 0;
    int start = 0;
    int current = 0;
    bool loop = false;
    int repeats = 0;
};

RecordRows rowsOf(const ComDatabase &db)
{
    return {db.endRow(), db.startRow(), db.currentRow(), db.isLoop(), db.repeats()};
}

void setRows(ComDatabase *db, const RecordRows &rows)
{
    db->setEndRow(rows.end);
    db->setStartRow(rows.start);
    db->setCurrentRow(rows.current);
    db->setIsLoop(rows.loop);
    db->setRepeats(rows.repeats);
}

// A row or repeat entry: whole numbers, every digit typed; one beyond an
// int is held at its end.
VirLineEdit *rowEntry(QWidget *page, const QString &objectName, const QString &initial)
{
    auto *edit = new VirLineEdit(page, 2);
    edit->setObjectName(objectName);
    edit->setFixedSize(kControlSize);
    NumberEntry::whole(edit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        ->titled(QCoreApplication::translate("DataFilePage", "信息编辑"));
    edit->setText(initial);
    return edit;
}

QLabel *countLabel(QWidget *page, const QString &objectName)
{
    QLabel *label = caption(page, QStringLiteral("0"), objectName);
    label->setFixedSize(kControlSize);
    return label;
}

// The printer's data files that may be named in the file choice, in the
// order received.
QStringList plainDataFileNames(const DevParam &hub)
{
    QStringList names;
    for (const QString &name : hub.fileList()->dataFileNames()) {
        if (isPlainFileName(name))
            names.append(name);
    }
    return names;
}

} // namespace

DataFilePage::DataFilePage(MWidget *page, QComboBox *columnBox)
    : QObject(page)
    , m_page(page)
    , m_columnBox(columnBox)
    , m_fetchTimer(new QTimer(this))
{
    file_Label = caption(page, text("选择文件"), QStringLiteral("file_Label"));
    file_ComboBox = new QComboBox(page);
    file_ComboBox->setObjectName(QStringLiteral("file_ComboBox"));
    file_ComboBox->setFixedSize(240, 30);
    cRow_Label = caption(page, text("当前行"), QStringLiteral("cRow_Label"));
    cRow_LineEdit = rowEntry(page, QStringLiteral("cRow_LineEdit"), QStringLiteral("1"));
    totalRow_Label = caption(page, text("总行数"), QStringLiteral("totalRow_Label"));
    rowCount_Label = countLabel(page, QStringLiteral("rowCount_Label"));
    bRow_Label = caption(page, text("起始行"), QStringLiteral("bRow_Label"));
    bRow_LineEdit = rowEntry(page, QStringLiteral("bRow_LineEdit"), QStringLiteral("1"));
    reCount_Label = caption(page, text("重复次数"), QStringLiteral("reCount_Label"));
    reCount_LineEdit = rowEntry(page, QStringLiteral("reCount_LineEdit"), QStringLiteral("0"));
    totalColumn_Label = caption(page, text("总列数"), QStringLiteral("totalColumn_Label"));
    columnCount_Label = countLabel(page, QStringLiteral("columnCount_Label"));
    eRow_Label = caption(page, text("结束行"), QStringLiteral("eRow_Label"));
    eRow_LineEdit = rowEntry(page, QStringLiteral("eRow_LineEdit"), QStringLiteral("1"));
    rePrint_Label = caption(page, text("循环打印"), QStringLiteral("rePrint_Label"));
    rePrint_ComboBox = new QComboBox(page);
    rePrint_ComboBox->setObjectName(QStringLiteral("rePrint_ComboBox"));
    rePrint_ComboBox->setFixedSize(kControlSize);
    rePrint_ComboBox->addItems({text("否"), text("是")});

    m_fetchTimer->setSingleShot(true);
    m_fetchTimer->setTimerType(Qt::PreciseTimer);
    m_fetchTimer->setInterval(FetchDelayMs);
    connect(m_fetchTimer, &QTimer::timeout, this, &DataFilePage::fetchMissing);
}

void DataFilePage::place(QGridLayout *grid)
{
    grid->addWidget(file_Label, 1, 1);
    grid->addWidget(file_ComboBox, 1, 2, 1, 4);
    grid->addWidget(cRow_Label, 1, 7);
    grid->addWidget(cRow_LineEdit, 1, 8);
    grid->addWidget(totalRow_Label, 2, 1);
    grid->addWidget(rowCount_Label, 2, 2);
    grid->addWidget(bRow_Label, 2, 4);
    grid->addWidget(bRow_LineEdit, 2, 5);
    grid->addWidget(reCount_Label, 2, 7);
    grid->addWidget(reCount_LineEdit, 2, 8);
    grid->addWidget(totalColumn_Label, 3, 1);
    grid->addWidget(columnCount_Label, 3, 2);
    grid->addWidget(eRow_Label, 3, 4);
    grid->addWidget(eRow_LineEdit, 3, 5);
    grid->addWidget(rePrint_Label, 3, 7);
    grid->addWidget(rePrint_ComboBox, 3, 8);
}

QList<QWidget *> DataFilePage::widgets() const
{
    return {file_Label,        file_ComboBox,     cRow_Label,  cRow_LineEdit, totalRow_Label, rowCount_Label,
            bRow_Label,        bRow_LineEdit,     reCount_Label, reCount_LineEdit, totalColumn_Label,
            columnCount_Label, eRow_Label,        eRow_LineEdit, rePrint_Label, rePrint_ComboBox};
}

void DataFilePage::clear()
{
    cRow_LineEdit->setText(QStringLiteral("1"));
    bRow_LineEdit->setText(QStringLiteral("1"));
    eRow_LineEdit->setText(QStringLiteral("1"));
    rePrint_ComboBox->setCurrentIndex(0);
    rowCount_Label->setText(QStringLiteral("0"));
    columnCount_Label->setText(QStringLiteral("0"));
    reCount_LineEdit->setText(QStringLiteral("0"));
}

void DataFilePage::load(int column)
{
    // The local copies' folder, whether or not a printer is there to fetch
    // them from: the choice checks its files.
    QDir().mkpath(ComDatabase::dataDir());
    scheduleFetch();
    m_toldNotOpen = false;

    file_ComboBox->clear();
    m_columnBox->clear();
    const DevParam *hub = m_page->hub();
    if (!hub)
        return;
    const QStringList names = plainDataFileNames(*hub);
    const ComDatabase *db = hub->database();
    const QString fileName = db->fileName();
    if (!fileName.isEmpty() && names.contains(fileName)) {
        file_ComboBox->addItems(names);
        file_ComboBox->setCurrentIndex(names.indexOf(fileName));
        // A copy that fails the check counts as no rows and no columns.
        int rows = 0;
        int columns = 0;
        db->checkFile(fileName, &rows, &columns);
        cRow_LineEdit->setText(QString::number(db->currentRow() + 1));
        for (int i = 1; i <= columns; ++i)
            m_columnBox->addItem(QString::number(i));
        m_columnBox->setCurrentIndex(column < columns ? column : -1);
        bRow_LineEdit->setText(QString::number(db->startRow() + 1));
        eRow_LineEdit->setText(QString::number(db->endRow() + 1));
        reCount_LineEdit->setText(QString::number(db->repeats()));
        rePrint_ComboBox->setCurrentIndex(db->isLoop() ? 1 : 0);
        rowCount_Label->setText(QString::number(rows));
        columnCount_Label->setText(QString::number(columns));
    } else {
        file_ComboBox->addItem(QString());
        file_ComboBox->addItems(names);
        file_ComboBox->setCurrentIndex(0);
        rowCount_Label->setText(QStringLiteral("0"));
        columnCount_Label->setText(QStringLiteral("0"));
        cRow_LineEdit->setText(QStringLiteral("1"));
        bRow_LineEdit->setText(QStringLiteral("1"));
        eRow_LineEdit->setText(QStringLiteral("1"));
    }
}

DataFilePage::Choice DataFilePage::chooseFile()
{
    const DevParam *hub = m_page->hub();
    if (!hub)
        return Choice::Failed;
    ComDatabase *db = hub->database();
    const QString name = file_ComboBox->currentText();
    if (!name.isEmpty() && name == db->fileName()) {
        const int answer = MessageBox::question(m_page, text("信息编辑"), text("是否重新加载当前数据文件？"),
                                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Ok)
            return Choice::Kept;
    }
    int rows = 0;
    int columns = 0;
    QString refusal;
    const int result = db->checkFile(name, &rows, &columns, &refusal);
    if (result != ComDatabase::FileOk) {
        const int empty = file_ComboBox->findText(QString(), Qt::MatchExactly);
        if (empty >= 0)
            file_ComboBox->setCurrentIndex(empty);
        QString reason;
        switch (result) {
        case ComDatabase::NotAFile:
            reason = missingReason(*hub->fileList(), name);
            break;
        case ComDatabase::TooLarge:
            reason = text("文件过大");
            break;
        case ComDatabase::CannotOpen: // why, in words
        case ComDatabase::TextRefused:
            reason = refusal;
            break;
        default:
            reason = QString::number(result);
            break;
        }
        MessageBox::critical(m_page, text("信息编辑"), text("文件打开失败") + QLatin1Char(':') + reason,
                             QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
        return Choice::Failed;
    }
    rowCount_Label->setText(QString::number(rows));
    columnCount_Label->setText(QString::number(columns));
    m_toldNotOpen = false;
    return Choice::Chosen;
}

QString DataFilePage::missingReason(const DevFileList &list, const QString &name) const
{
    // A file the printer holds that the fetch left there for its size (and
    // said so then) is not fetched again on this connection.
    switch (list.sizeRefusal(name)) {
    case DevFileList::SizeRefusal::TooLarge:
        return text("%1 文件过大，未从喷码机接收（数据文件最多%2MB）")
            .arg(name)
            .arg(FileKinds::fetchBound(name, false) / (1024 * 1024));
    case DevFileList::SizeRefusal::SizeMismatch:
        return text("%1 文件大小不符，未从喷码机接收").arg(name);
    case DevFileList::SizeRefusal::None:
        break;
    }
    return text("文件空");
}

void DataFilePage::fitRowsToFile()
{
    DataFileRows::Entries e = entries();
    DataFileRows::fitToFile(e, DataFileRows::value(rowCount_Label->text()));
    showEntries(e);
}

void DataFilePage::fillColumns(int column)
{
    const int count = DataFileRows::value(columnCount_Label->text());
    m_columnBox->clear();
    for (int i = 1; i <= count; ++i)
        m_columnBox->addItem(QString::number(i));
    if (column < count)
        m_columnBox->setCurrentIndex(column);
}

bool DataFilePage::isFileOpen() const
{
    return !file_ComboBox->currentText().isEmpty();
}

bool DataFilePage::requireFileOpen()
{
    if (isFileOpen())
        return true;
    warn(text("数据库未打开"));
    return false;
}

bool DataFilePage::entryNeedsFile()
{
    if (isFileOpen())
        return true;
    // Every entry confirms as the focus leaves it, and the box itself moves
    // the focus: said once, not at every move.
    if (!m_toldNotOpen) {
        m_toldNotOpen = true;
        warn(text("数据库未打开"));
    }
    return false;
}

void DataFilePage::confirmCurrentRow()
{
    applyRowRule(&DataFileRows::confirmCurrent);
}

void DataFilePage::confirmStartRow()
{
    applyRowRule(&DataFileRows::confirmStart);
}

void DataFilePage::confirmEndRow()
{
    applyRowRule(&DataFileRows::confirmEnd);
}

void DataFilePage::confirmRepeats()
{
    if (!entryNeedsFile())
        return;
    reCount_LineEdit->setText(DataFileRows::confirmRepeats(reCount_LineEdit->text()));
}

void DataFilePage::confirmLoop()
{
    // The loop is stored with the rest.
    requireFileOpen();
}

bool DataFilePage::store()
{
    // Without a file the rows mean nothing: an empty name and rows beyond
    // its end would go to the printer.
    DevParam *hub = m_page->hub();
    if (!hub || !requireFileOpen())
        return false;
    ComDatabase *db = hub->database();
    // Put back when the open message cannot take the new file or rows. The
    // fields put back stay marked: the printer may be told the values it
    // has, but no value a page set and no request carried yet is lost.
    const QString fileBefore = db->fileName();
    const RecordRows before = rowsOf(*db);
    // The result is not reported: the record keeps the name either way, and
    // the counts shown stay.
    db->loadFile(file_ComboBox->currentText());
    QString end = eRow_LineEdit->text();
    QString start = bRow_LineEdit->text();
    QString current = cRow_LineEdit->text();
    QString repeats = reCount_LineEdit->text();
    setRows(db, {DataFileRows::storedRow(end), DataFileRows::storedRow(start), DataFileRows::storedRow(current),
                 rePrint_ComboBox->currentIndex() != 0, DataFileRows::storedRepeats(repeats)});
    // The barcodes of the open message encode the row's cells: a message
    // that they would make too large to draw would not open again.
    EditMesg *mesg = hub->editMesg();
    QString reason;
    if (mesg && !mesg->opensAgain(&reason)) {
        db->loadFile(fileBefore);
        setRows(db, before);
        warn(text("无法更新数据文件") + QLatin1Char('\n') + reason);
        return false;
    }
    eRow_LineEdit->setText(end);
    bRow_LineEdit->setText(start);
    cRow_LineEdit->setText(current);
    reCount_LineEdit->setText(repeats);
    // Every data-file element and part of the message shows the new file
    // or row, not only the one the page holds; the printer's echo of these
    // values is no change and redraws nothing. A part's human-readable text
    // takes the length of its new text, as a choice of its column gives it
    // (a row stepped while printing resizes nothing).
    if (EditMesg *mesg = hub->editMesg())
        mesg->fitPartTexts([](const ComBarCodePart &p) { return p.type() == ComBarCodePart::DatabaseType; });
    hub->updateDatabaseModule();
    return true;
}

bool DataFilePage::isFetchPending() const
{
    return m_fetchTimer->isActive();
}

QString DataFilePage::text(const char *source) const
{
    return QCoreApplication::translate(m_page->metaObject()->className(), source);
}

void DataFilePage::warn(const QString &message)
{
    MessageBox::warning(m_page, text("信息编辑"), message, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

DataFileRows::Entries DataFilePage::entries() const
{
    return {cRow_LineEdit->text(), bRow_LineEdit->text(), eRow_LineEdit->text(), rowCount_Label->text()};
}

void DataFilePage::showEntries(const DataFileRows::Entries &e)
{
    cRow_LineEdit->setText(e.current);
    bRow_LineEdit->setText(e.start);
    eRow_LineEdit->setText(e.end);
    rowCount_Label->setText(e.total);
}

void DataFilePage::applyRowRule(DataFileRows::Warning (*rule)(DataFileRows::Entries &))
{
    if (!entryNeedsFile())
        return;
    DataFileRows::Entries e = entries();
    const DataFileRows::Warning warning = rule(e);
    showEntries(e);
    warnFor(warning);
}

void DataFilePage::warnFor(DataFileRows::Warning warning)
{
    switch (warning) {
    case DataFileRows::Warning::None:
        break;
    case DataFileRows::Warning::CurrentBelowStart:
        warn(text("当前行不能小于起始行"));
        break;
    case DataFileRows::Warning::CurrentAboveEnd:
        warn(text("当前行不能大于结束行"));
        break;
    case DataFileRows::Warning::StartAboveEnd:
        warn(text("起始行不能大于结束行"));
        break;
    case DataFileRows::Warning::EndBelowStart:
        warn(text("结束行不能小于起始行."));
        break;
    case DataFileRows::Warning::EndAboveTotal:
        warn(text("结束行不能大于总行数."));
        break;
    }
}

void DataFilePage::scheduleFetch()
{
    // Each load of a page would otherwise fetch the same files once more.
    const DevParam *hub = m_page->hub();
    if (!hub || m_fetchTimer->isActive() || DevFileList::isFetchRunning())
        return;
    const DevFileList *list = hub->fileList();
    // None once the bound of this connection's fetches has stopped them, nor
    // for a file already refused for its size on this connection.
    if (list->isPrinterConnected() && !list->isAutomaticFetchBounded() && !list->dataFilesToFetch().isEmpty())
        m_fetchTimer->start();
}

void DataFilePage::fetchMissing()
{
    // The files may have come, or the link gone, in the meantime.
    const DevParam *hub = m_page->hub();
    if (!hub)
        return;
    DevFileList *list = hub->fileList();
    const QStringList missing = list->dataFilesToFetch();
    if (missing.isEmpty() || !list->isPrinterConnected())
        return;
    list->fetch(missing);
}
