// The text, date/time, serial-number and random-number panels in the main
// window, as the user reaches them by inserting an element: what each page
// shows and where (screenshots for review), that the program's font draws
// every Chinese text of them, and that each panel's copy button copies the
// element it holds.
#include "TestMain.h"

#include "EditorWindow.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "UserInput.h"

#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetNumWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The window on the editor, with lookups on a panel.
struct Window : EditorWindow
{
    // A visible label of the panel with that text, or null.
    static QLabel *label(QWidget *panel, const QString &text)
    {
        // Searches all descendants of the panel and returns the first label whose text matches and
        // which is visible, so a label of the same text on a hidden sub-page is skipped; for
        // example, "序号编号" exists on both serial-number pages.
        for (QLabel *l : panel->findChildren<QLabel *>()) {
            if (l->text() == text && l->isVisible())
                return l;
        }
        return nullptr;
    }
    // Unlike label(), ignores visibility and returns the first button with that text, shown or
    // hidden, so callers can assert a button is hidden; null when no button has that text.
    static IconPushButton *button(QWidget *panel, const QString &text)
    {
        for (IconPushButton *b : panel->findChildren<IconPushButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }
};

// Characters of the widgets' texts, shown ones only, that their own font
// lacks; each entry "objectName: characters".
QStringList missingGlyphs(QWidget *panel)
{
    // Pairs each widget with the text to check: a label's or button's text, every item of a combo
    // box (not just the current one), and a line edit's text joined with its placeholder.
    QList<QPair<QWidget *, QString>> texts;
    for (QLabel *l : panel->findChildren<QLabel *>())
        texts << qMakePair(static_cast<QWidget *>(l), l->text());
    for (IconPushButton *b : panel->findChildren<IconPushButton *>())
        texts << qMakePair(static_cast<QWidget *>(b), b->text());
    for (QComboBox *box : panel->findChildren<QComboBox *>()) {
        for (int i = 0; i < box->count(); ++i)
            texts << qMakePair(static_cast<QWidget *>(box), box->itemText(i));
    }
    for (QLineEdit *e : panel->findChildren<QLineEdit *>())
        texts << qMakePair(static_cast<QWidget *>(e), e->text() + e->placeholderText());
    QStringList out;
    for (const auto &t : texts) {
        // Metrics are taken from each widget's own font, so a widget with a font of its own is
        // checked against that font rather than the panel's.
        const QFontMetrics metrics(t.first->font());
        QString missing;
        // toUcs4 yields whole code points, so a character outside the basic plane is checked as
        // one character. ASCII and the ideographic space U+3000 are not checked; in "X轴位置" only
        // the three Chinese characters are looked up.
        for (const uint c : t.second.toUcs4()) {
            if (c > 0x7f && c != 0x3000 && !metrics.inFontUcs4(c))
                missing += QString::fromUcs4(&c, 1);
        }
        if (!missing.isEmpty())
            out << t.first->objectName() + QStringLiteral(": ") + missing;
    }
    return out;
}

// Each visible button of the row by text, at its place on the panel.
void checkRow(QWidget *panel, const QList<QPair<QString, int>> &row)
{
    // For each pair of text and x, takes the last visible button with that text, since the search
    // does not stop at a match, and requires it at y 177 and 114 by 54. The x values 53, 167, 281
    // and 395 step by the width 114, so those buttons touch.
    for (const auto &b : row) {
        IconPushButton *button = nullptr;
        for (IconPushButton *candidate : panel->findChildren<IconPushButton *>()) {
            if (candidate->text() == b.first && candidate->isVisible())
                button = candidate;
        }
        // A failing QVERIFY2 or QCOMPARE returns from checkRow only; the calling case goes on to
        // its next line, and the failure is still recorded.
        QVERIFY2(button, qPrintable(b.first));
        QCOMPARE(button->geometry(), QRect(b.second, 177, 114, 54));
    }
}

} // namespace

class TestTextPanelScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textPage();
    void timePage();
    void numPage();
    void randomPage();
    void counterRefusedWithoutTheLink();
    void randomRefusesNoNumber();
    void copy_data();
    void copy();
};

void TestTextPanelScreens::initTestCase()
{
    // Runs once before every case, so the glyph checks and screenshots all use the program's font;
    // if it fails, QtTest skips the remaining cases.
    QVERIFY(useProgramFont());
}

void TestTextPanelScreens::textPage()
{
    Window f;
    // Inserting by the editor's slot name returns the new element, or null, and opens its panel;
    // page code "111" is the one this case expects for text.
    ParentEditModule *element = f.insert("edit_insertTxet_Clicked");
    QVERIFY(element);
    SetTextWidget *panel = f.editor()->textWidget;
    QCOMPARE(f.pageCode(), QStringLiteral("111"));
    QVERIFY(panel->isVisible());
    auto *content = panel->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
    QTest::keyClicks(content, QStringLiteral("ABC "));
    // Keys that carry the Chinese characters as their text, as an input method gives them.
    for (const QChar c : QStringLiteral("中文")) {
        // Key code 0 with the character as text is how an input method delivers a committed
        // character; keyClicks above covers the ASCII part.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(content, &key);
    }
    QCOMPARE(qobject_cast<ComTextModule *>(element->module())->text(), QStringLiteral("ABC 中文"));

    QVERIFY(Window::label(panel, QStringLiteral("文本内容:")));
    QCOMPARE(content->text(), QStringLiteral("ABC 中文"));
    QCOMPARE(content->size(), QSize(604, 30));
    QVERIFY(content->isVisible());
    for (const char *text : {"常用文本", "设置方向", "X轴位置", "Y轴位置", "字体大小", "选择字体", "调整间距"})
        QVERIFY2(Window::label(panel, QString::fromUtf8(text)), text);
    QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("direction_ComboBox"))->currentText(), QStringLiteral("0"));
    checkRow(panel, {{"返回", 53}, {"确定", 167}, {"删除", 281}, {"复制", 633}});
    // The button is present on the panel but hidden on this page, which is why button() does not
    // filter by visibility.
    QVERIFY(!Window::button(panel, QStringLiteral("其他\n属性"))->isVisible());
    // Framed in red on the sheet.
    QCOMPARE(element->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(missingGlyphs(panel), QStringList());
    f.shoot(QStringLiteral("textpanel-111-text"));
}

void TestTextPanelScreens::timePage()
{
    Window f;
    ParentEditModule *element = f.insert("edit_insertTime_Clicked");
    QVERIFY(element);
    SetTimeWidget *panel = f.editor()->timeWidget;
    QCOMPARE(f.pageCode(), QStringLiteral("112"));
    QVERIFY(panel->isVisible());
    for (const char *text : {"进制选择", "日期格式", "时钟偏移", "天", "小时", "设置方向", "字体大小"})
        QVERIFY2(Window::label(panel, QString::fromUtf8(text)), text);
    QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("base_ComboBox"))->currentText(), QStringLiteral("DEC"));
    // The format combo must start on the list text of the element's time module.
    QCOMPARE(panel->findChild<QComboBox *>(QStringLiteral("format_ComboBox"))->currentText(),
             qobject_cast<ComTimeModule *>(element->module())->listText());
    checkRow(panel, {{"返回", 53}, {"确定", 167}, {"删除", 281}, {"复制", 633}});
    QCOMPARE(missingGlyphs(panel), QStringList());
    f.shoot(QStringLiteral("textpanel-112-time"));
}

void TestTextPanelScreens::numPage()
{
    Window f;
    QVERIFY(f.insert("edit_insertNum_Clicked"));
    SetNumWidget *panel = f.editor()->numWidget;
    QCOMPARE(f.pageCode(), QStringLiteral("113"));
    for (const char *text : {"序号编号", "前位补0", "进制选择", "设置方向", "X轴位置", "字体大小", "调整间距"})
        QVERIFY2(Window::label(panel, QString::fromUtf8(text)), text);
    checkRow(panel, {{"返回", 53}, {"确定", 167}, {"删除", 281}, {"序号\n控制", 395}, {"复制", 633}});
    QCOMPARE(missingGlyphs(panel), QStringList());
    f.shoot(QStringLiteral("textpanel-113-num"));

    // Switches the panel to its counter sub-page; the checks after it prove the main page's
    // labels, buttons and base combo are hidden.
    Window::button(panel, QStringLiteral("序号\n控制"))->click();
    for (const char *text : {"序号编号", "限定值1", "设置步长", "当前值", "限定值2", "重复次数", "当前重复"})
        QVERIFY2(Window::label(panel, QString::fromUtf8(text)), text);
    for (const char *text : {"前位补0", "进制选择", "设置方向", "X轴位置", "字体大小", "调整间距"})
        QVERIFY2(!Window::label(panel, QString::fromUtf8(text)), text);
    // The counter page has only three buttons, at the same x positions as the first three of the
    // main row.
    checkRow(panel, {{"返回", 53}, {"更新", 167}, {"复位", 281}});
    for (const char *text : {"确定", "删除", "复制", "序号\n控制"})
        QVERIFY2(!Window::button(panel, QString::fromUtf8(text))->isVisible(), text);
    QVERIFY(!panel->findChild<QComboBox *>(QStringLiteral("base_ComboBox"))->isVisible());
    QCOMPARE(missingGlyphs(panel), QStringList());
    f.shoot(QStringLiteral("textpanel-113-counter"));
}

void TestTextPanelScreens::randomPage()
{
    Window f;
    QVERIFY(f.insert("edit_insertRandom_Clicked"));
    SetRandomWidget *panel = f.editor()->randomWidget;
    QCOMPARE(f.pageCode(), QStringLiteral("131"));
    for (const char *text : {"最小值", "最大值", "前位补0", "进制选择", "设置方向", "字体大小"})
        QVERIFY2(Window::label(panel, QString::fromUtf8(text)), text);
    checkRow(panel, {{"返回", 53}, {"确定", 167}, {"删除", 281}, {"复制", 633}});
    QCOMPARE(missingGlyphs(panel), QStringList());
    f.shoot(QStringLiteral("textpanel-131-random"));
}

// The operator changes the counter while no printer is connected: the box
// says so over the panel, and the entries show the counter as it is.
void TestTextPanelScreens::counterRefusedWithoutTheLink()
{
    Window f;
    QVERIFY(f.insert("edit_insertNum_Clicked"));
    SetNumWidget *panel = f.editor()->numWidget;
    // Opens the counter sub-page, where the current value entry and the "更新" button are found.
    Window::button(panel, QStringLiteral("序号\n控制"))->click();
    auto *value = panel->findChild<VirLineEdit *>(QStringLiteral("curNum_LineEdit"));
    const QString inForce = value->text();
    value->setText(QStringLiteral("42"));
    MessageBoxAnswerer answers;
    // Armed before the click, because the box comes up and must be answered while the click is
    // still being handled; the shot is taken with the box over the window.
    answers.shootAndPress(f.window.get(), QStringLiteral("textpanel-113-counter-no-link"), QDialogButtonBox::Ok);
    Window::button(panel, QStringLiteral("更新"))->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    // The entry is back at the value it showed before "42" was typed, since the update was
    // refused.
    QCOMPARE(value->text(), inForce);
}

// A maximum beyond an int, confirmed: the box names the entry and its limit.
// A maximum that is no number is refused by name. (One beyond an int is
// held at the int's end: tst_editortypednumbers.)
void TestTextPanelScreens::randomRefusesNoNumber()
{
    Window f;
    QVERIFY(f.insert("edit_insertRandom_Clicked"));
    SetRandomWidget *panel = f.editor()->randomWidget;
    auto *max = panel->findChild<VirLineEdit *>(QStringLiteral("max_LineEdit"));
    const QString inForce = max->text();
    // Typing alone raises no box; the answerer is armed only after it and before the deselection
    // below.
    UserInput::type(max, QStringLiteral("99x"));
    MessageBoxAnswerer answers;
    answers.shootAndPress(f.window.get(), QStringLiteral("textpanel-131-random-no-number"), QDialogButtonBox::Ok);
    // Leaving the entry is what checks "99x" and raises the box, after which the entry holds its
    // earlier value again.
    max->setSelected(false);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("最大值必须是整数"));
    QCOMPARE(max->text(), inForce);
}

void TestTextPanelScreens::copy_data()
{
    QTest::addColumn<QByteArray>("insert");
    QTest::addColumn<int>("mtype");
    // The second column is the module's mtype: 0 text, 1 serial number, 2 date/time, 4 random. It
    // also indexes the panel list in copy().
    QTest::newRow("text") << QByteArray("edit_insertTxet_Clicked") << 0;
    QTest::newRow("date/time") << QByteArray("edit_insertTime_Clicked") << 2;
    QTest::newRow("serial number") << QByteArray("edit_insertNum_Clicked") << 1;
    QTest::newRow("random number") << QByteArray("edit_insertRandom_Clicked") << 4;
}

void TestTextPanelScreens::copy()
{
    QFETCH(QByteArray, insert);
    QFETCH(int, mtype);
    Window f;
    ParentEditModule *original = f.insert(insert.constData());
    QVERIFY(original);
    EditWidget *editor = f.editor();
    // Ordered by mtype, so index 3 has no panel here and the data rows never use it.
    const QList<SetParentWidget *> panels {editor->textWidget, editor->numWidget, editor->timeWidget, nullptr,
                                           editor->randomWidget};
    SetParentWidget *panel = panels.at(mtype);
    QCOMPARE(panel->editModule(), original);
    // Moving the original first makes the copy's position traceable: with x 40 and a width of 60
    // the copy must land at 70.
    original->module()->setX(40);
    panel->copyButton()->click();
    // The copy is appended after the original, so it is the second module of the message.
    QCOMPARE(f.mesg()->modules().size(), 2);
    ParentEditModule *copy = f.mesg()->modules().at(1);
    QCOMPARE(copy->module()->mtype(), mtype);
    QCOMPARE(copy->module()->x(), 40 + original->module()->width() / 2);
    // The panel now holds the copy.
    QCOMPARE(panel->editModule(), copy);
}

MARKHOST_TEST_MAIN(TestTextPanelScreens)
#include "tst_textpanelscreens.moc"
