// The text panel: the text as typed with its 64-unit limit (no half
// character left), text from the external keyboard, the common texts, the
// hidden other-properties button, and the answer with no element held.
#include "StackedMarks.h"
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetTextWidget.h"
#include "message/ComTextModule.h"
#include "widgets/IconPushButton.h"

#include <QLabel>

namespace {

// Specialises the shared panel fixture for SetTextWidget: the constructor fills three common texts
// and then selects a new text element, so the common box holds an empty first item and these
// three.
class Fixture : public TextPanelFixture<SetTextWidget>
{
public:
    Fixture()
    {
        panel.fillCommonTexts({"Pro. date", "Exp. date", "Batch NO."});
        element = select(ComParentModule::TextType);
    }
    ComTextModule *model() const { return qobject_cast<ComTextModule *>(element->module()); }
    VirLineEdit *content() const { return edit("content_LineEdit"); }
    QComboBox *common() const { return box("common_ComboBox"); }
    // Gathers the first argument of each showSMS emission as text and clears the spy, so every
    // call sees only the notices raised since the previous one.
    QStringList takeNotices()
    {
        QStringList out;
        for (const QList<QVariant> &args : qAsConst(notices))
            out << args.at(0).toString();
        notices.clear();
        return out;
    }

    ParentEditModule *element = nullptr;
    // Records every showSMS emission from the panel, starting when the fixture is built.
    QSignalSpy notices {&panel, &SetTextWidget::showSMS};
};

// The status-line notice the panel raises whenever a text is cut to MaxTextUnits.
const QString kTooLong = QStringLiteral("内容太长请分成两段");

// Types text character by character, any character (keyClicks() takes
// ASCII only).
void typeText(QWidget *field, const QString &text)
{
    // Key_unknown with the character as the event's text delivers non-ASCII letters and combining
    // marks exactly as typed.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TestSetTextWidget : public QObject
{
    Q_OBJECT
private slots:
    void loads();
    void typing();
    void sixtyFifthCharacter();
    void cutText_data();
    void cutText();
    void externalKeyboard();
    void commonTexts();
    void commonTextsPassTheLimit();
    void stackedMarks();
    void otherButton();
    void noSelection();
};

void TestSetTextWidget::loads()
{
    Fixture f;
    QCOMPARE(f.content()->placeholderText(), QStringLiteral("请输入文本内容"));
    QCOMPARE(f.content()->size(), QSize(604, 30));
    QCOMPARE(f.content()->maxLength(), 32767); // no limit of its own
    QCOMPARE(f.panel.findChild<QLabel *>(QStringLiteral("content_Label"))->text(), QStringLiteral("文本内容:"));
    QCOMPARE(f.panel.findChild<QLabel *>(QStringLiteral("common_Label"))->text(), QStringLiteral("常用文本"));

    ParentEditModule *other = f.addElement(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(other->module())->setText(QStringLiteral("ABC 中文"));
    f.hold(other);
    QCOMPARE(f.content()->text(), QStringLiteral("ABC 中文"));
}

void TestSetTextWidget::typing()
{
    Fixture f;
    QTest::keyClicks(f.content(), QStringLiteral("LOT 7"));
    QCOMPARE(f.model()->text(), QStringLiteral("LOT 7"));
    QVERIFY(!f.model()->image().isNull());
    // One redraw per keystroke: five characters in "LOT 7", five redraws.
    QCOMPARE(f.redrawCount(), 5);

    // Cleared completely: an empty text.
    f.content()->selectAll();
    QTest::keyClick(f.content(), Qt::Key_Backspace);
    QCOMPARE(f.content()->text(), QString());
    QCOMPARE(f.model()->text(), QString());
    QVERIFY(f.takeNotices().isEmpty());
}

void TestSetTextWidget::sixtyFifthCharacter()
{
    Fixture f;
    // Exactly MaxTextUnits characters, the 64 units the limit allows, so no notice is expected
    // yet.
    const QString full(SetTextWidget::MaxTextUnits, QLatin1Char('a'));
    QTest::keyClicks(f.content(), full);
    QCOMPARE(f.model()->text(), full);
    QVERIFY(f.takeNotices().isEmpty());

    // The 65th key is refused: the entry and the model keep the 64 characters, and one notice is
    // raised.
    QTest::keyClick(f.content(), Qt::Key_B);
    QCOMPARE(f.content()->text(), full);
    QCOMPARE(f.model()->text(), full);
    QCOMPARE(f.takeNotices(), QStringList {kTooLong});
}

void TestSetTextWidget::cutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");

    const QString a63(63, QLatin1Char('a'));
    const QString face = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units
    QTest::newRow("64 units stay") << a63 + "b" << a63 + "b";
    // 65 units are cut back to 64, dropping only the last letter.
    QTest::newRow("65 units") << a63 + "bc" << a63 + "b";
    // The emoji's two units would sit at 64 and 65, and keeping 64 would leave half a character,
    // so the whole pair goes and 63 remain.
    QTest::newRow("pair across 64 and 65") << a63 + face << a63;
    // Here the pair fills units 63 and 64 and fits; only the trailing "z" at 65 is cut.
    QTest::newRow("pair at 63 and 64") << QString(62, QLatin1Char('a')) + face + "z"
                                       << QString(62, QLatin1Char('a')) + face;
    QTest::newRow("Chinese counts one unit each") << QString(70, QChar(0x4E2D)) << QString(64, QChar(0x4E2D));
}

void TestSetTextWidget::cutText()
{
    QFETCH(QString, text);
    QFETCH(QString, cut);

    // The static cut is checked on its own before the panel path.
    QCOMPARE(SetTextWidget::cutText(text, SetTextWidget::MaxTextUnits), cut);

    // The same through the panel: the entry, the model and the notice.
    Fixture f;
    // Emitting textEdited with the whole string reaches the panel's slot as if it were pasted in
    // one go, so the cut is applied to the full text at once.
    emit f.content()->textEdited(text);
    QCOMPARE(f.content()->text(), cut);
    QCOMPARE(f.model()->text(), cut);
    // A notice appears only when the input was longer than the limit.
    QCOMPARE(f.takeNotices(), text.size() > SetTextWidget::MaxTextUnits ? QStringList {kTooLong} : QStringList());
}

void TestSetTextWidget::externalKeyboard()
{
    Fixture f;
    f.content()->externKeyboardEdit(QStringLiteral("外部 12"));
    QCOMPARE(f.model()->text(), QStringLiteral("外部 12"));
    QCOMPARE(f.content()->text(), QStringLiteral("外部 12"));
    QCOMPARE(f.redrawCount(), 1);

    const QString a63(63, QLatin1Char('a'));
    // 63 letters plus a two-unit emoji make 65 units; the pair cannot be split, so 63 remain.
    f.content()->externKeyboardEdit(a63 + QString::fromUcs4(U"\U0001F600"));
    QCOMPARE(f.model()->text(), a63);
    QCOMPARE(f.content()->text(), a63);
    QCOMPARE(f.takeNotices(), QStringList {kTooLong});
}

void TestSetTextWidget::commonTexts()
{
    Fixture f;
    // Four items: the empty first one plus the three texts filled by the constructor.
    QCOMPARE(f.common()->count(), 4);
    QCOMPARE(f.common()->itemText(0), QString());
    QTest::keyClicks(f.content(), QStringLiteral("LOT"));
    f.clearRedraws();
    f.model()->clearChanged();

    // The empty first item changes nothing.
    Fixture::activate(f.common(), 0);
    QCOMPARE(f.model()->text(), QStringLiteral("LOT"));
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);

    // Item 3 is appended to the current text, and the box goes back to index 0 afterwards so the
    // same text can be picked again.
    Fixture::activate(f.common(), 3);
    QCOMPARE(f.model()->text(), QStringLiteral("LOTBatch NO."));
    QCOMPARE(f.content()->text(), QStringLiteral("LOTBatch NO."));
    QCOMPARE(f.common()->currentIndex(), 0);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetTextWidget::commonTextsPassTheLimit()
{
    Fixture f;
    const QString start(60, QLatin1Char('x'));
    QTest::keyClicks(f.content(), start);
    Fixture::activate(f.common(), 3);
    Fixture::activate(f.common(), 1);
    // 60 + 9 + 9 = 78 units, past 64, yet joining common texts cuts nothing and raises no notice.
    const QString joined = start + "Batch NO." + "Pro. date";
    QCOMPARE(f.model()->text(), joined);
    QCOMPARE(f.content()->text(), joined);
    QVERIFY(f.takeNotices().isEmpty());

    // The next keystroke cuts the whole text.
    f.content()->end(false);
    // The Z typed at the end makes 79 units, and the whole text is cut to its first 64, so the Z
    // is lost too.
    QTest::keyClick(f.content(), Qt::Key_Z);
    QCOMPARE(f.model()->text(), joined.left(64));
    QCOMPARE(f.content()->text(), joined.left(64));
    QCOMPARE(f.takeNotices(), QStringList {kTooLong});
}

// Every message holding a text that stacks more combining marks on a letter
// than a text may is refused, the working copy included: such a text is
// not taken, typed or joined from a common text, and the status line names
// the field; the most a letter may carry is taken.
void TestSetTextWidget::stackedMarks()
{
    Fixture f;
    const QString acute(QChar(0x0301));
    const QString refusal = QStringLiteral("文本内容组合符号过多，一个字符上最多叠加30个");
    // Thirty acute accents on one letter, with a word joiner between the two halves; the joiner
    // shows nothing and does not start a new stack, so this is the most a letter may carry.
    const QString most = "a" + acute.repeated(15) + QChar(0x2060) + acute.repeated(15);
    typeText(f.content(), most);
    QCOMPARE(f.model()->text(), most);
    QVERIFY(f.takeNotices().isEmpty());
    f.clearRedraws();
    f.model()->clearChanged();

    // A 31st accent is refused: the text stays as it was, isChanged stays false, and nothing is
    // redrawn.
    typeText(f.content(), acute);
    QCOMPARE(f.model()->text(), most);
    QCOMPARE(f.content()->text(), most);
    QCOMPARE(f.takeNotices(), QStringList {refusal});
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);

    // Each within the bound, joined past it.
    f.panel.fillCommonTexts({acute.repeated(20)});
    // Backspace removes the last accent, leaving 29 on the letter.
    QTest::keyClick(f.content(), Qt::Key_Backspace);
    const QString start = most.left(most.size() - 1);
    QCOMPARE(f.model()->text(), start);
    // The common text has 20 accents, within the bound alone, but joined to 29 it makes 49, so it
    // is refused and the box resets to index 0.
    Fixture::activate(f.common(), 1);
    QCOMPARE(f.model()->text(), start);
    QCOMPARE(f.content()->text(), start);
    QCOMPARE(f.common()->currentIndex(), 0);
    QCOMPARE(f.takeNotices(), QStringList {refusal});

    // A letter under more characters that show nothing than it may carry:
    // the 61st is not taken. A family and a flag, joined from a common text
    // (their joiners and tags are no keys), are.
    const auto clear = [&f] {
        QTest::keyClick(f.content(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.content(), Qt::Key_Backspace);
        QCOMPARE(f.model()->text(), QString());
    };
    clear();
    // The 61st invisible character is refused with its own notice, and the 60 before it are kept.
    typeText(f.content(), StackedMarks::variationSelectors(61));
    QCOMPARE(f.model()->text(), StackedMarks::variationSelectors(60));
    QCOMPARE(f.content()->text(), StackedMarks::variationSelectors(60));
    QCOMPARE(f.takeNotices(),
             QStringList {QStringLiteral("文本内容不可见字符过多，一个字符上最多带60个组合符号和不可见字符")});
    clear();
    const QString sequences = StackedMarks::family() + StackedMarks::flagOfEngland();
    f.panel.fillCommonTexts({sequences});
    // The family and the flag are taken whole with no notice, even though they hold joiners and
    // tag characters.
    Fixture::activate(f.common(), 1);
    QCOMPARE(f.model()->text(), sequences);
    QCOMPARE(f.content()->text(), sequences);
    QVERIFY(f.takeNotices().isEmpty());
}

void TestSetTextWidget::otherButton()
{
    // Hidden, and it asks for no element: it only toggles the controls.
    Fixture f;
    f.panel.show();
    auto *other = f.panel.findChild<IconPushButton *>(QStringLiteral("other_Button"));
    QCOMPARE(other->text(), QStringLiteral("其他\n属性"));
    // The button keeps its place and size while it is hidden.
    QCOMPARE(other->geometry(), QRect(395, 177, 114, 54));
    QVERIFY(!other->isVisible());
    const QList<QWidget *> controls {f.box("direction_ComboBox"), f.edit("x_LineEdit"), f.edit("y_LineEdit")};

    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    // With no element held, the first click shows the three controls and the second hides them
    // again, and neither click opens a box.
    f.panel.other_Button_Clicked();
    for (QWidget *w : controls)
        QVERIFY(w->isVisible());
    f.panel.other_Button_Clicked();
    for (QWidget *w : controls)
        QVERIFY(!w->isVisible());
    QVERIFY(answers.boxes().isEmpty());
    QCOMPARE(other->size(), QSize(114, 54));
}

void TestSetTextWidget::noSelection()
{
    Fixture f;
    QTest::keyClicks(f.content(), QStringLiteral("KEEP"));
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    // Every run is an action that would edit the element; with no element held, each must raise
    // exactly one box and clear the entry.
    const QList<std::function<void()>> runs {
        [&] { QTest::keyClick(f.content(), Qt::Key_A); },
        [&] { f.content()->externKeyboardEdit(QStringLiteral("ext")); },
        [&] { Fixture::activate(f.common(), 2); },
        [&] { Fixture::activate(f.common(), 0); },
        [&] { f.panel.setParam(); },
    };
    for (const auto &run : runs) {
        // Refilled before each run, so each clearing of the entry is shown afresh.
        f.content()->setText(QStringLiteral("left over"));
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        QCOMPARE(f.content()->text(), QString());
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    // The element still holds the text typed before it was released, because no run reached it.
    QCOMPARE(f.model()->text(), QStringLiteral("KEEP"));
}

MARKHOST_TEST_MAIN(TestSetTextWidget)
#include "tst_settextwidget.moc"
