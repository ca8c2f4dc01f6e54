// How the print pages look and read: every visible word goes through the
// translator in the page's own context (numbers, units and values do not),
// the layout of each page with the setup's CJK font, and screenshots of the
// pages for review.
#include "TestMain.h"

#include "PageFixture.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "MessageBoxAnswerer.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"
#include "printparam/SelectFilesWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <functional>

using PageMaker = std::function<MWidget *(QWidget *)>;
// Declared so a page factory can be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(PageMaker)

namespace {

template <typename Page>
PageMaker maker()
{
    // The page is parented to the given widget, so it is destroyed together with that parent.
    return [](QWidget *parent) { return new Page(parent); };
}

// The widgets whose own font draws a text, with that text.
QList<QPair<QWidget *, QString>> textsByWidget(QWidget *page)
{
    // Labels, buttons, group boxes, combo boxes and line edits are collected. A combo box's
    // entries are joined into one string, because the box's own font draws all of them.
    QList<QPair<QWidget *, QString>> out;
    for (QLabel *label : page->findChildren<QLabel *>())
        out << qMakePair(static_cast<QWidget *>(label), label->text());
    for (IconPushButton *button : page->findChildren<IconPushButton *>())
        out << qMakePair(static_cast<QWidget *>(button), button->text());
    for (QGroupBox *group : page->findChildren<QGroupBox *>())
        out << qMakePair(static_cast<QWidget *>(group), group->title());
    for (QComboBox *box : page->findChildren<QComboBox *>())
        out << qMakePair(static_cast<QWidget *>(box), entries(box).join(QString()));
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        out << qMakePair(static_cast<QWidget *>(edit), edit->text());
    return out;
}

// Whether a text holds a Chinese word.
bool hasWord(const QString &text)
{
    // Any code unit from U+4E00 upward counts. For example, 40℃ has no word because ℃ is U+2103,
    // while 预热设置 has one.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
}

// Every text with a word went through the translator; none of the others
// did.
void verifyTranslation(const QStringList &translated, const QStringList &untouched = {})
{
    for (const QString &text : translated) {
        // Only texts holding a word must start with the translator's T: prefix. Pure numbers such
        // as 1.9us are exempt.
        if (hasWord(text))
            QVERIFY2(text.startsWith(QStringLiteral("T:")), qPrintable(text));
    }
    // The untouched texts must not contain the prefix anywhere, which shows the translator never
    // reached them.
    for (const QString &text : untouched)
        QVERIFY2(!text.contains(QStringLiteral("T:")), qPrintable(text));
}

// Each widget inside area (in its parent's coordinates), none over another.
void verifyApart(const QList<QWidget *> &widgets, const QRect &area)
{
    // Pairwise check, each widget against every later one. A failure names the widget, or the two
    // overlapping widgets joined by a slash.
    for (int i = 0; i < widgets.size(); ++i) {
        QVERIFY2(area.contains(widgets.at(i)->geometry()), qPrintable(widgets.at(i)->objectName()));
        for (int j = i + 1; j < widgets.size(); ++j)
            QVERIFY2(!widgets.at(i)->geometry().intersects(widgets.at(j)->geometry()),
                     qPrintable(widgets.at(i)->objectName() + QLatin1Char('/') + widgets.at(j)->objectName()));
    }
}

QStringList headerTexts(const QTableWidget *table)
{
    QStringList texts;
    // Every column is read, so each column must have a header item.
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

// Characters of the text that the widget's font lacks.
QString missingGlyphs(QWidget *widget, const QString &text)
{
    const QFontMetrics metrics(widget->font());
    QString missing;
    for (const uint c : text.toUcs4()) {
        // ASCII characters are skipped and only the rest are looked up in the font. toUcs4 joins
        // surrogate pairs, so a character outside the BMP is checked as one code point.
        if (c > 0x7f && !metrics.inFontUcs4(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}

// Every character the page's widgets show is in the widget's font.
void verifyGlyphs(QWidget *page)
{
    // Uses textsByWidget, so only labels, buttons, group titles, combo entries and line edits are
    // checked.
    for (const auto &[widget, text] : textsByWidget(page))
        QVERIFY2(missingGlyphs(widget, text).isEmpty(), qPrintable(text));
}

} // namespace

class TestPrintParamLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void translated_data();
    void translated();
    void otherContextsLeaveThePageAlone();
    void speedPage();
    void speedPageWhileTyping();
    void inkBoxPage();
    void joinPage();
    void flipPages();
    void translatedHub();
    void translatedPrintMode();
    void translatedPicker();
    void translatedSerialNumber();
    void hubOneHead();
    void hubTwoHeads();
    void printModePage();
    void pickerPage();
    void serialNumberPage();
};

void TestPrintParamLook::initTestCase()
{
    // Every layout and glyph check below depends on the program's font being in place, so the
    // whole case stops if it cannot be set.
    QVERIFY(useProgramFont());
}

void TestPrintParamLook::translated_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("boxEntries");

    // Entries mix untranslated and translated parts. 300dpi is not a word and stays as it is, and
    // only the bracketed part goes through the translator, so the T: prefix can sit in the middle.
    QTest::newRow("speed and resolution")
        << QByteArray("PrintParamDWWidget") << maker<PrintParamDWWidget>() << "diameter_Label" << "靠轮直径(mm)"
        << "yDpi_ComboBox"
        << QStringList {"300dpiT:(高速)", "300dpiT:(加黑)", "300dpiT:(标准)", "150dpiT:(标准)", "150dpiT:(高速)",
                        "100dpiT:(标准)", "100dpiT:(高速)", "150*300dpi", "100*300dpi"};
    // The temperature entries are numbers with a unit and stay untranslated; only the first entry
    // is a word.
    QTest::newRow("ink cartridge") << QByteArray("PrintParamISWidget") << maker<PrintParamISWidget>()
                                   << "temp_Label" << "预热设置" << "temp_ComboBox"
                                   << QStringList {"T:关", "40℃", "45℃", "50℃", "55℃", "60℃", "65℃", "70℃", "75℃", "80℃"};
    QTest::newRow("flip") << QByteArray("PrintParamSeWidget") << maker<PrintParamSeWidget>() << "head2FlipV_Label"
                          << "喷头2上下颠倒设置" << "head1FlipH_ComboBox" << QStringList {"T:关", "T:开"};
    QTest::newRow("dynamic flip") << QByteArray("PrintParamDSWidget") << maker<PrintParamDSWidget>()
                                  << "dFlipV_Label" << "上下颠倒动态控制" << "dFlipH_ComboBox"
                                  << QStringList {"T:关", "T:信息控制", "T:产品控制", "T:外部控制"};
    QTest::newRow("head join") << QByteArray("PrintParamSJWidget") << maker<PrintParamSJWidget>() << "head_Label"
                               << "喷头设置" << "head_ComboBox"
                               << QStringList {"T:单喷头", "T:双喷头(独立)", "T:双喷头(拼接)"};
}

void TestPrintParamLook::translated()
{
    QFETCH(QByteArray, context);
    QFETCH(PageMaker, make);
    QFETCH(QString, labelName);
    QFETCH(QString, labelText);
    QFETCH(QString, boxName);
    QFETCH(QStringList, boxEntries);

    HubFixture f;
    // The translator is installed only while the page is built and is removed before any check, so
    // only texts set during construction are expected with the prefix.
    ContextTranslator translator(context);
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    MWidget *page = make(&parent);
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(page->findChild<QLabel *>(labelName)->text(), QStringLiteral("T:") + labelText);
    QCOMPARE(page->findChild<IconPushButton *>(QStringLiteral("return_Button"))->text(), QStringLiteral("T:返回"));
    QCOMPARE(page->findChild<IconPushButton *>(QStringLiteral("enter_Button"))->text(), QStringLiteral("T:确定"));
    QCOMPARE(entries(page->findChild<QComboBox *>(boxName)), boxEntries);

    // Every word went through the page's context: nothing Chinese is left
    // outside a translation.
    for (const QString &text : shownTexts(page)) {
        // contains, not startsWith, because combo entries like 300dpiT:(高速) join an untranslated
        // part to a translated one.
        const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
        if (hasWord)
            QVERIFY2(text.contains(QStringLiteral("T:")), qPrintable(text));
    }
    // Numbers and units are not words.
    for (QAbstractSpinBox *spin : page->findChildren<QAbstractSpinBox *>()) {
        // A spin box that is not a QSpinBox is read as a QDoubleSpinBox for its suffix.
        const QString suffix = qobject_cast<QSpinBox *>(spin) ? qobject_cast<QSpinBox *>(spin)->suffix()
                                                               : qobject_cast<QDoubleSpinBox *>(spin)->suffix();
        QVERIFY2(!suffix.startsWith(QStringLiteral("T:")), qPrintable(suffix));
    }
}

void TestPrintParamLook::otherContextsLeaveThePageAlone()
{
    // The hub's context and a page's other than the one built: no page but the one built reads
    // either.
    HubFixture f;
    // The hub's context, and a page's other than the one built.
    ContextTranslator hubTranslator("PrintParamWidget");
    // PrintParamISWidget is left out of the pages built, because its own context is the one
    // installed here.
    ContextTranslator otherPage("PrintParamISWidget");
    QCoreApplication::installTranslator(&hubTranslator);
    QCoreApplication::installTranslator(&otherPage);
    QWidget parent;
    QList<MWidget *> pages {new PrintParamDWWidget(&parent), new PrintParamSeWidget(&parent),
                            new PrintParamDSWidget(&parent), new PrintParamSJWidget(&parent)};
    // setHub runs while both translators are still installed, so texts the pages set when they get
    // a hub are also checked.
    for (MWidget *page : pages)
        page->setHub(f.hub);
    QCoreApplication::removeTranslator(&otherPage);
    QCoreApplication::removeTranslator(&hubTranslator);
    for (MWidget *page : pages) {
        for (const QString &text : shownTexts(page))
            QVERIFY2(!text.contains(QStringLiteral("T:")), qPrintable(text));
    }
}

void TestPrintParamLook::speedPage()
{
    PageFixture<PrintParamDWWidget> p;
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    // The grabbed image is both saved and checked for its size and a few pixel colours at fixed
    // points.
    const QImage shot = p.page->grab().toImage();
    QVERIFY(saveScreenshot(shot, QStringLiteral("printparam-317-speed-resolution")));
    QCOMPARE(shot.size(), QSize(800, 422));
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));
    QCOMPARE(shot.pixelColor(12, 2), QColor(240, 240, 240));
    QCOMPARE(shot.pixelColor(788, 359), QColor(240, 240, 240));
    QCOMPARE(shot.pixelColor(400, 361), QColor(204, 204, 204));

    // The eleven captions and their controls on the panel, none under another.
    const char *captions[] = {"inside_Label", "fdr_Label", "fre_Label", "resolution_Label", "yDpi_Label",
                              "pulseEachRound_Label", "diameter_Label", "validLenWidth_Label", "lenLevel_Label",
                              "curLenLevel_Label", "curSpeed_Label"};
    // The list of controls starts with the eleven captions.
    QList<QWidget *> controls;
    for (const char *name : captions)
        controls << p.child<QLabel>(QLatin1String(name));
    // Only combo boxes, entries and spin boxes whose parent is the page itself are added, which
    // keeps out widgets nested inside another control.
    for (QWidget *w : p.page->findChildren<QWidget *>()) {
        if ((qobject_cast<QComboBox *>(w) || qobject_cast<VirLineEdit *>(w) || qobject_cast<MSpinBox *>(w))
            && w->parentWidget() == p.page)
            controls << w;
    }
    IconPushButton *refresh = p.child<IconPushButton>(QStringLiteral("update_Button"));
    controls << refresh;
    // Eleven captions plus twelve controls, the refresh button being the last of the twelve.
    QCOMPARE(controls.size(), 11 + 12);
    const QRect panel(10, 0, 780, 360);
    QLabel *maxSpeed = p.child<QLabel>(QStringLiteral("maxSpeed_Label"));
    // The maximum-speed label may sit under another widget, so its position is mapped into page
    // coordinates before it is compared with the direct children.
    const QRect maxSpeedArea(maxSpeed->mapTo(p.page, QPoint()), maxSpeed->size());
    // A caption fills its grid cell; its text is one line, centred in it.
    // A caption fills its grid cell; what it draws is its text, one line
    // at its left edge, centred in its height.
    auto textArea = [](QLabel *label, const QPoint &topLeft) {
        const QFontMetrics metrics = label->fontMetrics();
        // For example, a label 30 pixels high with a 20-pixel font line gets its text rectangle 5
        // pixels below its top, as wide as the text's advance.
        return QRect(topLeft.x(), topLeft.y() + (label->height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(label->text()), metrics.height());
    };
    auto drawn = [&textArea](QWidget *w) {
        auto *label = qobject_cast<QLabel *>(w);
        // Labels count only where their text is drawn, since they fill their cells; other controls
        // count by their whole geometry.
        return label ? textArea(label, label->pos()) : w->geometry();
    };
    const QRect maxSpeedText = textArea(maxSpeed, maxSpeedArea.topLeft());
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(panel.contains(controls.at(i)->geometry()), qPrintable(controls.at(i)->objectName()));
        // Each control must stay clear of the maximum-speed text itself, not of that label's whole
        // cell.
        QVERIFY2(!drawn(controls.at(i)).intersects(maxSpeedText), qPrintable(controls.at(i)->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls.at(i)->geometry().intersects(controls.at(j)->geometry()),
                     qPrintable(controls.at(i)->objectName() + QLatin1Char('/') + controls.at(j)->objectName()));
    }
    QCOMPARE(refresh->size(), QSize(96, 41));
    QCOMPARE(maxSpeed->text(), QStringLiteral("最大打印速度：60.96 M/min"));
    QCOMPARE(maxSpeedArea.topLeft(), QPoint(20, 328));
    // Return and enter sit side by side at y 364, each 114 wide: 53 plus 114 gives enter's x of
    // 167.
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(167, 364, 114, 54));

    // Same glyph check as verifyGlyphs, done in place.
    for (const auto &[widget, text] : textsByWidget(p.page))
        QVERIFY2(missingGlyphs(widget, text).isEmpty(), qPrintable(text));
}

// The speed page as the operator sees it while typing a resolution and once
// the entry is finished: the box shows the digits as typed, whole between its
// buttons, then the number on its step with the maximum speed that gives.
void TestPrintParamLook::speedPageWhileTyping()
{
    PageFixture<PrintParamDWWidget> p;
    p.page->setParam();
    // The window is made active so key clicks reach the spin box.
    QApplication::setActiveWindow(&p.parent);
    QVERIFY(QTest::qWaitForWindowActive(&p.parent, kPatienceMs));
    auto *spin = p.child<MSpinBox>(QStringLiteral("resolution_SpinBox"));
    auto *edit = spin->findChild<QLineEdit *>();
    QLabel *maxSpeed = p.child<QLabel>(QStringLiteral("maxSpeed_Label"));
    // The whole text within the entry's room (its contents less the line
    // edit's margin of 2 pixels a side).
    const auto wholeInTheBox = [edit] {
        return edit->fontMetrics().horizontalAdvance(edit->text()) + 4 <= edit->contentsRect().width();
    };

    spin->setFocus();
    // Typing starts over a selected text, so the keys replace the current value instead of adding
    // to it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("2395"));
    // The suffix dpi is shown after the typed digits while the entry is still open.
    QCOMPARE(edit->text(), QStringLiteral("2395dpi"));
    QVERIFY(wholeInTheBox());
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-317-speed-typing")));

    QTest::keyClick(spin, Qt::Key_Return);
    // Return finishes the entry: 2395 becomes 2400, and the maximum-speed label follows the new
    // resolution.
    QCOMPARE(edit->text(), QStringLiteral("2400dpi"));
    QVERIFY(wholeInTheBox());
    QCOMPARE(maxSpeed->text(), QStringLiteral("最大打印速度：7.62 M/min"));
    // The speed is the operator's until "确定" checks it against the
    // resolution ended with: a resolution on the way lowers nothing.
    QCOMPARE(p.child<VirLineEdit>(QStringLiteral("inside_LineEdit"))->text(), QStringLiteral("60.96"));
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-317-speed-typed")));
    verifyGlyphs(p.page);
}

void TestPrintParamLook::inkBoxPage()
{
    PageFixture<PrintParamISWidget> p;
    p.page->loadInkBox(0);
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    auto *group = p.child<QGroupBox>(QStringLiteral("inkBox_GroupBox"));
    // The group's rectangle is mapped into page coordinates before being tested against the panel.
    const QRect groupArea(group->mapTo(p.page, QPoint()), group->size());
    QVERIFY(QRect(10, 0, 780, 360).contains(groupArea));
    QCOMPARE(group->title(), QStringLiteral("喷头参数设置1"));
    const char *buttons[] = {"return_Button", "enter_Button", "probeInkV_Button", "cleanNozzle_Button"};
    // The four buttons lie in one row at y 364, 114 pixels apart: i 3 puts the cleaning button at
    // x 395.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.child<IconPushButton>(QLatin1String(buttons[i]))->pos(), QPoint(53 + 114 * i, 364));
    // The group's controls inside it, none under another.
    QList<QWidget *> inside;
    // Only the group's direct children are counted, twenty of them.
    for (QWidget *w : group->findChildren<QWidget *>()) {
        if (w->parentWidget() == group)
            inside << w;
    }
    QCOMPARE(inside.size(), 20);
    for (int i = 0; i < inside.size(); ++i) {
        QVERIFY2(group->rect().contains(inside.at(i)->geometry()), qPrintable(inside.at(i)->objectName()));
        for (int j = i + 1; j < inside.size(); ++j)
            QVERIFY(!inside.at(i)->geometry().intersects(inside.at(j)->geometry()));
    }
    for (const auto &[widget, text] : textsByWidget(p.page))
        QVERIFY2(missingGlyphs(widget, text).isEmpty(), qPrintable(text));
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-310-ink-cartridge")));
}

void TestPrintParamLook::joinPage()
{
    PageFixture<PrintParamSJWidget> p;
    // A model with two heads and a PrintMap reply of joinMode 0 and overlap 3 set what the page
    // shows before setParam reads it.
    p.setModel(2);
    p.reply(QStringLiteral("PrintMap"), {{"joinMode", 0}, {"overlap", 3}});
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    auto *headTwo = p.child<QGroupBox>(QStringLiteral("head2_GroupBox"));
    // The darkest pixel of each caption is expected to be light grey, so nothing in these captions
    // is drawn darker than 210.
    QCOMPARE(darkestPixel(headTwo->findChild<QLabel *>(QStringLiteral("delay_Label"))), QColor(210, 210, 210));
    QCOMPARE(darkestPixel(p.child<QLabel>(QStringLiteral("overlap_Label"))), QColor(210, 210, 210));
    for (QGroupBox *group : p.page->findChildren<QGroupBox *>())
        QVERIFY(QRect(10, 0, 780, 360).contains(group->geometry()));
    for (const auto &[widget, text] : textsByWidget(p.page))
        QVERIFY2(missingGlyphs(widget, text).isEmpty(), qPrintable(text));
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-312-head-join")));
}

void TestPrintParamLook::flipPages()
{
    // One hub at a time: each page in its own fixture.
    auto check = [](MWidget *page, const QString &name) {
        for (QComboBox *box : page->findChildren<QComboBox *>()) {
            if (!QRect(10, 0, 780, 360).contains(box->geometry()))
                return false;
        }
        for (const auto &[widget, text] : textsByWidget(page)) {
            if (!missingGlyphs(widget, text).isEmpty())
                return false;
        }
        // The screenshot is saved only when every box lies in the panel and every glyph is
        // present.
        return saveScreenshot(page, name);
    };
    {
        PageFixture<PrintParamSeWidget> flip;
        // The flip page is built for a two-head model.
        flip.setModel(2);
        flip.page->setParam();
        QVERIFY(QTest::qWaitForWindowExposed(&flip.parent, kPatienceMs));
        QVERIFY(check(flip.page, QStringLiteral("printparam-315-flip")));
    }
    {
        PageFixture<PrintParamDSWidget> dynamic;
        dynamic.page->setParam();
        QVERIFY(QTest::qWaitForWindowExposed(&dynamic.parent, kPatienceMs));
        QVERIFY(check(dynamic.page, QStringLiteral("printparam-316-dynamic-flip")));
    }
}

void TestPrintParamLook::translatedHub()
{
    HubFixture f;
    ContextTranslator translator("PrintParamWidget");
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    // The hub is built and given its hub object while the translator is installed.
    auto *hub = new PrintParamWidget(&parent);
    hub->setHub(f.hub);
    QCOMPARE(hub->findChild<QLabel *>(QStringLiteral("oneHeadCaption_0"))->text(), QStringLiteral("T:墨盒参数:"));
    QCOMPARE(hub->findChild<IconPushButton *>(QStringLiteral("delayWide_Button"))->text(),
             QStringLiteral("T:打印\n字宽"));
    QCOMPARE(hub->findChild<QMenu *>(QStringLiteral("inkMenu"))->actions().at(0)->text(), QStringLiteral("T:墨盒1"));
    // Numbers and units stay as they are.
    QCOMPARE(hub->findChild<QLabel *>(QStringLiteral("oneHeadValue_2"))->text(), QStringLiteral("1.9us"));
    // New ink values are fed into the hub and setParam reads them again. Temperature 45 and pv 9
    // come back as a number and unit, without the prefix.
    f.hub->fromJson({{"InkBox_0", QJsonObject {{"temp", 45}, {"pv", 9}}}});
    hub->setParam();
    QCOMPARE(hub->findChild<QLabel *>(QStringLiteral("oneHeadValue_6"))->text(), QStringLiteral("45℃"));
    QCOMPARE(hub->findChild<QLabel *>(QStringLiteral("oneHeadValue_4"))->text(), QStringLiteral("9v"));
    // The first value is a word and so is translated.
    QCOMPARE(hub->findChild<QLabel *>(QStringLiteral("oneHeadValue_0"))->text(), QStringLiteral("T:自动"));

    QSignalSpy said(hub, &PrintParamWidget::showSMS);
    // Pressing return on the flip page with nothing changed makes the hub emit showSMS exactly
    // once. The translator is still installed, so the message is expected with its prefix.
    QTest::mouseClick(hub->seW->return_Button, Qt::LeftButton);
    QCOMPARE(said.count(), 1);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("T:相关参数未发生修改"));
    QCoreApplication::removeTranslator(&translator);

    // The seven pages held by the hub, checked separately from the hub's own texts.
    const QList<QWidget *> pages {hub->iSW, hub->SJW, hub->nCW, hub->rPW, hub->seW, hub->dWW, hub->dSW};
    // The pages keep their own contexts.
    QStringList pageTexts;
    for (QWidget *page : pages)
        pageTexts << shownTexts(page);
    // The hub's texts, without those of its pages, must be translated, while the pages' texts show
    // no prefix.
    verifyTranslation(shownTexts(hub, pages), pageTexts);
}

void TestPrintParamLook::translatedPrintMode()
{
    HubFixture f;
    ContextTranslator translator("PrintParamRPWidget");
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    auto *page = new PrintParamRPWidget(&parent);
    page->setHub(f.hub);
    page->setParam();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("conInterval_Label"))->text(),
             QStringLiteral("T:连续打印间隔(mm)"));
    QCOMPARE(page->findChild<IconPushButton *>(QStringLiteral("addOrReduce_Button"))->text(),
             QStringLiteral("T:增减\n文件"));
    QCOMPARE(page->findChild<IconPushButton *>(QStringLiteral("triggerButton"))->text(), QStringLiteral("T:启动内部"));
    QCOMPARE(page->findChild<VirLineEdit *>(QStringLiteral("conInterval_LineEdit"))->text(), QStringLiteral("10"));
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("fileTableWidget"));
    // Mode 4 brings up the file table, whose four headers are then read.
    page->showModeWidgets(4);
    QCOMPARE(headerTexts(table), QStringList({"T:序号", "T:编组文件", "T:打印间隔(mm)", "T:当前文件"}));

    // Over the link: while it is down the page refuses before its own rules.
    QuietLink link(f.hub);
    QVERIFY(link.connect());
    // The hub is set to mode 3, which needs grouped files, and setParam moves that into the page
    // before the store is tried.
    f.hub->fromJson({{"PrintMode", QJsonObject {{"mode", 3}}}});
    page->setParam();
    MessageBoxAnswerer answers;
    // The answerer presses Ok, so the message box does not block the test.
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!page->setParamToMachine());
    // The translator is removed only after the store attempt, so the box's title and text are
    // expected translated.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("T:打印模式"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("T:编组模式打印至少需要2个文件"));

    auto *picker = page->findChild<SelectFilesWidget *>();
    // The picker inside the page has its own context, so its texts are expected untouched while
    // the page's texts and table headers are translated.
    verifyTranslation(shownTexts(page, {picker}) + headerTexts(table), shownTexts(picker));
}

void TestPrintParamLook::translatedPicker()
{
    TestWorkDir wd;
    ContextTranslator translator("SelectFilesWidget");
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    auto *picker = new SelectFilesWidget(&parent);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // Pressing enter on the newly built picker is expected to raise exactly one message box,
    // checked below.
    QTest::mouseClick(picker->enter_Button, Qt::LeftButton);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(headerTexts(picker->findChild<QTableWidget *>(QStringLiteral("fileTableWidget"))),
             QStringList({"T:文件列表", "T:修改时间", "T:文件大小", "T:添加到编组"}));
    QCOMPARE(picker->return_Button->text(), QStringLiteral("T:返回"));
    QCOMPARE(picker->enter_Button->text(), QStringLiteral("T:确定"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("T:打印模式"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("T:编组模式打印至少需要2个文件"));
}

void TestPrintParamLook::translatedSerialNumber()
{
    HubFixture f;
    ContextTranslator translator("PrintParamNCWidget");
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    auto *page = new PrintParamNCWidget(&parent);
    page->setHub(f.hub);
    QCoreApplication::removeTranslator(&translator);
    // setParam runs after the translator is gone, so the translated texts checked here are the
    // ones set at construction.
    page->setParam();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("show_Label"))->text(), QStringLiteral("T:主页显示"));
    QCOMPARE(page->findChild<IconPushButton *>(QStringLiteral("reSet_Button"))->text(), QStringLiteral("T:复位"));
    const QStringList counters = entries(page->findChild<QComboBox *>(QStringLiteral("serialNum_ComboBox")));
    // Only the first and last counter entries are compared.
    QCOMPARE(counters.first(), QStringLiteral("T:序列号1"));
    QCOMPARE(counters.last(), QStringLiteral("T:序列号24"));
    // The counter's values are numbers, not words.
    QCOMPARE(page->findChild<VirLineEdit *>(QStringLiteral("max_LineEdit"))->text(), QStringLiteral("99"));
    verifyTranslation(shownTexts(page));
}

void TestPrintParamLook::hubOneHead()
{
    PageFixture<PrintParamWidget> p;
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    const QRect panel(10, 0, 780, 360);
    QList<QWidget *> summary;
    // Twelve caption and value pairs, checked as 24 labels that must all be visible and apart.
    for (int i = 0; i < 12; ++i) {
        summary << p.child<QLabel>(QStringLiteral("oneHeadCaption_%1").arg(i))
                << p.child<QLabel>(QStringLiteral("oneHeadValue_%1").arg(i));
    }
    for (QWidget *label : summary)
        QVERIFY2(label->isVisible(), qPrintable(label->objectName()));
    verifyApart(summary, panel);
    QCOMPARE(darkestPixel(summary.at(0)), QColor(0, 0, 0));
    int shown = 0;
    for (IconPushButton *button : p.page->findChildren<IconPushButton *>()) {
        // Only the page's own visible buttons that carry text count, and each must sit on the
        // bottom row at y 364.
        if (button->parentWidget() == p.page && button->isVisible() && !button->text().isEmpty()) {
            QCOMPARE(button->y(), 364);
            ++shown;
        }
    }
    QCOMPARE(shown, 6);
    verifyGlyphs(p.page);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-301-one-head")));
}

void TestPrintParamLook::hubTwoHeads()
{
    PageFixture<PrintParamWidget> p;
    p.setModel(2);
    // Two heads with joinMode 0 shows one group per head, which must fit the panel and not
    // overlap.
    p.reply(QStringLiteral("PrintMap"), {{"joinMode", 0}});
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    for (const char *name : {"head1_GroupBox", "head2_GroupBox"}) {
        auto *group = p.child<QGroupBox>(QLatin1String(name));
        QVERIFY(QRect(10, 0, 780, 360).contains(QRect(group->mapTo(p.page, QPoint()), group->size())));
        // Each label is checked against its own group's rectangle, in the group's coordinates.
        for (QLabel *label : group->findChildren<QLabel *>())
            QVERIFY2(group->rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
    QVERIFY(!p.child<QGroupBox>(QStringLiteral("head1_GroupBox"))
                 ->geometry()
                 .intersects(p.child<QGroupBox>(QStringLiteral("head2_GroupBox"))->geometry()));
    verifyGlyphs(p.page);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-301-two-heads")));
}

void TestPrintParamLook::printModePage()
{
    PageFixture<PrintParamRPWidget> p;
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    auto *trigger = p.child<IconPushButton>(QStringLiteral("triggerButton"));
    QCOMPARE(trigger->size(), QSize(80, 35));
    QCOMPARE(trigger->text(), QStringLiteral("启动内部"));
    QVERIFY(hasPageFrame(p.page));
    auto *box = p.child<QGroupBox>(QStringLiteral("param_GroupBox"));
    QCOMPARE(box->size(), QSize(680, 280));
    QVERIFY(QRect(10, 0, 780, 360).contains(box->geometry()));
    QList<QWidget *> inside;
    for (QWidget *w : box->findChildren<QWidget *>()) {
        if (w->parentWidget() == box)
            inside << w;
    }
    // Eight plus nine direct children of the parameter group, checked to stay apart inside it.
    QCOMPARE(inside.size(), 8 + 9);
    verifyApart(inside, box->rect());
    verifyGlyphs(p.page);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-314-print-mode")));

    p.reply(QStringLiteral("PrintMode"), {{"mode", 3}});
    p.page->setParam();
    // In mode 3 the page shows the group table filled with three files. It takes the group box's
    // place, with fixed widths for the first three columns.
    p.page->fillGroupTable({"first.msg", "second.msg", "third.msg"});
    auto *table = p.child<QTableWidget>(QStringLiteral("fileTableWidget"));
    QCOMPARE(table->geometry(), box->geometry());
    QCOMPARE(table->columnWidth(0), 100);
    QCOMPARE(table->columnWidth(1), 300);
    QCOMPARE(table->columnWidth(2), 170);
    for (const QString &header : headerTexts(table))
        QVERIFY2(missingGlyphs(table, header).isEmpty(), qPrintable(header));
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-314-group")));
}

void TestPrintParamLook::pickerPage()
{
    TestWorkDir wd;
    // The files are created under config/mesg, relative to the working directory that TestWorkDir
    // sets up.
    QVERIFY(QDir().mkpath(QStringLiteral("config/mesg")));
    for (const char *name : {"first.msg", "second.msg", "third.msg"}) {
        QFile file(QStringLiteral("config/mesg/") + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2048, 'x'));
    }
    QWidget parent;
    parent.resize(800, 422);
    auto *picker = new SelectFilesWidget(&parent);
    // One name is passed to loadFileList, but the table is still expected to list all three files.
    picker->loadFileList({"second.msg"});
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent, kPatienceMs));
    auto *table = picker->findChild<QTableWidget *>(QStringLiteral("fileTableWidget"));
    QCOMPARE(table->rowCount(), 3);
    for (const QString &header : headerTexts(table))
        QVERIFY2(missingGlyphs(table, header).isEmpty(), qPrintable(header));
    for (IconPushButton *button : {picker->return_Button, picker->enter_Button})
        QVERIFY(missingGlyphs(button, button->text()).isEmpty());
    QVERIFY(saveScreenshot(picker, QStringLiteral("printparam-314-picker")));
}

void TestPrintParamLook::serialNumberPage()
{
    PageFixture<PrintParamNCWidget> p;
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent, kPatienceMs));
    auto *group = p.child<QGroupBox>(QStringLiteral("param_GroupBox"));
    QCOMPARE(group->size(), QSize(680, 200));
    QVERIFY(QRect(10, 0, 780, 360).contains(group->geometry()));
    const char *buttons[] = {"return_Button", "enter_Button", "reSet_Button"};
    // Three buttons in one row, 114 apart from x 53.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p.child<IconPushButton>(QLatin1String(buttons[i]))->pos(), QPoint(53 + 114 * i, 364));
    for (const char *name : {"serialNum_Label", "show_Label", "serialNum_ComboBox", "show_ComboBox"}) {
        QWidget *w = p.child<QWidget>(QLatin1String(name));
        QVERIFY2(QRect(10, 0, 780, 360).contains(w->geometry()), name);
        // The counter's captions and combo boxes lie outside the parameter group, not over it.
        QVERIFY2(!w->geometry().intersects(group->geometry()), name);
    }
    verifyGlyphs(p.page);
    QVERIFY(saveScreenshot(p.page, QStringLiteral("printparam-313-serial-number")));
}

MARKHOST_TEST_MAIN(TestPrintParamLook)
#include "tst_printparamlook.moc"
