// The print counters: counters from the printer, reset requests sent exactly once.
#include "TestMain.h"

#include "model/DevPrintCount.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>

// Each row gets a fresh DevPrintCount, and reset requests are checked through two views:
// toJsonObject(false) lists what is marked for the printer, and toJson(true) is the outgoing form,
// after which the marks are gone.
class TestPrintCount : public QObject
{
    Q_OBJECT
private slots:
    void constructionWritesNoFile();
    void requestRestSentOnceThenCleared();
    void replyBetweenResetAndRequestKeepsTheRequest();
    void requestSubRestTwiceMarksOnce();
    void replies_data();
    void replies();
};

// Construction alone must leave the working directory empty, so no profile file is written until
// something changes.
void TestPrintCount::constructionWritesNoFile()
{
    TestWorkDir wd;
    DevPrintCount counters;
    QCOMPARE(counters.name(), QStringLiteral("PrintCount"));
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // An empty marked view means nothing is pending for the printer.
    QCOMPARE(counters.toJsonObject(false), QJsonObject());
}

// requestRest marks both rest and subRest, shown as 1 in the marked view.
void TestPrintCount::requestRestSentOnceThenCleared()
{
    DevPrintCount counters;
    counters.requestRest();
    QCOMPARE(counters.toJsonObject(false), (QJsonObject {{"rest", 1}, {"subRest", 1}}));
    // Reading the marked view above did not consume the rest request: the outgoing form still
    // carries both members, as -1, and the read after it is empty.
    QCOMPARE(counters.toJson(true), (QJsonObject {{"rest", -1}, {"subRest", -1}}));
    QCOMPARE(counters.toJsonObject(false), QJsonObject());

    // Sent, so a further reset is a new request.
    counters.requestRest();
    QCOMPARE(counters.toJsonObject(false), (QJsonObject {{"rest", 1}, {"subRest", 1}}));
}

// A changing reply that arrives after requestRest but before the send must not drop the request:
// the file it writes and the later send both still carry rest and subRest.
void TestPrintCount::replyBetweenResetAndRequestKeepsTheRequest()
{
    TestWorkDir wd;
    DevPrintCount counters;
    QSignalSpy spy(&counters, &ComJsonFile::receiveSignals);

    counters.requestRest();
    QVERIFY(counters.receive(QJsonObject {{"print", 5}, {"subPrint", 5}})); // writes the profile file
    // One receiveSignals emission for one changing reply.
    QCOMPARE(spy.count(), 1);
    // The profile nests the record's members under its name, PrintCount; only the pending requests
    // appear, not the counters just received.
    QCOMPARE(QJsonDocument::fromJson(wd.readFile("config/profile/PrintCount.json")).object(),
             (QJsonObject {{"PrintCount", QJsonObject {{"rest", 1}, {"subRest", 1}}}}));

    QCOMPARE(counters.toJsonObject(false), (QJsonObject {{"rest", 1}, {"subRest", 1}}));
    QCOMPARE(counters.toJson(true), (QJsonObject {{"rest", -1}, {"subRest", -1}}));
    QCOMPARE(counters.toJsonObject(false), QJsonObject());
}

// Two subRest requests before any read collapse into a single mark, which the first read consumes.
void TestPrintCount::requestSubRestTwiceMarksOnce()
{
    DevPrintCount counters;
    counters.requestSubRest();
    counters.requestSubRest();
    QCOMPARE(counters.toJsonObject(false), (QJsonObject {{"subRest", 1}}));
    QCOMPARE(counters.toJsonObject(false), QJsonObject());
}

// Counts follow the column comment's order; a member missing from the reply keeps its default of 0
// or an empty string. For example, "one counter" sets print to 5 and yields {0, 0, 0, 5}.
void TestPrintCount::replies_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("counts"); // subProduce, subPrint, produce, print
    QTest::addColumn<QStringList>("times"); // subRestTime, restTime

    QTest::newRow("all counters")
        << QJsonObject {{"subProduce", 11}, {"subPrint", 12}, {"produce", 13}, {"print", 14},
                        {"subRestTime", "2024-05-06 07:08"}, {"restTime", "2023-01-02 03:04"}}
        << true << QList<int> {11, 12, 13, 14} << QStringList {"2024-05-06 07:08", "2023-01-02 03:04"};
    QTest::newRow("one counter") << QJsonObject {{"print", 5}} << true << QList<int> {0, 0, 0, 5} << QStringList {"", ""};
    // A reply whose values equal the defaults changes nothing, so receive returns false and no
    // file is written.
    QTest::newRow("equal values") << QJsonObject {{"print", 0}, {"restTime", ""}} << false << QList<int> {0, 0, 0, 0}
                                  << QStringList {"", ""};
    // rest and subRest only travel to the printer; receiving them changes no state.
    QTest::newRow("requests are never read") << QJsonObject {{"subRest", 1}, {"rest", 1}} << false << QList<int> {0, 0, 0, 0}
                                             << QStringList {"", ""};
    // A member of the wrong JSON type, such as a string print or a numeric restTime, is skipped
    // rather than converted.
    QTest::newRow("wrong types ignored") << QJsonObject {{"print", "5"}, {"restTime", 3}} << false << QList<int> {0, 0, 0, 0}
                                         << QStringList {"", ""};
    QTest::newRow("empty") << QJsonObject() << false << QList<int> {0, 0, 0, 0} << QStringList {"", ""};
}

// receive returns true only when some member changed, and only then emits receiveSignals once and
// writes the profile file.
void TestPrintCount::replies()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, times);

    TestWorkDir wd;
    DevPrintCount counters;
    QSignalSpy spy(&counters, &ComJsonFile::receiveSignals);
    QCOMPARE(counters.receive(reply), result);
    QCOMPARE(spy.count(), result ? 1 : 0);
    QCOMPARE((QList<int> {counters.subProduce(), counters.subPrint(), counters.produce(), counters.print()}), counts);
    QCOMPARE((QStringList {counters.subRestTime(), counters.restTime()}), times);
    // The relative path resolves against the current directory.
    QCOMPARE(QFile::exists("config/profile/PrintCount.json"), result);

    // The same reply again changes nothing.
    QVERIFY(!counters.receive(reply));
    QCOMPARE(spy.count(), result ? 1 : 0);
}

MARKHOST_TEST_MAIN(TestPrintCount)
#include "tst_printcount.moc"
