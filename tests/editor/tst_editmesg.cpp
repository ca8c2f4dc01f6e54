// The open message: its working copy, the message file it writes and reads
// (names, refused names, failures, the entries it drops or turns into
// text), the serial-number elements that follow their counter's limits, the
// clock-driven redraw and the printer-clock models.
#include "StackedMarks.h"
#include "TestMain.h"

#include "CounterReplies.h"
#include "EventLogLines.h"
#include "FileStamp.h"
#include "HubFixture.h"
#include "MessageFiles.h"
#include "PictureBytes.h"
#include "ProfileCheck.h"
#include "SignalLog.h"
#include "StackedMarks.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "editor/PrinterClock.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComDateTimeCode.h"
#include "message/ComMesg.h"
#include "message/ComMZint.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "message/ComSerialNumber.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/JsonText.h"
#include "model/UnwrittenFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <climits>
#include <type_traits>

namespace {

QJsonObject readJson(const HubFixture &f, const QString &relative)
{
    return QJsonDocument::fromJson(f.wd.readFile(relative)).object();
}

QStringList mesgFiles()
{
    return QDir("config/mesg").entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

QJsonObject textEntry(const QString &text)
{
    return {{"mtype", 0}, {"text", text}};
}

QJsonArray repeated(const QJsonObject &entry, int count)
{
    QJsonArray modules;
    for (int i = 0; i < count; ++i)
        modules.append(entry);
    return modules;
}

QJsonObject document(const QJsonValue &fileName, const QJsonArray &modules)
{
    QJsonObject mesg {{"modules", modules}};
    if (!fileName.isUndefined())
        mesg.insert("fileName", fileName);
    return {{"Mesg", mesg}};
}

bool writeDocument(const HubFixture &f, const QString &file, const QJsonObject &doc)
{
    return f.wd.writeFile("config/mesg/" + file, QJsonDocument(doc).toJson());
}

QList<int> kinds(const EditMesg *mesg)
{
    QList<int> out;
    for (ParentEditModule *e : mesg->modules())
        out << e->module()->mtype();
    return out;
}

QString textOf(ParentEditModule *e)
{
    return qobject_cast<ComTextModule *>(e->module())->text();
}

ParentEditModule *textElement(HubFixture &f, const QString &text)
{
    ParentEditModule *e = f.addElement(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(e->module())->setText(text);
    return e;
}

// A barcode element on the open message with one part of the kind, encoded.
ParentEditModule *barcodeElement(HubFixture &f, int partType)
{
    ParentEditModule *e = f.addElement(ComParentModule::BarCodeType);
    auto *barcode = qobject_cast<ComBarCodeModule *>(e->module());
    barcode->addPart(partType);
    barcode->parts().last()->newIndex();
    if (auto *text = qobject_cast<ComBarCodeTextPart *>(barcode->parts().last()))
        text->setText(QStringLiteral("12"));
    barcode->generate();
    return e;
}

// The open message of one text "KEEP", saved as keep.msg; its working
// copy, empty when it could not be saved.
QByteArray keepMessage(HubFixture &f)
{
    if (!f.wd.mkpath("config/mesg"))
        return {};
    textElement(f, QStringLiteral("KEEP"));
    if (!f.mesg()->saveAs(QStringLiteral("keep")))
        return {};
    return f.wd.readFile("config/profile/Mesg.json");
}

} // namespace

class TestEditMesg : public QObject
{
    Q_OBJECT
private slots:
    void freshWorkingDirectory();
    void workingCopyRestoresElements();
    void workingCopyWithOversizedLogoStarts();

    void saveNames_data();
    void saveNames();
    void refusedNames_data();
    void refusedNames();
    void saveReportsFailure_data();
    void saveReportsFailure();
    void saveTellsWhichFileFailed();
    void saveRefusesWhatWouldNotOpen_data();
    void saveRefusesWhatWouldNotOpen();

    void loadTakesNames_data();
    void loadTakesNames();
    void loadWritesOnlyWhatChanged();
    void unchangedReplyWritesNothing();
    void changedReply();
    void repliesRepeatPicturesUndecoded();
    void loadFailures_data();
    void loadFailures();
    void loadDropsAndConvertsEntries();
    void neverSentFieldByField();
    void destroyedElementsLeaveTheList();
    void lengthAndInk();

    void refusedAsAWhole_data();
    void refusedAsAWhole();
    void refusedWhileReading_data();
    void refusedWhileReading();
    void damagedWorkingCopyKeptBeside();
    void refusedForItsForm_data();
    void refusedForItsForm();

    void counterLimitsGiveTheWidth_data();
    void counterLimitsGiveTheWidth();

    void clockRedrawsTimeElements();
    void printerClockModels();
    void clockModelsWithoutHub();
};

void TestEditMesg::freshWorkingDirectory()
{
    HubFixture f;
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new.msg"}}}}));
    QVERIFY(!QDir("config/mesg").exists());
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("new.msg"));
    QVERIFY(f.mesg()->modules().isEmpty());
}

void TestEditMesg::workingCopyRestoresElements()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    ParentEditModule *text = textElement(f, QStringLiteral("LOT"));
    text->module()->setX(40);
    qobject_cast<ComNumModule *>(f.addElement(ComParentModule::NumType)->module())->setSerial(5);
    ParentEditModule *barcode = barcodeElement(f, ComBarCodePart::TextType);
    ComBarCodePart *part = qobject_cast<ComBarCodeModule *>(barcode->module())->parts().first();
    f.mesg()->addModule(new ParentEditModule(barcode, part, &f.sheet));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("kept")));
    const QJsonObject saved = f.mesg()->toJson(true);
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", saved}}));

    QWidget otherSheet;
    EditMesg restored(&otherSheet);
    QCOMPARE(restored.fileName(), QStringLiteral("kept.msg"));
    QCOMPARE(kinds(&restored), (QList<int> {0, 1, 5, 8}));
    for (ParentEditModule *e : restored.modules())
        QCOMPARE(e->parent(), &otherSheet);
    QCOMPARE(restored.toJson(true), saved);
    // The text is bound to the restored barcode's part, not to the original.
    auto *restoredBarcode = qobject_cast<ComBarCodeModule *>(restored.modules().at(2)->module());
    auto *restoredText = qobject_cast<ComBarcodeTextModule *>(restored.modules().at(3)->module());
    QCOMPARE(restoredText->part(), restoredBarcode->parts().first());
    QCOMPARE(restoredText->text(), QStringLiteral("12"));
}

// A barcode logo whose few bytes claim 15000 x 15000 pixels: once written
// back, hundreds of megabytes that stopped every later start. The open
// message starts without the logo, and its working copy no longer holds it.
void TestEditMesg::workingCopyWithOversizedLogoStarts()
{
    TestWorkDir wd;
    QFile reproducer(QString::fromLocal8Bit(qgetenv("MARKHOST_TEST_DATA")) + "/fuzz/message/found-barcode-logo-bmp.msg");
    QVERIFY(reproducer.open(QIODevice::ReadOnly));
    QVERIFY(wd.writeFile(ComJsonFile::profileDir() + "/Mesg.json", reproducer.readAll()));

    QWidget sheet;
    EditMesg mesg(&sheet);
    QCOMPARE(kinds(&mesg), QList<int> {5});
    auto *barcode = qobject_cast<ComBarCodeModule *>(mesg.modules().first()->module());
    QVERIFY(barcode->encoder().logoImage().isNull());
    const QJsonObject copy = ProfileCheck::member("Mesg");
    const QJsonObject saved = copy.value("modules").toArray().first().toObject().value("BarCode").toObject();
    QVERIFY(!saved.isEmpty());
    QVERIFY(!saved.contains("logo_image"));
}

void TestEditMesg::saveNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("suffix appended") << "abc" << "abc.msg";
    QTest::newRow("suffix kept") << "abc.msg" << "abc.msg";
    QTest::newRow("suffix compared with case") << "abc.MSG" << "abc.MSG.msg";
    QTest::newRow("empty name: the current file") << "" << "new.msg";
    QTest::newRow("Chinese name") << "批号" << "批号.msg";
}

void TestEditMesg::saveNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(f.mesg()->saveAs(name));
    QCOMPARE(f.mesg()->fileName(), file);
    QCOMPARE(mesgFiles(), QStringList {file});
    // An empty message holds its file name only, in the file and the working copy.
    const QJsonObject expected {{"Mesg", QJsonObject {{"fileName", file}}}};
    QCOMPARE(readJson(f, "config/mesg/" + file), expected);
    QCOMPARE(ProfileCheck::read("Mesg"), expected);

    textElement(f, QStringLiteral("X"));
    QVERIFY(f.mesg()->loadMesg(name));
    QVERIFY(f.mesg()->modules().isEmpty());
    QCOMPARE(f.mesg()->fileName(), file);
}

void TestEditMesg::refusedNames_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("parent directory") << "../x";
    QTest::newRow("subdirectory") << "a/b";
    QTest::newRow("backslash") << "..\\x";
    QTest::newRow("drive") << "c:x";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("forbidden character") << "a|b";
}

void TestEditMesg::refusedNames()
{
    QFETCH(QString, name);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg/a"));
    // A readable message where a refused name would lead.
    QVERIFY(f.wd.writeFile("config/x.msg", QJsonDocument(document("x.msg", {textEntry("OUT")})).toJson()));
    textElement(f, QStringLiteral("IN"));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");

    QVERIFY(!f.mesg()->saveAs(name));
    QVERIFY(!f.mesg()->errorString().isEmpty());
    QVERIFY(!f.mesg()->loadMesg(name));
    QString probe = name;
    QVERIFY(!EditMesg::exists(probe));

    QCOMPARE(f.mesg()->fileName(), QStringLiteral("new.msg"));
    QCOMPARE(textOf(f.mesg()->modules().value(0)), QStringLiteral("IN"));
    // The edits are kept under the name the message has.
    QVERIFY(f.wd.readFile("config/profile/Mesg.json") != workingCopy);
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", f.mesg()->toJson(true)}}));
    QCOMPARE(mesgFiles(), QStringList {"a"});
    QVERIFY(QDir("config/mesg/a").isEmpty());
    QCOMPARE(readJson(f, "config/x.msg"), document("x.msg", {textEntry("OUT")}));
}

void TestEditMesg::saveReportsFailure_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removeDirectory");
    QTest::addColumn<bool>("blockFile");

    QTest::newRow("message directory missing") << "abc" << true << false;
    QTest::newRow("a directory where the file goes") << "abc" << false << true;
    // A plain name, but too long for the file system once ".msg" is added.
    QTest::newRow("name too long to write") << QString(260, QLatin1Char('n')) << false << false;
}

// A save whose message file fails writes no file and takes no name: the
// message keeps its name and the elements stay modified, and the old name
// saves at once. The edits go into the working copy all the same, under
// the name the message keeps, so that the next start opens them.
void TestEditMesg::saveReportsFailure()
{
    QFETCH(QString, name);
    QFETCH(bool, removeDirectory);
    QFETCH(bool, blockFile);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    ParentEditModule *e = textElement(f, QStringLiteral("LOT"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("kept")));
    QVERIFY(f.mesg()->clearChanged());
    qobject_cast<ComTextModule *>(e->module())->setText(QStringLiteral("NEW"));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");
    const FileStamp copyStamp = FileStamp::of("config/profile/Mesg.json");
    if (removeDirectory)
        QVERIFY(QDir("config/mesg").removeRecursively());
    if (blockFile)
        QVERIFY(f.wd.mkpath("config/mesg/" + name + ".msg"));

    QVERIFY(!f.mesg()->saveAs(name));
    QVERIFY(!f.mesg()->errorString().isEmpty());
    QVERIFY(!QFileInfo("config/mesg/" + name + ".msg").isFile());
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("kept.msg"));
    // A file tried and failed waits, kept in the profile folder as well.
    QCOMPARE(f.mesg()->editKept(),
             removeDirectory ? EditMesg::EditKept::WorkingCopy : EditMesg::EditKept::Stored);
    QVERIFY(FileStamp::of("config/profile/Mesg.json") != copyStamp);
    QVERIFY(f.wd.readFile("config/profile/Mesg.json") != workingCopy);
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", f.mesg()->toJson(true)}}));
    QVERIFY(f.mesg()->isChanged());

    if (removeDirectory)
        QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(f.mesg()->saveCurrent());
    const QJsonObject written {{"Mesg", f.mesg()->toJson(true)}};
    QCOMPARE(written.value("Mesg").toObject().value("fileName").toString(), QStringLiteral("kept.msg"));
    QCOMPARE(readJson(f, "config/mesg/kept.msg"), written);
    QCOMPARE(ProfileCheck::read("Mesg"), written);
}

// errorString() says why the message file failed, though the working copy
// failed after it (which is signalled, and waits among the unwritten files:
// editKept()); a working copy that failed alone is signalled too, and its
// reason is errorString() then.
void TestEditMesg::saveTellsWhichFileFailed()
{
    HubFixture f;
    textElement(f, QStringLiteral("LOT"));
    const auto restore = qScopeGuard([] { ComJsonFile::setProfileDir("config/profile"); });
    QVERIFY(f.wd.writeFile("blocked", "x"));
    ComJsonFile::setProfileDir("blocked");
    QSignalSpy failed(f.mesg(), &ComJsonFile::saveFailed);

    QVERIFY(!f.mesg()->saveAs(QStringLiteral("abc")));
    QCOMPARE(f.mesg()->errorString(), QStringLiteral("信息目录不存在: config/mesg"));
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.at(0).at(0).toString().contains("blocked"), qPrintable(failed.at(0).at(0).toString()));
    QCOMPARE(f.mesg()->editKept(), EditMesg::EditKept::Waiting);
    QCOMPARE(UnwrittenFiles::instance().files().size(), 1);
    QCOMPARE(UnwrittenFiles::instance().files().first().path, QStringLiteral("blocked/Mesg.json"));

    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("abc")));
    QVERIFY(QFileInfo("config/mesg/abc.msg").isFile());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(f.mesg()->errorString(), failed.at(1).at(0).toString());
}

void TestEditMesg::saveRefusesWhatWouldNotOpen_data()
{
    QTest::addColumn<QJsonArray>("atTheBound"); // a message that opens
    QTest::addColumn<QJsonObject>("past");      // the element that carries it past a bound
    QTest::addColumn<QString>("reason");        // a word of errorString()

    QTest::newRow("the 101st element") << repeated(textEntry("x"), MessageLimits::MaxElements) << textEntry("x")
                                       << "信息元素过多: 101 个 (最多 100 个)";
    // Texts of narrow letters at the smallest size, 30,000 characters and
    // their fonts' names; a thousand more pass 30,720.
    const QJsonObject longText {{"mtype", 0}, {"pixelSize", 5}, {"text", QString(10000, 'i')}};
    QTest::newRow("past 30,720 characters")
        << repeated(longText, 3) << textEntry(QString(1000, 'i')) << "信息字符过多";
    // Three texts each at least as large as the largest sheet, which each
    // counts as that sheet: the sum is at the bound.
    const QJsonObject large {{"mtype", 0}, {"pixelSize", 600}, {"text", QString(80, 'W')}};
    QTest::newRow("a fourth sheet") << repeated(large, MessageLimits::MaxSheets) << textEntry("x") << "信息图像过大";
}

// The editor never writes a message that would not open again: neither
// the message file nor the working copy, which the next start would set
// aside as Mesg.json.bad and start empty. The reason is told; the message
// stays open as it is. One that stays within its bounds is written and
// opens again, from the file and as the working copy at the next start.
void TestEditMesg::saveRefusesWhatWouldNotOpen()
{
    QFETCH(QJsonArray, atTheBound);
    QFETCH(QJsonObject, past);
    QFETCH(QString, reason);

    HubFixture f;
    const QByteArray workingCopy = keepMessage(f);
    QVERIFY(!workingCopy.isEmpty());
    const QByteArray file = f.wd.readFile("config/mesg/keep.msg");
    f.mesg()->clearModules();
    HubFixture::flushDeletes();
    QJsonArray entries = atTheBound;
    entries.append(past);
    for (const QJsonValue &entry : qAsConst(entries))
        f.addElement(entry.toObject().value("mtype").toInt())->module()->fromJson(entry.toObject());
    const QJsonObject held = f.mesg()->toJson(true);

    QVERIFY(!f.mesg()->saveAs(QString()));
    QVERIFY2(f.mesg()->errorString().contains(reason), qPrintable(f.mesg()->errorString()));
    QVERIFY(!f.mesg()->saveAs(QStringLiteral("other")));
    QCOMPARE(f.mesg()->editKept(), EditMesg::EditKept::Lost);
    QCOMPARE(mesgFiles(), QStringList {"keep.msg"});
    QCOMPARE(f.wd.readFile("config/mesg/keep.msg"), file);
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), workingCopy);
    QCOMPARE(f.mesg()->toJson(true), held);

    // At the bound: written, and it opens again.
    ParentEditModule *last = f.mesg()->modules().constLast();
    QVERIFY(f.mesg()->removeModule(last));
    delete last;
    QVERIFY2(f.mesg()->saveAs(QString()), qPrintable(f.mesg()->errorString()));
    const QJsonObject saved = f.mesg()->toJson(true);
    QCOMPARE(saved.value("modules").toArray().size(), atTheBound.size());
    QVERIFY(f.mesg()->loadMesg(QString()));
    QCOMPARE(f.mesg()->toJson(true), saved);
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.toJson(true), saved);
    QVERIFY(!QFile::exists("config/profile/Mesg.json.bad"));
}

void TestEditMesg::loadTakesNames_data()
{
    QTest::addColumn<QJsonValue>("documentName"); // the document's "fileName"

    QTest::newRow("another plain name") << QJsonValue("other.msg");
    QTest::newRow("plain name without suffix") << QJsonValue("other");
    QTest::newRow("the file's own name") << QJsonValue("doc.msg");
    QTest::newRow("name leading out") << QJsonValue("../x.msg");
    QTest::newRow("absolute path") << QJsonValue("/tmp/x.msg");
    QTest::newRow("no name") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("name not a string") << QJsonValue(5);
}

// A message opened from a file is that file, whatever its document names:
// a copy of another message, or a file renamed, never writes over the
// message it names. Its own "fileName" is corrected when it differs.
void TestEditMesg::loadTakesNames()
{
    QFETCH(QJsonValue, documentName);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    textElement(f, QStringLiteral("PREV"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("prev")));
    QVERIFY(f.wd.writeFile("config/mesg/other.msg", "not touched"));
    const QMap<QString, FileStamp> before = FileStamp::ofFolder("config/mesg");
    QVERIFY(writeDocument(f, "doc.msg", document(documentName, {textEntry("DOC")})));
    const FileStamp docStamp = FileStamp::of("config/mesg/doc.msg");

    QVERIFY(f.mesg()->loadMesg(QStringLiteral("doc")));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("doc.msg"));
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("DOC"));
    const QJsonObject open {{"Mesg", f.mesg()->toJson(true)}};
    QCOMPARE(open.value("Mesg").toObject().value("fileName").toString(), QStringLiteral("doc.msg"));
    QCOMPARE(ProfileCheck::read("Mesg"), open);
    // The file itself names itself: corrected when it did not, left alone
    // when it did.
    const bool named = documentName == QJsonValue("doc.msg");
    QCOMPARE(FileStamp::of("config/mesg/doc.msg") == docStamp, named);
    QCOMPARE(readJson(f, "config/mesg/doc.msg"), named ? document(documentName, {textEntry("DOC")}) : open);
    // Nothing else on disk.
    QMap<QString, FileStamp> after = FileStamp::ofFolder("config/mesg");
    after.remove(QStringLiteral("doc.msg"));
    QCOMPARE(after, before);
    QCOMPARE(f.wd.readFile("config/mesg/other.msg"), QByteArray("not touched"));
    QVERIFY(!QFile::exists("config/x.msg"));
}

// Opening a message, reopening it, and starting again from the working
// copy write only what changed: the working copy when another message
// opens, and no message file.
void TestEditMesg::loadWritesOnlyWhatChanged()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(writeDocument(f, "doc.msg", document("doc.msg", {textEntry("A"), textEntry("B")})));
    const FileStamp doc = FileStamp::of("config/mesg/doc.msg");
    const FileStamp fresh = FileStamp::of("config/profile/Mesg.json");

    QVERIFY(f.mesg()->loadMesg(QStringLiteral("doc")));
    QCOMPARE(FileStamp::of("config/mesg/doc.msg"), doc);
    const FileStamp copy = FileStamp::of("config/profile/Mesg.json");
    QVERIFY(copy != fresh);
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", f.mesg()->toJson(true)}}));

    // The same file again, as the save question's "取消" reloads it.
    QVERIFY(f.mesg()->reload());
    QCOMPARE(FileStamp::of("config/mesg/doc.msg"), doc);
    QCOMPARE(FileStamp::of("config/profile/Mesg.json"), copy);

    // The next start reads the working copy and writes nothing.
    QWidget otherSheet;
    EditMesg restored(&otherSheet);
    QCOMPARE(restored.toJson(true), f.mesg()->toJson(true));
    QCOMPARE(FileStamp::of("config/mesg/doc.msg"), doc);
    QCOMPARE(FileStamp::of("config/profile/Mesg.json"), copy);
    QCOMPARE(mesgFiles(), QStringList {"doc.msg"});
}

// The printer repeats the open message in its replies: one that equals it,
// as an object or as the link parses it from text, rebuilds no element,
// writes no file and signals nothing.
void TestEditMesg::unchangedReplyWritesNothing()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    textElement(f, QStringLiteral("LOT"))->module()->setX(40);
    qobject_cast<ComNumModule *>(f.addElement(ComParentModule::NumType)->module())->setSerial(5);
    ParentEditModule *barcode = barcodeElement(f, ComBarCodePart::TextType);
    ComBarCodePart *part = qobject_cast<ComBarCodeModule *>(barcode->module())->parts().first();
    f.mesg()->addModule(new ParentEditModule(barcode, part, &f.sheet));
    f.addElement(ComParentModule::TimeType);
    QVERIFY(f.mesg()->saveAs(QStringLiteral("open")));
    QVERIFY(f.mesg()->clearChanged());
    HubFixture::flushDeletes();

    QList<QPointer<ParentEditModule>> elements;
    for (ParentEditModule *e : f.mesg()->modules())
        elements.append(e);
    const QMap<QString, FileStamp> mesgStamps = FileStamp::ofFolder("config/mesg");
    const QMap<QString, FileStamp> profileStamps = FileStamp::ofFolder("config/profile");
    QSignalSpy received(f.mesg(), &ComJsonFile::receiveSignals);

    const QJsonObject reply {{"Mesg", f.mesg()->toJson(true)}};
    const QJsonObject parsed = QJsonDocument::fromJson(QJsonDocument(reply).toJson(QJsonDocument::Compact)).object();
    for (const QJsonObject &r : {reply, parsed, reply}) {
        QVERIFY(!f.hub->fromJson(r));
        HubFixture::flushDeletes();
    }
    QCOMPARE(received.count(), 0);
    QCOMPARE(f.mesg()->modules().size(), elements.size());
    for (int i = 0; i < elements.size(); ++i)
        QCOMPARE(f.mesg()->modules().at(i), elements.at(i).data());
    QCOMPARE(FileStamp::ofFolder("config/mesg"), mesgStamps);
    QCOMPARE(FileStamp::ofFolder("config/profile"), profileStamps);
    QVERIFY(!f.mesg()->isChanged());
}

// A reply that changes the message replaces its elements and writes it, as
// the file of the name it has (a plain name it brings becomes that name),
// and as the working copy; a new name alone keeps the elements.
void TestEditMesg::changedReply()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    textElement(f, QStringLiteral("A"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("open")));
    QSignalSpy received(f.mesg(), &ComJsonFile::receiveSignals);

    QPointer<ParentEditModule> first = f.mesg()->modules().first();
    QVERIFY(f.hub->fromJson(document("open.msg", {textEntry("B")})));
    HubFixture::flushDeletes();
    QVERIFY(first.isNull());
    QCOMPARE(received.count(), 1);
    const QJsonObject changed {{"Mesg", f.mesg()->toJson(true)}};
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("B"));
    QCOMPARE(readJson(f, "config/mesg/open.msg"), changed);
    QCOMPARE(ProfileCheck::read("Mesg"), changed);

    QPointer<ParentEditModule> kept = f.mesg()->modules().first();
    const QJsonObject modules = f.mesg()->toJson(true);
    QVERIFY(f.hub->fromJson({{"Mesg", QJsonObject {{"fileName", "sent.msg"}, {"modules", modules.value("modules")}}}}));
    HubFixture::flushDeletes();
    QCOMPARE(f.mesg()->modules().first(), kept.data());
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("sent.msg"));
    QCOMPARE(readJson(f, "config/mesg/sent.msg"), (QJsonObject {{"Mesg", f.mesg()->toJson(true)}}));
    QCOMPARE(received.count(), 2);

    // A name that is not plain is not taken, and leads nowhere.
    QVERIFY(!f.hub->fromJson({{"Mesg", QJsonObject {{"fileName", "../out.msg"}, {"modules", modules.value("modules")}}}}));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("sent.msg"));
    QVERIFY(!QFile::exists("config/out.msg"));
}

// A printer repeats the pictures and logos of its message in every reply
// that changes anything else (here a text): the elements are made anew,
// each showing the pixels it showed, which are not decoded again.
void TestEditMesg::repliesRepeatPicturesUndecoded()
{
    HubFixture f;
    QImage picture(64, 48, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    picture.setPixel(3, 5, 1);
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    const QJsonObject pictureEntry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(picture)},
                                    {"sWidth", 64}, {"sHeight", 48}};
    const QJsonObject logoSettings {{"symbol", 58}, {"option_1", 4}, {"text", "1"}, {"qrlogo", 1},
                                    {"logo_image", QString::fromLatin1(PictureBytes::encoded(logo, "BMP").toBase64())}};
    const QJsonObject logoEntry {{"mtype", 5}, {"BarCode", logoSettings},
                                 {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 1}, {"text", "1"}}}}};
    // The pixels each element holds, and the elements.
    const auto held = [&f] {
        const QList<ParentEditModule *> modules = f.mesg()->modules();
        return QPair<qint64, qint64>(
            static_cast<ComPictureModule *>(modules.at(0)->module())->sourceImage().cacheKey(),
            static_cast<ComBarCodeModule *>(modules.at(1)->module())->encoder().logoImage().cacheKey());
    };

    QVERIFY(f.hub->fromJson(document("a.msg", {pictureEntry, logoEntry, textEntry("LOT 1")})));
    HubFixture::flushDeletes();
    const QPair<qint64, qint64> first = held();
    QPointer<ParentEditModule> firstPicture = f.mesg()->modules().first();
    QVERIFY(f.hub->fromJson(document("a.msg", {pictureEntry, logoEntry, textEntry("LOT 2")})));
    HubFixture::flushDeletes();
    QVERIFY(firstPicture.isNull());
    QCOMPARE(textOf(f.mesg()->modules().at(2)), QStringLiteral("LOT 2"));
    QCOMPARE(held(), first);
    QCOMPARE(static_cast<ComPictureModule *>(f.mesg()->modules().at(0)->module())->sourceImage(), picture);
}

void TestEditMesg::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // of config/mesg/bad.msg; null: no file
    QTest::addColumn<QString>("error");      // errorString()

    const QString unreadable = QStringLiteral("无法读取信息文件 bad.msg: ");
    QTest::newRow("missing file") << "bad" << QByteArray() << unreadable + "文件或文件夹不存在";
    QTest::newRow("not JSON") << "bad" << QByteArray("{\"Mesg\": ") << unreadable + "文件不完整: 在第 9 字节之后中断";
    QTest::newRow("array root") << "bad.msg" << QByteArray("[{\"Mesg\": {}}]") << unreadable + "文件不是 JSON 对象";
    QTest::newRow("Mesg not an object") << "bad" << QByteArray("{\"Mesg\": [1]}")
                                        << unreadable + "文件中没有 \"Mesg\" 对象";
    QTest::newRow("no Mesg") << "bad" << QByteArray("{\"fileName\": \"bad.msg\"}")
                             << unreadable + "文件中没有 \"Mesg\" 对象";
    // Names one member twice: refused as a whole, before Qt's parser sees it.
    QTest::newRow("Mesg twice") << "bad" << QByteArray("{\"Mesg\": {\"modules\": [{\"mtype\": 0}]}, \"Mesg\": {}}")
                                << unreadable + "名称 \"Mesg\" 在同一对象中出现两次 (第 39 字节)";
    QTest::newRow("fileName twice") << "bad" << QByteArray("{\"Mesg\": {\"fileName\": \"a\", \"fileName\": \"b\"}}")
                                    << unreadable + "名称 \"fileName\" 在同一对象中出现两次 (第 28 字节)";
}

void TestEditMesg::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    if (!content.isNull())
        QVERIFY(f.wd.writeFile("config/mesg/bad.msg", content));
    textElement(f, QStringLiteral("KEEP"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("keep")));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");

    QVERIFY(!f.mesg()->loadMesg(name));
    QCOMPARE(f.mesg()->errorString(), error);
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("keep.msg"));
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("KEEP"));
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), workingCopy);
}

void TestEditMesg::loadDropsAndConvertsEntries()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    const QJsonObject barcode {{"mtype", 5},
                               {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 77}, {"text", "12"}}}}};
    const QJsonArray modules {
        QJsonObject {{"text", "no mtype"}},                   // dropped
        QJsonObject {{"mtype", "1"}, {"text", "as text"}},    // dropped: mtype is no number
        QJsonObject {{"mtype", 8}, {"index", 77}},            // dropped: before its barcode
        barcode,                                              // barcode, part 77
        QJsonObject {{"mtype", 8}, {"index", 77}},            // the text of part 77
        QJsonObject {{"mtype", 8}, {"index", 99}},            // dropped: no part 99
        QJsonObject {{"mtype", 12}, {"text", "twelve"}},      // unknown kind: text
        QJsonObject {{"mtype", 2.5}, {"text", "fraction"}},   // not a whole number: text
        QJsonObject {{"mtype", 1}, {"serial", 3}},            // serial number
    };
    QVERIFY(writeDocument(f, "mixed.msg", document("mixed.msg", modules)));

    QVERIFY(f.mesg()->loadMesg(QStringLiteral("mixed")));
    QCOMPARE(kinds(f.mesg()), (QList<int> {5, 8, 0, 0, 1}));
    const QList<ParentEditModule *> elements = f.mesg()->modules();
    auto *part = qobject_cast<ComBarCodeModule *>(elements.at(0)->module())->parts().first();
    QCOMPARE(qobject_cast<ComBarcodeTextModule *>(elements.at(1)->module())->part(), part);
    QCOMPARE(textOf(elements.at(2)), QStringLiteral("twelve"));
    QCOMPARE(textOf(elements.at(3)), QStringLiteral("fraction"));
    for (ParentEditModule *e : elements) {
        QCOMPARE(e->parent(), &f.sheet);
        QVERIFY(!e->module()->isChanged());
    }

    // The working copy holds the message without the dropped entries; the
    // file stays as it was until the message is saved.
    QCOMPARE(readJson(f, "config/mesg/mixed.msg"), document("mixed.msg", modules));
    QJsonArray written = ProfileCheck::member("Mesg").value("modules").toArray();
    QList<int> writtenKinds;
    for (const QJsonValue &entry : written)
        writtenKinds << entry.toObject().value("mtype").toInt();
    QCOMPARE(writtenKinds, (QList<int> {5, 8, 0, 0, 1}));
}

void TestEditMesg::neverSentFieldByField()
{
    HubFixture f;
    QCOMPARE(f.mesg()->toJson(false), QJsonObject {});
    QVERIFY(f.mesg()->setFileName(QStringLiteral("renamed.msg")));
    QCOMPARE(f.mesg()->toJson(false), QJsonObject {});
    QVERIFY(!f.mesg()->isChanged());
    QVERIFY(!f.mesg()->setFileName(QStringLiteral("../renamed.msg")));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("renamed.msg"));

    ParentEditModule *e = textElement(f, QStringLiteral("A"));
    QCOMPARE(f.mesg()->toJson(false), QJsonObject {});
    QVERIFY(f.mesg()->isChanged());
    QVERIFY(f.mesg()->clearChanged());
    QVERIFY(!f.mesg()->isChanged());
    e->module()->setX(3);
    QVERIFY(f.mesg()->isChanged());
}

void TestEditMesg::destroyedElementsLeaveTheList()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    ParentEditModule *a = textElement(f, QStringLiteral("WWWW"));
    textElement(f, QStringLiteral("I"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("two")));
    delete a;
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("I"));

    // The sheet going before the message (as it may at shutdown) takes its
    // elements along; the message is left with none rather than dead ones.
    auto *sheet = new QWidget;
    auto *restored = new EditMesg(sheet);
    QCOMPARE(restored->modules().size(), 2);
    delete sheet;
    QVERIFY(restored->modules().isEmpty());
    QCOMPARE(restored->mesgLength(), 0);
    delete restored;
}

void TestEditMesg::lengthAndInk()
{
    HubFixture f;
    QCOMPARE(f.mesg()->mesgLength(), 0);
    QCOMPARE(f.mesg()->inkDots(), 0);

    ParentEditModule *a = textElement(f, QStringLiteral("WWW"));
    ParentEditModule *b = textElement(f, QStringLiteral("I"));
    a->module()->setX(10);
    b->module()->setX(500);
    QVERIFY(a->module()->width() > b->module()->width() + 1);
    QCOMPARE(f.mesg()->mesgLength(), 500 + b->module()->width());
    b->module()->setX(10);
    QCOMPARE(f.mesg()->mesgLength(), 10 + a->module()->width());

    // Pictures are counted in their one bit a dot, whichever colour the
    // set bits stand for; the widths leave part of a byte at each line's end.
    QImage dots(13, 5, QImage::Format_RGB32);
    dots.fill(Qt::white);
    for (const QPoint &p : {QPoint(0, 0), QPoint(7, 1), QPoint(8, 2), QPoint(12, 4)})
        dots.setPixel(p, qRgb(0, 0, 0));
    QVERIFY(dots.save("dots.png"));
    for (bool inverse : {false, true}) {
        auto *picture = qobject_cast<ComPictureModule *>(f.addElement(ComParentModule::PictureType)->module());
        QVERIFY(picture->load("dots.png"));
        picture->setInverse(inverse);
        QCOMPARE(picture->image().depth(), 1);
    }

    // Summed in 64 bits: elements added in the editor have no bound on their
    // sum, and some hundred and forty of the largest each pass 2^31 dots.
    static_assert(std::is_same<decltype(f.mesg()->inkDots()), qint64>::value, "ink dots in 64 bits");
    qint64 black = 0;
    for (ParentEditModule *e : f.mesg()->modules()) {
        const QImage image = e->module()->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += image.pixelColor(x, y) == QColor(0, 0, 0) ? 1 : 0;
    }
    QVERIFY(black > 0);
    QCOMPARE(f.mesg()->inkDots(), black);

    // A position from a message file at the end of int: the length stops
    // there instead of overflowing.
    a->module()->setX(INT_MAX - 1);
    QCOMPARE(f.mesg()->mesgLength(), INT_MAX);
}

void TestEditMesg::refusedAsAWhole_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<QString>("reason"); // a word of errorString()
    // A word of the reason its file does not open when reading it stops
    // before the text is counted; empty: reason.
    QTest::addColumn<QString>("fileReason");

    // Each inside its limits; their images add up to nine largest sheets
    // (as a reply: 19 s and 469 MB, and again at every start).
    const QJsonObject large {{"mtype", 0}, {"pixelSize", 600}, {"text", QString(40, 'W')}};
    QTest::newRow("ten large texts") << repeated(large, 10) << "图像" << QString();
    // The same as a kind this program does not know, which the editor shows as text.
    QJsonObject unknown = large;
    unknown.insert("mtype", 12);
    QTest::newRow("ten large texts of an unknown kind") << repeated(unknown, 10) << "图像" << QString();
    QTest::newRow("one element too many")
        << repeated(textEntry("x"), MessageLimits::MaxElements + 1) << "元素" << QString();
    // One letter under characters that show nothing, which widen nothing:
    // as a file of 6 MB, 4 s to open and at every start (now refused as it
    // is read, past what a message's texts take).
    QTest::newRow("a letter under 2,000,000 variation selectors")
        << QJsonArray {textEntry(StackedMarks::variationSelectors(2000000))} << "不可见字符"
        << "图片以外的内容过多";
    QTest::newRow("tags after a flag") << QJsonArray {textEntry(StackedMarks::tags(20000))} << "不可见字符"
                                       << QString();
    QTest::newRow("zero-width spaces") << QJsonArray {textEntry(StackedMarks::zeroWidthSpaces(20000))}
                                       << "不可见字符" << QString();
    // Letters under selectors, each text within its bounds, more in all
    // than a message may hold; a text longer than a text may be.
    QTest::newRow("texts of letters under selectors")
        << repeated(textEntry(StackedMarks::spreadSelectors(1000)), MessageLimits::MaxCarriedInMessage / 1000 + 1)
        << "信息不可见字符" << QString();
    QTest::newRow("20,000 letters") << QJsonArray {textEntry(QString(20000, 'a'))} << "过长" << QString();
    // Texts of narrow letters at the smallest size, each within its
    // bounds and the area's, more characters in all than a message may
    // hold (as a reply: 2.1 s).
    QTest::newRow("a hundred texts of 10,000 letters")
        << repeated(QJsonObject {{"mtype", 0}, {"pixelSize", 5}, {"text", QString(10000, 'i')}}, 100)
        << "信息字符过多" << QString();
    // Texts within that bound, their font names past it: the refusal says
    // that names count too.
    QTest::newRow("three texts of 10,000 letters in fonts of long names")
        << repeated(QJsonObject {{"mtype", 0},
                                 {"pixelSize", 5},
                                 {"text", QString(10000, 'i')},
                                 {"family", QString(300, 'f')}},
                    3)
        << "字体名" << QString();
    // Texts within it as they stand, past it as the program writes them:
    // each with the default font name's 14 characters. Saved, opened again
    // or restored at the next start, such a message would be refused.
    QTest::newRow("a hundred texts of 306 letters without a font name")
        << repeated(QJsonObject {{"mtype", 0}, {"pixelSize", 5}, {"text", QString(306, 'i')}}, 100)
        << "信息字符过多" << QString();
    // A working copy an older version wrote, which today's bound refuses.
    QTest::newRow("40 marks on one letter")
        << QJsonArray {textEntry(QStringLiteral("a") + StackedMarks::acute().repeated(40))} << "组合符号"
        << QString();
}

// A message no printer prints is refused whole, the way a malformed one is:
// as a reply it is not applied and does not become the working copy, as a
// file it does not open and says why, and as the working copy at start the
// editor opens an empty message and writes that back, the refused working
// copy kept beside as Mesg.json.bad and named in the event log.
void TestEditMesg::refusedAsAWhole()
{
    QFETCH(QJsonArray, modules);
    QFETCH(QString, reason);
    QFETCH(QString, fileReason);
    const bool counted = fileReason.isEmpty();
    if (counted)
        fileReason = reason;

    HubFixture f;
    const QByteArray workingCopy = keepMessage(f);
    QVERIFY(!workingCopy.isEmpty());
    const QJsonObject hostile = document("hostile.msg", modules);
    const auto unchanged = [&f, &workingCopy] {
        return f.mesg()->fileName() == QStringLiteral("keep.msg") && f.mesg()->modules().size() == 1
            && textOf(f.mesg()->modules().first()) == QStringLiteral("KEEP")
            && f.wd.readFile("config/profile/Mesg.json") == workingCopy && mesgFiles() == QStringList {"keep.msg"};
    };

    // A reply.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: .*" + reason));
    QVERIFY(!f.hub->fromJson(hostile));
    QVERIFY(unchanged());

    // A file.
    QVERIFY(writeDocument(f, "hostile.msg", hostile));
    if (counted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: .*" + reason));
    QVERIFY(!f.mesg()->loadMesg(QStringLiteral("hostile")));
    QVERIFY2(f.mesg()->errorString().contains(fileReason), qPrintable(f.mesg()->errorString()));
    QVERIFY(QFile::remove("config/mesg/hostile.msg"));
    QVERIFY(unchanged());

    // The working copy at start.
    const QByteArray refused = QJsonDocument(hostile).toJson();
    QVERIFY(f.wd.writeFile("config/profile/Mesg.json", refused));
    QWidget sheet;
    if (counted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Mesg: refused: .*" + reason));
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), QStringLiteral("new.msg"));
    QVERIFY(started.modules().isEmpty());
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new.msg"}}}}));
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json.bad"), refused);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains(
                 "_Mesg.json refused: the defaults hold; the refused file is kept as Mesg.json.bad ("),
             qPrintable(events.first()));
    QVERIFY2(events.first().contains(fileReason), qPrintable(events.first()));
}

void TestEditMesg::refusedWhileReading_data()
{
    QTest::addColumn<QByteArray>("text"); // of the file; null: `size` bytes of zeros
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason"); // a word of errorString()

    const JsonBudget &budget = ComMesg::messageFileBudget();
    // The fuzz findings' tags63.msg, one letter under 15,700,000 tag
    // characters, took a second to refuse; a file of 18 MB 269 ms. Here one
    // tag past what the bytes of a message's texts may take: reading stops
    // there.
    QTest::newRow("one letter under tags") << MessageFiles::tags("hostile.msg", int(budget.maxPlainBytes / 4) + 1)
                                           << qint64(0) << "图片以外的内容过多";
    // A date/time format of codes: each costs Qt's parser and the element
    // as much as a character; 30 million (60 MB) took 37 s to open.
    const QByteArray codes = QByteArray("1,").repeated(int(budget.maxTokens)) + "1";
    QTest::newRow("a format of codes")
        << QByteArray("{\"Mesg\": {\"fileName\": \"hostile.msg\", \"modules\": [{\"mtype\": 2, \"list\": [" + codes
                      + "]}]}}")
        << qint64(0) << "名称和值过多";
    // A picture's text longer than any picture's counts as other text (60
    // MB: 3.5 s to open, the picture dropped).
    QTest::newRow("a picture's text longer than a picture's")
        << QByteArray("{\"Mesg\": {\"modules\": [{\"mtype\": 3, \"img\": \"Zlib64:"
                      + QByteArray(int(budget.maxPlainBytes), 'A') + "\"}]}}")
        << qint64(0) << "图片以外的内容过多";
    QTest::newRow("larger than a message file may be") << QByteArray() << budget.maxBytes + 1 << "文件过大";
    // Logos' text under elements of a kind the program does not know,
    // which no element reads: text like any other (64 MiB of it took 669
    // ms and 153 MB to open, and was dropped unread).
    QTest::newRow("logos' text under unknown kinds")
        << MessageFiles::unknownKinds("hostile.msg", 2 * budget.maxPlainBytes, int(ComMZint::MaxLogoBase64)) << qint64(0)
        << "图片以外的内容过多";
    // And pictures' text in elements of the other kind, which do not read
    // it: a barcode's "img", a picture's "logo_image".
    const QByteArray logoText(int(ComMZint::MaxLogoBase64 / 4 * 4), 'A');
    QTest::newRow("pictures' text in elements of the other kind")
        << QByteArray("{\"Mesg\": {\"modules\": [{\"mtype\": 5, \"img\": \"" + logoText.left(200000)
                      + "\"}, {\"mtype\": 3, \"BarCode\": {\"logo_image\": \"" + logoText + "\"}}, {\"mtype\": 3, "
                      + "\"logo_image\": \"" + logoText + "\"}]}}")
        << qint64(0) << "图片以外的内容过多";
}

// A message file holding what no message holds is refused as it is read,
// before it is parsed whole, saying which bound it passed: as a file it
// does not open, as the working copy at start it is kept beside as
// Mesg.json.bad and named in the event log.
void TestEditMesg::refusedWhileReading()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    const auto place = [&text, size](const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        return text.isNull() ? file.resize(size) : file.write(text) == text.size();
    };
    const qint64 fileSize = text.isNull() ? size : text.size();

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    textElement(f, QStringLiteral("KEEP"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("keep")));

    // A file.
    QVERIFY(place("config/mesg/hostile.msg"));
    QVERIFY(!f.mesg()->loadMesg(QStringLiteral("hostile")));
    QVERIFY2(f.mesg()->errorString().startsWith("无法读取信息文件 hostile.msg: ")
                 && f.mesg()->errorString().contains(reason),
             qPrintable(f.mesg()->errorString()));
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("keep.msg"));
    QCOMPARE(f.mesg()->modules().size(), 1);
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("KEEP"));

    // The working copy at start.
    QVERIFY(place("config/profile/Mesg.json"));
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), QStringLiteral("new.msg"));
    QVERIFY(started.modules().isEmpty());
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new.msg"}}}}));
    QCOMPARE(QFileInfo("config/profile/Mesg.json.bad").size(), fileSize);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().contains(
                 "_Mesg.json refused: the defaults hold; the refused file is kept as Mesg.json.bad ("),
             qPrintable(events.first()));
    QVERIFY2(events.first().contains(reason), qPrintable(events.first()));
}

// A working copy cut short (a crash of an older version) is kept beside as
// the refused one is, before the empty message takes its place.
void TestEditMesg::damagedWorkingCopyKeptBeside()
{
    TestWorkDir wd;
    const QByteArray damaged("{\"Mesg\": {\"fileName\": \"lot.msg\", \"modules\": [{\"mtype\": 0, \"te");
    QVERIFY(wd.writeFile("config/profile/Mesg.json", damaged));
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), QStringLiteral("new.msg"));
    QVERIFY(started.modules().isEmpty());
    QCOMPARE(ProfileCheck::read("Mesg"), (QJsonObject {{"Mesg", QJsonObject {{"fileName", "new.msg"}}}}));
    QCOMPARE(wd.readFile("config/profile/Mesg.json.bad"), damaged);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(
                 "_Mesg.json damaged: the defaults hold; the damaged file is kept as Mesg.json.bad "
                 "(文件不完整: 在第 61 字节之后中断)"),
             qPrintable(events.first()));
}

namespace {
// A message file of one text element (entry, after the members that come
// before), and members after "modules" (more).
QByteArray hostileFile(const QByteArray &entry, const QByteArray &more = QByteArray())
{
    return "{\"Mesg\": {\"fileName\": \"hostile.msg\", \"modules\": [" + entry + "]" + more + "}}";
}
const QByteArray kText = R"({"mtype": 0, "x": 0, "y": 0, "pixelSize": 24, "family": "DejaVu Sans", "text": "LOT")";
} // namespace

void TestEditMesg::refusedForItsForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault"); // what was wrong, and where

    const QByteArray duplicate = hostileFile(R"({"mtype": 0, "text": "A", "text": "B"})");
    QTest::newRow("a name twice") << duplicate
                                  << QStringLiteral("名称 \"text\" 在同一对象中出现两次 (第 %1 字节)")
                                         .arg(duplicate.lastIndexOf("\"text\"") + 1);
    const QByteArray escaped = hostileFile(R"({"mtype": 0, "text": "A", "\u0074ext": "B"})");
    QTest::newRow("a name twice, once escaped")
        << escaped
        << QStringLiteral("名称 \"text\" 在同一对象中出现两次 (第 %1 字节)").arg(escaped.indexOf("\"\\u0074ext\"") + 1);
    // The bracket that opens level 1025, the 1023rd of "pad": the root and
    // "Mesg" are the first two levels.
    for (const int depth : {1025, 100000}) {
        const QByteArray deep =
            hostileFile(kText + "}", ", \"pad\": " + QByteArray(depth, '[') + QByteArray(depth, ']'));
        QTest::addRow("nested %d deep", depth)
            << deep << QStringLiteral("嵌套过深 (最多 1024 层) (第 %1 字节)").arg(deep.indexOf("[[") + 1023);
    }
    const QByteArray digits = hostileFile("{\"mtype\": 0, \"pixelSize\": 1" + QByteArray(3500000, '0') + ", \"text\": \"LOT\"}");
    QTest::newRow("a number of 3.5 million digits")
        << digits << QStringLiteral("数字过大 (第 %1 字节)").arg(digits.indexOf("10000") + 1);
    const QByteArray exponent = hostileFile(R"({"mtype": 0, "pixelSize": 1e999999999, "text": "LOT"})");
    QTest::newRow("1e999999999") << exponent << QStringLiteral("数字过大 (第 %1 字节)").arg(exponent.indexOf("1e9") + 1);
    const QByteArray utf8 = hostileFile("{\"mtype\": 0, \"pixelSize\": 24, \"text\": \"L\xff\xfeO\xc0\xafT\"}");
    QTest::newRow("invalid UTF-8") << utf8
                                   << QStringLiteral("文本不是有效的 UTF-8 (第 %1 字节)").arg(utf8.indexOf('\xff') + 1);
    // Format characters in a name shown as control characters are, so the
    // reason reads in its order: a right-to-left override, and isolates
    // around a false place.
    const QByteArray override = hostileFile("{\"mtype\": 0, \"\xE2\x80\xAEtxet\": \"A\", \"\xE2\x80\xAEtxet\": \"B\"}");
    QTest::newRow("a name twice under a right-to-left override")
        << override
        << QStringLiteral("名称 \"?txet\" 在同一对象中出现两次 (第 %1 字节)")
               .arg(override.lastIndexOf("\"\xE2\x80\xAEtxet\"") + 1);
    const QByteArray isolates =
        hostileFile(R"x({"mtype": 0, "\u2067\u2067\u200f\u202b(第 0 字节)": 1, "\u2067\u2067\u200f\u202b(第 0 字节)": 2})x");
    QTest::newRow("a name twice in isolates")
        << isolates
        << QStringLiteral("名称 \"?\?\?\?(第 0 字节)\" 在同一对象中出现两次 (第 %1 字节)")
               .arg(isolates.lastIndexOf("\"\\u2067") + 1);
    QTest::newRow("two byte order marks") << "\xEF\xBB\xBF\xEF\xBB\xBF" + hostileFile(kText + "}")
                                          << QStringLiteral("多余的字节顺序标记 (BOM) (第 4 字节)");
    // Cut at the end of the first 256 KiB the reader takes, in a text.
    const QByteArray cut = ("{\"Mesg\": {\"fileName\": \"hostile.msg\", \"pad\": \"" + QByteArray(300000, 'b') + "\", "
                            + "\"modules\": [" + kText + "}]}}").left(256 * 1024);
    QTest::newRow("cut short") << cut << QStringLiteral("文件不完整: 在第 262144 字节之后中断");
}

// A message file refused for its form says what was wrong and where: as a
// file in the reason the editor shows, as the working copy at start in the
// event log's line, which keeps its form ("damaged", the file kept beside),
// the reason added in brackets.
void TestEditMesg::refusedForItsForm()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    textElement(f, QStringLiteral("KEEP"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("keep")));

    QVERIFY(f.wd.writeFile("config/mesg/hostile.msg", text));
    QVERIFY(!f.mesg()->loadMesg(QStringLiteral("hostile")));
    QCOMPARE(f.mesg()->errorString(), "无法读取信息文件 hostile.msg: " + fault);
    QCOMPARE(f.mesg()->fileName(), QStringLiteral("keep.msg"));
    QCOMPARE(textOf(f.mesg()->modules().first()), QStringLiteral("KEEP"));

    QVERIFY(f.wd.writeFile("config/profile/Mesg.json", text));
    QWidget sheet;
    EditMesg started(&sheet);
    QVERIFY(started.modules().isEmpty());
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json.bad"), text);
    const QStringList events = eventLogLines();
    QCOMPARE(events.size(), 1);
    QVERIFY2(events.first().endsWith(
                 "_Mesg.json damaged: the defaults hold; the damaged file is kept as Mesg.json.bad (" + fault + ")"),
             qPrintable(events.first()));
}

void TestEditMesg::counterLimitsGiveTheWidth_data()
{
    QTest::addColumn<bool>("byReply");
    QTest::newRow("a printer reply") << true;
    // What "更新" of a counter page does (CounterFields::apply).
    QTest::newRow("a page's setter") << false;
}

// Counter 3's upper limit goes from 5 to 500 elsewhere than on the element's
// panel: its element takes three digit cells and shows "001" (in one cell
// it showed "0"), is redrawn, and counts as changed, so the message sent
// next carries the new width. An element of another counter stays as it is.
void TestEditMesg::counterLimitsGiveTheWidth()
{
    QFETCH(bool, byReply);

    HubFixture f;
    f.hub->fromJson(counterReply({counter(3, 0, 5, 1), counter(4, 0, 5, 1)}));
    ParentEditModule *element = f.addElement(ComParentModule::NumType);
    auto *num = qobject_cast<ComNumModule *>(element->module());
    num->setSerial(3);
    ParentEditModule *other = f.addElement(ComParentModule::NumType);
    qobject_cast<ComNumModule *>(other->module())->setSerial(4);
    f.mesg()->clearChanged();
    const int cell = num->width();
    const int otherWidth = other->module()->width();
    QCOMPARE(num->text(), QStringLiteral("1"));
    QSignalSpy redrawn(element, &ParentEditModule::updatedPixmap);
    QSignalSpy otherRedrawn(other, &ParentEditModule::updatedPixmap);

    if (byReply)
        f.hub->fromJson(counterReply({counter(3, 0, 500, 1)}));
    else
        f.hub->serialNumber()->numIndex(3)->setMax(500);

    QCOMPARE(num->width(), 3 * cell);
    QCOMPARE(num->text(), QStringLiteral("001"));
    QCOMPARE(num->image().width(), 3 * cell);
    // The sheet shows it drawn in that width.
    QCOMPARE(element->width(), int(3 * cell * EditMesg::zoom()));
    QVERIFY(redrawn.count() >= 1);
    QVERIFY(num->isChanged());
    QVERIFY(f.mesg()->isChanged());
    const QJsonArray modules = f.mesg()->toJson(true).value("modules").toArray();
    QCOMPARE(modules.at(0).toObject().value("width").toInt(), 3 * cell);
    QCOMPARE(other->module()->width(), otherWidth);
    QVERIFY(!other->module()->isChanged());
    QCOMPARE(otherRedrawn.count(), 0);

    // The printer counting on changes no width: redrawn, not changed.
    f.mesg()->clearChanged();
    redrawn.clear();
    f.hub->fromJson(counterReply({counter(3, 0, 500, 2)}));
    QCOMPARE(num->text(), QStringLiteral("002"));
    QCOMPARE(redrawn.count(), 1);
    QVERIFY(!f.mesg()->isChanged());
}

void TestEditMesg::clockRedrawsTimeElements()
{
    HubFixture f;
    ParentEditModule *time = f.addElement(ComParentModule::TimeType);
    ParentEditModule *text = textElement(f, QStringLiteral("T"));
    ParentEditModule *clockCode = barcodeElement(f, ComBarCodePart::TimeType);
    ParentEditModule *textCode = barcodeElement(f, ComBarCodePart::TextType);
    SignalLog log;
    log.watch(time, &ParentEditModule::updatedPixmap, "time");
    log.watch(text, &ParentEditModule::updatedPixmap, "text");
    log.watch(clockCode, &ParentEditModule::updatedPixmap, "clockCode");
    log.watch(textCode, &ParentEditModule::updatedPixmap, "textCode");

    // The date in the barcode has not moved.
    f.mesg()->updateTimeModules();
    QCOMPARE(log.entries(), QStringList {"time"});

    // The printer's date moves three years on: the barcode follows once.
    log.clear();
    DevMisc *misc = f.hub->misc();
    misc->setClock(misc->printerDateTime().addYears(3));
    f.mesg()->updateTimeModules();
    QCOMPARE(log.entries(), (QStringList {"time", "clockCode"}));
    log.clear();
    f.mesg()->updateTimeModules();
    QCOMPARE(log.entries(), QStringList {"time"});
}

void TestEditMesg::printerClockModels()
{
    HubFixture f;
    // The printer's clock, far from the PC's.
    f.hub->misc()->setClock(QDateTime(QDate(2031, 5, 6), QTime(10, 20, 30)));
    const QList<int> format {ComDateTimeCode::Year, ComDateTimeCode::Month, ComDateTimeCode::Day,
                             ComDateTimeCode::Hour};

    PrinterClock<ComTimeModule> time;
    time.setList(format);
    time.setOffset(-2);
    QCOMPARE(time.text(), QStringLiteral("2031050608"));

    PrinterClock<ComBarCodeTimePart> part;
    part.setList(format);
    part.setOffset(1);
    QCOMPARE(part.text(), QStringLiteral("2031050611"));

    // A barcode of the editor makes its date/time parts read the same clock.
    ParentEditModule *code = f.addElement(ComParentModule::BarCodeType);
    auto *barcode = qobject_cast<ComBarCodeModule *>(code->module());
    QVERIFY(barcode->addPart(ComBarCodePart::TimeType));
    QVERIFY(dynamic_cast<PrinterClock<ComBarCodeTimePart> *>(barcode->parts().first()));
    QCOMPARE(barcode->parts().first()->parent(), barcode);
    QVERIFY(barcode->parts().first()->text().startsWith(QStringLiteral("2031")));
    QVERIFY(dynamic_cast<PrinterClock<ComTimeModule> *>(f.addElement(ComParentModule::TimeType)->module()));
}

// Reading the clock must not build a hub: with none (before it is built, or
// once it is gone while its elements wait for deletion) the models fall back
// to the PC's clock, and no record or profile file appears.
void TestEditMesg::clockModelsWithoutHub()
{
    QVERIFY(!DevParam::hasInstance());
    TestWorkDir wd;
    const QList<int> format {ComDateTimeCode::Year, ComDateTimeCode::Month, ComDateTimeCode::Day};
    PrinterClock<ComTimeModule> time;
    time.setList(format);
    PrinterClock<ComBarCodeTimePart> part;
    part.setList(format);

    const QString before = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString timeText = time.text();
    const QString partText = part.text();
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QVERIFY2(timeText == before || timeText == after, qPrintable(timeText));
    QVERIFY2(partText == before || partText == after, qPrintable(partText));
    QVERIFY(!DevParam::hasInstance());
    QVERIFY(!QDir(QStringLiteral("config")).exists());
}

MARKHOST_TEST_MAIN(TestEditMesg)
#include "tst_editmesg.moc"
