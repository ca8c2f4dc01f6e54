// The address page on a plain parent: four address numbers of 0..255 and a
// port typed key by key, the defaults "确定" fills in, the port put back on
// every showing, and nothing stored anywhere.
#include "MessageBoxAnswerer.h"
#include "TestMain.h"

#include "FileStamp.h"
#include "PageChecks.h"
#include "PageFixture.h"
#include "Patience.h"
#include "Screenshots.h"
#include "TypedKeys.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamIPWidget.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>

namespace {

using Page = PageFixture<DevParamIPWidget>;

VirLineEdit *address(Page &p, int i)
{
    return p.child<VirLineEdit>(QStringLiteral("ip_LineEdit_%1").arg(i));
}

VirLineEdit *port(Page &p)
{
    return p.child<VirLineEdit>(QStringLiteral("port_LineEdit"));
}

QStringList fields(Page &p)
{
    QStringList texts;
    for (int i = 0; i < DevParamIPWidget::AddressFields; ++i)
        texts << address(p, i)->text();
    return texts << port(p)->text();
}

// Every file below the working directory with its stamp.
QMap<QString, FileStamp> allFiles(const QString &root)
{
    QMap<QString, FileStamp> stamps;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        stamps.insert(path, FileStamp::of(path));
    }
    return stamps;
}

} // namespace

class TestDevParamIPWidget : public QObject
{
    Q_OBJECT
private slots:
    void firstVisit();
    void addressNumbers_data();
    void addressNumbers();
    void enterFillsEmptyFields();
    void portUntilNextShowing();
    void portHeldAtItsEnd_data();
    void portHeldAtItsEnd();
    void returnChangesNothing();
    void storesNothing();
    void look();
};

void TestDevParamIPWidget::firstVisit()
{
    Page p;
    QCOMPARE(fields(p), QStringList({"", "", "", "", ""}));
    p.page->setParam();
    QCOMPARE(fields(p), QStringList({"", "", "", "", "8010"}));
}

void TestDevParamIPWidget::addressNumbers_data()
{
    QTest::addColumn<QString>("typed");    // every key shows while typed
    QTest::addColumn<QString>("finished"); // after Return; the refusal's text when refused
    QTest::addColumn<bool>("refused");

    QTest::newRow("0") << "0" << "0" << false;
    QTest::newRow("255") << "255" << "255" << false;
    QTest::newRow("199") << "199" << "199" << false;
    // Every digit stays while typed (the pattern of 0 to 255 cut 256 to 25
    // and 1000 to 100); the number is held at 255.
    QTest::newRow("256 held at 255") << "256" << "255" << false;
    QTest::newRow("260 held at 255") << "260" << "255" << false;
    QTest::newRow("1000 held at 255") << "1000" << "255" << false;
    // Keys the pattern refused reach the entry: a sign, a key after a
    // leading zero, a blank. Finished, the number.
    QTest::newRow("minus, held at 0") << "-1" << "0" << false;
    QTest::newRow("leading zero") << "01" << "1" << false;
    QTest::newRow("00") << "00" << "0" << false;
    QTest::newRow("a blank before") << " 7" << "7" << false;
    // Letters were dropped key by key (2a5 went in as 25): refused.
    QTest::newRow("letters refused") << "2a5" << "IP必须是整数" << true;
    QTest::newRow("a decimal refused") << "2.5" << "IP必须是整数" << true;
}

void TestDevParamIPWidget::addressNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, finished);
    QFETCH(bool, refused);

    Page p;
    p.page->setParam();
    // All four share the rule.
    for (int i = 0; i < DevParamIPWidget::AddressFields; ++i) {
        VirLineEdit *edit = address(p, i);
        const QString inForce = edit->text();
        MessageBoxAnswerer answers;
        if (refused)
            answers.press(QDialogButtonBox::Ok);
        edit->setFocus();
        PageChecks::type(edit, typed);
        QCOMPARE(edit->text(), typed);
        QTest::keyClick(edit, Qt::Key_Return);
        if (refused) {
            QCOMPARE(answers.boxes().size(), 1);
            QCOMPARE(answers.boxes().constFirst().text, finished);
            QCOMPARE(edit->text(), inForce);
        } else {
            QCOMPARE(edit->text(), finished);
        }
    }
}

void TestDevParamIPWidget::enterFillsEmptyFields()
{
    Page p;
    p.page->setParam();
    PageChecks::type(address(p, 0), QStringLiteral("192"));
    PageChecks::type(address(p, 1), QStringLiteral("168"));
    port(p)->clear();
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(fields(p), QStringList({"192", "168", "0", "0", "8010"}));
    // The next visit keeps the numbers.
    p.page->setParam();
    QCOMPARE(fields(p), QStringList({"192", "168", "0", "0", "8010"}));
}

void TestDevParamIPWidget::portUntilNextShowing()
{
    Page p;
    p.page->setParam();
    port(p)->clear();
    PageChecks::type(port(p), QStringLiteral("65432"));
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(port(p)->text(), QStringLiteral("65432"));
    p.page->setParam();
    QCOMPARE(port(p)->text(), QStringLiteral("8010"));
}

void TestDevParamIPWidget::portHeldAtItsEnd_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::addColumn<QString>("held");

    // Every digit stays while typed (the five characters cut 654321 to
    // 65432); past 65535 the port is held there when finished.
    using Finish = TypedKeys::Finish;
    QTest::newRow("654321, Return") << "654321" << Finish::Return << "65535";
    QTest::newRow("654321, focus leaves") << "654321" << Finish::FocusLeaves << "65535";
    QTest::newRow("654321, 确定") << "654321" << Finish::Confirm << "65535";
    QTest::newRow("12345678901234567890, 确定") << "12345678901234567890" << Finish::Confirm << "65535";
    // A leading zero is read as the number: the port shows it.
    QTest::newRow("in range, 010000") << "010000" << Finish::Return << "10000";
}

void TestDevParamIPWidget::portHeldAtItsEnd()
{
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, held);

    Page p;
    p.page->setParam();
    QApplication::setActiveWindow(&p.parent);
    QVERIFY(QTest::qWaitForWindowActive(&p.parent, kPatienceMs));
    QVERIFY2(TypedKeys::type(port(p), typed), qPrintable(port(p)->text()));
    QVERIFY(TypedKeys::finish(port(p), finish, address(p, 0)));
    if (finish != TypedKeys::Finish::Confirm)
        QCOMPARE(port(p)->text(), held);
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    QCOMPARE(port(p)->text(), held);
}

void TestDevParamIPWidget::returnChangesNothing()
{
    Page p;
    p.page->setParam();
    PageChecks::type(address(p, 0), QStringLiteral("10"));
    PageChecks::type(address(p, 3), QStringLiteral("7"));
    port(p)->clear();
    QVERIFY(PageChecks::press(p.page, "return_Button"));
    QCOMPARE(fields(p), QStringList({"10", "", "", "7", ""}));
}

void TestDevParamIPWidget::storesNothing()
{
    Page p;
    p.page->setParam();
    const QMap<QString, FileStamp> before = allFiles(p.f.wd.path());
    for (int i = 0; i < DevParamIPWidget::AddressFields; ++i)
        PageChecks::type(address(p, i), QStringLiteral("12"));
    PageChecks::type(port(p), QStringLiteral("1"));
    QVERIFY(PageChecks::press(p.page, "enter_Button"));
    p.page->setParam();
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(allFiles(p.f.wd.path()), before);
}

void TestDevParamIPWidget::look()
{
    Page p;
    p.page->setParam();
    PageChecks::type(address(p, 0), QStringLiteral("127"));
    QCOMPARE(p.page->size(), QSize(800, 422));
    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(169, 364, 114, 54));
    QStringList captions;
    for (const QLabel *label : p.page->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            captions << label->text();
    }
    QCOMPARE(captions, QStringList({"IP", ".", ".", ".", "Port"}));
    // The address left to right on one row, the port under its first number.
    for (int i = 0; i < DevParamIPWidget::AddressFields; ++i) {
        QCOMPARE(address(p, i)->size(), QSize(60, 30));
        QCOMPARE(address(p, i)->y(), address(p, 0)->y());
        if (i > 0)
            QVERIFY(address(p, i)->x() > address(p, i - 1)->x());
    }
    QCOMPARE(port(p)->size(), QSize(60, 30));
    QCOMPARE(port(p)->x(), address(p, 0)->x());
    QVERIFY(port(p)->y() > address(p, 0)->y());
    QVERIFY(saveScreenshot(p.page, QStringLiteral("devparam_address")));
}

MARKHOST_TEST_MAIN(TestDevParamIPWidget)
#include "tst_devparamipwidget.moc"
