// The service pages of the printer's settings while the printer link is
// down, in the real window against the simulated printer: "确定" on the
// print settings (its main sub-page, the ink-margin alarm, the ignored
// warnings) and on the cartridge settings is refused with "未连接设备", the
// page (and sub-page) stays and shows the values in force again, the records
// and their profile files keep them and the printer never gets the refused
// value.
#include "LinkDownDay.h"
#include "MessageBoxAnswerer.h"
#include "ServiceLogin.h"
#include "TestMain.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <functional>

namespace {

// A page of printer settings and the operator's edit on it.
struct PageEdit
{
    const char *name;
    Interface_enum code;
    const char *subPage; // the button that opens the sub-page; empty: none
    const char *field;
    QString value;
    QString record;
    QString key;
    QString title; // of the refusal
};

const QList<PageEdit> &pageEdits()
{
    static const QList<PageEdit> edits {
        {"print settings", Page_ServicePrint, "", "source_ComboBox", "外部编码器", "Encoder", "source", "打印设置"},
        {"ink-margin alarm", Page_ServicePrint, "margin_Button", "yellow_ComboBox", "50%", "Tag_0", "yellowValue",
         "打印设置"},
        {"ignored warnings", Page_ServicePrint, "lose_Button", "ignFast_CheckBox", "", "DevState", "ignFast", "打印设置"},
        {"cartridge settings", Page_ServiceSystem, "", "miniPrintDS_LineEdit1", "15.5", "InkBox_0", "miniDelay",
         "系统设置"},
    };
    return edits;
}

} // namespace

class TestServiceOffline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesRefusedWhileTheLinkIsDown();
};

void TestServiceOffline::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestServiceOffline::pagesRefusedWhileTheLinkIsDown()
{
    LinkDownDay f;
    QVERIFY2(f.printerStarted(), qPrintable(f.errorString()));
    SimRequests requests(f.sim.get());
    QVERIFY(f.connectThenDrop());
    auto *service = f.window->findChild<ServeMenuWidget *>();
    f.window->intterface_Handle(Page_Service);
    QVERIFY(enterServicePassword(*service->sLW, QStringLiteral("kestrel")));
    MessageBoxAnswerer answers;

    QList<QJsonValue> inForce;
    for (const PageEdit &e : pageEdits()) {
        f.window->intterface_Handle(e.code);
        QWidget *page = e.code == Page_ServicePrint ? static_cast<QWidget *>(service->sMPSW) : service->sMSSW;
        if (*e.subPage)
            page->findChild<IconPushButton *>(QLatin1String(e.subPage))->click();
        const int subPage = service->sMPSW->currentSubPage();
        QVERIFY2(page->isVisible(), e.name);
        const QString code = f.pageCode();
        auto *field = page->findChild<QWidget *>(QLatin1String(e.field));
        QVERIFY2(field && field->isVisible(), e.field);
        const QString before = LinkDownDay::fieldText(field);
        inForce << LinkDownDay::hubValue(e.record, e.key);
        QVERIFY2(LinkDownDay::editField(field, e.value), e.name);
        QVERIFY2(LinkDownDay::fieldText(field) != before, e.name);

        const QString refusal = LinkDownDay::refusalMismatch(answers, page->findChild<IconPushButton *>(QStringLiteral("enter_Button")), e.title);
        QVERIFY2(refusal.isEmpty(), qPrintable(QLatin1String(e.name) + QStringLiteral(": ") + refusal));
        // The page and its sub-page stay and show the value in force; the
        // record keeps it.
        QVERIFY2(page->isVisible(), e.name);
        QCOMPARE(f.pageCode(), code);
        QCOMPARE(service->sMPSW->currentSubPage(), subPage);
        QCOMPARE(LinkDownDay::fieldText(field), before);
        QCOMPARE(LinkDownDay::hubValue(e.record, e.key), inForce.last());
    }

    // Connected again: nothing refused reached the printer, the records
    // still hold the values in force and the profile files never held the
    // refused ones.
    QVERIFY(f.reconnect());
    for (int i = 0; i < pageEdits().size(); ++i) {
        const PageEdit &e = pageEdits().at(i);
        QVERIFY2(!requests.carried(e.record, e.key), e.name);
        QCOMPARE(LinkDownDay::hubValue(e.record, e.key), inForce.at(i));
        const QJsonValue profile = f.profile(e.record).value(e.key);
        QVERIFY2(profile.isUndefined() || profile == inForce.at(i), e.name);
    }
}

MARKHOST_TEST_MAIN(TestServiceOffline)
#include "tst_serviceoffline.moc"
