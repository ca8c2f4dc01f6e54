#ifndef COMNUMINDEX_H
#define COMNUMINDEX_H

#include "message/ComNumValue.h"
#include "model/ComJsonFile.h"
#include "model/RepeatedJson.h"

#include <array>
#include <optional>

// One of the printer's 24 serial-number counters, as the program mirrors it.
// The printer does the counting; the pages edit the limits, the step, the
// repetition and the current value through the setters, and the changed
// members go out with the next request as {"index": i, <changed members>}.
//
// Every counter has the record name "NumIndex", so a counter that takes new
// values from the printer writes the one shared NumIndex.json, which holds
// whichever counter saved last and is never read back. The counters' own
// profile is NumCtrl.json of their collection.
class ComNumIndex : public ComJsonFile
{
    Q_OBJECT
public:
    // Defaults: min 0, max 99, stepLength 1, repetition 1, value 0, repeat 0.
    // Reads no profile file.
    explicit ComNumIndex(int index, QObject *parent = nullptr);

    QString name() const override; // "NumIndex"
    // Applies obj only when its "index" is this counter's; a stepLength or
    // repetition below 1 is raised to 1 afterwards.
    bool fromJson(const QJsonObject &obj) override;
    // "index" plus the members marked changed (all of them when all is set);
    // empty when all is false and nothing is marked.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int index() const { return m_index; }         // "index", 0..23, fixed
    int min() const { return m_min.value; }       // "min": first value, where counting (re)starts
    int max() const { return m_max.value; }       // "max": the other limit; counts down when min >= max
    int stepLength() const { return m_stepLength.value; } // "stepLength"
    int repetition() const { return m_repetition.value; } // "repetition": prints per value
    int curNum() const { return m_numValue.value.curNum(); }   // "numValue"."curNum"
    int reCount() const { return m_numValue.value.reCount(); } // "numValue"."reCount"
    const ComNumValue *numValue() const { return &m_numValue.value; }
    bool isUsed() const { return m_used; }

    // Members a page writes in one go; one left empty keeps its value.
    struct Edit
    {
        std::optional<int> min;
        std::optional<int> max;
        std::optional<int> curNum;  // with reCount the one "numValue"; the
        std::optional<int> reCount; // counter's own stands in for one left empty
        std::optional<int> stepLength;
        std::optional<int> repetition;
    };
    // Stores each given member that differs and marks it for the next
    // request, in the order min, max, numValue, stepLength, repetition; a
    // new numValue emits saveValueToSramSignal(index()). valueChanged()
    // comes once, after the last member: whoever redraws on it never sees
    // new limits beside the value they replace.
    void apply(const Edit &edit);
    // apply() of one member. stepLength and repetition take any value here;
    // only a receipt raises them to 1.
    void setMin(int v);
    void setMax(int v);
    void setStepLength(int v);
    void setRepetition(int v);
    void setNumValue(int curNum, int reCount);
    void setUsed(bool on) { m_used = on; }

    // Digits needed to write value in base: the smallest n in 1..19 with
    // value < base^n, else 20. 0 and negative values need 1; a base of 0 or 1
    // needs 20 for any value of at least 1.
    static int digitCount(int value, int base);
    // Digits of the larger limit in base: the width of a number element.
    int digitWidth(int base) const;

    // One counting step as the printer makes it: another print of the same
    // value until repetition is reached, then the next value; true when the
    // value left the range and restarted at min.
    bool next();
    bool nextIfUsed();

signals:
    void saveValueToSramSignal(int index);
    // A page (apply() or a setter) or next() stored a different min, max or
    // current value: the elements that print this counter show another
    // value, or need another width. A reply that changes the counter signals
    // receiveSignals() instead.
    void valueChanged();

private:
    auto fields();

    const int m_index;
    bool m_used = false;
    IntField m_min {0};
    IntField m_max {99};
    IntField m_stepLength {1};
    IntField m_repetition {1};
    // One flag pair for the whole "numValue" object.
    JsonField<ComNumValue> m_numValue;

    // What a reply's read depends on and changes: every value with its
    // changed flag.
    using ReadState = std::array<int, 11>;
    ReadState readState() const;
    // The last object read that changed nothing: a printer repeats it in
    // every reply.
    RepeatedJson<ReadState> m_seenReply;

    Q_DISABLE_COPY(ComNumIndex)
};

#endif // COMNUMINDEX_H
