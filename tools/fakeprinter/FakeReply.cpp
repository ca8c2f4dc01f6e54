/*
 * Builds scripted replies as lists of timed steps. The factory functions wrap framed JSON, raw
 * bytes, a close, or the pieces of a cut buffer, and then() joins replies so that their delays
 * stay relative to one another.
 */
#include "FakeReply.h"

#include <QJsonDocument>

QByteArray FakeReply::frameBytes(const QByteArray &text)
{
    Q_ASSERT(text.size() <= 0xFFFF);
    QByteArray out("\x1B\x02", 2);
    // The length goes high byte first, so a 300-byte text gets the length bytes 01 2C.
    out.append(char(quint8(text.size() >> 8)));
    out.append(char(quint8(text.size())));
    return out + text;
}

QByteArray FakeReply::frameBytes(const QJsonObject &obj)
{
    return frameBytes(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

FakeReply FakeReply::frame(const QJsonObject &obj, int delayMs)
{
    return raw(frameBytes(obj), delayMs);
}

FakeReply FakeReply::raw(const QByteArray &bytes, int delayMs)
{
    FakeReply r;
    r.steps.append(Step {delayMs, bytes, false});
    return r;
}

FakeReply FakeReply::silence()
{
    return FakeReply();
}

FakeReply FakeReply::closing(int delayMs)
{
    FakeReply r;
    r.steps.append(Step {delayMs, QByteArray(), true});
    return r;
}

FakeReply FakeReply::split(const QByteArray &bytes, const QList<int> &cuts, int gapMs)
{
    FakeReply r;
    int from = 0;
    for (int cut : cuts) {
        // Only the first piece goes out at once and each later one waits gapMs. For example, cuts
        // {2,5} on 8 bytes give the pieces [0,2), [2,5) and [5,8).
        r.steps.append(Step {r.steps.isEmpty() ? 0 : gapMs, bytes.mid(from, cut - from), false});
        from = cut;
    }
    r.steps.append(Step {r.steps.isEmpty() ? 0 : gapMs, bytes.mid(from), false});
    return r;
}

FakeReply &FakeReply::then(const FakeReply &next, int delayMs)
{
    const int at = steps.size();
    steps.append(next.steps);
    // Only the first of next's steps gets the extra delay, and nothing is added when next is
    // silence.
    if (at < steps.size())
        steps[at].delayMs += delayMs;
    return *this;
}
