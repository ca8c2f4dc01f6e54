// The device-parameter hub on a plain parent: its two button pages, its
// eleven hidden pages, and the cartridges' chip data in the one-cartridge
// table and the two-cartridge boxes, as replies from the printer set them.
#include "TestMain.h"

#include "PageFixture.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "app/IconPushButton.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "devparam/DevParamWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

using Hub = PageFixture<DevParamWidget>;

// The chip data of a valid cartridge: model T1, ink K, 42 ml, 90 %, 365
// days, installed 2024-01-02, 8.8 V, 1.8 us.
QJsonObject validTag()
{
    // Every field has its own value, so each table row and box label can be traced to one field;
    // carInkBatch shows only in the two-cartridge boxes, never in the eight-row table.
    return {{"carValid", 1},          {"carType", "T1"},      {"carInkModel", "K"},
            {"carInkCap", 42},        {"carInkMargin", 90},   {"carShelfLifeDays", 365},
            {"carInstalledDay", "2024-01-02"}, {"carPrintV", 8.8}, {"carPrintDW", 1.8},
            {"carInkBatch", "B-7"}};
}

// The tag is taken by value and each key of changes is inserted over it, so with(validTag(),
// {{"carValid", 0}}) is the valid tag with only carValid changed, and keys not yet present are
// added.
QJsonObject with(QJsonObject tag, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        tag.insert(it.key(), it.value());
    return tag;
}

// Returns count copies of the "---" placeholder the page shows for a value it leaves out; a count
// of zero or less gives an empty list.
QStringList none(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("---");
    return texts;
}

// The one-cartridge view, a single label holding the HTML table.
QLabel *table(Hub &h)
{
    return h.child<QLabel>(QStringLiteral("tagTable_Label"));
}

// The label standing for the two-cartridge view; its visibility tells which view is shown.
QLabel *boxes(Hub &h)
{
    return h.child<QLabel>(QStringLiteral("tagBoxes_Label"));
}

// The cells of the table's rows, in order, as written into the HTML.
QList<QStringList> tableRows(const QString &html)
{
    QList<QStringList> rows;
    // The pattern copies the exact spacing the page writes into each row, and the lazy captures
    // keep each cell inside its own td; any other spacing yields no rows, which the tests catch
    // through their row count of 8.
    const QRegularExpression row(QStringLiteral(" <tr>  <td>(.*?)</td>  <td>(.*?)</td> </tr>"));
    auto it = row.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        rows << QStringList {m.captured(1), m.captured(2)};
    }
    return rows;
}

// The value label of row name in box i.
QLabel *value(Hub &h, const char *name, int box)
{
    // For example value(h, "type", 1) looks up the label named "type_Value_1".
    return h.child<QLabel>(QStringLiteral("%1_Value_%2").arg(QLatin1String(name)).arg(box));
}

QStringList boxValues(Hub &h, int box)
{
    QStringList out;
    // The rows of a box in the order the tests' seven-entry lists expect.
    for (const char *name : {"type", "voltage", "pulseWidth", "batch", "installed", "capacity", "margin"})
        out << value(h, name, box)->text();
    return out;
}

// Object names of the six buttons on page one, in the order they are laid out left to right.
const QStringList kPageOne {"conMsg_Button",   "dateFormat_Button", "timeFormat_Button",
                            "customBase_Button", "monthCode_Button", "weekCode_Button"};
// Object names of the five buttons on page two, laid out the same way.
const QStringList kPageTwo {"hourCode_Button", "minuteCode_Button", "commonText_Button", "prodCount_Button",
                            "comSet_Button"};

// Expected style of the second cartridge box when its cartridge is used; the stylesheets are
// compared as whole strings, so every character matters.
const char kBlackBox[] = "QGroupBox {color: rgb(0,0,0);border: 1px solid gray;border-radius:5px;margin-top:12px;"
                         "border-color:rgb(128,128,128)}QGroupBox:title{subcontrol-origin: margin;left: 10px;"
                         "color:rgb(0,0,0)}";
// Expected style of the second box with joinMode 0, greyed in the same way as its labels.
const char kGreyBox[] = "QGroupBox {color:rgb(100,100,100);border: 1px solid gray;border-radius:5px;"
                        "margin-top:12px;border-color:rgb(100,100,100)}QGroupBox:title{subcontrol-origin: "
                        "margin;left: 10px;color:rgb(100,100,100)}";
// Expected style of the first box for every joinMode; it sets no group colour.
const char kFirstBox[] = "QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;"
                         "border-color:rgb(128,128,128)}QGroupBox:title{subcontrol-origin: margin;left: 10px;"
                         "color:rgb(0,0,0)}";

} // namespace

// Checks the device-parameter hub: its paging buttons, its hidden sub-pages, and how the chip data
// of one or two cartridges is shown.
class TestDevParamWidget : public QObject
{
    Q_OBJECT
private slots:
    void buttonPages_data();
    void buttonPages();
    void arrowsAndPages();
    void exampleTable();
    void tableValues_data();
    void tableValues();
    void rightToLeft();
    void printerTextIsNotMarkup();
    void twoCartridges();
    void joinModeColours_data();
    void joinModeColours();
    void modelChangeWaitsForSetParam();
    void translated();
    void screenshots();
};

void TestDevParamWidget::buttonPages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("current");

    const QStringList one {"系统\n设置", "日期\n格式", "时间\n格式", "进制\n格式", "月份\n代码", "星期\n代码"};
    const QStringList two {"小时\n代码", "分钟\n代码", "常用\n文本", "产品\n计数", "通讯\n设置"};
    // Only 1 selects page one; the 7 and 0 rows show that any other number selects page two.
    QTest::newRow("1") << 1 << kPageOne << one << 1;
    QTest::newRow("2") << 2 << kPageTwo << two << 2;
    QTest::newRow("7 acts as 2") << 7 << kPageTwo << two << 2;
    QTest::newRow("0 acts as 2") << 0 << kPageTwo << two << 2;
}

void TestDevParamWidget::buttonPages()
{
    QFETCH(int, page);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, texts);
    QFETCH(int, current);

    Hub h;
    // The other page first, so that a dead showPage() fails.
    h.page->showPage(page == 1 ? 2 : 1);
    h.page->showPage(page);
    QCOMPARE(h.page->currentPage(), current);
    // Whatever page is shown, the other page's buttons must all be hidden.
    const QStringList hidden = shown == kPageOne ? kPageTwo : kPageOne;
    // Buttons are 114 wide with a 2-pixel gap, so x steps by 116 from 53; the sixth button on page
    // one sits at 53 + 5 × 116 = 633.
    int x = 53;
    for (int i = 0; i < shown.size(); ++i) {
        auto *button = h.child<IconPushButton>(shown.at(i));
        QVERIFY2(button->isVisible(), qPrintable(shown.at(i)));
        QCOMPARE(button->geometry(), QRect(x, 364, 114, 54));
        QCOMPARE(button->text(), texts.at(i));
        x += 116;
    }
    for (const QString &name : hidden)
        QVERIFY2(h.child<IconPushButton>(name)->isHidden(), qPrintable(name));
}

void TestDevParamWidget::arrowsAndPages()
{
    Hub h;
    DevParamWidget *hub = h.page;
    QCOMPARE(hub->size(), QSize(800, 422));
    QCOMPARE(hub->currentPage(), 1);
    QCOMPARE(hub->leftShift_Button->geometry(), QRect(2, 364, 48, 54));
    QCOMPARE(hub->rightShift_Button->geometry(), QRect(750, 364, 48, 54));
    QVERIFY(hub->leftShift_Button->text().isEmpty());
    hub->showPage(2);
    QVERIFY(hub->leftShift_Button->isVisible());
    QVERIFY(hub->rightShift_Button->isVisible());

    // All eleven sub-pages exist, are children of the hub, cover its full 800 × 422 area and start
    // hidden.
    const QList<QWidget *> pages {hub->dPDFW, hub->dPTFW, hub->dPMCW, hub->dPWCW, hub->dPHCW, hub->dPMinCW,
                                  hub->dPCBW, hub->dPCoW, hub->dPPCW, hub->dPCMW, hub->dPCSW};
    for (QWidget *page : pages) {
        QVERIFY(page);
        QCOMPARE(page->parentWidget(), hub);
        QCOMPARE(page->geometry(), QRect(0, 0, 800, 422));
        QVERIFY2(page->isHidden(), page->metaObject()->className());
    }
    // Built after the buttons and views, in this order, so a shown page lies over them.
    const QObjectList children = hub->children();
    const QList<QWidget *> built {hub->dPDFW, hub->dPTFW, hub->dPMCW, hub->dPWCW, hub->dPHCW, hub->dPMinCW,
                                  hub->dPCBW, hub->dPPCW, hub->dPCMW, hub->dPCSW, hub->dPCoW};
    // The last eleven children are compared in creation order; dPCoW is built last even though it
    // comes eighth in the list above.
    for (int i = 0; i < built.size(); ++i)
        QCOMPARE(children.at(children.size() - built.size() + i), built.at(i));
}

void TestDevParamWidget::exampleTable()
{
    Hub h;
    h.reply(QStringLiteral("Tag_0"), validTag());
    h.page->setParam();
    QVERIFY(table(h)->isVisible());
    QVERIFY(boxes(h)->isHidden());
    // The full HTML is compared, so the caption wording, the units (ml, %, 天, v, us) and the
    // attribute spacing all count.
    QCOMPARE(table(h)->text(),
             QStringLiteral("<html> <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" "
                            "width=\"40%\"><colgroup span=\"7\" align=\"center\"></colgroup> "
                            " <tr>  <td>墨盒型号</td>  <td>T1</td> </tr>"
                            " <tr>  <td>墨水类型</td>  <td>K</td> </tr>"
                            " <tr>  <td>墨盒容量</td>  <td>42ml</td> </tr>"
                            " <tr>  <td>墨盒余量</td>  <td>90%</td> </tr>"
                            " <tr>  <td>保质期</td>  <td>365天</td> </tr>"
                            " <tr>  <td>安装日期</td>  <td>2024-01-02</td> </tr>"
                            " <tr>  <td>驱动电压</td>  <td>8.8v</td> </tr>"
                            " <tr>  <td>打印脉宽</td>  <td>1.8us</td> </tr>"
                            " </table></html>"));
}

void TestDevParamWidget::tableValues_data()
{
    QTest::addColumn<QJsonObject>("tag");
    QTest::addColumn<QStringList>("values");

    // A margin of -1 and a voltage of 0 both show the placeholder, while the other six rows keep
    // their values.
    QTest::newRow("margin -1, voltage 0") << with(validTag(), {{"carInkMargin", -1}, {"carPrintV", 0}})
                                          << QStringList {"T1", "K", "42ml", "---", "365天", "2024-01-02", "---",
                                                          "1.8us"};
    // An invalid cartridge blanks all eight values, even though its other fields are set.
    QTest::newRow("not valid") << with(validTag(), {{"carValid", 0}}) << none(8);
    // A margin of 0 is shown as 0%, but a pulse width of 0 is shown as the placeholder.
    QTest::newRow("margin 0, pulse width 0")
        << with(validTag(), {{"carInkMargin", 0}, {"carPrintDW", 0}})
        << QStringList {"T1", "K", "42ml", "0%", "365天", "2024-01-02", "8.8v", "---"};
    // A capacity of -1 is left out; 12 and 0.25 appear without padding zeros, giving "12v" and
    // "0.25us".
    QTest::newRow("capacity -1, capacity 0 would show")
        << with(validTag(), {{"carInkCap", -1}, {"carPrintV", 12}, {"carPrintDW", 0.25}})
        << QStringList {"T1", "K", "---", "90%", "365天", "2024-01-02", "12v", "0.25us"};
    // A capacity of 0 is shown as 0ml, and a negative shelf life is shown as it is, giving "-3天".
    QTest::newRow("capacity 0, negative shelf life")
        << with(validTag(), {{"carInkCap", 0}, {"carShelfLifeDays", -3}, {"carPrintV", 21.55}})
        << QStringList {"T1", "K", "0ml", "90%", "-3天", "2024-01-02", "21.55v", "1.8us"};
}

void TestDevParamWidget::tableValues()
{
    QFETCH(QJsonObject, tag);
    QFETCH(QStringList, values);

    Hub h;
    // Another cartridge first, so that every value must be rewritten.
    h.reply(QStringLiteral("Tag_0"), with(validTag(), {{"carType", "OLD"}, {"carInkModel", "OLD"}}));
    h.page->setParam();
    h.reply(QStringLiteral("Tag_0"), tag);
    h.page->setParam();
    // Only the value column of each of the eight rows is collected and compared.
    const QList<QStringList> rows = tableRows(table(h)->text());
    QCOMPARE(rows.size(), 8);
    QStringList shown;
    for (const QStringList &row : rows)
        shown << row.at(1);
    QCOMPARE(shown, values);
}

void TestDevParamWidget::rightToLeft()
{
    Hub h;
    h.reply(QStringLiteral("Tag_0"), validTag());
    // The layout direction is set before the load, so the HTML written by setParam carries
    // dir=rtl.
    h.page->setLayoutDirection(Qt::RightToLeft);
    h.page->setParam();
    const QString html = table(h)->text();
    QVERIFY(html.startsWith(QStringLiteral("<html dir=rtl> <table ")));
    const QList<QStringList> rows = tableRows(html);
    QCOMPARE(rows.size(), 8);
    const QStringList captions {"墨盒型号", "墨水类型", "墨盒容量", "墨盒余量", "保质期", "安装日期", "驱动电压", "打印脉宽"};
    // In right-to-left the row's cells are swapped: the value comes first and the caption second.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i).at(1), captions.at(i));
    QCOMPARE(rows.first().first(), QStringLiteral("T1"));
    QCOMPARE(rows.last().first(), QStringLiteral("1.8us"));
}

void TestDevParamWidget::printerTextIsNotMarkup()
{
    Hub h;
    // The printer's text holds <, & and tags; parsing the label's HTML back to plain text must
    // still show them literally, so the page escapes them rather than letting them act as markup.
    h.reply(QStringLiteral("Tag_0"), with(validTag(), {{"carType", "A<B&C"}, {"carInkModel", "<b>K</b>"}}));
    h.page->setParam();
    QTextDocument shown;
    shown.setHtml(table(h)->text());
    const QString text = shown.toPlainText();
    QVERIFY2(text.contains(QStringLiteral("A<B&C")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("<b>K</b>")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("墨盒型号")), qPrintable(text));

    h.setModel(2);
    h.reply(QStringLiteral("Tag_1"), with(validTag(), {{"carType", "<i>X</i>"}}));
    h.page->setParam();
    QCOMPARE(value(h, "type", 1)->text(), QStringLiteral("<i>X</i>"));
    // The box labels use plain-text format, so the tag-like text is shown as written.
    QCOMPARE(value(h, "type", 1)->textFormat(), Qt::PlainText);
}

void TestDevParamWidget::twoCartridges()
{
    Hub h;
    // The model is set to two cartridges before the load, so setParam switches to the boxes and
    // hides the table.
    h.setModel(2);
    // Both tags arrive in one reply; the second one shows which odd values the boxes print as
    // numbers, unlike the table.
    h.reply(QJsonObject {{"Tag_0", validTag()},
                         {"Tag_1", with(validTag(), {{"carPrintV", 0}, {"carInkCap", -1}, {"carType", "T2"},
                                                     {"carInkMargin", -4}})}});
    h.page->setParam();
    QVERIFY(boxes(h)->isVisible());
    QVERIFY(table(h)->isHidden());
    QCOMPARE(h.child<QGroupBox>("tag_GroupBox_0")->title(), QStringLiteral("墨盒1信息"));
    QCOMPARE(h.child<QGroupBox>("tag_GroupBox_1")->title(), QStringLiteral("墨盒2信息"));
    QCOMPARE(boxValues(h, 0), QStringList({"T1", "8.8v", "1.8us", "B-7", "2024-01-02", "42ml", "90%"}));
    // The boxes show a zero voltage and a negative capacity as numbers.
    QCOMPARE(boxValues(h, 1), QStringList({"T2", "0v", "1.8us", "B-7", "2024-01-02", "-1ml", "---"}));

    // A tag holding only carValid 0 blanks all seven values of box 0, while box 1 keeps what it
    // showed.
    h.reply(QStringLiteral("Tag_0"), {{"carValid", 0}});
    h.page->setParam();
    QCOMPARE(boxValues(h, 0), none(7));
    QCOMPARE(boxValues(h, 1).first(), QStringLiteral("T2"));
}

void TestDevParamWidget::joinModeColours_data()
{
    QTest::addColumn<int>("joinMode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("labels");

    // joinMode 0 greys the second box and its labels; both 1 and 2 show them in black.
    QTest::newRow("0 grey") << 0 << QString::fromUtf8(kGreyBox) << "QLabel {color:rgb(100,100,100);}";
    QTest::newRow("1 black") << 1 << QString::fromUtf8(kBlackBox) << "QLabel {color:rgb(0,0,0);}";
    QTest::newRow("2 black") << 2 << QString::fromUtf8(kBlackBox) << "QLabel {color:rgb(0,0,0);}";
}

void TestDevParamWidget::joinModeColours()
{
    QFETCH(int, joinMode);
    QFETCH(QString, box);
    QFETCH(QString, labels);

    Hub h;
    h.setModel(2);
    // The other look first, so that each look must be set.
    h.reply(QStringLiteral("PrintMap"), {{"joinMode", joinMode == 0 ? 1 : 0}});
    h.page->setParam();
    h.reply(QStringLiteral("PrintMap"), {{"joinMode", joinMode}});
    h.page->setParam();

    auto *second = h.child<QGroupBox>("tag_GroupBox_1");
    QCOMPARE(second->styleSheet(), box);
    const QList<QLabel *> secondLabels = second->findChildren<QLabel *>();
    // The second box holds 14 labels, seven of them the value labels, and each one must carry the
    // label style.
    QCOMPARE(secondLabels.size(), 14);
    for (QLabel *label : secondLabels)
        QCOMPARE(label->styleSheet(), labels);
    auto *first = h.child<QGroupBox>("tag_GroupBox_0");
    // The first box's style does not depend on joinMode, and its labels get no style of their own.
    QCOMPARE(first->styleSheet(), QString::fromUtf8(kFirstBox));
    for (QLabel *label : first->findChildren<QLabel *>())
        QVERIFY(label->styleSheet().isEmpty());
}

void TestDevParamWidget::modelChangeWaitsForSetParam()
{
    Hub h;
    h.reply(QStringLiteral("Tag_0"), validTag());
    h.page->setParam();
    const QString oneCartridge = table(h)->text();
    h.setModel(2);
    // The hub does not follow the records between two loads.
    QVERIFY(table(h)->isVisible());
    QVERIFY(boxes(h)->isHidden());
    QCOMPARE(table(h)->text(), oneCartridge);
    h.page->setParam();
    QVERIFY(boxes(h)->isVisible());
    QVERIFY(table(h)->isHidden());
    // Back to one: the table again, the boxes kept as they were.
    const QStringList second = boxValues(h, 1);
    // Switching the model back and loading again shows the table; the hidden boxes keep the values
    // they had.
    h.setModel(1);
    h.page->setParam();
    QVERIFY(table(h)->isVisible());
    QCOMPARE(boxValues(h, 1), second);
}

void TestDevParamWidget::translated()
{
    HubFixture f;
    ContextTranslator translator("DevParamWidget");
    // The translator is installed only around construction and setHub, so only texts set in those
    // calls can carry the "T:" mark it adds.
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    auto *hub = new DevParamWidget(&parent);
    hub->setHub(f.hub);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(hub->prodCount_Button->text(), QStringLiteral("T:产品\n计数"));
    // Two marks in the title show it is built from two separately translated pieces around the
    // cartridge number.
    QCOMPARE(hub->findChild<QGroupBox *>("tag_GroupBox_1")->title(), QStringLiteral("T:墨盒2T:信息"));
    // The captions are translated, the units and the placeholder are not.
    const QList<QStringList> rows = tableRows(hub->findChild<QLabel *>("tagTable_Label")->text());
    QCOMPARE(rows.size(), 8);
    // Row 4 is the shelf life; no tag has been loaded, so its value is the untranslated
    // placeholder.
    QCOMPARE(rows.at(4), QStringList({"T:保质期", "---"}));
    const QList<QWidget *> pages {hub->dPDFW, hub->dPTFW, hub->dPMCW, hub->dPWCW, hub->dPHCW, hub->dPMinCW,
                                  hub->dPCBW, hub->dPCoW, hub->dPPCW, hub->dPCMW, hub->dPCSW,
                                  hub->findChild<QLabel *>("tagTable_Label")};
    for (const QString &text : shownTexts(hub, pages)) {
        // Any character at or above U+4E00, where the CJK ideographs begin, counts as Chinese
        // text, and such a text must have come through the translator.
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; }))
            QVERIFY2(text.startsWith(QStringLiteral("T:")), qPrintable(text));
    }
}

void TestDevParamWidget::screenshots()
{
    Hub h;
    h.reply(QStringLiteral("Tag_0"), validTag());
    h.page->setParam();
    QVERIFY(saveScreenshot(h.page, QStringLiteral("devhub_one_cartridge")));

    h.setModel(2);
    // joinMode 0 greys the second box, which gives this screenshot its "grey" name.
    h.reply(QJsonObject {{"Tag_0", validTag()}, {"Tag_1", with(validTag(), {{"carType", "T2"}})},
                         {"PrintMap", QJsonObject {{"joinMode", 0}}}});
    h.page->setParam();
    // The screenshot shows page two's buttons under the two boxes.
    h.page->showPage(2);
    // The layouts take the new texts' sizes as the event loop would before painting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(saveScreenshot(h.page, QStringLiteral("devhub_two_cartridges_grey")));
}

MARKHOST_TEST_MAIN(TestDevParamWidget)
#include "tst_devparamwidget.moc"
