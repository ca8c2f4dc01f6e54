#ifndef HELDNOTICES_H
#define HELDNOTICES_H

#include "widgets/MsgLabel.h"

#include <QSignalBlocker>
#include <QTimer>

// Keeps each notice on the status line until the next one, for a test that
// reads the line after what showed the notice: the line shows a notice
// (showSMS) for one tick of its 800 ms timer only, and a busy machine, or a
// message box's or dialog's modal loop, may let that tick pass before the
// test reads the line. While this lives the line's timer ticks unheard
// (showSMS starts it again, and it is still not heard), so nothing the line
// would redraw by itself changes either: a test of the tick or of blinking
// holds nothing.
class HeldNotices
{
public:
    explicit HeldNotices(MsgLabel *line)
        : m_tick(line->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        , m_unheard(m_tick)
    {
    }

    // False when the line has no timer to hold (a test fails on it rather
    // than pass by luck).
    bool isHolding() const { return m_tick != nullptr; }

    HeldNotices(const HeldNotices &) = delete;
    HeldNotices &operator=(const HeldNotices &) = delete;

private:
    QTimer *m_tick;
    QSignalBlocker m_unheard;
};

#endif // HELDNOTICES_H
