#ifndef MODALDIALOGWATCHER_H
#define MODALDIALOGWATCHER_H

#include <QList>
#include <QObject>
#include <QQueue>

#include <functional>

class QDialog;

// Drives the program's modal dialogs (not its message boxes: see
// MessageBoxAnswerer) from inside their own modal loop. While it lives, each
// dialog that shows takes the next queued step, which runs once the dialog's
// loop has started: it may wait there for the dialog's state (QTRY_*), look at
// it, and must close it, for instance with pressButton(). A dialog that finds
// no step, or a step that leaves its dialog open, fails the test and the
// dialog is rejected, so no test hangs; steps left over fail it too.
//
//     ModalDialogWatcher watcher;
//     watcher.onNext([](QDialog *d) { QTRY_COMPARE(labelText(d), ...); pressButton(d); });
//     dialog.exec();
class ModalDialogWatcher : public QObject
{
    Q_OBJECT
public:
    using Step = std::function<void(QDialog *dialog)>;

    ModalDialogWatcher();
    ~ModalDialogWatcher() override;

    void onNext(Step step);
    // Dialogs shown since the watcher was made, as class names.
    QStringList shown() const;
    // Steps not used yet.
    int pending() const;

    // Clicks the dialog's image button (the first one).
    static void pressButton(QDialog *dialog);
    // Whether one of the dialog's labels, or a row of one of its lists (its
    // columns joined by a space), shows text starting with start.
    static bool showsText(const QDialog *dialog, const QString &start);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQueue<Step> m_steps;
    QStringList m_shown;
};

#endif // MODALDIALOGWATCHER_H
