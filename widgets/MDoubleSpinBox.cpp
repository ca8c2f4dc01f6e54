/*
 * Hands the spin box's parsing, checking and step decisions to a NumberEntry that is bound to its
 * line edit and its decimals.
 */
#include "widgets/MDoubleSpinBox.h"

#include "widgets/NumberEntry.h"

#include <QLineEdit>

MDoubleSpinBox::MDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    // Without keyboard tracking, the value changes only when a text is finished, not at each key.
    setKeyboardTracking(false);
    m_entry = NumberEntry::spinBox(this, lineEdit(), decimals());
}

void MDoubleSpinBox::stepBy(int steps)
{
    if (m_entry->finishBeforeStep())
        QDoubleSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled MDoubleSpinBox::stepEnabled() const
{
    if (!isReadOnly() && m_entry->isTyping())
        return StepUpEnabled | StepDownEnabled;
    return QDoubleSpinBox::stepEnabled();
}

QValidator::State MDoubleSpinBox::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    return m_entry->validate(input);
}

void MDoubleSpinBox::fixup(QString &input) const
{
    input = m_entry->fixup(input);
}

double MDoubleSpinBox::valueFromText(const QString &text) const
{
    // A text that the entry cannot read keeps the value in force.
    return m_entry->valueOf(text).value_or(value());
}
