/*
 * Lays out the flip pages: grid() installs a stretched grid on a page, and addRow() puts a caption
 * and a choice box, both owned by that page, into one row.
 */
#include "printparam/ChoiceRows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

QGridLayout *ChoiceRows::grid(QWidget *page, int rowCount)
{
    auto *grid = new QGridLayout(page);
    grid->setRowStretch(0, 1);
    // Rows 0 and rowCount + 1 stretch so the rows sit centred; for example, rowCount 2 stretches
    // rows 0 and 3.
    grid->setRowStretch(rowCount + 1, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(40, 0, 40, 60);
    grid->setSpacing(20);
    return grid;
}

ChoiceRows::Row ChoiceRows::addRow(QGridLayout *grid, int row, const QString &caption, const QString &name,
                                   const QStringList &entries)
{
    QWidget *page = grid->parentWidget();
    Row r;
    r.label = new QLabel(caption, page);
    r.label->setObjectName(name + QStringLiteral("_Label"));
    r.box = new QComboBox(page);
    r.box->setObjectName(name + QStringLiteral("_ComboBox"));
    r.box->setFixedWidth(120);
    r.box->addItems(entries);
    grid->addWidget(r.label, row, 1);
    grid->addWidget(r.box, row, 2);
    return r;
}
