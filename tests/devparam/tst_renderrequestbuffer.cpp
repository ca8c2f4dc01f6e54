// Cutting a render client's byte stream into requests: requests split over
// reads, joined in one read, with lengths that disagree with their text, and
// the largest request.
#include "TestMain.h"

#include "devparam/RenderRequestBuffer.h"

namespace {

// Header and text: bytes 0-1 unexamined, id, length (the text's own unless
// given), text.
QByteArray request(quint8 id, const QByteArray &text, int length = -1)
{
    const int l = length < 0 ? text.size() : length;
    QByteArray out("\x1B\x00", 2);
    out.append(static_cast<char>(id));
    out.append(static_cast<char>(l >> 8));
    out.append(static_cast<char>(l & 0xFF));
    return out + text;
}

const QByteArray kText = R"({"mtype":0,"text":"A"})";
const QByteArray kOther = R"({"mtype":8})";

// "id:text" for each request, in order.
QStringList described(const QList<RenderRequestBuffer::Request> &requests)
{
    QStringList out;
    for (const RenderRequestBuffer::Request &r : requests)
        out << QString::number(r.id) + QLatin1Char(':') + QString::fromLatin1(r.json);
    return out;
}

} // namespace

class TestRenderRequestBuffer : public QObject
{
    Q_OBJECT
private slots:
    void chunks_data();
    void chunks();
    void missingFollowsTheRequest();
    void largestRequest();
    void readingOnlyWhatIsMissingHoldsOneRequest();
};

void TestRenderRequestBuffer::chunks_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");  // as the reads bring them
    QTest::addColumn<QStringList>("requests");      // "id:text", in order
    QTest::addColumn<int>("held");                  // bytes kept afterwards

    const QByteArray whole = request(7, kText);
    const QString a = QStringLiteral("7:") + QString::fromLatin1(kText);
    QTest::newRow("whole") << QList<QByteArray>{whole} << QStringList{a} << 0;
    QTest::newRow("split inside the length") << QList<QByteArray>{whole.left(4), whole.mid(4)} << QStringList{a}
                                             << 0;
    QTest::newRow("split inside the text") << QList<QByteArray>{whole.left(12), whole.mid(12)} << QStringList{a}
                                           << 0;
    QList<QByteArray> bytes;
    for (char c : whole)
        bytes << QByteArray(1, c);
    QTest::newRow("byte by byte") << bytes << QStringList{a} << 0;
    QTest::newRow("two in one read") << QList<QByteArray>{whole + request(9, kOther)}
                                     << QStringList{a, QStringLiteral("9:") + QString::fromLatin1(kOther)} << 0;
    QTest::newRow("one and a half")
        << QList<QByteArray>{whole + request(9, kOther).left(3)} << QStringList{a} << 3;
    // The length asks for more than was sent: the request waits for it.
    QTest::newRow("length too large") << QList<QByteArray>{request(7, kText, kText.size() + 4)} << QStringList{}
                                      << 5 + kText.size();
    QTest::newRow("length too large, completed")
        << QList<QByteArray>{request(7, kText, kText.size() + 4), "    "}
        << QStringList{a + QStringLiteral("    ")} << 0;
    // The length cuts the text short: the rest starts the next request.
    QTest::newRow("length too short")
        << QList<QByteArray>{request(7, kText, 10)} << QStringList{QStringLiteral("7:{\"mtype\":0")}
        << kText.size() - 10;
    QTest::newRow("length 0 then a request")
        << QList<QByteArray>{request(3, QByteArray()) + request(9, kOther)}
        << QStringList{QStringLiteral("3:"), QStringLiteral("9:") + QString::fromLatin1(kOther)} << 0;
    QTest::newRow("ids and lengths of 255")
        << QList<QByteArray>{request(255, QByteArray(255, 'x'))}
        << QStringList{QStringLiteral("255:") + QString(255, QLatin1Char('x'))} << 0;
    QTest::newRow("header only") << QList<QByteArray>{request(1, kText).left(5)} << QStringList{} << 5;
}

void TestRenderRequestBuffer::chunks()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, requests);
    QFETCH(int, held);

    RenderRequestBuffer buffer;
    QList<RenderRequestBuffer::Request> got;
    for (const QByteArray &chunk : chunks)
        got += buffer.append(chunk);
    QCOMPARE(described(got), requests);
    QCOMPARE(buffer.size(), held);
}

void TestRenderRequestBuffer::missingFollowsTheRequest()
{
    RenderRequestBuffer buffer;
    QCOMPARE(buffer.missing(), 5);
    const QByteArray whole = request(7, kText);
    QVERIFY(buffer.append(whole.left(3)).isEmpty());
    QCOMPARE(buffer.missing(), 2);
    QVERIFY(buffer.append(whole.mid(3, 2)).isEmpty());
    QCOMPARE(buffer.missing(), kText.size());
    QVERIFY(buffer.append(whole.mid(5, 4)).isEmpty());
    QCOMPARE(buffer.missing(), kText.size() - 4);
    QCOMPARE(buffer.append(whole.mid(9)).size(), 1);
    QCOMPARE(buffer.missing(), 5);

    // A length of 0 is a whole request as soon as its header is in.
    QCOMPARE(buffer.append(request(1, QByteArray()).left(4)).size(), 0);
    QCOMPARE(buffer.missing(), 1);
    QCOMPARE(buffer.append(QByteArray(1, '\0')).size(), 1);
    QCOMPARE(buffer.missing(), 5);

    buffer.append(whole.left(8));
    buffer.clear();
    QCOMPARE(buffer.size(), 0);
    QCOMPARE(buffer.missing(), 5);
}

void TestRenderRequestBuffer::largestRequest()
{
    QByteArray text = kText;
    text.append(QByteArray(RenderRequestBuffer::MaxTextSize - text.size(), ' '));
    const QByteArray whole = request(42, text);
    QCOMPARE(whole.size(), RenderRequestBuffer::MaxRequestSize);
    QCOMPARE(whole.size(), 5 + 65535);

    RenderRequestBuffer buffer;
    QVERIFY(buffer.append(whole.left(5)).isEmpty());
    QCOMPARE(buffer.missing(), 65535);
    const QList<RenderRequestBuffer::Request> got = buffer.append(whole.mid(5));
    QCOMPARE(got.size(), 1);
    QCOMPARE(int(got.first().id), 42);
    QCOMPARE(got.first().json, text);
}

// A reader that takes only missing() bytes at a time never holds more than
// one request, however many the stream carries.
void TestRenderRequestBuffer::readingOnlyWhatIsMissingHoldsOneRequest()
{
    QByteArray stream;
    for (int i = 0; i < 20; ++i)
        stream += request(quint8(i), i % 3 ? kText : QByteArray(300, ' '));
    RenderRequestBuffer buffer;
    int taken = 0;
    int served = 0;
    while (taken < stream.size()) {
        const QByteArray bytes = stream.mid(taken, buffer.missing());
        taken += bytes.size();
        const QList<RenderRequestBuffer::Request> got = buffer.append(bytes);
        QVERIFY(got.size() <= 1);
        QVERIFY(buffer.size() < 5 + 300);
        for (const RenderRequestBuffer::Request &r : got)
            QCOMPARE(int(r.id), served++);
    }
    QCOMPARE(served, 20);
    QCOMPARE(buffer.size(), 0);
}

MARKHOST_TEST_MAIN(TestRenderRequestBuffer)
#include "tst_renderrequestbuffer.moc"
