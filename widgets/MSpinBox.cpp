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
    const QString number = TypedNumber::withoutAffixes(input, prefix(), suffix());
    return TypedNumber::heldAt(number, minimum(), maximum()) ? QValidator::Intermediate : state;
}

void MSpinBox::fixup(QString &input) const
{
    QSpinBox::fixup(input);
    const QString number = TypedNumber::withoutAffixes(input, prefix(), suffix());
    if (const std::optional<double> end = TypedNumber::heldAt(number, minimum(), maximum()))
        input = prefix() + textFromValue(int(*end)) + suffix();
}
