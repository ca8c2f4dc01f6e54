// The text part editor: its fixed layout, the text entry, and the order in
// which a GS1 part is loaded.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PartEditorProbe.h"
#include "Screenshots.h"
#include "StackedMarks.h"

namespace {

VirLineEdit *contentEdit(SetBarCodeTeWidget &page)
{
    return page.findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"));
}

ComBarCodeTextPart *textPart(ComBarCodePart *part)
{
    return static_cast<ComBarCodeTextPart *>(part);
}

} // namespace

class TestSetBarCodeTeWidget : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void entry_data();
    void entry();
    void stackedMarks();
    void gs1LoadFillsRowFirst();
    void clearParamKeepsRow();
    void screenshot();
};

void TestSetBarCodeTeWidget::layout()
{
    TextProbe probe;
    SetBarCodeTeWidget &page = probe.editor();
    auto *label = page.findChild<QLabel *>(QStringLiteral("content_Label"));
    QCOMPARE(label->text(), QStringLiteral("文本内容:"));
    QCOMPARE(label->pos(), QPoint(50, 0));
    QCOMPARE(label->height(), 30);
    QCOMPARE(label->width(), label->sizeHint().width());

    const QRect edit = contentEdit(page)->geometry();
    QCOMPARE(edit.x(), label->x() + label->width() + 5);
    QCOMPARE(edit.y(), 0);
    QCOMPARE(edit.height(), 30);
    QCOMPARE(edit.x() + edit.width(), 725);

    QCOMPARE(probe.aiLabel()->pos(), QPoint(50, 35));
    QCOMPARE(probe.aiBox()->geometry(), QRect(120, 35, 120, 30));
    QCOMPARE(probe.aiEdit()->geometry(), QRect(245, 35, 120, 30));
}

void TestSetBarCodeTeWidget::entry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changed"); // stored anew: changed flag and one lengthChanged()

    QTest::newRow("unchanged") << "abc" << "abc" << false;
    QTest::newRow("new text") << "abc" << "abcd" << true;
    // Stored as typed: brackets, blanks and all.
    QTest::newRow("bracketed identifier") << "" << "[01]abc" << true;
    QTest::newRow("blanks kept") << "x" << "  x  " << true;
    QTest::newRow("emptied") << "abc" << "" << true;
    QTest::newRow("long") << "" << QString(300, QLatin1Char('9')) << true;
}

void TestSetBarCodeTeWidget::entry()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, changed);

    TextProbe probe;
    ComBarCodeTextPart *part = textPart(probe.addPart(false));
    part->setText(stored);
    part->clearChanged();
    probe.setPart(part);
    QCOMPARE(contentEdit(probe.editor())->text(), stored);
    QSignalSpy lengthChanged(part, &ComBarCodePart::lengthChanged);

    contentEdit(probe.editor())->setText(typed);
    QTest::keyClick(contentEdit(probe.editor()), Qt::Key_Return);

    QCOMPARE(part->text(), typed);
    QVERIFY(!part->text().isNull());
    QCOMPARE(part->isChanged(), changed);
    QCOMPARE(lengthChanged.count(), changed ? 1 : 0);
    // Reported every time: the panel re-encodes only when the data moved.
    QCOMPARE(probe.updates().count(), 1);
}

// Every message holding a text that stacks more combining marks on a letter
// than a text may is refused, the working copy included: such a text is
// refused by a box naming the field, the entry shows the part's text again
// and nothing is reported; the most a letter may carry is taken.
void TestSetBarCodeTeWidget::stackedMarks()
{
    TextProbe probe;
    ComBarCodeTextPart *part = textPart(probe.addPart(false));
    part->setText(QStringLiteral("abc"));
    part->clearChanged();
    probe.setPart(part);
    VirLineEdit *entry = contentEdit(probe.editor());

    const QString wordJoiner(QChar(0x2060));
    for (const auto &[past, refusal] : StackedMarks::pageRefusals(QStringLiteral("文本内容"))) {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        entry->setText(past);
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
        QCOMPARE(answers.boxes().first().title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().first().text, refusal);
        QCOMPARE(part->text(), QStringLiteral("abc"));
        QCOMPARE(entry->text(), QStringLiteral("abc"));
        QVERIFY(!part->isChanged());
        QCOMPARE(probe.updates().count(), 0);
    }

    const QString most = StackedMarks::most(wordJoiner);
    entry->setText(most);
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(part->text(), most);
    QCOMPARE(probe.updates().count(), 1);
}

void TestSetBarCodeTeWidget::gs1LoadFillsRowFirst()
{
    TextProbe probe;
    ComBarCodeTextPart *before = textPart(probe.addPart(true));
    before->setText(QStringLiteral("old"));
    probe.setPart(before);
    probe.setAIVisible(true);
    probe.editor().setParam();

    // The row keeps its state between openings: the next part is loaded
    // with it shown.
    ComBarCodeTextPart *part = textPart(probe.addPart(true));
    part->setText(QStringLiteral("abc"));
    part->setMarker(QString());
    QStringList seenOnReport;
    connect(&probe.editor(), &SetBarCodeTeWidget::updateBarCode, this,
            [&] { seenOnReport << contentEdit(probe.editor())->text(); });
    probe.setPart(part);

    // The identifier was set (and reported) while the line still showed
    // the text from before; then the line got the text, without the "[01]".
    QCOMPARE(seenOnReport, QStringList {QStringLiteral("old")});
    QCOMPARE(part->marker(), QStringLiteral("01"));
    QCOMPARE(probe.aiEdit()->text(), QStringLiteral("01"));
    QCOMPARE(contentEdit(probe.editor())->text(), QStringLiteral("abc"));
    QCOMPARE(part->codeText(), QStringLiteral("[01]abc"));

    // An empty text leaves the part only its bracketed identifier.
    contentEdit(probe.editor())->clear();
    QTest::keyClick(contentEdit(probe.editor()), Qt::Key_Return);
    QCOMPARE(part->text(), QString());
    QCOMPARE(part->codeText(), QStringLiteral("[01]"));
}

void TestSetBarCodeTeWidget::clearParamKeepsRow()
{
    TextProbe probe;
    ComBarCodePart *part = probe.openInGs1(QStringLiteral("17"));
    textPart(part)->setText(QStringLiteral("abc"));
    probe.editor().setParam();

    probe.editor().clearParam();
    QCOMPARE(contentEdit(probe.editor())->text(), QString());
    QCOMPARE(probe.aiBox()->currentText(), QStringLiteral("EXP"));
    QCOMPARE(probe.aiEdit()->text(), QStringLiteral("17"));
    QVERIFY(!probe.aiBox()->isHidden());
    QCOMPARE(textPart(part)->text(), QStringLiteral("abc"));
    QCOMPARE(part->marker(), QStringLiteral("17"));
}

void TestSetBarCodeTeWidget::screenshot()
{
    TextProbe probe;
    ComBarCodePart *part = probe.openInGs1(QStringLiteral("01"));
    textPart(part)->setText(QStringLiteral("ABC-123"));
    probe.editor().setParam();
    SetBarCodeTeWidget &page = probe.editor();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, kPatienceMs));

    const QImage shot = page.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 195));
    QCOMPARE(probe.aiBox()->currentText(), QStringLiteral("GTIN"));
    QCOMPARE(probe.aiEdit()->text(), QStringLiteral("01"));
    // The read-only entry's grey text, the light band and the grey page.
    QVERIFY(pixelsNear(shot, probe.aiEdit()->geometry(), QColor(150, 150, 150), 40) > 10);
    QCOMPARE(pixelsNear(shot, probe.aiEdit()->geometry(), Qt::black, 60), 0);
    QCOMPARE(shot.pixelColor(780, 120), QColor(240, 240, 240));
    QCOMPARE(shot.pixelColor(780, 150), QColor(204, 204, 204));
    // Text was drawn where the labels stand, and the entered text.
    QVERIFY(pixelsNear(shot, page.findChild<QLabel *>(QStringLiteral("content_Label"))->geometry(), Qt::black, 100) > 10);
    QVERIFY(pixelsNear(shot, probe.aiLabel()->geometry(), Qt::black, 100) > 10);
    QVERIFY(pixelsNear(shot, contentEdit(page)->geometry(), Qt::black, 100) > 10);
    QVERIFY(saveScreenshot(shot, QStringLiteral("barcode-part-text")));
}

MARKHOST_TEST_MAIN(TestSetBarCodeTeWidget)
#include "tst_setbarcodetewidget.moc"
