#include "model/WaitingWrites.h"

#include "model/EventLog.h"
#include "model/RegularFile.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

#include <dirent.h>

namespace {
// Every object of the process, for what a restart would lose.
std::vector<const WaitingWrites *> &allObjects()
{
    static std::vector<const WaitingWrites *> objects;
    return objects;
}

// A store file: one line of JSON that says whose bytes follow and what
// the file held at the failure, then the bytes as they are.
const QString StoreSuffix = QStringLiteral(".wait");
// The names of the store files the event log's line names of each kind it
// tells; the rest are counted.
constexpr int LoggedNames = 5;

// A file name alone, which can name no other folder's file.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}
} // namespace

WaitingWrites::WaitingWrites()
{
    allObjects().push_back(this);
}

WaitingWrites::WaitingWrites(const QString &folder, const QString &store)
    : m_folder(QFileInfo(folder).absoluteFilePath())
    , m_store(store)
{
    allObjects().push_back(this);
}

WaitingWrites::~WaitingWrites()
{
    // What the store holds stays for the next start.
    for (const auto &wait : m_waits)
        UnwrittenFiles::forget(wait.second.get());
    auto &objects = allObjects();
    objects.erase(std::remove(objects.begin(), objects.end(), this), objects.end());
}

void WaitingWrites::setBound(int waits, qint64 bytes)
{
    m_maxWaits = waits;
    m_maxBytes = bytes;
}

QString WaitingWrites::keyOf(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool WaitingWrites::write(const QString &path, const QByteArray &bytes, QString *error, Held *held)
{
    return put(path, bytes, true, error, held);
}

bool WaitingWrites::put(const QString &path, const QByteArray &bytes, bool fresh, QString *error, Held *held)
{
    const QString key = keyOf(path);
    if (held)
        *held = Held::None;
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit()) {
        end(key);
        // A stored save of the file that a start left for later is older
        // than what went in now.
        if (fresh) {
            const QString storeFile = storeFileOf(path);
            if (!storeFile.isEmpty())
                QFile::remove(storeFile);
        }
        return true;
    }
    if (error)
        *error = file.errorString();
    const auto found = m_waits.find(key);
    if (fresh) {
        // Within the bound with what the bytes replace taken out: past it
        // they do not wait, and a wait they would replace stays.
        const bool replaces = found != m_waits.end();
        const int waits = int(m_waits.size()) - (replaces ? 1 : 0) + 1;
        const qint64 total = m_bytes - (replaces ? found->second->bytes.size() : 0) + bytes.size();
        if (waits > m_maxWaits || total > m_maxBytes)
            return false;
    }
    // One entry a file: a failure of new bytes keeps the back-off of the
    // bytes it replaces, as a record's does.
    std::unique_ptr<Wait> &wait = m_waits[key];
    if (!wait)
        wait = std::make_unique<Wait>();
    const FileIdentity now = FileIdentity::of(path);
    // A retry that failed again meets the file it failed on: read once.
    const QByteArray digest = wait->path == path && wait->file == now ? wait->digest : digestOf(path);
    m_bytes += bytes.size() - wait->bytes.size();
    const bool wasStored = wait->stored;
    *wait = {path, bytes, now, digest, wasStored};
    // A retry's bytes are in the store already (or could not be put there).
    if (fresh)
        wait->stored = store(*wait);
    UnwrittenFiles::instance().failed(wait.get(), path, file.systemError(), [this, key] { retry(key); },
                                      wait->stored);
    if (held)
        *held = wait->stored ? Held::Stored : Held::Memory;
    return false;
}

QByteArray WaitingWrites::waiting(const QString &path) const
{
    const auto it = m_waits.find(keyOf(path));
    if (it == m_waits.end() || it->second->changed || !unchanged(*it->second))
        return QByteArray();
    return it->second->bytes;
}

WaitingWrites::Held WaitingWrites::held(const QString &path) const
{
    const auto it = m_waits.find(keyOf(path));
    if (it == m_waits.end())
        return Held::None;
    return it->second->stored ? Held::Stored : Held::Memory;
}

QStringList WaitingWrites::heldInMemoryOnly()
{
    QStringList paths;
    for (const WaitingWrites *object : allObjects()) {
        for (const auto &wait : object->m_waits) {
            if (!wait.second->stored)
                paths << wait.second->path;
        }
    }
    paths.sort();
    return paths;
}

void WaitingWrites::retry(const QString &key)
{
    const auto it = m_waits.find(key);
    // A save set aside at start waits for its owner, not for room.
    if (it == m_waits.end() || it->second->changed)
        return;
    if (!unchanged(*it->second)) {
        // Someone else's file now: the bytes that waited are older than it.
        appendEventLog(QStringLiteral("%1 changed while a save waited to be written to it: the waiting save is "
                                      "dropped, the file is left as it is")
                           .arg(it->second->path));
        const QString path = it->second->path;
        end(key);
        if (m_dropped)
            m_dropped(path);
        return;
    }
    const Wait wait = *it->second;
    put(wait.path, wait.bytes, false, nullptr, nullptr);
}

bool WaitingWrites::unchanged(Wait &wait)
{
    const FileIdentity now = FileIdentity::of(wait.path);
    if (now == wait.file)
        return true;
    if (!now.exists || !wait.file.exists || now.size != wait.file.size || wait.digest.isNull()
        || digestOf(wait.path) != wait.digest)
        return false;
    // The same bytes: described anew from now on, read no more.
    wait.file = now;
    return true;
}

QByteArray WaitingWrites::digestOf(const QString &path)
{
    // The operator's folder may hold anything under the file's name: what
    // is no regular file holds no bytes of a save (and a FIFO would block).
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (RegularFile::open(file, path, RegularFile::Links::Follow) != RegularFile::Outcome::Opened
        || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

void WaitingWrites::end(const QString &key)
{
    const auto it = m_waits.find(key);
    if (it == m_waits.end())
        return;
    UnwrittenFiles::instance().written(it->second.get());
    if (it->second->stored)
        QFile::remove(storeFileOf(it->second->path));
    m_bytes -= it->second->bytes.size();
    m_waits.erase(it);
}

QString WaitingWrites::storeFileOf(const QString &path) const
{
    const QFileInfo info(path);
    if (m_folder.isEmpty() || info.absolutePath() != m_folder || !isPlainName(info.fileName()))
        return QString();
    // Named by a digest of the file's name: one store file a file, whatever
    // its name's length or characters.
    const QByteArray name =
        QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_store + QLatin1Char('/') + QString::fromLatin1(name) + StoreSuffix;
}

bool WaitingWrites::store(const Wait &wait) const
{
    const QString path = storeFileOf(wait.path);
    if (path.isEmpty())
        return false;
    const QJsonObject head {
        {QStringLiteral("file"), QFileInfo(wait.path).fileName()},
        {QStringLiteral("exists"), wait.file.exists},
        {QStringLiteral("size"), double(wait.file.size)},
        {QStringLiteral("modifiedNs"), QString::number(wait.file.modifiedNs)},
        {QStringLiteral("inode"), QString::number(wait.file.inode)},
        {QStringLiteral("device"), QString::number(wait.file.device)},
        {QStringLiteral("digest"), QString::fromLatin1(wait.digest.toHex())},
        {QStringLiteral("bytes"), double(wait.bytes.size())},
    };
    WholeFile file(path);
    if (QDir().mkpath(m_store) && file.open()
        && file.write(QJsonDocument(head).toJson(QJsonDocument::Compact) + '\n') && file.write(wait.bytes)
        && file.commit())
        return true;
    // An older save of the file must not come back at the next start.
    QFile::remove(path);
    return false;
}

void WaitingWrites::settle(const QString &path)
{
    const auto it = m_waits.find(keyOf(path));
    if (it != m_waits.end() && it->second->changed)
        end(it->first);
}

bool WaitingWrites::readHead(QIODevice &file, const QString &storeFile, Head *head) const
{
    head->line = file.readLine(MaxHeadBytes);
    const QJsonObject object = QJsonDocument::fromJson(head->line).object();
    head->name = object.value(QStringLiteral("file")).toString();
    const QString path = m_folder + QLatin1Char('/') + head->name;
    // Only the store file a wait of that name would have: nothing names a
    // file outside the folder, nor two waits one file.
    if (!head->line.endsWith('\n') || !isPlainName(head->name) || storeFileOf(path) != storeFile)
        return false;
    // The bytes fill the rest of the file, as the size says before any of
    // them is read.
    const double bytes = object.value(QStringLiteral("bytes")).toDouble(-1);
    if (bytes < 0 || qint64(bytes) != file.size() - head->line.size())
        return false;
    head->bytes = qint64(bytes);
    Wait &wait = head->wait;
    // As the program names it, under the working directory where it lies there.
    const QString relative = QDir::current().relativeFilePath(path);
    wait.path = relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative) ? path : relative;
    wait.file.exists = object.value(QStringLiteral("exists")).toBool();
    wait.file.size = qint64(object.value(QStringLiteral("size")).toDouble(-1));
    wait.file.modifiedNs = object.value(QStringLiteral("modifiedNs")).toString().toLongLong();
    wait.file.inode = object.value(QStringLiteral("inode")).toString().toULongLong();
    wait.file.device = object.value(QStringLiteral("device")).toString().toULongLong();
    wait.digest = QByteArray::fromHex(object.value(QStringLiteral("digest")).toString().toLatin1());
    // Stored as an empty text where there was none: null again, as
    // digestOf() gives it, which unchanged() tells apart.
    if (wait.digest.isEmpty())
        wait.digest = QByteArray();
    wait.stored = true;
    return true;
}

bool WaitingWrites::readSave(const QString &storeFile, const Head &head, QByteArray *bytes) const
{
    QFile file;
    if (RegularFile::open(file, storeFile, RegularFile::Links::Refuse) != RegularFile::Outcome::Opened
        || file.size() != head.line.size() + head.bytes || file.readLine(MaxHeadBytes) != head.line)
        return false;
    *bytes = file.read(head.bytes);
    return bytes->size() == head.bytes && file.atEnd();
}

QStringList WaitingWrites::storeNames(bool *more) const
{
    // Read without a look at the files they name, up to the bound; the
    // rest wait for a start when fewer are there.
    QStringList names;
    *more = false;
    if (DIR *dir = ::opendir(QFile::encodeName(m_store).constData())) {
        int looked = 0;
        while (const dirent *entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            if (looked++ == MaxStoreNames) {
                *more = true;
                break;
            }
            if (name.endsWith(StoreSuffix))
                names << name;
        }
        ::closedir(dir);
    }
    names.sort();
    return names;
}

WaitingWrites::Stored WaitingWrites::takeStored()
{
    Stored found;
    if (m_folder.isEmpty() || m_storeTaken)
        return found;
    m_storeTaken = true;
    StartLog log;
    const QStringList names = storeNames(&log.moreNames);

    // The store files that hold a save, by the file's name; each read no
    // further than its first line here.
    std::vector<std::pair<QString, Head>> saves; // store file, head
    for (const QString &name : names) {
        const QString storeFile = m_store + QLatin1Char('/') + name;
        QFile file;
        switch (RegularFile::open(file, storeFile, RegularFile::Links::Refuse)) {
        case RegularFile::Outcome::Missing:
            continue;
        case RegularFile::Outcome::NotRegular:
            log.leftAsTheyAre << name + QStringLiteral(": not a regular file");
            continue;
        case RegularFile::Outcome::Unreadable:
            log.leftAsTheyAre << name + QStringLiteral(": not readable");
            continue;
        case RegularFile::Outcome::Opened:
            break;
        }
        // Larger than any save that waits: not read to find out what it is.
        if (file.size() > m_maxBytes + MaxHeadBytes) {
            log.leftAsTheyAre << name + QStringLiteral(": %1 bytes").arg(file.size());
            continue;
        }
        Head head;
        if (!readHead(file, storeFile, &head)) {
            file.close();
            QFile::remove(storeFile);
            log.removed << name;
            continue;
        }
        if (head.bytes > m_maxBytes) {
            log.leftAsTheyAre << name + QStringLiteral(": %1 bytes").arg(file.size());
            continue;
        }
        saves.emplace_back(storeFile, std::move(head));
    }
    std::stable_sort(saves.begin(), saves.end(),
                     [](const auto &a, const auto &b) { return a.second.name < b.second.name; });

    // Read back within the bound, the first by name first: those written
    // now count as much as those that go on waiting.
    int readCount = 0;
    qint64 readBytes = 0;
    for (auto &save : saves) {
        const QString &storeFile = save.first;
        Head &head = save.second;
        const QString key = keyOf(m_folder + QLatin1Char('/') + head.name);
        if (m_waits.count(key))
            continue; // a newer save of it waits, and took the store file
        // Once one passes the bound, those after it wait too: a later start
        // takes them in the same order.
        if (!found.leftForLater.isEmpty() || readCount >= m_maxWaits || readBytes + head.bytes > m_maxBytes
            || int(m_waits.size()) >= m_maxWaits || m_bytes + head.bytes > m_maxBytes) {
            found.leftForLater << head.wait.path;
            continue;
        }
        QByteArray bytes;
        if (!readSave(storeFile, head, &bytes)) {
            log.leftAsTheyAre << QFileInfo(storeFile).fileName() + QStringLiteral(": changed while read");
            continue;
        }
        ++readCount;
        readBytes += bytes.size();
        Wait wait = std::move(head.wait);
        const FileIdentity now = FileIdentity::of(wait.path);
        if (now.exists && now.size == bytes.size()
            && digestOf(wait.path) == QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)) {
            // Written already (the store file could not be removed then).
            QFile::remove(storeFile);
            continue;
        }
        wait.bytes = std::move(bytes);
        m_bytes += wait.bytes.size();
        std::unique_ptr<Wait> &entry = m_waits[key];
        entry = std::make_unique<Wait>(std::move(wait));
        if (unchanged(*entry)) {
            // Written now, or failing as it did: the file then stands among
            // those not written, with today's reason.
            retry(key);
            continue;
        }
        // Someone else's file now: the operator chooses what becomes of
        // the save, told by the owner.
        entry->changed = true;
        found.changed.append({entry->path, entry->bytes});
    }
    for (const Stored::Changed &save : qAsConst(found.changed))
        log.changed << save.path;
    log.leftForLater = found.leftForLater;
    writeStartLog(log);
    return found;
}

void WaitingWrites::writeStartLog(const StartLog &log) const
{
    // One line for all of it: a flood of store files is one event, and
    // every line of the log is a write of the whole log.
    const auto some = [](const QStringList &list) {
        QString text = list.mid(0, LoggedNames).join(QStringLiteral(", "));
        if (list.size() > LoggedNames)
            text += QStringLiteral(" and %1 more").arg(list.size() - LoggedNames);
        return text;
    };
    QStringList parts;
    if (!log.changed.isEmpty()) {
        parts << QStringLiteral("saves whose file changed while the program was off, kept until the operator "
                                "decides (the files are left as they are): %1")
                     .arg(some(log.changed));
    }
    if (!log.leftForLater.isEmpty()) {
        parts << QStringLiteral("saves past the bound of %1 saves and %2 bytes read at a start, left for a later "
                                "start: %3")
                     .arg(m_maxWaits)
                     .arg(m_maxBytes)
                     .arg(some(log.leftForLater));
    }
    if (!log.removed.isEmpty())
        parts << QStringLiteral("files that hold no save, removed: %1").arg(some(log.removed));
    if (!log.leftAsTheyAre.isEmpty())
        parts << QStringLiteral("files left as they are: %1").arg(some(log.leftAsTheyAre));
    if (log.moreNames)
        parts << QStringLiteral("more than %1 names, the rest not looked at").arg(MaxStoreNames);
    if (!parts.isEmpty())
        appendEventLog(QStringLiteral("%1 at start: %2").arg(m_store, parts.join(QStringLiteral("; "))));
}
