// The image button: its faces and size, its painted text, long presses on a
// clock the test sets, and keys that do nothing.
#include "TestMain.h"

#include "FixedClock.h"
#include "Screenshots.h"
#include "widgets/IconPushButton.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace {

// Resource paths of the default faces every new IconPushButton is compared against.
const QString kButtons = QStringLiteral(":/icon/image_Default/button/");
const QString kPress = kButtons + "publicButton_Press.bmp";
const QString kRelease = kButtons + "publicButton_Release.bmp";
const QString kDisable = kButtons + "publicButton_Disable.bmp";

using ClockedButton = FixedClock<IconPushButton>;

// Compares channel by channel and ignores alpha. For example, (100,100,100) and (104,96,100) are
// near with tolerance 4, but (105,100,100) is not.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Whether the button shows the picture, judged where no text goes: a strip
// along the left and the right end.
bool shows(QWidget *button, const QString &picture)
{
    // Grabbing paints the widget off-screen, so this works without showing the button.
    const QImage shot = button->grab().toImage();
    const QImage face(picture);
    // A face of another size can never match, so the size check ends the comparison early.
    if (shot.size() != face.size())
        return false;
    // Samples every fifth row, stopping 4 pixels short of each edge. For a 54-pixel face that is y
    // = 4, 9, …, 49, ten rows at two columns, giving 20 samples.
    for (int y = 4; y < face.height() - 4; y += 5) {
        for (const int x : {6, face.width() - 7}) {
            if (!near(shot.pixelColor(x, y), face.pixelColor(x, y), 4))
                return false;
        }
    }
    return true;
}

// Each near() result adds 0 or 1, giving the number of pixels within tolerance of the colour.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour, tolerance);
    }
    return count;
}

// The bands of rows that hold pixels of the colour: one per line of text.
int textLines(const QImage &image, const QColor &colour)
{
    // Counts the rows where ink starts after a blank row. Inked rows 10–20 and 25–35 give 2, but
    // two lines with no blank row between them count as 1.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = near(image.pixelColor(x, y), colour, 40);
        lines += inked && !inLine;
        inLine = inked;
    }
    return lines;
}

// A button and a field to take the focus, in an active window.
struct Window
{
    // Owns both children through parenting, so they are deleted with the window.
    QWidget window;
    ClockedButton *button;
    QLineEdit *other;

    Window()
        : button(new ClockedButton)
        , other(new QLineEdit(&window))
    {
        // setParent hides a widget in Qt, so show() must follow it.
        button->setParent(&window);
        button->move(10, 10);
        button->show();
        other->setGeometry(10, 80, 100, 30);
        window.resize(200, 120);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // Focus tests must call this first, because focus changes are only delivered in an active
    // window.
    bool ready() { return QTest::qWaitForWindowActive(&window, kPatienceMs); }
};

} // namespace

class TestIconPushButton : public QObject
{
    Q_OBJECT
private slots:
    void newButton();
    void longPress_data();
    void longPress();
    void pressedFace();
    void clickOnPress();
    void disabled();
    void disabledPictureNotReadAtEachPaint();
    void scaledPicture_data();
    void scaledPicture();
    void picturesApplyOnlyWhenShown();
    void unreadablePicture();
    void keysDoNothing();
    void focusOut();
};

void TestIconPushButton::newButton()
{
    Window w;
    IconPushButton *button = w.button;
    QCOMPARE(button->size(), QSize(114, 54));
    QVERIFY(shows(button, kRelease));
    QCOMPARE(button->text(), QStringLiteral("new\nbutton"));
    // The caption lives in IconPushButton's own text, while QPushButton's text stays empty so that
    // the base class paints none.
    QCOMPARE(button->QPushButton::text(), QString()); // the button paints its own text
    const QImage shot = button->grab().toImage();
    // The default text has a line break, so two separate bands of black rows are expected.
    QCOMPARE(textLines(shot, Qt::black), 2);
    QVERIFY(saveScreenshot(shot, QStringLiteral("iconpushbutton-new")));
}

void TestIconPushButton::longPress_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("longPressed");

    QTest::newRow("999 ms") << 999 << true << false;
    QTest::newRow("1000 ms") << 1000 << true << true;
    QTest::newRow("a minute") << 60000 << true << true;
    // Long press only starts the timer; the length of the click counts anyway.
    QTest::newRow("999 ms, long press off") << 999 << false << false;
    QTest::newRow("1000 ms, long press off") << 1000 << false << true;
}

void TestIconPushButton::longPress()
{
    QFETCH(int, heldMs);
    QFETCH(bool, enabled);
    QFETCH(bool, longPressed);

    // FixedClock lets the test set the time the button reads, so the hold length is exact and
    // takes no real waiting.
    ClockedButton button;
    button.setLongPressEnabled(enabled);
    QList<bool> seenInSlot;
    // Records the long-press flag from inside the clicked handler, so the flag must be set before
    // clicked is emitted. A one-element list also proves exactly one click.
    connect(&button, &QPushButton::clicked, &button, [&] { seenInSlot << button.isLongPressed(); });

    button.clock = at(2024, 5, 17, 8, 30, 0);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    // Only the clock moves between press and release. The result hangs on the 1000 ms boundary:
    // 999 ms is not a long press, 1000 ms is.
    button.clock = button.clock.addMSecs(heldMs);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));

    QCOMPARE(seenInSlot, QList<bool> {longPressed});
    QCOMPARE(button.isLongPressed(), longPressed);
}

void TestIconPushButton::pressedFace()
{
    ClockedButton button;
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(shows(&button, kPress));
    const QImage pressed = button.grab().toImage();
    // The pressed face paints its text white, so the check counts white bands rather than black.
    QCOMPARE(textLines(pressed, Qt::white), 2);
    QVERIFY(saveScreenshot(pressed, QStringLiteral("iconpushbutton-pressed")));

    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(shows(&button, kRelease));
    QCOMPARE(textLines(button.grab().toImage(), Qt::black), 2);
}

void TestIconPushButton::clickOnPress()
{
    ClockedButton button;
    // With this set, clicked fires on press and the face goes straight back to the release
    // picture. The release then emits nothing, so the count stays at 1.
    button.clickOnPress = true;
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(shows(&button, kRelease)); // released at once
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
}

void TestIconPushButton::disabled()
{
    ClockedButton button;
    button.setDisableImage(kDisable);
    button.setText(QStringLiteral("删除"));
    QSignalSpy clicked(&button, &QPushButton::clicked);

    // Disabling is reported by both isButtonEnabled and isEnabled, and it swaps in the disable
    // picture.
    button.setEnabled(false);
    QVERIFY(!button.isButtonEnabled());
    QVERIFY(!button.isEnabled());
    QVERIFY(shows(&button, kDisable));
    const QImage shot = button.grab().toImage();
    // The text turns grey: more than 20 pixels near (192,190,190), and none within 60 of black.
    QVERIFY(pixelsNear(shot, QColor(192, 190, 190), 6) > 20); // grey text
    QCOMPARE(pixelsNear(shot, Qt::black, 60), 0);
    QVERIFY(saveScreenshot(shot, QStringLiteral("iconpushbutton-disabled")));

    // A click on a disabled button keeps the disable face and emits no clicked.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(shows(&button, kDisable));
    QCOMPARE(clicked.count(), 0);

    // Enabling again restores the release face and lets clicks through.
    button.setEnabled(true);
    QVERIFY(shows(&button, kRelease));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
}

void TestIconPushButton::disabledPictureNotReadAtEachPaint()
{
    TestWorkDir wd;
    const QString path = wd.filePath("disabled.bmp");
    QImage red(114, 54, QImage::Format_RGB32);
    red.fill(QColor(220, 30, 30));
    QVERIFY(red.save(path, "BMP"));

    ClockedButton button;
    button.setDisableImage(path);
    button.setText(QString());
    button.setEnabled(false);
    // The first paint after disabling shows the red picture at a spot inside the face.
    QCOMPARE(button.grab().toImage().pixelColor(20, 20), QColor(220, 30, 30));

    // Another picture under the same name (another size, so that no cache
    // keyed by the file's date and size takes it for the old one): the
    // repaints of a button that stays disabled read nothing.
    QImage blue(120, 60, QImage::Format_RGB32);
    blue.fill(QColor(30, 30, 220));
    QVERIFY(blue.save(path, "BMP"));
    // Three repaints after the file was replaced still show red, so the disabled picture is read
    // from the file no more than once, not on each paint.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(button.grab().toImage().pixelColor(20, 20), QColor(220, 30, 30));
}

void TestIconPushButton::scaledPicture_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");

    // The picture is 200 x 50.
    QTest::newRow("own size") << 0 << 0 << QSize(200, 50);
    // Only the width is given: 100 / 200 halves the picture, so the height becomes 50 / 2 = 25.
    QTest::newRow("width 100: height in proportion") << 100 << 0 << QSize(100, 25);
    // The width is taken before the height scales the picture.
    QTest::newRow("height 25: the picture's own width") << 0 << 25 << QSize(200, 25);
    QTest::newRow("both") << 100 << 40 << QSize(100, 40);
    QTest::newRow("below 1 means own") << -5 << 0 << QSize(200, 50);
}

void TestIconPushButton::scaledPicture()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, size);

    TestWorkDir wd;
    QImage wide(200, 50, QImage::Format_RGB32);
    wide.fill(QColor(40, 120, 200));
    QVERIFY(wide.save(wd.filePath("wide.bmp"), "BMP"));

    ClockedButton button;
    button.setReleaseImage(wd.filePath("wide.bmp"));
    button.setButtonWidth(width);
    button.setButtonHeight(height);
    // Setting the picture and the sizes changes nothing yet; the button keeps its default size.
    QCOMPARE(button.size(), QSize(114, 54)); // nothing before the picture is shown
    button.showReleaseImage();
    QCOMPARE(button.size(), size);
    // The icon takes the same size as the button.
    QCOMPARE(button.iconSize(), size);
}

void TestIconPushButton::picturesApplyOnlyWhenShown()
{
    ClockedButton button;
    const QString shortFace = kButtons + "chShortButton_Release.bmp";
    // Setting the release and press pictures only stores them. The old face and the default size
    // remain until showReleaseImage is called.
    button.setReleaseImage(shortFace);
    button.setPressImage(kButtons + "chShortButton_Press.bmp");
    QCOMPARE(button.size(), QSize(114, 54));
    QVERIFY(shows(&button, kRelease));

    button.showReleaseImage();
    QCOMPARE(button.size(), QSize(80, 35));
    QVERIFY(shows(&button, shortFace));
}

void TestIconPushButton::unreadablePicture()
{
    ClockedButton button;
    button.setReleaseImage(QStringLiteral(":/icon/image_Default/button/none.bmp"));
    button.showReleaseImage();
    // A picture that cannot be read leaves a null image, and the button shrinks to 0 × 0.
    QCOMPARE(button.size(), QSize(0, 0));
}

void TestIconPushButton::keysDoNothing()
{
    Window w;
    QVERIFY(w.ready());
    w.button->setFocus();
    QVERIFY(w.button->hasFocus());
    QSignalSpy clicked(w.button, &QPushButton::clicked);
    // Space, Return and Enter neither press the face nor emit clicked, even while the button has
    // the focus.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyPress(w.button, key);
        QVERIFY(shows(w.button, kRelease));
        QTest::keyRelease(w.button, key);
    }
    QCOMPARE(clicked.count(), 0);
}

void TestIconPushButton::focusOut()
{
    Window w;
    QVERIFY(w.ready());
    w.button->setFocus();
    QSignalSpy focusOut(w.button, &IconPushButton::focusOut);
    // Moving the focus to the line edit emits focusOut exactly once.
    w.other->setFocus();
    QCOMPARE(focusOut.count(), 1);
}

MARKHOST_TEST_MAIN(TestIconPushButton)
#include "tst_iconpushbutton.moc"
