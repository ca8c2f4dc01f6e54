// The barcode element: the data joined from its parts, re-encoding only on
// new data, the part limit and the GS1 marker, the changed flag that the
// editor's save question reads, clearing and owning parts, and JSON.
// Encoding itself is covered in tst_commzint.
#include "TestMain.h"

#include "ElementChecks.h"
#include "FixedClock.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComDatabase.h"
#include "message/ComSerialNumber.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QDir>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <memory>

using ElementEdit = std::function<void(ComBarCodeModule &)>;
Q_DECLARE_METATYPE(ElementEdit)
using TimePartClock = FixedClock<ComBarCodeTimePart>;

namespace {

constexpr int kCounter = 3; // runs 0..999, holds 7 (restored by init())
const QDateTime kLeapDay = at(2024, 2, 29, 9, 30);

// The data file: row 0 a header, row 1 the current row.
const char kDataFile[] = "id,name\n1,apples\n2,pears\n";

QJsonObject fieldTexts(const QString &first)
{
    return QJsonObject {{"fieldStr", QJsonObject {{"1", first}}}};
}

// The element as the editor builds it: date/time parts come from
// newTimePart() and read a clock other than the PC's, here the test's.
class ClockBarCode : public ComBarCodeModule
{
public:
    QDateTime clock = kLeapDay;
    bool refuseTimePart = false;

    ComBarCodeTimePart *newTimePart() override
    {
        if (refuseTimePart)
            return nullptr;
        auto *part = new TimePartClock;
        part->setParent(this);
        part->clock = clock;
        return part;
    }
};

template <class Part>
Part *partAt(ComBarCodeModule &m, int i)
{
    return dynamic_cast<Part *>(m.parts().value(i));
}

template <class Part>
Part *addPart(ComBarCodeModule &m, int type)
{
    if (!m.addPart(type))
        return nullptr;
    return dynamic_cast<Part *>(m.currentPart());
}

// A text part "123" then a serial part on kCounter.
void addTextAndSerial(ComBarCodeModule &m)
{
    auto *text = addPart<ComBarCodeTextPart>(m, ComBarCodePart::TextType);
    QVERIFY(text);
    text->setText("123");
    auto *serial = addPart<ComBarCodeNumPart>(m, ComBarCodePart::NumType);
    QVERIFY(serial);
    serial->setSerial(kCounter);
}

// What the encoder alone makes of text with its defaults.
QImage rendered(const QString &text)
{
    ComMZint m;
    m.setText(text);
    m.render();
    return m.image();
}

QList<int> partTypes(const ComBarCodeModule &m)
{
    QList<int> types;
    for (const ComBarCodePart *p : m.parts())
        types << p->type();
    return types;
}

} // namespace

class TestComBarCodeModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void encodesJoinedCodeTexts_data();
    void encodesJoinedCodeTexts();
    void updateCodeEncodesOnlyNewData_data();
    void updateCodeEncodesOnlyNewData();
    void eighthPartRefused();
    void refusedPart_data();
    void refusedPart();
    void gs1Marker_data();
    void gs1Marker();
    void changedFlag_data();
    void changedFlag();
    void clearPartsDropsEveryPart();
    void partsGoWithTheElement();
    void jsonRoundTrip();
    void fromJsonPartList_data();
    void fromJsonPartList();
    void symbolKind_data();
    void symbolKind();
    void encodingErrorGivesNullImage();
    void encodeDataAndPreviewData();

private:
    std::unique_ptr<DevProtocolManagement> m_protocol;
};

void TestComBarCodeModule::initTestCase()
{
    ComNumIndex *counter = ComSerialNumber::instance(this)->numIndex(kCounter);
    counter->setMin(0);
    counter->setMax(999);

    QVERIFY(QDir().mkpath(ComDatabase::dataDir()));
    QFile data(ComDatabase::dataDir() + "/element.csv");
    QVERIFY(data.open(QIODevice::WriteOnly));
    QCOMPARE(data.write(kDataFile), qint64(sizeof kDataFile - 1));
    data.close();
    QCOMPARE(ComDatabase::instance(this)->loadFile("element.csv"), int(ComDatabase::FileOk));

    m_protocol = std::make_unique<DevProtocolManagement>();
}

// Every source at the value the tests expect.
void TestComBarCodeModule::init()
{
    ComSerialNumber::instance()->numIndex(kCounter)->setNumValue(7, 0);
    ComDatabase::instance()->setCurrentRow(1);
    m_protocol->protocolParent()->receive(fieldTexts("abc"));
}

// Parts dropped by clearParts() or removePart() go at the next pass of the
// event loop, as in the program.
void TestComBarCodeModule::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestComBarCodeModule::cleanupTestCase()
{
    m_protocol.reset();
}

void TestComBarCodeModule::encodesJoinedCodeTexts_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("data");

    QTest::newRow("text and serial") << QString() << "123007";
    QTest::newRow("marker 01 on the text part") << "01" << "[01]123007";
}

// The parts' code texts joined without a separator, encoded and rendered;
// the element is as large as the symbol.
void TestComBarCodeModule::encodesJoinedCodeTexts()
{
    QFETCH(QString, marker);
    QFETCH(QString, data);

    ComBarCodeModule m;
    addTextAndSerial(m);
    m.parts().first()->setMarker(marker);
    QCOMPARE(m.width(), 0);
    QVERIFY(m.image().isNull());

    m.generate();
    QCOMPARE(m.dataText(), data);
    QCOMPARE(m.encoder().text(), data);
    const QImage expected = rendered(data);
    QVERIFY(!expected.isNull());
    QCOMPARE(m.image(), expected);
    QCOMPARE(QSize(m.width(), m.height()), expected.size());
    QCOMPARE(m.encoder().errorText(), QString());
}

void TestComBarCodeModule::updateCodeEncodesOnlyNewData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<ElementEdit>("source");   // moves what the part reads
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");        // empty: no new data

    const auto clockTo = [](const QDateTime &t) {
        return ElementEdit([t](ComBarCodeModule &m) { partAt<TimePartClock>(m, 0)->clock = t; });
    };
    QTest::newRow("counter steps") << int(ComBarCodePart::NumType)
                                   << ElementEdit([](ComBarCodeModule &) {
                                          ComSerialNumber::instance()->numIndex(kCounter)->setNumValue(8, 0);
                                      })
                                   << "007" << "008";
    QTest::newRow("clock passes midnight") << int(ComBarCodePart::TimeType) << clockTo(at(2024, 3, 1, 0, 0, 1))
                                           << "20240229" << "20240301";
    // The default format shows the day only.
    QTest::newRow("clock within the day") << int(ComBarCodePart::TimeType) << clockTo(at(2024, 2, 29, 23, 59))
                                          << "20240229" << QString();
    QTest::newRow("field received") << int(ComBarCodePart::FieldType)
                                    << ElementEdit([this](ComBarCodeModule &) {
                                           m_protocol->protocolParent()->receive(fieldTexts("xyz"));
                                       })
                                    << "abc" << "xyz";
    QTest::newRow("data-file row moves") << int(ComBarCodePart::DatabaseType)
                                         << ElementEdit([](ComBarCodeModule &) { ComDatabase::instance()->setCurrentRow(2); })
                                         << "apples" << "pears";
}

// The refresh of the hub and of the editor's clock: a second updateCode()
// without new data returns false and renders nothing (a setting changed in
// between does not show); new data from the part's source is rendered.
void TestComBarCodeModule::updateCodeEncodesOnlyNewData()
{
    QFETCH(int, type);
    QFETCH(ElementEdit, source);
    QFETCH(QString, before);
    QFETCH(QString, after);

    ClockBarCode m;
    QVERIFY(m.addPart(type));
    if (auto *serial = dynamic_cast<ComBarCodeNumPart *>(m.currentPart()))
        serial->setSerial(kCounter);
    if (auto *column = dynamic_cast<ComBarCodeDatabasePart *>(m.currentPart()))
        column->setColumn(1);

    QVERIFY(m.updateCode());
    QCOMPARE(m.encoder().text(), before);
    const QImage first = m.image();
    QCOMPARE(first, rendered(before));

    m.encoder().setCodeHeight(40);
    QVERIFY(!m.updateCode());
    QCOMPARE(m.image(), first);

    source(m);
    QCOMPARE(m.updateCode(), !after.isEmpty());
    if (after.isEmpty()) {
        QCOMPARE(m.image(), first);
        return;
    }
    QCOMPARE(m.encoder().text(), after);
    QVERIFY(!m.image().isNull());
    QCOMPARE(m.image().height(), first.height() - 60);
    QVERIFY(!m.updateCode());
}

// Seven parts at most through addPart(); the refused eighth still marks the
// element changed.
void TestComBarCodeModule::eighthPartRefused()
{
    ComBarCodeModule m;
    for (int i = 0; i < ComBarCodeModule::MaxParts; ++i)
        QVERIFY(m.addPart(i % 6));
    QCOMPARE(partTypes(m), (QList<int> {0, 1, 2, 3, 4, 5, 0}));
    ComBarCodePart *seventh = m.currentPart();
    QCOMPARE(seventh, m.parts().last());
    m.clearChanged();

    QVERIFY(!m.addPart(ComBarCodePart::TextType));
    QVERIFY(m.isChanged());
    QCOMPARE(m.parts().size(), 7);
    QCOMPARE(m.currentPart(), seventh);
}

void TestComBarCodeModule::refusedPart_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refuseTimePart");
    QTest::addColumn<bool>("keepsCurrent");

    QTest::newRow("kind 6") << 6 << false << false;
    QTest::newRow("kind -1") << -1 << false << false;
    QTest::newRow("no date/time part made") << int(ComBarCodePart::TimeType) << true << true;
}

// A kind no class has, or a date/time part the element does not make: false,
// nothing added, the element marked changed.
void TestComBarCodeModule::refusedPart()
{
    QFETCH(int, type);
    QFETCH(bool, refuseTimePart);
    QFETCH(bool, keepsCurrent);

    ClockBarCode m;
    m.refuseTimePart = refuseTimePart;
    QVERIFY(m.addPart(ComBarCodePart::FieldType));
    ComBarCodePart *first = m.currentPart();
    m.clearChanged();

    QVERIFY(!m.addPart(type));
    QVERIFY(m.isChanged());
    QCOMPARE(m.parts(), QList<ComBarCodePart *> {first});
    QCOMPARE(m.currentPart(), keepsCurrent ? first : nullptr);
}

void TestComBarCodeModule::gs1Marker_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QString>("marker");

    QTest::newRow("GS1-128") << 16 << 0 << "01";
    QTest::newRow("GS1 Data Matrix") << 71 << 2 << "01";
    QTest::newRow("Data Matrix") << 71 << 0 << "";
    QTest::newRow("Code 128 in GS1 mode") << 20 << 2 << "";
    QTest::newRow("QR Code") << 58 << 0 << "";
}

// Under a GS1 symbology every new part starts with the application
// identifier 01.
void TestComBarCodeModule::gs1Marker()
{
    QFETCH(int, symbol);
    QFETCH(int, inputMode);
    QFETCH(QString, marker);

    ComBarCodeModule m;
    m.encoder().setSymbol(symbol);
    m.encoder().setInput_mode(inputMode);
    addTextAndSerial(m);
    for (const ComBarCodePart *part : m.parts())
        QCOMPARE(part->marker(), marker);
    const QString prefix = marker.isEmpty() ? QString() : "[" + marker + "]";
    QCOMPARE(m.dataText(), prefix + "123" + prefix + "007");
}

void TestComBarCodeModule::changedFlag_data()
{
    QTest::addColumn<ElementEdit>("edit");
    QTest::addColumn<bool>("changed");

    const auto text = [](ComBarCodeModule &m) { return partAt<ComBarCodeTextPart>(m, 0); };
    QTest::newRow("setCodeHeight") << ElementEdit([](ComBarCodeModule &m) { m.encoder().setCodeHeight(60); }) << true;
    QTest::newRow("setSymbol") << ElementEdit([](ComBarCodeModule &m) { m.encoder().setSymbol(58); }) << true;
    QTest::newRow("encoder setting unchanged")
        << ElementEdit([](ComBarCodeModule &m) { m.encoder().setCodeHeight(100); }) << false;
    QTest::newRow("encoder data text") << ElementEdit([](ComBarCodeModule &m) { m.encoder().setText("9"); }) << false;
    QTest::newRow("setDataMatrixFlag") << ElementEdit([](ComBarCodeModule &m) { m.encoder().setDataMatrixFlag(1); }) << false;
    QTest::newRow("part text") << ElementEdit([text](ComBarCodeModule &m) { text(m)->setText("124"); }) << true;
    QTest::newRow("part marker") << ElementEdit([text](ComBarCodeModule &m) { text(m)->setMarker("01"); }) << true;
    QTest::newRow("part index") << ElementEdit([text](ComBarCodeModule &m) { text(m)->newIndex(); }) << true;
    QTest::newRow("addPart") << ElementEdit([](ComBarCodeModule &m) { m.addPart(ComBarCodePart::FieldType); }) << true;
    QTest::newRow("clearParts") << ElementEdit([](ComBarCodeModule &m) { m.clearParts(); }) << true;
    QTest::newRow("removePart") << ElementEdit([](ComBarCodeModule &m) { m.removePart(m.parts().last()); }) << true;
    QTest::newRow("setX") << ElementEdit([](ComBarCodeModule &m) { m.setX(25); }) << true;
    QTest::newRow("generate and updateCode") << ElementEdit([](ComBarCodeModule &m) {
        m.generate();
        m.updateCode();
    }) << false;
    QTest::newRow("loading its own JSON") << ElementEdit([](ComBarCodeModule &m) { m.fromJson(m.toJson(true)); }) << false;
}

// The editor's save question: the element, its encoder and its parts all
// count, and clearChanged() clears all three.
void TestComBarCodeModule::changedFlag()
{
    QFETCH(ElementEdit, edit);
    QFETCH(bool, changed);

    ComBarCodeModule m;
    addTextAndSerial(m);
    m.generate();
    m.clearChanged();
    QVERIFY(!m.isChanged());

    edit(m);
    QCOMPARE(m.isChanged(), changed);
    m.clearChanged();
    QVERIFY(!m.isChanged());
    QVERIFY(!m.encoder().isChanged());
    for (const ComBarCodePart *part : m.parts())
        QVERIFY(!part->isChanged());
}

// Dropped parts lose their marker silently and are deleted by the event
// loop, taking their human-readable text elements with them.
void TestComBarCodeModule::clearPartsDropsEveryPart()
{
    ClockBarCode m;
    m.encoder().setSymbol(16);
    addTextAndSerial(m);
    QVERIFY(m.addPart(ComBarCodePart::TimeType));
    QPointer<ComBarCodePart> text = m.parts().at(0);
    QPointer<ComBarCodePart> time = m.currentPart();
    QCOMPARE(text->marker(), QStringLiteral("01"));
    QSignalSpy markerSpy(text.data(), &ComBarCodePart::markerChanged);
    QSignalSpy destroyedSpy(text.data(), &QObject::destroyed);

    m.clearParts();
    QVERIFY(m.parts().isEmpty());
    QVERIFY(text);
    QCOMPARE(text->marker(), QString());
    QCOMPARE(markerSpy.count(), 0);
    QCOMPARE(m.currentPart(), time.data());

    QVERIFY(destroyedSpy.wait(kPatienceMs));
    QVERIFY(!text);
    QTRY_VERIFY(!time);
    QCOMPARE(m.currentPart(), nullptr);

    m.generate();
    QCOMPARE(m.encoder().text(), QString());
}

// The element deletes its parts; a part it does not hold is not its to delete.
void TestComBarCodeModule::partsGoWithTheElement()
{
    auto m = std::make_unique<ComBarCodeModule>();
    for (int type = 0; type < 6; ++type)
        QVERIFY(m->addPart(type));
    QList<QPointer<ComBarCodePart>> parts;
    for (ComBarCodePart *p : m->parts())
        parts << p;
    QCOMPARE(parts.at(ComBarCodePart::TimeType)->parent(), m.get());
    QCOMPARE(parts.at(ComBarCodePart::TextType)->parent(), nullptr);

    ComBarCodeTextPart foreign;
    m->removePart(&foreign);
    QCOMPARE(m->parts().size(), 6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    m.reset();
    for (const QPointer<ComBarCodePart> &p : qAsConst(parts))
        QVERIFY(!p);
}

// An element with a part of every kind, settings unlike the defaults, read
// into a fresh element: the same JSON to the byte and the same image, and
// not marked changed. The random part draws from one value and the date/time
// part shows the day, so that re-encoding on reading gives the same data.
void TestComBarCodeModule::jsonRoundTrip()
{
    ClockBarCode a;
    a.setX(40);
    a.setY(12);
    a.encoder().setCodeHeight(60);
    a.encoder().setDotsize(3.0f);
    a.encoder().setWhitespace(4);
    a.encoder().setLetter_alignment(1);

    auto *text = addPart<ComBarCodeTextPart>(a, ComBarCodePart::TextType);
    text->setText("AB-12");
    text->setMarker("01");
    text->newIndex();
    addPart<ComBarCodeNumPart>(a, ComBarCodePart::NumType)->setSerial(kCounter);
    auto *time = addPart<ComBarCodeTimePart>(a, ComBarCodePart::TimeType);
    time->setList({4, '-', 2, '-', 0}); // dd-MM-yyyy
    time->setOffset(24);
    auto *random = addPart<ComBarCodeRandomPart>(a, ComBarCodePart::RandomType);
    random->setMini(42);
    random->setMax(42);
    addPart<ComBarCodeDatabasePart>(a, ComBarCodePart::DatabaseType)->setColumn(1);
    auto *field = addPart<ComBarCodeFieldPart>(a, ComBarCodePart::FieldType);
    field->setLength(8);
    field->setMarker("240");
    a.generate();
    QCOMPARE(a.encoder().text(), QStringLiteral("[01]AB-12" "007" "01-03-2024" "42" "apples" "[240]abc"));
    QVERIFY(!a.image().isNull());

    const QJsonObject json = a.toJson(true);
    QCOMPARE(json.value("mtype"), QJsonValue(5));
    QCOMPARE(json.value("x"), QJsonValue(40));
    QCOMPARE(json.value("width"), QJsonValue(a.image().width()));
    QCOMPARE(json.value("height"), QJsonValue(a.image().height()));
    QCOMPARE(json.value("BarCode").toObject(), a.encoder().toJson(true));
    const QJsonArray parts = json.value("part").toArray();
    QCOMPARE(parts.size(), 6);
    for (int i = 0; i < parts.size(); ++i)
        QCOMPARE(parts.at(i).toObject(), a.parts().at(i)->toJson(true));
    QCOMPARE(a.toJson(false), json);

    ClockBarCode b;
    verifyRoundTrip(a, b);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.encoder().text(), a.encoder().text());
    QCOMPARE(b.image(), a.image());
    QCOMPARE(partTypes(b), (QList<int> {0, 1, 2, 3, 4, 5}));
    QVERIFY(partAt<TimePartClock>(b, 2));
    QCOMPARE(b.parts().at(2)->parent(), &b);
    QCOMPARE(b.currentPart(), nullptr);
}

void TestComBarCodeModule::fromJsonPartList_data()
{
    QTest::addColumn<QJsonValue>("parts"); // the member "part"; undefined: none
    QTest::addColumn<bool>("refuseTimePart");
    QTest::addColumn<QList<int>>("types");

    const QJsonObject textEntry {{"type", 0}, {"text", "a"}};
    QTest::newRow("entry without type") << QJsonValue(QJsonArray {QJsonObject {{"text", "x"}}, textEntry})
                                        << false << QList<int> {0};
    QTest::newRow("type 9") << QJsonValue(QJsonArray {QJsonObject {{"type", 9}}, QJsonObject {{"type", 1}}})
                            << false << QList<int> {1};
    QTest::newRow("type not a whole number")
        << QJsonValue(QJsonArray {QJsonObject {{"type", "0"}}, QJsonObject {{"type", 1.5}}}) << false << QList<int> {};
    QTest::newRow("entries that are not objects")
        << QJsonValue(QJsonArray {5, "x", QJsonArray {}, QJsonObject {{"type", 5}}}) << false << QList<int> {5};
    QJsonArray nine;
    QList<int> nineTexts;
    for (int i = 0; i < 9; ++i) {
        nine.append(textEntry);
        nineTexts.append(ComBarCodePart::TextType);
    }
    QTest::newRow("nine parts, no limit") << QJsonValue(nine) << false << nineTexts;
    QTest::newRow("no date/time part made") << QJsonValue(QJsonArray {QJsonObject {{"type", 2}}, textEntry})
                                            << true << QList<int> {0};
    QTest::newRow("part not an array") << QJsonValue(textEntry) << false << QList<int> {};
    QTest::newRow("no part member") << QJsonValue(QJsonValue::Undefined) << false << QList<int> {};
}

// Reading replaces the parts by those of the file at once, skipping what
// no kind reads, without a limit, a marker, a current part or a changed flag.
void TestComBarCodeModule::fromJsonPartList()
{
    QFETCH(QJsonValue, parts);
    QFETCH(bool, refuseTimePart);
    QFETCH(QList<int>, types);

    ClockBarCode m;
    m.refuseTimePart = refuseTimePart;
    addTextAndSerial(m);
    QPointer<ComBarCodePart> old = m.parts().first();
    m.clearChanged();

    QJsonObject obj {{"mtype", 5}, {"BarCode", QJsonObject {{"symbol", 16}}}};
    if (!parts.isUndefined())
        obj.insert("part", parts);
    m.fromJson(obj);
    QVERIFY(!old);
    QCOMPARE(partTypes(m), types);
    for (const ComBarCodePart *part : m.parts())
        QCOMPARE(part->marker(), QString());
    QCOMPARE(m.currentPart(), nullptr);
    QVERIFY(!m.isChanged());
    QCOMPARE(m.encoder().symbol(), 16);
    QCOMPARE(m.encoder().text(), m.dataText());
}

void TestComBarCodeModule::symbolKind_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("kind");

    const int twoDimensional[] = {58, 71, 97, 57, 55, 56, 84, 74, 92};
    for (int s : twoDimensional)
        QTest::addRow("%d", s) << s << 2;
    QTest::newRow("23") << 23 << 3;
    QTest::newRow("24") << 24 << 3;
    const int linear[] = {20, 16, 13, 1, 201, 202, 203, 204};
    for (int s : linear)
        QTest::addRow("%d", s) << s << 1;
}

void TestComBarCodeModule::symbolKind()
{
    QFETCH(int, symbol);
    QFETCH(int, kind);

    ComBarCodeModule m;
    m.encoder().setSymbol(symbol);
    QCOMPARE(m.symbolKind(), kind);
}

// An error leaves a null image and the library's error text; new data from
// the parts encodes again.
void TestComBarCodeModule::encodingErrorGivesNullImage()
{
    ComBarCodeModule m;
    m.encoder().setSymbol(13); // EAN-13: digits only
    auto *text = addPart<ComBarCodeTextPart>(m, ComBarCodePart::TextType);
    text->setText("12345ABC");
    m.generate();
    QVERIFY(m.image().isNull());
    QVERIFY2(m.encoder().errorText().startsWith("Error "), qPrintable(m.encoder().errorText()));

    text->setText("123456789012");
    QVERIFY(m.updateCode());
    QVERIFY(!m.image().isNull());
    QCOMPARE(m.encoder().errorText(), QString());
}

// encodeData() encodes without drawing; previewData() stands in for a field
// not yet received, so the preview has its final size.
void TestComBarCodeModule::encodeDataAndPreviewData()
{
    ComBarCodeModule encoded;
    addPart<ComBarCodeTextPart>(encoded, ComBarCodePart::TextType)->setText("123");
    QVERIFY(encoded.encodeData());
    QCOMPARE(encoded.encoder().text(), QStringLiteral("123"));
    QVERIFY(encoded.image().isNull());
    QVERIFY(encoded.width() > 0);
    QVERIFY(!encoded.encodeData());

    ComBarCodeModule preview;
    addPart<ComBarCodeTextPart>(preview, ComBarCodePart::TextType)->setText("X");
    addPart<ComBarCodeFieldPart>(preview, ComBarCodePart::FieldType)->setId(7);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^-{46} XAAAAA 000000$"));
    QVERIFY(preview.previewData());
    QCOMPARE(preview.encoder().text(), QStringLiteral("XAAAAA"));
    QCOMPARE(preview.image(), rendered("XAAAAA"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^-{46} XAAAAA XAAAAA$"));
    QVERIFY(!preview.previewData());
}

MARKHOST_TEST_MAIN(TestComBarCodeModule)
#include "tst_combarcodemodule.moc"
