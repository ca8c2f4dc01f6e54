/*
 * Reads a PC folder's files and message count through QDir, and writes sizes, times and the
 * summary table as the file pages show them. The helper cells() fills one row, turning the order
 * of its texts round for a right-to-left layout. summaryHtml() uses it once for the header and
 * once for each data row. No state is kept between calls.
 */
#include "files/FileListing.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace FileListing {

namespace {

// Sizes up to 1048575 bytes, one byte short of 1 MB, are written in KB.
constexpr qint64 kLargestKbSize = 0xFFFFF; // larger sizes are shown in MB

// texts is taken by value so it can be reversed without touching the caller's list; each text
// replaces the %1 of pattern in turn.
QString cells(const QString &pattern, QStringList texts, Qt::LayoutDirection direction)
{
    if (direction == Qt::RightToLeft)
        std::reverse(texts.begin(), texts.end());
    QString html;
    for (const QString &text : texts)
        html += pattern.arg(text);
    return html;
}

} // namespace

QFileInfoList localFiles(const QString &dir)
{
    // Without QDir::Hidden the listing leaves out hidden files; QDir::Files
    // leaves out folders, "." and "..".
    return QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

int messageCount(const QString &dir)
{
    // Name filters of a listing ignore case unless QDir::CaseSensitive is given.
    return QDir(dir).entryList({QStringLiteral("*.msg")}, QDir::Files | QDir::NoDotAndDotDot).size();
}

QString localSizeText(qint64 bytes)
{
    // 1048575 bytes gives "1024.00 KB", 1048576 gives "1.00 MB", 0 gives "0.00 KB".
    if (bytes > kLargestKbSize)
        return QString::asprintf("%.2f MB", double(bytes) / 1024 / 1024);
    return QString::asprintf("%.2f KB", double(bytes) / 1024);
}

QString printerSizeText(qint64 size)
{
    // No conversion: the printer's number as it stands, with no space before the unit.
    return QStringLiteral("%1KB").arg(size);
}

QString localTimeText(const QFileInfo &file)
{
    return timeText(file.lastModified());
}

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMdd hh:mm:ss"));
}

QString summaryHtml(Qt::LayoutDirection direction, const QStringList &header, const QList<QStringList> &rows)
{
    // The dir attribute only turns the document's direction; the cell order is turned separately
    // by cells().
    QString html = direction == Qt::RightToLeft ? QStringLiteral("<html dir=rtl>") : QStringLiteral("<html>");
    html += QStringLiteral(" <table border=\"1\" align=\"center\" cellspacing=\"0\" cellpadding=\"4\" width=\"90%\" "
                           "style=\"border-color:rgb(%1)\">")
                .arg(QStringLiteral("128,128,128"));
    html += QStringLiteral("<colgroup span=\"5\" align=\"center\"></colgroup> ");
    html += QStringLiteral(" <tr>") + cells(QStringLiteral("  <th>%1</th>"), header, direction)
        + QStringLiteral(" </tr>");
    // Rows are not padded to the header's width: each gets exactly the cells it lists.
    for (const QStringList &row : rows)
        html += QStringLiteral(" <tr>") + cells(QStringLiteral("  <td>%1</td>"), row, direction)
            + QStringLiteral(" </tr>");
    return html + QStringLiteral(" </table>") + QStringLiteral("</html>");
}

} // namespace FileListing
