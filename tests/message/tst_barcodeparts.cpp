// The content parts of a barcode: what each kind gives the encoder (text,
// code text with its marker, length) from its sources, their JSON members,
// the setters' signals and flags, and the random draw. The date/time part's
// own formatting is in tst_barcodetimepart.
#include "ElementChecks.h"
#include "TestMain.h"

#include "SignalLog.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComDatabase.h"
#include "message/ComSerialNumber.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <climits>
#include <functional>
#include <memory>

using PartEdit = std::function<void(ComBarCodePart &)>;
// Registers the std::function type with Qt's meta-type system so that a QTest data column can hold
// it and QFETCH can read it back in setters().
Q_DECLARE_METATYPE(PartEdit)

namespace {

// The element's choice of class by "type"; null for a number no kind has.
std::unique_ptr<ComBarCodePart> makePart(int type)
{
    // Maps each ComBarCodePart kind number to its concrete class. The tests rely on part->type()
    // giving back the same number that chose the class.
    switch (type) {
    case ComBarCodePart::TextType: return std::make_unique<ComBarCodeTextPart>();
    case ComBarCodePart::NumType: return std::make_unique<ComBarCodeNumPart>();
    case ComBarCodePart::TimeType: return std::make_unique<ComBarCodeTimePart>();
    case ComBarCodePart::RandomType: return std::make_unique<ComBarCodeRandomPart>();
    case ComBarCodePart::DatabaseType: return std::make_unique<ComBarCodeDatabasePart>();
    case ComBarCodePart::FieldType: return std::make_unique<ComBarCodeFieldPart>();
    }
    return nullptr;
}

// A part of the kind named by state's "type", with state read into it.
std::unique_ptr<ComBarCodePart> partFrom(const QJsonObject &state)
{
    // A missing or non-numeric "type" reads as -1, a number none of the states here uses as a
    // kind. For that case partFrom returns null and never calls fromJson.
    std::unique_ptr<ComBarCodePart> part = makePart(state.value("type").toInt(-1));
    // The result of fromJson is dropped here. Tests that check whether reading changed anything
    // call fromJson themselves, as jsonRoundTrip and fromJsonIgnoresBadMembers do.
    if (part)
        part->fromJson(state);
    return part;
}

// Lets a setters_data row call a setter that only the concrete class has. The row's state must
// make a part of class Part, because the downcast is not checked.
template <class Part, typename F>
PartEdit edit(F f)
{
    // f is captured by value, so the PartEdit stays usable after setters_data returns and QTest
    // hands it to setters(). With a generic lambda, f is instantiated with Part as its parameter
    // type.
    return [f](ComBarCodePart &p) { f(static_cast<Part &>(p)); };
}

// Each QChar of digits becomes one digit of the base, in order. For example, "01234567" gives an
// eight-digit base, which setters_data calls octal.
ComCustomBase baseOf(const QString &name, const QString &digits)
{
    return ComCustomBase(name, QList<QChar>(digits.begin(), digits.end()));
}

// The JSON form of the same octal base, with the "name" and "bits" members that the parts read
// from "CustomBase".
const QJsonObject kOctal {{"name", "OCT"}, {"bits", "01234567"}};

// Counters the serial parts read; each line names what it holds.
struct CounterSetup
{
    // index picks the ComSerialNumber counter that a part's "serial" names. min and max are its
    // limits, and value is what it holds when the tests start.
    int index, min, max, value;
};
// initTestCase writes these into the shared counters before any slot runs. The "serial" rows of
// texts_data refer to exactly these indices.
const CounterSetup kCounters[] = {
    {3, 0, 999, 7},    // three decimal digits (and three hex digits)
    {4, 0, 255, 10},   // two hex digits, value A
    {5, 0, 255, 0},    // zero
    {6, 1000, 5, 42},  // counting down: the larger limit is min
};

// The data file: row 0 a header, row 1 the current row.
const char kDataFile[] =
    "id,name,code\n"
    "1,apples,X-100\n"
    "2,pears,Y-2\n";

// Received protocol field texts.
const QJsonObject kFieldTexts {{"fieldStr", QJsonObject {{"1", "abc"}, {"2", "def"}}}};

// Per kind a state unlike the defaults in every member.
const QJsonObject kTextState {{"index", 1700000000}, {"marker", "01"}, {"type", 0}, {"text", "AB-12 批号"}};
// Counter 17 is not set up by initTestCase. The round trip compares only JSON and lengths between
// two parts reading the same counter, so its value does not matter.
const QJsonObject kNumState {
    {"index", 5}, {"marker", "21"}, {"type", 1}, {"serial", 17},
    {"isCompen0", false}, {"dec", false}, {"CustomBase", QJsonObject {{"name", "五进制"}, {"bits", "01234"}}},
};
// The list is stored and written back exactly as given. The round trip expects the same numbers in
// the same order.
const QJsonObject kTimeState {
    {"index", 7}, {"marker", "11"}, {"type", 2}, {"list", QJsonArray {0, 2, 4, 32, 7, 0x65F6, 8}},
    {"offset", -30}, {"dec", false}, {"CustomBase", kOctal}, {"customFmt", "yyMMdd"},
};
// Has no "index" and no "marker", because jsonRoundTrip expects a random part to write neither of
// them.
const QJsonObject kRandomState {
    {"type", 3}, {"mini", -20}, {"max", 300}, {"isCompen0", false}, {"dec", false}, {"CustomBase", kOctal},
};
const QJsonObject kDatabaseState {{"index", 8}, {"marker", "10"}, {"type", 4}, {"column", 2}};
const QJsonObject kFieldState {{"index", 9}, {"marker", "240"}, {"type", 5}, {"id", 12}, {"length", 8}};

// Overlays more on a copy of o, replacing keys already present. For example, with(text,
// {{"marker", "01"}}) gives the text state plus a marker, and the caller's text object is left
// unchanged.
QJsonObject with(QJsonObject o, const QJsonObject &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

} // namespace

// initTestCase sets up process-wide state that the slots read: the counters, the loaded data file
// with its current row, and the received protocol field texts. databaseFromJsonLoadsTheColumn
// changes the database's cached columns and row, and it puts row 1 back before it ends.
class TestBarCodeParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts_data();
    void texts();
    void numPartFollowsItsCounter();
    void randomDrawsWithinBounds_data();
    void randomDrawsWithinBounds();
    void randomValueAtTheIntLimits();
    void databaseFromJsonLoadsTheColumn();
    void setters_data();
    void setters();
    void newIndexAndClearMarker();
    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void fromJsonIgnoresBadMembers_data();
    void fromJsonIgnoresBadMembers();

private:
    // Kept alive for the whole run so that field parts can still read the texts received in
    // initTestCase.
    std::unique_ptr<DevProtocolManagement> m_protocol;
};

void TestBarCodeParts::initTestCase()
{
    // The counters are set before any part reads them. The "serial" texts in texts_data depend on
    // these limits and values.
    ComSerialNumber *counters = ComSerialNumber::instance(this);
    for (const CounterSetup &c : kCounters) {
        counters->numIndex(c.index)->setMin(c.min);
        counters->numIndex(c.index)->setMax(c.max);
        counters->numIndex(c.index)->setNumValue(c.value, 0);
    }

    // The data directory must exist before the file can be created inside it.
    QVERIFY(QDir().mkpath(ComDatabase::dataDir()));
    QFile data(ComDatabase::dataDir() + "/parts.csv");
    QVERIFY(data.open(QIODevice::WriteOnly));
    // sizeof counts the terminating NUL of the string literal. Subtracting one compares against
    // exactly the characters of the file.
    QCOMPARE(data.write(kDataFile), qint64(sizeof kDataFile - 1));
    data.close();
    ComDatabase *db = ComDatabase::instance(this);
    // The file is named relative to ComDatabase::dataDir(), where it was just written.
    QCOMPARE(db->loadFile("parts.csv"), int(ComDatabase::FileOk));
    // Row 1 is "1,apples,X-100". So column 0 gives "1", column 1 gives "apples" and column 2 gives
    // "X-100" for the database rows.
    db->setCurrentRow(1);

    m_protocol = std::make_unique<DevProtocolManagement>();
    // After this, field id 1 reads "abc" and id 2 reads "def". Any other id has no received text.
    QVERIFY(m_protocol->protocolParent()->receive(kFieldTexts));
}

void TestBarCodeParts::cleanupTestCase()
{
    // Destroys the protocol manager explicitly at the end of the run, not through the test
    // object's destructor.
    m_protocol.reset();
}

void TestBarCodeParts::texts_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codeText");
    QTest::addColumn<int>("length");

    // codeText puts the marker in brackets before the text. length is not affected by the marker.
    QTest::newRow("text with marker") << QJsonObject {{"type", 0}, {"text", "123"}, {"marker", "01"}} << "123" << "[01]123" << 3;
    QTest::newRow("text without marker") << QJsonObject {{"type", 0}, {"text", "123"}} << "123" << "123" << 3;
    QTest::newRow("text empty") << QJsonObject {{"type", 0}} << "" << "" << 0;
    // Length counts QString characters, so the two CJK characters, the hyphen and the digit give
    // 4.
    QTest::newRow("text counts characters") << QJsonObject {{"type", 0}, {"text", "批号-7"}} << "批号-7" << "批号-7" << 4;

    // Counter 3 holds 7 and runs to 999. The text is padded to the three digits of the limit,
    // giving "007" with length 3.
    QTest::newRow("serial padded") << QJsonObject {{"type", 1}, {"serial", 3}} << "007" << "007" << 3;
    // Without padding the text shrinks to "7", but length stays 3. Length follows the counter's
    // limits, not the text.
    QTest::newRow("serial unpadded") << QJsonObject {{"type", 1}, {"serial", 3}, {"isCompen0", false}} << "7" << "7" << 3;
    // Counter 6 has min 1000 and max 5. The width comes from the four digits of 1000, so 42
    // becomes "0042".
    QTest::newRow("serial width from min") << QJsonObject {{"type", 1}, {"serial", 6}} << "0042" << "0042" << 4;
    QTest::newRow("serial with marker") << QJsonObject {{"type", 1}, {"serial", 3}, {"marker", "21"}} << "007" << "[21]007" << 3;
    // Counter 4 runs to 255, which is FF in hex: two digits. So 10 becomes "0A".
    QTest::newRow("serial hex padded") << QJsonObject {{"type", 1}, {"serial", 4}, {"dec", false}} << "0A" << "0A" << 2;
    QTest::newRow("serial hex unpadded")
        << QJsonObject {{"type", 1}, {"serial", 4}, {"dec", false}, {"isCompen0", false}} << "A" << "A" << 2;
    QTest::newRow("serial hex zero unpadded")
        << QJsonObject {{"type", 1}, {"serial", 5}, {"dec", false}, {"isCompen0", false}} << "0" << "0" << 2;
    // A base with a single digit cannot count. The part writes decimal instead, as if dec were
    // true.
    QTest::newRow("serial one-digit base writes decimal")
        << QJsonObject {{"type", 1}, {"serial", 3}, {"dec", false}, {"CustomBase", QJsonObject {{"name", "I"}, {"bits", "7"}}}}
        << "007" << "007" << 3;
    // No counter answers to these indices. The text is empty, yet the expected length is 1.
    QTest::newRow("serial 24 names no counter") << QJsonObject {{"type", 1}, {"serial", 24}} << "" << "" << 1;
    QTest::newRow("serial -1 names no counter") << QJsonObject {{"type", 1}, {"serial", -1}} << "" << "" << 1;

    // Equal bounds fix the draw, which makes the random text checkable.
    QTest::newRow("random 42..42") << QJsonObject {{"type", 3}, {"mini", 42}, {"max", 42}} << "42" << "42" << 2;
    QTest::newRow("random hex 255..255")
        << QJsonObject {{"type", 3}, {"mini", 255}, {"max", 255}, {"dec", false}} << "FF" << "FF" << 2;
    // 8 in the octal base is "10".
    QTest::newRow("random octal 8..8 unpadded")
        << QJsonObject {{"type", 3}, {"mini", 8}, {"max", 8}, {"dec", false}, {"isCompen0", false}, {"CustomBase", kOctal}}
        << "10" << "10" << 2;
    // The text "-5" has two characters, but the expected length is 1, so the sign is not counted.
    QTest::newRow("random -5..-5") << QJsonObject {{"type", 3}, {"mini", -5}, {"max", -5}} << "-5" << "-5" << 1;
    // A random part ignores "marker" and "index" in its state, so codeText carries no brackets.
    QTest::newRow("random reads no marker")
        << QJsonObject {{"type", 3}, {"mini", 42}, {"max", 42}, {"marker", "01"}, {"index", 3}} << "42" << "42" << 2;

    QTest::newRow("database column 1") << QJsonObject {{"type", 4}, {"column", 1}} << "apples" << "apples" << 6;
    QTest::newRow("database with marker")
        << QJsonObject {{"type", 4}, {"column", 2}, {"marker", "10"}} << "X-100" << "[10]X-100" << 5;
    // With no "column" member the part keeps its default column, which reads nothing.
    QTest::newRow("database column -1") << QJsonObject {{"type", 4}} << "" << "" << 0;
    // Column 7 is past the three columns of the data file, so the text is empty and the length 0.
    QTest::newRow("database column the file lacks") << QJsonObject {{"type", 4}, {"column", 7}} << "" << "" << 0;

    // A field part's length is its own "length" member, 5 by default, not the size of the received
    // text.
    QTest::newRow("field 2") << QJsonObject {{"type", 5}, {"id", 2}} << "def" << "def" << 5;
    // With no "id", the default id gives field 1's "abc". length 9 is taken as written.
    QTest::newRow("field with marker and length")
        << QJsonObject {{"type", 5}, {"marker", "91"}, {"length", 9}} << "abc" << "[91]abc" << 9;
    // Id 7 was never received, so the text is empty while the length stays at the default 5.
    QTest::newRow("field never received") << QJsonObject {{"type", 5}, {"id", 7}} << "" << "" << 5;
}

// Each kind from its source, padded, based and marked as its members say;
// reading the members marks nothing.
void TestBarCodeParts::texts()
{
    QFETCH(QJsonObject, state);
    QFETCH(QString, text);
    QFETCH(QString, codeText);
    QFETCH(int, length);

    std::unique_ptr<ComBarCodePart> part = partFrom(state);
    QVERIFY(part);
    // type() gives back the kind number that chose the class in makePart.
    QCOMPARE(part->type(), state.value("type").toInt());
    QCOMPARE(part->text(), text);
    QCOMPARE(part->codeText(), codeText);
    QCOMPARE(part->length(), length);
    // Reading a state never sets the changed flag, even when members differ from the defaults.
    QVERIFY(!part->isChanged());
}

// The counter is read at every text(): a value or limit the printer reports
// shows at the next encoding.
void TestBarCodeParts::numPartFollowsItsCounter()
{
    // Counter 9 is not one of kCounters, so this test sets its limits and value itself.
    ComNumIndex *counter = ComSerialNumber::instance()->numIndex(9);
    counter->setMin(0);
    counter->setMax(99);
    counter->setNumValue(5, 0);
    ComBarCodeNumPart part;
    part.setSerial(9);
    // The part hands back the same ComNumIndex object that ComSerialNumber keeps for index 9.
    QCOMPARE(part.counter(), counter);
    // With max 99 the text is padded to two digits.
    QCOMPARE(part.text(), QStringLiteral("05"));
    counter->setNumValue(64, 0);
    // The new value and limit are set after setSerial. Only reading them again at text() can give
    // "0064", padded to the four digits of 1000.
    counter->setMax(1000);
    QCOMPARE(part.text(), QStringLiteral("0064"));
    QCOMPARE(part.length(), 4);
}

void TestBarCodeParts::randomDrawsWithinBounds_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QStringList>("texts"); // every text a draw can give

    // The default range is 0 to 9999, padded to four digits, so every four-digit string is
    // allowed.
    QStringList fourDigits;
    for (int v = 0; v <= 9999; ++v)
        fourDigits << QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
    QTest::newRow("defaults 0..9999 padded") << QJsonObject {{"type", 3}} << fourDigits;
    // Drawn from 5..10 and padded to the one digit of max: 10 stays whole.
    QTest::newRow("reversed 10..5") << QJsonObject {{"type", 3}, {"mini", 10}, {"max", 5}}
                                    << QStringList {"5", "6", "7", "8", "9", "10"};
    // Between -2 and 1 the hex and decimal forms agree, and without padding no zeros are added.
    // The four texts listed are therefore the whole set.
    QTest::newRow("hex -2..1 unpadded")
        << QJsonObject {{"type", 3}, {"mini", -2}, {"max", 1}, {"dec", false}, {"isCompen0", false}}
        << QStringList {"-2", "-1", "0", "1"};
}

void TestBarCodeParts::randomDrawsWithinBounds()
{
    QFETCH(QJsonObject, state);
    QFETCH(QStringList, texts);
    // Any text outside this set fails at once, and the failure message carries the offending text.
    const QSet<QString> allowed(texts.begin(), texts.end());

    std::unique_ptr<ComBarCodePart> part = partFrom(state);
    QSet<QString> seen;
    for (int i = 0; i < 600; ++i) {
        const QString t = part->text();
        QVERIFY2(allowed.contains(t), qPrintable(t));
        seen.insert(t);
    }
    // A small range shows every value (a value missed in 600 fair draws
    // from six is beyond chance); a large one at least varies.
    if (allowed.size() <= 6)
        QCOMPARE(seen, allowed);
    else
        QVERIFY(seen.size() > 1);
}

// The span of the whole int range does not overflow.
void TestBarCodeParts::randomValueAtTheIntLimits()
{
    // Equal bounds return that bound even at the ends of the int range.
    QCOMPARE(ComBarCodeRandomPart::randomValue(INT_MAX, INT_MAX), INT_MAX);
    QCOMPARE(ComBarCodeRandomPart::randomValue(INT_MIN, INT_MIN), INT_MIN);
    for (int i = 0; i < 100; ++i) {
        // Reversed bounds spanning the whole range, a span that does not fit in an int, must still
        // give a value.
        const int v = ComBarCodeRandomPart::randomValue(INT_MAX, INT_MIN);
        QVERIFY(v >= INT_MIN && v <= INT_MAX);
        // A span of two values at the top of the range can only give one of them.
        const int w = ComBarCodeRandomPart::randomValue(INT_MAX - 1, INT_MAX);
        QVERIFY(w == INT_MAX - 1 || w == INT_MAX);
    }
}

// Reading a database part loads its column into the data-file cache even
// when the column did not change, as a message load needs.
void TestBarCodeParts::databaseFromJsonLoadsTheColumn()
{
    // This is the same database that initTestCase loaded, with row 1 current.
    ComDatabase *db = ComDatabase::instance();
    ComBarCodeDatabasePart part;
    // Column 0 differs from the default, so fromJson reports a change. Column 0 of row 1 is "1".
    QVERIFY(part.fromJson(QJsonObject {{"column", 0}}));
    QCOMPARE(part.text(), QStringLiteral("1"));
    // Removing the column from the cache empties the part's text.
    db->removeColumn(0);
    QCOMPARE(part.text(), QString());
    // The column equals the one already held, so fromJson reports no change. It still reloads the
    // column, and the text comes back.
    QVERIFY(!part.fromJson(QJsonObject {{"column", 0}}));
    QCOMPARE(part.text(), QStringLiteral("1"));

    // And so does setColumn(); the next row shows at the next text().
    db->removeColumn(2);
    part.setColumn(2);
    QCOMPARE(part.text(), QStringLiteral("X-100"));
    // Row 2 is "2,pears,Y-2".
    db->setCurrentRow(2);
    QCOMPARE(part.text(), QStringLiteral("Y-2"));
    // The database part's length follows its current text: "Y-2" gives 3, as "apples" gave 6 in
    // texts_data.
    QCOMPARE(part.length(), 3);
    // Puts row 1 back for the slots that run after this one on the shared database.
    db->setCurrentRow(1);
}

// signalNames lists the expected signals in the order they are emitted. changed is the expected
// isChanged() after the edit.
void TestBarCodeParts::setters_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<PartEdit>("change");
    QTest::addColumn<QStringList>("signalNames");
    QTest::addColumn<bool>("changed");

    const QJsonObject text {{"type", 0}, {"text", "abc"}};
    const QJsonObject num {{"type", 1}, {"serial", 3}};
    const QJsonObject numHex {{"type", 1}, {"serial", 3}, {"dec", false}};
    const QJsonObject time {{"type", 2}};
    const QJsonObject timeHex {{"type", 2}, {"dec", false}};
    const QJsonObject random {{"type", 3}};
    const QJsonObject randomHex {{"type", 3}, {"dec", false}};
    const QJsonObject database {{"type", 4}, {"column", 1}};
    const QJsonObject field {{"type", 5}};
    const QStringList none;
    const QStringList length {"length"};

    // A new marker emits only markerChanged, never lengthChanged.
    QTest::newRow("marker new") << text << PartEdit([](ComBarCodePart &p) { p.setMarker("01"); })
                                << QStringList {"marker"} << true;
    QTest::newRow("marker same") << with(text, {{"marker", "01"}})
                                 << PartEdit([](ComBarCodePart &p) { p.setMarker("01"); }) << none << false;

    QTest::newRow("text new") << text << edit<ComBarCodeTextPart>([](auto &p) { p.setText("abcd"); }) << length << true;
    QTest::newRow("text same") << text << edit<ComBarCodeTextPart>([](auto &p) { p.setText("abc"); }) << none << false;

    QTest::newRow("serial new") << num << edit<ComBarCodeNumPart>([](auto &p) { p.setSerial(4); }) << length << true;
    QTest::newRow("serial same") << num << edit<ComBarCodeNumPart>([](auto &p) { p.setSerial(3); }) << none << false;
    // Turning padding off changes the text but not the length, so the part is marked without a
    // signal.
    QTest::newRow("serial isCompen0") << num << edit<ComBarCodeNumPart>([](auto &p) { p.setIsCompen0(false); }) << none << true;
    QTest::newRow("serial dec new") << num << edit<ComBarCodeNumPart>([](auto &p) { p.setDec(false); }) << length << true;
    QTest::newRow("serial dec same") << num << edit<ComBarCodeNumPart>([](auto &p) { p.setDec(true); }) << none << false;
    // Setting a base equal to the default still stores it and marks the part, but emits nothing.
    QTest::newRow("serial equal base")
        << numHex << edit<ComBarCodeNumPart>([](auto &p) { p.setCustomBase(ComCustomBase()); }) << none << true;
    // Counter 3 runs to 999: three hex digits, four octal ones.
    QTest::newRow("serial base of another length")
        << numHex << edit<ComBarCodeNumPart>([](auto &p) { p.setCustomBase(baseOf("OCT", "01234567")); }) << length << true;
    // While dec is true the base is not used, so the width cannot move and no signal is emitted.
    QTest::newRow("serial base while decimal")
        << num << edit<ComBarCodeNumPart>([](auto &p) { p.setCustomBase(baseOf("OCT", "01234567")); }) << none << true;

    QTest::newRow("time list new") << time << edit<ComBarCodeTimePart>([](auto &p) { p.setList({7, 58, 8}); }) << length << true;
    QTest::newRow("time list same") << time << edit<ComBarCodeTimePart>([](auto &p) { p.setList({0, 2, 4}); }) << none << false;
    // The offset shifts the time written but not the width, so the part is marked without a
    // signal.
    QTest::newRow("time offset") << time << edit<ComBarCodeTimePart>([](auto &p) { p.setOffset(-3); }) << none << true;
    QTest::newRow("time dec new") << time << edit<ComBarCodeTimePart>([](auto &p) { p.setDec(false); }) << length << true;
    QTest::newRow("time equal base")
        << timeHex << edit<ComBarCodeTimePart>([](auto &p) { p.setCustomBase(ComCustomBase()); }) << none << true;
    // 2099 needs three hex digits, four octal ones.
    QTest::newRow("time base of another length")
        << timeHex << edit<ComBarCodeTimePart>([](auto &p) { p.setCustomBase(baseOf("OCT", "01234567")); }) << length << true;
    QTest::newRow("time customFmt") << time << edit<ComBarCodeTimePart>([](auto &p) { p.setCustomFmt("yy"); }) << none << false;

    // The random length follows max, so changing mini emits nothing.
    QTest::newRow("random mini") << random << edit<ComBarCodeRandomPart>([](auto &p) { p.setMini(5); }) << none << true;
    QTest::newRow("random max new") << random << edit<ComBarCodeRandomPart>([](auto &p) { p.setMax(99); }) << length << true;
    // 9999 is the default max, so nothing is stored or marked.
    QTest::newRow("random max same") << random << edit<ComBarCodeRandomPart>([](auto &p) { p.setMax(9999); }) << none << false;
    QTest::newRow("random isCompen0") << random << edit<ComBarCodeRandomPart>([](auto &p) { p.setIsCompen0(false); }) << none << true;
    QTest::newRow("random dec new") << random << edit<ComBarCodeRandomPart>([](auto &p) { p.setDec(false); }) << length << true;
    QTest::newRow("random equal base")
        << randomHex << edit<ComBarCodeRandomPart>([](auto &p) { p.setCustomBase(ComCustomBase()); }) << none << true;
    // 9999 needs four hex digits, five octal ones.
    QTest::newRow("random base of another length")
        << randomHex << edit<ComBarCodeRandomPart>([](auto &p) { p.setCustomBase(baseOf("OCT", "01234567")); }) << length << true;

    QTest::newRow("column new") << database << edit<ComBarCodeDatabasePart>([](auto &p) { p.setColumn(2); }) << length << true;
    QTest::newRow("column same") << database << edit<ComBarCodeDatabasePart>([](auto &p) { p.setColumn(1); }) << none << false;

    // A field part's length is its own member, so changing the id emits nothing.
    QTest::newRow("field id") << field << edit<ComBarCodeFieldPart>([](auto &p) { p.setId(2); }) << none << true;
    QTest::newRow("field length new") << field << edit<ComBarCodeFieldPart>([](auto &p) { p.setLength(9); }) << length << true;
    // 5 is the default length of a field part.
    QTest::newRow("field length same") << field << edit<ComBarCodeFieldPart>([](auto &p) { p.setLength(5); }) << none << false;
}

// A setter stores only a different value (the custom base always), marks the
// part, and tells a following human-readable text when the length may move.
void TestBarCodeParts::setters()
{
    QFETCH(QJsonObject, state);
    QFETCH(PartEdit, change);
    QFETCH(QStringList, signalNames);
    QFETCH(bool, changed);

    std::unique_ptr<ComBarCodePart> part = partFrom(state);
    QVERIFY(!part->isChanged());
    // SignalLog records the given names in the order the watched signals fire.
    SignalLog log;
    log.watch(part.get(), &ComBarCodePart::indexChanged, "index");
    log.watch(part.get(), &ComBarCodePart::markerChanged, "marker");
    log.watch(part.get(), &ComBarCodePart::lengthChanged, "length");

    // Applies the row's edit to the part read from the row's state.
    change(*part);
    QCOMPARE(log.entries(), signalNames);
    QCOMPARE(part->isChanged(), changed);
    // clearChanged must reset the flag whatever the edit did.
    part->clearChanged();
    QVERIFY(!part->isChanged());
}

void TestBarCodeParts::newIndexAndClearMarker()
{
    ComBarCodeTextPart part;
    // Setting the text marks the part. Clearing the flag leaves only newIndex's effect to observe.
    part.setText("7");
    part.clearChanged();
    SignalLog log;
    log.watch(&part, &ComBarCodePart::indexChanged, "index");
    log.watch(&part, &ComBarCodePart::markerChanged, "marker");

    // The index is expected in seconds since the epoch, bracketed by the clock before and after
    // the call.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    part.newIndex();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY(part.index() >= before && part.index() <= after);
    QVERIFY(part.isChanged());
    // newIndex emits indexChanged only, not markerChanged.
    QCOMPARE(log.entries(), QStringList {"index"});

    // Emptied silently, and the flag is left as it is.
    part.clearChanged();
    part.setMarker("01");
    QCOMPARE(part.codeText(), QStringLiteral("[01]7"));
    part.clearChanged();
    log.clear();
    // Clearing the marker emits no signal and does not mark the part.
    part.clearMarker();
    QCOMPARE(part.marker(), QString());
    QCOMPARE(part.codeText(), QStringLiteral("7"));
    QVERIFY(!part.isChanged());
    // A second clear on an empty marker is also silent.
    part.clearMarker();
    QVERIFY(log.entries().isEmpty());
}

// written is the exact JSON that toJson must give back for the state.
void TestBarCodeParts::jsonRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QJsonObject>("written");

    QTest::newRow("text") << kTextState << kTextState;
    QTest::newRow("serial") << kNumState << kNumState;
    QTest::newRow("time") << kTimeState << kTimeState;
    // Neither written nor read: the reloaded part has index -1 and no marker.
    QTest::newRow("random") << with(kRandomState, {{"index", 4}, {"marker", "01"}}) << kRandomState;
    QTest::newRow("database") << kDatabaseState << kDatabaseState;
    QTest::newRow("field") << kFieldState << kFieldState;
}

// Every member is written whatever `all` says, nothing else; read into a
// fresh part it gives the same bytes and marks nothing.
void TestBarCodeParts::jsonRoundTrip()
{
    QFETCH(QJsonObject, state);
    QFETCH(QJsonObject, written);

    // makePart is used instead of partFrom so that fromJson's result can be checked.
    std::unique_ptr<ComBarCodePart> a = makePart(state.value("type").toInt());
    // Each state differs from the defaults in every member, so reading it must report a change.
    QVERIFY(a->fromJson(state));
    QVERIFY(!a->isChanged());
    // The all flag must make no difference to what is written.
    QCOMPARE(a->toJson(true), written);
    QCOMPARE(a->toJson(false), written);

    std::unique_ptr<ComBarCodePart> b = makePart(state.value("type").toInt());
    // A fresh part reads a's output, so the check covers both writing and reading.
    QVERIFY(b->fromJson(a->toJson(true)));
    QVERIFY(!b->isChanged());
    QCOMPARE(jsonBytes(*b), jsonBytes(*a));
    // When written has no "index", as for the random part, the reloaded part keeps -1.
    QCOMPARE(b->index(), written.value("index").toInt(-1));
    QCOMPARE(b->marker(), written.value("marker").toString());
    QCOMPARE(b->length(), a->length());
}

void TestBarCodeParts::fromJsonIgnoresBadMembers_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QJsonObject>("obj");

    // Each kind gets the same five bad or no-op objects, added row by row below.
    const std::pair<const char *, QJsonObject> kinds[] = {
        {"text", kTextState}, {"serial", kNumState}, {"time", kTimeState},
        {"random", kRandomState}, {"database", kDatabaseState}, {"field", kFieldState},
    };
    for (const auto &k : kinds) {
        QTest::addRow("%s: empty", k.first) << k.second << QJsonObject();
        // Reading the state already held changes nothing, so fromJson must report no change.
        QTest::addRow("%s: the same state", k.first) << k.second << k.second;
        QTest::addRow("%s: index as a string", k.first) << k.second << QJsonObject {{"index", "5"}};
        QTest::addRow("%s: marker as a number", k.first) << k.second << QJsonObject {{"marker", 1}};
        // A different "type" must not change the part or its kind.
        QTest::addRow("%s: another type", k.first) << k.second << QJsonObject {{"type", 4}};
    }
    QTest::newRow("text: text as a number") << kTextState << QJsonObject {{"text", 12}};
    QTest::newRow("serial: serial as a string") << kNumState << QJsonObject {{"serial", "3"}};
    QTest::newRow("serial: isCompen0 as a number") << kNumState << QJsonObject {{"isCompen0", 1}};
    QTest::newRow("serial: dec as a string") << kNumState << QJsonObject {{"dec", "true"}};
    QTest::newRow("serial: CustomBase as a string") << kNumState << QJsonObject {{"CustomBase", "HEX"}};
    QTest::newRow("serial: CustomBase bits as a number")
        << kNumState << QJsonObject {{"CustomBase", QJsonObject {{"bits", 16}}}};
    QTest::newRow("time: list as a string") << kTimeState << QJsonObject {{"list", "0,2,4"}};
    // A null value counts as mistyped, like a value of the wrong type.
    QTest::newRow("time: list null") << kTimeState << QJsonObject {{"list", QJsonValue()}};
    QTest::newRow("time: offset as a bool") << kTimeState << QJsonObject {{"offset", true}};
    QTest::newRow("time: customFmt as a number") << kTimeState << QJsonObject {{"customFmt", 5}};
    QTest::newRow("random: mini as a string") << kRandomState << QJsonObject {{"mini", "1"}};
    QTest::newRow("random: max null") << kRandomState << QJsonObject {{"max", QJsonValue()}};
    // A random part does not read these members at all, so well-typed values change nothing
    // either.
    QTest::newRow("random: index and marker are not read")
        << kRandomState << QJsonObject {{"index", 5}, {"marker", "01"}};
    QTest::newRow("database: column as a string") << kDatabaseState << QJsonObject {{"column", "2"}};
    QTest::newRow("field: id as a string") << kFieldState << QJsonObject {{"id", "2"}};
    QTest::newRow("field: length as a bool") << kFieldState << QJsonObject {{"length", false}};
}

// A missing or mistyped member leaves its field as it is, and reading never
// marks the part.
void TestBarCodeParts::fromJsonIgnoresBadMembers()
{
    QFETCH(QJsonObject, state);
    QFETCH(QJsonObject, obj);

    // The part starts from its kind's full state, so any field overwritten by obj would show in
    // the bytes.
    std::unique_ptr<ComBarCodePart> part = partFrom(state);
    const QByteArray before = jsonBytes(*part);
    // fromJson returns whether a member changed. For every row here it must be false, and the
    // bytes must stay the same.
    QVERIFY(!part->fromJson(obj));
    QCOMPARE(jsonBytes(*part), before);
    QVERIFY(!part->isChanged());
}

MARKHOST_TEST_MAIN(TestBarCodeParts)
#include "tst_barcodeparts.moc"
