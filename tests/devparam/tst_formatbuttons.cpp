// What each format page has of its own: the code each button of the
// date-format page (410) and of the time-format page (411) appends, each
// page's frame, and the one list of formats both pages edit.
#include "TestMain.h"

#include "FormatPageFixture.h"
#include "Screenshots.h"

using PageChecks::cellTexts;
using PageChecks::numbered;

// QtTest runs each private slot as a test function; buttonCodes_data supplies the rows that
// buttonCodes runs once per row.
class TestFormatButtons : public QObject
{
    Q_OBJECT
private slots:
    void buttonCodes_data();
    void buttonCodes();
    void separatorsOfTheTimePage();
    void bothPagesEditTheOneList();
    void datePageFrame();
    void timePageFrame();
};

// Each row names the page kind, a button's object name and the single code that button appends.
// Token buttons use codes below 32, while separators use their character value, so 47 is '/' and
// 58 is ':'. The date page has ten separators with the comma at index 7. The time page has nine
// with no comma, so its colon and bar sit one index lower (7 and 8) than on the date page.
void TestFormatButtons::buttonCodes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");

    QTest::newRow("410 yyyy") << Kind::Date << "yyyy_Button" << 0;
    QTest::newRow("410 yy") << Kind::Date << "yy_Button" << 1;
    QTest::newRow("410 MM") << Kind::Date << "mM_Button" << 2;
    QTest::newRow("410 MMM") << Kind::Date << "mMM_Button" << 3;
    QTest::newRow("410 dd") << Kind::Date << "dd_Button" << 4;
    QTest::newRow("410 ddd") << Kind::Date << "ddd_Button" << 5;
    QTest::newRow("410 WN") << Kind::Date << "wN_Button" << 6;
    QTest::newRow("410 JlYear") << Kind::Date << "julianYear_Button" << 10;
    QTest::newRow("410 JlDate") << Kind::Date << "julianDay_Button" << 11;
    QTest::newRow("410 MCODE") << Kind::Date << "mCODE_Button" << 12;
    QTest::newRow("410 WCODE") << Kind::Date << "wCODE_Button" << 13;
    QTest::newRow("410 y1") << Kind::Date << "yyyy1_Button" << 16;
    QTest::newRow("410 y2") << Kind::Date << "yyyy2_Button" << 17;
    QTest::newRow("410 y3") << Kind::Date << "yyyy3_Button" << 18;
    QTest::newRow("410 y4") << Kind::Date << "yyyy4_Button" << 19;
    QTest::newRow("410 M1") << Kind::Date << "mM1_Button" << 20;
    QTest::newRow("410 M2") << Kind::Date << "mM2_Button" << 21;
    QTest::newRow("410 MA1") << Kind::Date << "mMM1_Button" << 22;
    QTest::newRow("410 MA2") << Kind::Date << "mMM2_Button" << 23;
    QTest::newRow("410 MA3") << Kind::Date << "mMM3_Button" << 24;
    QTest::newRow("410 d1") << Kind::Date << "dd1_Button" << 25;
    QTest::newRow("410 d2") << Kind::Date << "dd2_Button" << 26;
    QTest::newRow("410 space") << Kind::Date << "symbol_Button_0" << 32;
    QTest::newRow("410 slash") << Kind::Date << "symbol_Button_1" << 47;
    QTest::newRow("410 dash") << Kind::Date << "symbol_Button_2" << 45;
    QTest::newRow("410 dot") << Kind::Date << "symbol_Button_3" << 46;
    QTest::newRow("410 star") << Kind::Date << "symbol_Button_4" << 42;
    QTest::newRow("410 hash") << Kind::Date << "symbol_Button_5" << 35;
    QTest::newRow("410 tilde") << Kind::Date << "symbol_Button_6" << 126;
    QTest::newRow("410 comma") << Kind::Date << "symbol_Button_7" << 44;
    QTest::newRow("410 colon") << Kind::Date << "symbol_Button_8" << 58;
    QTest::newRow("410 bar") << Kind::Date << "symbol_Button_9" << 124;

    QTest::newRow("411 hh") << Kind::Time << "hh_Button" << 7;
    QTest::newRow("411 mm") << Kind::Time << "mm_Button" << 8;
    QTest::newRow("411 ss") << Kind::Time << "ss_Button" << 9;
    QTest::newRow("411 HCODE") << Kind::Time << "hCODE_Button" << 14;
    QTest::newRow("411 mCODE") << Kind::Time << "mCODE_Button" << 15;
    QTest::newRow("411 h1") << Kind::Time << "hh1_Button" << 27;
    QTest::newRow("411 h2") << Kind::Time << "hh2_Button" << 28;
    QTest::newRow("411 m1") << Kind::Time << "mm1_Button" << 29;
    QTest::newRow("411 m2") << Kind::Time << "mm2_Button" << 30;
    QTest::newRow("411 s1") << Kind::Time << "ss1_Button" << 31;
    // The seconds' units: 128, as 32 is the space.
    QTest::newRow("411 s2") << Kind::Time << "ss2_Button" << 128;
    QTest::newRow("411 space") << Kind::Time << "symbol_Button_0" << 32;
    QTest::newRow("411 slash") << Kind::Time << "symbol_Button_1" << 47;
    QTest::newRow("411 dash") << Kind::Time << "symbol_Button_2" << 45;
    QTest::newRow("411 dot") << Kind::Time << "symbol_Button_3" << 46;
    QTest::newRow("411 star") << Kind::Time << "symbol_Button_4" << 42;
    QTest::newRow("411 hash") << Kind::Time << "symbol_Button_5" << 35;
    QTest::newRow("411 tilde") << Kind::Time << "symbol_Button_6" << 126;
    QTest::newRow("411 colon") << Kind::Time << "symbol_Button_7" << 58;
    QTest::newRow("411 bar") << Kind::Time << "symbol_Button_8" << 124;
}

// Each button appends its one code: the composition shows the button's own
// text, and "添加" with "确定" store exactly that code.
void TestFormatButtons::buttonCodes()
{
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    QFETCH(int, code);

    // The page starts from a stored list holding one format, so the check at the end can tell
    // whether the new format was appended after it.
    FormatPage p(kind);
    p.show({{Tok::Day, Tok::Month}});

    // press returns false when the button cannot be pressed, which stops the row before any
    // comparison runs.
    QVERIFY(p.press(button));
    // The expected display is the rendering of a format made of this one code, so the composition
    // must hold nothing but that code.
    const QString text = ComDateTimeCode::formatToString({code});
    QCOMPARE(p.display(), text);
    // The button's own label must match that rendering, which ties what the user reads on the
    // button to what it stores.
    QCOMPARE(p.page->findChild<IconPushButton *>(button)->text(), text);
    QVERIFY(p.press("addItem_Button"));
    // Adding only changes the page's copy of the list, and only setParamToMachine writes it into
    // the record compared next.
    p.page->setParamToMachine();
    // The earlier format keeps its place and the new one-code format follows it.
    QCOMPARE(p.record()->formats(), (Formats {{Tok::Day, Tok::Month}, {code}}));
}

void TestFormatButtons::separatorsOfTheTimePage()
{
    FormatPage p(Kind::Time);
    auto *page = static_cast<DevParamTFWidget *>(p.page);
    // setParam starts the composition empty, which the second call below relies on.
    p.page->setParam();

    // The nine separators in their order, and no comma among all buttons.
    for (IconPushButton *button : page->symbol_Button)
        QVERIFY(p.press(button->objectName()));
    // Pressing the nine buttons in array order yields the nine characters in the same order as the
    // data rows for page 411.
    QCOMPARE(p.display(), QStringLiteral(" /-.*#~:|"));
    // Every IconPushButton on the page is scanned, not just the separator array, and a failure
    // message names the button that shows a comma.
    for (const IconPushButton *button : page->findChildren<IconPushButton *>())
        QVERIFY2(button->text() != QStringLiteral(","), qPrintable(button->objectName()));

    // The slot of the seconds' units, called as the main window could.
    p.page->setParam();
    // The public slot is called directly rather than through a click, and it must append the same
    // "s2" as the button.
    page->ss2_Button_Clicked();
    QCOMPARE(p.display(), QStringLiteral("s2"));
}

// The one list of ComDateTimeCode: what one page stores, the other shows
// at its next showing; the page that stores last decides.
void TestFormatButtons::bothPagesEditTheOneList()
{
    // Both pages are given the same hub, so each reads from and writes to the one ComDateTimeCode
    // record.
    HubFixture f;
    QWidget parent;
    auto *datePage = new DevParamDFWidget(&parent);
    auto *timePage = new DevParamTFWidget(&parent);
    datePage->setHub(f.hub);
    timePage->setHub(f.hub);
    parent.show();
    // The record starts with a single format, dd, before either page loads it.
    f.hub->fromJson({{"DateTimeCode", QJsonObject {{"formats", QJsonArray {QJsonArray {Tok::Day}}}}}});
    ComDateTimeCode *record = f.hub->dateTimeCode();
    auto *dateTable = datePage->findChild<QTableWidget *>("format_Table");
    auto *timeTable = timePage->findChild<QTableWidget *>("format_Table");
    // Each page takes its own copy of the list when setParam runs, and later edits change only
    // that copy until it is stored.
    datePage->setParam();
    timePage->setParam();

    // symbol_Button_7 is the colon on the time page, so this composes and adds "hh:mm".
    QVERIFY(PageChecks::compose(timePage, {"hh_Button", "symbol_Button_7", "mm_Button", "addItem_Button"}));
    timePage->setParamToMachine();
    // The date page sees the time page's addition only after it reloads here.
    datePage->setParam();
    QCOMPARE(cellTexts(dateTable), numbered({"dd", "hh:mm"}, 15));

    // The date page's copy now holds dd and hh:mm from the reload, so adding yyMM and storing
    // yields three formats.
    QVERIFY(PageChecks::compose(datePage, {"yy_Button", "mM_Button", "addItem_Button"}));
    datePage->setParamToMachine();
    timePage->setParam();
    QCOMPARE(cellTexts(timeTable), numbered({"dd", "hh:mm", "yyMM"}, 15));
    // The separator inside a format is its character, ':', matching the codes in the data table.
    const Formats three {{Tok::Day}, {Tok::Hour, ':', Tok::Minute}, {Tok::YearOfCentury, Tok::Month}};
    QCOMPARE(record->formats(), three);

    // The date page deletes and stores; the time page, still on its copy of
    // three, stores after it and puts them back.
    PageChecks::clickCell(dateTable, 0, 0);
    QVERIFY(PageChecks::press(datePage, "delete_Button"));
    datePage->setParamToMachine();
    QCOMPARE(record->formats(), three.mid(1));
    // The time page last loaded the list when it had three formats, so storing now overwrites the
    // date page's deletion.
    timePage->setParamToMachine();
    QCOMPARE(record->formats(), three);
}

void TestFormatButtons::datePageFrame()
{
    FormatPage p(Kind::Date);
    auto *page = static_cast<DevParamDFWidget *>(p.page);
    // Geometries are only final once the window is shown, so the checks wait for exposure first.
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    page->setParam();
    // A sample is composed so the display has content when the screenshot is taken.
    QVERIFY(p.compose(sample(Kind::Date).presses));

    QCOMPARE(page->size(), QSize(800, 422));
    QCOMPARE(p.table()->geometry(), QRect(9, 0, 782, 162));
    QCOMPARE(p.table()->rowHeight(0), 32);
    QCOMPARE(p.table()->columnWidth(2), 250);

    const auto *caption = page->findChild<QLabel *>("newFormat_Label");
    QVERIFY(caption);
    const auto *display = page->findChild<VirLineEdit *>("newFormat_LineEdit");
    // QRect::right() is left + width - 1, so right() + 1 is the first free pixel and the display
    // starts 6 px after the caption. For example, a caption ending at x 99 puts the display at x
    // 106. The same pattern gives 3 px before back and 21 px before add.
    QCOMPARE(display->geometry(), QRect(caption->geometry().right() + 1 + 6, 170, 400, 28));
    QCOMPARE(page->back_Button->geometry(), QRect(display->geometry().right() + 1 + 3, 167, 80, 35));
    QCOMPARE(page->addItem_Button->geometry(),
             QRect(page->back_Button->geometry().right() + 1 + 21, 167, 80, 35));
    // The three bottom buttons abut one another: 53 + 114 = 167 and 167 + 114 = 281.
    QCOMPARE(page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(page->enter_Button->geometry(), QRect(167, 364, 114, 54));
    QCOMPARE(page->delete_Button->geometry(), QRect(281, 364, 114, 54));

    // The token grid: four rows from y 205 between the side margins, the
    // long buttons first in each row, no two buttons on top of each other,
    // all above the bottom row.
    const QList<IconPushButton *> firstColumn {p.button("julianYear_Button"), p.button("mCODE_Button"),
                                               p.button("wCODE_Button"), p.button("julianDay_Button")};
    // The four long buttons share one x, each sits lower than the one before, and every one is 91
    // by 31.
    for (int row = 0; row < 4; ++row) {
        IconPushButton *button = firstColumn.at(row);
        QCOMPARE(button->size(), QSize(91, 31));
        QCOMPARE(button->x(), p.button("julianYear_Button")->x());
        if (row > 0)
            QVERIFY(button->y() > firstColumn.at(row - 1)->y());
    }
    QCOMPARE(p.button("julianYear_Button")->y(), 205);
    const QList<IconPushButton *> firstRow {p.button("julianYear_Button"), p.button("yyyy_Button"),
                                            p.button("yy_Button"),         p.button("yyyy1_Button"),
                                            p.button("yyyy2_Button"),      p.button("yyyy3_Button"),
                                            p.button("yyyy4_Button"),      page->symbol_Button[0]};
    // Column 0 is the long button checked above, so only columns 1 onward must be 80 by 35 and
    // start at least 10 px after their left neighbour.
    for (int column = 1; column < firstRow.size(); ++column) {
        QCOMPARE(firstRow.at(column)->size(), QSize(80, 35));
        QVERIFY(firstRow.at(column)->x() >= firstRow.at(column - 1)->geometry().right() + 1 + 10);
    }
    // The band from y 205 up to the bottom row at y 364 leaves out the back and add buttons at y
    // 167 and the bottom row. What remains is the token grid.
    QList<QRect> grid;
    for (const IconPushButton *button : page->findChildren<IconPushButton *>()) {
        if (button->y() >= 205 && button->y() < 364)
            grid << button->geometry();
    }
    // 32 matches the date page's rows in the data table: 22 tokens and 10 separators.
    QCOMPARE(grid.size(), 32);
    for (int i = 0; i < grid.size(); ++i) {
        // Both side margins are 24 px, so every right edge must be below 776.
        QVERIFY(grid.at(i).left() >= 24 && grid.at(i).right() < 800 - 24);
        QVERIFY(grid.at(i).bottom() < 364);
        // Each pair is compared once, so any overlap between two grid buttons fails.
        for (int j = i + 1; j < grid.size(); ++j)
            QVERIFY(!grid.at(i).intersects(grid.at(j)));
    }

    // The list is recomputed only to build the failure message.
    QVERIFY2(PageChecks::uncoveredChinese(page).isEmpty(),
             qPrintable(PageChecks::uncoveredChinese(page).join(", ")));
    QCOMPARE(PageChecks::chineseTexts(page).size(), 5);
    QVERIFY(saveScreenshot(page, QStringLiteral("devparam-410-date-formats")));
}

void TestFormatButtons::timePageFrame()
{
    FormatPage p(Kind::Time);
    auto *page = static_cast<DevParamTFWidget *>(p.page);
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    page->setParam();
    QVERIFY(p.compose(sample(Kind::Time).presses));

    QCOMPARE(page->size(), QSize(800, 422));
    QCOMPARE(p.table()->geometry(), QRect(9, 0, 782, 162));

    const auto *caption = page->findChild<QLabel *>("newFormat_Label");
    QVERIFY(caption);
    // The caption's position anchors the rest of the row: display, back and add follow it left to
    // right.
    QCOMPARE(caption->pos(), QPoint(80, 170));
    const auto *display = page->findChild<VirLineEdit *>("newFormat_LineEdit");
    QCOMPARE(display->geometry(), QRect(caption->geometry().right() + 1 + 5, 166, 400, 28));
    // On this page back touches the display with no gap, and add follows it after 10 px.
    QCOMPARE(page->back_Button->geometry(), QRect(display->geometry().right() + 1, 165, 80, 35));
    QCOMPARE(page->addItem_Button->geometry(),
             QRect(page->back_Button->geometry().right() + 1 + 10, 165, 80, 35));
    QCOMPARE(page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(page->enter_Button->geometry(), QRect(167, 364, 114, 54));
    QCOMPARE(page->delete_Button->geometry(), QRect(281, 364, 114, 54));

    // Five columns 40 apart, centred on the page; the codes are long buttons.
    const QList<IconPushButton *> firstRow {p.button("hh_Button"), p.button("hh1_Button"),
                                            p.button("hh2_Button"), page->symbol_Button[8],
                                            p.button("hCODE_Button")};
    // Each of columns 1 to 4 starts exactly 40 px past the previous button's right edge, and all
    // of them start at y 205.
    for (int column = 1; column < 5; ++column) {
        const QRect left = firstRow.at(column - 1)->geometry();
        QCOMPARE(firstRow.at(column)->x(), left.right() + 1 + 40);
        QCOMPARE(firstRow.at(column)->y(), 205);
    }
    QCOMPARE(p.button("hCODE_Button")->size(), QSize(91, 31));
    QCOMPARE(p.button("mCODE_Button")->size(), QSize(91, 31));
    QCOMPARE(p.button("hh_Button")->size(), QSize(80, 35));
    // The gaps are measured from the first column's left edge and from the last column's right
    // edge to pixel 799. For example, x 100 with right() 699 gives gaps of 100 and 100. The check
    // allows a 1 px difference to absorb an odd remainder.
    const int leftGap = p.button("hh_Button")->x();
    const int rightGap = 800 - 1 - p.button("hCODE_Button")->geometry().right();
    QVERIFY2(qAbs(leftGap - rightGap) <= 1, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
    // hh, mm, ss and symbol_Button[5] head successive rows going down the page.
    QVERIFY(p.button("hh_Button")->y() < p.button("mm_Button")->y());
    QVERIFY(p.button("mm_Button")->y() < p.button("ss_Button")->y());
    QVERIFY(p.button("ss_Button")->y() < page->symbol_Button[5]->y());
    // The space button must end above the bottom row of buttons, which start at y 364.
    QVERIFY(page->symbol_Button[0]->geometry().bottom() < page->return_Button->y());

    QVERIFY2(PageChecks::uncoveredChinese(page).isEmpty(),
             qPrintable(PageChecks::uncoveredChinese(page).join(", ")));
    QCOMPARE(PageChecks::chineseTexts(page).size(), 5);
    QVERIFY(saveScreenshot(page, QStringLiteral("devparam-411-time-formats")));
}

MARKHOST_TEST_MAIN(TestFormatButtons)
#include "tst_formatbuttons.moc"
