// The list handling the date-format page (410) and the time-format page
// (411) share, run on each page: composing and adding, "<<", the list longer
// than the table, deleting, storing, and reloading. Every test runs on a
// fresh hub in its own working directory; lists come in as replies of the
// printer would bring them.
#include "TestMain.h"

#include "FormatPageFixture.h"
#include "MessageBoxAnswerer.h"

using PageChecks::numbered;

class TestFormatLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase_data();

    void composeAndAdd();
    void backRemovesOnlyTheLastCode();
    void symbolSlotWithoutSender();
    void addWithNothingComposed();
    void builtInListLongerThanTheTable();
    void fullListKeepsTheComposition_data();
    void fullListKeepsTheComposition();
    void deleteMovesLaterFormatsUp_data();
    void deleteMovesLaterFormatsUp();
    void deleteNeedsASelectedCell();
    void sameFormatAddedTwice();
    void formatsOfTheOtherPageSurvive();
    void reopeningDropsUnstoredEdits();
};

// Every test runs once on each page.
void TestFormatLists::initTestCase_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("date page") << Kind::Date;
    QTest::newRow("time page") << Kind::Time;
}

// The composition shows as it grows; "添加" puts it into the first free
// cell, numbered after the last format, and empties the display; "确定"
// stores the list with it.
void TestFormatLists::composeAndAdd()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats received = numberedFormats(3);
    p.show(received);
    const Sample s = sample(kind);

    QVERIFY(p.compose(s.presses.mid(0, 2)));
    QCOMPARE(p.display(), ComDateTimeCode::formatToString(s.codes.mid(0, 2)));
    QVERIFY(p.compose(s.presses.mid(2)));
    QCOMPARE(p.display(), s.text);

    QVERIFY(p.press("addItem_Button"));
    QCOMPARE(p.display(), QString());
    QCOMPARE(p.cells(), numbered(texts(received) << s.text, 15));
    QCOMPARE(p.table()->item(3, 0)->text(), "4." + s.text);
    // Nothing is stored before "确定".
    QCOMPARE(p.record()->formats(), received);

    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), Formats(received) << s.codes);
    QVERIFY(p.record()->isChanged(ComDateTimeCode::Field::Formats));
}

void TestFormatLists::backRemovesOnlyTheLastCode()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    p.page->setParam();
    const Sample s = sample(kind);

    // On an empty composition nothing changes.
    QVERIFY(p.press("back_Button"));
    QCOMPARE(p.display(), QString());

    QVERIFY(p.compose(s.presses.mid(0, 2)));
    QVERIFY(p.press("back_Button"));
    QCOMPARE(p.display(), ComDateTimeCode::formatToString(s.codes.mid(0, 1)));
    QVERIFY(p.press("back_Button"));
    QCOMPARE(p.display(), QString());
    QVERIFY(p.press("back_Button"));
    QCOMPARE(p.display(), QString());

    // What was removed is gone from the composition, not only from the display.
    p.show({{Tok::Day}});
    QVERIFY(p.compose(s.presses.mid(0, 2)));
    QVERIFY(p.press("back_Button"));
    QVERIFY(p.press("addItem_Button"));
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), (Formats {{Tok::Day}, s.codes.mid(0, 1)}));
}

// Called directly, the separators' slot has no sender: it appends nothing
// but still shows the composition.
void TestFormatLists::symbolSlotWithoutSender()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    p.show({});
    const Sample s = sample(kind);
    QVERIFY(p.press(s.presses.first()));
    auto *display = p.page->findChild<VirLineEdit *>("newFormat_LineEdit");
    display->setText(QStringLiteral("stale"));

    if (kind == Kind::Date)
        static_cast<DevParamDFWidget *>(p.page)->symbol_Button_Clicked();
    else
        static_cast<DevParamTFWidget *>(p.page)->symbol_Button_Clicked();
    QCOMPARE(p.display(), ComDateTimeCode::formatToString(s.codes.mid(0, 1)));

    QVERIFY(p.press("addItem_Button"));
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), Formats {s.codes.mid(0, 1)});
}

void TestFormatLists::addWithNothingComposed()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats received = numberedFormats(2);
    p.show(received);

    QVERIFY(p.press("addItem_Button"));
    QCOMPARE(p.display(), QString());
    QCOMPARE(p.cells(), numbered(texts(received), 15));
    QVERIFY(p.table()->item(2, 0)->flags() == Qt::NoItemFlags);
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), received);
    QVERIFY(!p.record()->isChanged(ComDateTimeCode::Field::Formats));
}

// The built-in list holds 19 formats: the table shows the first 15, and
// storing the untouched list marks nothing.
void TestFormatLists::builtInListLongerThanTheTable()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats builtIn = ComDateTimeCode::defaultFormats();
    QCOMPARE(builtIn.size(), 19);
    QCOMPARE(p.record()->formats(), builtIn);
    p.page->setParam();
    QCOMPARE(p.cells(), numbered(texts(builtIn).mid(0, 15), 15));
    QCOMPARE(p.table()->item(0, 0)->text(), QStringLiteral("1.yyyyMMdd"));

    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), builtIn);
    QVERIFY(!p.record()->isChanged(ComDateTimeCode::Field::Formats));
    QVERIFY(!p.f.hub->toJson(false).contains("DateTimeCode"));
}

void TestFormatLists::fullListKeepsTheComposition_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("15 formats") << 15;
    QTest::newRow("19 formats, as built in") << 19;
}

// "添加" on a full list says so in a box and keeps the composition on show;
// once enough formats are deleted, the same composition is added.
void TestFormatLists::fullListKeepsTheComposition()
{
    QFETCH_GLOBAL(Kind, kind);
    QFETCH(int, count);
    FormatPage p(kind);
    const Formats received = count == 19 ? ComDateTimeCode::defaultFormats() : numberedFormats(count);
    p.show(received);
    const Sample s = sample(kind);
    QVERIFY(p.compose(s.presses));

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(p.press("addItem_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("创建新格式"));
    QCOMPARE(box.text, QStringLiteral("格式列表已满（最多 15 个），请先删除格式"));
    QCOMPARE(p.display(), s.text);
    QCOMPARE(p.cells(), numbered(texts(received).mid(0, 15), 15));

    // Down to 14 formats, the kept composition goes in without a box.
    Formats left = received;
    while (left.size() >= 15) {
        p.clickCell(0, 0);
        QVERIFY(p.press("delete_Button"));
        left.removeFirst();
    }
    QVERIFY(p.press("addItem_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.display(), QString());
    QCOMPARE(p.cells(), numbered(texts(left) << s.text, 15));
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), Formats(left) << s.codes);

    // Nothing composed on a full list: no box.
    QVERIFY(p.press("addItem_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.display(), QString());
}

void TestFormatLists::deleteMovesLaterFormatsUp_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("19 formats") << 19;
    QTest::newRow("15 formats") << 15;
}

// Deleting format 8 (the third cell of the second column): every later
// format moves up one cell, the former 16th (if any) into the last cell,
// which is otherwise left empty and unselectable; no cell stays selected.
void TestFormatLists::deleteMovesLaterFormatsUp()
{
    QFETCH_GLOBAL(Kind, kind);
    QFETCH(int, count);
    FormatPage p(kind);
    const Formats received = numberedFormats(count);
    p.show(received);

    p.clickCell(2, 1);
    QCOMPARE(p.table()->currentItem()->text(), QStringLiteral("8.8"));
    QVERIFY(p.press("delete_Button"));

    Formats left = received;
    left.removeAt(7);
    QCOMPARE(p.cells(), numbered(texts(left).mid(0, 15), 15));
    QCOMPARE(p.table()->item(2, 1)->text(), QStringLiteral("8.9"));
    QCOMPARE(p.table()->item(4, 2)->text(), count > 15 ? QStringLiteral("15.16") : QString());
    QCOMPARE(p.table()->currentItem(), nullptr);
    QVERIFY(p.noCellSelected());

    p.clickCell(4, 2);
    QCOMPARE(p.noCellSelected(), count == 15);

    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), left);
}

void TestFormatLists::deleteNeedsASelectedCell()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats received = numberedFormats(6);
    p.show(received);

    QVERIFY(p.press("delete_Button"));
    QCOMPARE(p.cells(), numbered(texts(received), 15));

    // An empty cell takes no selection, so nothing to delete either.
    p.clickCell(3, 2);
    QVERIFY(p.press("delete_Button"));
    QCOMPARE(p.cells(), numbered(texts(received), 15));

    // After a deletion the next one needs a new selection.
    p.clickCell(0, 0);
    QVERIFY(p.press("delete_Button"));
    QVERIFY(p.press("delete_Button"));
    QCOMPARE(p.cells(), numbered(texts(received).mid(1), 15));
}

void TestFormatLists::sameFormatAddedTwice()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    p.show(numberedFormats(1));
    const Sample s = sample(kind);

    for (int i = 0; i < 2; ++i) {
        QVERIFY(p.compose(s.presses));
        QVERIFY(p.press("addItem_Button"));
    }
    QCOMPARE(p.table()->item(1, 0)->text(), "2." + s.text);
    QCOMPARE(p.table()->item(2, 0)->text(), "3." + s.text);
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), Formats(numberedFormats(1)) << s.codes << s.codes);
}

// Formats neither page composes: a time format on the date page, a date
// format on the time page, and a code no token or character stands for
// (shown as nothing, stored unchanged).
void TestFormatLists::formatsOfTheOtherPageSurvive()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats received {
        {Tok::Year, Tok::Month, Tok::Day},
        {Tok::Hour, ':', Tok::Minute},
        {Tok::Hour, 200, Tok::Minute},
        {Tok::Second2},
    };
    p.show(received);
    QCOMPARE(p.cells(), numbered({"yyyyMMdd", "hh:mm", "hhmm", "s2"}, 15));

    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), received);

    // Deleting the first leaves the others as they were.
    p.clickCell(0, 0);
    QVERIFY(p.press("delete_Button"));
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), received.mid(1));
}

// Composing, adding and deleting and then showing the page again (as after
// "返回"): the stored list and an empty composition.
void TestFormatLists::reopeningDropsUnstoredEdits()
{
    QFETCH_GLOBAL(Kind, kind);
    FormatPage p(kind);
    const Formats received = numberedFormats(4);
    p.show(received);
    const Sample s = sample(kind);

    QVERIFY(p.compose(s.presses));
    QVERIFY(p.press("addItem_Button"));
    p.clickCell(1, 0);
    QVERIFY(p.press("delete_Button"));
    QVERIFY(p.compose(s.presses.mid(0, 2)));

    p.page->setParam();
    QCOMPARE(p.display(), QString());
    QCOMPARE(p.cells(), numbered(texts(received), 15));
    QCOMPARE(p.record()->formats(), received);

    // The composition itself went, not only its display.
    QVERIFY(p.press("addItem_Button"));
    p.page->setParamToMachine();
    QCOMPARE(p.record()->formats(), received);
}

MARKHOST_TEST_MAIN(TestFormatLists)
#include "tst_formatlists.moc"
