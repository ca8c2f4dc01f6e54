// The message editor's screens in the main window as the user sees them
// (saved as pictures for review): the sheet with its rulers, the editor
// page with its information panel and each toolbar group, and the save page;
// every Chinese text on them drawn by a font that has its characters.
#include "TestMain.h"

#include "Screenshots.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/VirLineEdit.h"
#include "editor/EditWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SheetWindowWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The texts on show below root, with the widget whose font draws each.
QList<QPair<QWidget *, QString>> shownTexts(QWidget *root)
{
    QList<QPair<QWidget *, QString>> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Only visible widgets count, so the hidden toolbar group and pages not on show add
        // nothing; isVisible is also false for a widget whose ancestor is hidden.
        if (!w->isVisible())
            continue;
        // The casts are tried in this order and the first match wins; widgets of any other kind
        // add no text.
        if (auto *label = qobject_cast<QLabel *>(w))
            out << qMakePair(w, label->text());
        else if (auto *button = qobject_cast<IconPushButton *>(w))
            out << qMakePair(w, button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            out << qMakePair(w, box->title());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            out << qMakePair(w, edit->text());
    }
    return out;
}

// Every text on show below root that holds a character its widget's font lacks.
QStringList missingGlyphs(QWidget *root)
{
    QStringList missing;
    for (const auto &shown : shownTexts(root)) {
        // Each text is measured with its own widget's font, so a font set on one widget is the one
        // checked for that text.
        const QFontMetrics metrics(shown.first->font());
        // toUcs4 yields whole code points, so a character outside the basic plane is checked once
        // and not as two surrogates.
        for (const uint c : shown.second.toUcs4()) {
            // ASCII is skipped and only the other characters are looked up; for "0列" the '0' is
            // passed over and only '列' is checked.
            if (c > 0x7f && !metrics.inFontUcs4(c)) {
                // The object name goes with the text so a failure shows which widget it was, and
                // the break reports each text once however many of its characters are missing.
                missing << shown.first->objectName() + ": " + shown.second;
                break;
            }
        }
    }
    return missing;
}

QString labelText(QWidget *root, const char *name)
{
    // findChild searches all descendants by object name and takes the first match.
    return root->findChild<QLabel *>(QLatin1String(name))->text();
}

struct Screen : WindowFixture
{
    Screen()
        : WindowFixture([](const TestWorkDir &wd) {
            // Three message files before the window is made: the save page then proposes
            // "new3.msg", as savePage checks.
            for (const char *name : {"a.msg", "b.msg", "c.msg"})
                QVERIFY(wd.writeFile(QStringLiteral("config/mesg/") + name, "{}"));
        })
    {
        window->findChild<HomeMesgWidget *>()->setLocked(false);
        window->show();
    }
    // The scroll area shows the scroll bars it needs from the event loop.
    bool scrollBarsShown() const
    {
        // The area shows its scroll bars only once the event loop has laid it out, so the tests
        // wait on this before taking a picture.
        const QScrollArea *area = window->findChild<SheetWindowWidget *>()->scrollArea();
        return area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible();
    }
    EditWidget *editor() const { return window->findChild<EditWidget *>(); }
    // The page code, such as "101", is read from the window's label named interface_Label.
    QString pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text(); }
    // The top-left corner of a widget in the window.
    QPoint at(const QWidget *w) const { return w->mapTo(window.get(), QPoint(0, 0)); }
};

} // namespace

class TestEditorScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void editorGroup1();
    void editorGroup2();
    void savePage();
};

void TestEditorScreens::initTestCase()
{
    // The program's font must be in use before any test, or missingGlyphs would check some other
    // font.
    QVERIFY(useProgramFont());
}

void TestEditorScreens::editorGroup1()
{
    Screen f;
    f.window->intterface_Handle(Page_Editor1);
    QTRY_VERIFY(f.scrollBarsShown());
    // The picture is grabbed once, so the ruler check below reads the same pixels that are saved.
    const QImage shot = f.window->grab().toImage();
    QVERIFY(saveScreenshot(shot, QStringLiteral("editor-101")));
    QCOMPARE(f.pageCode(), QStringLiteral("101"));

    auto *sheetWindow = f.window->findChild<SheetWindowWidget *>();
    QVERIFY(sheetWindow->isVisible());
    // The sheet window starts at y 58 and is 187 high, so it ends at 245, where the editor starts.
    QCOMPARE(sheetWindow->geometry(), QRect(0, 58, 800, 187));
    // The ruler along the top: "0" and "mm" right of the first mark, and
    // the marks, in the ruler's grey.
    int ink = 0;
    // A strip of 24 x 9 = 216 pixels at the ruler's top left; a pixel with lightness under 150
    // counts as ink, and more than 5 such pixels must be found.
    for (int x = 16; x < 40; ++x) {
        for (int y = 58; y < 58 + 9; ++y)
            ink += shot.pixelColor(x, y).lightness() < 150 ? 1 : 0;
    }
    QVERIFY2(ink > 5, qPrintable(QString::number(ink)));

    EditWidget *editor = f.editor();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->geometry(), QRect(0, 245, 800, 235));
    QCOMPARE(labelText(editor, "scale_Label"), QStringLiteral("编辑区缩放:"));
    QCOMPARE(editor->scale_LineEdit->text(), QStringLiteral("100"));
    QCOMPARE(labelText(editor, "percent_Label"), QStringLiteral("%"));
    QCOMPARE(labelText(editor, "name_Label"), QStringLiteral("信息名称:"));
    QCOMPARE(labelText(editor, "nameValue_Label"), QStringLiteral("new.msg"));
    QCOMPARE(labelText(editor, "columns_Label"), QStringLiteral("信息列数:"));
    // A new message holds no element, so both counts are zero.
    QCOMPARE(labelText(editor, "columnsValue_Label"), QStringLiteral("0列"));
    QCOMPARE(labelText(editor, "inkDots_Label"), QStringLiteral("信息墨点:"));
    QCOMPARE(labelText(editor, "inkDotsValue_Label"), QStringLiteral("0点"));
    auto *ink0 = editor->findChild<InkMarginWidget *>(QStringLiteral("inkMargin0"));
    QVERIFY(ink0->isVisible());
    QCOMPARE(ink0->findChild<QLabel *>()->text(), QStringLiteral("0%"));
    // Only the first ink margin is on show.
    QVERIFY(!editor->findChild<InkMarginWidget *>(QStringLiteral("inkMargin1"))->isVisible());
    QCOMPARE(editor->findChild<QGroupBox *>()->title(), QStringLiteral("墨水余量"));
    // The box stands right of the name, inside the light band.
    QVERIFY(editor->findChild<QGroupBox *>()->geometry().bottom() < 173);

    // Buttons stand at steps of 116 from 53, the last insert button one pixel further; the two
    // shift buttons sit at the edges, at 2 and 750.
    const QList<QPair<IconPushButton *, int>> group1 {
        {editor->sendPrint_Button, 53}, {editor->new_Button, 169},       {editor->save_Button, 285},
        {editor->insertText_Button, 401}, {editor->insertTime_Button, 517}, {editor->insertBarCode2_Button, 634},
        {editor->leftShift_Button, 2},  {editor->rightShift_Button, 750}};
    // The texts follow group1's order; both shift buttons carry no text.
    const QStringList texts {"发送\n打印", "新建\n信息", "保存\n信息", "插入\n文本", "插入\n时钟", "插入\n二维码", "", ""};
    for (int i = 0; i < group1.size(); ++i) {
        QVERIFY(group1[i].first->isVisible());
        QCOMPARE(group1[i].first->pos(), QPoint(group1[i].second, 177));
        QCOMPARE(group1[i].first->text(), texts[i]);
    }
    // The other barcode button belongs to the second group.
    QVERIFY(!editor->insertBarCode_Button->isVisible());
    // An empty list means every character on show has a glyph; on failure, QCOMPARE prints the
    // offending widgets and texts.
    QCOMPARE(missingGlyphs(f.window.get()), QStringList());
}

void TestEditorScreens::editorGroup2()
{
    Screen f;
    f.window->intterface_Handle(Page_Editor2);
    QTRY_VERIFY(f.scrollBarsShown());
    QVERIFY(saveScreenshot(f.window.get(), QStringLiteral("editor-102")));
    QCOMPARE(f.pageCode(), QStringLiteral("102"));
    EditWidget *editor = f.editor();
    // The last two positions, 518 and 635, are each one pixel right of the first group's 517 and
    // 634.
    const QList<QPair<IconPushButton *, int>> group2 {
        {editor->insertBarCode_Button, 53}, {editor->insertPicture_Button, 169}, {editor->insertNum_Button, 285},
        {editor->insertRandom_Button, 401}, {editor->insertField_Button, 518},   {editor->insertVar_Button, 635}};
    for (const auto &button : group2) {
        QVERIFY(button.first->isVisible());
        QCOMPARE(button.first->pos(), QPoint(button.second, 177));
    }
    // The first group's buttons are hidden on page 102.
    QVERIFY(!editor->sendPrint_Button->isVisible());
    QCOMPARE(missingGlyphs(f.window.get()), QStringList());
}

void TestEditorScreens::savePage()
{
    Screen f;
    f.window->intterface_Handle(Page_Editor1);
    // The new button leads to the save page, code 110.
    f.editor()->new_Button->click();
    QTRY_VERIFY(f.scrollBarsShown());
    QVERIFY(saveScreenshot(f.window.get(), QStringLiteral("editor-110")));
    QCOMPARE(f.pageCode(), QStringLiteral("110"));
    SetSaveWidget *save = f.editor()->saveWidget;
    QVERIFY(save->isVisible());
    // at() maps into window coordinates, so the nested save widget is compared with the editor's
    // own top at y 245.
    QCOMPARE(f.at(save), QPoint(0, 245));
    QCOMPARE(labelText(save, "name_Label"), QStringLiteral("输入信息名称:"));
    // The fixture's three files a, b and c.msg give the proposed name new3.msg.
    QCOMPARE(save->findChild<VirLineEdit *>()->text(), QStringLiteral("new3.msg"));
    QCOMPARE(save->returnButton()->pos(), QPoint(53, 177));
    QCOMPARE(save->returnButton()->text(), QStringLiteral("返回"));
    QCOMPARE(save->enterButton()->pos(), QPoint(167, 177));
    QCOMPARE(save->enterButton()->text(), QStringLiteral("确定"));
    QVERIFY(!save->findChild<QCheckBox *>()->isVisible());
    // The save page lies over the toolbar.
    QVERIFY(save->returnButton()->isVisible());
    QCOMPARE(missingGlyphs(f.window.get()), QStringList());
}

MARKHOST_TEST_MAIN(TestEditorScreens)
#include "tst_editorscreens.moc"
