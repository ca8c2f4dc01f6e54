// The element factory and the message document: the class each "mtype"
// becomes, the binding of a barcode part's text to an earlier barcode, the
// entries that are skipped, the message file layout, the ".msg" rule, the
// names that are refused, saves that fail, and the text element that goes
// with its part.
#include "EventLogLines.h"
#include "PictureBytes.h"
#include "StackedMarks.h"
#include "TestMain.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComMesg.h"
#include "message/ComModuleFactory.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "model/JsonText.h"
#include "model/TextMarks.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QRawFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>
#include <functional>

Q_DECLARE_METATYPE(ComModuleFactory::EntryKind)

using DocumentAction = std::function<void(ComMesg &)>;
Q_DECLARE_METATYPE(DocumentAction)
// The entries of a message that hold a text somewhere.
using EntriesHolding = std::function<QJsonArray(const QString &)>;
Q_DECLARE_METATYPE(EntriesHolding)

namespace {

using Kind = ComModuleFactory::EntryKind;

// Entries of "modules", as small as each test needs.
QJsonObject textEntry(const QString &text)
{
    return {{"mtype", 0}, {"text", text}};
}
QJsonObject numEntry(int serial)
{
    return {{"mtype", 1}, {"serial", serial}};
}
QJsonObject barcodeEntry(const QJsonArray &parts)
{
    return {{"mtype", 5}, {"part", parts}};
}
QJsonObject barcodeTextEntry(int index)
{
    return {{"mtype", 8}, {"index", index}};
}
// Barcode parts: a text part is the kind that carries an "index".
QJsonObject textPart(int index)
{
    return {{"type", 0}, {"index", index}, {"text", QString("P%1").arg(index)}};
}
QJsonObject numPart(int serial)
{
    return {{"type", 1}, {"serial", serial}};
}
QJsonObject databasePart()
{
    return {{"type", 4}, {"column", 1}};
}
QJsonObject fieldPart()
{
    return {{"type", 5}, {"id", 2}};
}

// A date/time format: "yyyy/" and the UTF-16 units of text as its literals.
QJsonArray formatWith(const QString &text)
{
    QJsonArray format {0, '/'};
    for (QChar c : text)
        format.append(c.unicode());
    return format;
}

QJsonObject documentOf(const QJsonArray &modules)
{
    return {{"fileName", "t.msg"}, {"modules", modules}};
}

QList<int> mtypes(const ComMesg &doc)
{
    QList<int> types;
    for (const ComParentModule *m : doc.modules())
        types << m->mtype();
    return types;
}

QJsonObject parseObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Every file and directory below the working directory, relative, sorted.
QStringList entriesUnder(const TestWorkDir &wd)
{
    QStringList entries;
    QDirIterator it(wd.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(wd.path()).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Where `actual` lacks or differs from a member of `expected` (objects
// compared member by member, arrays entry by entry), as a path; empty when
// `actual` holds all of `expected`. "width" and "height" of elements are
// left out: they are computed from the font and the content.
QString mismatch(const QJsonValue &actual, const QJsonValue &expected, const QString &path)
{
    if (expected.isObject() && actual.isObject()) {
        const QJsonObject e = expected.toObject();
        const QJsonObject a = actual.toObject();
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() == "width" || it.key() == "height")
                continue;
            const QString at = mismatch(a.value(it.key()), it.value(), path + "." + it.key());
            if (!at.isEmpty())
                return at;
        }
        return {};
    }
    if (expected.isArray() && actual.isArray()) {
        const QJsonArray e = expected.toArray();
        const QJsonArray a = actual.toArray();
        if (a.size() != e.size())
            return path + " (size)";
        for (int i = 0; i < e.size(); ++i) {
            const QString at = mismatch(a.at(i), e.at(i), QString("%1[%2]").arg(path).arg(i));
            if (!at.isEmpty())
                return at;
        }
        return {};
    }
    return actual == expected ? QString() : path;
}

QByteArray fixture(const QString &name)
{
    QFile f(qEnvironmentVariable("MARKHOST_TEST_DATA") + "/message/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestComMesg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void entryKind_data();
    void entryKind();
    void everyKindSurvivesSaveAndLoad();
    void barcodeTextBinding_data();
    void barcodeTextBinding();
    void skippedEntries();
    void partGoesTextGoes_data();
    void partGoesTextGoes();

    void emptyMessageHasNoModules();
    void suffixRule_data();
    void suffixRule();
    void refusedNames_data();
    void refusedNames();
    void unwritableDirectory_data();
    void unwritableDirectory();
    void loadFailures_data();
    void loadFailures();
    void constructorKeepsItsFiles();
    void refusedWorkingCopyKeptBeside();
    void wholeMessageLimits_data();
    void wholeMessageLimits();
    void fontsCountedFromTheEntries_data();
    void fontsCountedFromTheEntries();
    void colourGlyphsCountedAtEveryPlace_data();
    void colourGlyphsCountedAtEveryPlace();
    void fontSetUpsCounted_data();
    void fontSetUpsCounted();
    void stackedMarks_data();
    void stackedMarks();
    void separatorsBetweenMarks_data();
    void separatorsBetweenMarks();
    void marksInEveryText_data();
    void marksInEveryText();
    void charactersThatShowNothing_data();
    void charactersThatShowNothing();
    void refusedWorkingCopyIsReplaced();
    void workingCopyOfSelectorsIsRefused();

    void sourcesOfTheMessage_data();
    void sourcesOfTheMessage();
};

// Elements dropped with deleteLater() go at the next pass of the event
// loop, as in the program.
void TestComMesg::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestComMesg::entryKind_data()
{
    QTest::addColumn<QJsonValue>("mtype"); // undefined: no "mtype" member
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("created"); // name() of create(mtype); empty: null

    QTest::newRow("0 text") << QJsonValue(0) << Kind::Element << "TextModule";
    QTest::newRow("1 serial number") << QJsonValue(1) << Kind::Element << "NumModule";
    QTest::newRow("2 date/time") << QJsonValue(2) << Kind::Element << "TimeModule";
    QTest::newRow("3 picture") << QJsonValue(3) << Kind::Element << "PictureModule";
    QTest::newRow("4 random") << QJsonValue(4) << Kind::Element << "RandomModule";
    QTest::newRow("5 barcode") << QJsonValue(5) << Kind::Element << "BarCodeModule";
    QTest::newRow("6 field") << QJsonValue(6) << Kind::Element << "FieldModule";
    QTest::newRow("7 data file") << QJsonValue(7) << Kind::Element << "DatabaseModule";
    // Needs its part: findPart(), never create().
    QTest::newRow("8 barcode text") << QJsonValue(8) << Kind::BarcodeText << "";
    // Numbers that name no kind: the document decides.
    QTest::newRow("9") << QJsonValue(9) << Kind::Unknown << "";
    QTest::newRow("-1") << QJsonValue(-1) << Kind::Unknown << "";
    QTest::newRow("2.5") << QJsonValue(2.5) << Kind::Unknown << "";
    QTest::newRow("1e10") << QJsonValue(1e10) << Kind::Unknown << "";
    // Not a number: skipped by every document.
    QTest::newRow("\"3\" a string") << QJsonValue("3") << Kind::NoType << "";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << Kind::NoType << "";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << Kind::NoType << "";
    QTest::newRow("true") << QJsonValue(true) << Kind::NoType << "";
}

// What the factory makes of an entry's "mtype", and the class create()
// gives for each kind; an unknown kind is reported, not turned into text.
void TestComMesg::entryKind()
{
    QFETCH(QJsonValue, mtype);
    QFETCH(Kind, kind);
    QFETCH(QString, created);

    QJsonObject entry {{"x", 3}};
    if (!mtype.isUndefined())
        entry.insert("mtype", mtype);
    int type = -100;
    QCOMPARE(ComModuleFactory::entryKind(entry, &type), kind);
    if (kind == Kind::Element || kind == Kind::BarcodeText)
        QCOMPARE(type, mtype.toInt());
    else
        QCOMPARE(type, -100);

    QObject owner;
    ComParentModule *m = ComModuleFactory::create(mtype.toInt(-100), &owner);
    QCOMPARE(m ? m->name() : QString(), created);
    if (m) {
        QCOMPARE(int(m->mtype()), mtype.toInt());
        QCOMPARE(m->parent(), &owner);
    }

    // The whole entry: skipped exactly when no element is created.
    ComParentModule *read = ComModuleFactory::fromEntry(entry, {}, &owner);
    QCOMPARE(read ? read->name() : QString(), created);
    if (read)
        QCOMPARE(read->x(), 3);
}

// The fixture holds one element of each mtype 0-8 with members unlike the
// defaults. Its barcode has parts whose text is fixed: a text part, a
// date/time part that shows whole days only, a random part with mini = max
// and a field part with nothing received; the barcode-part text (mtype 8)
// is bound to the text part (index 1001).
void TestComMesg::everyKindSurvivesSaveAndLoad()
{
    TestWorkDir wd;
    const QByteArray source = fixture("all-kinds.msg");
    QVERIFY(!source.isEmpty());
    QVERIFY(wd.writeFile(ComMesg::mesgDir() + "/all-kinds.msg", source));

    ComMesg first;
    QVERIFY(first.load("all-kinds"));
    QCOMPARE(first.fileName(), QStringLiteral("all-kinds"));
    QCOMPARE(mtypes(first), (QList<int> {0, 1, 2, 3, 4, 5, 6, 7, 8}));

    // Every member the fixture gives was read.
    const QJsonArray entries = parseObject(source).value("Mesg").toObject().value("modules").toArray();
    for (int i = 0; i < entries.size(); ++i) {
        const QString at = mismatch(first.modules().at(i)->toJson(true), entries.at(i), QString("modules[%1]").arg(i));
        QVERIFY2(at.isEmpty(), qPrintable(at));
    }
    auto *barcode = static_cast<ComBarCodeModule *>(first.modules().at(5));
    QCOMPARE(barcode->parts().size(), 4);
    QVERIFY2(QRegularExpression("^\\[01\\]ABC\\d{8}42$").match(barcode->encoder().text()).hasMatch(),
             qPrintable(barcode->encoder().text()));
    QVERIFY(!barcode->image().isNull());
    auto *text = static_cast<ComBarcodeTextModule *>(first.modules().at(8));
    QCOMPARE(text->part(), barcode->parts().at(0));
    QCOMPARE(text->text(), QStringLiteral("(01)ABC"));

    // Saved and loaded again: every element writes the same JSON.
    QVERIFY(first.saveAs("copy"));
    const QByteArray saved = wd.readFile(ComMesg::mesgDir() + "/copy.msg");
    QVERIFY(saved.contains("\n        \"modules\": [\n")); // indented
    QCOMPARE(parseObject(saved).keys(), QStringList {"Mesg"});
    QCOMPARE(parseObject(saved).value("Mesg").toObject().value("fileName"), QJsonValue("copy.msg"));

    ComMesg second;
    QVERIFY(second.load("copy.msg"));
    QCOMPARE(mtypes(second), mtypes(first));
    for (int i = 0; i < first.modules().size(); ++i)
        QCOMPARE(second.modules().at(i)->toJson(true), first.modules().at(i)->toJson(true));
    auto *secondBarcode = static_cast<ComBarCodeModule *>(second.modules().at(5));
    QCOMPARE(static_cast<ComBarcodeTextModule *>(second.modules().at(8))->part(), secondBarcode->parts().at(0));

    // And written again, the file is the same to the byte.
    QVERIFY(second.saveAs("copy"));
    QCOMPARE(wd.readFile(ComMesg::mesgDir() + "/copy.msg"), saved);
}

void TestComMesg::barcodeTextBinding_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("barcode"); // position of the bound text's barcode; -1 no text
    QTest::addColumn<int>("part");    // the bound part in it

    QTest::newRow("after its barcode")
        << QJsonArray {barcodeEntry({textPart(5)}), barcodeTextEntry(5)} << QList<int> {5, 8} << 0 << 0;
    QTest::newRow("before its barcode: dropped")
        << QJsonArray {barcodeTextEntry(5), barcodeEntry({textPart(5)})} << QList<int> {5} << -1 << -1;
    QTest::newRow("index of no part: dropped")
        << QJsonArray {barcodeEntry({textPart(5)}), barcodeTextEntry(6)} << QList<int> {5} << -1 << -1;
    QTest::newRow("no index: dropped")
        << QJsonArray {barcodeEntry({textPart(5)}), QJsonObject {{"mtype", 8}}} << QList<int> {5} << -1 << -1;
    QTest::newRow("the second part")
        << QJsonArray {barcodeEntry({textPart(5), textPart(6)}), barcodeTextEntry(6)} << QList<int> {5, 8} << 0 << 1;
    QTest::newRow("the first part with the index")
        << QJsonArray {barcodeEntry({textPart(4), textPart(5), textPart(5)}), barcodeTextEntry(5)}
        << QList<int> {5, 8} << 0 << 1;
    QTest::newRow("the first barcode with the index")
        << QJsonArray {textEntry("A"), barcodeEntry({textPart(5)}), barcodeEntry({textPart(5)}), barcodeTextEntry(5)}
        << QList<int> {0, 5, 5, 8} << 1 << 0;
}

// A barcode-part text binds to the first part with its "index" among the
// barcodes read before it; without one the entry is dropped.
void TestComMesg::barcodeTextBinding()
{
    QFETCH(QJsonArray, modules);
    QFETCH(QList<int>, types);
    QFETCH(int, barcode);
    QFETCH(int, part);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf(modules)));
    QCOMPARE(mtypes(doc), types);
    if (barcode < 0)
        return;
    auto *text = static_cast<ComBarcodeTextModule *>(doc.modules().last());
    auto *bc = static_cast<ComBarCodeModule *>(doc.modules().at(barcode));
    QCOMPARE(text->part(), bc->parts().at(part));
    QCOMPARE(text->parent(), &doc);

    // The reusable lookup gives the same, and the barcode with it.
    const ComModuleFactory::PartMatch match = ComModuleFactory::findPart(doc.modules(), text->index());
    QCOMPARE(match.barcode, bc);
    QCOMPARE(match.part, bc->parts().at(part));
}

// Entries that cannot become an element are skipped one by one; the others
// are still read, in order, and replace the elements there were.
void TestComMesg::skippedEntries()
{
    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({textEntry("old")})));
    QPointer<ComParentModule> old = doc.modules().value(0);

    const QJsonArray modules {
        textEntry("A"),
        QJsonObject {{"mtype", "3"}},  // a string, not a number
        QJsonObject {{"x", 1}},        // no mtype
        QJsonObject {{"mtype", 9}},    // no such kind
        QJsonObject {{"mtype", -1}},   // no such kind
        QJsonObject {{"mtype", 2.5}},  // not a whole number
        QJsonObject {{"mtype", QJsonValue::Null}},
        42,                            // not an object
        barcodeTextEntry(1),           // no barcode before it
        QJsonObject {{"mtype", 6}, {"id", 9}},
    };
    QVERIFY(doc.fromJson(documentOf(modules)));
    QCOMPARE(mtypes(doc), (QList<int> {0, 6}));
    QCOMPARE(static_cast<ComTextModule *>(doc.modules().at(0))->text(), QStringLiteral("A"));
    QCOMPARE(doc.modules().at(1)->toJson(true).value("id"), QJsonValue(9));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());

    // "modules" that is not an array: no elements.
    QVERIFY(doc.fromJson({{"fileName", "t.msg"}, {"modules", QJsonObject {{"mtype", 0}}}}));
    QVERIFY(doc.modules().isEmpty());
}

void TestComMesg::partGoesTextGoes_data()
{
    QTest::addColumn<DocumentAction>("action");
    QTest::addColumn<QList<int>>("types"); // afterwards
    QTest::addColumn<QList<bool>>("alive"); // the texts of parts 5 and 6 afterwards

    // Message: [barcode with parts 5 and 6, text of 5, text of 6, field]
    const auto barcode = [](ComMesg &doc) { return static_cast<ComBarCodeModule *>(doc.modules().at(0)); };
    QTest::newRow("part removed") << DocumentAction([barcode](ComMesg &doc) {
        barcode(doc)->removePart(barcode(doc)->parts().at(0));
    }) << QList<int> {5, 8, 6} << QList<bool> {false, true};
    QTest::newRow("parts deleted at once") << DocumentAction([barcode](ComMesg &doc) {
        barcode(doc)->deleteParts();
    }) << QList<int> {5, 6} << QList<bool> {false, false};
    QTest::newRow("parts cleared") << DocumentAction([barcode](ComMesg &doc) {
        barcode(doc)->clearParts();
    }) << QList<int> {5, 6} << QList<bool> {false, false};
    QTest::newRow("barcode deleted") << DocumentAction([barcode](ComMesg &doc) {
        delete barcode(doc);
    }) << QList<int> {6} << QList<bool> {false, false};
    QTest::newRow("text deleted by itself") << DocumentAction([](ComMesg &doc) {
        delete doc.modules().at(1);
    }) << QList<int> {5, 8, 6} << QList<bool> {false, true};
    QTest::newRow("text taken out, then its part goes") << DocumentAction([barcode](ComMesg &doc) {
        doc.removeModule(doc.modules().at(1));
        barcode(doc)->removePart(barcode(doc)->parts().at(0));
    }) << QList<int> {5, 8, 6} << QList<bool> {true, true};
}

// A barcode-part text lives as long as its part; an element destroyed in
// any way leaves the list, so the document never writes a dead element.
void TestComMesg::partGoesTextGoes()
{
    QFETCH(DocumentAction, action);
    QFETCH(QList<int>, types);
    QFETCH(QList<bool>, alive);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({barcodeEntry({textPart(5), textPart(6)}), barcodeTextEntry(5),
                                     barcodeTextEntry(6), QJsonObject {{"mtype", 6}}})));
    QCOMPARE(mtypes(doc), (QList<int> {5, 8, 8, 6}));
    QPointer<ComParentModule> text5 = doc.modules().at(1);
    QPointer<ComParentModule> text6 = doc.modules().at(2);

    action(doc);
    // A part dropped later takes its text at the pass after that.
    for (int pass = 0; pass < 2; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(mtypes(doc), types);
    QCOMPARE((QList<bool> {!text5.isNull(), !text6.isNull()}), alive);
    QCOMPARE(doc.mesgJson().value("modules").toArray().size(), types.size());
}

// {"Mesg": {"fileName": ...}} and nothing else.
void TestComMesg::emptyMessageHasNoModules()
{
    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.modules().isEmpty());
    QVERIFY(doc.saveAs("empty"));
    const QJsonObject expected {{"Mesg", QJsonObject {{"fileName", "empty.msg"}}}};
    QCOMPARE(parseObject(wd.readFile(ComMesg::mesgDir() + "/empty.msg")), expected);
    QCOMPARE(doc.toJson(true), expected.value("Mesg").toObject());
    QCOMPARE(doc.toJson(false), QJsonObject());
}

void TestComMesg::suffixRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("appended") << "A" << "A.msg";
    QTest::newRow("already there") << "A.msg" << "A.msg";
    QTest::newRow("capitals are not the suffix") << "A.MSG" << "A.MSG.msg";
    QTest::newRow("not at the end") << "a.msg.bak" << "a.msg.bak.msg";
    QTest::newRow("Chinese") << "生产信息1" << "生产信息1.msg";
    QTest::newRow("space and dots") << "line 2.v3" << "line 2.v3.msg";
}

// saveAs writes <name>.msg unless the name ends with ".msg" and takes that
// as the file name; load of the same name reads that file and keeps the
// name as it was given.
void TestComMesg::suffixRule()
{
    QFETCH(QString, name);
    QFETCH(QString, file);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.addModule(new ComTextModule(&doc)));
    QVERIFY(doc.saveAs(name));
    QCOMPARE(doc.fileName(), file);
    const QByteArray bytes = wd.readFile(ComMesg::mesgDir() + "/" + file);
    QCOMPARE(parseObject(bytes).value("Mesg").toObject().value("fileName"), QJsonValue(file));

    ComMesg other;
    QVERIFY(other.load(name));
    QCOMPARE(other.fileName(), name);
    QCOMPARE(mtypes(other), QList<int> {0});
}

void TestComMesg::refusedNames_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("colon") << "a:b";
    QTest::newRow("drive") << "C:evil";
    QTest::newRow("out of the directory") << "../x";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
    QTest::newRow("pipe") << "a|b";
    QTest::newRow("question mark") << "a?";
    QTest::newRow("newline") << "a\nb";
    QTest::newRow("suffix alone") << ".msg";
    QTest::newRow("blank") << " ";
    QTest::newRow("blank stem") << " .msg";
}

// A name that is not a plain file name writes nothing, reads nothing and
// leaves the file name; without the check each of them would write a file
// (the directory "a" exists, "\" and ":" are plain characters here).
void TestComMesg::refusedNames()
{
    QFETCH(QString, name);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.addModule(new ComTextModule(&doc)));
    QVERIFY(doc.saveAs("before"));
    QVERIFY(wd.mkpath(ComMesg::mesgDir() + "/a"));
    const QStringList before = entriesUnder(wd);

    QVERIFY(!doc.saveAs(name));
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.fileName(), QStringLiteral("before.msg"));
    QVERIFY(!ComMesg::writeMesgFile(name, doc.mesgJson()));
    QCOMPARE(entriesUnder(wd), before);

    QVERIFY(!doc.load(name));
    QCOMPARE(doc.fileName(), QStringLiteral("before.msg"));
    QCOMPARE(doc.modules().size(), 1);
}

void TestComMesg::unwritableDirectory_data()
{
    QTest::addColumn<bool>("fileForDirectory");

    QTest::newRow("a file where the directory should be") << true;
    QTest::newRow("a directory where the file should be") << false;
}

// A save that cannot be written returns false with a reason and leaves
// what was there.
void TestComMesg::unwritableDirectory()
{
    QFETCH(bool, fileForDirectory);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.addModule(new ComTextModule(&doc)));
    QVERIFY(QDir(wd.filePath(ComMesg::mesgDir())).removeRecursively());
    const QString blocker = fileForDirectory ? ComMesg::mesgDir() : ComMesg::mesgDir() + "/x.msg";
    if (fileForDirectory)
        QVERIFY(wd.writeFile(blocker, "keep"));
    else
        QVERIFY(wd.mkpath(blocker));

    QVERIFY(!doc.saveAs("x"));
    QVERIFY(!doc.errorString().isEmpty());
    QVERIFY(!ComMesg::writeMesgFile("x", doc.mesgJson()));
    if (fileForDirectory)
        QCOMPARE(wd.readFile(blocker), QByteArray("keep"));
    else
        QVERIFY(QFileInfo(wd.filePath(blocker)).isDir());
}

void TestComMesg::loadFailures_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file

    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"Mesg\": {");
    QTest::newRow("an array") << QByteArray("[{\"Mesg\": {}}]");
    QTest::newRow("no Mesg") << QByteArray("{\"Other\": {\"modules\": []}}");
    QTest::newRow("Mesg not an object") << QByteArray("{\"Mesg\": [1]}");
    QTest::newRow("Mesg twice") << QByteArray("{\"Mesg\": {\"modules\": [{\"mtype\": 0}]}, \"Mesg\": {}}");
    QTest::newRow("an element's member twice") << QByteArray("{\"Mesg\": {\"modules\": [{\"mtype\": 0, \"x\": [1], \"x\": 2}]}}");
}

// A file that cannot be read as a message changes no element; the name is
// taken all the same.
void TestComMesg::loadFailures()
{
    QFETCH(QByteArray, content);

    TestWorkDir wd;
    if (!content.isNull())
        QVERIFY(wd.writeFile(ComMesg::mesgDir() + "/bad.msg", content));
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({textEntry("kept"), QJsonObject {{"mtype", 6}}})));
    const QJsonValue before = doc.mesgJson().value("modules");

    QVERIFY(!doc.load("bad"));
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.mesgJson().value("modules"), before);
    QCOMPARE(doc.fileName(), QStringLiteral("bad"));
}

// A new document without a profile writes its profile and "new0.msg"; with
// a profile it takes the message from it and writes no message file.
void TestComMesg::constructorKeepsItsFiles()
{
    TestWorkDir wd;
    {
        ComMesg doc;
        QCOMPARE(doc.fileName(), QStringLiteral("new0.msg"));
        QCOMPARE(parseObject(wd.readFile(ComMesg::mesgDir() + "/new0.msg")),
                 (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new0.msg"}}}}));
        QCOMPARE(parseObject(wd.readFile(doc.filePath())),
                 (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new0"}}}}));
    }

    const QJsonObject profile {{"Mesg", QJsonObject {{"fileName", "kept.msg"}, {"modules", QJsonArray {textEntry("K")}}}}};
    QVERIFY(wd.writeFile(ComJsonFile::profileDir() + "/Mesg.json", QJsonDocument(profile).toJson()));
    ComMesg doc;
    QCOMPARE(doc.fileName(), QStringLiteral("kept.msg"));
    QCOMPARE(mtypes(doc), QList<int> {0});
    QVERIFY(!QFile::exists(wd.filePath(ComMesg::mesgDir() + "/kept.msg")));
}

// A working copy beyond the bounds of today is kept beside before the
// empty document takes its place.
void TestComMesg::refusedWorkingCopyKeptBeside()
{
    TestWorkDir wd;
    QJsonArray modules;
    for (int i = 0; i <= MessageLimits::MaxElements; ++i)
        modules.append(textEntry("x"));
    const QByteArray refused = QJsonDocument(QJsonObject {{"Mesg", QJsonObject {{"fileName", "lot.msg"},
                                                                                  {"modules", modules}}}})
                                   .toJson();
    QVERIFY(wd.writeFile(ComJsonFile::profileDir() + "/Mesg.json", refused));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: "));
    ComMesg doc;
    QCOMPARE(doc.fileName(), QStringLiteral("new0.msg"));
    QVERIFY(doc.modules().isEmpty());
    QCOMPARE(wd.readFile(ComJsonFile::profileDir() + "/Mesg.json.bad"), refused);
    QCOMPARE(parseObject(wd.readFile(doc.filePath())), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new0"}}}}));
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains("_Mesg.json refused: the defaults hold; the refused file is kept as Mesg.json.bad ("),
             qPrintable(events.first()));
}

// A picture element of a white picture of that size, shown at 0 x 0 dots:
// decoded all the same.
QJsonObject unshownPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    return {{"mtype", 3}, {"img", ComPictureModule::encodeImg(picture)}, {"sWidth", 0}, {"sHeight", 0}};
}

// A barcode of that symbology (QR Code: 58, Code 128: 20) holding a white
// logo of that size as a BMP, shown (a QR Code's) or not.
QJsonObject logoBarcode(int symbol, int side)
{
    QImage logo(side, side, QImage::Format_RGB32);
    logo.fill(Qt::white);
    const QJsonObject settings {{"symbol", symbol}, {"option_1", 4}, {"text", "1"}, {"qrlogo", 1},
                                {"logo_image", QString::fromLatin1(PictureBytes::encoded(logo, "BMP").toBase64())}};
    return {{"mtype", 5}, {"BarCode", settings}, {"part", QJsonArray {textPart(1)}}};
}

void TestComMesg::wholeMessageLimits_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<int>("elements"); // the elements of an accepted message; -1: refused
    QTest::addColumn<bool>("withinLimits"); // as the editor, which shows unknown kinds as text, measures it
    // A word of the refusal; empty: "元素" past the elements, "图像" else.
    QTest::addColumn<QString>("reason");

    QJsonArray most;
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        most.append(textEntry("x"));
    QTest::newRow("as many elements as allowed") << most << MessageLimits::MaxElements << true << QString();
    QJsonArray tooMany = most;
    tooMany.append(QJsonObject {{"mtype", 99}});
    QTest::newRow("one entry more, of no kind") << tooMany << -1 << false << QString();

    // Large texts, each within its limits, up to the sum and one past it.
    const QJsonObject large {{"mtype", 0}, {"pixelSize", 600}, {"text", "WWWWWWWWWWWWWWWWWWWW"}};
    ComTextModule probe;
    probe.fromJson(large);
    const qint64 each = MessageLimits::imagePixels(probe);
    QVERIFY(each > ElementLimits::MaxImagePixels / 4);
    QJsonArray largest;
    while ((largest.size() + 1) * each <= MessageLimits::MaxImagePixels)
        largest.append(large);
    QTest::newRow("images up to the sum") << largest << int(largest.size()) << true << QString();
    QJsonArray past = largest;
    past.insert(0, large);
    QTest::newRow("one image past the sum") << past << -1 << false << QString();
    // A skipped entry draws nothing here; the editor shows it as a text.
    QJsonArray skipped = largest;
    skipped.append(QJsonObject {{"mtype", 12}, {"pixelSize", 600}, {"text", "WWWWWWWWWWWWWWWWWWWW"}});
    QTest::newRow("an unknown kind past the sum") << skipped << int(largest.size()) << false << QString();

    // Glyphs drawn the first time: a hundred texts of ideographs at 30
    // dots, each its own (once 849 ms to open), or at 10 dots (650 ms), and
    // up to the bound and one past it; the same ideographs in every text
    // draw each glyph once; a size is a font of its own; a character beyond
    // the Basic Multilingual Plane is one. Each counts as its size and
    // MessageLimits::GlyphCostSide squared.
    const auto ideographs = [](int first, int count, int pixelSize, const QString &family = QString()) {
        QString text;
        for (int k = 0; k < count; ++k)
            text += QChar(0x4E00 + first + k);
        QJsonObject entry {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", text}};
        if (!family.isEmpty())
            entry.insert("family", family);
        return entry;
    };
    for (const int size : {30, 10}) {
        QJsonArray ownIdeographs;
        for (int i = 0; i < MessageLimits::MaxElements; ++i)
            ownIdeographs.append(ideographs(i * 293, 293, size));
        QTest::newRow(qPrintable(QString("ideographs each their own at %1 dots").arg(size)))
            << ownIdeographs << -1 << false << QStringLiteral("字形");
    }
    const int mostAt30 = int(MessageLimits::MaxNewGlyphDots / MessageLimits::glyphDots(30));
    QJsonArray upToGlyphs;
    for (int i = 0, first = 0; i < 10; ++i) {
        const int count = mostAt30 / 10 + (i < mostAt30 % 10 ? 1 : 0);
        upToGlyphs.append(ideographs(first, count, 30));
        first += count;
    }
    QTest::newRow("new glyphs up to the bound") << upToGlyphs << 10 << true << QString();
    QJsonArray glyphPast = upToGlyphs;
    glyphPast.append(ideographs(mostAt30, 1, 30));
    QTest::newRow("a new glyph past the bound")
        << glyphPast << -1 << false
        << QStringLiteral("共 %1 点 (最多 %2 点)")
               .arg(qint64(mostAt30 + 1) * MessageLimits::glyphDots(30))
               .arg(MessageLimits::MaxNewGlyphDots);
    // 290 each: with the default font's name each text is written with,
    // within the characters a message may hold.
    QJsonArray sameIdeographs;
    for (int i = 0; i < MessageLimits::MaxElements; ++i)
        sameIdeographs.append(ideographs(0, 290, 30));
    QTest::newRow("the same ideographs in every text") << sameIdeographs << MessageLimits::MaxElements << true
                                                       << QString();
    const int mostAt64 = int(MessageLimits::MaxNewGlyphDots / MessageLimits::glyphDots(64));
    QJsonArray twoFamilies {ideographs(0, mostAt64 / 2, 64, "DejaVu Sans"),
                            ideographs(0, mostAt64 / 2, 64, "Liberation Sans")};
    QTest::newRow("ideographs in two families") << twoFamilies << 2 << true << QString();
    QJsonArray twoSizes {ideographs(0, mostAt64, 64), ideographs(0, 1, 63)};
    QTest::newRow("ideographs at two sizes") << twoSizes << -1 << false << QStringLiteral("字形");
    // From the outline size up nothing is kept between lines: each text
    // counts its own characters, a letter that comes back in it once (a
    // line across the widest sheet), an emoji at every place (scaled from
    // its picture each time). A hundred texts of 81 emoji at 65 dots, or
    // 56 letters at 100, took a second to open.
    const int mostAt100 = int(MessageLimits::MaxNewGlyphDots / MessageLimits::glyphDots(100));
    QJsonArray ideographsAt100;
    for (int left = mostAt100; left > 0; left -= 100)
        ideographsAt100.append(ideographs(0, std::min(left, 100), 100));
    QTest::newRow("large ideographs up to the bound") << ideographsAt100 << int(ideographsAt100.size()) << true
                                                      << QString();
    QJsonArray largePast = ideographsAt100;
    largePast.append(ideographs(0, 1, 100));
    QTest::newRow("a large ideograph past the bound")
        << largePast << -1 << false
        << QStringLiteral("共 %1 点 (最多 %2 点)")
               .arg(qint64(mostAt100 + 1) * MessageLimits::glyphDots(100))
               .arg(MessageLimits::MaxNewGlyphDots);
    const QJsonObject acrossAt100 {{"mtype", 0}, {"pixelSize", 100}, {"text", QString(250, 'W')}};
    QTest::newRow("a large letter across the sheet") << QJsonArray {acrossAt100, acrossAt100} << 2 << true
                                                     << QString();
    // In the colour font itself: its glyph is a picture whatever the text
    // font has.
    const auto emoji = [](int count, int pixelSize) {
        QString text;
        for (int k = 0; k < count; ++k)
            text += QStringLiteral("\U0001F600");
        return QJsonObject {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", text}, {"family", "Noto Color Emoji"}};
    };
    const int emojiAt65 = int(MessageLimits::MaxNewGlyphDots / MessageLimits::colourGlyphDots(65));
    QTest::newRow("an emoji at 65 dots up to the bound") << QJsonArray {emoji(emojiAt65, 65)} << 1 << true
                                                         << QString();
    QTest::newRow("an emoji at 65 dots past the bound")
        << QJsonArray {emoji(emojiAt65, 65), emoji(1, 65)} << -1 << false << QStringLiteral("字形");
    QJsonArray twoOutlineSizes {ideographs(0, mostAt100 / 2, 300), ideographs(0, 1, 200)};
    QTest::newRow("ideographs at two outline sizes") << twoOutlineSizes << -1 << false << QStringLiteral("字形");
    const auto astral = [](int count) {
        QString text;
        for (int k = 0; k < count; ++k) {
            const uint code = 0x20000 + uint(k);
            text += QString::fromUcs4(&code, 1);
        }
        return QJsonArray {QJsonObject {{"mtype", 0}, {"text", text}}};
    };
    const int mostAtDefault = int(MessageLimits::MaxNewGlyphDots / MessageLimits::glyphDots(32));
    QTest::newRow("beyond the basic plane, at the default size") << astral(mostAtDefault) << 1 << true << QString();
    QTest::newRow("beyond the basic plane, one more") << astral(mostAtDefault + 1) << -1 << false
                                                      << QStringLiteral("字形");

    // A hundred texts of one pictograph each, each at a size of its own
    // (once 3.0-3.6 s to open: every font searched for the pictograph at
    // each size; still 330 ms once it was not), also each in a family of
    // its own (4.4 s), or of one ideograph each at a size and in a family
    // of its own (1.3-1.7 s): each size a font set up, each name searched
    // for; and as many sizes as a message may set up, and one more.
    const auto pictograph = [](int i) {
        const uint code = 0x1F300 + uint(i * 53 % 0x150);
        return QString::fromUcs4(&code, 1);
    };
    QJsonArray ownSizes;
    QJsonArray ownSizesAndFamilies;
    QJsonArray ideographsOwnSizesAndFamilies;
    for (int i = 0; i < MessageLimits::MaxElements; ++i) {
        const QJsonObject entry {{"mtype", 0}, {"pixelSize", 5 + i % 96}, {"text", pictograph(i)}};
        ownSizes.append(entry);
        QJsonObject named = entry;
        named.insert("family", QStringLiteral("NoSuchFamily%1").arg(i));
        ownSizesAndFamilies.append(named);
        named.insert("text", QString(QChar(0x4E00 + i * 7)));
        ideographsOwnSizesAndFamilies.append(named);
    }
    QTest::newRow("pictographs each at a size of their own") << ownSizes << -1 << false << QStringLiteral("字体设置");
    QTest::newRow("pictographs each at a size and in a family of their own")
        << ownSizesAndFamilies << -1 << false << QStringLiteral("字体设置");
    QTest::newRow("ideographs each at a size and in a family of their own")
        << ideographsOwnSizesAndFamilies << -1 << false << QStringLiteral("字体设置");
    QJsonArray mostSizes;
    for (int i = 0; i < MessageLimits::MaxFontSetUps; ++i)
        mostSizes.append(QJsonObject {{"mtype", 0}, {"family", "DejaVu Sans"}, {"pixelSize", 5 + i}, {"text", "W"}});
    QTest::newRow("as many sizes as may be set up") << mostSizes << MessageLimits::MaxFontSetUps << true << QString();
    QJsonArray sizePast = mostSizes;
    sizePast[0] = QJsonObject {{"mtype", 0}, {"family", "DejaVu Sans"}, {"pixelSize", 5}, {"text", "W\u4E00"}};
    QTest::newRow("a font fallen back to past them")
        << sizePast << -1 << false
        << QStringLiteral("的设置共 %1 次以上 (最多 %2 次)").arg(MessageLimits::MaxFontSetUps + 1).arg(MessageLimits::MaxFontSetUps);

    // Set-ups and glyphs are one drawing: twenty ideographs each in a
    // family of its own and ideographs of the default up to what the two
    // leave together (once admitted as each within its own bound, 0.3-0.5 s
    // to open), and one past it.
    QJsonArray families;
    for (int i = 0; i < 20; ++i)
        families.append(ideographs(0x1000 + i, 1, 30, QStringLiteral("NoSuchFamily%1").arg(i)));
    const auto withGlyphs = [&families, &ideographs](int count) {
        QJsonArray entries = families;
        for (int first = 0; first < count; first += 500)
            entries.append(ideographs(first, std::min(500, count - first), 30));
        return entries;
    };
    const int setUps = MessageLimits::fontSetUps(withGlyphs(1));
    QVERIFY(setUps > MessageLimits::FreeFontSetUps && setUps <= MessageLimits::MaxFontSetUps);
    const qint64 left = MessageLimits::MaxNewGlyphDots - MessageLimits::newGlyphDots(families)
        - (setUps - MessageLimits::FreeFontSetUps) * MessageLimits::FontSetUpDots;
    const int glyphsLeft = int(left / MessageLimits::glyphDots(30));
    QTest::newRow("set-ups and glyphs up to the bound together")
        << withGlyphs(glyphsLeft) << int(withGlyphs(glyphsLeft).size()) << true << QString();
    QTest::newRow("set-ups and glyphs one glyph past it")
        << withGlyphs(glyphsLeft + 1) << -1 << false << QStringLiteral("字体设置 %1 次").arg(setUps);

    // Each barcode draws the glyph set of its line's font as it is read:
    // fonts of their own at 700 dots, a quarter of a second each.
    QJsonArray fonts;
    for (int i = 0; i < 10; ++i) {
        const QJsonObject symbol {{"symbol", 20}, {"fontsize", 700}, {"family", QString("f%1").arg(i)}};
        fonts.append(QJsonObject {{"mtype", 5}, {"BarCode", symbol}, {"part", QJsonArray {textPart(1)}}});
    }
    QTest::newRow("barcodes of ten fonts") << fonts << -1 << false << QString();
    QJsonArray oneFont;
    for (int i = 0; i < 10; ++i)
        oneFont.append(QJsonObject {{"mtype", 5}, {"BarCode", fonts.first().toObject().value("BarCode")},
                                    {"part", QJsonArray {textPart(1)}}});
    QTest::newRow("barcodes of one font") << oneFont << 10 << true << QString();
    // Refused before any set is drawn (once after three seconds): sixty
    // fonts no font has, each set up at its size, are more set-ups than a
    // message may make, counted before any of them is searched.
    QJsonArray sixtyFonts;
    for (int i = 0; i < 60; ++i) {
        const QJsonObject symbol {{"symbol", 20}, {"fontsize", 700}, {"family", QString("f%1").arg(i)}};
        const QJsonObject part {{"type", 0}, {"index", 1000 + i}, {"marker", ""}, {"text", "1"}};
        sixtyFonts.append(QJsonObject {{"mtype", 5}, {"BarCode", symbol}, {"part", QJsonArray {part}}});
    }
    QTest::newRow("sixty one-digit barcodes, a font each") << sixtyFonts << -1 << false << QStringLiteral("字体设置");

    const auto reproducer = [](const QString &name) {
        return parseObject(fixture("../fuzz/message/" + name)).value("Mesg").toObject().value("modules").toArray();
    };
    // Once 19 s and 469 MB as a reply.
    // Once 19 s and 469 MB as a reply.
    QTest::newRow("ten large texts") << reproducer("found-ten-large-texts.msg") << -1 << false << QString();
    // The fuzzer's time-out.
    QTest::newRow("257 barcodes") << reproducer("found-barcodes-257.msg") << -1 << false << QString();

    // The pixels a message decodes, shown or not: pictures up to the sum
    // (four of the largest and one of 1280 x 330), and one past it.
    const QJsonObject largestPicture = unshownPicture(1280, 960);
    QJsonArray pictures;
    for (int i = 0; i < 4; ++i)
        pictures.append(largestPicture);
    pictures.append(unshownPicture(1280, 330));
    QTest::newRow("pictures up to the pixels decoded") << pictures << 5 << true << QString();
    QJsonArray onePixelPast = pictures;
    onePixelPast.append(unshownPicture(1, 1));
    QTest::newRow("a pixel past the pixels decoded")
        << onePixelPast << -1 << false << QStringLiteral("图片和条码标志共 5337601 像素以上 (最多 5337600 像素)");
    // Logos, four bytes a pixel: six of the largest, and a seventh of one
    // pixel on a barcode that shows none.
    QJsonArray logos;
    for (int i = 0; i < 6; ++i)
        logos.append(logoBarcode(58, ElementLimits::MaxLogoSide));
    QTest::newRow("logos up to the logos' pixels") << logos << 6 << true << QString();
    QJsonArray logoPast = logos;
    logoPast.append(logoBarcode(20, 1));
    QTest::newRow("a logo past the logos' pixels")
        << logoPast << -1 << false << QStringLiteral("标志共 2160001 像素以上 (最多 2160000 像素)");
    // Both: six logos and pictures of the pixels left, and one pixel more.
    QJsonArray both = logos;
    both.append(largestPicture);
    both.append(largestPicture);
    both.append(unshownPicture(1200, 600));
    QTest::newRow("logos and pictures up to the pixels decoded") << both << 9 << true << QString();
    both.append(unshownPicture(1, 1));
    QTest::newRow("logos and pictures past the pixels decoded")
        << both << -1 << false << QStringLiteral("图片和条码标志共 5337601 像素以上");
}

// A message whose elements are too many, whose images add up to more than
// a few of the largest sheets, or whose pictures and logos decode to more
// pixels than twice the largest message of real use, is refused whole,
// before any of it is drawn: the document keeps what it had and says why,
// as it does for a malformed file.
void TestComMesg::wholeMessageLimits()
{
    QFETCH(QJsonArray, modules);
    QFETCH(int, elements);
    QFETCH(bool, withinLimits);
    QFETCH(QString, reason);
    QVERIFY(!modules.isEmpty());

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({textEntry("kept")})));
    const QJsonObject before = doc.mesgJson();
    const QJsonObject document {{"fileName", "hostile.msg"}, {"modules", modules}};
    QCOMPARE(ComMesg::withinLimits(document), withinLimits);

    if (elements < 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: "));
    QCOMPARE(doc.fromJson(document), elements >= 0);
    if (elements >= 0) {
        QCOMPARE(doc.modules().size(), elements);
        return;
    }
    QCOMPARE(doc.mesgJson(), before);
    if (reason.isEmpty())
        reason = modules.size() > MessageLimits::MaxElements ? "元素" : "图像";
    QVERIFY2(doc.errorString().contains(reason), qPrintable(doc.errorString()));

    // The same as a file: not opened, and why.
    QVERIFY(ComMesg::writeMesgFile("hostile", document));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: "));
    QVERIFY(!doc.load("hostile"));
    QVERIFY(!doc.errorString().isEmpty());
    QCOMPARE(doc.mesgJson().value("modules"), before.value("modules"));
}

// A glyph a colour font draws is a picture the painter scales at every
// place it stands, whichever code point it is: it counts there, at any
// size, and is known by the fonts the text is drawn with. A pictograph a
// text font draws in outline is a glyph like any letter.
void TestComMesg::colourGlyphsCountedAtEveryPlace_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("dots");

    const auto times = [](const QString &one, int count) {
        QString text;
        for (int k = 0; k < count; ++k)
            text += one;
        return text;
    };
    QTest::newRow("U+2B50 the default font lacks: the colour font's, at every place")
        << QString() << 30 << times(QStringLiteral("\u2B50"), 10) << 10 * MessageLimits::colourGlyphDots(30);
    QTest::newRow("U+2764 in the colour font: at every place")
        << QStringLiteral("Noto Color Emoji") << 30 << times(QStringLiteral("\u2764"), 10)
        << 10 * MessageLimits::colourGlyphDots(30);
    QTest::newRow("flags at 48 dots: each letter at every place")
        << QString() << 48 << times(QStringLiteral("\U0001F1E8\U0001F1F3"), 5)
        << 10 * MessageLimits::colourGlyphDots(48);
    QTest::newRow("a pictograph a text font draws in outline, at 65 dots: once a text")
        << QStringLiteral("DejaVu Sans") << 65 << times(QStringLiteral("\U0001F600"), 10)
        << MessageLimits::glyphDots(65);
}

void TestComMesg::colourGlyphsCountedAtEveryPlace()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QString, text);
    QFETCH(qint64, dots);

    // The fonts the set-up installs, as the tests see them.
    QVERIFY(QFontDatabase().families().contains(QStringLiteral("Noto Color Emoji")));
    QVERIFY(QRawFont::fromFont(QFont(QStringLiteral("DejaVu Sans"))).supportsCharacter(0x1F600u));
    QJsonObject entry {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", text}};
    if (!family.isEmpty())
        entry.insert("family", family);
    QCOMPARE(MessageLimits::newGlyphDots(QJsonArray {entry}), dots);
}

// Each font a message sets up at each size counts once, whoever asks for
// it: the font a text is drawn in, each font it falls back to for what its
// own lacks, each family name no font has once for each script Qt asks a
// font for, a barcode's glyph set; a text whose set-up Qt must search
// every font for counts that search.
void TestComMesg::fontSetUpsCounted_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<int>("setUps");

    const auto text = [](const QString &family, int pixelSize, const QString &t) {
        QJsonObject entry {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", t}};
        if (!family.isEmpty())
            entry.insert("family", family);
        return entry;
    };
    const QString sans = QStringLiteral("DejaVu Sans");
    QTest::newRow("one text") << QJsonArray {text(sans, 30, "W")} << 1;
    QTest::newRow("the same font twice") << QJsonArray {text(sans, 30, "W"), text(sans, 30, "AB")} << 1;
    QTest::newRow("three sizes") << QJsonArray {text(sans, 30, "W"), text(sans, 31, "W"), text(sans, 90, "W")} << 3;
    QTest::newRow("two families") << QJsonArray {text(sans, 30, "W"), text("Liberation Sans", 30, "W")} << 2;
    // The stand-in at the size, and the name asked once for a line of no
    // script of its own (a latin run is one).
    QTest::newRow("a family no font has") << QJsonArray {text("NoSuchFamily1", 30, "W")} << 2;
    QTest::newRow("a family no font has, at two sizes")
        << QJsonArray {text("NoSuchFamily1", 30, "W"), text("NoSuchFamily1", 40, "W")} << 3;
    QTest::newRow("two families no font has, one stand-in")
        << QJsonArray {text("NoSuchFamily1", 30, "W"), text("NoSuchFamily2", 30, "W")} << 3;
    // Ideographs in the default (no such font): the name for the line and
    // for the ideographs' run; the text's font naming its fallback, that
    // fallback, and the stand-in alone for the line's height.
    QTest::newRow("ideographs in the default") << QJsonArray {text(QString(), 32, QStringLiteral("\u4E00\u4E01"))} << 5;
    QTest::newRow("ideographs in a font that has them")
        << QJsonArray {text("WenQuanYi Micro Hei", 32, QStringLiteral("\u4E00\u4E01"))} << 1;
    // A picture of the colour font, decoded at the size the text is drawn
    // at and once more as the font the default falls back to is found: the
    // name, the text's font, the colour font, the line's, two pictures.
    const QString picture = QString::fromUcs4(std::array<uint, 1> {0x1F300}.data(), 1);
    QTest::newRow("a pictograph of the colour font, in the default") << QJsonArray {text(QString(), 32, picture)} << 6;
    QTest::newRow("the same pictograph twice")
        << QJsonArray {text(QString(), 32, picture), text(QString(), 32, picture + picture)} << 6;
    QTest::newRow("a pictograph in the colour font itself")
        << QJsonArray {text("Noto Color Emoji", 32, picture)} << 2;
    // A character no font has: Qt searches every font for it at the size.
    QTest::newRow("a character no font has")
        << QJsonArray {text(sans, 30, QString(QChar(0xE000)))} << 1 + MessageLimits::FullSearchSetUps;
    // Elements whose text comes as they are drawn: the font their cells
    // are measured in.
    QTest::newRow("a serial number and a date")
        << QJsonArray {QJsonObject {{"mtype", 1}, {"family", sans}, {"pixelSize", 30}},
                       QJsonObject {{"mtype", 2}, {"family", sans}, {"pixelSize", 31}}}
        << 2;
    QTest::newRow("a picture sets no font up") << QJsonArray {QJsonObject {{"mtype", 3}}} << 0;
    // A barcode's line: its glyph set in a font of its own, and its name.
    const QJsonObject barcode {{"mtype", 5},
                               {"BarCode", QJsonObject {{"symbol", 20}, {"fontsize", 20}, {"family", "NoSuchFamily1"}}}};
    QTest::newRow("a barcode's line in a family no font has") << QJsonArray {barcode, barcode} << 2;
}

void TestComMesg::fontSetUpsCounted()
{
    QFETCH(QJsonArray, modules);
    QFETCH(int, setUps);
    QCOMPARE(MessageLimits::fontSetUps(modules), setUps);
}

void TestComMesg::fontsCountedFromTheEntries_data()
{
    QTest::addColumn<QJsonValue>("settings"); // the entry's "BarCode"

    QTest::newRow("no settings") << QJsonValue();
    QTest::newRow("settings not an object") << QJsonValue(12);
    QTest::newRow("the encoder's font") << QJsonValue(QJsonObject {{"symbol", 20}});
    QTest::newRow("700 dots") << QJsonValue(QJsonObject {{"fontsize", 700}, {"family", "DejaVu Sans Mono"}});
    QTest::newRow("701 dots, refused") << QJsonValue(QJsonObject {{"fontsize", 701}, {"family", "DejaVu Sans"}});
    QTest::newRow("no font") << QJsonValue(QJsonObject {{"fontsize", 0}});
    QTest::newRow("negative") << QJsonValue(QJsonObject {{"fontsize", -5}});
    QTest::newRow("a fraction") << QJsonValue(QJsonObject {{"fontsize", 40.5}});
    QTest::newRow("size as text") << QJsonValue(QJsonObject {{"fontsize", "700"}});
    QTest::newRow("family not a string") << QJsonValue(QJsonObject {{"fontsize", 90}, {"family", 12}});
    QTest::newRow("not installed") << QJsonValue(QJsonObject {{"fontsize", 250}, {"family", "Arial-MonoBold"}});
}

// The glyph set a barcode entry will draw is counted from the entry alone,
// exactly as the element counts it once made, and only once: nothing a
// message may hold is refused for it, and a message of many fonts is
// refused before any is drawn.
void TestComMesg::fontsCountedFromTheEntries()
{
    QFETCH(QJsonValue, settings);
    QJsonObject entry {{"mtype", 5}, {"part", QJsonArray {textPart(1)}}};
    if (!settings.isUndefined())
        entry.insert("BarCode", settings);

    ComBarCodeModule element;
    element.fromJson(entry);
    MessageLimits made;
    QVERIFY(made.add(element, nullptr));

    MessageLimits counted;
    QVERIFY(counted.addFonts({entry, entry}, nullptr));
    const qint64 fonts = counted.pixels();
    QCOMPARE(fonts, MessageLimits::glyphSetPixels(element.encoder().family(), element.encoder().fontsize()));
    QCOMPARE(fonts, made.pixels() - MessageLimits::imagePixels(element));
    QVERIFY(counted.add(element, nullptr));
    QCOMPARE(counted.pixels(), made.pixels());
}

void TestComMesg::stackedMarks_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<bool>("refused");

    const QString acute(QChar(0x0301));
    const QString most = "a" + acute.repeated(MessageLimits::MaxMarkRun);
    const QString past = "a" + acute.repeated(MessageLimits::MaxMarkRun + 1);
    QTest::newRow("the most marks on each letter") << QJsonArray {textEntry((most + " ").repeated(50))} << false;
    QTest::newRow("one mark more, on the last letter") << QJsonArray {textEntry(most.repeated(50) + acute)} << true;
    QTest::newRow("thousands on one letter, after a plain text")
        << QJsonArray {textEntry("LOT 42"), textEntry("a" + acute.repeated(30000))} << true;
    // Shown as text by the editor.
    QTest::newRow("a kind this program does not know")
        << QJsonArray {QJsonObject {{"mtype", 99}, {"text", past}}} << true;
    // Not read as text, but no text of a message stacks that many.
    QTest::newRow("a serial number's stray text") << QJsonArray {QJsonObject {{"mtype", 1}, {"text", past}}} << true;
    QTest::newRow("text not a string") << QJsonArray {QJsonObject {{"mtype", 0}, {"text", 31}}} << false;
}

// A text whose letter carries more combining marks than any script stacks
// is refused with the message, before any text is measured, saying why;
// the open message stays. The shaper's time grows with the square of such
// a run (once a second for ten texts of 3000 marks).
void TestComMesg::stackedMarks()
{
    QFETCH(QJsonArray, modules);
    QFETCH(bool, refused);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({textEntry("kept")})));
    const QJsonObject before = doc.mesgJson();
    const QJsonObject document {{"fileName", "marks.msg"}, {"modules", modules}};
    QObject scratch;
    QList<ComParentModule *> made;
    QString reason;
    QCOMPARE(ComModuleFactory::fromEntries(modules, &scratch, &made, &reason), !refused);
    QCOMPARE(ComMesg::withinLimits(document), !refused);
    if (!refused) {
        QVERIFY(doc.fromJson(document));
        QCOMPARE(doc.modules().size(), modules.size());
        return;
    }
    QVERIFY2(reason.contains(QStringLiteral("组合符号")), qPrintable(reason));
    QVERIFY2(reason.contains(QString::number(MessageLimits::MaxMarkRun)), qPrintable(reason));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: .*组合符号"));
    QVERIFY(!doc.fromJson(document));
    QCOMPARE(doc.errorString(), reason);
    QCOMPARE(doc.mesgJson(), before);
}

void TestComMesg::separatorsBetweenMarks_data()
{
    StackedMarks::addSeparatorRows();
    QTest::newRow("variation selector 17 (two units)") << QStringLiteral("\U000E0100");
    QTest::newRow("combining grapheme joiner (a mark)") << QStringLiteral("\u034f");
    QTest::newRow("left-to-right mark") << QStringLiteral("\u200e");
    QTest::newRow("reserved U+2065") << QStringLiteral("\u2065");
    QTest::newRow("tag letter") << QStringLiteral("\U000E0041");
    QTest::newRow("Mongolian free variation selector 4") << QStringLiteral("\u180f");
    QTest::newRow("Hangul filler") << QStringLiteral("\u3164");
    QTest::newRow("joiner, selector and word joiner") << QStringLiteral("\u200d\ufe0f\u2060");
}

// A character that shows nothing between the marks on a letter neither
// ends their stack nor counts in it: the shaper looks past it for the
// letter, and its time grows with the square of the stack as before.
// Split there, 30 marks are the most a letter carries and 31 are refused
// as 31 in a row are; so are runs of 30 ended by it, thousands on one
// letter, and the message holding them, whole.
void TestComMesg::separatorsBetweenMarks()
{
    QFETCH(QString, separator);

    const QString acute(QChar(0x0301));
    QString inARow;
    QVERIFY(!TextMarks::fits("a" + acute.repeated(31), &inARow));

    const QString most = StackedMarks::most(separator);
    const QString past = StackedMarks::past(separator);
    QString reason;
    QVERIFY2(TextMarks::fits(most, &reason), qPrintable(reason));
    QVERIFY(!TextMarks::fits(past, &reason));
    QCOMPARE(reason, inARow);

    const QString runs = StackedMarks::runs(separator);
    QCOMPARE(TextMarks::largestStack(runs), 30000);
    // After a letter each, the same runs are text as any other.
    QVERIFY(TextMarks::fits(("a" + acute.repeated(30) + separator).repeated(100), nullptr));

    for (const QString &text : {most, past, runs}) {
        const bool refused = text != most;
        const QJsonArray modules {textEntry("LOT 42"), textEntry(text)};
        QObject scratch;
        QList<ComParentModule *> made;
        QString why;
        QCOMPARE(ComModuleFactory::fromEntries(modules, &scratch, &made, &why), !refused);
        QCOMPARE(made.size(), refused ? 0 : 2);
        qDeleteAll(made);
        QCOMPARE(ComMesg::withinLimits(QJsonObject {{"fileName", "marks.msg"}, {"modules", modules}}), !refused);
        if (refused)
            QVERIFY2(why.contains(QStringLiteral("组合符号")), qPrintable(why));
    }
}

void TestComMesg::marksInEveryText_data()
{
    QTest::addColumn<EntriesHolding>("entries");

    QTest::newRow("barcode text prefix") << EntriesHolding([](const QString &text) {
        return QJsonArray {barcodeEntry({textPart(1)}), QJsonObject {{"mtype", 8}, {"index", 1}, {"prefix", text}}};
    });
    QTest::newRow("barcode text part") << EntriesHolding([](const QString &text) {
        return QJsonArray {barcodeEntry({QJsonObject {{"type", 0}, {"index", 1}, {"text", text}}})};
    });
    QTest::newRow("barcode part marker") << EntriesHolding([](const QString &text) {
        return QJsonArray {barcodeEntry({QJsonObject {{"type", 0}, {"index", 1}, {"marker", text}}})};
    });
    QTest::newRow("date/time element literals") << EntriesHolding([](const QString &text) {
        return QJsonArray {QJsonObject {{"mtype", 2}, {"list", formatWith(text)}}};
    });
    QTest::newRow("barcode date/time part literals") << EntriesHolding([](const QString &text) {
        return QJsonArray {barcodeEntry({QJsonObject {{"type", 2}, {"index", 1}, {"list", formatWith(text)}}})};
    });
    QTest::newRow("number element's base digits") << EntriesHolding([](const QString &text) {
        const QJsonObject base {{"name", "MARKS"}, {"bits", text}};
        return QJsonArray {QJsonObject {{"mtype", 1}, {"dec", false}, {"CustomBase", base}}};
    });
    QTest::newRow("barcode number part's base name") << EntriesHolding([](const QString &text) {
        const QJsonObject base {{"name", text}, {"bits", "01"}};
        return QJsonArray {barcodeEntry({QJsonObject {{"type", 1}, {"dec", false}, {"CustomBase", base}}})};
    });
}

// Every text a message hands to the drawing code comes from a string of an
// entry (a barcode's parts included) or from a date/time format's literals,
// wherever it sits in the entry: one that stacks more combining marks on a
// letter than a text may is refused with the message, as such a text is and
// for the same reason, before anything is drawn; the most a letter may
// carry is taken.
void TestComMesg::marksInEveryText()
{
    QFETCH(EntriesHolding, entries);

    for (const StackedMarks::Marked &marked : StackedMarks::pastAndMost()) {
        const QJsonArray modules = entries(marked.text);
        // Why a text element holding it is refused.
        QString asText;
        QCOMPARE(TextMarks::fits(marked.text, &asText), !marked.refused);
        QObject scratch;
        QList<ComParentModule *> made;
        QString why;
        QVERIFY2(ComModuleFactory::fromEntries(modules, &scratch, &made, &why) == !marked.refused, marked.name);
        QCOMPARE(made.size(), marked.refused ? 0 : modules.size());
        qDeleteAll(made);
        QCOMPARE(ComMesg::withinLimits(documentOf(modules)), !marked.refused);
        if (marked.refused)
            QCOMPARE(why, asText);
        else
            QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

void TestComMesg::charactersThatShowNothing_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // Why its file does not open, when reading it stops before the text is
    // counted; empty: refusal.
    QTest::addColumn<QString>("fileRefusal");

    using namespace StackedMarks;
    const QString onACharacter = QStringLiteral("文本不可见字符过多，一个字符上最多带60个组合符号和不可见字符");
    const QString tooLong = QStringLiteral("文本过长，最多10240个字符");
    const QString inTheMessage = QStringLiteral(
        "信息不可见字符过多: 所有文本、条码内容和名称 (字体名、文件名等) 最多共带 30720 个组合符号和不可见字符");

    // One letter under runs of each kind: in a message file of 6 MB, 4 s
    // to open and again at every zoom change (such a file is now refused
    // as it is read, past what a message's texts take).
    QTest::newRow("2,000,000 variation selectors")
        << QJsonArray {textEntry(variationSelectors(2000000))} << onACharacter
        << QStringLiteral("无法读取信息文件 hidden.msg: 文件中图片以外的内容过多 (最多 %1 字节)")
               .arg(ComMesg::messageFileBudget().maxPlainBytes);
    QTest::newRow("variation selectors beyond the Basic Multilingual Plane")
        << QJsonArray {textEntry(supplementaryVariationSelectors(20000))} << onACharacter << QString();
    QTest::newRow("tags after a flag") << QJsonArray {textEntry(tags(20000))} << onACharacter << QString();
    QTest::newRow("combining grapheme joiners")
        << QJsonArray {textEntry(graphemeJoiners(20000))} << onACharacter << QString();
    QTest::newRow("nested isolates")
        << QJsonArray {textEntry(nestedIsolates(200).repeated(50))} << onACharacter << QString();
    QTest::newRow("isolates nested 30 deep, three times")
        << QJsonArray {textEntry(nestedIsolates(30).repeated(3))}
        << QStringLiteral("文本双向控制字符过多，最多125个") << QString();
    QTest::newRow("zero-width spaces") << QJsonArray {textEntry(zeroWidthSpaces(20000))} << onACharacter << QString();
    QTest::newRow("a family and a flag")
        << QJsonArray {textEntry(family() + " " + flagOfEngland())} << QString() << QString();

    // What one text may hold, whatever its characters: letters that carry
    // the most, as long as a text may be, and one more; letters alone.
    QTest::newRow("letters that carry the most, as long as a text may be")
        << QJsonArray {textEntry(longestSpread())} << QString() << QString();
    QTest::newRow("one selector more")
        << QJsonArray {textEntry(longestSpread() + QChar(0xFE00))} << tooLong << QString();
    QTest::newRow("20,000 letters") << QJsonArray {textEntry(QString(20000, 'a'))} << tooLong << QString();
    // A picture's image is no text: its Base64 is as long as the picture.
    QImage noise(400, 400, QImage::Format_Mono);
    noise.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QRandomGenerator dots(42);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, dots.bounded(2));
    }
    const QString image = ComPictureModule::encodeImg(noise);
    QVERIFY(image.size() > TextMarks::MaxLength);
    QTest::newRow("a picture") << QJsonArray {QJsonObject {{"mtype", 3}, {"img", image}}} << QString() << QString();
    // What a message may hold, counted over every text of every kind: its
    // characters, whatever they are (every mark and character that shows
    // nothing is one), and the marks and characters that show nothing. As
    // the elements write them: a text without a font name is written with
    // the default's, which counts as well.
    const QString charactersInTheMessage =
        QStringLiteral("信息字符过多: 所有文本、条码内容和名称 (字体名、文件名等) 最多共 30720 个字符");
    const int fontName = int(ComTextModule().family().size());
    QVERIFY(fontName > 0);
    const int quarter = MessageLimits::MaxCharactersInMessage / 4 - fontName;
    QJsonArray four;
    for (int i = 0; i < 4; ++i)
        four.append(textEntry(spreadSelectors(quarter).left(quarter)));
    QTest::newRow("four texts holding as many as a message may") << four << QString() << QString();
    QJsonArray past = four;
    past.append(barcodeEntry({QJsonObject {{"type", 0}, {"index", 1}, {"text", variationSelectors(1)}}}));
    QTest::newRow("and one selector more in a barcode's part") << past << charactersInTheMessage << QString();
    QJsonArray spread;
    for (int i = 0; i < 31; ++i)
        spread.append(textEntry(spreadSelectors(1000)));
    QTest::newRow("31 texts of a thousand") << spread << inTheMessage << QString();

    // The characters a message may hold, its texts' and its barcodes' data
    // together: narrow letters at the smallest size, which the area sees as
    // a few dots each (a hundred texts of 8,500 "W" held the window 1.2 s
    // as a reply).
    const auto narrow = [](const QString &text) { return QJsonObject {{"mtype", 0}, {"pixelSize", 5}, {"text", text}}; };
    QJsonArray most;
    for (int i = 0; i < MessageLimits::MaxCharactersInMessage / TextMarks::MaxLength; ++i)
        most.append(narrow(QString(TextMarks::MaxLength - fontName, 'i')));
    QTest::newRow("texts holding as many characters as a message may") << most << QString() << QString();
    QJsonArray oneMore = most;
    oneMore.append(barcodeEntry({QJsonObject {{"type", 0}, {"index", 1}, {"text", "7"}}}));
    QTest::newRow("and one digit more in a barcode's part") << oneMore << charactersInTheMessage << QString();
    QJsonArray manyW;
    for (int i = 0; i < 100; ++i)
        manyW.append(narrow(QString(8500, 'W')));
    QTest::newRow("a hundred texts of 8,500 letters") << manyW << charactersInTheMessage << QString();
    // The largest QR Code (7,089 digits, at the lowest error correction),
    // its data in its part and, as the editor writes it, in its encoder's
    // copy, which the element never encodes: four fit, and the text
    // elements that show its data count it again.
    const QString digits(7089, '7');
    const auto qrCode = [&digits](int index) {
        return QJsonObject {{"mtype", 5},
                            {"BarCode", QJsonObject {{"symbol", 58}, {"option_1", 1}, {"text", digits}}},
                            {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", index}, {"text", digits}}}}};
    };
    QJsonArray qrCodes;
    for (int i = 1; i <= 4; ++i)
        qrCodes.append(qrCode(i));
    QTest::newRow("four of the largest QR Codes") << qrCodes << QString() << QString();
    QTest::newRow("five") << (QJsonArray(qrCodes) << qrCode(5)) << charactersInTheMessage << QString();
    QJsonArray shown {qrCode(1)};
    for (int i = 0; i < 3; ++i)
        shown.append(barcodeTextEntry(1));
    QTest::newRow("the largest QR Code and three texts of its data") << shown << QString() << QString();
    QTest::newRow("and a fourth") << (QJsonArray(shown) << barcodeTextEntry(1)) << charactersInTheMessage << QString();
}

// Characters that show nothing widen no text, so the area bound never sees
// them, but the shaper lays each out: a message is refused, before any text
// is measured and saying why, when a character carries more of them than
// 60 (marks included), when a text is longer than a text may be, whatever
// its characters (a picture's image is none), or when its texts hold more
// of them together than a message may; and when its texts and barcodes'
// data hold more characters together than a message may. A family and a
// flag fit, and so do four of the largest QR Codes.
// A message file holding one does not open; the document keeps what it has.
void TestComMesg::charactersThatShowNothing()
{
    QFETCH(QJsonArray, modules);
    QFETCH(QString, refusal);
    QFETCH(QString, fileRefusal);
    const bool refused = !refusal.isEmpty();

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf({textEntry("kept")})));
    const QJsonObject before = doc.mesgJson();
    const QJsonObject document {{"fileName", "hidden.msg"}, {"modules", modules}};

    QObject scratch;
    QList<ComParentModule *> made;
    QString reason;
    QCOMPARE(ComModuleFactory::fromEntries(modules, &scratch, &made, &reason), !refused);
    QCOMPARE(reason, refusal);
    QCOMPARE(made.size(), refused ? 0 : modules.size());
    // An accepted barcode is one the printer can print.
    for (const ComParentModule *element : qAsConst(made)) {
        if (element->mtype() == ComParentModule::BarCodeType) {
            const ComMZint &encoder = static_cast<const ComBarCodeModule *>(element)->encoder();
            QVERIFY2(!encoder.isRefused(), qPrintable(encoder.errorText()));
        }
    }
    qDeleteAll(made);
    QCOMPARE(ComMesg::withinLimits(document), !refused);

    // The program writes no file that reading refuses, and says why; such
    // a file comes from elsewhere.
    QString notWritten;
    QCOMPARE(ComMesg::writeMesgFile("hidden", document, &notWritten), fileRefusal.isEmpty());
    if (!fileRefusal.isEmpty()) {
        const QString bound = fileRefusal.mid(fileRefusal.indexOf(": ") + 2);
        QCOMPARE(notWritten, QStringLiteral("信息文件将无法再次打开: ") + bound);
        QVERIFY(!QFile::exists(ComMesg::mesgDir() + "/hidden.msg"));
        QVERIFY(wd.writeFile(ComMesg::mesgDir() + "/hidden.msg",
                             QJsonDocument(QJsonObject {{"Mesg", document}}).toJson()));
    }
    if (refused && fileRefusal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: .*" + QRegularExpression::escape(refusal)));
    QCOMPARE(doc.load("hidden"), !refused);
    if (!refused) {
        QCOMPARE(doc.modules().size(), modules.size());
        return;
    }
    QCOMPARE(doc.errorString(), fileRefusal.isEmpty() ? refusal : fileRefusal);
    QCOMPARE(doc.mesgJson().value("modules"), before.value("modules"));
}

// A working copy beyond the limits is no more usable than a damaged one:
// the document starts empty and writes its own.
void TestComMesg::refusedWorkingCopyIsReplaced()
{
    TestWorkDir wd;
    const QByteArray hostile = fixture("../fuzz/message/found-ten-large-texts.msg");
    QVERIFY(!hostile.isEmpty());
    QVERIFY(wd.writeFile(ComJsonFile::profileDir() + "/Mesg.json", hostile));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: "));
    ComMesg doc;
    QVERIFY(doc.modules().isEmpty());
    QCOMPARE(parseObject(wd.readFile(doc.filePath())), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new0"}}}}));
}

// The working copy of one letter under 2,000,000 variation selectors
// (6 MB; 4 s at every start once) is refused as it is read, past the bytes
// a message's texts take: the document starts without its elements, the
// file kept beside with the reason.
void TestComMesg::workingCopyOfSelectorsIsRefused()
{
    TestWorkDir wd;
    const QJsonObject hostile {
        {"Mesg", QJsonObject {{"fileName", "hidden.msg"},
                              {"modules", QJsonArray {textEntry(StackedMarks::variationSelectors(2000000))}}}}};
    const QByteArray text = QJsonDocument(hostile).toJson();
    QVERIFY(wd.writeFile(ComJsonFile::profileDir() + "/Mesg.json", text));
    ComMesg doc;
    QVERIFY(doc.modules().isEmpty());
    QCOMPARE(wd.readFile(ComJsonFile::profileDir() + "/Mesg.json.bad"), text);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains("Mesg.json refused: the defaults hold; the refused file is kept as Mesg.json.bad "
                                     "(文件中图片以外的内容过多"),
             qPrintable(events.first()));
}

void TestComMesg::sourcesOfTheMessage_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("database");
    QTest::addColumn<QVector<int>>("serials");
    QTest::addColumn<QString>("content");

    QTest::newRow("empty") << QJsonArray() << false << false << QVector<int>() << "";
    QTest::newRow("field element") << QJsonArray {textEntry("A"), QJsonObject {{"mtype", 6}}}
                                   << true << false << QVector<int>() << "A,";
    QTest::newRow("field part") << QJsonArray {barcodeEntry({fieldPart()})}
                                << true << false << QVector<int>() << "";
    QTest::newRow("data-file element") << QJsonArray {QJsonObject {{"mtype", 7}}, textEntry("B")}
                                       << false << true << QVector<int>() << ",B";
    QTest::newRow("data-file part") << QJsonArray {barcodeEntry({textPart(1), databasePart()})}
                                    << false << true << QVector<int>() << "";
    // Counters in order of first use, each once.
    QTest::newRow("counters of elements and parts")
        << QJsonArray {numEntry(3), barcodeEntry({numPart(5), numPart(3)}), numEntry(1), numEntry(5), textEntry("T")}
        << false << false << QVector<int> {3, 5, 1} << QString();
}

// What the message reads from outside, and its contents as text.
void TestComMesg::sourcesOfTheMessage()
{
    QFETCH(QJsonArray, modules);
    QFETCH(bool, field);
    QFETCH(bool, database);
    QFETCH(QVector<int>, serials);
    QFETCH(QString, content);

    TestWorkDir wd;
    ComMesg doc;
    QVERIFY(doc.fromJson(documentOf(modules)));
    QCOMPARE(doc.modules().size(), modules.size());
    QCOMPARE(doc.hasFieldModule(), field);
    QCOMPARE(doc.hasDatabaseModule(), database);
    QCOMPARE(doc.usedSerials(), serials);
    if (!content.isNull())
        QCOMPARE(doc.contentText(), content);
}

MARKHOST_TEST_MAIN(TestComMesg)
#include "tst_commesg.moc"
