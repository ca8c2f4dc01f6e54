// The operator's day, the sheet: what the editor's sheet shows of a message
// while the printer prints it and the operator sets its counter and its data
// file. A serial-number element and a QR Code's serial part show the
// counter's value after a print and after "序号控制" from the home page set
// it (the printer's echo of that is no change); a data-file element inserted
// before its file was chosen, and a barcode's data-file part, show the
// current row once the file is stored and follow the row as the printer
// steps it.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "SheetChecks.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetNumWidget.h"
#include "editor/SetSaveWidget.h"
#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "printparam/PrintParamNCWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A heading and 30 rows: the printer steps through them without coming
// round while the test prints a few labels.
QByteArray rowsFile()
{
    QByteArray rows = "code,name\n";
    for (int i = 1; i <= 30; ++i)
        rows += "A" + QByteArray::number(100 + i) + ",item " + QByteArray::number(i) + "\n";
    return rows;
}

// The first field of row `row` (0 the heading) of rowsFile().
QString firstField(int row)
{
    return QString::fromLatin1(rowsFile().split('\n').value(row).split(',').value(0));
}

SimulatorOptions printing(double printsPerSecond, const QString &folder = QString())
{
    SimulatorOptions options = DayFixture::fastPrinter();
    options.printsPerSecond = printsPerSecond;
    if (!folder.isEmpty())
        options.fileFolder = folder;
    return options;
}

// The editor from the home menu, with a new message saved as name.
EditWidget *newMessage(DayFixture &f, const QString &name)
{
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    auto *editor = f.window->findChild<EditWidget *>();
    editor->new_Button->click();
    DayFixture::enter(editor->saveWidget->findChild<VirLineEdit *>(), name);
    editor->saveWidget->enterButton()->click();
    return editor;
}

// The message sent for printing from the editor, as the printer then holds it.
void sendMessage(DayFixture &f, EditWidget *editor)
{
    editor->leftShift_Button->click();
    editor->sendPrint_Button->click();
    QTRY_COMPARE(f.held().message(), DevParam::instance()->editMesg()->toJson(true));
}

// Prints until the printer has printed more than `prints` labels, then stops
// printing; the printer's values are final then.
void printMoreThan(DayFixture &f, int prints)
{
    IconPushButton *start = f.startButton();
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("停止喷印"));
    QTRY_VERIFY(f.held().record("PrintCount").value("print").toInt() > prints);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("启动喷印"));
    QVERIFY(!f.held().isPrinting());
}

// A member of the printer's first counter: "min", "max" or "curNum".
int printerCounter(const DayFixture &f, const QString &member)
{
    const QJsonObject counter = f.held().record("NumCtrl").value("NumIndex").toArray().at(0).toObject();
    if (member == QLatin1String("curNum"))
        return counter.value("numValue").toObject().value("curNum").toInt();
    return counter.value(member).toInt();
}

// A serial-number element and a QR Code whose one part is a serial part,
// both on the first counter, as the editor's sheet holds them.
struct CounterElements
{
    ParentEditModule *serial = nullptr;
    ParentEditModule *barcode = nullptr;

    QString serialText() const { return qobject_cast<ComNumModule *>(serial->module())->text(); }
    QString barcodeData() const { return qobject_cast<BarCodeModule *>(barcode->module())->encoder().text(); }
    // Both show value, each on the sheet as its model draws it now.
    bool show(const QString &value) const
    {
        return serialText() == value && barcodeData() == value && showsItsModelNow(serial)
            && showsItsModelNow(barcode);
    }
    QString shown() const { return serialText() + QLatin1Char('/') + barcodeData(); }
};

} // namespace

class TestDaySheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void counterOnTheSheet();
    void dataFileOnTheSheet();
};

void TestDaySheet::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDaySheet::counterOnTheSheet()
{
    // Ten labels a second: the first counter, 0 to 99, lasts ten seconds.
    DayFixture f(printing(10));
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    DevParam *hub = DevParam::instance();
    const ComNumIndex *counter = hub->serialNumber()->numIndex(0);
    MessageBoxAnswerer answers;

    EditWidget *editor = newMessage(f, QStringLiteral("count.msg"));
    editor->insertNum_Button->click();
    editor->numWidget->enterButton()->click();
    editor->insertBarCode2_Button->click();
    SetBarCodeWidget *barcodePanel = editor->barCodeWidget;
    QVERIFY(DayFixture::choose(barcodePanel->findChild<QComboBox *>("iContent_ComboBox"), QStringLiteral("序号")));
    QVERIFY(barcodePanel->numPartWidget->isVisible());
    barcodePanel->numPartWidget->enterButton()->click();
    barcodePanel->enterButton()->click();
    const QList<ParentEditModule *> &modules = hub->editMesg()->modules();
    QCOMPARE(modules.size(), 2);
    const CounterElements e {modules.at(0), modules.at(1)};
    QVERIFY2(e.show(QStringLiteral("00")), qPrintable(e.shown()));
    sendMessage(f, editor);

    // A print: the printer steps the counter, and both follow it.
    printMoreThan(f, 10);
    QTRY_COMPARE(counter->curNum(), printerCounter(f, "curNum"));
    const QString printed = QString::number(counter->curNum()).rightJustified(2, QLatin1Char('0'));
    QVERIFY(counter->curNum() > 10);
    QTRY_VERIFY2(e.show(printed), qPrintable(e.shown()));

    // "序号控制" from the home page: the current value 7.
    f.fromMenu(&HomeListWidget::returnHome_Button);
    QTest::mouseClick(f.child<IconPushButton>(QStringLiteral("numCtrl_Button")), Qt::LeftButton);
    QCOMPARE(f.pageCode(), QStringLiteral("313"));
    auto *numCtrl = f.window->findChild<PrintParamNCWidget *>();
    const auto entry = [numCtrl](const char *name) { return numCtrl->findChild<VirLineEdit *>(QLatin1String(name)); };
    IconPushButton *update = numCtrl->findChild<IconPushButton *>(QStringLiteral("enter_Button"));
    DayFixture::enter(entry("curNum_LineEdit"), QStringLiteral("7"));
    QTest::mouseClick(update, Qt::LeftButton);
    QTRY_COMPARE(printerCounter(f, "curNum"), 7);
    QCOMPARE(counter->curNum(), 7);
    QTRY_VERIFY2(e.show(QStringLiteral("07")), qPrintable(e.shown()));

    // Limits 1 to 5 and the value 1 in one "更新": one digit, and nothing
    // drawn on the way lies outside 1..5.
    QStringList drawn;
    QObject::connect(e.serial, &ParentEditModule::updatedPixmap, &f.printer, [&] { drawn << e.serialText(); });
    QObject::connect(e.barcode, &ParentEditModule::updatedPixmap, &f.printer, [&] { drawn << e.barcodeData(); });
    DayFixture::enter(entry("min_LineEdit"), QStringLiteral("1"));
    DayFixture::enter(entry("max_LineEdit"), QStringLiteral("5"));
    DayFixture::enter(entry("curNum_LineEdit"), QStringLiteral("1"));
    QTest::mouseClick(update, Qt::LeftButton);
    // The limits and the value reach the printer in requests of their own:
    // all three are waited for together.
    QTRY_VERIFY2(printerCounter(f, "min") == 1 && printerCounter(f, "max") == 5 && printerCounter(f, "curNum") == 1,
                 qPrintable(QStringLiteral("%1..%2, %3")
                                .arg(printerCounter(f, "min"))
                                .arg(printerCounter(f, "max"))
                                .arg(printerCounter(f, "curNum"))));
    QTRY_VERIFY2(e.show(QStringLiteral("1")), qPrintable(e.shown()));
    auto *serialModel = qobject_cast<ComNumModule *>(e.serial->module());
    QCOMPARE(serialModel->width(), serialModel->cellWidth());
    QVERIFY(!drawn.isEmpty());
    for (const QString &value : qAsConst(drawn))
        QVERIFY2(value.toInt() >= 1 && value.toInt() <= 5, qPrintable(drawn.join(QLatin1Char(' '))));
    QCOMPARE(answers.boxes().size(), 0);

    // Back in the editor, the sheet as the operator sees it. The element's
    // new width is a change of the message, which the editor offers to save.
    answers.press(QDialogButtonBox::Ok);
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？"));
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    QVERIFY(e.show(QStringLiteral("1")));
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-sheet-counter")));
}

void TestDaySheet::dataFileOnTheSheet()
{
    // The printer holds the data file; the PC has it from an earlier fetch.
    QTemporaryDir printerFiles;
    QVERIFY(printerFiles.isValid());
    {
        QFile file(QDir(printerFiles.path()).filePath(QStringLiteral("rows.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(rowsFile()), qint64(rowsFile().size()));
    }
    DayFixture f(printing(10, printerFiles.path()), [](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath("config/mesg") && wd.mkpath("config/datafile"));
        QVERIFY(wd.writeFile("config/datafile/rows.csv", rowsFile()));
    });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    DevParam *hub = DevParam::instance();
    QTRY_COMPARE(hub->fileList()->dataFileNames(), QStringList {"rows.csv"});
    MessageBoxAnswerer answers;
    EditWidget *editor = newMessage(f, QStringLiteral("rows.msg"));

    // A data-file element, inserted before any data file was chosen: the
    // file chosen gives it the first column; every row, looping.
    editor->insertVar_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("132"));
    SetDatabaseWidget *data = editor->databaseWidget;
    data->findChild<IconPushButton *>("other_Button")->click();
    QVERIFY(DayFixture::choose(data->findChild<QComboBox *>("file_ComboBox"), QStringLiteral("rows.csv")));
    DayFixture::enter(data->findChild<VirLineEdit *>("eRow_LineEdit"), QStringLiteral("31"));
    QVERIFY(DayFixture::choose(data->findChild<QComboBox *>("rePrint_ComboBox"), QStringLiteral("是")));
    data->findChild<IconPushButton *>("update_Button")->click();
    data->findChild<IconPushButton *>("return_2_Button")->click();
    data->enterButton()->click();
    ParentEditModule *element = hub->editMesg()->modules().at(0);
    auto *elementModel = qobject_cast<ComDataBaseModule *>(element->module());
    QCOMPARE(elementModel->column(), 0);
    QCOMPARE(hub->database()->currentRow(), 0);
    QCOMPARE(elementModel->text(), firstField(0));
    QVERIFY(showsItsModelNow(element));

    // A barcode with a data-file part on the first column.
    editor->insertBarCode_Button->click();
    SetBarCodeWidget *barcodePanel = editor->barCodeWidget;
    QVERIFY(DayFixture::choose(barcodePanel->findChild<QComboBox *>("iContent_ComboBox"), QStringLiteral("数据文件")));
    SetBarCodeVaWidget *partEditor = barcodePanel->dataPartWidget;
    QVERIFY(partEditor->isVisible());
    QVERIFY(DayFixture::choose(partEditor->findChild<QComboBox *>("cColumn_ComboBox"), QStringLiteral("1")));
    partEditor->enterButton()->click();
    barcodePanel->enterButton()->click();
    ParentEditModule *barcode = hub->editMesg()->modules().at(1);
    auto *code = qobject_cast<BarCodeModule *>(barcode->module());
    QCOMPARE(code->encoder().text(), firstField(0));
    QCOMPARE(answers.boxes().size(), 0);
    sendMessage(f, editor);

    // Printed: the printer steps the rows, and both follow the row.
    printMoreThan(f, 2);
    const int row = f.held().record("DataBase").value("currentRow").toInt();
    QVERIFY(row > 0);
    QTRY_COMPARE(hub->database()->currentRow(), row);
    QTRY_VERIFY2(elementModel->text() == firstField(row) && showsItsModelNow(element),
                 qPrintable(elementModel->text()));
    QTRY_VERIFY2(code->encoder().text() == firstField(row) && showsItsModelNow(barcode),
                 qPrintable(code->encoder().text()));
    QCOMPARE(answers.boxes().size(), 0);
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-sheet-datafile")));
}

MARKHOST_TEST_MAIN(TestDaySheet)
#include "tst_daysheet.moc"
