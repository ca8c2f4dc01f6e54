#ifndef COUNTERFIELDS_H
#define COUNTERFIELDS_H

#include <QString>

#include <array>

class ComNumIndex;
class ComSerialNumber;
class QLineEdit;
class QWidget;

// The six entries through which the serial-number editors show and edit one
// of the printer's counters, with the texts last loaded into them.
//
// The printer steps the counter while it prints, so what was loaded is soon
// out of date. Writing the entries back must not roll the counter back to a
// value it has already printed: only the entries whose text the user changed
// since they were loaded are written. Everything else is left as the
// printer has it.
class CounterFields
{
public:
    // In the order the counter takes them.
    enum Field { Min, Max, CurNum, StepLength, Repetition, ReCount, FieldCount };

    enum class Write {
        Edited, // the entries changed since loading
        Reset,  // those, and the current value and repeat count in any case
    };

    // The entries are the page's; they must outlive this object. Each
    // becomes an entry of whole numbers (NumberEntry) of an int's range,
    // the step's and the repetition's from 1 (as the counter holds them),
    // named as fieldName() names it; its refusals are titled title (the
    // editor's "信息编辑" when empty).
    CounterFields(QLineEdit *min, QLineEdit *max, QLineEdit *curNum, QLineEdit *stepLength,
                  QLineEdit *repetition, QLineEdit *reCount, const QString &title = QString());

    QLineEdit *entry(Field f) const { return m_entries.at(f); }

    // Writes the counter's values into the entries in decimal and remembers
    // them; a null counter (an index that names none) empties them.
    void load(const ComNumIndex *counter);
    // Whether the entry's text differs from what load() wrote into it.
    bool isEdited(Field f) const;

    // What the entries show becomes what they count as loaded with, for an
    // editor that stays on its texts after a write instead of reloading:
    // the next write leaves what was just written alone.
    void keepShown();

    // The reset's first step: the current value takes the lower limit's text
    // as it stands (confirmed or not), the repeat count "0".
    void prepareReset();

    // Writes into counter serial of set, as one edit (ComNumIndex::apply(),
    // in the order min, max, value and repeat count, step, repetition), the
    // fields `write` names, without any order check (the printer may count
    // through the wrap-around), then saves the set's profile (the counters
    // have no profile of their own). When only one of the current value and
    // the repeat count is to be written, the counter's present value stands
    // in for the other. False, touching nothing and writing no file, when
    // serial names no counter or entryError(write) refuses an entry. The
    // link is not looked at: see confirm().
    bool apply(ComSerialNumber *set, int serial, Write write) const;

    // Why apply(write) would refuse the entries: the first field it writes,
    // in the order min, max, value, repeat count, step, repetition, whose
    // text is empty, no whole number or a number beyond the range of an int,
    // named as IntEntry names it ("限定值2不能为空", "当前值必须是整数",
    // "限定值2超出范围，最大值为2147483647"); empty when every one reads.
    // Entries left as loaded are not looked at.
    QString entryError(Write write) const;

    // Whether write would write any field: an entry edited since loading,
    // or a reset (which always writes the value and repeat count).
    bool writesAny(Write write) const;

    // Asks before apply(write) into counter, with a warning box over parent
    // for a refusal, titled title (the page's name; the editor's "信息编辑"
    // when empty); true when the write may go on.
    // - No counter (an index that names none): false, without a box.
    // - First what is still typed into an entry is finished (NumberEntry):
    //   a number beyond an int held at its end, a text that is no whole
    //   number refused by the field's name (false).
    // - Nothing to write: true (apply() only saves the profile again).
    // - The printer link is down: "未连接设备". A counter is the printer's to
    //   count, and the hub forgets every pending change when the link
    //   connects, so the change would be dropped unsent: it is refused and
    //   the entries are loaded again from counter, to show the values in
    //   force.
    // - entryError(write): the entries stay as typed, to be put right.
    bool confirm(Write write, const ComNumIndex *counter, QWidget *parent, const QString &title = QString());

    // The entry's name on both editors ("限定值1", ...), translated in the
    // context "CounterFields".
    static QString fieldName(Field f);

    // An entry's text as a decimal int (IntEntry's grammar): 0 when it is
    // not a number or lies beyond the range of an int.
    static int value(const QString &text);
    // The step entries' own confirmation: the entry's number, every digit
    // typed, held to 1..an int's largest (not a number: 1).
    static int confirmedStep(QLineEdit *step);

    CounterFields(const CounterFields &) = delete;
    CounterFields &operator=(const CounterFields &) = delete;

private:
    int value(Field f) const;
    // The fields apply(write) writes, in the order it writes them.
    std::array<bool, FieldCount> written(Write write) const;

    std::array<QLineEdit *, FieldCount> m_entries {};
    std::array<QString, FieldCount> m_loaded;
};

#endif // COUNTERFIELDS_H
