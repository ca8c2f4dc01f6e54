#include "app/UnwrittenNotice.h"

#include "model/UnwrittenFiles.h"
#include "widgets/MessageBox.h"

#include <QApplication>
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
        // the error in words; the box scrolls when they are many.
        QStringList lines;
        for (const UnwrittenFiles::File &file : files) {
            QString line = file.path + QStringLiteral("：") + file.reason;
            if (!file.retried)
                line += tr("（内容改变之前不再重新写入）");
            lines << line;
        }
        MessageBox::warning(m_window, tr("保存设置"),
                            tr("文件无法写入，内容只保存在内存中，程序会在下次机会时重新写入；"
                               "写入之前程序重新启动将丢失这些内容：\n%1")
                                .arg(lines.join(QLatin1Char('\n'))),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    }
    m_due = false;
    if (UnwrittenFiles::instance().hasUntold())
        queue();
}
