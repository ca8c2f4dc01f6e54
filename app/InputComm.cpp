/*
 * Links this program to the on-screen keyboard process through one shared block. The sender
 * functions, called from the GUI thread, build each message in the out-box half of m_buffer under
 * m_mutex. They copy it to the shared block and release the app semaphore only when the link is
 * connected, or always for a connect message. run() waits on the input semaphore, copies an unread
 * in-box message into the in-box half of m_buffer, and event_handle dispatches on its type. A
 * connect or acknowledgement from the keyboard sets m_connected, and from then on every sender
 * publishes.
 */
#include "InputComm.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

#include <cstring>

namespace {

// Offsets within a mailbox.
constexpr int SenderIdOffset = 0;
constexpr int SenderCheckOffset = 8;
constexpr int TypeOffset = 16;
constexpr int CountOffset = 20;
constexpr int DataOffset = 24;

// Fields are copied with memcpy rather than a pointer cast, so a field at any offset is read
// without alignment or aliasing trouble.
template <typename T>
T readField(const char *mailbox, int offset)
{
    T value;
    std::memcpy(&value, mailbox + offset, sizeof value);
    return value;
}

template <typename T>
void writeField(char *mailbox, int offset, T value)
{
    std::memcpy(mailbox + offset, &value, sizeof value);
}

// A text as 16-bit units, cut to what a mailbox holds after `reserved` units.
QVector<quint16> textUnits(const QString &text, int reserved = 0)
{
    // The connect message passes reserved 5, which leaves 507 units for the language. Longer text
    // is cut without notice.
    const int size = qMin(text.size(), InputComm::MaxUnits - reserved);
    QVector<quint16> units(size);
    std::memcpy(units.data(), text.utf16(), size_t(size) * 2);
    return units;
}

} // namespace

InputComm::InputComm(QObject *parent)
    : InputComm(Keys(), parent)
{
}

InputComm::InputComm(const Keys &keys, QObject *parent)
    : QThread(parent)
    , m_sharedMemory(keys.sharedMemory)
    , m_appSemaphore(keys.appSemaphore, 0, QSystemSemaphore::Open)
    , m_inputSemaphore(keys.inputSemaphore, 0, QSystemSemaphore::Open)
{
    const qint64 pid = QCoreApplication::applicationPid();
    char *outbox = m_buffer.data() + OutboxOffset;
    // The sender id and its negation are written once. For example, pid 1234 writes 1234 and
    // -1234. compose never touches these bytes, so every message sent carries them.
    writeField<qint64>(outbox, SenderIdOffset, pid);
    writeField<qint64>(outbox, SenderCheckOffset, -pid);
    // The keyboard may have made the block first; then share its block.
    if (!m_sharedMemory.create(BlockSize, QSharedMemory::ReadWrite))
        m_sharedMemory.attach(QSharedMemory::ReadWrite);
    otherPid();
}

InputComm *InputComm::instance()
{
    // A function-local static is built once, on the first call, and is never deleted.
    static InputComm *const link = new InputComm;
    return link;
}

void InputComm::setCurrentEdit(QLineEdit *edit)
{
    {
        // The lock covers only the store. The sends below run after it is released because compose
        // takes m_mutex itself, and QMutex is not recursive.
        QMutexLocker locker(&m_mutex);
        m_currentEdit = edit;
    }
    if (!m_connected)
        return;
    const bool active = edit != nullptr;
    send_keyboard_show(active, active ? edit->text() : QString());
    emit keyboard_active_signal(active);
}

int InputComm::setScreenSize(int w, int h)
{
    // For example, w 800 and h 480 give 200 + 36 + 32 = 268, so the band runs from y 212 to 479
    // across the full width.
    const int height = w / 4 + w / 22 + 32;
    QMutexLocker locker(&m_mutex);
    m_keyboardRect = QRect(QPoint(0, h - height), QPoint(w - 1, h - 1));
    return height;
}

QRect InputComm::keyboardRect() const
{
    QMutexLocker locker(&m_mutex);
    return m_keyboardRect;
}

void InputComm::setLanguage(const QString &language)
{
    QMutexLocker locker(&m_mutex);
    m_language = language;
}

QString InputComm::language() const
{
    QMutexLocker locker(&m_mutex);
    return m_language;
}

void InputComm::setCapsLock(bool on)
{
    QMutexLocker locker(&m_mutex);
    m_capsLock = on;
}

bool InputComm::capsLock() const
{
    QMutexLocker locker(&m_mutex);
    return m_capsLock;
}

qint64 InputComm::otherPid()
{
    qint64 id = 0;
    qint64 check = 0;
    if (m_sharedMemory.lock()) {
        if (const char *inbox = static_cast<const char *>(m_sharedMemory.constData())) {
            id = readField<qint64>(inbox + InboxOffset, SenderIdOffset);
            check = readField<qint64>(inbox + InboxOffset, SenderCheckOffset);
        }
        m_sharedMemory.unlock();
    }
    // A header is accepted only if both checks hold. For example, id 1234 with check -1234 returns
    // 1234, while an all-zero header returns 0.
    return id >= 1 && check == -id ? id : 0;
}

bool InputComm::readInbox()
{
    if (!m_sharedMemory.lock())
        return false;
    bool received = false;
    if (char *block = static_cast<char *>(m_sharedMemory.data())) {
        char *inbox = block + InboxOffset;
        if (readField<qint32>(inbox, TypeOffset) != Empty) {
            char *local = m_buffer.data() + InboxOffset;
            const qint32 count = readField<qint32>(inbox, CountOffset);
            // The count from shared memory is checked before the copy. Even at 512, the copy of 24
            // + 512 × 2 = 1048 bytes stays inside one mailbox.
            if (count >= 0 && count <= MaxUnits) {
                std::memcpy(local, inbox, size_t(DataOffset + count * 2));
                received = true;
            } else {
                // A count past the mailbox's end cannot be copied: drop it.
                writeField<qint32>(local, TypeOffset, Empty);
                writeField<qint32>(local, CountOffset, 0);
            }
            // The shared in-box is marked read whether the message was kept or dropped, so the
            // keyboard can write its next one.
            writeField<qint32>(inbox, TypeOffset, Empty);
        }
    }
    m_sharedMemory.unlock();
    return received;
}

QString InputComm::inboxText() const
{
    const char *inbox = m_buffer.data() + InboxOffset;
    // The count is clamped again, so a dropped message or a zeroed buffer yields empty text.
    const int count = qBound(0, readField<qint32>(inbox, CountOffset), MaxUnits);
    QString text(count, Qt::Uninitialized);
    std::memcpy(text.data(), inbox + DataOffset, size_t(count) * 2);
    return text;
}

void InputComm::event_handle()
{
    const char *inbox = m_buffer.data() + InboxOffset;
    const qint32 type = readField<qint32>(inbox, TypeOffset);
    switch (type) {
    case Connect:
    case ConnectAck:
        event_handle_connect(type);
        break;
    case KeyboardShown:
        emit textStr_signal(inboxText());
        emit keyboard_active_signal(true);
        break;
    case KeyboardHidden:
        emit keyboard_active_signal(false);
        break;
    case Text: {
        const QString text = inboxText();
        emit textStr_signal(text);
        QPointer<QLineEdit> edit;
        {
            QMutexLocker locker(&m_mutex);
            edit = m_currentEdit;
        }
        // The edit lives in the GUI thread: from the link's thread this call
        // is queued to it, from the GUI thread it is direct.
        if (edit)
            QMetaObject::invokeMethod(edit, "externKeyboardEdit", Q_ARG(QString, text));
        break;
    }
    case Language: {
        const QString language = inboxText();
        setLanguage(language);
        emit language_signal(language);
        break;
    }
    case CapsLock: {
        // A count of 0 reads as off, whatever the data bytes hold.
        const bool on = readField<qint32>(inbox, CountOffset) >= 1
            && readField<quint16>(inbox, DataOffset) != 0;
        setCapsLock(on);
        emit force_caps_lock_signal(on);
        break;
    }
    default:
        break;
    }
}

void InputComm::event_handle_connect(qint32 type)
{
    emit connect_signal();
    // connect_signal is emitted for both kinds. Only a Connect is answered, with a ConnectAck,
    // which is sent even before m_connected is set.
    if (type == Connect)
        send_connect(true);
    m_connected = true;
}

void InputComm::send_connect(bool ack)
{
    QVector<quint16> units;
    {
        QMutexLocker locker(&m_mutex);
        units << quint16(m_keyboardRect.x()) << quint16(m_keyboardRect.y())
              << quint16(m_keyboardRect.width()) << quint16(m_keyboardRect.height())
              << quint16(m_capsLock ? 1 : 0);
        // Five numbers come first, as ConnectNumbers says. The language follows, cut so the total
        // stays at most 512 units.
        units += textUnits(m_language, ConnectNumbers);
    }
    compose(ack ? ConnectAck : Connect, units, true);
}

void InputComm::send_connect()
{
    send_connect(false);
}

void InputComm::send_keyboard_show(bool show, const QString &text)
{
    // Before the link connects, the message only fills the local out-box and the next compose
    // overwrites it.
    compose(show ? KeyboardShown : KeyboardHidden, textUnits(text), m_connected);
}

void InputComm::send_text(const QString &text)
{
    compose(Text, textUnits(text), m_connected);
}

void InputComm::send_language()
{
    compose(Language, textUnits(language()), m_connected);
}

void InputComm::send_orce_caps_lock()
{
    compose(CapsLock, {quint16(capsLock() ? 1 : 0)}, m_connected);
}

void InputComm::compose(qint32 type, const QVector<quint16> &units, bool send)
{
    // The mutex is held through writeOutbox, so no other sender can rewrite the local out-box
    // while it is being copied. The lock order is m_mutex first, then the block's lock.
    QMutexLocker locker(&m_mutex);
    char *outbox = m_buffer.data() + OutboxOffset;
    writeField<qint32>(outbox, TypeOffset, type);
    writeField<qint32>(outbox, CountOffset, units.size());
    std::memcpy(outbox + DataOffset, units.constData(), size_t(units.size()) * 2);
    if (send) {
        writeOutbox();
        sem_release();
    }
}

void InputComm::writeOutbox()
{
    if (!m_sharedMemory.lock())
        return;
    if (char *block = static_cast<char *>(m_sharedMemory.data()))
        std::memcpy(block + OutboxOffset, m_buffer.data() + OutboxOffset, MailboxSize);
    m_sharedMemory.unlock();
}

void InputComm::sem_release()
{
    m_appSemaphore.release();
}

void InputComm::run()
{
    for (;;) {
        // Each release by the keyboard wakes one pass. A pass that finds the in-box empty or drops
        // the message does nothing.
        m_inputSemaphore.acquire();
        if (readInbox())
            event_handle();
    }
}
