// The touch entry field: taps, focus, confirmation (virEnter), the four
// looks, the on-screen keyboard keys.
#include "TestMain.h"

#include "PixelChecks.h"
#include "SignalLog.h"
#include "widgets/VirLineEdit.h"

#include <QSignalSpy>

namespace {

// The four looks lookOf() can tell apart by pixel colours; any other colour pair yields a value
// outside this enum.
enum class Look { Normal, Selected, SelectedDisplay, NotEditable };

// An entry under test and a plain line edit to take the focus away, in an
// active window, every signal of the entry written down in order.
struct Form
{
    // Parent of both fields; since both are its children, they are deleted along with the Form.
    QWidget window;
    VirLineEdit *edit;
    QLineEdit *other;
    SignalLog log;
    // Records the argument of each virEnterInt() so confirmation() can check every one is 0.
    QSignalSpy enterInts;

    // Mode is 0, 1 or 2 for the rows the tests call display, text and number; the entry spans
    // 10..210 x 10..40 and the other field lies below it.
    Form(int mode, const QString &text)
        : edit(new VirLineEdit(&window, mode))
        , other(new QLineEdit(&window))
        , enterInts(edit, &VirLineEdit::virEnterInt)
    {
        window.resize(240, 100);
        edit->setGeometry(10, 10, 200, 30);
        edit->setText(text);
        other->setGeometry(10, 50, 200, 30);
        log.watch(edit, &VirLineEdit::mouseRelease, "mouseRelease");
        log.watch(edit, &VirLineEdit::focusIn, "focusIn");
        log.watch(edit, &VirLineEdit::focusOut, "focusOut");
        log.watch(edit, &VirLineEdit::virEnter, "virEnter");
        log.watch(edit, &VirLineEdit::virEnterInt, "virEnterInt");
        log.watch(edit, &VirLineEdit::valueChange, "valueChange");
        log.watch(edit, &VirLineEdit::valueChangeInt, "valueChangeInt");
        log.watch(edit, &QLineEdit::returnPressed, "returnPressed");
        window.show();
        QApplication::setActiveWindow(&window);
        // The entry starts without the focus, so a later tap or setFocus produces its focusIn.
        other->setFocus(Qt::OtherFocusReason);
    }

    // Waits until the window is active and the other field has the focus,
    // then forgets what was signalled on the way.
    bool ready()
    {
        const bool active = QTest::qWaitForWindowActive(&window, kPatienceMs) && other->hasFocus();
        log.clear();
        enterInts.clear();
        return active;
    }

    // Press and release at the centre, so the release lands inside the entry and counts as a tap.
    void tap() { QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center()); }
    // Moving the focus to the other field is what makes the entry emit focusOut and, when
    // editable, its confirmation.
    void leave() { other->setFocus(Qt::MouseFocusReason); }
};

// The look as drawn: the border's colour half-way down the left edge and
// the background's near the right end.
Look lookOf(VirLineEdit *edit)
{
    const QImage image = edit->grab().toImage();
    // The border is read at x 0, and the background is read 5 pixels in from the right edge, which
    // avoids the border and the text drawn from the left.
    const QColor border = image.pixelColor(0, edit->height() / 2);
    const QColor background = image.pixelColor(edit->width() - 5, edit->height() / 2);
    if (border == QColor(160, 160, 160) && background == Qt::white)
        return Look::Normal;
    if (border == QColor(145, 145, 255) && background == Qt::white)
        return Look::Selected;
    if (border == QColor(145, 80, 255) && background == Qt::white)
        return Look::SelectedDisplay;
    if (border == QColor(210, 210, 210) && background == QColor(240, 240, 240))
        return Look::NotEditable;
    qWarning() << "unknown look" << border << background;
    // Look(-1) matches no expected value, so a QCOMPARE against it fails and the warning shows the
    // colours that were actually found.
    return Look(-1);
}

} // namespace

// Look must be a registered metatype to serve as a QTest data column and in QCOMPARE.
Q_DECLARE_METATYPE(Look)

class TestVirLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void confirmation_data();
    void confirmation();
    void firstTapSelects_data();
    void firstTapSelects();
    void secondTapOnActiveNumberEntry();
    void releasePosition_data();
    void releasePosition();
    void editableAgainShowsTheNormalLook();
    void keyboardKeys_data();
    void keyboardKeys();
    void valueChangeOnlyOnRequest();
    void placeholderInThePlaceholderColour_data();
    void placeholderInThePlaceholderColour();
};

void TestVirLineEdit::confirmation_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("signalsSeen");
    QTest::addColumn<Look>("look");

    // The entry's own handler of focusOut() was connected first, so its
    // virEnter() comes before a page's focusOut() slot runs.
    const QStringList confirmed {"virEnter", "virEnterInt", "focusOut"};
    QTest::newRow("text: tap, then focus elsewhere")
        << 1 << true << "tap, leave" << QStringList {"focusIn", "mouseRelease"} + confirmed << Look::Normal;
    QTest::newRow("number: tap, then focus elsewhere")
        << 2 << true << "tap, leave" << QStringList {"focusIn", "mouseRelease"} + confirmed << Look::Normal;
    QTest::newRow("text: focus in and out without a tap")
        << 1 << true << "focus, leave" << QStringList {"focusIn"} + confirmed << Look::Normal;
    QTest::newRow("number: focus in and out without a tap")
        << 2 << true << "focus, leave" << QStringList {"focusIn"} + confirmed << Look::Normal;
    // A read-only entry confirms nothing: focusOut comes with no virEnter before it.
    QTest::newRow("text, not editable: tap, then focus elsewhere")
        << 1 << false << "tap, leave"
        << QStringList {"focusIn", "mouseRelease", "focusOut"} << Look::NotEditable;
    QTest::newRow("number, not editable: focus in and out")
        << 2 << false << "focus, leave" << QStringList {"focusIn", "focusOut"} << Look::NotEditable;
    // Only the line edit's own returnPressed() and editingFinished() follow.
    QTest::newRow("text: Return confirms nothing of its own")
        << 1 << true << "focus, return" << QStringList {"focusIn", "returnPressed"} << Look::Normal;
    // Unselecting an entry that has no focus still emits the confirmation pair, with no focus
    // signals.
    QTest::newRow("text, idle: the page unselects it")
        << 1 << true << "unselect" << QStringList {"virEnter", "virEnterInt"} << Look::Normal;
    QTest::newRow("display, idle: the page unselects it")
        << 0 << true << "unselect" << QStringList {"virEnter", "virEnterInt"} << Look::Normal;
    // A display entry reports the tap but never emits focusIn or focusOut.
    QTest::newRow("display: never takes the focus")
        << 0 << true << "tap, leave" << QStringList {"mouseRelease"} << Look::Normal;
}

void TestVirLineEdit::confirmation()
{
    QFETCH(int, mode);
    QFETCH(bool, editable);
    QFETCH(QString, action);
    QFETCH(QStringList, signalsSeen);
    QFETCH(Look, look);

    Form form(mode, QStringLiteral("123"));
    form.edit->setEditable(editable);
    QVERIFY(form.ready());
    // Created after ready(), so only editingFinished from the Return step is counted.
    QSignalSpy finished(form.edit, &QLineEdit::editingFinished);

    // Steps are separated by ", "; an unknown step does nothing, which would show up as a signal
    // mismatch.
    for (const QString &step : action.split(QStringLiteral(", "))) {
        if (step == QLatin1String("tap"))
            form.tap();
        else if (step == QLatin1String("focus"))
            form.edit->setFocus(Qt::TabFocusReason);
        else if (step == QLatin1String("leave"))
            form.leave();
        else if (step == QLatin1String("return")) {
            QTest::keyClick(form.edit, Qt::Key_Return);
            // Return yields the line edit's own editingFinished once, yet the log shows no
            // virEnter for it.
            QCOMPARE(finished.count(), 1);
        }
        else if (step == QLatin1String("unselect"))
            form.edit->setSelected(false);
    }

    QCOMPARE(form.log.entries(), signalsSeen);
    for (const QList<QVariant> &args : qAsConst(form.enterInts))
        QCOMPARE(args.value(0).toInt(), 0);
    // Every row, confirmed or not, ends with the entry unselected.
    QVERIFY(!form.edit->isSelected());
    QCOMPARE(lookOf(form.edit), look);
    QCOMPARE(form.edit->isReadOnly(), !editable);
}

void TestVirLineEdit::firstTapSelects_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selectedText");

    // A lone "0" is a placeholder to type over; other text keeps the cursor.
    QTest::newRow("text 0") << 1 << "0" << "0";
    // "00" is not a lone "0", so the cursor stays and nothing is selected.
    QTest::newRow("text 00") << 1 << "00" << "";
    QTest::newRow("text abc") << 1 << "abc" << "";
    // A number entry selects its whole text on the first tap, so typing replaces it.
    QTest::newRow("number 120") << 2 << "120" << "120";
}

void TestVirLineEdit::firstTapSelects()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, selectedText);

    Form form(mode, text);
    QVERIFY(form.ready());
    form.tap();
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->selectedText(), selectedText);
    QVERIFY(form.edit->isSelected());
    QCOMPARE(lookOf(form.edit), Look::Selected);
}

void TestVirLineEdit::secondTapOnActiveNumberEntry()
{
    Form form(2, QStringLiteral("4711"));
    QVERIFY(form.ready());
    form.tap();
    QCOMPARE(form.edit->selectedText(), QStringLiteral("4711"));

    // The press of a second tap places the cursor; the entry leaves it there.
    form.tap();
    QCOMPARE(form.edit->selectedText(), QString());
    QVERIFY(form.edit->isSelected());

    form.leave();
    // Leaving confirms exactly once, even after two taps.
    QCOMPARE(form.log.entries().count(QStringLiteral("virEnter")), 1);

    // Once confirmed it is no longer the active entry: the next tap selects all again.
    form.tap();
    QCOMPARE(form.edit->selectedText(), QStringLiteral("4711"));
}

void TestVirLineEdit::releasePosition_data()
{
    QTest::addColumn<QPointF>("release");
    QTest::addColumn<bool>("tapped");

    // The entry is 200 x 30; whole pixels, halves rounded up, edges 0 excluded.
    QTest::newRow("inside") << QPointF(100, 15) << true;
    QTest::newRow("left edge") << QPointF(0, 15) << false;
    QTest::newRow("x 0.4 rounds to the edge") << QPointF(0.4, 15) << false;
    QTest::newRow("x 0.5 rounds to 1") << QPointF(0.5, 15) << true;
    QTest::newRow("top edge") << QPointF(100, 0) << false;
    QTest::newRow("last pixel") << QPointF(199, 29) << true;
    QTest::newRow("x 199.5 rounds past the right end") << QPointF(199.5, 15) << false;
    QTest::newRow("slid off below") << QPointF(100, 45) << false;
    QTest::newRow("slid off to the right") << QPointF(260, 15) << false;
}

void TestVirLineEdit::releasePosition()
{
    QFETCH(QPointF, release);
    QFETCH(bool, tapped);

    Form form(2, QStringLiteral("12"));
    QVERIFY(form.ready());
    // The press alone gives focusIn; the log is cleared so that only the release is judged.
    QTest::mousePress(form.edit, Qt::LeftButton, {}, form.edit->rect().center());
    QCOMPARE(form.log.entries(), QStringList {"focusIn"});
    form.log.clear();
    // After a press Qt sends the release to the pressed widget wherever it is.
    QMouseEvent event(QEvent::MouseButtonRelease, release, form.edit->mapToGlobal(release.toPoint()),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.edit, &event);

    QCOMPARE(form.log.entries(), tapped ? QStringList {"mouseRelease"} : QStringList());
    // The entry is selected only when the release counted as a tap.
    QCOMPARE(form.edit->isSelected(), tapped);
}

void TestVirLineEdit::editableAgainShowsTheNormalLook()
{
    Form form(1, QStringLiteral("abc"));
    QVERIFY(form.ready());
    form.tap();
    QCOMPARE(lookOf(form.edit), Look::Selected);

    // Losing editability overrides the selected look; becoming editable again gives Normal, not
    // Selected.
    form.edit->setEditable(false);
    QCOMPARE(lookOf(form.edit), Look::NotEditable);
    QVERIFY(form.edit->isReadOnly());
    form.edit->setEditable(true);
    QCOMPARE(lookOf(form.edit), Look::Normal);
    QVERIFY(!form.edit->isReadOnly());
}

void TestVirLineEdit::keyboardKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");

    // Key codes as qmlKeyEvent takes them: 32 inserts a space at the cursor, Backspace removes the
    // character before it, and 65 and Return leave the text alone.
    QTest::newRow("space") << 32 << "12 ";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "1";
    QTest::newRow("letter A is ignored") << 65 << "12";
    QTest::newRow("Return is ignored") << int(Qt::Key_Return) << "12";
}

void TestVirLineEdit::keyboardKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);

    Form form(1, QStringLiteral("12"));
    QVERIFY(form.ready());
    // Cursor at the end of "12", so a space appends and Backspace removes the "2".
    form.edit->setCursorPosition(2);
    form.edit->qmlKeyEvent(key);
    QCOMPARE(form.edit->text(), text);
    // On-screen keys change the text without emitting any of the entry's logged signals.
    QCOMPARE(form.log.entries(), QStringList());
}

void TestVirLineEdit::valueChangeOnlyOnRequest()
{
    Form form(2, QStringLiteral("7"));
    QVERIFY(form.ready());
    QSignalSpy valueInts(form.edit, &VirLineEdit::valueChangeInt);

    form.tap();
    // The first tap selected "7", so typing "45" replaces it instead of appending.
    QTest::keyClicks(form.edit, QStringLiteral("45"));
    form.leave();
    QCOMPARE(form.edit->text(), QStringLiteral("45"));
    // Typing and confirming never emit valueChange on their own.
    QVERIFY(!form.log.entries().contains(QStringLiteral("valueChange")));
    QCOMPARE(valueInts.count(), 0);

    form.log.clear();
    // Only this call emits valueChange and then valueChangeInt, and the int argument is 0.
    form.edit->emitValueChange();
    QCOMPARE(form.log.entries(), (QStringList {"valueChange", "valueChangeInt"}));
    QCOMPARE(valueInts.count(), 1);
    QCOMPARE(valueInts.at(0).at(0).toInt(), 0);
}

void TestVirLineEdit::placeholderInThePlaceholderColour_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("selected");
    QTest::newRow("text") << 1 << false;
    QTest::newRow("text, selected") << 1 << true;
    QTest::newRow("number") << 2 << false;
    QTest::newRow("display, highlighted") << 0 << true;
}

// An empty entry's placeholder is drawn in the palette's grey placeholder
// colour, so that it does not read as a value; a value is black.
void TestVirLineEdit::placeholderInThePlaceholderColour()
{
    QFETCH(int, mode);
    QFETCH(bool, selected);
    // Built without a parent or a show; grab() still paints it at the given size.
    VirLineEdit edit(nullptr, mode);
    edit.resize(200, 30);
    edit.setSelected(selected);
    edit.setPlaceholderText(QStringLiteral("请输入进制名"));
    // The borders of the looks are lighter still.
    const int placeholder = darkestPixel(&edit).lightness();
    // The placeholder's darkest pixel must fall in the mid-grey range 100..200, while real text
    // must come out darker than 60.
    QVERIFY2(placeholder >= 100 && placeholder <= 200, qPrintable(QString::number(placeholder)));
    edit.setText(QStringLiteral("HEX"));
    QVERIFY2(darkestPixel(&edit).lightness() < 60, qPrintable(QString::number(darkestPixel(&edit).lightness())));
}

MARKHOST_TEST_MAIN(TestVirLineEdit)
#include "tst_virlineedit.moc"
