// The random-number panel: the minimum and the maximum, each checked
// against the other entry's current text, entries that are no number or
// beyond an int refused by name, leading zeros, clearing, and the answer
// with no element held.
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetRandomWidget.h"
#include "message/ComRandomModule.h"

#include <QLabel>

namespace {

class Fixture : public TextPanelFixture<SetRandomWidget>
{
public:
    Fixture() { element = select(ComParentModule::RandomType); }
    ComRandomModule *model() const { return qobject_cast<ComRandomModule *>(element->module()); }
    VirLineEdit *mini() const { return edit("mini_LineEdit"); }
    VirLineEdit *max() const { return edit("max_LineEdit"); }

    ParentEditModule *element = nullptr;
};

} // namespace

class TestSetRandomWidget : public QObject
{
    Q_OBJECT
private slots:
    void loads();
    void minimum_data();
    void minimum();
    void maximum_data();
    void maximum();
    void refusesAnEntryThatIsNoNumber_data();
    void refusesAnEntryThatIsNoNumber();
    void refusedOnceWhenTypedAndReturned();
    void maximumBelowMinimumPrintsTheMinimum();
    void unchangedValueStillRedraws();
    void isCompen0();
    void clearParam();
    void noSelection();
};

void TestSetRandomWidget::loads()
{
    Fixture f;
    QCOMPARE(f.mini()->text(), QStringLiteral("0"));
    QCOMPARE(f.max()->text(), QStringLiteral("9999"));
    for (VirLineEdit *e : {f.mini(), f.max()}) {
        QCOMPARE(e->size(), QSize(120, 30));
        QCOMPARE(e->maxLength(), 32767); // every digit typed stays
        QVERIFY(!e->validator());
    }
    const QList<QPair<const char *, const char *>> labels {
        {"mini_Label", "最小值"}, {"max_Label", "最大值"}, {"isCompen0_Label", "前位补0"}, {"base_Label", "进制选择"}};
    for (const auto &l : labels)
        QCOMPARE(f.panel.findChild<QLabel *>(QLatin1String(l.first))->text(), QString::fromUtf8(l.second));

    ParentEditModule *other = f.addElement(ComParentModule::RandomType);
    auto *m = qobject_cast<ComRandomModule *>(other->module());
    m->setMini(-20);
    m->setMax(77);
    m->setIsCompen0(false);
    f.hold(other);
    QCOMPARE(f.mini()->text(), QStringLiteral("-20"));
    QCOMPARE(f.max()->text(), QStringLiteral("77"));
    QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 1);
}

void TestSetRandomWidget::minimum_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<int>("stored");

    QTest::newRow("-5 under 100") << "-5" << "100" << 0;
    QTest::newRow("150 over 100: 0, not 100") << "150" << "100" << 0;
    QTest::newRow("100 at 100") << "100" << "100" << 100;
    QTest::newRow("99 under 100") << "99" << "100" << 99;
    // The other entry as typed, confirmed or not.
    QTest::newRow("under an unconfirmed maximum") << "40" << "50" << 40;
    QTest::newRow("over an unconfirmed maximum") << "70" << "50" << 0;
    // An other entry that is no number stands for the element's maximum.
    QTest::newRow("beside a maximum that is no number") << "700" << "x" << 700;
    // Every digit typed: a number beyond an int is held at its end (shown
    // so), here below 0, so 0; an other entry beyond an int stands for
    // that end, as it will once finished (it stood for the element's 9999).
    QTest::newRow("minimum below an int") << "-2147483649" << "100" << 0;
    QTest::newRow("beside a maximum beyond an int") << "70000" << "99999999999" << 70000;
}

void TestSetRandomWidget::minimum()
{
    QFETCH(QString, typed);
    QFETCH(QString, maxText);
    QFETCH(int, stored);

    Fixture f;
    f.model()->setMini(3);
    f.max()->setText(maxText);
    Fixture::confirm(f.mini(), typed);
    QCOMPARE(f.model()->mini(), stored);
    QCOMPARE(f.mini()->text(), QString::number(stored));
    // The other entry is neither written nor applied.
    QCOMPARE(f.max()->text(), maxText);
    QCOMPARE(f.model()->max(), 9999);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetRandomWidget::maximum_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("miniText");
    QTest::addColumn<int>("stored");

    QTest::newRow("3 under 10") << "3" << "10" << 10;
    QTest::newRow("10 at 10") << "10" << "10" << 10;
    QTest::newRow("11 over 10") << "11" << "10" << 11;
    QTest::newRow("beside a minimum that is no number") << "5" << "" << 5;
    QTest::newRow("negative minimum") << "-9" << "-20" << -9;
    // Every digit typed: a number beyond an int is held at its end (it was
    // refused; a twelfth digit was cut).
    QTest::newRow("maximum beyond an int") << "999999999999" << "10" << 2147483647;
    QTest::newRow("maximum one past an int") << "2147483648" << "10" << 2147483647;
}

void TestSetRandomWidget::maximum()
{
    QFETCH(QString, typed);
    QFETCH(QString, miniText);
    QFETCH(int, stored);

    Fixture f;
    f.mini()->setText(miniText);
    Fixture::confirm(f.max(), typed);
    QCOMPARE(f.model()->max(), stored);
    QCOMPARE(f.max()->text(), QString::number(stored));
    QCOMPARE(f.mini()->text(), miniText);
    QCOMPARE(f.model()->mini(), 0);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetRandomWidget::refusesAnEntryThatIsNoNumber_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty maximum") << "max_LineEdit" << "" << "最大值不能为空";
    QTest::newRow("letters for the minimum") << "mini_LineEdit" << "x" << "最小值必须是整数";
    QTest::newRow("a decimal minimum") << "mini_LineEdit" << "2.5" << "最小值必须是整数";
}

// Refused with a box naming the entry: the element keeps its value, and
// the entry shows it again.
void TestSetRandomWidget::refusesAnEntryThatIsNoNumber()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    Fixture f;
    f.model()->setMini(3);
    f.model()->setMax(500);
    f.panel.setParam();
    f.model()->clearChanged();
    f.clearRedraws();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit(qPrintable(entry)), typed);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, error);
    QCOMPARE(f.model()->mini(), 3);
    QCOMPARE(f.model()->max(), 500);
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(f.mini()->text(), QStringLiteral("3"));
    QCOMPARE(f.max()->text(), QStringLiteral("500"));
}

// Typed and confirmed with Return on a shown panel: the box takes the
// focus, and the entry's own confirmation on losing it finds its value
// again, so there is one box, not a box on a box.
void TestSetRandomWidget::refusedOnceWhenTypedAndReturned()
{
    Fixture f;
    f.model()->setMax(500);
    f.panel.setParam();
    f.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel, kPatienceMs));
    f.max()->setFocus();
    f.max()->selectAll();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::keyClicks(f.max(), QStringLiteral("99x"));
    QTest::keyClick(f.max(), Qt::Key_Return);
    f.mini()->setFocus();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("最大值必须是整数"));
    QCOMPARE(f.model()->max(), 500);
    QCOMPARE(f.max()->text(), QStringLiteral("500"));
}

void TestSetRandomWidget::maximumBelowMinimumPrintsTheMinimum()
{
    Fixture f;
    Fixture::confirm(f.mini(), QStringLiteral("10"));
    Fixture::confirm(f.max(), QStringLiteral("3"));
    QCOMPARE(f.model()->mini(), 10);
    QCOMPARE(f.model()->max(), 10);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(f.model()->text(), QStringLiteral("10"));
}

void TestSetRandomWidget::unchangedValueStillRedraws()
{
    Fixture f;
    f.model()->clearChanged();
    // The minimum it has, written otherwise, and the maximum typed as it
    // stands.
    Fixture::confirm(f.mini(), QStringLiteral("000"));
    QCOMPARE(f.mini()->text(), QStringLiteral("0"));
    Fixture::confirm(f.max(), QStringLiteral("9999"));
    QCOMPARE(f.max()->text(), QStringLiteral("9999"));
    QCOMPARE(f.redrawCount(), 2);
    QVERIFY(!f.model()->isChanged());
    // Finished with nothing typed: nothing to take, nothing drawn.
    f.max()->setSelected(false);
    emit f.max()->editingFinished();
    QCOMPARE(f.redrawCount(), 2);
}

void TestSetRandomWidget::isCompen0()
{
    Fixture f;
    const int before = f.element->module()->width();
    Fixture::activate(f.box("isCompen0_ComboBox"), 0);
    QCOMPARE(f.redrawCount(), 0);
    Fixture::activate(f.box("isCompen0_ComboBox"), 1);
    QVERIFY(!f.model()->isCompen0());
    QCOMPARE(f.redrawCount(), 1);
    QCOMPARE(f.element->module()->width(), before);
}

void TestSetRandomWidget::clearParam()
{
    Fixture f;
    f.replyBases({{"HEX", "0123456789ABCDEF"}, {"OCT", "01234567"}});
    f.model()->setDec(false);
    f.model()->setCustomBase(Fixture::base("OCT", "01234567"));
    f.model()->setIsCompen0(false);
    ParentEditModule *element = f.element;
    f.panel.setEditModule(nullptr);
    f.hold(element);
    f.mini()->setText(QStringLiteral("12"));
    f.max()->setText(QStringLiteral("34"));

    f.panel.clearParam();
    QCOMPARE(f.mini()->text(), QStringLiteral("12"));
    QCOMPARE(f.max()->text(), QStringLiteral("34"));
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 2);
    QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 0);
    QVERIFY(!f.model()->isCompen0());
}

void TestSetRandomWidget::noSelection()
{
    Fixture f;
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    const QList<std::function<void()>> runs {
        // A number typed, confirmed by the focus leaving or by Return.
        [&] { Fixture::confirm(f.mini(), QStringLiteral("5")); },
        [&] {
            Fixture::type(f.mini(), QStringLiteral("5"));
            emit f.mini()->editingFinished();
        },
        [&] { Fixture::confirm(f.max(), QStringLiteral("1")); },
        [&] {
            Fixture::type(f.max(), QStringLiteral("1"));
            emit f.max()->editingFinished();
        },
        [&] { Fixture::activate(f.box("isCompen0_ComboBox"), 1); },
        [&] { Fixture::activate(f.box("base_ComboBox"), 0); },
        [&] { f.panel.setParam(); },
    };
    for (const auto &run : runs) {
        f.mini()->setText(QStringLiteral("5"));
        f.max()->setText(QStringLiteral("1"));
        f.box("isCompen0_ComboBox")->setCurrentIndex(1);
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        QCOMPARE(f.box("isCompen0_ComboBox")->currentIndex(), 0);
        // The entries are neither cleared nor checked.
        QCOMPARE(f.mini()->text(), QStringLiteral("5"));
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(f.model()->mini(), 0);
    QCOMPARE(f.model()->max(), 9999);
}

MARKHOST_TEST_MAIN(TestSetRandomWidget)
#include "tst_setrandomwidget.moc"
