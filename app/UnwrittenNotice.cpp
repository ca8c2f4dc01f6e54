#include "app/UnwrittenNotice.h"

#include "model/UnwrittenFiles.h"
#include "model/WaitingWrites.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {
// How often the notice looks again whether the box or dialog it waits for
// has closed.
constexpr int kNoticeWaitMs = 250;
} // namespace

UnwrittenNotice::UnwrittenNotice(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    UnwrittenFiles &files = UnwrittenFiles::instance();
    connect(&files, &UnwrittenFiles::fileFailing, this, &UnwrittenNotice::queue);
    if (files.hasUntold())
        queue();
    window->installEventFilter(this);
}

bool UnwrittenNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close && !closeAllowed()) {
        // A close event taken here is still accepted unless ignored.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool UnwrittenNotice::closeAllowed()
{
    // The saves the operator made that wait in memory only go with the
    // program: asked first, the window stays for them to be written.
    const QStringList unwritten = WaitingWrites::heldInMemoryOnly();
    if (unwritten.isEmpty())
        return true;
    const int answer =
        MessageBox::question(m_window, tr("保存设置"),
                             tr("以下信息文件的修改尚未写入，只暂存在内存中，关闭程序将丢失这些修改：\n%1\n"
                                "是否仍要关闭程序？")
                                 .arg(unwritten.join(QLatin1Char('\n'))),
                             QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    return answer == QDialogButtonBox::Ok;
}

void UnwrittenNotice::queue()
{
    if (m_due)
        return;
    m_due = true;
    QTimer::singleShot(0, this, &UnwrittenNotice::tell);
}

void UnwrittenNotice::tell()
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kNoticeWaitMs, this, &UnwrittenNotice::tell);
        return;
    }
    const QList<UnwrittenFiles::File> files = UnwrittenFiles::instance().takeUntold();
    if (!files.isEmpty()) {
        // Each file once, by its path under the working directory, with
        // the error in words; the box scrolls when they are many. What a
        // restart loses apart from what it does not: the failed save's box
        // says the same of the file.
        QStringList inMemory;
        QStringList stored;
        for (const UnwrittenFiles::File &file : files) {
            QString line = file.path + QStringLiteral("：") + file.reason;
            if (!file.retried)
                line += tr("（内容改变之前不再重新写入）");
            (file.stored ? stored : inMemory) << line;
        }
        QStringList parts;
        if (!inMemory.isEmpty()) {
            parts << tr("文件无法写入，内容只保存在内存中，程序会在下次机会时重新写入；"
                        "写入之前程序重新启动将丢失这些内容：\n%1")
                         .arg(inMemory.join(QLatin1Char('\n')));
        }
        if (!stored.isEmpty()) {
            parts << tr("文件无法写入，内容已另存，程序会在可以写入时自动写入；程序重新启动后仍会写入：\n%1")
                         .arg(stored.join(QLatin1Char('\n')));
        }
        MessageBox::warning(m_window, tr("保存设置"), parts.join(QLatin1Char('\n')), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
    }
    m_due = false;
    if (UnwrittenFiles::instance().hasUntold())
        queue();
}
