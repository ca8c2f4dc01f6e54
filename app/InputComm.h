#ifndef INPUTCOMM_H
#define INPUTCOMM_H

#include <QLineEdit>
#include <QMutex>
#include <QPointer>
#include <QRect>
#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>
#include <QThread>
#include <QVector>

#include <array>
#include <atomic>

// The link to a separate on-screen keyboard process on the same machine.
// Both sides share one block of memory holding two mailboxes and count their
// messages with two named system semaphores:
//
//   block (2096 bytes):  0 in-box  (the keyboard writes, we read)
//                     1048 out-box (we write, the keyboard reads)
//   mailbox (1048 bytes, machine byte order):
//      0  qint64  sender id     process id of the writer
//      8  qint64  sender check  minus the process id
//     16  qint32  type          see MessageType; 255 in the in-box: empty/read
//     20  qint32  count         16-bit units that follow, at most 512
//     24  quint16[count]        UTF-16 text, or small numbers one unit each
//
// The app semaphore is released once for every message written to the
// out-box; the keyboard releases the input semaphore once for every message
// it writes to the in-box, and run() waits on it. Every copy into or out of
// the block holds the block's lock for the copy only.
//
// Until the keyboard's first connect message the link is not connected and
// only connect messages are sent: the others stay in the local out-box and
// the next message overwrites them. Nothing in the program creates the link
// or starts its thread (whose loop has no exit).
class InputComm : public QThread
{
    Q_OBJECT
public:
    enum MessageType : qint32 {
        Connect = 1,          // x, y, width, height, caps lock, language
        ConnectAck = -1,      // same data as Connect
        KeyboardShown = 2,    // the text being edited
        KeyboardHidden = 3,   // no data
        Text = 4,             // text typed (in) or the edit's text (out)
        Language = 5,         // the language string
        CapsLock = 6,         // one unit, non-zero when on
        Empty = 255,          // in-box only: nothing unread
    };

    static constexpr int BlockSize = 2096;
    static constexpr int MailboxSize = 1048;
    static constexpr int InboxOffset = 0;
    static constexpr int OutboxOffset = MailboxSize;
    static constexpr int HeaderSize = 24;
    static constexpr int MaxUnits = (MailboxSize - HeaderSize) / 2; // 512
    // A connect message carries five numbers before its language.
    static constexpr int ConnectNumbers = 5;

    // The names both processes open. The defaults are the keyboard's.
    struct Keys
    {
        QString sharedMemory = QStringLiteral("SHARE_KEY");
        QString appSemaphore = QStringLiteral("SEM_KEY_APP");
        QString inputSemaphore = QStringLiteral("SEM_KEY_INPUT");
    };

    explicit InputComm(QObject *parent = nullptr);
    explicit InputComm(const Keys &keys, QObject *parent = nullptr);

    // The one link of the program, created on first use without a parent.
    static InputComm *instance();

    // The edit whose text the keyboard shows and fills (a VirLineEdit, not
    // owned; null for none). When connected, tells the keyboard to show with
    // the edit's text or to hide, and emits keyboard_active_signal.
    // Text typed on the keyboard reaches the edit through its slot
    // externKeyboardEdit(QString), looked up by name.
    void setCurrentEdit(QLineEdit *edit);
    // The keyboard's area: the bottom band of a w x h screen, of height
    // w / 4 + w / 22 + 32 (integer divisions); returns that height.
    int setScreenSize(int w, int h);

    QRect keyboardRect() const;
    void setLanguage(const QString &language);
    QString language() const;
    void setCapsLock(bool on);
    bool capsLock() const;
    bool isConnected() const { return m_connected; }

    // The keyboard's process id from the in-box header; 0 when the header
    // is not valid (id below 1 or check not its negation).
    qint64 otherPid();

    // Copies an unread in-box message to the local buffer and marks the
    // shared in-box read; false when there was none. A message whose count
    // does not fit the mailbox is marked read and dropped.
    bool readInbox();
    // Acts on the message last read; the sender's id is not checked.
    void event_handle();

    void send_keyboard_show(bool show, const QString &text);
    void send_text(const QString &text);
    void send_language();
    void send_orce_caps_lock();

signals:
    void keyboard_active_signal(bool active);
    void screenSize_signal(int w, int h);
    void forceCapsLockActive_signal(bool active);
    void textStr_signal(QString text);
    void language_signal(QString language);
    void force_caps_lock_signal(bool on);
    void connect_signal();

public slots:
    void send_connect(bool ack);
    void send_connect();

protected:
    void run() override;

private:
    // Fills the local out-box and, when send is true, copies it to the block
    // and releases the app semaphore.
    void compose(qint32 type, const QVector<quint16> &units, bool send);
    void writeOutbox();
    void sem_release();
    void event_handle_connect(qint32 type);
    QString inboxText() const;

    QSharedMemory m_sharedMemory;
    QSystemSemaphore m_appSemaphore;
    QSystemSemaphore m_inputSemaphore;
    // Private copy of the block: the last message read at InboxOffset
    // (written by whoever reads the in-box), the next message out at
    // OutboxOffset (written by the senders, under m_mutex).
    std::array<char, BlockSize> m_buffer {};
    // The senders run in the GUI thread, the handlers in the link's thread:
    // this guards the out-box half and the fields below.
    mutable QMutex m_mutex;
    QPointer<QLineEdit> m_currentEdit;
    QRect m_keyboardRect;
    QString m_language;
    bool m_capsLock = false;
    std::atomic<bool> m_connected {false};

    Q_DISABLE_COPY(InputComm)
};

#endif // INPUTCOMM_H
