#include "files/FilesAskDialog.h"

#include "widgets/IconPushButton.h"
#include "files/FetchTransfer.h"
#include "files/TransferDialogFrame.h"
#include "model/FileKinds.h"
#include "model/JsonText.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTreeWidget>

#include <limits>

namespace {

// The least width the list's column of names keeps, whatever the font.
constexpr int kLeastNameWidth = 120;

// A bound in the largest binary unit that holds it whole.
QString boundText(qint64 bytes)
{
    if (bytes > 0 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    if (bytes > 0 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    return QStringLiteral("%1 B").arg(bytes);
}

} // namespace

FilesAskDialog::FilesAskDialog(FetchTransfer *transfer, QWidget *parent)
    : QDialog(parent),
      m_transfer(transfer),
      m_bar(new QProgressBar(this)),
      m_label(new QLabel(this)),
      m_list(new QTreeWidget(this))
{
    m_list->setObjectName(QStringLiteral("fetched_List"));
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->header()->setStretchLastSection(true);
    m_button = TransferDialogFrame::setUpWithList(this, m_bar, m_label, m_list, tr("接收文件"), tr("取消"));
    // What became of a file shows whole, the longest reason too; the names
    // take the rest and give way in their middle.
    int resultWidth = 0;
    const QFontMetrics metrics = m_list->fontMetrics();
    for (const FetchedFile &longest :
         {FetchedFile {QString(), FetchedFile::Result::TooLarge, FileKinds::kMaxFontBytes},
          FetchedFile {QString(), FetchedFile::Result::NoAnswer, 0},
          FetchedFile {QString(), FetchedFile::Result::StoredDespiteSurplus, 0}}) {
        resultWidth = qMax(resultWidth, metrics.horizontalAdvance(resultText(longest)));
    }
    // Room for the cell's margins, and for the scroll bar once the list
    // scrolls.
    const int room = m_list->width() - 2 * m_list->frameWidth()
        - m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) - 4 * metrics.averageCharWidth();
    m_list->setColumnWidth(0, qMax(kLeastNameWidth, room - resultWidth));
    connect(m_button, &QPushButton::clicked, this, &FilesAskDialog::reject);

    connect(m_transfer, &FetchTransfer::fileStarted, this, &FilesAskDialog::showFile);
    connect(m_transfer, &FetchTransfer::received, this, &FilesAskDialog::showBytes);
    connect(m_transfer, &FetchTransfer::resultChanged, this, &FilesAskDialog::showResult);
    connect(m_transfer, &FetchTransfer::settled, this, [this] {
        showEnd();
        if (m_closing)
            QDialog::reject();
    });
    // Over a transfer that has begun: what it has told so far.
    for (int index : m_transfer->resultIndexes())
        showResult(index);
    showEnd();
}

void FilesAskDialog::reject()
{
    m_transfer->close();
    if (m_transfer->isSettled()) {
        QDialog::reject();
        return;
    }
    // A file still being put in place (or an older one put back) is done
    // with first: the caller reads the outcome as soon as exec() returns.
    m_closing = true;
    m_button->setEnabled(false);
}

QString FilesAskDialog::resultText(const FetchedFile &file)
{
    switch (file.result) {
    case FetchedFile::Result::Stored:
        return tr("已接收");
    case FetchedFile::Result::TooLarge:
        return file.bound > 0 ? tr("文件过大，未接收（上限%1）").arg(boundText(file.bound)) : tr("文件过大，未接收");
    case FetchedFile::Result::SizeMismatch:
        return tr("文件大小不符");
    case FetchedFile::Result::CannotStore:
        return tr("文件无法保存");
    case FetchedFile::Result::NoAnswer:
        return tr("喷码机无响应，未接收");
    case FetchedFile::Result::StoredDespiteSurplus:
        return tr("已接收，其后有多余数据");
    }
    return QString();
}

void FilesAskDialog::showFile(const QString &name, qint64 size)
{
    // Within the bound of its kind, far below 2 GiB: the bar counts bytes.
    static_assert(FileKinds::kMaxFontBytes <= std::numeric_limits<int>::max()
                      && FileKinds::kMaxReportBytes <= std::numeric_limits<int>::max()
                      && MaxJsonFileSize <= std::numeric_limits<int>::max(),
                  "a file within its bound fits the bar");
    m_bar->setMaximum(int(size));
    m_bar->setValue(0);
    m_label->setText(tr("接收文件中") + QLatin1Char(':') + name);
}

void FilesAskDialog::showBytes(qint64 bytes)
{
    m_bar->setValue(int(bytes));
}

void FilesAskDialog::showResult(int index)
{
    const FetchedFile file = m_transfer->result(index);
    // Rows stay, each changed where its file's fate did: the list does not
    // jump while the operator reads it.
    const auto known = m_rows.constFind(index);
    if (known != m_rows.cend()) {
        known.value()->setText(1, resultText(file));
    } else {
        auto *item = new QTreeWidgetItem(QStringList {file.name, resultText(file)});
        // The whole name, where the column shows its ends only.
        item->setToolTip(0, file.name);
        // In the order given: mostly after every row there is; a file put
        // in place after those refused after it goes among them.
        const auto after = m_rows.upperBound(index);
        if (after == m_rows.cend())
            m_list->addTopLevelItem(item);
        else
            m_list->insertTopLevelItem(m_list->indexOfTopLevelItem(after.value()), item);
        m_rows.insert(index, item);
    }
}

void FilesAskDialog::showEnd()
{
    // Told once every file it took is in its place (or back): the list
    // then names each one's fate.
    if (!m_transfer->isSettled())
        return;
    m_label->setText(endText());
    if (m_transfer->state() == FetchTransfer::State::Done)
        m_button->setText(tr("完成"));
}

QString FilesAskDialog::endText() const
{
    switch (m_transfer->state()) {
    case FetchTransfer::State::NoPrinter:
        return tr("未连接设备");
    case FetchTransfer::State::Stopped:
        switch (m_transfer->stopReason()) {
        case FetchTransfer::Stop::CannotConnect:
            return tr("无法连接喷码机");
        case FetchTransfer::Stop::ConnectionLost:
            return tr("连接已断开，传输未完成");
        case FetchTransfer::Stop::Bound:
            return tr("已达自动接收上限") + QLatin1Char('\n') + tr("其余文件未接收");
        case FetchTransfer::Stop::Closed:
        case FetchTransfer::Stop::None:
            break;
        }
        return tr("传输未完成");
    case FetchTransfer::State::Done:
        break;
    case FetchTransfer::State::Idle:
    case FetchTransfer::State::Connecting:
    case FetchTransfer::State::Running:
    case FetchTransfer::State::Finishing:
        return m_label->text();
    }
    const FetchOutcome outcome = m_transfer->outcome();
    if (outcome.stored.size() < outcome.results.size())
        return tr("接收结束，有文件未接收");
    return tr("所有文件接收完毕");
}
