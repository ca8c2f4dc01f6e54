// The field panel: what it loads, the cell count with its lower limit, the
// field number's pattern, alignment and character set, and the answers with
// no element held.
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetFieldWidget.h"
#include "message/ComFieldModule.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"

#include <QLabel>
#include <QValidator>

namespace {

// Constructing the fixture selects a new field element, and the held element becomes `element`.
// The accessors look up the panel's controls by object name. The tests then hold, drop or re-hold
// elements through the base fixture.
class Fixture : public TextPanelFixture<SetFieldWidget>
{
public:
    // The selected element starts at length 5, id 1, left alignment and ascii, as loads() checks.
    // The other tests count on those defaults.
    Fixture() { element = select(ComParentModule::FieldType); }
    // qobject_cast gives null when the held element's module is not a ComFieldModule, so model()
    // only fits field elements.
    ComFieldModule *model() const { return qobject_cast<ComFieldModule *>(element->module()); }
    VirLineEdit *length() const { return edit("fieldlen_LineEdit"); }
    VirLineEdit *id() const { return edit("field_id_LineEdit"); }
    QComboBox *align() const { return box("align_ComboBox"); }
    QComboBox *charset() const { return box("charset_ComboBox"); }

    // setEditModule(nullptr) leaves this pointer set, so model() still reaches the element's data
    // after the panel lets go of it. hold(element) loads it back.
    ParentEditModule *element = nullptr;
};

// This is the whole text of the warning when a slot runs with no element held.
// lengthWithoutElement compares the full text, not just its ending.
const QString kNoColumn = QStringLiteral("请您选择需要编辑的列项。");

} // namespace

class TestSetFieldWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void loads();
    void length_data();
    void length();
    void idPattern_data();
    void idPattern();
    void idTyped();
    void alignAndCharset();
    void noSelection();
    void lengthWithoutElement();
    void clearParam();
};

// A bare panel with no element shows the values it was built with: length 9 and id 0, not a new
// element's 5 and 1.
void TestSetFieldWidget::controls()
{
    SetFieldWidget panel;
    QCOMPARE(panel.panelType(), int(ComParentModule::FieldType));
    auto *length = panel.findChild<VirLineEdit *>(QStringLiteral("fieldlen_LineEdit"));
    auto *id = panel.findChild<VirLineEdit *>(QStringLiteral("field_id_LineEdit"));
    QCOMPARE(length->text(), QStringLiteral("9"));
    // 32767 is QLineEdit's default limit, so no narrower cap was set on the entry.
    QCOMPARE(length->maxLength(), 32767); // every digit typed stays
    QCOMPARE(id->text(), QStringLiteral("0"));
    // All four inputs share one fixed size of 120 by 30.
    for (QWidget *w : std::initializer_list<QWidget *> {length, id,
                                                          panel.findChild<QComboBox *>(QStringLiteral("align_ComboBox")),
                                                          panel.findChild<QComboBox *>(QStringLiteral("charset_ComboBox"))})
        QCOMPARE(w->size(), QSize(120, 30));
    // Whole numbers of 1..999, every key reaching the entry: finished, one
    // past them is held.
    QVERIFY(!length->validator());
    // The range comes back as doubles. Zero decimals makes the entry accept whole numbers only.
    QCOMPARE(NumberEntry::of(length)->range(), std::make_pair(1.0, 999.0));
    QCOMPARE(NumberEntry::of(length)->decimals(), 0);
    QCOMPARE(Fixture::itemTexts(panel.findChild<QComboBox *>(QStringLiteral("align_ComboBox"))),
             (QStringList {"左对齐", "右对齐"}));
    QCOMPARE(Fixture::itemTexts(panel.findChild<QComboBox *>(QStringLiteral("charset_ComboBox"))),
             (QStringList {"ascii", "unicode"}));
    const QList<QPair<const char *, const char *>> labels {
        {"fieldlen_Label", "字段长度"}, {"field_id_Label", "字段ID"}, {"charset_Label", "字符集"},
        {"align_Label", "对齐方式"}};
    for (const auto &l : labels)
        QCOMPARE(panel.findChild<QLabel *>(QLatin1String(l.first))->text(), QString::fromUtf8(l.second));
    // This panel has no copy button, and its delete button sits at a fixed place.
    QVERIFY(!panel.copyButton());
    QCOMPARE(panel.deleteButton()->geometry(), QRect(281, 177, 114, 54));
}

void TestSetFieldWidget::loads()
{
    Fixture f;
    // A new field element.
    QCOMPARE(f.length()->text(), QStringLiteral("5"));
    QCOMPARE(f.id()->text(), QStringLiteral("1"));
    QCOMPARE(f.align()->currentText(), QStringLiteral("左对齐"));
    QCOMPARE(f.charset()->currentText(), QStringLiteral("ascii"));

    // A second element with every stored value changed, so that holding it must refresh each
    // control, the base panel's x entry too.
    ParentEditModule *other = f.addElement(ComParentModule::FieldType);
    auto *m = qobject_cast<ComFieldModule *>(other->module());
    // Any alignment but 1 (left) is from the right.
    m->setAlign(7);
    m->setLength(12);
    m->setId(200);
    m->setCharSet(1);
    m->setX(33);
    f.hold(other);
    QCOMPARE(f.align()->currentText(), QStringLiteral("右对齐"));
    QCOMPARE(f.length()->text(), QStringLiteral("12"));
    QCOMPARE(f.id()->text(), QStringLiteral("200"));
    QCOMPARE(f.charset()->currentText(), QStringLiteral("unicode"));
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("33"));

    // Holding the first element again puts every control back, so nothing from the other element
    // lingers.
    f.hold(f.element);
    QCOMPARE(f.length()->text(), QStringLiteral("5"));
    QCOMPARE(f.align()->currentIndex(), 0);
    QCOMPARE(f.charset()->currentIndex(), 0);
}

// A cells value of 0 marks a row the entry refuses. Any other value is the length it settles on.
void TestSetFieldWidget::length_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cells");

    // No number: refused by the entry's rule (0 cells), the length stays.
    QTest::newRow("emptied") << "" << 0;
    // With the range 1..999, numbers below it are held at 1: "0" and "-5" both become one cell.
    QTest::newRow("0") << "0" << 1;
    QTest::newRow("-5") << "-5" << 1;
    QTest::newRow("not a number") << "x" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("999") << "999" << 999;
}

void TestSetFieldWidget::length()
{
    QFETCH(QString, typed);
    QFETCH(int, cells);
    Fixture f;
    // One cell's width, from an element of the same font.
    ComFieldModule *m = f.model();
    // One cell's width comes from a two-cell element. For example, a width of 40 at length 2 gives
    // 20, so a length of 12 must measure 240.
    m->setLength(2);
    const int cellWidth = m->width() / 2;
    QVERIFY(cellWidth > 0);
    // Redraws are reset here so that only the confirmation is counted.
    f.clearRedraws();

    MessageBoxAnswerer answers;
    // In a refused row, the OK answer is queued before confirming. The single box ends with "不能为空"
    // for an empty text and "必须是整数" otherwise. Text, model length and redraw count all stay as
    // they were.
    if (cells == 0) {
        answers.press(QDialogButtonBox::Ok);
        const QString before = f.length()->text();
        Fixture::confirm(f.length(), typed);
        QCOMPARE(answers.boxes().size(), 1);
        QVERIFY(answers.boxes().at(0).text.endsWith(typed.isEmpty() ? QStringLiteral("不能为空")
                                                                     : QStringLiteral("必须是整数")));
        QCOMPARE(f.length()->text(), before);
        QCOMPARE(m->length(), 2);
        QCOMPARE(f.redrawCount(), 0);
        return;
    }
    // In an accepted row, the entry shows the held count, and the model's length and width follow
    // it with one redraw and no box.
    Fixture::confirm(f.length(), typed);
    QCOMPARE(f.length()->text(), QString::number(cells));
    QCOMPARE(m->length(), cells);
    QCOMPARE(m->width(), cells * cellWidth);
    QCOMPARE(f.redrawCount(), 1);
    QCOMPARE(answers.boxes().size(), 0);
}

void TestSetFieldWidget::idPattern_data()
{
    QTest::addColumn<QString>("text");
    // A test data column cannot hold the enum, so the verdict is stored as its int.
    QTest::addColumn<int>("verdict"); // TypedNumber::Verdict
    QTest::addColumn<double>("taken");

    // Every key reaches the entry: as many digits as are typed, a leading
    // zero, a sign (refused key by key before). Finished, a number past
    // 0..255 is held at the end it passed; a decimal point is refused.
    const int number = int(TypedNumber::Verdict::Number);
    QTest::newRow("0") << "0" << number << 0.0;
    QTest::newRow("single digit") << "7" << number << 7.0;
    QTest::newRow("10") << "10" << number << 10.0;
    QTest::newRow("255") << "255" << number << 255.0;
    // Above 255 the id is held at 255: "256", "260" and "1000" all give 255.
    QTest::newRow("256") << "256" << number << 255.0;
    QTest::newRow("260") << "260" << number << 255.0;
    QTest::newRow("leading zero") << "07" << number << 7.0;
    QTest::newRow("four digits") << "1000" << number << 255.0;
    QTest::newRow("negative") << "-1" << number << 0.0;
    // A decimal gets NotWhole. "taken" is then not compared, because idPattern reads the value
    // only for a Number verdict.
    QTest::newRow("a decimal") << "2.5" << int(TypedNumber::Verdict::NotWhole) << 0.0;
}

// This judges text directly through the NumberEntry with no typing and no element, so it tests the
// rule alone.
void TestSetFieldWidget::idPattern()
{
    QFETCH(QString, text);
    QFETCH(int, verdict);
    QFETCH(double, taken);
    SetFieldWidget panel;
    auto *id = panel.findChild<VirLineEdit *>(QStringLiteral("field_id_LineEdit"));
    QVERIFY(!id->validator());
    const TypedNumber::Judgement judgement = NumberEntry::of(id)->judge(text);
    QCOMPARE(int(judgement.verdict), verdict);
    if (judgement.verdict == TypedNumber::Verdict::Number)
        QCOMPARE(judgement.value, taken);
}

void TestSetFieldWidget::idTyped()
{
    Fixture f;
    // Every digit goes in; confirmed, a number past 255 is held there,
    // and the entry shows it.
    const struct
    {
        const char *typed;
        // The raw text while keys go in. There is no validator, so every digit stays until the
        // entry is finished.
        const char *shown; // while typed
        const char *taken;
    } typings[] = {
        {"255", "255", "255"},
        {"256", "256", "255"},
        {"7", "7", "7"},
        {"07", "07", "7"}, // a leading zero read as the number
        {"99999999999", "99999999999", "255"},
    };
    for (const auto &t : typings) {
        // Clearing first stops each row's keys from adding to the last row's text.
        f.id()->clear();
        QTest::keyClicks(f.id(), QLatin1String(t.typed));
        QCOMPARE(f.id()->text(), QLatin1String(t.shown));
        f.clearRedraws();
        // Deselecting the entry finishes it. The entry then shows the held number, the model
        // stores it, and one redraw follows.
        f.id()->setSelected(false);
        QCOMPARE(f.id()->text(), QLatin1String(t.taken));
        // The expected id is read from the same text the entry should show, e.g. "255" gives 255.
        QCOMPARE(f.model()->id(), QByteArray(t.taken).toInt());
        QCOMPARE(f.redrawCount(), 1);
    }
    // Emptied: no number, refused by name; the number stays.
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.id(), QString());
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY(answers.boxes().at(0).text.endsWith(QStringLiteral("不能为空")));
    QCOMPARE(f.id()->text(), QStringLiteral("255"));
    QCOMPARE(f.model()->id(), 255);
}

void TestSetFieldWidget::alignAndCharset()
{
    Fixture f;
    ComFieldModule *m = f.model();
    // Clearing the flag first means isChanged reflects only the activation that follows.
    m->clearChanged();
    // Item 1 writes 2 and item 0 writes 1, so the combo's item index is one less than the stored
    // alignment.
    Fixture::activate(f.align(), 1);
    QCOMPARE(m->align(), 2);
    QVERIFY(m->isChanged());
    Fixture::activate(f.align(), 0);
    QCOMPARE(m->align(), 1);
    Fixture::activate(f.charset(), 1);
    QCOMPARE(m->charSet(), 1);
    // Three activations give three redraws.
    QCOMPARE(f.redrawCount(), 3);

    // Stored with align 7: choosing "右对齐" writes 2.
    m->setAlign(7);
    Fixture::activate(f.align(), 1);
    QCOMPARE(m->align(), 2);
}

void TestSetFieldWidget::noSelection()
{
    Fixture f;
    // With no element held, every action below should warn instead of writing.
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    // The spy counts newFieldModule emissions, checked after the button slot below.
    QSignalSpy newField(&f.panel, &SetFieldWidget::newFieldModule);
    const QList<std::function<void()>> runs {
        [&] { Fixture::activate(f.align(), 1); },
        [&] { Fixture::activate(f.charset(), 1); },
        [&] { Fixture::confirm(f.id(), QStringLiteral("42")); },
        [&] { f.panel.setParam(); },
        [&] { Fixture::activate(f.box("direction_ComboBox"), 2); },
    };
    for (const auto &run : runs) {
        // Id and x are set to non-zero values before each run, so that their reset to "0" shows.
        f.id()->setText(QStringLiteral("42"));
        f.edit("x_LineEdit")->setText(QStringLiteral("17"));
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        QCOMPARE(f.id()->text(), QStringLiteral("0"));
        QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("0"));
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    // The element keeps its defaults: no run wrote through to it.
    QCOMPARE(f.model()->id(), 1);
    QCOMPARE(f.model()->align(), 1);
    QCOMPARE(f.model()->charSet(), 0);

    // Only the signal, no check and no box; nothing in the program takes it.
    f.panel.newField_Button_Clicked();
    QCOMPARE(newField.count(), 1);
    // The box count still equals the number of runs, so the button slot showed no box.
    QCOMPARE(answers.boxes().size(), runs.size());
}

void TestSetFieldWidget::lengthWithoutElement()
{
    Fixture f;
    ComFieldModule *m = f.model();
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // Emptied and handed to the slot unjudged: its own reading.
    Fixture::type(f.length(), QString());
    emit f.length()->virEnter();
    QCOMPARE(f.length()->text(), QStringLiteral("1"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, kNoColumn);
    QCOMPARE(m->length(), 5);
}

void TestSetFieldWidget::clearParam()
{
    Fixture f;
    auto *m = f.model();
    m->setLength(17);
    m->setAlign(2);
    m->setCharSet(1);
    m->setId(99);
    // The element is dropped and then held again, which loads its changed values into the
    // controls.
    f.panel.setEditModule(nullptr);
    f.hold(f.element);
    // clearParam resets the id to "0" but leaves length, alignment and character set as loaded.
    f.panel.clearParam();
    QCOMPARE(f.id()->text(), QStringLiteral("0"));
    QCOMPARE(f.length()->text(), QStringLiteral("17"));
    QCOMPARE(f.align()->currentIndex(), 1);
    QCOMPARE(f.charset()->currentIndex(), 1);

    // A spacing box left at a non-zero value is reset without a box of its
    // own: with no element held, one event warns once (it warned twice).
    f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"))->setValue(4);
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // With no element, one activation of the character set gives a single warning, and the spacing
    // box is back at 0.
    Fixture::activate(f.charset(), 0);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox"))->value(), 0);
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
}

MARKHOST_TEST_MAIN(TestSetFieldWidget)
#include "tst_setfieldwidget.moc"
