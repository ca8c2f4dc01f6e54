// What the framed part editors (text and field) share: the page, the button
// row, the part they hold, the identifier row with its builder, and the
// answer of every slot that needs a part when none is held. Each case runs
// on both editors.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PartEditorProbe.h"

#include <QMetaObject>

namespace {

// Adds one row per editor kind. PartEditorProbe::make builds the matching probe from the string.
void addEditorRows()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("field") << QStringLiteral("field");
}

// Renders the page off screen with grab, so colours can be checked without showing a window.
QColor pixel(QWidget *page, int x, int y)
{
    return page->grab().toImage().pixelColor(x, y);
}

} // namespace

class TestPartEditorFrame : public QObject
{
    Q_OBJECT
private slots:
    void page_data() { addEditorRows(); }
    void page();
    void setPart_data() { addEditorRows(); }
    void setPart();
    void choosingAnItem_data() { addEditorRows(); }
    void choosingAnItem();
    void loadInGs1_data();
    void loadInGs1();
    void builder_data();
    void builder();
    void newItemBelongsToOneEditor();
    void hideRow_data() { addEditorRows(); }
    void hideRow();
    void withoutPart_data();
    void withoutPart();
};

void TestPartEditorFrame::page()
{
    QFETCH(QString, kind);
    auto probe = PartEditorProbe::make(kind);
    MWidget *page = probe->page();

    // The page has a fixed size: its minimum and maximum sizes are equal.
    QCOMPARE(page->size(), QSize(800, 195));
    QCOMPARE(page->minimumSize(), page->maximumSize());
    QCOMPARE(page->focusPolicy(), Qt::ClickFocus);
    auto *background = page->findChild<QLabel *>(QStringLiteral("background_Label"));
    QVERIFY(background);
    // The background label covers the top 133 pixels. The pixel checks at y 132 and y 133 pin the
    // boundary between the light band and the grey below it.
    QCOMPARE(background->geometry(), QRect(0, 0, 800, 133));
    // The light band down to y 132, the page's grey below it.
    QCOMPARE(pixel(page, 795, 2), QColor(240, 240, 240));
    QCOMPARE(pixel(page, 795, 132), QColor(240, 240, 240));
    QCOMPARE(pixel(page, 795, 133), QColor(204, 204, 204));
    QCOMPARE(pixel(page, 20, 194), QColor(204, 204, 204));

    const QStringList names {"return_Button", "enter_Button", "delete_Button", "ShowText_Button"};
    const QStringList texts {"返回", "确定", "删除", "可见码"};
    for (int i = 0; i < names.size(); ++i) {
        IconPushButton *button = probe->button(names.at(i));
        QVERIFY2(button, qPrintable(names.at(i)));
        QCOMPARE(button->text(), texts.at(i));
        // The buttons sit side by side, each 114 pixels wide with no gap, so button i starts at x
        // 53 + 114·i: 53, 167, 281 and 395.
        QCOMPARE(button->geometry(), QRect(53 + 114 * i, 137, 114, 54));
        QVERIFY(!button->isHidden());
    }
    // The identifier row waits for a GS1 barcode.
    QVERIFY(probe->aiLabel()->isHidden());
    QVERIFY(probe->aiBox()->isHidden());
    QVERIFY(probe->aiEdit()->isHidden());
    QCOMPARE(probe->aiLabel()->text(), QStringLiteral("标识符:"));
}

void TestPartEditorFrame::setPart()
{
    QFETCH(QString, kind);
    auto probe = PartEditorProbe::make(kind);
    ComBarCodePart *first = probe->addPart(false);
    ComBarCodePart *second = probe->addPart(false);
    // The two editors fill different entries on load, so the test picks one that setPart writes
    // for each kind.
    auto *anyEdit = probe->page()->findChild<VirLineEdit *>(
        kind == QLatin1String("text") ? QStringLiteral("content_LineEdit") : QStringLiteral("dataId_LineEdit"));

    probe->setPart(first);
    QCOMPARE(probe->part(), first);
    // Both parts come from addPart(false) in the same way, so the second part is expected to load
    // the same text as the first.
    const QString loaded = anyEdit->text();

    // The held part again: not loaded again.
    anyEdit->setText(QStringLiteral("typed, not confirmed"));
    probe->setPart(first);
    QCOMPARE(anyEdit->text(), QStringLiteral("typed, not confirmed"));

    // Another part is loaded.
    probe->setPart(second);
    QCOMPARE(probe->part(), second);
    QCOMPARE(anyEdit->text(), loaded);

    // Null is held without touching the fields, and without a warning
    // (the answerer fails the test on any box).
    MessageBoxAnswerer answers;
    anyEdit->setText(QStringLiteral("left as it was"));
    probe->setPart(nullptr);
    QCOMPARE(probe->part(), nullptr);
    QCOMPARE(anyEdit->text(), QStringLiteral("left as it was"));
    QCOMPARE(answers.boxes().size(), 0);
    // Holding null triggers no updateBarCode report either.
    QCOMPARE(probe->updates().count(), 0);
}

void TestPartEditorFrame::choosingAnItem()
{
    QFETCH(QString, kind);
    auto probe = PartEditorProbe::make(kind);
    // The part is opened on a GS1 barcode with marker 01, so GTIN is the current item and the
    // entry starts read-only.
    ComBarCodePart *part = probe->openInGs1(QStringLiteral("01"));
    QSignalSpy markerChanged(part, &ComBarCodePart::markerChanged);
    QVERIFY(!probe->aiEdit()->isEditable());

    // "新增" gives its present data and lets the user type a new one.
    probe->aiBox()->setCurrentIndex(AiIdentifierList::NewItem);
    QCOMPARE(part->marker(), QStringLiteral("18"));
    QCOMPARE(probe->aiEdit()->text(), QStringLiteral("18"));
    QVERIFY(probe->aiEdit()->isEditable());
    QVERIFY(!probe->aiEdit()->isReadOnly());
    QCOMPARE(probe->updates().count(), 1);
    QCOMPARE(markerChanged.count(), 1);
    QVERIFY(part->isChanged());

    // Any other item: its data, and the entry read-only in grey.
    probe->aiBox()->setCurrentIndex(3);
    QCOMPARE(part->marker(), QStringLiteral("11"));
    QCOMPARE(probe->aiEdit()->text(), QStringLiteral("11"));
    QVERIFY(!probe->aiEdit()->isEditable());
    QVERIFY(probe->aiEdit()->isReadOnly());
    QVERIFY(probe->aiEdit()->styleSheet().contains(QStringLiteral("rgb(150, 150, 150)")));
    QCOMPARE(probe->updates().count(), 2);
    // The part's code text starts with the new identifier in brackets.
    QCOMPARE(part->codeText().left(4), QStringLiteral("[11]"));
}

void TestPartEditorFrame::loadInGs1_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("updates");

    // Each row name is prefixed with the editor kind, so the two editors' rows stay distinct.
    for (const QString kind : {"text", "field"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ", no marker") << kind << "" << "GTIN" << "01" << 1;
        QTest::newRow(k + ", EXP") << kind << "17" << "EXP" << "17" << 0;
        // An identifier built in an earlier run is not offered.
        QTest::newRow(k + ", 240") << kind << "240" << "GTIN" << "01" << 1;
        QTest::newRow(k + ", 18") << kind << "18" << "新增" << "18" << 0;
    }
}

void TestPartEditorFrame::loadInGs1()
{
    QFETCH(QString, kind);
    QFETCH(QString, marker);
    QFETCH(QString, item);
    QFETCH(QString, after);
    QFETCH(int, updates);

    auto probe = PartEditorProbe::make(kind);
    ComBarCodePart *part = probe->addPart(true);
    part->setMarker(marker);
    probe->setPart(part); // the row is hidden: the marker stays
    QCOMPARE(part->marker(), marker);
    probe->setAIVisible(true);
    QVERIFY(!probe->aiEdit()->isEditable());
    // The update log is cleared so that only the updates caused by setParam are counted.
    probe->updates().clear();

    // setParam with the row shown chooses the item from the marker. No marker, or the unknown 240,
    // falls back to GTIN, writes "01" and reports once. A marker that already matches an item
    // reports nothing.
    probe->page()->setParam();
    QCOMPARE(probe->aiBox()->currentText(), item);
    QCOMPARE(probe->aiEdit()->text(), after);
    QCOMPARE(part->marker(), after);
    QCOMPARE(probe->updates().count(), updates);
    // Writable exactly while "新增" is current.
    QCOMPARE(probe->aiEdit()->isEditable(), item == QStringLiteral("新增"));
}

void TestPartEditorFrame::builder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QVariant>("newData");
    QTest::addColumn<bool>("editable");

    for (const QString kind : {"text", "field"}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ", 240") << kind << "240" << "新增" << "240" << QVariant(240) << true;
        QTest::newRow(k + ", 0240") << kind << "0240" << "新增" << "240" << QVariant(240) << true;
        QTest::newRow(k + ", 17") << kind << "17" << "EXP" << "17" << QVariant("18") << false;
        QTest::newRow(k + ", 01") << kind << "01" << "GTIN" << "01" << QVariant("18") << false;
        QTest::newRow(k + ", abc") << kind << "abc" << "GTIN" << "01" << QVariant("18") << false;
        QTest::newRow(k + ", 18 as held") << kind << "18" << "新增" << "18" << QVariant("18") << true;
    }
}

void TestPartEditorFrame::builder()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, item);
    QFETCH(QString, marker);
    QFETCH(QVariant, newData);
    QFETCH(bool, editable);

    auto probe = PartEditorProbe::make(kind);
    ComBarCodePart *part = probe->openInGs1(QStringLiteral("01"));
    // The new item is made current first, because the builder entry is writable only then. This
    // also sets the marker to "18".
    probe->aiBox()->setCurrentIndex(AiIdentifierList::NewItem); // marker "18"
    probe->updates().clear();
    QSignalSpy markerChanged(part, &ComBarCodePart::markerChanged);

    // The builder's outcome follows AiIdentifierList::build. A new identifier is stored as an
    // integer in the new item's data. A match selects that item. Anything that is not a number
    // falls to GTIN.
    probe->typeIdentifier(typed);
    QCOMPARE(probe->aiBox()->currentText(), item);
    QCOMPARE(part->marker(), marker);
    QCOMPARE(probe->aiBox()->itemData(AiIdentifierList::NewItem), newData);
    QCOMPARE(probe->aiBox()->itemData(AiIdentifierList::NewItem).userType(), newData.userType());
    QCOMPARE(probe->aiEdit()->isEditable(), editable);
    // An update and a signal happen only when the marker moves away from "18". Typing 18 keeps the
    // marker, so nothing is reported.
    const int reported = marker == QLatin1String("18") ? 0 : 1;
    QCOMPARE(probe->updates().count(), reported);
    QCOMPARE(markerChanged.count(), reported);
}

// Each editor keeps its own list, so an identifier built in the text editor is not seen by the
// field editor or by a fresh text editor.
void TestPartEditorFrame::newItemBelongsToOneEditor()
{
    TextProbe text;
    FieldProbe field;
    text.openInGs1(QStringLiteral("01"));
    field.openInGs1(QStringLiteral("01"));
    text.aiBox()->setCurrentIndex(AiIdentifierList::NewItem);
    text.typeIdentifier(QStringLiteral("240"));
    QCOMPARE(text.aiBox()->itemData(AiIdentifierList::NewItem), QVariant(240));

    QCOMPARE(field.aiBox()->itemData(AiIdentifierList::NewItem), QVariant(QStringLiteral("18")));
    TextProbe another;
    QCOMPARE(another.aiBox()->itemData(AiIdentifierList::NewItem), QVariant(QStringLiteral("18")));
    // So a part marked 240 loads as GTIN there.
    ComBarCodePart *part = field.openInGs1(QStringLiteral("240"));
    // The field editor never built 240, so its list falls back to GTIN and rewrites the marker as
    // "01".
    QCOMPARE(part->marker(), QStringLiteral("01"));
}

void TestPartEditorFrame::hideRow()
{
    QFETCH(QString, kind);
    auto probe = PartEditorProbe::make(kind);
    ComBarCodePart *part = probe->openInGs1(QStringLiteral("17"));
    QCOMPARE(part->marker(), QStringLiteral("17"));
    QSignalSpy markerChanged(part, &ComBarCodePart::markerChanged);

    // The barcode stops taking GS1 data: the marker goes quietly.
    probe->setAIVisible(false);
    QVERIFY(probe->aiLabel()->isHidden());
    QVERIFY(probe->aiBox()->isHidden());
    QVERIFY(probe->aiEdit()->isHidden());
    // Hiding the row clears the marker without a markerChanged signal, without setting the changed
    // flag, and without an update.
    QCOMPARE(part->marker(), QString());
    QCOMPARE(markerChanged.count(), 0);
    QVERIFY(!part->isChanged());
    QCOMPARE(probe->updates().count(), 0);

    // A load with the row hidden leaves the marker empty.
    probe->page()->setParam();
    QCOMPARE(part->marker(), QString());
    QCOMPARE(probe->updates().count(), 0);

    // Shown again: read-only, even with "新增" current.
    probe->setAIVisible(true);
    // Making the new item current makes the entry writable. The second setAIVisible(true), on a
    // row that is already visible, sets the entry back to read-only.
    probe->aiBox()->setCurrentIndex(AiIdentifierList::NewItem);
    QVERIFY(probe->aiEdit()->isEditable());
    probe->setAIVisible(true);
    QVERIFY(!probe->aiBox()->isHidden());
    QVERIFY(!probe->aiEdit()->isHidden());
    QVERIFY(!probe->aiEdit()->isEditable());
}

void TestPartEditorFrame::withoutPart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");

    // Each slot is named as a string so that invokeMethod can call it. Every one of them must warn
    // when no part is held.
    QTest::newRow("text setParam") << "text" << "setParam";
    QTest::newRow("text content") << "text" << "content_LineEdit_EditingFinished";
    QTest::newRow("text builder") << "text" << "creatAI_LineEdit_EditingFinished";
    QTest::newRow("field setParam") << "field" << "setParam";
    QTest::newRow("field id") << "field" << "dataId_LineEdit_VirEnter";
    QTest::newRow("field length") << "field" << "length_LineEdit_VirEnter";
    QTest::newRow("field unit") << "field" << "unit_LineEdit_VirEnter";
    QTest::newRow("field builder") << "field" << "creatAI_LineEdit_EditingFinished";
}

void TestPartEditorFrame::withoutPart()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);

    auto probe = PartEditorProbe::make(kind);
    // Fields unlike their cleared state, so clearParam() shows.
    QList<VirLineEdit *> edits = probe->page()->findChildren<VirLineEdit *>();
    edits.removeOne(probe->aiEdit());
    for (VirLineEdit *edit : edits)
        edit->setText(QStringLiteral("42"));
    probe->aiEdit()->setText(QStringLiteral("42"));

    MessageBoxAnswerer answers;
    // The answerer presses Ok on the warning box, so the modal box returns and the slot can
    // finish.
    answers.press(QDialogButtonBox::Ok);
    if (operation == QLatin1String("setParam"))
        probe->page()->setParam();
    else
        QVERIFY(QMetaObject::invokeMethod(probe->page(), operation.toLatin1().constData()));

    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().constFirst();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    QCOMPARE(box.text, QStringLiteral("请您选择需要编辑的模块。"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(probe->updates().count(), 0);
    QCOMPARE(probe->part(), nullptr);
    QCOMPARE(probe->aiEdit()->text(), QStringLiteral("42")); // the row is not the page's to clear

    if (kind == QLatin1String("text")) {
        QCOMPARE(probe->page()->findChild<VirLineEdit *>(QStringLiteral("content_LineEdit"))->text(), QString());
    } else {
        auto text = [&](const char *name) {
            return probe->page()->findChild<VirLineEdit *>(QLatin1String(name))->text();
        };
        // With no part held, the field editor is reset to id 1, empty data and length 5.
        QCOMPARE(text("dataId_LineEdit"), QStringLiteral("1"));
        QCOMPARE(text("data_LineEdit"), QString());
        QCOMPARE(text("length_LineEdit"), QStringLiteral("5"));
    }
}

MARKHOST_TEST_MAIN(TestPartEditorFrame)
#include "tst_parteditorframe.moc"
