#ifndef COMNUMINDEX_H
#define COMNUMINDEX_H

#include "message/ComNumValue.h"
#include "model/ComJsonFile.h"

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

    // Each stores the value and marks it for the next request when it
    // differs (setMin and setMax then emit limitsChanged()). stepLength and
    // repetition take any value here; only a receipt raises them to 1.
    void setMin(int v);
    void setMax(int v);
    void setStepLength(int v);
    void setRepetition(int v);
    // When either differs: stores both, marks "numValue" and emits
    // saveValueToSramSignal(index()).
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
    // setMin() or setMax() stored a different value: the elements that print
    // this counter may need another width. A reply that changes the counter
    // signals receiveSignals() instead.
    void limitsChanged();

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

    Q_DISABLE_COPY(ComNumIndex)
};

#endif // COMNUMINDEX_H
