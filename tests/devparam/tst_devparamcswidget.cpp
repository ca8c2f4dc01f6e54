// The communication settings page, driven as the user drives it: what it
// shows for the records, what "确定" stores, the actions that store at once
// (the buffer clear and the weigher dialog), the buffer display with its
// hidden log view, and the hidden long press. Records are set by replies to
// the hub; boxes and the dialog are answered inside their modal loops.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "OnlinePage.h"
#include "PassTimers.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "model/DevParam.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// With the printer link up: the page stores the printer's settings only
// while it is.
using Page = OnlinePage<DevParamCSWidget>;
using Edit = std::function<void(Page &)>;

// Looks up the page's combo box by the name the page gives it, the stem plus "_ComboBox";
// "protocol" gives "protocol_ComboBox", which every combo box check in this file goes through.
QComboBox *box(Page &p, const char *name)
{
    return p.child<QComboBox>(QLatin1String(name) + QStringLiteral("_ComboBox"));
}

// Same naming rule for the line edits: "bufNum" gives "bufNum_LineEdit", and "slaveAddress" gives
// the machine number field.
VirLineEdit *edit(Page &p, const char *name)
{
    return p.child<VirLineEdit>(QLatin1String(name) + QStringLiteral("_LineEdit"));
}

// The buffer display's labels are named by number, so 10 gives "display_Label10"; bufferDisplay
// shows they run from 1 to 10 and read "1:" to "10:" while empty.
QLabel *displayLabel(Page &p, int number)
{
    return p.child<QLabel>(QStringLiteral("display_Label%1").arg(number));
}

// The button named "getTcpData_Button" is the weigher's "配置" button: loading shows it visible only
// when the stored protocol index is 1, and clicking it opens the weigher dialog.
IconPushButton *configure(Page &p)
{
    return p.child<IconPushButton>(QStringLiteral("getTcpData_Button"));
}

// The user empties the field and types.
void retype(VirLineEdit *field, const QString &text)
{
    // Selecting all and pressing Backspace empties the field through its own key handling, the way
    // a user does, so any per-key filtering the field applies sees every key; keyClicks then sends
    // one key per character.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Three double-clicks on "10:".
void tripleDoubleClick(Page &p)
{
    // Three in a row within the page's double-click window open the log view, as
    // logViewOpensOnThreeDoubleClicks shows; only label 10 counts.
    for (int i = 0; i < 3; ++i)
        QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
}

// Wraps members in the "ProtocolP" record, so protocolP({{"recordInterval", 5}}) gives
// {"ProtocolP": {"recordInterval": 5}}, the shape both reply() and sent() use throughout this
// file.
QJsonObject protocolP(const QJsonObject &members)
{
    return {{"ProtocolP", members}};
}

// The dialog's parts.
VirLineEdit *dialogField(QDialog *d, const char *name)
{
    // Searches the dialog, not the page, so a field of the same stem on the page is never picked
    // up.
    return d->findChild<VirLineEdit *>(QLatin1String(name) + QStringLiteral("_LineEdit"));
}

void pressDialog(QDialog *d, QDialogButtonBox::StandardButton which)
{
    // Runs inside the dialog's modal loop, from a ModalDialogWatcher callback; pressing Ok or
    // Cancel is what ends that loop and lets the click that opened the dialog return.
    QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

} // namespace

// Needed so that QTest::addColumn<Edit> and QFETCH can carry a std::function through the data
// table of storing.
Q_DECLARE_METATYPE(Edit)

class TestDevParamCSWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loading_data();
    void loading();
    void storing_data();
    void storing();
    void typing_data();
    void typing();
    void weigherChosenOpensOnlyOnceStored();
    void backToZedirDropsSignalChoices();
    void clearAsks_data();
    void clearAsks();
    void clearRefusedWithoutTheLink();
    void bufferDisplay();
    void checkStateSurvivesOnlyThroughEnter();
    void logViewOpensOnThreeDoubleClicks();
    void doubleClicksSpreadOutOpenNothing();
    void byteLinesGoToTheLogView();
    void longPress();
    void longPressAtItsRealLength();
    void weigherDialog_data();
    void weigherDialog();
    void weigherDialogOnlyUnderItsProtocol();
    void layoutAndScreenshot();
    void translated();
};

// The double-click count is read through the class itself, not a page, so it outlives each page;
// resetting it before every test function and data row keeps a count left by one test from opening
// the log view in the next.
void TestDevParamCSWidget::init()
{
    DevParamCSWidget::resetDoubleClickCount();
}

void TestDevParamCSWidget::loading_data()
{
    // Replies to the hub made before setParam(); an empty object leaves every record at its
    // default, which the "defaults" row shows.
    QTest::addColumn<QJsonObject>("records");
    // protocol, machine number, trigger, completion, buffer count, buffer
    // full, last message, report, interval
    QTest::addColumn<QStringList>("shown");
    // Whether the machine number and the two signal rows are visible; false only in the row where
    // the stored protocol index is 1.
    QTest::addColumn<bool>("zedirRows");
    // The "配置" button shows only under the weigher protocol, and is then enabled because the
    // protocol is already stored.
    QTest::addColumn<bool>("configureShown");

    QTest::newRow("defaults") << QJsonObject()
                              << QStringList {"Z-EDIR", "0", "关闭", "关闭", "1", "接收", "保留", "关闭", "24小时"}
                              << true << false;
    QTest::newRow("every value off its default")
        << QJsonObject {{"ProtocolP", QJsonObject {{"bufNum", 12}, {"fullReceived", false}, {"slaveAddress", 3},
                                                  {"printedReply", true}, {"printedEnd", true}, {"keepLast", false},
                                                  {"enRport", true}, {"recordInterval", 8}}}}
        << QStringList {"Z-EDIR", "3", "开启", "开启", "12", "拒收", "不保留", "开启", "8小时"} << true << false;
    QTest::newRow("weigher stored")
        << QJsonObject {{"ProtocolM", QJsonObject {{"index", 1}}},
                        {"ProtocolP", QJsonObject {{"recordInterval", 2}, {"slaveAddress", 9}}}}
        << QStringList {"RedazoZurireda", "9", "关闭", "关闭", "1", "接收", "保留", "关闭", "2小时"} << false << true;
    // An index with no entry in the protocol box shows an empty protocol text and keeps the Z-EDIR
    // rows visible.
    QTest::newRow("protocol code 2") << QJsonObject {{"ProtocolM", QJsonObject {{"index", 2}}}}
                                     << QStringList {"", "0", "关闭", "关闭", "1", "接收", "保留", "关闭", "24小时"}
                                     << true << false;
    // An interval that is not among the box's choices shows as "24小时", while 12 below, 8 and 2
    // above show as stored.
    QTest::newRow("interval 5") << protocolP({{"recordInterval", 5}})
                                << QStringList {"Z-EDIR", "0", "关闭", "关闭", "1", "接收", "保留", "关闭", "24小时"}
                                << true << false;
    QTest::newRow("interval 12") << protocolP({{"recordInterval", 12}})
                                 << QStringList {"Z-EDIR", "0", "关闭", "关闭", "1", "接收", "保留", "关闭", "12小时"}
                                 << true << false;
}

void TestDevParamCSWidget::loading()
{
    QFETCH(QJsonObject, records);
    QFETCH(QStringList, shown);
    QFETCH(bool, zedirRows);
    QFETCH(bool, configureShown);

    // reply() comes before setParam(), so the page reads the records the rows set rather than the
    // defaults.
    Page p;
    p.reply(records);
    p.page->setParam();

    const QStringList actual = {box(p, "protocol")->currentText(), edit(p, "slaveAddress")->text(),
                                box(p, "printedReply")->currentText(), box(p, "printedEnd")->currentText(),
                                edit(p, "bufNum")->text(), box(p, "fullReceived")->currentText(),
                                box(p, "keepLast")->currentText(), box(p, "enRport")->currentText(),
                                box(p, "recordInterval")->currentText()};
    QCOMPARE(actual, shown);
    // The label and the field of each of the three rows share one visibility, so all six widgets
    // must match zedirRows.
    for (const char *name : {"slaveAddress_Label", "slaveAddress_LineEdit", "printedReply_Label",
                             "printedReply_ComboBox", "printedEnd_Label", "printedEnd_ComboBox"})
        QCOMPARE(p.child<QWidget>(QLatin1String(name))->isVisible(), zedirRows);
    QCOMPARE(configure(p)->isVisible(), configureShown);
    if (configureShown)
        QVERIFY(configure(p)->isButtonEnabled());
    // Whatever the records, the buffer display starts unchecked and hidden.
    QVERIFY(!p.child<QCheckBox>(QStringLiteral("display_CheckBox"))->isChecked());
    QVERIFY(!p.child<QWidget>(QStringLiteral("display_Widget"))->isVisible());
}

void TestDevParamCSWidget::storing_data()
{
    // Records given before loading; the expected message holds only the members that differ from
    // them, so an untouched page sends an empty object.
    QTest::addColumn<QJsonObject>("records");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QJsonObject>("sent"); // what the next request carries

    // The Edit callbacks run later, inside storing(), so each one captures its name and text by
    // value; the names are string literals and outlive the callbacks.
    const Edit none = [](Page &) {};
    const auto pick = [](const char *name, int index) {
        return Edit([name, index](Page &p) { choose(box(p, name), index); });
    };
    const auto type = [](const char *name, const QString &text) {
        return Edit([name, text](Page &p) { retype(edit(p, name), text); });
    };

    QTest::newRow("nothing edited") << QJsonObject() << none << QJsonObject();
    QTest::newRow("weigher chosen") << QJsonObject() << pick("protocol", 1)
                                    << QJsonObject {{"ProtocolM", QJsonObject {{"index", 1}}}};
    QTest::newRow("zedir chosen") << QJsonObject {{"ProtocolM", QJsonObject {{"index", 1}}}} << pick("protocol", 0)
                                  << QJsonObject {{"ProtocolM", QJsonObject {{"index", 0}}}};
    // Nothing is edited, yet an index with no entry is sent as 0, because the page stores what it
    // shows.
    QTest::newRow("code 2 stored as 0") << QJsonObject {{"ProtocolM", QJsonObject {{"index", 2}}}} << none
                                        << QJsonObject {{"ProtocolM", QJsonObject {{"index", 0}}}};
    // Likewise the "24小时" shown for a stored 5 goes out as 24.
    QTest::newRow("interval 5 stored as 24") << protocolP({{"recordInterval", 5}}) << none
                                             << protocolP({{"recordInterval", 24}});
    // Index 0 of the interval box is 2 hours and index 4 is 12 hours, the values sent.
    QTest::newRow("interval 2 hours") << QJsonObject() << pick("recordInterval", 0)
                                      << protocolP({{"recordInterval", 2}});
    QTest::newRow("interval 12 hours") << QJsonObject() << pick("recordInterval", 4)
                                       << protocolP({{"recordInterval", 12}});
    QTest::newRow("buffer full rejects") << QJsonObject() << pick("fullReceived", 0)
                                         << protocolP({{"fullReceived", false}});
    QTest::newRow("last message dropped") << QJsonObject() << pick("keepLast", 0) << protocolP({{"keepLast", false}});
    QTest::newRow("report on") << QJsonObject() << pick("enRport", 1) << protocolP({{"enRport", true}});
    QTest::newRow("trigger on") << QJsonObject() << pick("printedReply", 1) << protocolP({{"printedReply", true}});
    QTest::newRow("completion on") << QJsonObject() << pick("printedEnd", 1) << protocolP({{"printedEnd", true}});
    QTest::newRow("buffer count 7") << QJsonObject() << type("bufNum", "7") << protocolP({{"bufNum", 7}});
    QTest::newRow("buffer count 255") << QJsonObject() << type("bufNum", "255") << protocolP({{"bufNum", 255}});
    QTest::newRow("machine number 42") << QJsonObject() << type("slaveAddress", "42")
                                       << protocolP({{"slaveAddress", 42}});
    // The signal choices stay as stored under the weigher protocol, and the
    // machine number is the one loaded: a value the printer reported since
    // goes back.
    QTest::newRow("weigher keeps signals and machine number")
        << protocolP({{"printedReply", true}, {"slaveAddress", 7}}) << Edit([](Page &p) {
               // The order matters: the signal choices change first, then the protocol turns to
               // the weigher, and only then does a reply move the machine number to 9 behind the
               // loaded page.
               choose(box(p, "printedReply"), 0);
               choose(box(p, "printedEnd"), 1);
               choose(box(p, "protocol"), 1);
               // The expected message carries no signal members, so the choices made before
               // switching are not sent, and it carries the loaded 7, not the replied 9.
               p.reply(protocolP({{"slaveAddress", 9}}));
           })
        << QJsonObject {{"ProtocolM", QJsonObject {{"index", 1}}}, {"ProtocolP", QJsonObject {{"slaveAddress", 7}}}};
}

void TestDevParamCSWidget::storing()
{
    QFETCH(QJsonObject, records);
    QFETCH(Edit, edit);
    QFETCH(QJsonObject, sent);

    Page p;
    p.reply(records);
    p.page->setParam();
    edit(p);
    // setParamToMachine() reports success; the comparison that follows sees only what this call
    // sent.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), sent);
    // Stored, the page shows what it stored.
    p.page->setParam();
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamCSWidget::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // On a refusal this holds the text of the warning box instead of a value.
    QTest::addColumn<QString>("finished"); // after Return, and stored; the refusal's text when refused
    QTest::addColumn<bool>("refused");

    // Below 1: held at 1 (a pattern refused the 0, leaving nothing).
    QTest::newRow("buffer count 0") << "bufNum" << "0" << "1" << false;
    QTest::newRow("buffer count 7") << "bufNum" << "7" << "7" << false;
    QTest::newRow("buffer count 255") << "bufNum" << "255" << "255" << false;
    // Every digit stays while typed (the pattern of 1 to 255 cut 256 to 25
    // and 1000 to 100, which were stored); the number is held at 255.
    QTest::newRow("buffer count 256") << "bufNum" << "256" << "255" << false;
    QTest::newRow("buffer count 1000") << "bufNum" << "1000" << "255" << false;
    // Too long for an int, yet still held at 255, not refused.
    QTest::newRow("buffer count beyond any int") << "bufNum" << "99999999999" << "255" << false;
    // Letters were dropped key by key ("a1b" went in as 1), a decimal
    // point too (2.5 as 25): refused by the field's name.
    QTest::newRow("buffer count letters") << "bufNum" << "a1b" << "缓存设置 缓存数必须是整数" << true;
    // Refused with a message that starts with the field's group name; the same message as for
    // letters.
    QTest::newRow("buffer count 2.5") << "bufNum" << "2.5" << "缓存设置 缓存数必须是整数" << true;
    // Emptied: it was stored as 0.
    QTest::newRow("buffer count emptied") << "bufNum" << "" << "缓存设置 缓存数不能为空" << true;
    // The machine number's empty message has no group prefix, unlike the buffer count's.
    QTest::newRow("machine number emptied") << "slaveAddress" << "" << "机号不能为空" << true;
    // Unlike the buffer count, which is held at 1 from below, the machine number keeps 0.
    QTest::newRow("machine number 0") << "slaveAddress" << "0" << "0" << false;
    // A key after a leading zero reaches the entry (05 went in as 0).
    QTest::newRow("machine number 05") << "slaveAddress" << "05" << "5" << false;
    // Leading zeros go when Return is pressed: "007" ends as "7".
    QTest::newRow("machine number 007") << "slaveAddress" << "007" << "7" << false;
    QTest::newRow("machine number 249") << "slaveAddress" << "249" << "249" << false;
    // Above 255 the machine number is held at 255, like the buffer count; "300" gives "255" too.
    QTest::newRow("machine number 256") << "slaveAddress" << "256" << "255" << false;
    QTest::newRow("machine number 300") << "slaveAddress" << "300" << "255" << false;
}

void TestDevParamCSWidget::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, finished);
    QFETCH(bool, refused);

    Page p;
    p.page->setParam();
    VirLineEdit *e = p.child<VirLineEdit>(field + QStringLiteral("_LineEdit"));
    // The value in force before typing; a refused entry puts the field back to it.
    const QString inForce = e->text();
    MessageBoxAnswerer answers;
    // The box is answered only when a refusal is expected; in the other rows any box would be
    // counted and unanswered.
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    retype(e, typed);
    // Every key shows.
    QCOMPARE(e->text(), typed);
    // Return finishes the entry: this is when the value is clamped, normalised or refused.
    QTest::keyClick(e, Qt::Key_Return);
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().constFirst().text, finished);
        QCOMPARE(e->text(), inForce);
        return;
    }
    QCOMPARE(e->text(), finished);
    // Storing writes the record held by the hub's protocol management, read back on the next line.
    QVERIFY(p.page->setParamToMachine());
    const DevProtocolParent *record = p.f.hub->protocolManagement()->protocolParent();
    // The record holds the number, so "256" typed and shown as "255" must be stored as 255.
    QCOMPARE(field == "bufNum" ? record->bufNum() : record->slaveAddress(), finished.toInt());
}

// Choosing the weigher only in the box hides the Z-EDIR rows and shows "配置" disabled; it opens the
// dialog only after the choice is stored.
void TestDevParamCSWidget::weigherChosenOpensOnlyOnceStored()
{
    Page p;
    p.page->setParam();
    choose(box(p, "protocol"), 1);
    for (const char *name : {"slaveAddress_LineEdit", "printedReply_ComboBox", "printedEnd_ComboBox"})
        QVERIFY(!p.child<QWidget>(QLatin1String(name))->isVisible());
    QVERIFY(configure(p)->isVisible());
    QVERIFY(!configure(p)->isButtonEnabled());
    QCOMPARE(configure(p)->text(), QStringLiteral("配置"));
    // In the machine number's cell.
    auto *grid = qobject_cast<QGridLayout *>(p.child<QWidget>(QStringLiteral("protocol_GroupBox"))->layout());
    // getItemPosition writes the row, column and their spans into these four ints.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(configure(p)), &row, &column, &rows, &columns);
    // The "配置" button and the machine number field take the same grid cell, (2, 2), and only one
    // of them is visible at a time.
    QCOMPARE(qMakePair(row, column), qMakePair(2, 2));
    grid->getItemPosition(grid->indexOf(edit(p, "slaveAddress")), &row, &column, &rows, &columns);
    QCOMPARE(qMakePair(row, column), qMakePair(2, 2));

    // Storing and then reloading is what enables the button.
    QVERIFY(p.page->setParamToMachine());
    p.page->setParam();
    QCOMPARE(box(p, "protocol")->currentText(), QStringLiteral("RedazoZurireda"));
    QVERIFY(configure(p)->isButtonEnabled());
    ModalDialogWatcher dialogs;
    // The callback runs inside the dialog's modal loop and cancels it; shown() lists each dialog's
    // class name, so exactly one plain QDialog opened.
    dialogs.onNext([](QDialog *d) { pressDialog(d, QDialogButtonBox::Cancel); });
    QTest::mouseClick(configure(p), Qt::LeftButton);
    QCOMPARE(dialogs.shown(), QStringList {"QDialog"});
}

void TestDevParamCSWidget::backToZedirDropsSignalChoices()
{
    Page p;
    // The stored trigger is "开启"; the edits below change both signals before switching protocols
    // away and back.
    p.reply(protocolP({{"printedReply", true}}));
    p.page->setParam();
    choose(box(p, "printedReply"), 0);
    choose(box(p, "printedEnd"), 1);
    choose(box(p, "protocol"), 1);
    choose(box(p, "protocol"), 0);
    // Back under Z-EDIR, both boxes show the stored values again: the trigger "开启" and the
    // completion "关闭", not the choices made before switching.
    QCOMPARE(box(p, "printedReply")->currentText(), QStringLiteral("开启"));
    QCOMPARE(box(p, "printedEnd")->currentText(), QStringLiteral("关闭"));
    // Switching does not add or drop entries from the signal boxes.
    QCOMPARE(entries(box(p, "printedReply")), QStringList({"关闭", "开启"}));
    QVERIFY(!configure(p)->isVisible());
    QVERIFY(p.page->setParamToMachine());
    // With everything back as stored, nothing is sent.
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamCSWidget::clearAsks_data()
{
    // Held as int in the table and cast back to StandardButton when the answerer is set.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("no") << int(QDialogButtonBox::No) << false;
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << true;
}

void TestDevParamCSWidget::clearAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);

    Page p;
    // The clear needs the link; clearRefusedWithoutTheLink covers the other case.
    QVERIFY(p.online());
    p.page->setParam();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::StandardButton(answer));
    QTest::mouseClick(p.child<IconPushButton>(QStringLiteral("clear_Button")), Qt::LeftButton);
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request asked = answers.boxes().first();
    QCOMPARE(asked.kind, MessageBox::Kind::Question);
    QCOMPARE(asked.title, QStringLiteral("缓存设置"));
    QCOMPARE(asked.text, QStringLiteral("清除缓存？"));
    QCOMPARE(asked.buttons, QDialogButtonBox::Yes | QDialogButtonBox::No);
    // The question defaults to "No", so a press of the default button keeps the buffer.
    QCOMPARE(asked.defaultButton, QDialogButtonBox::No);

    // Leaving with "返回" changes nothing: the request goes at once, and once.
    p.page->hide();
    QCOMPARE(p.sent(), cleared ? protocolP({{"clear", true}}) : QJsonObject());
    // Called a second time, sent() is empty, so the clear request went only once.
    QCOMPARE(p.sent(), QJsonObject());
}

// The printer's buffer: a request given while the link is down would be
// forgotten unsent when it connects. Refused before the question.
void TestDevParamCSWidget::clearRefusedWithoutTheLink()
{
    Page p;
    // With the link down the page must refuse before asking.
    QVERIFY(p.link.disconnect());
    p.page->setParam();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QTest::mouseClick(p.child<IconPushButton>(QStringLiteral("clear_Button")), Qt::LeftButton);
    // One box only: the warning, with no question after it.
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("缓存设置"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
    // Nothing is sent, not even after the box.
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamCSWidget::bufferDisplay()
{
    Page p;
    p.page->setParam();
    auto *check = p.child<QCheckBox>(QStringLiteral("display_CheckBox"));
    auto *display = p.child<QWidget>(QStringLiteral("display_Widget"));
    // The click lands 5 pixels from the check box's left edge, at half its height, instead of at
    // its centre.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    QVERIFY(check->isChecked());
    QVERIFY(display->isVisible());
    // Checking shows all ten labels, each with its number and an empty text.
    for (int n = 1; n <= 10; ++n) {
        QVERIFY(displayLabel(p, n)->isVisible());
        QCOMPARE(displayLabel(p, n)->text(), QString::number(n) + QLatin1Char(':'));
    }
    // "1:" to "5:" down the first column, "6:" to "10:" down the second.
    QCOMPARE(displayLabel(p, 5)->x(), displayLabel(p, 1)->x());
    QVERIFY(displayLabel(p, 5)->y() > displayLabel(p, 4)->y());
    QCOMPARE(displayLabel(p, 6)->y(), displayLabel(p, 1)->y());
    QVERIFY(displayLabel(p, 6)->x() > displayLabel(p, 1)->x());

    // QJsonObject keeps its keys sorted, so "1" comes before "2" whatever the order written here;
    // both texts are joined into label 1 as "1:alpha,beta", and label 2 stays "2:".
    p.reply(protocolP({{"fieldStr", QJsonObject {{"2", "beta"}, {"1", "alpha"}}}}));
    QCOMPARE(displayLabel(p, 1)->text(), QStringLiteral("1:alpha,beta"));
    QCOMPARE(displayLabel(p, 2)->text(), QStringLiteral("2:"));
    saveScreenshot(p.page, QStringLiteral("communication_buffer"));

    // Texts received while the display is hidden do not show when it comes back.
    check->setChecked(false);
    QVERIFY(!display->isVisible());
    // This "gamma" arrives while the display is hidden and is not shown when the display returns.
    p.reply(protocolP({{"fieldStr", QJsonObject {{"1", "gamma"}}}}));
    check->setChecked(true);
    QVERIFY(display->isVisible());
    QCOMPARE(displayLabel(p, 1)->text(), QStringLiteral("1:alpha,beta"));
    p.reply(protocolP({{"fieldStr", QJsonObject {{"3", "delta"}}}}));
    // A new reply replaces label 1's text rather than adding to it: key "3" gives "1:delta".
    QCOMPARE(displayLabel(p, 1)->text(), QStringLiteral("1:delta"));
}

void TestDevParamCSWidget::checkStateSurvivesOnlyThroughEnter()
{
    Page p;
    p.page->setParam();
    auto *check = p.child<QCheckBox>(QStringLiteral("display_CheckBox"));
    auto *display = p.child<QWidget>(QStringLiteral("display_Widget"));

    // Checked and left with "返回": unchecked at the next showing.
    check->setChecked(true);
    p.page->hide();
    QVERIFY(display->isHidden());
    p.page->show();
    p.page->setParam();
    // Hiding and showing the page followed by setParam() puts the check box back to unchecked,
    // since nothing was stored.
    QVERIFY(!check->isChecked());
    QVERIFY(!display->isVisible());

    // Checked and stored: checked, the display shown again, at every showing.
    check->setChecked(true);
    QVERIFY(p.page->setParamToMachine());
    // Storing records the check state in the check box's "lastCheckState" property, which
    // setParam() then restores at each showing.
    QCOMPARE(check->property("lastCheckState"), QVariant(true));
    for (int showing = 0; showing < 2; ++showing) {
        p.page->hide();
        // Hiding the page hides the display, but the check box stays checked while hidden.
        QVERIFY(display->isHidden());
        QVERIFY(check->isChecked());
        p.page->show();
        p.page->setParam();
        QVERIFY(check->isChecked());
        QVERIFY(display->isVisible());
    }
    // Nothing of it goes to the printer.
    QCOMPARE(p.sent(), QJsonObject());
}

void TestDevParamCSWidget::logViewOpensOnThreeDoubleClicks()
{
    Page p;
    p.page->setParam();
    p.child<QCheckBox>(QStringLiteral("display_CheckBox"))->setChecked(true);
    // The display is stored as shown, so it stays up and the labels can take the double-clicks.
    QVERIFY(p.page->setParamToMachine());

    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QVERIFY(!p.page->findChild<QTextEdit *>());
    // Two double-clicks are counted but open nothing.
    QCOMPARE(DevParamCSWidget::doubleClickCount(), 2);
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    // The third opens the log view and sets the count back to 0.
    QCOMPARE(DevParamCSWidget::doubleClickCount(), 0);
    QTextEdit *log = p.page->findChild<QTextEdit *>();
    QVERIFY(log);
    QVERIFY(log->isVisible());
    // Over the ten labels: all of the display's grid.
    auto *grid = qobject_cast<QGridLayout *>(p.child<QWidget>(QStringLiteral("display_Widget"))->layout());
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(log), &row, &column, &rows, &columns);
    // The log view spans 5 rows and 2 columns from (0, 0), the whole grid of ten labels, so it
    // covers both label 1 and label 10.
    QCOMPARE(QList<int>({row, column, rows, columns}), QList<int>({0, 0, 5, 2}));
    QVERIFY(log->geometry().contains(displayLabel(p, 1)->geometry().center()));
    QVERIFY(log->geometry().contains(displayLabel(p, 10)->geometry().center()));
    saveScreenshot(p.page, QStringLiteral("communication_log"));

    // Another series while it is open: still one log view, the same.
    tripleDoubleClick(p);
    QCOMPARE(p.page->findChildren<QTextEdit *>().size(), 1);
    QCOMPARE(p.page->findChild<QTextEdit *>(), log);
    QCOMPARE(DevParamCSWidget::doubleClickCount(), 0);

    // Clicks elsewhere count for nothing.
    QTest::mouseDClick(displayLabel(p, 9), Qt::LeftButton);
    QTest::mouseClick(displayLabel(p, 10), Qt::LeftButton);
    QCOMPARE(DevParamCSWidget::doubleClickCount(), 0);

    // Leaving the page deletes it; back with the display stored as shown,
    // the labels are there without it.
    QPointer<QTextEdit> gone(log);
    p.page->hide();
    // QPointer turns null once its QTextEdit is deleted, so this shows that hiding the page
    // deletes the log view and does not only hide it.
    QVERIFY(gone.isNull());
    p.page->show();
    p.page->setParam();
    QVERIFY(displayLabel(p, 10)->isVisible());
    QVERIFY(!p.page->findChild<QTextEdit *>());
}

void TestDevParamCSWidget::doubleClicksSpreadOutOpenNothing()
{
    Page p;
    // A 30 ms window, so the wait below can pass it in a short test.
    p.page->setDoubleClickWindow(30);
    p.page->setParam();
    p.child<QCheckBox>(QStringLiteral("display_CheckBox"))->setChecked(true);

    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QVERIFY(passTimers(30));
    // Once the window has passed, the two double-clicks counted so far are forgotten.
    QCOMPARE(DevParamCSWidget::doubleClickCount(), 0);
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    // One double-click after the pause is not enough: the earlier two no longer count.
    QVERIFY(!p.page->findChild<QTextEdit *>());
    // That one began a series of its own: two more within its window open it.
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QTest::mouseDClick(displayLabel(p, 10), Qt::LeftButton);
    QVERIFY(p.page->findChild<QTextEdit *>());
}

void TestDevParamCSWidget::byteLinesGoToTheLogView()
{
    Page p;
    p.page->setParam();
    p.child<QCheckBox>(QStringLiteral("display_CheckBox"))->setChecked(true);
    // No log view: nothing to write to, nothing happens.
    p.page->byteArrayUpdate(QByteArray("\x1b\x02", 2));
    tripleDoubleClick(p);
    QTextEdit *log = p.page->findChild<QTextEdit *>();
    QVERIFY(log);
    p.page->byteArrayUpdate(QByteArray("\x1b\x02\x00\xffZ", 5));
    const QString line = log->toPlainText();
    // One line: the time as hh:mm:ss, a colon, then each byte as two lowercase hex digits, so 1b
    // 02 00 ff and 'Z' give "1b0200ff5a".
    QVERIFY2(QRegExp(QStringLiteral("\\d\\d:\\d\\d:\\d\\d:1b0200ff5a")).exactMatch(line), qPrintable(line));
}

void TestDevParamCSWidget::longPress()
{
    Page p;
    // 40 ms in place of the real interval, which longPressAtItsRealLength checks.
    p.page->setLongPressInterval(40);
    auto *area = p.child<QPushButton>(QStringLiteral("longPress_Button"));
    QSignalSpy pressed(p.page, &DevParamCSWidget::longPressed);

    // Released before its time: nothing.
    QTest::mousePress(area, Qt::LeftButton);
    QTest::mouseRelease(area, Qt::LeftButton);
    // Waiting past the interval after the release shows that the release stopped the pending
    // time-out.
    QVERIFY(passTimers(40));
    QCOMPARE(pressed.count(), 0);

    // Held: once, however long it is held.
    QTest::mousePress(area, Qt::LeftButton);
    QVERIFY(pressed.wait(kPatienceMs));
    // A further 100 ms held brings no second signal.
    QVERIFY(passTimers(100));
    QCOMPARE(pressed.count(), 1);
    QTest::mouseRelease(area, Qt::LeftButton);
    // The release adds none either.
    QCOMPARE(pressed.count(), 1);

    // The timer's own time-out, as a test fires it.
    p.page->longPressDetected();
    QCOMPARE(pressed.count(), 2);
}

void TestDevParamCSWidget::longPressAtItsRealLength()
{
    Page p;
    auto *area = p.child<QPushButton>(QStringLiteral("longPress_Button"));
    // The real interval is 2000 ms.
    QCOMPARE(p.page->findChild<QTimer *>(QStringLiteral("longPress_Timer"))->interval(), 2000);
    QSignalSpy pressed(p.page, &DevParamCSWidget::longPressed);
    QElapsedTimer held;
    held.start();
    QTest::mousePress(area, Qt::LeftButton);
    QVERIFY(pressed.wait(kPatienceMs));
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(held.elapsed() >= 1900, qPrintable(QString::number(held.elapsed())));
    QTest::mouseRelease(area, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
}

void TestDevParamCSWidget::weigherDialog_data()
{
    // The three weigher records stored under "ProtocolP" alongside protocol index 1.
    QTest::addColumn<QJsonObject>("stored");
    QTest::addColumn<QStringList>("shown");  // end code, start position, digit count
    QTest::addColumn<QStringList>("typed");  // the same; a null text leaves the field
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QJsonObject>("sent");

    // A stored position of 300 shows as 44, and that 44 is sent when the dialog is accepted
    // untouched, because it differs from the record.
    const QJsonObject stored {{"endCode", "\r\n"}, {"position", 300}, {"length", 7}};
    const QStringList shown {"\r\n", "44", "7"};
    QTest::newRow("position 300 shows and stores 44") << stored << shown << QStringList {QString(), QString(), QString()}
                                                      << true << protocolP({{"position", 44}});
    // An emptied start position is stored as 1.
    QTest::newRow("emptied start position stores 1") << stored << shown << QStringList {QString(), "", QString()}
                                                     << true << protocolP({{"position", 1}});
    // An emptied digit count is stored as 0, not held at a minimum as the start position is.
    QTest::newRow("emptied digit count stores 0")
        << QJsonObject {{"length", 7}} << QStringList {"", "1", "7"} << QStringList {QString(), QString(), ""} << true
        << protocolP({{"length", 0}});
    // An empty end code is not refused; it goes out empty.
    QTest::newRow("empty end code stored as typed")
        << QJsonObject {{"endCode", "\r\n"}} << QStringList {"\r\n", "1", "0"} << QStringList {"", QString(), QString()}
        << true << protocolP({{"endCode", ""}});
    // All three members go out when all three differ from the records.
    QTest::newRow("all three typed") << QJsonObject() << QStringList {"", "1", "0"} << QStringList {"kg", "12", "255"}
                                     << true
                                     << protocolP({{"endCode", "kg"}, {"length", 255}, {"position", 12}});
    // The pattern cut these to 25 and 99, which were stored.
    QTest::newRow("past 255 held at 255") << QJsonObject() << QStringList {"", "1", "0"}
                                          << QStringList {QString(), "2560", "99999999999"} << true
                                          << protocolP({{"length", 255}, {"position", 255}});
    // A single digit is taken as typed in both number fields.
    QTest::newRow("one digit typed") << QJsonObject() << QStringList {"", "1", "0"}
                                     << QStringList {QString(), "5", "9"} << true
                                     << protocolP({{"length", 9}, {"position", 5}});
    // Cancel discards everything typed, including the emptied start position, and sends nothing.
    QTest::newRow("cancel stores nothing") << stored << shown << QStringList {"kg", "", "12"} << false << QJsonObject();
}

void TestDevParamCSWidget::weigherDialog()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(bool, accept);
    QFETCH(QJsonObject, sent);

    Page p;
    // Both records in one reply: the weigher protocol, so the button is enabled, and the dialog's
    // stored values.
    p.reply({{"ProtocolM", QJsonObject {{"index", 1}}}, {"ProtocolP", stored}});
    p.page->setParam();
    ModalDialogWatcher dialogs;
    QStringList seen;
    // The callback runs while the dialog is modal: it reads each field before typing, so seen
    // holds what the dialog showed, then types and answers.
    dialogs.onNext([&](QDialog *d) {
        QCOMPARE(QApplication::activeModalWidget(), d);
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        const QList<VirLineEdit *> fields = {dialogField(d, "endCode"), dialogField(d, "position"),
                                             dialogField(d, "length")};
        for (int i = 0; i < fields.size(); ++i) {
            seen << fields.at(i)->text();
            // A null text leaves its field as shown, while an empty one empties it.
            if (!typed.at(i).isNull())
                retype(fields.at(i), typed.at(i));
        }
        pressDialog(d, accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    QTest::mouseClick(configure(p), Qt::LeftButton);
    // One click opens exactly one dialog.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(seen, shown);
    // Stored at once, without "确定" of the page.
    QCOMPARE(p.sent(), sent);
    // The dialog is gone with everything it held.
    QVERIFY(!p.page->findChild<QDialog *>());
}

void TestDevParamCSWidget::weigherDialogOnlyUnderItsProtocol()
{
    Page p;
    p.page->setParam();
    // With no callback set, any dialog that opens makes the watcher fail.
    ModalDialogWatcher dialogs; // fails on any dialog
    // Calling the slot directly with the protocol at its default, Z-EDIR, opens nothing.
    p.page->on_getTcpData_Button_clicked();
    QVERIFY(dialogs.shown().isEmpty());

    // The dialog's look and its two number fields' typing.
    p.reply({{"ProtocolM", QJsonObject {{"index", 1}}}});
    p.page->setParam();
    dialogs.onNext([](QDialog *d) {
        QVERIFY(d->styleSheet().contains(QStringLiteral("border: 3px solid #8E8E8E")));
        QDialogButtonBox *buttons = d->findChild<QDialogButtonBox *>();
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->size(), QSize(100, 40));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->size(), QSize(100, 40));
        QStringList captions;
        for (QLabel *label : d->findChildren<QLabel *>())
            captions << label->text();
        // The captions, in the order findChildren returns them: end code, start position, digit
        // count.
        QCOMPARE(captions, QStringList({"结束符", "值起始位", "值位数"}));
        for (const char *name : {"position", "length"}) {
            VirLineEdit *field = dialogField(d, name);
            // Every key reaches the field (a 0 first was refused); every
            // digit stays, and accepting the dialog holds it at 255.
            retype(field, QStringLiteral("0"));
            QCOMPARE(field->text(), QStringLiteral("0"));
            retype(field, QStringLiteral("0256"));
            QCOMPARE(field->text(), QStringLiteral("0256"));
        }
        saveScreenshot(d, QStringLiteral("communication_weigher_dialog"));
        pressDialog(d, QDialogButtonBox::Cancel);
    });
    p.page->on_getTcpData_Button_clicked();
    QCOMPARE(dialogs.shown().size(), 1);
}

void TestDevParamCSWidget::layoutAndScreenshot()
{
    Page p;
    p.page->setParam();
    // The window must be exposed before the screenshot and before sizes and positions are read.
    QVERIFY(QTest::qWaitForWindowExposed(p.page->window(), kPatienceMs));
    saveScreenshot(p.page, QStringLiteral("communication"));

    auto *buffer = p.child<QGroupBox>(QStringLiteral("buffer_GroupBox"));
    auto *protocol = p.child<QGroupBox>(QStringLiteral("protocol_GroupBox"));
    QCOMPARE(buffer->title(), QStringLiteral("缓存设置"));
    QCOMPARE(protocol->title(), QString());
    // 455 and 288 wide, with the buffer box ending left of the protocol box.
    QCOMPARE(buffer->width(), 455);
    QCOMPARE(protocol->width(), 288);
    QVERIFY(buffer->geometry().right() < protocol->x());
    QStringList bufferTexts, protocolTexts;
    for (QLabel *label : buffer->findChildren<QLabel *>()) {
        // Only visible labels count, so the buffer box shows just its two captions.
        if (label->isVisible())
            bufferTexts << label->text();
    }
    for (QLabel *label : protocol->findChildren<QLabel *>())
        protocolTexts << label->text();
    QCOMPARE(bufferTexts, QStringList({"缓存数", "缓存满"}));
    QCOMPARE(p.child<QCheckBox>(QStringLiteral("display_CheckBox"))->text(), QStringLiteral("展示缓存"));
    QCOMPARE(p.child<IconPushButton>(QStringLiteral("clear_Button"))->text(), QStringLiteral("清除"));
    QCOMPARE(p.child<IconPushButton>(QStringLiteral("clear_Button"))->size(), QSize(80, 35));
    QCOMPARE(protocolTexts, QStringList({"协议", "机号", "触发信号", "完成信号", "最后信息", "打印报表", "记录间隔"}));
    // The protocol box wide enough for "RedazoZurireda".
    for (QComboBox *b : buffer->findChildren<QComboBox *>() + protocol->findChildren<QComboBox *>())
        QCOMPARE(b->size(), QSize(b->objectName() == QLatin1String("protocol_ComboBox") ? 175 : 120, 30));
    QCOMPARE(edit(p, "bufNum")->size(), QSize(120, 30));
    QCOMPARE(edit(p, "slaveAddress")->size(), QSize(60, 30));

    const QList<IconPushButton *> row = {p.page->return_Button, p.page->enter_Button, p.page->spSet_Button};
    const QStringList texts = {"返回", "确定", "串口\n设置"};
    const QStringList names = {"return_Button", "enter_Button", "spSet_Button"};
    // Each button is 114 wide: 53 + 114 = 167, so the next starts at 169, 2 pixels on, and the
    // third at 285.
    const int xs[] = {53, 169, 285};
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row.at(i)->text(), texts.at(i));
        QCOMPARE(row.at(i)->objectName(), names.at(i));
        QCOMPARE(row.at(i)->geometry(), QRect(xs[i], 364, 114, 54));
        QVERIFY(row.at(i)->isVisible());
    }
    QCOMPARE(p.page->ipSet_Button->text(), QStringLiteral("网口\n设置"));
    QCOMPARE(p.page->ipSet_Button->objectName(), QStringLiteral("ipSet_Button"));
    // The network button stays hidden, even after setParam().
    QVERIFY(p.page->ipSet_Button->isHidden());
    p.page->setParam();
    QVERIFY(p.page->ipSet_Button->isHidden());

    // The long-press area is there and draws nothing over the page's grey.
    auto *area = p.child<QPushButton>(QStringLiteral("longPress_Button"));
    QCOMPARE(area->geometry(), QRect(629, 364, 120, 60));
    QVERIFY(area->isVisible());
    QCOMPARE(area->text(), QString());
    // 58 rows of the 60-high area are grabbed; each pixel must be the page's grey 204, 204, 204,
    // so the button draws nothing of its own.
    const QImage under = p.page->grab(QRect(629, 364, 120, 58)).toImage();
    for (int y = 0; y < under.height(); ++y) {
        for (int x = 0; x < under.width(); ++x)
            QCOMPARE(under.pixelColor(x, y), QColor(204, 204, 204));
    }

    // The three pages over this one, built in order, hidden.
    const QList<MWidget *> pages = {p.page->dPIPW, p.page->dPSPW, p.page->dPWPW};
    // The only direct MWidget children, in this order: the network, serial and weigher pages.
    QCOMPARE(p.page->findChildren<MWidget *>(QString(), Qt::FindDirectChildrenOnly), pages);
    for (MWidget *over : pages) {
        // Each covers the whole 800 × 422 page, hidden until opened.
        QCOMPARE(over->geometry(), QRect(0, 0, 800, 422));
        QVERIFY(over->isHidden());
    }
}

void TestDevParamCSWidget::translated()
{
    HubFixture f;
    // A translator for the "DevParamCSWidget" context, under which translated texts start with
    // "T:"; it is removed after setParam(), so only texts set while it was installed carry the
    // prefix.
    ContextTranslator translator("DevParamCSWidget");
    QCoreApplication::installTranslator(&translator);
    QWidget parent;
    auto *page = new DevParamCSWidget(&parent);
    page->setHub(f.hub);
    page->setParam();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(page->spSet_Button->text(), QStringLiteral("T:串口\n设置"));
    QCOMPARE(page->findChild<QCheckBox *>(QStringLiteral("display_CheckBox"))->text(), QStringLiteral("T:展示缓存"));
    // The protocols are names in every language; the display's numbers are not words.
    QCOMPARE(entries(page->findChild<QComboBox *>(QStringLiteral("protocol_ComboBox"))),
             QStringList({"Z-EDIR", "RedazoZurireda"}));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("display_Label10"))->text(), QStringLiteral("10:"));
    for (const QString &text : shownTexts(page, {page->dPIPW, page->dPSPW, page->dPWPW})) {
        // A text counts as a word when any character is at or above 0x4e00, where the CJK unified
        // ideographs begin; each such text must carry the "T:" prefix.
        const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
        if (hasWord)
            QVERIFY2(text.startsWith(QStringLiteral("T:")), qPrintable(text));
    }
}

MARKHOST_TEST_MAIN(TestDevParamCSWidget)
#include "tst_devparamcswidget.moc"
