#include "NumberWalk.h"

#include "ModalDialogWatcher.h"
#include "Patience.h"
#include "SpinBoxSteps.h"

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComParentModule.h"
#include "model/ComParentJson.h"
#include "model/CommUI.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/TypedNumber.h"
#include "widgets/VirLineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace NumberWalk {

namespace {

QString textOf(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QAbstractSpinBox *>(control))
        return box->text();
    return static_cast<const QLineEdit *>(control)->text();
}

QString suffixOf(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QSpinBox *>(control))
        return box->suffix();
    if (const auto *box = qobject_cast<const QDoubleSpinBox *>(control))
        return box->suffix();
    return QString();
}

// The button that takes the page's numbers ("确定", the counter's "更新",
// a calculator's "计算", a dialog's "确定"): the nearest shown among the
// control's ancestors' own buttons; none for an entry no page stores (the
// editor's zoom).
QAbstractButton *confirmButtonOf(QWidget *control)
{
    static const QStringList names {QStringLiteral("enter_Button"), QStringLiteral("numctlEnter_Button"),
                                    QStringLiteral("compute1_Button"), QStringLiteral("compute2_Button")};
    for (QWidget *page = control->parentWidget(); page; page = page->parentWidget()) {
        for (IconPushButton *button : page->findChildren<IconPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->isVisible() && names.contains(button->objectName()))
                return button;
        }
        if (page->isWindow())
            break;
    }
    if (const auto *buttons = control->window()->findChild<QDialogButtonBox *>())
        return buttons->button(QDialogButtonBox::Ok);
    return nullptr;
}

// The line edits that take no typing: a display (read only, and no entry
// of the touch screen that a page may open for typing), or one that never
// takes the focus (the touch screen's display mode). A spin box's own line
// edit is the spin box's.
bool takesTyping(const QLineEdit *edit)
{
    if (qobject_cast<const QAbstractSpinBox *>(edit->parentWidget()))
        return false;
    if (edit->focusPolicy() == Qt::NoFocus)
        return false;
    return !edit->isReadOnly() || qobject_cast<const VirLineEdit *>(edit);
}

// The fields that take text, not a number, each with why: the walk's only
// exceptions, by page (or dialog) and object name, '*' for any characters.
// A number field is never one of them: it takes the rule.
struct TextEntry
{
    const char *name; // as Walk::name() gives it
    const char *why;
};
const TextEntry kTextEntries[] = {
    {"HomeMesgWidget/user_LineEdit", "a user's name, at the login"},
    {"*/pass_LineEdit", "a password"},
    {"ServeMenuCUChildWidget/confirm_LineEdit", "a new password, typed again"},
    {"ServeMenuCUChildWidget/name_LineEdit", "an account's name"},
    {"DevParamCBWidget/newName_LineEdit", "a custom number base's name"},
    {"DevParamCBWidget/newBits_LineEdit", "a custom number base's digits, in their order"},
    {"DevParamCoWidget/newText_LineEdit", "a common text"},
    {"DevParam*CWidget/codeField*", "the characters printed for a month, weekday, hour or minute"},
    {"connectDev_Dialog/ip_LineEdit", "the printer's address"},
    {"getTcpData_Dialog/endCode_LineEdit", "the characters that end a weigher's frame"},
    {"SetSaveWidget/name_LineEdit", "a message's file name"},
    {"*/content_LineEdit", "the text an element or a barcode's part prints"},
    {"SetBarCodeStWidget/alKey_LineEdit", "the prefix of a barcode's human-readable text"},
    {"SetBarCode*Widget/creatAI_LineEdit", "a GS1 application identifier, whose leading zeros are its own"},
};

bool isTextEntry(const QByteArray &name)
{
    for (const TextEntry &entry : kTextEntries) {
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression(QString::fromUtf8(entry.name)));
        if (pattern.match(QString::fromUtf8(name)).hasMatch())
            return true;
    }
    return false;
}

// Where two values differ, each as "path: before to after".
void differences(const QJsonValue &before, const QJsonValue &after, const QByteArray &path, QByteArrayList &out)
{
    if (before == after)
        return;
    if (before.isObject() && after.isObject()) {
        const QJsonObject a = before.toObject();
        const QJsonObject b = after.toObject();
        QStringList keys = a.keys() + b.keys();
        keys.removeDuplicates();
        for (const QString &key : qAsConst(keys))
            differences(a.value(key), b.value(key), path + '/' + key.toUtf8(), out);
        return;
    }
    if (before.isArray() && after.isArray() && before.toArray().size() == after.toArray().size()) {
        const QJsonArray a = before.toArray();
        for (int i = 0; i < a.size(); ++i)
            differences(a.at(i), after.toArray().at(i), path + '/' + QByteArray::number(i), out);
        return;
    }
    const auto text = [](const QJsonValue &v) {
        return QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    };
    out << path.mid(1) + ": " + text(before) + " to " + text(after);
}

// The number as the entry takes it: rounded half away from zero to its
// decimals and held in its range.
double taken(double value, int decimals, std::pair<double, double> range)
{
    const double scale = std::pow(10.0, decimals);
    value = std::round(value * scale) / scale;
    return std::min(std::max(value, range.first), std::max(range.first, range.second));
}

// Nines, one digit more than the whole part of end: past it either way.
QString pastMagnitude(double end)
{
    const int digits = QString::number(qint64(std::floor(std::abs(end)))).size();
    return QString(digits + 1, QLatin1Char('9'));
}

// A number a page may show that typing would not give: one past the end of
// the range (below it when below), else past the other end; none for an
// entry that takes every int, whose page holds no int past it.
QString pastTheRange(std::pair<double, double> range, bool below)
{
    const bool pastHighest = range.second < double(std::numeric_limits<int>::max());
    const bool pastLowest = range.first > double(std::numeric_limits<int>::min());
    if (below ? pastLowest : !pastHighest && pastLowest)
        return TypedNumber::text(range.first - 1);
    if (pastHighest)
        return TypedNumber::text(std::max(range.first, range.second) + 1);
    return QString();
}

// A spin box's number, its single step and its range.
struct SpinNumbers
{
    double value = 0;
    double step = 0;
    double lowest = 0;
    double highest = 0;
};
SpinNumbers numbersOf(const QAbstractSpinBox *box)
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(box))
        return {double(spin->value()), double(spin->singleStep()), double(spin->minimum()), double(spin->maximum())};
    const auto *spin = static_cast<const QDoubleSpinBox *>(box);
    return {spin->value(), spin->singleStep(), spin->minimum(), spin->maximum()};
}


// Finishes what the control holds as told: Return (the control keeps the
// focus), Tab (the focus leaves it) or a click on confirm.
void finishBy(QWidget *control, Finish finish, QAbstractButton *confirm)
{
    switch (finish) {
    case Finish::Return:
        QTest::keyClick(control, Qt::Key_Return);
        break;
    case Finish::Tab:
        QTest::keyClick(control, Qt::Key_Tab);
        if (control->hasFocus())
            control->clearFocus();
        break;
    case Finish::Confirm:
        QTest::mouseClick(confirm, Qt::LeftButton);
        break;
    }
}

} // namespace

BoxAnswers::BoxAnswers()
{
    MessageBox::setObserver(this);
}

BoxAnswers::~BoxAnswers()
{
    MessageBox::setObserver(nullptr);
}

void BoxAnswers::aboutToShow(MessageBox *box, const MessageBox::Request &request)
{
    texts << request.text;
    const QDialogButtonBox::StandardButton which = request.defaultButton;
    // Queued, so it runs inside the box's own modal loop.
    QTimer::singleShot(0, box, [box, which] {
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QAbstractButton *button = buttons ? buttons->button(which) : nullptr;
        if (!button && buttons && !buttons->buttons().isEmpty())
            button = buttons->buttons().constFirst();
        if (button)
            button->click();
        else
            box->reject();
    });
}

Walk::Walk(DayFixture &f)
    : f(f)
{
    // A request that carries anything is answered by the printer's next
    // reply, which the program has taken once it asks again: by the reply
    // after.
    QObject::connect(f.sim.get(), &PrinterSimulator::requestReceived, &m_context,
                     [this](const QJsonObject &request) {
                         if (!request.isEmpty())
                             m_answeredBy = this->f.sim->replyCount() + 2;
                     });
}

void Walk::settle()
{
    if (!CommUI::isConnected())
        return;
    // What goes to the printer: the open message goes only when sent.
    const auto records = [this] {
        QJsonObject out = held();
        out.remove(QStringLiteral("Mesg"));
        return out;
    };
    int due = m_answeredBy;
    // Stored since the link settled last: a request may be on its way
    // without it (answered by the next reply); the program builds the one
    // after that reply, which carries it, and takes the printer's answer to
    // it before it asks again, the reply after.
    if (records() != m_settled)
        due = std::max(due, f.sim->replyCount() + 3);
    QVERIFY2(QTest::qWaitFor([this, due] { return f.sim->replyCount() >= due || !CommUI::isConnected(); },
                             kPatienceMs),
             "the printer did not answer");
    m_settled = records();
}

QJsonObject Walk::held() const
{
    QJsonObject out;
    const DevParam *hub = DevParam::instance();
    // The printer's live state changes on its own; the code tables, number
    // bases and data-file rows no number entry sets.
    static const QStringList skipped {QStringLiteral("DevState"),     QStringLiteral("PrintCount"),
                                      QStringLiteral("EL2U"),         QStringLiteral("EU2L"),
                                      QStringLiteral("FileList"),     QStringLiteral("Misc"),
                                      QStringLiteral("DateTimeCode"), QStringLiteral("CustomBaseList"),
                                      QStringLiteral("DataBase")};
    for (ComParentJson *record : hub->findChildren<ComParentJson *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!skipped.contains(record->name()))
            out.insert(record->name(), record->toJson(true));
    }
    // Of the live record only what a page sets.
    const QJsonObject misc = hub->misc()->toJson(true);
    out.insert(QStringLiteral("Misc"),
               QJsonObject {{"dbc_clean", misc.value("dbc_clean")}, {"dbc_start", misc.value("dbc_start")}});
    QJsonArray elements;
    for (const ParentEditModule *element : hub->editMesg()->modules())
        elements.append(element->module()->toJson(true));
    out.insert(QStringLiteral("Mesg"), elements);
    return out;
}

void Walk::focusAfresh(QWidget *control, const QByteArray &row)
{
    // What the row before left is confirmed first (Return confirms no
    // entry): the number in force is the page's.
    if (control->hasFocus())
        control->clearFocus();
    // The entry that leaves the focus confirms itself, and a page's box
    // about it hands the window its activation back late: again then.
    QWidget *window = control->window();
    for (int attempt = 0; attempt < 3 && !control->hasFocus(); ++attempt) {
        if (QApplication::activeWindow() != window) {
            QApplication::setActiveWindow(window);
            QVERIFY2(QTest::qWaitForWindowActive(window, kPatienceMs), row);
        }
        control->setFocus();
    }
    QVERIFY2(control->hasFocus(), row);
}

QAbstractButton *Walk::opened(NumberEntry *entry, Finish finish, const Reopen &reopen)
{
    QWidget *control = entry->control();
    if (!control->isVisible() && reopen)
        reopen(control);
    if (!control->isVisible())
        return nullptr;
    // The rule is the entry's whatever the page's state: a row its mode
    // closes is opened for the walk.
    if (auto *edit = qobject_cast<VirLineEdit *>(control); edit && !edit->isEditable())
        edit->setEditable(true);
    control->setEnabled(true);
    return finish == Finish::Confirm ? confirmButtonOf(control) : nullptr;
}

void Walk::untouched(NumberEntry *entry, Finish finish, const Reopen &reopen)
{
    QWidget *control = entry->control();
    QAbstractButton *confirm = opened(entry, finish, reopen);
    QVERIFY2(control->isVisible(), name(entry));
    if (finish == Finish::Confirm && !confirm)
        return;
    auto *edit = qobject_cast<QLineEdit *>(control);
    // A spin box holds nothing past its range: it is left on its number.
    const QString loaded = edit ? pastTheRange(entry->range(), finish == Finish::Tab) : QString();
    const QString original = textOf(control);
    const QByteArray row = name(entry) + " showing " + (loaded.isEmpty() ? original : loaded).toUtf8()
        + ", nothing typed, finished by "
        + (finish == Finish::Return ? "Return" : finish == Finish::Tab ? "Tab" : "确定");
    if (control->hasFocus())
        control->clearFocus();
    // Shown as the page shows what it loads.
    const auto load = [edit, &loaded] {
        if (!loaded.isEmpty())
            edit->setText(loaded);
    };
    load();
    if (confirm) {
        // The page's "确定" stores what its entries show: stored once with
        // the focus elsewhere, the program holds it, and the page then shows
        // what it holds (what it stored, or loaded anew), as a page shows
        // what the printer holds.
        const int boxes = m_answers.texts.size();
        QTest::mouseClick(confirm, Qt::LeftButton);
        settle();
        QVERIFY2(!QTest::currentTestFailed(), row);
        if (m_answers.texts.size() != boxes) {
            // A number the page would not store (its setting cannot hold
            // it, another field's rule): no page loads it.
            if (edit && edit->isVisible())
                edit->setText(original);
            return;
        }
        if (!control->isVisible() && reopen)
            reopen(control);
        if (!control->isVisible())
            return;
        opened(entry, Finish::Return, Reopen());
    }
    focusAfresh(control, row);
    if (QTest::currentTestFailed())
        return;
    settle();
    QVERIFY2(!QTest::currentTestFailed(), row);
    const QString before = textOf(control);
    const QJsonObject heldBefore = held();
    const int boxesBefore = m_answers.texts.size();
    QSignalSpy finished(entry, &NumberEntry::finished);
    QSignalSpy refused(entry, &NumberEntry::refused);

    finishBy(control, finish, confirm);
    // Return, then the focus leaving as well.
    if (control->hasFocus())
        control->clearFocus();
    settle();
    QVERIFY2(!QTest::currentTestFailed(), row);

    QVERIFY2(finished.isEmpty() && refused.isEmpty(), row + " judged");
    // A page's "确定" may refuse what it holds by another field's rule (a
    // resolution outside its wheel's range), storing nothing; the entry
    // itself says nothing.
    if (finish != Finish::Confirm)
        QVERIFY2(m_answers.texts.size() == boxesBefore, row + " told " + m_answers.texts.value(boxesBefore).toUtf8());
    // "确定" may leave the page, and the page show the number it stored.
    if (finish != Finish::Confirm)
        QVERIFY2(textOf(control) == before, row + " shows " + textOf(control).toUtf8());
    QByteArrayList changed;
    differences(heldBefore, held(), QByteArray(), changed);
    QVERIFY2(changed.isEmpty(), row + " changed " + changed.join(", "));
    // The page shown again where "确定" left it, as the walk found it.
    if (!control->isVisible() && reopen)
        reopen(control);
    if (edit && edit->isVisible() && !loaded.isEmpty())
        edit->setText(original);
    ++m_cases;
}

void Walk::refusedStep(NumberEntry *entry, const Reopen &reopen)
{
    auto *box = qobject_cast<QAbstractSpinBox *>(entry->control());
    if (!box)
        return;
    opened(entry, Finish::Return, reopen);
    QVERIFY2(box->isVisible(), name(entry));
    if (box->isReadOnly())
        return;
    const QByteArray row = name(entry) + " refused at its arrow, then stepped by its keys";
    focusAfresh(box, row);
    if (QTest::currentTestFailed())
        return;
    const QString refusal = entry->field() + (entry->decimals() == 0 ? QStringLiteral("必须是整数") : QStringLiteral("必须是数字"));
    const QString before = box->text();
    const int boxesBefore = m_answers.texts.size();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Q);
    // The box opens during the press: the release comes after it, late.
    const QPoint up = SpinBoxSteps::arrowOf(box, true);
    QTest::mousePress(box, Qt::LeftButton, {}, up);
    QVERIFY2(m_answers.texts.size() == boxesBefore + 1 && m_answers.texts.at(boxesBefore) == refusal,
             row + ": the tap told " + m_answers.texts.mid(boxesBefore).join(" / ").toUtf8());
    QTest::mouseRelease(box, Qt::LeftButton, {}, up);
    QVERIFY2(box->text() == before, row + ": the tap left " + box->text().toUtf8());
    // However long the operator waits: nothing steps on its own.
    SpinBoxSteps::letTimersFire(box);
    SpinBoxSteps::letTimersFire(box);
    QVERIFY2(box->text() == before, row + ": went on to " + box->text().toUtf8());

    // Up where there is room above, else Down: the key steps the box once
    // and says nothing.
    focusAfresh(box, row);
    if (QTest::currentTestFailed())
        return;
    const SpinNumbers was = numbersOf(box);
    const bool upward = was.value < was.highest;
    QTest::keyClick(box, upward ? Qt::Key_Up : Qt::Key_Down);
    const double expected = upward ? std::min(was.value + was.step, was.highest)
                                   : std::max(was.value - was.step, was.lowest);
    QVERIFY2(qFuzzyCompare(1.0 + numbersOf(box).value, 1.0 + expected),
             row + ": the key left " + box->text().toUtf8());
    QVERIFY2(m_answers.texts.size() == boxesBefore + 1,
             row + ": the key told " + m_answers.texts.value(boxesBefore + 1).toUtf8());

    // Letters, then a key: refused by name as the arrow refuses them.
    const QString stepped = box->text();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Q);
    QTest::keyClick(box, upward ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY2(m_answers.texts.size() == boxesBefore + 2 && m_answers.texts.at(boxesBefore + 1) == refusal,
             row + ": letters and a key told " + m_answers.texts.mid(boxesBefore + 1).join(" / ").toUtf8());
    QVERIFY2(box->text() == stepped, row + ": letters and a key left " + box->text().toUtf8());
    ++m_cases;
}

void Walk::exercise(NumberEntry *entry, Typed typed, Finish finish, const Reopen &reopen)
{
    QWidget *control = entry->control();
    QAbstractButton *confirm = opened(entry, finish, reopen);
    QVERIFY2(control->isVisible(), name(entry));
    if (finish == Finish::Confirm && !confirm)
        return;

    const int decimals = entry->decimals();
    const std::pair<double, double> range = entry->range();
    const QString field = entry->field();
    QVERIFY2(!field.isEmpty(), name(entry) + " has no name");
    QString keys;
    std::optional<double> number;
    QString refusal;
    switch (typed) {
    case Typed::LeadingZeros:
        keys = QStringLiteral("0012");
        number = taken(12, decimals, range);
        break;
    case Typed::Point:
        if (decimals == 0) {
            keys = QStringLiteral("3.5");
            refusal = field + QStringLiteral("必须是整数");
        } else {
            // One decimal more than the entry takes, the last a 6: 1.26 at
            // one decimal is 1.3, 1.226 at two 1.23.
            keys = QStringLiteral("1.") + QString(decimals, QLatin1Char('2')) + QLatin1Char('6');
            const QString rounded = QStringLiteral("1.") + QString(decimals - 1, QLatin1Char('2')) + QLatin1Char('3');
            number = taken(rounded.toDouble(), decimals, range);
        }
        break;
    case Typed::PastMax:
        keys = pastMagnitude(range.second);
        number = taken(keys.toDouble(), decimals, range);
        break;
    case Typed::BelowMin:
        keys = QLatin1Char('-') + pastMagnitude(range.first);
        number = taken(keys.toDouble(), decimals, range);
        break;
    case Typed::Empty:
        if (const std::optional<double> empty = entry->emptyValue())
            number = taken(*empty, decimals, range);
        else
            refusal = field + QStringLiteral("不能为空");
        break;
    }
    const QByteArray row = name(entry) + ' ' + keys.toUtf8() + " finished by "
        + (finish == Finish::Return ? "Return" : finish == Finish::Tab ? "Tab" : "确定");

    focusAfresh(control, row);
    if (QTest::currentTestFailed())
        return;

    // What the entry and the program hold once it has the focus, and once
    // the printer has answered what the rows before stored (a page shows
    // its reply in its entries too).
    if (!refusal.isEmpty()) {
        settle();
        QVERIFY2(!QTest::currentTestFailed(), row);
    }
    const QString before = textOf(control);
    const QJsonObject heldBefore = refusal.isEmpty() ? QJsonObject() : held();
    const int boxesBefore = m_answers.texts.size();
    QSignalSpy finished(entry, &NumberEntry::finished);
    QSignalSpy refused(entry, &NumberEntry::refused);
    std::unique_ptr<QSignalSpy> taps(confirm ? new QSignalSpy(confirm, &QAbstractButton::clicked) : nullptr);

    if (auto *box = qobject_cast<QAbstractSpinBox *>(control))
        box->selectAll();
    else
        static_cast<QLineEdit *>(control)->selectAll();
    QTest::keyClick(control, Qt::Key_Backspace);
    const QString suffix = suffixOf(control);
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(control, keys.at(i).toLatin1());
        QVERIFY2(textOf(control) == keys.left(i + 1) + suffix, row + " shows " + textOf(control).toUtf8());
    }
    QVERIFY2(finished.isEmpty() && refused.isEmpty(), row + " judged on the way");

    finishBy(control, finish, confirm);

    if (refusal.isEmpty()) {
        QVERIFY2(refused.isEmpty(), row + " refused: " + refused.value(0).value(0).toString().toUtf8());
        QVERIFY2(finished.size() == 1, row + " not finished");
        const double value = finished.at(0).at(0).toDouble();
        QVERIFY2(qFuzzyCompare(1.0 + value, 1.0 + *number),
                 row + " took " + QByteArray::number(value, 'g', 12) + ", not " + QByteArray::number(*number, 'g', 12));
        if (finish == Finish::Return && m_returnFinishes && m_returnFinishes->isAncestorOf(control)) {
            // The element took the number at Return, or its panel said at
            // Return why not, once: the focus leaving afterwards has
            // nothing left to do.
            const QStringList told = m_answers.texts.mid(boxesBefore);
            QVERIFY2(told.size() <= 1 || told.at(0) != told.at(1),
                     row + " told the same box twice: " + told.join(" / ").toUtf8());
            const QJsonValue atReturn = held().value(QStringLiteral("Mesg"));
            const int boxesAtReturn = m_answers.texts.size();
            control->clearFocus();
            QByteArrayList changed;
            differences(atReturn, held().value(QStringLiteral("Mesg")), QByteArray(), changed);
            QVERIFY2(changed.isEmpty(), row + " left to the focus leaving: " + changed.join(", "));
            QVERIFY2(m_answers.texts.size() == boxesAtReturn,
                     row + " told only as the focus left: " + m_answers.texts.value(boxesAtReturn).toUtf8());
        }
    } else {
        QVERIFY2(finished.isEmpty(), row + " taken");
        QVERIFY2(refused.size() == 1 && refused.at(0).at(0).toString() == refusal,
                 row + " refused with " + refused.value(0).value(0).toString().toUtf8());
        QVERIFY2(m_answers.texts.size() > boxesBefore && m_answers.texts.at(boxesBefore) == refusal,
                 row + " told no box");
        QVERIFY2(textOf(control) == before, row + " shows " + textOf(control).toUtf8());
        QVERIFY2(control->isVisible(), row + " left its page");
        if (taps)
            QVERIFY2(taps->isEmpty(), row + " pressed its button");
        const QJsonObject heldAfter = held();
        QByteArrayList changed;
        differences(heldBefore, heldAfter, QByteArray(), changed);
        QVERIFY2(changed.isEmpty(), row + " changed " + changed.join(", "));
    }
    ++m_cases;
}

void Walk::walkShown(const Reopen &reopen)
{
    QList<NumberEntry *> shown;
    for (NumberEntry *entry : f.window->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
        if (!m_done.contains(entry) && entry->control()->isVisible())
            shown << entry;
    }
    for (NumberEntry *entry : qAsConst(shown)) {
        m_done.insert(entry);
        // Named as the operator reads it: by a caption shown with it.
        if (!entry->control()->isVisible())
            reopen(entry->control());
        const QString field = entry->field();
        bool captioned = false;
        for (const QLabel *label : f.window->findChildren<QLabel *>()) {
            const QString caption = label->text();
            if (label->isVisible() && !caption.isEmpty() && (field.endsWith(caption) || caption.startsWith(field)))
                captioned = true;
        }
        QVERIFY2(captioned, name(entry) + " is named " + field.toUtf8() + ", by no caption shown");
        for (Finish finish : {Finish::Return, Finish::Tab, Finish::Confirm}) {
            for (Typed typed : {Typed::LeadingZeros, Typed::Point, Typed::PastMax, Typed::BelowMin, Typed::Empty}) {
                exercise(entry, typed, finish, reopen);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        for (Finish finish : {Finish::Return, Finish::Tab, Finish::Confirm}) {
            untouched(entry, finish, reopen);
            if (QTest::currentTestFailed())
                return;
        }
        refusedStep(entry, reopen);
        if (QTest::currentTestFailed())
            return;
    }
}

void Walk::walkDialog(const std::function<void()> &open)
{
    // What the dialog holds, from inside its loop.
    QList<QByteArray> entries;
    {
        ModalDialogWatcher watcher;
        watcher.onNext([this, &entries](QDialog *dialog) {
            for (NumberEntry *entry : dialog->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
                m_dialogEntries.insert(name(entry));
                if (!entry->control()->isVisible())
                    continue;
                entries << entry->control()->objectName().toUtf8();
            }
            m_dialogFields << withoutTheRule(dialog);
            dialog->reject();
        });
        open();
    }
    QVERIFY2(!entries.isEmpty(), "a dialog without a number entry to walk");
    for (const QByteArray &control : qAsConst(entries)) {
        for (Finish finish : {Finish::Return, Finish::Tab, Finish::Confirm}) {
            for (Typed typed : {Typed::LeadingZeros, Typed::Point, Typed::PastMax, Typed::BelowMin, Typed::Empty}) {
                ModalDialogWatcher watcher;
                watcher.onNext([&](QDialog *dialog) {
                    auto *widget = dialog->findChild<QWidget *>(QString::fromUtf8(control));
                    NumberEntry *entry = NumberEntry::of(widget);
                    QVERIFY2(entry, control);
                    m_dialogWalked.insert(name(entry));
                    exercise(entry, typed, finish, Reopen());
                    if (dialog->isVisible())
                        dialog->reject();
                });
                open();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        // Nothing typed: the dialog's "确定" does its work (it connects)
        // whatever its entries show, so only the focus passing and Return.
        for (int step = 0; step < 3; ++step) {
            ModalDialogWatcher watcher;
            watcher.onNext([&](QDialog *dialog) {
                NumberEntry *entry = NumberEntry::of(dialog->findChild<QWidget *>(QString::fromUtf8(control)));
                QVERIFY2(entry, control);
                if (step == 2)
                    refusedStep(entry, Reopen());
                else
                    untouched(entry, step == 0 ? Finish::Return : Finish::Tab, Reopen());
                if (dialog->isVisible())
                    dialog->reject();
            });
            open();
            if (QTest::currentTestFailed())
                return;
        }
    }
}

QByteArrayList Walk::notWalked(const QWidget *root, const QWidget *except) const
{
    QByteArrayList out;
    for (const NumberEntry *entry : root->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
        if (!m_done.contains(entry) && !(except && except->isAncestorOf(entry->control())))
            out << name(entry);
    }
    for (const QByteArray &entry : m_dialogEntries) {
        if (!m_dialogWalked.contains(entry))
            out << entry;
    }
    return out + withoutTheRule(root, except) + m_dialogFields;
}

QByteArrayList Walk::withoutTheRule(const QWidget *root, const QWidget *except)
{
    QByteArrayList out;
    const auto aside = [except](const QWidget *w) { return except && except->isAncestorOf(w); };
    // A spin box takes nothing but a number (a date and time is no such
    // entry): one without the rule is one the walk cannot reach.
    for (const QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>()) {
        if (!NumberEntry::of(box) && !qobject_cast<const QDateTimeEdit *>(box) && !aside(box))
            out << "spin box without the rule: " + name(box);
    }
    // A line edit is a number entry or declared a text entry.
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        if (NumberEntry::of(edit) || !takesTyping(edit) || aside(edit) || isTextEntry(name(edit)))
            continue;
        out << "line edit without the rule: " + name(edit);
    }
    return out;
}

QByteArray Walk::name(const QWidget *control)
{
    const QWidget *page = control->parentWidget();
    while (page && !page->inherits("MWidget") && !qobject_cast<const QDialog *>(page))
        page = page->parentWidget();
    QByteArray where = "?";
    if (qobject_cast<const QDialog *>(page))
        where = page->objectName().toUtf8();
    else if (page)
        where = page->metaObject()->className();
    // A combo box's own line edit by its combo box.
    const QWidget *named = control;
    if (qobject_cast<const QComboBox *>(control->parentWidget()))
        named = control->parentWidget();
    return where + '/' + named->objectName().toUtf8();
}

QByteArray Walk::name(const NumberEntry *entry)
{
    return name(entry->control());
}

} // namespace NumberWalk
