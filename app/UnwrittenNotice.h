#ifndef UNWRITTENNOTICE_H
#define UNWRITTENNOTICE_H

#include <QObject>

class QWidget;

// The "保存设置" box over the window that tells the files UnwrittenFiles
// has not told yet (a profile file, a working copy, a message file that
// waits for room), each by its path with its reason in words: in one box
// for each set of files that start failing, once the current slot has
// returned (a box amid a reply holds the reply back, and files that fail in
// the same reply come in one box) and no other box or dialog is open (a
// save that failed says so first, then what waits); and again for files
// that start failing while it is open. Files that failed before it was
// made (the records' defaults written while the window was built) are told
// too. A file is told once until it has been written again: on a full disk
// every reply and every tick of the clock fail it again. Files whose
// contents are kept on the disk as well (a message saved while only its
// folder fails) are told apart: a restart does not lose them.
//
// And closing the window while a message the operator saved waits in
// memory only (WaitingWrites::heldInMemoryOnly()) asks first, naming the
// files: the window stays unless the operator closes it all the same.
class UnwrittenNotice : public QObject
{
    Q_OBJECT
public:
    explicit UnwrittenNotice(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queue();
    void tell();
    // Whether the window may close: nothing saved waits in memory only, or
    // the operator answered so.
    bool closeAllowed();

    QWidget *m_window = nullptr;
    bool m_due = false; // a box is on its way or open
};

#endif // UNWRITTENNOTICE_H
