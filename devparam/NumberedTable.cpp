/*
 * Shapes and fills the list tables of the device-parameter pages and maps their cells to list
 * indices. setUp() fixes the look and puts a flagless item in every cell, and fill() rewrites
 * texts and flags. capacity(), indexAt() and currentIndex() compute the same column-first
 * numbering from rows times columns that fill() writes.
 */
#include "devparam/NumberedTable.h"

#include "widgets/MyTableWidget.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

const int kRowHeight = 32;

// A selected cell keeps the panel's grey and shows its text in black.
const QString kSelectionStyle = QStringLiteral(
    "selection-background-color:rgb(240,240,240);                            "
    "selection-color:rgb(0,0,0);");

void hideHeader(QHeaderView *header, int sectionSize)
{
    header->setVisible(false);
    header->setEnabled(false);
    // Fixed mode together with the default size keeps every section at exactly the given size
    // while the header is hidden.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(sectionSize);
}

} // namespace

void NumberedTable::setUp(QTableWidget *table, int columnWidth)
{
    hideHeader(table->horizontalHeader(), columnWidth);
    hideHeader(table->verticalHeader(), kRowHeight);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::ClickFocus);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setStyleSheet(kSelectionStyle);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            auto *item = new QTableWidgetItem;
            // Without flags a cell is neither enabled nor selectable, so clicks before the first
            // fill() select nothing.
            item->setFlags(Qt::NoItemFlags);
            table->setItem(row, column, item);
        }
    }
}

MyTableWidget *NumberedTable::create(int rows, int columns, int columnWidth, const QString &objectName,
                                     QWidget *parent)
{
    auto *table = new MyTableWidget(rows, columns, parent);
    table->setObjectName(objectName);
    setUp(table, columnWidth);
    return table;
}

void NumberedTable::fill(QTableWidget *table, const QStringList &texts)
{
    const int rows = table->rowCount();
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *item = table->item(row, column);
            // A table whose items were not made by setUp() gets them here.
            if (!item) {
                item = new QTableWidgetItem;
                table->setItem(row, column, item);
            }
            // With 5 rows, row 2 of column 1 gives k = 7, so the cell reads "8." followed by the
            // eighth text.
            const int k = row + column * rows;
            if (k < texts.size()) {
                item->setText(QString::number(k + 1) + QLatin1Char('.') + texts.at(k));
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            } else {
                item->setText(QString());
                // Clearing the flags makes a cell that held a deleted item unselectable again.
                item->setFlags(Qt::NoItemFlags);
            }
        }
    }
}

int NumberedTable::capacity(const QTableWidget *table)
{
    return table->rowCount() * table->columnCount();
}

int NumberedTable::indexAt(const QTableWidget *table, int row, int column)
{
    if (row < 0 || column < 0)
        return -1;
    // With 5 rows, row 4 of column 2 gives 14, the last of 15 cells.
    return row + column * table->rowCount();
}

int NumberedTable::currentIndex(const QTableWidget *table)
{
    const QTableWidgetItem *item = table->currentItem();
    // A current item can remain after its selection has gone; only a selected one counts.
    if (!item || !item->isSelected())
        return -1;
    return indexAt(table, table->currentRow(), table->currentColumn());
}
