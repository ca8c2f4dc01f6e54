// The file-transfer connection apart from any socket: the bytes of the send
// header and of the fetch request, the reading of the printer's replies
// however the socket cuts them, and the pacing of a send (one chunk per
// written-notification, one next file per finished file).
#include "TestMain.h"

#include "files/FetchReplyReader.h"
#include "files/FileSendPacing.h"
#include "files/FileTransferProtocol.h"

#include <QBuffer>
#include <QFile>

// Lets the Start enum be a data column: QTest::addColumn and QFETCH keep column values in a
// QVariant, which needs the type registered as a metatype.
Q_DECLARE_METATYPE(FileSendPacing::Start)

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces that group the
// fields here add no bytes: "1B02 00000005 05" gives seven bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Bytes as a test reads them: printable ASCII as it is, anything else <XX>.
QString shown(const QByteArray &bytes)
{
    QString out;
    for (const char c : bytes) {
        // Bytes of 0x80 and up fail this test whether char is signed or not, so every non-ASCII
        // byte prints as two upper-case hex digits, e.g. 0x1B as <1B>.
        if (c >= 0x20 && c < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("<%1>").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    // Tests compare these strings rather than raw bytes, so a failing QCOMPARE prints escape bytes
    // and lengths as readable text.
    return out;
}

// What one block brought, as one line.
QString shown(const FetchReplyReader::Block &block)
{
    QStringList parts;
    if (block.header)
        parts << QStringLiteral("header %1 %2").arg(block.name).arg(block.size);
    if (!block.content.isEmpty())
        parts << QStringLiteral("content ") + shown(block.content);
    if (block.complete)
        parts << QStringLiteral("complete");
    if (block.overrun)
        parts << QStringLiteral("overrun");
    if (!block.dropped.isEmpty())
        parts << QStringLiteral("dropped ") + shown(block.dropped);
    // "-" marks a block that gave nothing yet, as when it held only part of a header.
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

// A reply header for the name, then the given bytes.
QByteArray reply(const QByteArray &name, quint32 size, const QByteArray &after = QByteArray())
{
    // Layout: 1B 02, the size as four big-endian bytes, one byte for the name's length, then the
    // name. For "a.csv", size 3 and "xyz" that is 7 + 5 + 3 = 15 bytes, with the length byte at
    // index 6 and the name at 7 to 11.
    QByteArray out = hex("1B02");
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(quint8(size >> shift)));
    // The length is cut to one byte, so this helper is only given names of up to 255 bytes.
    out.append(char(quint8(name.size())));
    return out + name + after;
}

// A name of exactly `bytes` bytes of UTF-8 with the extension: three-byte
// characters, then ASCII to make up the rest.
QString nameOfBytes(int bytes, const QString &extension)
{
    // Worked example: 255 bytes with ".csv" leaves body 251, giving 83 characters of three bytes
    // (249) plus 2 'n' plus 4 = 255. With 256 the body is 252: 84 characters, no 'n'.
    const int body = bytes - extension.toUtf8().size();
    return QString(body / 3, QChar(0x5B57)) + QString(body % 3, QLatin1Char('n')) + extension;
}

} // namespace

class TestFileTransfer : public QObject
{
    Q_OBJECT
private slots:
    void sendHeader_data();
    void sendHeader();
    void fetchRequest_data();
    void fetchRequest();

    void replyReader_data();
    void replyReader();
    void largestSizeCountsUp();
    void resetForgetsAHalfHeader();

    void chunkMaximum_data();
    void chunkMaximum();
    void chunksWhole_data();
    void chunksWhole();
    void pacing_data();
    void pacing();
    void refusedBeforeOpening_data();
    void refusedBeforeOpening();
};

void TestFileTransfer::sendHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("header"); // empty: refused

    // Both names go under "dir/" so the rows also check that the folder is left out before the
    // name is measured.
    const QString name255 = nameOfBytes(255, ".csv");
    const QString name256 = nameOfBytes(256, ".csv");
    QTest::newRow("path without a slash travels whole")
        << "a.csv" << qint64(5) << hex("1B02 00000005 05") + "a.csv";
    QTest::newRow("folders do not travel") << "/home/user/dir/a.csv" << qint64(0x01020304)
                                           << hex("1B02 01020304 05") + "a.csv";
    // Two three-byte characters plus ".csv" make 10 bytes (0x0A); the size 300 is 0x0000012C.
    QTest::newRow("UTF-8 length") << "dir/数据.csv" << qint64(300) << hex("1B02 0000012C 0A") + QByteArray("数据.csv");
    QTest::newRow("empty file") << "e.txt" << qint64(0) << hex("1B02 00000000 05") + "e.txt";
    // The size field holds four bytes, so 4294967295 (FFFFFFFF) is the largest size accepted and
    // 4294967296 is refused with an empty result.
    QTest::newRow("largest size") << "big.csv" << qint64(4294967295LL) << hex("1B02 FFFFFFFF 07") + "big.csv";
    QTest::newRow("4 GiB refused") << "big.csv" << qint64(4294967296LL) << QByteArray();
    QTest::newRow("negative size refused") << "a.csv" << qint64(-1) << QByteArray();
    QTest::newRow("name of 255 bytes") << "dir/" + name255 << qint64(1)
                                       << hex("1B02 00000001 FF") + name255.toUtf8();
    QTest::newRow("name of 256 bytes refused") << "dir/" + name256 << qint64(1) << QByteArray();
}

void TestFileTransfer::sendHeader()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFETCH(QByteArray, header);

    // An empty expected header means the call must return an empty array for a refused path or
    // size.
    QCOMPARE(shown(FileTransferProtocol::sendHeader(path, size)), shown(header));
}

void TestFileTransfer::fetchRequest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("request"); // empty: refused

    QTest::newRow("plain name") << "daily.csv" << hex("1B06 09") + "daily.csv";
    QTest::newRow("part after the last slash") << "dir/a.csv" << hex("1B06 05") + "a.csv";
    QTest::newRow("UTF-8 length") << "数据.csv" << hex("1B06 0A") + QByteArray("数据.csv");
    // A 255-byte name fills the length byte with FF; one byte more is refused.
    QTest::newRow("name of 255 bytes") << nameOfBytes(255, ".ttf") << hex("1B06 FF") + nameOfBytes(255, ".ttf").toUtf8();
    QTest::newRow("name of 256 bytes refused") << nameOfBytes(256, ".ttf") << QByteArray();
}

void TestFileTransfer::fetchRequest()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, request);

    QCOMPARE(shown(FileTransferProtocol::fetchRequest(name)), shown(request));
}

void TestFileTransfer::replyReader_data()
{
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<QStringList>("taken"); // one line per block

    // Split points in the rows below count into this 15-byte reply: left(1) keeps only 0x1B,
    // left(6) stops before the length byte, and left(9) ends two bytes into the name.
    const QByteArray whole = reply("a.csv", 3, "xyz");
    QTest::newRow("whole reply in one block")
        << QList<QByteArray> {whole} << QStringList {"header a.csv 3, content xyz, complete"};
    QTest::newRow("split after the 0x1B")
        << QList<QByteArray> {whole.left(1), whole.mid(1)} << QStringList {"-", "header a.csv 3, content xyz, complete"};
    QTest::newRow("split before N")
        << QList<QByteArray> {whole.left(6), whole.mid(6)} << QStringList {"-", "header a.csv 3, content xyz, complete"};
    QTest::newRow("split inside the name")
        << QList<QByteArray> {whole.left(9), whole.mid(9, 3), whole.mid(12)}
        << QStringList {"-", "header a.csv 3", "content xyz, complete"};
    QTest::newRow("content in three blocks")
        << QList<QByteArray> {reply("a.csv", 6, "ab"), "cd", "ef"}
        << QStringList {"header a.csv 6, content ab", "content cd", "content ef, complete"};
    // The reply needs 4 bytes: "ab" and then "cd" complete it. The second block's remaining bytes
    // are dropped whole, even though they form a valid reply header.
    QTest::newRow("surplus after the content dropped")
        << QList<QByteArray> {reply("a.csv", 4, "ab"), "cd" + reply("b.csv", 1, "z")}
        << QStringList {"header a.csv 4, content ab",
                        "content cd, complete, overrun, dropped <1B><02><00><00><00><01><05>b.csvz"};
    QTest::newRow("surplus in the block of the header")
        << QList<QByteArray> {reply("a.csv", 2, "abc")}
        << QStringList {"header a.csv 2, content ab, complete, overrun, dropped c"};
    // Not known to be more: the next block may hold a new reply.
    QTest::newRow("content ending with its block")
        << QList<QByteArray> {reply("a.csv", 2, "ab"), "c"}
        << QStringList {"header a.csv 2, content ab, complete", "dropped c"};
    // Junk at the start of a block loses the whole block, including a well-formed reply later in
    // it; the next block, starting with 1B 02, is read normally.
    QTest::newRow("a block not starting a reply is dropped whole")
        << QList<QByteArray> {"junk" + reply("a.csv", 1, "z"), whole}
        << QStringList {"dropped junk<1B><02><00><00><00><01><05>a.csvz", "header a.csv 3, content xyz, complete"};
    QTest::newRow("a block ending in 0x1B is dropped whole")
        << QList<QByteArray> {hex("41421B"), hex("02"), whole}
        << QStringList {"dropped AB<1B>", "dropped <02>", "header a.csv 3, content xyz, complete"};
    // A block of just 0x1B is held and reports nothing. When the next block does not continue with
    // 02, the held byte is dropped along with that block.
    QTest::newRow("a lone 0x1B that begins no reply")
        << QList<QByteArray> {hex("1B"), hex("0641"), whole}
        << QStringList {"-", "dropped <1B><06>A", "header a.csv 3, content xyz, complete"};
    // A size of 0 completes at the header, so any bytes after the name in that block count as
    // overrun.
    QTest::newRow("size 0 completes with its header")
        << QList<QByteArray> {reply("e.txt", 0, "left"), whole}
        << QStringList {"header e.txt 0, complete, overrun, dropped left", "header a.csv 3, content xyz, complete"};
    // The length byte says 8, so all eight name bytes are consumed and "q" is still content, but
    // the name shows only what comes before the zero byte.
    QTest::newRow("name cut at a zero byte")
        << QList<QByteArray> {reply(QByteArray("a.csv\0zz", 8), 1, "q")}
        << QStringList {"header a.csv 1, content q, complete"};
    QTest::newRow("UTF-8 name") << QList<QByteArray> {reply("数据.csv", 2, "ok")}
                                << QStringList {"header 数据.csv 2, content ok, complete"};
    // Once the header has been read, the next 4 bytes are content, even when they start with 1B
    // 02.
    QTest::newRow("while receiving, 1B 02 is content")
        << QList<QByteArray> {reply("a.csv", 4), hex("1B02") + "ab"}
        << QStringList {"header a.csv 4", "content <1B><02>ab, complete"};
}

void TestFileTransfer::replyReader()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(QStringList, taken);

    FetchReplyReader reader;
    QStringList lines;
    for (const QByteArray &block : blocks)
        lines.append(shown(reader.take(block)));
    QCOMPARE(lines, taken);
    // Every row ends with the reply either complete or dropped, so no row may leave the reader
    // expecting more content.
    QVERIFY(!reader.isReceiving());
}

void TestFileTransfer::largestSizeCountsUp()
{
    FetchReplyReader reader;
    // The largest four-byte size must come out of size() as 4294967295, not as a negative number,
    // and received() counts it up as a qint64.
    const FetchReplyReader::Block first = reader.take(reply("big.csv", 0xFFFFFFFFu, "abc"));
    QVERIFY(first.header);
    QCOMPARE(first.size, 0xFFFFFFFFu);
    QCOMPARE(reader.size(), qint64(4294967295LL));
    QCOMPARE(reader.received(), qint64(3));
    QVERIFY(reader.isReceiving());
    QVERIFY(!first.complete);

    const QByteArray more(65536, 'x');
    const FetchReplyReader::Block next = reader.take(more);
    QCOMPARE(next.content.size(), more.size());
    QVERIFY(!next.complete);
    QCOMPARE(reader.received(), qint64(3 + 65536));
}

void TestFileTransfer::resetForgetsAHalfHeader()
{
    const QByteArray whole = reply("a.csv", 3, "xyz");
    FetchReplyReader reader;
    // Five bytes are only part of the 7-byte fixed header, so nothing is reported. After reset(),
    // the whole reply has to be read from its first byte.
    QCOMPARE(shown(reader.take(whole.left(5))), QStringLiteral("-"));
    reader.reset();
    QCOMPARE(shown(reader.take(whole)), QStringLiteral("header a.csv 3, content xyz, complete"));

    // A reply that needs 10 bytes, after only 2, is still receiving. After reset() the next bytes
    // are no longer content and are dropped.
    QCOMPARE(shown(reader.take(reply("b.csv", 10, "12"))), QStringLiteral("header b.csv 10, content 12"));
    reader.reset();
    QVERIFY(!reader.isReceiving());
    QCOMPARE(shown(reader.take("34")), QStringLiteral("dropped 34"));
}

void TestFileTransfer::chunkMaximum_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("maximum");
    // Each row matches size / 10240 + 1 in integer division: 10239 gives 1, 10240 gives 2, and
    // 4294967295 gives 419430 + 1 = 419431.
    QTest::newRow("0") << qint64(0) << 1;
    QTest::newRow("10239") << qint64(10239) << 1;
    QTest::newRow("10240") << qint64(10240) << 2;
    QTest::newRow("10241") << qint64(10241) << 2;
    QTest::newRow("20480") << qint64(20480) << 3;
    QTest::newRow("20481") << qint64(20481) << 3;
    QTest::newRow("4 GiB - 1") << qint64(4294967295LL) << 419431;
}

void TestFileTransfer::chunkMaximum()
{
    QFETCH(qint64, size);
    QFETCH(int, maximum);
    QCOMPARE(FileSendPacing::chunkMaximum(size), maximum);
}

void TestFileTransfer::chunksWhole_data()
{
    QTest::addColumn<qint64>("bytes"); // of the file, arrived
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("chunks");

    // A file of 25000 bytes: two whole chunks and one of 4520.
    QTest::newRow("none of it") << qint64(0) << qint64(25000) << 0;
    // Before the file is whole the count is bytes / 10240 in integer division, so 10239 gives 0
    // and 24999 gives 2. At the whole file it rounds up: 25000 gives 3.
    QTest::newRow("a byte short of a chunk") << qint64(10239) << qint64(25000) << 0;
    QTest::newRow("one chunk") << qint64(10240) << qint64(25000) << 1;
    QTest::newRow("a byte past a chunk") << qint64(10241) << qint64(25000) << 1;
    QTest::newRow("two chunks") << qint64(20480) << qint64(25000) << 2;
    QTest::newRow("a byte short of the whole") << qint64(24999) << qint64(25000) << 2;
    QTest::newRow("the whole, its short last chunk too") << qint64(25000) << qint64(25000) << 3;
    // Whole chunks only: the last one once the file is whole.
    QTest::newRow("whole chunks, a byte short") << qint64(20479) << qint64(20480) << 1;
    QTest::newRow("whole chunks, the whole") << qint64(20480) << qint64(20480) << 2;
    QTest::newRow("a byte of a byte") << qint64(1) << qint64(1) << 1;
    QTest::newRow("an empty file") << qint64(0) << qint64(0) << 0;
    QTest::newRow("4 GiB - 1, a byte short") << qint64(4294967294LL) << qint64(4294967295LL) << 419430;
    QTest::newRow("4 GiB - 1, the whole") << qint64(4294967295LL) << qint64(4294967295LL) << 419431;
}

// The bar's count of the chunks that arrived: never past the bytes, and at
// the whole file the count of the chunks written (one short of the maximum
// for whole chunks, as the bar of a file sent whole ends).
void TestFileTransfer::chunksWhole()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, size);
    QFETCH(int, chunks);
    QCOMPARE(FileSendPacing::chunksWhole(bytes, size), chunks);
}

void TestFileTransfer::pacing_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("empty file") << QList<int> {0};
    QTest::newRow("one whole chunk") << QList<int> {10240};
    QTest::newRow("two chunks and a remainder") << QList<int> {20481};
    QTest::newRow("three files") << QList<int> {10241, 0, 3};
}

void TestFileTransfer::pacing()
{
    QFETCH(QList<int>, sizes);

    TestWorkDir wd;
    QStringList paths;
    QByteArray expected;
    for (int i = 0; i < sizes.size(); ++i) {
        // The letter pattern is shifted by the file's index, so the bytes of one file cannot pass
        // for another's.
        QByteArray content(sizes.at(i), '\0');
        for (int b = 0; b < content.size(); ++b)
            content[b] = char('a' + (b + i) % 26);
        const QString name = QStringLiteral("f%1.csv").arg(i);
        QVERIFY(wd.writeFile(name, content));
        paths.append(wd.filePath(name));
        // The printer should see exactly the headers and contents in list order, with nothing
        // between one file and the next.
        expected += FileTransferProtocol::sendHeader(name, content.size()) + content;
    }

    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QFile file;
    QByteArray buffer; // one for every chunk of every file, as the dialog keeps it
    QStringList remaining = paths;
    for (int i = 0; i < sizes.size(); ++i) {
        QString path;
        // startNext takes the first entry of remaining, removes it, hands back its path, opens it
        // into file and writes its header to out.
        QCOMPARE(FileSendPacing::startNext(remaining, file, out, path), FileSendPacing::Start::Started);
        QCOMPARE(path, paths.at(i));
        QCOMPARE(remaining, paths.mid(i + 1));
        int chunks = 0;
        int notifications = 0;
        // The header's notification starts the first chunk, each chunk's the
        // next one, until a notification finds nothing left.
        FileSendPacing::Written step;
        do {
            const qint64 before = out.size();
            step = FileSendPacing::written(file, out, chunks, buffer);
            // No single written-notification may put more than one chunk into the output.
            QVERIFY(out.size() - before <= FileTransferProtocol::kChunkBytes);
            ++notifications;
        } while (step == FileSendPacing::Written::Chunk && notifications < 100);
        QCOMPARE(step, FileSendPacing::Written::FileEnded);
        // Chunks written round up: 20481 bytes give 3, and an empty file gives 0, since its first
        // notification already reports FileEnded.
        QCOMPARE(chunks, (sizes.at(i) + FileTransferProtocol::kChunkBytes - 1) / FileTransferProtocol::kChunkBytes);
        QVERIFY(!file.isOpen());
        // Late notifications of the same writes start nothing.
        const qint64 written = out.size();
        QCOMPARE(FileSendPacing::written(file, out, chunks, buffer), FileSendPacing::Written::Ignored);
        QCOMPARE(FileSendPacing::written(file, out, chunks, buffer), FileSendPacing::Written::Ignored);
        QCOMPARE(out.size(), written);
    }
    QString path;
    // With remaining empty, startNext reports AllSent and adds nothing to out.
    QCOMPARE(FileSendPacing::startNext(remaining, file, out, path), FileSendPacing::Start::AllSent);
    QCOMPARE(shown(out.data()), shown(expected));
}

void TestFileTransfer::refusedBeforeOpening_data()
{
    QTest::addColumn<QString>("name"); // below the working directory
    // A size of -2 is a second code: a folder of that name is made instead of a file.
    QTest::addColumn<qint64>("size");  // -1: no such file
    QTest::addColumn<FileSendPacing::Start>("start");

    QTest::newRow("missing") << "gone.csv" << qint64(-1) << FileSendPacing::Start::CannotOpen;
    QTest::newRow("a folder") << "folder" << qint64(-2) << FileSendPacing::Start::CannotOpen;
    QTest::newRow("name of 256 bytes, no such file")
        << nameOfBytes(256, ".csv") << qint64(-1) << FileSendPacing::Start::NameTooLong;
    QTest::newRow("4 GiB") << "big.csv" << qint64(4294967296LL) << FileSendPacing::Start::TooLarge;
    QTest::newRow("4 GiB - 1") << "big.csv" << qint64(4294967295LL) << FileSendPacing::Start::Started;
}

void TestFileTransfer::refusedBeforeOpening()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(FileSendPacing::Start, start);

    TestWorkDir wd;
    if (size == -2) {
        QVERIFY(wd.mkpath(name));
    } else if (size >= 0) {
        QFile sparse(wd.filePath(name));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // resize() on a newly opened empty file asks for a file of the full size without writing
        // its bytes. Where the file system refuses, the row is skipped rather than failed.
        if (!sparse.resize(size))
            QSKIP("the file system makes no file of that size");
    }
    const QString full = wd.filePath(name);
    // The second path is never created; it checks that a refusal removes only the first entry from
    // the list.
    QStringList paths {full, wd.filePath("next.csv")};
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QFile file;
    QString path;
    QCOMPARE(FileSendPacing::startNext(paths, file, out, path), start);
    // Even a refused start names the path it refused and removes it from the list.
    QCOMPARE(path, full);
    QCOMPARE(paths, QStringList {wd.filePath("next.csv")});
    if (start == FileSendPacing::Start::Started) {
        QVERIFY(file.isOpen());
        // The file at the largest size starts: only its header goes out, with size FFFFFFFF and
        // name length 07.
        QCOMPARE(shown(out.data()), shown(hex("1B02 FFFFFFFF 07") + "big.csv"));
        return;
    }
    QVERIFY(!file.isOpen());
    // A refused file writes nothing at all, not even its header.
    QCOMPARE(out.size(), qint64(0));
}

MARKHOST_TEST_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
