// The screen in front of Qt's JSON parser: repeated member names and text that
// is not strict JSON are refused; everything else is Qt's verdict. And the
// link under a flood of repeated-name frames: every frame still counts as a
// reply, and the heap stays flat.
#include "TestMain.h"

#include "FakeLinkServer.h"
#include "HeapInUse.h"
#include "model/CommUI.h"
#include "model/JsonText.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

QByteArray nested(const QByteArray &open, const QByteArray &close, int depth)
{
    return open.repeated(depth) + "1" + close.repeated(depth);
}

// An object with `count` different member names "k0", "k1", ..., then extra.
QByteArray manyNames(int count, const QByteArray &extra = QByteArray())
{
    QByteArray text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
    text += extra.isEmpty() ? QByteArray("\"last\":0") : extra;
    return text + "}";
}

// One frame of `size` bytes of text that repeats the member "Misc", each
// earlier value a non-empty array: what made Qt's parser leak per frame.
QByteArray repeatedNameFrameText(int size)
{
    const QByteArray member = "\"Misc\":[" + QByteArray("1,").repeated(200) + "0],";
    QByteArray text = "{";
    while (text.size() + member.size() + 9 <= size)
        text += member;
    return text + "\"Misc\":0}";
}

// readJsonText() of text with a budget that bounds nothing text reaches.
QJsonDocument readWhole(const QByteArray &text, QJsonParseError *error)
{
    QBuffer in;
    in.setData(text);
    in.open(QIODevice::ReadOnly);
    JsonBudget budget;
    budget.maxTokens = text.size() + 1;
    budget.maxPlainBytes = text.size() + 1;
    QString reason;
    const QJsonDocument doc = readJsonText(in, budget, nullptr, error, &reason);
    return reason.isEmpty() ? doc : QJsonDocument::fromJson("{\"refused by the budget\":1}");
}

// A budget whose pictures are read by entries, the objects of the array
// "e" of the object "m", of their kinds ("k"): "p" by an entry of kind 3,
// "q" in the member "w" of an entry of kind 5; 100 bytes each, 250 in all,
// 120 bytes but the pictures.
JsonBudget entriesBudget()
{
    JsonBudget budget;
    budget.maxBytes = 2000;
    budget.maxTokens = 60;
    budget.maxPlainBytes = 120;
    budget.maxPictureBytes = 250;
    budget.pictures = {{QLatin1String("p"), 100, 3, QLatin1String(), 3},
                       {QLatin1String("q"), 100, 3, QLatin1String("w"), 5}};
    budget.entries = {QLatin1String("m"), QLatin1String("e")};
    budget.kindName = QLatin1String("k");
    return budget;
}

// A budget small enough to count by hand: 60 bytes but the values of the
// member "p", which may take 100 bytes each, twice; 10 tokens; 1000 bytes
// in all.
JsonBudget smallBudget()
{
    JsonBudget budget;
    budget.maxBytes = 1000;
    budget.maxTokens = 10;
    budget.maxPlainBytes = 60;
    budget.pictures = {{QLatin1String("p"), 100, 2}};
    return budget;
}

} // namespace

class TestJsonText : public QObject
{
    Q_OBJECT
private slots:
    void acceptedAsQtReadsIt_data();
    void acceptedAsQtReadsIt();
    void refused_data();
    void refused();
    void qtStillRefusesWhatItRefuses_data();
    void qtStillRefusesWhatItRefuses();
    void saysWhatWasWrongAndWhere_data();
    void saysWhatWasWrongAndWhere();
    void namesTheByteAtFault_data();
    void namesTheByteAtFault();
    void budget_data();
    void budget();
    void readingStopsAtTheBound_data();
    void readingStopsAtTheBound();
    void writtenJudgedAsRead_data();
    void writtenJudgedAsRead();
    void picturesWhereEntriesReadThem_data();
    void picturesWhereEntriesReadThem();
    void linkFloodOfRepeatedNamesKeepsHeapFlat();
};

void TestJsonText::acceptedAsQtReadsIt_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("object") << QByteArray(R"({"a":1,"b":[1,2,{"c":"x"}],"d":null,"e":true})");
    QTest::newRow("array at the top") << QByteArray(R"([{"a":1},{"a":2}])");
    QTest::newRow("one name in sibling objects") << QByteArray(R"({"a":{"x":1},"b":{"x":2}})");
    QTest::newRow("one name in an object and its member") << QByteArray(R"({"x":{"x":{"x":1}}})");
    // The inner object's names are forgotten when it closes.
    QTest::newRow("name again after the inner object") << QByteArray(R"({"a":{"k":[1]},"k":2})");
    QTest::newRow("names differing in case") << QByteArray(R"({"a":1,"A":2})");
    QTest::newRow("name and its prefix") << QByteArray(R"({"ab":1,"a":2,"":3})");
    QTest::newRow("40 different names") << manyNames(40);
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}");
    QTest::newRow("escapes and non-ASCII") << QByteArray(R"({"\u00e9\n":"\ud83d\ude00","é":1})");
    QTest::newRow("numbers") << QByteArray(R"({"a":-0,"b":1e308,"c":1.5E-3,"d":123456789012345678901234567890})");
    QTest::newRow("white space around") << QByteArray(" \t\r\n{ \"a\" : [ ] }\r\n ");
}

void TestJsonText::acceptedAsQtReadsIt()
{
    QFETCH(QByteArray, text);
    QJsonParseError qtError;
    const QJsonDocument qt = QJsonDocument::fromJson(text, &qtError);
    QCOMPARE(qtError.error, QJsonParseError::NoError);

    QJsonParseError error;
    const QJsonDocument doc = parseJsonText(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc, qt);
    // Read from a file, within a budget, it is the same.
    QCOMPARE(readWhole(text, &error), qt);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Nothing was wrong with it.
    QString fault("left");
    parseJsonText(text, nullptr, &fault);
    QVERIFY(fault.isEmpty());
}

void TestJsonText::refused_data()
{
    QTest::addColumn<QByteArray>("text");

    // A member name twice in one object, wherever that object is. Qt's
    // parser would keep the last value (and leak the earlier one when it is
    // a non-empty array or object).
    QTest::newRow("leaking repeat") << QByteArray(R"({"":[1],"":1})");
    QTest::newRow("repeat of a plain value") << QByteArray(R"({"a":1,"a":1})");
    QTest::newRow("repeated record in a reply") << QByteArray(R"({"Misc":[1,2,3],"Misc":{"model":2}})");
    QTest::newRow("repeat in a nested object") << QByteArray(R"({"a":{"b":{"c":1},"b":2}})");
    QTest::newRow("repeat in an array's object") << QByteArray(R"([1,{"a":[],"b":0,"a":[1]}])");
    QTest::newRow("repeat after an inner object") << QByteArray(R"({"k":1,"a":{"k":2},"k":3})");
    QTest::newRow("same name escaped") << QByteArray(R"({"a":1,"\u0061":2})");
    QTest::newRow("repeat among 40 names") << manyNames(40, R"("k3":[1])");
    QTest::newRow("repeat behind a byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1,\"a\":2}");
    // Loose forms Qt lets through; the screen must read a text to its end.
    QTest::newRow("number ending in a point") << QByteArray(R"({"a":1.,"b":[1],"b":1})");
    QTest::newRow("number starting with a point") << QByteArray(R"({"a":.5})");
    QTest::newRow("raw tab in a string") << QByteArray("{\"a\":\"x\ty\"}");
    QTest::newRow("lone high surrogate") << QByteArray(R"({"a":"\ud800"})");
    // Refused by both.
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("cut off") << QByteArray(R"({"a":[1,2)");
    QTest::newRow("number beyond double") << QByteArray(R"({"a":1e400})");
}

void TestJsonText::refused()
{
    QFETCH(QByteArray, text);
    QJsonParseError error;
    error.error = QJsonParseError::NoError;
    error.offset = -1;
    const QJsonDocument doc = parseJsonText(text, &error);
    QVERIFY(doc.isNull());
    QCOMPARE(error.error, QJsonParseError::IllegalValue);
    QVERIFY(error.offset >= 0 && error.offset <= text.size());
    // The caller that passes no error gets the same document.
    QVERIFY(parseJsonText(text).isNull());
    // Read from a file, within a budget, it is refused the same way.
    error.error = QJsonParseError::NoError;
    error.offset = -1;
    QVERIFY(readWhole(text, &error).isNull());
    QCOMPARE(error.error, QJsonParseError::IllegalValue);
    QVERIFY(error.offset >= 0 && error.offset <= text.size());
}

void TestJsonText::qtStillRefusesWhatItRefuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("qtError");

    QTest::newRow("number at the top") << QByteArray("1") << int(QJsonParseError::IllegalValue);
    QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"\xff\"}") << int(QJsonParseError::IllegalUTF8String);
    // Far deeper than Qt goes: the screen reads it without recursion.
    QTest::newRow("deep objects") << nested("{\"a\":", "}", 100000) << int(QJsonParseError::DeepNesting);
    QTest::newRow("deep arrays") << nested("[", "]", 100000) << int(QJsonParseError::DeepNesting);
}

void TestJsonText::qtStillRefusesWhatItRefuses()
{
    QFETCH(QByteArray, text);
    QFETCH(int, qtError);
    QJsonParseError error;
    QVERIFY(parseJsonText(text, &error).isNull());
    QCOMPARE(int(error.error), qtError);
    error.error = QJsonParseError::NoError;
    QVERIFY(readWhole(text, &error).isNull());
    QCOMPARE(int(error.error), qtError);
}

void TestJsonText::saysWhatWasWrongAndWhere_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault");

    const QByteArray bom("\xEF\xBB\xBF");
    // A name met twice: which name, and where it starts again (its opening
    // quote, the file's first byte counted as the first).
    QTest::newRow("a name twice") << QByteArray(R"({"a":1,"a":2})")
                                  << QStringLiteral("名称 \"a\" 在同一对象中出现两次 (第 8 字节)");
    QTest::newRow("the same name escaped") << QByteArray(R"({"text":"A","\u0074ext":"B"})")
                                           << QStringLiteral("名称 \"text\" 在同一对象中出现两次 (第 13 字节)");
    QTest::newRow("a name twice behind a byte order mark")
        << bom + R"({"a":1,"a":2})" << QStringLiteral("名称 \"a\" 在同一对象中出现两次 (第 11 字节)");
    // The 40 names are searched through an index.
    const QByteArray many = manyNames(40, R"("k3":[1])");
    QTest::newRow("a name twice among 40 names")
        << many << QStringLiteral("名称 \"k3\" 在同一对象中出现两次 (第 %1 字节)").arg(many.lastIndexOf("\"k3\"") + 1);
    // An escaped quote ends no name.
    QTest::newRow("a name with a quote twice")
        << QByteArray(R"({"a\"b":1,"a\"b":2})") << QStringLiteral("名称 \"a\"b\" 在同一对象中出现两次 (第 11 字节)");
    // The reason is one line, and shows no more than the name's start.
    QTest::newRow("a name with a line break twice")
        << QByteArray(R"({"a\nb":1,"a\nb":2})") << QStringLiteral("名称 \"a?b\" 在同一对象中出现两次 (第 11 字节)");
    // Format characters shown as control characters are: a right-to-left
    // override or isolate left in the name would turn the rest of the
    // reason around when drawn ("第 14 字节" as "41").
    QTest::newRow("a name with a right-to-left override twice")
        << QByteArray("{\"\xE2\x80\xAEtxet\":1,\"\xE2\x80\xAEtxet\":2}")
        << QStringLiteral("名称 \"?txet\" 在同一对象中出现两次 (第 14 字节)");
    QTest::newRow("a name with escaped isolates and marks twice")
        << QByteArray(R"({"\u2067\u200f\u202b(x)\u2069\u200e\u2066":1,"\u2067\u200f\u202b(x)\u2069\u200e\u2066":2})")
        << QStringLiteral("名称 \"?\?\?(x)?\?\?\" 在同一对象中出现两次 (第 46 字节)");
    QTest::newRow("a name with joiners and a soft hyphen twice")
        << QByteArray("{\"a\xE2\x80\x8D\xC2\xAD\xEF\xBB\xBF" "b\":1,\"a\xE2\x80\x8D\xC2\xAD\xEF\xBB\xBF" "b\":2}")
        << QStringLiteral("名称 \"a?\?\?b\" 在同一对象中出现两次 (第 17 字节)");
    const QByteArray longName = "\"" + QByteArray(40, 'n') + "\"";
    QTest::newRow("a long name twice")
        << "{" + longName + ":1," + longName + ":2}"
        << QStringLiteral("名称 \"%1…\" 在同一对象中出现两次 (第 47 字节)").arg(QString(32, QLatin1Char('n')));
    // Deeper than Qt's parser reads.
    QTest::newRow("nested 1025 deep") << nested("[", "]", 1025)
                                      << QStringLiteral("嵌套过深 (最多 1024 层) (第 1025 字节)");
    QTest::newRow("nested 100,000 deep") << nested("{\"a\":", "}", 100000)
                                         << QStringLiteral("嵌套过深 (最多 1024 层) (第 5121 字节)");
    // Numbers no double holds.
    QTest::newRow("a number of 3.5 million digits")
        << "{\"a\":1" + QByteArray(3500000, '0') + "}" << QStringLiteral("数字过大 (第 6 字节)");
    QTest::newRow("1e999999999") << QByteArray(R"({"a":1e999999999})") << QStringLiteral("数字过大 (第 6 字节)");
    QTest::newRow("a fraction of 3.5 million digits")
        << "{\"a\":0." + QByteArray(3500000, '0') + "1}" << QStringLiteral("数字无法读取 (过大或位数过多) (第 6 字节)");
    QTest::newRow("a number without its fraction") << QByteArray(R"({"a":1.})") << QStringLiteral("数字不完整 (第 8 字节)");
    // Text.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"L\xff\xfeO\"}")
                                   << QStringLiteral("文本不是有效的 UTF-8 (第 8 字节)");
    QTest::newRow("a raw tab in a text") << QByteArray("{\"a\":\"x\ty\"}") << QStringLiteral("文本中有控制字符 (第 8 字节)");
    QTest::newRow("a bad escape") << QByteArray(R"({"a":"\q"})") << QStringLiteral("文本中的转义无效 (第 7 字节)");
    // The file's form.
    QTest::newRow("two byte order marks") << bom + bom + R"({"a":1})"
                                          << QStringLiteral("多余的字节顺序标记 (BOM) (第 4 字节)");
    QTest::newRow("cut short") << QByteArray(R"({"a":[1,2)") << QStringLiteral("文件不完整: 在第 9 字节之后中断");
    QTest::newRow("cut short in a text") << QByteArray(R"({"a":"xy)") << QStringLiteral("文件不完整: 在第 8 字节之后中断");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("文件为空");
    QTest::newRow("white space alone") << QByteArray(" \r\n ") << QStringLiteral("文件为空");
    QTest::newRow("a trailing comma") << QByteArray(R"({"a":1,})") << QStringLiteral("缺少成员名称 (第 8 字节)");
    QTest::newRow("a missing colon") << QByteArray(R"({"a" 1})") << QStringLiteral("名称后缺少冒号 (第 6 字节)");
    QTest::newRow("more after the object") << QByteArray(R"({"a":1} x)") << QStringLiteral("JSON 之后还有内容 (第 9 字节)");
    QTest::newRow("a number at the top") << QByteArray("1") << QStringLiteral("文件不是 JSON 对象或数组 (第 1 字节)");
}

// A text refused for its form says what was wrong and where, the same read
// whole or read from a file within a budget.
void TestJsonText::saysWhatWasWrongAndWhere()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);

    QString said("left");
    QVERIFY(parseJsonText(text, nullptr, &said).isNull());
    QCOMPARE(said, fault);

    QBuffer in;
    in.setData(text);
    QVERIFY(in.open(QIODevice::ReadOnly));
    JsonBudget budget;
    budget.maxTokens = text.size() + 1;
    budget.maxPlainBytes = text.size() + 1;
    QString reason("left");
    said = QStringLiteral("left");
    QVERIFY(readJsonText(in, budget, nullptr, nullptr, &reason, &said).isNull());
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    QCOMPARE(said, fault);
}

void TestJsonText::namesTheByteAtFault_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("at"); // the offset of the byte at fault

    // The bracket one level too deep, the 1025th, followed by its closing
    // bracket: a byte past it would name that.
    const QByteArray deep = QByteArray(1024, '[') + "{}" + QByteArray(1024, ']');
    QTest::newRow("the bracket one level too deep") << deep << 1024;
    const QByteArray deepInAnObject = "{\"a\":" + QByteArray(1023, '[') + "[1]" + QByteArray(1023, ']') + "}";
    QTest::newRow("the bracket one level too deep in an object") << deepInAnObject << 5 + 1023;
    const QByteArray name(R"({"ab":1, "ab":2})");
    QTest::newRow("a name twice") << name << name.lastIndexOf("\"ab\"");
    const QByteArray big("{\"a\": 12e999999}");
    QTest::newRow("a number no double holds") << big << big.indexOf("12");
    const QByteArray digits = "{\"a\": 0." + QByteArray(400, '0') + "1 }";
    QTest::newRow("a number Qt cannot read") << digits << digits.indexOf("0.");
    const QByteArray utf8("{\"a\":\"xy\xC3(z\"}");
    QTest::newRow("a byte that is no UTF-8") << utf8 << utf8.indexOf('\xC3');
    const QByteArray top("  7");
    QTest::newRow("a number at the top") << top << 2;
    const QByteArray after(R"({"a":1}  ,)");
    QTest::newRow("more after the object") << after << after.indexOf(',');
}

// The byte a reason names ("第 N 字节", counted from 1) is the byte at
// fault, whichever reader found it.
void TestJsonText::namesTheByteAtFault()
{
    QFETCH(QByteArray, text);
    QFETCH(int, at);

    QString fault;
    QVERIFY(parseJsonText(text, nullptr, &fault).isNull());
    const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("\\(第 (\\d+) 字节\\)$")).match(fault);
    QVERIFY2(named.hasMatch(), qPrintable(fault));
    QCOMPARE(named.captured(1).toInt(), at + 1);
}

void TestJsonText::budget_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusal"); // a word of the reason; empty: none (malformed text)

    const QString plain = QStringLiteral("图片以外的内容过多 (最多 60 字节)");
    const QString tokens = QStringLiteral("名称和值过多 (最多 10 个)");
    const QByteArray picture(100, 'A');
    // Every byte counts: {"a":"…"} of 60 bytes, and one more.
    QTest::newRow("60 bytes") << "{\"a\":\"" + QByteArray(52, 'x') + "\"}" << true << QString();
    QTest::newRow("61 bytes") << "{\"a\":\"" + QByteArray(53, 'x') + "\"}" << false << plain;
    QTest::newRow("60 bytes and white space after") << "{\"a\":\"" + QByteArray(52, 'x') + "\"} " << false << plain;
    QTest::newRow("white space before 60 bytes") << " {\"a\":\"" + QByteArray(51, 'x') + "\"}" << true << QString();
    QTest::newRow("a byte order mark and 57 bytes")
        << "\xEF\xBB\xBF{\"a\":\"" + QByteArray(49, 'x') + "\"}" << true << QString();
    QTest::newRow("a number of 61 digits") << "[" + QByteArray(59, '1') + "]" << false << plain;
    // Tokens: an array and its nine numbers, and one more; names count.
    QTest::newRow("10 tokens") << QByteArray("[1,2,3,4,5,6,7,8,9]") << true << QString();
    QTest::newRow("11 tokens") << QByteArray("[1,2,3,4,5,6,7,8,9,0]") << false << tokens;
    QTest::newRow("names count") << QByteArray(R"({"a":1,"b":2,"c":3,"d":4,"e":5})") << false << tokens;
    // Pictures take their own room, up to their length and number.
    QTest::newRow("two pictures") << R"({"p":")" + picture + R"(","q":{"p":")" + picture + R"("}})" << true
                                  << QString();
    QTest::newRow("a picture one byte longer") << R"({"p":"A)" + picture + R"("})" << false << plain;
    QTest::newRow("a third picture")
        << R"([{"p":")" + picture + R"("},{"p":")" + picture + R"("},{"p":")" + picture + R"("}])" << false
        << plain;
    // A writer may escape each "/" of Base64: twice the bytes.
    QTest::newRow("a picture of escaped slashes") << R"({"p":")" + QByteArray("\\/").repeated(100) + R"("})"
                                                  << true << QString();
    QTest::newRow("the picture's name escaped") << R"({"\u0070":")" + picture + R"("})" << true << QString();
    // Only a string is a picture.
    QTest::newRow("a text in the picture's member") << R"({"p":{"a":")" + picture + R"("}})" << false << plain;
    QTest::newRow("a number in the picture's member") << R"({"p":)" + QByteArray(100, '1') + "}" << false << plain;
    QTest::newRow("larger than the file may be") << QByteArray(1001, ' ') << false
                                                 << QStringLiteral("文件过大: 1001 字节 (最多 1000 字节)");
    // Text that is no JSON, or names a member twice, is malformed as ever.
    QTest::newRow("cut off") << QByteArray(R"({"a":)") << false << QString();
    QTest::newRow("a name twice") << QByteArray(R"({"a":1,"a":2})") << false << QString();
}

// A file read within a budget: accepted whole, or refused at the first
// bound its text passes, saying which; malformed text refused as before.
void TestJsonText::budget()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);

    QBuffer in;
    in.setData(text);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray read("left");
    QString reason("left");
    QJsonParseError error;
    error.error = QJsonParseError::NoError;
    const QJsonDocument doc = readJsonText(in, smallBudget(), &read, &error, &reason);
    QCOMPARE(doc.isNull(), !accepted);
    if (accepted) {
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc, QJsonDocument::fromJson(text));
        QCOMPARE(read, text);
        QVERIFY(reason.isEmpty());
        return;
    }
    if (refusal.isEmpty()) {
        QCOMPARE(error.error, QJsonParseError::IllegalValue);
        QVERIFY(reason.isEmpty());
    } else {
        QVERIFY2(reason.contains(refusal), qPrintable(reason));
    }
    QVERIFY(read.isNull());
}

void TestJsonText::readingStopsAtTheBound_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qint64>("readAtMost");

    // Ten megabytes of one text: read no further than the 60 bytes and one.
    QTest::newRow("a long text") << "{\"a\":\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"}" << qint64(61);
    // A picture's value may take twice its length, and the 60 bytes.
    QTest::newRow("a long picture") << "{\"p\":\"" + QByteArray(10 * 1024 * 1024, 'x') + "\"}" << qint64(261);
    QTest::newRow("white space") << "{\"a\":1" + QByteArray(10 * 1024 * 1024, ' ') + "}" << qint64(61);
    QTest::newRow("many tokens") << "[" + QByteArray("1,").repeated(1024 * 1024) + "1]" << qint64(61);
    // Larger than the file may be: nothing is read.
    QTest::newRow("larger than the file may be") << QByteArray(1001, ' ') << qint64(0);
}

// Reading stops where the text passes a bound: what follows is never read.
void TestJsonText::readingStopsAtTheBound()
{
    QFETCH(QByteArray, text);
    QFETCH(qint64, readAtMost);

    QBuffer in;
    in.setData(text);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QString reason;
    QVERIFY(readJsonText(in, smallBudget(), nullptr, nullptr, &reason).isNull());
    QVERIFY(!reason.isEmpty());
    QVERIFY2(in.pos() <= readAtMost, qPrintable(QString::number(in.pos())));
}

void TestJsonText::writtenJudgedAsRead_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<QString>("bound"); // "at": the whole text as large as it may be; "past": a byte larger
    QTest::addColumn<bool>("accepted"); // written indented

    const QString picture(100, QLatin1Char('A'));
    const QString text(30, QLatin1Char('x'));
    const auto pictures = [](const QStringList &values) {
        QJsonArray array;
        for (const QString &value : values)
            array.append(QJsonObject {{"p", value}});
        return QJsonObject {{"a", array}};
    };
    // Written empty, counted by their length.
    QTest::newRow("two pictures") << QJsonObject {{"p", picture}, {"q", QJsonObject {{"p", picture}}}} << QString()
                                  << true;
    QTest::newRow("a picture longer than a picture may be")
        << QJsonObject {{"p", QString(150, QLatin1Char('A'))}} << QString() << false;
    QTest::newRow("a third picture") << pictures({picture, picture, picture}) << QString() << false;
    // Written whole, and counted as reading counts them: by their length in
    // UTF-8 once their escapes are read. The first two here are pictures;
    // the third, which needs no escape, is one too many.
    QTest::newRow("pictures Qt's writer escapes")
        << pictures({QString(49, QLatin1Char('"')), QString(50, QChar(0xe9)), picture}) << QString() << false;
    QTest::newRow("two pictures Qt's writer escapes")
        << pictures({QString(99, QLatin1Char('\\')), QString(50, QChar(0xe9))}) << QString() << true;
    QTest::newRow("a picture of 100 bytes in UTF-8")
        << QJsonObject {{"b", text}, {"p", QString(50, QChar(0xe9))}} << QString() << true;
    QTest::newRow("a picture of 102 bytes in UTF-8")
        << QJsonObject {{"b", text}, {"p", QString(51, QChar(0xe9))}} << QString() << false;
    // Only a string is a picture.
    QTest::newRow("a picture beside a text") << QJsonObject {{"b", text}, {"p", picture}} << QString() << true;
    QTest::newRow("an object in the picture's member beside a text")
        << QJsonObject {{"b", text}, {"p", QJsonObject {{"a", picture}}}} << QString() << false;
    QTest::newRow("a number in the picture's member") << QJsonObject {{"p", 7}} << QString() << true;
    // The whole text, its pictures written, at its bound, and a byte past.
    QTest::newRow("at the bound") << pictures({picture, picture}) << "at" << true;
    QTest::newRow("a byte past the bound") << pictures({picture, picture}) << "past" << false;
    QTest::newRow("many names and values")
        << QJsonObject {{"a", QJsonArray {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}}
        << QString() << false;
}

// A document judged as Qt writes it, without writing its pictures, is
// judged as reading the text written whole judges it: the same verdict, the
// same reason and the size of that text, indented or compact.
void TestJsonText::writtenJudgedAsRead()
{
    QFETCH(QJsonObject, root);
    QFETCH(QString, bound);
    QFETCH(bool, accepted);

    for (const QJsonDocument::JsonFormat format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray text = QJsonDocument(root).toJson(format);
        // Room for a picture's indented members.
        JsonBudget budget = smallBudget();
        budget.maxTokens = 20;
        budget.maxPlainBytes = 150;
        if (!bound.isEmpty())
            budget.maxBytes = text.size() - (bound == QLatin1String("past") ? 1 : 0);
        QBuffer in;
        in.setData(text);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString read;
        const bool readWhole = !readJsonText(in, budget, nullptr, nullptr, &read).isNull();
        if (format == QJsonDocument::Indented)
            QCOMPARE(readWhole, accepted);

        qint64 size = -1;
        QString judged("left");
        QCOMPARE(isWrittenWithinBudget(root, format, budget, &size, &judged), readWhole);
        QCOMPARE(size, qint64(text.size()));
        QCOMPARE(judged, readWhole ? QStringLiteral("left") : read);
    }
}

void TestJsonText::picturesWhereEntriesReadThem_data()
{
    QTest::addColumn<QByteArray>("entries"); // of the array "e" in {"m": {"e": [...]}}
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("refusal"); // a word of the reason when refused

    const QByteArray p = "\"" + QByteArray(100, 'A') + "\"";
    QTest::newRow("in an entry of its kind") << R"({"k":3,"p":)" + p + "}" << true << QString();
    QTest::newRow("before the entry's kind") << R"({"p":)" + p + R"(,"k":3})" << true << QString();
    QTest::newRow("the kind written 3.0") << R"({"k":3.0,"p":)" + p + "}" << true << QString();
    QTest::newRow("in the member it is read in") << R"({"k":5,"w":{"q":)" + p + "}}" << true << QString();
    QTest::newRow("two in two entries") << R"({"k":3,"p":)" + p + R"(},{"k":3,"p":)" + p + "}" << true << QString();
    // No room for what no entry reads: text like any other.
    QTest::newRow("in an entry of another kind") << R"({"k":5,"p":)" + p + "}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("before another kind") << R"({"p":)" + p + R"(,"k":99})" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("in an entry of no kind") << R"({"p":)" + p + "}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("in an entry whose kind is text") << R"({"k":"3","p":)" + p + "}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("in the entry, not its member") << R"({"k":5,"q":)" + p + "}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("in another member of the entry") << R"({"k":5,"v":{"q":)" + p + "}}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("deeper in the entry") << R"({"k":3,"x":{"p":)" + p + "}}" << false << QStringLiteral("图片以外的内容过多");
    QTest::newRow("in an array of the entry") << R"({"k":3,"x":[{"p":)" + p + "}]}" << false << QStringLiteral("图片以外的内容过多");
    // All of them together within their bytes: reading stops where they
    // pass them.
    QTest::newRow("past the bytes of all pictures")
        << R"({"k":3,"p":)" + p + R"(},{"k":3,"p":)" + p + R"(},{"k":3,"p":)" + p + "}" << false
        << QStringLiteral("图片过多 (最多共 250 字节)");
    QTest::newRow("past the bytes of all pictures, each before its kind")
        << R"({"p":)" + p + R"(,"k":3},{"p":)" + p + R"(,"k":3},{"p":)" + p + R"(,"k":3})" << false
        << QStringLiteral("图片过多 (最多共 250 字节)");
}

// A picture's text takes room of its own only where an entry of the kind
// that reads it holds it, whichever comes first, its kind or the picture;
// anywhere else it is text like any other. A document is judged unwritten
// as reading its written text judges it.
void TestJsonText::picturesWhereEntriesReadThem()
{
    QFETCH(QByteArray, entries);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);

    const JsonBudget budget = entriesBudget();
    const auto read = [&budget](const QByteArray &text, QString *reason) {
        QBuffer in;
        in.setData(text);
        in.open(QIODevice::ReadOnly);
        return !readJsonText(in, budget, nullptr, nullptr, reason).isNull();
    };
    const QByteArray text = R"({"m":{"e":[)" + entries + "]}}";
    QString reason;
    QCOMPARE(read(text, &reason), accepted);
    if (!accepted)
        QVERIFY2(reason.contains(refusal), qPrintable(reason));

    // Elsewhere than in the entries, never a picture.
    QCOMPARE(read(R"({"x":{"e":[)" + entries + "]}}", nullptr), false);
    QCOMPARE(read(R"({"m":{"e":[], "x":[)" + entries + "]}}", nullptr), false);

    const QJsonObject root = QJsonDocument::fromJson(text).object();
    QVERIFY(!root.isEmpty());
    for (const QJsonDocument::JsonFormat format : {QJsonDocument::Indented, QJsonDocument::Compact}) {
        const QByteArray written = QJsonDocument(root).toJson(format);
        QString readReason;
        const bool readWhole = read(written, &readReason);
        QString judged("left");
        QCOMPARE(isWrittenWithinBudget(root, format, budget, nullptr, &judged), readWhole);
        QCOMPARE(judged, readWhole ? QStringLiteral("left") : readReason);
    }
}

void TestJsonText::linkFloodOfRepeatedNamesKeepsHeapFlat()
{
    FakeLinkServer printer;
    QVERIFY(printer.listen(QHostAddress::LocalHost));
    printer.setDefaultReply(FakeReply::silence());
    CommUI::Config config;
    config.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    config.linkPort = printer.port();
    // No request falls due and nothing times out while the frames arrive.
    config.replyWaitMs = 600000;
    config.replyTimeoutMs = 600000;
    config.partialFrameMs = 600000;
    CommUI link(config);
    QSignalSpy received(&link, &CommUI::hasReceivedJsonObject);
    QSignalSpy connected(&printer, &FakeLinkServer::clientConnected);
    QVERIFY(link.connectPrinter(QStringLiteral("127.0.0.1")));
    QVERIFY(connected.wait(kPatienceMs));

    const QByteArray text = repeatedNameFrameText(CommUI::MaxFrameText);
    QVERIFY(text.size() > 60000);
    const QByteArray batch = FakeReply::frameBytes(text).repeated(20);
    const auto sendBatch = [&] {
        const int before = received.count();
        printer.send(FakeReply::raw(batch));
        return QTest::qWaitFor([&] { return received.count() == before + 20; }, kPatienceMs);
    };

    // Warm up the buffers of both sockets, then measure over 300 frames:
    // each one used to leak about 0.7 MB.
    QVERIFY(sendBatch());
    const qint64 before = heapInUse();
    for (int i = 0; i < 15; ++i)
        QVERIFY(sendBatch());
    const qint64 growth = heapInUse() - before;

    QVERIFY2(growth < 16 * 1024 * 1024, qPrintable(QString::number(growth)));
    // Every frame is announced, as the empty object of a malformed frame.
    QCOMPARE(received.count(), 16 * 20);
    for (const QList<QVariant> &args : qAsConst(received))
        QVERIFY(args.at(0).toJsonObject().isEmpty());
}

MARKHOST_TEST_MAIN(TestJsonText)
#include "tst_jsontext.moc"
