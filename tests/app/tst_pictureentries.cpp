// A picture file reads as the same dots wherever it enters the program: as
// a picture element's picture, a barcode's logo, the start logo, the window
// icon, and the logo imported from a stick and shown at the next start.
// A 16-bit RGB picture with a key colour, which the image library's decoder
// draws squeezed into three quarters of its width, reads as the same
// picture without its key at every one of them.
#include "PictureBytes.h"
#include "TestMain.h"

#include "app/StartUp.h"
#include "message/ComMZint.h"
#include "message/ComPictureModule.h"
#include "service/LogoImport.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QPixmap>

namespace {

using namespace PictureBytes;

// What each entry point made of one picture file; null images where it
// refused the file.
struct Entries
{
    QImage element;        // a picture element's one-bit picture
    QString elementImg;    // and the "img" it writes
    QImage logo;           // a barcode's logo
    QString logoImage;     // and the "logo_image" it writes
    QImage startLogo;      // the start logo
    QImage windowIcon;     // the window icon's first image
    QImage importedLogo;   // the logo imported, as the next start shows it
    QByteArray importedAs; // the bytes the import wrote
};

// Each entry point reads the file `name` holding bytes, in its own folder.
Entries readEverywhere(TestWorkDir &wd, const QString &name, const QByteArray &bytes)
{
    Entries read;
    if (!wd.writeFile(name + QStringLiteral("/picture"), bytes)
        || !wd.writeFile(name + QStringLiteral("/stick/logo"), bytes))
        return read;
    const QString path = wd.filePath(name + QStringLiteral("/picture"));

    ComPictureModule element;
    if (element.load(path)) {
        read.element = element.sourceImage();
        read.elementImg = element.toJson(true).value(QLatin1String("img")).toString();
    }
    ComMZint barcode;
    if (barcode.setQrlogo_file(path)) {
        read.logo = barcode.logoImage();
        read.logoImage = barcode.toJson(true).value(QLatin1String("logo_image")).toString();
    }
    StartUp::readPicture(path, &read.startLogo);
    const QIcon icon = StartUp::windowIcon(path);
    if (!icon.availableSizes().isEmpty())
        read.windowIcon = icon.pixmap(icon.availableSizes().first()).toImage();

    const QString target = wd.filePath(name + QStringLiteral("/startLogo.png"));
    if (importLogo(wd.filePath(name + QStringLiteral("/stick")), target) == LogoImportResult::Imported) {
        StartUp::readPicture(target, &read.importedLogo);
        QFile imported(target);
        if (imported.open(QIODevice::ReadOnly))
            read.importedAs = imported.readAll();
    }
    return read;
}

} // namespace

class TestPictureEntries : public QObject
{
    Q_OBJECT
private slots:
    void sameDotsEverywhere_data();
    void sameDotsEverywhere();
};

void TestPictureEntries::sameDotsEverywhere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("sameAs"); // a file each entry point must read to the same dots
    QTest::addColumn<bool>("element");      // whether a picture element and a logo take its format

    QFile keyed(qEnvironmentVariable("MARKHOST_TEST_DATA") + "/pictures/rgb16-key-colour.png");
    QVERIFY(keyed.open(QIODevice::ReadOnly));
    const QByteArray rgb16Keyed = keyed.readAll();
    const QByteArray rgb16 = withoutChunks(rgb16Keyed, "tRNS");
    QVERIFY(rgb16.size() < rgb16Keyed.size());
    QTest::newRow("16-bit RGB with a key colour") << rgb16Keyed << rgb16 << true;
    // Each half of each row in its own colour, the key the left half's.
    const QByteArray halves = sixteenBitPng(2, 40, 12, true);
    QTest::newRow("16-bit RGB of two halves, the left one's colour the key")
        << halves << withoutChunks(halves, "tRNS") << true;
    QTest::newRow("icon holding a 16-bit RGB PNG with a key colour")
        << iconFile({rgb16Keyed}, {128}) << iconFile({rgb16}, {128}) << false;
}

void TestPictureEntries::sameDotsEverywhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, sameAs);
    QFETCH(bool, element);

    TestWorkDir wd;
    const Entries read = readEverywhere(wd, QStringLiteral("read"), bytes);
    const Entries expected = readEverywhere(wd, QStringLiteral("expected"), sameAs);

    // What the decoder reads the file as it is stored: the entry points
    // below must not be a null against a null.
    QCOMPARE(expected.element.isNull(), !element);
    QCOMPARE(expected.logo.isNull(), !element);
    QVERIFY(!expected.startLogo.isNull());
    QVERIFY(!expected.windowIcon.isNull());
    QVERIFY(!expected.importedLogo.isNull());

    QCOMPARE(read.element, expected.element);
    QCOMPARE(read.elementImg, expected.elementImg);
    QCOMPARE(read.logo, expected.logo);
    QCOMPARE(read.logoImage, expected.logoImage);
    QCOMPARE(read.startLogo, expected.startLogo);
    QCOMPARE(read.windowIcon, expected.windowIcon);
    QCOMPARE(read.importedLogo, expected.importedLogo);
    // The import copies the file as it is, key colour and all.
    QCOMPARE(read.importedAs, bytes);
}

MARKHOST_TEST_MAIN(TestPictureEntries)
#include "tst_pictureentries.moc"
