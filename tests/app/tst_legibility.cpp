// Every text the operator reads in the main window shown whole, with the
// font and style the program starts with: each page of the page table, the
// element panels and part editors, the lock cover and the home menu, the
// dialogs that open without a printer and the message boxes. Names from
// outside (file and font names) are given long realistic values and may
// elide with the whole name as tooltip. Screenshots of the top bar, the ink
// cartridge page, the date/time panel and the sheet at 5 % are saved.
#include "TestMain.h"

#include "BoxLook.h"
#include "LegibilityCheck.h"
#include "PixelChecks.h"
#include "Screenshots.h"
#include "WindowFixture.h"

#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "app/PageSwitcher.h"
#include "app/StartUp.h"
#include "widgets/VirLineEdit.h"
#include "barcode_editors/SetBarCodePartWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/SheetWindowWidget.h"
#include "files/FetchTransfer.h"
#include "files/FilesAskDialog.h"
#include "files/FilesSendingDialog.h"
#include "files/SendTransfer.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "printparam/PrintParamISWidget.h"
#include "service/ServeLoginWidget.h"
#include "service/ServeMenuPSWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

namespace {

// Long names as they come from a printer and from the operator's files.
const QString kLongMessage = QStringLiteral("生产线4_批号20261213_夜班.msg");
const QString kLongPicture = QStringLiteral("Logo_Customer_Export_2026-12.png");
const QString kLongDataFile = QStringLiteral("Batch_Codes_Line04_20261213.xlsx");
// A family of the font file the window finds among the user's fonts.
const QString kLongFont = QStringLiteral("WenQuanYi Micro Hei Mono");

// The choice boxes of names from outside (pictures, fonts), which may elide.
const QStringList kOutsideNames {
    QStringLiteral("file_ComboBox"),
    QStringLiteral("family_ComboBox"),
    QStringLiteral("logofile_ComboBox"),
};

// Runs look on the modal dialog that the next call opens, from inside its
// loop, then closes it.
void lookAtNextDialog(const std::function<void(QDialog *)> &look)
{
    QTimer::singleShot(0, [look] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTest::qFail("no dialog opened", __FILE__, __LINE__);
            return;
        }
        look(dialog);
        dialog->reject();
    });
}

void writeFile(const TestWorkDir &wd, const QString &path, const QByteArray &bytes)
{
    QVERIFY(wd.writeFile(path, bytes));
}

// The main window with long names from outside in its folders, unlocked
// and shown, checked page by page.
struct Window : WindowFixture
{
    Window()
        : WindowFixture([](const TestWorkDir &wd) {
            wd.mkpath(QStringLiteral("config/mesg"));
            QImage picture(40, 20, QImage::Format_RGB32);
            picture.fill(Qt::black);
            wd.mkpath(QStringLiteral("config/picture"));
            QVERIFY(picture.save(wd.filePath(QStringLiteral("config/picture/") + kLongPicture)));
            writeFile(wd, QStringLiteral("config/datafile/") + kLongDataFile, "");
            // A font file whose family names are long: "WenQuanYi Micro Hei Mono" among them.
            wd.mkpath(QStringLiteral("userdata/fonts"));
            QFile::copy(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"),
                        wd.filePath(QStringLiteral("userdata/fonts/wqy-microhei.ttc")));
        })
        , boxes(check, QStringLiteral("start"))
    {
        check.setOutsideNames(kOutsideNames);
        window->show();
        window->findChild<HomeMesgWidget *>()->setLocked(false);
        QCoreApplication::processEvents();
    }
    void show(int code)
    {
        boxes.setPage(QString::number(code));
        window->intterface_Handle(Interface_enum(code));
        QCoreApplication::processEvents();
    }
    QString pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text(); }
    void look(const QString &page) { check.check(window.get(), page); }
    EditWidget *editor() const { return window->findChild<EditWidget *>(); }
    // Inserts an element through the window's slot, which shows its panel.
    bool insert(const char *slot)
    {
        boxes.setPage(QString::fromLatin1(slot));
        const bool done = QMetaObject::invokeMethod(window.get(), slot);
        QCoreApplication::processEvents();
        return done;
    }
    void shoot(const QString &name, const QRect &area = QRect()) const
    {
        const QImage shot = window->grab().toImage();
        QVERIFY(saveScreenshot(area.isNull() ? shot : shot.copy(area), name));
    }

    LegibilityCheck check;
    BoxLook boxes;
};

// Every cut found, one a line (a failure message is cut short), then the count.
#define VERIFY_LEGIBLE(f)                                                                                             \
    do {                                                                                                              \
        if (!(f).check.cuts().isEmpty())                                                                              \
            qInfo().noquote() << (f).check.report();                                                                  \
        QVERIFY2((f).check.cuts().isEmpty(), qPrintable(QStringLiteral("%1 cut text(s)").arg((f).check.cuts().size()))); \
    } while (false)

} // namespace

class TestLegibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pageTable();
    void elementPanels();
    void barcodeParts();
    void dialogs();
    void placeholders_data();
    void placeholders();
    void messageBoxes_data();
    void messageBoxes();
};

void TestLegibility::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("markhost.files.debug=false"));
    StartUp::applyLook(*qApp);
}

void TestLegibility::pageTable()
{
    Window f;
    f.look(QStringLiteral("start"));
    int pages = 0;
    for (int code = 1; code < 1000; ++code) {
        if (!PageSwitcher::hasPage(code))
            continue;
        f.show(code);
        f.look(QString::number(code));
        f.shoot(QStringLiteral("legibility-page-%1").arg(code));
        // The service pages lie under the service login until it is passed.
        auto *gate = f.window->findChild<ServeLoginWidget *>();
        if (gate->isVisible()) {
            gate->hide();
            f.look(QString::number(code));
        }
        ++pages;
    }
    QCOMPARE(pages, 62);

    // The service print page's other sub-pages: wheel diameter, ink-margin
    // alarm, ink cost, warnings ignored.
    f.show(Page_ServicePrint);
    f.window->findChild<ServeLoginWidget *>()->hide();
    auto *servicePrint = f.window->findChild<ServeMenuPSWidget *>();
    for (int sub = 1; sub <= 4; ++sub) {
        servicePrint->showPage(sub);
        f.look(QStringLiteral("513 sub-page %1").arg(sub));
    }
    servicePrint->showPage(0);

    // A message of the operator's with a long name, as the home page and
    // the editor show it.
    QVERIFY(f.editor()->saveMesg(kLongMessage));
    QVERIFY(f.editor()->loadMesg(kLongMessage));
    for (int code : {Page_Home, Page_Editor1, Page_Save}) {
        f.show(code);
        f.look(QString::number(code) + QStringLiteral(" long name"));
    }
    // The server mode's client list with the widest address and port a
    // client can have (made up, never reached).
    f.show(Page_ServerMode);
    auto *clients = f.window->findChild<QComboBox *>(QStringLiteral("client_ComboBox"));
    QVERIFY(clients);
    clients->addItem(QStringLiteral("%1.%1.%1.%1:%2").arg(255).arg(65535));
    f.look(QStringLiteral("423 client"));

    // The ink cartridge page as the hub's menu opens it, idle spitting at its longest.
    auto *inkPage = f.window->findChild<PrintParamISWidget *>();
    inkPage->loadInkBox(0);
    f.show(Page_InkBox);
    f.window->findChild<QSpinBox *>(QStringLiteral("idleJeTSet_spinBox"))->setValue(3600);
    f.look(QStringLiteral("310"));
    f.shoot(QStringLiteral("legibility-310-inkcartridge"));
    f.shoot(QStringLiteral("legibility-topbar"), QRect(0, 0, 800, 58));

    // The home menu over the home page, and the lock cover with its login.
    f.show(Page_Home);
    f.child<IconPushButton>(QStringLiteral("mainMenu_Button"))->click();
    QCoreApplication::processEvents();
    f.look(QStringLiteral("menu"));
    f.window->lockMainWidget(true);
    QCoreApplication::processEvents();
    f.look(QStringLiteral("lock"));

    VERIFY_LEGIBLE(f);
}

void TestLegibility::elementPanels()
{
    Window f;
    f.show(Page_Editor1);
    // The sheet at the smallest zoom the field takes.
    f.editor()->scale_LineEdit->setText(QStringLiteral("5"));
    f.window->edit_scale_LineEdit_VirEnter();
    QCoreApplication::processEvents();
    f.shoot(QStringLiteral("legibility-ruler-5pc"), f.window->findChild<SheetWindowWidget *>()->geometry());
    f.editor()->scale_LineEdit->setText(QStringLiteral("100"));
    f.window->edit_scale_LineEdit_VirEnter();
    int longNames = 0; // boxes offering one of the long names
    const char *const inserts[] = {
        "edit_insertTxet_Clicked",   "edit_insertTime_Clicked",     "edit_insertNum_Clicked",
        "edit_insertRandom_Clicked", "edit_insertBarCode_Clicked",  "edit_insertBarCode_2_Clicked",
        "edit_insertPicture_Clicked", "edit_insertField_Clicked",   "edit_insertVar_Clicked",
    };
    for (const char *slot : inserts) {
        QVERIFY2(f.insert(slot), slot);
        f.look(f.pageCode() + QLatin1Char(' ') + QLatin1String(slot));
        f.shoot(QStringLiteral("legibility-panel-%1-%2").arg(f.pageCode(), QLatin1String(slot)));
        if (f.pageCode() == QLatin1String("112"))
            f.shoot(QStringLiteral("legibility-112-datetime"));
        // Each outside name as the box shows it once chosen.
        for (const QString &name : kOutsideNames) {
            for (auto *box : f.editor()->findChildren<QComboBox *>(name)) {
                if (!box->isVisible())
                    continue;
                longNames += box->findText(kLongFont) >= 0 || box->findText(kLongPicture) >= 0 ? 1 : 0;
                const int chosen = box->currentIndex();
                for (int i = 0; i < box->count(); ++i) {
                    box->setCurrentIndex(i);
                    f.look(f.pageCode() + QLatin1Char(' ') + name);
                }
                box->setCurrentIndex(chosen);
            }
        }
        // A panel's other view ("其他属性": the barcode panel's second
        // group of settings, the serial-number panel's counters).
        for (auto *other : f.editor()->findChildren<IconPushButton *>(QStringLiteral("other_Button"))) {
            if (!other->isVisible())
                continue;
            other->click();
            QCoreApplication::processEvents();
            f.look(f.pageCode() + QLatin1String(" other ") + QLatin1String(slot));
            f.shoot(QStringLiteral("legibility-panel-%1-%2-other").arg(f.pageCode(), QLatin1String(slot)));
            other->click();
        }
    }
    // The text panels' font boxes and the picture panel's file box.
    QVERIFY2(longNames >= 7, qPrintable(QString::number(longNames)));
    VERIFY_LEGIBLE(f);
}

void TestLegibility::barcodeParts()
{
    Window f;
    f.show(Page_Editor1);
    QVERIFY(f.insert("edit_insertBarCode_2_Clicked"));
    SetBarCodeWidget *panel = f.editor()->barCodeWidget;
    auto *insert = panel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
    QVERIFY(insert);
    for (int item = 1; item < insert->count(); ++item) {
        f.boxes.setPage(QStringLiteral("part ") + insert->itemText(item));
        insert->setCurrentIndex(item);
        emit insert->activated(item);
        QCoreApplication::processEvents();
        f.look(f.pageCode() + QStringLiteral(" part ") + insert->itemText(item));
        // Back to the panel with whichever part editor is on show; the
        // part stays, its name in the content row.
        for (auto *part : panel->findChildren<SetBarCodePartWidget *>()) {
            if (part->isVisible())
                part->enterButton()->click();
        }
        QCoreApplication::processEvents();
        f.look(f.pageCode() + QStringLiteral(" after part ") + insert->itemText(item));
    }
    VERIFY_LEGIBLE(f);
}

void TestLegibility::dialogs()
{
    Window f;
    // The connection dialog, reached through the link picture.
    lookAtNextDialog([&f](QDialog *dialog) { f.check.check(dialog, QStringLiteral("connection dialog")); });
    f.window->dialog_connectDev();

    // The weigher's settings dialog of the communication page.
    f.show(Page_Communication);
    auto *protocol = f.window->findChild<DevParamCSWidget *>()->findChild<QComboBox *>(QStringLiteral("protocol_ComboBox"));
    QVERIFY(protocol);
    // The dialog opens only for the protocol the printer has stored.
    DevParam::instance()->protocolManagement()->setIndex(protocol->itemData(protocol->count() - 1).toInt());
    f.show(Page_Communication);
    for (int item = 0; item < protocol->count(); ++item) {
        protocol->setCurrentIndex(item);
        emit protocol->activated(item);
        QCoreApplication::processEvents();
        f.look(QStringLiteral("418 ") + protocol->itemText(item));
    }
    auto *weigher = f.window->findChild<IconPushButton *>(QStringLiteral("getTcpData_Button"));
    QVERIFY(weigher);
    for (int item = 0; item < protocol->count(); ++item) {
        protocol->setCurrentIndex(item);
        emit protocol->activated(item);
        QCoreApplication::processEvents();
        if (weigher->isVisible()) {
            lookAtNextDialog([&f](QDialog *dialog) { f.check.check(dialog, QStringLiteral("weigher dialog")); });
            weigher->click();
        }
    }

    // The fetch dialog without a printer, and the send dialog to a printer
    // that does not answer.
    {
        FetchTransfer transfer(QString(), {kLongDataFile}, false, 0);
        FilesAskDialog fetch(&transfer);
        transfer.start();
        fetch.show();
        QCoreApplication::processEvents();
        f.check.check(&fetch, QStringLiteral("fetch dialog"));
    }
    {
        SendTransfer transfer(QStringLiteral("127.0.0.1"), {f.wd.filePath(QStringLiteral("config/datafile/") + kLongDataFile)}, 1);
        FilesSendingDialog send(&transfer);
        transfer.start();
        send.show();
        QCoreApplication::processEvents();
        f.check.check(&send, QStringLiteral("send dialog"));
    }
    VERIFY_LEGIBLE(f);
}

void TestLegibility::placeholders_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entry");
    QTest::newRow("custom base: name") << int(Page_CustomBases) << QStringLiteral("newName_LineEdit");
    QTest::newRow("custom base: digits") << int(Page_CustomBases) << QStringLiteral("newBits_LineEdit");
}

// An empty entry's hint reads as a hint: the palette's placeholder colour,
// a clear grey, not the black of a value.
void TestLegibility::placeholders()
{
    QFETCH(int, code);
    QFETCH(QString, entry);
    Window f;
    f.show(code);
    auto *edit = f.window->findChild<QLineEdit *>(entry);
    QVERIFY(edit && edit->isVisible());
    QVERIFY(edit->text().isEmpty() && !edit->placeholderText().isEmpty());
    // The entry's border is lighter still.
    const int darkest = darkestPixel(edit).lightness();
    QVERIFY2(darkest >= 100 && darkest <= 200, qPrintable(QString::number(darkest)));
    QCOMPARE(edit->palette().color(QPalette::PlaceholderText), QApplication::palette().color(QPalette::PlaceholderText));
    f.shoot(QStringLiteral("legibility-%1-placeholders").arg(code));
}

void TestLegibility::messageBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("port") << QStringLiteral("端口无效，请输入1到65535之间的数字。");
    QTest::newRow("two lines") << QStringLiteral("您当前的信息已经发生修改\n是否保存当前修改？");
    QTest::newRow("path") << QStringLiteral("文件不能大于50M:\n/home/operator/Documents/production/line4/december/")
            + kLongDataFile;
    QTest::newRow("long") << QString(QStringLiteral("探测失败,请确认墨盒是否安装。")).repeated(12);
}

void TestLegibility::messageBoxes()
{
    QFETCH(QString, text);
    LegibilityCheck check;
    QRect shown;
    BoxLook look(check, QStringLiteral("messageBoxes"));
    // The box's place, looked at after the legibility check.
    QTimer::singleShot(0, [&shown] {
        if (QWidget *box = QApplication::activeModalWidget())
            shown = box->frameGeometry();
    });
    MessageBox::warning(nullptr, QStringLiteral("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    QVERIFY2(check.cuts().isEmpty(), qPrintable(check.report().left(400)));
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
}

MARKHOST_TEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
