#include "editor/CounterFields.h"

#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "widgets/MessageBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include <limits>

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

std::array<bool, CounterFields::FieldCount> CounterFields::written(Write write) const
{
    const bool reset = write == Write::Reset;
    std::array<bool, FieldCount> out {};
    for (int f = 0; f < FieldCount; ++f)
        out.at(f) = isEdited(Field(f));
    out.at(CurNum) = out.at(CurNum) || reset;
    out.at(ReCount) = out.at(ReCount) || reset;
    return out;
}

bool CounterFields::apply(ComSerialNumber *set, int serial, Write write) const
{
    ComNumIndex *counter = set->numIndex(serial);
    if (!counter || !rangeError(write).isEmpty())
        return false;

    const std::array<bool, FieldCount> writes = written(write);
    if (writes.at(Min))
        counter->setMin(value(Min));
    if (writes.at(Max))
        counter->setMax(value(Max));
    if (writes.at(CurNum) || writes.at(ReCount))
        counter->setNumValue(writes.at(CurNum) ? value(CurNum) : counter->curNum(),
                             writes.at(ReCount) ? value(ReCount) : counter->reCount());
    if (writes.at(StepLength))
        counter->setStepLength(value(StepLength));
    if (writes.at(Repetition))
        counter->setRepetition(value(Repetition));

    set->save();
    return true;
}

QString CounterFields::rangeError(Write write) const
{
    // A number typed beyond an int would be read as 0 (an upper limit of
    // 99999999999 became 0 and the counter ran past it) or wrap; the entry
    // holds 12 characters, so such numbers are easily typed.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const std::array<bool, FieldCount> writes = written(write);
    for (Field f : {Min, Max, CurNum, ReCount, StepLength, Repetition}) {
        const QString text = m_entries.at(f)->text().trimmed();
        if (!writes.at(f) || !number.match(text).hasMatch())
            continue;
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        const bool negative = text.startsWith(QLatin1Char('-'));
        if (ok && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            continue;
        return negative
            ? QCoreApplication::translate("CounterFields", "%1超出范围，最小值为%2")
                  .arg(fieldName(f)).arg(std::numeric_limits<int>::min())
            : QCoreApplication::translate("CounterFields", "%1超出范围，最大值为%2")
                  .arg(fieldName(f)).arg(std::numeric_limits<int>::max());
    }
    return QString();
}

bool CounterFields::confirmRange(Write write, QWidget *parent) const
{
    const QString error = rangeError(write);
    if (error.isEmpty())
        return true;
    MessageBox::warning(parent, QCoreApplication::translate("CounterFields", "信息编辑"), error,
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

QString CounterFields::fieldName(Field f)
{
    static const char *const names[FieldCount] = {
        QT_TRANSLATE_NOOP("CounterFields", "限定值1"),  QT_TRANSLATE_NOOP("CounterFields", "限定值2"),
        QT_TRANSLATE_NOOP("CounterFields", "当前值"),   QT_TRANSLATE_NOOP("CounterFields", "设置步长"),
        QT_TRANSLATE_NOOP("CounterFields", "重复次数"), QT_TRANSLATE_NOOP("CounterFields", "当前重复"),
    };
    return f >= 0 && f < FieldCount ? QCoreApplication::translate("CounterFields", names[f]) : QString();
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
