#ifndef HELDNOTICES_H
#define HELDNOTICES_H

#include "widgets/MsgLabel.h"

#include <QSignalBlocker>
#include <QTimer>

#include <memory>
#include <vector>

// Keeps each notice on the status line until the next one, for a test that
// reads the line after what showed the notice: the line shows a notice
// (showSMS) for one tick of its 800 ms timer only, and a busy machine, or a
// message box's or dialog's modal loop, may let that tick pass before the
// test reads the line. While this lives the line's timers (the tick and the
// standing notice's hold) go unheard (showSMS starts the tick again, and it
// is still not heard), so nothing the line would redraw by itself changes
// either: a test of the tick, of blinking or of a standing notice's end
// holds nothing.
class HeldNotices
{
public:
    explicit HeldNotices(MsgLabel *line)
        : m_hasTick(line->findChild<QTimer *>(QStringLiteral("tick"), Qt::FindDirectChildrenOnly) != nullptr)
    {
        for (QTimer *timer : line->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            m_unheard.push_back(std::make_unique<QSignalBlocker>(timer));
    }

    // False when the line has no tick to hold (a test fails on it rather
    // than pass by luck).
    bool isHolding() const { return m_hasTick; }

    HeldNotices(const HeldNotices &) = delete;
    HeldNotices &operator=(const HeldNotices &) = delete;

private:
    bool m_hasTick;
    std::vector<std::unique_ptr<QSignalBlocker>> m_unheard;
};

#endif // HELDNOTICES_H
