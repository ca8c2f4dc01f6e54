#ifndef COMPRINTCOUNT_H
#define COMPRINTCOUNT_H

#include "model/ComJsonFile.h"

// The printer's product and print counters, record "PrintCount", and the
// host's requests to reset them. The counters only come from the printer,
// the requests only go to it. The profile file is written after a reply that
// changed a counter and is never read.
class ComPrintCount : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComPrintCount(QObject *parent = nullptr);

    QString name() const override;
    // The four counters and the two reset times; the requests are never read.
    bool fromJson(const QJsonObject &obj) override;
    // Only the requests. toJson(false) builds a request: a marked request is
    // written and then reset to -1, so it goes out exactly once. toJson(true)
    // is the snapshot for the profile file and consumes nothing, so a reply
    // that arrives between the user's reset and the next request cannot
    // swallow the reset.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int subProduce() const { return m_subProduce.value; }
    int subPrint() const { return m_subPrint.value; }
    int produce() const { return m_produce.value; }
    int print() const { return m_print.value; }
    QString subRestTime() const { return m_subRestTime.value; }
    QString restTime() const { return m_restTime.value; }

    // Forgets both reset requests not sent yet ("subRest" and "rest" become
    // -1 and are no longer marked). Called when the link connects, so that a
    // request lost with the old link does not block the same request again.
    void clearPendingCommands();

protected:
    IntField m_subProduce {0};   // "subProduce": product count, subtotal
    IntField m_subPrint {0};     // "subPrint": print count, subtotal
    IntField m_produce {0};      // "produce": product count, total
    IntField m_print {0};        // "print": print count, total
    StringField m_subRestTime;   // "subRestTime": last subtotal reset, as the printer formats it
    StringField m_restTime;      // "restTime": last total reset
    IntField m_subRest {-1};     // "subRest": 1 subtotal reset requested, -1 none
    IntField m_rest {-1};        // "rest": 1 total reset requested, -1 none

private:
    auto fields();

    Q_DISABLE_COPY(ComPrintCount)
};

#endif // COMPRINTCOUNT_H
