/*
 * Builds the HTML of a service page table from fixed pieces. begin() opens the document and the
 * table, headerCells() and row() build rows through cells(), and end() closes both, so callers
 * join them in that order.
 */
#include "service/HtmlTable.h"

#include <algorithm>

namespace HtmlTable {

namespace {

// The list is taken by value, so reversing it leaves the caller's list as it was. Right-to-left
// turns {"A","B","C"} into {"C","B","A"}, which keeps the first column at the reading start.
QStringList inReadingOrder(QStringList texts, Qt::LayoutDirection direction)
{
    if (direction == Qt::RightToLeft)
        std::reverse(texts.begin(), texts.end());
    return texts;
}

QString cells(const QString &cell, const QStringList &texts, Qt::LayoutDirection direction)
{
    QString html;
    // Each text fills the one %1 of the cell template, so an empty list gives an empty string.
    for (const QString &text : inReadingOrder(texts, direction))
        html += cell.arg(text);
    return html;
}

} // namespace

QString begin(Qt::LayoutDirection direction)
{
    // No blank between the cellspacing and cellpadding attributes: the rich
    // text reader takes them either way, and the text stays as it always was.
    return QString(direction == Qt::RightToLeft ? QStringLiteral("<html dir=rtl>") : QStringLiteral("<html>"))
        + QStringLiteral(" <table border=\"1\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"90%\">")
        + QStringLiteral(" <colgroup span=\"5\" align=\"center\"></colgroup> ");
}

QString headerCells(const QStringList &texts, Qt::LayoutDirection direction)
{
    return QStringLiteral(" <tr>") + cells(QStringLiteral("  <th>%1</th>"), texts, direction);
}

QString row(const QStringList &texts, Qt::LayoutDirection direction)
{
    return QStringLiteral(" <tr>") + cells(QStringLiteral("  <td align=\"center\">%1</td>"), texts, direction)
        + endRow();
}

QString endRow()
{
    return QStringLiteral(" </tr>");
}

QString end()
{
    return QStringLiteral(" </table>") + QStringLiteral("</html>");
}

} // namespace HtmlTable
