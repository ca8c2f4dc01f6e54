// The common-texts page (421): the editor's list handed in, texts added
// (at most 18, none twice, none empty; a full list says so and keeps the
// entry) and deleted, and the page's frame.
// The page never touches the printer records.
#include "StackedMarks.h"
#include "TestMain.h"

#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCoWidget.h"
#include "MessageBoxAnswerer.h"
#include "PageChecks.h"
#include "Screenshots.h"

using PageChecks::cellTexts;
using PageChecks::numbered;

namespace {

// The texts the editor starts with.
const QStringList kStartTexts {"Pro. date", "Exp. date", "Batch NO."};

QStringList someTexts(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << QStringLiteral("text %1").arg(i);
    return texts;
}

// The page on a plain parent, shown.
class CommonTextsPage
{
public:
    CommonTextsPage()
    {
        parent.resize(800, 422);
        page = new DevParamCoWidget(&parent);
        parent.show();
    }

    QTableWidget *table() const { return page->findChild<QTableWidget *>("text_Table"); }
    VirLineEdit *entry() const { return page->findChild<VirLineEdit *>("newText_LineEdit"); }
    QStringList cells() const { return cellTexts(table()); }
    // Types the text into the entry and presses "添加".
    bool add(const QString &text)
    {
        PageChecks::type(entry(), text);
        if (entry()->text() != text)
            return false;
        return PageChecks::press(page, "addItem_Button");
    }

    QWidget parent;
    DevParamCoWidget *page = nullptr;
};

} // namespace

class TestDevParamCoWidget : public QObject
{
    Q_OBJECT
private slots:
    void additions_data();
    void additions();
    void fullListKeepsTheText();
    void stackedMarksKeepTheText();
    void deleteFirstOfThree();
    void deleteNeedsASelectedText();
    void setListKeepsCellAndEntry();
    void frame();
};

void TestDevParamCoWidget::additions_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("18th after 17") << someTexts(17) << "text 18" << true;
    QTest::newRow("same text refused") << kStartTexts << "Pro. date" << false;
    QTest::newRow("same text refused on a full list") << someTexts(18) << "text 3" << false;
    QTest::newRow("other letter case accepted") << kStartTexts << "pro. date" << true;
    QTest::newRow("spaces only accepted") << kStartTexts << "   " << true;
    QTest::newRow("empty refused") << kStartTexts << "" << false;
    QTest::newRow("into an empty list") << QStringList() << "LOT" << true;
}

// Each of these additions, accepted or refused, leaves the entry empty; a
// refusal shows nothing and changes nothing.
void TestDevParamCoWidget::additions()
{
    QFETCH(QStringList, start);
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    CommonTextsPage p;
    p.page->setList(start);
    MessageBoxAnswerer answers;
    QVERIFY(p.add(text));

    const QStringList expected = accepted ? QStringList(start) << text : start;
    QCOMPARE(p.page->list(), expected);
    QCOMPARE(p.cells(), numbered(expected, 18));
    QCOMPARE(p.entry()->text(), QString());
    QCOMPARE(answers.boxes().size(), 0);
    if (expected.size() == 18)
        QCOMPARE(p.table()->item(8, 1)->text(), QStringLiteral("18.text 18"));
}

// A new text on a full list: a box says so and the typed text stays, to be
// added once a text is deleted.
void TestDevParamCoWidget::fullListKeepsTheText()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setList(someTexts(18));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(p.add(QStringLiteral("text 19")));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("创建新格式"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("常用文本列表已满（最多 18 个），请先删除文本"));
    QCOMPARE(p.entry()->text(), QStringLiteral("text 19"));
    QCOMPARE(p.page->list(), someTexts(18));

    PageChecks::clickCell(p.table(), 0, 0);
    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.page->list(), someTexts(19).mid(1));
    QCOMPARE(p.entry()->text(), QString());
}

// The text panel appends a common text to a text element, and every
// message holding a text that stacks more combining marks on a letter than a
// text may is refused: such a text is refused here by a box that names the
// field, and stays typed to be mended; the most a letter may carry is taken.
void TestDevParamCoWidget::stackedMarksKeepTheText()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setList(kStartTexts);
    const QString acute(QChar(0x0301));
    const QString past = "a" + acute.repeated(31);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(p.add(past));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("创建新格式"));
    QCOMPARE(answers.boxes().first().text, QStringLiteral("常用文本组合符号过多，一个字符上最多叠加30个"));
    QCOMPARE(p.entry()->text(), past);
    QCOMPARE(p.page->list(), kStartTexts);

    // A letter under more characters that show nothing than it may carry.
    p.entry()->clear();
    const QString selectors = StackedMarks::variationSelectors(61);
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(p.add(selectors));
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(answers.boxes().last().text,
             QStringLiteral("常用文本不可见字符过多，一个字符上最多带60个组合符号和不可见字符"));
    QCOMPARE(p.entry()->text(), selectors);
    QCOMPARE(p.page->list(), kStartTexts);

    p.entry()->clear();
    const QString most = "a" + acute.repeated(15) + QChar(0x2060) + acute.repeated(15);
    QVERIFY(p.add(most));
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(p.page->list(), QStringList(kStartTexts) << most);
}

void TestDevParamCoWidget::deleteFirstOfThree()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setList(kStartTexts);

    PageChecks::clickCell(p.table(), 0, 0);
    QVERIFY(PageChecks::press(p.page, "delete_Button"));

    QCOMPARE(p.page->list(), kStartTexts.mid(1));
    QCOMPARE(p.table()->item(0, 0)->text(), QStringLiteral("1.Exp. date"));
    QCOMPARE(p.table()->item(1, 0)->text(), QStringLiteral("2.Batch NO."));
    QCOMPARE(p.table()->item(2, 0)->text(), QString());
    QCOMPARE(p.table()->item(2, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(p.table()->currentItem(), nullptr);
    QVERIFY(p.table()->selectedItems().isEmpty());

    // The emptied cell takes no selection.
    PageChecks::clickCell(p.table(), 2, 0);
    QVERIFY(p.table()->selectedItems().isEmpty());
}

void TestDevParamCoWidget::deleteNeedsASelectedText()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setList(kStartTexts);

    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    QCOMPARE(p.page->list(), kStartTexts);

    // A selected cell whose text went when a shorter list came in: nothing
    // is deleted.
    PageChecks::clickCell(p.table(), 2, 0);
    p.page->setList(kStartTexts.mid(0, 1));
    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    QCOMPARE(p.page->list(), kStartTexts.mid(0, 1));
}

// setList() takes a copy and refills the table; the current cell and the
// entry stay as they were, with an equal list and with another.
void TestDevParamCoWidget::setListKeepsCellAndEntry()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    QStringList texts = kStartTexts;
    p.page->setList(texts);
    PageChecks::clickCell(p.table(), 1, 0);
    PageChecks::type(p.entry(), QStringLiteral("half typed"));

    p.page->setList(texts);
    // A copy: the caller's list goes its own way.
    texts << QStringLiteral("later");
    QCOMPARE(p.page->list(), kStartTexts);
    QCOMPARE(p.cells(), numbered(kStartTexts, 18));
    QCOMPARE(p.table()->currentRow(), 1);
    QCOMPARE(p.table()->currentColumn(), 0);
    QCOMPARE(p.entry()->text(), QStringLiteral("half typed"));

    const QStringList other = someTexts(11);
    p.page->setList(other);
    QCOMPARE(p.cells(), numbered(other, 18));
    QCOMPARE(p.table()->item(1, 1)->text(), QStringLiteral("11.text 11"));
    QCOMPARE(p.table()->currentRow(), 1);
    QCOMPARE(p.entry()->text(), QStringLiteral("half typed"));
    QCOMPARE(p.page->list(), other);
}

void TestDevParamCoWidget::frame()
{
    CommonTextsPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setList(kStartTexts);

    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.table()->size(), QSize(778, 300));
    QCOMPARE(p.table()->rowHeight(8), 32);
    QCOMPARE(p.table()->columnWidth(1), 380);
    QCOMPARE(p.entry()->size(), QSize(400, 28));
    QCOMPARE(p.page->addItem_Button->size(), QSize(80, 35));
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(167, 364, 114, 54));
    QCOMPARE(p.page->delete_Button->geometry(), QRect(281, 364, 114, 54));

    // The entry row above the table, the table inside the panel, above the
    // bottom row.
    const QRect entry(p.entry()->mapTo(p.page, QPoint()), p.entry()->size());
    const QRect table(p.table()->mapTo(p.page, QPoint()), p.table()->size());
    QVERIFY(entry.bottom() < table.top());
    QVERIFY(table.left() >= 10 && table.right() <= 789);
    QVERIFY(table.bottom() < 360);

    QCOMPARE(p.cells().mid(0, 4), (QStringList {"1.Pro. date", "2.Exp. date", "3.Batch NO.", ""}));
    // The font check can fail: no font of the setup draws a private-use character.
    QVERIFY(!QFontMetrics(p.page->font()).inFont(QChar(0xE000)));
    QVERIFY2(PageChecks::uncoveredChinese(p.page).isEmpty(),
             qPrintable(PageChecks::uncoveredChinese(p.page).join(", ")));
    QCOMPARE(PageChecks::chineseTexts(p.page).size(), 5);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("devparam-421-common-texts")));
}

MARKHOST_TEST_MAIN(TestDevParamCoWidget)
#include "tst_devparamcowidget.moc"
