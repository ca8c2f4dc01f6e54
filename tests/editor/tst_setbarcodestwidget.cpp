// The barcode-text panel: what it loads from the human-readable text of a
// barcode part, its cell count and prefix, and the text-format controls that
// run two handlers each (with and without an element held).
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "StackedMarks.h"
#include "TextPanelFixture.h"
#include "editor/EditMesg.h"
#include "editor/SetBarCodeStWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarcodeTextModule.h"
#include "model/WorkPaths.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"

#include <QDir>
#include <QLabel>

namespace {

class Fixture : public TextPanelFixture<SetBarCodeStWidget>
{
public:
    Fixture()
    {
        // Two families in the font folder, so that a family can be chosen.
        const QDir fonts(WorkPaths::current().fontDir);
        fonts.mkpath(QStringLiteral("."));
        for (const char *file : {"dejavu/DejaVuSansMono.ttf", "liberation2/LiberationSerif-Regular.ttf"}) {
            const QString source = QStringLiteral("/usr/share/fonts/truetype/") + QLatin1String(file);
            QFile::copy(source, fonts.filePath(QFileInfo(source).fileName()));
        }
        element = addPartText(QStringLiteral("ABC123"));
        hold(element);
    }
    // The human-readable text of a new text part reading partText of a new
    // barcode element.
    ParentEditModule *addPartText(const QString &partText)
    {
        ParentEditModule *barcode = addElement(ComParentModule::BarCodeType);
        auto *code = qobject_cast<ComBarCodeModule *>(barcode->module());
        code->addPart(ComBarCodePart::TextType);
        auto *part = qobject_cast<ComBarCodeTextPart *>(code->parts().constLast());
        part->setText(partText);
        auto *text = new ParentEditModule(barcode, part, &sheet);
        mesg()->addModule(text);
        return text;
    }
    static ComBarcodeTextModule *textOf(ParentEditModule *e) { return qobject_cast<ComBarcodeTextModule *>(e->module()); }
    ComBarcodeTextModule *model() const { return textOf(element); }
    VirLineEdit *length() const { return edit("length_LineEdit"); }
    VirLineEdit *prefix() const { return edit("alKey_LineEdit"); }
    MSpinBox *spacing() const { return panel.findChild<MSpinBox *>(QStringLiteral("letterSpace_SpinBox")); }

    ParentEditModule *element = nullptr;
};

} // namespace

class TestSetBarCodeStWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void loads();
    void lengthOfText();
    void emptyPrefix();
    void stackedMarksInThePrefix();
    void length_data();
    void length();
    void charset();
    void oneHandlerPerUse_data();
    void oneHandlerPerUse();
    void noSelection();
};

void TestSetBarCodeStWidget::controls()
{
    SetBarCodeStWidget panel;
    QCOMPARE(panel.panelType(), int(ComParentModule::BarcodeTextType));
    auto *length = panel.findChild<VirLineEdit *>(QStringLiteral("length_LineEdit"));
    auto *prefix = panel.findChild<VirLineEdit *>(QStringLiteral("alKey_LineEdit"));
    QCOMPARE(length->text(), QStringLiteral("6"));
    QCOMPARE(length->maxLength(), 32767); // every digit typed stays
    // A number entry: every key reaches it, the number is judged finished.
    QVERIFY(NumberEntry::of(length));
    QVERIFY(!length->validator());
    QCOMPARE(prefix->text(), QStringLiteral("6"));
    QVERIFY(!prefix->validator());
    QCOMPARE(prefix->size(), QSize(120, 30));
    QCOMPARE(Fixture::itemTexts(panel.findChild<QComboBox *>(QStringLiteral("charset_ComboBox"))),
             (QStringList {"ascii", "unicode"}));
    const QList<QPair<const char *, const char *>> labels {
        {"length_Label", "分区长度"}, {"charset_Label", "字符集"}, {"alKey_Label", "前缀"}};
    for (const auto &l : labels)
        QCOMPARE(panel.findChild<QLabel *>(QLatin1String(l.first))->text(), QString::fromUtf8(l.second));
    QVERIFY(!panel.copyButton());
    QCOMPARE(panel.returnButton()->geometry(), QRect(53, 177, 114, 54));
}

void TestSetBarCodeStWidget::loads()
{
    Fixture f;
    ParentEditModule *other = f.addPartText(QStringLiteral("X"));
    ComBarcodeTextModule *m = Fixture::textOf(other);
    m->setPrefix(QStringLiteral("(10)"));
    m->setLength(9);
    m->setCharSet(1);
    m->setFamily(QStringLiteral("Liberation Serif"));
    m->setDirec(180);
    m->setLetterSpace(7);
    m->setPixelSize(33);
    m->setX(41);
    m->setY(12);

    // The first element leaves nothing behind.
    f.hold(other);
    QCOMPARE(f.prefix()->text(), QStringLiteral("(10)"));
    QCOMPARE(f.length()->text(), QStringLiteral("9"));
    QCOMPARE(f.box("charset_ComboBox")->currentText(), QStringLiteral("unicode"));
    QCOMPARE(f.box("family_ComboBox")->currentText(), QStringLiteral("Liberation Serif"));
    QCOMPARE(f.box("direction_ComboBox")->currentText(), QStringLiteral("180"));
    QCOMPARE(f.spacing()->value(), 7);
    QCOMPARE(f.edit("pixelSize_LineEdit")->text(), QStringLiteral("33"));
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("41"));
    QCOMPARE(f.edit("y_LineEdit")->text(), QStringLiteral("12"));
    // Loading stores nothing back.
    QCOMPARE(m->letterSpace(), 7);

    // And back: the first element's own values.
    f.hold(f.element);
    QCOMPARE(f.prefix()->text(), f.model()->prefix());
    QCOMPARE(f.length()->text(), QString::number(f.model()->length()));
    QCOMPARE(f.box("charset_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.box("direction_ComboBox")->currentText(), QStringLiteral("0"));
    QCOMPARE(f.spacing()->value(), f.model()->letterSpace());
    QCOMPARE(f.edit("pixelSize_LineEdit")->text(), QString::number(f.model()->pixelSize()));
}

void TestSetBarCodeStWidget::lengthOfText()
{
    Fixture f;
    ParentEditModule *other = f.addPartText(QStringLiteral("1234567"));
    ComBarcodeTextModule *m = Fixture::textOf(other);
    m->setPrefix(QStringLiteral("(21)"));
    m->setLength(0);
    f.hold(other);
    // "(21)" and "1234567".
    QCOMPARE(f.length()->text(), QStringLiteral("11"));
    QCOMPARE(m->length(), 0);
}

void TestSetBarCodeStWidget::emptyPrefix()
{
    Fixture f;
    ComBarcodeTextModule *m = f.model();
    m->setPrefix(QStringLiteral("(01)"));
    const int length = m->length();
    f.clearRedraws();
    f.prefix()->setFocus();
    f.prefix()->clear();
    emit f.prefix()->editingFinished();
    QCOMPARE(m->prefix(), QString());
    QCOMPARE(m->text(), QStringLiteral("ABC123"));
    QCOMPARE(m->length(), length);
    QCOMPARE(f.redrawCount(), 1);

    f.prefix()->setText(QStringLiteral("LOT "));
    emit f.prefix()->editingFinished();
    QCOMPARE(m->text(), QStringLiteral("LOT ABC123"));
}

// Every message holding a text that stacks more combining marks on a letter
// than a text may is refused, the working copy included: such a prefix is
// refused by a box naming the field, the entry shows the prefix again and
// nothing is redrawn; the most a letter may carry is taken.
void TestSetBarCodeStWidget::stackedMarksInThePrefix()
{
    Fixture f;
    ComBarcodeTextModule *m = f.model();
    m->setPrefix(QStringLiteral("(01)"));
    m->clearChanged();
    f.clearRedraws();
    const QString wordJoiner(QChar(0x2060));
    for (const auto &[past, refusal] : StackedMarks::pageRefusals(QStringLiteral("前缀"))) {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        f.prefix()->setText(past);
        emit f.prefix()->editingFinished();
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
        QCOMPARE(answers.boxes().first().title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().first().text, refusal);
        QCOMPARE(m->prefix(), QStringLiteral("(01)"));
        QCOMPARE(f.prefix()->text(), QStringLiteral("(01)"));
        QVERIFY(!m->isChanged());
        QCOMPARE(f.redrawCount(), 0);
    }

    const QString most = StackedMarks::most(wordJoiner);
    f.prefix()->setText(most);
    emit f.prefix()->editingFinished();
    QCOMPARE(m->prefix(), most);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetBarCodeStWidget::length_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cells");

    QTest::newRow("0") << "0" << 1;
    QTest::newRow("-3") << "-3" << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("14") << "14" << 14;
}

void TestSetBarCodeStWidget::length()
{
    QFETCH(QString, typed);
    QFETCH(int, cells);
    Fixture f;
    f.clearRedraws();
    // Handed to the slot as typed, unjudged: its own reading.
    Fixture::type(f.length(), typed);
    emit f.length()->editingFinished();
    QCOMPARE(f.length()->text(), QString::number(cells));
    QCOMPARE(f.model()->length(), cells);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetBarCodeStWidget::charset()
{
    Fixture f;
    Fixture::activate(f.box("charset_ComboBox"), 1);
    QCOMPARE(f.model()->charSet(), 1);
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetBarCodeStWidget::oneHandlerPerUse_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("redraws");

    // Each use of a text-format control runs one handler and draws once
    // (the spacing and the pixel size drew twice, run by the base's handler
    // and again by this panel's).
    QTest::newRow("family") << "family" << 1;
    QTest::newRow("direction") << "direction" << 1;
    QTest::newRow("spacing") << "spacing" << 1;
    QTest::newRow("pixel size") << "pixelSize" << 1;
}

void TestSetBarCodeStWidget::oneHandlerPerUse()
{
    QFETCH(QString, control);
    QFETCH(int, redraws);
    Fixture f;
    ComBarcodeTextModule *m = f.model();
    m->clearChanged();
    f.clearRedraws();
    if (control == QLatin1String("family")) {
        QComboBox *family = f.box("family_ComboBox");
        const int liberation = family->findText(QStringLiteral("Liberation Serif"));
        QVERIFY(liberation >= 0);
        Fixture::activate(family, liberation);
        QCOMPARE(m->family(), QStringLiteral("Liberation Serif"));
    } else if (control == QLatin1String("direction")) {
        Fixture::activate(f.box("direction_ComboBox"), 1);
        QCOMPARE(m->direc(), 90);
    } else if (control == QLatin1String("spacing")) {
        f.spacing()->setValue(-6);
        QCOMPARE(m->letterSpace(), -6);
    } else {
        Fixture::confirm(f.edit("pixelSize_LineEdit"), QStringLiteral("3"));
        QCOMPARE(m->pixelSize(), 5);
        QCOMPARE(f.edit("pixelSize_LineEdit")->text(), QStringLiteral("5"));
        QCOMPARE(ComParentTextModule::defaultPixelSize(), 5);
        ComParentTextModule::setDefaultPixelSize(12);
    }
    QVERIFY(m->isChanged());
    QCOMPARE(f.redrawCount(), redraws);
}

void TestSetBarCodeStWidget::noSelection()
{
    Fixture f;
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    // Each run with the boxes it shows: one, for its one event (each
    // control ran two handlers, and clearing the spacing box ran them
    // again).
    const QList<QPair<std::function<void()>, int>> runs {
        {[&] { Fixture::activate(f.box("family_ComboBox"), 1); }, 1},
        {[&] { Fixture::activate(f.box("direction_ComboBox"), 2); }, 1},
        {[&] { f.spacing()->setValue(3); }, 1},
        {[&] { emit f.edit("pixelSize_LineEdit")->valueChange(); }, 1},
        {[&] { Fixture::confirm(f.edit("pixelSize_LineEdit"), QStringLiteral("20")); }, 1},
        {[&] { f.edit("pixelSize_LineEdit")->setSelected(false); }, 0},
        {[&] {
             Fixture::type(f.length(), QStringLiteral("8"));
             emit f.length()->editingFinished();
         },
         1},
        {[&] { emit f.length()->editingFinished(); }, 0},
        {[&] { Fixture::activate(f.box("charset_ComboBox"), 1); }, 1},
        {[&] { emit f.prefix()->editingFinished(); }, 1},
        {[&] { f.panel.setParam(); }, 1},
    };
    const QString prefix = f.model()->prefix();
    for (const auto &run : runs) {
        f.edit("x_LineEdit")->setText(QStringLiteral("17"));
        const int before = answers.boxes().size();
        for (int i = 0; i < run.second; ++i)
            answers.press(QDialogButtonBox::Ok);
        run.first();
        QCOMPARE(answers.boxes().size(), before + run.second);
        // Nothing typed: nothing cleared either.
        QCOMPARE(f.edit("x_LineEdit")->text(), run.second > 0 ? QStringLiteral("0") : QStringLiteral("17"));
        // The spacing box is back at 0 (cleared without a box of its own).
        QCOMPARE(f.spacing()->value(), 0);
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(f.model()->prefix(), prefix);
    QCOMPARE(f.model()->charSet(), 0);
    QCOMPARE(f.model()->letterSpace(), 0);
    ComParentTextModule::setDefaultPixelSize(12);
}

MARKHOST_TEST_MAIN(TestSetBarCodeStWidget)
#include "tst_setbarcodestwidget.moc"
