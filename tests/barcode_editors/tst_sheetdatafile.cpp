// The sheet shows the data file's data: a data-file element and a barcode's
// data-file part, each given its column before the data file was chosen (an
// element inserted and given the file's first column on its panel, or an
// element or part read from a message while the PC had no data file), show
// the current row's value as soon as a page stores the file with "更新",
// the human-readable text of the part included, and follow the row as the
// printer steps it and the file the printer reports. None of them is
// selected.
#include "TestMain.h"

#include "DataFileFixture.h"
#include "SheetChecks.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComDataBaseModule.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Which page stores the data file.
enum class Store {
    ElementPanel, // the data-file element's panel, holding an element just inserted
    PartEditor,   // the data-file part editor, holding the barcode's part
};

// The record names no data file yet. On the sheet, as a message read then
// left them: a data-file element on the first column, and a barcode whose
// one part is a data-file part on the first column, with that part's
// human-readable text (of no cells, as the part had no text). A data-file
// element inserted since, on no column yet, is held by the element panel;
// the part editor holds the part.
class Fixture : public DataFileFixture<SetDatabaseWidget>
{
public:
    Fixture()
    {
        read = addElement(ComParentModule::DatabaseType);
        read->module()->fromJson({{"column", 0}});
        read->updatePixmap(false);
        barcode = new ParentEditModule(ComParentModule::BarCodeType, &sheet);
        mesg()->addModule(barcode);
        code()->fromJson({{"part", QJsonArray {QJsonObject {{"type", 4}, {"index", 77}, {"column", 0}}}}});
        barcode->updatePixmap(false);
        text = new ParentEditModule(barcode, code()->parts().constFirst(), &sheet);
        mesg()->addModule(text);
        text->module()->fromJson({{"length", 0}});
        text->updatePixmap(false);
        inserted = addElement(ComParentModule::DatabaseType);
        page.setEditModule(inserted);
        partPage.setHub(hub);
        partPage.setPart(code()->parts().constFirst());
    }
    BarCodeModule *code() const { return qobject_cast<BarCodeModule *>(barcode->module()); }
    static QString textOf(const ParentEditModule *element)
    {
        return qobject_cast<ComVarTextModule *>(element->module())->text();
    }

    // The user chooses people.csv on the page's data page and presses "更新".
    void storePeople(Store store)
    {
        MWidget *p = store == Store::ElementPanel ? static_cast<MWidget *>(&page) : &partPage;
        p->setParam();
        emit p->findChild<IconPushButton *>(QStringLiteral("other_Button"))->clicked();
        activate(p->findChild<QComboBox *>(QStringLiteral("file_ComboBox")), QStringLiteral("people.csv"));
        emit p->findChild<IconPushButton *>(QStringLiteral("update_Button"))->clicked();
    }

    // Each shows the value, on the sheet as in its model.
    void verifyShown(const QString &value, bool insertedToo)
    {
        QCOMPARE(textOf(read), value);
        QVERIFY(showsItsModelNow(read));
        QCOMPARE(code()->encoder().text(), value);
        QVERIFY(showsItsModelNow(barcode));
        QCOMPARE(textOf(text), value);
        QVERIFY(showsItsModelNow(text));
        if (insertedToo) {
            QCOMPARE(textOf(inserted), value);
            QVERIFY(showsItsModelNow(inserted));
        }
    }

    ParentEditModule *read = nullptr;
    ParentEditModule *barcode = nullptr;
    ParentEditModule *text = nullptr;
    ParentEditModule *inserted = nullptr;
    SetBarCodeVaWidget partPage;
};

} // namespace

Q_DECLARE_METATYPE(Store)

class TestSheetDataFile : public QObject
{
    Q_OBJECT
private slots:
    void shownOnceStored_data();
    void shownOnceStored();
};

void TestSheetDataFile::shownOnceStored_data()
{
    QTest::addColumn<Store>("store");
    QTest::newRow("element panel") << Store::ElementPanel;
    QTest::newRow("part editor") << Store::PartEditor;
}

void TestSheetDataFile::shownOnceStored()
{
    QFETCH(Store, store);

    Fixture f;
    QVERIFY(f.textOf(f.read).isEmpty());
    QVERIFY(f.code()->encoder().text().isEmpty());

    MessageBoxAnswerer answers;
    f.storePeople(store);
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.database()->fileName(), QStringLiteral("people.csv"));
    QCOMPARE(f.database()->currentRow(), 0);
    // The inserted element took the file's first column on its panel.
    const bool inserted = store == Store::ElementPanel;
    QCOMPARE(qobject_cast<ComDataBaseModule *>(f.inserted->module())->column(), inserted ? 0 : -1);
    f.verifyShown(QStringLiteral("r1c1"), inserted);
    // The part's text has a cell for each character of its value.
    auto *partText = qobject_cast<ComBarcodeTextModule *>(f.text->module());
    QCOMPARE(partText->length(), 4);
    QCOMPARE(f.text->module()->width(), partText->cellWidth() * 4);

    // The printer steps the rows while it prints.
    f.replyDatabase({{"currentRow", 4}});
    f.verifyShown(QStringLiteral("r5c1"), inserted);
    f.replyDatabase({{"currentRow", 11}});
    f.verifyShown(QStringLiteral("r12c1"), inserted);
    f.replyDatabase({{"currentRow", 2}});
    f.verifyShown(QStringLiteral("r3c1"), inserted);
    // Another file chosen on the printer, the row as it was.
    f.replyDatabase({{"fileName", "tabs.txt"}});
    f.verifyShown(QStringLiteral("e"), inserted);

    for (const ParentEditModule *element : {f.read, f.barcode, f.text})
        QVERIFY(!element->isSelected());
}

MARKHOST_TEST_MAIN(TestSheetDataFile)
#include "tst_sheetdatafile.moc"
