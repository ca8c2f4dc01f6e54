// The render service's allowed peers: which entry admits which address, and
// the file that keeps the list and the printer's last address.
#include "TestMain.h"

#include "EventLogLines.h"
#include "ProfileCheck.h"
#include "devparam/RenderPeerList.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The key of the render service's member in the profile file.
const QString kName = QStringLiteral("RenderService");

// allowedPeers is always written; lastPrinter only when non-empty, so an empty string means the
// key is absent, not stored empty.
QJsonObject member(const QJsonArray &peers, const QString &lastPrinter = QString())
{
    QJsonObject m;
    m.insert(QStringLiteral("allowedPeers"), peers);
    if (!lastPrinter.isEmpty())
        m.insert(QStringLiteral("lastPrinter"), lastPrinter);
    return m;
}

// The file expected after a fallback to the defaults: the entries "loopback" and "printer",
// optionally with the last printer's address.
QJsonObject defaultFile(const QString &lastPrinter = QString())
{
    return QJsonObject{{kName, member(QJsonArray{"loopback", "printer"}, lastPrinter)}};
}

// A missing file reads as empty bytes, so it compares equal to a null QByteArray in the "missing"
// row.
QByteArray fileBytes()
{
    QFile file(RenderPeerList::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates config/profile first, since each test starts in a fresh working directory; true only if
// every byte was written.
bool writeFileBytes(const QByteArray &bytes)
{
    QDir().mkpath(QStringLiteral("config/profile"));
    QFile file(RenderPeerList::filePath());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRenderPeerList : public QObject
{
    Q_OBJECT
private slots:
    void allows_data();
    void allows();
    void load_data();
    void load();
    void defaultAppliesWhenTheFileCannotBeWritten();
    void rememberPrinter();
};

void TestRenderPeerList::allows_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("lastPrinter");
    QTest::addColumn<QString>("linkPeer"); // the printer link's peer; empty: no link
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("allowed");

    const QStringList defaults = RenderPeerList::defaultPeers();
    QTest::newRow("loopback: 127.0.0.1") << defaults << "" << "" << "127.0.0.1" << true;
    QTest::newRow("loopback: all of 127/8") << defaults << "" << "" << "127.255.0.9" << true;
    QTest::newRow("loopback: ::1") << defaults << "" << "" << "::1" << true;
    QTest::newRow("loopback: mapped") << defaults << "" << "" << "::ffff:127.0.0.1" << true;
    QTest::newRow("loopback: not ::2") << QStringList{"loopback"} << "" << "" << "::2" << false;

    const QStringList printer{"printer"};
    QTest::newRow("printer: the link's peer") << printer << "" << "127.0.0.3" << "127.0.0.3" << true;
    QTest::newRow("printer: another address") << printer << "" << "127.0.0.3" << "127.0.0.4" << false;
    QTest::newRow("printer: not loopback as such") << printer << "" << "127.0.0.3" << "127.0.0.1" << false;
    QTest::newRow("printer: last address, link down") << printer << "127.0.0.3" << "" << "127.0.0.3" << true;
    // With a link up, the stored last address is ignored even if a client comes from it.
    QTest::newRow("printer: the link's peer wins") << printer << "127.0.0.3" << "127.0.0.5" << "127.0.0.3"
                                                   << false;
    QTest::newRow("printer: never connected") << printer << "" << "" << "127.0.0.3" << false;
    // A v4-mapped address, on the link's side or the client's, matches its plain IPv4 form.
    QTest::newRow("printer: mapped link peer") << printer << "" << "::ffff:127.0.0.3" << "127.0.0.3" << true;
    QTest::newRow("printer: mapped client") << printer << "127.0.0.3" << "" << "::ffff:127.0.0.3" << true;

    QTest::newRow("address: equal") << QStringList{"127.0.0.2"} << "" << "" << "127.0.0.2" << true;
    QTest::newRow("address: other") << QStringList{"127.0.0.2"} << "" << "" << "127.0.0.1" << false;
    QTest::newRow("address: mapped client") << QStringList{"127.0.0.2"} << "" << "" << "::ffff:127.0.0.2" << true;
    QTest::newRow("address: mapped entry") << QStringList{"::ffff:127.0.0.2"} << "" << "" << "127.0.0.2" << true;
    QTest::newRow("address: IPv6") << QStringList{"::1"} << "" << "" << "::1" << true;

    QTest::newRow("subnet: first") << QStringList{"127.0.0.0/30"} << "" << "" << "127.0.0.1" << true;
    QTest::newRow("subnet: last") << QStringList{"127.0.0.0/30"} << "" << "" << "127.0.0.3" << true;
    QTest::newRow("subnet: just past") << QStringList{"127.0.0.0/30"} << "" << "" << "127.0.0.4" << false;
    QTest::newRow("subnet: mapped client") << QStringList{"127.0.0.0/30"} << "" << "" << "::ffff:127.0.0.2"
                                           << true;
    QTest::newRow("subnet: elsewhere") << QStringList{"127.0.0.128/25"} << "" << "" << "127.0.0.1" << false;

    // Unknown entries admit nobody, and do not stop the entries after them.
    const QStringList junk{"nonsense", "", "LOOPBACK", "printer ", "127.0.0.0/99", "127.0.0.1/x"};
    // Entries match only exactly: "LOOPBACK", "printer " with its trailing space and a prefix of
    // 99 count for nothing, so the stored last printer is not admitted here.
    QTest::newRow("ignored entries") << junk << "127.0.0.1" << "" << "127.0.0.1" << false;
    QTest::newRow("ignored, then an address") << junk + QStringList{"127.0.0.1"} << "" << "" << "127.0.0.1"
                                              << true;
    // An empty list refuses everybody, the printer link's own peer included.
    QTest::newRow("empty list") << QStringList{} << "" << "127.0.0.1" << "127.0.0.1" << false;
}

void TestRenderPeerList::allows()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, lastPrinter);
    QFETCH(QString, linkPeer);
    QFETCH(QString, peer);
    QFETCH(bool, allowed);

    // Each data row gets its own working directory, so no profile written for one row reaches the
    // next.
    TestWorkDir wd;
    QVERIFY(ProfileCheck::write(kName, member(QJsonArray::fromStringList(entries), lastPrinter)));
    RenderPeerList list;
    list.load();
    // Entries come back as written, unknown ones included, even though they admit nobody.
    QCOMPARE(list.entries(), entries);
    QCOMPARE(list.allows(QHostAddress(peer), linkPeer), allowed);
}

void TestRenderPeerList::load_data()
{
    // The after column: an empty object means load must leave the file byte for byte as it was.
    QTest::addColumn<QByteArray>("file");        // null: no file
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("lastPrinter");
    QTest::addColumn<QJsonObject>("after");      // the file afterwards; {}: byte for byte as it was

    const QStringList defaults = RenderPeerList::defaultPeers();
    // A missing, unparsable or non-object file, or a member that is not an object, all leave the
    // default peers in force and a freshly written default file.
    QTest::newRow("missing") << QByteArray() << defaults << "" << defaultFile();
    QTest::newRow("damaged") << QByteArray("{\"RenderService\": {") << defaults << "" << defaultFile();
    QTest::newRow("not an object") << QByteArray("[1, 2]") << defaults << "" << defaultFile();
    QTest::newRow("member not an object") << QByteArray("{\"RenderService\": 5}") << defaults << ""
                                          << defaultFile();
    // When only allowedPeers is not an array, that entry alone is replaced by the defaults;
    // lastPrinter and the unknown "note" member stay.
    QJsonObject kept = defaultFile(QStringLiteral("127.0.0.3"))[kName].toObject();
    kept.insert(QStringLiteral("note"), 7);
    QTest::newRow("list not an array, other members kept")
        << QByteArray(R"({"RenderService": {"allowedPeers": "loopback", "lastPrinter": "127.0.0.3", "note": 7}})")
        << defaults << "127.0.0.3" << QJsonObject{{kName, kept}};
    // Non-string elements such as 5 are dropped, the strings keep their order, and the file is not
    // rewritten.
    QTest::newRow("list given") << QByteArray(R"({"RenderService":{"allowedPeers":["127.0.0.2",5,"printer"]}})")
                                << QStringList{"127.0.0.2", "printer"} << "" << QJsonObject();
    // An empty list is a choice: nobody is served.
    QTest::newRow("empty list") << QByteArray(R"({"RenderService":{"allowedPeers":[]}})") << QStringList{} << ""
                                << QJsonObject();
}

void TestRenderPeerList::load()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    QFETCH(QString, lastPrinter);
    QFETCH(QJsonObject, after);

    TestWorkDir wd;
    // No file at all for a null array; an empty but non-null array would still write an empty
    // file.
    if (!file.isNull())
        QVERIFY(writeFileBytes(file));
    RenderPeerList list;
    list.load();
    QCOMPARE(list.entries(), entries);
    QCOMPARE(list.lastPrinter(), lastPrinter);
    if (after.isEmpty()) {
        QCOMPARE(fileBytes(), file);
    } else {
        QCOMPARE(ProfileCheck::read(kName), after);
        // Written indented, as every profile file.
        QVERIFY(fileBytes().contains("\n    \"RenderService\": {\n"));
    }
    // A file that is no list's file (a list edited by hand and spoiled) is
    // kept beside before the defaults take its place, with an event.
    const bool damaged = !file.isNull() && !QJsonDocument::fromJson(file).object().value(kName).isObject();
    const QString kept = RenderPeerList::filePath() + QStringLiteral(".bad");
    QCOMPARE(QFile(kept).exists(), damaged);
    if (damaged) {
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), file);
        // Exactly one event is expected, naming the damaged file and where it was kept.
        const QStringList events = eventLogLines();
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.first().endsWith("_RenderService.json damaged: the default peers hold; the damaged file is "
                                         "kept as RenderService.json.bad"),
                 qPrintable(events.first()));
    }
}

void TestRenderPeerList::defaultAppliesWhenTheFileCannotBeWritten()
{
    TestWorkDir wd;
    // A file where the profile folder should be: nothing can be written below it.
    QVERIFY(wd.writeFile(QStringLiteral("config"), "not a folder"));
    RenderPeerList list;
    list.load();
    QCOMPARE(list.entries(), RenderPeerList::defaultPeers());
    // The defaults hold in memory even though they could not be stored, so local clients are still
    // served.
    QVERIFY(list.allows(QHostAddress(QHostAddress::LocalHost), QString()));
    QVERIFY(!QFile::exists(RenderPeerList::filePath()));
    // rememberPrinter reports false when the file cannot be written.
    QVERIFY(!list.rememberPrinter(QStringLiteral("127.0.0.3")));
    // Kept for this run all the same.
    QVERIFY(list.allows(QHostAddress(QStringLiteral("127.0.0.3")), QString()));
}

void TestRenderPeerList::rememberPrinter()
{
    TestWorkDir wd;
    RenderPeerList list;

    // Before any list is written: the file gets the address alone, and the
    // next load adds the default list beside it.
    QVERIFY(list.rememberPrinter(QStringLiteral("::ffff:127.0.0.3")));
    QCOMPARE(list.lastPrinter(), QStringLiteral("127.0.0.3"));
    QCOMPARE(ProfileCheck::member(kName), (QJsonObject{{"lastPrinter", "127.0.0.3"}}));
    list.load();
    QCOMPARE(ProfileCheck::read(kName), defaultFile(QStringLiteral("127.0.0.3")));

    // The same address again leaves the file as it is, byte for byte.
    const QByteArray compact = R"({"RenderService":{"allowedPeers":["printer"],"lastPrinter":"127.0.0.3","x":1}})";
    QVERIFY(writeFileBytes(compact));
    // An unchanged address returns true without rewriting, so compact formatting and the extra "x"
    // member survive untouched.
    QVERIFY(list.rememberPrinter(QStringLiteral("127.0.0.3")));
    QCOMPARE(fileBytes(), compact);

    // A new one replaces it; the other members stay.
    QVERIFY(list.rememberPrinter(QStringLiteral("127.0.0.4")));
    QCOMPARE(ProfileCheck::member(kName),
             (QJsonObject{{"allowedPeers", QJsonArray{"printer"}}, {"lastPrinter", "127.0.0.4"}, {"x", 1}}));
    list.load();
    // After reloading, "printer" admits the new last address and no longer the old one.
    QVERIFY(list.allows(QHostAddress(QStringLiteral("127.0.0.4")), QString()));
    QVERIFY(!list.allows(QHostAddress(QStringLiteral("127.0.0.3")), QString()));

    // No address: nothing changes.
    const QByteArray before = fileBytes();
    // A host name is no address: false, with lastPrinter and the file both unchanged.
    QVERIFY(!list.rememberPrinter(QStringLiteral("printer.local")));
    QCOMPARE(list.lastPrinter(), QStringLiteral("127.0.0.4"));
    QCOMPARE(fileBytes(), before);
}

MARKHOST_TEST_MAIN(TestRenderPeerList)
#include "tst_renderpeerlist.moc"
