#ifndef FAKEREPLY_H
#define FAKEREPLY_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>

// What the fake printer does in answer to one frame (or, pushed by a test, on
// its own): a sequence of writes, each after a delay, optionally followed by
// closing the connection. An empty sequence is silence.
struct FakeReply
{
    struct Step
    {
        int delayMs = 0;     // wait before this step, counted from the previous one
        QByteArray bytes;    // written in one write and flushed
        bool close = false;  // drop the connection instead of writing
    };
    QList<Step> steps;

    // A whole link frame: 1B 02, 16-bit big-endian length, the text. The
    // text is taken as it is (may be empty, invalid JSON, or over-long only
    // up to 65535 bytes).
    static QByteArray frameBytes(const QByteArray &text);
    static QByteArray frameBytes(const QJsonObject &obj);

    static FakeReply frame(const QJsonObject &obj, int delayMs = 0);
    static FakeReply raw(const QByteArray &bytes, int delayMs = 0);
    static FakeReply silence();
    static FakeReply closing(int delayMs = 0);
    // bytes cut at the given offsets (ascending), gapMs between the pieces.
    static FakeReply split(const QByteArray &bytes, const QList<int> &cuts, int gapMs);

    // Appends the steps of next, the first one after delayMs more.
    FakeReply &then(const FakeReply &next, int delayMs = 0);
};

Q_DECLARE_METATYPE(FakeReply)

#endif // FAKEREPLY_H
