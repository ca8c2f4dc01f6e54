#include "editor/CounterFields.h"

#include "editor/IntEntry.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "model/CommUI.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <limits>
#include <optional>

CounterFields::CounterFields(QLineEdit *min, QLineEdit *max, QLineEdit *curNum, QLineEdit *stepLength,
                             QLineEdit *repetition, QLineEdit *reCount, const QString &title)
    : m_entries {min, max, curNum, stepLength, repetition, reCount}
{
    // Whole numbers a counter holds (an int), the step and the repetition
    // at least 1, as the counter holds them (below, it would stall): a
    // number the counter would make 1 once the printer tells it back is 1
    // when it is typed.
    const QString refusalTitle = title.isEmpty() ? QCoreApplication::translate("CounterFields", "信息编辑") : title;
    for (int f = 0; f < FieldCount; ++f) {
        const int lowest = f == StepLength || f == Repetition ? 1 : std::numeric_limits<int>::min();
        NumberEntry::whole(m_entries.at(f), lowest, std::numeric_limits<int>::max())
            ->named(fieldName(Field(f)))
            ->titled(refusalTitle);
    }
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

bool CounterFields::writesAny(Write write) const
{
    const std::array<bool, FieldCount> writes = written(write);
    return std::any_of(writes.cbegin(), writes.cend(), [](bool w) { return w; });
}

bool CounterFields::apply(ComSerialNumber *set, int serial, Write write) const
{
    ComNumIndex *counter = set->numIndex(serial);
    if (!counter || !entryError(write).isEmpty())
        return false;

    // One edit, so the sheet redraws the counter's elements once, with the
    // new limits and the new value together: limits written alone first
    // drew the old value, which may lie outside them.
    const std::array<bool, FieldCount> writes = written(write);
    const auto given = [this, &writes](Field f) {
        return writes.at(f) ? std::optional<int>(value(f)) : std::nullopt;
    };
    ComNumIndex::Edit edit;
    edit.min = given(Min);
    edit.max = given(Max);
    edit.curNum = given(CurNum);
    edit.reCount = given(ReCount);
    edit.stepLength = given(StepLength);
    edit.repetition = given(Repetition);
    counter->apply(edit);

    set->save();
    return true;
}

QString CounterFields::entryError(Write write) const
{
    // Read as 0, an empty upper limit shrank the counter to 0..0, and a
    // number beyond an int set a limit of 0 the counter then ran past (one
    // typed is held at the int's end first, by confirm()).
    const std::array<bool, FieldCount> writes = written(write);
    for (Field f : {Min, Max, CurNum, ReCount, StepLength, Repetition}) {
        if (!writes.at(f))
            continue;
        const QString error = IntEntry::check(m_entries.at(f)->text(), fieldName(f));
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

bool CounterFields::confirm(Write write, const ComNumIndex *counter, QWidget *parent, const QString &pageTitle)
{
    if (!counter)
        return false;
    // What is still being typed is finished first (a refusal has said
    // why). A text the operator has not typed is left to the check below.
    for (QLineEdit *entry : m_entries) {
        NumberEntry *number = NumberEntry::of(entry);
        if (number && !number->finish())
            return false;
    }
    if (!writesAny(write))
        return true;
    const QString title =
        pageTitle.isEmpty() ? QCoreApplication::translate("CounterFields", "信息编辑") : pageTitle;
    if (!CommUI::isConnected()) {
        // The entries show the counter as it is while the box says why.
        load(counter);
        LinkCheck::refuse(parent, title);
        return false;
    }
    const QString error = entryError(write);
    if (error.isEmpty())
        return true;
    MessageBox::warning(parent, title, error, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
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
    int v = 0;
    return IntEntry::read(text, &v) == IntEntry::Fault::None ? v : 0;
}

int CounterFields::confirmedStep(QLineEdit *step)
{
    // The entry has taken a whole number of 1 or more when it was finished.
    return NumberEntry::held(step, 1, std::numeric_limits<int>::max()).value_or(1);
}

int CounterFields::value(Field f) const
{
    return value(m_entries.at(f)->text());
}
