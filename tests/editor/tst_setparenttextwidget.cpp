// The text panel base on its own (a bare panel of text elements): the pixel
// size with its limits and the size new text elements take, the family list
// from the font folder, the direction, the letter spacing, and the answer
// with no element held.
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetParentTextWidget.h"
#include "message/ComTextModule.h"
#include "model/WorkPaths.h"
#include "widgets/MSpinBox.h"

#include <QDir>
#include <QLabel>

namespace {

// The base and nothing else; a panel of text elements.
class BarePanel : public SetParentTextWidget
{
public:
    int panelType() const override { return ComParentModule::TextType; }
};

using Fixture = TextPanelFixture<BarePanel>;

ComTextModule *textOf(ParentEditModule *element)
{
    return qobject_cast<ComTextModule *>(element->module());
}

// Two font files in the font folder, each of one family.
void installFixtureFonts()
{
    const QDir dir(WorkPaths::current().fontDir);
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
                        dir.filePath(QStringLiteral("DejaVuSansMono.ttf"))));
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"),
                        dir.filePath(QStringLiteral("LiberationSerif-Regular.ttf"))));
}

} // namespace

class TestSetParentTextWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void controls();
    void pixelSize_data();
    void pixelSize();
    void pixelSizeWithoutElement();
    void familyList();
    void family();
    void letterSpaceAlwaysRedraws();
    void direction_data();
    void direction();
    void noSelection();
};

void TestSetParentTextWidget::cleanup()
{
    // The pixel size of new text elements is process-wide.
    ComParentTextModule::setDefaultPixelSize(32);
}

void TestSetParentTextWidget::controls()
{
    TestWorkDir wd;
    BarePanel panel;
    auto *direction = panel.findChild<QComboBox *>(QStringLiteral("direction_ComboBox"));
    QCOMPARE(Fixture::itemTexts(direction), (QStringList {"0", "90", "180", "270"}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(direction->itemData(i).toInt(), i * 90);
    auto *family = panel.findChild<QComboBox *>(QStringLiteral("family_ComboBox"));
    QCOMPARE(Fixture::itemTexts(family), QStringList {"宋体"});
    QCOMPARE(family->itemData(0).toString(), QStringLiteral("songti"));
    auto *size = panel.findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    QCOMPARE(size->text(), QStringLiteral("12"));
    QCOMPARE(size->maxLength(), 32767); // every digit typed stays
    QVERIFY(!size->validator());
    auto *spacing = panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"));
    QCOMPARE(spacing->minimum(), -100);
    QCOMPARE(spacing->maximum(), 100);
    QCOMPARE(spacing->value(), 0);
    QVERIFY(spacing->flag());
    for (QWidget *control : std::initializer_list<QWidget *> {direction, family, size, spacing})
        QCOMPARE(control->size(), QSize(120, 30));
    const QList<QPair<const char *, const char *>> labels {{"direction_Label", "设置方向"},
                                                           {"family_Label", "选择字体"},
                                                           {"pixelSize_Label", "字体大小"},
                                                           {"letterSpace_Label", "调整间距"}};
    for (const auto &l : labels)
        QCOMPARE(panel.findChild<QLabel *>(QLatin1String(l.first))->text(), QString::fromUtf8(l.second));
}

void TestSetParentTextWidget::pixelSize_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    QTest::newRow("3") << 1 << "3" << "5" << 5;
    QTest::newRow("4") << 1 << "4" << "5" << 5;
    QTest::newRow("5") << 1 << "5" << "5" << 5;
    QTest::newRow("0") << 1 << "0" << "5" << 5;
    QTest::newRow("negative") << 1 << "-7" << "5" << 5;
    QTest::newRow("abc") << 1 << "abc" << "5" << 5;
    QTest::newRow("empty") << 1 << "" << "5" << 5;
    QTest::newRow("999 on 300 dots") << 1 << "999" << "400" << 400;
    QTest::newRow("400 on 300 dots") << 1 << "400" << "400" << 400;
    QTest::newRow("401 on 300 dots") << 1 << "401" << "400" << 400;
    QTest::newRow("999 on 600 dots") << 2 << "999" << "700" << 700;
    QTest::newRow("inside keeps its text") << 1 << "012" << "012" << 12;
}

void TestSetParentTextWidget::pixelSize()
{
    QFETCH(int, model);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    Fixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", model}}}});
    ParentEditModule *element = f.select(ComParentModule::TextType);
    textOf(element)->setText(QStringLiteral("P"));
    VirLineEdit *size = f.edit("pixelSize_LineEdit");

    // Without the confirmation (a value change) the element takes the
    // size, new elements do not.
    size->setText(typed);
    size->emitValueChange();
    QCOMPARE(size->text(), shown);
    QCOMPARE(textOf(element)->pixelSize(), stored);
    QCOMPARE(f.redrawCount(), 1);
    QCOMPARE(ComParentTextModule::defaultPixelSize(), 32);

    // Confirmed, the text handed to the slot as typed, unjudged: the
    // slot's own reading (the entry's rule: tst_editortypednumbers).
    Fixture::type(size, typed);
    emit size->virEnter();
    QCOMPARE(size->text(), shown);
    QCOMPARE(textOf(element)->pixelSize(), stored);
    QCOMPARE(f.redrawCount(), 2);
    QCOMPARE(ComParentTextModule::defaultPixelSize(), stored);
    QCOMPARE(textOf(f.addElement(ComParentModule::TextType))->pixelSize(), stored);
}

void TestSetParentTextWidget::pixelSizeWithoutElement()
{
    Fixture f;
    VirLineEdit *size = f.edit("pixelSize_LineEdit");
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(size, QStringLiteral("77"));
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(size->text(), QStringLiteral("12"));
    QCOMPARE(ComParentTextModule::defaultPixelSize(), 12);
    QCOMPARE(textOf(f.addElement(ComParentModule::TextType))->pixelSize(), 12);
}

void TestSetParentTextWidget::familyList()
{
    Fixture f;
    installFixtureFonts();
    ParentEditModule *element = f.select(ComParentModule::TextType);
    QComboBox *family = f.box("family_ComboBox");
    // The font folder's families only; the stand-in "宋体" is gone.
    QCOMPARE(Fixture::itemTexts(family), (QStringList {"DejaVu Sans Mono", "Liberation Serif"}));
    // The element's family is not among them: the first shows, the element
    // keeps its own.
    QCOMPARE(family->currentIndex(), 0);
    QCOMPARE(textOf(element)->family(), QStringLiteral("Arial-MonoBold"));

    ParentEditModule *serif = f.addElement(ComParentModule::TextType);
    textOf(serif)->setFamily(QStringLiteral("Liberation Serif"));
    f.hold(serif);
    QCOMPARE(family->currentText(), QStringLiteral("Liberation Serif"));

    // The list is read again on every load: a font file that went is no
    // longer offered.
    QVERIFY(QFile::remove(QDir(WorkPaths::current().fontDir).filePath(QStringLiteral("DejaVuSansMono.ttf"))));
    f.hold(element);
    QCOMPARE(Fixture::itemTexts(family), QStringList {"Liberation Serif"});
}

void TestSetParentTextWidget::family()
{
    Fixture f;
    installFixtureFonts();
    ParentEditModule *element = f.select(ComParentModule::TextType);
    textOf(element)->clearChanged();
    QComboBox *family = f.box("family_ComboBox");

    Fixture::activate(family, 1);
    QCOMPARE(textOf(element)->family(), QStringLiteral("Liberation Serif"));
    QVERIFY(textOf(element)->isChanged());
    QCOMPARE(f.redrawCount(), 1);

    // The family the element has already: no redraw, nothing changed.
    textOf(element)->clearChanged();
    Fixture::activate(family, 1);
    QCOMPARE(f.redrawCount(), 1);
    QVERIFY(!textOf(element)->isChanged());
}

void TestSetParentTextWidget::letterSpaceAlwaysRedraws()
{
    Fixture f;
    ParentEditModule *element = f.select(ComParentModule::TextType);
    auto *spacing = f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"));
    spacing->setValue(-12);
    QCOMPARE(textOf(element)->letterSpace(), -12);
    QCOMPARE(f.redrawCount(), 1);

    // The model has the value already (set behind the panel's back): the
    // box's move still redraws.
    textOf(element)->setLetterSpace(7);
    spacing->setValue(7);
    QCOMPARE(textOf(element)->letterSpace(), 7);
    QCOMPARE(f.redrawCount(), 2);
}

void TestSetParentTextWidget::direction_data()
{
    QTest::addColumn<int>("direc");
    QTest::addColumn<QString>("shown");

    QTest::newRow("0") << 0 << "0";
    QTest::newRow("90") << 90 << "90";
    QTest::newRow("180") << 180 << "180";
    QTest::newRow("270") << 270 << "270";
    QTest::newRow("45 shows 270") << 45 << "270";
    QTest::newRow("-90 shows 270") << -90 << "270";
}

void TestSetParentTextWidget::direction()
{
    QFETCH(int, direc);
    QFETCH(QString, shown);

    Fixture f;
    ParentEditModule *element = f.addElement(ComParentModule::TextType);
    textOf(element)->setText(QStringLiteral("WIDE TEXT"));
    textOf(element)->setDirec(direc);
    f.hold(element);
    QComboBox *direction = f.box("direction_ComboBox");
    QCOMPARE(direction->currentText(), shown);

    // A quarter turn from what the box shows: stored, resized, drawn.
    const int item = (direction->currentIndex() + 1) % 4;
    const QSize before = QSize(textOf(element)->width(), textOf(element)->height());
    Fixture::activate(direction, item);
    QCOMPARE(textOf(element)->direc(), item * 90);
    if (direc % 90 == 0)
        QCOMPARE(QSize(textOf(element)->height(), textOf(element)->width()), before);
    QCOMPARE(f.redrawCount(), 1);
    // The same turn again changes nothing.
    Fixture::activate(direction, item);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetParentTextWidget::noSelection()
{
    Fixture f;
    ParentEditModule *element = f.addElement(ComParentModule::TextType);
    textOf(element)->setLetterSpace(9);
    textOf(element)->setPixelSize(40);
    f.hold(element);
    QCOMPARE(f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"))->value(), 9);
    // Taken away: the fields stay as loaded.
    f.panel.setEditModule(nullptr);

    MessageBoxAnswerer answers;
    // Clearing moves the spacing box from 9 to 0 without a box of its own:
    // one event, one box.
    answers.press(QDialogButtonBox::Ok);
    Fixture::activate(f.box("direction_ComboBox"), 2);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"))->value(), 0);
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(f.edit("pixelSize_LineEdit")->text(), QStringLiteral("12"));
    QCOMPARE(f.box("direction_ComboBox")->currentIndex(), 0);

    // Each slot now refuses once, the box showing 0; moving the box away
    // from 0 too (the move; clearing it back to 0 says nothing more). The
    // element is untouched.
    const QList<QPair<int, std::function<void()>>> runs {
        {1, [&] { Fixture::activate(f.box("family_ComboBox"), 0); }},
        {1, [&] { Fixture::activate(f.box("direction_ComboBox"), 3); }},
        {1, [&] { f.edit("pixelSize_LineEdit")->emitValueChange(); }},
        {1, [&] { f.panel.setParam(); }},
        {1, [&] { f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"))->setValue(4); }},
        // A size typed and confirmed; with nothing typed, nothing to say.
        {1, [&] { Fixture::confirm(f.edit("pixelSize_LineEdit"), QStringLiteral("30")); }},
        {0, [&] { f.edit("pixelSize_LineEdit")->setSelected(false); }},
    };
    for (const auto &run : runs) {
        const int before = answers.boxes().size();
        for (int i = 0; i < run.first; ++i)
            answers.press(QDialogButtonBox::Ok);
        run.second();
        QCOMPARE(answers.boxes().size(), before + run.first);
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(textOf(element)->letterSpace(), 9);
    QCOMPARE(textOf(element)->pixelSize(), 40);
    QCOMPARE(textOf(element)->direc(), 0);
}

MARKHOST_TEST_MAIN(TestSetParentTextWidget)
#include "tst_setparenttextwidget.moc"
