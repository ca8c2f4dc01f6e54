#ifndef MSGLABEL_H
#define MSGLABEL_H

#include <QColor>
#include <QLabel>
#include <QPointer>

class DevParam;
class QTimer;

// The status line of the main window's top bar. Shows, by precedence, the
// newest error or warning the printer has newly reported (blinking), else
// the first current error or warning (steady), else "机器状态正常" on green.
// A notice from a page (showSMS) stays for one tick of the 800 ms timer; a
// standing notice (showStandingNotice) until the next notice, a tap or a
// change of the printer's state, and at least five seconds.
// A tap opens the line into a 200-pixel list of every current error and
// warning; a second tap, or a tap anywhere else, closes it and asks the
// printer to clear its errors and warnings.
//
// The codes come from the device state of the record hub the window hands
// in; without one the line shows the machine-state text. While the window
// says the printer's state is unknown (no link, or no reply on it yet) the
// line shows "未连接设备" on grey instead of any code: the codes held are
// the last the printer told, not what it has now.
class MsgLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MsgLabel(QWidget *parent = nullptr);

    // The rich text of the open list: a red row per current error, then a
    // yellow row per current warning; a green state row when there is none.
    QString messageList() const;

    // The hub whose device state the line shows and whose errors a closing
    // tap clears; may be null.
    void setHub(DevParam *hub);

    // Whether the device state is the printer's of now; true until told
    // otherwise. A change redraws the line at once, but for a notice on show
    // when the state becomes known (the next tick redraws it then) and for a
    // standing notice (as showMsg() says).
    void setPrinterStateKnown(bool known);

    // The blink state is shared by the whole program, as there is one status
    // line; a test starts each case from the state of a fresh program run.
    static void resetBlinkState();

    // A notice that must not pass unseen (the printer refused to start):
    // shown as showSMS() shows one, it stands until the operator acts again
    // (the next notice, a tap that opens the list) or the printer's state
    // changes (showMsg(), the state becoming unknown), but at least HoldMs:
    // a change before then is shown when they are over (the "hold" timer).
    // The ticks leave it alone. Ignored while the list is open.
    void showStandingNotice(const QString &text);
    static constexpr int HoldMs = 5000;

public slots:
    // Ignored while the list is open. Replaces a standing notice.
    void showSMS(QString str);
    // Redraws the line from the device state; closes an open list without
    // a clear request. A standing notice gives way to it only once it has
    // stood HoldMs.
    void showMsg();
    void timerOutHandle();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setBackground(const QColor &colour);
    // The closed line's text, shown whole.
    void showLine(const QString &text);
    void open();
    void closeAndClear();
    // The line from the device state, whatever notice it shows.
    void redraw();
    // Whether a standing notice keeps a state change off the line now (the
    // change is then kept for the end of its HoldMs); one that has stood its
    // time gives way.
    bool holdsNotice();
    void dropStandingNotice();
    void holdOver();

    QPointer<DevParam> m_hub;
    QTimer *timer = nullptr;         // "tick"
    QTimer *m_hold = nullptr;        // "hold": single shot, HoldMs
    bool m_standing = false;         // a standing notice is on show
    bool m_changedMeanwhile = false; // the state changed while it was held
    QColor normalColor = Qt::green;
    QString stateText;
    QString unknownText;
    bool m_stateKnown = true;
    QColor warningColor = Qt::yellow;
    QColor errorColor = Qt::red;
    QColor messageColor = QColor(110, 110, 255);
    bool expanded = false;   // the list is open
    bool refreshing = false; // a blinking code or a notice is shown: each tick redraws

    // Ticks since the text last switched between the code and the hint.
    static int blinkCount;
    static bool blinkText;       // the hint is shown instead of the code's text
    static bool blinkBackground; // the next redraw shows the code's colour

    Q_DISABLE_COPY(MsgLabel)
};

#endif // MSGLABEL_H
