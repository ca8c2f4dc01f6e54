#include "widgets/MDoubleSpinBox.h"

#include "widgets/TypedNumber.h"

MDoubleSpinBox::MDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}

QValidator::State MDoubleSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QDoubleSpinBox::validate(input, pos);
    // A number past the range: kept for fixup() to hold.
    return state == QValidator::Invalid && heldAt(input) ? QValidator::Intermediate : state;
}

void MDoubleSpinBox::fixup(QString &input) const
{
    QDoubleSpinBox::fixup(input);
    if (const std::optional<double> end = heldAt(input))
        input = prefix() + textFromValue(*end) + suffix();
}

std::optional<double> MDoubleSpinBox::heldAt(const QString &input) const
{
    return TypedNumber::heldAt(TypedNumber::withoutAffixes(input, prefix(), suffix()), minimum(), maximum(),
                               locale().decimalPoint());
}
