#ifndef SIGNALLOG_H
#define SIGNALLOG_H

#include <QObject>
#include <QStringList>

// Writes down, by a name of the test's choosing, every emission of the
// signals it watches, so a test can compare the order of signals that come
// from one or several objects.
class SignalLog : public QObject
{
public:
    explicit SignalLog(QObject *parent = nullptr) : QObject(parent) {}

    template <typename Sender, typename Signal>
    void watch(const Sender *sender, Signal signal, const QString &name)
    {
        connect(sender, signal, this, [this, name] { m_entries.append(name); });
    }

    QStringList entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};

#endif // SIGNALLOG_H
