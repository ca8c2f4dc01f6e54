// The pictures and logos decoded from a message's text, kept by that text:
// a text read again, by another element or in the next reply, gives the
// picture it gave, sharing its pixels, undecoded; what is kept stays
// within its bounds; any thread.
#include "HeapInUse.h"
#include "PictureBytes.h"
#include "TestMain.h"

#include "message/ComMZint.h"
#include "message/ComPictureModule.h"
#include "message/DecodedPictures.h"

#include <QJsonObject>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A 1-bit picture of that size whose pixels follow `seed`: no two seeds
// give the same text.
QImage picture(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int y = 0; y < height; y += 3) {
        for (int x = int(seed % 7); x < width; x += 5 + int(seed % 11))
            image.setPixel(x, y, 1);
    }
    image.setPixel(0, 0, seed & 1);
    return image;
}

QString logoText(const QImage &logo)
{
    return QString::fromLatin1(PictureBytes::encoded(logo, "BMP").toBase64());
}

QJsonObject pictureEntry(const QString &img)
{
    return {{"mtype", 3}, {"img", img}, {"sWidth", 0}, {"sHeight", 0}};
}

// The k-th of a kind of picture text a printer may send anew in every
// reply, no two alike.
enum class Texts { TwoCharacters, SixtyFourCharacters, Pictures32x8 };

QString newText(Texts kind, int k)
{
    switch (kind) {
    case Texts::TwoCharacters:
        return QString(QChar(0x4E00 + k % 20000)) + QChar(0x4E00 + k / 20000 % 20000);
    case Texts::SixtyFourCharacters:
        return QString::number(k).rightJustified(64, QLatin1Char('x'));
    case Texts::Pictures32x8:
        break;
    }
    QImage image(32, 8, QImage::Format_MonoLSB);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    for (int x = 0; x < 32; ++x)
        image.setPixel(x, 0, uint(k >> x) & 1);
    return ComPictureModule::encodeImg(image);
}

// More entries than the cache holds: every entry costs more than 160
// bytes (its nodes, its text and the picture's head), a failed decoding of
// a short text some 200.
constexpr int kMostEntries = int(DecodedPictures::MaxBytes / 160);

} // namespace

Q_DECLARE_METATYPE(Texts)

class TestDecodedPictures : public QObject
{
    Q_OBJECT
private slots:
    void init() { DecodedPictures::clear(); }

    void textReadAgainIsNotDecodedAgain_data();
    void textReadAgainIsNotDecodedAgain();
    void damagedTextStaysRefused();
    void boundedInMemory();
    void smallEntriesCountedAsTheyCost_data();
    void smallEntriesCountedAsTheyCost();
    void textAskedForAgainIsKeptLongest();
    void largeTextsAreNotKept();
    void anyThread();
};

void TestDecodedPictures::textReadAgainIsNotDecodedAgain_data()
{
    QTest::addColumn<bool>("logo");
    QTest::newRow("a picture element's img") << false;
    QTest::newRow("a barcode's logo") << true;
}

// Elements that read the same text share the pixels of one decoding, and
// write the text they would have written of their own; another text is
// decoded of its own.
void TestDecodedPictures::textReadAgainIsNotDecodedAgain()
{
    QFETCH(bool, logo);

    const QImage first = picture(97, 61, 1);
    const QImage second = picture(97, 61, 2);
    // The pixels an element holds, after reading the text of an image.
    const auto read = [logo](QObject *owner, const QImage &image) {
        if (logo) {
            auto *encoder = new ComMZint(owner);
            encoder->fromJson(QJsonObject {{"logo_image", logoText(image)}});
            return encoder->logoImage();
        }
        auto *element = new ComPictureModule(owner);
        element->fromJson(pictureEntry(ComPictureModule::encodeImg(image)));
        return element->sourceImage();
    };
    QObject owner;
    const QImage a = read(&owner, first);
    const QImage b = read(&owner, first);
    const QImage c = read(&owner, second);
    QVERIFY(!a.isNull() && !c.isNull());
    QCOMPARE(a.cacheKey(), b.cacheKey());
    QVERIFY(a.cacheKey() != c.cacheKey());
    QCOMPARE(b, a);
    QVERIFY(c != a);
    QCOMPARE(DecodedPictures::keptCount(), 2);

    // Written as an element of its own writes it.
    if (!logo) {
        ComPictureModule own;
        own.fromJson(pictureEntry(ComPictureModule::encodeImg(first)));
        ComPictureModule shared;
        shared.fromJson(pictureEntry(ComPictureModule::encodeImg(first)));
        QCOMPARE(shared.toJson(true), own.toJson(true));
        QCOMPARE(shared.toJson(true).value("img").toString(), ComPictureModule::encodeImg(first));
    }
}

// A text that does not decode fails again, and the element keeps the
// picture it had, as at the first reading.
void TestDecodedPictures::damagedTextStaysRefused()
{
    const QString damaged = QStringLiteral("Zlib64:AAAA!!!!");
    for (int reading = 0; reading < 2; ++reading) {
        ComPictureModule element;
        element.fromJson(pictureEntry(ComPictureModule::encodeImg(picture(5, 4, 3))));
        const QImage before = element.sourceImage();
        element.fromJson(pictureEntry(damaged));
        QCOMPARE(element.sourceImage(), before);
    }
}

// Pictures past the bound let the one used longest ago go first: the bytes
// kept never pass DecodedPictures::MaxBytes, and the newest stay.
void TestDecodedPictures::boundedInMemory()
{
    // Texts of noise, a picture's longest: about 560 KB kept each.
    std::vector<QString> texts;
    qint64 bytes = 0;
    for (quint32 seed = 0; bytes <= 2 * DecodedPictures::MaxBytes; ++seed) {
        QImage image = PictureBytes::noise(QImage::Format_Mono, 1280, 960);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // The first 16 pixels say the seed.
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, 0, (seed >> x) & 1);
        texts.push_back(ComPictureModule::encodeImg(image));
        bytes += 2 * texts.back().size() + image.sizeInBytes();
    }
    std::vector<qint64> keys;
    for (const QString &text : texts) {
        ComPictureModule element;
        element.fromJson(pictureEntry(text));
        keys.push_back(element.sourceImage().cacheKey());
        QVERIFY(DecodedPictures::keptBytes() <= DecodedPictures::MaxBytes);
    }
    QVERIFY(DecodedPictures::keptBytes() > DecodedPictures::MaxBytes / 2);
    // The newest is kept, the first let go.
    ComPictureModule newest;
    newest.fromJson(pictureEntry(texts.back()));
    QCOMPARE(newest.sourceImage().cacheKey(), keys.back());
    ComPictureModule first;
    first.fromJson(pictureEntry(texts.front()));
    QVERIFY(first.sourceImage().cacheKey() != keys.front());
}

void TestDecodedPictures::smallEntriesCountedAsTheyCost_data()
{
    QTest::addColumn<Texts>("kind");
    // Each failed decoding kept as its text; once counted 4 bytes, held
    // 737 MB at 4,194,304 entries.
    QTest::newRow("failed texts of two characters") << Texts::TwoCharacters;
    // Once counted at their text and 32 bytes of pixels, where each image
    // holds a head and a colour table besides.
    QTest::newRow("pictures of 32 x 8 dots") << Texts::Pictures32x8;
}

// Texts never seen before, decoded as a reply's picture elements decode
// theirs, until the cache is full and then some: what the cache counts is
// what the process holds for it (its own nodes, the texts and the images,
// each block as the allocator holds it), so that a cache full of small
// entries holds no more than its bound.
void TestDecodedPictures::smallEntriesCountedAsTheyCost()
{
    QFETCH(Texts, kind);

    const auto decode = [](const QString &text) {
        DecodedPictures::Decoded result;
        result.ok = ComPictureModule::decodeImg(text, result.image);
        if (result.ok)
            result.written = ComPictureModule::encodeImg(result.image);
        return result;
    };
    const auto read = [kind, &decode](int k) {
        // Read from a reply's JSON text, as the element reads it.
        const QJsonObject entry = pictureEntry(newText(kind, k));
        DecodedPictures::decoded(DecodedPictures::Kind::Picture, entry.value("img").toString(), decode);
    };
    read(kMostEntries);
    DecodedPictures::clear();
    const qint64 before = heapInUse();
    int k = 0;
    for (int kept = -1; k < kMostEntries && DecodedPictures::keptCount() > kept; ++k) {
        kept = DecodedPictures::keptCount();
        read(k);
    }
    QVERIFY2(k < kMostEntries, "not full");
    // Full: new texts let older ones go.
    for (const int last = k + 1000; k < last; ++k)
        read(k);
    const qint64 held = heapInUse() - before;
    const qint64 counted = DecodedPictures::keptBytes();
    const QByteArray figures = QByteArray::number(DecodedPictures::keptCount()) + " kept of "
        + QByteArray::number(k) + ", " + QByteArray::number(counted) + " bytes counted, "
        + QByteArray::number(held) + " held";
    QVERIFY2(DecodedPictures::keptCount() < k - 1000, figures);
    QVERIFY2(counted <= DecodedPictures::MaxBytes, figures);
    QVERIFY2(counted > DecodedPictures::MaxBytes - 4096, figures);
    // Held as counted, give or take what the allocator keeps at hand (a
    // megabyte), and not counted at twice what it holds.
    QVERIFY2(held <= counted + (1 << 20), figures);
    QVERIFY2(counted <= 2 * held, figures);
}

// The entry let go is the one asked for longest ago, not the one made
// first: a text asked for again is the latest.
void TestDecodedPictures::textAskedForAgainIsKeptLongest()
{
    // Entries of some 64 KB: a few hundred fill the cache.
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    int calls = 0;
    const auto decode = [&calls, &picture](const QString &) {
        ++calls;
        DecodedPictures::Decoded result;
        result.ok = true;
        result.image = picture.copy();
        return result;
    };
    const auto ask = [&decode](DecodedPictures::Kind kind, int k) {
        DecodedPictures::decoded(kind, newText(Texts::SixtyFourCharacters, k), decode);
    };
    const DecodedPictures::Kind element = DecodedPictures::Kind::Picture;
    // Filled: one more text no longer adds an entry.
    int made = 0;
    for (int kept = -1; made < 1000 && DecodedPictures::keptCount() > kept;) {
        kept = DecodedPictures::keptCount();
        ask(element, made++);
    }
    QVERIFY2(made > 200 && made < 1000, QByteArray::number(made));
    QCOMPARE(calls, made);
    const int middle = made / 2;
    ask(element, middle);
    QCOMPARE(calls, made);
    // As many new texts as were made before the middle one, and some: the
    // texts made before it, and those made just after it, are let go.
    const int fill = made;
    for (int k = 0; k < middle + 10; ++k)
        ask(element, made++);
    QCOMPARE(calls, made);
    ask(element, fill - 5);
    ask(element, middle);
    QCOMPARE(calls, made);
    ask(element, middle + 1);
    ask(element, 0);
    QCOMPARE(calls, made + 2);
    // The same text as a logo is an entry of its own.
    ask(DecodedPictures::Kind::Logo, middle);
    QCOMPARE(calls, made + 3);
}

// A text and its picture larger than DecodedPictures::MaxEntryBytes (a
// logo of the largest size: 2.9 MB of text, 1.4 MB of pixels) is decoded
// for its element and not kept.
void TestDecodedPictures::largeTextsAreNotKept()
{
    QImage logo(600, 600, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    const QString text = logoText(logo);
    QVERIFY(2 * text.size() > DecodedPictures::MaxEntryBytes);
    ComMZint a;
    a.fromJson(QJsonObject {{"logo_image", text}});
    ComMZint b;
    b.fromJson(QJsonObject {{"logo_image", text}});
    QCOMPARE(a.logoImage().size(), QSize(600, 600));
    QCOMPARE(b.logoImage(), a.logoImage());
    QVERIFY(b.logoImage().cacheKey() != a.logoImage().cacheKey());
    QCOMPARE(DecodedPictures::keptCount(), 0);
    QCOMPARE(DecodedPictures::keptBytes(), qint64(0));
}

// The window and the render service's drawing thread read pictures at the
// same time: each gets its picture whole.
void TestDecodedPictures::anyThread()
{
    std::vector<QString> texts;
    std::vector<QImage> expected;
    for (quint32 seed = 0; seed < 8; ++seed) {
        expected.push_back(picture(200, 100, seed));
        texts.push_back(ComPictureModule::encodeImg(expected.back()));
    }
    std::atomic<int> wrong {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&texts, &expected, &wrong, t] {
            for (int round = 0; round < 50; ++round) {
                const size_t i = size_t(round + t) % texts.size();
                ComPictureModule element;
                element.fromJson(pictureEntry(texts[i]));
                if (element.sourceImage().convertToFormat(QImage::Format_Mono) != expected[i])
                    ++wrong;
                if (round % 17 == 0)
                    DecodedPictures::clear();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

MARKHOST_TEST_MAIN(TestDecodedPictures)
#include "tst_decodedpictures.moc"
