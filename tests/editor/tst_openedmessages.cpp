// What opens in the editor can be saved and opens again: the message as
// the program writes it (a font name given to every text without one) is
// what the bounds judge when it opens, so a message near the character
// bound is refused as it opens, saying why, or it is saved under another
// name, opened again, and is the working copy at the next start, nothing
// refused and nothing set aside. The candidates are the shapes of the
// largest messages the bounds admit that the eighth round of testing
// tried: a hundred texts of several scripts, a hundred barcodes of several
// symbologies, a hundred barcodes of seven parts, date/time and serial
// elements; and texts of the few ideographs a label holds at the bound.
#include "TestMain.h"

#include "EventLogLines.h"
#include "HubFixture.h"
#include "MessageFiles.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComMesg.h"
#include "message/ComTextModule.h"
#include "message/MessageLimits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

namespace {

constexpr int Elements = 100;
// The characters of each element's text or data: the message's character
// bound shared out, and one left for the file's name.
constexpr int Characters = MessageLimits::MaxCharactersInMessage / Elements - 1;

const QString kTooManyCharacters =
    QStringLiteral("信息字符过多: 所有文本、条码内容和名称 (字体名、文件名等) 最多共 30720 个字符");

QJsonArray elements(const std::function<QJsonObject(int)> &element)
{
    QJsonArray modules;
    for (int i = 0; i < Elements; ++i)
        modules.append(element(i));
    return modules;
}

// Texts without a font name at 30 dots, each of `length` characters that
// text(i, k) gives.
QJsonArray texts(int length, const std::function<QChar(int, int)> &text)
{
    return elements([length, &text](int i) {
        QString s;
        for (int k = 0; k < length; ++k)
            s.append(text(i, k));
        return QJsonObject {{"mtype", 0}, {"x", 0}, {"y", 0}, {"pixelSize", 30}, {"text", s}};
    });
}

// The generator's ideographs: 20,000 that differ.
QChar cjk(int i, int k)
{
    return QChar(0x4E00 + (i * Characters + k) % 20000);
}

// Ideographs as a label holds them: forty that come back.
QChar fewIdeographs(int i, int k)
{
    return QChar(0x4E00 + (i + k) % 40);
}

QString devanagari(int length = Characters)
{
    const QString cluster = QStringLiteral("\u0915\u094d\u0937\u093f");
    return cluster.repeated(length).left(length);
}

QJsonArray devanagariTexts(int length)
{
    return elements([length](int) {
        return QJsonObject {{"mtype", 0}, {"x", 0}, {"y", 0}, {"pixelSize", 30}, {"text", devanagari(length)}};
    });
}

QString digits(int i, int length = Characters)
{
    QString s;
    for (int k = 0; k < length; ++k)
        s.append(QChar('0' + (i + k) % 10));
    return s;
}

QString alphanumeric(int i, int length = Characters)
{
    static const QString set = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString s;
    for (int k = 0; k < length; ++k)
        s.append(set.at((i + k) % set.size()));
    return s;
}

// The largest n, from least (admitted) up to most (refused), for which
// the message shape(n) opens, as every holder of a message judges it: the
// largest of that shape the bounds admit, whatever they count.
int largestAdmitted(const std::function<QJsonArray(int)> &shape, int least, int most)
{
    const auto opens = [&shape](int n) {
        return ComMesg::withinLimits(QJsonObject {{"fileName", "probe.msg"}, {"modules", shape(n)}});
    };
    if (!opens(least) || opens(most))
        return -1;
    while (most - least > 1) {
        const int middle = (least + most) / 2;
        (opens(middle) ? least : most) = middle;
    }
    return least;
}

// A barcode of data in its one text part, its settings only the symbology
// and the module size (as another program writes them).
QJsonObject barcode(int symbol, const QString &data, int dot, int i)
{
    return {{"mtype", 5},
            {"x", 0},
            {"y", 0},
            {"BarCode", QJsonObject {{"symbol", symbol}, {"text", data}, {"dotsize", dot}}},
            {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", i + 1}, {"text", data}}}}};
}

QJsonObject sevenParts(int i)
{
    QJsonArray parts;
    const int types[] = {0, 1, 2, 3, 4, 5, 0};
    for (int p = 0; p < 7; ++p) {
        QJsonObject part {{"type", types[p]}, {"index", i * 7 + p + 1}};
        if (p == 0 || p == 6)
            part.insert("text", p == 0 ? "12" : "34");
        parts.append(part);
    }
    return {{"mtype", 5}, {"x", 0}, {"y", 0}, {"BarCode", QJsonObject {{"symbol", 20}, {"dotsize", 3}}}, {"part", parts}};
}

QJsonObject longFormat(int)
{
    QJsonArray list;
    for (int r = 0; r < 25; ++r) {
        for (int code = 1; code <= 12; ++code)
            list.append(code);
    }
    return {{"mtype", 2}, {"x", 0}, {"y", 0}, {"pixelSize", 36}, {"list", list}};
}

} // namespace

class TestOpenedMessages : public QObject
{
    Q_OBJECT
private slots:
    void openedIsSaved_data();
    void openedIsSaved();
};

void TestOpenedMessages::openedIsSaved_data()
{
    QTest::addColumn<QJsonArray>("modules");
    QTest::addColumn<QString>("refusal"); // how the reason starts; empty: it opens

    const int fontName = int(ComTextModule().family().size());
    QCOMPARE(fontName, 14);
    // 20,000 ideographs that differ: refused before any is drawn, for the
    // glyphs they would draw.
    QTest::newRow("texts100-cjk-30") << texts(Characters, cjk) << QStringLiteral("信息文字字形过多: ");
    // 306 characters a text, 30,600 in all, within the bound as the file
    // has them; written with the default font name (14 characters) each,
    // 32,000: a save it could not take, and at the next start the working
    // copy set aside. Refused as it opens.
    QTest::newRow("texts of 306 ideographs of a label's few") << texts(Characters, fewIdeographs)
                                                            << kTooManyCharacters;
    QTest::newRow("texts100-devanagari-30") << devanagariTexts(Characters) << kTooManyCharacters;
    // The largest of that shape as written: 100 texts of 293 characters,
    // 30,700 with their font names.
    const int atTheBound = MessageLimits::MaxCharactersInMessage / Elements - fontName;
    QTest::newRow("ideographs at the bound as written") << texts(atTheBound, fewIdeographs) << QString();
    QTest::newRow("and one character more in each") << texts(atTheBound + 1, fewIdeographs) << kTooManyCharacters;
    QTest::newRow("devanagari at the bound as written") << devanagariTexts(atTheBound) << QString();
    // Ideographs as many as the glyphs a message may draw the first time,
    // at the characters' bound as written; one ideograph more refused as it
    // opens, for its glyphs.
    const auto pool = [atTheBound](int ideographs) {
        return texts(atTheBound, [ideographs, atTheBound](int i, int k) { return QChar(0x4E00 + (i * atTheBound + k) % ideographs); });
    };
    const int mostIdeographs = largestAdmitted(pool, 1000, 10000);
    QVERIFY(mostIdeographs > 1000);
    QTest::newRow("ideographs at the glyph bound") << pool(mostIdeographs) << QString();
    QTest::newRow("and one ideograph more") << pool(mostIdeographs + 1) << QStringLiteral("信息文字字形过多: ");
    // Barcodes of 306 characters: written with the encoder's font ("Arial"),
    // and the largest of their shapes the bounds admit as written.
    const auto qr = [](int length) {
        return elements([length](int i) { return barcode(58, digits(i, length), 6, i); });
    };
    const auto dataMatrix = [](int length) {
        return elements([length](int i) { return barcode(71, alphanumeric(i, length), 6, i); });
    };
    QTest::newRow("qr100-d6") << qr(Characters) << kTooManyCharacters;
    QTest::newRow("dm100-d6") << dataMatrix(Characters) << kTooManyCharacters;
    const int mostDigits = largestAdmitted(qr, 200, Characters);
    QVERIFY(mostDigits > 250);
    QTest::newRow("QR Codes at the bound as written") << qr(mostDigits) << QString();
    const int mostLetters = largestAdmitted(dataMatrix, 200, Characters);
    QVERIFY(mostLetters > 250);
    QTest::newRow("Data Matrix at the bound as written") << dataMatrix(mostLetters) << QString();
    // Shapes far from the character bound.
    QTest::newRow("mix100-d6") << elements([](int i) {
        const int symbols[] = {58, 71, 55, 92, 116, 142, 115, 20, 57, 97, 74, 24};
        const int symbol = symbols[i % 12];
        const QString data = symbol == 57 ? digits(i).left(90) : symbol == 97 ? digits(i).left(30) : alphanumeric(i);
        return barcode(symbol, data, 6, i);
    }) << QString();
    QTest::newRow("parts7x100") << elements(sevenParts) << QString();
    // Past the area bound: refused as it was.
    QTest::newRow("time100") << elements(longFormat) << QStringLiteral("信息图像过大: ");
    QTest::newRow("serial100") << elements([](int) {
        return QJsonObject {{"mtype", 1}, {"x", 0}, {"y", 0}, {"pixelSize", 36}};
    }) << QString();
}

// The candidate opened: saved under another name, opened again, and the
// working copy at the next start hold the same message, nothing refused
// and nothing set aside. Or refused as it opens, saying why: the open
// message, its file and its working copy as they were.
void TestOpenedMessages::openedIsSaved()
{
    QFETCH(QJsonArray, modules);
    QFETCH(QString, refusal);

    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    ParentEditModule *kept = f.addElement(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(kept->module())->setText(QStringLiteral("KEEP"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("keep")));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");
    const QByteArray candidate = QJsonDocument(QJsonObject {
        {"Mesg", QJsonObject {{"fileName", "candidate.msg"}, {"modules", modules}}}}).toJson(QJsonDocument::Compact);
    QVERIFY(f.wd.writeFile("config/mesg/candidate.msg", candidate));

    if (!refusal.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Mesg: refused: \"" + QRegularExpression::escape(refusal)));
        QVERIFY(!f.mesg()->loadMesg(QStringLiteral("candidate")));
        QVERIFY2(f.mesg()->errorString().startsWith(refusal), qPrintable(f.mesg()->errorString()));
        QCOMPARE(f.mesg()->fileName(), QStringLiteral("keep.msg"));
        QCOMPARE(f.mesg()->modules(), QList<ParentEditModule *> {kept});
        QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), workingCopy);
        QCOMPARE(f.wd.readFile("config/mesg/candidate.msg"), candidate);
        // And the next start opens the message that stayed open.
        QWidget sheet;
        EditMesg started(&sheet);
        QCOMPARE(started.fileName(), QStringLiteral("keep.msg"));
        QVERIFY(!started.isChanged());
        QVERIFY(!QFile::exists("config/profile/Mesg.json.bad"));
        return;
    }

    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("candidate")), qPrintable(f.mesg()->errorString()));
    QCOMPARE(f.mesg()->modules().size(), Elements);
    const QJsonArray opened = MessageFiles::withoutDataCopies(f.mesg()->toJson(true).value("modules").toArray());
    QVERIFY2(f.mesg()->saveAs(QStringLiteral("copy")), qPrintable(f.mesg()->errorString()));
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("copy")), qPrintable(f.mesg()->errorString()));
    QCOMPARE(MessageFiles::withoutDataCopies(f.mesg()->toJson(true).value("modules").toArray()), opened);

    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), QStringLiteral("copy.msg"));
    QCOMPARE(MessageFiles::withoutDataCopies(started.toJson(true).value("modules").toArray()), opened);
    QVERIFY(!QFile::exists("config/profile/Mesg.json.bad"));
    QCOMPARE(eventLogLines(), QStringList());
}

MARKHOST_TEST_MAIN(TestOpenedMessages)
#include "tst_openedmessages.moc"
