// The numbered table of the list pages and the composition of a format: the
// cell of each list item, which cells can be selected, the index a deletion
// applies to, and what "<<" and "添加" do to a composition.
#include "TestMain.h"

#include "devparam/FormatComposition.h"
#include "devparam/NumberedTable.h"
#include "message/ComDateTimeCode.h"

#include <QTableWidget>

namespace {

// Gives each text a distinct placeholder, "text 0", "text 1" and so on, so a cell's expected
// content can be told apart from its neighbours'; a count of 0 gives an empty list.
QStringList numberedTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("text %1").arg(i);
    return texts;
}

// A table shaped and filled as the pages do it, shown so that clicks and
// selections behave as on screen.
struct ShownTable
{
    // The window is made 100 px per column and 32 px per row plus a margin, so every cell is
    // visible and visualRect gives a point inside it for a click.
    ShownTable(int rows, int columns, const QStringList &texts)
        : table(rows, columns)
    {
        NumberedTable::setUp(&table, 100);
        NumberedTable::fill(&table, texts);
        table.resize(columns * 100 + 10, rows * 32 + 10);
        table.show();
    }

    // Clicks the cell's centre through the viewport, as a user would, so the table's own rules for
    // items and flags decide what becomes current and selected, instead of code setting it
    // directly.
    void click(int row, int column)
    {
        const QPoint centre = table.visualRect(table.model()->index(row, column)).center();
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, centre);
    }

    QTableWidget table;
};

} // namespace

// Registers Take with the meta-type system, which QTest::addColumn<Take> and QFETCH need to carry
// it through the data table.
Q_DECLARE_METATYPE(FormatComposition::Take)

class TestNumberedTable : public QObject
{
    Q_OBJECT
private slots:
    void fillsDownEachColumn_data();
    void fillsDownEachColumn();
    void refillEmptiesTheCellsLeft();
    void onlyFilledCellsTakeAClick();
    void indexAtNeedsARowAndAColumn_data();
    void indexAtNeedsARowAndAColumn();
    void currentIndexNeedsASelectedItem();
    void emptiedCellIsNoLongerSelected();

    void compositionShowsTokenNames();
    void removeLastLeavesAnEmptyCompositionEmpty();
    void takeIntoNeedsCodesAndRoom_data();
    void takeIntoNeedsCodesAndRoom();
};

// Items run down each column before moving right: with 9 rows, the tenth text (index 9) lands in
// row 0 of column 2. The 21-text and built-in rows have more texts than cells, and only the first
// rows × columns of them may appear.
void TestNumberedTable::fillsDownEachColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("texts");

    // Common texts: 9 x 2.
    QTest::newRow("9x2 empty") << 9 << 2 << QStringList();
    QTest::newRow("9x2 three") << 9 << 2 << QStringList {"Pro. date", "Exp. date", "Batch NO."};
    QTest::newRow("9x2 ten, one into column 2") << 9 << 2 << numberedTexts(10);
    QTest::newRow("9x2 full") << 9 << 2 << numberedTexts(18);
    QTest::newRow("9x2 more than fits") << 9 << 2 << numberedTexts(21);
    // Formats and bases: 5 x 3.
    QTest::newRow("5x3 one") << 5 << 3 << QStringList {"HEX"};
    QTest::newRow("5x3 seven") << 5 << 3 << numberedTexts(7);
    QTest::newRow("5x3 fourteen") << 5 << 3 << numberedTexts(14);
    QTest::newRow("5x3 built-in formats")
        << 5 << 3 << FormatComposition::texts(ComDateTimeCode::defaultFormats());
}

void TestNumberedTable::fillsDownEachColumn()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, texts);

    QTableWidget table(rows, columns);
    NumberedTable::setUp(&table, 250);
    NumberedTable::fill(&table, texts);

    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const QTableWidgetItem *item = table.item(row, column);
            QVERIFY(item);
            // The list index of a cell, e.g. 5 rows, row 2, column 1 gives 2 + 1 × 5 = 7, shown
            // with the number 8 because numbering starts at 1.
            const int k = row + column * rows;
            if (k < texts.size()) {
                QCOMPARE(item->text(), QString::number(k + 1) + "." + texts.at(k));
                // A filled cell carries exactly these two flags; an empty cell carries none, and
                // that is what keeps it from taking a selection in the shown-table tests.
                QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            } else {
                QCOMPARE(item->text(), QString());
                QCOMPARE(item->flags(), Qt::NoItemFlags);
            }
        }
    }
}

void TestNumberedTable::refillEmptiesTheCellsLeft()
{
    QTableWidget table(5, 3);
    NumberedTable::setUp(&table, 250);
    NumberedTable::fill(&table, FormatComposition::texts(ComDateTimeCode::defaultFormats()));
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("1.yyyyMMdd"));
    QCOMPARE(table.item(4, 2)->text(), QStringLiteral("15.hh:mm:ss"));

    // A shorter refill must clear text and flags of every cell past the new list, not only
    // overwrite the first ones; otherwise "15.hh:mm:ss" would stay visible and selectable.
    NumberedTable::fill(&table, {"a", "b"});
    QCOMPARE(table.item(1, 0)->text(), QStringLiteral("2.b"));
    QCOMPARE(table.item(2, 0)->text(), QString());
    QCOMPARE(table.item(2, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(table.item(4, 2)->text(), QString());
    QCOMPARE(table.item(4, 2)->flags(), Qt::NoItemFlags);
}

void TestNumberedTable::onlyFilledCellsTakeAClick()
{
    ShownTable shown(5, 3, numberedTexts(6));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.table, kPatienceMs));

    // Index 6: empty. (Taking the focus may make a cell current, but
    // selects none.)
    shown.click(1, 1);
    QVERIFY(shown.table.selectedItems().isEmpty());
    QCOMPARE(NumberedTable::currentIndex(&shown.table), -1);

    shown.click(0, 1); // index 5: the sixth text
    QCOMPARE(shown.table.currentRow(), 0);
    QCOMPARE(shown.table.currentColumn(), 1);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), 5);

    // A second selection replaces the first.
    shown.click(3, 0);
    // Only one item is selected at a time, so the index reported is always the latest click's.
    QCOMPARE(shown.table.selectedItems().size(), 1);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), 3);
}

void TestNumberedTable::indexAtNeedsARowAndAColumn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("index");

    // Each row checks row + column × rows with the table's own row count, e.g. 9 rows, row 8,
    // column 1 gives 8 + 9 = 17.
    QTest::newRow("5 rows, first cell") << 5 << 0 << 0 << 0;
    QTest::newRow("5 rows, third of column 2") << 5 << 2 << 1 << 7;
    QTest::newRow("5 rows, last cell") << 5 << 4 << 2 << 14;
    QTest::newRow("9 rows, last cell") << 9 << 8 << 1 << 17;
    QTest::newRow("9 rows, first of column 2") << 9 << 0 << 1 << 9;
    QTest::newRow("no cell") << 5 << -1 << -1 << -1;
    // row + column x rows would be 4 and 9: a negative part still means no cell.
    QTest::newRow("negative row") << 5 << -1 << 1 << -1;
    QTest::newRow("negative column") << 9 << 0 << -1 << -1;
}

void TestNumberedTable::indexAtNeedsARowAndAColumn()
{
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, index);

    // The expected index depends only on the row count; the column count stays 3 and no items are
    // needed.
    QTableWidget table(rows, 3);
    QCOMPARE(NumberedTable::indexAt(&table, row, column), index);
}

// currentIndex counts a cell only when it is both current and selected; either one alone gives -1.
void TestNumberedTable::currentIndexNeedsASelectedItem()
{
    ShownTable shown(5, 3, numberedTexts(9));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.table, kPatienceMs));

    // No current item.
    QCOMPARE(NumberedTable::currentIndex(&shown.table), -1);

    shown.click(2, 1);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), 7);

    // The cell stays current, but nothing is selected any more.
    shown.table.clearSelection();
    QVERIFY(shown.table.currentItem());
    QCOMPARE(NumberedTable::currentIndex(&shown.table), -1);

    // Leaving no cell current.
    shown.click(3, 0);
    // (-1, -1) leaves no current cell at all, which is the third way of having nothing to delete.
    shown.table.setCurrentCell(-1, -1);
    QCOMPARE(shown.table.currentItem(), nullptr);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), -1);
}

void TestNumberedTable::emptiedCellIsNoLongerSelected()
{
    ShownTable shown(9, 2, numberedTexts(3));
    QVERIFY(QTest::qWaitForWindowExposed(&shown.table, kPatienceMs));
    shown.click(2, 0);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), 2);

    // The list shrinks under the selection: the cell stays current but,
    // without flags, no longer counts as selected, so no index past the
    // list reaches a deletion.
    NumberedTable::fill(&shown.table, numberedTexts(1));
    QCOMPARE(shown.table.currentRow(), 2);
    QCOMPARE(NumberedTable::currentIndex(&shown.table), -1);
}

void TestNumberedTable::compositionShowsTokenNames()
{
    FormatComposition composition;
    QCOMPARE(composition.text(), QString());
    // Tokens and separators go into one code list: tokens as their enum values, separators as
    // their character codes, so '/' appears as 47 in the expected list.
    for (int code : {int(ComDateTimeCode::Year), int('/'), int(ComDateTimeCode::Month), int('/'),
                     int(ComDateTimeCode::Day)})
        composition.append(code);
    QCOMPARE(composition.text(), QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(composition.codes(), (QList<int> {0, 47, 2, 47, 4}));
}

void TestNumberedTable::removeLastLeavesAnEmptyCompositionEmpty()
{
    FormatComposition composition;
    // Removing from an empty composition must leave it empty rather than fail.
    composition.removeLast();
    QVERIFY(composition.isEmpty());

    composition.append(ComDateTimeCode::Year);
    composition.append('/');
    composition.removeLast();
    QCOMPARE(composition.codes(), QList<int> {ComDateTimeCode::Year});
    QCOMPARE(composition.text(), QStringLiteral("yyyy"));
}

void TestNumberedTable::takeIntoNeedsCodesAndRoom_data()
{
    using Take = FormatComposition::Take;
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<int>("listSize");
    QTest::addColumn<Take>("take");

    const QList<int> hhmm {ComDateTimeCode::Hour, ':', ComDateTimeCode::Minute};
    // With a limit of 15, 14 formats still leave one place; 15 or more, including the 19 built in,
    // are full. An empty composition gives Nothing even on a full list, so the emptiness check
    // comes before the room check; separators alone are enough to join.
    QTest::newRow("empty list") << hhmm << 0 << Take::Joined;
    QTest::newRow("one place left") << hhmm << 14 << Take::Joined;
    QTest::newRow("full") << hhmm << 15 << Take::ListFull;
    QTest::newRow("longer than the table") << hhmm << 19 << Take::ListFull;
    QTest::newRow("nothing composed") << QList<int>() << 3 << Take::Nothing;
    QTest::newRow("nothing composed, full") << QList<int>() << 15 << Take::Nothing;
    QTest::newRow("separators only") << QList<int> {'-', '-'} << 3 << Take::Joined;
}

void TestNumberedTable::takeIntoNeedsCodesAndRoom()
{
    using Take = FormatComposition::Take;
    QFETCH(QList<int>, codes);
    QFETCH(int, listSize);
    QFETCH(Take, take);

    QList<QList<int>> formats;
    for (int i = 0; i < listSize; ++i)
        formats << QList<int> {ComDateTimeCode::Year, i % 10 + '0'};
    const QList<QList<int>> before = formats;
    FormatComposition composition;
    for (int code : codes)
        composition.append(code);

    // 15 is the limit the pages use, one per table cell.
    QCOMPARE(composition.takeInto(formats, 15), take);
    const bool joined = take == Take::Joined;
    // Existing formats keep their order and content; a joined composition only ever goes at the
    // end.
    QCOMPARE(formats.mid(0, listSize), before);
    QCOMPARE(formats.size(), listSize + (joined ? 1 : 0));
    if (joined)
        QCOMPARE(formats.last(), codes);
    // Emptied when it joined; kept, for a later try, when the list was full.
    QCOMPARE(composition.codes(), joined ? QList<int>() : codes);
}

MARKHOST_TEST_MAIN(TestNumberedTable)
#include "tst_numberedtable.moc"
