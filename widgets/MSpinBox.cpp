#include "widgets/MSpinBox.h"

#include "widgets/TypedNumber.h"

MSpinBox::MSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}

QValidator::State MSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // A whole number past the range: kept for fixup() to hold.
    return heldAt(input) ? QValidator::Intermediate : state;
}

void MSpinBox::fixup(QString &input) const
{
    QSpinBox::fixup(input);
    if (const std::optional<double> end = heldAt(input))
        input = prefix() + textFromValue(int(*end)) + suffix();
}

std::optional<double> MSpinBox::heldAt(const QString &input) const
{
    return TypedNumber::heldAt(TypedNumber::withoutAffixes(input, prefix(), suffix()), minimum(), maximum());
}
