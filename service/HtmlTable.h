#ifndef HTMLTABLE_H
#define HTMLTABLE_H

#include <QString>
#include <QStringList>
#include <Qt>

// The pieces of the bordered, centred HTML tables of the service pages (the
// event history and the accounts), written exactly as those pages have
// always written them. With a right-to-left layout the document says so and
// every row lists its cells the other way round, so the first column still
// stands at the reading start.
//
// Cell texts are inserted as they stand (QString::arg), not escaped.
namespace HtmlTable {

// "<html>" (or "<html dir=rtl>"), the table tag and its column group.
QString begin(Qt::LayoutDirection direction);

// " <tr>" and one "  <th>text</th>" per text. The row is left open: the
// caller closes it or not.
QString headerCells(const QStringList &texts, Qt::LayoutDirection direction);

// " <tr>", one "  <td align=\"center\">text</td>" per text, " </tr>".
QString row(const QStringList &cells, Qt::LayoutDirection direction);

// " </tr>", for a header row that is closed.
QString endRow();

// " </table>" and "</html>".
QString end();

} // namespace HtmlTable

#endif // HTMLTABLE_H
