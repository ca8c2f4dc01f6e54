// The rows the settings pages are built from: names and cells, a load and a
// store of every kind of control against a record, the boxes and rows that
// keep the record's value, the open and closed look, and the check of a
// confirmed entry; rows in a framed group of their own.
#include "TestMain.h"

#include "widgets/PageForm.h"
#include "widgets/VirLineEdit.h"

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
        const auto record = [this] { return present ? &data : nullptr; };
        using Kind = PageForm::Kind;
        form.add(Kind::Entry, "count", "Count", 1, 1).bind(record, &Record::count, &Record::setCount);
        form.add(Kind::Entry, "mm", "Millimetres", 2, 1).bind(record, &Record::mm, &Record::setMm);
        form.add(Kind::Choice, "mode", "Mode", 3, 1, {"1", "2", "3", "4"})
            .bind(record, &Record::mode, &Record::setMode)
            .firstValue(1);
        form.add(Kind::Choice, "level", "Level", 1, 4).bind(record, &Record::level, &Record::setLevel).byData();
        form.choice("level")->addItem("low", 2);
        form.choice("level")->addItem("high", 4);
        form.add(Kind::Decimal, "volts", "Volts", 2, 4).bind(record, &Record::volts, &Record::setVolts);
        form.add(Kind::Spin, "steps", "Steps", 3, 4).spinRange(0, 100, 10).controlName("steps_spinBox");
        form.add(Kind::Check, "on", "On", 4, 1).bind(record, &Record::on, &Record::setOn);
    }

    QWidget widget;
    PageForm form {&widget};
    Record data;
    bool present = true;
};

} // namespace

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
    void confirmsEntries();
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
    QCOMPARE(p.widget.findChild<QLabel *>("mode_Label"), p.form.label("mode"));
    QCOMPARE(p.widget.findChild<QComboBox *>("mode_ComboBox"), p.form.choice("mode"));
    QCOMPARE(p.widget.findChild<VirLineEdit *>("count_LineEdit"), p.form.entry("count"));
    QCOMPARE(p.widget.findChild<QDoubleSpinBox *>("volts_SpinBox"), p.form.decimal("volts"));
    QCOMPARE(p.widget.findChild<QSpinBox *>("steps_spinBox"), p.form.spin("steps"));
    QCOMPARE(p.widget.findChild<QCheckBox *>("on_CheckBox"), p.form.check("on"));
    QCOMPARE(cellOf(p.form.label("level")), QPoint(4, 1));
    QCOMPARE(cellOf(p.form.choice("level")), QPoint(5, 1));
    QCOMPARE(cellOf(p.form.check("on")), QPoint(1, 4));
    QCOMPARE(p.form.choice("mode")->size(), QSize(120, 30));
    QCOMPARE(p.form.spin("steps")->singleStep(), 10);
    QCOMPARE(p.form.widgets({"mode", "on"}),
             QList<QWidget *>({p.form.label("mode"), p.form.choice("mode"), p.form.check("on")}));
}

void TestPageForm::loadsAndStoresEveryKind()
{
    Page p;
    p.form.load();
    QCOMPARE(p.form.text("count"), QStringLiteral("1234"));
    QCOMPARE(p.form.text("mm"), QStringLiteral("0.1"));
    QCOMPARE(p.form.choice("mode")->currentIndex(), 2);
    QCOMPARE(p.form.choice("level")->currentIndex(), 1);
    QCOMPARE(p.form.decimal("volts")->value(), 8.5);
    QVERIFY(p.form.check("on")->isChecked());
    QCOMPARE(p.data.writes(), 0);

    p.form.setText("count", "77");
    p.form.setText("mm", "12.5");
    p.form.choice("mode")->setCurrentIndex(0);
    p.form.choice("level")->setCurrentIndex(0);
    p.form.decimal("volts")->setValue(11.25);
    p.form.check("on")->setChecked(false);
    p.form.store();
    QCOMPARE(p.data.count(), 77);
    QCOMPARE(p.data.mm(), 12.5f);
    QCOMPARE(p.data.mode(), 1);
    QCOMPARE(p.data.level(), 2);
    QCOMPARE(p.data.volts(), 11.25);
    QCOMPARE(p.data.on(), false);
    QCOMPARE(p.data.writes(), 6);

    // Only the rows named.
    p.form.setText("count", "5");
    p.form.setText("mm", "6");
    p.form.store({"mm"});
    QCOMPARE(p.data.count(), 77);
    QCOMPARE(p.data.mm(), 6.0f);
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
    p.form.choice("mode")->setCurrentIndex(1);
    p.form.setText("count", "9");
    p.data.setMode(mode);
    p.data.setLevel(3); // no item carries 3
    p.present = present;
    const int writes = p.data.writes();

    p.form.load();
    QCOMPARE(p.form.choice("mode")->currentIndex(), present ? -1 : 1);
    QCOMPARE(p.form.choice("level")->currentIndex(), present ? -1 : 0);
    QCOMPARE(p.form.text("count"), present ? QStringLiteral("1234") : QStringLiteral("9"));

    p.form.store();
    QCOMPARE(p.data.mode(), mode);
    QCOMPARE(p.data.level(), 3);
    // The entries, the spin box and the check box store whenever there is a record.
    QCOMPARE(p.data.writes() - writes, present ? 4 : 0);
}

void TestPageForm::keepsTheShownEntryWhenAsked()
{
    Page p;
    p.form.field("level").keepUnoffered();
    p.form.load();
    QCOMPARE(p.form.choice("level")->currentIndex(), 1);
    // 3 has no entry: the box keeps "high", and a store writes what it shows.
    p.data.setLevel(3);
    p.form.load();
    QCOMPARE(p.form.choice("level")->currentIndex(), 1);
    p.form.store({"level"});
    QCOMPARE(p.data.level(), 4);
}

void TestPageForm::opensAndStoresByCondition()
{
    Page p;
    bool open = false;
    bool chosen = false;
    p.form.field("count").openWhen([&open] { return open; }).storeWhen([&chosen] { return chosen; });
    p.form.field("mode").openWhen([&open] { return !open; });
    p.form.load();

    p.form.applyOpen();
    QVERIFY(!p.form.entry("count")->isEditable());
    QVERIFY(p.form.choice("mode")->isEnabled());
    QVERIFY(p.form.label("count")->styleSheet().contains("210, 210, 210"));
    QVERIFY(p.form.label("mode")->styleSheet().contains("0,0,0"));
    // A row without a condition is left as it is.
    p.form.setOpen("volts", false);
    open = true;
    p.form.applyOpen();
    QVERIFY(p.form.entry("count")->isEditable());
    QVERIFY(!p.form.choice("mode")->isEnabled());
    QVERIFY(!p.form.decimal("volts")->isEnabled());

    p.form.setText("count", "42");
    p.form.store({"count"});
    QCOMPARE(p.data.count(), 1234);
    chosen = true;
    p.form.store({"count"});
    QCOMPARE(p.data.count(), 42);
}

void TestPageForm::confirmsEntries()
{
    auto page = std::make_unique<Page>();
    VirLineEdit *count = page->form.entry("count");
    page->form.field("count").confirmWith([](const QString &text) { return QString::number(qMax(text.toInt(), 100)); });
    count->setText("7");
    emit count->virEnter();
    QCOMPARE(count->text(), QStringLiteral("100"));
    count->setText("250");
    emit count->virEnter();
    QCOMPARE(count->text(), QStringLiteral("250"));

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
    form.add(PageForm::Kind::Entry, "name", "Name", 0, 1).labelName(QString());
    form.add(PageForm::Kind::Display, "digits", "Digits", 1, 1).labelName("digitsCaption").span(1, 5);

    const QLabel made("Made here", group); // the font a widget made in the group shows
    for (const QWidget *w : form.widgets({"name", "digits"})) {
        QCOMPARE(w->parentWidget(), group);
        QCOMPARE(w->font(), made.font());
    }
    QVERIFY(form.label("name")->objectName().isEmpty());
    QCOMPARE(group->findChild<QLabel *>("digitsCaption"), form.label("digits"));
    QVERIFY(!group->findChild<QLabel *>("digits_Label"));
    QCOMPARE(group->findChild<QLineEdit *>("digits_LineEdit"), form.display("digits"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(form.display("digits")), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({1, 2, 1, 5}));
    QCOMPARE(grid->count(), 4); // the spanned control once, not twice
}

MARKHOST_TEST_MAIN(TestPageForm)
#include "tst_pageform.moc"
