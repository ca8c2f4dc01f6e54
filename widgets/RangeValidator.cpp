/*
 * A validator that adds a range to a regular-expression form check. validate demotes text of the
 * right form that lies past the range to Intermediate, fixup replaces such text with its end's
 * text, and finish applies fixup to a line edit directly. All three use TypedNumber::heldAt, which
 * yields an end only for a number past the range.
 */
#include "widgets/RangeValidator.h"

#include "widgets/TypedNumber.h"

#include <QLineEdit>

RangeValidator::RangeValidator(const QString &pattern, double lowest, double highest, QObject *parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent)
    , m_lowest(lowest)
    , m_highest(highest)
{
}

QValidator::State RangeValidator::validate(QString &input, int &pos) const
{
    const QValidator::State state = QRegularExpressionValidator::validate(input, pos);
    // Invalid or Intermediate results from the pattern pass through unchanged.
    if (state != QValidator::Acceptable)
        return state;
    return TypedNumber::heldAt(input, m_lowest, m_highest, QLatin1Char('.')) ? QValidator::Intermediate : state;
}

void RangeValidator::fixup(QString &input) const
{
    if (const std::optional<double> end = TypedNumber::heldAt(input, m_lowest, m_highest, QLatin1Char('.')))
        input = TypedNumber::text(*end);
}

void RangeValidator::finish(QLineEdit *edit)
{
    const auto *range = qobject_cast<const RangeValidator *>(edit->validator());
    if (!range)
        return;
    QString text = edit->text();
    range->fixup(text);
    // setText is called only when fixup changed the text, so an entry already in range keeps its
    // cursor and undo history.
    if (text != edit->text())
        edit->setText(text);
}
