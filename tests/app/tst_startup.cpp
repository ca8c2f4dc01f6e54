// The program's start: the language file, the start logo, the process
// check, and one whole start whose window is closed by the user.
#include "TestMain.h"

#include "app/ProcessCheck.h"
#include "app/RIRWidget.h"
#include "app/StartUp.h"
#include "message/CleanImage.h"
#include "model/JsonText.h"
#include "model/WorkPaths.h"

#include "FakeDiscoveryResponder.h"
#include "FakeLinkServer.h"
#include "FakePrinter.h"
#include "DirtyHeap.h"
#include "EventLogLines.h"
#include "FifoHangGuard.h"
#include "PictureBytes.h"

#include <QBuffer>
#include <QDir>
#include <QIcon>
#include <QtEndian>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSplashScreen>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>

class TestStartUp : public QObject
{
    Q_OBJECT
private slots:
    void translation_data();
    void translation();
    void languageFileOnlyAsARegularFile_data();
    void languageFileOnlyAsARegularFile();
    void qtTranslation_data();
    void qtTranslation();
    void startLogo_data();
    void startLogo();
    void initTestCase();
    void startPictures_data();
    void startPictures();
    void startPicturesReadClean_data();
    void startPicturesReadClean();
    void processCheck_data();
    void processCheck();
    void processCheckRunsNoShell();
    void wholeStartWithoutFilesEndsWhenClosed();
    void wholeStartBuildsTheWindowWhileTheLogoShows();
    void wholeStartWithoutPicturesTooLarge();
    void wholeStartWithoutPicturesOfTooMuchData();
    void wholeStartWithoutPicturesOfOtherFormats();
    void wholeStartWithoutIconsOfTooManyImages();
    void wholeStartWithoutPicturesInTooManyPieces();
};

namespace {

using namespace PictureBytes;

// A one-bit grey PNG announcing width x height whose pixel data holds its
// first row only: a few dozen bytes, which no decoder should be let near.
QByteArray pngBomb(quint32 width, quint32 height)
{
    return png(width, height, 1, 0, QByteArray(1, '\0') + QByteArray(int((width + 7) / 8), '\xff'));
}

// An icon file whose list names the one image of the icon file given count
// times, each entry as that file's own: a list as long as an icon file can
// hold costs its 16 bytes an entry and nothing more.
QByteArray iconListing(const QByteArray &oneImageIcon, int count)
{
    const QByteArray entry = oneImageIcon.mid(6, 16);
    QByteArray head(6, '\0');
    qToLittleEndian<quint16>(1, head.data() + 2);
    qToLittleEndian<quint16>(quint16(count), head.data() + 4);
    QByteArray list;
    list.reserve(16 * count);
    for (int i = 0; i < count; ++i)
        list += entry;
    for (int i = 0; i < count; ++i)
        qToLittleEndian<quint32>(quint32(6 + 16 * count), list.data() + 16 * i + 12);
    return head + list + oneImageIcon.mid(6 + 16);
}

// An icon file as the build draws it: one 64 x 64 bitmap.
QByteArray builtIcon()
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::darkGreen);
    return encoded(icon, "ICO");
}

// An icon file whose head says it lists count images.
QByteArray withListedCount(QByteArray icon, quint16 count)
{
    qToLittleEndian<quint16>(count, icon.data() + 4);
    return icon;
}

// An 8-bit BMP of width x height (a grey palette) whose pixels are run-length
// coded (RLE8) as data says.
QByteArray runLengthBitmap(qint32 width, qint32 height, const QByteArray &data)
{
    // Written into a plain array: written through a QByteArray's data(),
    // GCC's optimiser takes the writes for overflows (-Wstringop-overflow).
    char head[54];
    std::memcpy(head, bitmapHead(width, height).constData(), sizeof head);
    const int pixelsAt = 54 + 256 * 4;
    qToLittleEndian<quint32>(quint32(pixelsAt + data.size()), head + 2);
    qToLittleEndian<quint32>(quint32(pixelsAt), head + 10);
    qToLittleEndian<quint16>(8, head + 28);
    qToLittleEndian<quint32>(1, head + 30); // BI_RLE8
    qToLittleEndian<quint32>(quint32(data.size()), head + 34);
    qToLittleEndian<quint32>(256, head + 46);
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + '\0';
    return QByteArray(head, int(sizeof head)) + palette + data;
}

// The picture as a picture element's file is read: into an image all of
// whose bytes are 0 before the decoder draws.
QImage readClean(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    CleanImage::read(reader, &image);
    return image;
}

} // namespace

Q_DECLARE_METATYPE(StartUp::PictureResult)

void TestStartUp::translation_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QString>("path");
    const QString english = QStringLiteral("./config/Language/English.qm");
    QTest::newRow("built-in Chinese") << QByteArray(R"({"Language": "Chinese_CN"})") << QString();
    QTest::newRow("other letter case") << QByteArray(R"({"Language": "chinese_cn"})")
                                       << QStringLiteral("./config/Language/chinese_cn.qm");
    QTest::newRow("a translation") << QByteArray(R"({"Language": "Deutsch"})")
                                   << QStringLiteral("./config/Language/Deutsch.qm");
    QTest::newRow("number") << QByteArray(R"({"Language": 5})") << english;
    QTest::newRow("array member") << QByteArray(R"({"Language": ["Chinese_CN"]})") << english;
    QTest::newRow("array root") << QByteArray(R"(["Chinese_CN"])") << english;
    QTest::newRow("empty text") << QByteArray(R"({"Language": ""})") << english;
    QTest::newRow("no member") << QByteArray(R"({"language": "Chinese_CN"})") << english;
    QTest::newRow("not JSON") << QByteArray("Chinese_CN") << english;
    QTest::newRow("empty file") << QByteArray("") << english;
    QTest::newRow("no file") << QByteArray() << english;
}

void TestStartUp::translation()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, path);
    TestWorkDir wd;
    if (!file.isNull())
        QVERIFY(wd.writeFile(QStringLiteral("config/Language/Language.json"), file));
    QCOMPARE(StartUp::translatorPath(WorkPaths::current().languageDir), path);
}

void TestStartUp::languageFileOnlyAsARegularFile_data()
{
    QTest::addColumn<NoRegularFile>("kind");
    QTest::addColumn<bool>("large"); // a regular file instead, larger than any JSON file

    // Opened the usual way, a FIFO holds the start until someone writes to
    // it; a device never ends.
    QTest::newRow("a FIFO") << NoRegularFile::Fifo << false;
    QTest::newRow("a link to a device") << NoRegularFile::LinkToDevice << false;
    // A language file that names the built-in Chinese, then spaces past
    // the bound of any JSON file the program reads.
    QTest::newRow("larger than any JSON file") << NoRegularFile::Fifo << true;
}

// A language file that is no regular file, or larger than any JSON file,
// is not read: the start goes on in English.
void TestStartUp::languageFileOnlyAsARegularFile()
{
    QFETCH(NoRegularFile, kind);
    QFETCH(bool, large);
    TestWorkDir wd;
    QVERIFY(wd.mkpath(QStringLiteral("config/Language")));
    const QString path = wd.filePath(QStringLiteral("config/Language/Language.json"));
    std::unique_ptr<FifoHangGuard> guard;
    if (!large) {
        bool made = false;
        guard = putNoRegularFile(kind, path, &made);
        QVERIFY(made);
    } else {
        QVERIFY(wd.writeFile(QStringLiteral("config/Language/Language.json"), R"({"Language": "Chinese_CN"})"));
        QFile file(path);
        QVERIFY(file.resize(MaxJsonFileSize + 1));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(26));
        QVERIFY(file.write(QByteArray(int(MaxJsonFileSize + 1 - 26), ' ')) == MaxJsonFileSize + 1 - 26);
    }
    const QString translation = StartUp::translatorPath(WorkPaths::current().languageDir);
    QVERIFY2(!guard || !guard->releasedAReader(), "the start waited for a writer of the FIFO");
    QCOMPARE(translation, QStringLiteral("./config/Language/English.qm"));
}

void TestStartUp::qtTranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("qtFolder"); // false: a folder without Qt's translations
    QTest::addColumn<bool>("chinese");
    QTest::newRow("Chinese") << QStringLiteral("Chinese_CN") << true << true;
    QTest::newRow("other letter case") << QStringLiteral("chinese_cn") << true << false;
    QTest::newRow("English") << QStringLiteral("English") << true << false;
    QTest::newRow("no translation file") << QStringLiteral("Chinese_CN") << false << false;
}

// A file picker, as the picture panel and the file page open one, speaks
// the program's language once Qt's own translation is installed.
void TestStartUp::qtTranslation()
{
    QFETCH(QString, language);
    QFETCH(bool, qtFolder);
    QFETCH(bool, chinese);
    TestWorkDir wd;
    QTranslator translator;
    QCOMPARE(StartUp::loadQtTranslation(translator, language, qtFolder ? QString() : wd.filePath(QStringLiteral("none"))),
             chinese);
    QCoreApplication::installTranslator(&translator);

    QFileDialog picker(nullptr, QStringLiteral("选择文件"), wd.filePath(QString()));
    picker.setOption(QFileDialog::DontUseNativeDialog);
    picker.show();
    QStringList texts;
    for (QLabel *label : picker.findChildren<QLabel *>())
        texts << label->text();
    for (QPushButton *button : picker.findChildren<QPushButton *>())
        texts << button->text();
    picker.close();
    QCoreApplication::removeTranslator(&translator);

    // Texts with a Chinese character in them.
    const QStringList inChinese = texts.filter(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]")));
    QVERIFY2(texts.contains(QStringLiteral("Look in:")) != chinese, qPrintable(texts.join(QLatin1Char('|'))));
    if (chinese) {
        // The folder line, the name line and the buttons.
        QVERIFY2(inChinese.size() >= 4, qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(inChinese.contains(QStringLiteral("取消")), qPrintable(texts.join(QLatin1Char('|'))));
    } else {
        QVERIFY2(inChinese.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
    }
}

void TestStartUp::startLogo_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("found"); // any of these
    QTest::newRow("no folder") << QStringList() << QStringList({""});
    QTest::newRow("one logo") << QStringList({"logo.ico", "startLogo.png"}) << QStringList({"startLogo.png"});
    QTest::newRow("name after the prefix") << QStringList({"startLogo_2024.bmp"}) << QStringList({"startLogo_2024.bmp"});
    QTest::newRow("two logos") << QStringList({"startLogoA.png", "startLogoB.png"})
                               << QStringList({"startLogoA.png", "startLogoB.png"});
    QTest::newRow("letter case") << QStringList({"StartLogo.png", "startlogo.png"}) << QStringList({""});
    QTest::newRow("folder of that name") << QStringList({"startLogo/inside.png"}) << QStringList({""});
}

void TestStartUp::startLogo()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, found);
    TestWorkDir wd;
    for (const QString &name : files)
        QVERIFY(wd.writeFile("icon/" + name, "picture"));
    const QString path = StartUp::startLogoPath(WorkPaths::current().iconDir);
    const QString name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    QVERIFY2(found.contains(name), qPrintable(name));
    if (files.size() == 2 && !name.isEmpty()) {
        // The first of the folder's own order.
        const QStringList listed = QDir("icon").entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
        QCOMPARE(name, listed.filter(QRegularExpression("^startLogo")).first());
    }
}

void TestStartUp::startPictures_data()
{
    using R = StartUp::PictureResult;
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<R>("result");
    QTest::addColumn<QSize>("size");       // of the first image read

    QImage logo(480, 270, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QTest::newRow("a logo as the build draws it") << encoded(logo, "PNG") << R::Read << QSize(480, 270);
    QTest::newRow("a logo as a bitmap") << encoded(logo, "BMP") << R::Read << QSize(480, 270);
    QTest::newRow("at the limit") << plainPng(1280, 960) << R::Read << QSize(1280, 960);
    QTest::newRow("one row over") << plainPng(1280, 961) << R::TooLarge << QSize();
    // 20000 x 20000 in 76 KB gave a black screen for 45 s and 3.2 GB.
    QTest::newRow("PNG announcing 20000 x 20000") << pngBomb(20000, 20000) << R::TooLarge << QSize();
    QTest::newRow("bitmap announcing 15000 x 15000") << bitmapHead(15000, 15000) << R::TooLarge << QSize();
    QTest::newRow("an icon as the build draws it") << builtIcon() << R::Read << QSize(64, 64);
    // The icon's own list says 256 x 256 for each.
    QTest::newRow("icon holding a PNG of 20000 x 20000") << iconFile({pngBomb(20000, 20000)}) << R::TooLarge
                                                         << QSize();
    QTest::newRow("icon whose second image is too large") << iconFile({plainPng(32, 32), plainPng(2000, 2000)})
                                                          << R::TooLarge << QSize();
    QTest::newRow("icon of two sizes") << iconFile({plainPng(32, 32), plainPng(48, 48)}) << R::Read << QSize(32, 32);
    // An icon is refused by its list before any image is read when it lists
    // more than a window icon needs; 65,535 held the start for a minute.
    const QByteArray oneIcon = builtIcon();
    QTest::newRow("icon listing the most images allowed") << iconListing(oneIcon, PictureFile::MaxIconImages) << R::Read
                                                          << QSize(64, 64);
    QTest::newRow("icon listing one image more") << iconListing(oneIcon, PictureFile::MaxIconImages + 1)
                                                 << R::TooManyImages << QSize();
    QTest::newRow("icon listing 65,535 images") << iconListing(oneIcon, 65535) << R::TooManyImages << QSize();
    QTest::newRow("icon whose list is cut short") << withListedCount(iconFile({plainPng(32, 32)}), 40)
                                                  << R::Unreadable << QSize();
    QTest::newRow("icon listing no image") << withListedCount(iconFile({plainPng(32, 32)}), 0) << R::Unreadable
                                           << QSize();
    // A bitmap in an icon is made the size its list gives; where the list
    // says 0 (256), the size its own head gives, which is judged.
    QTest::newRow("icon whose bitmap says 20000 x 20000") << iconFile({iconBitmap(20000, 20000, 16, 16)}, {16})
                                                          << R::Read << QSize(16, 16);
    QTest::newRow("icon listing 256 x 256 whose bitmap says 20000 x 20000")
        << iconFile({iconBitmap(20000, 20000, 16, 16)}) << R::TooLarge << QSize();
    // A stream inflating past the rows its size needs: the size alone let
    // a 1 x 1 picture of 4 MB inflate 4 GiB for 13 to 16 s.
    const qint64 rowAndSlack = 1 + 3 + PictureFile::PngDataSlack;
    QTest::newRow("PNG 1 x 1 inflating past its row") << inflatingPng(1, 1, rowAndSlack + 1) << R::TooMuchData
                                                      << QSize();
    QTest::newRow("icon holding it") << iconFile({inflatingPng(1, 1, rowAndSlack + 1)}) << R::TooMuchData << QSize();
    // Image data in more chunks than a picture needs, each read on its own:
    // 1.2 million of one byte held the start a third of a second.
    const QByteArray grey = greyPng(32, 32); // IHDR, IDAT, IEND
    QTest::newRow("PNG in the most chunks allowed") << pngInChunks(grey, PictureFile::MaxPngChunks - 2) << R::Read
                                                    << QSize(32, 32);
    QTest::newRow("PNG in one chunk more") << pngInChunks(grey, PictureFile::MaxPngChunks - 1) << R::TooMuchData
                                           << QSize();
    const int half = PictureFile::MaxPngChunks / 2;
    QTest::newRow("icon of PNG streams in one chunk more together")
        << iconFile({pngInChunks(grey, half - 2), pngInChunks(grey, half - 1)}) << R::TooMuchData << QSize();
    // Metadata is left out before decoding, where the decoder inflated each
    // compressed text whole (ten of 7.9 MB in a 78 KB logo took half a
    // second) and read 16 MiB of text for a logo of 200 x 100.
    const QByteArray logoPng = encoded(logo, "PNG");
    const QByteArray texted = withChunksAfterHead(logoPng, zTxtChunk("Comment", 1 << 20));
    QTest::newRow("PNG carrying compressed text") << texted << R::Read << QSize(480, 270);
    const QByteArray text = pngChunk("tEXt", "Comment" + QByteArray(1, '\0')
                                                 + QByteArray(int(PictureFile::MaxBytes) - logoPng.size() - 20, 'x'));
    QTest::newRow("PNG padded to 16 MiB by a text chunk") << withChunksAfterHead(logoPng, text) << R::Read
                                                           << QSize(480, 270);
    QTest::newRow("icon holding a PNG carrying compressed text")
        << iconFile({withChunksAfterHead(plainPng(32, 32), zTxtChunk("Comment", 1 << 20)), plainPng(48, 48)})
        << R::Read << QSize(32, 32);
    // Only the raster formats the program writes, told by the content.
    const QByteArray svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="270"><circle r="3"/></svg>)");
    QTest::newRow("SVG") << svg << R::WrongFormat << QSize();
    QTest::newRow("SVG over the bytes allowed") << svg + QByteArray(int(PictureFile::MaxBytes) + 1 - svg.size(), ' ')
                                                << R::TooManyBytes << QSize();
    QTest::newRow("JPEG") << encoded(logo, "JPG") << R::WrongFormat << QSize();
    QByteArray cursor = builtIcon();
    cursor[2] = 2;
    QTest::newRow("cursor") << cursor << R::WrongFormat << QSize();
    QTest::newRow("not a picture") << QByteArray("picture") << R::WrongFormat << QSize();
    QTest::newRow("empty file") << QByteArray("") << R::WrongFormat << QSize();
    QTest::newRow("no file") << QByteArray() << R::Unreadable << QSize();
}

// The start logo and the window icon come from outside: a picture larger
// than a picture element may be is refused by the size its file announces.
void TestStartUp::startPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(StartUp::PictureResult, result);
    QFETCH(QSize, size);
    TestWorkDir wd;
    const QString path = wd.filePath(QStringLiteral("icon/picture"));
    if (!bytes.isNull())
        QVERIFY(wd.writeFile(QStringLiteral("icon/picture"), bytes));

    QImage image(8, 8, QImage::Format_RGB32);
    QCOMPARE(StartUp::readPicture(path, &image), result);
    QCOMPARE(image.size(), size.isValid() ? size : QSize(0, 0));
    QCOMPARE(image.isNull(), !size.isValid());
    // The decoder was handed no text chunk: it would be the image's text.
    QVERIFY(!image.textKeys().contains(QStringLiteral("Comment")));

    const QIcon icon = StartUp::windowIcon(path);
    QCOMPARE(icon.isNull(), result != StartUp::PictureResult::Read);
    if (!icon.isNull())
        QVERIFY(icon.availableSizes().contains(size));
}

void TestStartUp::initTestCase()
{
    // Bytes nobody writes read as 0xa5 (or 0xbe under the sanitizers).
    dirtyHeap();
}

void TestStartUp::startPicturesReadClean_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("picture"); // the picture file whose image it shows

    // The decoder would draw a 16-bit RGB picture with a key colour into
    // the first three quarters of each row: it is read without its key.
    const QByteArray rgb = sixteenBitPng(2, 8, 4, true);
    const QByteArray unkeyed = withoutChunks(rgb, "tRNS");
    QTest::newRow("16-bit RGB with a transparent colour") << rgb << unkeyed;
    const QByteArray grey = sixteenBitPng(0, 8, 4, true);
    QTest::newRow("16-bit grey with a transparent grey") << grey << grey;
    QTest::newRow("icon holding a 16-bit RGB PNG with a transparent colour") << iconFile({rgb}, {8}) << unkeyed;
    // The stream is read apart from the icon as far as the file goes.
    QByteArray longer = iconFile({rgb}, {8});
    longer.replace(6 + 8, 4, QByteArray(4, '\xff'));
    QTest::newRow("icon listing its 16-bit PNG as 4 GiB long") << longer << unkeyed;
    // Rows a bitmap cut short, or its run-length code, never reaches.
    QImage bitmap(8, 4, QImage::Format_RGB32);
    bitmap.fill(qRgb(64, 64, 64));
    const QByteArray whole = encoded(bitmap, "BMP");
    const QByteArray cut = whole.left(whole.size() - 3 * 8 * 3);
    QTest::newRow("24-bit bitmap cut after its first row") << cut << cut;
    // The bottom row in grey 128, then a move two rows up, and the end.
    const QByteArray moved = runLengthBitmap(8, 4, QByteArray::fromHex("0880" "0000" "00020002" "0001"));
    QTest::newRow("run-length bitmap moving past rows") << moved << moved;
    const QByteArray ended = runLengthBitmap(8, 4, QByteArray::fromHex("0880" "0000"));
    QTest::newRow("run-length bitmap ending after a row") << ended << ended;
}

// The start logo and the window icon are read as a picture element's file
// is read: what the decoder skips is the same at every start (zero bytes),
// not what the heap held.
void TestStartUp::startPicturesReadClean()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, picture);
    TestWorkDir wd;
    QVERIFY(wd.writeFile(QStringLiteral("icon/picture"), bytes));
    const QString path = wd.filePath(QStringLiteral("icon/picture"));
    const QImage expected = readClean(picture);
    QVERIFY(!expected.isNull());

    QImage logo;
    QCOMPARE(StartUp::readPicture(path, &logo), StartUp::PictureResult::Read);
    QCOMPARE(logo, expected);
    const QIcon icon = StartUp::windowIcon(path);
    QCOMPARE(icon.availableSizes(), QList<QSize>({expected.size()}));
    QCOMPARE(icon.pixmap(expected.size()).toImage(), QPixmap::fromImage(expected).toImage());
}

void TestStartUp::processCheck_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("running");
    const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    QTest::newRow("this test") << self << 1;
    QTest::newRow("as started") << QCoreApplication::arguments().first().toUtf8() << 1;
    // The name must end where a word of the line ends.
    QTest::newRow("a prefix") << self.left(self.size() - 2) << 0;
    QTest::newRow("no such process") << QByteArray("markhost-no-such-process") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
}

void TestStartUp::processCheck()
{
    QFETCH(QByteArray, name);
    QFETCH(int, running);
    QCOMPARE(isProcessRunning(name.constData()), running);
}

void TestStartUp::processCheckRunsNoShell()
{
    TestWorkDir wd;
    for (const char *name : {"x; touch x", "x && touch x", "$(touch x)", "`touch x`", "x | touch x"})
        QCOMPARE(isProcessRunning(name), 0);
    QVERIFY(!QFileInfo::exists(wd.filePath(QStringLiteral("x"))));
    QCOMPARE(isProcessRunning(nullptr), 0);
}

namespace {

// Notes, in the order they come, the start logo's first paint, the first
// event the main window receives (it is being built) and the window's
// showing, with the milliseconds since the logo showed; and the turns of
// the event loop from the logo's showing to the window's first event (a
// timer of no interval fires once a turn).
class StartWatch : public QObject
{
public:
    StartWatch()
    {
        m_turns.setInterval(0);
        connect(&m_turns, &QTimer::timeout, this, [this] { ++turnsBeforeBuilding; });
    }

    QStringList seen;
    qint64 windowShownMs = -1;
    int turnsBeforeBuilding = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (qobject_cast<QSplashScreen *>(watched)) {
            if (event->type() == QEvent::Show && !m_sinceLogo.isValid()) {
                m_sinceLogo.start();
                m_turns.start();
            }
            if (event->type() == QEvent::Paint)
                note(QStringLiteral("logo painted"));
        } else if (qobject_cast<RIRWidget *>(watched)) {
            note(QStringLiteral("window building"));
            m_turns.stop();
            if (event->type() == QEvent::Show && windowShownMs < 0)
                windowShownMs = sinceLogo();
        }
        return false;
    }

private:
    qint64 sinceLogo() const { return m_sinceLogo.isValid() ? m_sinceLogo.elapsed() : 0; }

    QTimer m_turns;

    void note(const QString &what)
    {
        if (!seen.contains(what))
            seen << what;
    }

    QElapsedTimer m_sinceLogo;
};

// What one whole start showed once its event loop ran with the window up.
struct WholeStart
{
    QString printerError; // the fake printer did not start
    int result = -1;
    QStringList shown; // the visible top-level windows, by class
    bool iconNull = false;
};

// Runs the whole start, its link aimed at a fake printer on loopback. Once
// the event loop runs with the window up it notes what is on show, then
// closes the window as the user does. Start-up processes events before
// (while the start logo shows and while it waits for the window to be on
// screen), so the check comes back until the loop runs. A watch, when
// given, sees every event of the start.
WholeStart runWholeStart(StartWatch *watch = nullptr)
{
    WholeStart start;
    FakePrinter printer;
    if (!printer.start()) {
        start.printerError = printer.errorString();
        return start;
    }
    CommUI::Config link;
    link.discoveryAddress = QHostAddress(QHostAddress::LocalHost);
    link.discoveryPort = printer.discovery()->port();
    link.linkPort = printer.link()->port();

    std::function<void()> closeWindow = [&] {
        RIRWidget *window = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *w = qobject_cast<RIRWidget *>(top); w && w->isVisible())
                window = w;
        }
        if (!window || QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(0, closeWindow);
            return;
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                start.shown << QString::fromLatin1(top->metaObject()->className());
        }
        start.iconNull = QApplication::windowIcon().pixmap(32).isNull();
        window->close();
    };
    QTimer::singleShot(0, closeWindow);
    if (watch)
        qApp->installEventFilter(watch);
    start.result = StartUp::run(*qApp, link);
    if (watch)
        qApp->removeEventFilter(watch);
    return start;
}

// Runs the whole start where the start logo (icon/logoName) and the window
// icon written are both to be refused, with these verdicts: no logo shows,
// the window comes without an icon, and the event log says which file was
// refused and why, one line each.
void startWithoutLogoOrIcon(const QString &logoName, StartUp::PictureResult logoRefusal,
                            StartUp::PictureResult iconRefusal)
{
    QVERIFY(QDir().mkpath(QStringLiteral("config")));
    StartWatch watch;
    const WholeStart start = runWholeStart(&watch);
    QVERIFY2(start.printerError.isEmpty(), qPrintable(start.printerError));
    QCOMPARE(start.result, 0);
    QVERIFY2(!watch.seen.contains(QStringLiteral("logo painted")), qPrintable(watch.seen.join(", ")));
    QCOMPARE(start.shown, QStringList({"RIRWidget"}));
    QVERIFY(start.iconNull);
    const QStringList refusals = eventLogLines().filter(QStringLiteral("Start picture"));
    const QStringList expected = {
        "Start picture icon/logo.ico not shown: " + PictureFile::verdictText(iconRefusal),
        "Start picture icon/" + logoName + " not shown: " + PictureFile::verdictText(logoRefusal),
    };
    QCOMPARE(refusals.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(refusals.at(i).endsWith(expected.at(i)), qPrintable(refusals.at(i)));
}

} // namespace

void TestStartUp::wholeStartWithoutFilesEndsWhenClosed()
{
    TestWorkDir wd;
    const WholeStart start = runWholeStart();
    QVERIFY2(start.printerError.isEmpty(), qPrintable(start.printerError));
    QCOMPARE(start.result, 0);
    // No "icon/" and no "config/": no start logo and no window icon.
    QCOMPARE(start.shown, QStringList({"RIRWidget"}));
    QVERIFY(start.iconNull);
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    QCOMPARE(QApplication::font().pixelSize(), 18);
    // The window went when the loop ended.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<RIRWidget *>(top));
}

void TestStartUp::wholeStartBuildsTheWindowWhileTheLogoShows()
{
    TestWorkDir wd;
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(QDir().mkpath(QStringLiteral("icon")));
    QVERIFY(logo.save(QStringLiteral("icon/startLogo.png")));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"), builtIcon()));

    StartWatch watch;
    const WholeStart start = runWholeStart(&watch);
    QVERIFY2(start.printerError.isEmpty(), qPrintable(start.printerError));
    QCOMPARE(start.result, 0);

    // The logo is on screen before the window is built; the building starts
    // without waiting out the logo's second (a few turns of the event loop
    // put the logo on screen; the wait turns the loop thousands of times),
    // and the window shows once that second is over. How long the operator
    // waits past it is measured by bench_startup.
    QCOMPARE(watch.seen.mid(0, 2), QStringList({"logo painted", "window building"}));
    QVERIFY2(watch.turnsBeforeBuilding < 100, qPrintable(QString::number(watch.turnsBeforeBuilding)));
    QVERIFY2(watch.windowShownMs >= 1000, qPrintable(QString::number(watch.windowShownMs)));
    // The logo is gone once the window is up; the icon stays.
    QCOMPARE(start.shown, QStringList({"RIRWidget"}));
    QVERIFY(!start.iconNull);
}

// A start logo or window icon larger than a picture element may be is
// refused before it is decoded: the start goes on without it.
void TestStartUp::wholeStartWithoutPicturesTooLarge()
{
    TestWorkDir wd;
    // 2000 x 2000: a little over three times the limit, cheap to decode for
    // a start that does not refuse it.
    QVERIFY(wd.writeFile(QStringLiteral("icon/startLogo.png"), plainPng(2000, 2000)));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"), iconFile({plainPng(32, 32), plainPng(2000, 2000)})));

    startWithoutLogoOrIcon(QStringLiteral("startLogo.png"), StartUp::PictureResult::TooLarge,
                           StartUp::PictureResult::TooLarge);
}

// A start logo or window icon whose PNG stream inflates past the rows its
// size needs is refused before it is decoded, on its own and inside an
// icon.
void TestStartUp::wholeStartWithoutPicturesOfTooMuchData()
{
    TestWorkDir wd;
    const QByteArray inflating = inflatingPng(1, 1, 1 + 3 + PictureFile::PngDataSlack + 1);
    QVERIFY(wd.writeFile(QStringLiteral("icon/startLogo.png"), inflating));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"), iconFile({plainPng(32, 32), inflating})));

    startWithoutLogoOrIcon(QStringLiteral("startLogo.png"), StartUp::PictureResult::TooMuchData,
                           StartUp::PictureResult::TooMuchData);
}

// A start logo that is no raster picture of the program's own formats (an
// SVG named as a PNG) is refused by its content, and one over the bytes
// any picture of the largest size needs by its size on disk.
void TestStartUp::wholeStartWithoutPicturesOfOtherFormats()
{
    TestWorkDir wd;
    const QByteArray svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="270"><circle r="3"/></svg>)");
    QVERIFY(wd.writeFile(QStringLiteral("icon/startLogo.png"), svg));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"), svg));
    // Sparse: one byte over the bound costs no disk.
    QVERIFY(QFile::resize(wd.filePath(QStringLiteral("icon/logo.ico")), PictureFile::MaxBytes + 1));

    startWithoutLogoOrIcon(QStringLiteral("startLogo.png"), StartUp::PictureResult::WrongFormat,
                           StartUp::PictureResult::TooManyBytes);
}

// An icon file listing 65,535 images, as the window icon and as the start
// logo, is refused by its list: the start goes on without either.
void TestStartUp::wholeStartWithoutIconsOfTooManyImages()
{
    TestWorkDir wd;
    const QByteArray icon = iconListing(builtIcon(), 65535);
    QVERIFY(wd.writeFile(QStringLiteral("icon/startLogo.ico"), icon));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"), icon));

    startWithoutLogoOrIcon(QStringLiteral("startLogo.ico"), StartUp::PictureResult::TooManyImages,
                           StartUp::PictureResult::TooManyImages);
}

// A start logo or window icon whose image data comes in more chunks than a
// picture may have is refused before it is decoded, on its own and as the
// streams of an icon together.
void TestStartUp::wholeStartWithoutPicturesInTooManyPieces()
{
    TestWorkDir wd;
    const QByteArray grey = greyPng(32, 32); // IHDR, IDAT, IEND
    const int half = PictureFile::MaxPngChunks / 2;
    QVERIFY(wd.writeFile(QStringLiteral("icon/startLogo.png"), pngInChunks(grey, PictureFile::MaxPngChunks - 1)));
    QVERIFY(wd.writeFile(QStringLiteral("icon/logo.ico"),
                         iconFile({pngInChunks(grey, half - 2), pngInChunks(grey, half - 1)})));

    startWithoutLogoOrIcon(QStringLiteral("startLogo.png"), StartUp::PictureResult::TooMuchData,
                           StartUp::PictureResult::TooMuchData);
}

MARKHOST_TEST_MAIN(TestStartUp)
#include "tst_startup.moc"
