// The device-parameter pages while the printer link is down, in the real
// window against the simulated printer: "确定" on every page of the
// printer's settings (and "使用缺省值" on the code pages) is refused with
// "未连接设备", the page stays and shows the values in force again, the
// records and their profile files keep them and the printer never gets the
// refused value. What this program keeps for itself is stored all the same:
// the language, the show-buffer switch, a code page's default set.
#include "LinkDownDay.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "TestMain.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DateTimeCodePage.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "devparam/DevParamWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>

#include <functional>

namespace {

const QString kRefusal = QStringLiteral("未连接设备");

struct Window : LinkDownDay
{
    using LinkDownDay::LinkDownDay;
    DevParamWidget *hub() const { return window->findChild<DevParamWidget *>(); }
};

// The texts of a table's cells, row by row.
QString tableText(const QTableWidget *table)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            cells << (item ? item->text() : QString());
        }
    }
    return cells.join(QLatin1Char('|'));
}

QWidget *child(QWidget *page, const char *name)
{
    return page->findChild<QWidget *>(QLatin1String(name));
}

// A page of printer settings and the operator's edit on it.
struct PageEdit
{
    const char *name;
    Interface_enum code;
    std::function<QWidget *(DevParamWidget *)> page;
    std::function<bool(QWidget *page)> edit;
    std::function<QString(QWidget *page)> shown; // the edited field as shown
    const char *enter;                           // the button that stores
    QString record;
    QString key;
    QString title; // of the refusal
};

// Typed into the entry and left.
std::function<bool(QWidget *)> typed(const char *entry, const QString &text)
{
    return [entry, text](QWidget *page) {
        auto *field = qobject_cast<VirLineEdit *>(child(page, entry));
        if (!field)
            return false;
        DayFixture::enter(field, text);
        return true;
    };
}

// The entry picked in the box.
std::function<bool(QWidget *)> picked(const char *box, const QString &text)
{
    return [box, text](QWidget *page) {
        auto *field = qobject_cast<QComboBox *>(child(page, box));
        return field && DayFixture::choose(field, text);
    };
}

// The buttons pressed in turn.
std::function<bool(QWidget *)> pressed(const QStringList &buttons)
{
    return [buttons](QWidget *page) {
        for (const QString &name : buttons) {
            auto *button = page->findChild<IconPushButton *>(name);
            if (!button)
                return false;
            button->click();
        }
        return true;
    };
}

// The format at index deleted from the format page's list.
std::function<bool(QWidget *)> deletedFormat(int index)
{
    return [index](QWidget *page) {
        auto *table = qobject_cast<QTableWidget *>(child(page, "format_Table"));
        if (!table)
            return false;
        // Numbered down the columns, five rows each.
        table->setCurrentCell(index % table->rowCount(), index / table->rowCount());
        return pressed({QStringLiteral("delete_Button")})(page);
    };
}

std::function<QString(QWidget *)> entryText(const char *entry)
{
    return [entry](QWidget *page) { return qobject_cast<VirLineEdit *>(child(page, entry))->text(); };
}

std::function<QString(QWidget *)> boxText(const char *box)
{
    return [box](QWidget *page) { return qobject_cast<QComboBox *>(child(page, box))->currentText(); };
}

std::function<QString(QWidget *)> tableShown(const char *table)
{
    return [table](QWidget *page) { return tableText(qobject_cast<QTableWidget *>(child(page, table))); };
}

template <typename Page>
std::function<QWidget *(DevParamWidget *)> pageOf(Page *DevParamWidget::*member)
{
    return [member](DevParamWidget *hub) -> QWidget * { return hub->*member; };
}

const QList<PageEdit> &pageEdits()
{
    static const QList<PageEdit> edits {
        {"system settings", Page_SystemSettings, pageOf(&DevParamWidget::dPCMW), typed("cleanDbc_LineEdit", "250"),
         entryText("cleanDbc_LineEdit"), "enter_Button", "Misc", "dbc_clean", "系统设置"},
        {"communication", Page_Communication, pageOf(&DevParamWidget::dPCSW), picked("fullReceived_ComboBox", "拒收"),
         boxText("fullReceived_ComboBox"), "enter_Button", "ProtocolP", "fullReceived", "通讯设置"},
        {"serial port", Page_SerialPort, [](DevParamWidget *h) -> QWidget * { return h->dPCSW->dPSPW; },
         picked("baudRate_ComboBox", "9600"), boxText("baudRate_ComboBox"), "enter_Button", "SerialPort", "baudRate",
         "串口设置"},
        {"custom bases", Page_CustomBases, pageOf(&DevParamWidget::dPCBW),
         [](QWidget *page) {
             qobject_cast<VirLineEdit *>(child(page, "newName_LineEdit"))->setText(QStringLiteral("hex"));
             qobject_cast<VirLineEdit *>(child(page, "newBits_LineEdit"))->setText(QStringLiteral("0123456789ABCDEF"));
             return pressed({QStringLiteral("addItem_Button")})(page);
         },
         tableShown("base_Table"), "enter_Button", "CustomBaseList", "list", "进制格式"},
        // The built-in list fills the table: a format deleted.
        {"date formats", Page_DateFormat, pageOf(&DevParamWidget::dPDFW), deletedFormat(0),
         tableShown("format_Table"), "enter_Button", "DateTimeCode", "formats", "日期格式"},
        {"time formats", Page_TimeFormat, pageOf(&DevParamWidget::dPTFW), deletedFormat(14),
         tableShown("format_Table"), "enter_Button", "DateTimeCode", "formats", "时间格式"},
        {"month codes", Page_MonthCode, pageOf(&DevParamWidget::dPMCW), typed("codeField0", "XYZ"),
         entryText("codeField0"), "saveCur_Button", "DateTimeCode", "month", "月份代码"},
        {"week codes", Page_WeekCode, pageOf(&DevParamWidget::dPWCW), typed("codeField6", "S7"),
         entryText("codeField6"), "saveCur_Button", "DateTimeCode", "week", "星期代码"},
        {"hour codes", Page_HourCode, pageOf(&DevParamWidget::dPHCW), typed("codeField23", "Z"),
         entryText("codeField23"), "saveCur_Button", "DateTimeCode", "hour", "小时代码"},
        {"minute codes", Page_MinuteCode, pageOf(&DevParamWidget::dPMinCW), typed("codeField59", "Q"),
         entryText("codeField59"), "saveCur_Button", "DateTimeCode", "minute", "分钟代码"},
        // The default set goes into the table as "确定" stores the fields.
        {"month codes' default set", Page_MonthCode, pageOf(&DevParamWidget::dPMCW), typed("codeField3", "XYZ"),
         entryText("codeField3"), "useDef_Button", "DateTimeCode", "month", "月份代码"},
    };
    return edits;
}

// The language files of a fresh working directory: two languages, English
// in force.
void twoLanguages(const TestWorkDir &wd)
{
    QVERIFY(wd.mkpath(QStringLiteral("config/Language")));
    for (const char *file : {"Chinese_CN.qm", "English.qm"})
        QVERIFY(wd.writeFile(QStringLiteral("config/Language/") + QLatin1String(file), QByteArray()));
    QVERIFY(wd.writeFile(QStringLiteral("config/Language/Language.json"), R"({"Language": "English"})"));
}

} // namespace

class TestDevParamOffline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesRefusedWhileTheLinkIsDown();
    void ownSettingsStoredWhileTheLinkIsDown();
};

void TestDevParamOffline::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestDevParamOffline::pagesRefusedWhileTheLinkIsDown()
{
    Window f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    SimRequests requests(f.sim.get());
    QVERIFY(f.connectThenDrop());
    MessageBoxAnswerer answers;

    QList<QJsonValue> inForce;
    for (const PageEdit &e : pageEdits()) {
        f.window->intterface_Handle(e.code);
        QWidget *page = e.page(f.hub());
        QVERIFY2(page->isVisible(), e.name);
        const QString code = f.pageCode();
        const QString before = e.shown(page);
        inForce << Window::hubValue(e.record, e.key);
        QVERIFY2(e.edit(page), e.name);
        QVERIFY2(e.shown(page) != before, e.name);

        const QString refusal = LinkDownDay::refusalMismatch(answers, page->findChild<IconPushButton *>(QLatin1String(e.enter)), e.title);
        QVERIFY2(refusal.isEmpty(), qPrintable(QLatin1String(e.name) + QStringLiteral(": ") + refusal));
        // The page stays and shows the value in force; the record keeps it.
        QVERIFY2(page->isVisible(), e.name);
        QCOMPARE(f.pageCode(), code);
        QCOMPARE(e.shown(page), before);
        QCOMPARE(Window::hubValue(e.record, e.key), inForce.last());
    }

    // The weigher's settings are stored at once: refused before the dialog.
    DevParamCSWidget *communication = f.hub()->dPCSW;
    f.window->intterface_Handle(Page_Communication);
    DevParam::instance()->protocolManagement()->setIndex(1);
    DevParam::instance()->toJson(false);
    communication->setParam();
    answers.press(QDialogButtonBox::Ok);
    communication->on_getTcpData_Button_clicked();
    QCOMPARE(answers.boxes().constLast().title, QStringLiteral("配置"));
    QCOMPARE(answers.boxes().constLast().text, kRefusal);

    // Connected again: nothing refused reached the printer, the records
    // still hold the values in force and the profile files never held the
    // refused ones.
    QVERIFY(f.reconnect());
    for (int i = 0; i < pageEdits().size(); ++i) {
        const PageEdit &e = pageEdits().at(i);
        QVERIFY2(!requests.carried(e.record, e.key), e.name);
        QCOMPARE(Window::hubValue(e.record, e.key), inForce.at(i));
        const QJsonValue profile = f.profile(e.record).value(e.key);
        QVERIFY2(profile.isUndefined() || profile == inForce.at(i), e.name);
    }
}

// The system settings page holds this program's language beside the
// printer's settings, the communication page its show-buffer switch, a code
// page its default set: kept while the link is down, where the printer's
// fields are refused ("清洗键消抖" among them, which once went into the
// profile file unsent).
void TestDevParamOffline::ownSettingsStoredWhileTheLinkIsDown()
{
    Window f(DayFixture::fastPrinter(), twoLanguages);
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    QVERIFY(f.connectThenDrop());
    MessageBoxAnswerer answers;

    DevParamCMWidget *system = f.hub()->dPCMW;
    f.window->intterface_Handle(Page_SystemSettings);
    auto *clean = system->findChild<VirLineEdit *>(QStringLiteral("cleanDbc_LineEdit"));
    auto *language = system->findChild<QComboBox *>(QStringLiteral("sysLang_ComboBox"));
    QCOMPARE(clean->text(), QStringLiteral("100"));
    QCOMPARE(language->currentText(), QStringLiteral("English"));
    QVERIFY(DayFixture::choose(language, QStringLiteral("Chinese_CN")));
    DayFixture::enter(clean, QStringLiteral("250"));
    QString told;
    {
        // The language's own box tells when it takes effect.
        ModalDialogWatcher dialogs;
        dialogs.onNext([&told](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            told = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        // The box over the page, which shows the settings in force again.
        answers.shootAndPress(f.window.get(), QStringLiteral("devparam-417-system-no-link"), QDialogButtonBox::Ok);
        system->enter_Button->click();
    }
    QCOMPARE(told, QStringLiteral("重启生效"));
    QCOMPARE(f.wd.readFile(QStringLiteral("config/Language/Language.json")),
             QJsonDocument(QJsonObject {{"Language", "Chinese_CN"}}).toJson(QJsonDocument::Indented));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constLast().title, QStringLiteral("系统设置"));
    QCOMPARE(answers.boxes().constLast().text, kRefusal);
    QVERIFY(system->isVisible());
    QCOMPARE(language->currentText(), QStringLiteral("Chinese_CN"));
    QCOMPARE(clean->text(), QStringLiteral("100"));
    QCOMPARE(DevParam::instance()->misc()->dbc_clean(), 100);

    // The show-buffer switch.
    DevParamCSWidget *communication = f.hub()->dPCSW;
    f.window->intterface_Handle(Page_Communication);
    auto *display = communication->findChild<QCheckBox *>(QStringLiteral("display_CheckBox"));
    QVERIFY(!display->isChecked());
    display->click();
    answers.press(QDialogButtonBox::Ok);
    communication->enter_Button->click();
    QCOMPARE(answers.boxes().size(), 2);
    QCOMPARE(answers.boxes().constLast().title, QStringLiteral("通讯设置"));
    QVERIFY(communication->isVisible());
    QVERIFY(display->isChecked());
    communication->setParam();
    QVERIFY(display->isChecked());

    // A code page's default set, saved from the fields as they stand.
    DateTimeCodePage *months = f.hub()->dPMCW;
    f.window->intterface_Handle(Page_MonthCode);
    DayFixture::enter(months->findChild<VirLineEdit *>(QStringLiteral("codeField1")), QStringLiteral("FBR"));
    months->saveToDef_Button->click();
    QCOMPARE(f.status(), QStringLiteral("月份代码已保存为缺省值"));
    QVERIFY(!months->isVisible());
    QCOMPARE(DevParam::instance()->dateTimeCode()->month(1), QStringLiteral("FEB"));
    QCOMPARE(answers.boxes().size(), 2);

    // Connected again, another setting of the record confirmed: its answer
    // writes the profile file, which holds the debounce time in force.
    QVERIFY(f.reconnect());
    f.window->intterface_Handle(Page_SystemSettings);
    QCOMPARE(clean->text(), QStringLiteral("100"));
    DayFixture::enter(system->findChild<VirLineEdit *>(QStringLiteral("startDbc_LineEdit")), QStringLiteral("300"));
    system->enter_Button->click();
    QVERIFY(!system->isVisible());
    QTRY_COMPARE(f.held().record(QStringLiteral("Misc")).value(QStringLiteral("dbc_start")), QJsonValue(300));
    QTRY_COMPARE(f.profile(QStringLiteral("Misc")).value(QStringLiteral("dbc_start")), QJsonValue(300));
    QCOMPARE(f.profile(QStringLiteral("Misc")).value(QStringLiteral("dbc_clean")), QJsonValue(100));
    QVERIFY(f.held().record(QStringLiteral("Misc")).value(QStringLiteral("dbc_clean")) != QJsonValue(250));

    // 250 again, now over the link: the printer takes it.
    f.window->intterface_Handle(Page_SystemSettings);
    DayFixture::enter(clean, QStringLiteral("250"));
    system->enter_Button->click();
    QTRY_COMPARE(f.held().record(QStringLiteral("Misc")).value(QStringLiteral("dbc_clean")), QJsonValue(250));
    QCOMPARE(answers.boxes().size(), 2);
}

MARKHOST_TEST_MAIN(TestDevParamOffline)
#include "tst_devparamoffline.moc"
