#ifndef WINDOWTOPBAR_H
#define WINDOWTOPBAR_H

#include <QAbstractSocket>
#include <QList>
#include <QObject>

class IconPushButton;
class MsgLabel;
class QDateTime;
class QLabel;
class QWidget;

// The window's top bar, left to right: the menu button, the page code, the
// printer's clock, the link picture, the status line, the print state, the
// print icon and the start button; each cell 45 pixels high on white, the
// buttons 54. The cells are children of the window itself, built in this
// order when the bar is built, so that what the window builds later (the
// pages, the lock cover) lies above them.
//
// The bar shows what it is told: the clock, the link's state, whether the
// printer prints and in which mode. It connects nothing itself. Built, it
// shows what it shows whenever the printer's state is unknown
// (showStateUnknown()).
class WindowTopBar : public QObject
{
    Q_OBJECT
public:
    explicit WindowTopBar(QWidget *window);

    IconPushButton *menuButton() const { return m_menuButton; }
    IconPushButton *startButton() const { return m_startButton; }
    QLabel *pageCodeLabel() const { return m_pageCode; }
    QLabel *clockLabel() const { return m_clock; }
    QLabel *linkLabel() const { return m_link; }
    MsgLabel *statusLine() const { return m_statusLine; }
    QLabel *printStateLabel() const { return m_printState; }
    QLabel *printIconLabel() const { return m_printIcon; }

    // The time, "yyyy-MM-dd" over "hh:mm:ss", or the day first.
    void showClock(const QDateTime &time, bool dayFirst);
    // The connected picture while connected, the disconnected one while
    // unconnected or connecting; other states change nothing.
    void showLinkState(QAbstractSocket::SocketState state);
    // The connected picture, or a blank one.
    void showLinkUp(bool connected);
    // The printer's state unknown, as before the first reply of a link: not
    // printing ("喷印未启动", no print icon), the start button "启动喷印" and
    // enabled (a tap then asks for a link), the status line "未连接设备".
    void showStateUnknown();
    // Printing in mode 0..4 (another mode leaves the state's text): the
    // mode's name, the start button turned into "停止喷印", the status
    // line's "喷印已启动".
    void showPrinting(int mode);
    // Not printing: "喷印未启动", "启动喷印", "已停止喷印".
    void showStopped();
    // While printing, the name of a new mode 0..3; 4 and others leave it.
    void showModeWhilePrinting(int mode);
    // The tick while a label is being printed, else blank.
    void showPrintTick(bool tick);
    // "设备拒绝启动喷印" on the status line, over the reason: the first of
    // the errors the printer reports, else the refusal's code. A standing
    // notice (MsgLabel::showStandingNotice()): it stays until the next
    // notice, a tap or a change of the printer's state, at least 5 s.
    void showStartRefused(int code, const QList<int> &errors);
    // Whether the bar shows the printer printing (showPrinting() since the
    // last showStopped() or showStateUnknown()).
    bool showsPrinting() const { return m_showsPrinting; }

private:
    IconPushButton *m_menuButton = nullptr;
    IconPushButton *m_startButton = nullptr;
    QLabel *m_pageCode = nullptr;
    QLabel *m_clock = nullptr;
    QLabel *m_link = nullptr;
    MsgLabel *m_statusLine = nullptr;
    QLabel *m_printState = nullptr;
    QLabel *m_printIcon = nullptr;
    bool m_showsPrinting = false;

    Q_DISABLE_COPY(WindowTopBar)
};

#endif // WINDOWTOPBAR_H
