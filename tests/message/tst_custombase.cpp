// Custom number bases: digit counts and padded texts, the base's JSON form,
// and the list record with its profile file.
#include "ProfileCheck.h"
#include "StackedMarks.h"
#include "TestMain.h"

#include "message/ComCustomBase.h"
#include "message/DevCustomBase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

// Path of the profile file, relative to the TestWorkDir, where DevCustomBase keeps its list; the
// tests read it back to see what was written.
const QString kProfile = QStringLiteral("config/profile/CustomBaseList.json");

// Splits a string into one QChar per UTF-16 unit, the form ComCustomBase takes its digits in; the
// non-Latin digits in the rows are each a single unit.
QList<QChar> chars(const QString &s)
{
    return QList<QChar>(s.begin(), s.end());
}

// The JSON of a default ComCustomBase, which the equality test shows is named HEX with radix 16.
QJsonObject hexJson()
{
    return {{"name", "HEX"}, {"bits", "0123456789ABCDEF"}};
}

} // namespace

class TestCustomBase : public QObject
{
    Q_OBJECT

private slots:
    void toString_data();
    void toString();
    void equality();
    void fromJson_data();
    void fromJson();
    void toJsonHasBothMembers();

    void freshDirectoryGetsDefaultList();
    void listSurvivesRestart();
    void listFromJson_data();
    void listFromJson();
    void stackedMarks_data();
    void stackedMarks();
    void setList();
};

// digitCount is how many digits the maximum needs, and toString pads the value with the first
// digit up to that count. For example, 2099 is 833 in hex, three digits, so 255 (FF) becomes 0FF.
// The rows expect at most twenty digits: INT_MAX in binary would need 31, and no digits at all
// also gives twenty.
void TestCustomBase::toString_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("digitCount"); // of the maximum
    QTest::addColumn<QString>("text");

    const QString hex = QStringLiteral("0123456789ABCDEF");
    QTest::newRow("hex 255 up to 2099 is padded") << hex << 255 << 2099 << 3 << "0FF";
    QTest::newRow("hex year 2024") << hex << 2024 << 2099 << 3 << "7E8";
    QTest::newRow("hex 2099 itself") << hex << 2099 << 2099 << 3 << "833";
    QTest::newRow("hex 7 up to 12") << hex << 7 << 12 << 1 << "7";
    // 16 is 10 in hex, two digits, so 15 (F) is padded to 0F.
    QTest::newRow("hex 15 up to 16 (16 needs two)") << hex << 15 << 16 << 2 << "0F";
    QTest::newRow("hex 0 up to 0") << hex << 0 << 0 << 1 << "0";
    QTest::newRow("hex largest int") << hex << INT_MAX << INT_MAX << 8 << "7FFFFFFF";
    QTest::newRow("binary 5 up to 9") << "01" << 5 << 9 << 4 << "0101";
    QTest::newRow("binary needs twenty digits") << "01" << 1 << INT_MAX << 20 << "00000000000000000001";
    QTest::newRow("ternary 8 up to 8") << "012" << 8 << 8 << 2 << "22";
    QTest::newRow("decimal 300 up to 99 loses its head") << "0123456789" << 300 << 99 << 2 << "0";
    QTest::newRow("decimal 99 up to 99") << "0123456789" << 99 << 99 << 2 << "99";
    // Thirty-two letters make radix 32, so 31 is the last digit, f.
    QTest::newRow("letters, day 31 in one digit") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef" << 31 << 31 << 1 << "f";
    QTest::newRow("non-Latin digits") << "〇一二三四五六七八九" << 2024 << 2099 << 4 << "二〇二四";
    QTest::newRow("one digit, value 0") << "X" << 0 << 0 << 1 << "X";
    QTest::newRow("no digits gives nothing") << "" << 5 << 9 << 20 << "";
    QTest::newRow("negative value gives no digit") << hex << -5 << 9 << 1 << "";
}

// The base's name plays no part in the digits, so every row uses the same name.
void TestCustomBase::toString()
{
    QFETCH(QString, digits);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, digitCount);
    QFETCH(QString, text);

    const ComCustomBase base(QStringLiteral("T"), chars(digits));
    QCOMPARE(base.digitCount(maximum), digitCount);
    QCOMPARE(base.toString(value, maximum), text);
}

// Equality takes both the name and every digit into account. A renamed base and one with
// lower-case digits each differ from the default.
void TestCustomBase::equality()
{
    const ComCustomBase hex;
    QCOMPARE(hex.baseName(), QStringLiteral("HEX"));
    QCOMPARE(hex.radix(), 16);

    const ComCustomBase renamed(QStringLiteral("H"), hex.bits());
    QVERIFY(!(renamed == hex));
    const ComCustomBase lower(QStringLiteral("HEX"), chars("0123456789abcdef"));
    QVERIFY(lower != hex);

    // Copies carry name and digits, not the parent.
    QObject owner;
    // The copy takes the name and digits from its source, but its parent is the owner given here.
    const ComCustomBase copy(lower, &owner);
    QVERIFY(copy == lower);
    QCOMPARE(copy.parent(), &owner);
    ComCustomBase assigned(&owner);
    assigned = renamed;
    QVERIFY(assigned == renamed);
    QCOMPARE(assigned.parent(), &owner);
}

// The result says whether anything changed. A member of the wrong JSON type is ignored, and a
// member equal to the value already held gives false. An empty digit string is still taken.
void TestCustomBase::fromJson_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("digits");

    const QString hex = QStringLiteral("0123456789ABCDEF");
    QTest::newRow("digits as a number are ignored") << QJsonObject {{"bits", 12}} << false << "HEX" << hex;
    QTest::newRow("three digits make radix 3") << QJsonObject {{"bits", "abc"}} << true << "HEX" << "abc";
    QTest::newRow("empty digits") << QJsonObject {{"bits", ""}} << true << "HEX" << "";
    QTest::newRow("new name only") << QJsonObject {{"name", "十六"}} << true << "十六" << hex;
    QTest::newRow("name as a number is ignored") << QJsonObject {{"name", 16}} << false << "HEX" << hex;
    QTest::newRow("the same values") << hexJson() << false << "HEX" << hex;
    QTest::newRow("both new") << QJsonObject {{"name", "B"}, {"bits", "01"}} << true << "B" << "01";
    QTest::newRow("nothing") << QJsonObject() << false << "HEX" << hex;
}

void TestCustomBase::fromJson()
{
    QFETCH(QJsonObject, obj);
    QFETCH(bool, result);
    QFETCH(QString, name);
    QFETCH(QString, digits);

    // Each row starts from the default HEX base, so a change is measured against it.
    ComCustomBase base;
    QCOMPARE(base.fromJson(obj), result);
    QCOMPARE(base.baseName(), name);
    QCOMPARE(base.bits(), chars(digits));
}

// The bool argument makes no difference here; both forms hold the name and the digits. name() is
// the record's name, not baseName().
void TestCustomBase::toJsonHasBothMembers()
{
    ComCustomBase base(QStringLiteral("三"), chars("012"));
    const QJsonObject expected {{"name", "三"}, {"bits", "012"}};
    QCOMPARE(base.toJson(false), expected);
    QCOMPARE(base.toJson(true), expected);
    QCOMPARE(base.name(), QStringLiteral("CustomBase"));

    // The JSON form reads back to an equal base.
    ComCustomBase back;
    // This returns true only because the name and digits differ from the default the object starts
    // with.
    QVERIFY(back.fromJson(base.toJson(true)));
    QVERIFY(back == base);
}

// Building the list in an empty work directory writes the profile with the single default base
// under CustomBaseList/list. toJson(false) shows nothing waiting to be sent.
void TestCustomBase::freshDirectoryGetsDefaultList()
{
    TestWorkDir wd;
    DevCustomBase list;
    QCOMPARE(list.list(), QList<ComCustomBase>({ComCustomBase()}));
    const QJsonObject expected {{"CustomBaseList", QJsonObject {{"list", QJsonArray {hexJson()}}}}};
    QCOMPARE(QJsonDocument::fromJson(wd.readFile(kProfile)).object(), expected);
    QCOMPARE(list.toJson(false), QJsonObject());
}

// The inner scope destroys the first list before the second is built, so the second can only have
// its bases from the saved profile. The spy counts one receiveSignals per accepted receive.
void TestCustomBase::listSurvivesRestart()
{
    TestWorkDir wd;
    const QJsonArray received {QJsonObject {{"name", "月"}, {"bits", "ABCDEFGHIJKL"}}, hexJson()};
    {
        DevCustomBase list;
        QSignalSpy spy(&list, &ComJsonFile::receiveSignals);
        QVERIFY(list.receive({{"list", received}}));
        // A non-empty member counts as a change even when it holds the same list.
        QVERIFY(list.receive({{"list", received}}));
        QCOMPARE(spy.count(), 2);
    }
    const QByteArray saved = wd.readFile(kProfile);
    DevCustomBase list;
    QCOMPARE(list.list().size(), 2);
    QCOMPARE(list.list().at(0), ComCustomBase(QStringLiteral("月"), chars("ABCDEFGHIJKL")));
    QCOMPARE(list.list().at(1), ComCustomBase());
    // Reading the profile at start leaves the file's bytes as they were.
    QCOMPARE(wd.readFile(kProfile), saved);
}

// A missing list member leaves the list as it is only when the object is empty; any other object
// empties it. Each array element starts as a default base, so a missing member keeps HEX's value,
// and a non-object element such as 7 gives the whole default. Sending the held list again still
// counts as a change.
void TestCustomBase::listFromJson_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("names");  // of the list after
    QTest::addColumn<QStringList>("digits"); // of the list after

    const QString hex = QStringLiteral("0123456789ABCDEF");
    QTest::newRow("empty object changes nothing") << QJsonObject() << false << QStringList {"HEX"} << QStringList {hex};
    QTest::newRow("empty array empties the list") << QJsonObject {{"list", QJsonArray()}} << true << QStringList()
                                                  << QStringList();
    QTest::newRow("no list member empties the list") << QJsonObject {{"other", 1}} << true << QStringList()
                                                     << QStringList();
    QTest::newRow("missing members keep the default base's")
        << QJsonObject {{"list", QJsonArray {QJsonObject {{"name", "N"}}, QJsonObject {{"bits", "01"}}, 7}}} << true
        << QStringList {"N", "HEX", "HEX"} << QStringList {hex, "01", hex};
    QTest::newRow("the held list again") << QJsonObject {{"list", QJsonArray {hexJson()}}} << true
                                         << QStringList {"HEX"} << QStringList {hex};
}

void TestCustomBase::listFromJson()
{
    QFETCH(QJsonObject, obj);
    QFETCH(bool, result);
    QFETCH(QStringList, names);
    QFETCH(QStringList, digits);

    // The list starts as the single HEX base, as the empty-object row shows.
    TestWorkDir wd;
    ComCustomBaseList list;
    QCOMPARE(list.fromJson(obj), result);
    QList<ComCustomBase> expected;
    // Names and digits are paired by index, so both columns of a row must have the same length.
    for (int i = 0; i < names.size(); ++i)
        expected.append(ComCustomBase(names.at(i), chars(digits.at(i))));
    QCOMPARE(list.list(), expected);
    // A received list is not sent back.
    QCOMPARE(list.toJson(false), QJsonObject());
}

// Picks which member of the list's second base carries the marked text.
void TestCustomBase::stackedMarks_data()
{
    QTest::addColumn<QString>("member"); // of the second base: "name" or "bits"

    QTest::newRow("digits") << "bits";
    QTest::newRow("name") << "name";
}

// Elements draw a base's digits, and the pages and pickers show its name;
// the text shaper's time grows with the square of the marks stacked on a
// letter. A list holding a base whose name or digits stack more than a
// message's text may is refused whole, from a reply as from the profile
// file at start: the list held stays, nothing is announced or written, and
// the refusal is logged. The most a letter may carry is taken.
void TestCustomBase::stackedMarks()
{
    QFETCH(QString, member);
    // The warning names the second base by its index, 1, and the member that carries the marks.
    const QString refusal = QStringLiteral("^CustomBaseList: refused list: base 1 %1 .*组合符号").arg(member);

    // Each case carries its text, a name for failure messages and whether the list must be
    // refused.
    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        QJsonObject base {{"name", "MARKS"}, {"bits", "01"}};
        base.insert(member, marked.text);
        const QJsonObject reply {{"list", QJsonArray {QJsonObject {{"name", "BIN"}, {"bits", "01"}}, base}}};
        // The default list a fresh DevCustomBase holds, which a refused reply must leave in place.
        const QList<ComCustomBase> before {ComCustomBase()};

        // A fresh work directory for each case, so the profile starts as the default written when
        // the list is built.
        TestWorkDir wd;
        {
            DevCustomBase list;
            const QByteArray profile = wd.readFile(kProfile);
            QVERIFY(!profile.isEmpty());
            QSignalSpy received(&list, &ComJsonFile::receiveSignals);
            // ignoreMessage expects the warning and keeps it out of the log. It is set only for
            // refused cases, so an accepted list must log nothing.
            if (marked.refused)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
            QVERIFY2(list.receive(reply) == !marked.refused, marked.name);
            QCOMPARE(received.count(), marked.refused ? 0 : 1);
            if (!marked.refused) {
                QCOMPARE(list.list().size(), 2);
                QCOMPARE(list.toJson(true), reply);
                // The start-up check below is only for refused lists, so accepted cases end here.
                continue;
            }
            QCOMPARE(list.list(), before);
            QCOMPARE(wd.readFile(kProfile), profile);
        }

        // The same in the profile file, read at start.
        QVERIFY(ProfileCheck::write("CustomBaseList", reply));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(refusal));
        DevCustomBase list;
        QCOMPARE(list.list(), before);
    }
}

// Setting the list it already holds leaves nothing to send.
void TestCustomBase::setList()
{
    TestWorkDir wd;
    DevCustomBase list;
    list.setList({ComCustomBase()});
    QCOMPARE(list.toJson(false), QJsonObject());

    const QList<ComCustomBase> two {ComCustomBase(), ComCustomBase(QStringLiteral("BIN"), chars("01"))};
    list.setList(two);
    QCOMPARE(list.list(), two);
    const QJsonObject pending {{"list", QJsonArray {hexJson(), QJsonObject {{"name", "BIN"}, {"bits", "01"}}}}};
    // toJsonObject(false) hands over the waiting list once, so the toJson(false) that follows
    // finds nothing left.
    QCOMPARE(list.toJsonObject(false), pending);
    QCOMPARE(list.toJson(false), QJsonObject());

    // Same count, one base renamed: a different list.
    list.setList({ComCustomBase(), ComCustomBase(QStringLiteral("BIT"), chars("01"))});
    // The bases are compared one by one, not only by count, so renaming the second base makes the
    // list waiting to be sent again.
    QCOMPARE(list.toJson(false).value("list").toArray().at(1).toObject().value("name").toString(),
             QStringLiteral("BIT"));
}

MARKHOST_TEST_MAIN(TestCustomBase)
#include "tst_custombase.moc"
