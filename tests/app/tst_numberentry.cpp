// The one rule of the program's number entries: what a typed text is judged
// to be (the number taken, held at the end of the range it passes, rounded
// to the entry's decimals, or why it is refused), and an entry, a whole and
// a decimal spin box typed key by key and finished each way - Return, the
// focus leaving, a tap on the page's "确定" - with the page's confirmation
// and the tap counting only for a number taken.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "Patience.h"
#include "SpinBoxSteps.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/TypedNumber.h"
#include "widgets/VirLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

namespace {

using Verdict = TypedNumber::Verdict;

enum class Finish { Return, FocusLeaves, Tap };
// A finish of an entry with nothing typed.
enum class Untyped { Return, FocusLeaves, Tap, Store, Unselected };
// A spin box's own step.
enum class Step { UpArrow, DownArrow, UpKey, Wheel, DownKey, PageDownKey, WheelDown };

} // namespace

Q_DECLARE_METATYPE(TypedNumber::Verdict)
Q_DECLARE_METATYPE(Finish)
Q_DECLARE_METATYPE(Untyped)
Q_DECLARE_METATYPE(Step)

namespace {

// A page of one entry of each kind, each with its caption left of it, a
// plain entry to take the focus and a "确定" that counts its clicks.
struct Page
{
    Page()
    {
        auto *grid = new QGridLayout(&widget);
        const auto caption = [&](const char *text, int row) {
            grid->addWidget(new QLabel(QString::fromUtf8(text), &widget), row, 0);
        };
        caption("缓存数", 0);
        entry = new VirLineEdit(&widget, 2);
        entry->setObjectName(QStringLiteral("entry"));
        entry->setText(QStringLiteral("10"));
        grid->addWidget(entry, 0, 1);
        NumberEntry::whole(entry, 1, 255);
        caption("翻转延迟(mm)", 1);
        decimalEntry = new VirLineEdit(&widget, 1);
        decimalEntry->setText(QStringLiteral("1.5"));
        grid->addWidget(decimalEntry, 1, 1);
        NumberEntry::decimal(decimalEntry, 2, -999999, 999999);
        caption("闪喷设置", 2);
        spin = new MSpinBox(&widget);
        spin->setRange(0, 3600);
        spin->setSuffix(QStringLiteral("s"));
        spin->setValue(50);
        grid->addWidget(spin, 2, 1);
        caption("打印脉宽", 3);
        decimalSpin = new MDoubleSpinBox(&widget);
        decimalSpin->setDecimals(1);
        decimalSpin->setRange(1.5, 2.3);
        decimalSpin->setSingleStep(0.1);
        decimalSpin->setSuffix(QStringLiteral("us"));
        decimalSpin->setValue(1.8);
        grid->addWidget(decimalSpin, 3, 1);
        other = new QLineEdit(&widget);
        grid->addWidget(other, 4, 1);
        enter = new IconPushButton(QStringLiteral("确定"), &widget);
        grid->addWidget(enter, 5, 1);
        // Buttons of Qt's own, which know nothing of number entries.
        plain = new QPushButton(QStringLiteral("更新"), &widget);
        grid->addWidget(plain, 6, 1);
        check = new QCheckBox(QStringLiteral("开启"), &widget);
        // Its own size: a tap in its middle lands on it.
        check->setFixedSize(check->sizeHint());
        grid->addWidget(check, 7, 1);
        QObject::connect(entry, &VirLineEdit::virEnter, [this] { ++confirmations; });
        QObject::connect(decimalEntry, &VirLineEdit::virEnter, [this] { ++confirmations; });
        QObject::connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), [this] { ++confirmations; });
        QObject::connect(decimalSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged),
                         [this] { ++confirmations; });
        QObject::connect(enter, &IconPushButton::clicked, [this] { ++taps; });
        widget.show();
        QApplication::setActiveWindow(&widget);
    }

    QWidget *control(const QString &name) const
    {
        if (name == QLatin1String("entry"))
            return entry;
        if (name == QLatin1String("decimal entry"))
            return decimalEntry;
        if (name == QLatin1String("spin"))
            return spin;
        return decimalSpin;
    }
    static QString text(const QWidget *control)
    {
        if (const auto *box = qobject_cast<const QAbstractSpinBox *>(control))
            return box->text();
        return static_cast<const QLineEdit *>(control)->text();
    }

    QWidget widget;
    VirLineEdit *entry = nullptr;
    VirLineEdit *decimalEntry = nullptr;
    MSpinBox *spin = nullptr;
    MDoubleSpinBox *decimalSpin = nullptr;
    QLineEdit *other = nullptr;
    IconPushButton *enter = nullptr;
    QPushButton *plain = nullptr;
    QCheckBox *check = nullptr;
    int confirmations = 0; // the page's confirmations: virEnter, a box's new value
    int taps = 0;
};

// A spin box's own step; a press whose release went to a refusal's box
// ends there.
void stepOnce(QAbstractSpinBox *box, Step step, bool released)
{
    switch (step) {
    case Step::UpArrow:
    case Step::DownArrow: {
        const QPoint at = SpinBoxSteps::arrowOf(box, step == Step::UpArrow);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        if (released)
            QTest::mouseRelease(box, Qt::LeftButton, {}, at);
        break;
    }
    case Step::UpKey:
        QTest::keyClick(box, Qt::Key_Up);
        break;
    case Step::DownKey:
        QTest::keyClick(box, Qt::Key_Down);
        break;
    case Step::PageDownKey:
        QTest::keyClick(box, Qt::Key_PageDown);
        break;
    case Step::Wheel:
    case Step::WheelDown: {
        const QPoint at = box->rect().center();
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, step == Step::Wheel ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        break;
    }
    }
}

// A wheel turn over widget, which takes no focus by it.
void turnOver(QWidget *widget)
{
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

class TestNumberEntry : public QObject
{
    Q_OBJECT
private slots:
    void judge_data();
    void judge();
    void emptyAsANumber();
    void typedAndFinished_data();
    void typedAndFinished();
    void everyButtonFinishesFirst_data();
    void everyButtonFinishesFirst();
    void stepOverTypedText_data();
    void stepOverTypedText();
    void stepTowardsTheEndJudgedFirst_data();
    void stepTowardsTheEndJudgedFirst();
    void fieldNamedByItsCaption();
    void loadedNumberLeftAlone();
    void untypedFinishConfirmsNothing_data();
    void untypedFinishConfirmsNothing();
    void confirmedOncePerNumberTyped();
    void keysStepAfterARefusedStep_data();
    void keysStepAfterARefusedStep();
    void turnElsewhereLeavesAFieldWithNothingTyped_data();
    void turnElsewhereLeavesAFieldWithNothingTyped();
};

void TestNumberEntry::judge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");

    const double intMin = std::numeric_limits<int>::min();
    const double intMax = std::numeric_limits<int>::max();
    // Leading zeros are the number: keys after them were refused, so that
    // "0012.50" went in as "0.5" and "007" as "0".
    QTest::newRow("0012") << "0012" << 0 << 0.0 << 255.0 << Verdict::Number << 12.0 << "12";
    QTest::newRow("007") << "007" << 0 << 0.0 << 255.0 << Verdict::Number << 7.0 << "7";
    QTest::newRow("00") << "00" << 0 << 0.0 << 255.0 << Verdict::Number << 0.0 << "0";
    QTest::newRow("0012.50") << "0012.50" << 2 << -999999.0 << 999999.0 << Verdict::Number << 12.5 << "12.5";
    QTest::newRow("-05") << "-05" << 2 << -999999.0 << 999999.0 << Verdict::Number << -5.0 << "-5";
    QTest::newRow("a plus sign") << "+1" << 0 << 0.0 << 255.0 << Verdict::Number << 1.0 << "1";
    QTest::newRow("blanks around") << " 42 " << 0 << 0.0 << 255.0 << Verdict::Number << 42.0 << "42";
    QTest::newRow("a point first") << ".5" << 2 << 0.0 << 10.0 << Verdict::Number << 0.5 << "0.5";
    QTest::newRow("a point last") << "12." << 2 << 0.0 << 100.0 << Verdict::Number << 12.0 << "12";
    // Decimals past the entry's, rounded half away from zero on the digits
    // typed: 7.256 was cut to 7.25, 2.25 to 2.2.
    QTest::newRow("7.256 at 2") << "7.256" << 2 << -999999.0 << 999999.0 << Verdict::Number << 7.26 << "7.26";
    QTest::newRow("2.25 at 1") << "2.25" << 1 << 1.5 << 2.3 << Verdict::Number << 2.3 << "2.3";
    QTest::newRow("-2.25 at 1") << "-2.25" << 1 << -10.0 << 10.0 << Verdict::Number << -2.3 << "-2.3";
    QTest::newRow("2.549 at 1") << "2.549" << 1 << 0.0 << 10.0 << Verdict::Number << 2.5 << "2.5";
    QTest::newRow("9.995 at 2, carried") << "9.995" << 2 << 0.0 << 100.0 << Verdict::Number << 10.0 << "10";
    QTest::newRow("2.550 at 2") << "2.550" << 2 << 0.0 << 100.0 << Verdict::Number << 2.55 << "2.55";
    // Past the range: held at the end it passed, however many digits.
    QTest::newRow("2450 dpi") << "2450" << 0 << 10.0 << 2400.0 << Verdict::Number << 2400.0 << "2400";
    QTest::newRow("5 dpi") << "5" << 0 << 10.0 << 2400.0 << Verdict::Number << 10.0 << "10";
    QTest::newRow("-1234567 mm") << "-1234567" << 2 << -999999.0 << 999999.0 << Verdict::Number << -999999.0
                                 << "-999999";
    QTest::newRow("rounded past the end") << "999999.995" << 2 << -999999.0 << 999999.0 << Verdict::Number
                                          << 999999.0 << "999999";
    QTest::newRow("beyond a double") << QString(400, QLatin1Char('9')) << 0 << intMin << intMax << Verdict::Number
                                     << intMax << "2147483647";
    QTest::newRow("beyond a double, negative") << QLatin1Char('-') + QString(400, QLatin1Char('9')) << 0 << intMin
                                               << intMax << Verdict::Number << intMin << "-2147483648";
    QTest::newRow("a range upside down") << "50" << 0 << 100.0 << 10.0 << Verdict::Number << 100.0 << "100";
    // Refused by name, never read as another number: a decimal point in a
    // whole number (3.5 went in as 35, 12.7 was read as 1).
    QTest::newRow("3.5 whole") << "3.5" << 0 << 1.0 << 65535.0 << Verdict::NotWhole << 0.0 << "";
    QTest::newRow("3. whole") << "3." << 0 << 1.0 << 65535.0 << Verdict::NotWhole << 0.0 << "";
    QTest::newRow("empty") << "" << 2 << 0.0 << 10.0 << Verdict::Empty << 0.0 << "";
    QTest::newRow("blanks") << "   " << 0 << 0.0 << 10.0 << Verdict::Empty << 0.0 << "";
    QTest::newRow("a lone sign") << "-" << 0 << -10.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("a lone point") << "." << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("two points") << "1.2.3" << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("two signs") << "+-1" << 0 << -10.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("an exponent") << "1e5" << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("a comma") << "1,5" << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("letters") << "12x" << 0 << 0.0 << 100.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("inf") << "inf" << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
    QTest::newRow("nan") << "nan" << 2 << 0.0 << 10.0 << Verdict::NotANumber << 0.0 << "";
}

void TestNumberEntry::judge()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(Verdict, verdict);
    QFETCH(double, value);
    QFETCH(QString, shown);

    TypedNumber::Shape shape;
    shape.decimals = decimals;
    shape.lowest = lowest;
    shape.highest = highest;
    const TypedNumber::Judgement judgement = TypedNumber::judge(text, shape);
    QCOMPARE(judgement.verdict, verdict);
    if (verdict != Verdict::Number)
        return;
    QCOMPARE(judgement.value, value);
    QCOMPARE(judgement.text, shown);
}

// An entry that gives an empty text a meaning (an address page's empty
// number) takes it as that number; every other keeps refusing it.
void TestNumberEntry::emptyAsANumber()
{
    TypedNumber::Shape shape;
    shape.lowest = 0;
    shape.highest = 65535;
    shape.empty = 8010;
    const TypedNumber::Judgement judgement = TypedNumber::judge(QStringLiteral(" "), shape);
    QCOMPARE(judgement.verdict, Verdict::Number);
    QCOMPARE(judgement.value, 8010.0);
    QCOMPARE(judgement.text, QStringLiteral("8010"));
}

void TestNumberEntry::typedAndFinished_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("suffix");  // a spin box's, shown while typing
    QTest::addColumn<QString>("shown");   // once finished; the text in force again after a refusal
    QTest::addColumn<QString>("refusal"); // empty: taken

    struct Case
    {
        const char *name;
        const char *control;
        const char *typed;
        const char *suffix;
        const char *shown;
        const char *refusal;
    };
    const Case cases[] = {
        // A whole number entry of 1..255 showing 10.
        {"entry 0012", "entry", "0012", "", "12", ""},
        {"entry 300", "entry", "300", "", "255", ""},
        {"entry -7", "entry", "-7", "", "1", ""},
        {"entry 2.5", "entry", "2.5", "", "10", "缓存数必须是整数"},
        {"entry empty", "entry", "", "", "10", "缓存数不能为空"},
        {"entry letters", "entry", "5a", "", "10", "缓存数必须是整数"},
        // Two decimals, ±999999, showing 1.5.
        {"decimal 0012.50", "decimal entry", "0012.50", "", "12.5", ""},
        {"decimal 7.256", "decimal entry", "7.256", "", "7.26", ""},
        {"decimal 1234567", "decimal entry", "1234567", "", "999999", ""},
        {"decimal -", "decimal entry", "-", "", "1.5", "翻转延迟(mm)必须是数字"},
        // A spin box of 0..3600 s showing 50s.
        {"spin 0012", "spin", "0012", "s", "12s", ""},
        {"spin 5000", "spin", "5000", "s", "3600s", ""},
        {"spin 1.5", "spin", "1.5", "s", "50s", "闪喷设置必须是整数"},
        {"spin empty", "spin", "", "s", "50s", "闪喷设置不能为空"},
        // One decimal, 1.5..2.3 us, showing 1.8us: the 5 of 2.25 was refused.
        {"decimal spin 2.25", "decimal spin", "2.25", "us", "2.3us", ""},
        {"decimal spin 1.55", "decimal spin", "1.55", "us", "1.6us", ""},
        {"decimal spin 9", "decimal spin", "9", "us", "2.3us", ""},
        {"decimal spin 1", "decimal spin", "1", "us", "1.5us", ""},
        {"decimal spin x", "decimal spin", "x", "us", "1.8us", "打印脉宽必须是数字"},
    };
    const std::pair<const char *, Finish> ways[] = {
        {"Return", Finish::Return}, {"focus leaves", Finish::FocusLeaves}, {"确定", Finish::Tap}};
    for (const auto &way : ways) {
        for (const Case &c : cases) {
            QTest::newRow((QByteArray(c.name) + ", " + way.first).constData())
                << c.control << c.typed << way.second << c.suffix << QString::fromUtf8(c.shown)
                << QString::fromUtf8(c.refusal);
        }
    }
}

// Key by key every key shows; finished, the entry shows the number it takes
// and the page confirms it, or a box names the field, the entry shows the
// number in force again, the page confirms nothing and a tap on "确定"
// presses nothing.
void TestNumberEntry::typedAndFinished()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, suffix);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);

    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    QWidget *edit = p.control(control);
    const QString before = Page::text(edit);
    MessageBoxAnswerer answers;
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QSignalSpy refused(NumberEntry::of(edit), &NumberEntry::refused);

    edit->setFocus();
    QVERIFY(edit->hasFocus());
    // The entry that had the focus before confirmed itself as it left.
    p.confirmations = 0;
    if (auto *box = qobject_cast<QAbstractSpinBox *>(edit))
        box->selectAll();
    else
        static_cast<QLineEdit *>(edit)->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(edit, typed.at(i).toLatin1());
        QCOMPARE(Page::text(edit), typed.left(i + 1) + suffix);
    }
    // Nothing taken on the way.
    QCOMPARE(p.confirmations, 0);

    switch (finish) {
    case Finish::Return:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Finish::FocusLeaves:
        p.other->setFocus();
        QVERIFY(!edit->hasFocus());
        break;
    case Finish::Tap:
        QTest::mouseClick(p.enter, Qt::LeftButton);
        break;
    }
    QCOMPARE(Page::text(edit), refusal.isEmpty() ? shown : before);
    if (refusal.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(refused.count(), 0);
        // Return does not confirm an entry (only the focus leaving does);
        // a spin box takes its new number at every finish.
        if (finish != Finish::Return || qobject_cast<QAbstractSpinBox *>(edit))
            QVERIFY(p.confirmations >= 1);
        QCOMPARE(p.taps, finish == Finish::Tap ? 1 : 0);
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("参数设置"));
        QCOMPARE(answers.boxes().at(0).text, refusal);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), refusal);
        QCOMPARE(p.taps, 0);
        QCOMPARE(p.confirmations, 0);
    }
}

void TestNumberEntry::everyButtonFinishesFirst_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("releaseLost"); // the release of the refused tap went to the box

    for (const char *button : {"image button", "push button", "check box"}) {
        QTest::newRow(button) << button << false;
        QTest::newRow((QByteArray(button) + ", release lost").constData()) << button << true;
    }
}

// A tap on any button finishes the number typed first, whatever kind of
// button it is: refused, the tap presses nothing; a refused tap is one tap,
// so the one after the correction counts once, whatever became of the
// refused one's release.
void TestNumberEntry::everyButtonFinishesFirst()
{
    QFETCH(QString, button);
    QFETCH(bool, releaseLost);

    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    QAbstractButton *tapped = button == QLatin1String("image button") ? static_cast<QAbstractButton *>(p.enter)
        : button == QLatin1String("push button")                      ? static_cast<QAbstractButton *>(p.plain)
                                                                      : p.check;
    QSignalSpy presses(tapped, &QAbstractButton::pressed);
    QSignalSpy clicks(tapped, &QAbstractButton::clicked);
    MessageBoxAnswerer answers;
    answers.run([releaseLost](MessageBox *box) {
        if (releaseLost)
            QTest::mouseRelease(box, Qt::LeftButton);
        QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });

    p.entry->setFocus();
    p.entry->selectAll();
    QTest::keyClicks(p.entry, QStringLiteral("2.5"));
    QTest::mousePress(tapped, Qt::LeftButton);
    if (!releaseLost)
        QTest::mouseRelease(tapped, Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("缓存数必须是整数"));
    QCOMPARE(p.entry->text(), QStringLiteral("10"));
    QCOMPARE(presses.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!p.check->isChecked());

    QApplication::setActiveWindow(&p.widget);
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    p.entry->setFocus();
    p.entry->selectAll();
    QTest::keyClicks(p.entry, QStringLiteral("25"));
    QTest::mouseClick(tapped, Qt::LeftButton);
    QCOMPARE(p.entry->text(), QStringLiteral("25"));
    QCOMPARE(presses.count(), 1);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(p.check->isChecked(), tapped == p.check);
}

void TestNumberEntry::stepOverTypedText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("shown");   // once stepped; the text in force again after a refusal
    QTest::addColumn<QString>("refusal"); // empty: taken, then stepped
    QTest::addColumn<QString>("next");    // after a refusal, once the same step is taken again

    // A spin box of 0..3600 s showing 50s, one decimal 1.5..2.3 us showing 1.8us.
    QTest::newRow("abc, +") << "spin" << "abc" << Step::UpArrow << "50s" << "闪喷设置必须是整数" << "51s";
    QTest::newRow("2.5, +") << "spin" << "2.5" << Step::UpArrow << "50s" << "闪喷设置必须是整数" << "51s";
    QTest::newRow("2.5, -") << "spin" << "2.5" << Step::DownArrow << "50s" << "闪喷设置必须是整数" << "49s";
    QTest::newRow("empty, Up") << "spin" << "" << Step::UpKey << "50s" << "闪喷设置不能为空" << "51s";
    QTest::newRow("abc, wheel") << "spin" << "abc" << Step::Wheel << "50s" << "闪喷设置必须是整数" << "51s";
    QTest::newRow("7, +") << "spin" << "7" << Step::UpArrow << "8s" << "" << "";
    QTest::newRow("0012, Up") << "spin" << "0012" << Step::UpKey << "13s" << "" << "";
    QTest::newRow("5000, -") << "spin" << "5000" << Step::DownArrow << "3599s" << "" << "";
    QTest::newRow("decimal x, wheel") << "decimal spin" << "x" << Step::Wheel << "1.8us" << "打印脉宽必须是数字"
                                      << "1.9us";
    QTest::newRow("decimal 2.25, -") << "decimal spin" << "2.25" << Step::DownArrow << "2.2us" << "" << "";
}

// A step of the box's own over a typed text finishes the text first, as
// every other finish does: a refused text is refused by name and the box
// stays on the number in force, stepping nothing (also after the press
// whose release went to the box); a number taken is the one stepped from,
// and the box signals once, for the number stepped to.
void TestNumberEntry::stepOverTypedText()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(Step, step);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    QFETCH(QString, next);

    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    auto *box = static_cast<QAbstractSpinBox *>(p.control(control));
    MessageBoxAnswerer answers;
    if (!refusal.isEmpty()) {
        // The box opens during the press: the finger leaves the screen over it.
        answers.run([](MessageBox *b) {
            QTest::mouseRelease(b, Qt::LeftButton);
            QTest::mouseClick(b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    QSignalSpy refused(NumberEntry::of(box), &NumberEntry::refused);

    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    p.confirmations = 0;

    const auto takeStep = [&](bool released) { stepOnce(box, step, released); };
    takeStep(refusal.isEmpty());
    QCOMPARE(Page::text(box), shown);
    if (refusal.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(refused.count(), 0);
        QCOMPARE(p.confirmations, 1);
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, refusal);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(p.confirmations, 0);
        // Nor does the press, held with no release to end it, go on
        // stepping once the box is answered.
        QTest::qWait(800);
        QCOMPARE(Page::text(box), shown);
        QCOMPARE(p.confirmations, 0);
        // A refused step is one step: the next one counts, once, from the
        // number in force.
        takeStep(true);
        QCOMPARE(Page::text(box), next);
        QCOMPARE(p.confirmations, 1);
        QCOMPARE(answers.boxes().size(), 1);
    }
}

void TestNumberEntry::stepTowardsTheEndJudgedFirst_data()
{
    QTest::addColumn<int>("inForce"); // the box's number before the typing
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("shown");   // once stepped; the number in force again after a refusal
    QTest::addColumn<QString>("refusal"); // empty: taken, then stepped

    // 闪喷设置, 0..3600 s, at an end of its range: the step towards that end
    // judges the typed text as every other step does.
    QTest::newRow("at 0 s: abc, −") << 0 << "abc" << Step::DownArrow << "0s" << "闪喷设置必须是整数";
    QTest::newRow("at 0 s: 2.5, −") << 0 << "2.5" << Step::DownArrow << "0s" << "闪喷设置必须是整数";
    QTest::newRow("at 0 s: abc, Down") << 0 << "abc" << Step::DownKey << "0s" << "闪喷设置必须是整数";
    QTest::newRow("at 0 s: 2.5, Page Down") << 0 << "2.5" << Step::PageDownKey << "0s" << "闪喷设置必须是整数";
    QTest::newRow("at 0 s: abc, wheel down") << 0 << "abc" << Step::WheelDown << "0s" << "闪喷设置必须是整数";
    QTest::newRow("at 3600 s: 0012, +") << 3600 << "0012" << Step::UpArrow << "13s" << "";
    QTest::newRow("at 3600 s: 2.5, wheel up") << 3600 << "2.5" << Step::Wheel << "3600s" << "闪喷设置必须是整数";
}

// A step towards the end of the range where the box's number already stands
// is still a step over the typed text: the text is judged first, refused by
// name with one box, or taken and stepped from.
void TestNumberEntry::stepTowardsTheEndJudgedFirst()
{
    QFETCH(int, inForce);
    QFETCH(QString, typed);
    QFETCH(Step, step);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);

    // Made before the page: a box the page's end would bring (a text left
    // typed) finds the answerer there, and no test waits on it.
    MessageBoxAnswerer answers;
    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    p.spin->setValue(inForce);
    if (!refusal.isEmpty()) {
        answers.run([](MessageBox *b) {
            QTest::mouseRelease(b, Qt::LeftButton);
            QTest::mouseClick(b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    QSignalSpy refused(NumberEntry::of(p.spin), &NumberEntry::refused);

    p.spin->setFocus();
    p.spin->selectAll();
    QTest::keyClick(p.spin, Qt::Key_Backspace);
    QTest::keyClicks(p.spin, typed);
    p.confirmations = 0;

    stepOnce(p.spin, step, true);
    QCOMPARE(p.spin->text(), shown);
    if (refusal.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(p.confirmations, 1);
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, refusal);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(p.spin->value(), inForce);
        QCOMPARE(p.confirmations, 0);
    }
}

// A refusal names the field by the caption left of the entry, or by the
// name the page gives it.
void TestNumberEntry::fieldNamedByItsCaption()
{
    Page p;
    QCOMPARE(NumberEntry::of(p.entry)->field(), QStringLiteral("缓存数"));
    QCOMPARE(NumberEntry::of(p.spin)->field(), QStringLiteral("闪喷设置"));
    NumberEntry::of(p.entry)->named(QStringLiteral("机号"));
    const TypedNumber::Judgement judgement = NumberEntry::of(p.entry)->judge(QStringLiteral("2.5"));
    QCOMPARE(NumberEntry::of(p.entry)->refusal(judgement), QStringLiteral("机号必须是整数"));
}

// A number the page puts into the entry is the page's: past the range or
// not, nothing judges it until the operator types.
void TestNumberEntry::loadedNumberLeftAlone()
{
    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    p.entry->setText(QStringLiteral("300"));
    p.entry->setFocus();
    QTest::keyClick(p.entry, Qt::Key_Return);
    p.other->setFocus();
    QVERIFY(NumberEntry::finishTyping(&p.widget));
    QCOMPARE(p.entry->text(), QStringLiteral("300"));
    // Typed, then finished by the store itself (no focus to move).
    p.other->setFocus();
    QTest::keyClicks(p.entry, QStringLiteral("0"));
    QCOMPARE(p.entry->text(), QStringLiteral("3000"));
    QVERIFY(NumberEntry::finishTyping(&p.widget));
    QCOMPARE(p.entry->text(), QStringLiteral("255"));
}

void TestNumberEntry::untypedFinishConfirmsNothing_data()
{
    QTest::addColumn<Untyped>("finish");

    QTest::newRow("Return") << Untyped::Return;
    QTest::newRow("focus leaves") << Untyped::FocusLeaves;
    QTest::newRow("确定") << Untyped::Tap;
    QTest::newRow("a store finishes the page") << Untyped::Store;
    QTest::newRow("the page unselects it") << Untyped::Unselected;
}

// A number the page put into the entry, past its range (300 in 1..255, -7)
// or not, is not the operator's: the focus passing through it, Return, a tap
// or a store finishing the page, and the page leaving its highlight confirm
// nothing of it, so a page's slot that would hold it at its own limits does
// not run, and the entry shows it as it was.
void TestNumberEntry::untypedFinishConfirmsNothing()
{
    QFETCH(Untyped, finish);

    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    MessageBoxAnswerer answers;
    for (const char *loaded : {"300", "-7", "12"}) {
        p.entry->setText(QString::fromLatin1(loaded));
        NumberEntry::Confirmation confirmation;
        int applied = 0;
        const QMetaObject::Connection byLeaving = connect(p.entry, &VirLineEdit::virEnter, [&] {
            if (confirmation.due(p.entry))
                ++applied;
        });
        const QMetaObject::Connection byReturn = connect(p.entry, &QLineEdit::editingFinished, [&] {
            if (confirmation.due(p.entry))
                ++applied;
        });
        QSignalSpy finished(NumberEntry::of(p.entry), &NumberEntry::finished);

        p.entry->setFocus();
        QVERIFY(p.entry->hasFocus());
        switch (finish) {
        case Untyped::Return:
            QTest::keyClick(p.entry, Qt::Key_Return);
            break;
        case Untyped::FocusLeaves:
            p.other->setFocus();
            QVERIFY(!p.entry->hasFocus());
            break;
        case Untyped::Tap:
            QTest::mouseClick(p.enter, Qt::LeftButton);
            break;
        case Untyped::Store:
            QVERIFY(NumberEntry::finishTyping(&p.widget));
            break;
        case Untyped::Unselected:
            p.entry->setSelected(false);
            break;
        }
        p.other->setFocus();
        disconnect(byLeaving);
        disconnect(byReturn);
        QCOMPARE(p.entry->text(), QString::fromLatin1(loaded));
        QCOMPARE(applied, 0);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(answers.boxes().size(), 0);
    }
}

// Each number typed is confirmed once, whichever way and however often the
// entry is finished after it: Return, then the focus leaving (which gives
// both signals), a store; a number typed again is confirmed again, and one
// the page sets in between is not.
void TestNumberEntry::confirmedOncePerNumberTyped()
{
    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    NumberEntry::Confirmation confirmation;
    QStringList applied;
    const auto apply = [&] {
        if (confirmation.due(p.entry))
            applied << p.entry->text();
    };
    connect(p.entry, &VirLineEdit::virEnter, apply);
    connect(p.entry, &QLineEdit::editingFinished, apply);

    p.entry->setFocus();
    p.entry->selectAll();
    QTest::keyClicks(p.entry, QStringLiteral("300"));
    QTest::keyClick(p.entry, Qt::Key_Return);
    QCOMPARE(applied, QStringList {QStringLiteral("255")});
    QTest::keyClick(p.entry, Qt::Key_Return);
    p.other->setFocus();
    QVERIFY(NumberEntry::finishTyping(&p.widget));
    QCOMPARE(applied, QStringList {QStringLiteral("255")});

    // Typed again: the same number is the operator's again.
    p.entry->setFocus();
    p.entry->selectAll();
    QTest::keyClicks(p.entry, QStringLiteral("255"));
    p.other->setFocus();
    QCOMPARE(applied, QStringList({QStringLiteral("255"), QStringLiteral("255")}));

    // The page shows another number: the focus passing leaves it.
    p.entry->setText(QStringLiteral("40"));
    p.entry->setFocus();
    p.other->setFocus();
    QCOMPARE(applied.size(), 2);
    QCOMPARE(p.entry->text(), QStringLiteral("40"));

    // A refused text put back is no number typed either.
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.entry->setFocus();
    p.entry->selectAll();
    QTest::keyClicks(p.entry, QStringLiteral("4x"));
    p.other->setFocus();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.entry->text(), QStringLiteral("40"));
    p.entry->setFocus();
    QTest::keyClick(p.entry, Qt::Key_Return);
    p.other->setFocus();
    QCOMPARE(applied.size(), 2);
}

void TestNumberEntry::keysStepAfterARefusedStep_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Step>("refusedStep");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("afterKeys"); // after Up, Down, Page Up, Page Down
    QTest::addColumn<QString>("afterTyped");    // after "7" typed and Up
    QTest::addColumn<QString>("letters");       // the refusal of "q" and Down

    // 闪喷设置, 0..3600 s at 50 s; 打印脉宽, 1.5..2.3 us at 1.8 us.
    const QStringList seconds {"51s", "50s", "60s", "50s"};
    const QString whole = QStringLiteral("闪喷设置必须是整数");
    QTest::newRow("abc, +") << "spin" << "abc" << Step::UpArrow << whole << seconds << "8s" << whole;
    QTest::newRow("2.5, −") << "spin" << "2.5" << Step::DownArrow << whole << seconds << "8s" << whole;
    QTest::newRow("abc, Up") << "spin" << "abc" << Step::UpKey << whole << seconds << "8s" << whole;
    QTest::newRow("empty, Page Down") << "spin" << "" << Step::PageDownKey << "闪喷设置不能为空" << seconds << "8s"
                                      << whole;
    QTest::newRow("decimal x, +") << "decimal spin" << "x" << Step::UpArrow << "打印脉宽必须是数字"
                                  << QStringList {"1.9us", "1.8us", "2.3us", "1.5us"} << "2.3us"
                                  << "打印脉宽必须是数字";
}

// A step of the box's own refused for the text typed (a box names the
// field, the press's release goes to it) is one refused step: however long
// the operator waits, nothing repeats it, and Up, Down, Page Up and Page
// Down step the box as the arrows and the wheel do, also over a number
// typed and taken afterwards.
void TestNumberEntry::keysStepAfterARefusedStep()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(Step, refusedStep);
    QFETCH(QString, refusal);
    QFETCH(QStringList, afterKeys);
    QFETCH(QString, afterTyped);
    QFETCH(QString, letters);

    Page p;
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    auto *box = static_cast<QAbstractSpinBox *>(p.control(control));
    const QString inForce = box->text();
    MessageBoxAnswerer answers;
    // The box opens during the press or the key: the finger leaves the
    // screen (or the key) over it.
    answers.run([](MessageBox *b) {
        QTest::mouseRelease(b, Qt::LeftButton);
        QTest::keyRelease(b, Qt::Key_Up);
        QTest::mouseClick(b->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });

    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    stepOnce(box, refusedStep, false);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).text, refusal);
    QCOMPARE(box->text(), inForce);
    // Time passes: nothing steps on its own.
    SpinBoxSteps::letTimersFire(box);
    SpinBoxSteps::letTimersFire(box);
    QCOMPARE(box->text(), inForce);

    QApplication::setActiveWindow(&p.widget);
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    box->setFocus();
    const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(box, keys[i]);
        QCOMPARE(box->text(), afterKeys.at(i));
    }
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), afterTyped);

    // Letters and then a key step: refused by name, as a click refuses them.
    answers.press(QDialogButtonBox::Ok);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("q"));
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(answers.boxes().at(1).text, letters);
    QCOMPARE(box->text(), afterTyped);
}

void TestNumberEntry::turnElsewhereLeavesAFieldWithNothingTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // empty: nothing typed
    QTest::addColumn<bool>("finished"); // the field lost the focus and was confirmed

    QTest::newRow("a text field") << "text" << "Batch 7" << false;
    QTest::newRow("a number entry, nothing typed") << "entry" << "" << false;
    QTest::newRow("a number entry, 0012 typed") << "entry" << "0012" << true;
}

// A wheel turn over a list finishes a number the operator typed first, as a
// tap does; a field that has nothing of the kind to finish (a text field, a
// number entry with nothing typed) keeps the focus, and its page hears
// nothing of the turn.
void TestNumberEntry::turnElsewhereLeavesAFieldWithNothingTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, finished);

    Page p;
    auto *list = new QListWidget(&p.widget);
    list->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // Only the turn: the focus goes nowhere by it.
    list->setFocusPolicy(Qt::ClickFocus);
    static_cast<QGridLayout *>(p.widget.layout())->addWidget(list, 8, 1);
    list->show();
    QVERIFY(QTest::qWaitForWindowActive(&p.widget, kPatienceMs));
    QLineEdit *edit = field == QLatin1String("text") ? p.other : static_cast<QLineEdit *>(p.entry);
    edit->setFocus();
    QSignalSpy editingFinished(edit, &QLineEdit::editingFinished);
    p.confirmations = 0;
    if (!typed.isEmpty()) {
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    turnOver(list->viewport());
    QCOMPARE(edit->hasFocus(), !finished);
    QCOMPARE(editingFinished.count(), finished ? 1 : 0);
    QCOMPARE(p.confirmations, finished ? 1 : 0);
    QCOMPARE(edit->text(), finished ? QStringLiteral("12") : field == QLatin1String("text") ? typed : QStringLiteral("10"));
}

MARKHOST_TEST_MAIN(TestNumberEntry)
#include "tst_numberentry.moc"
