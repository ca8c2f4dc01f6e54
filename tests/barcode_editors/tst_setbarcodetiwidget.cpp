// The date/time part editor: the predefined formats, the clock offset as
// days and hours, the number base, and the answers with no part held.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "NumberEditorFixture.h"
#include "Screenshots.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "editor/ClockOffset.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComDateTimeCode.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QSignalSpy>

#include <utility>

#include <functional>

namespace {

// A part on the sixth predefined format, held.
class Fixture : public NumberEditorFixture<SetBarCodeTiWidget>
{
public:
    // The change flag is cleared and the update spy emptied after setPart(), so each test counts
    // only what its own actions mark and report.
    Fixture()
    {
        part.setList(formats().at(5));
        part.clearChanged();
        page.setPart(&part);
        updates.clear();
    }
    // The predefined formats are read from the hub's date/time code, the same list the format box
    // is filled from.
    const QList<QList<int>> &formats() const { return hub->dateTimeCode()->formats(); }

    ComBarCodeTimePart part;
};

} // namespace

class TestSetBarCodeTiWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void formats();
    void formatChoice();
    void offsetLoad_data();
    void offsetLoad();
    void offsetConfirm_data();
    void offsetConfirm();
    void offsetValidator();
    void timeContent();
    void baseChoice();
    void noPart();
    void screenshot();
};

void TestSetBarCodeTiWidget::controls()
{
    SetBarCodeTiWidget editor;
    auto *timeContent = editor.findChild<QComboBox *>(QStringLiteral("timeContent_ComboBox"));
    QCOMPARE(Fixture::itemTexts(timeContent), (QStringList {"日期", "时间"}));
    // A bare editor starts on the second item; the format box stays empty until a part is loaded.
    QCOMPARE(timeContent->currentIndex(), 1);
    QCOMPARE(editor.findChild<QComboBox *>(QStringLiteral("format_ComboBox"))->count(), 0);
    QCOMPARE(Fixture::itemTexts(editor.findChild<QComboBox *>(QStringLiteral("base_ComboBox"))),
             QStringList {"DEC"});
    auto *days = editor.findChild<VirLineEdit *>(QStringLiteral("offsetDay_LineEdit"));
    auto *hours = editor.findChild<VirLineEdit *>(QStringLiteral("offsetHour_LineEdit"));
    for (VirLineEdit *edit : {days, hours}) {
        // Wide enough for "-999999".
        QCOMPARE(edit->size(), QSize(85, 30));
        // 32767 is QLineEdit's default maxLength, so length sets no cap; NumberEntry judges the
        // range instead.
        QCOMPARE(edit->maxLength(), 32767); // every digit typed stays
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QVERIFY(edit->inputMethodHints() & Qt::ImhPreferNumbers);
    }
    // Number entries: every key reaches them, the number is judged finished.
    QVERIFY(NumberEntry::of(days) && !days->validator());
    QVERIFY(NumberEntry::of(hours) && !hours->validator());
    for (const char *name : {"day_Label", "hour_Label"})
        QVERIFY(editor.findChild<QLabel *>(QLatin1String(name)));
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("day_Label"))->text(), QStringLiteral("天"));
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("hour_Label"))->text(), QStringLiteral("小时"));
}

void TestSetBarCodeTiWidget::formats()
{
    Fixture f;
    QCOMPARE(f.formats().size(), 19);
    QStringList expected;
    for (const QList<int> &format : f.formats())
        expected << ComDateTimeCode::formatToString(format);
    QCOMPARE(Fixture::itemTexts(f.box("format_ComboBox")), expected);
    QCOMPARE(expected.at(0), QStringLiteral("yyyyMMdd"));
    // The fixture loaded format 5, so the box shows item 5.
    QCOMPARE(f.box("format_ComboBox")->currentIndex(), 5);

    // The list holds dd-MM-yyyy twice: the first of the equal texts.
    ComBarCodeTimePart twin;
    twin.setList(f.formats().at(13));
    f.page.setPart(&twin);
    // Items 12 and 13 have equal texts; the lookup stops at the first, so list 13 shows item 12.
    QCOMPARE(f.box("format_ComboBox")->currentIndex(), 12);

    // A list no predefined format has: the first item shows, the part keeps
    // its list and stays unmarked.
    const QList<int> own {ComDateTimeCode::Month, ComDateTimeCode::Year};
    ComBarCodeTimePart odd;
    odd.setList(own);
    odd.clearChanged();
    f.page.setPart(&odd);
    QCOMPARE(f.box("format_ComboBox")->currentIndex(), 0);
    QCOMPARE(odd.list(), own);
    QVERIFY(!odd.isChanged());
    QCOMPARE(f.updates.count(), 0);
}

void TestSetBarCodeTiWidget::formatChoice()
{
    Fixture f;
    QSignalSpy lengths(&f.part, &ComBarCodePart::lengthChanged);
    // The part's own format again: reported, not marked.
    Fixture::activate(f.box("format_ComboBox"), 5);
    QCOMPARE(f.updates.count(), 1);
    QVERIFY(!f.part.isChanged());
    QCOMPARE(lengths.count(), 0);

    Fixture::activate(f.box("format_ComboBox"), 14);
    QCOMPARE(f.part.list(), f.formats().at(14));
    QVERIFY(f.part.isChanged());
    QCOMPARE(lengths.count(), 1);
    QCOMPARE(f.updates.count(), 2);

    // The formats were edited down to two since the load: an item past them
    // stores nothing, and is still reported.
    f.hub->dateTimeCode()->setFormats({f.formats().at(0), f.formats().at(1)});
    f.part.clearChanged();
    // The box still lists all 19 items, but item 16 is past the two-item list, so nothing is
    // stored.
    Fixture::activate(f.box("format_ComboBox"), 16);
    QCOMPARE(f.part.list(), ComDateTimeCode::defaultFormats().at(14));
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 3);
}

// A loaded offset in hours is split with truncation toward zero, the remainder keeping the sign:
// -25 gives -1 day and -1 hour, 49 gives 2 days and 1 hour, and -19 gives 0 days and -19 hours.
void TestSetBarCodeTiWidget::offsetLoad_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");

    QTest::newRow("0") << 0 << "0" << "0";
    QTest::newRow("-25: both negative") << -25 << "-1" << "-1";
    QTest::newRow("48") << 48 << "2" << "0";
    QTest::newRow("23") << 23 << "0" << "23";
    QTest::newRow("-19") << -19 << "0" << "-19";
    QTest::newRow("-48") << -48 << "-2" << "0";
    QTest::newRow("49") << 49 << "2" << "1";
}

void TestSetBarCodeTiWidget::offsetLoad()
{
    QFETCH(int, offset);
    QFETCH(QString, days);
    QFETCH(QString, hours);

    Fixture f;
    ComBarCodeTimePart part;
    part.setOffset(offset);
    f.page.setPart(&part);
    QCOMPARE(f.edit("offsetDay_LineEdit")->text(), days);
    QCOMPARE(f.edit("offsetHour_LineEdit")->text(), hours);
}

void TestSetBarCodeTiWidget::offsetConfirm_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("daysShown");
    QTest::addColumn<QString>("hoursShown");

    // The sum is days * 24 + hours, but the entries keep the split as typed: -1 and 5 store -19
    // yet still show -1 and 5, and 0 and 48 store 48 without turning into 2 and 0.
    QTest::newRow("0 days, 48 hours") << "0" << "48" << 48 << "0" << "48";
    QTest::newRow("-1 day, 5 hours") << "-1" << "5" << -19 << "-1" << "5";
    // An empty entry, "-0" and a lone "-" each read as 0 and show "0".
    QTest::newRow("empty days") << "" << "7" << 7 << "0" << "7";
    QTest::newRow("minus zero") << "-0" << "3" << 3 << "0" << "3";
    QTest::newRow("lone minus") << "-" << "-0" << 0 << "0" << "0";
    // 999999 * 24 + 999999 = 23999976 + 999999 = 24999975.
    QTest::newRow("most days") << "999999" << "999999" << 24999975 << "999999" << "999999";
    QTest::newRow("fewest days") << "-999999" << "-999999" << -24999975 << "-999999" << "-999999";
}

void TestSetBarCodeTiWidget::offsetConfirm()
{
    QFETCH(QString, days);
    QFETCH(QString, hours);
    QFETCH(int, offset);
    QFETCH(QString, daysShown);
    QFETCH(QString, hoursShown);

    Fixture f;
    // The offset starts at 11, which differs from every row's sum, so each confirm must mark the
    // part.
    f.part.setOffset(11);
    f.part.clearChanged();
    f.edit("offsetDay_LineEdit")->setText(days);
    // The days entry is only set, not confirmed; the single confirm on the hours entry reads both
    // entries.
    Fixture::confirm(f.edit("offsetHour_LineEdit"), hours);
    QCOMPARE(f.part.offset(), offset);
    QCOMPARE(f.edit("offsetDay_LineEdit")->text(), daysShown);
    QCOMPARE(f.edit("offsetHour_LineEdit")->text(), hoursShown);
    QVERIFY(f.part.isChanged());
    QCOMPARE(f.updates.count(), 1);

    // The same sum again: reported, not marked.
    f.part.clearChanged();
    // Confirming the shown days gives the same sum, so the part is reported but not marked.
    Fixture::confirm(f.edit("offsetDay_LineEdit"), daysShown);
    QCOMPARE(f.part.offset(), offset);
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 2);
}

void TestSetBarCodeTiWidget::offsetValidator()
{
    // Both entries are the offset entries' whole numbers, every key typed
    // reaching them.
    SetBarCodeTiWidget editor;
    for (const char *name : {"offsetDay_LineEdit", "offsetHour_LineEdit"}) {
        const NumberEntry *number = NumberEntry::of(editor.findChild<VirLineEdit *>(QLatin1String(name)));
        QVERIFY(number);
        QCOMPARE(number->decimals(), 0);
        QCOMPARE(number->range(), std::make_pair(double(-ClockOffset::EntryLimit), double(ClockOffset::EntryLimit)));
    }
    // Typed: a seventh digit goes in (it was refused), and Return holds the
    // number at the entry's limit; a leading zero is read as the number.
    // Return confirms the offset as the focus leaving does: the editor,
    // which holds no part, says so each time and empties its entries.
    VirLineEdit *days = editor.findChild<VirLineEdit *>(QStringLiteral("offsetDay_LineEdit"));
    QSignalSpy finished(NumberEntry::of(days), &NumberEntry::finished);
    MessageBoxAnswerer answers;
    // The seven-digit text stays in the entry as typed, but finished carries -999999; "007" is
    // reported as 7.
    for (const auto &typed : {std::make_pair("-1234567", "-999999"), std::make_pair("007", "7")}) {
        days->selectAll();
        QTest::keyClicks(days, QLatin1String(typed.first));
        QCOMPARE(days->text(), QLatin1String(typed.first));
        answers.press(QDialogButtonBox::Ok);
        QTest::keyClick(days, Qt::Key_Return);
        // finished fires once per Return; takeFirst() empties the spy, so the count is 1 again on
        // the next round.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.takeFirst().at(0).toDouble(), QByteArray(typed.second).toDouble());
    }
    // With no part held, every Return ends in one warning, answered by the Ok queued before it.
    QCOMPARE(answers.boxes().size(), 2);
    for (const MessageBox::Request &box : answers.boxes())
        QCOMPARE(box.text, QStringLiteral("请您选择需要编辑的条码内容部分。"));
}

void TestSetBarCodeTiWidget::timeContent()
{
    Fixture f;
    QComboBox *content = f.box("timeContent_ComboBox");
    // Loads leave the choice alone.
    QCOMPARE(content->currentIndex(), 1);
    Fixture::activate(content, 0);
    Fixture::activate(content, 1);
    // Choosing date or time while a part is held neither marks the part nor reports it.
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 0);

    f.page.clearParam();
    // clearParam() moves the content box to index 0 and empties both offset entries; setParam()
    // refills the entries with "0" but leaves the content choice alone.
    QCOMPARE(content->currentIndex(), 0);
    QCOMPARE(f.box("format_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.edit("offsetDay_LineEdit")->text(), QString());
    QCOMPARE(f.edit("offsetHour_LineEdit")->text(), QString());
    f.page.setParam();
    QCOMPARE(content->currentIndex(), 0);
    QCOMPARE(f.edit("offsetDay_LineEdit")->text(), QStringLiteral("0"));
}

void TestSetBarCodeTiWidget::baseChoice()
{
    Fixture f;
    // The printer's reply lists bases by name and digits; the box puts "DEC" in front and keeps
    // both "OCT" entries.
    f.replyBases({{"BIN", "01"}, {"OCT", "01234567"}, {"OCT", "0123456"}});
    f.page.setParam();
    QCOMPARE(Fixture::itemTexts(f.box("base_ComboBox")), (QStringList {"DEC", "BIN", "OCT", "OCT"}));

    Fixture::activate(f.box("base_ComboBox"), 3);
    QVERIFY(!f.part.dec());
    // Item 3 is the second OCT, whose digits "0123456" are seven long, giving radix 7.
    QCOMPARE(f.part.customBase().radix(), 7);
    QCOMPARE(f.updates.count(), 1);
    // Equal names: the later one is shown.
    f.page.setParam();
    // On reload, the later of the two equal names is chosen, unlike the format box, which takes
    // the first.
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 3);

    Fixture::activate(f.box("base_ComboBox"), 0);
    QVERIFY(f.part.dec());
    // Going back to DEC sets dec() but keeps the custom base.
    QCOMPARE(f.part.customBase().baseName(), QStringLiteral("OCT"));
    QCOMPARE(f.updates.count(), 2);

    // The printer shrinks the list while the items stand.
    f.replyBases({{"BIN", "01"}});
    f.part.clearChanged();
    // Item 2 is past the shrunken one-base reply, so nothing is stored or reported; the box is
    // rebuilt to two items and reset to DEC.
    Fixture::activate(f.box("base_ComboBox"), 2);
    QVERIFY(f.part.dec());
    QVERIFY(!f.part.isChanged());
    QCOMPARE(f.updates.count(), 2);
    QCOMPARE(Fixture::itemTexts(f.box("base_ComboBox")), (QStringList {"DEC", "BIN"}));
    QCOMPARE(f.box("base_ComboBox")->currentIndex(), 0);
}

void TestSetBarCodeTiWidget::noPart()
{
    Fixture f;
    f.page.setPart(nullptr);
    SetBarCodeTiWidget *page = &f.page;
    // clearParam() runs before each warning.
    const auto cleared = [&f] {
        QCOMPARE(f.box("timeContent_ComboBox")->currentIndex(), 0);
        QCOMPARE(f.edit("offsetDay_LineEdit")->text(), QString());
        f.box("timeContent_ComboBox")->setCurrentIndex(1);
        f.edit("offsetDay_LineEdit")->setText(QStringLiteral("3"));
    };
    f.box("timeContent_ComboBox")->setCurrentIndex(0);
    f.edit("offsetDay_LineEdit")->clear();
    // Four calls must each bring the warning about the content part; the two after them bring the
    // warning about the module.
    QVERIFY(Fixture::eachRefuses({[page] { page->setParam(); },
                                  [page] { page->timeContent_ComboBox_Activated(1); },
                                  [page] { page->format_ComboBox_Activated(2); },
                                  [page] { page->offset_LineEdit_VirEnter(); }},
                                 QStringLiteral("请您选择需要编辑的条码内容部分。"), cleared));
    QVERIFY(Fixture::eachRefuses({[page] { page->base_ComboBox_Activated(0); },
                                  [page] { page->creatAI_LineEdit_EditingFinished(); }},
                                 QStringLiteral("请您选择需要编辑的模块。"), cleared));
    // One more check confirms that the last refusal cleared the controls too.
    cleared();
    QCOMPARE(f.updates.count(), 0);
    // The fixture's part kept format 5 and no change flag, because the page let go of it before
    // any call.
    QCOMPARE(f.part.list(), f.formats().at(5));
    QVERIFY(!f.part.isChanged());
}

void TestSetBarCodeTiWidget::screenshot()
{
    Fixture f;
    f.part.setOffset(-25);
    ComBarCodeTimePart other;
    // Another part is loaded first, then the identifier row is turned on, and the fixture's part
    // is loaded last, so the shot shows the row and the -25 offset as -1 and -1.
    f.page.setPart(&other);
    f.page.setAIVisible(true);
    f.page.setPart(&f.part);
    f.page.show();
    QCOMPARE(f.page.grab().size(), QSize(800, 195));
    // ShowText_Button takes the fourth button slot, at x 395.
    QCOMPARE(f.button("ShowText_Button")->geometry(), QRect(395, 137, 114, 54));
    QVERIFY(saveScreenshot(&f.page, QStringLiteral("barcode-part-time")));
}

MARKHOST_TEST_MAIN(TestSetBarCodeTiWidget)
#include "tst_setbarcodetiwidget.moc"
