#ifndef REPLYQUEUE_H
#define REPLYQUEUE_H

#include <QJsonObject>
#include <QList>

#include <functional>

// The printer's replies that have arrived and wait to be applied, oldest
// first, within a bound. Each reply that comes is first set against those
// waiting: what it makes void in an earlier one is dropped from that one
// (an earlier one left empty goes), and it is folded into the last one
// waiting where the rules allow, else it waits after it. Without rules
// every reply waits as it came.
//
// What waits is counted as the compact JSON text it would take, and a reply
// folded into another is never made larger than one frame can carry: the
// queue holds at most maxBytes of replies plus the one that passed the
// bound, and isFull() tells the link to take no more until the window has
// applied enough.
class ReplyQueue
{
public:
    struct Rules
    {
        // Folds newer into older, the reply waiting just before it; false
        // leaves older as it was.
        std::function<bool(QJsonObject &older, const QJsonObject &newer)> fold;
        // Drops from older, waiting anywhere before newer, what newer makes void.
        std::function<void(QJsonObject &older, const QJsonObject &newer)> dropVoided;
    };

    // maxBytes: what may wait, in bytes of compact JSON text; maxText: the
    // most one reply may carry (a frame's text).
    ReplyQueue(qint64 maxBytes, int maxText);

    void setRules(Rules rules);

    // reply arrived as a frame of textBytes bytes of text.
    void push(const QJsonObject &reply, int textBytes);
    QJsonObject takeFirst();
    void clear();

    bool isEmpty() const { return m_waiting.isEmpty(); }
    int count() const { return m_waiting.size(); }
    // Compact JSON text of what waits.
    qint64 bytes() const { return m_bytes; }
    bool isFull() const { return m_bytes >= m_maxBytes; }

private:
    struct Waiting
    {
        QJsonObject reply;
        int bytes = 0;
    };

    // Where an earlier reply changed, its size again, and one left empty goes.
    void dropVoided(const QJsonObject &newer);
    bool foldIntoLast(const QJsonObject &newer);
    static int textSize(const QJsonObject &reply);

    QList<Waiting> m_waiting;
    qint64 m_bytes = 0;
    qint64 m_maxBytes;
    int m_maxText;
    Rules m_rules;
};

#endif // REPLYQUEUE_H
