// The record hub without a link: what it builds on a fresh working
// directory, the order in which replies reach the records, the cartridge
// records following the printer model, what connecting forgets, the message
// that does not fit into one frame, the derived values and the refresh of
// the open message's elements.
#include "TestMain.h"

#include "FileSizeLimit.h"
#include "FileStamp.h"
#include "HubFixture.h"
#include "ProfileCheck.h"
#include "SignalLog.h"
#include "editor/EditMesg.h"
#include "editor/HubAssembly.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"
#include "message/ComDateTimeCode.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "message/ComTextModule.h"
#include "message/DevCustomBase.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevSerialPort.h"
#include "model/DevState.h"
#include "model/DevTag.h"
#include "model/FileReason.h"
#include "model/RecordFields.h"
#include "model/UnwrittenFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <type_traits>

namespace {

// Every record of the link with the name it goes by, in the hub's walk order.
QList<ComJsonFile *> linkRecords(DevParam *hub)
{
    QList<ComJsonFile *> records {hub->misc(), hub->printMode(), hub->encoder(), hub->printCount(),
                                  hub->printMap(), hub->dateTimeCode(), hub->eventLToU(), hub->eventUToL(),
                                  hub->serialNumber(), hub->database(), hub->customBase(), hub->fileList(),
                                  hub->devState(), hub->protocolManagement(),
                                  hub->protocolManagement()->protocolParent(), hub->serialPort()};
    for (DevInkBox *inkBox : hub->inkBoxes())
        records << inkBox;
    for (DevTag *tag : hub->tags())
        records << tag;
    records << hub->editMesg();
    return records;
}

QJsonObject counterReply(int index, const QJsonObject &members)
{
    QJsonObject counter = members;
    counter.insert("index", index);
    return {{"NumCtrl", QJsonObject {{"NumIndex", QJsonArray {counter}}}}};
}

// A counter element or barcode counter part on counter `serial`.
ParentEditModule *numElement(HubFixture &f, int serial)
{
    ParentEditModule *e = f.addElement(ComParentModule::NumType);
    qobject_cast<ComNumModule *>(e->module())->setSerial(serial);
    return e;
}

ParentEditModule *barcodeWithPart(HubFixture &f, int partType, int serial = 0)
{
    ParentEditModule *e = f.addElement(ComParentModule::BarCodeType);
    auto *barcode = qobject_cast<ComBarCodeModule *>(e->module());
    barcode->addPart(partType);
    if (auto *num = qobject_cast<ComBarCodeNumPart *>(barcode->parts().last()))
        num->setSerial(serial);
    barcode->generate();
    return e;
}

// The files of the profile folder that were written, created or removed
// between two looks at it.
QStringList writtenFiles(const QMap<QString, FileStamp> &before, const QMap<QString, FileStamp> &after)
{
    QStringList names;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value())
            names << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            names << it.key();
    }
    return names;
}

// A number member of a record as a reply carries it, with the field behind
// it: what the field can hold decides whether a number is taken.
struct NumberMember
{
    enum class Kind { Int, Float, Double, PositiveDouble };
    const char *record;
    const char *key;
    Kind kind;
    std::function<double(DevParam *)> value;
};

QList<NumberMember> numberMembers()
{
    using K = NumberMember::Kind;
    const auto ink = [](float (ComInkBox::*get)() const) {
        return [get](DevParam *hub) { return double((hub->inkBoxes().first()->*get)()); };
    };
    const auto tag = [](float (ComTag::*get)() const) {
        return [get](DevParam *hub) { return double((hub->tags().first()->*get)()); };
    };
    return {
        {"InkBox_0", "delay", K::Float, ink(&ComInkBox::delay)},
        {"InkBox_0", "revDelay", K::Float, ink(&ComInkBox::revDelay)},
        {"InkBox_0", "miniDelay", K::Float, ink(&ComInkBox::miniDelay)},
        {"InkBox_0", "pw", K::Float, ink(&ComInkBox::pw)},
        {"InkBox_0", "pv", K::Float, ink(&ComInkBox::pv)},
        {"InkBox_0", "maskCount", K::Float, ink(&ComInkBox::maskCount)},
        {"InkBox_0", "temp", K::Int, [](DevParam *hub) { return double(hub->inkBoxes().first()->temp()); }},
        {"InkBox_0", "space", K::Int, [](DevParam *hub) { return double(hub->inkBoxes().first()->space()); }},
        {"PrintMode", "interval", K::Float, [](DevParam *hub) { return double(hub->printMode()->interval()); }},
        {"PrintMode", "couCount", K::Int, [](DevParam *hub) { return double(hub->printMode()->couCount()); }},
        {"PrintMode", "mode", K::Int, [](DevParam *hub) { return double(hub->printMode()->mode()); }},
        {"Tag_0", "carPrintDW", K::Float, tag(&ComTag::carPrintDW)},
        {"Tag_0", "carPrintV", K::Float, tag(&ComTag::carPrintV)},
        {"PrintCount", "print", K::Int, [](DevParam *hub) { return double(hub->printCount()->print()); }},
        {"PrintCount", "produce", K::Int, [](DevParam *hub) { return double(hub->printCount()->produce()); }},
        {"Encoder", "pulse", K::Int, [](DevParam *hub) { return double(hub->encoder()->pulse()); }},
        {"Encoder", "yDpi", K::Int, [](DevParam *hub) { return double(hub->encoder()->yDpi()); }},
        {"Encoder", "insideSpeed", K::Double, [](DevParam *hub) { return hub->encoder()->insideSpeed(); }},
        {"Encoder", "diameter", K::PositiveDouble, [](DevParam *hub) { return hub->encoder()->diameter(); }},
    };
}

// A reply that puts value into every member of numberMembers().
QJsonObject numbersReply(double value)
{
    QJsonObject reply;
    for (const NumberMember &m : numberMembers()) {
        QJsonObject record = reply.value(m.record).toObject();
        record.insert(m.key, value);
        reply.insert(m.record, record);
    }
    return reply;
}

// A member a page writes, with the JSON value a request and a reply carry:
// how the page sets it and what the record then holds.
struct PageMember
{
    std::function<void(DevParam *, const QJsonValue &)> set;
    std::function<QJsonValue(DevParam *)> get;
};

// The member of a record reached through recordOf, set and read through
// the record's own setter and getter.
template <typename RecordOf, typename Record, typename Arg, typename Base, typename Held>
PageMember pageMember(RecordOf recordOf, void (Record::*set)(Arg), Held (Base::*get)() const)
{
    using Value = std::decay_t<Arg>;
    return {[=](DevParam *hub, const QJsonValue &v) { (recordOf(hub)->*set)(v.toVariant().value<Value>()); },
            [=](DevParam *hub) { return RecordFields::toJsonValue((recordOf(hub)->*get)()); }};
}

// The records the pages write, from the hub.
template <typename Record>
auto hubRecord(Record *(DevParam::*record)() const)
{
    return [record](DevParam *hub) { return (hub->*record)(); };
}

DevInkBox *firstHead(DevParam *hub) { return hub->inkBoxes().first(); }
DevTag *firstTag(DevParam *hub) { return hub->tags().first(); }
DevProtocolParent *protocol(DevParam *hub) { return hub->protocolManagement()->protocolParent(); }

// A list of objects as a page sets it and a request carries it: each entry
// read by the item's own fromJson, the list written by each one's toJson.
template <typename Item, typename Get, typename Set>
PageMember objectList(Get get, Set set)
{
    return {[set](DevParam *hub, const QJsonValue &v) {
                QList<Item> items;
                for (const QJsonValue &entry : v.toArray()) {
                    Item item;
                    item.fromJson(entry.toObject());
                    items << item;
                }
                set(hub, items);
            },
            [get](DevParam *hub) {
                QJsonArray items;
                for (Item item : get(hub))
                    items << item.toJson(true);
                return QJsonValue(items);
            }};
}

PageMember printGroup()
{
    return objectList<ComGroupNode>([](DevParam *hub) { return hub->printMode()->group(); },
                                    [](DevParam *hub, const QList<ComGroupNode> &group) {
                                        hub->printMode()->setGroup(group);
                                    });
}

PageMember customBases()
{
    return objectList<ComCustomBase>([](DevParam *hub) { return hub->customBase()->list(); },
                                     [](DevParam *hub, const QList<ComCustomBase> &bases) {
                                         hub->customBase()->setList(bases);
                                     });
}

PageMember dateTimeFormats()
{
    return {[](DevParam *hub, const QJsonValue &v) {
                QList<QList<int>> formats;
                for (const QJsonValue &format : v.toArray()) {
                    QList<int> ids;
                    for (const QJsonValue &id : format.toArray())
                        ids << id.toInt();
                    formats << ids;
                }
                hub->dateTimeCode()->setFormats(formats);
            },
            [](DevParam *hub) {
                QJsonArray formats;
                for (const QList<int> &format : hub->dateTimeCode()->formats()) {
                    QJsonArray ids;
                    for (int id : format)
                        ids << id;
                    formats << ids;
                }
                return QJsonValue(formats);
            }};
}

// What a request carries for the record, or what a reply brings for it.
QJsonObject memberOf(const QString &record, const QString &key, const QJsonValue &value)
{
    return {{record, QJsonObject {{key, value}}}};
}

// The data files a, b and c, each of one column of two rows naming it.
void writeDataFiles(const TestWorkDir &wd)
{
    for (const char *name : {"a", "b", "c"}) {
        const QByteArray row = QByteArray(name) + "1\n" + QByteArray(name) + "2\n";
        QVERIFY(wd.writeFile(QStringLiteral("config/datafile/%1.csv").arg(QLatin1String(name)), row));
    }
}

// A command given on a page.
using HubStep = std::function<void(DevParam *)>;

} // namespace

Q_DECLARE_METATYPE(PageMember)
Q_DECLARE_METATYPE(HubStep)

class TestDevParam : public QObject
{
    Q_OBJECT
private slots:
    void freshWorkingDirectory();
    void recordsInLinkOrder();
    void freshHubAfterDestroy();

    void replyReachesRecords_data();
    void replyReachesRecords();
    void replyReplacesOpenMessage();
    void modelChangeRebuildsCartridges();

    void connectForgetsPendingChanges();
    void commandsSurviveProfileWrites();
    void messageTooLargeForOneFrame_data();
    void messageTooLargeForOneFrame();

    void headValues_data();
    void headValues();
    void sheetFollowsModelAndResolution();

    void counterRefreshesItsElements();
    void fieldAndDataFileRefresh();

    void unchangedReplyTouchesNoFile();
    void replyNumbersThatDoNotFit_data();
    void replyNumbersThatDoNotFit();
    void replyMessageNames_data();
    void replyMessageNames();
    void failedProfileWriteReported_data();
    void failedProfileWriteReported();
    void profileWriteAfterFailure();
    void fullDiskToldOnceAndWrittenLater();
    void failedSaveWrittenWhateverTheReplyCarries_data();
    void failedSaveWrittenWhateverTheReplyCarries();

    void pageEditOutlivesReplyOnItsWay_data();
    void pageEditOutlivesReplyOnItsWay();
    void commandOutlivesReplyOnItsWay_data();
    void commandOutlivesReplyOnItsWay();
    void codeTableKeepsThePageCodes();
    void printerChoiceOfDataFileWins();
    void sentMessageOutlivesReplyOnItsWay();
};

void TestDevParam::freshWorkingDirectory()
{
    HubFixture f;
    const QStringList profiles = QDir("config/profile").entryList(QDir::Files, QDir::Name);
    QCOMPARE(profiles, (QStringList {"CustomBaseList.json", "DateTimeCode.json", "Encoder.json", "InkBox_0.json",
                                     "Mesg.json", "Misc.json", "NumCtrl.json", "PrintMode.json", "ProtocolM.json",
                                     "ProtocolP.json", "SerialPort.json"}));
    QVERIFY(QDir("config/mesg").isEmpty());
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new.msg"}}}}));
    // Model 0 at every start: one cartridge.
    QCOMPARE(f.hub->inkBoxes().size(), 1);
    QCOMPARE(f.hub->tags().size(), 1);
    QCOMPARE(f.hub->inkBoxes().first()->name(), QStringLiteral("InkBox_0"));
    QCOMPARE(f.hub->tags().first()->name(), QStringLiteral("Tag_0"));
    QCOMPARE(DevParam::instance(), f.hub);
}

void TestDevParam::recordsInLinkOrder()
{
    HubFixture f;
    QStringList names;
    for (ComJsonFile *record : linkRecords(f.hub)) {
        QVERIFY(record->parent() == f.hub || record->parent() == f.hub->protocolManagement());
        names << record->name();
    }
    QCOMPARE(names, (QStringList {"Misc", "PrintMode", "Encoder", "PrintCount", "PrintMap", "DateTimeCode",
                                  "EL2U", "EU2L", "NumCtrl", "DataBase", "CustomBaseList", "FileList",
                                  "DevState", "ProtocolM", "ProtocolP", "SerialPort", "InkBox_0", "Tag_0",
                                  "Mesg"}));
    // The singletons are the hub's.
    QCOMPARE(ComSerialNumber::instance(), f.hub->serialNumber());
    QCOMPARE(ComDateTimeCode::instance(), f.hub->dateTimeCode());
    QCOMPARE(ComDatabase::instance(), f.hub->database());
}

void TestDevParam::freshHubAfterDestroy()
{
    QPointer<ComSerialNumber> oldCounters;
    {
        HubFixture first;
        oldCounters = first.hub->serialNumber();
        first.hub->misc()->setBeepEnable(false);
        first.hub->misc()->save();
    }
    QVERIFY(oldCounters.isNull());
    QVERIFY(!DevParam::hasInstance());

    // A new hub in a new directory: new singletons, owned by it, with the
    // defaults rather than the first directory's files.
    HubFixture second;
    QVERIFY(second.hub->misc()->beepEnable());
    for (QObject *singleton : {static_cast<QObject *>(second.hub->serialNumber()),
                               static_cast<QObject *>(second.hub->dateTimeCode()),
                               static_cast<QObject *>(second.hub->database())})
        QCOMPARE(singleton->parent(), second.hub);
}

void TestDevParam::replyReachesRecords_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("received");

    QTest::newRow("DevState alone") << QJsonObject {{"DevState", QJsonObject {{"state", 1}}}} << true
                                    << QStringList {"DevState"};
    // Key order is alphabetical; the records apply in the hub's order.
    QTest::newRow("walk order, not key order")
        << QJsonObject {{"Encoder", QJsonObject {{"resolution", 600}}},
                        {"Misc", QJsonObject {{"beepEnable", false}}},
                        {"InkBox_0", QJsonObject {{"pw", 3.5}}},
                        {"DevState", QJsonObject {{"state", 1}}}}
        << true << QStringList {"Misc", "Encoder", "DevState", "InkBox_0"};
    QTest::newRow("member no record bears") << QJsonObject {{"Nobody", QJsonObject {{"state", 1}}}} << false
                                            << QStringList {};
    QTest::newRow("member not an object") << QJsonObject {{"Misc", 5}, {"DevState", QJsonArray {1}}} << false
                                          << QStringList {};
    QTest::newRow("empty member") << QJsonObject {{"Misc", QJsonObject {}}} << false << QStringList {};
    QTest::newRow("equal values") << QJsonObject {{"Misc", QJsonObject {{"beepEnable", true}}}} << false
                                  << QStringList {};
}

void TestDevParam::replyReachesRecords()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, result);
    QFETCH(QStringList, received);

    HubFixture f;
    SignalLog log;
    for (ComJsonFile *record : linkRecords(f.hub))
        log.watch(record, &ComJsonFile::receiveSignals, record->name());
    QCOMPARE(f.hub->fromJson(reply), result);
    QCOMPARE(log.entries(), received);
}

void TestDevParam::replyReplacesOpenMessage()
{
    HubFixture f;
    f.wd.mkpath("config/mesg");
    const QJsonObject text {{"mtype", 0}, {"text", "ABC"}, {"x", 7}};
    QVERIFY(f.hub->fromJson({{"Mesg", QJsonObject {{"fileName", "p.msg"}, {"modules", QJsonArray {text}}}}}));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("p.msg"));
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(f.mesg()->modules().first()->module()->x(), 7);
    QVERIFY(!f.wd.readFile("config/mesg/p.msg").isNull());

    // A name that could leave the message directory, or none, keeps the name.
    QVERIFY(f.hub->fromJson({{"Mesg", QJsonObject {{"fileName", "../x.msg"}, {"modules", QJsonArray {}}}}}));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("p.msg"));
    QVERIFY(f.mesg()->modules().isEmpty());
    QVERIFY(f.wd.readFile("config/x.msg").isNull());
    QVERIFY(f.hub->fromJson({{"Mesg", QJsonObject {{"modules", QJsonArray {text}}}}}));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("p.msg"));
}

void TestDevParam::modelChangeRebuildsCartridges()
{
    HubFixture f;
    QPointer<DevInkBox> oldHead = f.hub->inkBoxes().first();
    QPointer<DevTag> oldTag = f.hub->tags().first();

    const QJsonObject reply {{"Misc", QJsonObject {{"model", 2}}},
                             {"InkBox_1", QJsonObject {{"pw", 3.5}}},
                             {"Tag_1", QJsonObject {{"carInkMargin", 42}}}};
    QVERIFY(f.hub->fromJson(reply));
    QCOMPARE(f.hub->inkBoxes().size(), 2);
    QCOMPARE(f.hub->tags().size(), 2);
    QCOMPARE(f.hub->inkBoxes().at(1)->name(), QStringLiteral("InkBox_1"));
    QCOMPARE(f.hub->tags().at(1)->name(), QStringLiteral("Tag_1"));
    // The new records took their members from the very reply that made them.
    QCOMPARE(f.hub->inkBoxes().at(1)->pw(), 3.5f);
    QCOMPARE(f.hub->tags().at(1)->carInkMargin(), 42);
    QVERIFY(!f.hub->inkBoxes().contains(oldHead.data()));

    HubFixture::flushDeletes();
    QVERIFY(oldHead.isNull());
    QVERIFY(oldTag.isNull());

    // The same model again replaces nothing.
    const QList<DevInkBox *> heads = f.hub->inkBoxes();
    QVERIFY(!f.hub->fromJson({{"Misc", QJsonObject {{"model", 2}}}}));
    QCOMPARE(f.hub->inkBoxes(), heads);
}

void TestDevParam::connectForgetsPendingChanges()
{
    HubFixture f;
    DevParam *hub = f.hub;
    const auto giveEverything = [hub] {
        hub->misc()->setBeepEnable(false);
        hub->startPrint();
        hub->eventUToL()->requestRmErrWar();
        hub->eventUToL()->requestSimulate();
        hub->eventUToL()->setRestartEvent(1);
        hub->printCount()->requestSubRest();
        hub->inkBoxes().first()->setClean(20);
        hub->fileList()->setDeleteEvent({"a.msg"});
        hub->requestSendMesg();
    };
    giveEverything();
    hub->eventUToL()->requestNoises();
    hub->clearPendingChanges();
    // Only the beep survives a connect.
    QCOMPARE(hub->toJson(false), (QJsonObject {{"EU2L", QJsonObject {{"noises", 1}}}}));

    // Every command can be given again at once.
    giveEverything();
    hub->misc()->setBeepEnable(true); // the setting itself was not reset
    const QJsonObject request = hub->toJson(false);
    QCOMPARE(request.value("EU2L").toObject(),
             (QJsonObject {{"setupEvent", 1}, {"rmErrWar", 1}, {"simulate", 1}, {"restartEvent", 1}}));
    QCOMPARE(request.value("PrintCount").toObject(), (QJsonObject {{"subRest", 1}}));
    QCOMPARE(request.value("InkBox_0").toObject(), (QJsonObject {{"clean", 20}}));
    QCOMPARE(request.value("FileList").toObject(), (QJsonObject {{"deleteEvent", QJsonArray {"a.msg"}}}));
    QCOMPARE(request.value("Misc").toObject(), (QJsonObject {{"beepEnable", true}}));
    QCOMPARE(request.value("Mesg").toObject(), f.mesg()->toJson(true));
    QCOMPARE(request.keys(), (QStringList {"EU2L", "FileList", "InkBox_0", "Mesg", "Misc", "PrintCount"}));
}

void TestDevParam::commandsSurviveProfileWrites()
{
    // A reply that makes the file list and the counters write their profile
    // files arrives between the user's request and the next request.
    HubFixture f;
    f.hub->fileList()->setDeleteEvent({"old.msg"});
    f.hub->printCount()->requestSubRest();
    const QJsonObject reply {{"FileList", QJsonObject {{"msgList", QJsonArray {QJsonObject {{"name", "old.msg"}}}}}},
                             {"PrintCount", QJsonObject {{"print", 12}}}};
    QVERIFY(f.hub->fromJson(reply));
    QVERIFY(ProfileCheck::exists("FileList"));
    QVERIFY(ProfileCheck::exists("PrintCount"));
    QCOMPARE(f.hub->toJson(false),
             (QJsonObject {{"FileList", QJsonObject {{"deleteEvent", QJsonArray {"old.msg"}}}},
                           {"PrintCount", QJsonObject {{"subRest", 1}}}}));
    QCOMPARE(f.hub->toJson(false), QJsonObject {});
}

void TestDevParam::messageTooLargeForOneFrame_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("fits");

    // About 330 bytes of JSON per element.
    QTest::newRow("fits") << 150 << true;
    QTest::newRow("over one frame") << 250 << false;
}

void TestDevParam::messageTooLargeForOneFrame()
{
    QFETCH(int, elements);
    QFETCH(bool, fits);

    HubFixture f;
    for (int i = 0; i < elements; ++i) {
        auto *text = qobject_cast<ComTextModule *>(f.addElement(ComParentModule::TextType)->module());
        text->setText(QString(200, QLatin1Char('W')));
    }
    const int mesgSize = QJsonDocument(f.mesg()->toJson(true)).toJson(QJsonDocument::Compact).size();
    QCOMPARE(mesgSize < 0xFFFF - 100, fits);
    QVERIFY(mesgSize > 0xFFFF / 2);

    QSignalSpy tooLarge(f.hub, &DevParam::mesgTooLarge);
    f.hub->misc()->setBeepEnable(false);
    f.hub->startPrint();
    f.hub->requestSendMesg();
    QJsonObject expected {{"Misc", QJsonObject {{"beepEnable", false}}},
                          {"EU2L", QJsonObject {{"setupEvent", 1}}}};
    if (fits)
        expected.insert("Mesg", f.mesg()->toJson(true));
    QCOMPARE(f.hub->toJson(false), expected);
    QCOMPARE(tooLarge.count(), fits ? 0 : 1);

    // The send request is gone either way; nothing is said twice.
    QCOMPARE(f.hub->toJson(false), QJsonObject {});
    QCOMPARE(tooLarge.count(), fits ? 0 : 1);
}

void TestDevParam::headValues_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<int>("usedHeads");
    QTest::addColumn<int>("maxSolCount");
    QTest::addColumn<float>("maxMiniDelay");
    QTest::addColumn<int>("maxPixelDepth");

    // Head 0: solCount -5, miniDelay 12.5, pixelDepth 0; head 1 (models 2
    // and 3): solCount 7, miniDelay 20.0, pixelDepth 4.
    QTest::newRow("model 0, join 1") << 0 << 1 << 1 << 0 << 12.5f << 1;
    QTest::newRow("model 2, join 0") << 2 << 0 << 1 << 0 << 12.5f << 4;
    QTest::newRow("model 2, join 3") << 2 << 3 << 1 << 0 << 12.5f << 4;
    QTest::newRow("model 2, join 2") << 2 << 2 << 2 << 7 << 20.0f << 4;
    QTest::newRow("model 3, join 1") << 3 << 1 << 2 << 7 << 20.0f << 4;
    QTest::newRow("model 1, join 2") << 1 << 2 << 1 << 0 << 12.5f << 1;
}

void TestDevParam::headValues()
{
    QFETCH(int, model);
    QFETCH(int, joinMode);
    QFETCH(int, usedHeads);
    QFETCH(int, maxSolCount);
    QFETCH(float, maxMiniDelay);
    QFETCH(int, maxPixelDepth);

    HubFixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", model}}}});
    f.hub->printMap()->setJoinMode(joinMode);
    const QList<DevInkBox *> heads = f.hub->inkBoxes();
    heads.at(0)->fromJson({{"solCount", -5}});
    heads.at(0)->setMiniDelay(12.5f);
    heads.at(0)->setPixelDepth(0);
    if (heads.size() > 1) {
        heads.at(1)->fromJson({{"solCount", 7}});
        heads.at(1)->setMiniDelay(20.0f);
        heads.at(1)->setPixelDepth(4);
    }

    QCOMPARE(f.hub->usedHeadCount(), usedHeads);
    QCOMPARE(f.hub->maxSolCount(), maxSolCount);
    QCOMPARE(f.hub->maxMiniDelay(), maxMiniDelay);
    QCOMPARE(f.hub->maxMiniDelayDots(), f.hub->encoder()->mmToDots(maxMiniDelay));
    QCOMPARE(f.hub->maxPixelDepth(), maxPixelDepth);
}

void TestDevParam::sheetFollowsModelAndResolution()
{
    HubFixture f;
    QCOMPARE(f.hub->sheetHeight(), 300);
    f.hub->fromJson({{"Misc", QJsonObject {{"model", 2}}}});
    QCOMPARE(f.hub->sheetHeight(), 600);
    QSignalSpy height(f.hub->encoder(), &DevEncoder::sheetValidHeightChange);
    QVERIFY(f.hub->setYDpi(0));
    QCOMPARE(height.count(), 1);
    QCOMPARE(f.hub->encoder()->yDpi(), 0);
    QCOMPARE(f.hub->maxSheetWidth(), ComPrintMap::maxSheetWidth(2, 0));
    QVERIFY(f.hub->setYDpi(5));
    QCOMPARE(f.hub->maxSheetWidth(), ComPrintMap::maxSheetWidth(2, 5));
    QVERIFY(ComPrintMap::maxSheetWidth(2, 0) != ComPrintMap::maxSheetWidth(2, 5));
}

void TestDevParam::counterRefreshesItsElements()
{
    HubFixture f;
    ParentEditModule *num3 = numElement(f, 3);
    ParentEditModule *num4 = numElement(f, 4);
    ParentEditModule *code3 = barcodeWithPart(f, ComBarCodePart::NumType, 3);
    ParentEditModule *code4 = barcodeWithPart(f, ComBarCodePart::NumType, 4);
    ParentEditModule *text = f.addElement(ComParentModule::TextType);
    SignalLog log;
    log.watch(num3, &ParentEditModule::updatedPixmap, "num3");
    log.watch(num4, &ParentEditModule::updatedPixmap, "num4");
    log.watch(code3, &ParentEditModule::updatedPixmap, "code3");
    log.watch(code4, &ParentEditModule::updatedPixmap, "code4");
    log.watch(text, &ParentEditModule::updatedPixmap, "text");

    // A new value of counter 3: its element and the barcode whose content moved.
    QVERIFY(f.hub->fromJson(counterReply(3, {{"numValue", QJsonObject {{"curNum", 5}, {"reCount", 0}}}})));
    QCOMPARE(log.entries(), (QStringList {"num3", "code3"}));
    QCOMPARE(qobject_cast<ComBarCodeModule *>(code3->module())->encoder().text(), QStringLiteral("05"));

    // A change of counter 3 that leaves its value: the barcode stays as it is.
    log.clear();
    QVERIFY(f.hub->fromJson(counterReply(3, {{"min", 1}})));
    QCOMPARE(log.entries(), (QStringList {"num3"}));

    log.clear();
    QVERIFY(f.hub->fromJson(counterReply(4, {{"numValue", QJsonObject {{"curNum", 8}, {"reCount", 0}}}})));
    QCOMPARE(log.entries(), (QStringList {"num4", "code4"}));
}

void TestDevParam::fieldAndDataFileRefresh()
{
    HubFixture f;
    ParentEditModule *field = f.addElement(ComParentModule::FieldType);
    ParentEditModule *fieldCode = barcodeWithPart(f, ComBarCodePart::FieldType);
    ParentEditModule *data = f.addElement(ComParentModule::DatabaseType);
    ParentEditModule *dataCode = barcodeWithPart(f, ComBarCodePart::DatabaseType);
    ParentEditModule *num = numElement(f, 0);
    SignalLog log;
    log.watch(field, &ParentEditModule::updatedPixmap, "field");
    log.watch(fieldCode, &ParentEditModule::updatedPixmap, "fieldCode");
    log.watch(data, &ParentEditModule::updatedPixmap, "data");
    log.watch(dataCode, &ParentEditModule::updatedPixmap, "dataCode");
    log.watch(num, &ParentEditModule::updatedPixmap, "num");

    const QJsonObject fields {{"ProtocolP", QJsonObject {{"fieldStr", QJsonObject {{"1", "abc"}}}}}};
    QVERIFY(f.hub->fromJson(fields));
    QCOMPARE(log.entries(), (QStringList {"field", "fieldCode"}));
    // The same texts again: the field element redraws, the barcode's data did not move.
    log.clear();
    QVERIFY(f.hub->fromJson(fields));
    QCOMPARE(log.entries(), (QStringList {"field"}));

    // A new row without a data file: the element redraws, the barcode's
    // (empty) data stays.
    log.clear();
    f.hub->fromJson({{"DataBase", QJsonObject {{"currentRow", 2}}}});
    QCOMPARE(log.entries(), (QStringList {"data"}));
}

// A printer answers every second with its whole state: as long as nothing
// changes, no profile file is written.
void TestDevParam::unchangedReplyTouchesNoFile()
{
    HubFixture f;
    // A local edit that is not in the profile file yet: the first reply
    // writes it, whatever else it repeats.
    QVERIFY(f.hub->setYDpi(1));
    const QJsonObject reply = f.hub->toJson(true);
    QVERIFY(reply.contains("Encoder") && reply.contains("ProtocolP") && reply.contains("CustomBaseList"));
    const QMap<QString, FileStamp> start = FileStamp::ofFolder("config/profile");
    f.hub->fromJson(reply);
    const QMap<QString, FileStamp> before = FileStamp::ofFolder("config/profile");
    QCOMPARE(writtenFiles(start, before), QStringList {"Encoder.json"});

    f.hub->fromJson(reply);
    QCOMPARE(writtenFiles(before, FileStamp::ofFolder("config/profile")), QStringList {});

    // One value changes: only its record's file is written.
    QJsonObject misc = reply.value("Misc").toObject();
    misc.insert("beepEnable", !misc.value("beepEnable").toBool());
    QJsonObject changed = reply;
    changed.insert("Misc", misc);
    QVERIFY(f.hub->fromJson(changed));
    QCOMPARE(writtenFiles(before, FileStamp::ofFolder("config/profile")), QStringList {"Misc.json"});
    QCOMPARE(ProfileCheck::member("Misc").value("beepEnable"), misc.value("beepEnable"));
}

void TestDevParam::replyNumbersThatDoNotFit_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("warning"); // one of the lines the refusals log

    QTest::newRow("1e39") << 1e39 << "JSON: refused 1e+39 for a float";
    QTest::newRow("-1e39") << -1e39 << "JSON: refused -1e+39 for a float";
    QTest::newRow("3.5e38") << 3.5e38 << "JSON: refused 3.5e+38 for a float";
    // Beyond an int, within a float.
    QTest::newRow("2147483648") << 2147483648.0 << "JSON: refused 2147483648 for an integer";
    QTest::newRow("-2147483649") << -2147483649.0 << "JSON: refused -2147483649 for an integer";
}

// A reply whose numbers the fields cannot hold: each such member is left
// out (a float does not become infinity, an int not 0), the others count;
// the profile files hold every value as a number, and a restart shows the
// same values.
void TestDevParam::replyNumbersThatDoNotFit()
{
    QFETCH(double, value);
    QFETCH(QString, warning);

    HubFixture f;
    using K = NumberMember::Kind;
    const QList<NumberMember> members = numberMembers();
    QList<double> before;
    for (const NumberMember &m : members)
        before << m.value(f.hub);

    const auto expected = [&](int i) {
        const double floatMax = std::numeric_limits<float>::max();
        switch (members.at(i).kind) {
        case K::Int:
            return before.at(i); // every value of the table is beyond an int
        case K::Float:
            return std::fabs(value) <= floatMax ? double(float(value)) : before.at(i);
        case K::Double:
            return value;
        case K::PositiveDouble:
            return value > 0 ? value : before.at(i);
        }
        return before.at(i);
    };
    // Tag_0 and PrintCount hold what the printer only reports: no profile file.
    const auto compareAll = [&](const char *when, bool keptOnly) {
        for (int i = 0; i < members.size(); ++i) {
            const QLatin1String record(members.at(i).record);
            if (keptOnly && (record == QLatin1String("Tag_0") || record == QLatin1String("PrintCount")))
                continue;
            const double now = members.at(i).value(f.hub);
            QVERIFY2(std::isfinite(now) && now == expected(i),
                     qPrintable(QStringLiteral("%1 %2.%3: %4, expected %5")
                                    .arg(QLatin1String(when), QLatin1String(members.at(i).record),
                                         QLatin1String(members.at(i).key))
                                    .arg(now)
                                    .arg(expected(i))));
        }
    };

    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    f.hub->fromJson(numbersReply(value));
    compareAll("after the reply:", false);
    if (QTest::currentTestFailed())
        return;

    const QDir profiles("config/profile");
    for (const QString &name : profiles.entryList({"*.json"}, QDir::Files)) {
        QFile file(profiles.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("null"), qPrintable(name));
    }

    // A restart on the same files.
    delete f.hub;
    HubFixture::flushDeletes();
    f.hub = DevParam::instance(&f.sheet, nullptr, &HubAssembly::assemble);
    compareAll("after a restart:", true);
}

void TestDevParam::replyMessageNames_data()
{
    QTest::addColumn<QString>("name");  // the reply's "fileName"
    QTest::addColumn<QString>("stored"); // the open message's name after it

    QTest::newRow("plain") << "plain.msg" << "plain.msg";
    QTest::newRow("blank inside") << "a b.msg" << "a b.msg";
    // No stem, or a blank one: a hidden file, or one no one can tell by its name.
    QTest::newRow("suffix alone") << ".msg" << "new.msg";
    QTest::newRow("one blank") << " " << "new.msg";
    QTest::newRow("blank stem") << " .msg" << "new.msg";
    QTest::newRow("ideographic blank stem") << QString(QChar(0x3000)) + ".msg" << "new.msg";
    // Names that would lead out of the message folder.
    QTest::newRow("parent") << "../../escape.msg" << "new.msg";
    QTest::newRow("absolute") << "/tmp/hostile-outside/abs.msg" << "new.msg";
    QTest::newRow("sub folder") << "a/b.msg" << "new.msg";
    QTest::newRow("dot dot") << ".." << "new.msg";
    QTest::newRow("nul") << QString::fromUtf8("x\0y.msg", 7) << "new.msg";
    QTest::newRow("backslashes") << "..\\..\\w.msg" << "new.msg";
    QTest::newRow("profile file") << "../profile/Misc.json" << "new.msg";
}

// A message from the printer is stored under its name only when that name is
// a plain file name; otherwise the open message keeps its name and file. No
// other file is written, hidden files included.
void TestDevParam::replyMessageNames()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);

    HubFixture f;
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("new.msg"));
    // As the file pages keep it: a received message is then written there.
    QVERIFY(QDir().mkpath("config/mesg"));
    const auto allFiles = [] {
        QStringList files;
        QDirIterator it(".", QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList before = allFiles();

    const QJsonArray modules {QJsonObject {{"mtype", 0}, {"pixelSize", 24}, {"text", "N1"}}};
    QVERIFY(f.hub->fromJson({{"Mesg", QJsonObject {{"fileName", name}, {"modules", modules}}}}));
    QCOMPARE(f.mesg()->fileName(), stored);
    QCOMPARE(f.mesg()->toJson(true).value("modules").toArray().size(), 1);

    QStringList added = allFiles();
    for (const QString &file : before)
        added.removeOne(file);
    QCOMPARE(added, QStringList {"./config/mesg/" + stored});
    QCOMPARE(QDir("config/mesg").entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList {stored});
}

void TestDevParam::failedProfileWriteReported_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("failed");

    QTest::newRow("link record") << QJsonObject {{"Misc", QJsonObject {{"beepEnable", false}}}}
                                 << QStringList {"Misc.json"};
    // The counter writes its file, then the collection its own.
    QTest::newRow("counter") << counterReply(3, {{"min", 1}}) << QStringList {"NumIndex.json", "NumCtrl.json"};
    // The new cartridge records write their files while they are built,
    // inside the "Misc" step, before "Misc" saves; then the new head takes
    // its member of the same reply, whose failed save is not told again.
    QTest::newRow("rebuilt cartridges") << QJsonObject {{"Misc", QJsonObject {{"model", 2}}},
                                                        {"InkBox_1", QJsonObject {{"pw", 3.5}}}}
                                        << QStringList {"InkBox_0.json", "InkBox_1.json", "Misc.json"};
    // The open message writes its working copy once, as every record does
    // after a reply that changed it.
    QTest::newRow("open message") << QJsonObject {{"Mesg", QJsonObject {{"fileName", "p.msg"}}}}
                                  << QStringList {"Mesg.json"};
}

// With a file where the profile folder should be, every record the hub
// holds stands among the unwritten files, each file once, by its path, with
// the reason in words (which does not name it again); the reply's end does
// not try them again (the window's clock does).
void TestDevParam::failedProfileWriteReported()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, failed);

    HubFixture f;
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir("config/profile"); });
    QVERIFY(f.wd.writeFile("blocked", "x"));
    ComJsonFile::setProfileDir("blocked");

    QSignalSpy spy(&UnwrittenFiles::instance(), &UnwrittenFiles::fileFailing);
    QVERIFY(f.hub->fromJson(reply));
    QStringList names;
    for (const QList<QVariant> &args : qAsConst(spy)) {
        const QString path = args.at(0).toString();
        const QString reason = args.at(1).toString();
        QVERIFY2(path.startsWith("blocked/"), qPrintable(path));
        names << QFileInfo(path).fileName();
        QVERIFY2(!reason.isEmpty() && !reason.contains(QFileInfo(path).fileName()), qPrintable(reason));
    }
    QCOMPARE(names, failed);
    QStringList listed;
    for (const UnwrittenFiles::File &file : UnwrittenFiles::instance().files())
        listed << QFileInfo(file.path).fileName();
    QCOMPARE(listed, failed);
}

// The values stay in memory and are written once the folder is back, by
// the record's next save; the reason, in words, ends the record's
// errorString(), which names the file as well.
void TestDevParam::profileWriteAfterFailure()
{
    HubFixture f;
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir("config/profile"); });
    QVERIFY(f.wd.writeFile("blocked", "x"));
    ComJsonFile::setProfileDir("blocked");

    QSignalSpy spy(&UnwrittenFiles::instance(), &UnwrittenFiles::fileFailing);
    QVERIFY(f.hub->fromJson({{"Misc", QJsonObject {{"beepEnable", false}}}}));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("blocked/Misc.json"));
    const QString reason = spy.at(0).at(1).toString();
    const QString errorString = f.hub->misc()->errorString();
    QVERIFY2(!reason.isEmpty() && errorString.endsWith(reason) && errorString.contains("blocked/Misc.json"),
             qPrintable(errorString));
    QVERIFY(!f.hub->misc()->beepEnable());

    ComJsonFile::setProfileDir("config/profile");
    QVERIFY(ProfileCheck::member("Misc").value("beepEnable").toBool());
    QVERIFY(f.hub->fromJson({{"Misc", QJsonObject {{"headIndex", 7}}}}));
    QCOMPARE(spy.count(), 1);
    const QJsonObject saved = ProfileCheck::member("Misc");
    QCOMPARE(saved.value("beepEnable"), QJsonValue(false));
    QCOMPARE(saved.value("headIndex"), QJsonValue(7));
    QCOMPARE(UnwrittenFiles::instance().files(), QList<UnwrittenFiles::File>());
}

// The speed page sets the encoder's speed on a full disk (the file-size
// limit plays it): the printer's answer, and its echo in every reply after,
// cannot be written. The value stays in memory, the old file whole, and the
// file stands once among the unwritten files, not once per reply, named by
// its path with the reason in words. Once there is room the replies still
// write nothing, the window's clock does; a later failure is told again.
void TestDevParam::fullDiskToldOnceAndWrittenLater()
{
    HubFixture f;
    DevEncoder *encoder = f.hub->encoder();
    const QByteArray before = f.wd.readFile(QStringLiteral("config/profile/Encoder.json"));
    QVERIFY(!before.isEmpty());
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    qint64 now = 0;
    unwritten.setClock([&now] { return now; });
    const auto restore = qScopeGuard([&unwritten] { unwritten.setClock(nullptr); });
    QSignalSpy told(&unwritten, &UnwrittenFiles::fileFailing);
    const auto reply = [](double speed) {
        return QJsonObject {{"Encoder", QJsonObject {{"insideSpeed", speed}}}};
    };

    encoder->setInsideSpeed(45);
    QCOMPARE(f.hub->toJson(false).value("Encoder").toObject().value("insideSpeed"), QJsonValue(45));
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        for (int i = 0; i < 3; ++i)
            f.hub->fromJson(reply(45));
    }
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0), (QList<QVariant> {"config/profile/Encoder.json", FileReason::ofCode(EFBIG)}));
    QCOMPARE(unwritten.takeUntold(),
             (QList<UnwrittenFiles::File> {{"config/profile/Encoder.json", FileReason::ofCode(EFBIG)}}));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/profile/Encoder.json")), before);
    QCOMPARE(encoder->insideSpeed(), 45.0);

    f.hub->fromJson(reply(45));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/profile/Encoder.json")), before);
    now += UnwrittenFiles::FirstRetryGapMs;
    unwritten.retryDue();
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(45));
    QCOMPARE(told.count(), 1);
    QVERIFY(unwritten.files().isEmpty());

    encoder->setInsideSpeed(50);
    f.hub->toJson(false);
    {
        FileSizeLimit limit(16);
        f.hub->fromJson(reply(50));
        f.hub->fromJson(reply(50));
    }
    QCOMPARE(told.count(), 2);
    QCOMPARE(unwritten.takeUntold().size(), 1);
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(45));
}

void TestDevParam::failedSaveWrittenWhateverTheReplyCarries_data()
{
    QTest::addColumn<QJsonObject>("next");

    // A printer reports a record only when it changes: the replies after
    // the failed save carry other records, or nothing.
    QTest::newRow("another record") << QJsonObject {{"Misc", QJsonObject {{"headIndex", 3}}}};
    QTest::newRow("live state only") << QJsonObject {{"DevState", QJsonObject {{"state", 1}}}};
    QTest::newRow("empty reply") << QJsonObject();
    QTest::newRow("no record's member") << QJsonObject {{"Nobody", QJsonObject {{"x", 1}}}};
}

// The speed set to 35 reaches the printer, whose answer cannot be written
// (the file-size limit plays a full disk). Room comes back; the replies,
// whatever they carry, cost nothing for it (they write nothing), and the
// clock's next turn writes the record's file: a restart brings back 35,
// not the old 40. A record failing after that, while the first still
// fails, is a new file to tell; the first is not told again.
void TestDevParam::failedSaveWrittenWhateverTheReplyCarries()
{
    QFETCH(QJsonObject, next);

    HubFixture f;
    DevEncoder *encoder = f.hub->encoder();
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    qint64 now = 0;
    unwritten.setClock([&now] { return now; });
    const auto restore = qScopeGuard([&unwritten] { unwritten.setClock(nullptr); });
    encoder->setInsideSpeed(40);
    f.hub->toJson(false);
    f.hub->fromJson({{"Encoder", QJsonObject {{"insideSpeed", 40}}}});
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(40));

    encoder->setInsideSpeed(35);
    f.hub->toJson(false);
    {
        FileSizeLimit limit(16);
        QVERIFY(limit.isHeld());
        f.hub->fromJson({{"Encoder", QJsonObject {{"insideSpeed", 35}}}});
        QCOMPARE(unwritten.takeUntold().size(), 1);
        // Another record fails while the first still does.
        f.hub->fromJson({{"PrintMode", QJsonObject {{"couCount", 77}}}});
        const QList<UnwrittenFiles::File> second = unwritten.takeUntold();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.first().path, QStringLiteral("config/profile/PrintMode.json"));
        QCOMPARE(second.first().reason, FileReason::ofCode(EFBIG));
    }
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(40));

    f.hub->fromJson(next);
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(40));
    QCOMPARE(unwritten.files().size(), 2);
    now += UnwrittenFiles::FirstRetryGapMs;
    unwritten.retryDue();
    QCOMPARE(ProfileCheck::member("Encoder").value("insideSpeed"), QJsonValue(35));
    QCOMPARE(ProfileCheck::member("PrintMode").value("couCount"), QJsonValue(77));
    QVERIFY(unwritten.files().isEmpty());
}

void TestDevParam::pageEditOutlivesReplyOnItsWay_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<PageMember>("member");
    QTest::addColumn<QJsonValue>("page");    // what the page sets
    QTest::addColumn<QJsonValue>("printer"); // what the printer held before

    const auto row = [](const char *record, const char *key, const PageMember &member, const QJsonValue &page,
                        const QJsonValue &printer) {
        QTest::addRow("%s %s", record, key) << QString(record) << QString(key) << member << page << printer;
    };
    const auto misc = hubRecord(&DevParam::misc);
    const auto encoder = hubRecord(&DevParam::encoder);
    const auto printMode = hubRecord(&DevParam::printMode);
    const auto database = hubRecord(&DevParam::database);

    // One member of every record a page writes, of every kind of value.
    row("Misc", "dbc_clean", pageMember(misc, &DevMisc::setDbc_clean, &ComMisc::dbc_clean), 100, 200);
    row("Misc", "beepEnable", pageMember(misc, &DevMisc::setBeepEnable, &ComMisc::beepEnable), false, true);
    row("Encoder", "insideSpeed", pageMember(encoder, &DevEncoder::setInsideSpeed, &ComEncoder::insideSpeed), 45,
        60.96);
    row("Encoder", "resolution", pageMember(encoder, &DevEncoder::setResolution, &ComEncoder::resolution), 600, 300);
    row("PrintMode", "couCount", pageMember(printMode, &DevPrintMode::setCouCount, &ComPrintMode::couCount), 42, 10);
    row("PrintMode", "interval", pageMember(printMode, &DevPrintMode::setInterval, &ComPrintMode::interval), 12.5,
        10);
    row("PrintMode", "group", printGroup(),
        QJsonArray {QJsonObject {{"fileName", "b.msg"}, {"delay", 0}}, QJsonObject {{"fileName", "c.msg"}, {"delay", 2.5}}},
        QJsonArray {QJsonObject {{"fileName", "a.msg"}, {"delay", 1.5}}});
    row("PrintMap", "joinMode", pageMember(hubRecord(&DevParam::printMap), &DevPrintMap::setJoinMode, &DevPrintMap::joinMode),
        2, 1);
    row("DevState", "ignFast", pageMember(hubRecord(&DevParam::devState), &DevState::setIgnFast, &ComDevState::ignFast),
        true, false);
    row("InkBox_0", "delay", pageMember(firstHead, &DevInkBox::setDelay, &ComInkBox::delay), 12.5, 3.25);
    row("InkBox_0", "pw", pageMember(firstHead, &DevInkBox::setPw, &ComInkBox::pw), 2.5, 2.125);
    row("Tag_0", "yellowValue", pageMember(firstTag, &DevTag::setYellowValue, &ComTag::yellowValue), 20, 30);
    row("ProtocolM", "index",
        pageMember(hubRecord(&DevParam::protocolManagement), &DevProtocolManagement::setIndex, &ComProtocolManagement::index),
        2, 0);
    row("ProtocolP", "endCode", pageMember(protocol, &DevProtocolParent::setEndCode, &ComProtocolParent::endCode),
        "#", "*");
    row("ProtocolP", "bufNum", pageMember(protocol, &DevProtocolParent::setBufNum, &ComProtocolParent::bufNum), 5, 1);
    row("SerialPort", "baudRate",
        pageMember(hubRecord(&DevParam::serialPort), &DevSerialPort::setBaudRate, &ComSerialPort::baudRate), 9600,
        19200);
    row("DataBase", "currentRow", pageMember(database, &ComDatabase::setCurrentRow, &ComDatabase::currentRow), 7, 3);
    row("DataBase", "isLoop", pageMember(database, &ComDatabase::setIsLoop, &ComDatabase::isLoop), false, true);
    row("NumCtrl", "show", pageMember(hubRecord(&DevParam::serialNumber), &ComSerialNumber::setShow, &ComSerialNumber::show),
        5, 2);
    row("CustomBaseList", "list", customBases(),
        QJsonArray {QJsonObject {{"name", "OCT"}, {"bits", "01234567"}}, QJsonObject {{"name", "BIN"}, {"bits", "01"}}},
        QJsonArray {QJsonObject {{"name", "HEX"}, {"bits", "0123456789ABCDEF"}}});
    row("DateTimeCode", "formats", dateTimeFormats(), QJsonArray {QJsonArray {4, 2, 0}},
        QJsonArray {QJsonArray {0, 2, 4}, QJsonArray {7, 58, 8}});
}

// The printer answers every request: an edit made while a request is on
// its way is newer than that request's reply, which still holds the
// printer's value. The edit stays, the next request carries it, and every
// reply from then on is the printer's word again, whatever it says.
void TestDevParam::pageEditOutlivesReplyOnItsWay()
{
    QFETCH(QString, record);
    QFETCH(QString, key);
    QFETCH(PageMember, member);
    QFETCH(QJsonValue, page);
    QFETCH(QJsonValue, printer);

    HubFixture f;
    DevParam *hub = f.hub;
    const auto sent = [&] { return hub->toJson(false).value(record).toObject().value(key); };
    hub->fromJson(memberOf(record, key, printer));
    QCOMPARE(member.get(hub), printer);

    member.set(hub, page);
    hub->fromJson(memberOf(record, key, printer));
    QCOMPARE(member.get(hub), page);
    QCOMPARE(sent(), page);
    // The reply to that request confirms it, and the profile file keeps it.
    hub->fromJson(memberOf(record, key, page));
    QCOMPARE(member.get(hub), page);
    QCOMPARE(ProfileCheck::member(record).value(key), page);
    QCOMPARE(sent(), QJsonValue(QJsonValue::Undefined));

    // The printer answers the request that carried an edit with another
    // value: the printer's holds.
    member.set(hub, printer);
    QCOMPARE(sent(), printer);
    hub->fromJson(memberOf(record, key, page));
    QCOMPARE(member.get(hub), page);
    QCOMPARE(sent(), QJsonValue(QJsonValue::Undefined));
}

void TestDevParam::commandOutlivesReplyOnItsWay_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<HubStep>("give");
    QTest::addColumn<QJsonObject>("onItsWay"); // the record's member of the reply
    QTest::addColumn<QJsonObject>("request");  // and of the next request

    // The printer tells a cleaning and a clearing back as done once it has
    // done them.
    QTest::newRow("head cleaning") << "InkBox_0"
                                   << HubStep([](DevParam *hub) { firstHead(hub)->setClean(20); })
                                   << QJsonObject {{"clean", -1}} << QJsonObject {{"clean", 20}};
    QTest::newRow("buffer clearing") << "ProtocolP"
                                     << HubStep([](DevParam *hub) { protocol(hub)->requestClear(); })
                                     << QJsonObject {{"clear", false}} << QJsonObject {{"clear", true}};
    // The clock set on the system settings page; the printer reports its own.
    QTest::newRow("clock") << "Misc" << HubStep([](DevParam *hub) {
        hub->misc()->setClock(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    }) << QJsonObject {{"clock", "20200101000000"}}
                           << QJsonObject {{"clock", "20300102030405"}};
}

void TestDevParam::commandOutlivesReplyOnItsWay()
{
    QFETCH(QString, record);
    QFETCH(HubStep, give);
    QFETCH(QJsonObject, onItsWay);
    QFETCH(QJsonObject, request);

    HubFixture f;
    give(f.hub);
    f.hub->fromJson({{record, onItsWay}});
    QCOMPARE(f.hub->toJson(false).value(record).toObject(), request);
}

// The date/time code pages set one code at a time, and a request carries
// the whole table: a reply on its way keeps the codes the page set and
// brings the printer's others.
void TestDevParam::codeTableKeepsThePageCodes()
{
    HubFixture f;
    ComDateTimeCode *codes = f.hub->dateTimeCode();
    const QStringList builtIn = ComDateTimeCode::builtInCodes(ComDateTimeCode::Field::Month);
    codes->setMonth(1, "FBR");
    codes->setMonth(2, "MRZ");
    QStringList printer = builtIn;
    printer[5] = "JNE";
    f.hub->fromJson({{"DateTimeCode", QJsonObject {{"month", QJsonArray::fromStringList(printer)}}}});
    QCOMPARE(codes->month(1), QStringLiteral("FBR"));
    QCOMPARE(codes->month(2), QStringLiteral("MRZ"));
    QCOMPARE(codes->month(5), QStringLiteral("JNE"));
    QVERIFY(codes->isUpdated(ComDateTimeCode::Field::Month));

    QStringList sent = printer;
    sent[1] = "FBR";
    sent[2] = "MRZ";
    QCOMPARE(f.hub->toJson(false).value("DateTimeCode").toObject(),
             (QJsonObject {{"month", QJsonArray::fromStringList(sent)}}));
    // Carried: the next reply is read whole, the page's codes included.
    f.hub->fromJson({{"DateTimeCode", QJsonObject {{"month", QJsonArray::fromStringList(builtIn)}}}});
    QCOMPARE(codes->month(1), QStringLiteral("FEB"));
    QCOMPARE(codes->month(5), QStringLiteral("JUN"));
}

// The data file is the printer's choice: a file it switched to itself
// replaces a name a page chose that no request carried yet; a reply that
// repeats the file it had leaves the page's name waiting.
void TestDevParam::printerChoiceOfDataFileWins()
{
    HubFixture f;
    writeDataFiles(f.wd);
    ParentEditModule *element = f.addElement(ComParentModule::DatabaseType);
    auto *data = qobject_cast<ComDataBaseModule *>(element->module());
    data->setColumn(0);
    ComDatabase *db = f.hub->database();
    const auto fileName = [](const char *name) { return memberOf("DataBase", "fileName", name); };
    const auto sent = [&] { return f.hub->toJson(false).value("DataBase").toObject().value("fileName"); };

    f.hub->fromJson(fileName("a.csv"));
    QCOMPARE(data->text(), QStringLiteral("a1"));
    QCOMPARE(db->loadFile("b.csv"), int(ComDatabase::FileOk));
    f.hub->fromJson(fileName("a.csv"));
    QCOMPARE(db->fileName(), QStringLiteral("b.csv"));
    QCOMPARE(data->text(), QStringLiteral("b1"));
    QCOMPARE(sent(), QJsonValue("b.csv"));
    f.hub->fromJson(fileName("b.csv"));
    QCOMPARE(db->fileName(), QStringLiteral("b.csv"));

    // The page picks c.csv; the printer reports a.csv, not the b.csv it had.
    QCOMPARE(db->loadFile("c.csv"), int(ComDatabase::FileOk));
    QSignalSpy shown(db, &ComDatabase::currentRow_changed);
    f.hub->fromJson(fileName("a.csv"));
    QCOMPARE(db->fileName(), QStringLiteral("a.csv"));
    QCOMPARE(data->text(), QStringLiteral("a1"));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(sent(), QJsonValue(QJsonValue::Undefined));
    QCOMPARE(ProfileCheck::member("DataBase").value("fileName"), QJsonValue("a.csv"));

    // A page's pick waiting over a reply that repeats the printer's file.
    QCOMPARE(db->loadFile("c.csv"), int(ComDatabase::FileOk));
    f.hub->fromJson(fileName("a.csv"));
    QCOMPARE(db->fileName(), QStringLiteral("c.csv"));
    QCOMPARE(sent(), QJsonValue("c.csv"));
}

// "发送" puts the open message into the next request. The printer repeats
// the message it holds in its replies: one on its way, which still holds
// the printer's old message, neither replaces the one sent nor goes out in
// its place.
void TestDevParam::sentMessageOutlivesReplyOnItsWay()
{
    HubFixture f;
    f.wd.mkpath("config/mesg");
    const QJsonObject old {{"fileName", "p.msg"}, {"modules", QJsonArray {QJsonObject {{"mtype", 0}, {"text", "OLD"}}}}};
    QVERIFY(f.hub->fromJson({{"Mesg", old}}));
    auto *text = qobject_cast<ComTextModule *>(f.addElement(ComParentModule::TextType)->module());
    text->setText("NEW");
    const QJsonObject operatorMesg = f.mesg()->toJson(true);
    QCOMPARE(operatorMesg.value("modules").toArray().size(), 2);

    f.hub->requestSendMesg();
    QVERIFY(!f.hub->fromJson({{"Mesg", old}}));
    QCOMPARE(f.mesg()->toJson(true), operatorMesg);
    QCOMPARE(f.hub->toJson(false).value("Mesg").toObject(), operatorMesg);
    // Sent: the printer's message is read again.
    QVERIFY(f.hub->fromJson({{"Mesg", old}}));
    QCOMPARE(f.mesg()->modules().size(), 1);
}

MARKHOST_TEST_MAIN(TestDevParam)
#include "tst_devparam.moc"
