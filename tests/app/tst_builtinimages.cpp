// The built-in pictures: each one the program names is compiled in, loads at
// its size and in the format its name says, and the faces can be told apart
// (pressed darker, disabled grey, the start button's two states).
#include "TestMain.h"

#include "Screenshots.h"

#include <QDirIterator>
#include <QFile>
#include <QPainter>

namespace {

// The resource folder all picture paths are relative to; nothingElseIsCompiledIn() builds full
// paths by plain concatenation, so the trailing slash is needed.
const QString kSet = QStringLiteral(":/icon/image_Default/");

// One built-in picture: its path under kSet, which also names the data row and so must be unique,
// and the pixel size it must load at.
struct Picture
{
    const char *path;
    QSize size;
};

// The pictures the pages name, at the sizes they are laid out for.
const Picture kPictures[] = {
    {"button/publicButton_Press.bmp", {114, 54}},
    {"button/publicButton_Release.bmp", {114, 54}},
    {"button/publicButton_Disable.bmp", {114, 54}},
    {"button/publicButton_Visible_.bmp", {114, 54}},
    {"button/homeButton_Press.bmp", {128, 54}},
    {"button/homeButton_Release.bmp", {128, 54}},
    {"button/homeButton_Disabel.bmp", {128, 54}},
    {"button/sizeofHomeButton_Press.bmp", {128, 54}},
    {"button/sizeofHomeButton_Release.bmp", {128, 54}},
    {"button/sizeofHomeButton_Release1.bmp", {128, 54}},
    {"button/sizeofHomeButton_Release2.bmp", {128, 54}},
    {"button/packButton_Press.bmp", {128, 30}},
    {"button/packButton_Release.bmp", {128, 30}},
    {"button/barCodeButton_Press.bmp", {96, 41}},
    {"button/barCodeButton_Release.bmp", {96, 41}},
    {"button/chLongButton_Press.bmp", {91, 31}},
    {"button/chLongButton_Realease.bmp", {91, 31}},
    {"button/chShortButton_Press.bmp", {80, 35}},
    {"button/chShortButton_Release.bmp", {80, 35}},
    {"button/chShortButton_Disable.bmp", {80, 35}},
    {"button/leftShiftButton_Press.bmp", {48, 54}},
    {"button/leftShiftButton_Release.bmp", {48, 54}},
    {"button/leftShiftButton_Disable.bmp", {48, 54}},
    {"button/rightShiftButton_Press.bmp", {48, 54}},
    {"button/rightShiftButton_Release.bmp", {48, 54}},
    {"button/rightShiftButton_Disable.bmp", {48, 54}},
    {"button/loginButton_Press.bmp", {96, 41}},
    {"button/loginButton_Release.bmp", {96, 41}},
    {"info.png", {64, 64}},
    {"crit.png", {64, 64}},
    {"quest.png", {64, 64}},
    {"warn.png", {64, 64}},
    {"Lock.png", {64, 64}},
    {"Unlock.png", {64, 64}},
    {"plus-sign.bmp", {30, 30}},
    {"plus-sign-pressed.bmp", {30, 30}},
    {"plus-sign-disabled.bmp", {30, 30}},
    {"minus-sign.bmp", {30, 30}},
    {"minus-sign-pressed.bmp", {30, 30}},
    {"minus-sign-disabled.bmp", {30, 30}},
    {"Internet/ClientConnected.bmp", {25, 45}},
    {"Internet/ClientDisconnected.bmp", {25, 45}},
    {"statu/tick.bmp", {25, 45}},
};

// Converting to ARGB32 makes pixel() give full ARGB values whatever the file's own format, so the
// alpha and channel checks below read every picture the same way.
QImage load(const QString &path)
{
    return QImage(kSet + path).convertToFormat(QImage::Format_ARGB32);
}

// The average of qGray over all pixels, from 0 to 255; an image half black and half white gives
// 127.5.
double meanGrey(const QImage &image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return sum / (image.width() * image.height());
}

// The per-channel average, truncated to whole values.
QColor meanColour(const QImage &image)
{
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    const double n = image.width() * image.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The largest difference between the colour channels of any pixel: 0 for
// pure greys.
int largestTint(const QImage &image)
{
    int tint = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel of (200, 180, 190) has a tint of 200 - 180 = 20.
            tint = qMax(tint, qMax(qMax(qRed(p), qGreen(p)), qBlue(p)) - qMin(qMin(qRed(p), qGreen(p)), qBlue(p)));
        }
    }
    return tint;
}

// Walks a's size, so b must be at least as large; whole ARGB values are compared, alpha included.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

} // namespace

class TestBuiltInImages : public QObject
{
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
    void nothingElseIsCompiledIn();
    void pressedFacesAreDarker_data();
    void pressedFacesAreDarker();
    void disabledFacesAreGrey_data();
    void disabledFacesAreGrey();
    void startButtonStatesDiffer();
    void lockStatesDiffer();
    void contactSheet();
};

void TestBuiltInImages::loads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const Picture &picture : kPictures)
        QTest::newRow(picture.path) << QString::fromLatin1(picture.path) << picture.size;
}

void TestBuiltInImages::loads()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    // Loaded without conversion, to check the size the file itself holds.
    const QImage image(kSet + path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);

    // Written in the format the name says, not only named so.
    QFile file(kSet + path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Four bytes cover the PNG signature; a BMP is told by its first two bytes only.
    const QByteArray head = file.read(4);
    // Every entry not ending in .png is a .bmp, so the else branch covers all of them.
    if (path.endsWith(QLatin1String(".png")))
        QCOMPARE(head, QByteArray("\x89PNG"));
    else
        QCOMPARE(head.left(2), QByteArray("BM"));
}

void TestBuiltInImages::nothingElseIsCompiledIn()
{
    QStringList expected;
    for (const Picture &picture : kPictures)
        expected.append(kSet + QString::fromLatin1(picture.path));
    QStringList found;
    // Walks the whole resource tree under kSet; the iterator yields full ":/..." paths, the same
    // form as the expected list, and both lists are sorted so order plays no part. An extra or a
    // missing file fails.
    QDirIterator it(kSet, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestBuiltInImages::pressedFacesAreDarker_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("released");
    const char *pairs[][2] = {
        {"button/publicButton_Press.bmp", "button/publicButton_Release.bmp"},
        {"button/homeButton_Press.bmp", "button/homeButton_Release.bmp"},
        {"button/sizeofHomeButton_Press.bmp", "button/sizeofHomeButton_Release.bmp"},
        {"button/sizeofHomeButton_Press.bmp", "button/sizeofHomeButton_Release1.bmp"},
        {"button/sizeofHomeButton_Press.bmp", "button/sizeofHomeButton_Release2.bmp"},
        {"button/packButton_Press.bmp", "button/packButton_Release.bmp"},
        {"button/barCodeButton_Press.bmp", "button/barCodeButton_Release.bmp"},
        {"button/chLongButton_Press.bmp", "button/chLongButton_Realease.bmp"},
        {"button/chShortButton_Press.bmp", "button/chShortButton_Release.bmp"},
        {"button/leftShiftButton_Press.bmp", "button/leftShiftButton_Release.bmp"},
        {"button/rightShiftButton_Press.bmp", "button/rightShiftButton_Release.bmp"},
        {"button/loginButton_Press.bmp", "button/loginButton_Release.bmp"},
        {"plus-sign-pressed.bmp", "plus-sign.bmp"},
        {"minus-sign-pressed.bmp", "minus-sign.bmp"},
    };
    // Rows are named by the released face because the sizeofHomeButton pressed face appears in
    // three pairs, which would repeat row names.
    for (const auto &pair : pairs)
        QTest::newRow(pair[1]) << QString::fromLatin1(pair[0]) << QString::fromLatin1(pair[1]);
}

void TestBuiltInImages::pressedFacesAreDarker()
{
    QFETCH(QString, pressed);
    QFETCH(QString, released);
    const double dark = meanGrey(load(pressed));
    const double light = meanGrey(load(released));
    // The buttons paint white text while pressed and black text otherwise.
    QVERIFY2(dark < 128, qPrintable(QString::number(dark)));
    // The gap between 128 and 170 means the two faces cannot both sit near the middle grey.
    QVERIFY2(light > 170, qPrintable(QString::number(light)));
}

void TestBuiltInImages::disabledFacesAreGrey_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"button/publicButton_Disable.bmp", "button/homeButton_Disabel.bmp",
                             "button/chShortButton_Disable.bmp", "button/leftShiftButton_Disable.bmp",
                             "button/rightShiftButton_Disable.bmp", "plus-sign-disabled.bmp",
                             "minus-sign-disabled.bmp"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestBuiltInImages::disabledFacesAreGrey()
{
    QFETCH(QString, path);
    const QImage image = load(path);
    // Exactly 0 means every pixel has equal red, green and blue.
    QCOMPARE(largestTint(image), 0);
    // Light enough for the grey disabled text to stay readable on it.
    QVERIFY(meanGrey(image) > 190);
}

void TestBuiltInImages::startButtonStatesDiffer()
{
    // Not printing: green, ready to start; printing: red, ready to stop.
    const QColor idle = meanColour(load("button/sizeofHomeButton_Release1.bmp"));
    const QColor printing = meanColour(load("button/sizeofHomeButton_Release2.bmp"));
    // A 40-level margin keeps a merely warm or cool grey from counting as green or red.
    QVERIFY2(idle.green() > idle.red() + 40, qPrintable(idle.name()));
    QVERIFY2(printing.red() > printing.green() + 40, qPrintable(printing.name()));
    // The plain face, which also stands for the disabled start button, is neither.
    QCOMPARE(largestTint(load("button/sizeofHomeButton_Release.bmp").copy(4, 4, 120, 46)) < 40, true);
}

void TestBuiltInImages::lockStatesDiffer()
{
    const QImage locked = load("Lock.png");
    const QImage unlocked = load("Unlock.png");
    // Both pictures are 64 x 64, so more than 4096 / 8 = 512 pixels must differ.
    QVERIFY(differingPixels(locked, unlocked) > locked.width() * locked.height() / 8);
    // Alpha survives only because load() converts to ARGB32.
    QCOMPARE(qAlpha(locked.pixel(0, 0)), 0); // drawn on a transparent ground
}

void TestBuiltInImages::contactSheet()
{
    // Every picture at twice its size with its name under it, on the pages' grey.
    const int columns = 4;
    const QSize cell(280, 160);
    const int count = int(std::size(kPictures));
    // Rows round up: the 43 pictures give (43 + 3) / 4 = 11 rows, so the sheet is 1120 x 1760.
    QImage sheet(cell.width() * columns, cell.height() * ((count + columns - 1) / columns),
                 QImage::Format_RGB32);
    sheet.fill(QColor(204, 204, 204));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
        const QPoint origin((i % columns) * cell.width(), (i / columns) * cell.height());
        const QImage image(kSet + QString::fromLatin1(kPictures[i].path));
        const QSize shown = image.size() * 2;
        // The picture is centred across the cell 8 pixels from its top and scaled into the doubled
        // rectangle; the widest, 128 x 54, becomes 256 x 108 and fits the 280-pixel cell above the
        // name.
        painter.drawImage(QRect(origin + QPoint((cell.width() - shown.width()) / 2, 8), shown), image);
        // The name sits in a 20-pixel band 24 pixels above the cell's bottom.
        painter.drawText(QRect(origin + QPoint(0, cell.height() - 24), QSize(cell.width(), 20)),
                         Qt::AlignCenter, QString::fromLatin1(kPictures[i].path));
    }
    // Ending the painter finishes all drawing on the sheet before it is saved.
    painter.end();
    QVERIFY(saveScreenshot(sheet, QStringLiteral("builtin-images")));
}

MARKHOST_TEST_MAIN(TestBuiltInImages)
#include "tst_builtinimages.moc"
