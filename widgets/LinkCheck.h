#ifndef LINKCHECK_H
#define LINKCHECK_H

#include <QString>

#include <functional>

class MWidget;
class QWidget;

// The refusal of a change that only the printer link can carry: a counter
// set, a reset, a cleaning, a buffer clearing, a simulated print, a request
// for live values, and every printer setting a page confirms. Such a change
// is not kept for later: the hub forgets whatever is pending when the link
// connects, and the printer then tells its own state. Given while the link
// is down it would be shown, kept in the record and written to the profile,
// yet never sent (and a later "确定" with the same value sends nothing, as
// nothing changed), so it is refused at once. What a page keeps for this
// program alone (the language, the show-buffer switch, the default code
// sets, ...) is not the printer's and is stored all the same.
class LinkCheck
{
public:
    // True while the printer link is connected. Otherwise a warning box over
    // parent, titled title, with the text "未连接设备" and an "Ok" button,
    // and false.
    static bool confirmConnected(QWidget *parent, const QString &title);
    // The box alone, for a caller that puts its fields back first.
    static void refuse(QWidget *parent, const QString &title);

    // "确定" on a page of printer settings: true while connected. Otherwise
    // reload puts the page's fields back to the values in force (the
    // records'), then the box as above, and false: the page stores none of
    // the printer's settings and stays.
    static bool confirmSettings(QWidget *page, const QString &title, const std::function<void()> &reload);
    // The same for a page whose setParam() loads every field.
    static bool confirmSettings(MWidget *page, const QString &title);
};

#endif // LINKCHECK_H
