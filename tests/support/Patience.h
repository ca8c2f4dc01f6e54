#ifndef PATIENCE_H
#define PATIENCE_H

#include <QTest>

// How long a test waits for an asynchronous result (a reply, a signal, a
// timer, a dialog, a file written after an echo) before it gives up: a hang
// guard, never a measure of speed. A busy machine (two test commands at
// once, the sanitizers) may hold any of them back by seconds; a wait returns
// as soon as its result is there, so only a failing test pays for the length.
// A wait that must NOT see something (a negative check) stays short instead:
// it always takes its whole length, and a busy machine can only make it pass.
constexpr int kPatienceMs = 60 * 1000;

// Qt Test's own waits default to 5 s, and a failing one then looks again
// for twice as long, only to say how long would have done. Here QTRY_VERIFY,
// QTRY_VERIFY2 and QTRY_COMPARE wait as long as the rest and give up then,
// so a failing wait costs a minute, not three, and its message is out long
// before CTest's limit on the program. (QSignalSpy::wait(),
// QTest::qWaitFor() and QTest::qWaitForWindowExposed() take kPatienceMs as
// their argument.)
#define MARKHOST_TRY_LOOP(expr) \
    { \
        QTRY_LOOP_IMPL((expr), kPatienceMs, 50) \
    }
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) \
    do { \
        MARKHOST_TRY_LOOP(expr) \
        QVERIFY(expr); \
    } while (false)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) \
    do { \
        MARKHOST_TRY_LOOP(expr) \
        QVERIFY2(expr, messageExpression); \
    } while (false)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) \
    do { \
        MARKHOST_TRY_LOOP((expr) == (expected)) \
        QCOMPARE((expr), expected); \
    } while (false)

#endif // PATIENCE_H
