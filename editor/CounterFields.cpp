#include "editor/CounterFields.h"

#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"

#include <QLineEdit>

CounterFields::CounterFields(QLineEdit *min, QLineEdit *max, QLineEdit *curNum, QLineEdit *stepLength,
                             QLineEdit *repetition, QLineEdit *reCount)
    : m_entries {min, max, curNum, stepLength, repetition, reCount}
{
}

void CounterFields::load(const ComNumIndex *counter)
{
    if (counter) {
        m_loaded = {QString::number(counter->min()),        QString::number(counter->max()),
                    QString::number(counter->curNum()),     QString::number(counter->stepLength()),
                    QString::number(counter->repetition()), QString::number(counter->reCount())};
    } else {
        m_loaded = {};
    }
    for (int f = 0; f < FieldCount; ++f)
        m_entries.at(f)->setText(m_loaded.at(f));
}

bool CounterFields::isEdited(Field f) const
{
    return m_entries.at(f)->text() != m_loaded.at(f);
}

void CounterFields::keepShown()
{
    for (int f = 0; f < FieldCount; ++f)
        m_loaded.at(f) = m_entries.at(f)->text();
}

void CounterFields::prepareReset()
{
    m_entries.at(CurNum)->setText(m_entries.at(Min)->text());
    m_entries.at(ReCount)->setText(QStringLiteral("0"));
}

bool CounterFields::apply(ComSerialNumber *set, int serial, Write write) const
{
    ComNumIndex *counter = set->numIndex(serial);
    if (!counter)
        return false;

    const bool reset = write == Write::Reset;
    if (isEdited(Min))
        counter->setMin(value(Min));
    if (isEdited(Max))
        counter->setMax(value(Max));
    const bool curNum = reset || isEdited(CurNum);
    const bool reCount = reset || isEdited(ReCount);
    if (curNum || reCount)
        counter->setNumValue(curNum ? value(CurNum) : counter->curNum(),
                             reCount ? value(ReCount) : counter->reCount());
    if (isEdited(StepLength))
        counter->setStepLength(value(StepLength));
    if (isEdited(Repetition))
        counter->setRepetition(value(Repetition));

    set->save();
    return true;
}

int CounterFields::value(const QString &text)
{
    // toInt() gives 0 for anything it cannot read as one int.
    return text.toInt();
}

int CounterFields::value(Field f) const
{
    return value(m_entries.at(f)->text());
}
