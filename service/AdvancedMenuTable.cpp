/*
 * Builds the advanced menu's summary HTML by joining strings. advancedMenuTable wraps the single
 * row from advancedMenuRow in fixed table markup.
 */
#include "service/AdvancedMenuTable.h"

namespace {

QString cell(const QString &text)
{
    // arg puts the text in as it stands, so any markup in it goes into the document unchanged.
    return QStringLiteral("  <td>%1</td>").arg(text);
}

} // namespace

QString advancedMenuRow(Qt::LayoutDirection direction, const QString &caption, const QString &value)
{
    // Only RightToLeft swaps the cells; LeftToRight and LayoutDirectionAuto keep the caption
    // first.
    const bool rtl = direction == Qt::RightToLeft;
    return QStringLiteral(" <tr>") + cell(rtl ? value : caption) + cell(rtl ? caption : value)
        + QStringLiteral(" </tr>");
}

QString advancedMenuTable(Qt::LayoutDirection direction, const QString &caption, const QString &value)
{
    // The missing blank before cellpadding belongs to the fixed text; the
    // rich-text reader takes the attribute either way.
    return (direction == Qt::RightToLeft ? QStringLiteral("<html dir=rtl>") : QStringLiteral("<html>"))
        + QStringLiteral(" <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"50%\">")
        + QStringLiteral("<colgroup span=\"5\" align=\"center\"></colgroup> ")
        + advancedMenuRow(direction, caption, value)
        + QStringLiteral(" </table>")
        + QStringLiteral("</html>");
}
