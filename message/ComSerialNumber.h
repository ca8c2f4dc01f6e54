#ifndef COMSERIALNUMBER_H
#define COMSERIALNUMBER_H

#include "message/ComNumIndex.h"
#include "model/ComJsonFile.h"

#include <QVector>

#include <array>
#include <memory>

// The printer's 24 serial-number counters as one record, "NumCtrl":
// {"NumIndex": [counters], "output": o, "show": s}. One per process,
// reached through instance(); its profile NumCtrl.json holds all 24
// counters complete.
class ComSerialNumber : public ComJsonFile
{
    Q_OBJECT
public:
    static constexpr int CounterCount = 24;

    // The collection, created (and its profile read) on the first call with
    // that parent; later calls ignore the argument. Destroying it (with its
    // parent) lets the next call build a fresh one.
    static ComSerialNumber *instance(QObject *parent = nullptr);
    ~ComSerialNumber() override;

    QString name() const override; // "NumCtrl"
    // Hands each of the first 24 elements of "NumIndex" to the receive() of
    // the counter its "index" names (which applies it, signals and writes
    // NumIndex.json), then reads "output" and "show".
    bool fromJson(const QJsonObject &obj) override;
    // The non-empty counter deltas as "NumIndex" (left out when none), then
    // "output" and "show" when marked or when all is set.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    // Counter i for i in 0..23; null for any other index.
    ComNumIndex *numIndex(int i) const;

    int show() const { return m_show.value; } // "show": counter shown on the home page
    void setShow(int i);
    // curNum and reCount of the shown counter; 0 and 0 when "show" names no
    // counter. Either pointer may be null.
    void shownValue(qlonglong *num, int *reCount) const;

    // Marks the counters the open message uses (indexes outside 0..23 are
    // ignored) and steps them.
    void markUsed(const QVector<int> &indexes);
    void stepUsed();

signals:
    void numChangSignal(qlonglong num, int reCount);

public slots:
    void receiveSlot();

private:
    explicit ComSerialNumber(QObject *parent);

    auto fields();

    static ComSerialNumber *s_instance;

    std::array<std::unique_ptr<ComNumIndex>, CounterCount> m_counters;
    IntField m_output {0}; // "output": stored and exchanged only
    IntField m_show {0};

    Q_DISABLE_COPY(ComSerialNumber)
};

#endif // COMSERIALNUMBER_H
