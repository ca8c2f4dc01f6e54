// The service page of the cartridge settings, on a plain parent over a fresh
// record hub: cartridge values come in as printer replies, and what the page
// stores is read from the next request to the printer.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "QuietLink.h"
#include "Screenshots.h"
#include "TypedKeys.h"

#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevParam.h"
#include "service/ServeMenuSSWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include <memory>

namespace {

const QString kOn = QStringLiteral("检测");
const QString kOff = QStringLiteral("不检测");

// A fresh hub in a fresh working directory and the page on a plain parent,
// with every page switch it asks for written down, and the printer link up:
// the page stores only while it is.
class PageFixture
{
public:
    PageFixture()
    {
        parent.setFixedSize(800, 422);
        page = new ServeMenuSSWidget(&parent);
        page->setHub(hub.hub);
        QObject::connect(page, &ServeMenuSSWidget::interfasceSwitcher, page,
                         [this](Interface_enum code) { codes.append(int(code)); });
        if (!link.connect())
            QTest::qFail("the printer link did not come up", __FILE__, __LINE__);
        // Whatever the hub's assembly marked goes out before the test acts.
        hub.hub->toJson(false);
    }

    // Feeds a reply from the printer, as the link does.
    void reply(const QJsonObject &obj)
    {
        hub.hub->fromJson(obj);
        HubFixture::flushDeletes(); // a model change deletes the old cartridge records later
    }

    QJsonObject request() { return hub.hub->toJson(false); }

    template <typename T>
    T *child(const QString &name) const { return page->findChild<T *>(name); }
    QGroupBox *box(int head) const { return child<QGroupBox>(QStringLiteral("head_GroupBox%1").arg(head)); }
    QComboBox *latch(int head) const { return child<QComboBox>(QStringLiteral("inkBoxLock_ComboBox%1").arg(head)); }
    QComboBox *presence(int head) const
    {
        return child<QComboBox>(QStringLiteral("inkBoxInstall_ComboBox%1").arg(head));
    }
    VirLineEdit *delay(int head) const
    {
        return child<VirLineEdit>(QStringLiteral("miniPrintDS_LineEdit%1").arg(head));
    }
    VirLineEdit *remainder(int head) const
    {
        return child<VirLineEdit>(QStringLiteral("maskCount_LineEdit%1").arg(head));
    }
    QComboBox *correction() const { return child<QComboBox>(QStringLiteral("dotCorrect_ComboBox")); }

    void pressEnter() { QTest::mouseClick(page->enter_Button, Qt::LeftButton); }
    void pressReturn() { QTest::mouseClick(page->return_Button, Qt::LeftButton); }

    HubFixture hub;
    MWidget parent;
    ServeMenuSSWidget *page = nullptr;
    QList<int> codes;
    QuietLink link {hub.hub};
};

// Types into an entry as the user does, over what the page put there: every
// key reaches a number entry.
void type(VirLineEdit *entry, const QString &text)
{
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, text);
}

} // namespace

class TestServeMenuSSWidget : public QObject
{
    Q_OBJECT
private slots:
    void oneCartridge();
    void twoCartridges();
    void enterWithoutChanges();
    void switches_data();
    void switches();
    void loading_data();
    void loading();
    void confirmingAnEntry_data();
    void confirmingAnEntry();
    void validator_data();
    void validator();
    void typedPastSixDigitsHeldAtTheirEnd_data();
    void typedPastSixDigitsHeldAtTheirEnd();
    void emptyEntryWritesZero();
    void enterTakesTheTextsAsTheyStand();
    void returnWritesNothing();
    void refusedWithoutTheLink();
    void correctionChoice();
    void look();
};

void TestServeMenuSSWidget::oneCartridge()
{
    PageFixture f;
    f.parent.show();
    f.page->setParam();
    QVERIFY(f.box(1)->isVisible());
    QVERIFY(!f.box(2)->isVisible());

    type(f.delay(1), "25.5");
    type(f.delay(2), "33"); // the hidden head is not written
    f.pressEnter();
    QCOMPARE(f.codes, QList<int>{501});
    QCOMPARE(f.request(), (QJsonObject{{"InkBox_0", QJsonObject{{"miniDelay", 25.5}}}}));
}

void TestServeMenuSSWidget::twoCartridges()
{
    PageFixture f;
    f.parent.show();
    f.page->setParam();
    f.reply({{"Misc", QJsonObject{{"model", 2}}},
             {"InkBox_1", QJsonObject{{"miniDelay", 7.5}, {"maskCount", 3.25}, {"isDCLock", 0}}}});
    f.page->setParam();
    QVERIFY(f.box(1)->isVisible());
    QVERIFY(f.box(2)->isVisible());
    QCOMPARE(f.delay(2)->text(), QStringLiteral("7.5"));
    QCOMPARE(f.remainder(2)->text(), QStringLiteral("3.25"));
    QCOMPARE(f.latch(2)->currentText(), kOff);

    type(f.delay(1), "11");
    type(f.delay(2), "12.25");
    f.pressEnter();
    QCOMPARE(f.codes, QList<int>{501});
    QCOMPARE(f.request(), (QJsonObject{{"InkBox_0", QJsonObject{{"miniDelay", 11}}},
                                       {"InkBox_1", QJsonObject{{"miniDelay", 12.25}}}}));

    // Back to one cartridge: the second box goes again.
    f.reply({{"Misc", QJsonObject{{"model", 1}}}});
    f.page->setParam();
    QVERIFY(!f.box(2)->isVisible());
}

void TestServeMenuSSWidget::enterWithoutChanges()
{
    PageFixture f;
    f.reply({{"Misc", QJsonObject{{"model", 3}}},
             {"InkBox_0", QJsonObject{{"isDCLock", 0}, {"isDC", 2}, {"miniDelay", 0.1}, {"maskCount", 2.5}}},
             {"InkBox_1", QJsonObject{{"isDC", 0}, {"miniDelay", 123.45}}}});
    f.page->setParam();
    f.pressEnter();
    QCOMPARE(f.codes, QList<int>{501});
    QCOMPARE(f.request(), QJsonObject());
}

void TestServeMenuSSWidget::switches_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QJsonValue>("written"); // Undefined: nothing written

    for (const QString &key : {QStringLiteral("isDCLock"), QStringLiteral("isDC")}) {
        const QByteArray tag = key.toLatin1() + ": ";
        QTest::newRow(tag + "0, on chosen") << key << 0 << kOff << kOn << QJsonValue(1);
        QTest::newRow(tag + "1, off chosen") << key << 1 << kOn << kOff << QJsonValue(0);
        QTest::newRow(tag + "0 held") << key << 0 << kOff << kOff << QJsonValue(QJsonValue::Undefined);
        QTest::newRow(tag + "1 held") << key << 1 << kOn << kOn << QJsonValue(QJsonValue::Undefined);
        // Values beyond 0 and 1 show as on and are never overwritten.
        QTest::newRow(tag + "2, off chosen") << key << 2 << kOn << kOff << QJsonValue(QJsonValue::Undefined);
        QTest::newRow(tag + "2 held") << key << 2 << kOn << kOn << QJsonValue(QJsonValue::Undefined);
        QTest::newRow(tag + "-1, off chosen") << key << -1 << kOn << kOff << QJsonValue(QJsonValue::Undefined);
    }
}

void TestServeMenuSSWidget::switches()
{
    QFETCH(QString, key);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QJsonValue, written);

    PageFixture f;
    // The other switch holds 1 and stays shown as on: it must not go out.
    const QString other = key == QLatin1String("isDC") ? QStringLiteral("isDCLock") : QStringLiteral("isDC");
    f.reply({{"InkBox_0", QJsonObject{{key, stored}, {other, 1}}}});
    f.page->setParam();
    QComboBox *choice = key == QLatin1String("isDC") ? f.presence(1) : f.latch(1);
    QComboBox *otherChoice = key == QLatin1String("isDC") ? f.latch(1) : f.presence(1);
    QCOMPARE(choice->currentText(), shown);
    QCOMPARE(otherChoice->currentText(), kOn);

    choice->setCurrentText(chosen);
    f.pressEnter();
    const QJsonObject request = f.request();
    if (written.isUndefined()) {
        QCOMPARE(request, QJsonObject());
        QCOMPARE(key == QLatin1String("isDC") ? f.hub.hub->inkBoxes().at(0)->isDC()
                                              : f.hub.hub->inkBoxes().at(0)->isDCLock(),
                 stored);
    } else {
        QCOMPARE(request, (QJsonObject{{"InkBox_0", QJsonObject{{key, written}}}}));
    }
}

void TestServeMenuSSWidget::loading_data()
{
    QTest::addColumn<double>("miniDelay");
    QTest::addColumn<double>("maskCount");
    QTest::addColumn<QString>("delayText");
    QTest::addColumn<QString>("remainderText");

    QTest::newRow("whole and half") << 10.0 << 2.5 << "10" << "2.5";
    // Held as float: shown without the float's binary tail.
    QTest::newRow("tenths") << 0.1 << 12.3 << "0.1" << "12.3";
    QTest::newRow("eight digits, rounded to six") << 123456.78 << 99.999 << "123457" << "99.999";
    QTest::newRow("zero and negative") << 0.0 << -4.0 << "0" << "-4";
}

void TestServeMenuSSWidget::loading()
{
    QFETCH(double, miniDelay);
    QFETCH(double, maskCount);
    QFETCH(QString, delayText);
    QFETCH(QString, remainderText);

    PageFixture f;
    f.reply({{"InkBox_0", QJsonObject{{"miniDelay", miniDelay}, {"maskCount", maskCount}}}});
    f.page->setParam();
    QCOMPARE(f.delay(1)->text(), delayText);
    QCOMPARE(f.remainder(1)->text(), remainderText);
}

void TestServeMenuSSWidget::confirmingAnEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // empty: refused, the text before shows again
    QTest::addColumn<QString>("refusal"); // after the head's caption

    QTest::newRow("negative") << "-5" << "0" << QString();
    QTest::newRow("negative with decimals") << "-12.34" << "0" << QString();
    QTest::newRow("minus zero") << "-0" << "0" << QString();
    QTest::newRow("trailing point") << "12." << "12" << QString();
    QTest::newRow("eight digits, rounded to six") << "123456.78" << "123457" << QString();
    QTest::newRow("decimals kept") << "0.25" << "0.25" << QString();
    QTest::newRow("trailing zero dropped") << "7.50" << "7.5" << QString();
    QTest::newRow("leading zeros") << "012.5" << "12.5" << QString();
    QTest::newRow("three decimals rounded") << "2.345" << "2.35" << QString();
    // No number: refused by the field's name, the entry unchanged.
    QTest::newRow("lone minus") << "-" << QString() << "必须是数字";
    QTest::newRow("empty") << "" << QString() << "不能为空";
}

void TestServeMenuSSWidget::confirmingAnEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);

    PageFixture f;
    f.reply({{"Misc", QJsonObject{{"model", 2}}}});
    f.page->setParam();
    MessageBoxAnswerer answers;
    // Every entry of both heads normalises itself and only itself.
    const QList<VirLineEdit *> entries {f.delay(1), f.remainder(1), f.delay(2), f.remainder(2)};
    for (VirLineEdit *entry : entries) {
        const QStringList before {f.delay(1)->text(), f.remainder(1)->text(), f.delay(2)->text(),
                                  f.remainder(2)->text()};
        const int boxes = answers.boxes().size();
        if (!refusal.isEmpty())
            answers.press(QDialogButtonBox::Ok);
        type(entry, typed);
        entry->setSelected(false); // confirms the entry
        if (refusal.isEmpty()) {
            QCOMPARE(entry->text(), shown);
            QCOMPARE(answers.boxes().size(), boxes);
        } else {
            QCOMPARE(entry->text(), before.at(entries.indexOf(entry)));
            QCOMPARE(answers.boxes().size(), boxes + 1);
            QVERIFY2(answers.boxes().constLast().text.endsWith(refusal), qPrintable(answers.boxes().constLast().text));
            QVERIFY2(answers.boxes().constLast().text.startsWith(entry == f.delay(1) || entry == f.remainder(1)
                                                                     ? QStringLiteral("喷头1")
                                                                     : QStringLiteral("喷头2")),
                     qPrintable(answers.boxes().constLast().text));
        }
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i) != entry)
                QCOMPARE(entries.at(i)->text(), before.at(i));
        }
        entry->setText(before.at(entries.indexOf(entry)));
    }
    QCOMPARE(f.request(), QJsonObject()); // confirming writes nothing
    QVERIFY(f.codes.isEmpty());
}

void TestServeMenuSSWidget::validator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("finished"); // after Return; the refusal's text when refused
    QTest::addColumn<bool>("refused");

    // Every key reaches the entry (a key after a leading zero, a third
    // decimal, a letter were refused or dropped): the number is judged
    // when the entry is finished, rounded to two decimals and held at
    // six whole digits.
    QTest::newRow("seven digits") << "1234567" << "999999" << false;
    QTest::newRow("leading zeros") << "007" << "7" << false;
    QTest::newRow("three decimals") << "1.234" << "1.23" << false;
    QTest::newRow("three decimals, up") << "1.235" << "1.24" << false;
    QTest::newRow("minus zero") << "-0" << "0" << false;
    QTest::newRow("decimals") << "12.5" << "12.5" << false;
    QTest::newRow("six digits, two decimals") << "-99999.99" << "-99999.99" << false;
    QTest::newRow("trailing point") << "3." << "3" << false;
    QTest::newRow("letters") << "1a" << "喷头1 最小打印延迟必须是数字" << true;
    QTest::newRow("lone minus") << "-" << "喷头1 最小打印延迟必须是数字" << true;
    QTest::newRow("emptied") << "" << "喷头1 最小打印延迟不能为空" << true;
}

// The four entries share one rule: two decimals, six whole digits either way.
void TestServeMenuSSWidget::validator()
{
    QFETCH(QString, text);
    QFETCH(QString, finished);
    QFETCH(bool, refused);

    PageFixture f;
    f.page->setParam();
    for (VirLineEdit *entry : {f.delay(1), f.remainder(1), f.delay(2), f.remainder(2)}) {
        const NumberEntry *number = NumberEntry::of(entry);
        QVERIFY(number && !entry->validator());
        QCOMPARE(number->decimals(), 2);
        QCOMPARE(number->range(), std::make_pair(-999999.0, 999999.0));
    }

    VirLineEdit *delay = f.delay(1);
    const QString inForce = delay->text();
    MessageBoxAnswerer answers;
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    delay->selectAll();
    QTest::keyClick(delay, Qt::Key_Backspace);
    QTest::keyClicks(delay, text);
    QCOMPARE(delay->text(), text);
    QTest::keyClick(delay, Qt::Key_Return);
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().constFirst().text, finished);
        QCOMPARE(delay->text(), inForce);
    } else {
        QCOMPARE(delay->text(), finished);
    }
}

void TestServeMenuSSWidget::typedPastSixDigitsHeldAtTheirEnd_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::addColumn<QString>("held");
    QTest::addColumn<double>("sent");

    // Every digit stays while typed (the validator refused the seventh whole
    // digit, and the length the ninth character): past six whole digits
    // the number is held at 999999, or at -999999, which the confirmation
    // makes 0.
    using Finish = TypedKeys::Finish;
    QTest::newRow("delay, Return") << "miniPrintDS" << "1234567" << Finish::Return << "999999" << 999999.0;
    QTest::newRow("delay, focus leaves") << "miniPrintDS" << "-1234567" << Finish::FocusLeaves << "0" << 0.0;
    QTest::newRow("delay, 确定") << "miniPrintDS" << "12345678.25" << Finish::Confirm << "999999" << 999999.0;
    QTest::newRow("remainder, Return") << "maskCount" << "98765432.5" << Finish::Return << "999999" << 999999.0;
    // In range: every character (the length cut the second decimal); the
    // confirmation as "确定" takes the focus shows six significant digits.
    QTest::newRow("remainder in range, 确定") << "maskCount" << "123456.75" << Finish::Confirm << "123457" << 123457.0;
}

void TestServeMenuSSWidget::typedPastSixDigitsHeldAtTheirEnd()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(TypedKeys::Finish, finish);
    QFETCH(QString, held);
    QFETCH(double, sent);

    PageFixture f;
    f.parent.show();
    f.page->setParam();
    QApplication::setActiveWindow(&f.parent);
    QVERIFY(QTest::qWaitForWindowActive(&f.parent, kPatienceMs));
    VirLineEdit *entry = f.child<VirLineEdit>(field + QStringLiteral("_LineEdit1"));
    QVERIFY2(TypedKeys::type(entry, typed), qPrintable(entry->text()));
    QVERIFY(TypedKeys::finish(entry, finish, entry == f.delay(1) ? f.remainder(1) : f.delay(1)));
    if (finish != TypedKeys::Finish::Confirm)
        QCOMPARE(entry->text(), held);
    f.pressEnter();
    QCOMPARE(entry->text(), held);
    const QString key = field == QLatin1String("miniPrintDS") ? QStringLiteral("miniDelay") : QStringLiteral("maskCount");
    QCOMPARE(f.request(), (QJsonObject {{"InkBox_0", QJsonObject {{key, sent}}}}));
}

void TestServeMenuSSWidget::emptyEntryWritesZero()
{
    PageFixture f;
    f.reply({{"InkBox_0", QJsonObject{{"miniDelay", 10.0}, {"maskCount", 2.5}}}});
    f.page->setParam();
    f.delay(1)->clear();
    f.remainder(1)->clear();
    f.pressEnter();
    QCOMPARE(f.request(), (QJsonObject{{"InkBox_0", QJsonObject{{"miniDelay", 0}, {"maskCount", 0}}}}));
}

void TestServeMenuSSWidget::enterTakesTheTextsAsTheyStand()
{
    PageFixture f;
    f.page->setParam();
    // The tap on "确定" leaves the entry, as a tap does on the screen: the
    // negative value is confirmed, so 0 goes out (it went out as typed
    // when the window had no focus to move).
    type(f.delay(1), "-5");
    f.pressEnter();
    const QJsonObject sent = f.request();
    QVERIFY2(sent == (QJsonObject{{"InkBox_0", QJsonObject{{"miniDelay", 0}}}}),
             QJsonDocument(sent).toJson(QJsonDocument::Compact));

    // A lone minus went out as 0: it is no number, refused by the field's
    // name, and "确定" stores nothing.
    f.codes.clear();
    f.page->setParam();
    type(f.delay(1), "7");
    type(f.remainder(1), "-");
    f.reply({{"InkBox_0", QJsonObject{{"maskCount", 4.0}}}});
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.pressEnter();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("喷头1 产品剩余(mm)必须是数字"));
    QCOMPARE(f.codes, QList<int>());
    QCOMPARE(f.request(), QJsonObject());
}

void TestServeMenuSSWidget::returnWritesNothing()
{
    PageFixture f;
    f.reply({{"Misc", QJsonObject{{"model", 2}}},
             {"InkBox_0", QJsonObject{{"isDCLock", 0}, {"miniDelay", 10.0}, {"maskCount", 2.5}}},
             {"InkBox_1", QJsonObject{{"isDC", 0}, {"miniDelay", 20.0}}}});
    f.page->setParam();
    f.latch(1)->setCurrentText(kOn);
    f.presence(2)->setCurrentText(kOn);
    type(f.delay(1), "99");
    type(f.remainder(1), "8");
    type(f.delay(2), "1");
    f.pressReturn();
    QCOMPARE(f.codes, QList<int>{501});
    QCOMPARE(f.request(), QJsonObject());

    // The edits stay until the page is loaded again.
    QCOMPARE(f.delay(1)->text(), QStringLiteral("99"));
    f.page->setParam();
    QCOMPARE(f.latch(1)->currentText(), kOff);
    QCOMPARE(f.presence(1)->currentText(), kOn);
    QCOMPARE(f.delay(1)->text(), QStringLiteral("10"));
    QCOMPARE(f.remainder(1)->text(), QStringLiteral("2.5"));
    QCOMPARE(f.latch(2)->currentText(), kOn);
    QCOMPARE(f.presence(2)->currentText(), kOff);
    QCOMPARE(f.delay(2)->text(), QStringLiteral("20"));
    QCOMPARE(f.remainder(2)->text(), QStringLiteral("0"));
}

// The cartridges' settings go to the printer over the link only: set while
// it is down they would be forgotten when it connects. Refused, the page
// stays and shows the records' values again.
void TestServeMenuSSWidget::refusedWithoutTheLink()
{
    PageFixture f;
    f.reply({{"InkBox_0", QJsonObject{{"miniDelay", 10.0}, {"isDCLock", 0}}}});
    f.page->setParam();
    f.request();
    QVERIFY(f.link.disconnect());
    type(f.delay(1), QStringLiteral("15.5"));
    f.latch(1)->setCurrentIndex(0);
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    f.pressEnter();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("系统设置"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    QCOMPARE(f.codes, QList<int>());
    QCOMPARE(f.delay(1)->text(), QStringLiteral("10"));
    QCOMPARE(f.latch(1)->currentText(), kOff);
    QCOMPARE(f.request(), QJsonObject());
    QCOMPARE(f.hub.hub->inkBoxes().at(0)->miniDelay(), 10.0f);
}

void TestServeMenuSSWidget::correctionChoice()
{
    PageFixture f;
    QComboBox *choice = f.correction();
    QStringList items;
    for (int i = 0; i < choice->count(); ++i)
        items << choice->itemText(i);
    QCOMPARE(items, (QStringList{"-3", "-2", "-1", "关闭", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                 "11", "12", "13", "14", "15"}));
    QCOMPARE(choice->currentText(), QStringLiteral("关闭"));

    // Not loaded and not written: it keeps what was chosen and sends nothing.
    choice->setCurrentText("-2");
    f.page->setParam();
    QCOMPARE(choice->currentText(), QStringLiteral("-2"));
    f.pressEnter();
    QCOMPARE(f.request(), QJsonObject());
}

void TestServeMenuSSWidget::look()
{
    PageFixture f;
    f.reply({{"Misc", QJsonObject{{"model", 2}}},
             {"InkBox_0", QJsonObject{{"isDCLock", 0}, {"miniDelay", 10.0}, {"maskCount", 2.5}}}});
    f.parent.show();
    f.page->setParam();
    QCOMPARE(f.page->geometry(), QRect(0, 0, 800, 422));
    QCOMPARE(f.child<QLabel>(QStringLiteral("panel_Label"))->geometry(), QRect(10, 0, 780, 360));

    for (int head = 1; head <= 2; ++head) {
        QGroupBox *box = f.box(head);
        QCOMPARE(box->title(), QStringLiteral("喷头%1").arg(head));
        QStringList captions;
        for (const QLabel *label : box->findChildren<QLabel *>())
            captions << label->text();
        QCOMPARE(captions, (QStringList{"墨盒锁扣", "墨盒安装", "最小打印延迟", "产品剩余(mm)"}));
        const QList<QWidget *> controls {f.latch(head), f.presence(head), f.delay(head), f.remainder(head)};
        int previousBottom = 0;
        for (QWidget *control : controls) {
            QCOMPARE(control->parentWidget(), box);
            QCOMPARE(control->size(), QSize(120, 30));
            QVERIFY(control->y() > previousBottom); // one row each, top to bottom
            previousBottom = control->y() + control->height();
        }
        // Framed inside the panel, above the buttons.
        QVERIFY(QRect(10, 0, 780, 360).contains(box->geometry()));
    }
    QVERIFY(f.box(1)->geometry().right() < f.box(2)->geometry().left());
    QCOMPARE(f.latch(1)->itemText(0), kOn);
    QCOMPARE(f.latch(1)->itemText(1), kOff);
    QCOMPARE(f.delay(1)->inputMethodHints(), Qt::ImhPreferNumbers);
    // No length limit: a number past six whole digits is held at 999999.
    QCOMPARE(f.delay(1)->maxLength(), 32767);

    QCOMPARE(f.correction()->size(), QSize(120, 30));
    QVERIFY(f.correction()->geometry().top() > f.box(1)->geometry().bottom());
    QCOMPARE(f.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(f.page->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(f.page->enter_Button->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(f.page->enter_Button->text(), QStringLiteral("确定"));

    const QImage shot = f.page->grab().toImage();
    QCOMPARE(shot.pixelColor(15, 5), QColor(240, 240, 240));   // the panel
    QCOMPARE(shot.pixelColor(5, 5), QColor(204, 204, 204));    // the page beside it
    QCOMPARE(shot.pixelColor(400, 400), QColor(204, 204, 204)); // and below it
    QVERIFY(saveScreenshot(shot, "servemenusswidget"));
}

MARKHOST_TEST_MAIN(TestServeMenuSSWidget)
#include "tst_servemenusswidget.moc"
