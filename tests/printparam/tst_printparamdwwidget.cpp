// The speed and resolution page on a plain parent over a fresh hub: the
// maximum-speed label, the vertical resolution list per model, the
// resolution box's steps and range, which rows each input mode opens, the
// derived resolution, the field corrections, the store with its refusals
// (and the rows that are closed), values from the printer far out of range,
// and the live values with the refresh highlight.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "OnlinePage.h"
#include "TypedKeys.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/SpeedResolution.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {

// With the printer link up: the page stores only while it is.
class DwPage : public OnlinePage<PrintParamDWWidget>
{
public:
    VirLineEdit *edit(const char *name) const { return child<VirLineEdit>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return child<QComboBox>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return child<QLabel>(QLatin1String(name)); }
    MSpinBox *resolution() const { return child<MSpinBox>(QStringLiteral("resolution_SpinBox")); }
    QString maxSpeedText() const { return label("maxSpeed_Label")->text(); }
    IconPushButton *refresh() const { return child<IconPushButton>(QStringLiteral("update_Button")); }
    QTimer *timer() const { return child<QTimer>(QStringLiteral("refresh_Timer")); }
    QJsonObject encoderSent() { return sent().value(QStringLiteral("Encoder")).toObject(); }

    void encoder(const QJsonObject &members)
    {
        reply(QStringLiteral("Encoder"), members);
        page->setParam();
    }
    // The page's window active, so that focus moves as a tap moves it.
    bool activate()
    {
        QApplication::setActiveWindow(&parent);
        return QTest::qWaitForWindowActive(&parent, kPatienceMs);
    }
    // Types the text into the field and confirms it, handed to the page's
    // confirmation unjudged: the page's own reading.
    void confirm(const char *name, const QString &text)
    {
        UserInput::type(edit(name), text);
        emit edit(name)->virEnter();
    }
    // Types the text into the field key by key and leaves it, as a tap on
    // the page does.
    void type(const char *name, const QString &text)
    {
        VirLineEdit *field = edit(name);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        NumberEntry::finishTyping(page);
    }
};

const QColor kBlack(0, 0, 0);
const QColor kGrey(210, 210, 210);

// How the operator ends a number typed into the resolution box or an entry.
using Finish = TypedKeys::Finish;

} // namespace

class TestPrintParamDWWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void maxSpeedLabel();
    void hiddenPageLoadsNothing();
    void verticalResolutionPerModel();
    void storedCodeMissingFromTheModel();
    void loadedResolution_data();
    void loadedResolution();
    void rangeAfterLoading();
    void typedResolutionSteps();
    void typedResolutionStoredAndSent_data();
    void typedResolutionStoredAndSent();
    void typedEntriesHeldAtTheirEnd_data();
    void typedEntriesHeldAtTheirEnd();
    void inputModes_data();
    void inputModes();
    void derivedResolution();
    void fieldCorrections_data();
    void fieldCorrections();
    void fieldRangeFollowsTheEncoder();
    void encoderEntriesOnTheWayLeaveTheResolution_data();
    void encoderEntriesOnTheWayLeaveTheResolution();
    void diameterRefusedThenStored();
    void unholdableNumbersRefused_data();
    void unholdableNumbersRefused();
    void refusedNumberLeaksIntoNoOtherField_data();
    void refusedNumberLeaksIntoNoOtherField();
    void speedRefusedAfterGreyLevelRose();
    void successSendsExactlyTheChanges();
    void closedRowsDoNotBlockTheStore_data();
    void closedRowsDoNotBlockTheStore();
    void choicesWithoutEntryAreKept();
    void printerValuesFarOutOfRange();
    void printersResolutionStoredBackAsItIs_data();
    void printersResolutionStoredBackAsItIs();
    void wheelBeyondSinglePrecision_data();
    void wheelBeyondSinglePrecision();
    void wheelLostInSinglePrecision_data();
    void wheelLostInSinglePrecision();
    void dividedRatioWithoutEntry();
    void liveValues_data();
    void liveValues();
    void refreshHighlight();
};

void TestPrintParamDWWidget::frame()
{
    DwPage p;
    QVERIFY(hasPageFrame(p.page));
    QCOMPARE(p.page->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(p.page->enter_Button->text(), QStringLiteral("确定"));
    QCOMPARE(p.refresh()->size(), QSize(96, 41));
    QCOMPARE(p.refresh()->text(), QStringLiteral("刷新"));
    // The maximum speed sits on the panel, 32 pixels above its bottom.
    QLabel *maxSpeed = p.label("maxSpeed_Label");
    QCOMPARE(maxSpeed->parentWidget(), p.label("panel_Label"));
    QCOMPARE(maxSpeed->pos(), QPoint(10, 328));
    QCOMPARE(maxSpeed->width(), 600);
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：60 M/min"));
    // Initial texts before any load.
    QCOMPARE(p.edit("inside_LineEdit")->text(), QStringLiteral("60"));
    QCOMPARE(p.edit("pulseEachRound_LineEdit")->text(), QStringLiteral("512"));
    QCOMPARE(p.edit("diameter_LineEdit")->text(), QStringLiteral("14.0"));
    QCOMPARE(p.edit("curLenLevel_LineEdit")->text(), QStringLiteral("低"));
    QCOMPARE(p.edit("curSpeed_LineEdit")->text(), QStringLiteral("30"));
    QCOMPARE(entries(p.box("fdr_ComboBox")),
             QStringList({"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"}));
    QCOMPARE(entries(p.box("fre_ComboBox")), QStringList({"x1", "x2", "x4"}));
    QCOMPARE(entries(p.box("lenLevel_ComboBox")), QStringList({"低电平", "高电平"}));
    QCOMPARE(p.resolution()->minimum(), 10);
    QCOMPARE(p.resolution()->maximum(), 2400);
    QCOMPARE(p.resolution()->singleStep(), 10);
    QCOMPARE(p.resolution()->suffix(), QStringLiteral("dpi"));
    QVERIFY(!p.resolution()->flag());
}

void TestPrintParamDWWidget::maxSpeedLabel()
{
    DwPage p;
    p.page->setParam();
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：60.96 M/min"));

    // "300dpi(高速)", code 1, doubles it.
    QComboBox *yDpi = p.box("yDpi_ComboBox");
    QCOMPARE(yDpi->itemData(0).toInt(), 1);
    choose(yDpi, 0);
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：121.92 M/min"));

    // A second grey level halves it at the next load.
    p.reply(QStringLiteral("InkBox_0"), {{"pixelDepth", 2}});
    p.page->setParam();
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：30.48 M/min"));
}

void TestPrintParamDWWidget::hiddenPageLoadsNothing()
{
    DwPage p;
    p.page->hide();
    p.reply(QStringLiteral("Encoder"), {{"lenWidth", 250}});
    p.page->setParam();
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：60 M/min"));
    QCOMPARE(p.edit("validLenWidth_LineEdit")->text(), QString());

    p.page->show();
    p.page->setParam();
    QCOMPARE(p.edit("validLenWidth_LineEdit")->text(), QStringLiteral("250"));
}

void TestPrintParamDWWidget::verticalResolutionPerModel()
{
    DwPage p;
    QComboBox *yDpi = p.box("yDpi_ComboBox");
    const QStringList all {"300dpi(高速)", "300dpi(加黑)", "300dpi(标准)", "150dpi(标准)", "150dpi(高速)",
                           "100dpi(标准)", "100dpi(高速)", "150*300dpi", "100*300dpi"};
    QCOMPARE(entries(yDpi), all);
    const QList<int> codes {1, 2, 3, 6, 7, 8, 9, 4, 5};
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(yDpi->itemData(i).toInt(), codes.at(i));
    p.page->setParam();
    QCOMPARE(yDpi->currentIndex(), 2);

    // The model changes while the page is open: the rebuilt box shows its
    // first entry, and that is what a store writes.
    p.setModel(1);
    QCOMPARE(entries(yDpi), QStringList({"300dpi(标准)", "150*300dpi", "100*300dpi"}));
    QCOMPARE(yDpi->itemData(1).toInt(), 4);
    QCOMPARE(yDpi->currentIndex(), 0);

    p.setModel(2);
    QCOMPARE(entries(yDpi), all);
    QCOMPARE(yDpi->currentText(), QStringLiteral("300dpi(高速)"));
    QSignalSpy rescale(p.f.hub->encoder(), &DevEncoder::sheetValidHeightChange);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.encoderSent().value("yDpi"), QJsonValue(1));
    QCOMPARE(rescale.count(), 1);
}

void TestPrintParamDWWidget::storedCodeMissingFromTheModel()
{
    DwPage p;
    p.setModel(1);
    QComboBox *yDpi = p.box("yDpi_ComboBox");
    choose(yDpi, 1); // "150*300dpi"
    // Code 1 is not offered on model 1: the box stays where it is.
    p.encoder({{"yDpi", 1}});
    QCOMPARE(yDpi->currentText(), QStringLiteral("150*300dpi"));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.encoderSent().value("yDpi"), QJsonValue(4));
}

void TestPrintParamDWWidget::loadedResolution_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("divSrc");
    QTest::addColumn<int>("shown");

    QTest::newRow("encoder, stepless") << 1 << 0 << 310;
    QTest::newRow("encoder, divided") << 1 << 1 << 305;
    QTest::newRow("internal, divided") << 0 << 1 << 310;
}

void TestPrintParamDWWidget::loadedResolution()
{
    QFETCH(int, source);
    QFETCH(int, divSrc);
    QFETCH(int, shown);

    DwPage p;
    p.encoder({{"source", source}, {"divSrc", divSrc}, {"resolution", 305}});
    QCOMPARE(p.resolution()->value(), shown);
    // The label follows the value shown.
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：%1 M/min").arg(ComEncoder::maxLineSpeed(6, shown, 3, 1)));
}

void TestPrintParamDWWidget::rangeAfterLoading()
{
    DwPage p;
    p.encoder({{"source", 1}, {"pulse", 2500}, {"fre", 1}, {"diameter", 67.3}});
    QCOMPARE(p.resolution()->minimum(), 40);
    QCOMPARE(p.resolution()->maximum(), 2400);

    // In divided mode a load leaves the range alone.
    p.encoder({{"divSrc", 1}, {"pulse", 1000}});
    QCOMPARE(p.resolution()->minimum(), 40);
    QCOMPARE(p.resolution()->maximum(), 2400);
}

void TestPrintParamDWWidget::typedResolutionSteps()
{
    DwPage p;
    p.page->setParam();
    MSpinBox *spin = p.resolution();
    QVERIFY(spin->isEnabled());
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("305"));
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spin->value(), 310);
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：%1 M/min").arg(ComEncoder::maxLineSpeed(6, 310, 3, 1)));

    // Closed (divided mode): the box takes the value as it comes.
    p.encoder({{"source", 1}, {"divSrc", 1}});
    QVERIFY(!spin->isEnabled());
    spin->setValue(305);
    QCOMPARE(spin->value(), 305);
}

void TestPrintParamDWWidget::typedResolutionStoredAndSent_data()
{
    QTest::addColumn<QJsonObject>("encoder"); // the record the page loads
    QTest::addColumn<QString>("typed");       // key by key over the number shown (300)
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("taken"); // shown, stored in the record and sent

    // Internal speed, pulses counted divided: the encoder leaves the box its
    // whole range, 10 to 2400.
    const QJsonObject internal {{"source", 0}, {"divSrc", 1}};
    QTest::newRow("410") << internal << "410" << Finish::Return << 410;
    QTest::newRow("415 up to its step") << internal << "415" << Finish::Return << 420;
    QTest::newRow("610") << internal << "610" << Finish::Return << 610;
    QTest::newRow("605 up to its step") << internal << "605" << Finish::Return << 610;
    QTest::newRow("410, focus leaves") << internal << "410" << Finish::FocusLeaves << 410;
    QTest::newRow("415, focus leaves") << internal << "415" << Finish::FocusLeaves << 420;
    QTest::newRow("410, 确定 at once") << internal << "410" << Finish::Confirm << 410;
    QTest::newRow("415, 确定 at once") << internal << "415" << Finish::Confirm << 420;
    QTest::newRow("lowest, 10") << internal << "10" << Finish::Return << 10;
    QTest::newRow("11 up to 20") << internal << "11" << Finish::Return << 20;
    QTest::newRow("highest, 2400") << internal << "2400" << Finish::Return << 2400;
    QTest::newRow("2391 up to the highest") << internal << "2391" << Finish::Confirm << 2400;
    QTest::newRow("1001") << internal << "1001" << Finish::Return << 1010;
    // Below the range: held at its lowest (the box put the value in force
    // back, which the operator did not end with either).
    QTest::newRow("5 below the lowest") << internal << "5" << Finish::Return << 10;
    QTest::newRow("5 below the lowest, 确定") << internal << "5" << Finish::Confirm << 10;
    // Past the highest: every digit stays while typed, and the number is
    // held at the highest. The toolkit's box refused the key that passed it:
    // 2450 became 245 and then 250, 3000 became 300 and 9999 became 1000.
    QTest::newRow("2450 past the highest") << internal << "2450" << Finish::Return << 2400;
    QTest::newRow("2450, focus leaves") << internal << "2450" << Finish::FocusLeaves << 2400;
    QTest::newRow("2450, 确定 at once") << internal << "2450" << Finish::Confirm << 2400;
    QTest::newRow("3000 past the highest") << internal << "3000" << Finish::Return << 2400;
    QTest::newRow("9999 past the highest") << internal << "9999" << Finish::FocusLeaves << 2400;
    QTest::newRow("beyond any int") << internal << "24500000000000000000" << Finish::Confirm << 2400;

    // Stepless encoder, 1000 P/r on a 67.3 mm wheel: the box takes 20 to 1190.
    const QJsonObject encoder {{"source", 1}, {"divSrc", 0}, {"pulse", 1000}, {"diameter", 67.3}};
    QTest::newRow("encoder, 415") << encoder << "415" << Finish::Confirm << 420;
    QTest::newRow("encoder, 410") << encoder << "410" << Finish::Return << 410;
    QTest::newRow("encoder, lowest 20") << encoder << "20" << Finish::Return << 20;
    QTest::newRow("encoder, 21 up to 30") << encoder << "21" << Finish::Return << 30;
    QTest::newRow("encoder, 1185 up to the highest") << encoder << "1185" << Finish::FocusLeaves << 1190;
    QTest::newRow("encoder, 15 below the lowest") << encoder << "15" << Finish::Return << 20;
    QTest::newRow("encoder, 1500 past the highest") << encoder << "1500" << Finish::Confirm << 1190;
}

// The operator types a resolution digit by digit: the box shows each digit
// as typed, and the step rule applies once, to the number the operator ends
// with; that number is what the record stores, what goes to the printer and
// what the maximum speed follows.
void TestPrintParamDWWidget::typedResolutionStoredAndSent()
{
    QFETCH(QJsonObject, encoder);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(int, taken);

    DwPage p;
    QVERIFY(p.activate());
    p.encoder(encoder);
    MSpinBox *spin = p.resolution();
    QVERIFY(spin->isEnabled());
    QCOMPARE(spin->value(), 300);
    spin->setFocus();
    QVERIFY(spin->hasFocus());
    spin->selectAll();
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(spin, typed.at(i).toLatin1());
        QCOMPARE(spin->text(), typed.left(i + 1) + QStringLiteral("dpi"));
    }

    switch (finish) {
    case Finish::Return:
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    case Finish::FocusLeaves:
        p.edit("validLenWidth_LineEdit")->setFocus();
        QVERIFY(!spin->hasFocus());
        break;
    case Finish::Confirm:
        break;
    }
    if (finish != Finish::Confirm) {
        QCOMPARE(spin->value(), taken);
        QCOMPARE(spin->text(), QString::number(taken) + QStringLiteral("dpi"));
    }

    // The internal speed (60.96, the highest at 300 dpi) against the
    // resolution taken: above its highest, "确定" holds it there and, while
    // it is open, says so once; the next "确定" stores.
    const DevEncoder *record = p.f.hub->encoder();
    const double maximum = SpeedResolution::maxLineSpeed(*p.f.hub, taken, record->yDpi());
    if (encoder.value("source").toInt() == 0 && maximum + 0.01 < 60.96) {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        QVERIFY(!p.page->setParamToMachine());
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("产线固定速度必须在0.01-%1M/min之间").arg(maximum));
        QCOMPARE(p.edit("inside_LineEdit")->text(), QString::number(maximum));
        QCOMPARE(record->resolution(), 300);
    }
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(spin->value(), taken);
    QCOMPARE(spin->text(), QString::number(taken) + QStringLiteral("dpi"));
    QCOMPARE(record->resolution(), taken);
    QCOMPARE(p.maxSpeedText(), QStringLiteral("最大打印速度：%1 M/min").arg(maximum));
    const QJsonObject sent = p.encoderSent();
    if (taken == 300)
        QVERIFY(!sent.contains(QStringLiteral("resolution")));
    else
        QCOMPARE(sent.value(QStringLiteral("resolution")), QJsonValue(taken));
    // The internal speed is the maximum of the resolution taken, where that
    // is lower than the speed in force.
    QVERIFY(record->insideSpeed() <= maximum + 0.01);
}

void TestPrintParamDWWidget::typedEntriesHeldAtTheirEnd_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("held"); // shown once finished and after the store
    QTest::addColumn<QString>("key");  // of "Encoder"
    QTest::addColumn<double>("sent");

    // Every digit stays while typed: the pulse count's five characters cut
    // 123456 to 12345, the pulse width's eight 123456789 to 12345678, the
    // wheel's validator refused the seventh whole digit. Past the largest
    // number the digits stand for, the number is held there; below the
    // pulse count's lowest, at 1.
    QTest::newRow("P/r 123456, Return") << "pulseEachRound" << "123456" << Finish::Return << "99999" << "pulse"
                                        << 99999.0;
    QTest::newRow("P/r -123456, focus leaves")
        << "pulseEachRound" << "-123456" << Finish::FocusLeaves << "1" << "pulse" << 1.0;
    QTest::newRow("P/r 999999, 确定 at once") << "pulseEachRound" << "999999" << Finish::Confirm << "99999" << "pulse"
                                           << 99999.0;
    QTest::newRow("wheel 1234567, Return") << "diameter" << "1234567" << Finish::Return << "999999" << "diameter"
                                           << 999999.0;
    QTest::newRow("wheel 12345678.5, 确定 at once")
        << "diameter" << "12345678.5" << Finish::Confirm << "999999" << "diameter" << 999999.0;
    QTest::newRow("pulse width 123456789, focus leaves")
        << "validLenWidth" << "123456789" << Finish::FocusLeaves << "99999999" << "lenWidth" << 99999999.0;
    QTest::newRow("pulse width 999999999, 确定 at once")
        << "validLenWidth" << "999999999" << Finish::Confirm << "99999999" << "lenWidth" << 99999999.0;
}

// The encoder's entries typed key by key, with the encoder counted divided
// (every one of them open, the resolution derived): the number the
// operator ends with is held at the end it passed, stored and sent.
void TestPrintParamDWWidget::typedEntriesHeldAtTheirEnd()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, held);
    QFETCH(QString, key);
    QFETCH(double, sent);

    DwPage p;
    QVERIFY(p.activate());
    p.encoder({{"source", 1}, {"divSrc", 1}});
    VirLineEdit *edit = p.edit(qPrintable(entry + QStringLiteral("_LineEdit")));
    QVERIFY(edit->isEditable());
    QVERIFY2(TypedKeys::type(edit, typed), qPrintable(edit->text()));
    VirLineEdit *next = p.edit(entry == QLatin1String("validLenWidth") ? "diameter_LineEdit" : "validLenWidth_LineEdit");
    QVERIFY(TypedKeys::finish(edit, finish, next));
    if (finish != Finish::Confirm)
        QCOMPARE(edit->text(), held);

    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(edit->text(), held);
    QCOMPARE(p.encoderSent().value(key).toDouble(), sent);
    p.page->setParam();
    QCOMPARE(edit->text(), held);
}

void TestPrintParamDWWidget::inputModes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("divSrc");
    QTest::addColumn<int>("encoderAB");
    // Open rows: internal speed, division, multiplier, resolution, pulses, diameter.
    QTest::addColumn<QList<bool>>("open");

    QTest::newRow("internal") << 0 << 0 << 0 << QList<bool> {true, false, false, true, false, false};
    QTest::newRow("internal, divided, AB") << 0 << 1 << 1 << QList<bool> {true, false, false, true, false, false};
    QTest::newRow("stepless, A") << 1 << 0 << 0 << QList<bool> {false, false, false, true, true, true};
    QTest::newRow("stepless, AB") << 1 << 0 << 1 << QList<bool> {false, false, true, true, true, true};
    QTest::newRow("divided, A") << 1 << 1 << 0 << QList<bool> {false, true, false, false, true, true};
    QTest::newRow("divided, AB") << 2 << 3 << 1 << QList<bool> {false, true, true, false, true, true};
}

void TestPrintParamDWWidget::inputModes()
{
    QFETCH(int, source);
    QFETCH(int, divSrc);
    QFETCH(int, encoderAB);
    QFETCH(QList<bool>, open);

    DwPage p;
    // Start from the opposite of every row, so each one has to move.
    p.page->setSourceMode(source != 0, divSrc == 0, encoderAB == 0);
    p.encoder({{"source", source}, {"divSrc", divSrc}, {"encoderAB", encoderAB}});

    const char *labels[] = {"inside_Label", "fdr_Label", "fre_Label", "resolution_Label", "pulseEachRound_Label",
                            "diameter_Label"};
    for (int row = 0; row < 6; ++row)
        QVERIFY2(darkestPixel(p.label(labels[row])) == (open.at(row) ? kBlack : kGrey), labels[row]);
    QCOMPARE(p.edit("inside_LineEdit")->isEditable(), open.at(0));
    QCOMPARE(p.edit("inside_LineEdit")->isReadOnly(), !open.at(0));
    QCOMPARE(p.box("fdr_ComboBox")->isEnabled(), open.at(1));
    QCOMPARE(p.box("fre_ComboBox")->isEnabled(), open.at(2));
    QCOMPARE(p.resolution()->isEnabled(), open.at(3));
    QCOMPARE(p.edit("pulseEachRound_LineEdit")->isEditable(), open.at(4));
    QCOMPARE(p.edit("diameter_LineEdit")->isEditable(), open.at(5));
    QCOMPARE(p.edit("diameter_LineEdit")->isReadOnly(), !open.at(5));

    // Always open.
    for (const char *name : {"yDpi_Label", "validLenWidth_Label", "lenLevel_Label", "curLenLevel_Label",
                             "curSpeed_Label"})
        QVERIFY2(darkestPixel(p.label(name)) == kBlack, name);
    QVERIFY(p.box("yDpi_ComboBox")->isEnabled());
    QVERIFY(p.box("lenLevel_ComboBox")->isEnabled());
    QVERIFY(p.edit("validLenWidth_LineEdit")->isEditable());
    QVERIFY(p.refresh()->isEnabled());
}

void TestPrintParamDWWidget::derivedResolution()
{
    DwPage p;
    // The AB phase opens the multiplier.
    p.encoder({{"source", 1}, {"divSrc", 1}, {"encoderAB", 1}, {"pulse", 2500}, {"fre", 1}, {"diameter", 67.3}});
    choose(p.box("fdr_ComboBox"), 1); // "/2"
    QCOMPARE(p.resolution()->value(), 150);
    choose(p.box("fre_ComboBox"), 2); // "x4"
    QCOMPARE(p.resolution()->value(), 601);
    choose(p.box("fdr_ComboBox"), 0);
    QCOMPARE(p.resolution()->value(), 1202);
}

void TestPrintParamDWWidget::fieldCorrections_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the refusal's text when refused
    QTest::addColumn<bool>("refused");

    QTest::newRow("speed 0") << "inside_LineEdit" << "0" << "0.01" << false;
    // Emptied: it became 0.01.
    QTest::newRow("speed empty") << "inside_LineEdit" << "" << "内部固定速度(M/min)不能为空" << true;
    QTest::newRow("speed negative") << "inside_LineEdit" << "-3" << "0.01" << false;
    QTest::newRow("speed 0.01") << "inside_LineEdit" << "0.01" << "0.01" << false;
    QTest::newRow("speed 30.5") << "inside_LineEdit" << "30.5" << "30.5" << false;
    QTest::newRow("speed above the maximum") << "inside_LineEdit" << "100" << "60.96" << false;
    QTest::newRow("diameter 0.5") << "diameter_LineEdit" << "0.5" << "1.0" << false;
    QTest::newRow("diameter 1") << "diameter_LineEdit" << "1" << "1" << false;
    QTest::newRow("diameter 67.3") << "diameter_LineEdit" << "67.3" << "67.3" << false;
    QTest::newRow("pulses 0") << "pulseEachRound_LineEdit" << "0" << "1" << false;
    QTest::newRow("pulses -7") << "pulseEachRound_LineEdit" << "-7" << "1" << false;
    QTest::newRow("pulses 2500") << "pulseEachRound_LineEdit" << "2500" << "2500" << false;
    QTest::newRow("pulse width 0") << "validLenWidth_LineEdit" << "0" << "1" << false;
    QTest::newRow("pulse width -5") << "validLenWidth_LineEdit" << "-5" << "1" << false;
    QTest::newRow("pulse width 1") << "validLenWidth_LineEdit" << "1" << "1" << false;
}

void TestPrintParamDWWidget::fieldCorrections()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    DwPage p;
    // The encoder's rows are open with an encoder.
    if (field != QLatin1String("inside_LineEdit"))
        p.encoder({{"source", 1}});
    else
        p.page->setParam();
    const QString inForce = p.edit(field.toLatin1().constData())->text();
    MessageBoxAnswerer answers;
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    p.type(field.toLatin1().constData(), typed);
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().constFirst().text, shown);
        QCOMPARE(p.edit(field.toLatin1().constData())->text(), inForce);
    } else {
        QCOMPARE(p.edit(field.toLatin1().constData())->text(), shown);
    }
}

void TestPrintParamDWWidget::fieldRangeFollowsTheEncoder()
{
    DwPage p;
    p.encoder({{"source", 1}});
    // 1000 P/r on 67.3 mm: e = 120.2, 9.9 e = 1189.9 truncated, range 20 to 1180.
    p.confirm("pulseEachRound_LineEdit", QStringLiteral("1000"));
    QCOMPARE(p.resolution()->minimum(), 20);
    QCOMPARE(p.resolution()->maximum(), 1180);
    // Stepless: the value stays, bounded by the new range.
    QCOMPARE(p.resolution()->value(), 300);
    // 1.0 mm: e = 20222, range 2030 to 2400. The operator's 300 stays: the
    // box's range is widened to hold it until "确定" checks it.
    p.confirm("diameter_LineEdit", QStringLiteral("0.5")); // becomes 1.0
    QCOMPARE(p.resolution()->maximum(), 2400);
    QCOMPARE(p.resolution()->minimum(), 300);
    QCOMPARE(p.resolution()->value(), 300);

    // Divided: the field also derives the resolution.
    p.encoder({{"divSrc", 1}});
    p.confirm("diameter_LineEdit", QStringLiteral("67.3"));
    p.confirm("pulseEachRound_LineEdit", QStringLiteral("2500"));
    QCOMPARE(p.resolution()->value(), 300);
}

void TestPrintParamDWWidget::encoderEntriesOnTheWayLeaveTheResolution_data()
{
    QTest::addColumn<QString>("first");    // the field typed first
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<QString>("refusal");  // of "确定" between the two
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<QJsonObject>("sent"); // by "确定" at the end

    // From 2500 P/r, 67.3 mm and 300 dpi. On the way, 100 P/r turned the
    // resolution to 110 for good, and "确定" sent it with 10 mm, whose range
    // (10 to 800) holds the 300 the operator never touched.
    QTest::newRow("100 P/r, then 10 mm") << "pulseEachRound" << "100" << "横向分辨率设置超出范围，最大值为110"
                                         << "diameter" << "10" << QJsonObject {{"diameter", 10}, {"pulse", 100}};
    // 0.5 mm became 1.0, which raised the resolution to 2030 and 33.65 mm
    // kept it there.
    QTest::newRow("0.5 mm refused, then 33.65 mm")
        << "diameter" << "0.5" << "靠轮半径必须大于1.0mm" << "diameter" << "33.65"
        << QJsonObject {{"diameter", double(33.65f)}};
    // 1000 mm lowered it to 200.
    QTest::newRow("1000 mm, then 67.3 mm") << "diameter" << "1000" << "横向分辨率设置超出范围，最大值为200"
                                           << "diameter" << "67.3" << QJsonObject();
    QTest::newRow("2 mm, then 67.3 mm") << "diameter" << "2" << "横向分辨率设置超出范围，最小值为1020"
                                        << "diameter" << "67.3" << QJsonObject();
}

// The range a pulse count and wheel give the resolution applies to the ones
// the operator ends with: a count or wheel typed on the way never moves the
// resolution; "确定" checks it against the range of those on the page,
// refusing by the field's name what lies outside, and sends what the
// operator left.
void TestPrintParamDWWidget::encoderEntriesOnTheWayLeaveTheResolution()
{
    QFETCH(QString, first);
    QFETCH(QString, firstText);
    QFETCH(QString, refusal);
    QFETCH(QString, second);
    QFETCH(QString, secondText);
    QFETCH(QJsonObject, sent);

    DwPage p;
    QVERIFY(p.activate());
    // A fixed speed below every maximum here: the store does not lower it.
    p.encoder({{"source", 1}, {"divSrc", 0}, {"fre", 1}, {"pulse", 2500}, {"diameter", 67.3}, {"resolution", 300},
               {"insideSpeed", 30.0}});
    p.sent();
    MSpinBox *spin = p.resolution();
    QCOMPARE(spin->value(), 300);
    // Tapped, typed key by key, left with Tab.
    const auto type = [&p](const QString &field, const QString &text) {
        // Active again after a refusal's box.
        QVERIFY(p.activate());
        VirLineEdit *edit = p.edit(qPrintable(field + "_LineEdit"));
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->selectAll();
        for (const QChar c : text)
            QTest::keyClick(edit, c.toLatin1());
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!edit->hasFocus());
    };

    type(first, firstText);
    QCOMPARE(spin->value(), 300);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("打印参数"));
    QCOMPARE(answers.boxes().constFirst().text, refusal);
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(spin->value(), 300);

    type(second, secondText);
    QCOMPARE(spin->value(), 300);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.f.hub->encoder()->resolution(), 300);
    QCOMPARE(compact(p.encoderSent()), compact(sent));
}

void TestPrintParamDWWidget::diameterRefusedThenStored()
{
    DwPage p;
    // 100 P/r: the resolution in force, 300, lies in the range of a 1.01 mm wheel.
    p.encoder({{"source", 1}, {"pulse", 100}});
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    p.confirm("diameter_LineEdit", QStringLiteral("0.5"));
    QCOMPARE(p.edit("diameter_LineEdit")->text(), QStringLiteral("1.0"));
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().constFirst();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("打印参数"));
    QCOMPARE(box.text, QStringLiteral("靠轮半径必须大于1.0mm"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    QVERIFY(!p.sent().contains("Encoder"));

    p.confirm("diameter_LineEdit", QStringLiteral("1.01"));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.encoderSent().value("diameter"), QJsonValue(double(1.01f)));
}

void TestPrintParamDWWidget::unholdableNumbersRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    // Neither field has a validator: letters can be typed. Such a number
    // became 1 when the field was left, and the page stored that; later it
    // stayed for the store's check of the setting's range. It is no whole
    // number: refused by the field's name.
    const QString pulseWidth = QStringLiteral("光眼有效脉宽(μs)必须是整数");
    const QString pulses = QStringLiteral("编码器分辨率(P/r)必须是整数");
    QTest::newRow("pulse width 1e39") << "validLenWidth" << "1e39" << pulseWidth;
    QTest::newRow("pulse width 9e9") << "validLenWidth" << "9e9" << pulseWidth;
    QTest::newRow("pulse width -9e9") << "validLenWidth" << "-9e9" << pulseWidth;
    QTest::newRow("pulse width inf") << "validLenWidth" << "inf" << pulseWidth;
    QTest::newRow("pulse width nan") << "validLenWidth" << "nan" << pulseWidth;
    QTest::newRow("encoder pulses 1e39") << "pulseEachRound" << "1e39" << pulses;
    QTest::newRow("encoder pulses NaN") << "pulseEachRound" << "NaN" << pulses;
}

// A text the page confirmed without its entry being finished (the signal
// given by hand) is finished by "确定": refused with a box naming the field,
// and nothing is stored.
void TestPrintParamDWWidget::unholdableNumbersRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, why);

    DwPage p;
    p.encoder({{"source", 1}, {"lenWidth", 250}, {"pulse", 2400}});
    p.sent();
    VirLineEdit *edit = p.edit(qPrintable(field + "_LineEdit"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    emit edit->virEnter();
    QCOMPARE(edit->text(), typed);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    choose(p.box("lenLevel_ComboBox"), 1); // another row that would be stored
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().text, why);
    QCOMPARE(edit->text(), QString::number(field == "validLenWidth" ? 250 : 2400));
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->encoder()->lenWidth(), 250);
    QCOMPARE(p.f.hub->encoder()->pulse(), 2400);
    QCOMPARE(p.f.hub->encoder()->lenLevel(), 0);
}

void TestPrintParamDWWidget::refusedNumberLeaksIntoNoOtherField_data()
{
    QTest::addColumn<int>("divSrc");
    QTest::addColumn<int>("whileRefused"); // the resolution after the wheel was left
    QTest::addColumn<QJsonObject>("sent");  // after the pulse count was put right

    // The resolution box is the operator's: it keeps 400 within the range of
    // 2500 P/r (40 to 2400) and of 4000 P/r (50 to 2400). Read as 0, "1e39"
    // made the range 10 to 10, and 4000 then lifted the 10 to 50.
    QTest::newRow("stepless") << 0 << 400 << QJsonObject {{"pulse", 4000}};
    // Derived from the pulse count in force, then from the one put right.
    QTest::newRow("division") << 1 << ComEncoder::calcResolution(1, 2500, 67.3f)
                              << QJsonObject {{"pulse", 4000}, {"resolution", ComEncoder::calcResolution(1, 4000, 67.3f)}};
}

// A pulse count the setting cannot hold is refused by name; until it is put
// right every rule that needs it (the resolution's range, the derived
// resolution) counts with the pulse count in force, and nothing else
// changes behind the refusal.
void TestPrintParamDWWidget::refusedNumberLeaksIntoNoOtherField()
{
    QFETCH(int, divSrc);
    QFETCH(int, whileRefused);
    QFETCH(QJsonObject, sent);

    DwPage p;
    QVERIFY(p.online());
    // A fixed speed below every maximum here: the store does not lower it.
    p.encoder({{"source", 1}, {"divSrc", divSrc}, {"fdr", 1}, {"pulse", 2500}, {"diameter", 67.3}, {"resolution", 400},
               {"insideSpeed", 30.0}});
    p.sent();
    QCOMPARE(p.resolution()->value(), 400);

    // The page's own text (a number typed is judged first): confirmed with
    // nothing typed, it is left as it is.
    p.edit("pulseEachRound_LineEdit")->setText(QStringLiteral("1e39"));
    p.edit("pulseEachRound_LineEdit")->setSelected(false);
    QCOMPARE(p.edit("pulseEachRound_LineEdit")->text(), QStringLiteral("1e39"));
    p.confirm("diameter_LineEdit", QStringLiteral("67.3"));
    QCOMPARE(p.resolution()->value(), whileRefused);
    QCOMPARE(p.resolution()->minimum(), 40);
    QCOMPARE(p.resolution()->maximum(), 2400);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("编码器分辨率(P/r)超出范围，最大值为2147483647"));
    QCOMPARE(p.sent(), QJsonObject());

    p.confirm("pulseEachRound_LineEdit", QStringLiteral("4000"));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.encoderSent()), compact(sent));
    QCOMPARE(answers.boxes().size(), 1);
}

void TestPrintParamDWWidget::speedRefusedAfterGreyLevelRose()
{
    DwPage p;
    p.page->setParam();
    QCOMPARE(p.edit("inside_LineEdit")->text(), QStringLiteral("60.96"));
    p.confirm("validLenWidth_LineEdit", QStringLiteral("250"));
    p.reply(QStringLiteral("InkBox_0"), {{"pixelDepth", 2}});

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("打印参数"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("产线固定速度必须在0.01-30.48M/min之间"));
    // Nothing stored: no field of the record goes out.
    QVERIFY(!p.sent().contains("Encoder"));
    QCOMPARE(p.f.hub->encoder()->lenWidth(), 100);
}

void TestPrintParamDWWidget::successSendsExactlyTheChanges()
{
    DwPage p;
    p.page->setParam();
    QSignalSpy rescale(p.f.hub->encoder(), &DevEncoder::sheetValidHeightChange);

    // Loaded and stored unchanged: nothing goes out.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(rescale.count(), 0);

    p.confirm("validLenWidth_LineEdit", QStringLiteral("250"));
    p.confirm("inside_LineEdit", QStringLiteral("45.5"));
    choose(p.box("lenLevel_ComboBox"), 1);
    choose(p.box("yDpi_ComboBox"), 3); // "150dpi(标准)", code 6
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"Encoder", QJsonObject {{"insideSpeed", 45.5}, {"lenLevel", 1},
                                                                    {"lenWidth", 250}, {"yDpi", 6}}}}));
    QCOMPARE(rescale.count(), 1);
}

void TestPrintParamDWWidget::closedRowsDoNotBlockTheStore_data()
{
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QString>("untouched");

    // An encoder source with no internal speed: the closed field shows 0.
    QTest::newRow("encoder, speed 0") << QJsonObject {{"source", 1}, {"insideSpeed", 0}} << "insideSpeed";
    // The internal source with a wheel the store would refuse (divided, so
    // the wheel does not bound the resolution).
    QTest::newRow("internal, diameter 0.5") << QJsonObject {{"source", 0}, {"divSrc", 1}, {"diameter", 0.5}}
                                            << "diameter";
}

void TestPrintParamDWWidget::closedRowsDoNotBlockTheStore()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QString, untouched);

    DwPage p;
    p.encoder(stored);
    const QJsonValue before = p.f.hub->encoder()->toJson(true).value(untouched);
    p.confirm("validLenWidth_LineEdit", QStringLiteral("250"));

    MessageBoxAnswerer answers; // fails the test on any box
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 0);
    const QJsonObject sent = p.encoderSent();
    QCOMPARE(sent.value("lenWidth"), QJsonValue(250));
    QVERIFY(!sent.contains(untouched));
    QCOMPARE(p.f.hub->encoder()->toJson(true).value(untouched), before);
}

void TestPrintParamDWWidget::choicesWithoutEntryAreKept()
{
    DwPage p;
    p.encoder({{"source", 1}, {"divSrc", 1}, {"fdr", 12}, {"lenLevel", 3}});
    QCOMPARE(p.box("fdr_ComboBox")->currentIndex(), -1);
    QCOMPARE(p.box("lenLevel_ComboBox")->currentIndex(), -1);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->encoder()->fdr(), 12);
    QCOMPARE(p.f.hub->encoder()->lenLevel(), 3);

    // Once chosen, the entry is stored (and divides the resolution).
    choose(p.box("fdr_ComboBox"), 9);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"Encoder", QJsonObject {{"fdr", 10}, {"resolution", 30}}}}));
}

void TestPrintParamDWWidget::printerValuesFarOutOfRange()
{
    DwPage p;
    // Stepless: the native resolution comes from these, in 64 bits.
    p.encoder({{"source", 1}, {"pulse", 2147483647}, {"fre", 4}, {"resolution", 2147483647}});
    QCOMPARE(p.box("fre_ComboBox")->currentText(), QStringLiteral("x4"));
    // The range's minimum lifts the maximum with it; the printer's
    // resolution is shown as it is, on its step, the box's range widened
    // to hold it (it was held at the range's minimum, and a store sent
    // that).
    const auto range = SpeedResolution::range(SpeedResolution::nativeResolution(2147483647, 4, 67.3f),
                                              SpeedResolution::Rounding::HalfUp);
    QCOMPARE(p.resolution()->minimum(), range->minimum);
    QCOMPARE(p.resolution()->maximum(), 2147483647);
    QCOMPARE(p.resolution()->value(), SpeedResolution::nextStep(2147483647));
    // Shown whole: the five characters of the field cut it to 21474, which
    // a store would have sent.
    QCOMPARE(p.edit("pulseEachRound_LineEdit")->text(), QStringLiteral("2147483647"));
    QVERIFY(p.page->setParamToMachine());
    QVERIFY(!p.encoderSent().contains(QStringLiteral("pulse")));
    QCOMPARE(p.f.hub->encoder()->pulse(), 2147483647);
    QCOMPARE(p.f.hub->encoder()->resolution(), 2147483647);
}

void TestPrintParamDWWidget::printersResolutionStoredBackAsItIs_data()
{
    QTest::addColumn<QJsonObject>("encoder"); // the printer's, stepless (the wheel's range applies)
    QTest::addColumn<int>("shown");

    // 2500 P/r on 67.3 mm: range 30 to 2400.
    QTest::newRow("off its step") << QJsonObject {{"pulse", 2500}, {"diameter", 67.3}, {"resolution", 455}} << 460;
    // 2500 P/r on a 999999 mm wheel: the range lies far below 10.
    QTest::newRow("past its wheel's range")
        << QJsonObject {{"pulse", 2500}, {"diameter", 999999.0}, {"resolution", 300}} << 300;
    QTest::newRow("below its wheel's range")
        << QJsonObject {{"pulse", 2500}, {"diameter", 67.3}, {"resolution", 10}} << 10;
}

// The printer's resolution, on its own pulse count and wheel, is shown as
// it is (on the box's step of 10), whatever range the wheel gives a
// resolution typed, and a "确定" with nothing typed stores it back as it
// is and sends nothing of it: it was held at the wheel's range, or put on
// its step, and the next store sent a number nobody typed.
void TestPrintParamDWWidget::printersResolutionStoredBackAsItIs()
{
    QFETCH(QJsonObject, encoder);
    QFETCH(int, shown);

    DwPage p;
    QVERIFY(p.online());
    QJsonObject members = encoder;
    members.insert(QStringLiteral("source"), 1);
    members.insert(QStringLiteral("divSrc"), 0);
    p.encoder(members);
    p.sent();
    const int printers = encoder.value(QStringLiteral("resolution")).toInt();
    QCOMPARE(p.f.hub->encoder()->resolution(), printers);
    QCOMPARE(p.resolution()->value(), shown);

    MessageBoxAnswerer answers;
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 0);
    const QJsonObject sent = p.encoderSent();
    QVERIFY2(!sent.contains(QStringLiteral("resolution")), compact(sent).constData());
    QCOMPARE(p.f.hub->encoder()->resolution(), printers);

    // Stepped by the operator: checked against the wheel's range as ever,
    // and sent when it lies there.
    auto *box = static_cast<QAbstractSpinBox *>(p.resolution());
    box->stepBy(shown > p.resolution()->minimum() ? -1 : 1);
    const int stepped = p.resolution()->value();
    QVERIFY(stepped != shown);
    const bool inside = stepped >= 30 && encoder.value(QStringLiteral("diameter")).toDouble() < 100;
    if (!inside)
        answers.press(QDialogButtonBox::Ok);
    QCOMPARE(p.page->setParamToMachine(), inside);
    QCOMPARE(answers.boxes().size(), inside ? 0 : 1);
    QCOMPARE(p.f.hub->encoder()->resolution(), inside ? stepped : printers);
}

void TestPrintParamDWWidget::wheelBeyondSinglePrecision_data()
{
    QTest::addColumn<int>("source"); // 1: the encoder, which opens the wheel's row
    QTest::addColumn<double>("diameter");
    QTest::addColumn<QString>("shown");

    // A double the record takes but the page's single precision cannot
    // hold: loading it derived the stepless range from a float made of it.
    QTest::newRow("open, 1e39") << 1 << 1e39 << "1e+39";
    QTest::newRow("open, 1e300") << 1 << 1e300 << "1e+300";
    QTest::newRow("closed, 1e39") << 0 << 1e39 << "1e+39";
}

// The printer's wheel diameter beyond the float range is shown as it is and
// leaves the resolution's range alone. Open, "确定" refuses it by name and
// stores nothing; closed, the store goes on and the record keeps it (never
// infinity).
void TestPrintParamDWWidget::wheelBeyondSinglePrecision()
{
    QFETCH(int, source);
    QFETCH(double, diameter);
    QFETCH(QString, shown);

    DwPage p;
    p.encoder({{"source", 1}, {"divSrc", 0}, {"pulse", 1000}});
    const int minimum = p.resolution()->minimum();
    const int maximum = p.resolution()->maximum();
    p.encoder({{"source", source}, {"diameter", diameter}});
    QCOMPARE(p.edit("diameter_LineEdit")->text(), shown);
    QCOMPARE(p.edit("diameter_LineEdit")->isEditable(), source == 1);
    QCOMPARE(p.resolution()->minimum(), minimum);
    QCOMPARE(p.resolution()->maximum(), maximum);
    p.sent();

    MessageBoxAnswerer answers;
    choose(p.box("lenLevel_ComboBox"), 1); // another row that would be stored
    if (source == 1) {
        answers.press(QDialogButtonBox::Ok);
        QVERIFY(!p.page->setParamToMachine());
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("靠轮直径(mm)超出范围，最大值为3.40282e+38"));
        QCOMPARE(p.sent(), QJsonObject());
        QCOMPARE(p.f.hub->encoder()->lenLevel(), 0);
    } else {
        QVERIFY(p.page->setParamToMachine());
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(p.encoderSent(), QJsonObject({{"lenLevel", 1}}));
    }
    QCOMPARE(p.f.hub->encoder()->diameter(), diameter);
}

void TestPrintParamDWWidget::wheelLostInSinglePrecision_data()
{
    QTest::addColumn<int>("pulse");

    QTest::newRow("e infinite") << 2500;
    QTest::newRow("e NaN") << 0;
}

void TestPrintParamDWWidget::wheelLostInSinglePrecision()
{
    QFETCH(int, pulse);

    DwPage p;
    p.encoder({{"source", 1}, {"pulse", 1000}});
    const int minimum = p.resolution()->minimum();
    const int maximum = p.resolution()->maximum();
    QCOMPARE(maximum, 1190);

    p.encoder({{"pulse", pulse}, {"diameter", 1e-300}});
    QCOMPARE(p.resolution()->minimum(), minimum);
    QCOMPARE(p.resolution()->maximum(), maximum);
    QCOMPARE(p.edit("diameter_LineEdit")->text(), QStringLiteral("0"));
}

void TestPrintParamDWWidget::dividedRatioWithoutEntry()
{
    DwPage p;
    p.encoder({{"source", 1}, {"divSrc", 1}, {"encoderAB", 1}, {"fdr", 12}, {"pulse", 2500}, {"diameter", 67.3}});
    QCOMPARE(p.box("fdr_ComboBox")->currentIndex(), -1);
    choose(p.box("fre_ComboBox"), 2);
    // Ratio 12, as the record keeps it: not the box's minimum.
    QCOMPARE(p.resolution()->value(), 100);
}

void TestPrintParamDWWidget::liveValues_data()
{
    QTest::addColumn<QJsonObject>("report");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("speed");

    QTest::newRow("level 0") << QJsonObject {{"curLenLevel", 0}, {"curSpeed", 12.5}} << "高" << "12.5";
    QTest::newRow("level 1") << QJsonObject {{"curLenLevel", 1}, {"curSpeed", 0.333333333}} << "低" << "0.333333";
    QTest::newRow("level 7") << QJsonObject {{"curLenLevel", 7}, {"curSpeed", 123456.7}} << "低" << "123457";
}

void TestPrintParamDWWidget::liveValues()
{
    QFETCH(QJsonObject, report);
    QFETCH(QString, level);
    QFETCH(QString, speed);

    DwPage p;
    // The live values follow the printer whether the page is shown or not.
    p.page->hide();
    p.reply(QStringLiteral("Encoder"), report);
    QCOMPARE(p.edit("curLenLevel_LineEdit")->text(), level);
    QCOMPARE(p.edit("curSpeed_LineEdit")->text(), speed);
}

void TestPrintParamDWWidget::refreshHighlight()
{
    DwPage p;
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    QVERIFY(hasPixel(p.refresh(), blue));
    QVERIFY(!hasPixel(p.refresh(), green));

    // "刷新" asks for the live values.
    p.page->update_Button_Clicked();
    QCOMPARE(p.sent(), (QJsonObject {{"Encoder", QJsonObject {{"requestCur", -1}}}}));

    const QJsonObject report {{"curSpeed", 0.0}, {"curLenLevel", 0}};
    p.reply(QStringLiteral("Encoder"), report); // the values did not change
    QVERIFY(hasPixel(p.refresh(), green));
    QVERIFY(p.timer()->isActive());
    QCOMPARE(p.timer()->interval(), 500);
    const int timerId = p.timer()->timerId();

    p.page->timerOutHandle();
    // A report between ticks starts the countdown again, not the timer.
    p.reply(QStringLiteral("Encoder"), report);
    QCOMPARE(p.timer()->timerId(), timerId);
    p.page->timerOutHandle();
    p.page->timerOutHandle();
    QVERIFY(hasPixel(p.refresh(), green));
    QVERIFY(p.timer()->isActive());
    p.page->timerOutHandle();
    QVERIFY(hasPixel(p.refresh(), blue));
    QVERIFY(!hasPixel(p.refresh(), green));
    QVERIFY(!p.timer()->isActive());

    // And again on the next report.
    p.reply(QStringLiteral("Encoder"), report);
    QVERIFY(hasPixel(p.refresh(), green));
    QVERIFY(p.timer()->isActive());
}

MARKHOST_TEST_MAIN(TestPrintParamDWWidget)
#include "tst_printparamdwwidget.moc"
