#ifndef FILESASKDIALOG_H
#define FILESASKDIALOG_H

#include "model/FileFetcher.h"

#include <QDialog>
#include <QMap>

class FetchTransfer;
class IconPushButton;
class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

// Shows a fetch (FetchTransfer): the file being received with a bar of its
// bytes, and a list of every file it stored or refused so far, each with
// what became of it (a file refused for its size with its kind's bound),
// which scrolls inside the dialog however many files there are. Once the
// fetch has ended and every file it took is in its place
// (FetchTransfer::isSettled()) the label says how (all in, some not, or why
// it stopped) and the button, "取消" until then, becomes "完成" when every
// name was done with. Built on the stack over a transfer that outlives it,
// run with exec(); it never accepts: the button, or closing the window,
// ends the transfer where it is (FetchTransfer::close()) and exec() ends
// rejected, once the files it was putting in place or back are done with,
// so that whoever reads the outcome after exec() finds each file it names
// where it says.
//
// A row is made once for each name whose fate is told, and changed only
// when that name's fate changes: a list of thousands of names costs time in
// proportion to them.
class FilesAskDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FilesAskDialog(FetchTransfer *transfer, QWidget *parent = nullptr);

    // Closes the transfer, then the dialog.
    void reject() override;

    // What the list says became of a file: "已接收", or why it was not
    // received.
    static QString resultText(const FetchedFile &file);

private:
    void showFile(const QString &name, qint64 size);
    void showBytes(qint64 bytes);
    void showResult(int index);
    void showEnd();
    // The label once the transfer has ended.
    QString endText() const;

    FetchTransfer *m_transfer = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
    QTreeWidget *m_list = nullptr;
    IconPushButton *m_button = nullptr;
    QMap<int, QTreeWidgetItem *> m_rows; // by index among the names given
    bool m_closing = false;              // closed, waiting for the transfer to settle

    Q_DISABLE_COPY(FilesAskDialog)
};

#endif // FILESASKDIALOG_H
