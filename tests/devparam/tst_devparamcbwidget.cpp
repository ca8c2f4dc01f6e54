// The custom-number-bases page (422): loading the record's list, showing a
// base, the checks of a new base and their warnings, deleting, a list
// longer than the table, and what "确定" and "返回" leave in the record.
// Every test runs on a fresh hub in its own working directory; lists come
// in as replies of the printer would bring them.
#include "StackedMarks.h"
#include "TestMain.h"

#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCBWidget.h"
#include "HubFixture.h"
#include "message/DevCustomBase.h"
#include "MessageBoxAnswerer.h"
#include "model/DevParam.h"
#include "PageChecks.h"
#include "QuietLink.h"
#include "Screenshots.h"

#include <QGroupBox>
#include <QJsonArray>
#include <QSignalSpy>
#include <QValidator>

using PageChecks::cellTexts;
using PageChecks::numbered;

namespace {

// A base as name and digits.
using Base = QPair<QString, QString>;
using Bases = QList<Base>;

const Base kHex {"HEX", "0123456789ABCDEF"};

// kHex and then bases "B1", "B2", ... up to count in all.
Bases someBases(int count)
{
    Bases bases;
    if (count > 0)
        bases << kHex;
    for (int i = 1; i < count; ++i)
        bases << Base(QStringLiteral("B%1").arg(i), QStringLiteral("0123456789").left(i % 9 + 2));
    return bases;
}

QStringList names(const Bases &bases)
{
    QStringList out;
    for (const Base &base : bases)
        out << base.first;
    return out;
}

// The page on a plain parent, shown, over a fresh hub, with the printer link
// up: the page stores only while it is.
class BasesPage
{
public:
    BasesPage()
    {
        parent.resize(800, 422);
        page = new DevParamCBWidget(&parent);
        page->setHub(f.hub);
        parent.show();
        if (!link.connect())
            QTest::qFail("the printer link did not come up", __FILE__, __LINE__);
    }

    // A reply of the printer that brings these bases.
    void receive(const Bases &bases)
    {
        QJsonArray list;
        for (const Base &base : bases)
            list.append(QJsonObject {{"name", base.first}, {"bits", base.second}});
        f.hub->fromJson({{"CustomBaseList", QJsonObject {{"list", list}}}});
    }

    // The record's list as name and digits.
    Bases stored() const
    {
        Bases out;
        for (const ComCustomBase &base : f.hub->customBase()->list()) {
            QString digits;
            for (QChar digit : base.bits())
                digits += digit;
            out << Base(base.baseName(), digits);
        }
        return out;
    }

    QTableWidget *table() const { return page->findChild<QTableWidget *>("base_Table"); }
    VirLineEdit *nameField() const { return page->findChild<VirLineEdit *>("newName_LineEdit"); }
    VirLineEdit *digitsField() const { return page->findChild<VirLineEdit *>("newBits_LineEdit"); }
    QStringList cells() const { return cellTexts(table()); }
    // The name, radix and digits shown for the base last clicked.
    QStringList values() const
    {
        QStringList out;
        for (const char *name : {"name_Label", "radix_Label", "bits_Label"})
            out << page->findChild<QLabel *>(name)->text();
        return out;
    }
    void type(const QString &name, const QString &digits)
    {
        PageChecks::type(nameField(), name);
        PageChecks::type(digitsField(), digits);
    }
    void clickCell(int row, int column) { PageChecks::clickCell(table(), row, column); }

    HubFixture f;
    QWidget parent;
    DevParamCBWidget *page = nullptr;
    QuietLink link {f.hub};
};

} // namespace

class TestDevParamCBWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void clickedBaseShowsItsValues();
    void addChecks_data();
    void addChecks();
    void fifteenthFillsTheLastCell();
    void digitsFieldTakesPrintableAscii_data();
    void digitsFieldTakesPrintableAscii();
    void deleteThirdOfFive();
    void deleteNeedsASelectedBase();
    void listLongerThanTheTable();
    void enterWithoutChangesMarksNothing();
    void leavingAsksForTheHubOnce_data();
    void leavingAsksForTheHubOnce();
    void enterRefusedWithoutTheLink();
    void frame();
};

void TestDevParamCBWidget::initTestCase()
{
    qRegisterMetaType<Interface_enum>();
}

void TestDevParamCBWidget::clickedBaseShowsItsValues()
{
    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setParam();
    QCOMPARE(p.cells(), numbered({"HEX"}, 15));
    QCOMPARE(p.values(), (QStringList {"", "", ""}));

    p.clickCell(0, 0);
    QCOMPARE(p.values(), (QStringList {"HEX", QStringLiteral("16进制"), "0123456789ABCDEF"}));

    // A cell without a base leaves the values; no cell empties them.
    p.page->table_CellClicked(1, 0);
    p.page->table_CellClicked(0, 2);
    QCOMPARE(p.values().first(), QStringLiteral("HEX"));
    p.page->table_CellClicked(-1, -1);
    QCOMPARE(p.values(), (QStringList {"", "", ""}));
}

void TestDevParamCBWidget::addChecks_data()
{
    QTest::addColumn<Bases>("start");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("warning"); // empty: accepted

    // In the order the checks run: a full list comes before the name.
    QTest::newRow("full, empty name") << someBases(15) << "" << "" << QStringLiteral("进制数量已达到最大值!");
    QTest::newRow("full") << someBases(15) << "OCT" << "01234567" << QStringLiteral("进制数量已达到最大值!");
    QTest::newRow("empty name") << someBases(1) << "" << "01" << QStringLiteral("请输入进制名称!");
    QTest::newRow("name taken") << someBases(1) << "HEX" << "01" << QStringLiteral("进制名称已经存在!");
    QTest::newRow("name in other case") << someBases(1) << "hex" << "01" << QString();
    QTest::newRow("one digit") << someBases(1) << "ONE" << "7" << QStringLiteral("数值数目必须大于1!");
    QTest::newRow("no digits") << someBases(1) << "NONE" << "" << QStringLiteral("数值数目必须大于1!");
    QTest::newRow("digit repeated") << someBases(1) << "BIN" << "0101" << QStringLiteral("数值元素之间不允许重复!");
    QTest::newRow("letter cases differ") << someBases(1) << "AA" << "aA" << QString();
    QTest::newRow("fourteenth") << someBases(13) << "OCT" << "01234567" << QString();
    // The record and every message would refuse a base whose name stacks
    // more combining marks on a letter than a text may.
    const QString acute(QChar(0x0301));
    QTest::newRow("name stacks 31 marks") << someBases(1) << "a" + acute.repeated(31) << "01"
                                          << QStringLiteral("进制名组合符号过多，一个字符上最多叠加30个");
    QTest::newRow("name stacks 30 across a word joiner")
        << someBases(1) << "a" + acute.repeated(15) + QChar(0x2060) + acute.repeated(15) << "01" << QString();
    // Or whose name loads a letter with more characters that show nothing;
    // those that belong on a character are taken.
    QTest::newRow("name carries 61 variation selectors")
        << someBases(1) << StackedMarks::variationSelectors(61) << "01"
        << QStringLiteral("进制名不可见字符过多，一个字符上最多带60个组合符号和不可见字符");
    QTest::newRow("name is a keycap, a selector and an enclosing mark")
        << someBases(1) << QStringLiteral("#\uFE0F\u20E3") << "01" << QString();
}

// A refusal: one warning titled "新建进制" with Ok alone, and nothing
// changed, the fields included. A success: the base appended, both fields
// emptied, the values and the selection kept.
void TestDevParamCBWidget::addChecks()
{
    QFETCH(Bases, start);
    QFETCH(QString, name);
    QFETCH(QString, digits);
    QFETCH(QString, warning);

    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.receive(start);
    p.page->setParam();
    p.clickCell(0, 0);
    const QStringList values = p.values();
    p.type(name, digits);

    MessageBoxAnswerer answers;
    if (!warning.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));

    if (warning.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(p.cells(), numbered(names(start) << name, 15));
        QCOMPARE(p.nameField()->text(), QString());
        QCOMPARE(p.digitsField()->text(), QString());
        QVERIFY(PageChecks::press(p.page, "enter_Button"));
        QCOMPARE(p.stored(), Bases(start) << Base(name, digits));
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        const MessageBox::Request box = answers.boxes().first();
        QCOMPARE(box.kind, MessageBox::Kind::Warning);
        QCOMPARE(box.title, QStringLiteral("新建进制"));
        QCOMPARE(box.text, warning);
        QCOMPARE(box.buttons, QDialogButtonBox::Ok);
        QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
        QCOMPARE(p.cells(), numbered(names(start), 15));
        QCOMPARE(p.nameField()->text(), name);
        QCOMPARE(p.digitsField()->text(), digits);
        QVERIFY(PageChecks::press(p.page, "enter_Button"));
        QCOMPARE(p.stored(), start);
    }
    QCOMPARE(p.values(), values);
    QCOMPARE(p.table()->currentRow(), 0);
    QCOMPARE(p.table()->currentColumn(), 0);
}

void TestDevParamCBWidget::fifteenthFillsTheLastCell()
{
    BasesPage p;
    p.receive(someBases(14));
    p.page->setParam();
    QCOMPARE(p.table()->item(4, 2)->text(), QString());

    p.type("B36", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));
    QCOMPARE(p.table()->item(4, 2)->text(), QStringLiteral("15.B36"));
    QCOMPARE(p.table()->item(4, 2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

void TestDevParamCBWidget::digitsFieldTakesPrintableAscii_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("space") << " " << " ";
    QTest::newRow("backslash") << "\\" << "\\";
    QTest::newRow("between Z and a") << "[]^_`" << "[]^_`";
    QTest::newRow("double quote and tilde") << "\"~" << "\"~";
    QTest::newRow("e acute") << QStringLiteral("é") << "";
    QTest::newRow("Chinese") << QStringLiteral("中") << "";
    QTest::newRow("mixed") << QStringLiteral("0é1中2") << "012";
}

// The digits are printable ASCII characters, codes 32 to 126; the name
// field takes any text.
void TestDevParamCBWidget::digitsFieldTakesPrintableAscii()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    BasesPage p;
    PageChecks::type(p.digitsField(), typed);
    QCOMPARE(p.digitsField()->text(), shown);
    PageChecks::type(p.nameField(), typed);
    QCOMPARE(p.nameField()->text(), typed);

    // The whole range, character by character, and its two neighbours.
    const QValidator *validator = p.digitsField()->validator();
    for (int code = 31; code <= 127; ++code) {
        QString text {QChar(code)};
        int position = 0;
        const bool printable = code >= 32 && code <= 126;
        QCOMPARE(validator->validate(text, position) == QValidator::Acceptable, printable);
    }
}

void TestDevParamCBWidget::deleteThirdOfFive()
{
    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    const Bases five = someBases(5);
    p.receive(five);
    p.page->setParam();

    p.clickCell(2, 0);
    QCOMPARE(p.values().first(), QStringLiteral("B2"));
    QVERIFY(PageChecks::press(p.page, "delete_Button"));

    Bases left = five;
    left.removeAt(2);
    QCOMPARE(p.cells(), numbered(names(left), 15));
    QCOMPARE(p.table()->item(3, 0)->text(), QStringLiteral("4.B4"));
    QCOMPARE(p.table()->item(4, 0)->text(), QString());
    QCOMPARE(p.table()->item(4, 0)->flags(), Qt::NoItemFlags);
    QCOMPARE(p.values(), (QStringList {"", "", ""}));
    QCOMPARE(p.table()->currentItem(), nullptr);

    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(p.stored(), left);
}

void TestDevParamCBWidget::deleteNeedsASelectedBase()
{
    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.receive(someBases(3));
    p.page->setParam();

    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    p.clickCell(4, 1); // empty: takes no selection
    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    QCOMPARE(p.cells(), numbered(names(someBases(3)), 15));
}

// 17 bases from the printer: 15 shown, adding refused, and "确定" after one
// deletion writes back the other 16.
void TestDevParamCBWidget::listLongerThanTheTable()
{
    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    const Bases seventeen = someBases(17);
    p.receive(seventeen);
    p.page->setParam();
    QCOMPARE(p.cells(), numbered(names(seventeen).mid(0, 15), 15));

    p.type("OCT", "01234567");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().text, QStringLiteral("进制数量已达到最大值!"));

    p.clickCell(0, 0);
    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    QCOMPARE(p.table()->item(4, 2)->text(), QStringLiteral("15.B15"));
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(p.stored(), seventeen.mid(1));
    QVERIFY(p.f.hub->toJson(false).contains("CustomBaseList"));
}

void TestDevParamCBWidget::enterWithoutChangesMarksNothing()
{
    BasesPage p;
    p.receive(someBases(4));
    p.page->setParam();
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(p.stored(), someBases(4));
    QVERIFY(!p.f.hub->toJson(false).contains("CustomBaseList"));
}

void TestDevParamCBWidget::leavingAsksForTheHubOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("stores");

    QTest::newRow("返回") << "return_Button" << false;
    QTest::newRow("确定") << "enter_Button" << true;
}

// Both buttons ask for the hub's first button page, once; "返回" leaves the
// record as it was, and the next showing shows the record's list again.
void TestDevParamCBWidget::leavingAsksForTheHubOnce()
{
    QFETCH(QString, button);
    QFETCH(bool, stores);

    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.receive(someBases(3));
    p.page->setParam();
    p.type("OCT", "01234567");
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));
    p.clickCell(0, 0);
    QVERIFY(PageChecks::press(p.page, "delete_Button"));
    const Bases edited = someBases(3).mid(1) << Base("OCT", "01234567");

    QSignalSpy switched(p.page, &DevParamCBWidget::interfasceSwitcher);
    QVERIFY(PageChecks::press(p.page, button));
    QCOMPARE(switched.count(), 1);
    QCOMPARE(switched.first().first().value<Interface_enum>(), Interface_enum(401));
    QCOMPARE(p.stored(), stores ? edited : someBases(3));
    QCOMPARE(p.f.hub->toJson(false).contains("CustomBaseList"), stores);

    p.page->setParam();
    QCOMPARE(p.cells(), numbered(names(stores ? edited : someBases(3)), 15));
}

// The list goes to the printer over the link only: stored while it is down
// it would be forgotten when it connects. "确定" is refused, the page stays
// and shows the record's list again.
void TestDevParamCBWidget::enterRefusedWithoutTheLink()
{
    BasesPage p;
    p.receive(someBases(3));
    p.page->setParam();
    p.f.hub->toJson(false);
    QVERIFY(p.link.disconnect());
    p.type("OCT", "01234567");
    QVERIFY(PageChecks::press(p.page, "addItem_Button"));
    QCOMPARE(p.cells(), numbered(names(someBases(3) << Base("OCT", "01234567")), 15));

    QSignalSpy switched(p.page, &DevParamCBWidget::interfasceSwitcher);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("进制格式"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(switched.count(), 0);
    QCOMPARE(p.cells(), numbered(names(someBases(3)), 15));
    QCOMPARE(p.stored(), someBases(3));
    QVERIFY(!p.f.hub->toJson(false).contains("CustomBaseList"));
}

void TestDevParamCBWidget::frame()
{
    BasesPage p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    p.page->setParam();
    p.clickCell(0, 0);
    // The values' new widths are laid out as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (const char *name : {"name_Label", "radix_Label", "bits_Label"}) {
        const auto *label = p.page->findChild<QLabel *>(name);
        QVERIFY2(label->width() >= label->sizeHint().width(), name);
    }

    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.table()->geometry(), QRect(9, 0, 782, 162));
    QCOMPARE(p.table()->rowHeight(4), 32);
    QCOMPARE(p.table()->columnWidth(2), 250);
    QCOMPARE(p.nameField()->height(), 30);
    QCOMPARE(p.nameField()->placeholderText(), QStringLiteral("请输入进制名"));
    QCOMPARE(p.digitsField()->size(), QSize(550, 30));
    QCOMPARE(p.digitsField()->placeholderText(), QStringLiteral("请输入自定义数值"));
    QCOMPARE(p.page->addItem_Button->size(), QSize(80, 35));
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(167, 364, 114, 54));
    QCOMPARE(p.page->delete_Button->geometry(), QRect(281, 364, 114, 54));

    // The values below the table, the group below the values, all above
    // the bottom row.
    const auto *group = p.page->findChild<QGroupBox *>();
    QCOMPARE(group->title(), QStringLiteral("新建进制"));
    const auto *bits = p.page->findChild<QLabel *>("bits_Label");
    const QRect bitsRect(bits->mapTo(p.page, QPoint()), bits->size());
    const QRect groupRect(group->mapTo(p.page, QPoint()), group->size());
    QVERIFY(bitsRect.top() > p.table()->geometry().bottom());
    QVERIFY(groupRect.top() > bitsRect.bottom());
    QVERIFY(groupRect.bottom() < p.page->return_Button->y());
    QVERIFY(group->isAncestorOf(p.digitsField()));
    QVERIFY(group->isAncestorOf(p.page->addItem_Button));

    QVERIFY2(PageChecks::uncoveredChinese(p.page).isEmpty(),
             qPrintable(PageChecks::uncoveredChinese(p.page).join(", ")));
    // Five captions, the radix value, the group title, two placeholders and
    // the four buttons.
    QCOMPARE(PageChecks::chineseTexts(p.page).size(), 13);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("devparam-422-custom-bases")));
}

MARKHOST_TEST_MAIN(TestDevParamCBWidget)
#include "tst_devparamcbwidget.moc"
