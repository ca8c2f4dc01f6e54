// The ink cartridge page on a plain parent over a fresh hub: loading a
// cartridge, the nozzle entries per model and stored value, the presets at
// two speed levels, the preheat, spacing and idle-spitting rows, the rows per
// model, the voltage probe and its result, the cleaning request, and a
// cartridge that a model change took away.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "OnlinePage.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "printparam/PrintParamISWidget.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// With the printer link up: the page stores only while it is.
class IsPage : public OnlinePage<PrintParamISWidget>
{
public:
    // Takes the object name whole, with no suffix added, so callers pass the full name such as
    // "temp_ComboBox".
    QComboBox *box(const char *name) const { return child<QComboBox>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return child<QLabel>(QLatin1String(name)); }
    // The two-column spacing field; the tests type into it and then emit virEnter to finish the
    // entry.
    VirLineEdit *spacing() const { return child<VirLineEdit>(QStringLiteral("dRowSpac_LineEdit")); }
    MSpinBox *interval() const { return child<MSpinBox>(QStringLiteral("idleJeTSet_spinBox")); }
    MDoubleSpinBox *pw() const { return child<MDoubleSpinBox>(QStringLiteral("pw_SpinBox")); }
    MDoubleSpinBox *pv() const { return child<MDoubleSpinBox>(QStringLiteral("pv_SpinBox")); }
    IconPushButton *button(const char *name) const { return child<IconPushButton>(QLatin1String(name)); }
    // The group box title carries the cartridge number one above its index: loadInkBox(1) shows
    // "喷头参数设置2".
    QString title() const { return child<QGroupBox>(QStringLiteral("inkBox_GroupBox"))->title(); }
    // What the next request carries for a cartridge.
    QJsonObject inkBoxSent(int index = 0) { return sent().value(QStringLiteral("InkBox_%1").arg(index)).toObject(); }

    // Puts the values into the cartridge's record first, then loads the page from it. The order
    // matters: loading before the reply would show the old values.
    void cartridge(const QJsonObject &members, int index = 0)
    {
        reply(QStringLiteral("InkBox_%1").arg(index), members);
        page->loadInkBox(index);
    }
};

// Colours matched against darkestPixel of a label. Black marks an open row and grey a locked one;
// the same 210 grey appears in the idle-spitting combo box's style sheet.
const QColor kBlack(0, 0, 0);
const QColor kGrey(210, 210, 210);

// Shared by every probe box, whether the probe is refused while printing, asked about, failed or
// succeeded.
const QString kProbeTitle = QStringLiteral("探测墨盒最佳电压");
// The same failure text comes from the question flow after Ok and from handleProbedVoltage with a
// value too small.
const QString kProbeFailed = QStringLiteral("探测失败,请确认墨盒是否安装。");

} // namespace

// Each slot builds its own IsPage, so no page or record state carries between slots; each _data
// slot feeds rows to the slot of the same name through QFETCH.
class TestPrintParamISWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void newRecordLoads();
    void secondCartridge();
    void nozzle_data();
    void nozzle();
    void nozzleChoiceSwitchesTheSpacing();
    void presets_data();
    void presets();
    void pulseWidthHeldToTheSpeedLevel();
    void presetWithoutEntryLocks();
    void temperature_data();
    void temperature();
    void spacing_data();
    void spacing();
    void unholdableSpacingRefused_data();
    void unholdableSpacingRefused();
    void idleSpitting();
    void rowsPerModel();
    void probeWhilePrinting();
    void probeQuestion_data();
    void probeQuestion();
    void probedVoltage_data();
    void probedVoltage();
    void cleaning();
    void cleaningRefusedWithoutTheLink();
    void cartridgeGoneWithTheModel();
    void unchangedStoreMarksNothing();
    void choicesWithoutEntryAreKept();
};

// The four buttons sit side by side at y 364, 114 px apart from x 53; for example, the probe
// button (i = 2) starts at 53 + 228 = 281.
void TestPrintParamISWidget::frame()
{
    IsPage p;
    QCOMPARE(p.page->size(), QSize(800, 422));
    const char *names[] = {"return_Button", "enter_Button", "probeInkV_Button", "cleanNozzle_Button"};
    const QStringList texts {"返回", "确定", "探测\n电压", "清洗\n喷头"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(p.button(names[i])->text(), texts.at(i));
        QCOMPARE(p.button(names[i])->geometry(), QRect(53 + 114 * i, 364, 114, 54));
    }
    // The page's public button members must be the very objects found by name, not copies built
    // beside them.
    QCOMPARE(p.page->return_Button, p.button("return_Button"));
    QCOMPARE(p.page->enter_Button, p.button("enter_Button"));
    QCOMPARE(entries(p.box("temp_ComboBox")),
             QStringList({"关", "40℃", "45℃", "50℃", "55℃", "60℃", "65℃", "70℃", "75℃", "80℃"}));
    QCOMPARE(entries(p.box("inkBoxParam_ComboBox")), QStringList({"手动设置", "自动设置", "水性墨预设", "溶剂墨预设"}));
    // Only the counts are checked here: 20 column entries and 6 pixel-depth entries.
    QCOMPARE(p.box("idleJeTRow_ComboBox")->count(), 20);
    QCOMPARE(p.box("pixelDepth_ComboBox")->count(), 6);
    QCOMPARE(p.interval()->maximum(), 3600);
    QCOMPARE(p.interval()->singleStep(), 10);
    QCOMPARE(p.interval()->suffix(), QStringLiteral("s"));
    QCOMPARE(p.pw()->suffix(), QStringLiteral("us"));
    QCOMPARE(p.pv()->suffix(), QStringLiteral("v"));
    QCOMPARE(p.pv()->minimum(), 7.0);
    QCOMPARE(p.pv()->maximum(), 12.0);
    // The three spin boxes are of different types, so each is cast to their common base
    // QAbstractSpinBox for the braced list to deduce one element type.
    for (QAbstractSpinBox *spin : {static_cast<QAbstractSpinBox *>(p.interval()), static_cast<QAbstractSpinBox *>(p.pw()),
                                   static_cast<QAbstractSpinBox *>(p.pv())})
        QCOMPARE(spin->height(), 30);
    QVERIFY(!p.interval()->flag());
    QVERIFY(!p.pw()->flag());
    QVERIFY(!p.pv()->flag());
    // No length limit: a spacing past four digits is held at 9999.
    QCOMPARE(p.spacing()->maxLength(), 32767);
    // Before any load the field holds 100; loading the fresh record replaces it with 4106 (see
    // newRecordLoads).
    QCOMPARE(p.spacing()->text(), QStringLiteral("100"));
}

// Loading cartridge 0 with no reply shows the fresh hub's record as it is. The right column locks
// the spacing field, automatic setting locks pulse width, voltage and the probe button, and an
// interval of 0 locks the column row.
void TestPrintParamISWidget::newRecordLoads()
{
    IsPage p;
    p.page->loadInkBox(0);
    QCOMPARE(p.title(), QStringLiteral("喷头参数设置1"));
    QCOMPARE(p.box("nozzle_ComboBox")->currentText(), QStringLiteral("右列"));
    QVERIFY(p.box("nozzle_ComboBox")->isEnabled());
    QVERIFY(!p.spacing()->isEditable());
    QCOMPARE(p.box("scanDirection_ComboBox")->currentText(), QStringLiteral("左向"));
    QCOMPARE(p.spacing()->text(), QStringLiteral("4106"));
    QCOMPARE(p.box("temp_ComboBox")->currentText(), QStringLiteral("关"));
    QCOMPARE(p.box("inkBoxParam_ComboBox")->currentText(), QStringLiteral("自动设置"));
    QVERIFY(!p.pw()->isEnabled());
    QVERIFY(!p.pv()->isEnabled());
    QVERIFY(!p.button("probeInkV_Button")->isButtonEnabled());
    QCOMPARE(darkestPixel(p.label("pw_Label")), kGrey);
    QCOMPARE(p.interval()->value(), 0);
    QVERIFY(!p.box("idleJeTRow_ComboBox")->isEnabled());
    QCOMPARE(p.box("idleJeTRow_ComboBox")->currentText(), QStringLiteral("1"));
    // Frequency level 6 allows 2.7 us.
    QCOMPARE(p.pw()->maximum(), 2.7);
    // 2.1 is under the 2.7 limit, so it is shown unchanged; at level 0 the same value is held to
    // 1.7 (see pulseWidthHeldToTheSpeedLevel).
    QCOMPARE(p.pw()->value(), 2.1);
    QCOMPARE(p.pv()->value(), 11.0);
    QCOMPARE(p.box("pixelDepth_ComboBox")->currentText(), QStringLiteral("1"));
}

// Model 2 is set first so that a second record, InkBox_1, exists to reply to and to load.
void TestPrintParamISWidget::secondCartridge()
{
    IsPage p;
    p.setModel(2);
    p.reply(QStringLiteral("InkBox_1"), {{"space", 5000}, {"pixelDepth", 4}, {"pv", 9.5}});
    p.page->loadInkBox(1);
    QCOMPARE(p.title(), QStringLiteral("喷头参数设置2"));
    QCOMPARE(p.spacing()->text(), QStringLiteral("5000"));
    QCOMPARE(p.box("pixelDepth_ComboBox")->currentText(), QStringLiteral("4"));

    // The store goes to cartridge 1 only.
    choose(p.box("scanDirection_ComboBox"), 0);
    // Only scanDirection differs from the record, so the spacing, pixel depth and voltage just
    // loaded are not resent.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"InkBox_1", QJsonObject {{"scanDirection", 0}}}}));
}

// rowOpen is whether the nozzle box and its label are enabled; spacingEditable is whether the
// spacing field takes input after the load.
void TestPrintParamISWidget::nozzle_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("rowOpen");
    QTest::addColumn<bool>("spacingEditable");

    // On model 0, values 0, 1 and 5 pick from three entries. Values 2 to 4 replace them with a
    // single two-column entry and lock the row. Value 7 matches nothing, so the box shows no text.
    const QStringList three {"右列", "左列", "交替模式"};
    QTest::newRow("model 0, right") << 0 << 0 << three << "右列" << true << false;
    QTest::newRow("model 0, left") << 0 << 1 << three << "左列" << true << false;
    QTest::newRow("model 0, alternating") << 0 << 5 << three << "交替模式" << true << true;
    QTest::newRow("model 0, two columns 2") << 0 << 2 << QStringList {"双列"} << "双列" << false << true;
    QTest::newRow("model 0, two columns 3") << 0 << 3 << QStringList {"双列"} << "双列" << false << true;
    QTest::newRow("model 0, two columns 4") << 0 << 4 << QStringList {"双列"} << "双列" << false << true;
    QTest::newRow("model 0, unknown 7") << 0 << 7 << three << "" << true << false;
    // Model 1: the hidden row keeps the entries it was built with and picks
    // by value; the spacing row is left as it was (editable at first).
    QTest::newRow("model 1, right") << 1 << 0 << three << "右列" << true << true;
    QTest::newRow("model 1, left") << 1 << 1 << three << "左列" << true << true;
    QTest::newRow("model 1, alternating") << 1 << 5 << three << "交替模式" << true << true;
    // Only the three built entries exist on model 1, so value 2 finds none and the box shows empty
    // text.
    QTest::newRow("model 1, two columns 2") << 1 << 2 << three << "" << true << true;
}

// Each row loads one stored nozzle value on one model and checks the entries, the selection, the
// row's lock and its label colour, and whether the spacing field takes input.
void TestPrintParamISWidget::nozzle()
{
    QFETCH(int, model);
    QFETCH(int, stored);
    QFETCH(QStringList, offered);
    QFETCH(QString, selected);
    QFETCH(bool, rowOpen);
    QFETCH(bool, spacingEditable);

    IsPage p;
    p.setModel(model);
    // Read and dropped so that the requests queued by the model change do not reach the later
    // check of what the store sends.
    p.sent();
    p.cartridge({{"nozzle", stored}});
    QComboBox *box = p.box("nozzle_ComboBox");
    QCOMPARE(entries(box), offered);
    QCOMPARE(box->currentText(), selected);
    QCOMPARE(box->isEnabled(), rowOpen);
    QCOMPARE(darkestPixel(p.label("nozzle_Label")), rowOpen ? kBlack : kGrey);
    QCOMPARE(p.spacing()->isEditable(), spacingEditable);

    // Every value comes back as itself: nothing is marked.
    QVERIFY(p.page->setParamToMachine());
    // The record keeps the stored value even where the box shows a collapsed entry or none, as
    // with 7, or 2 on model 1.
    QCOMPARE(p.f.hub->inkBoxes().at(0)->nozzle(), stored);
    QVERIFY(!p.inkBoxSent().contains("nozzle"));
}

// Starts from the alternating value 5, so the spacing field is open. Index 0 or 1 locks it and
// greys its label; index 2, alternating in the three-entry list, reopens it.
void TestPrintParamISWidget::nozzleChoiceSwitchesTheSpacing()
{
    IsPage p;
    p.cartridge({{"nozzle", 5}});
    QComboBox *box = p.box("nozzle_ComboBox");
    QVERIFY(p.spacing()->isEditable());
    choose(box, 0);
    QVERIFY(!p.spacing()->isEditable());
    QCOMPARE(darkestPixel(p.label("dRowSpac_Label")), kGrey);
    choose(box, 1);
    QVERIFY(!p.spacing()->isEditable());
    choose(box, 2);
    QVERIFY(p.spacing()->isEditable());
    QCOMPARE(darkestPixel(p.label("dRowSpac_Label")), kBlack);

    // Index 1 stores value 1, which differs from the loaded 5, so the store marks and sends it.
    choose(box, 1);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.inkBoxSent().value("nozzle"), QJsonValue(1));
}

// The pulse width a preset sets is held to the level's limit. Water's 2.1 us becomes 1.7 at level
// 0, solvent's 1.8 becomes 1.7, and at level 12 both pass under 5.0. Manual and automatic keep the
// hand-set 1.6. The voltages 11.0 and 8.8 lie within 7 to 12 and are not held.
void TestPrintParamISWidget::presets_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<double>("pw");
    QTest::addColumn<double>("pv");

    // The user set 1.6 us and 9.5 V by hand before choosing. At level 0 the
    // pulse width is held to 1.7 us.
    QTest::newRow("level 0, manual") << 0 << 0 << false << 1.6 << 9.5;
    QTest::newRow("level 0, automatic") << 0 << 1 << true << 1.6 << 9.5;
    QTest::newRow("level 0, water") << 0 << 2 << true << 1.7 << 11.0;
    QTest::newRow("level 0, solvent") << 0 << 3 << true << 1.7 << 8.8;
    // At level 12 the limit is 5.0 us.
    QTest::newRow("level 12, manual") << 12 << 0 << false << 1.6 << 9.5;
    QTest::newRow("level 12, automatic") << 12 << 1 << true << 1.6 << 9.5;
    QTest::newRow("level 12, water") << 12 << 2 << true << 2.1 << 11.0;
    QTest::newRow("level 12, solvent") << 12 << 3 << true << 1.8 << 8.8;
}

void TestPrintParamISWidget::presets()
{
    QFETCH(int, level);
    QFETCH(int, preset);
    QFETCH(bool, locked);
    QFETCH(double, pw);
    QFETCH(double, pv);

    IsPage p;
    // The speed level is replied before the load, so the pulse-width limit for that level is in
    // force when the cartridge loads.
    p.reply(QStringLiteral("Encoder"), {{"maxSpeed", level}});
    // Preset 0, manual, leaves the spin boxes open so the hand-set values can be typed before a
    // preset is chosen.
    p.cartridge({{"inkBoxParam", 0}});
    QVERIFY(p.pw()->isEnabled());
    p.pw()->setValue(1.6);
    p.pv()->setValue(9.5);
    // Start from the other lock state, so each choice has to set it.
    p.page->setPulseLocked(!locked);

    choose(p.box("inkBoxParam_ComboBox"), preset);
    QCOMPARE(p.pw()->isEnabled(), !locked);
    QCOMPARE(p.pv()->isEnabled(), !locked);
    QCOMPARE(p.button("probeInkV_Button")->isButtonEnabled(), !locked);
    QCOMPARE(darkestPixel(p.label("pw_Label")), locked ? kGrey : kBlack);
    QCOMPARE(darkestPixel(p.label("pv_Label")), locked ? kGrey : kBlack);
    QCOMPARE(p.pw()->value(), pw);
    QCOMPARE(p.pv()->value(), pv);

    // Nothing is stored before the enter button.
    QCOMPARE(p.sent(), QJsonObject());
    QVERIFY(p.page->setParamToMachine());
    const DevInkBox *record = p.f.hub->inkBoxes().at(0);
    QCOMPARE(record->inkBoxParam(), preset);
    // Compared with a tolerance because the record keeps these values at float precision;
    // elsewhere the sent width appears as double(1.7f).
    QVERIFY(qAbs(double(record->pw()) - pw) < 1e-6);
    QVERIFY(qAbs(double(record->pv()) - pv) < 1e-6);
}

// At level 0 the limit is 1.7 us, so the stored 2.1 is held on load, and the held value then
// differs from the record.
void TestPrintParamISWidget::pulseWidthHeldToTheSpeedLevel()
{
    IsPage p;
    p.reply(QStringLiteral("Encoder"), {{"maxSpeed", 0}});
    p.page->loadInkBox(0); // a stored 2.1 us
    QCOMPARE(p.pw()->maximum(), 1.7);
    QCOMPARE(p.pw()->value(), 1.7);
    QVERIFY(p.page->setParamToMachine());
    // The record holds a float, so the sent value is 1.7f widened to double, not the literal 1.7.
    QCOMPARE(p.inkBoxSent(), (QJsonObject {{"pw", double(1.7f)}}));
}

// Preset 7 has no entry: the box shows none and the spin boxes lock as for a preset. Nothing is
// marked, so the record keeps 7.
void TestPrintParamISWidget::presetWithoutEntryLocks()
{
    IsPage p;
    p.cartridge({{"inkBoxParam", 0}});
    QVERIFY(p.pw()->isEnabled());
    p.cartridge({{"inkBoxParam", 7}});
    QCOMPARE(p.box("inkBoxParam_ComboBox")->currentIndex(), -1);
    QVERIFY(!p.pw()->isEnabled());
    QVERIFY(!p.pv()->isEnabled());
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.f.hub->inkBoxes().at(0)->inkBoxParam(), 7);
}

// Stored degrees that match an entry are shown and left unmarked. Degrees between or outside the
// entries, such as 42, 35 and 85, show as off and store 0 because the box's value then differs
// from the record.
void TestPrintParamISWidget::temperature_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("written"); // -1: nothing marked

    QTest::newRow("off") << 0 << "关" << -1;
    QTest::newRow("40") << 40 << "40℃" << -1;
    QTest::newRow("65") << 65 << "65℃" << -1;
    QTest::newRow("80") << 80 << "80℃" << -1;
    QTest::newRow("42") << 42 << "关" << 0;
    QTest::newRow("35") << 35 << "关" << 0;
    QTest::newRow("85") << 85 << "关" << 0;
}

// Index 3 in the temperature entries (off, 40, 45, 50, …) is 50℃, so the store sends 50.
void TestPrintParamISWidget::temperature()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, written);

    IsPage p;
    p.cartridge({{"temp", stored}});
    QCOMPARE(p.box("temp_ComboBox")->currentText(), shown);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.inkBoxSent().value("temp").toInt(-1), written);

    // A chosen temperature is stored as its degrees.
    choose(p.box("temp_ComboBox"), 3);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.inkBoxSent().value("temp"), QJsonValue(50));
}

// After the entry is finished, anything below 100, empty, negative or not a number shows 100. A
// leading zero is dropped (0150 gives 150), and 9999 stays.
void TestPrintParamISWidget::spacing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("50") << "50" << "100";
    QTest::newRow("empty") << "" << "100";
    QTest::newRow("99") << "99" << "100";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("-5") << "-5" << "100";
    QTest::newRow("0150") << "0150" << "150";
    QTest::newRow("9999") << "9999" << "9999";
    QTest::newRow("text") << "ab" << "100";
}

// The alternating nozzle value 5 opens the field; virEnter finishes the entry the way the
// on-screen keyboard would.
void TestPrintParamISWidget::spacing()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    IsPage p;
    p.cartridge({{"nozzle", 5}});
    UserInput::type(p.spacing(), typed);
    emit p.spacing()->virEnter();
    QCOMPARE(p.spacing()->text(), shown);
}

void TestPrintParamISWidget::unholdableSpacingRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    // Four characters and no validator: such a number became 100; later it
    // stayed typed for the store's check of the setting's range. No whole
    // number: refused by the field's name as it is finished.
    const QString field = QStringLiteral("喷头参数设置1 双列间距(μm)");
    // Both numbers beyond int range, infinity, not-a-number and a fraction all get the same
    // message: the cartridge title, the field's caption and the whole-number demand.
    QTest::newRow("1e39") << "1e39" << field + "必须是整数";
    QTest::newRow("9e99") << "9e99" << field + "必须是整数";
    QTest::newRow("-inf") << "-inf" << field + "必须是整数";
    QTest::newRow("nan") << "nan" << field + "必须是整数";
    QTest::newRow("2.5") << "2.5" << field + "必须是整数";
}

// "确定" while still typed: the entry refuses with a box naming the field
// and the cartridge, shows the spacing in force, and nothing is stored.
void TestPrintParamISWidget::unholdableSpacingRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, why);

    IsPage p;
    // Spacing 300 is the value in force that the refusal puts back into the field.
    p.cartridge({{"nozzle", 5}, {"space", 300}});
    p.sent();
    // The field is cleared and typed key by key, not through UserInput, so the text stays
    // unfinished, as the next check confirms.
    p.spacing()->selectAll();
    QTest::keyClick(p.spacing(), Qt::Key_Backspace);
    QTest::keyClicks(p.spacing(), typed);
    QCOMPARE(p.spacing()->text(), typed);

    // The answer is queued before the store so the refusal box is closed with Ok rather than
    // blocking.
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // A second change gives the store something else to send, showing that the refusal withholds
    // the whole request, not only the spacing.
    choose(p.box("pixelDepth_ComboBox"), 3);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, why);
    QCOMPARE(p.spacing()->text(), QStringLiteral("300"));
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->inkBoxes().at(0)->space(), 300);
}

// An interval of 0 locks the column row and colours its text grey through the style sheet; any
// other interval opens it.
void TestPrintParamISWidget::idleSpitting()
{
    IsPage p;
    p.page->loadInkBox(0);
    QComboBox *columns = p.box("idleJeTRow_ComboBox");
    QVERIFY(!columns->isEnabled());
    QCOMPARE(darkestPixel(p.label("idleJeTRow_Label")), kGrey);
    QCOMPARE(columns->styleSheet(), QStringLiteral("QComboBox {color: rgb(210,210,210);}"));

    // The spin box takes 15 even though its step is 10.
    p.interval()->setValue(15); // off the step of 10
    QVERIFY(columns->isEnabled());
    QCOMPARE(darkestPixel(p.label("idleJeTRow_Label")), kBlack);
    QCOMPARE(columns->styleSheet(), QStringLiteral("QComboBox {color: rgb(0,0,0);}"));
    // The column entries run from 1, so index 4 stores 5; the interval is sent with it because it
    // also changed.
    choose(columns, 4);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.inkBoxSent()), compact({{"idleJeTRow", 5}, {"idleJeTSet", 15}}));

    p.interval()->setValue(0);
    QVERIFY(!columns->isEnabled());

    // Loaded from the record.
    p.cartridge({{"idleJeTSet", 120}, {"idleJeTRow", 20}});
    QVERIFY(columns->isEnabled());
    QCOMPARE(columns->currentText(), QStringLiteral("20"));
}

// Model 1 hides the nozzle and spacing rows. Every other model shows them again, whichever model
// came before.
void TestPrintParamISWidget::rowsPerModel()
{
    IsPage p;
    const char *rows[] = {"nozzle_Label", "nozzle_ComboBox", "dRowSpac_Label", "dRowSpac_LineEdit"};
    // True only when all four widgets match the expected hidden state; any one that differs makes
    // it false.
    auto hidden = [&p, &rows](bool expected) {
        for (const char *name : rows) {
            QWidget *widget = p.page->findChild<QWidget *>(QLatin1String(name));
            if (widget->isHidden() != expected)
                return false;
        }
        return true;
    };
    QVERIFY(hidden(false));
    p.setModel(1);
    QVERIFY(hidden(true));
    p.setModel(0);
    QVERIFY(hidden(false));
    p.setModel(1);
    // Every other model shows them, whatever came before.
    p.setModel(2);
    QVERIFY(hidden(false));
    p.setModel(3);
    QVERIFY(hidden(false));

    // On model 1 the nozzle row is left alone by the switches.
    p.setModel(1);
    QComboBox *box = p.box("nozzle_ComboBox");
    const bool before = box->isEnabled();
    // On model 1 this call leaves the box as it was, whichever state is asked for.
    p.page->setNozzleEnabled(!before);
    QCOMPARE(box->isEnabled(), before);
}

// Manual preset 0 opens the probe button. A device state of 1 then turns the click into a single
// warning with only Ok instead of the probe question.
void TestPrintParamISWidget::probeWhilePrinting()
{
    IsPage p;
    p.cartridge({{"inkBoxParam", 0}});
    p.reply(QStringLiteral("DevState"), {{"state", 1}});
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.button("probeInkV_Button"), Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().constFirst();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, kProbeTitle);
    QCOMPARE(box.text, QStringLiteral("请先停止喷印"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
}

void TestPrintParamISWidget::probeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("boxes");

    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << 1;
    // 0 stands for the Escape key instead of a button. Only Ok goes on to the failure box, so it
    // alone expects two boxes.
    QTest::newRow("Escape") << 0 << 1;
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << 2;
}

void TestPrintParamISWidget::probeQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, boxes);

    IsPage p;
    p.cartridge({{"inkBoxParam", 0}});
    MessageBoxAnswerer answers;
    if (answer == 0)
        answers.key(Qt::Key_Escape);
    else
        answers.press(QDialogButtonBox::StandardButton(answer));
    // A second Ok is queued for the failure warning that follows the accepted question.
    if (boxes == 2)
        answers.press(QDialogButtonBox::Ok);
    const double voltage = p.pv()->value();
    // The slot is called directly, so the probe question appears whether or not the button is
    // enabled.
    p.page->probeInkV_Button_Clicked();

    QCOMPARE(answers.boxes().size(), boxes);
    const MessageBox::Request question = answers.boxes().constFirst();
    QCOMPARE(question.kind, MessageBox::Kind::Question);
    QCOMPARE(question.title, kProbeTitle);
    QCOMPARE(question.text, QStringLiteral("探测会耗时一定时间，期间会喷射大量\n墨水,请注意拿遮蔽物挡住喷墨，\n,是否立即探测？"));
    QCOMPARE(question.buttons, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(question.defaultButton, QDialogButtonBox::Cancel);
    if (boxes == 2) {
        // No printer request gives a probed value: the probe fails.
        QCOMPARE(answers.boxes().at(1).kind, MessageBox::Kind::Warning);
        QCOMPARE(answers.boxes().at(1).title, kProbeTitle);
        QCOMPARE(answers.boxes().at(1).text, kProbeFailed);
    }
    // In every row the voltage box keeps its value, and no request is queued.
    QCOMPARE(p.pv()->value(), voltage);
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamISWidget::probedVoltage_data()
{
    QTest::addColumn<double>("probed");
    QTest::addColumn<double>("voltage"); // 0: failed
    QTest::addColumn<QString>("text");

    // The probed value is cut, not rounded, to one decimal: 9.87 gives 9.8. The text drops a zero
    // decimal, showing 11 for 11.0.
    QTest::newRow("9.87") << 9.87 << 9.8 << "探测成功,此墨盒最佳电压为：9.8v";
    QTest::newRow("11") << 11.0 << 11.0 << "探测成功,此墨盒最佳电压为：11v";
    QTest::newRow("0.1") << 0.1 << 0.1 << "探测成功,此墨盒最佳电压为：0.1v";
    // 0.05 cuts to 0.0, which counts as failure, like 0 and any negative value.
    QTest::newRow("0.05") << 0.05 << 0.0 << "探测失败,请确认墨盒是否安装。";
    QTest::newRow("0") << 0.0 << 0.0 << "探测失败,请确认墨盒是否安装。";
    QTest::newRow("-3") << -3.0 << 0.0 << "探测失败,请确认墨盒是否安装。";
}

void TestPrintParamISWidget::probedVoltage()
{
    QFETCH(double, probed);
    QFETCH(double, voltage);
    QFETCH(QString, text);

    IsPage p;
    p.page->loadInkBox(0);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.page->handleProbedVoltage(probed);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, kProbeTitle);
    QCOMPARE(answers.boxes().constFirst().text, text);
    // The voltage box takes a probed value (held to its 7.0 to 12.0).
    QCOMPARE(p.pv()->value(), voltage > 0 ? qBound(7.0, voltage, 12.0) : 11.0);
}

// The first click queues one request for clean 20, and a second click before it is read adds
// nothing new. Once sent, the request stands until the record reports another value: a click sends
// again only after clean becomes 0.
void TestPrintParamISWidget::cleaning()
{
    IsPage p;
    QVERIFY(p.online());
    p.page->loadInkBox(0);
    QTest::mouseClick(p.button("cleanNozzle_Button"), Qt::LeftButton);
    QTest::mouseClick(p.button("cleanNozzle_Button"), Qt::LeftButton);
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));
    // Until the printer reports another value, the request stands.
    QTest::mouseClick(p.button("cleanNozzle_Button"), Qt::LeftButton);
    QCOMPARE(p.sent(), QJsonObject());
    p.reply(QStringLiteral("InkBox_0"), {{"clean", 0}});
    QTest::mouseClick(p.button("cleanNozzle_Button"), Qt::LeftButton);
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"clean", 20}}}}));
}

// Only the printer cleans: a request given while the link is down would be
// forgotten unsent when it connects.
void TestPrintParamISWidget::cleaningRefusedWithoutTheLink()
{
    IsPage p;
    // The disconnect must succeed, or the click below would not test the link-down path.
    QVERIFY(p.link.disconnect());
    p.page->loadInkBox(0);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.button("cleanNozzle_Button"), Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("清洗喷头"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(p.sent(), QJsonObject());
}

// Model 2 gives two records; cartridge 1 is loaded with manual preset and spacing 5000 before
// model 0 removes it.
void TestPrintParamISWidget::cartridgeGoneWithTheModel()
{
    IsPage p;
    p.setModel(2);
    p.cartridge({{"inkBoxParam", 0}, {"space", 5000}}, 1);
    p.sent();

    p.setModel(0); // cartridge 1 is deleted
    QCOMPARE(p.f.hub->inkBoxes().size(), 1);
    MessageBoxAnswerer answers; // any box fails the test
    // The store returns false without any box when the loaded cartridge no longer exists.
    QVERIFY(!p.page->setParamToMachine());
    p.page->cleanNozzle_Button_Clicked();
    p.page->probeInkV_Button_Clicked();
    // Choosing a nozzle entry on the removed cartridge also queues nothing and opens no box.
    p.page->nozzle_ComboBox_Activated(2);
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(p.sent(), QJsonObject());

    // Loading it again changes nothing; cartridge 0 still loads.
    p.page->loadInkBox(1);
    // The page still shows what it held for the removed cartridge, title and spacing alike.
    QCOMPARE(p.title(), QStringLiteral("喷头参数设置2"));
    QCOMPARE(p.spacing()->text(), QStringLiteral("5000"));
    p.page->loadInkBox(0);
    QCOMPARE(p.title(), QStringLiteral("喷头参数设置1"));
    QVERIFY(p.page->setParamToMachine());
}

void TestPrintParamISWidget::unchangedStoreMarksNothing()
{
    IsPage p;
    // Every field unlike its default; pulse width and voltage shown to one
    // decimal, within 0.01 of the stored values.
    p.cartridge({{"inkBoxParam", 0}, {"pw", 2.104}, {"pv", 10.996}, {"nozzle", 5}, {"space", 4200}, {"temp", 55},
                 {"idleJeTSet", 30}, {"idleJeTRow", 3}, {"pixelDepth", 2}, {"scanDirection", 0}});
    QCOMPARE(p.pw()->value(), 2.1);
    QCOMPARE(p.pv()->value(), 11.0);
    // Differences within 0.01 count as unchanged: 2.104 is shown as 2.1, only 0.004 away, so
    // nothing is sent.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());

    // A pulse width 0.04 away is a change.
    p.cartridge({{"pw", 2.14}});
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"pw", double(2.1f)}}}}));
}

void TestPrintParamISWidget::choicesWithoutEntryAreKept()
{
    IsPage p;
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in int, so negating it would not give an int.
    p.cartridge({{"scanDirection", 4}, {"idleJeTRow", -2147483647 - 1}, {"pixelDepth", 9}});
    QCOMPARE(p.box("scanDirection_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.box("idleJeTRow_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.box("pixelDepth_ComboBox")->currentIndex(), -1);
    // Each box without an entry keeps no selection, and nothing is marked for any of the three.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
    const DevInkBox *record = p.f.hub->inkBoxes().at(0);
    QCOMPARE(record->scanDirection(), 4);
    QCOMPARE(record->idleJeTRow(), -2147483647 - 1);
    QCOMPARE(record->pixelDepth(), 9);
}

MARKHOST_TEST_MAIN(TestPrintParamISWidget)
#include "tst_printparamiswidget.moc"
