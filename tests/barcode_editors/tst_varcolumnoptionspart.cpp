// The column picker: the notice without columns, the groups of five and the
// paging buttons, the three option states and the click signals.
#include "TestMain.h"

#include "Screenshots.h"
#include "barcode_editors/VarColumnOptionsPart.h"
#include "widgets/VirLineEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

struct Picker
{
    Picker() : select(&part, &VarColumnOptionsPart::clickedOpteions_select),
               create(&part, &VarColumnOptionsPart::clickedOpteions_create)
    {
        // Showing the part is what lets shown() go by isVisible(), which stays false for every
        // option while the top-level widget is hidden.
        part.show();
    }
    // Options are found by object name, "option_0" being the first column's; a name the part lacks
    // gives null.
    VirLineEdit *option(int i) const { return part.findChild<VirLineEdit *>(QStringLiteral("option_%1").arg(i)); }
    QPushButton *left() const { return part.findChild<QPushButton *>(QStringLiteral("left_Button")); }
    QPushButton *right() const { return part.findChild<QPushButton *>(QStringLiteral("right_Button")); }
    QLabel *notice() const { return part.findChild<QLabel *>(QStringLiteral("notice_Label")); }
    QLabel *caption() const { return part.findChild<QLabel *>(QStringLiteral("caption_Label")); }
    // The texts of the options on show, left to right.
    QStringList shown() const
    {
        QStringList out;
        // Walks all OptionCount options in index order, so the result is ordered by column, and a
        // hidden option is left out rather than listed as empty.
        for (int i = 0; i < VarColumnOptionsPart::OptionCount; ++i) {
            if (option(i)->isVisible())
                out << option(i)->text();
        }
        return out;
    }
    // Only a release is sent, at (45, 15), the centre of a 90 by 30 option as construction()
    // places it; clicks() expects its signals from this release alone.
    void click(int i) const { QTest::mouseRelease(option(i), Qt::LeftButton, {}, QPoint(45, 15)); }

    // Members are built in declaration order, so part exists before select and create are given
    // its address to connect to.
    VarColumnOptionsPart part;
    QSignalSpy select;
    QSignalSpy create;
};

// Expected option texts for columns from through to, both included and counted from 1; from
// greater than to gives an empty list, and columnTexts(6, 7) gives "第6列", "第7列".
QStringList columnTexts(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << QStringLiteral("第%1列").arg(n);
    return out;
}

} // namespace

// Each slot builds its own Picker, so no state carries from one test to the next.
class TestVarColumnOptionsPart : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void noColumns();
    void sevenColumns();
    void pagingBounds_data();
    void pagingBounds();
    void currentOption();
    void clicks();
    void outOfRange();
    void screenshot();
};

void TestVarColumnOptionsPart::construction()
{
    // Before any setColumns the picker shows only the notice: every option already holds its text
    // but is hidden and Unavailable.
    Picker p;
    QCOMPARE(p.caption()->text(), QStringLiteral("编辑列项:"));
    QCOMPARE(p.caption()->geometry(), QRect(0, 5, p.caption()->sizeHint().width(), 30));
    QCOMPARE(p.notice()->text(), QStringLiteral("未装载数据文件，请先装载数据文件"));
    const int captionRight = p.caption()->width();
    QCOMPARE(p.notice()->geometry(), QRect(captionRight + 5, 2, 604, 36));
    QCOMPARE(p.left()->geometry(), QRect(2, 2, 60, 30));
    QCOMPARE(p.right()->geometry(), QRect(542, 2, 60, 30));
    QCOMPARE(p.part.height(), 40);
    // The part is exactly as wide as the caption, a 5-pixel gap and the 604-pixel notice.
    QCOMPARE(p.part.width(), captionRight + 5 + 604);
    for (int i = 0; i < VarColumnOptionsPart::OptionCount; ++i) {
        QVERIFY(!p.option(i)->isVisible());
        QCOMPARE(p.option(i)->text(), QStringLiteral("第%1列").arg(i + 1));
        // Options repeat their x every five columns, so option 7 sits where option 2 does, at
        // captionRight + 72 + 2 * 95 = captionRight + 262.
        QCOMPARE(p.option(i)->geometry(), QRect(captionRight + 72 + (i % 5) * 95, 5, 90, 30));
        QCOMPARE(p.option(i)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(p.part.state(i), VarColumnOptionsPart::State::Unavailable);
    }
}

void TestVarColumnOptionsPart::noColumns()
{
    Picker p;
    // Seven columns first, so the zero below has options and paging to undo; with zero columns the
    // second argument becomes the notice text.
    p.part.setColumns(7, QString());
    p.part.setColumns(0, QStringLiteral("没有列"));
    QCOMPARE(p.notice()->text(), QStringLiteral("没有列"));
    QCOMPARE(p.shown(), QStringList());
    QVERIFY(!p.left()->isEnabled());
    QVERIFY(!p.right()->isEnabled());
}

void TestVarColumnOptionsPart::sevenColumns()
{
    Picker p;
    // With columns the notice is cleared, whatever text is passed.
    p.part.setColumns(7, QStringLiteral("unused"));
    QCOMPARE(p.notice()->text(), QString());
    QCOMPARE(p.shown(), columnTexts(1, 5));
    QVERIFY(!p.left()->isEnabled());
    QVERIFY(p.right()->isEnabled());

    // Right moves to group 1, which holds only columns 6 and 7 of the seven.
    QTest::mouseClick(p.right(), Qt::LeftButton);
    QCOMPARE(p.shown(), columnTexts(6, 7));
    QVERIFY(!p.right()->isEnabled());
    QVERIFY(p.left()->isEnabled());
    // The options of a group take the places of the first group's.
    QCOMPARE(p.option(5)->pos(), p.option(0)->pos());

    QTest::mouseClick(p.left(), Qt::LeftButton);
    QCOMPARE(p.shown(), columnTexts(1, 5));
    QCOMPARE(p.part.currentGroup(), 0);
}

void TestVarColumnOptionsPart::pagingBounds_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("shown");

    // Groups hold five columns from group 0; right is enabled only while a column lies past the
    // group shown, so with 11 columns group 1 still has column 11 beyond it in group 2.
    QTest::newRow("10, group 0") << 10 << 0 << false << true << columnTexts(1, 5);
    QTest::newRow("10, group 1") << 10 << 1 << true << false << columnTexts(6, 10);
    QTest::newRow("11, group 1") << 11 << 1 << true << true << columnTexts(6, 10);
    QTest::newRow("5, group 0") << 5 << 0 << false << false << columnTexts(1, 5);
    QTest::newRow("30, group 5") << 30 << 5 << true << false << columnTexts(26, 30);
    // A count over 30 is held at 30, which makes group 5, columns 26 to 30, the last.
    QTest::newRow("31 acts as 30") << 31 << 5 << true << false << columnTexts(26, 30);
    QTest::newRow("negative acts as 0") << -2 << 0 << false << false << QStringList();
}

void TestVarColumnOptionsPart::pagingBounds()
{
    QFETCH(int, count);
    QFETCH(int, group);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(QStringList, shown);

    Picker p;
    p.part.setColumns(count, QStringLiteral("-"));
    p.part.setPage(group);
    QCOMPARE(p.left()->isEnabled(), left);
    QCOMPARE(p.right()->isEnabled(), right);
    QCOMPARE(p.shown(), shown);
    // ">>" beyond the last group does nothing.
    QTest::mouseClick(p.right(), Qt::LeftButton);
    // With 11 columns at group 1 right is enabled and the click leads to group 2; with 10 columns
    // it stays at 1.
    QCOMPARE(p.part.currentGroup(), right ? group + 1 : group);
}

void TestVarColumnOptionsPart::currentOption()
{
    Picker p;
    p.part.setColumns(20, QString());
    // Option 3 made available, option 4 made available and then unavailable again, and option 1
    // current give one option of each state in group 0, whose styles are kept to compare with
    // later.
    p.part.setOptionEnabled(3, true);
    p.part.setOptionEnabled(4, true);
    p.part.setOptionEnabled(4, false);
    p.part.setCurrentOption(1);
    QCOMPARE(p.part.currentGroup(), 0);
    const QString currentStyle = p.option(1)->styleSheet();
    const QString availableStyle = p.option(3)->styleSheet();
    const QString unavailableStyle = p.option(4)->styleSheet();
    QVERIFY(currentStyle.contains(QStringLiteral("2px solid rgb(145,80,255)")));
    QVERIFY(availableStyle.contains(QStringLiteral("background-color:rgb(255,255,255)")));
    QVERIFY(unavailableStyle.contains(QStringLiteral("background-color:rgb(200,200,200)")));

    // Making an option on another page current moves the page to its group, 12 / 5 = 2, showing
    // columns 11 to 15.
    p.part.setCurrentOption(12);
    QCOMPARE(p.part.currentGroup(), 2);
    QCOMPARE(p.shown(), columnTexts(11, 15));
    QCOMPARE(p.part.state(12), VarColumnOptionsPart::State::Current);
    QCOMPARE(p.option(12)->styleSheet(), currentStyle);
    // The previous current option is available again; the others stay.
    QCOMPARE(p.part.state(1), VarColumnOptionsPart::State::Available);
    QCOMPARE(p.option(1)->styleSheet(), availableStyle);
    QCOMPARE(p.part.state(3), VarColumnOptionsPart::State::Available);
    QCOMPARE(p.part.state(4), VarColumnOptionsPart::State::Unavailable);

    // A new data file makes every option unavailable again.
    p.part.setColumns(20, QString());
    QCOMPARE(p.part.state(12), VarColumnOptionsPart::State::Unavailable);
    QCOMPARE(p.option(12)->styleSheet(), unavailableStyle);
    QCOMPARE(p.part.currentGroup(), 0);
}

void TestVarColumnOptionsPart::clicks()
{
    Picker p;
    p.part.setColumns(10, QString());
    // Option 2 is made available and 7 current, which moves the page to group 1, so group 0 is
    // shown again before options 0 and 2 are clicked.
    p.part.setOptionEnabled(2, true);
    p.part.setCurrentOption(7);
    p.part.setPage(0);

    // Unavailable options emit create and available or current ones emit select, each with the
    // option's index: 0 and 9 give create, 2 and 7 give select.
    p.click(0);
    p.click(2);
    p.part.setPage(1);
    p.click(7);
    p.click(9);
    QCOMPARE(p.create.count(), 2);
    QCOMPARE(p.create.at(0).at(0).toInt(), 0);
    QCOMPARE(p.create.at(1).at(0).toInt(), 9);
    QCOMPARE(p.select.count(), 2);
    QCOMPARE(p.select.at(0).at(0).toInt(), 2);
    QCOMPARE(p.select.at(1).at(0).toInt(), 7);
    // The picker itself changes nothing on a click.
    QCOMPARE(p.part.state(9), VarColumnOptionsPart::State::Unavailable);
    QCOMPARE(p.part.state(7), VarColumnOptionsPart::State::Current);
}

void TestVarColumnOptionsPart::outOfRange()
{
    Picker p;
    // Indices run 0 to 29 for 30 columns; each call with 30 or -1 leaves the current option, the
    // group and the count as they were.
    p.part.setColumns(30, QString());
    p.part.setCurrentOption(4);
    p.part.setOptionEnabled(30, true);
    p.part.setOptionEnabled(-1, true);
    p.part.setCurrentOption(30);
    p.part.setCurrentOption(-1);
    QCOMPARE(p.part.state(4), VarColumnOptionsPart::State::Current);
    QCOMPARE(p.part.currentGroup(), 0);
    QCOMPARE(p.part.columnCount(), 30);
}

void TestVarColumnOptionsPart::screenshot()
{
    Picker p;
    p.part.setColumns(7, QString());
    // Option 0 available, option 1 unavailable and option 2 current, so the image holds all three
    // looks.
    p.part.setOptionEnabled(0, true);
    p.part.setCurrentOption(2);
    const QImage shot = p.part.grab().toImage();
    QCOMPARE(shot.height(), 40);
    // Inside option 3 (index 2): its 2-pixel frame of rgb(145, 80, 255).
    const QPoint frame = p.option(2)->geometry().topLeft() + QPoint(45, 0);
    QCOMPARE(shot.pixelColor(frame), QColor(145, 80, 255));
    // The grey of an unavailable option in option 2's place.
    const QPoint grey = p.option(1)->geometry().center() + QPoint(40, 10);
    QCOMPARE(shot.pixelColor(grey), QColor(200, 200, 200));
    // saveScreenshot's result is checked, so a failed save fails the test.
    QVERIFY(saveScreenshot(shot, QStringLiteral("column-picker")));
}

MARKHOST_TEST_MAIN(TestVarColumnOptionsPart)
#include "tst_varcolumnoptionspart.moc"
