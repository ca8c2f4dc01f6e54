// The tap after a refused one, on every kind of button of the window: a
// page's "确定", the counter's "更新", a calculator's "计算", the editor's
// counter "更新", the connection dialog's "返回", the top bar's "主菜单" and
// a dialog's own push button. A number the tap finishes is refused: its box
// opens during the press, and the finger's release goes to the box, as on
// the screen (QTest::mouseClick would deliver the release to the button
// after the box was answered). The operator corrects the number and taps
// once: the button is pressed once and does its work once.
#include "DayFixture.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "Patience.h"
#include "TestMain.h"

#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "message/ComParentModule.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The weigher's protocol code (the communication page's choice), the only
// one whose "配置" opens its dialog.
constexpr int kProtocolWeigher = 1;

// The button of a row: by object name, the one shown; a dialog's "确定" of
// its button box by "Ok".
QAbstractButton *buttonOf(QWidget *where, const QString &name)
{
    if (name == QLatin1String("Ok")) {
        auto *box = where->findChild<QDialogButtonBox *>();
        return box ? box->button(QDialogButtonBox::Ok) : nullptr;
    }
    for (QAbstractButton *button : where->findChildren<QAbstractButton *>(name)) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

QLineEdit *entryOf(QWidget *where, const QString &name)
{
    for (QLineEdit *edit : where->findChildren<QLineEdit *>(name)) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

// The operator types the text over what the entry holds, key by key.
void typeOver(QLineEdit *entry, const QString &text)
{
    QApplication::setActiveWindow(entry->window());
    QVERIFY(QTest::qWaitForWindowActive(entry->window(), kPatienceMs));
    entry->setFocus();
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, text);
    QCOMPARE(entry->text(), text);
}

// Requests since from that carry the text.
int carrying(const QList<QJsonObject> &requests, int from, const QByteArray &text)
{
    int count = 0;
    for (int i = from; i < requests.size(); ++i) {
        if (QJsonDocument(requests.at(i)).toJson(QJsonDocument::Compact).contains(text))
            ++count;
    }
    return count;
}

// How the finger works a combo box.
enum class Way { Press, Wheel };

// One wheel turn down over widget as the platform delivers it: the focus
// first goes to the nearest widget that takes it by the wheel, then the
// turn reaches the widget under the finger.
void wheelDown(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
    }
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// A new serial number on the editor's sheet, chosen: its panel shows.
// False when no element was added.
bool newSerialNumberChosen(RIRWidget *window)
{
    window->intterface_Handle(Page_Editor1);
    DevParam::instance()->editMesg()->clearModules();
    window->edit_insertNum_Clicked();
    EditMesg *mesg = DevParam::instance()->editMesg();
    if (mesg->modules().isEmpty())
        return false;
    window->findChild<EditWidget *>()->mouseRelease(mesg->modules().constLast());
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Way)

class TestDayTaps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tapAfterARefusal_data();
    void tapAfterARefusal();
    void refusedNumberStopsAChoice_data();
    void refusedNumberStopsAChoice();
    void wayOutDropsTheTyping_data();
    void wayOutDropsTheTyping();

private:
    // Shows the row's place and runs the step there: on the window's page,
    // or inside the loop of the dialog the window opens with exec().
    void atPlace(const QString &place, const std::function<void(QWidget *where)> &step);

    // One window for every row, connected to the printer.
    std::unique_ptr<DayFixture> f;
};

void TestDayTaps::initTestCase()
{
    f = std::make_unique<DayFixture>();
    QVERIFY2(f->printerStarted(), qPrintable(f->errorString()));
    QVERIFY(f->connectAndActivate());
    f->wd.mkpath(QStringLiteral("config/mesg"));
}

void TestDayTaps::cleanupTestCase()
{
    f.reset();
}

void TestDayTaps::atPlace(const QString &place, const std::function<void(QWidget *where)> &step)
{
    RIRWidget *window = f->window.get();
    if (place == QLatin1String("connection")) {
        ModalDialogWatcher watcher;
        watcher.onNext([&step](QDialog *dialog) { step(dialog); });
        window->dialog_connectDev();
        return;
    }
    if (place == QLatin1String("weigher")) {
        DevParam::instance()->protocolManagement()->setIndex(kProtocolWeigher);
        window->intterface_Handle(Page_Communication);
        ModalDialogWatcher watcher;
        watcher.onNext([&step](QDialog *dialog) { step(dialog); });
        window->findChild<IconPushButton *>(QStringLiteral("getTcpData_Button"))->click();
        return;
    }
    if (place == QLatin1String("editor element")) {
        // A serial number's panel, on the element's own entries.
        QVERIFY(newSerialNumberChosen(window));
        // Its element view, should a row before have left the counter's.
        if (QAbstractButton *counterReturn = buttonOf(window, QStringLiteral("numctlReturn_Button")))
            counterReturn->click();
        step(window);
        return;
    }
    if (place == QLatin1String("editor")) {
        // A serial number's panel, on its counter's entries.
        QVERIFY(newSerialNumberChosen(window));
        // Its counter's view: "序号控制".
        QAbstractButton *counterView = buttonOf(window, QStringLiteral("other_Button"));
        QVERIFY(counterView);
        counterView->click();
        step(window);
        return;
    }
    if (place == QLatin1String("diameter")) {
        window->intterface_Handle(Page_ServicePrint);
        window->findChild<IconPushButton *>(QStringLiteral("diameter_Button"))->click();
        step(window);
        return;
    }
    window->intterface_Handle(Interface_enum(place.toInt()));
    step(window);
}

void TestDayTaps::tapAfterARefusal_data()
{
    QTest::addColumn<QString>("place");     // a page code, or where atPlace() goes
    QTest::addColumn<QString>("choice");    // "box=item": picked first, opening the entry's row
    QTest::addColumn<QString>("entry");     // the number entry's object name
    QTest::addColumn<QString>("button");    // the button's object name ("Ok": a dialog's button box's)
    QTest::addColumn<QString>("refused");   // typed, then refused by the tap
    QTest::addColumn<QString>("reason");    // the refusal's box
    QTest::addColumn<QString>("corrected"); // typed next, then one tap
    QTest::addColumn<int>("holdMs");        // how long the finger rests on the button
    QTest::addColumn<QByteArray>("sent");   // what the one tap sends; empty: no send

    QTest::newRow("314 确定") << "314" << "mode_ComboBox=计数模式" << "couCount_LineEdit" << "enter_Button" << "3.5"
                            << "计数打印次数必须是整数" << "3" << 0 << QByteArray("\"couCount\":3");
    QTest::newRow("313 更新") << "313" << "" << "min_LineEdit" << "enter_Button" << "2.5" << "限定值1必须是整数"
                            << "7" << 0 << QByteArray("\"min\":7");
    QTest::newRow("317 确定, held") << "317" << "" << "inside_LineEdit" << "enter_Button" << "abc"
                                  << "内部固定速度(M/min)必须是数字" << "45" << 300
                                  << QByteArray("\"insideSpeed\":45");
    QTest::newRow("序号控制 更新") << "editor" << "" << "min_LineEdit" << "numctlEnter_Button" << "2.5"
                               << "限定值1必须是整数" << "9" << 0 << QByteArray("\"min\":9");
    QTest::newRow("计算") << "diameter" << "" << "pulse_LineEdit" << "compute1_Button" << "2.5"
                        << "编码器分辨率(P/r)必须是整数" << "2000" << 0 << QByteArray();
    QTest::newRow("主菜单") << "314" << "mode_ComboBox=计数模式" << "couCount_LineEdit" << "mainMenu_Button" << "abc"
                         << "计数打印次数必须是整数" << "4" << 0 << QByteArray();
    QTest::newRow("连接喷码机 返回") << "connection" << "" << "headIndex_LineEdit" << "return_Button" << "2.5"
                                << "喷头号必须是整数" << "1" << 0 << QByteArray();
    QTest::newRow("配置 确定") << "weigher" << "" << "position_LineEdit" << "Ok" << "2.5" << "值起始位必须是整数"
                           << "3" << 0 << QByteArray("\"position\":3");
}

// A refused text, the press of a tap whose release goes to the box, the
// correction, one whole tap: the button is pressed once and clicks once,
// and what it sends goes once.
void TestDayTaps::tapAfterARefusal()
{
    QFETCH(QString, place);
    QFETCH(QString, choice);
    QFETCH(QString, entry);
    QFETCH(QString, button);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QFETCH(QString, corrected);
    QFETCH(int, holdMs);
    QFETCH(QByteArray, sent);

    const int requestsBefore = f->requests().size();
    atPlace(place, [&](QWidget *where) {
        if (!choice.isEmpty()) {
            const QStringList pick = choice.split(QLatin1Char('='));
            auto *box = where->findChild<QComboBox *>(pick.at(0));
            QVERIFY2(box && DayFixture::choose(box, pick.at(1)), qPrintable(choice));
        }
        QLineEdit *edit = entryOf(where, entry);
        QAbstractButton *tapped = buttonOf(where, button);
        QVERIFY2(edit && tapped, "no entry or no button shown");
        QSignalSpy presses(tapped, &QAbstractButton::pressed);
        QSignalSpy clicks(tapped, &QAbstractButton::clicked);

        typeOver(edit, refused);
        MessageBoxAnswerer answers;
        // The box opens during the press; the finger leaves the screen
        // while it is open, over the box.
        answers.run([](MessageBox *box) {
            QTest::mouseRelease(box, Qt::LeftButton);
            QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mousePress(tapped, Qt::LeftButton);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, reason);
        QCOMPARE(presses.count(), 0);
        QCOMPARE(clicks.count(), 0);

        typeOver(edit, corrected);
        QTest::mousePress(tapped, Qt::LeftButton);
        QTest::mouseRelease(tapped, Qt::LeftButton, {}, QPoint(), holdMs);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(clicks.count(), 1);
    });
    if (QTest::currentTestFailed())
        return;
    if (!sent.isEmpty()) {
        // Once the printer has answered it, and asked again.
        QTRY_COMPARE(carrying(f->requests(), requestsBefore, sent), 1);
        const int now = f->sim->replyCount();
        QTRY_VERIFY(f->sim->replyCount() >= now + 2);
        QCOMPARE(carrying(f->requests(), requestsBefore, sent), 1);
    }
}

void TestDayTaps::refusedNumberStopsAChoice_data()
{
    QTest::addColumn<QString>("place");     // a page code, or where atPlace() goes
    QTest::addColumn<QString>("entry");     // the number entry's object name
    QTest::addColumn<QString>("refused");   // typed, then refused by the press or the turn
    QTest::addColumn<QString>("reason");    // the refusal's box
    QTest::addColumn<QString>("combo");     // the combo box's object name
    QTest::addColumn<Way>("way");           // the press or the turn
    QTest::addColumn<QString>("corrected"); // typed next, then "确定" tapped once
    QTest::addColumn<QByteArray>("sent");   // what that "确定" sends (the corrected number); empty: none
    QTest::addColumn<QByteArray>("unsent"); // what no request may carry: the choice turned

    QTest::newRow("317 光眼有效电平, press") << "317" << "validLenWidth_LineEdit" << "abc"
                                        << "光眼有效脉宽(μs)必须是整数" << "lenLevel_ComboBox" << Way::Press << "12"
                                        << QByteArray("\"lenWidth\":12") << QByteArray("\"lenLevel\":1");
    QTest::newRow("317 光眼有效电平, wheel") << "317" << "validLenWidth_LineEdit" << "abc"
                                        << "光眼有效脉宽(μs)必须是整数" << "lenLevel_ComboBox" << Way::Wheel << "13"
                                        << QByteArray("\"lenWidth\":13") << QByteArray("\"lenLevel\":1");
    QTest::newRow("序号 设置方向, press") << "editor element" << "x_LineEdit" << "abc" << "X轴位置必须是整数"
                                    << "direction_ComboBox" << Way::Press << "12" << QByteArray()
                                    << QByteArray("\"direc\":90");
    QTest::newRow("序号 设置方向, wheel") << "editor element" << "x_LineEdit" << "abc" << "X轴位置必须是整数"
                                    << "direction_ComboBox" << Way::Wheel << "13" << QByteArray()
                                    << QByteArray("\"direc\":90");
}

// A refused number stops a combo box as it stops a button: the press whose
// release comes after the box, or one wheel turn, gives one box naming the
// field; the choice stays, no list opens, and the next "确定" sends the
// choice as it was.
void TestDayTaps::refusedNumberStopsAChoice()
{
    QFETCH(QString, place);
    QFETCH(QString, entry);
    QFETCH(QString, refused);
    QFETCH(QString, reason);
    QFETCH(QString, combo);
    QFETCH(Way, way);
    QFETCH(QString, corrected);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, unsent);

    const int requestsBefore = f->requests().size();
    atPlace(place, [&](QWidget *where) {
        QLineEdit *edit = entryOf(where, entry);
        QComboBox *box = nullptr;
        for (QComboBox *shown : where->findChildren<QComboBox *>(combo)) {
            if (shown->isVisible())
                box = shown;
        }
        QAbstractButton *enter = buttonOf(where, QStringLiteral("enter_Button"));
        QVERIFY2(edit, "no entry shown");
        QVERIFY2(box, "no combo box shown");
        QVERIFY2(enter, "no 确定 shown");
        const int choice = box->currentIndex();
        QSignalSpy activated(box, QOverload<int>::of(&QComboBox::activated));

        typeOver(edit, refused);
        MessageBoxAnswerer answers;
        answers.run([](MessageBox *shown) {
            QTest::mouseClick(shown->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        if (way == Way::Press) {
            QTest::mousePress(box, Qt::LeftButton);
            // The finger leaves the screen once the box is answered.
            QTest::mouseRelease(box, Qt::LeftButton);
        } else {
            wheelDown(box);
        }
        const bool listOpen = box->view()->isVisible();
        if (listOpen)
            box->hidePopup();
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, reason);
        QVERIFY2(!listOpen, "the list opened");
        QCOMPARE(box->currentIndex(), choice);
        QCOMPARE(activated.count(), 0);

        typeOver(edit, corrected);
        QTest::mouseClick(enter, Qt::LeftButton);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(box->currentIndex(), choice);
    });
    if (QTest::currentTestFailed())
        return;
    if (!sent.isEmpty())
        QTRY_COMPARE(carrying(f->requests(), requestsBefore, sent), 1);
    // The printer has answered and asked again: nothing of the turn went.
    const int now = f->sim->replyCount();
    QTRY_VERIFY(f->sim->replyCount() >= now + 2);
    QCOMPARE(carrying(f->requests(), requestsBefore, unsent), 0);
    if (place == QLatin1String("editor element")) {
        const EditMesg *mesg = DevParam::instance()->editMesg();
        QVERIFY(!mesg->modules().isEmpty());
        QCOMPARE(mesg->modules().constLast()->module()->direc(), 0);
    }
}

void TestDayTaps::wayOutDropsTheTyping_data()
{
    QTest::addColumn<bool>("escape"); // Escape; else the dialog closed from its frame

    QTest::newRow("配置 Escape") << true;
    QTest::newRow("配置 closed") << false;
}

// A way out of the weigher's "配置" that stores nothing drops a refused
// text without a box: the dialog closes, the printer's settings stay.
void TestDayTaps::wayOutDropsTheTyping()
{
    QFETCH(bool, escape);

    const int requestsBefore = f->requests().size();
    const int positionBefore = DevParam::instance()->protocolManagement()->protocolParent()->position();
    // A box would find no answer, and fail the row.
    MessageBoxAnswerer answers;
    bool closed = false;
    QDialog *seen = nullptr;
    atPlace(QStringLiteral("weigher"), [&](QWidget *where) {
        seen = qobject_cast<QDialog *>(where);
        QLineEdit *edit = entryOf(where, QStringLiteral("position_LineEdit"));
        QVERIFY2(seen && edit, "no dialog or no entry");
        typeOver(edit, QStringLiteral("2.5"));
        if (escape)
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            seen->close();
        closed = !seen->isVisible();
        if (!closed)
            seen->reject();
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answers.boxes().size(), 0);
    QVERIFY(closed);
    QCOMPARE(DevParam::instance()->protocolManagement()->protocolParent()->position(), positionBefore);
    const int now = f->sim->replyCount();
    QTRY_VERIFY(f->sim->replyCount() >= now + 2);
    QCOMPARE(carrying(f->requests(), requestsBefore, "\"position\":"), 0);
}

MARKHOST_TEST_MAIN(TestDayTaps)
#include "tst_daytaps.moc"
