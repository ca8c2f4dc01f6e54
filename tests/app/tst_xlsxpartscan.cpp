// The count over a workbook part as it is unpacked: what it refuses, what
// it must let through for the parser to read, and the same answer however
// the bytes come in chunks.
#include "TestMain.h"
#include "extern_xlsx/XlsxPartScan.h"

#include <QTextCodec>

Q_DECLARE_METATYPE(XlsxPartScan::Part)

namespace {

using Part = XlsxPartScan::Part;

QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

QByteArray utf16(const QByteArray &utf8, const char *codec)
{
    return QTextCodec::codecForName(codec)->fromUnicode(QString::fromUtf8(utf8));
}

// The scan's answer ("" when it passes, else its reason) for xml coming in
// chunks of chunkSize bytes (0: all at once).
QString scanned(Part part, qint64 limit, const QByteArray &xml, int chunkSize)
{
    XlsxPartScan scan(part, QStringLiteral("part"), limit);
    const int step = chunkSize > 0 ? chunkSize : qMax(1, xml.size());
    for (int from = 0; from < xml.size(); from += step) {
        if (!scan.scan(xml.mid(from, step)))
            return scan.errorString();
    }
    return QString();
}

} // namespace

class TestXlsxPartScan : public QObject
{
    Q_OBJECT
private slots:
    void counts_data();
    void counts();
};

void TestXlsxPartScan::counts_data()
{
    QTest::addColumn<Part>("part");
    QTest::addColumn<qint64>("limit"); // the data file's size
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason"); // "" when it passes

    const QString strings = QStringLiteral("The part holds more than a data file may (10 bytes)");
    const QString text = QStringLiteral("The part holds a text longer than a data file may be (10 bytes)");
    const QString tag = QStringLiteral("The part holds a tag longer than a data file may be (10 bytes)");
    const QString deep = QStringLiteral("The part nests elements more than 64 deep");

    // The string table: its strings and their characters, one more for each.
    const QString strings20 = QStringLiteral("The part holds more than a data file may (20 bytes)");
    QTest::newRow("strings at the bound")
        << Part::SharedStrings << qint64(20)
        << QByteArray("<sst><si><t>abcdefghijklmn</t></si><si><t>ef</t></si><si/><si></si></sst>") << QString();
    QTest::newRow("strings one over")
        << Part::SharedStrings << qint64(20)
        << QByteArray("<sst><si><t>abcdefghijklmno</t></si><si><t>ef</t></si><si/><si></si></sst>") << strings20;
    // Eighteen phonetic characters would take it to 21.
    QTest::newRow("phonetic runs left out")
        << Part::SharedStrings << qint64(20)
        << "<sst><si><r><t>ab</t></r><rPh sb=\"0\"><t>" + QByteArray(18, 'x') + "</t></rPh><phoneticPr/></si></sst>"
        << QString();
    // 漢, 字, &amp;, &#x1F600; and the line feed: five; the carriage return
    // goes with the line feed.
    QTest::newRow("a character per sequence or reference")
        << Part::SharedStrings << qint64(6) << QByteArray("<sst><si><t>漢字&amp;&#x1F600;\r\n</t></si></sst>")
        << QString();
    QTest::newRow("one over in sequences") << Part::SharedStrings << qint64(5)
                                           << QByteArray("<sst><si><t>漢字&amp;&#x1F600;\r\n</t></si></sst>")
                                           << QStringLiteral("The part holds more than a data file may (5 bytes)");
    QTest::newRow("prefixed names") << Part::SharedStrings << qint64(20)
                                    << "<x:sst xmlns:x=\"m\"><x:si><x:t>" + QByteArray(20, 'a') + "</x:t></x:si></x:sst>"
                                    << strings20;
    QTest::newRow("CDATA is text") << Part::SharedStrings << qint64(10)
                                   << QByteArray("<sst><si><t><![CDATA[abcde]]>fghij</t></si></sst>") << strings;
    QTest::newRow("text outside a string") << Part::SharedStrings << qint64(10)
                                           << QByteArray("<sst><t>abcdefghij</t><si/></sst>") << QString();

    // A sheet: its values, and the text of those that do not name a shared
    // string. Four values and six characters here.
    const QByteArray cells = "<c><v>123</v></c><c t=\"s\"><v>99999</v></c><c><is><r><t>ab</t></r></is></c>"
                             "<c><f>A1+A9</f><v>1</v></c>";
    QTest::newRow("values and their text") << Part::Worksheet << qint64(10) << cells << QString();
    QTest::newRow("a shared index in a cell of text")
        << Part::Worksheet << qint64(10) << QByteArray(cells).replace("t=\"s\"", "t=\"x\"") << strings;
    QTest::newRow("t='s' in single quotes") << Part::Worksheet << qint64(10)
                                            << QByteArray(cells).replace("t=\"s\"", "t='s'") << QString();
    QTest::newRow("empty values count") << Part::Worksheet << qint64(10) << QByteArray("<c><v/></c>").repeated(11)
                                        << strings;
    // Its value and nine characters pass the sum before the text passes the
    // data file: the sum refuses, whole or byte by byte.
    QTest::newRow("a long value: the bound passed first") << Part::Worksheet << qint64(10)
                                                          << QByteArray("<c><v>0123456789ab</v></c>") << strings;
    QTest::newRow("cells without values do not") << Part::Worksheet << qint64(10)
                                                 << QByteArray("<c s=\"1\"/>").repeated(40) << QString();

    // Any part: one stretch of text, one piece of markup, the nesting.
    QTest::newRow("text longer than a data file") << Part::Other << qint64(10) << QByteArray("<x>abcdefghijk</x>")
                                                  << text;
    QTest::newRow("text joined over a comment") << Part::Other << qint64(10)
                                                << QByteArray("<x>abcdef<!--c-->ghijk</x>") << text;
    QTest::newRow("texts of two elements") << Part::Other << qint64(10)
                                           << QByteArray("<x><a>abcdef</a> <b>ghijk</b></x>") << QString();
    QTest::newRow("tag longer than a data file") << Part::Other << qint64(10) << QByteArray("<x a=\"0123\"/>")
                                                 << tag;
    QTest::newRow("comment longer than a data file") << Part::Other << qint64(10)
                                                     << QByteArray("<x><!-- 12345 --></x>") << tag;
    QTest::newRow("markup inside markup") << Part::Worksheet << qint64(100)
                                          << QByteArray("<?xml version=\"1.0\"?><?pi <v>?>"
                                                        "<!DOCTYPE x [<!ENTITY e \"<v>\"><!ATTLIST x a CDATA '>'>]>"
                                                        "<x a=\"<v>\" b='>'><!-- <v> --><y><![CDATA[<v>]]></y></x>")
                                          << QString();
    QTest::newRow("64 deep") << Part::Other << qint64(100) << nested(64) << QString();
    QTest::newRow("65 deep") << Part::Other << qint64(100) << nested(65) << deep;
    QTest::newRow("64 deep beside each other") << Part::Other << qint64(100) << nested(64).repeated(3) << QString();
    QTest::newRow("empty elements do not nest") << Part::Other << qint64(100)
                                                << QByteArray("<a>") + QByteArray("<b/>").repeated(100) + "</a>"
                                                << QString();

    // UTF-16 parts, with and without a byte-order mark.
    QTest::newRow("UTF-16 little-endian, 65 deep") << Part::Other << qint64(100)
                                                   << utf16(nested(65), "UTF-16LE") << deep;
    QTest::newRow("UTF-16 with a mark, strings one over")
        << Part::SharedStrings << qint64(10)
        << utf16("<sst><si><t>abcdef</t></si><si><t>ef</t></si><si/></sst>", "UTF-16") << strings;
    QTest::newRow("UTF-16 big-endian at the bound")
        << Part::SharedStrings << qint64(10)
        << utf16("<sst><si><t>abcde</t></si><si><t>ef</t></si><si/></sst>", "UTF-16BE") << QString();
}

void TestXlsxPartScan::counts()
{
    QFETCH(Part, part);
    QFETCH(qint64, limit);
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    // Whole, a byte at a time, and in chunks that split everything somewhere.
    for (int chunkSize : {0, 1, 2, 3, 7}) {
        QCOMPARE(scanned(part, limit, xml, chunkSize), reason);
    }
}

MARKHOST_TEST_MAIN(TestXlsxPartScan)
#include "tst_xlsxpartscan.moc"
