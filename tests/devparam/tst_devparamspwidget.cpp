// The serial-port page on a plain parent: the four boxes loaded from
// "SerialPort" as replies set it, what its store (the navigator's "确定")
// writes into the record (and so into the next request), which the printer
// link down refuses, and what "返回" leaves alone.
#include "TestMain.h"

#include "PageChecks.h"
#include "MessageBoxAnswerer.h"
#include "OnlinePage.h"
#include "Screenshots.h"
#include "widgets/IconPushButton.h"
#include "devparam/DevParamSPWidget.h"
#include "model/DevSerialPort.h"

#include <QComboBox>
#include <QLabel>

namespace {

// With the printer link up: the page stores only while it is.
using Page = OnlinePage<DevParamSPWidget>;

const char *const kBoxes[] = {"baudRate_ComboBox", "parity_ComboBox", "databits_ComboBox", "stopbits_ComboBox"};

QComboBox *box(Page &p, const QString &name)
{
    return p.child<QComboBox>(name);
}

QStringList selections(Page &p)
{
    QStringList texts;
    for (const char *name : kBoxes)
        texts << box(p, QLatin1String(name))->currentText();
    return texts;
}

QJsonObject serialPort(const QJsonObject &members)
{
    return {{"SerialPort", members}};
}

} // namespace

class TestDevParamSPWidget : public QObject
{
    Q_OBJECT
private slots:
    void entries();
    void defaultsShown();
    void writesAndLoadsBack_data();
    void writesAndLoadsBack();
    void valuesOutsideTheLists();
    void enterWithoutChange();
    void refusedWithoutTheLink();
    void returnWritesNothing();
    void look();
};

void TestDevParamSPWidget::entries()
{
    Page p;
    QCOMPARE(::entries(box(p, "baudRate_ComboBox")),
             QStringList({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    QCOMPARE(::entries(box(p, "parity_ComboBox")), QStringList({"None", "Even", "Odd", "Space", "Mark"}));
    QCOMPARE(::entries(box(p, "databits_ComboBox")), QStringList({"5", "6", "7", "8"}));
    QCOMPARE(::entries(box(p, "stopbits_ComboBox")), QStringList({"1", "1.5", "2"}));
    // Before the first visit the boxes start at these.
    QCOMPARE(selections(p), QStringList({"115200", "None", "8", "1"}));
}

void TestDevParamSPWidget::defaultsShown()
{
    Page p;
    p.page->setParam();
    QCOMPARE(selections(p), QStringList({"19200", "None", "8", "1"}));
}

void TestDevParamSPWidget::writesAndLoadsBack_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    QTest::newRow("Odd") << "parity_ComboBox" << "Odd" << "parity" << 3;
    QTest::newRow("Even") << "parity_ComboBox" << "Even" << "parity" << 2;
    QTest::newRow("Space") << "parity_ComboBox" << "Space" << "parity" << 4;
    QTest::newRow("Mark") << "parity_ComboBox" << "Mark" << "parity" << 5;
    QTest::newRow("1.5 stop bits") << "stopbits_ComboBox" << "1.5" << "stopbits" << 3;
    QTest::newRow("2 stop bits") << "stopbits_ComboBox" << "2" << "stopbits" << 2;
    QTest::newRow("1200 baud") << "baudRate_ComboBox" << "1200" << "baudRate" << 1200;
    QTest::newRow("115200 baud") << "baudRate_ComboBox" << "115200" << "baudRate" << 115200;
    QTest::newRow("5 data bits") << "databits_ComboBox" << "5" << "databits" << 5;
    QTest::newRow("7 data bits") << "databits_ComboBox" << "7" << "databits" << 7;
}

void TestDevParamSPWidget::writesAndLoadsBack()
{
    QFETCH(QString, boxName);
    QFETCH(QString, item);
    QFETCH(QString, field);
    QFETCH(int, value);

    Page p;
    p.page->setParam();
    QComboBox *b = box(p, boxName);
    choose(b, b->findText(item));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), serialPort({{field, value}}));

    // Elsewhere on the box, then the next visit loads the record's value.
    choose(b, item == b->itemText(0) ? 1 : 0);
    p.page->setParam();
    QCOMPARE(b->currentText(), item);
}

void TestDevParamSPWidget::valuesOutsideTheLists()
{
    Page p;
    p.reply(serialPort({{"baudRate", 300}, {"parity", 1}, {"stopbits", 0}, {"databits", 7}}));
    p.page->setParam();
    // Each box keeps the selection it had.
    QCOMPARE(selections(p), QStringList({"115200", "None", "7", "1"}));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), serialPort({{"baudRate", 115200}, {"parity", 0}, {"stopbits", 1}}));
    const DevSerialPort *port = p.f.hub->serialPort();
    QCOMPARE(port->baudRate(), 115200);
    QCOMPARE(port->parity(), 0);
    QCOMPARE(port->stopbits(), 1);
    QCOMPARE(port->databits(), 7);

    // A later value outside the list leaves the box at what it showed last.
    choose(box(p, "baudRate_ComboBox"), 2);
    p.reply(serialPort({{"baudRate", 250000}}));
    p.page->setParam();
    QCOMPARE(selections(p).first(), QStringLiteral("4800"));
}

void TestDevParamSPWidget::enterWithoutChange()
{
    Page p;
    p.reply(serialPort({{"baudRate", 57600}, {"parity", 5}, {"stopbits", 3}, {"databits", 6}}));
    p.page->setParam();
    QCOMPARE(selections(p), QStringList({"57600", "Mark", "6", "1.5"}));
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
}

// Set while the link is down, the baud rate would be forgotten when it
// connects: refused, and the boxes show the record's values again.
void TestDevParamSPWidget::refusedWithoutTheLink()
{
    Page p;
    p.reply(serialPort({{"baudRate", 57600}}));
    p.page->setParam();
    QVERIFY(p.link.disconnect());
    choose(box(p, "baudRate_ComboBox"), 3); // "9600"
    choose(box(p, "parity_ComboBox"), 2);   // "Odd"
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("串口设置"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(selections(p), QStringList({"57600", "None", "8", "1"}));
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->serialPort()->baudRate(), 57600);
    QCOMPARE(p.f.hub->serialPort()->parity(), 0);
}

void TestDevParamSPWidget::returnWritesNothing()
{
    Page p;
    p.page->setParam();
    choose(box(p, "parity_ComboBox"), 2);
    choose(box(p, "baudRate_ComboBox"), 0);
    QVERIFY(PageChecks::press(p.page, "return_Button"));
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->serialPort()->parity(), 0);
    p.page->setParam();
    QCOMPARE(selections(p), QStringList({"19200", "None", "8", "1"}));
}

void TestDevParamSPWidget::look()
{
    Page p;
    p.page->setParam();
    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(p.page->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(p.page->enter_Button->text(), QStringLiteral("确定"));
    QStringList captions;
    for (const QLabel *label : p.page->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            captions << label->text();
    }
    QCOMPARE(captions, QStringList({"波特率", "检验位", "数据位", "停止位"}));
    // Each caption on the row of its box, left of it.
    for (int i = 0; i < 4; ++i) {
        QComboBox *b = box(p, QLatin1String(kBoxes[i]));
        QCOMPARE(b->size(), QSize(120, 30));
        if (i > 0)
            QVERIFY(b->y() > box(p, QLatin1String(kBoxes[i - 1]))->y());
    }
    QVERIFY(PageChecks::uncoveredChinese(p.page).isEmpty());
    QVERIFY(saveScreenshot(p.page, QStringLiteral("devparam_serial_port")));
}

MARKHOST_TEST_MAIN(TestDevParamSPWidget)
#include "tst_devparamspwidget.moc"
