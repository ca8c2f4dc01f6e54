// How the print pages look and read: every visible word goes through the
// translator in the page's own context (numbers, units and values do not),
// the layout of each page with the setup's CJK font, and screenshots of the
// pages for review.
#include "TestMain.h"

#include "PageFixture.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "app/IconPushButton.h"
#include "app/MDoubleSpinBox.h"
#include "app/MSpinBox.h"
#include "app/VirLineEdit.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <functional>

using PageMaker = std::function<MWidget *(QWidget *)>;
Q_DECLARE_METATYPE(PageMaker)

namespace {

template <typename Page>
PageMaker maker()
{
    return [](QWidget *parent) { return new Page(parent); };
}

// The widgets whose own font draws a text, with that text.
QList<QPair<QWidget *, QString>> textsByWidget(QWidget *page)
{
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

// Characters of the text that the widget's font lacks.
QString missingGlyphs(QWidget *widget, const QString &text)
{
    const QFontMetrics metrics(widget->font());
    QString missing;
    for (const uint c : text.toUcs4()) {
        if (c > 0x7f && !metrics.inFontUcs4(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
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
    void inkBoxPage();
    void joinPage();
    void flipPages();
};

void TestPrintParamLook::initTestCase()
{
    // The program's 18-pixel font, in the setup's CJK family.
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(18);
    QVERIFY(QFontDatabase().families().contains(font.family()));
    QApplication::setFont(font);
}

void TestPrintParamLook::translated_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("boxEntries");

    QTest::newRow("speed and resolution")
        << QByteArray("PrintParamDWWidget") << maker<PrintParamDWWidget>() << "diameter_Label" << "靠轮直径(mm)"
        << "yDpi_ComboBox"
        << QStringList {"300dpiT:(高速)", "300dpiT:(加黑)", "300dpiT:(标准)", "150dpiT:(标准)", "150dpiT:(高速)",
                        "100dpiT:(标准)", "100dpiT:(高速)", "150*300dpi", "100*300dpi"};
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
        const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
        if (hasWord)
            QVERIFY2(text.contains(QStringLiteral("T:")), qPrintable(text));
    }
    // Numbers and units are not words.
    for (QAbstractSpinBox *spin : page->findChildren<QAbstractSpinBox *>()) {
        const QString suffix = qobject_cast<QSpinBox *>(spin) ? qobject_cast<QSpinBox *>(spin)->suffix()
                                                               : qobject_cast<QDoubleSpinBox *>(spin)->suffix();
        QVERIFY2(!suffix.startsWith(QStringLiteral("T:")), qPrintable(suffix));
    }
}

void TestPrintParamLook::otherContextsLeaveThePageAlone()
{
    HubFixture f;
    // The hub's context, and a page's other than the one built.
    ContextTranslator hubTranslator("PrintParamWidget");
    ContextTranslator otherPage("PrintParamISWidget");
    QCoreApplication::installTranslator(&hubTranslator);
    QCoreApplication::installTranslator(&otherPage);
    QWidget parent;
    QList<MWidget *> pages {new PrintParamDWWidget(&parent), new PrintParamSeWidget(&parent),
                            new PrintParamDSWidget(&parent), new PrintParamSJWidget(&parent)};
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
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent));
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
    QList<QWidget *> controls;
    for (const char *name : captions)
        controls << p.child<QLabel>(QLatin1String(name));
    for (QWidget *w : p.page->findChildren<QWidget *>()) {
        if ((qobject_cast<QComboBox *>(w) || qobject_cast<VirLineEdit *>(w) || qobject_cast<MSpinBox *>(w))
            && w->parentWidget() == p.page)
            controls << w;
    }
    IconPushButton *refresh = p.child<IconPushButton>(QStringLiteral("update_Button"));
    controls << refresh;
    QCOMPARE(controls.size(), 11 + 12);
    const QRect panel(10, 0, 780, 360);
    QLabel *maxSpeed = p.child<QLabel>(QStringLiteral("maxSpeed_Label"));
    const QRect maxSpeedArea(maxSpeed->mapTo(p.page, QPoint()), maxSpeed->size());
    // A caption fills its grid cell; its text is one line, centred in it.
    // A caption fills its grid cell; what it draws is its text, one line
    // at its left edge, centred in its height.
    auto textArea = [](QLabel *label, const QPoint &topLeft) {
        const QFontMetrics metrics = label->fontMetrics();
        return QRect(topLeft.x(), topLeft.y() + (label->height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(label->text()), metrics.height());
    };
    auto drawn = [&textArea](QWidget *w) {
        auto *label = qobject_cast<QLabel *>(w);
        return label ? textArea(label, label->pos()) : w->geometry();
    };
    const QRect maxSpeedText = textArea(maxSpeed, maxSpeedArea.topLeft());
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(panel.contains(controls.at(i)->geometry()), qPrintable(controls.at(i)->objectName()));
        QVERIFY2(!drawn(controls.at(i)).intersects(maxSpeedText), qPrintable(controls.at(i)->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls.at(i)->geometry().intersects(controls.at(j)->geometry()),
                     qPrintable(controls.at(i)->objectName() + QLatin1Char('/') + controls.at(j)->objectName()));
    }
    QCOMPARE(refresh->size(), QSize(96, 41));
    QCOMPARE(maxSpeed->text(), QStringLiteral("最大打印速度：60.96 M/min"));
    QCOMPARE(maxSpeedArea.topLeft(), QPoint(20, 328));
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(167, 364, 114, 54));

    for (const auto &[widget, text] : textsByWidget(p.page))
        QVERIFY2(missingGlyphs(widget, text).isEmpty(), qPrintable(text));
}

void TestPrintParamLook::inkBoxPage()
{
    PageFixture<PrintParamISWidget> p;
    p.page->loadInkBox(0);
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent));
    auto *group = p.child<QGroupBox>(QStringLiteral("inkBox_GroupBox"));
    const QRect groupArea(group->mapTo(p.page, QPoint()), group->size());
    QVERIFY(QRect(10, 0, 780, 360).contains(groupArea));
    QCOMPARE(group->title(), QStringLiteral("喷头参数设置1"));
    const char *buttons[] = {"return_Button", "enter_Button", "probeInkV_Button", "cleanNozzle_Button"};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(p.child<IconPushButton>(QLatin1String(buttons[i]))->pos(), QPoint(53 + 114 * i, 364));
    // The group's controls inside it, none under another.
    QList<QWidget *> inside;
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
    p.setModel(2);
    p.reply(QStringLiteral("PrintMap"), {{"joinMode", 0}, {"overlap", 3}});
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(&p.parent));
    auto *headTwo = p.child<QGroupBox>(QStringLiteral("head2_GroupBox"));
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
        return saveScreenshot(page, name);
    };
    {
        PageFixture<PrintParamSeWidget> flip;
        flip.setModel(2);
        flip.page->setParam();
        QVERIFY(QTest::qWaitForWindowExposed(&flip.parent));
        QVERIFY(check(flip.page, QStringLiteral("printparam-315-flip")));
    }
    {
        PageFixture<PrintParamDSWidget> dynamic;
        dynamic.page->setParam();
        QVERIFY(QTest::qWaitForWindowExposed(&dynamic.parent));
        QVERIFY(check(dynamic.page, QStringLiteral("printparam-316-dynamic-flip")));
    }
}

MARKHOST_TEST_MAIN(TestPrintParamLook)
#include "tst_printparamlook.moc"
