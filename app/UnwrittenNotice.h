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
// every reply and every tick of the clock fail it again.
class UnwrittenNotice : public QObject
{
    Q_OBJECT
public:
    explicit UnwrittenNotice(QWidget *window);

private:
    void queue();
    void tell();

    QWidget *m_window = nullptr;
    bool m_due = false; // a box is on its way or open
};

#endif // UNWRITTENNOTICE_H
