#ifndef NUMBEREDTABLE_H
#define NUMBEREDTABLE_H

#include <QStringList>

class MyTableWidget;
class QTableWidget;
class QWidget;

// The numbered table in which the device-parameter list pages (formats,
// common texts, number bases) show their lists. A table of R rows is filled
// down each column first: the item at list index k stands in row k mod R,
// column k div R, and reads k + 1, "." and its text ("1.yyyyMMdd"), and only
// such cells can be selected. Every other cell is empty and has no flags at
// all, so a click there selects nothing. Items beyond the table's last cell
// are not shown; the pages keep them in their lists all the same.
class NumberedTable
{
public:
    // Shapes a new table: both headers hidden and disabled, rows 32 pixels
    // high and columns columnWidth wide, neither resizable, no grid, no
    // editing, one cell selected at a time, focus on click, a selected cell
    // drawn in the panel grey with black text, and an empty item without
    // flags in every cell.
    static void setUp(QTableWidget *table, int columnWidth);
    // A new table of that shape, set up as above and named.
    static MyTableWidget *create(int rows, int columns, int columnWidth, const QString &objectName,
                                 QWidget *parent);
    // Rewrites every cell from texts as described above.
    static void fill(QTableWidget *table, const QStringList &texts);
    // Rows times columns: how many items the table shows, and how many a
    // page lets its list grow to by adding.
    static int capacity(const QTableWidget *table);
    // The list index shown in the cell: row + column x rows; -1 when the
    // row or the column is negative (no cell).
    static int indexAt(const QTableWidget *table, int row, int column);
    // The list index a deletion applies to: that of the current cell, or -1
    // when there is no current item, the current row or column is negative,
    // or the current item is not selected. The index may lie beyond the
    // list; the page checks that.
    static int currentIndex(const QTableWidget *table);
};

#endif // NUMBEREDTABLE_H
