#ifndef TAPGUARD_H
#define TAPGUARD_H

#include <QObject>
#include <QPointer>

class QWidget;

// The one place where a press or a wheel turn on any control of the program
// first finishes the number still typed in its window
// (NumberEntry::finishTyping()), whichever page or dialog the control is on:
// a button of any kind (an image button, a plain push button, a dialog's
// button, a check box), a spin box, a combo box, a list or table, a tab bar,
// a slider or scroll bar, and any widget marked as a control (the editor's
// sheet). Refused (a box has said why), the press or the turn does nothing:
// no button is pressed, no list opens, no choice turns, so nothing is
// stored or sent, and the press's release, should it come, does nothing
// either. A wheel turn over a button presses nothing and is let through.
//
// A refused tap is one tap. Its box opens during the press, so the finger's
// release goes to the box (or nowhere): the next press starts afresh,
// whatever became of that release.
//
// A dialog's way out that stores nothing (Escape, closed from its frame)
// drops what is typed in it without a box: there is nothing to correct.
//
// An application-wide event filter, installed once at start-up (the
// program's main, the tests' main), before any window is built. It keeps
// all of its state itself: the control whose press was refused, and the
// widget whose tap moved the focus out of an entry (NumberEntry tells it).
class TapGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on the application, once; later calls do nothing.
    static void install();

    // Makes widget a control of its own for the guard (a surface that
    // takes presses and turns without being one of Qt's controls).
    static void markControl(QWidget *widget);

    // An entry lost the focus to a tap on taker (the focus widget then):
    // a box shown on the way, from now until the press that follows, keeps
    // that press from counting. forgetFocusTap() drops a tap noted before.
    static void noteFocusTap(QWidget *taker);
    static void forgetFocusTap();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TapGuard(QObject *parent);
    static TapGuard *instance();
    // The control a press on widget works: the widget itself or the nearest
    // of its ancestors in its window that is a control (see above); null
    // for any other widget.
    static QWidget *controlOf(QWidget *widget);
    // Whether a wheel turn over control does something (a button: nothing).
    static bool turns(const QWidget *control);

    // Whether event takes widget's dialog away without storing anything:
    // what is typed there is dropped without a box.
    static bool leavesWithoutStoring(QWidget *widget, QEvent *event);

    // For a control about to count a press or a turn: finishes the typing
    // in its window; false when a box came on the way, also when the
    // press's own focus change finished an entry and a box came.
    bool finishBefore(QWidget *control);
    // Whether the press or turn on pressed is the one whose focus change
    // finished an entry with a box on the way; the focus change is
    // forgotten by the first press in its window, whichever it is.
    bool refusedOnTheWay(QWidget *pressed);

    // The control whose last press was refused: its release is dropped.
    QPointer<QWidget> m_refused;
    // The widget whose tap moved the focus out of an entry, and the boxes
    // shown before.
    QPointer<QWidget> m_tapped;
    int m_boxesAtTap = 0;

    Q_DISABLE_COPY(TapGuard)
};

#endif // TAPGUARD_H
