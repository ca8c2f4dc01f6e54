// The operator's day, the work: a message with an element of every kind
// built in the editor, saved, sent and printed until "停止喷印" stops it;
// and the files kept on the printer, fetched, sent and deleted, both sides
// agreeing.
#include "DayFixture.h"
#include "HeldNotices.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "Screenshots.h"
#include "TestMain.h"

#include "app/HomeListWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "files/FileManageWidget.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComDatabase.h"
#include "message/ComFieldModule.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray kRows = "code,name\nA100,first\nA101,second\nA102,third\nA103,fourth\n";

QStringList tableNames(const QTableWidget *table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row)
        out << table->item(row, 0)->text();
    return out;
}

// Closes the fetch dialog once it says every file came.
void closeWhenAllIn(QDialog *dialog)
{
    QTRY_VERIFY(ModalDialogWatcher::showsText(dialog, QStringLiteral("所有文件接收完毕")));
    ModalDialogWatcher::pressButton(dialog);
}

QStringList names(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &entry : list)
        out << entry.toObject().value("name").toString();
    return out;
}


// The printer's folder, made before the window: the data file, and when
// asked a font and a report.
struct PrinterFolder
{
    explicit PrinterFolder(bool more)
    {
        ok = dir.isValid() && write("rows.csv", kRows);
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        if (more)
            ok = ok && QFile::copy(font, path("sans.ttf")) && write("shift.rpt", "report 1");
    }
    bool write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
    bool ok = false;
};

SimulatorOptions keptIn(const PrinterFolder &folder, double printsPerSecond)
{
    SimulatorOptions options = DayFixture::fastPrinter();
    options.fileFolder = folder.dir.path();
    options.printsPerSecond = printsPerSecond;
    return options;
}

} // namespace

class TestDayPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void messageOfEveryKindPrinted();
    void filesOnBothSides();
};

void TestDayPrint::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDayPrint::messageOfEveryKindPrinted()
{
    PrinterFolder folder(false);
    QVERIFY(folder.ok);
    // The PC has the picture and, from an earlier fetch, the data file. Two
    // labels a second: the serial numbers, 0 to 99, last fifty seconds, so
    // the printer does not stop by itself before "停止喷印" on a busy machine.
    DayFixture f(keptIn(folder, 2), [](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath("config/mesg") && wd.mkpath("config/picture") && wd.mkpath("config/datafile"));
        QImage logo(48, 24, QImage::Format_Mono);
        logo.fill(1);
        QVERIFY(logo.save(wd.filePath("config/picture/logo.bmp")));
        QVERIFY(wd.writeFile("config/datafile/rows.csv", kRows));
    });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    DevParam *hub = DevParam::instance();
    QTRY_COMPARE(hub->fileList()->dataFileNames(), QStringList {"rows.csv"});
    MessageBoxAnswerer answers;

    // The editor from the home menu, and a new message.
    f.fromMenu(&HomeListWidget::msgEdit_Button);
    auto *editor = f.window->findChild<EditWidget *>();
    QCOMPARE(f.pageCode(), QStringLiteral("101"));
    editor->new_Button->click();
    DayFixture::enter(editor->saveWidget->findChild<VirLineEdit *>(), QStringLiteral("day.msg"));
    editor->saveWidget->enterButton()->click();
    EditMesg *mesg = hub->editMesg();
    QCOMPARE(mesg->fileName(), QStringLiteral("day.msg"));

    // Text, date/time, serial number, random number, field.
    editor->insertText_Button->click();
    QTest::keyClicks(editor->textWidget->findChild<VirLineEdit *>("content_LineEdit"), QStringLiteral("LOT 42"));
    editor->textWidget->enterButton()->click();
    editor->insertTime_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("112"));
    editor->timeWidget->enterButton()->click();
    editor->leftShift_Button->click();
    editor->insertNum_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("113"));
    editor->numWidget->enterButton()->click();
    editor->insertRandom_Button->click();
    editor->randomWidget->enterButton()->click();
    editor->insertField_Button->click();
    DayFixture::enter(editor->fieldWidget->findChild<VirLineEdit *>("field_id_LineEdit"), QStringLiteral("1"));
    editor->fieldWidget->enterButton()->click();

    // A barcode with a text, a serial-number and a date/time part.
    editor->insertBarCode_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    SetBarCodeWidget *barcode = editor->barCodeWidget;
    auto *insertPart = barcode->findChild<QComboBox *>("iContent_ComboBox");
    const QList<QPair<QString, SetBarCodePartWidget *>> parts {
        {QStringLiteral("文本"), barcode->textPartWidget},
        {QStringLiteral("序号"), barcode->numPartWidget},
        {QStringLiteral("时间"), barcode->timePartWidget}};
    for (const auto &part : parts) {
        QVERIFY2(DayFixture::choose(insertPart, part.first), qPrintable(part.first));
        QVERIFY(part.second->isVisible());
        part.second->enterButton()->click();
        QCOMPARE(f.pageCode(), QStringLiteral("114"));
    }
    barcode->enterButton()->click();

    // A picture of the PC's picture folder.
    editor->insertPicture_Button->click();
    auto *pictures = editor->pictureWidget->findChild<QComboBox *>("file_ComboBox");
    QVERIFY(DayFixture::choose(pictures, QStringLiteral("logo.bmp")));
    editor->pictureWidget->enterButton()->click();

    // A data-file element on the data file the printer lists.
    editor->insertVar_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("132"));
    SetDatabaseWidget *data = editor->databaseWidget;
    data->findChild<IconPushButton *>("other_Button")->click();
    QVERIFY(DayFixture::choose(data->findChild<QComboBox *>("file_ComboBox"), QStringLiteral("rows.csv")));
    DayFixture::enter(data->findChild<VirLineEdit *>("eRow_LineEdit"), QStringLiteral("5"));
    QVERIFY(DayFixture::choose(data->findChild<QComboBox *>("rePrint_ComboBox"), QStringLiteral("是")));
    data->findChild<IconPushButton *>("update_Button")->click();
    data->findChild<IconPushButton *>("return_2_Button")->click();
    data->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 0);

    // Every kind in the message and in its file.
    QList<int> kinds;
    for (const ParentEditModule *element : mesg->modules())
        kinds << element->module()->mtype();
    QCOMPARE(kinds, QList<int>({0, 2, 1, 4, 6, 5, 3, 7}));
    const QJsonObject file = QJsonDocument::fromJson(f.wd.readFile("config/mesg/day.msg")).object();
    QCOMPARE(file.value("Mesg").toObject(), mesg->toJson(true));
    // The field shows what the printer received for field 1.
    QCOMPARE(qobject_cast<ComFieldModule *>(mesg->modules().at(4)->module())->text(), QStringLiteral("A1001"));
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-message")));

    // Sent: the printer holds the message as the file has it.
    editor->leftShift_Button->click();
    {
        // The notice stays until read, however long a busy machine takes.
        HeldNotices held(f.child<MsgLabel>(QStringLiteral("msgLabel")));
        QVERIFY(held.isHolding());
        editor->sendPrint_Button->click();
        QTRY_COMPARE(f.status(), QStringLiteral("发送打印成功"));
    }
    QTRY_COMPARE(f.held().message(), file.value("Mesg").toObject());
    QTRY_COMPARE(f.held().record("DataBase").value("fileName"), QJsonValue("rows.csv"));

    // Printed: the button turns, the counters move on the home page, the
    // serial number and the data row step. While it prints, the printer
    // steps them on its own clock and the program learns each step a reply
    // later, so here each is only seen to move; both sides are compared
    // once printing has stopped.
    IconPushButton *start = f.startButton();
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("停止喷印"));
    QVERIFY(f.held().isPrinting());
    f.fromMenu(&HomeListWidget::returnHome_Button);
    QCOMPARE(f.pageCode(), QStringLiteral("001"));
    auto *printed = f.window->findChild<QLabel *>("print_Value");
    QTRY_VERIFY(printed->text().toInt() > 0);
    const int seen = printed->text().toInt();
    QTRY_VERIFY(printed->text().toInt() > seen);
    QTRY_VERIFY(hub->serialNumber()->numIndex(0)->curNum() > 0);
    const int row = hub->database()->currentRow();
    QTRY_VERIFY(hub->database()->currentRow() != row);
    auto *serial = f.window->findChild<QLabel *>("serial_Value");
    QTRY_VERIFY(serial->text().toInt() > 0);
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-printing")));

    // "停止喷印" stops it: the printer prints no more and the button turns
    // back; the program then holds what the printer holds.
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE(start->text(), QStringLiteral("启动喷印"));
    QVERIFY(!f.held().isPrinting());
    const int total = f.held().record("PrintCount").value("print").toInt();
    QTRY_COMPARE(printed->text().toInt(), total);
    const int heldRow = f.held().record("DataBase").value("currentRow").toInt();
    QTRY_COMPARE(hub->database()->currentRow(), heldRow);
    const int heldSerial = f.held()
                               .record("NumCtrl")
                               .value("NumIndex")
                               .toArray()
                               .at(0)
                               .toObject()
                               .value("numValue")
                               .toObject()
                               .value("curNum")
                               .toInt();
    QTRY_COMPARE(hub->serialNumber()->numIndex(0)->curNum(), heldSerial);
    QTRY_COMPARE(serial->text().toInt(), heldSerial);
    // As long as three labels take at the simulator's rate, had it gone on
    // printing: counted on its print clock, however long a busy machine
    // takes for them.
    const int ticks = f.sim->printClockTicks();
    QTRY_VERIFY(f.sim->printClockTicks() >= ticks + 3);
    QCOMPARE(f.held().record("PrintCount").value("print").toInt(), total);
    QCOMPARE(printed->text().toInt(), total);
    QCOMPARE(answers.boxes().size(), 0);
}

void TestDayPrint::filesOnBothSides()
{
    PrinterFolder folder(true);
    QVERIFY(folder.ok);
    DayFixture f(keptIn(folder, 20), [](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath("config/mesg") && wd.mkpath("config/datafile"));
        QVERIFY(wd.writeFile("config/datafile/local.txt", "x\ty\n1\t2\n"));
    });
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());

    // The printer's font and data file are fetched by themselves.
    {
        ModalDialogWatcher watcher;
        watcher.onNext(closeWhenAllIn);
        QTRY_COMPARE(watcher.pending(), 0);
    }
    QCOMPARE(f.wd.readFile("config/datafile/rows.csv"), kRows);
    QFile font(folder.path("sans.ttf"));
    QVERIFY(font.open(QIODevice::ReadOnly));
    QCOMPARE(f.wd.readFile("userdata/fonts/sans.ttf"), font.readAll());
    // The editor offers the font the printer names.
    QTRY_VERIFY(EditWidget::fontFamilies(DevParam::instance()).contains(QStringLiteral("DejaVu Sans")));

    // The data-file table lists the printer's data files.
    f.fromMenu(&HomeListWidget::fileManage_Button);
    auto *manage = f.window->findChild<FileManageWidget *>();
    auto *files = f.window->findChild<FilesOperatorWidget *>();
    manage->data_Button->click();
    QCOMPARE(f.pageCode(), QStringLiteral("213"));
    QCOMPARE(tableNames(files->tableWidget), QStringList {"rows.csv"});

    // Sent from the PC: the printer stores it and lists it, the table too.
    files->setFileChooser([&f](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList {f.wd.filePath("config/datafile/local.txt")};
    });
    {
        ModalDialogWatcher watcher;
        watcher.onNext([](QDialog *dialog) {
            const QString allSent = QStringLiteral("所有文件发送完毕");
            QTRY_VERIFY(ModalDialogWatcher::showsText(dialog, allSent));
            ModalDialogWatcher::pressButton(dialog);
        });
        files->import_Button->click();
        QCOMPARE(watcher.shown(), QStringList {"FilesSendingDialog"});
    }
    QTRY_VERIFY(QFile::exists(folder.path("local.txt")));
    QCOMPARE(QFile(folder.path("local.txt")).size(), qint64(8));
    QTRY_COMPARE(tableNames(files->tableWidget), QStringList({"local.txt", "rows.csv"}));

    // Fetched on demand: the report.
    files->return_Button->click();
    manage->report_Button->click();
    QCOMPARE(tableNames(files->tableWidget), QStringList {"shift.rpt"});
    files->tableViewClick(0, 0);
    {
        ModalDialogWatcher watcher;
        watcher.onNext(closeWhenAllIn);
        files->export_Button->click();
    }
    QCOMPARE(f.wd.readFile("config/report/shift.rpt"), QByteArray("report 1"));

    // Deleted on the printer: gone from its folder, its list and the table.
    files->return_Button->click();
    manage->data_Button->click();
    const int row = tableNames(files->tableWidget).indexOf("rows.csv");
    files->tableViewClick(row, 0);
    files->delete_Button->click();
    QTRY_VERIFY(!QFile::exists(folder.path("rows.csv")));
    QTRY_COMPARE(tableNames(files->tableWidget), QStringList {"local.txt"});
    QCOMPARE(names(f.held().record("FileList").value("dataList").toArray()), QStringList {"local.txt"});
    QCOMPARE(DevParam::instance()->fileList()->dataFileNames(), QStringList {"local.txt"});
    QVERIFY(saveScreenshot(f.window->grab().toImage(), QStringLiteral("day-files")));
}

MARKHOST_TEST_MAIN(TestDayPrint)
#include "tst_dayprint.moc"
