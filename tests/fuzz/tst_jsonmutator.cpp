// The fuzz targets' JSON mutator, on documents of the shapes the fuzzer
// hands it: whatever the document and the seed, it returns text within the
// size it was given, without a fault of its own, which the fuzz command
// would otherwise report as a finding in the program.
#include "TestMain.h"

#include "JsonMutator.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cstring>
#include <vector>

namespace {

// The byte mutator stands in for libFuzzer's: it leaves the bytes as they
// are, and counts its calls.
int g_byteCalls = 0;

size_t keepBytes(uint8_t *data, size_t size, size_t maxSize)
{
    Q_UNUSED(data)
    Q_UNUSED(maxSize)
    ++g_byteCalls;
    return size;
}

} // namespace

class TestJsonMutator : public QObject
{
    Q_OBJECT
private slots:
    void mutatesWithinItsSize_data();
    void mutatesWithinItsSize();
    void chainedOnTheSavedInputs_data();
    void chainedOnTheSavedInputs();
};

void TestJsonMutator::mutatesWithinItsSize_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("seeds");

    QTest::newRow("plain object") << QByteArray(R"({"a":1,"b":[1,2,3],"c":{"d":"text"}})") << 1000;
    QTest::newRow("plain array") << QByteArray(R"([1,"two",[3],{"four":4}])") << 1000;
    // The same name twice, the values of different shapes: the parser keeps
    // one member of a name, and the mutator changes only what it kept.
    QTest::newRow("duplicate names, arrays of different lengths")
        << QByteArray(R"({"a":[1],"a":[1,2,3,4,5,6]})") << 1000;
    QTest::newRow("duplicate names, array then object") << QByteArray(R"({"a":[1],"a":{"b":[7,8]}})") << 1000;
    QTest::newRow("duplicate names, object then array") << QByteArray(R"({"a":{"b":1},"a":[[1,2],[3,4]]})") << 1000;
    QTest::newRow("duplicate names, nested") << QByteArray(R"({"m":{"x":[1],"x":[[1],[2],[3]]},"m":[]})") << 1000;
    QTest::newRow("empty object") << QByteArray("{}") << 1000;
    // Values near the largest size: repeated, they stay within it.
    QTest::newRow("long string in an array") << "[\"" + QByteArray(3000, 'x') + "\",1]" << 300;
    QTest::newRow("array of many elements") << "{\"a\":[" + QByteArray("0,").repeated(1500) + "0]}" << 300;
    // As deep as the parser goes.
    QTest::newRow("nested 1024 deep") << QByteArray(1024, '[') + QByteArray(1024, ']') << 40;
    QTest::newRow("no JSON") << QByteArray("\x1B\x02not json") << 1000;
}

// Every seed of a thousand (fewer for the largest documents): no
// crash (the sanitizers see one in the mutator), the new size within the
// largest size, and a document that was JSON still JSON or left to the byte
// mutator.
void TestJsonMutator::mutatesWithinItsSize()
{
    QFETCH(QByteArray, document);
    QFETCH(int, seeds);

    const size_t maxSize = 4096;
    for (unsigned int seed = 0; seed < unsigned(seeds); ++seed) {
        std::vector<uint8_t> data(maxSize, 0);
        std::memcpy(data.data(), document.constData(), size_t(document.size()));
        g_byteCalls = 0;
        const size_t size = JsonMutator::mutate(data.data(), size_t(document.size()), maxSize, seed, &keepBytes);
        QVERIFY2(size <= maxSize, qPrintable(QString::number(seed)));
        if (g_byteCalls == 0) {
            QJsonParseError error {};
            QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data.data()), int(size)), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(QString::number(seed)));
        }
    }
}

void TestJsonMutator::chainedOnTheSavedInputs_data()
{
    QTest::addColumn<QString>("path");
    for (const char *folder : {"reply", "message", "render"}) {
        const QDir dir(QStringLiteral(MARKHOST_FUZZ_DATA) + QLatin1Char('/') + QLatin1String(folder));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            QTest::addRow("%s/%s", folder, qPrintable(name)) << dir.filePath(name);
    }
}

// As the fuzzer uses it: each output mutated again, from every saved input
// of the JSON targets, at their largest size.
void TestJsonMutator::chainedOnTheSavedInputs()
{
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.read(65535);
    const size_t maxSize = 65535;
    std::vector<uint8_t> data(maxSize, 0);
    std::memcpy(data.data(), saved.constData(), size_t(saved.size()));
    size_t size = size_t(saved.size());
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        size = JsonMutator::mutate(data.data(), size, maxSize, seed * 2654435761u, &keepBytes);
        QVERIFY2(size <= maxSize, qPrintable(QString::number(seed)));
    }
}

MARKHOST_TEST_MAIN(TestJsonMutator)
#include "tst_jsonmutator.moc"
