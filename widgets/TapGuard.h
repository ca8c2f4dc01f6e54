#ifndef TAPGUARD_H
#define TAPGUARD_H

#include <QObject>
#include <QPointer>

class QWidget;

// The one place where a tap on any button of the program (an image button,
// a plain push button, a dialog's button, a check box), and a press or a
// wheel turn on a spin box, first finishes the number still typed in its
// window (NumberEntry::finishBefore()), whichever page or dialog the button
// is on: refused (a box has said why), the tap presses nothing, so nothing
// is stored or sent, and its release, should it come, does nothing either.
//
// A refused tap is one tap. Its box opens during the press, so the finger's
// release goes to the box (or nowhere): the next press starts afresh,
// whatever became of that release.
//
// An application-wide event filter, installed once by the first number
// entry made (NumberEntry), so that every window that holds an entry has
// it, and nothing has to remember to ask.
class TapGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on the application, once; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TapGuard(QObject *parent);
    // The control a press on widget works: the widget itself or the nearest
    // of its ancestors in its window that is a button or a spin box; null
    // for any other widget.
    static QWidget *controlOf(QWidget *widget);

    // The control whose last press was refused: its release is dropped.
    QPointer<QWidget> m_refused;

    Q_DISABLE_COPY(TapGuard)
};

#endif // TAPGUARD_H
