// The system settings page, the advanced menu and the boot-logo page inside
// the real main window: opened over the service hub once the service
// password is given, their page requests carried out by the window's page
// switch, and their status texts on the window's status line.
#include "TestMain.h"
#include "WindowFixture.h"

#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "PictureBytes.h"
#include "ServiceLogin.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevParam.h"
#include "service/ServeMenuAdLoWidget.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>

namespace {

// The window shown, with the service menu open behind its password.
struct ServiceWindow
{
    ServiceWindow()
    {
        window = f.window.get();
        window->show();
        hub = window->findChild<ServeMenuWidget *>();
        pageCode = f.child<QLabel>(QStringLiteral("interface_Label"));
        status = f.child<QLabel>(QStringLiteral("msgLabel"));
        window->intterface_Handle(Page_Service);
        open = hub && hub->isVisible() && hub->sLW->isVisible() && enterServicePassword(*hub->sLW, "kestrel");
    }

    WindowFixture f;
    RIRWidget *window = nullptr;
    ServeMenuWidget *hub = nullptr;
    QLabel *pageCode = nullptr;
    QLabel *status = nullptr;
    bool open = false;
};

} // namespace

class TestServiceSystemWindow : public QObject
{
    Q_OBJECT
private slots:
    void systemSettings();
    void advancedMenuAndBootLogo();
};

void TestServiceSystemWindow::systemSettings()
{
    ServiceWindow s;
    QVERIFY(s.open);
    // The page stores the printer's settings over the link only.
    QVERIFY(s.f.connectPrinter());
    DevParam::instance()->fromJson({{"InkBox_0", QJsonObject{{"isDCLock", 0}, {"miniDelay", 10.0}}}});
    // The requests from index from on that carry the cartridge's delay.
    const auto delaysSent = [&s](int from) {
        QList<QJsonValue> delays;
        for (const QJsonObject &request : s.f.requests().mid(from)) {
            const QJsonObject head = request.value(QStringLiteral("InkBox_0")).toObject();
            if (head.contains(QStringLiteral("miniDelay")))
                delays << head.value(QStringLiteral("miniDelay"));
        }
        return delays;
    };
    const int before = s.f.requests().size();

    ServeMenuSSWidget *page = s.hub->sMSSW;
    s.window->intterface_Handle(Page_ServiceSystem);
    QCOMPARE(s.pageCode->text(), QStringLiteral("510"));
    QVERIFY(page->isVisible());
    QVERIFY(s.hub->isVisible()); // beneath the page
    // Shown and loaded by the window.
    auto *delay = page->findChild<VirLineEdit *>(QStringLiteral("miniPrintDS_LineEdit1"));
    QCOMPARE(delay->text(), QStringLiteral("10"));
    QCOMPARE(page->findChild<QComboBox *>(QStringLiteral("inkBoxLock_ComboBox1"))->currentText(),
             QStringLiteral("不检测"));

    delay->setText(QStringLiteral("15.5"));
    QTest::mouseClick(page->enter_Button, Qt::LeftButton);
    QCOMPARE(s.pageCode->text(), QStringLiteral("501"));
    QVERIFY(page->isHidden());
    QVERIFY(s.hub->isVisible());
    QTRY_COMPARE(delaysSent(before), QList<QJsonValue>({15.5}));

    // "返回" back to the hub, writing nothing.
    s.window->intterface_Handle(Page_ServiceSystem);
    delay->setText(QStringLiteral("3"));
    const int afterStore = s.f.requests().size();
    QTest::mouseClick(page->return_Button, Qt::LeftButton);
    QCOMPARE(s.pageCode->text(), QStringLiteral("501"));
    QVERIFY(page->isHidden());
    QVERIFY(PrinterRequests(s.f.printer.link()).waitForLater(1));
    QCOMPARE(delaysSent(afterStore), QList<QJsonValue>());
    QCOMPARE(DevParam::instance()->inkBoxes().at(0)->miniDelay(), 15.5f);
}

void TestServiceSystemWindow::advancedMenuAndBootLogo()
{
    ServiceWindow s;
    QVERIFY(s.open);
    ServeMenuAdWidget *menu = s.hub->sMAdW;
    ServeMenuAdLoWidget *logo = menu->sMAdLoW;
    auto *table = menu->findChild<QLabel *>(QStringLiteral("table_Label"));
    auto *choice = logo->findChild<QComboBox *>(QStringLiteral("logo_ComboBox"));

    s.window->intterface_Handle(Page_Advanced);
    QCOMPARE(s.pageCode->text(), QStringLiteral("601"));
    QVERIFY(menu->isVisible());
    QVERIFY(logo->isHidden());
    QVERIFY(table->text().contains(QStringLiteral("<td>默认Logo</td>")));

    QTest::mouseClick(menu->logo_Button, Qt::LeftButton);
    QCOMPARE(s.pageCode->text(), QStringLiteral("611"));
    QVERIFY(logo->isVisible());
    QVERIFY(menu->isVisible());
    QVERIFY(s.hub->isVisible());
    QCOMPARE(choice->currentText(), QStringLiteral("默认Logo"));

    // The import's texts on the window's status line: a failure after its box ...
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        QTest::mouseClick(logo->loadLogo_Button, Qt::LeftButton);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().first().text, QStringLiteral("导入失败，请插入U盘！"));
    }
    QCOMPARE(s.status->text(), QStringLiteral("导入失败"));
    // ... and a success.
    QVERIFY(s.f.wd.mkpath("usb"));
    const QByteArray picture = PictureBytes::plainPng(48, 27);
    QVERIFY(s.f.wd.writeFile("usb/logo", picture));
    QTest::mouseClick(logo->loadLogo_Button, Qt::LeftButton);
    QCOMPARE(s.status->text(), QStringLiteral("导入成功！"));
    QCOMPARE(s.f.wd.readFile("config/logo"), picture);

    // The custom logo stored: back on the menu, which names it.
    choice->setCurrentText(QStringLiteral("自定义Logo"));
    QTest::mouseClick(logo->enter_Button, Qt::LeftButton);
    QCOMPARE(s.pageCode->text(), QStringLiteral("601"));
    QVERIFY(logo->isHidden());
    QVERIFY(menu->isVisible());
    QVERIFY(table->text().contains(QStringLiteral("<td>自定义Logo</td>")));

    // Unchanged: said on the status line.
    QTest::mouseClick(menu->logo_Button, Qt::LeftButton);
    QCOMPARE(choice->currentText(), QStringLiteral("自定义Logo"));
    QTest::mouseClick(logo->enter_Button, Qt::LeftButton);
    QCOMPARE(s.status->text(), QStringLiteral("启动Logo未更改"));
    QCOMPARE(s.pageCode->text(), QStringLiteral("601"));

    QTest::mouseClick(menu->return_Button, Qt::LeftButton);
    QCOMPARE(s.pageCode->text(), QStringLiteral("501"));
    QVERIFY(menu->isHidden());
    QVERIFY(s.hub->isVisible());
}

MARKHOST_TEST_MAIN(TestServiceSystemWindow)
#include "tst_servicesystemwindow.moc"
