// The field part editor: data id, reserved length (at most three digits),
// the data line fed by received field texts, and its grid.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PartEditorProbe.h"
#include "Screenshots.h"
#include "UserInput.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QJsonObject>

namespace {

// Finds a child widget by its object name. The helpers below do the same for labels.
VirLineEdit *edit(SetBarCodeFdWidget &page, const char *name)
{
    return page.findChild<VirLineEdit *>(QLatin1String(name));
}

QLabel *label(SetBarCodeFdWidget &page, const char *name)
{
    return page.findChild<QLabel *>(QLatin1String(name));
}

ComBarCodeFieldPart *fieldPart(ComBarCodePart *part)
{
    // A downcast without a runtime check, used only on parts taken from a FieldProbe.
    return static_cast<ComBarCodeFieldPart *>(part);
}

// The user types into a numeric entry and the page confirms it, the text
// handed to the slot unjudged: the slot's own reading (the entry's rule:
// tst_numberentry, the number walks).
void confirm(VirLineEdit *entry, const QString &text)
{
    UserInput::type(entry, text);
    // Emits the entry's own virEnter signal, which the page's confirm slot listens to, in the same
    // way the confirm key would.
    emit entry->virEnter();
}

} // namespace

class TestSetBarCodeFdWidget : public QObject
{
    Q_OBJECT
private slots:
    void labels();
    void dataId_data();
    void dataId();
    void emptyDataId();
    void length_data();
    void length();
    void storedLengthAboveThreeDigits();
    void dataLine_data();
    void dataLine();
    void dataLineKeepsItsTextOnLoad();
    void screenshot();
};

void TestSetBarCodeFdWidget::labels()
{
    FieldProbe probe;
    SetBarCodeFdWidget &page = probe.editor();
    QCOMPARE(label(page, "dataId_Label")->text(), QStringLiteral("数据ID"));
    QCOMPARE(label(page, "data_Label")->text(), QStringLiteral("数据"));
    QCOMPARE(label(page, "length_Label")->text(), QStringLiteral("长度"));
    QVERIFY(edit(page, "data_LineEdit")->isReadOnly());
    // 32767 is QLineEdit's default maxLength, so every typed digit stays in the entry. The
    // three-digit limit comes from the slot holding the value at 999.
    QCOMPARE(edit(page, "length_LineEdit")->maxLength(), 32767); // every digit typed stays
    for (const char *name : {"dataId_LineEdit", "data_LineEdit", "length_LineEdit"})
        QCOMPARE(edit(page, name)->size(), QSize(120, 30));

    // "最大长度" from the first load with a part on, for good.
    ComBarCodePart *part = probe.addPart(false);
    // The length label switches on the first load with a part and keeps that text after clearParam
    // and after the part is set to null.
    probe.setPart(part);
    QCOMPARE(label(page, "length_Label")->text(), QStringLiteral("最大长度"));
    page.clearParam();
    probe.setPart(nullptr);
    QCOMPARE(label(page, "length_Label")->text(), QStringLiteral("最大长度"));
    // clearParam puts back id 1 and length 5.
    QCOMPARE(edit(page, "dataId_LineEdit")->text(), QStringLiteral("1"));
    QCOMPARE(edit(page, "length_LineEdit")->text(), QStringLiteral("5"));
}

void TestSetBarCodeFdWidget::dataId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("id");

    // The data id is read as an integer. Text that is not a number gives 0, and negatives are kept
    // as they are.
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("multi-digit") << "1207" << 1207;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative, no range check") << "-3" << -3;
    QTest::newRow("the id held") << "9" << 9;
}

void TestSetBarCodeFdWidget::dataId()
{
    QFETCH(QString, typed);
    QFETCH(int, id);

    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(false));
    // The part starts with id 9. The "the id held" row shows that re-entering the same id still
    // counts as one update.
    part->setId(9);
    probe.setPart(part);
    QCOMPARE(edit(probe.editor(), "dataId_LineEdit")->text(), QStringLiteral("9"));

    confirm(edit(probe.editor(), "dataId_LineEdit"), typed);
    QCOMPARE(part->id(), id);
    QCOMPARE(probe.updates().count(), 1);
}

void TestSetBarCodeFdWidget::emptyDataId()
{
    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(false));
    part->setId(4);
    part->clearChanged();
    probe.setPart(part);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // An empty id shows a warning and leaves the part's id at 4 with the changed flag clear. The
    // entry stays empty rather than being restored.
    confirm(edit(probe.editor(), "dataId_LineEdit"), QString());

    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("信息提示"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("数据ID不能为空"));
    QCOMPARE(part->id(), 4);
    QVERIFY(!part->isChanged());
    QCOMPARE(edit(probe.editor(), "dataId_LineEdit")->text(), QString());
    QCOMPARE(probe.updates().count(), 0);
}

void TestSetBarCodeFdWidget::length_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("refusal"); // empty: taken

    // A length below 1 becomes 1 silently. Empty or non-integer text is refused with a message,
    // and the entry shows the stored 40 again.
    QTest::newRow("0") << "0" << "1" << 1 << "";
    QTest::newRow("negative") << "-5" << "1" << 1 << "";
    // Refused by name: they became 1.
    QTest::newRow("no number") << "x" << "40" << 40 << "最大长度必须是整数";
    QTest::newRow("empty") << "" << "40" << 40 << "最大长度不能为空";
    QTest::newRow("a decimal") << "2.5" << "40" << 40 << "最大长度必须是整数";
    QTest::newRow("1") << "1" << "1" << 1 << "";
    QTest::newRow("12") << "12" << "12" << 12 << "";
    QTest::newRow("leading zeros") << "007" << "7" << 7 << "";
    QTest::newRow("999, the most") << "999" << "999" << 999 << "";
    // Every digit stays: past 999 held there (1000 gave 100).
    QTest::newRow("1000 typed") << "1000" << "999" << 999 << "";
    QTest::newRow("9999999 typed") << "9999999" << "999" << 999 << "";
    QTest::newRow("beyond an int") << "99999999999" << "999" << 999 << "";
}

void TestSetBarCodeFdWidget::length()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    QFETCH(QString, refusal);

    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(false));
    part->setLength(40);
    probe.setPart(part);
    QSignalSpy lengthChanged(part, &ComBarCodePart::lengthChanged);
    MessageBoxAnswerer answers;
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);

    VirLineEdit *entry = edit(probe.editor(), "length_LineEdit");
    // Selecting all and pressing Backspace empties the entry, so the typed keys pass through the
    // real entry rather than through confirm().
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, typed);
    QTest::keyClick(entry, Qt::Key_Return);

    QCOMPARE(entry->text(), shown);
    QCOMPARE(part->length(), stored);
    if (refusal.isEmpty()) {
        // An accepted length emits lengthChanged once and reports once.
        QCOMPARE(lengthChanged.count(), 1);
        QCOMPARE(probe.updates().count(), 1);
    } else {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, refusal);
        QCOMPARE(lengthChanged.count(), 0);
        QCOMPARE(probe.updates().count(), 0);
    }
}

void TestSetBarCodeFdWidget::storedLengthAboveThreeDigits()
{
    // From a message file: shown whole (it was cut to "123", and stored
    // so), and left so when the entry is finished with nothing typed (it
    // was held at 999); held at 999 once the user types a number past it.
    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(false));
    // A length of 12345 from the part is shown and kept whole on load, with no clamp.
    part->setLength(12345);
    probe.setPart(part);
    VirLineEdit *entry = edit(probe.editor(), "length_LineEdit");
    QCOMPARE(entry->text(), QStringLiteral("12345"));
    QCOMPARE(part->length(), 12345);

    // Pressing Return with nothing typed leaves both the text and the stored length as they were,
    // and reports no update.
    QTest::keyClick(entry, Qt::Key_Return);
    entry->setSelected(false);
    QCOMPARE(entry->text(), QStringLiteral("12345"));
    QCOMPARE(part->length(), 12345);
    QCOMPARE(probe.updates().count(), 0);

    entry->selectAll();
    QTest::keyClicks(entry, QStringLiteral("12345"));
    QTest::keyClick(entry, Qt::Key_Return);
    // Once 12345 is typed, it is held at 999 in both the entry and the part.
    QCOMPARE(entry->text(), QStringLiteral("999"));
    QCOMPARE(part->length(), 999);
}

void TestSetBarCodeFdWidget::dataLine_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("gs1");
    QTest::addColumn<QString>("shown");

    // Only field 3 received text, LOT-77, so id 4 shows nothing. Under GS1 the line is prefixed
    // with the bracketed marker, here "[01]".
    QTest::newRow("received") << 3 << false << "LOT-77";
    QTest::newRow("received, GS1") << 3 << true << "[01]LOT-77";
    QTest::newRow("nothing received") << 4 << false << "";
    QTest::newRow("nothing received, GS1") << 4 << true << "[01]";
}

void TestSetBarCodeFdWidget::dataLine()
{
    QFETCH(int, id);
    QFETCH(bool, gs1);
    QFETCH(QString, shown);

    TestWorkDir wd; // the protocol records write their profiles
    DevProtocolManagement protocol;
    // receive reports whether the record was taken, so a rejected record fails the test here.
    QVERIFY(protocol.protocolParent()->receive(
        QJsonObject {{"fieldStr", QJsonObject {{"3", "LOT-77"}, {"5", "other"}}}}));

    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(gs1)); // GS1: marker "01"
    part->setId(1);
    probe.setPart(part);
    probe.setAIVisible(gs1); // outside GS1 the marker goes
    // Confirming the id refreshes the data line from the received field texts.
    confirm(edit(probe.editor(), "dataId_LineEdit"), QString::number(id));
    QCOMPARE(edit(probe.editor(), "data_LineEdit")->text(), shown);

    // A load shows the same.
    probe.editor().clearParam();
    // clearParam followed by setParam reloads from the part and shows the same line.
    probe.editor().setParam();
    QCOMPARE(edit(probe.editor(), "data_LineEdit")->text(), shown);
}

void TestSetBarCodeFdWidget::dataLineKeepsItsTextOnLoad()
{
    TestWorkDir wd; // the protocol records write their profiles
    DevProtocolManagement protocol;
    QVERIFY(protocol.protocolParent()->receive(QJsonObject {{"fieldStr", QJsonObject {{"3", "LOT-77"}}}}));

    FieldProbe probe;
    ComBarCodeFieldPart *part = fieldPart(probe.addPart(true));
    part->setId(3);
    part->setMarker(QString());
    probe.setPart(part);
    probe.setAIVisible(true);
    probe.editor().setParam();

    // The line is filled before the identifier row gives the part "01".
    VirLineEdit *data = edit(probe.editor(), "data_LineEdit");
    // setParam gave the empty marker "01", but the data line was filled earlier and so shows no
    // prefix.
    QCOMPARE(part->marker(), QStringLiteral("01"));
    QCOMPARE(data->text(), QStringLiteral("LOT-77"));
    // Choosing EXP changes the marker to "17" without refreshing the data line.
    probe.aiBox()->setCurrentIndex(1);
    QCOMPARE(data->text(), QStringLiteral("LOT-77"));

    // The two slots the page does not connect refresh it when called by name.
    probe.updates().clear();
    // serialPortDataChange refreshes the line to "[17]LOT-77" without reporting an update.
    // unit_LineEdit_VirEnter then shows the newly received LOT-78 and reports once.
    QVERIFY(QMetaObject::invokeMethod(&probe.editor(), "serialPortDataChange"));
    QCOMPARE(data->text(), QStringLiteral("[17]LOT-77"));
    QCOMPARE(probe.updates().count(), 0);
    QVERIFY(protocol.protocolParent()->receive(QJsonObject {{"fieldStr", QJsonObject {{"3", "LOT-78"}}}}));
    QVERIFY(QMetaObject::invokeMethod(&probe.editor(), "unit_LineEdit_VirEnter"));
    QCOMPARE(data->text(), QStringLiteral("[17]LOT-78"));
    QCOMPARE(probe.updates().count(), 1);

    // Without a part the first does nothing at all.
    probe.setPart(nullptr);
    MessageBoxAnswerer answers;
    // With no part held, serialPortDataChange leaves the text as it was and shows no box.
    QVERIFY(QMetaObject::invokeMethod(&probe.editor(), "serialPortDataChange"));
    QCOMPARE(data->text(), QStringLiteral("[17]LOT-78"));
    QCOMPARE(answers.boxes().size(), 0);
}

void TestSetBarCodeFdWidget::screenshot()
{
    TestWorkDir wd; // the protocol records write their profiles
    DevProtocolManagement protocol;
    QVERIFY(protocol.protocolParent()->receive(QJsonObject {{"fieldStr", QJsonObject {{"2", "A1B2"}}}}));
    FieldProbe probe;
    // Opening the part with "10" makes BATCH current, so the data line shows "[10]A1B2".
    ComBarCodePart *part = probe.openInGs1(QStringLiteral("10"));
    fieldPart(part)->setId(2);
    probe.editor().setParam();
    SetBarCodeFdWidget &page = probe.editor();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, kPatienceMs));

    const QImage shot = page.grab().toImage();
    QCOMPARE(shot.size(), QSize(800, 195));
    QCOMPARE(edit(page, "data_LineEdit")->text(), QStringLiteral("[10]A1B2"));
    QCOMPARE(label(page, "length_Label")->text(), QStringLiteral("最大长度"));
    // Every control of the grid lies on the light band, none under another.
    QList<QWidget *> grid {label(page, "dataId_Label"), edit(page, "dataId_LineEdit"),
                           label(page, "data_Label"),   edit(page, "data_LineEdit"),
                           label(page, "length_Label"), edit(page, "length_LineEdit"),
                           probe.aiLabel(),             probe.aiBox(),
                           probe.aiEdit()};
    for (int i = 0; i < grid.size(); ++i) {
        // Each grid widget must lie inside the 800 × 133 band. The inner loop compares each pair
        // only once, for j > i, to check that no two widgets overlap.
        QVERIFY2(QRect(0, 0, 800, 133).contains(grid.at(i)->geometry()), qPrintable(grid.at(i)->objectName()));
        for (int j = i + 1; j < grid.size(); ++j)
            QVERIFY(!grid.at(i)->geometry().intersects(grid.at(j)->geometry()));
    }
    // More than ten pixels near black inside the length label's rectangle confirm that its text is
    // actually drawn.
    QVERIFY(pixelsNear(shot, label(page, "length_Label")->geometry(), Qt::black, 100) > 10);
    QVERIFY(saveScreenshot(shot, QStringLiteral("barcode-part-field")));
}

MARKHOST_TEST_MAIN(TestSetBarCodeFdWidget)
#include "tst_setbarcodefdwidget.moc"
