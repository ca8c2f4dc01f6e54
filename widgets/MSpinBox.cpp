/*
 * A QSpinBox that hands checking, fixing and reading of its typed text to a NumberEntry on its
 * line edit, and finishes a text being typed before any step.
 */
#include "widgets/MSpinBox.h"

#include "widgets/NumberEntry.h"

#include <QLineEdit>

#include <cmath>

MSpinBox::MSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // Without keyboard tracking, valueChanged() waits for the finished number, not each keystroke.
    setKeyboardTracking(false);
    m_entry = NumberEntry::spinBox(this, lineEdit(), 0);
}

void MSpinBox::stepBy(int steps)
{
    if (m_entry->finishBeforeStep())
        QSpinBox::stepBy(steps);
}

QAbstractSpinBox::StepEnabled MSpinBox::stepEnabled() const
{
    // Both ways stay enabled so that a step at the range's end still judges the typed text.
    if (!isReadOnly() && m_entry->isTyping())
        return StepUpEnabled | StepDownEnabled;
    return QSpinBox::stepEnabled();
}

QValidator::State MSpinBox::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    return m_entry->validate(input);
}

void MSpinBox::fixup(QString &input) const
{
    input = m_entry->fixup(input);
}

int MSpinBox::valueFromText(const QString &text) const
{
    // Inside the box's range, which is an int's.
    return int(std::lround(m_entry->valueOf(text).value_or(value())));
}
