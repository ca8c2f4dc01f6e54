#ifndef LINKCHECK_H
#define LINKCHECK_H

#include <QString>

class QWidget;

// The refusal of a change that only the printer link can carry: a counter
// set, a reset, a cleaning, a buffer clearing, a simulated print. Such a
// change is not kept for later: the hub forgets whatever is pending when the
// link connects, and the printer then tells its own state. Given while the
// link is down it would be dropped without a word, so it is refused at once.
// Settings that a page stores in its record (and profile) are not refused.
class LinkCheck
{
public:
    // True while the printer link is connected. Otherwise a warning box over
    // parent, titled title, with the text "未连接设备" and an "Ok" button,
    // and false.
    static bool confirmConnected(QWidget *parent, const QString &title);
    // The box alone, for a caller that puts its fields back first.
    static void refuse(QWidget *parent, const QString &title);
};

#endif // LINKCHECK_H
