#ifndef SERVICETABLES_H
#define SERVICETABLES_H

#include <QString>
#include <QTest>
#include <QWidget>

// The service pages' HTML tables as written out by hand, for tests that
// compare a table's text whole.
namespace ServiceTables {

// "<html>", the table tag and its column group.
inline QString head()
{
    return QStringLiteral("<html>"
                          " <table border=\"1\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"90%\">"
                          " <colgroup span=\"5\" align=\"center\"></colgroup> ");
}

inline QString rtlHead()
{
    return head().replace(QStringLiteral("<html>"), QStringLiteral("<html dir=rtl>"));
}

inline QString end()
{
    return QStringLiteral(" </table></html>");
}

inline QString row(const QString &a, const QString &b, const QString &c)
{
    return QStringLiteral(" <tr>  <td align=\"center\">%1</td>  <td align=\"center\">%2</td>"
                          "  <td align=\"center\">%3</td> </tr>")
        .arg(a, b, c);
}

} // namespace ServiceTables

// A tap on the middle of the widget.
inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

#endif // SERVICETABLES_H
