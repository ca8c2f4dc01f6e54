#include "widgets/NumberEntry.h"

#include "widgets/MessageBox.h"
#include "widgets/TapGuard.h"
#include "widgets/VirLineEdit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace {

// QLineEdit's own length limit: none that a typed number reaches.
constexpr int kNoLengthLimit = 32767;

QString translated(const char *text)
{
    return QCoreApplication::translate("NumberEntry", text);
}

// The caption of a control where a page puts it: the label whose buddy it
// is, else the label left of it in its grid, or its label in a form.
QString captionBeside(const QWidget *control)
{
    const QWidget *window = control->window();
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy() == control)
            return label->text();
    }
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return QString();
    for (QLayout *layout : parent->findChildren<QLayout *>()) {
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            const int index = grid->indexOf(const_cast<QWidget *>(control));
            if (index < 0)
                continue;
            int row = 0;
            int column = 0;
            int span = 0;
            grid->getItemPosition(index, &row, &column, &span, &span);
            // The nearest label to the left in the row; of views that share
            // a cell, the one shown with the control.
            const QLabel *caption = nullptr;
            int captionColumn = -1;
            for (int i = 0; i < grid->count(); ++i) {
                int r = 0;
                int c = 0;
                grid->getItemPosition(i, &r, &c, &span, &span);
                const auto *label = qobject_cast<const QLabel *>(grid->itemAt(i)->widget());
                if (!label || r != row || c >= column || c < captionColumn)
                    continue;
                if (c > captionColumn || (label->isVisibleTo(parent) && !caption->isVisibleTo(parent))) {
                    caption = label;
                    captionColumn = c;
                }
            }
            if (caption)
                return caption->text();
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            if (const auto *label = qobject_cast<const QLabel *>(form->labelForField(const_cast<QWidget *>(control))))
                return label->text();
        }
    }
    return QString();
}

// A number for each edit of the operator's, in every entry of the program
// (the GUI thread's), so that no two typings are the same.
quint64 nextTyping()
{
    static quint64 last = 0;
    return ++last;
}

} // namespace

bool NumberEntry::Confirmation::due(const QWidget *control)
{
    const NumberEntry *entry = of(control);
    if (!entry)
        return true;
    if (entry->m_typed == 0 || entry->m_typed == m_applied)
        return false;
    m_applied = entry->m_typed;
    return true;
}

NumberEntry::NumberEntry(QWidget *control, QLineEdit *edit, QAbstractSpinBox *box, int decimals, double lowest,
                         double highest)
    : QObject(control)
    , m_control(control)
    , m_edit(edit)
    , m_box(box)
    , m_decimals(decimals)
    , m_lowest(lowest)
    , m_highest(highest)
{
    setObjectName(QStringLiteral("numberEntry"));
    m_edit->setMaxLength(kNoLengthLimit);
    m_edit->setInputMethodHints(Qt::ImhPreferNumbers);
    m_control->installEventFilter(this);
    // Typing is an edit of the operator's (textEdited(), which comes just
    // before its textChanged()); any other change of the text (set, cleared
    // or shown by the page or the box) ends it and is the number in force.
    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        m_typing = true;
        m_editing = true;
        m_typed = nextTyping();
    });
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_editing) {
            m_editing = false;
            return;
        }
        m_typing = false;
        m_inForce = text;
        // The number a finish shows is still the operator's.
        if (!m_finishing)
            m_typed = 0;
    });
    if (!m_box) {
        // Every key reaches the entry: the text is judged when finished.
        m_edit->setValidator(nullptr);
        m_inForce = m_edit->text();
    }
}

NumberEntry *NumberEntry::attach(QLineEdit *edit, int decimals, double lowest, double highest)
{
    // One rule per entry: a page that sets it again replaces the first.
    delete of(edit);
    return new NumberEntry(edit, edit, nullptr, decimals, lowest, highest);
}

NumberEntry *NumberEntry::whole(QLineEdit *edit, double lowest, double highest)
{
    return attach(edit, 0, lowest, highest);
}

NumberEntry *NumberEntry::decimal(QLineEdit *edit, int decimals, double lowest, double highest)
{
    return attach(edit, decimals, lowest, highest);
}

NumberEntry *NumberEntry::spinBox(QAbstractSpinBox *box, QLineEdit *edit, int decimals)
{
    return new NumberEntry(box, edit, box, decimals, 0, 0);
}

NumberEntry *NumberEntry::following(Range range)
{
    m_range = std::move(range);
    return this;
}

NumberEntry *NumberEntry::named(const QString &field)
{
    m_field = field;
    return this;
}

NumberEntry *NumberEntry::emptyAs(double value)
{
    m_empty = value;
    return this;
}

NumberEntry *NumberEntry::titled(const QString &title)
{
    m_title = title;
    return this;
}

NumberEntry *NumberEntry::of(const QWidget *control)
{
    return control ? control->findChild<NumberEntry *>(QStringLiteral("numberEntry"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

int NumberEntry::decimals() const
{
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(m_box))
        return spin->decimals();
    return m_decimals;
}

QString NumberEntry::field() const
{
    if (!m_field.isEmpty())
        return m_field;
    const QString caption = captionBeside(m_control);
    return caption.isEmpty() ? m_control->objectName() : caption;
}

std::pair<double, double> NumberEntry::range() const
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(m_box))
        return {spin->minimum(), spin->maximum()};
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(m_box))
        return {spin->minimum(), spin->maximum()};
    return m_range ? m_range() : std::make_pair(m_lowest, m_highest);
}

bool NumberEntry::isTyping() const
{
    return m_typing;
}

TypedNumber::Shape NumberEntry::shape() const
{
    TypedNumber::Shape shape;
    shape.decimals = decimals();
    std::tie(shape.lowest, shape.highest) = range();
    shape.empty = m_empty;
    if (qobject_cast<const QDoubleSpinBox *>(m_box))
        shape.point = m_box->locale().decimalPoint();
    return shape;
}

TypedNumber::Judgement NumberEntry::judge(const QString &text) const
{
    return TypedNumber::judge(text, shape());
}

QString NumberEntry::refusal(const TypedNumber::Judgement &judgement) const
{
    switch (judgement.verdict) {
    case TypedNumber::Verdict::Number:
        break;
    case TypedNumber::Verdict::Empty:
        return translated("%1不能为空").arg(field());
    case TypedNumber::Verdict::NotWhole:
        return translated("%1必须是整数").arg(field());
    case TypedNumber::Verdict::NotANumber:
        return (decimals() == 0 ? translated("%1必须是整数") : translated("%1必须是数字")).arg(field());
    }
    return QString();
}

QString NumberEntry::numberText(const QString &text) const
{
    if (const auto *spin = qobject_cast<const QSpinBox *>(m_box))
        return TypedNumber::withoutAffixes(text, spin->prefix(), spin->suffix());
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(m_box))
        return TypedNumber::withoutAffixes(text, spin->prefix(), spin->suffix());
    return text;
}

QString NumberEntry::title() const
{
    return m_title.isEmpty() ? translated("参数设置") : m_title;
}

bool NumberEntry::finish()
{
    if (m_finishing || !isTyping())
        return true;
    const QScopedValueRollback<bool> finishing(m_finishing, true);
    const TypedNumber::Judgement judgement = judge(numberText(m_edit->text()));
    if (judgement.verdict == TypedNumber::Verdict::Number) {
        show(judgement.text);
        emit finished(judgement.value);
        return true;
    }
    ++m_refusals;
    const QString reason = refusal(judgement);
    // The number in force first: the box takes the focus, and the entry
    // then has nothing of the refused text left to finish or confirm.
    putBack();
    emit refused(reason);
    // The box takes the focus from the entry: the page confirms nothing.
    const QSignalBlocker blocker(m_control);
    MessageBox::warning(m_control, title(), reason, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

void NumberEntry::show(const QString &number)
{
    if (m_box) {
        const QString text = m_edit->text();
        QString shown = number;
        if (const auto *spin = qobject_cast<const QSpinBox *>(m_box))
            shown = spin->prefix() + number + spin->suffix();
        else if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(m_box))
            shown = spin->prefix() + number + spin->suffix();
        if (shown != text)
            m_edit->setText(shown);
        m_box->interpretText();
        m_typing = false;
        return;
    }
    if (m_edit->text() != number)
        m_edit->setText(number);
    m_typing = false;
    m_inForce = number;
}

void NumberEntry::putBack()
{
    m_typed = 0;
    if (m_box) {
        // The refused text is no number the box takes: it shows its value again.
        m_box->interpretText();
        m_typing = false;
        return;
    }
    m_edit->setText(m_inForce);
    m_typing = false;
}

void NumberEntry::confirm()
{
    if (m_box)
        return;
    if (auto *entry = qobject_cast<VirLineEdit *>(m_edit))
        entry->setSelected(false);
    emit m_edit->editingFinished();
}

QValidator::State NumberEntry::validate(const QString &input) const
{
    const TypedNumber::Judgement judgement = judge(numberText(input));
    return judgement.verdict == TypedNumber::Verdict::Number && !judgement.held && !judgement.rounded
        ? QValidator::Acceptable
        : QValidator::Intermediate;
}

QString NumberEntry::fixup(const QString &input) const
{
    const TypedNumber::Judgement judgement = judge(numberText(input));
    if (judgement.verdict != TypedNumber::Verdict::Number)
        return input;
    if (const auto *spin = qobject_cast<const QSpinBox *>(m_box))
        return spin->prefix() + judgement.text + spin->suffix();
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(m_box))
        return spin->prefix() + judgement.text + spin->suffix();
    return judgement.text;
}

std::optional<double> NumberEntry::valueOf(const QString &input) const
{
    const TypedNumber::Judgement judgement = judge(numberText(input));
    if (judgement.verdict != TypedNumber::Verdict::Number)
        return std::nullopt;
    return judgement.value;
}

bool NumberEntry::finishBeforeStep()
{
    if (!m_box || m_finishing || !isTyping())
        return true;
    const TypedNumber::Judgement judgement = judge(numberText(m_edit->text()));
    if (judgement.verdict != TypedNumber::Verdict::Number)
        return finish();
    // The number as the box takes it (held, rounded), left for the step to
    // read: the box then signals once, for the number stepped to.
    const QString shown = fixup(m_edit->text());
    if (shown != m_edit->text())
        m_edit->setText(shown);
    m_typing = false;
    return true;
}

bool NumberEntry::finishTyping(QWidget *scope, const QWidget *except)
{
    const int boxes = MessageBox::shownCount();
    // The number entry with the focus is left, as a tap elsewhere leaves
    // it: it is finished and the page confirms it (also one Return
    // finished, which not every page confirms). A field with nothing typed
    // keeps the focus, and its page hears nothing of the tap.
    QWidget *focus = QApplication::focusWidget();
    const NumberEntry *focused = of(focus);
    if (focused && (focused->isTyping() || focused->showsTyped()) && focus != except
        && scope->isAncestorOf(focus) && focus->isVisibleTo(scope))
        focus->clearFocus();
    // Entries typed into without the focus (a window that is not active):
    // the same by hand.
    QList<QPointer<NumberEntry>> entries;
    for (NumberEntry *entry : scope->findChildren<NumberEntry *>(QStringLiteral("numberEntry")))
        entries << entry;
    for (const QPointer<NumberEntry> &entry : qAsConst(entries)) {
        if (!entry || !entry->isTyping())
            continue;
        QWidget *control = entry->m_control;
        if (control == except || (control != scope && !control->isVisibleTo(scope)))
            continue;
        if (!entry->finish())
            return false;
        if (entry)
            entry->confirm();
    }
    // A box on the way (a refusal of the number or of its change).
    return MessageBox::shownCount() == boxes;
}

void NumberEntry::dropTyping(QWidget *scope)
{
    for (NumberEntry *entry : scope->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
        if (entry->isTyping())
            entry->putBack();
    }
}

std::optional<int> NumberEntry::held(QLineEdit *edit, int lowest, int highest)
{
    const std::optional<double> value = TypedNumber::read(edit->text());
    if (!value)
        return std::nullopt;
    // Past the range: the entry shows the end. Inside: the text as it is.
    if (const std::optional<double> end = TypedNumber::endPassed(*value, lowest, highest)) {
        edit->setText(TypedNumber::text(*end));
        return int(*end);
    }
    return int(*value);
}

bool NumberEntry::startsStep(QEvent *event) const
{
    if (!m_box || m_box->isReadOnly())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto *press = static_cast<QMouseEvent *>(event);
    if (press->button() != Qt::LeftButton || m_box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return false;
    // Where the box's style puts its arrows (a press on the text goes to the
    // line edit, not to the box).
    QStyleOptionSpinBox option;
    option.initFrom(m_box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = m_box->buttonSymbols();
    option.frame = m_box->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QStyle::SubControl hit
        = m_box->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, press->pos(), m_box);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
}

bool NumberEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return QObject::eventFilter(watched, event);
    // A step that repeats while its arrow or key is held refuses the typed
    // text before the box starts it: refused inside the box's own press,
    // the box would go on counting a press whose release went to the
    // refusal's box, and take no key step until the next press of an
    // arrow. Refused here, the press or the key does nothing more. A number
    // is left for the step to take (finishBeforeStep()).
    if (isTyping() && startsStep(event)
        && judge(numberText(m_edit->text())).verdict != TypedNumber::Verdict::Number) {
        finish();
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A refused Return goes no further: the page confirms nothing.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !finish())
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (!m_control->isVisible()) {
            // Its page goes (hidden, or the window closing): what was being
            // typed is nobody's number, and no box opens for it.
            if (isTyping())
                putBack();
        } else if (reason != Qt::PopupFocusReason) {
            // A popup (a context menu) leaves the entry as it is.
            // The widget taking the focus: with a tap, the one tapped, whose
            // press follows this focus change (the page's confirmation of
            // the entry included).
            TapGuard::forgetFocusTap();
            if (reason == Qt::MouseFocusReason)
                TapGuard::noteFocusTap(QApplication::focusWidget());
            if (!finish()) {
                // The focus leaves as ever, but without the entry's signals:
                // the page confirms nothing of a refused text.
                {
                    const QSignalBlocker blocker(m_control);
                    static_cast<QObject *>(m_control)->event(event);
                }
                if (auto *entry = qobject_cast<VirLineEdit *>(m_control))
                    entry->leaveUnconfirmed();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
