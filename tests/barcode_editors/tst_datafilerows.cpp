// The rules of the data-file row entries: each confirmed entry's check and
// correction, the fit to a newly chosen file, and what storing takes.
#include "TestMain.h"

#include "barcode_editors/DataFileRows.h"

// Registers the warning enum as a metatype so that addColumn and QFETCH can carry it through the
// data tables.
Q_DECLARE_METATYPE(DataFileRows::Warning)

namespace {

using Warning = DataFileRows::Warning;

// Picks which of the three confirm functions a row runs, so one table covers the current, start
// and end entries alike.
enum class Check { Current, Start, End };

} // namespace

// Declared after the anonymous namespace closes because Q_DECLARE_METATYPE has to be used at
// global scope.
Q_DECLARE_METATYPE(Check)

class TestDataFileRows : public QObject
{
    Q_OBJECT
private slots:
    void confirm_data();
    void confirm();
    void repeats_data();
    void repeats();
    void fitToFile_data();
    void fitToFile();
    void stored_data();
    void stored();
};

void TestDataFileRows::confirm_data()
{
    QTest::addColumn<Check>("check");
    // current, start, end, total as typed; then as corrected.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("corrected");
    QTest::addColumn<Warning>("warning");

    // A current row inside the start-to-end range, or on the start itself, comes back untouched
    // with no warning.
    QTest::newRow("current inside") << Check::Current << QStringList {"4", "2", "9", "20"}
                                    << QStringList {"4", "2", "9", "20"} << Warning::None;
    QTest::newRow("current on the start") << Check::Current << QStringList {"2", "2", "9", "20"}
                                          << QStringList {"2", "2", "9", "20"} << Warning::None;
    // A current row below the start is raised to the start and reported. An empty current is
    // treated the same way, so a blank is read as lying below any start.
    QTest::newRow("current below the start") << Check::Current << QStringList {"1", "2", "9", "20"}
                                             << QStringList {"2", "2", "9", "20"} << Warning::CurrentBelowStart;
    QTest::newRow("current empty") << Check::Current << QStringList {"", "2", "9", "20"}
                                   << QStringList {"2", "2", "9", "20"} << Warning::CurrentBelowStart;
    // A current row above the end drops to the end, for example 10 becomes 9.
    QTest::newRow("current above the end") << Check::Current << QStringList {"10", "2", "9", "20"}
                                           << QStringList {"9", "2", "9", "20"} << Warning::CurrentAboveEnd;

    // The example: start 10 entered over end 5 with the current row 7.
    QTest::newRow("start above the end") << Check::Start << QStringList {"7", "10", "5", "20"}
                                         << QStringList {"5", "5", "5", "20"} << Warning::StartAboveEnd;
    // A start equal to the end is allowed, and nothing else moves.
    QTest::newRow("start on the end") << Check::Start << QStringList {"7", "5", "5", "20"}
                                      << QStringList {"7", "5", "5", "20"} << Warning::None;
    // A start below 1 is raised to 1 without a warning. The next row shows that a current of 0 is
    // left as it is, even though it is now below the start.
    QTest::newRow("start 0") << Check::Start << QStringList {"3", "0", "5", "20"}
                             << QStringList {"3", "1", "5", "20"} << Warning::None;
    QTest::newRow("start negative, current 0") << Check::Start << QStringList {"0", "-4", "5", "20"}
                                               << QStringList {"0", "1", "5", "20"} << Warning::None;
    // A start that passes the current row pulls the current up to the start (2 becomes 4) without
    // a warning. Only a start above the end warns.
    QTest::newRow("start passes the current") << Check::Start << QStringList {"2", "4", "5", "20"}
                                              << QStringList {"4", "4", "5", "20"} << Warning::None;

    // An end below the start is set to the start. The current row, 6, then lies above the new end
    // and is pulled down to 5.
    QTest::newRow("end below the start") << Check::End << QStringList {"6", "5", "3", "20"}
                                         << QStringList {"5", "5", "5", "20"} << Warning::EndBelowStart;
    // An end past the total is clamped to the total (21 becomes 20). The current row, 6, stays
    // where it is.
    QTest::newRow("end above the rows") << Check::End << QStringList {"6", "5", "21", "20"}
                                        << QStringList {"6", "5", "20", "20"} << Warning::EndAboveTotal;
    QTest::newRow("end on the rows") << Check::End << QStringList {"6", "5", "20", "20"}
                                     << QStringList {"6", "5", "20", "20"} << Warning::None;
    // An end below the current row pulls the current down to the end (9 becomes 7) with no
    // warning.
    QTest::newRow("end below the current") << Check::End << QStringList {"9", "5", "7", "20"}
                                           << QStringList {"7", "5", "7", "20"} << Warning::None;
    // Two corrections happen in one confirm. The end of 15 is clamped to the total of 12, and the
    // current row of 18 then follows it to 12. Only EndAboveTotal is reported.
    QTest::newRow("end above the rows, current between")
        << Check::End << QStringList {"18", "5", "15", "12"} << QStringList {"12", "5", "12", "12"}
        << Warning::EndAboveTotal;
}

void TestDataFileRows::confirm()
{
    QFETCH(Check, check);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, corrected);
    QFETCH(Warning, warning);

    // The confirm functions edit the entries in place and return the warning, so the test checks
    // both the result and the rewritten strings.
    DataFileRows::Entries e {typed.at(0), typed.at(1), typed.at(2), typed.at(3)};
    Warning got = Warning::None;
    switch (check) {
    case Check::Current:
        got = DataFileRows::confirmCurrent(e);
        break;
    case Check::Start:
        got = DataFileRows::confirmStart(e);
        break;
    case Check::End:
        got = DataFileRows::confirmEnd(e);
        break;
    }
    QCOMPARE(got, warning);
    // The extra parentheses stop the commas in the braced list from being split into separate
    // macro arguments.
    QCOMPARE((QStringList {e.current, e.start, e.end, e.total}), corrected);
}

void TestDataFileRows::repeats_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A repeat count that is negative or empty is shown as 0, and leading zeros are dropped, so
    // "007" is shown as "7".
    QTest::newRow("-3") << "-3" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("12") << "12" << "12";
    QTest::newRow("leading zero") << "007" << "7";
}

void TestDataFileRows::repeats()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(DataFileRows::confirmRepeats(typed), shown);
}

void TestDataFileRows::fitToFile_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("after");

    // fitToFile writes the row count into total and clamps end to it. A start beyond the new end
    // falls to 1, not to the end. A current beyond the end goes to the start, for example 14
    // becomes 4, and if the start was also beyond, the current follows it to 1.
    QTest::newRow("all inside") << QStringList {"3", "2", "8", "0"} << 10 << QStringList {"3", "2", "8", "10"};
    QTest::newRow("end beyond") << QStringList {"3", "2", "12", "0"} << 10 << QStringList {"3", "2", "10", "10"};
    QTest::newRow("start beyond the new end") << QStringList {"3", "12", "15", "0"} << 10
                                              << QStringList {"3", "1", "10", "10"};
    QTest::newRow("current beyond") << QStringList {"14", "4", "15", "0"} << 10
                                    << QStringList {"4", "4", "10", "10"};
    QTest::newRow("everything beyond") << QStringList {"14", "12", "15", "0"} << 10
                                       << QStringList {"1", "1", "10", "10"};
}

void TestDataFileRows::fitToFile()
{
    QFETCH(QStringList, before);
    QFETCH(int, rows);
    QFETCH(QStringList, after);

    DataFileRows::Entries e {before.at(0), before.at(1), before.at(2), before.at(3)};
    DataFileRows::fitToFile(e, rows);
    QCOMPARE((QStringList {e.current, e.start, e.end, e.total}), after);
}

void TestDataFileRows::stored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");

    // storedRow returns a zero-based row and rewrites the text: "25" gives 24. Anything below 1,
    // or anything that is not a number, is rewritten as "1" and returned as 0.
    QTest::newRow("1") << "1" << 0 << "1";
    QTest::newRow("25") << "25" << 24 << "25";
    QTest::newRow("empty") << "" << 0 << "1";
    QTest::newRow("0") << "0" << 0 << "1";
    QTest::newRow("negative") << "-7" << 0 << "1";
    QTest::newRow("no number") << "-" << 0 << "1";
}

void TestDataFileRows::stored()
{
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, shown);

    // Copied first because storedRow takes the text by reference and rewrites it.
    QString text = typed;
    QCOMPARE(DataFileRows::storedRow(text), row);
    QCOMPARE(text, shown);

    // The repeat count keeps 0 and takes negatives as 0.
    QString repeats = typed;
    // toInt gives 0 for "" and "-", so qMax(0, …) yields the count expected from storedRepeats for
    // every row.
    QCOMPARE(DataFileRows::storedRepeats(repeats), qMax(0, typed.toInt()));
}

MARKHOST_TEST_MAIN(TestDataFileRows)
#include "tst_datafilerows.moc"
