#include "NumberWalk.h"

#include "Patience.h"

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComParentModule.h"
#include "model/ComParentJson.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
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
// a calculator's "计算"): the nearest shown among the control's ancestors'
// own buttons; none for an entry no page stores (the editor's zoom).
IconPushButton *confirmButtonOf(QWidget *control)
{
    static const QStringList names {QStringLiteral("enter_Button"), QStringLiteral("numctlEnter_Button"),
                                    QStringLiteral("compute1_Button"), QStringLiteral("compute2_Button")};
    for (QWidget *page = control->parentWidget(); page; page = page->parentWidget()) {
        for (IconPushButton *button : page->findChildren<IconPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->isVisible() && names.contains(button->objectName()))
                return button;
        }
    }
    return nullptr;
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

void Walk::exercise(NumberEntry *entry, Typed typed, Finish finish, const Reopen &reopen)
{
    QWidget *control = entry->control();
    if (!control->isVisible())
        reopen(control);
    QVERIFY2(control->isVisible(), name(entry));
    // The rule is the entry's whatever the page's state: a row its mode
    // closes is opened for the walk.
    if (auto *edit = qobject_cast<VirLineEdit *>(control); edit && !edit->isEditable())
        edit->setEditable(true);
    control->setEnabled(true);
    IconPushButton *confirm = finish == Finish::Confirm ? confirmButtonOf(control) : nullptr;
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

    // What the row before left is confirmed first (Return confirms no
    // entry): the number in force is the page's.
    if (control->hasFocus())
        control->clearFocus();
    // The entry that leaves the focus confirms itself, and a page's box
    // about it hands the window its activation back late: again then.
    for (int attempt = 0; attempt < 3 && !control->hasFocus(); ++attempt) {
        if (QApplication::activeWindow() != f.window.get()) {
            QApplication::setActiveWindow(f.window.get());
            QVERIFY2(QTest::qWaitForWindowActive(f.window.get(), kPatienceMs), row);
        }
        control->setFocus();
    }
    QVERIFY2(control->hasFocus(), row);

    // What the entry and the program hold once it has the focus.
    const QString before = textOf(control);
    const QJsonObject heldBefore = refusal.isEmpty() ? QJsonObject() : held();
    const int boxesBefore = m_answers.texts.size();
    QSignalSpy finished(entry, &NumberEntry::finished);
    QSignalSpy refused(entry, &NumberEntry::refused);
    std::unique_ptr<QSignalSpy> taps(confirm ? new QSignalSpy(confirm, &IconPushButton::clicked) : nullptr);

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

    if (refusal.isEmpty()) {
        QVERIFY2(refused.isEmpty(), row + " refused: " + refused.value(0).value(0).toString().toUtf8());
        QVERIFY2(finished.size() == 1, row + " not finished");
        const double value = finished.at(0).at(0).toDouble();
        QVERIFY2(qFuzzyCompare(1.0 + value, 1.0 + *number),
                 row + " took " + QByteArray::number(value, 'g', 12) + ", not " + QByteArray::number(*number, 'g', 12));
    } else {
        QVERIFY2(finished.isEmpty(), row + " taken");
        QVERIFY2(refused.size() == 1 && refused.at(0).at(0).toString() == refusal,
                 row + " refused with " + refused.value(0).value(0).toString().toUtf8());
        QVERIFY2(m_answers.texts.size() > boxesBefore && m_answers.texts.at(boxesBefore) == refusal,
                 row + " told no box");
        QVERIFY2(textOf(control) == before, row + " shows " + textOf(control).toUtf8());
        QVERIFY2(control->isVisible(), row + " left its page");
        if (taps)
            QVERIFY2(taps->isEmpty(), row + " pressed " + confirm->text().toUtf8());
        const QJsonObject heldAfter = held();
        QByteArrayList changed;
        for (const QString &key : heldAfter.keys()) {
            if (heldAfter.value(key) != heldBefore.value(key))
                changed << key.toUtf8();
        }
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
    }
}

QByteArrayList Walk::notWalked(const QWidget *root, const QWidget *except) const
{
    QByteArrayList out;
    for (const NumberEntry *entry : root->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
        if (!m_done.contains(entry) && !(except && except->isAncestorOf(entry->control())))
            out << name(entry);
    }
    // A spin box takes nothing but a number (a date and time is no such
    // entry): one without the rule is one the walk cannot reach.
    for (const QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>()) {
        if (!NumberEntry::of(box) && !qobject_cast<const QDateTimeEdit *>(box)
            && !(except && except->isAncestorOf(box)))
            out << QByteArray("spin box without the rule: ") + box->objectName().toUtf8();
    }
    return out;
}

QByteArray Walk::name(const NumberEntry *entry)
{
    const QWidget *page = entry->control()->parentWidget();
    while (page && !page->inherits("MWidget"))
        page = page->parentWidget();
    return QByteArray(page ? page->metaObject()->className() : "?") + '/' + entry->control()->objectName().toUtf8();
}

} // namespace NumberWalk
