#ifndef FILESSENDINGDIALOG_H
#define FILESSENDINGDIALOG_H

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class QLabel;
class QProgressBar;
class SendTransfer;

// Shows a send (SendTransfer): the file being sent and a bar of its chunks
// that the printer took, which follows them at most once per 50 ms
// (kProgressMs), however fast they go, and always comes to show the last
// count; once the file is written whole, a second line saying that the
// printer has yet to take the rest; then that every file went out, once
// the printer took them all, or why the send stopped (a file refused before
// it went out: a box naming it; a connection that cannot be made or is
// lost, or a printer that takes nothing for the send's silence time: a line
// in the label). Built on the stack over a transfer that outlives it, run
// with exec(); it never accepts, so exec() ends rejected when the user
// closes it, waiting for the printer or not.
class FilesSendingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FilesSendingDialog(SendTransfer *transfer, QWidget *parent = nullptr);

    // The shortest time between two changes of the bar.
    static constexpr int kProgressMs = 50;

private:
    void showFile(const QString &name, int chunkMaximum);
    void showWaiting();
    void showEnd();
    // Shows the file's count of chunks taken now, or when kProgressMs have
    // passed since the bar last changed.
    void progressChanged();
    void showProgress();

    SendTransfer *m_transfer = nullptr;
    QTimer m_progressTimer;   // single shot: the bar's next change
    QElapsedTimer m_shown;    // since the bar last changed; invalid before that
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;

    Q_DISABLE_COPY(FilesSendingDialog)
};

#endif // FILESSENDINGDIALOG_H
