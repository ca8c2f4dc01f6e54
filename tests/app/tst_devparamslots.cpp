// The main window's slots behind the device-parameter hub and its pages, on
// the real window: which page each button opens, the way back to the hub's
// button page a page was opened from, the status texts, the code pages'
// refusal while a group print runs and their default sets, the common texts
// handed to the editor, and, against the fake printer on 127.0.0.1, what the
// pages' settings put into the next requests.
#include "TestMain.h"

#include "FunctionFixture.h"
#include "HeldNotices.h"

#include "MessageBoxAnswerer.h"
#include "PrinterRequests.h"
#include "ProfileCheck.h"
#include "WindowFixture.h"

#include "widgets/IconPushButton.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DateTimeCodeDefaults.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "devparam/DevParamWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "message/ComDateTimeCode.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "model/DevParam.h"
#include "model/DevSerialPort.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace {

const QString kMarker = QStringLiteral("(nothing said)");

struct Window : WindowFixture
{
    Window()
        : notices(msgLabel())
    {
        wd.mkpath(QStringLiteral("config/mesg"));
        startRow();
    }

    // A status text of the test's own, to tell a slot that says nothing. The
    // status line's tick would put the device state back after a while (a
    // loaded machine gets there between two lines of a test, or while a box
    // is open), so every notice is held until the next.
    void startRow() const { msgLabel()->showSMS(kMarker); }

    HeldNotices notices;

    DevParamWidget *hub() const { return window->findChild<DevParamWidget *>(); }
    MsgLabel *msgLabel() const { return child<MsgLabel>(QStringLiteral("msgLabel")); }
    EditWidget *editor() const { return window->findChild<EditWidget *>(); }
    int pageCode() const { return child<QLabel>(QStringLiteral("interface_Label"))->text().toInt(); }
    QString status() const { return msgLabel()->text(); }
    void show(int code) const { window->intterface_Handle(Interface_enum(code)); }

    // The widget that stands for a page code of the hub.
    QWidget *page(int code) const
    {
        DevParamWidget *h = hub();
        switch (code) {
        case 401:
        case 402:
            return h;
        case 410: return h->dPDFW;
        case 411: return h->dPTFW;
        case 412: return h->dPMCW;
        case 413: return h->dPWCW;
        case 414: return h->dPHCW;
        case 415: return h->dPMinCW;
        case 416: return h->dPPCW;
        case 417: return h->dPCMW;
        case 418: return h->dPCSW;
        case 419: return h->dPCSW->dPIPW;
        case 420: return h->dPCSW->dPSPW;
        case 421: return h->dPCoW;
        case 422: return h->dPCBW;
        case 423: return h->dPCSW->dPWPW;
        default: return nullptr;
        }
    }

    // Clicks the page's own button of that object name (not one of a page over it).
    bool press(int code, const QString &name) const
    {
        QWidget *p = page(code);
        auto *button = p->findChild<IconPushButton *>(name, Qt::FindDirectChildrenOnly);
        if (!button)
            button = p->findChild<IconPushButton *>(name);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // The page is on show: the label names it and it is not hidden, over a
    // hub that is not hidden either.
    bool shows(int code) const
    {
        QWidget *p = page(code);
        return pageCode() == code && p && !p->isHidden() && !hub()->isHidden();
    }

    // The printer link up, once per window: the pages store the printer's
    // settings only while it is.
    bool online() { return CommUI::isConnected() || connectPrinter(); }

    // Mode and state of the printer, as a reply sets them.
    static void setPrinting(int mode, int state)
    {
        QVERIFY(DevParam::instance()->fromJson(
            {{"PrintMode", QJsonObject {{"mode", mode}}}, {"DevState", QJsonObject {{"state", state}}}}));
    }

    ParentEditModule *addElement(ComParentModule::ModuleType type) const
    {
        auto *element = new ParentEditModule(type, window->findChild<SheetWindowWidget *>()->sheet());
        DevParam::instance()->editMesg()->addModule(element);
        return element;
    }
};

VirLineEdit *codeField(QWidget *page, int index)
{
    return page->findChild<VirLineEdit *>(QStringLiteral("codeField%1").arg(index));
}

QStringList hours()
{
    QStringList codes;
    for (int i = 0; i < ComDateTimeCode::HourCount; ++i)
        codes << DevParam::instance()->dateTimeCode()->hour(i);
    return codes;
}

// Runs the step each time the watched widget is hidden.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(std::function<void()> step)
        : m_step(std::move(step))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_step();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

} // namespace

class TestDevParamSlots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { m_window.startRow(); }
    void cleanup() { m_window.finishRow(); }
    void cleanupTestCase() { m_window.drop(); }

    void hubButtons_data();
    void hubButtons();
    void pageExits_data();
    void pageExits();
    void formatPagesStoreOnEnter_data();
    void formatPagesStoreOnEnter();
    void communicationSubPages();
    void serialPortStoredBeforeTheWayBack();
    void commonTexts();
    void returnAsksTheEditor_data();
    void returnAsksTheEditor();
    void modelChangeShownOnTheFirstPage();

    void codeRefusal_data();
    void codeRefusal();
    void monthCodeRedrawsDateTimeElements();
    void useDefaultStoresTheDefaultSet();
    void saveAsDefaultThatCannotBeWritten();

    void settingsReachThePrinter();

private:
    // The window of the running function, shared by its rows.
    FunctionFixture<Window> m_window;
};

void TestDevParamSlots::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDevParamSlots::hubButtons_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("next");

    QTest::newRow("left arrow on 401") << 401 << "leftShift_Button" << 402;
    QTest::newRow("right arrow on 401") << 401 << "rightShift_Button" << 402;
    QTest::newRow("left arrow on 402") << 402 << "leftShift_Button" << 401;
    QTest::newRow("right arrow on 402") << 402 << "rightShift_Button" << 401;
    // In the order the buttons stand.
    QTest::newRow("system settings") << 401 << "conMsg_Button" << 417;
    QTest::newRow("date formats") << 401 << "dateFormat_Button" << 410;
    QTest::newRow("time formats") << 401 << "timeFormat_Button" << 411;
    QTest::newRow("custom bases") << 401 << "customBase_Button" << 422;
    QTest::newRow("month codes") << 401 << "monthCode_Button" << 412;
    QTest::newRow("week codes") << 401 << "weekCode_Button" << 413;
    QTest::newRow("hour codes") << 402 << "hourCode_Button" << 414;
    QTest::newRow("minute codes") << 402 << "minuteCode_Button" << 415;
    QTest::newRow("common texts") << 402 << "commonText_Button" << 421;
    QTest::newRow("product counters") << 402 << "prodCount_Button" << 416;
    QTest::newRow("communication") << 402 << "comSet_Button" << 418;
}

void TestDevParamSlots::hubButtons()
{
    // A box here fails the test instead of waiting for an answer.
    MessageBoxAnswerer noBoxes;
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(int, next);

    Window &f = m_window.get();
    f.startRow();
    f.show(start);
    QVERIFY(f.shows(start));
    QVERIFY(f.press(start, button));
    QVERIFY2(f.shows(next), qPrintable(QString::number(f.pageCode())));
    QCOMPARE(f.hub()->currentPage(), next == 401 ? 1 : next == 402 ? 2 : start - 400);
    QCOMPARE(f.status(), kMarker);
}

void TestDevParamSlots::pageExits_data()
{
    QTest::addColumn<int>("start"); // the hub's button page the page was opened from
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("next"); // 0: back to start
    QTest::addColumn<QString>("status"); // empty: nothing said

    const QString none;
    for (int start : {401, 402}) {
        const auto row = [start](const char *name) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1 from %2").arg(QLatin1String(name)).arg(start)));
        };
        *row("date formats, return") << start << 410 << "return_Button" << 0 << "日期格式未更改";
        *row("date formats, enter") << start << 410 << "enter_Button" << 0 << "日期格式已更新";
        *row("time formats, return") << start << 411 << "return_Button" << 0 << "日期格式未更改";
        *row("time formats, enter") << start << 411 << "enter_Button" << 0 << "日期格式已更新";
        *row("month codes, return") << start << 412 << "return_Button" << 0 << "月份代码设置未保存";
        *row("month codes, save") << start << 412 << "saveCur_Button" << 0 << "月份代码设置已保存";
        *row("month codes, save as default") << start << 412 << "saveToDef_Button" << 0 << "月份代码已保存为缺省值";
        *row("month codes, use default") << start << 412 << "useDef_Button" << 0 << "月份代码已使用缺省值";
        *row("week codes, return") << start << 413 << "return_Button" << 0 << "星期代码设置未保存";
        *row("week codes, save") << start << 413 << "saveCur_Button" << 0 << "星期代码设置已保存";
        *row("week codes, save as default") << start << 413 << "saveToDef_Button" << 0 << "星期代码已保存为缺省值";
        *row("week codes, use default") << start << 413 << "useDef_Button" << 0 << "星期代码已使用缺省值";
        *row("hour codes, return") << start << 414 << "return_Button" << 0 << "小时代码设置未保存";
        *row("hour codes, save") << start << 414 << "saveCur_Button" << 0 << "小时代码设置已保存";
        *row("hour codes, save as default") << start << 414 << "saveToDef_Button" << 0 << "小时代码已保存为缺省值";
        *row("hour codes, use default") << start << 414 << "useDef_Button" << 0 << "小时代码已使用缺省值";
        *row("minute codes, return") << start << 415 << "return_Button" << 0 << "分钟代码设置未保存";
        *row("minute codes, save") << start << 415 << "saveCur_Button" << 0 << "分钟代码设置已保存";
        *row("minute codes, save as default") << start << 415 << "saveToDef_Button" << 0 << "分钟代码已保存为缺省值";
        *row("minute codes, use default") << start << 415 << "useDef_Button" << 0 << "分钟代码已使用缺省值";
        *row("system settings, return") << start << 417 << "return_Button" << 0 << none;
        *row("system settings, enter") << start << 417 << "enter_Button" << 0 << none;
        *row("communication, return") << start << 418 << "return_Button" << 0 << none;
        *row("communication, enter") << start << 418 << "enter_Button" << 0 << none;
        *row("common texts, return") << start << 421 << "return_Button" << 0 << none;
        *row("common texts, enter") << start << 421 << "enter_Button" << 0 << none;
        // Pages with a way back of their own.
        *row("product counters, return") << start << 416 << "return_Button" << 402 << none;
        *row("product counters, enter") << start << 416 << "enter_Button" << 402 << none;
        *row("custom bases, return") << start << 422 << "return_Button" << 401 << none;
        *row("custom bases, enter") << start << 422 << "enter_Button" << 401 << none;
        // The communication page's pages go back to it.
        *row("address, return") << start << 419 << "return_Button" << 418 << none;
        *row("address, enter") << start << 419 << "enter_Button" << 418 << none;
        *row("serial port, return") << start << 420 << "return_Button" << 418 << none;
        *row("serial port, enter") << start << 420 << "enter_Button" << 418 << none;
        *row("server mode, return") << start << 423 << "return_Button" << 418 << none;
    }
}

void TestDevParamSlots::pageExits()
{
    // A box here fails the test instead of waiting for an answer.
    MessageBoxAnswerer noBoxes;
    QFETCH(int, start);
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(int, next);
    QFETCH(QString, status);

    Window &f = m_window.get();
    QVERIFY(f.online());
    f.startRow();
    f.show(start);
    f.show(code);
    QVERIFY(f.shows(code));
    QVERIFY(f.press(code, button));
    const int expected = next == 0 ? start : next;
    QVERIFY2(f.shows(expected), qPrintable(QString::number(f.pageCode())));
    QVERIFY(f.page(code)->isHidden() || expected == 418);
    QCOMPARE(f.status(), status.isEmpty() ? kMarker : status);
}

void TestDevParamSlots::formatPagesStoreOnEnter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("stored");

    QTest::newRow("date formats, enter") << 410 << "enter_Button" << true;
    QTest::newRow("date formats, return") << 410 << "return_Button" << false;
    QTest::newRow("time formats, enter") << 411 << "enter_Button" << true;
    QTest::newRow("time formats, return") << 411 << "return_Button" << false;
}

void TestDevParamSlots::formatPagesStoreOnEnter()
{
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(bool, stored);

    Window f;
    QVERIFY(f.online());
    // The printer prints: the format pages store all the same.
    Window::setPrinting(3, 1);
    const QList<QList<int>> before = DevParam::instance()->dateTimeCode()->formats();
    QVERIFY(before.size() >= 2);
    f.show(401);
    f.show(code);
    // The first format deleted on the page.
    auto *table = f.page(code)->findChild<QTableWidget *>(QStringLiteral("format_Table"));
    table->setCurrentCell(0, 0);
    QVERIFY(f.press(code, "delete_Button"));
    QVERIFY(f.press(code, button));
    QVERIFY(f.shows(401));
    QCOMPARE(DevParam::instance()->dateTimeCode()->formats(), stored ? before.mid(1) : before);
}

void TestDevParamSlots::communicationSubPages()
{
    Window f;
    f.show(402);
    f.show(418);
    DevParamCSWidget *communication = f.hub()->dPCSW;
    QVERIFY(f.press(418, "spSet_Button"));
    QVERIFY(f.shows(420));
    f.show(418);
    emit communication->longPressed();
    QVERIFY(f.shows(423));
    // The address page has no button on show: only code reaches it.
    QVERIFY(communication->ipSet_Button->isHidden());
    f.show(418);
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "dPW_ipSet_Button_Clicked"));
    QVERIFY(f.shows(419));
    // The product counter page's own return slot of the window, which
    // nothing connects, goes back to the hub's button page.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "dPPCW_return_Button_Clicked"));
    QVERIFY(f.shows(402));
}

void TestDevParamSlots::serialPortStoredBeforeTheWayBack()
{
    Window f;
    QVERIFY(f.online());
    f.show(402);
    f.show(418);
    f.show(420);
    auto *parity = f.hub()->dPCSW->dPSPW->findChild<QComboBox *>(QStringLiteral("parity_ComboBox"));
    parity->setCurrentIndex(parity->findText(QStringLiteral("Mark")));
    f.window->show();
    // What the record holds at the moment the window's slot leaves the page.
    int parityWhenLeft = -1;
    HideWatcher watcher([&parityWhenLeft] { parityWhenLeft = DevParam::instance()->serialPort()->parity(); });
    f.hub()->dPCSW->dPSPW->installEventFilter(&watcher);
    QVERIFY(f.press(420, "enter_Button"));
    QVERIFY(f.shows(418));
    QCOMPARE(parityWhenLeft, 5);
}

void TestDevParamSlots::commonTexts()
{
    Window f;
    const QStringList before = f.editor()->commonTexts();
    f.show(402);
    f.show(421);
    DevParamCoWidget *page = f.hub()->dPCoW;
    QCOMPARE(page->list(), before);

    page->setList(QStringList {"LOT", "EXP"});
    QVERIFY(f.press(421, "return_Button"));
    QCOMPARE(f.editor()->commonTexts(), before);

    f.show(421);
    QCOMPARE(page->list(), before);
    page->setList(before + QStringList {"Net 500 g"});
    QVERIFY(f.press(421, "enter_Button"));
    QCOMPARE(f.editor()->commonTexts(), before + QStringList {"Net 500 g"});
    QVERIFY(f.shows(402));
}

void TestDevParamSlots::returnAsksTheEditor_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel);
}

void TestDevParamSlots::returnAsksTheEditor()
{
    QFETCH(int, answer);

    Window f;
    f.show(402);
    f.show(415);
    ParentEditModule *element = f.addElement(ComParentModule::TextType);
    qobject_cast<ComTextModule *>(element->module())->setText(QStringLiteral("LOT 9"));
    QVERIFY(DevParam::instance()->editMesg()->isChanged());

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::StandardButton(answer));
    QVERIFY(f.press(415, "return_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().title, QStringLiteral("信息编辑"));
    QVERIFY(f.shows(402));
    QCOMPARE(f.status(), QStringLiteral("分钟代码设置未保存"));
}

void TestDevParamSlots::modelChangeShownOnTheFirstPage()
{
    Window f;
    f.show(401);
    auto *table = f.hub()->findChild<QLabel *>(QStringLiteral("tagTable_Label"));
    auto *boxes = f.hub()->findChild<QLabel *>(QStringLiteral("tagBoxes_Label"));
    QVERIFY(!table->isHidden());
    QVERIFY(DevParam::instance()->fromJson({{"Misc", QJsonObject {{"model", 2}}}}));
    f.show(402);
    QVERIFY(!table->isHidden());
    QVERIFY(boxes->isHidden());
    f.show(401);
    QVERIFY(table->isHidden());
    QVERIFY(!boxes->isHidden());
}

void TestDevParamSlots::codeRefusal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title"); // empty: not refused

    QTest::newRow("hour save, group printing") << 3 << 1 << 414 << "saveCur_Button" << "小时代码";
    QTest::newRow("hour save, group 4 printing") << 4 << 2 << 414 << "saveCur_Button" << "小时代码";
    QTest::newRow("hour save, group mode idle") << 3 << 0 << 414 << "saveCur_Button" << "";
    QTest::newRow("hour save, standard printing") << 0 << 1 << 414 << "saveCur_Button" << "";
    QTest::newRow("month save, group printing") << 4 << 1 << 412 << "saveCur_Button" << "月份代码";
    QTest::newRow("month save as default, group printing") << 3 << 1 << 412 << "saveToDef_Button" << "月份代码";
    QTest::newRow("week save as default, group printing") << 3 << 1 << 413 << "saveToDef_Button" << "";
    QTest::newRow("minute save as default, group printing") << 3 << 1 << 415 << "saveToDef_Button" << "";
    QTest::newRow("week use default, group printing") << 4 << 1 << 413 << "useDef_Button" << "星期代码";
    QTest::newRow("minute use default, standard printing") << 0 << 1 << 415 << "useDef_Button" << "";
}

void TestDevParamSlots::codeRefusal()
{
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(QString, title);

    Window &f = m_window.get();
    QVERIFY(f.online());
    f.show(401);
    f.show(code);
    // From another mode and state than the row's, whatever the row before
    // left, so that the row's reply changes both (this one changes nothing
    // on a fresh window).
    DevParam::instance()->fromJson({{"PrintMode", QJsonObject {{"mode", mode == 0 ? 1 : 0}}},
                                    {"DevState", QJsonObject {{"state", state == 0 ? 1 : 0}}}});
    Window::setPrinting(mode, state);
    f.startRow();
    const QJsonObject tableBefore = DevParam::instance()->dateTimeCode()->toJson(true);
    // A field changed on the page, so that a save is seen in the table.
    codeField(f.page(code), 0)->setText(QStringLiteral("Q"));

    MessageBoxAnswerer answers;
    if (!title.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    QVERIFY(f.press(code, button));
    if (title.isEmpty()) {
        QCOMPARE(answers.boxes().size(), 0);
        QVERIFY(f.shows(401));
        QVERIFY(f.status() != kMarker);
        return;
    }
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, QStringLiteral("请先停止喷印再设定"));
    QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    QCOMPARE(box.defaultButton, QDialogButtonBox::Ok);
    // The page stays with its edit, the table as it was.
    QVERIFY(f.shows(code));
    QCOMPARE(codeField(f.page(code), 0)->text(), QStringLiteral("Q"));
    QCOMPARE(DevParam::instance()->dateTimeCode()->toJson(true), tableBefore);
    QCOMPARE(f.status(), kMarker);
}

void TestDevParamSlots::monthCodeRedrawsDateTimeElements()
{
    // A box here fails the test instead of waiting for an answer.
    MessageBoxAnswerer noBoxes;
    Window f;
    QVERIFY(f.online());
    ParentEditModule *time = f.addElement(ComParentModule::TimeType);
    auto *timeModule = qobject_cast<ComTimeModule *>(time->module());
    timeModule->setList({ComDateTimeCode::MonthCode});
    ParentEditModule *barcode = f.addElement(ComParentModule::BarCodeType);
    // An unmodified message: the way back to the hub asks nothing.
    QVERIFY(DevParam::instance()->editMesg()->clearChanged());
    // The month the element shows: the one whose code it prints now.
    const ComDateTimeCode *codes = DevParam::instance()->dateTimeCode();
    int month = -1;
    for (int i = 0; i < ComDateTimeCode::MonthCount; ++i) {
        if (timeModule->text().trimmed() == codes->month(i))
            month = i;
    }
    QVERIFY(month >= 0);

    f.show(401);
    f.show(412);
    codeField(f.hub()->dPMCW, month)->setText(QStringLiteral("XYZ"));
    QSignalSpy timeDrawn(time, &ParentEditModule::updatedPixmap);
    QSignalSpy barcodeDrawn(barcode, &ParentEditModule::updatedPixmap);
    QVERIFY(f.press(412, "saveCur_Button"));
    QCOMPARE(codes->month(month), QStringLiteral("XYZ"));
    QCOMPARE(timeModule->text().trimmed(), QStringLiteral("XYZ"));
    QCOMPARE(timeDrawn.size(), 1);
    QCOMPARE(timeDrawn.first().first().toBool(), false);
    QCOMPARE(barcodeDrawn.size(), 0);
    QVERIFY(f.shows(401));
    QCOMPARE(f.status(), QStringLiteral("月份代码设置已保存"));
}

void TestDevParamSlots::useDefaultStoresTheDefaultSet()
{
    // A box here fails the test instead of waiting for an answer.
    MessageBoxAnswerer noBoxes;
    Window f;
    QVERIFY(f.online());
    const QStringList builtIn = hours();
    ParentEditModule *time = f.addElement(ComParentModule::TimeType);
    qobject_cast<ComTimeModule *>(time->module())->setList({ComDateTimeCode::HourCode});
    QVERIFY(DevParam::instance()->editMesg()->clearChanged());

    // Without a saved set, the built-in codes.
    f.show(402);
    f.show(414);
    codeField(f.hub()->dPHCW, 5)->setText(QStringLiteral("H5"));
    QVERIFY(f.press(414, "saveCur_Button"));
    QCOMPARE(hours().at(5), QStringLiteral("H5"));
    f.show(414);
    QSignalSpy drawn(time, &ParentEditModule::updatedPixmap);
    QVERIFY(f.press(414, "useDef_Button"));
    QCOMPARE(hours(), builtIn);
    QCOMPARE(drawn.size(), 1);
    QVERIFY(f.shows(402));
    QCOMPARE(f.status(), QStringLiteral("小时代码已使用缺省值"));

    // A saved set: the fields as they stood, saved apart from the table.
    f.show(414);
    codeField(f.hub()->dPHCW, 23)->setText(QStringLiteral("Z9"));
    QVERIFY(f.press(414, "saveToDef_Button"));
    QCOMPARE(f.status(), QStringLiteral("小时代码已保存为缺省值"));
    QCOMPARE(hours(), builtIn);
    QStringList expected = builtIn;
    expected[23] = QStringLiteral("Z9");
    QCOMPARE(DateTimeCodeDefaults::load(QStringLiteral("hour"), ComDateTimeCode::HourCount), expected);
    f.show(414);
    QVERIFY(f.press(414, "useDef_Button"));
    QCOMPARE(hours(), expected);
}

void TestDevParamSlots::saveAsDefaultThatCannotBeWritten()
{
    Window f;
    // A folder where the file would go.
    QVERIFY(QDir().mkpath(DateTimeCodeDefaults::filePath()));
    f.show(401);
    f.show(413);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(f.press(413, "saveToDef_Button"));
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request box = answers.boxes().first();
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("星期代码"));
    QVERIFY2(box.text.startsWith(QStringLiteral("缺省值保存失败\n")), qPrintable(box.text));
    QVERIFY(box.text.size() > QStringLiteral("缺省值保存失败\n").size());
    QVERIFY(f.shows(413));
    QCOMPARE(f.status(), kMarker);
}

void TestDevParamSlots::settingsReachThePrinter()
{
    Window f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectPrinter());
    // The render service's allowed list keeps the printer's address.
    QTRY_COMPARE(ProfileCheck::member(QStringLiteral("RenderService")).value("lastPrinter").toString(),
                 QStringLiteral("127.0.0.1"));

    // Serial port: "Odd" and "1.5", then "确定".
    f.show(402);
    f.show(418);
    f.show(420);
    auto *parity = f.hub()->dPCSW->dPSPW->findChild<QComboBox *>(QStringLiteral("parity_ComboBox"));
    auto *stopbits = f.hub()->dPCSW->dPSPW->findChild<QComboBox *>(QStringLiteral("stopbits_ComboBox"));
    parity->setCurrentIndex(parity->findText(QStringLiteral("Odd")));
    stopbits->setCurrentIndex(stopbits->findText(QStringLiteral("1.5")));
    PrinterRequests received(f.printer.link());
    int from = received.mark();
    QVERIFY(f.press(420, "enter_Button"));
    QVERIFY(f.shows(418));
    QVERIFY(received.waitFor({"SerialPort"}, from) >= 0);
    for (const QJsonObject &r : received.carrying({"SerialPort"}, from))
        QCOMPARE(r.value("SerialPort").toObject(), QJsonObject({{"parity", 3}, {"stopbits", 3}}));

    // A subtotal reset goes out once.
    f.show(402);
    f.show(416);
    from = received.mark();
    QVERIFY(f.press(416, "subRest_Button"));
    const int reset = received.waitFor({"PrintCount", "subRest"}, from);
    QVERIFY(reset >= 0);
    QVERIFY(received.waitForAfter(reset, 2));
    const QList<QJsonObject> resets = received.carrying({"PrintCount"}, from);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(resets.first().value("PrintCount").toObject(), QJsonObject({{"subRest", 1}}));

    // A reply that raises the count shows on the open page at once.
    f.printer.link()->queueReply(FakeReply::frame({{"PrintCount", QJsonObject {{"produce", 777}}}}));
    auto *produce = f.hub()->dPPCW->findChild<QLineEdit *>(QStringLiteral("produce_LineEdit"));
    QTRY_COMPARE(produce->text(), QStringLiteral("777"));
    QVERIFY(f.shows(416));

    // One hour code changed: the whole table of 24 goes out.
    f.show(414);
    codeField(f.hub()->dPHCW, 7)->setText(QStringLiteral("H7"));
    from = received.mark();
    QVERIFY(f.press(414, "saveCur_Button"));
    const int hoursSent = received.waitFor({"DateTimeCode", "hour"}, from);
    QVERIFY(hoursSent >= 0);
    const QJsonArray sentHours = received.all().at(hoursSent).value("DateTimeCode").toObject().value("hour").toArray();
    QCOMPARE(sentHours.size(), 24);
    QCOMPARE(sentHours.at(7).toString(), QStringLiteral("H7"));
    QCOMPARE(sentHours.at(8).toString(), hours().at(8));
}

MARKHOST_TEST_MAIN(TestDevParamSlots)
#include "tst_devparamslots.moc"
