// Every record's field list as a whole, for each record the hub exchanges
// with the printer: what a record writes it reads back into the same field,
// and marking every field puts every key it sends into the next request.
#include "TestMain.h"

#include "message/ComDatabase.h"
#include "message/ComDateTimeCode.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevPrintCount.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevSerialPort.h"
#include "model/DevState.h"
#include "model/DevTag.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

// Builds the record with owner as its Qt parent.
using RecordFactory = std::function<ComJsonFile *(QObject *owner)>;
Q_DECLARE_METATYPE(RecordFactory)

namespace {

template <typename Record>
RecordFactory make()
{
    return [](QObject *owner) -> ComJsonFile * { return new Record(owner); };
}

template <typename Record>
RecordFactory makeIndexed(int index)
{
    return [index](QObject *owner) -> ComJsonFile * { return new Record(index, owner); };
}

// Every value turned into another of the same JSON type, members named in
// keep (at any depth) left alone: numbers + 7, booleans flipped, texts
// with "7" appended, arrays and objects element by element.
QJsonValue changedValue(const QJsonValue &v, const QStringList &keep)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return !v.toBool();
    case QJsonValue::Double:
        return v.toDouble() + 7;
    case QJsonValue::String:
        return v.toString() + QLatin1Char('7');
    case QJsonValue::Array: {
        QJsonArray array;
        for (const QJsonValue &element : v.toArray())
            array.append(changedValue(element, keep));
        return array;
    }
    case QJsonValue::Object: {
        QJsonObject obj = v.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!keep.contains(it.key()))
                it.value() = changedValue(it.value(), keep);
        }
        return obj;
    }
    default:
        return v;
    }
}

// Equal, numbers within the float fields' precision.
bool sameValue(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isDouble() && b.isDouble())
        return qAbs(a.toDouble() - b.toDouble()) <= 1e-4 * qMax(1.0, qAbs(a.toDouble()));
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if (!sameValue(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.begin(); it != x.end(); ++it) {
            if (!sameValue(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    return a == b;
}

QByteArray text(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

} // namespace

class TestRecordLists : public QObject
{
    Q_OBJECT
private slots:
    void everyWrittenKeyIsReadBack_data() { addRecords(); }
    void everyWrittenKeyIsReadBack();
    void everyMarkedKeyGoesIntoTheRequest_data() { addRecords(); }
    void everyMarkedKeyGoesIntoTheRequest();

private:
    static void addRecords();
};

// One row per record the hub exchanges, as the hub builds it.
void TestRecordLists::addRecords()
{
    QTest::addColumn<RecordFactory>("factory");
    // Keys of the whole record that no reply or file gives back.
    QTest::addColumn<QStringList>("notReadBack");
    // Keys sent when marked that the whole record leaves out.
    QTest::addColumn<QStringList>("requestOnly");
    // Members that name the object they sit in and must stay as they are.
    QTest::addColumn<QStringList>("keep");

    const QStringList none;
    QTest::newRow("Misc") << make<DevMisc>() << none << none << none;
    QTest::newRow("Encoder") << make<DevEncoder>() << none << none << none;
    QTest::newRow("PrintMode") << make<DevPrintMode>() << none << none << none;
    QTest::newRow("SerialPort") << make<DevSerialPort>() << none << QStringList {"stpEvent"} << none;
    QTest::newRow("ProtocolM") << make<DevProtocolManagement>() << none << none << none;
    QTest::newRow("ProtocolP") << make<DevProtocolParent>() << none << QStringList {"clear"} << none;
    QTest::newRow("DevState") << make<DevState>() << none << none << none;
    QTest::newRow("InkBox") << makeIndexed<DevInkBox>(1) << none << none << none;
    QTest::newRow("Tag") << makeIndexed<DevTag>(1) << none << none << none;
    QTest::newRow("PrintCount") << make<DevPrintCount>() << QStringList {"subRest", "rest"} << none << none;
    QTest::newRow("FileList") << make<DevFileList>() << none << none << none;
    QTest::newRow("PrintMap") << make<DevPrintMap>() << none << none << none;
    QTest::newRow("EL2U") << make<DevEventLToU>() << none << none << none;
    QTest::newRow("EU2L") << make<DevEventUToL>()
                          << none << QStringList {"setupEvent", "rmErrWar", "simulate", "restartEvent"} << none;
    QTest::newRow("NumIndex") << makeIndexed<ComNumIndex>(3) << none << none << QStringList {"index"};
    QTest::newRow("NumCtrl") << RecordFactory([](QObject *owner) -> ComJsonFile * {
        return ComSerialNumber::instance(owner);
    }) << none << none << QStringList {"index"};
    QTest::newRow("DataBase") << RecordFactory([](QObject *owner) -> ComJsonFile * {
        return ComDatabase::instance(owner);
    }) << none << none << none;
    QTest::newRow("DateTimeCode") << RecordFactory([](QObject *owner) -> ComJsonFile * {
        return ComDateTimeCode::instance(owner);
    }) << none << none << none;
}

void TestRecordLists::everyWrittenKeyIsReadBack()
{
    QFETCH(RecordFactory, factory);
    QFETCH(QStringList, notReadBack);
    QFETCH(QStringList, keep);

    TestWorkDir wd;
    QObject owner;
    ComJsonFile *record = factory(&owner);
    const QJsonObject whole = record->toJson(true);
    const QJsonObject changed = changedValue(whole, keep).toObject();

    // Every key read back takes the changed value into the field it is
    // written from; the keys that are not read keep theirs.
    QJsonObject expected = changed;
    for (const QString &key : notReadBack)
        expected.insert(key, whole.value(key));
    const bool anyReadBack = expected != whole;
    QCOMPARE(record->fromJson(changed), anyReadBack);
    const QJsonObject after = record->toJson(true);
    QVERIFY2(sameValue(after, expected), text(after) + " instead of " + text(expected));
}

void TestRecordLists::everyMarkedKeyGoesIntoTheRequest()
{
    QFETCH(RecordFactory, factory);
    QFETCH(QStringList, requestOnly);

    TestWorkDir wd;
    QObject owner;
    ComJsonFile *record = factory(&owner);
    QStringList keys = record->toJson(true).keys() + requestOnly;
    keys.sort();

    record->setAllChanged(true);
    QCOMPARE(record->toJsonObject(false).keys(), keys);
    // toJsonObject() cleared every mark: the next request is empty.
    QCOMPARE(record->toJsonObject(false), QJsonObject());
}

MARKHOST_TEST_MAIN(TestRecordLists)
#include "tst_recordlists.moc"
