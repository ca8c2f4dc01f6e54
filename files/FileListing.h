#ifndef FILELISTING_H
#define FILELISTING_H

#include <QDateTime>
#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <Qt>

// What the file pages read off a folder of the PC and how they write sizes
// and the summary table. Plain functions, so the texts can be checked
// without the pages.
namespace FileListing {

// The files directly in dir, whatever their extension: no folders, no
// hidden files, sorted by name ignoring case. A missing folder has none.
QFileInfoList localFiles(const QString &dir);

// The files directly in dir whose names match "*.msg" ignoring case (no
// folders, no hidden files); 0 for a missing folder.
int messageCount(const QString &dir);

// A local file's size: above 1048575 bytes "%.2f MB" of bytes / 1024 / 1024,
// else "%.2f KB" of bytes / 1024 ("0.00 KB", "1024.00 KB", "1.00 MB").
QString localSizeText(qint64 bytes);

// A printer file's size as the printer reports it, followed by "KB".
QString printerSizeText(qint64 size);

// The last change of a local file, local time, "yyyyMMdd hh:mm:ss".
QString localTimeText(const QFileInfo &file);
// A time as the file pages write it: timeText(file.lastModified()) is
// localTimeText(file).
QString timeText(const QDateTime &time);

// The summary table as rich text: the header cells, then one row of cells
// per entry of rows, each in reading order; for a right-to-left layout the
// document says so and every row (header included) lists its cells the
// other way round. Texts are inserted as they stand, not escaped: they are
// the program's own captions and numbers.
QString summaryHtml(Qt::LayoutDirection direction, const QStringList &header, const QList<QStringList> &rows);

} // namespace FileListing

#endif // FILELISTING_H
