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

// Qt Test's own waits default to 5 s: QTRY_VERIFY, QTRY_VERIFY2 and
// QTRY_COMPARE wait as long as the rest here. (QSignalSpy::wait(),
// QTest::qWaitFor() and QTest::qWaitForWindowExposed() take kPatienceMs as
// their argument.)
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), kPatienceMs)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), kPatienceMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, kPatienceMs)

#endif // PATIENCE_H
