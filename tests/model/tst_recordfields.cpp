// The ways a record's field travels: which entries read, which are written
// into a request or the whole record, and which one-shot requests are used up.
#include "TestMain.h"

#include "model/RecordFields.h"

using RecordFields::Way;
Q_DECLARE_METATYPE(RecordFields::Way)

namespace {

// An entry of the given way over field, with the default reader and writer,
// so that only the way decides.
RecordFields::Entry<int, RecordFields::Update, RecordFields::Value> entry(Way way, IntField &field)
{
    return {QLatin1String("k"), field, way, {}, {}};
}

} // namespace

class TestRecordFields : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void readLeavesMarkedFields_data();
    void readLeavesMarkedFields();
    void walksKeepListOrderAndReadEveryKey();
};

void TestRecordFields::write_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("after"); // the stored value after the write, from 1

    QTest::newRow("both, unmarked request") << Way::Both << false << false << false << 1;
    QTest::newRow("both, marked request") << Way::Both << false << true << true << 1;
    QTest::newRow("both, whole record") << Way::Both << true << false << true << 1;
    QTest::newRow("reply never written") << Way::Reply << true << true << false << 1;
    QTest::newRow("shown, whole record") << Way::Shown << true << false << true << 1;
    QTest::newRow("shown, unmarked request") << Way::Shown << false << false << false << 1;
    QTest::newRow("command kept out of the whole record") << Way::Command << true << false << false << 1;
    QTest::newRow("command, marked request") << Way::Command << false << true << true << 1;
    QTest::newRow("request kept out of the whole record") << Way::Request << true << false << false << 1;
    QTest::newRow("request, marked, whole record") << Way::Request << true << true << true << 1;
    QTest::newRow("once, marked request is used up") << Way::Once << false << true << true << -1;
    QTest::newRow("once, marked, whole record is used up too") << Way::Once << true << true << true << -1;
    QTest::newRow("once, unmarked whole record") << Way::Once << true << false << false << 1;
    QTest::newRow("once shown, marked request is used up") << Way::OnceShown << false << true << true << -1;
    QTest::newRow("once shown, marked, whole record keeps it") << Way::OnceShown << true << true << true << 1;
    QTest::newRow("once shown, unmarked whole record") << Way::OnceShown << true << false << true << 1;
    QTest::newRow("once shown, unmarked request") << Way::OnceShown << false << false << false << 1;
    QTest::newRow("flags never written") << Way::Flags << true << true << false << 1;
}

void TestRecordFields::write()
{
    QFETCH(Way, way);
    QFETCH(bool, all);
    QFETCH(bool, changed);
    QFETCH(bool, written);
    QFETCH(int, after);

    IntField field {1};
    field.changed = changed;
    QJsonObject obj {{"other", 2}};
    entry(way, field).writeTo(obj, all);
    const QJsonObject expected = written ? QJsonObject {{"other", 2}, {"k", 1}} : QJsonObject {{"other", 2}};
    QCOMPARE(obj, expected);
    QCOMPARE(field.value, after);
    // Writing never touches the flags; the caller clears them.
    QCOMPARE(field.changed, changed);
    QCOMPARE(field.updated, false);
}

void TestRecordFields::read_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("reads");

    QTest::newRow("both") << Way::Both << true;
    QTest::newRow("reply") << Way::Reply << true;
    QTest::newRow("command") << Way::Command << true;
    QTest::newRow("shown") << Way::Shown << false;
    QTest::newRow("request") << Way::Request << false;
    QTest::newRow("once") << Way::Once << false;
    QTest::newRow("once shown") << Way::OnceShown << false;
    QTest::newRow("flags") << Way::Flags << false;
}

void TestRecordFields::read()
{
    QFETCH(Way, way);
    QFETCH(bool, reads);

    IntField field {1};
    QCOMPARE(entry(way, field).readFrom(QJsonObject {{"k", 7}}), reads);
    QCOMPARE(field.value, reads ? 7 : 1);
    QCOMPARE(field.updated, reads);
    QCOMPARE(field.changed, false);
}

void TestRecordFields::readLeavesMarkedFields_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("overPending");
    QTest::addColumn<bool>("reads");

    QTest::newRow("both") << Way::Both << false << false;
    QTest::newRow("reply") << Way::Reply << false << false;
    QTest::newRow("command") << Way::Command << false << false;
    QTest::newRow("both, over pending") << Way::Both << true << true;
    QTest::newRow("command, over pending") << Way::Command << true << true;
    QTest::newRow("shown, over pending: still never read") << Way::Shown << true << false;
}

// A field marked for the next request holds a value a page set after the
// request a reply answers: the walk leaves it, but for an entry read over
// the mark, whose reader decides.
void TestRecordFields::readLeavesMarkedFields()
{
    QFETCH(Way, way);
    QFETCH(bool, overPending);
    QFETCH(bool, reads);

    IntField field {1};
    field.changed = true;
    const auto e = overPending ? RecordFields::overPending(entry(way, field)) : entry(way, field);
    QCOMPARE(RecordFields::read(QJsonObject {{"k", 7}}, std::make_tuple(e)), reads);
    QCOMPARE(field.value, reads ? 7 : 1);
    QCOMPARE(field.updated, reads);
    // Only a request built (or a reader of its own) clears the mark.
    QVERIFY(field.changed);
}

void TestRecordFields::walksKeepListOrderAndReadEveryKey()
{
    using namespace RecordFields;
    IntField first {1};
    StringField second {QStringLiteral("a")};
    FloatField third {1.0f};
    QStringList order;
    // Readers that log, to see the order and that none is skipped after a change.
    const auto logged = [&order](const char *name) {
        return [&order, name](const QJsonValue &v, auto &f) {
            order.append(QLatin1String(name));
            return Update()(v, f);
        };
    };
    const auto list = std::make_tuple(both("first", first, logged("first")),
                                      both("second", second, logged("second")),
                                      both("third", third, logged("third")));

    QVERIFY(RecordFields::read(QJsonObject {{"first", 2}, {"second", "b"}, {"third", 1.00001}}, list));
    QCOMPARE(order, (QStringList {"first", "second", "third"}));
    QCOMPARE(first.value, 2);
    QCOMPARE(second.value, QStringLiteral("b"));
    QCOMPARE(third.value, 1.0f); // within the float tolerance

    // An empty object reads nothing at all.
    order.clear();
    QVERIFY(!RecordFields::read(QJsonObject(), list));
    QVERIFY(order.isEmpty());

    RecordFields::setChanged(true, list);
    QVERIFY(first.changed && second.changed && third.changed);
    QCOMPARE(RecordFields::write(false, list),
             (QJsonObject {{"first", 2}, {"second", "b"}, {"third", 1.0}}));
    RecordFields::setUpdated(false, list);
    QVERIFY(!first.updated && !second.updated && !third.updated);
}

MARKHOST_TEST_MAIN(TestRecordFields)
#include "tst_recordfields.moc"
