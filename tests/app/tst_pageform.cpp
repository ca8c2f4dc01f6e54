// The rows the settings pages are built from: names and cells, a load and a
// store of every kind of control against a record, the boxes and rows that
// keep the record's value, the open and closed look, rows the page stores
// itself, sub-pages and rows shown by a rule, the check of a confirmed entry,
// the numbers an entry bound to a setting refuses; rows in a framed group of
// their own.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "Patience.h"
#include "widgets/PageForm.h"
#include "widgets/PageInputs.h"
#include "widgets/VirLineEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <memory>

namespace {

// A record as the pages see one: getters, setters of other widths
// (float, bool) and a setter with a result that nobody reads.
class Record
{
public:
    int count() const { return m_count; }
    bool setCount(int count)
    {
        m_count = count;
        ++m_writes;
        return true;
    }
    float mm() const { return m_mm; }
    void setMm(float mm)
    {
        m_mm = mm;
        ++m_writes;
    }
    int mode() const { return m_mode; }
    void setMode(int mode)
    {
        m_mode = mode;
        ++m_writes;
    }
    int level() const { return m_level; }
    void setLevel(int level)
    {
        m_level = level;
        ++m_writes;
    }
    double volts() const { return m_volts; }
    void setVolts(double volts)
    {
        m_volts = volts;
        ++m_writes;
    }
    bool on() const { return m_on; }
    void setOn(bool on)
    {
        m_on = on;
        ++m_writes;
    }
    int writes() const { return m_writes; }

private:
    int m_count = 1234;
    float m_mm = 0.1f; // not exact in binary: shown as "0.1", not 0.100000001
    int m_mode = 3;    // entry 2 of a box whose entry 0 stands for 1
    int m_level = 4;   // the item data of entry 1
    double m_volts = 8.5;
    bool m_on = true;
    int m_writes = 0;
};

// A page with one row of every kind, bound to record() (null: no record).
struct Page
{
    Page()
    {
        form.setGrid(new QGridLayout(&widget));
        form.setEntryStyle(2, 32767); // any number of digits
        const auto record = [this] { return present ? &data : nullptr; };
        count = form.addEntry("count", "Count", 1, 1).bind(record, &Record::count, &Record::setCount);
        mm = form.addEntry("mm", "Millimetres", 2, 1).bind(record, &Record::mm, &Record::setMm);
        mode = form.addChoice("mode", "Mode", 3, 1, {"1", "2", "3", "4"})
                   .bind(record, &Record::mode, &Record::setMode)
                   .firstValue(1);
        level = form.addChoice("level", "Level", 1, 4).bind(record, &Record::level, &Record::setLevel).byData();
        level.control()->addItem("low", 2);
        level.control()->addItem("high", 4);
        volts = form.addDecimal("volts", "Volts", 2, 4).bind(record, &Record::volts, &Record::setVolts);
        steps = form.addSpin("steps", "Steps", 3, 4).spinRange(0, 100, 10).controlName("steps_spinBox");
        on = form.addCheck("on", "On", 4, 1).bind(record, &Record::on, &Record::setOn);
    }

    QWidget widget;
    PageForm form {&widget};
    PageForm::Entry count;
    PageForm::Entry mm;
    PageForm::Choice mode;
    PageForm::Choice level;
    PageForm::Decimal volts;
    PageForm::Spin steps;
    PageForm::Check on;
    Record data;
    bool present = true;
};

// How the operator ends a number typed into a row.
enum class Finish {
    Return,      // the key
    FocusLeaves, // another entry takes the focus
    Store,       // the page is stored while the number is still being typed
};

} // namespace

Q_DECLARE_METATYPE(Finish)

class TestPageForm : public QObject
{
    Q_OBJECT

private slots:
    void namesAndCells();
    void loadsAndStoresEveryKind();
    void keepsTheRecordsValue_data();
    void keepsTheRecordsValue();
    void keepsTheShownEntryWhenAsked();
    void opensAndStoresByCondition();
    void storedByThePage();
    void subPagesAndShownRows();
    void confirmsEntries();
    void refusesNumbersTheSettingCannotHold_data();
    void refusesNumbersTheSettingCannotHold();
    void takesNumbersTheSettingHolds_data();
    void takesNumbersTheSettingHolds();
    void holdsTypedNumbersAtTheRangesEnd_data();
    void holdsTypedNumbersAtTheRangesEnd();
    void leavesLoadedNumbersPastTheRange();
    void refusesOutsideARangeOfOtherFields();
    void rowsInAGroup();
};

void TestPageForm::namesAndCells()
{
    Page p;
    auto *grid = static_cast<QGridLayout *>(p.widget.layout());
    const auto cellOf = [grid](QWidget *widget) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
        return QPoint(column, row);
    };
    QCOMPARE(p.widget.findChild<QLabel *>("mode_Label"), p.mode.label());
    QCOMPARE(p.widget.findChild<QComboBox *>("mode_ComboBox"), p.mode.control());
    QCOMPARE(p.widget.findChild<VirLineEdit *>("count_LineEdit"), p.count.control());
    QCOMPARE(p.widget.findChild<QDoubleSpinBox *>("volts_SpinBox"), p.volts.control());
    QCOMPARE(p.widget.findChild<QSpinBox *>("steps_spinBox"), p.steps.control());
    QCOMPARE(p.widget.findChild<QCheckBox *>("on_CheckBox"), p.on.control());
    QVERIFY(!p.on.label());
    QCOMPARE(cellOf(p.level.label()), QPoint(4, 1));
    QCOMPARE(cellOf(p.level.control()), QPoint(5, 1));
    QCOMPARE(cellOf(p.on.control()), QPoint(1, 4));
    QCOMPARE(p.mode.control()->size(), QSize(120, 30));
    QCOMPARE(p.steps.control()->singleStep(), 10);
    // A handle made by default refers to no row.
    QVERIFY(!PageForm::Entry().control());
    QVERIFY(!PageForm::Entry().label());
}

void TestPageForm::loadsAndStoresEveryKind()
{
    Page p;
    p.form.load();
    QCOMPARE(p.count.control()->text(), QStringLiteral("1234"));
    QCOMPARE(p.mm.control()->text(), QStringLiteral("0.1"));
    QCOMPARE(p.mode.control()->currentIndex(), 2);
    QCOMPARE(p.level.control()->currentIndex(), 1);
    QCOMPARE(p.volts.control()->value(), 8.5);
    QVERIFY(p.on.control()->isChecked());
    QCOMPARE(p.data.writes(), 0);

    p.count.control()->setText("77");
    p.mm.control()->setText("12.5");
    p.mode.control()->setCurrentIndex(0);
    p.level.control()->setCurrentIndex(0);
    p.volts.control()->setValue(11.25);
    p.on.control()->setChecked(false);
    QVERIFY(p.form.store());
    QCOMPARE(p.data.count(), 77);
    QCOMPARE(p.data.mm(), 12.5f);
    QCOMPARE(p.data.mode(), 1);
    QCOMPARE(p.data.level(), 2);
    QCOMPARE(p.data.volts(), 11.25);
    QCOMPARE(p.data.on(), false);
    QCOMPARE(p.data.writes(), 6);
}

void TestPageForm::keepsTheRecordsValue_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("mode");

    // A value the boxes do not offer leaves them without an entry.
    QTest::newRow("mode 0, below the first entry") << true << 0;
    QTest::newRow("mode 5, past the last entry") << true << 5;
    // No record: the controls keep what they showed, nothing is written.
    QTest::newRow("no record") << false << 3;
}

void TestPageForm::keepsTheRecordsValue()
{
    QFETCH(bool, present);
    QFETCH(int, mode);
    Page p;
    p.mode.control()->setCurrentIndex(1);
    p.count.control()->setText("9");
    p.data.setMode(mode);
    p.data.setLevel(3); // no item carries 3
    p.present = present;
    const int writes = p.data.writes();

    p.form.load();
    QCOMPARE(p.mode.control()->currentIndex(), present ? -1 : 1);
    QCOMPARE(p.level.control()->currentIndex(), present ? -1 : 0);
    QCOMPARE(p.count.control()->text(), present ? QStringLiteral("1234") : QStringLiteral("9"));

    QVERIFY(p.form.store());
    QCOMPARE(p.data.mode(), mode);
    QCOMPARE(p.data.level(), 3);
    // The entries, the spin box and the check box store whenever there is a record.
    QCOMPARE(p.data.writes() - writes, present ? 4 : 0);
}

void TestPageForm::keepsTheShownEntryWhenAsked()
{
    Page p;
    p.level.keepUnoffered();
    p.form.load();
    QCOMPARE(p.level.control()->currentIndex(), 1);
    // 3 has no entry: the box keeps "high", and a store writes what it shows.
    p.data.setLevel(3);
    p.form.load();
    QCOMPARE(p.level.control()->currentIndex(), 1);
    QVERIFY(p.form.store());
    QCOMPARE(p.data.level(), 4);
}

void TestPageForm::opensAndStoresByCondition()
{
    Page p;
    bool open = false;
    bool chosen = false;
    p.count.openWhen([&open] { return open; }).storeWhen([&chosen] { return chosen; });
    p.mode.openWhen([&open] { return !open; });
    p.volts.control()->setEnabled(false);
    p.form.load();

    p.form.applyOpen();
    QVERIFY(!p.count.control()->isEditable());
    QVERIFY(p.mode.control()->isEnabled());
    QVERIFY(p.count.label()->styleSheet().contains("210, 210, 210"));
    QVERIFY(p.mode.label()->styleSheet().contains("0,0,0"));
    open = true;
    p.form.applyOpen();
    QVERIFY(p.count.control()->isEditable());
    QVERIFY(!p.mode.control()->isEnabled());
    // A row without a condition is left as it is.
    QVERIFY(!p.volts.control()->isEnabled());
    QVERIFY(p.volts.label()->styleSheet().isEmpty());

    p.count.control()->setText("42");
    QVERIFY(p.form.store());
    QCOMPARE(p.data.count(), 1234);
    chosen = true;
    QVERIFY(p.form.store());
    QCOMPARE(p.data.count(), 42);
}

// A row the page stores itself is loaded, left by store() and checked by
// check(); an unbound row is neither loaded nor stored.
void TestPageForm::storedByThePage()
{
    Page p;
    p.mm.storedByPage();
    const PageForm::Entry loose = p.form.addEntry("loose", "Loose", 5, 1);
    loose.control()->setText("free text");
    p.form.load();
    QCOMPARE(p.mm.control()->text(), QStringLiteral("0.1"));
    QCOMPARE(loose.control()->text(), QStringLiteral("free text"));

    p.mm.control()->setText("7.5");
    p.count.control()->setText("8");
    QVERIFY(p.form.store());
    QCOMPARE(p.data.mm(), 0.1f);
    QCOMPARE(p.data.count(), 8);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.mm.control()->setText("1e39");
    QVERIFY(!p.form.check());
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(answers.boxes().at(0).text.contains("Millimetres"));
}

// Rows and plain widgets of sub-pages, a row never shown, a row shown by a
// condition; loading and storing one sub-page.
void TestPageForm::subPagesAndShownRows()
{
    Page p;
    enum { First, Second };
    bool shown = true;
    p.count.onPage(First);
    p.mm.onPage(Second);
    p.mode.onPage(Second).hidden();
    p.volts.shownWhen([&shown] { return shown; });
    auto *title = p.form.onPage(Second, new QLabel("Second", &p.widget));
    QVERIFY(p.mode.control()->isHidden());
    QVERIFY(p.mode.label()->isHidden());

    p.widget.show();
    p.form.showPage(First);
    QCOMPARE(p.form.shownPage(), int(First));
    QVERIFY(p.count.control()->isVisible() && p.count.label()->isVisible());
    QVERIFY(p.mm.control()->isHidden() && p.mm.label()->isHidden());
    QVERIFY(title->isHidden());
    QVERIFY(p.volts.control()->isVisible());

    shown = false;
    p.form.showPage(Second);
    QVERIFY(p.count.control()->isHidden() && p.count.label()->isHidden());
    QVERIFY(p.mm.control()->isVisible() && title->isVisible());
    QVERIFY(p.mode.control()->isHidden()); // never shown
    QVERIFY(p.volts.control()->isHidden() && p.volts.label()->isHidden());
    // Rows without a rule stay as they are.
    QVERIFY(p.level.control()->isVisible());
    shown = true;
    p.form.applyShown();
    QVERIFY(p.volts.control()->isVisible());

    // Sub-page Second: its rows and those of none.
    p.form.loadPage(Second);
    QCOMPARE(p.mm.control()->text(), QStringLiteral("0.1"));
    QCOMPARE(p.mode.control()->currentIndex(), 2);
    QCOMPARE(p.level.control()->currentIndex(), 1);
    QVERIFY(p.count.control()->text().isEmpty());
    p.count.control()->setText("5");
    p.mm.control()->setText("6");
    QVERIFY(p.form.storePage(Second));
    QCOMPARE(p.data.count(), 1234);
    QCOMPARE(p.data.mm(), 6.0f);
}

void TestPageForm::confirmsEntries()
{
    auto page = std::make_unique<Page>();
    VirLineEdit *count = page->count.control();
    QStringList confirmed;
    page->count.confirmWith([](const QString &text) { return QString::number(qMax(text.toInt(), 100)); })
        .onConfirm([&confirmed, count] { confirmed << count->text(); });
    count->setText("7");
    emit count->virEnter();
    QCOMPARE(count->text(), QStringLiteral("100"));
    count->setText("250");
    emit count->virEnter();
    QCOMPARE(count->text(), QStringLiteral("250"));
    QCOMPARE(confirmed, QStringList({"100", "250"}));

    // The form goes before the page's widgets do (it is a member of the
    // page): an entry confirmed after that, as one that loses the focus
    // while the page closes, reaches no row.
    QWidget widgets;
    count->setParent(&widgets);
    page.reset();
    count->setText("7");
    emit count->virEnter();
    QCOMPARE(count->text(), QStringLiteral("7"));
}

void TestPageForm::refusesNumbersTheSettingCannotHold_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    // A float setting: infinity, no number, beyond the float range either
    // way (1e39 was stored as infinity and written to the profile as null).
    QTest::newRow("float 1e39") << "mm" << "1e39" << "Millimetres超出范围，最大值为3.40282e+38";
    QTest::newRow("float -1e39") << "mm" << "-1e39" << "Millimetres超出范围，最小值为-3.40282e+38";
    QTest::newRow("float inf") << "mm" << "inf" << "Millimetres超出范围，最大值为3.40282e+38";
    QTest::newRow("float -inf") << "mm" << "-inf" << "Millimetres超出范围，最小值为-3.40282e+38";
    QTest::newRow("float nan") << "mm" << "nan" << "Millimetres不是有效的数值";
    QTest::newRow("float NaN") << "mm" << "NaN" << "Millimetres不是有效的数值";
    QTest::newRow("float Infinity") << "mm" << "Infinity" << "Millimetres超出范围，最大值为3.40282e+38";
    QTest::newRow("float beyond a double") << "mm" << "1e400" << "Millimetres超出范围，最大值为3.40282e+38";
    // An int setting: one past its range, an exponent, infinity.
    QTest::newRow("int 2147483648") << "count" << "2147483648" << "Count超出范围，最大值为2147483647";
    QTest::newRow("int -2147483649") << "count" << "-2147483649" << "Count超出范围，最小值为-2147483648";
    QTest::newRow("int 1e39") << "count" << "1e39" << "Count超出范围，最大值为2147483647";
    QTest::newRow("int +inf") << "count" << "+inf" << "Count超出范围，最大值为2147483647";
    QTest::newRow("int nan") << "count" << "nan" << "Count不是有效的数值";
}

// The number stays as typed when the entry is confirmed (neither the row's
// nor the page's confirmation runs), and a store refuses naming the field
// and stores nothing, not even the other rows.
void TestPageForm::refusesNumbersTheSettingCannotHold()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, why);

    Page p;
    PageForm::Entry entry = row == "mm" ? p.mm : p.count;
    int confirmations = 0;
    entry.confirmWith([](const QString &) { return QStringLiteral("0"); }).onConfirm([&confirmations] {
        ++confirmations;
    });
    p.form.load();
    p.on.control()->setChecked(false);
    entry.control()->setText(typed);
    emit entry.control()->virEnter();
    QCOMPARE(entry.control()->text(), typed);
    QCOMPARE(confirmations, 0);
    QCOMPARE(entry.refusal(), why);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.form.store());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().at(0).text, why);
    QCOMPARE(p.data.writes(), 0);
    QCOMPARE(p.data.mm(), 0.1f);
    QCOMPARE(p.data.count(), 1234);
    QCOMPARE(p.data.on(), true);

    // A row that is not stored now is not checked.
    entry.storeWhen([] { return false; });
    QVERIFY(p.form.store());
    QCOMPARE(p.data.on(), false);

    // Nor is a closed row, which the operator cannot change (a value from
    // the printer that the page cannot hold): the other rows are stored,
    // and the record keeps its value.
    entry.storeWhen([] { return true; }).openWhen([] { return false; });
    p.on.control()->setChecked(true);
    QVERIFY(p.form.store());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.data.on(), true);
    QCOMPARE(p.data.mm(), 0.1f);
    QCOMPARE(p.data.count(), 1234);
}

void TestPageForm::takesNumbersTheSettingHolds_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    QTest::newRow("float largest") << "mm" << "3.4e38" << "3.4e+38";
    QTest::newRow("float exponent") << "mm" << "1.5e2" << "150";
    QTest::newRow("float negative") << "mm" << "-12.5" << "-12.5";
    QTest::newRow("int largest") << "count" << "2147483647" << "2147483647";
    QTest::newRow("int smallest") << "count" << "-2147483648" << "-2147483648";
    // Text that is no number is the page's matter, as before: read as 0.
    QTest::newRow("int letters") << "count" << "abc" << "0";
    QTest::newRow("float empty") << "mm" << "" << "0";
    QTest::newRow("float words") << "mm" << "infinite" << "0";
}

void TestPageForm::takesNumbersTheSettingHolds()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, stored);

    Page p;
    PageForm::Entry entry = row == "mm" ? p.mm : p.count;
    int confirmations = 0;
    entry.onConfirm([&confirmations] { ++confirmations; });
    entry.control()->setText(typed);
    emit entry.control()->virEnter();
    QCOMPARE(confirmations, 1);
    QVERIFY(entry.refusal().isEmpty());
    QVERIFY(p.form.store());
    QCOMPARE(row == "mm" ? QString::number(double(p.data.mm()), 'g', 6) : QString::number(p.data.count()), stored);
}

void TestPageForm::holdsTypedNumbersAtTheRangesEnd_data()
{
    QTest::addColumn<QString>("row");     // "spin", "decimal", "entry" (also "pattern") or "number"
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::addColumn<QString>("suffix");  // of a spin box
    QTest::addColumn<QString>("typed");   // key by key over the number shown
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("shown");   // once finished
    QTest::addColumn<double>("stored");

    // The toolkit's box refused the key that passed the maximum: 2450 gave
    // 245, and 12345 gave 1234.
    QTest::newRow("2450 dpi, Return") << "spin" << 10.0 << 2400.0 << "dpi" << "2450" << Finish::Return << "2400dpi"
                                      << 2400.0;
    QTest::newRow("2450 dpi, focus leaves")
        << "spin" << 10.0 << 2400.0 << "dpi" << "2450" << Finish::FocusLeaves << "2400dpi" << 2400.0;
    QTest::newRow("2450 dpi, stored") << "spin" << 10.0 << 2400.0 << "dpi" << "2450" << Finish::Store << "2400dpi"
                                      << 2400.0;
    QTest::newRow("12345 s") << "spin" << 0.0 << 3600.0 << "s" << "12345" << Finish::Return << "3600s" << 3600.0;
    QTest::newRow("beyond any int") << "spin" << 10.0 << 2400.0 << "dpi" << "99999999999999999999999"
                                    << Finish::Return << "2400dpi" << 2400.0;
    // Below the range: held at its lowest, not put back to the number in
    // force (which the operator did not end with either).
    QTest::newRow("5 dpi") << "spin" << 10.0 << 2400.0 << "dpi" << "5" << Finish::Return << "10dpi" << 10.0;
    // Negative ranges: the toolkit cut -9999 to -999 past a lowest of -500.
    QTest::newRow("negative, -9999") << "spin" << -500.0 << -10.0 << "mm" << "-9999" << Finish::Return << "-500mm"
                                     << -500.0;
    QTest::newRow("negative, -5") << "spin" << -500.0 << -10.0 << "mm" << "-5" << Finish::FocusLeaves << "-10mm"
                                  << -10.0;
    QTest::newRow("around 0, -75") << "spin" << -50.0 << 50.0 << "" << "-75" << Finish::Store << "-50" << -50.0;
    QTest::newRow("around 0, 75") << "spin" << -50.0 << 50.0 << "" << "75" << Finish::Return << "50" << 50.0;
    QTest::newRow("in range, 1234") << "spin" << 10.0 << 2400.0 << "dpi" << "1234" << Finish::Return << "1234dpi"
                                    << 1234.0;

    // Decimals: 12.5 was cut to "12." and 15 to 1, below the lowest, which
    // put the number in force back.
    QTest::newRow("12.5 v") << "decimal" << 7.0 << 12.0 << "v" << "12.5" << Finish::Return << "12.0v" << 12.0;
    QTest::newRow("15 v, stored") << "decimal" << 7.0 << 12.0 << "v" << "15" << Finish::Store << "12.0v" << 12.0;
    QTest::newRow("5 v") << "decimal" << 7.0 << 12.0 << "v" << "5" << Finish::FocusLeaves << "7.0v" << 7.0;
    QTest::newRow("negative, -20.5") << "decimal" << -10.0 << -1.0 << "" << "-20.5" << Finish::Return << "-10.0"
                                     << -10.0;
    QTest::newRow("in range, 9.5 v") << "decimal" << 7.0 << 12.0 << "v" << "9.5" << Finish::Return << "9.5v" << 9.5;

    // An entry with a range takes every digit: its length limit cut 300 to
    // 30 when the range was kept by the characters.
    QTest::newRow("entry 300, Return") << "entry" << 0.0 << 255.0 << "" << "300" << Finish::Return << "255" << 255.0;
    QTest::newRow("entry 300, focus leaves")
        << "entry" << 0.0 << 255.0 << "" << "300" << Finish::FocusLeaves << "255" << 255.0;
    QTest::newRow("entry 300, stored") << "entry" << 0.0 << 255.0 << "" << "300" << Finish::Store << "255" << 255.0;
    QTest::newRow("entry beyond any int") << "entry" << 0.0 << 255.0 << "" << "123456789012345678901234"
                                          << Finish::Store << "255" << 255.0;
    QTest::newRow("entry -7") << "entry" << 1.0 << 255.0 << "" << "-7" << Finish::Return << "1" << 1.0;
    QTest::newRow("entry 12000") << "entry" << 100.0 << 9999.0 << "" << "12000" << Finish::Return << "9999"
                                 << 9999.0;
    QTest::newRow("entry in range, 255") << "entry" << 0.0 << 255.0 << "" << "255" << Finish::Store << "255"
                                         << 255.0;
    // A byte's entry (its pattern "0|[1-9][0-9]|…|25[0-5]" cut 300 to 30):
    // a number past the range is on its way, held when finished.
    QTest::newRow("pattern 300, Return") << "pattern" << 0.0 << 255.0 << "" << "300" << Finish::Return << "255"
                                         << 255.0;
    QTest::newRow("pattern 300, focus leaves")
        << "pattern" << 0.0 << 255.0 << "" << "300" << Finish::FocusLeaves << "255" << 255.0;
    QTest::newRow("pattern 1000, stored") << "pattern" << 0.0 << 255.0 << "" << "1000" << Finish::Store << "255"
                                          << 255.0;
    QTest::newRow("pattern 199") << "pattern" << 0.0 << 255.0 << "" << "199" << Finish::Return << "199" << 199.0;

    // The pages' number fields (the columns' range is not used): two
    // decimals from -999999 to 999999. A seventh digit was refused, and the
    // entry's length a fourth character.
    QTest::newRow("number 1234567, Return") << "number" << 0.0 << 0.0 << "" << "1234567" << Finish::Return << "999999"
                                            << 999999.0;
    QTest::newRow("number 1234567, focus leaves")
        << "number" << 0.0 << 0.0 << "" << "1234567" << Finish::FocusLeaves << "999999" << 999999.0;
    QTest::newRow("number 1234567.25, stored")
        << "number" << 0.0 << 0.0 << "" << "1234567.25" << Finish::Store << "999999" << 999999.0;
    QTest::newRow("number -12345678, Return")
        << "number" << 0.0 << 0.0 << "" << "-12345678" << Finish::Return << "-999999" << -999999.0;
    QTest::newRow("number in range, 123456.75")
        << "number" << 0.0 << 0.0 << "" << "123456.75" << Finish::Return << "123456.75" << 123456.75;
}

// Keys one by one: each digit is shown as typed; the number the operator
// ends with (Return, the focus leaving, or a store while it is still being
// typed) is held at the end of the range it passed, shown so and stored.
void TestPageForm::holdsTypedNumbersAtTheRangesEnd()
{
    QFETCH(QString, row);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    QFETCH(QString, suffix);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, shown);
    QFETCH(double, stored);

    Record data;
    QWidget widget;
    PageForm form(&widget);
    form.setGrid(new QGridLayout(&widget));
    form.setEntryStyle(2, 3); // three characters, as a byte's entry had
    const auto record = [&data] { return &data; };
    const PageForm::Spin spin = form.addSpin("spin", "Spin", 1, 1).bind(record, &Record::level, &Record::setLevel);
    spin.control()->setRange(int(lowest), int(highest));
    spin.control()->setSuffix(suffix);
    const PageForm::Decimal decimal
        = form.addDecimal("decimal", "Decimal", 2, 1).bind(record, &Record::volts, &Record::setVolts);
    decimal.control()->setDecimals(1);
    decimal.control()->setRange(lowest, highest);
    decimal.control()->setSuffix(suffix);
    PageForm::Entry entry = form.addEntry("entry", "Entry", 3, 1);
    if (row == "number")
        entry.bind(record, &Record::mm, &Record::setMm)
            .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals);
    else
        entry.bind(record, &Record::count, &Record::setCount);
    if (row == "pattern" || row == "entry")
        entry.number(lowest, highest);
    const PageForm::Entry other = form.addEntry("other", "Other", 4, 1);
    form.load();
    widget.show();
    QApplication::setActiveWindow(&widget);
    QVERIFY(QTest::qWaitForWindowActive(&widget, kPatienceMs));

    QWidget *control = row == "spin" ? static_cast<QWidget *>(spin.control())
        : row == "decimal"           ? static_cast<QWidget *>(decimal.control())
                                     : static_cast<QWidget *>(entry.control());
    const auto text = [&] {
        return row == "spin" ? spin.control()->text()
            : row == "decimal" ? decimal.control()->text()
                               : entry.control()->text();
    };
    control->setFocus();
    QVERIFY(control->hasFocus());
    if (auto *box = qobject_cast<QAbstractSpinBox *>(control))
        box->selectAll();
    else
        entry.control()->selectAll();
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(control, typed.at(i).toLatin1());
        QCOMPARE(text(), typed.left(i + 1) + suffix);
    }
    switch (finish) {
    case Finish::Return:
        QTest::keyClick(control, Qt::Key_Return);
        break;
    case Finish::FocusLeaves:
        other.control()->setFocus();
        QVERIFY(!control->hasFocus());
        break;
    case Finish::Store:
        break;
    }
    QVERIFY(form.store());
    QCOMPARE(text(), shown);
    if (row == "spin")
        QCOMPARE(data.level(), int(stored));
    else if (row == "decimal")
        QCOMPARE(data.volts(), stored);
    else if (row == "number")
        QCOMPARE(double(data.mm()), stored);
    else
        QCOMPARE(data.count(), int(stored));
}

// A value the record holds past the entry's range is not the operator's: it
// is shown and stored back as it is, unless edited.
void TestPageForm::leavesLoadedNumbersPastTheRange()
{
    Page p;
    p.count.number(100, 9999);
    p.form.load();
    QCOMPARE(p.count.control()->text(), QStringLiteral("1234"));
    p.data.setCount(50);
    p.form.load();
    QVERIFY(p.form.store());
    QCOMPARE(p.count.control()->text(), QStringLiteral("50"));
    QCOMPARE(p.data.count(), 50);
}

// A spin box's value against a range that follows other fields: refused by
// the field's name and the end it passed.
void TestPageForm::refusesOutsideARangeOfOtherFields()
{
    Page p;
    p.steps.control()->setValue(60);
    QCOMPARE(p.steps.refusalOutside(10, 110), QString());
    QCOMPARE(p.steps.refusalOutside(60, 60), QString());
    QCOMPARE(p.steps.refusalOutside(10, 50), QStringLiteral("Steps超出范围，最大值为50"));
    QCOMPARE(p.steps.refusalOutside(70, 100), QStringLiteral("Steps超出范围，最小值为70"));
    // A lowest above the highest, as a spin box takes it: that one value.
    QCOMPARE(p.steps.refusalOutside(60, 40), QString());
    QCOMPARE(p.steps.refusalOutside(80, 40), QStringLiteral("Steps超出范围，最小值为80"));
    p.volts.control()->setValue(8.5);
    QCOMPARE(p.volts.refusalOutside(9.0, 12.0), QStringLiteral("Volts超出范围，最小值为9"));
}

// Rows in a group with a style sheet and a font of its own, as the counter
// and custom base pages have them: the controls are made in the group and
// show its font (one moved in later would keep the page's), a caption may
// be named otherwise or not at all, and a control may reach over cells.
void TestPageForm::rowsInAGroup()
{
    QWidget widget;
    QFont pageFont = widget.font();
    pageFont.setPointSize(20);
    widget.setFont(pageFont);
    auto *group = new QGroupBox("Group", &widget);
    QFont groupFont = group->font();
    groupFont.setPointSize(9);
    group->setFont(groupFont);
    group->setStyleSheet("QGroupBox{border: 1px solid gray;}");
    auto *grid = new QGridLayout(group);
    PageForm form(&widget);
    form.setGrid(grid);
    const PageForm::Entry name = form.addEntry("name", "Name", 0, 1).labelName(QString());
    const PageForm::Display digits = form.addDisplay("digits", "Digits", 1, 1).labelName("digitsCaption").span(1, 5);

    const QLabel made("Made here", group); // the font a widget made in the group shows
    for (const QWidget *w : {static_cast<QWidget *>(name.label()), static_cast<QWidget *>(name.control()),
                             static_cast<QWidget *>(digits.label()), static_cast<QWidget *>(digits.control())}) {
        QCOMPARE(w->parentWidget(), group);
        QCOMPARE(w->font(), made.font());
    }
    QVERIFY(name.label()->objectName().isEmpty());
    QCOMPARE(group->findChild<QLabel *>("digitsCaption"), digits.label());
    QVERIFY(!group->findChild<QLabel *>("digits_Label"));
    QCOMPARE(group->findChild<QLineEdit *>("digits_LineEdit"), digits.control());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(digits.control()), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({1, 2, 1, 5}));
    QCOMPARE(grid->count(), 4); // the spanned control once, not twice

    // A refused number names the group and the field.
    Record record;
    const PageForm::Entry count
        = form.addEntry("count", "Count", 2, 1).bind([&record] { return &record; }, &Record::count, &Record::setCount);
    count.control()->setText("9e9");
    QCOMPARE(count.refusal(), QStringLiteral("Group Count超出范围，最大值为2147483647"));
}

MARKHOST_TEST_MAIN(TestPageForm)
#include "tst_pageform.moc"
