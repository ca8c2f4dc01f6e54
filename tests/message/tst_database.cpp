// The data-file record: checking and loading data files, the column cache,
// receipts (refused names included) and its profile written only on receipt.
#include "HeapInUse.h"
#include "ProfileCheck.h"
#include "StackedMarks.h"
#include "TestMain.h"

#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kDataDir = QStringLiteral("config/datafile/");

// The data files opened while one lives, counted by the trace each open
// writes (its path); every message goes on to the handler before.
class OpenedFiles
{
public:
    OpenedFiles()
    {
        s_traces.clear();
        s_previous = qInstallMessageHandler(&OpenedFiles::handle);
    }
    ~OpenedFiles() { qInstallMessageHandler(s_previous); }
    Q_DISABLE_COPY(OpenedFiles)

    int count(const QString &name) const
    {
        return int(std::count_if(s_traces.cbegin(), s_traces.cend(), [&name](const QString &trace) {
            return trace.endsWith(QLatin1Char('/') + kDataDir + name + QLatin1Char('"'));
        }));
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtDebugMsg)
            s_traces << text;
        s_previous(type, context, text);
    }

    static inline QStringList s_traces;
    static inline QtMessageHandler s_previous = nullptr;
};

// One record per line; the comments name the case each line holds. The
// ".txt" variant is the same with tabs.
const char kFixture[] =
    "a,b,c\n"   // row 0: the first line fixes which columns can be kept
    "d,e\r\n"   // row 1: short row (column 2 empty), Windows line end
    ",,f\n"     // row 2: empty fields count as fields
    "g\n"       // row 3: a single field
    "\n"        // row 4: an empty line is one empty field
    "h,i,j,k";  // row 5: more fields than the first line, no final line end

QByteArray fixture(const QString &fileName)
{
    QByteArray bytes(kFixture);
    if (!fileName.contains(".csv") && fileName.contains(".txt"))
        bytes.replace(',', '\t');
    return bytes;
}

QStringList columnValues(ComDatabase *db, int column, int rows)
{
    QStringList values;
    for (int row = 0; row < rows; ++row) {
        db->setCurrentRow(row);
        values << db->value(column);
    }
    return values;
}

// lines of "a,b\n", padded with x on the last line to reach size bytes.
QByteArray fileOfSize(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size);
    while (bytes.size() + 4 <= size)
        bytes.append("a,b\n");
    bytes.append(QByteArray(size - bytes.size(), 'x'));
    return bytes;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void checkFileSizeLimit_data();
    void checkFileSizeLimit();
    void checkFile_data();
    void checkFile();

    void loadFileFixture_data();
    void loadFileFixture();
    void loadFileDropsColumnsBeyondTheFirstLine();
    void columnsAskedForBeforeTheFile();
    void loadFileFailures_data();
    void loadFileFailures();
    void loadFileOfOneLine();
    void nameWithoutLowercaseExtension();
    void valueOutsideTheCache();
    void linesAsTheStreamReadsThem_data();
    void linesAsTheStreamReadsThem();
    void refusedFileIsNotReadForAColumn();
    void columnsShareTheLines();
    void lineOfSeparatorsUnderTwentyElements();
    void stackedMarksInACell_data();
    void stackedMarksInACell();
    void charactersThatShowNothingInACell_data();
    void charactersThatShowNothingInACell();

    void replyRefusesNamesOutsideTheDataDirectory_data();
    void replyRefusesNamesOutsideTheDataDirectory();
    void replyWithRefusedNameAppliesTheOtherMembers();
    void replyWithEmptyNameEmptiesTheCache();
    void replyWithNewNameLoadsIt();
    void namedFileReadOnceStored();
    void profileWrittenOnlyWhenAReplyChangesTheRecord();
    void requestCarriesThePanelsEdits();

    void profileReadAtStartUp();
    void profileWithRefusedNameAtStartUp();
    void destroyedRecordIsBuiltAfresh();
    void nextSteps_data();
    void nextSteps();
};

// Data files are read in the locale's codec, UTF-8 as the program sets it,
// whatever the machine running the tests is set to.
void TestDatabase::initTestCase()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestDatabase::checkFileSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rows");

    QTest::newRow("exactly 4 MiB") << qint64(4194304) << 0 << 1048576;
    QTest::newRow("one byte more") << qint64(4194305) << 2 << -1;
}

void TestDatabase::checkFileSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(int, result);
    QFETCH(int, rows);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    const QByteArray bytes = fileOfSize(size);
    QCOMPARE(bytes.size(), size);
    QVERIFY(wd.writeFile(kDataDir + "big.csv", bytes));

    int r = -1;
    int c = -1;
    QCOMPARE(db->checkFile("big.csv", &r, &c), result);
    QCOMPARE(r, rows);
    QCOMPARE(c, result == 0 ? 2 : -1);

    db->loadColumn(1); // no file yet: stays uncached
    QCOMPARE(db->loadFile("big.csv"), result);
}

void TestDatabase::checkFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // null: no file of that name
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("missing") << "none.csv" << QByteArray() << 1 << -1 << -1;
    QTest::newRow("directory") << "dir.csv" << QByteArray() << 1 << -1 << -1;
    QTest::newRow("empty name is the directory") << "" << QByteArray() << 1 << -1 << -1;
    QTest::newRow("empty file") << "e.csv" << QByteArray("") << 4 << -1 << -1;
    QTest::newRow("one line") << "one.csv" << QByteArray("a,b,c") << 4 << -1 << -1;
    QTest::newRow("one line with end") << "one.csv" << QByteArray("a,b,c\n") << 4 << -1 << -1;
    QTest::newRow("two lines") << "two.csv" << QByteArray("a,b,c\nd") << 0 << 2 << 3;
    QTest::newRow("csv fixture") << "f.csv" << fixture("f.csv") << 0 << 6 << 3;
    QTest::newRow("txt fixture") << "f.txt" << fixture("f.txt") << 0 << 6 << 3;
    QTest::newRow("txt is split at tabs only") << "f.txt" << fixture("f.csv") << 0 << 6 << 1;
    QTest::newRow("empty fields in first line") << "g.csv" << QByteArray(",,\nx\n") << 0 << 2 << 3;
    QTest::newRow("empty first line") << "g.csv" << QByteArray("\nx\n") << 0 << 2 << 1;
    QTest::newRow("both extensions split at commas")
        << "d.txt.csv" << QByteArray("a,b\tc\nd\n") << 0 << 2 << 2;
    QTest::newRow("capitals are neither") << "DATA.CSV" << fixture("f.csv") << 0 << 6 << 0;
}

void TestDatabase::checkFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    QFETCH(int, rows);
    QFETCH(int, columns);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.mkpath(kDataDir + "dir.csv"));
    if (!content.isNull())
        QVERIFY(wd.writeFile(kDataDir + name, content));

    int r = -1;
    int c = -1;
    QCOMPARE(db->checkFile(name, &r, &c), result);
    QCOMPARE(r, rows);
    QCOMPARE(c, columns);
    QCOMPARE(db->checkFile(name, nullptr, nullptr), result);
    // Checking neither selects the file nor touches the record.
    QCOMPARE(db->fileName(), QString());
    QCOMPARE(db->toJsonObject(false), QJsonObject());
}

void TestDatabase::loadFileFixture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("csv") << "list.csv";
    QTest::newRow("txt") << "list.txt";
}

void TestDatabase::loadFileFixture()
{
    QFETCH(QString, name);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + name, fixture(name)));

    QCOMPARE(db->loadFile(name), 0);
    QCOMPARE(db->fileName(), name);
    for (int column = 0; column <= 3; ++column)
        db->loadColumn(column);

    // Read column by column; one row past the end reads empty.
    const QStringList col0 {"a", "d", "", "g", "", "h", ""};
    const QStringList col1 {"b", "e", "", "", "", "i", ""};
    const QStringList col2 {"c", "", "f", "", "", "j", ""};
    const QStringList col3 {"", "", "", "", "", "k", ""};
    QCOMPARE(columnValues(db.get(), 0, 7), col0);
    QCOMPARE(columnValues(db.get(), 1, 7), col1);
    QCOMPARE(columnValues(db.get(), 2, 7), col2);
    QCOMPARE(columnValues(db.get(), 3, 7), col3);

    // Reloading re-reads every kept column in one pass, with equal results;
    // column 3 lies beyond the first line's three fields and leaves.
    QCOMPARE(db->loadFile(name), 0);
    QCOMPARE(columnValues(db.get(), 0, 7), col0);
    QCOMPARE(columnValues(db.get(), 1, 7), col1);
    QCOMPARE(columnValues(db.get(), 2, 7), col2);
    QCOMPARE(columnValues(db.get(), 3, 7), (QStringList {"", "", "", "", "", "", ""}));
}

void TestDatabase::loadFileDropsColumnsBeyondTheFirstLine()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "wide.csv", "0,1,2,3,4,5,6,7\nA,B,C,D,E,F,G,H\n"));
    QVERIFY(wd.writeFile(kDataDir + "narrow.csv", "a,b,c,d,e\nv,w,x,y,z,extra,more,late\n"));
    QCOMPARE(db->loadFile("wide.csv"), 0);
    db->loadColumn(7);
    db->loadColumn(1);
    db->setCurrentRow(1);
    QCOMPARE(db->value(7), QString("H"));

    QCOMPARE(db->loadFile("narrow.csv"), 0);
    QCOMPARE(db->value(1), QString("w"));
    // Gone, although line 2 of the new file has an eighth field.
    QCOMPARE(db->value(7), QString());
    // Until an element loads the column again.
    db->loadColumn(7);
    QCOMPARE(db->value(7), QString("late"));
}

// An element given its column before any data file could be read (none
// chosen yet, or its copy not on the PC) shows the column's values as soon
// as a file is loaded; so does one whose column an earlier, narrower file
// lacked. A removed column stays out.
void TestDatabase::columnsAskedForBeforeTheFile()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "narrow.csv", "a,b\nc,d\n"));
    QVERIFY(wd.writeFile(kDataDir + "wide.csv", "0,1,2,3\nA,B,C,D\n"));
    db->loadColumn(1);
    db->loadColumn(3);
    db->loadColumn(2);
    db->removeColumn(2);
    QCOMPARE(db->value(1), QString());

    QCOMPARE(db->loadFile("narrow.csv"), 0);
    QCOMPARE(columnValues(db.get(), 1, 2), (QStringList {"b", "d"}));
    QCOMPARE(db->value(3), QString());
    QCOMPARE(db->loadFile("wide.csv"), 0);
    QCOMPARE(columnValues(db.get(), 1, 2), (QStringList {"1", "B"}));
    QCOMPARE(columnValues(db.get(), 3, 2), (QStringList {"3", "D"}));
    QCOMPARE(columnValues(db.get(), 2, 2), (QStringList {"", ""}));
}

void TestDatabase::loadFileFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("result");

    QTest::newRow("missing") << "none.csv" << QByteArray() << 1;
    QTest::newRow("too large") << "big.csv" << fileOfSize(4194305) << 2;
    QTest::newRow("empty") << "empty.csv" << QByteArray("") << 4;
}

void TestDatabase::loadFileFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "good.csv", "a,b\nc,d\n"));
    if (!content.isNull())
        QVERIFY(wd.writeFile(kDataDir + name, content));
    QCOMPARE(db->loadFile("good.csv"), 0);
    db->loadColumn(0);
    QCOMPARE(db->value(0), QString("a"));
    db->toJsonObject(false);

    QCOMPARE(db->loadFile(name), result);
    QCOMPARE(db->fileName(), name);
    QCOMPARE(db->value(0), QString());
    // The choice still goes to the printer.
    QCOMPARE(db->toJsonObject(false), (QJsonObject {{"fileName", name}}));
    // The elements' columns are kept for the next file: a good file again
    // shows its values at once.
    QCOMPARE(db->loadFile("good.csv"), 0);
    QCOMPARE(db->value(0), QString("a"));
}

void TestDatabase::loadFileOfOneLine()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "two.csv", "a,b\nc,d\n"));
    QVERIFY(wd.writeFile(kDataDir + "one.csv", "x,y"));
    QCOMPARE(db->loadFile("two.csv"), 0);
    db->loadColumn(1);

    QCOMPARE(db->checkFile("one.csv", nullptr, nullptr), 4);
    QCOMPARE(db->loadFile("one.csv"), 0);
    QCOMPARE(columnValues(db.get(), 1, 2), (QStringList {"y", ""}));
}

void TestDatabase::nameWithoutLowercaseExtension()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "DATA.CSV", "a,b\nc,d\n"));
    QVERIFY(wd.writeFile(kDataDir + "first.csv", "a,b\nc,d\n"));
    QCOMPARE(db->loadFile("first.csv"), 0);
    db->loadColumn(1);

    // loadFile() falls back to commas...
    QCOMPARE(db->loadFile("DATA.CSV"), 0);
    QCOMPARE(columnValues(db.get(), 1, 2), (QStringList {"b", "d"}));
    // ...while loadColumn() does not split such a file at all.
    db->loadColumn(0);
    QCOMPARE(columnValues(db.get(), 0, 2), (QStringList {"", ""}));
}

void TestDatabase::valueOutsideTheCache()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "d.csv", "a,b\nc,d\n"));
    QCOMPARE(db->loadFile("d.csv"), 0);
    db->loadColumn(0);
    db->loadColumn(-1); // no such column: nothing cached

    db->setCurrentRow(1);
    QCOMPARE(db->value(0), QString("c"));
    QCOMPARE(db->value(1), QString()); // not cached
    QCOMPARE(db->value(-1), QString());
    db->setCurrentRow(2);
    QCOMPARE(db->value(0), QString()); // past the end
    db->setCurrentRow(-1);
    QCOMPARE(db->value(0), QString());
    db->setCurrentRow(0);
    db->removeColumn(0);
    QCOMPARE(db->value(0), QString());
}

void TestDatabase::linesAsTheStreamReadsThem_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("windows line ends") << QByteArray("a\r\nb\r\n");
    QTest::newRow("no final line end") << QByteArray("a\nb");
    QTest::newRow("cr inside a line") << QByteArray("a\rb\nc\n");
    QTest::newRow("cr at the very end") << QByteArray("a\nb\r");
    QTest::newRow("empty lines") << QByteArray("\n\n\nx\n\n");
    QTest::newRow("only a cr") << QByteArray("\r");
    QTest::newRow("cut UTF-8 at the end") << QByteArray("\xe6\x95\xb0\n\xe6\x95");
    QTest::newRow("only cut UTF-8") << QByteArray("\xc3");
    QTest::newRow("nul inside") << QByteArray("a\0b\nc", 5);
}

// The lines are split without QTextStream::readLine(), so each row must still
// show what readLine() gives for that line.
void TestDatabase::linesAsTheStreamReadsThem()
{
    QFETCH(QByteArray, content);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "lines.txt", content));
    QStringList expected;
    QFile file(kDataDir + "lines.txt");
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd())
        expected << in.readLine();

    QCOMPARE(db->loadFile("lines.txt"), 0);
    db->loadColumn(0);
    const QStringList pastTheEnd {QString(), QString()};
    QCOMPARE(columnValues(db.get(), 0, expected.size() + 2), expected + pastTheEnd);
}

// A file the size check refuses is read by nothing, neither by the load nor
// afterwards for an element's column: it could be of any size.
void TestDatabase::refusedFileIsNotReadForAColumn()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "big.csv", fileOfSize(4194305)));

    QVERIFY(db->receive(QJsonObject {{"fileName", "big.csv"}}));
    QCOMPARE(db->fileName(), QString("big.csv"));
    db->loadColumn(0);
    ComDataBaseModule element;
    QVERIFY(element.fromJson(QJsonObject {{"column", 1}}));
    QCOMPARE(db->value(0), QString());
    QCOMPARE(element.text(), QString());

    // Once the file is within the limit, the next column load reads it.
    QVERIFY(wd.writeFile(kDataDir + "big.csv", "x,y\n"));
    db->loadColumn(0);
    QCOMPARE(db->value(0), QString("x"));
}

// Every column reads the one copy of the file's lines: a file of millions of
// empty lines costs no more for twenty columns than for one.
void TestDatabase::columnsShareTheLines()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    const int lines = int(ComDatabase::MaxFileSize);
    QVERIFY(wd.writeFile(kDataDir + "lines.csv", QByteArray(lines, '\n')));
    QCOMPARE(db->loadFile("lines.csv"), 0);

    const qint64 before = heapInUse();
    for (int column = 0; column < 20; ++column)
        db->loadColumn(column);
    // One text per line and column took 32 MB a column here.
    QVERIFY2(heapInUse() - before < 1024 * 1024, qPrintable(QString::number(heapInUse() - before)));

    for (int row : {0, lines - 1, lines}) {
        db->setCurrentRow(row);
        QCOMPARE(db->value(0), QString());
        QCOMPARE(db->value(19), QString());
    }
    QVERIFY(wd.writeFile(kDataDir + "lines.csv", "p,q\n"));
    QCOMPARE(db->loadFile("lines.csv"), 0);
    db->setCurrentRow(0);
    QCOMPARE(db->value(1), QString("q"));
}

// The largest accepted file, its first line nothing but commas, named by a
// reply and shown by twenty data-file elements: every element asked for its
// field at every draw, and each answer split the whole line into four
// million fields (25 s in all). A row's fields are split once while it is
// shown, up to the last column asked for; what that costs is measured by
// bench_datafile.
void TestDatabase::lineOfSeparatorsUnderTwentyElements()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    const QByteArray commas(int(ComDatabase::MaxFileSize) - 16, ',');
    QVERIFY(wd.writeFile(kDataDir + "commas.csv", commas + "\nsecond,line\n"));

    QVERIFY(db->fromJson(QJsonObject {{"fileName", "commas.csv"}}));
    std::vector<std::unique_ptr<ComDataBaseModule>> elements;
    for (int column = 0; column < 20; ++column) {
        elements.push_back(std::make_unique<ComDataBaseModule>());
        elements.back()->fromJson(QJsonObject {{"column", column}, {"length", 8}});
    }
    QStringList shown;
    for (int row : {0, 1, 0, 1}) {
        db->setCurrentRow(row);
        shown.clear();
        for (int draw = 0; draw < 3; ++draw) {
            for (const auto &element : elements) {
                QVERIFY(!element->image().isNull());
                if (draw == 0)
                    shown << element->contentText();
            }
        }
    }
    QStringList expected {"second", "line"};
    while (expected.size() < 20)
        expected << QString();
    QCOMPARE(shown, expected);
    db->setCurrentRow(0);
    QCOMPARE(elements[19]->contentText(), QString());
    // The first line really has its four million fields.
    int rows = 0;
    int columns = 0;
    QCOMPARE(db->checkFile("commas.csv", &rows, &columns), 0);
    QCOMPARE(rows, 2);
    QCOMPARE(columns, commas.size() + 1);
}

void TestDatabase::stackedMarksInACell_data()
{
    StackedMarks::addSeparatorRows();
}

// A cell that stacks more combining marks on a letter than a message's text
// may, across characters that show nothing, is drawn by its elements as one
// line at every redraw: the file is refused as a file too large is, by the
// check, by a load (the columns forgotten) and by a column an element asks
// for, so no element shows any of it. Stacks of at most the bound on each
// letter, and stacks that a separator or a line break divides, are text as
// any other.
void TestDatabase::stackedMarksInACell()
{
    QFETCH(QString, separator);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    const QString acute = StackedMarks::acute();
    const QString most = StackedMarks::most(separator);
    const QString past = StackedMarks::past(separator);
    const QString runs = StackedMarks::runs(separator);
    QVERIFY(wd.writeFile(kDataDir + "good.csv", QString("lot,code\nA1001," + most + "\n").toUtf8()));
    QVERIFY(wd.writeFile(kDataDir + "divided.txt",
                         QString("lot\tcode\na" + acute.repeated(20) + "\t" + acute.repeated(30) + "\n"
                                 + acute.repeated(30) + "\n").toUtf8()));
    QVERIFY(wd.writeFile(kDataDir + "past.csv", QString("lot,code\nA1001," + past + "\nB2002,b\n").toUtf8()));
    QVERIFY(wd.writeFile(kDataDir + "runs.txt", QString("lot\tcode\nA1001\t" + runs + "\n").toUtf8()));

    int rows = -1;
    int columns = -1;
    QCOMPARE(db->checkFile("good.csv", &rows, &columns), int(ComDatabase::FileOk));
    QCOMPARE(db->checkFile("divided.txt", &rows, &columns), int(ComDatabase::FileOk));
    QCOMPARE(rows, 3);
    QCOMPARE(columns, 2);
    for (const QString &name : QStringList {"past.csv", "runs.txt"}) {
        rows = -1;
        columns = -1;
        QCOMPARE(db->checkFile(name, &rows, &columns), int(ComDatabase::TextRefused));
        QCOMPARE(rows, -1);
        QCOMPARE(columns, -1);

        QCOMPARE(db->loadFile("good.csv"), int(ComDatabase::FileOk));
        db->loadColumn(1);
        db->setCurrentRow(1);
        QCOMPARE(db->value(1), most);
        QCOMPARE(db->loadFile(name), int(ComDatabase::TextRefused));
        QCOMPARE(db->fileName(), name);
        QCOMPARE(db->value(1), QString());
        // A column an element asks for is not read either.
        db->loadColumn(1);
        ComDataBaseModule element;
        QVERIFY(element.fromJson(QJsonObject {{"column", 1}}));
        QCOMPARE(element.text(), QString());
    }

    // From the printer: the file it names is refused the same way.
    QCOMPARE(db->loadFile("good.csv"), int(ComDatabase::FileOk));
    db->loadColumn(1);
    QVERIFY(db->receive(QJsonObject {{"fileName", "runs.txt"}}));
    QCOMPARE(db->value(1), QString());

    QCOMPARE(db->loadFile("divided.txt"), int(ComDatabase::FileOk));
    db->loadColumn(0);
    db->loadColumn(1);
    db->setCurrentRow(1);
    QCOMPARE(db->value(0), "a" + acute.repeated(20));
    QCOMPARE(db->value(1), acute.repeated(30));
}

void TestDatabase::charactersThatShowNothingInACell_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("refused");

    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost())
        QTest::newRow(marked.name) << "cell.csv" << marked.text << marked.refused;
    // What a text may hold counts in each cell afresh: two full cells of a
    // line are two texts, parted by the separator of the file's kind only.
    const QString full = StackedMarks::longestSpread();
    QTest::newRow("two cells as long as a text may be") << "full.csv" << full + "," + full << false;
    QTest::newRow("the same parted by a comma in a tab-separated file") << "full.txt" << full + "," + full << true;
    QTest::newRow("a cell one longer") << "past.csv" << full + QChar(0xFE00) << true;
    // Twenty elements drawing it in one piece once took 30 s a row.
    QTest::newRow("a cell of a million letters") << "letters.csv" << QString(1000000, 'a') << true;
    // The 4 MB cell a printer had fetched: one letter under 1,390,000
    // variation selectors, shown by 20 elements at 10 s a message.
    QTest::newRow("one letter under 1,390,000 selectors")
        << "vsbig.csv" << StackedMarks::variationSelectors(1390000) << true;
}

// A cell that a message's text could not be, for the characters that show
// nothing on one of its characters or for its length, is refused as a file
// too large is, by the check (saying why), by a load and by a column an element asks
// for. The sequences that belong on a character are text as any other.
void TestDatabase::charactersThatShowNothingInACell()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    QFETCH(bool, refused);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    const QString separator = name.endsWith(".txt") ? QStringLiteral("\t") : QStringLiteral(",");
    const QByteArray file = QString("lot" + separator + "code\nA1001" + separator + cell + "\nB2002" + separator + "b\n").toUtf8();
    QVERIFY(file.size() <= ComDatabase::MaxFileSize);
    QVERIFY(wd.writeFile(kDataDir + name, file));

    int rows = -1;
    QString refusal;
    QCOMPARE(db->checkFile(name, &rows, nullptr, &refusal), int(refused ? ComDatabase::TextRefused : ComDatabase::FileOk));
    QCOMPARE(rows, refused ? -1 : 3);
    // Why, as a message refuses such a text.
    QString asText;
    TextMarks::fits(cell, &asText);
    QCOMPARE(refusal, refused ? asText : QString());

    OpenedFiles opened;
    QCOMPARE(db->loadFile(name), int(refused ? ComDatabase::TextRefused : ComDatabase::FileOk));
    QCOMPARE(opened.count(name), 1);
    // The columns elements ask for read a refused file no more.
    db->loadColumn(1);
    db->setCurrentRow(1);
    ComDataBaseModule element;
    QVERIFY(element.fromJson(QJsonObject {{"column", 1}}));
    db->loadColumn(0);
    QCOMPARE(opened.count(name), 1);
    const QString shown = name.endsWith(".txt") ? cell : cell.section(',', 0, 0);
    QCOMPARE(db->value(1), refused ? QString() : shown);
    QCOMPARE(element.text(), db->value(1));
}

void TestDatabase::replyRefusesNamesOutsideTheDataDirectory_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("parent") << "../x.csv";
    QTest::newRow("parent of parent") << "../../config/x.csv";
    QTest::newRow("sub directory") << "sub/x.csv";
    QTest::newRow("backslash") << "..\\x.csv";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("absolute") << "ABSOLUTE";
}

void TestDatabase::replyRefusesNamesOutsideTheDataDirectory()
{
    QFETCH(QString, name);

    TestWorkDir wd;
    if (name == "ABSOLUTE")
        name = wd.filePath("config/x.csv");
    // Each refused name would load a readable file if it were accepted.
    QVERIFY(wd.writeFile("config/x.csv", "bad,bad\nbad,bad\n"));
    QVERIFY(wd.writeFile(kDataDir + "sub/x.csv", "bad,bad\nbad,bad\n"));
    QVERIFY(wd.writeFile(kDataDir + "good.csv", "a,b\nc,d\n"));

    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(db->receive(QJsonObject {{"fileName", "good.csv"}}));
    db->loadColumn(0);
    QFile::remove(wd.filePath("config/profile/DataBase.json"));
    QSignalSpy received(db.get(), &ComDatabase::receiveSignals);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused data-file name"));
    QVERIFY(!db->receive(QJsonObject {{"fileName", name}}));

    QCOMPARE(db->fileName(), QString("good.csv"));
    QCOMPARE(db->value(0), QString("a"));
    QCOMPARE(received.count(), 0);
    QVERIFY(!ProfileCheck::exists("DataBase"));
    QCOMPARE(db->toJsonObject(false), QJsonObject());
}

void TestDatabase::replyWithRefusedNameAppliesTheOtherMembers()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QSignalSpy rowSpy(db.get(), &ComDatabase::currentRow_changed);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused data-file name"));
    QVERIFY(db->receive(QJsonObject {{"fileName", "../x.csv"}, {"endRow", 5}, {"currentRow", 2}}));
    QCOMPARE(db->fileName(), QString());
    QCOMPARE(db->endRow(), 5);
    QCOMPARE(db->currentRow(), 2);
    QCOMPARE(rowSpy.count(), 1);
    const QJsonObject file = ProfileCheck::member("DataBase");
    QCOMPARE(file.value("fileName"), QJsonValue(""));
    QCOMPARE(file.value("endRow"), QJsonValue(5));
}

void TestDatabase::replyWithEmptyNameEmptiesTheCache()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "good.csv", "a,b\nc,d\n"));
    QVERIFY(db->receive(QJsonObject {{"fileName", "good.csv"}}));
    db->loadColumn(1);
    QCOMPARE(db->value(1), QString("b"));

    QVERIFY(db->receive(QJsonObject {{"fileName", ""}}));
    QCOMPARE(db->fileName(), QString());
    QCOMPARE(db->value(1), QString());
    QCOMPARE(ProfileCheck::member("DataBase").value("fileName"), QJsonValue(""));
    // An empty name reaches no file, and a column cannot be loaded from it.
    QCOMPARE(db->loadFile(QString()), 1);
    db->loadColumn(1);
    QCOMPARE(db->value(1), QString());
}

void TestDatabase::replyWithNewNameLoadsIt()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "one.csv", "a,b\nc,d\n"));
    QVERIFY(wd.writeFile(kDataDir + QString::fromUtf8("二.txt"), "p\tq\nr\ts\n"));
    QCOMPARE(db->loadFile("one.csv"), 0);
    db->loadColumn(1);
    db->toJsonObject(false);
    QSignalSpy shown(db.get(), &ComDatabase::currentRow_changed);

    // The elements show another file's values: they are told as of a new row.
    QVERIFY(db->receive(QJsonObject {{"fileName", QString::fromUtf8("二.txt")}}));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(columnValues(db.get(), 1, 2), (QStringList {"q", "s"}));
    // The rows set to read the values went out: replies set the row again.
    db->toJsonObject(false);
    // A new file and a new row (the last one read is 1): told once.
    QVERIFY(db->receive(QJsonObject {{"fileName", "one.csv"}, {"currentRow", 0}}));
    QCOMPARE(shown.count(), 2);
    QCOMPARE(db->value(1), QString("b"));
    QVERIFY(db->receive(QJsonObject {{"fileName", QString::fromUtf8("二.txt")}}));
    QCOMPARE(shown.count(), 3);
    // A name taken from the printer is not sent back to it.
    db->setCurrentRow(1);
    QCOMPARE(db->toJsonObject(false), (QJsonObject {{"currentRow", 1}}));
}

// The printer names a file the PC fetches only afterwards: it is read as
// soon as it is stored, and again when it is stored anew; other files stored
// leave the record as it is.
void TestDatabase::namedFileReadOnceStored()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    db->loadColumn(1);
    QSignalSpy shown(db.get(), &ComDatabase::currentRow_changed);
    // No file named: nothing to read.
    db->filesStored({QString(), "rows.csv"});
    QCOMPARE(shown.count(), 0);

    QVERIFY(db->receive(QJsonObject {{"fileName", "rows.csv"}, {"currentRow", 1}}));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(db->value(1), QString());
    QVERIFY(wd.writeFile(kDataDir + "other.csv", "x,y\nz,w\n"));
    db->filesStored({"other.csv", "Rows.csv"});
    QCOMPARE(shown.count(), 1);
    QCOMPARE(db->value(1), QString());

    QVERIFY(wd.writeFile(kDataDir + "rows.csv", "a,b\nc,d\n"));
    db->filesStored({"other.csv", "rows.csv"});
    QCOMPARE(shown.count(), 2);
    QCOMPARE(db->value(1), QString("d"));
    QVERIFY(wd.writeFile(kDataDir + "rows.csv", "a,b\ne,f\n"));
    db->filesStored({"rows.csv"});
    QCOMPARE(shown.count(), 3);
    QCOMPARE(db->value(1), QString("f"));
    // Nothing to send: the printer named the file.
    QCOMPARE(db->toJsonObject(false), QJsonObject());
}

void TestDatabase::profileWrittenOnlyWhenAReplyChangesTheRecord()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(!ProfileCheck::exists("DataBase")); // no defaults written at start-up

    // Local edits are sent, not saved.
    db->setEndRow(9);
    db->setIsLoop(false);
    QVERIFY(!ProfileCheck::exists("DataBase"));
    db->toJsonObject(false);

    QSignalSpy received(db.get(), &ComDatabase::receiveSignals);
    QSignalSpy rowSpy(db.get(), &ComDatabase::currentRow_changed);
    const QJsonObject same {{"fileName", ""}, {"startRow", 1}, {"endRow", 9}, {"currentRow", 0},
                            {"repeats", 1}, {"isLoop", false}};
    // The printer's answer to the sent edits confirms them: saved although
    // it changes nothing here.
    QVERIFY(!db->receive(same));
    QCOMPARE(ProfileCheck::member("DataBase"), same);
    // After that, objects that change nothing write nothing.
    ProfileCheck::remove("DataBase");
    QVERIFY(!db->receive(same));
    QVERIFY(!db->receive(QJsonObject()));
    QVERIFY(!db->receive(QJsonObject {{"currentRow", "3"}, {"repeats", true}}));
    QVERIFY(!ProfileCheck::exists("DataBase"));
    QCOMPARE(received.count(), 0);

    QVERIFY(db->receive(QJsonObject {{"currentRow", 3}}));
    QCOMPARE(rowSpy.count(), 1);
    QCOMPARE(received.count(), 1);
    QCOMPARE(db->currentRow(), 3);
    const QJsonObject expected {{"fileName", ""}, {"startRow", 1}, {"endRow", 9}, {"currentRow", 3},
                                {"repeats", 1}, {"isLoop", false}};
    QCOMPARE(ProfileCheck::member("DataBase"), expected);

    QVERIFY(db->receive(QJsonObject {{"repeats", 4}, {"startRow", 2}}));
    QCOMPARE(rowSpy.count(), 1);
    QCOMPARE(received.count(), 2);
    QCOMPARE(ProfileCheck::member("DataBase").value("repeats"), QJsonValue(4));
    QCOMPARE(ProfileCheck::member("DataBase").value("startRow"), QJsonValue(2));
    // The printer's values are not echoed back.
    QCOMPARE(db->toJsonObject(false), QJsonObject());
}

void TestDatabase::requestCarriesThePanelsEdits()
{
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QVERIFY(wd.writeFile(kDataDir + "d.csv", "a\nb\nc\n"));

    // The panel's update button.
    QCOMPARE(db->loadFile("d.csv"), 0);
    db->setEndRow(2);
    db->setStartRow(1);   // the held value: not sent
    db->setCurrentRow(1);
    db->setIsLoop(false);
    db->setRepeats(3);
    const QJsonObject expected {{"fileName", "d.csv"}, {"endRow", 2}, {"currentRow", 1},
                                {"isLoop", false}, {"repeats", 3}};
    QCOMPARE(db->toJsonObject(false), expected);
    QCOMPARE(db->toJsonObject(false), QJsonObject());
    QVERIFY(!ProfileCheck::exists("DataBase"));
}

void TestDatabase::profileReadAtStartUp()
{
    TestWorkDir wd;
    const QJsonObject stored {{"fileName", "d.csv"}, {"startRow", 2}, {"endRow", 7}, {"currentRow", 1},
                              {"repeats", 3}, {"isLoop", false}};
    const QByteArray bytes = QJsonDocument(QJsonObject {{"DataBase", stored}}).toJson();
    QVERIFY(wd.writeFile("config/profile/DataBase.json", bytes));
    QVERIFY(wd.writeFile(kDataDir + "d.csv", "a,b\nc,d\n"));

    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QCOMPARE(db->toJson(true), stored);
    db->loadColumn(1);
    QCOMPARE(db->value(1), QString("d"));
    QCOMPARE(wd.readFile("config/profile/DataBase.json"), bytes);
    QCOMPARE(db->toJsonObject(false), QJsonObject());
}

void TestDatabase::profileWithRefusedNameAtStartUp()
{
    TestWorkDir wd;
    const QJsonObject stored {{"fileName", "../x.csv"}, {"endRow", 7}};
    const QByteArray bytes = QJsonDocument(QJsonObject {{"DataBase", stored}}).toJson();
    QVERIFY(wd.writeFile("config/profile/DataBase.json", bytes));
    QVERIFY(wd.writeFile("config/x.csv", "bad,bad\nbad,bad\n"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused data-file name"));
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QCOMPARE(db->fileName(), QString());
    QCOMPARE(db->endRow(), 7);
    db->loadColumn(0);
    QCOMPARE(db->value(0), QString());
    QCOMPARE(wd.readFile("config/profile/DataBase.json"), bytes);
}

void TestDatabase::destroyedRecordIsBuiltAfresh()
{
    {
        TestWorkDir wd;
        auto owner = std::make_unique<QObject>();
        ComDatabase *first = ComDatabase::instance(owner.get());
        QCOMPARE(first->parent(), owner.get());
        QCOMPARE(ComDatabase::instance(), first);
        QVERIFY(first->receive(QJsonObject {{"endRow", 4}}));
    }
    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    QCOMPARE(db->parent(), nullptr);
    QCOMPARE(db->endRow(), 1);
}

void TestDatabase::nextSteps_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QList<int>>("rows");   // currentRow after each next()
    QTest::addColumn<int>("finishedAt");    // index of the call that finishes, -1 none

    // startRow 1, endRow 2, repeats 1: each row is counted once before the step.
    QTest::newRow("loop") << true << QList<int> {1, 2, 2, 1, 1, 2} << -1;
    QTest::newRow("no loop") << false << QList<int> {1, 2, 2, 2, 2, 2} << 3;
}

void TestDatabase::nextSteps()
{
    QFETCH(bool, loop);
    QFETCH(QList<int>, rows);
    QFETCH(int, finishedAt);

    TestWorkDir wd;
    std::unique_ptr<ComDatabase> db {ComDatabase::instance()};
    db->setStartRow(1);
    db->setEndRow(2);
    db->setCurrentRow(1);
    db->setIsLoop(loop);
    db->toJsonObject(false);
    QSignalSpy stepped(db.get(), &ComDatabase::saveValueToSramSignal);

    bool finished = false;
    db->next(&finished); // stepping is off until enabled
    QCOMPARE(db->currentRow(), 1);
    db->setEnabled(true);
    int firstFinish = -1;
    for (int i = 0; i < rows.size(); ++i) {
        db->next(&finished);
        QCOMPARE(db->currentRow(), rows.at(i));
        if (finished && firstFinish < 0)
            firstFinish = i;
    }
    QCOMPARE(firstFinish, finishedAt);
    QCOMPARE(stepped.count(), 3);
    QCOMPARE(db->toJsonObject(false), (QJsonObject {{"currentRow", rows.last()}}));
}

MARKHOST_TEST_MAIN(TestDatabase)
#include "tst_database.moc"
