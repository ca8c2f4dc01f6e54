// The print mode page on a plain parent over a fresh hub: the limits of the
// interval and count fields, which inputs each mode opens, what a store
// sends and when it refuses, the internal trigger, and the group table with
// its picker.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "OnlinePage.h"
#include "TypedKeys.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"
#include "model/DevPrintMode.h"
#include "printparam/PrintModeRules.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/SelectFilesWidget.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QTableWidget>

namespace {

// Folder of the button pictures in the resources; internalTrigger appends a file name to it and
// compares the trigger's painting with that picture.
const QString kButtons = QStringLiteral(":/icon/image_Default/button/");

// With the printer link up: the page stores only while it is.
class RpPage : public OnlinePage<PrintParamRPWidget>
{
public:
    // Each lookup finds a child of the page by object name through OnlinePage's child<T>(), so a
    // name changed in the page's form must be changed here too.
    VirLineEdit *edit(const char *name) const { return child<VirLineEdit>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return child<QComboBox>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return child<QLabel>(QLatin1String(name)); }
    IconPushButton *button(const char *name) const { return child<IconPushButton>(QLatin1String(name)); }
    QTableWidget *table() const { return child<QTableWidget>(QStringLiteral("fileTableWidget")); }
    SelectFilesWidget *picker() const { return child<SelectFilesWidget>(QStringLiteral("selectFilesWidget")); }

    // The user leaves the field with this text in it.
    void leave(const char *name, const QString &text)
    {
        // UserInput::type puts the text in the field, and the emitted virEnter is what tells the
        // page the field is finished. Only then does the field's own rounding and holding apply.
        // storeMinimum uses setText instead, to get past that rule.
        UserInput::type(edit(name), text);
        emit edit(name)->virEnter();
    }
    // Takes the PrintMode part of what sent() returns, so an empty object means the store sent
    // nothing for that record. The tests call sent() on its own right after loading, before the
    // step being checked.
    QJsonObject sentPrintMode() { return sent().value(QStringLiteral("PrintMode")).toObject(); }
    // The hub's print-mode record, which setParam reads and a successful setParamToMachine writes.
    DevPrintMode *record() const { return f.hub->printMode(); }

    // One text per row of column c, in row order. A cell without an item gives "-", so an empty
    // cell stays distinct from an empty text.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << (table()->item(row, c) ? table()->item(row, c)->text() : QStringLiteral("-"));
        return texts;
    }
    // Column 2 holds a VirLineEdit cell widget rather than an item. The cast result is used
    // directly, so every row must carry one.
    QStringList delays() const
    {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << qobject_cast<VirLineEdit *>(table()->cellWidget(row, 2))->text();
        return texts;
    }
    // Modes from a reply, then the page loaded from the record.
    void load(const QJsonObject &printMode)
    {
        // The reply goes into the hub's record first and setParam then fills the page from that
        // record. In the other order the page would still show the previous values.
        reply(QStringLiteral("PrintMode"), printMode);
        page->setParam();
    }
};

// Samples three corners of the widget's grab (top-left, top-right, bottom-left, two pixels in)
// against the picture, then requires equal sizes. For the 80×35 trigger these are (2,2), (77,2)
// and (2,32). The first differing pixel returns false.
bool showsPicture(QWidget *widget, const QString &picture)
{
    const QImage shot = widget->grab().toImage();
    // Converted to the grab's format so both pixelColor calls read the same representation.
    const QImage image = QImage(picture).convertToFormat(shot.format());
    // The text is painted over the middle; the corners are the picture's.
    for (const QPoint &p : {QPoint(2, 2), QPoint(widget->width() - 3, 2), QPoint(2, widget->height() - 3)}) {
        if (shot.pixelColor(p) != image.pixelColor(p))
            return false;
    }
    return shot.size() == image.size();
}

// Creates an empty file, relative to the working directory, for the picker to list. A failed open
// records the failure and returns from this helper only; the calling test goes on.
void writeMesg(const QString &name)
{
    // mkpath also creates the missing parents and succeeds if the folder already exists.
    QDir().mkpath(QStringLiteral("config/mesg"));
    QFile file(QStringLiteral("config/mesg/") + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// QtTest runs the private slots in declaration order, and each x_data slot feeds one row at a time
// to the slot x.
class TestPrintParamRPWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void intervalField_data();
    void intervalField();
    void countField_data();
    void countField();
    void storeMinimum_data();
    void storeMinimum();
    void hugePrinterValues();
    void modeLayout_data();
    void modeLayout();
    void countWithoutProductEnd();
    void standardStoresModeCountAndFinish();
    void storeWhilePrinting();
    void groupModesShowTheTable();
    void internalTrigger();
    void valuesWithoutEntry();
    void groupTableDrag();
    void groupFromRecord();
    void groupStore();
    void groupNeedsTwoFiles();
    void groupDelaysHeldAtTheirEnd();
    void unknownModeKept();
    void pickerFeedsTheTable();
};

// A fresh page with no reply: the entries, sizes and table settings it is built with.
void TestPrintParamRPWidget::frame()
{
    RpPage p;
    QVERIFY(hasPageFrame(p.page));
    // Index i of this box is mode i for 0..2, which is why the tests pass a mode number straight
    // to choose(). Modes 3 and 4 have no entry.
    QCOMPARE(entries(p.box("mode_ComboBox")), QStringList({"标准模式", "连续模式", "计数模式"}));
    QCOMPARE(entries(p.box("switchMode_ComboBox")), QStringList({"循环轮换", "外部控制"}));
    for (const char *name : {"conUpdate_ComboBox", "conFullEnd_ComboBox", "couUpdate_ComboBox",
                             "couUsFinish_ComboBox", "couFullEnd_ComboBox"}) {
        QCOMPARE(entries(p.box(name)), QStringList({"否", "是"}));
        QCOMPARE(p.box(name)->size(), QSize(120, 30));
    }
    for (const char *name : {"conInterval_LineEdit", "couInterval_LineEdit", "couCount_LineEdit"}) {
        QCOMPARE(p.edit(name)->size(), QSize(120, 30));
        // No length limit: a number past the field's range is held at its end.
        QCOMPARE(p.edit(name)->maxLength(), 32767);
        QVERIFY(p.edit(name)->inputMethodHints() & Qt::ImhPreferNumbers);
    }
    // The interval fields take millimetres with two decimals, the count
    // field whole numbers of 1..65535, every key reaching them: the number
    // is judged when finished (rounded, held, a decimal point in the count
    // refused).
    for (const char *name : {"conInterval_LineEdit", "couInterval_LineEdit"}) {
        const NumberEntry *interval = NumberEntry::of(p.edit(name));
        // No QValidator: judging is left to the NumberEntry, so no key is blocked while typing.
        QVERIFY(interval && !p.edit(name)->validator());
        QCOMPARE(interval->decimals(), 2);
        // Two decimals: 12.345 comes back as 12.35.
        QCOMPARE(interval->judge(QStringLiteral("12.345")).value, 12.35);
    }
    const NumberEntry *count = NumberEntry::of(p.edit("couCount_LineEdit"));
    QVERIFY(count && !p.edit("couCount_LineEdit")->validator());
    QCOMPARE(count->range(), std::make_pair(1.0, 65535.0));
    // Below the range the text becomes its lower end, 1.
    QCOMPARE(count->judge(QStringLiteral("-70000")).text, QStringLiteral("1"));
    // A fraction in the count gets the NotWhole verdict rather than being rounded.
    QCOMPARE(count->judge(QStringLiteral("1.5")).verdict, TypedNumber::Verdict::NotWhole);

    QTableWidget *table = p.table();
    QCOMPARE(table->size(), QSize(680, 280));
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("编组文件"));
    // Cells cannot be edited in place; the delays are edited only through the column-2 cell
    // widgets.
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!table->verticalHeader()->isVisible());
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    // Hidden until addOrReduce_Button is pressed.
    QVERIFY(p.picker()->isHidden());
}

void TestPrintParamRPWidget::intervalField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // Message 600 dots at 300 dpi (50.8 mm) plus the 10 mm minimum delay.
    QTest::newRow("below the minimum") << "20" << "60.8";
    QTest::newRow("the minimum") << "60.8" << "60.8";
    QTest::newRow("above the minimum") << "100.25" << "100.25";
    QTest::newRow("the maximum, 65535 dots") << "5548.63" << "5548.63";
    // 99999 is past the longest interval, so it is held at 5548.63, the same text as the maximum
    // row.
    QTest::newRow("above the maximum") << "99999" << "5548.63";
    QTest::newRow("empty") << "" << "60.8";
    QTest::newRow("negative") << "-5" << "60.8";
}

void TestPrintParamRPWidget::intervalField()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    RpPage p;
    // solCount 600 sets the minimum these rows expect. The rule is checked on its own against the
    // hub, then through both page fields.
    p.reply(QStringLiteral("InkBox_0"), {{"solCount", 600}});
    QCOMPARE(PrintModeRules::clampInterval(typed, *p.f.hub), left);
    // Both interval fields follow the rule when left.
    p.page->setParam();
    for (const char *name : {"conInterval_LineEdit", "couInterval_LineEdit"}) {
        p.leave(name, typed);
        QCOMPARE(p.edit(name)->text(), left);
    }
}

void TestPrintParamRPWidget::countField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    // The count rule takes no hub, so its range does not depend on the printer's values.
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("-5") << "-5" << "1";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("1") << "1" << "1";
    // Leading zeros are dropped: "007" is left as "7".
    QTest::newRow("leading zeros") << "007" << "7";
    QTest::newRow("65535") << "65535" << "65535";
    QTest::newRow("65536") << "65536" << "65535";
    QTest::newRow("70000") << "70000" << "65535";
}

void TestPrintParamRPWidget::countField()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    // The static rule is checked first, then the page's field, so both must agree.
    QCOMPARE(PrintModeRules::clampCount(typed), left);
    RpPage p;
    p.page->setParam();
    p.leave("couCount_LineEdit", typed);
    QCOMPARE(p.edit("couCount_LineEdit")->text(), left);
}

// mode 1 is continuous and mode 2 is count, as in mode_ComboBox.
void TestPrintParamRPWidget::storeMinimum_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("refusal"); // empty: stored
    // The store's minimum: 600 + 118 dots = 718, which 60.75 mm reaches.
    QTest::newRow("continuous, at the minimum") << 1 << "60.75" << "";
    QTest::newRow("continuous, below") << 1 << "60.74" << "连续打印间隔值必须大于等于60.79";
    QTest::newRow("count, at the minimum") << 2 << "60.75" << "";
    QTest::newRow("count, below") << 2 << "60.74" << "计数打印间隔值必须大于等于60.79";
}

void TestPrintParamRPWidget::storeMinimum()
{
    QFETCH(int, mode);
    QFETCH(QString, interval);
    QFETCH(QString, refusal);
    RpPage p;
    p.reply(QStringLiteral("InkBox_0"), {{"solCount", 600}});
    p.page->setParam();
    choose(p.box("mode_ComboBox"), mode);
    // Set without leaving the field, so the field's own rule does not apply.
    p.edit(mode == 1 ? "conInterval_LineEdit" : "couInterval_LineEdit")->setText(interval);

    MessageBoxAnswerer answers;
    // Armed before the store, because the refusal box opens inside setParamToMachine.
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    // setParamToMachine returns true exactly when the store went ahead.
    QCOMPARE(p.page->setParamToMachine(), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        const QJsonObject sent = p.sentPrintMode();
        QCOMPARE(sent.value("mode").toInt(), mode);
        // Compared after going through float, the type the record keeps, so the two sides match
        // exactly.
        QCOMPARE(sent.value("interval").toDouble(), double(60.75f));
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("打印模式"));
        QCOMPARE(answers.boxes().at(0).text, refusal);
        // A refused store sends nothing and leaves the fresh record's mode at 0.
        QCOMPARE(p.sent(), QJsonObject());
        QCOMPARE(p.record()->mode(), 0);
    }
}

void TestPrintParamRPWidget::hugePrinterValues()
{
    RpPage p;
    // The sum of both lengths leaves the int range.
    p.reply(QStringLiteral("InkBox_0"), {{"solCount", 2147483000}, {"miniDelay", 3.0e9}});
    QVERIFY(PrintModeRules::minimumDots(*p.f.hub) > qint64(std::numeric_limits<int>::max()));
    p.page->setParam();
    choose(p.box("mode_ComboBox"), 1);
    p.leave("conInterval_LineEdit", QStringLiteral("500"));
    // Held to the longest interval.
    QCOMPARE(p.edit("conInterval_LineEdit")->text(), QStringLiteral("5548.63"));

    // With a minimum past the longest interval, no interval can be stored.
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    // Only the start is compared, because the number in the text follows from the huge values.
    QVERIFY(answers.boxes().at(0).text.startsWith(QStringLiteral("连续打印间隔值必须大于等于")));
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamRPWidget::modeLayout_data()
{
    QTest::addColumn<int>("mode");
    // Nine flags, in the order of the rows listed in modeLayout.
    QTest::addColumn<QList<bool>>("open");
    // continuous interval, update, last message; trigger; count field,
    // count interval, update, product end, last message.
    QTest::newRow("standard") << 0 << QList<bool> {false, false, false, false, false, false, false, false, false};
    // Continuous opens its own three rows and the trigger; the count rows stay closed.
    QTest::newRow("continuous") << 1 << QList<bool> {true, true, true, true, false, false, false, false, false};
    // The product-end signal is used (loaded so), which opens the last row.
    QTest::newRow("count") << 2 << QList<bool> {false, false, false, true, true, true, true, true, true};
}

void TestPrintParamRPWidget::modeLayout()
{
    QFETCH(int, mode);
    QFETCH(QList<bool>, open);
    RpPage p;
    // useFinish 1 is what opens the count's last row.
    p.load({{"useFinish", 1}});
    // Waits for exposure so visibility and the painted label colours can be read.
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    // The mode is given to showModeWidgets directly, without choosing it in the box.
    p.page->showModeWidgets(mode);

    const QList<QPair<const char *, const char *>> rows {
        {"conInterval_Label", "conInterval_LineEdit"}, {"conUpdate_Label", "conUpdate_ComboBox"},
        {"conFullEnd_Label", "conFullEnd_ComboBox"},   {nullptr, "triggerButton"},
        {"couCount_Label", "couCount_LineEdit"},       {"couInterval_Label", "couInterval_LineEdit"},
        {"couUpdate_Label", "couUpdate_ComboBox"},     {"couUsFinish_Label", "couUsFinish_ComboBox"},
        {"couFullEnd_Label", "couFullEnd_ComboBox"}};
    // Each kind of control has its own test for open: editable for a VirLineEdit, isButtonEnabled
    // for an IconPushButton, isEnabled for any other.
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = QLatin1String(rows.at(i).second);
        QWidget *control = p.child<QWidget>(name);
        if (auto *edit = qobject_cast<VirLineEdit *>(control))
            QVERIFY2(edit->isEditable() == open.at(i), qPrintable(name));
        else if (auto *button = qobject_cast<IconPushButton *>(control))
            QVERIFY2(button->isButtonEnabled() == open.at(i), qPrintable(name));
        else
            QVERIFY2(control->isEnabled() == open.at(i), qPrintable(name));
        // Rows with a label (all but the trigger's) must also paint it black when open and grey
        // 210 when closed.
        if (rows.at(i).first) {
            const QColor expected = open.at(i) ? QColor(0, 0, 0) : QColor(210, 210, 210);
            QVERIFY2(darkestPixel(p.label(rows.at(i).first)) == expected, rows.at(i).first);
        }
    }
    // For modes 0..2 the parameter box shows and the group table, its add button and the
    // switch-mode row stay hidden.
    QVERIFY(p.child<QWidget>(QStringLiteral("param_GroupBox"))->isVisible());
    QVERIFY(!p.table()->isVisible());
    QVERIFY(!p.button("addOrReduce_Button")->isVisible());
    QVERIFY(!p.box("switchMode_ComboBox")->isVisible());
    QVERIFY(!p.label("switchMode_Label")->isVisible());
}

void TestPrintParamRPWidget::countWithoutProductEnd()
{
    RpPage p;
    // isFullEnd 0 is loaded with the product-end signal off.
    p.load({{"isFullEnd", 0}, {"mode", 2}});
    // Drops what the load sent, so the next comparison holds only the store's message.
    p.sent();
    QCOMPARE(p.box("couUsFinish_ComboBox")->currentText(), QStringLiteral("否"));
    // With the signal off the row shows index 1 and is closed, whatever the record holds.
    QCOMPARE(p.box("couFullEnd_ComboBox")->currentText(), QStringLiteral("是"));
    QVERIFY(!p.box("couFullEnd_ComboBox")->isEnabled());
    QCOMPARE(darkestPixel(p.label("couFullEnd_Label")), QColor(210, 210, 210));
    QVERIFY(p.page->setParamToMachine());
    // Only the value that differs from the record goes out: the shown 1 replaces the loaded 0.
    QCOMPARE(p.sentPrintMode(), (QJsonObject {{"isFullEnd", 1}}));

    // Choosing the product-end signal opens the row again.
    choose(p.box("couUsFinish_ComboBox"), 1);
    QVERIFY(p.box("couFullEnd_ComboBox")->isEnabled());
    choose(p.box("couFullEnd_ComboBox"), 0);
    QVERIFY(p.page->setParamToMachine());
    // Both changed values go out together, and nothing else.
    QCOMPARE(p.sentPrintMode(), (QJsonObject {{"isFullEnd", 0}, {"useFinish", 1}}));
}

void TestPrintParamRPWidget::standardStoresModeCountAndFinish()
{
    RpPage p;
    // Loaded as continuous with interval 70.
    p.load({{"mode", 1}, {"interval", 70}});
    p.sent();
    choose(p.box("mode_ComboBox"), 0);
    // Edits of the closed columns stay out of the store.
    p.edit("conInterval_LineEdit")->setText(QStringLiteral("80"));
    choose(p.box("conUpdate_ComboBox"), 0);
    choose(p.box("couFullEnd_ComboBox"), 0);
    p.edit("couCount_LineEdit")->setText(QStringLiteral("25"));
    // For mode 0 only the count and the mode are compared with the record. The 80 and the changed
    // boxes belong to closed rows and are left out.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sentPrintMode(), (QJsonObject {{"couCount", 25}, {"mode", 0}}));
    // The interval keeps the loaded 70, because it was never sent.
    QCOMPARE(p.record()->interval(), 70.0f);

    // Unchanged: nothing.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamRPWidget::storeWhilePrinting()
{
    // A fresh page for each mode, each with DevState state 1.
    for (int mode : {0, 1, 2}) {
        RpPage p;
        // reply with a map fills several records at once.
        p.reply({{"DevState", QJsonObject {{"state", 1}}}, {"PrintMode", QJsonObject {{"mode", mode}}}});
        p.page->setParam();
        p.sent();
        p.edit("couCount_LineEdit")->setText(QStringLiteral("33"));
        // While state 1, a count change is stored in each of modes 0, 1 and 2.
        QVERIFY2(p.page->setParamToMachine(), qPrintable(QString::number(mode)));
        QCOMPARE(p.sentPrintMode(), (QJsonObject {{"couCount", 33}}));
    }

    RpPage p;
    // Mode 3 is a group mode; with state 1 every store is refused.
    p.reply({{"DevState", QJsonObject {{"state", 1}}}, {"PrintMode", QJsonObject {{"mode", 3}}}});
    p.page->setParam();
    p.sent();
    // Even a mode chosen on the page is refused while a group prints.
    choose(p.box("mode_ComboBox"), 0);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("打印模式"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("请先停止喷印再设定"));
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamRPWidget::groupModesShowTheTable()
{
    RpPage p;
    p.load({{"mode", 3}, {"useFinish", 1}, {"updateInRP", 1}});
    // Modes 3 and 4 have no box entry, so the box shows nothing chosen.
    QCOMPARE(p.box("mode_ComboBox")->currentIndex(), -1);
    QVERIFY(p.table()->isVisible());
    QVERIFY(!p.child<QWidget>(QStringLiteral("param_GroupBox"))->isVisible());
    QCOMPARE(p.table()->horizontalHeaderItem(2)->text(), QStringLiteral("额外打印延迟(mm)"));
    // The add button sits at a fixed place under the table.
    QCOMPARE(p.button("addOrReduce_Button")->geometry(), QRect(281, 364, 114, 54));
    QVERIFY(p.button("addOrReduce_Button")->isVisible());
    QCOMPARE(p.button("addOrReduce_Button")->text(), QStringLiteral("增减\n文件"));
    // useFinish 1 from the record shows as index 1.
    QCOMPARE(p.box("couUsFinish_ComboBox")->currentIndex(), 1);

    // The count group mode names column 2 the interval and resets the
    // count column's choices.
    p.load({{"mode", 4}});
    QCOMPARE(p.box("mode_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.table()->horizontalHeaderItem(2)->text(), QStringLiteral("打印间隔(mm)"));
    QCOMPARE(p.box("couUsFinish_ComboBox")->currentIndex(), 0);
    QCOMPARE(p.box("couUpdate_ComboBox")->currentIndex(), 0);
    QCOMPARE(p.box("couFullEnd_ComboBox")->currentIndex(), 1);

    // Choosing a mode brings the parameter box back.
    choose(p.box("mode_ComboBox"), 1);
    QVERIFY(p.child<QWidget>(QStringLiteral("param_GroupBox"))->isVisible());
    QVERIFY(!p.table()->isVisible());
    QVERIFY(!p.button("addOrReduce_Button")->isVisible());
}

void TestPrintParamRPWidget::internalTrigger()
{
    RpPage p;
    // Mode 1 opens the trigger.
    p.load({{"mode", 1}});
    p.sent();
    IconPushButton *trigger = p.button("triggerButton");
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    QCOMPARE(trigger->text(), QStringLiteral("启动内部"));
    QCOMPARE(trigger->size(), QSize(80, 35));
    QVERIFY(showsPicture(trigger, kButtons + QStringLiteral("chShortButton_Release.bmp")));

    // Each press writes at once, without the enter button.
    QTest::mouseClick(trigger, Qt::LeftButton);
    // The press itself sends internalTrg; the text and picture then switch.
    QCOMPARE(p.sentPrintMode(), (QJsonObject {{"internalTrg", true}}));
    QCOMPARE(trigger->text(), QStringLiteral("停止内部"));
    QVERIFY(showsPicture(trigger, kButtons + QStringLiteral("chShortButton_Press.bmp")));
    QTest::mouseClick(trigger, Qt::LeftButton);
    QCOMPARE(p.sentPrintMode(), (QJsonObject {{"internalTrg", false}}));
    QCOMPARE(trigger->text(), QStringLiteral("启动内部"));
    QVERIFY(showsPicture(trigger, kButtons + QStringLiteral("chShortButton_Release.bmp")));

    // A trigger the printer reports running shows so on loading.
    p.load({{"internalTrg", true}});
    QCOMPARE(trigger->text(), QStringLiteral("停止内部"));

    // Closed in the standard mode.
    p.load({{"mode", 0}});
    // In mode 0 the trigger is disabled, and a click on it sends nothing.
    QVERIFY(!trigger->isEnabled());
    QTest::mouseClick(trigger, Qt::LeftButton);
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamRPWidget::valuesWithoutEntry()
{
    RpPage p;
    // Each of these values has no entry in its box.
    p.load({{"mode", 1}, {"updateInRP", 2}, {"isFullEnd", 5}, {"useFinish", -1}});
    p.sent();
    for (const char *name : {"conUpdate_ComboBox", "couUpdate_ComboBox", "conFullEnd_ComboBox", "couUsFinish_ComboBox"})
        QVERIFY2(p.box(name)->currentIndex() == -1, name);
    // An index of -1 is not written back: nothing is sent, and the record keeps 2, 5 and -1.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.record()->updateInRP(), 2);
    QCOMPARE(p.record()->isFullEnd(), 5);
    QCOMPARE(p.record()->useFinish(), -1);
}

void TestPrintParamRPWidget::groupTableDrag()
{
    RpPage p;
    p.load({{"mode", 3}});
    // fillGroupTable numbers the rows from 0, sets every delay to "0" and puts the marker on row
    // 0.
    p.page->fillGroupTable({"a.msg", "b.msg", "c.msg"});
    QCOMPARE(p.column(0), QStringList({"0", "1", "2"}));
    QCOMPARE(p.column(1), QStringList({"a.msg", "b.msg", "c.msg"}));
    QCOMPARE(p.delays(), QStringList({"0", "0", "0"}));
    QCOMPARE(p.column(3), QStringList({"O", "", ""}));
    QCOMPARE(p.table()->item(1, 0)->textAlignment(), int(Qt::AlignCenter));

    // Press row 0 and drag down over rows 1 and 2: the file travels with
    // its marker and its field.
    qobject_cast<VirLineEdit *>(p.table()->cellWidget(0, 2))->setText(QStringLiteral("2.5"));
    // Traced: entering row 1 swaps a.msg with b.msg (b, a, c), and entering row 2 swaps it with
    // c.msg (b, c, a). The column entered in does not matter.
    emit p.table()->cellPressed(0, 1);
    emit p.table()->cellEntered(0, 1);
    emit p.table()->cellEntered(1, 1);
    emit p.table()->cellEntered(2, 2);
    QCOMPARE(p.column(1), QStringList({"b.msg", "c.msg", "a.msg"}));
    QCOMPARE(p.column(3), QStringList({"", "", "O"}));
    QCOMPARE(p.delays(), QStringList({"0", "0", "2.5"}));
    // The row numbers stay in place; only the file, its delay and its marker move.
    QCOMPARE(p.column(0), QStringList({"0", "1", "2"}));

    // The marker moves by a click in column 3 only.
    for (int column : {0, 1, 2}) {
        // Clicks in columns 0 to 2 leave the marker where it is.
        emit p.table()->cellClicked(0, column);
        QCOMPARE(p.column(3), QStringList({"", "", "O"}));
    }
    emit p.table()->cellClicked(1, 3);
    QCOMPARE(p.column(3), QStringList({"", "O", ""}));
}

void TestPrintParamRPWidget::groupFromRecord()
{
    RpPage p;
    // The group array loads file names and delays into the table in order.
    p.load({{"mode", 3},
            {"group", QJsonArray {QJsonObject {{"fileName", "a.msg"}, {"delay", 1.5}},
                                  QJsonObject {{"fileName", "b.msg"}, {"delay", 0}}}}});
    p.sent();
    QCOMPARE(p.column(1), QStringList({"a.msg", "b.msg"}));
    QCOMPARE(p.delays(), QStringList({"1.5", "0"}));
    QCOMPARE(p.column(3), QStringList({"O", ""}));
    // Stored as loaded: nothing goes to the printer.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());

    // The marker follows the record's current entry; one outside the list
    // puts it on row 0.
    p.record()->setGroupIndex(1);
    p.page->setParam();
    QCOMPARE(p.column(3), QStringList({"", "O"}));
    // Index 5 is outside the two rows, so the marker goes to row 0.
    p.record()->setGroupIndex(5);
    p.page->setParam();
    QCOMPARE(p.column(3), QStringList({"O", ""}));
}

void TestPrintParamRPWidget::groupStore()
{
    RpPage p;
    p.load({{"mode", 3}});
    p.sent();
    // The picker's result fills the table in the given order, c.msg then a.msg.
    p.page->selectListSignalsHandle({"c.msg", "a.msg"});
    // Marking row 1 makes the stored group index 1.
    emit p.table()->cellClicked(1, 3);
    QVERIFY(p.page->setParamToMachine());
    const QJsonObject sent = p.sentPrintMode();
    // Only the group is sent; the mode and switch mode stay in the record.
    QCOMPARE(compact(sent), compact({{"group", QJsonArray {QJsonObject {{"delay", 0}, {"fileName", "c.msg"}},
                                                           QJsonObject {{"delay", 0}, {"fileName", "a.msg"}}}}}));
    QCOMPARE(p.record()->groupIndex(), 1);
    QCOMPARE(p.record()->mode(), 3);
    QCOMPARE(p.record()->switchMode(), 0);

    // A delay typed into the table is stored with its file; no number is 0.
    qobject_cast<VirLineEdit *>(p.table()->cellWidget(0, 2))->setText(QStringLiteral("3.25"));
    // "-" is no number and is stored as 0.
    qobject_cast<VirLineEdit *>(p.table()->cellWidget(1, 2))->setText(QStringLiteral("-"));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.record()->group().at(0).delay(), 3.25f);
    QCOMPARE(p.record()->group().at(1).delay(), 0.0f);
}

// A delay typed into the table keeps every digit (the validator refused the
// seventh whole digit); past six whole digits it is held at 999999, when
// finished with Return or at "确定" while still typed.
void TestPrintParamRPWidget::groupDelaysHeldAtTheirEnd()
{
    RpPage p;
    p.load({{"mode", 3}});
    p.page->selectListSignalsHandle({"c.msg", "a.msg"});
    QVERIFY(p.page->setParamToMachine());
    p.sent();
    auto *first = qobject_cast<VirLineEdit *>(p.table()->cellWidget(0, 2));
    auto *second = qobject_cast<VirLineEdit *>(p.table()->cellWidget(1, 2));
    // Typed key by key; on failure the message shows what reached the field.
    QVERIFY2(TypedKeys::type(first, QStringLiteral("-1234567.5")), qPrintable(first->text()));
    // Return finishes the first field and moves to the second, which clamps the first.
    QVERIFY(TypedKeys::finish(first, TypedKeys::Finish::Return, second));
    QCOMPARE(first->text(), QStringLiteral("-999999"));
    QVERIFY2(TypedKeys::type(second, QStringLiteral("98765432")), qPrintable(second->text()));
    // The second field is still being typed when stored, and the store clamps it.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(second->text(), QStringLiteral("999999"));
    QCOMPARE(p.record()->group().at(0).delay(), -999999.0f);
    QCOMPARE(p.record()->group().at(1).delay(), 999999.0f);
    QCOMPARE(compact(p.sentPrintMode()),
             compact({{"group", QJsonArray {QJsonObject {{"delay", -999999}, {"fileName", "c.msg"}},
                                            QJsonObject {{"delay", 999999}, {"fileName", "a.msg"}}}}}));
}

void TestPrintParamRPWidget::groupNeedsTwoFiles()
{
    RpPage p;
    // Mode 4, a group mode, needs at least two files.
    p.load({{"mode", 4}});
    p.sent();
    p.page->fillGroupTable({"only.msg"});
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("打印模式"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("编组模式打印至少需要2个文件"));
    QCOMPARE(p.sent(), QJsonObject());
    // The refused store leaves the record's group empty.
    QVERIFY(p.record()->group().isEmpty());
}

void TestPrintParamRPWidget::unknownModeKept()
{
    RpPage p;
    // Mode 7 has no entry in the box.
    p.load({{"mode", 7}});
    p.sent();
    QCOMPARE(p.box("mode_ComboBox")->currentIndex(), -1);
    // The store succeeds, keeps 7 and sends nothing.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.record()->mode(), 7);
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamRPWidget::pickerFeedsTheTable()
{
    RpPage p;
    // Only a.msg and b.msg exist in config/mesg; x.msg, which is in the table, does not.
    writeMesg(QStringLiteral("a.msg"));
    writeMesg(QStringLiteral("b.msg"));
    p.load({{"mode", 3}});
    p.page->fillGroupTable({"b.msg", "x.msg"});

    QTest::mouseClick(p.button("addOrReduce_Button"), Qt::LeftButton);
    SelectFilesWidget *picker = p.picker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), QRect(0, 0, 800, 422));
    auto *list = picker->findChild<QTableWidget *>(QStringLiteral("fileTableWidget"));
    // The picker lists the two files in the folder, not x.msg.
    QCOMPARE(list->rowCount(), 2);
    QStringList ticked;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (qobject_cast<QCheckBox *>(list->cellWidget(row, 3))->isChecked())
            ticked << list->item(row, 0)->text();
    }
    // Only the file both in the folder and in the table is ticked.
    QCOMPARE(ticked, QStringList({"b.msg"}));

    // Tick both and confirm: the table takes them in the list's order.
    QStringList listed;
    for (int row = 0; row < list->rowCount(); ++row) {
        qobject_cast<QCheckBox *>(list->cellWidget(row, 3))->setChecked(true);
        listed << list->item(row, 0)->text();
    }
    // Confirming replaces the table with the ticked files in the picker's order, with the marker
    // on row 0.
    QTest::mouseClick(picker->enter_Button, Qt::LeftButton);
    QVERIFY(!picker->isVisible());
    QCOMPARE(p.column(1), listed);
    QCOMPARE(p.column(3), QStringList({"O", ""}));

    // Returning hands nothing over; the next opening ticks the table's
    // files again.
    QTest::mouseClick(p.button("addOrReduce_Button"), Qt::LeftButton);
    for (int row = 0; row < list->rowCount(); ++row)
        qobject_cast<QCheckBox *>(list->cellWidget(row, 3))->setChecked(false);
    // Returning leaves the table as it was, even with every box unticked.
    QTest::mouseClick(picker->return_Button, Qt::LeftButton);
    QVERIFY(!picker->isVisible());
    QCOMPARE(p.column(1), listed);
    QTest::mouseClick(p.button("addOrReduce_Button"), Qt::LeftButton);
    // Reopening ticks the table's files again.
    for (int row = 0; row < list->rowCount(); ++row)
        QVERIFY(qobject_cast<QCheckBox *>(list->cellWidget(row, 3))->isChecked());

    // Loading the page hides a picker left open.
    QTest::mouseClick(p.button("addOrReduce_Button"), Qt::LeftButton);
    QVERIFY(picker->isVisible());
    // setParam hides a picker that is still open.
    p.page->setParam();
    QVERIFY(!picker->isVisible());
}

MARKHOST_TEST_MAIN(TestPrintParamRPWidget)
#include "tst_printparamrpwidget.moc"
