#ifndef MAINWINDOWSTANDIN_H
#define MAINWINDOWSTANDIN_H

#include <QObject>

class HubLink;

// What the main window itself does around the hub's link wiring, without a
// window: where the window tells the user that a message was too large to
// send, the stand-in counts how often that happened.
class MainWindowStandIn : public QObject
{
    Q_OBJECT
public:
    explicit MainWindowStandIn(HubLink *hubLink, QObject *parent = nullptr);

    int mesgTooLargeCount() const { return m_mesgTooLarge; }

private:
    int m_mesgTooLarge = 0;

    Q_DISABLE_COPY(MainWindowStandIn)
};

#endif // MAINWINDOWSTANDIN_H
