#include "widgets/NumberEntry.h"

#include "widgets/RangeValidator.h"
#include "widgets/TypedNumber.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// QLineEdit's own length limit: none that a typed number reaches.
constexpr int kNoLengthLimit = 32767;

} // namespace

QString NumberEntry::wholePattern()
{
    return QStringLiteral("-?[0-9]+");
}

void NumberEntry::holdInRange(QLineEdit *edit, int lowest, int highest, const QString &pattern)
{
    holdInRange(
        edit, lowest, highest, [lowest, highest] { return std::make_pair(lowest, highest); }, pattern);
}

void NumberEntry::holdInRange(QLineEdit *edit, int lowest, int highest, Range range, const QString &pattern)
{
    edit->setMaxLength(kNoLengthLimit);
    // The line edit holds a number past lowest..highest itself (fixup())
    // before it emits editingFinished().
    if (!pattern.isEmpty())
        edit->setValidator(new RangeValidator(pattern, lowest, highest, edit));
    // Every other text of the pattern is acceptable, so the line edit emits
    // editingFinished() for each Return and each focus loss; an empty text
    // or a lone "-" is left to the page.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, range = std::move(range)] {
        const std::pair<int, int> ends = range();
        held(edit, ends.first, ends.second);
    });
}

std::optional<int> NumberEntry::held(QLineEdit *edit, int lowest, int highest)
{
    const std::optional<double> value = TypedNumber::read(edit->text());
    if (!value)
        return std::nullopt;
    // Past the range: the entry shows the end. Inside: the text as typed.
    if (const std::optional<double> end = TypedNumber::endPassed(*value, lowest, highest)) {
        edit->setText(TypedNumber::text(*end));
        return int(*end);
    }
    return int(*value);
}

void NumberEntry::finishTyping(QWidget *page)
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        page->setFocus(Qt::OtherFocusReason);
}
