/*
 * Tests the shared-memory link InputComm keeps with an on-screen keyboard process, with the test
 * playing the keyboard. KeyboardSide attaches to the block and opens the input semaphore under the
 * same fresh keys, so each test builds the link first and the keyboard side after it. A message
 * from the keyboard travels in three steps: KeyboardSide::send writes the in-box and releases the
 * input semaphore, readInbox takes the message and marks the in-box empty, and event_handle acts
 * on it. LinkLog records what the link signals, and the keyboard side reads the out-box and counts
 * releases of the app semaphore to see what the link sent.
 */
#include "app/InputComm.h"
#include "widgets/VirLineEdit.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <cstring>
#include <sys/ipc.h>
#include <sys/sem.h>

namespace {

// Fresh names for every link a test makes, so that no two tests (or two runs
// on one machine) share a block or a semaphore.
InputComm::Keys freshKeys()
{
    static int serial = 0;
    const QString stem = QStringLiteral("markhostKbdTest%1x%2x%3")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++serial)
                             .arg(QRandomGenerator::global()->generate());
    InputComm::Keys keys;
    keys.sharedMemory = stem + QStringLiteral("Mem");
    keys.appSemaphore = stem + QStringLiteral("App");
    keys.inputSemaphore = stem + QStringLiteral("Input");
    return keys;
}

// One mailbox as the test reads it back: sender id at byte 0 (8 bytes), its check at 8 (8 bytes),
// type at 16, count at 20, then UTF-16 units from byte 24; units holds count entries clamped to
// 0..MaxUnits.
struct Mailbox
{
    qint64 senderId = 0;
    qint64 senderCheck = 0;
    qint32 type = 0;
    qint32 count = 0;
    QVector<quint16> units;
};

// Copies the raw UTF-16 code units, two bytes each, so "批号 7" gives four units and a character
// outside the BMP gives two.
QVector<quint16> unitsOf(const QString &text)
{
    QVector<quint16> units(text.size());
    std::memcpy(units.data(), text.utf16(), size_t(text.size()) * 2);
    return units;
}

// The keyboard process's side of the link, played by the test: it writes the
// in-box, reads the out-box, and counts the releases of the app semaphore.
class KeyboardSide
{
public:
    // Written as the sender id of every in-box message, so the link's otherPid reports it after a
    // send.
    static constexpr qint64 Pid = 4242;

    explicit KeyboardSide(const InputComm::Keys &keys)
        : m_memory(keys.sharedMemory)
        , m_input(keys.inputSemaphore, 0, QSystemSemaphore::Open)
        , m_appKey(keys.appSemaphore)
    {
        // Attaches only; if the link has not made the block, this fails and isAttached() is false.
        m_memory.attach(QSharedMemory::ReadWrite);
    }

    bool isAttached() const { return m_memory.isAttached(); }

    // Writes one message into the in-box and releases the input semaphore,
    // as the keyboard does.
    void send(qint32 type, const QVector<quint16> &units) { send(type, units, units.size()); }

    // The same with a count of the test's choosing, which need not match.
    void send(qint32 type, const QVector<quint16> &units, qint32 count)
    {
        // The whole mailbox is zeroed first, so units past the message read as zero and a short
        // message leaves no trace of an earlier long one.
        QByteArray box(InputComm::MailboxSize, '\0');
        // The check is the id negated, the same pair the link writes into its own out-box.
        const qint64 check = -Pid;
        std::memcpy(box.data(), &Pid, 8);
        std::memcpy(box.data() + 8, &check, 8);
        std::memcpy(box.data() + 16, &type, 4);
        std::memcpy(box.data() + 20, &count, 4);
        // At most MaxUnits units are copied whatever count says; with count 600 only 512 units go
        // in, while the header still claims 600.
        std::memcpy(box.data() + 24, units.constData(), size_t(qMin(units.size(), InputComm::MaxUnits)) * 2);
        // The write is done under the block's lock, and the semaphore is released only after
        // unlocking, so the link never reads a half-written message.
        m_memory.lock();
        std::memcpy(static_cast<char *>(m_memory.data()) + InputComm::InboxOffset, box.constData(), size_t(box.size()));
        m_memory.unlock();
        m_input.release();
    }

    Mailbox inbox() { return mailbox(InputComm::InboxOffset); }
    Mailbox outbox() { return mailbox(InputComm::OutboxOffset); }

    // How many messages the program has announced and the keyboard not yet
    // taken. QSystemSemaphore has no non-blocking look, so this asks the
    // System V semaphore that Qt keeps under the name's key file.
    int appReleases() const
    {
        QString letters;
        // Rebuilds the key file name Qt uses for the semaphore: the temp dir, the prefix, only the
        // ASCII letters of the key, then the hex SHA-1 of the UTF-8 key.
        for (const QChar ch : m_appKey) {
            if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')))
                letters += ch;
        }
        const QString keyFile = QDir::tempPath() + QStringLiteral("/qipc_systemsem_") + letters
            + QString::fromLatin1(QCryptographicHash::hash(m_appKey.toUtf8(), QCryptographicHash::Sha1).toHex());
        // No key file means no semaphore of that name exists yet, reported as -1 rather than 0.
        if (!QFile::exists(keyFile))
            return -1;
        // Flags 0 only look up an existing set; ftok with 'Q' must match the project id Qt used,
        // or the lookup finds nothing and -1 comes back.
        const int id = semget(ftok(QFile::encodeName(keyFile).constData(), 'Q'), 1, 0);
        // GETVAL reads the current count without waiting or taking one, so reading it leaves the
        // link's releases in place.
        return id < 0 ? -1 : semctl(id, 0, GETVAL);
    }

private:
    // Reads one mailbox under the lock; clamping count to 0..MaxUnits keeps a bad count such as -1
    // or 600 from reading past the mailbox.
    Mailbox mailbox(int offset)
    {
        Mailbox box;
        m_memory.lock();
        const char *data = static_cast<const char *>(m_memory.constData()) + offset;
        std::memcpy(&box.senderId, data, 8);
        std::memcpy(&box.senderCheck, data + 8, 8);
        std::memcpy(&box.type, data + 16, 4);
        std::memcpy(&box.count, data + 20, 4);
        box.units.resize(qBound(0, box.count, InputComm::MaxUnits));
        std::memcpy(box.units.data(), data + 24, size_t(box.units.size()) * 2);
        m_memory.unlock();
        return box;
    }

    // The block the link made, holding the in-box and the out-box at their offsets.
    QSharedMemory m_memory;
    // The semaphore the link waits on; released once per message sent.
    QSystemSemaphore m_input;
    // Kept only to find the app semaphore's key file.
    QString m_appKey;
};

// Every signal of the link, with its arguments, in order.
class LinkLog : public QObject
{
public:
    // Entries read "active:1", "screenSize:800x480", "text:abc" and so on, in the order the
    // signals fire.
    explicit LinkLog(InputComm *link)
    {
        connect(link, &InputComm::keyboard_active_signal, this, [this](bool on) { add("active", on); });
        connect(link, &InputComm::screenSize_signal, this, [this](int w, int h) {
            m_entries << QStringLiteral("screenSize:%1x%2").arg(w).arg(h);
        });
        connect(link, &InputComm::forceCapsLockActive_signal, this, [this](bool on) { add("forceCapsLockActive", on); });
        connect(link, &InputComm::textStr_signal, this, [this](const QString &text) { m_entries << "text:" + text; });
        connect(link, &InputComm::language_signal, this, [this](const QString &l) { m_entries << "language:" + l; });
        connect(link, &InputComm::force_caps_lock_signal, this, [this](bool on) { add("capsLock", on); });
        connect(link, &InputComm::connect_signal, this, [this] { m_entries << QStringLiteral("connect"); });
    }

    QStringList entries() const { return m_entries; }

private:
    void add(const char *name, bool on) { m_entries << QLatin1String(name) + (on ? ":1" : ":0"); }

    QStringList m_entries;
};

} // namespace

// Lets QVector<quint16> serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QVector<quint16>)

class TestInputComm : public QObject
{
    Q_OBJECT

private:
    // The keyboard acknowledges a connect, which connects the link without
    // an answer.
    static void connectLink(InputComm &link, KeyboardSide &keyboard)
    {
        // Five numbers, all zero, and no language; an acknowledgement connects the link without an
        // answer, so the app semaphore count is unchanged.
        keyboard.send(InputComm::ConnectAck, {0, 0, 0, 0, 0});
        QVERIFY(link.readInbox());
        link.event_handle();
        QVERIFY(link.isConnected());
    }

private slots:
    void keyboardRectangle_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("rect");
        // The keyboard sits at the bottom across the full width: y = screen height minus keyboard
        // height, 480 - 268 = 212, 600 - 334 = 266, 768 - 435 = 333.
        QTest::newRow("800 x 480") << 800 << 480 << 268 << QRect(0, 212, 800, 268);
        // 1024 / 22 = 46 and 1366 / 22 = 62, both rounded down
        QTest::newRow("1024 x 600") << 1024 << 600 << 334 << QRect(0, 266, 1024, 334);
        QTest::newRow("1366 x 768") << 1366 << 768 << 435 << QRect(0, 333, 1366, 435);
    }

    void keyboardRectangle()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, height);
        QFETCH(QRect, rect);
        InputComm link(freshKeys());
        // Before any screen size is given the rectangle is null.
        QVERIFY(link.keyboardRect().isNull());
        QCOMPARE(link.setScreenSize(w, h), height);
        QCOMPARE(link.keyboardRect(), rect);
    }

    // A connect request is answered with an acknowledgement carrying our
    // rectangle, caps lock and language; an acknowledgement is not answered.
    // Either connects the link.
    void connectMessage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("answered");
        QTest::newRow("request") << int(InputComm::Connect) << true;
        QTest::newRow("acknowledgement") << int(InputComm::ConnectAck) << false;
    }

    void connectMessage()
    {
        QFETCH(int, type);
        QFETCH(bool, answered);
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        QVERIFY(keyboard.isAttached());
        QCOMPARE(link.setScreenSize(800, 480), 268);
        link.setCapsLock(true);
        link.setLanguage(QStringLiteral("Deutsch"));
        LinkLog log(&link);

        // The keyboard's own numbers, caps lock and language all differ from the link's, so taking
        // them over would show in the answer and in language().
        keyboard.send(type, QVector<quint16> {0, 300, 640, 180, 0} + unitsOf("English"));
        QCOMPARE(link.otherPid(), KeyboardSide::Pid);
        QVERIFY(!link.isConnected());
        QVERIFY(link.readInbox());
        // readInbox marks the in-box empty at once, before event_handle acts on the message.
        QCOMPARE(keyboard.inbox().type, qint32(InputComm::Empty));
        link.event_handle();

        QVERIFY(link.isConnected());
        QCOMPARE(log.entries(), QStringList {"connect"});
        const Mailbox out = keyboard.outbox();
        if (!answered) {
            QCOMPARE(out.type, 0);
            // Without an answer the out-box keeps the zeroed block's type 0 and the app semaphore
            // is never released.
            QCOMPARE(keyboard.appReleases(), 0);
            return;
        }
        QCOMPARE(keyboard.appReleases(), 1);
        QCOMPARE(out.senderId, QCoreApplication::applicationPid());
        QCOMPARE(out.senderCheck, -QCoreApplication::applicationPid());
        QCOMPARE(out.type, qint32(InputComm::ConnectAck));
        // Five numbers, then the seven units of "Deutsch".
        QCOMPARE(out.count, 5 + 7);
        // The numbers are x, y, width and height of the keyboard rectangle, then caps lock: 800 x
        // 480 gives 0, 212, 800, 268, and caps lock on gives 1.
        QCOMPARE(out.units, QVector<quint16>({0, 212, 800, 268, 1}) + unitsOf("Deutsch"));
        // The keyboard's own numbers and language are not taken over.
        QCOMPARE(link.language(), QStringLiteral("Deutsch"));
    }

    // Before the keyboard connects only connect messages reach it; after,
    // every sender writes the out-box and releases the app semaphore once.
    void sending_data()
    {
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<quint16>>("units");
        // Each row names the expected out-box: hiding carries no units, and caps lock carries 1
        // because the link's caps lock is set on below.
        QTest::newRow("text") << 0 << int(InputComm::Text) << unitsOf("批号 7");
        QTest::newRow("show") << 1 << int(InputComm::KeyboardShown) << unitsOf("Lot");
        QTest::newRow("hide") << 2 << int(InputComm::KeyboardHidden) << QVector<quint16>();
        QTest::newRow("language") << 3 << int(InputComm::Language) << unitsOf("Español");
        QTest::newRow("caps lock") << 4 << int(InputComm::CapsLock) << QVector<quint16> {1};
    }

    void sending()
    {
        QFETCH(int, sender);
        QFETCH(int, type);
        QFETCH(QVector<quint16>, units);
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        link.setLanguage(QStringLiteral("Español"));
        link.setCapsLock(true);
        const auto send = [&] {
            switch (sender) {
            case 0: link.send_text(QStringLiteral("批号 7")); break;
            case 1: link.send_keyboard_show(true, QStringLiteral("Lot")); break;
            case 2: link.send_keyboard_show(false, QString()); break;
            case 3: link.send_language(); break;
            case 4: link.send_orce_caps_lock(); break;
            }
        };

        // Before connecting, only connect messages are sent, so this leaves the out-box and the
        // semaphore untouched.
        send();
        QCOMPARE(keyboard.outbox().type, 0);
        QCOMPARE(keyboard.appReleases(), 0);

        link.send_connect();
        QCOMPARE(keyboard.outbox().type, qint32(InputComm::Connect));
        // No screen size has been set, so the rectangle is all zeros; caps lock 1 and the language
        // follow.
        QCOMPARE(keyboard.outbox().units, QVector<quint16>({0, 0, 0, 0, 1}) + unitsOf("Español"));
        QCOMPARE(keyboard.appReleases(), 1);

        // Taking the acknowledgement releases nothing, so the one send after it brings the count
        // from 1 to 2.
        connectLink(link, keyboard);
        send();
        const Mailbox out = keyboard.outbox();
        QCOMPARE(out.type, qint32(type));
        QCOMPARE(out.units, units);
        QCOMPARE(keyboard.appReleases(), 2);
    }

    // Texts are cut to what the mailbox holds: 512 units, and 507 after the
    // five numbers of a connect message.
    void longTexts()
    {
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        const QString longText(600, QLatin1Char('x'));
        link.setLanguage(longText);
        link.send_connect(true);
        // 5 numbers plus 507 units of the 600-unit language fill the 512 units.
        QCOMPARE(keyboard.outbox().count, 512);
        QCOMPARE(keyboard.outbox().units.mid(5), unitsOf(longText.left(507)));

        connectLink(link, keyboard);
        // 601 units, cut to the first 512, so the trailing "y" is lost.
        link.send_text(longText + QLatin1Char('y'));
        QCOMPARE(keyboard.outbox().count, 512);
        QCOMPARE(keyboard.outbox().units, unitsOf(longText.left(512)));
    }

    // What each message from the keyboard makes the link say.
    void receiving_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<quint16>>("units");
        QTest::addColumn<QStringList>("emitted");
        QTest::newRow("shown") << 2 << unitsOf("abc") << QStringList {"text:abc", "active:1"};
        QTest::newRow("hidden") << 3 << QVector<quint16>() << QStringList {"active:0"};
        QTest::newRow("text") << 4 << unitsOf("中文 12") << QStringList {"text:中文 12"};
        QTest::newRow("language") << 5 << unitsOf("Français") << QStringList {"language:Français"};
        // Any nonzero caps lock value counts as on: 2 gives "capsLock:1".
        QTest::newRow("caps lock on") << 6 << QVector<quint16> {2} << QStringList {"capsLock:1"};
        QTest::newRow("caps lock off") << 6 << QVector<quint16> {0} << QStringList {"capsLock:0"};
        QTest::newRow("echo of our text") << -4 << unitsOf("abc") << QStringList();
        QTest::newRow("unknown type") << 7 << unitsOf("abc") << QStringList();
    }

    void receiving()
    {
        QFETCH(int, type);
        QFETCH(QVector<quint16>, units);
        QFETCH(QStringList, emitted);
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        LinkLog log(&link);

        keyboard.send(type, units);
        QVERIFY(link.readInbox());
        link.event_handle();
        QCOMPARE(log.entries(), emitted);
        // No received message of these types connects the link or makes it answer.
        QVERIFY(!link.isConnected());
        QCOMPARE(keyboard.appReleases(), 0);
        if (type == InputComm::Language)
            QCOMPARE(link.language(), QStringLiteral("Français"));
        if (type == InputComm::CapsLock)
            QCOMPARE(link.capsLock(), units.first() != 0);
    }

    // Typed text goes to the current edit when there is one.
    void textReachesTheCurrentEdit()
    {
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        VirLineEdit edit(nullptr, 1);
        QSignalSpy edited(&edit, &VirLineEdit::extern_keyboard_edited);
        LinkLog log(&link);

        keyboard.send(InputComm::Text, unitsOf("first"));
        QVERIFY(link.readInbox());
        link.event_handle();
        // With no current edit the text is only signalled.
        QCOMPARE(edited.count(), 0);

        link.setCurrentEdit(&edit);
        keyboard.send(InputComm::Text, unitsOf("第二"));
        QVERIFY(link.readInbox());
        link.event_handle();
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("第二"));
        QCOMPARE(log.entries(), QStringList({"text:first", "text:第二"}));
    }

    // Once connected, choosing an edit shows the keyboard with its text, and
    // choosing none hides it; before, the edit is only remembered.
    void currentEditShowsTheKeyboard()
    {
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        VirLineEdit edit(nullptr, 1);
        edit.setText(QStringLiteral("Lot 7"));
        LinkLog log(&link);

        // Not connected yet: the edit is remembered, with no message and no signal.
        link.setCurrentEdit(&edit);
        QCOMPARE(keyboard.appReleases(), 0);
        QCOMPARE(log.entries(), QStringList());

        connectLink(link, keyboard);
        // Choosing the same edit again once connected sends the shown message with the edit's
        // text.
        link.setCurrentEdit(&edit);
        QCOMPARE(keyboard.outbox().type, qint32(InputComm::KeyboardShown));
        QCOMPARE(keyboard.outbox().units, unitsOf("Lot 7"));
        link.setCurrentEdit(nullptr);
        QCOMPARE(keyboard.outbox().type, qint32(InputComm::KeyboardHidden));
        QCOMPARE(keyboard.outbox().count, 0);
        // One release for the shown message and one for the hidden one; the connect
        // acknowledgement added none.
        QCOMPARE(keyboard.appReleases(), 2);
        QCOMPARE(log.entries(), QStringList({"connect", "active:1", "active:0"}));
    }

    // A message is read once: the in-box is marked read and reads as empty.
    void inboxReadOnce()
    {
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        keyboard.send(InputComm::Text, unitsOf("x"));
        QVERIFY(link.readInbox());
        QCOMPARE(keyboard.inbox().type, qint32(InputComm::Empty));
        // The in-box now reads as empty, so a second read finds nothing.
        QVERIFY(!link.readInbox());
    }

    // A count that does not fit the mailbox is marked read and dropped.
    void messageSize_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("handled");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("512, the whole mailbox") << 512 << true;
        QTest::newRow("513") << 513 << false;
        QTest::newRow("600") << 600 << false;
        QTest::newRow("-1") << -1 << false;
    }

    void messageSize()
    {
        QFETCH(int, count);
        QFETCH(bool, handled);
        const InputComm::Keys keys = freshKeys();
        InputComm link(keys);
        KeyboardSide keyboard(keys);
        LinkLog log(&link);

        // Count -1 sends no units and 600 sends 512; only the count in the header is out of range.
        const QVector<quint16> units(qBound(0, count, 512), quint16('k'));
        keyboard.send(InputComm::Text, units, count);
        QCOMPARE(link.readInbox(), handled);
        // A dropped message is still marked read, so it is not picked up again.
        QCOMPARE(keyboard.inbox().type, qint32(InputComm::Empty));
        link.event_handle();
        // Count 0 is handled and emits "text:" with an empty text.
        const QStringList expected = handled ? QStringList {"text:" + QString(count, QLatin1Char('k'))} : QStringList();
        QCOMPARE(log.entries(), expected);
    }

    // A second link with the same names shares the first one's block.
    void secondLinkAttaches()
    {
        const InputComm::Keys keys = freshKeys();
        InputComm first(keys);
        InputComm second(keys);
        KeyboardSide keyboard(keys);
        keyboard.send(InputComm::Text, unitsOf("shared"));
        // Both links share one in-box, so once the second takes the message the first finds it
        // empty.
        QCOMPARE(second.otherPid(), KeyboardSide::Pid);
        QVERIFY(second.readInbox());
        QVERIFY(!first.readInbox());
        second.send_connect();
        QCOMPARE(keyboard.outbox().type, qint32(InputComm::Connect));
    }

    // Without a keyboard the in-box header is not valid: no process id.
    void noKeyboardNoPid()
    {
        InputComm link(freshKeys());
        // No keyboard has written the in-box, so the zeroed header yields no process id.
        QCOMPARE(link.otherPid(), qint64(0));
        QVERIFY(!link.isConnected());
        QVERIFY(!link.capsLock());
        QVERIFY(link.language().isEmpty());
    }
};

MARKHOST_TEST_MAIN(TestInputComm)
#include "tst_inputcomm.moc"
