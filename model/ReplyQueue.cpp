/*
 * Keeps arrived replies in order, with a running byte total that every change adjusts. push()
 * first lets the new reply void members of earlier ones, then tries to fold it into the last
 * waiting reply, and appends it only when that fails. A reply counts the frame's text size until a
 * fold or drop rewrites it; from then on it counts its compact JSON size.
 */
#include "model/ReplyQueue.h"

#include <QJsonDocument>

ReplyQueue::ReplyQueue(qint64 maxBytes, int maxText)
    : m_maxBytes(maxBytes)
    , m_maxText(maxText)
{
}

void ReplyQueue::setRules(Rules rules)
{
    m_rules = std::move(rules);
}

void ReplyQueue::push(const QJsonObject &reply, int textBytes)
{
    dropVoided(reply);
    if (foldIntoLast(reply))
        return;
    m_waiting.append({reply, textBytes});
    m_bytes += textBytes;
}

QJsonObject ReplyQueue::takeFirst()
{
    if (m_waiting.isEmpty())
        return QJsonObject();
    const Waiting first = m_waiting.takeFirst();
    m_bytes -= first.bytes;
    return first.reply;
}

void ReplyQueue::clear()
{
    m_waiting.clear();
    m_bytes = 0;
}

void ReplyQueue::dropVoided(const QJsonObject &newer)
{
    if (!m_rules.dropVoided)
        return;
    bool dropped = false;
    // Walking from the end lets removeAt(i) drop an emptied reply without moving the ones still to
    // be checked.
    for (int i = m_waiting.size() - 1; i >= 0; --i) {
        Waiting &w = m_waiting[i];
        const int members = w.reply.size();
        m_rules.dropVoided(w.reply, newer);
        // A reply that keeps its member count is taken as untouched, so its byte count is not
        // redone.
        if (w.reply.size() == members)
            continue;
        dropped = true;
        m_bytes -= w.bytes;
        if (w.reply.isEmpty()) {
            m_waiting.removeAt(i);
            continue;
        }
        w.bytes = textSize(w.reply);
        m_bytes += w.bytes;
    }
    if (!dropped)
        return;
    // Replies that waited apart because of what was dropped may go together
    // now: each with the one before it, as they would have when they came.
    for (int i = m_waiting.size() - 1; i > 0; --i) {
        // Going from the end, a fold at i leaves i-1 holding both, and the next step folds i-2
        // with that result, so a run of replies can end as one.
        QJsonObject folded = m_waiting.at(i - 1).reply;
        if (!m_rules.fold || !m_rules.fold(folded, m_waiting.at(i).reply))
            continue;
        const int size = textSize(folded);
        if (size > m_maxText)
            continue;
        m_bytes -= m_waiting.at(i - 1).bytes + m_waiting.at(i).bytes;
        m_waiting[i - 1] = {folded, size};
        m_waiting.removeAt(i);
        m_bytes += size;
    }
}

bool ReplyQueue::foldIntoLast(const QJsonObject &newer)
{
    if (m_waiting.isEmpty() || !m_rules.fold)
        return false;
    Waiting &last = m_waiting.last();
    QJsonObject folded = last.reply;
    if (!m_rules.fold(folded, newer))
        return false;
    const int size = textSize(folded);
    if (size > m_maxText)
        return false;
    // With the last reply at 300 bytes and the folded one at 340, the total grows by 40.
    m_bytes += size - last.bytes;
    last = {folded, size};
    return true;
}

int ReplyQueue::textSize(const QJsonObject &reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact).size();
}
