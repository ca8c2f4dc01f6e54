#ifndef PRINTERCOMMANDS_H
#define PRINTERCOMMANDS_H

#include <QByteArray>
#include <QObject>
#include <QString>

class DevParam;
class EditWidget;
class HomeMesgWidget;
class PageSwitcher;
class PrintParamRPWidget;
class QWidget;

// What the operator and a caller other than the screen ask of the printer:
// start or stop printing, send the open message to print, and, for the
// other caller, the print-mode reload, the lock and the status query. Each
// request travels with the link's next request (the record hub's flags).
//
// The operator's commands answer with a warning box where they refuse; the
// other caller's answer with a status byte (or a count) instead, and say
// what they did on the status line (showSMS) where the screen would.
class PrinterCommands : public QObject
{
    Q_OBJECT
public:
    struct Pages
    {
        EditWidget *editor = nullptr;
        HomeMesgWidget *home = nullptr;
        PrintParamRPWidget *printMode = nullptr;
        PageSwitcher *switcher = nullptr;
    };

    // hub: the records the commands set; pages: the pages they save, reload
    // or lock; boxParent: the parent of their warning boxes. All outlive the
    // commands.
    PrinterCommands(DevParam *hub, const Pages &pages, QWidget *boxParent, QObject *parent = nullptr);

    // Stop while printing, else start (in a group mode with at least two
    // files, after the editor loaded the group's current file); false, after
    // a warning, when nothing was requested.
    bool startOrStop();
    // Checks the link, that every barcode of the message has its symbol
    // (one the encoder refuses is 0 x 0 dots and cannot be printed), that
    // every element lies within what the printer model prints (a message
    // file may hold one wider than its largest message), that one request
    // can carry the message (a warning titled "发送打印" names its size, the
    // limit and its largest elements: tooLargeText()) and, in
    // the continuous and count modes, that the print interval holds the
    // message; then asks for the message to go to the printer with the next
    // request and saves it (a file that could not be written is said so;
    // the message goes all the same).
    void sendFromEditor();
    // Why the open message cannot go out in one request
    // (MessageSendSize::refusal()): for the checks above, and for a request
    // the hub dropped because the settings waiting with the message took it
    // past (DevParam::mesgTooLarge()).
    QString tooLargeText() const;
    // Stops printing, when it runs, for a reason (0..3) and says why in a
    // box; another reason shows no box.
    void stopFor(int reason);

    // Starting, stopping and opening a message remotely do nothing; 1.
    static uchar startPrint() { return 1; }
    static uchar stopPrint() { return 1; }
    static uchar openMessage() { return 1; }
    // 0: 1 when the printer reports an error; 1: 0xFF while locked; else 0.
    uchar printerStatus(uchar type) const;
    // The print-mode page reloads from its records; 1.
    uchar setMode();
    // "00" sent, "15" a barcode of the message is refused by the encoder,
    // an element is larger than the printer prints or the message is larger
    // than one request carries (said on the status line), "14" the message
    // does not fit the print
    // interval, "13" a group mode is printing; msgColumn: the message length
    // plus the minimum print delay, in dots.
    QByteArray sendPrint(ushort &msgColumn);
    // "00" locked, "ff" locked already. Locking shows the home page without
    // the save question.
    QByteArray lockPrinter();
    // "00" unlocked, "FE" not locked, "0F" the login failed.
    QByteArray unlockPrinter(const QString &account, const QString &password);

signals:
    void showSMS(QString text);

private:
    // Why the open message cannot be printed: the first of its barcodes
    // that the encoder refuses, where it is and the encoder's error; empty
    // when every barcode has its symbol. lineBreaks: the warning box's form
    // (several lines) or the status line's (one).
    QString refusedBarcode(bool lineBreaks) const;
    // The same for the first element wider than the printer model's
    // largest message or taller than its sheet (EditMesg::elementPastSheet():
    // from a message file, or made for another model): where it is, its
    // size and the limit; empty when every element lies within.
    QString elementPastSheet(bool lineBreaks) const;
    // Whether one request carries the open message (MessageSendSize).
    bool fitsOneSend() const;
    // Whether a continuous or counting print's interval is shorter than
    // dots (the message and the least delay must fit into one interval).
    bool intervalTooShort(qint64 dots) const;
    // The next request carries the open message, which is saved and shown
    // again; false when its file could not be written.
    bool sendOpenMessage();

    DevParam *m_hub = nullptr;
    Pages m_pages;
    QWidget *m_boxParent = nullptr;

    Q_DISABLE_COPY(PrinterCommands)
};

#endif // PRINTERCOMMANDS_H
