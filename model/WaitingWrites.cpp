#include "model/WaitingWrites.h"

#include "model/EventLog.h"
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
constexpr qint64 MaxHeadBytes = 4096;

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
    restore();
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
    if (it == m_waits.end() || !unchanged(*it->second))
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
    if (it == m_waits.end())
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
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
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

void WaitingWrites::restore()
{
    const QStringList files =
        QDir(m_store).entryList({QLatin1Char('*') + StoreSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        const QString storeFile = m_store + QLatin1Char('/') + name;
        if (!restoreFrom(storeFile)) {
            appendEventLog(QStringLiteral("%1 holds no save that waits to be written: removed").arg(storeFile));
            QFile::remove(storeFile);
        }
    }
}

bool WaitingWrites::restoreFrom(const QString &storeFile)
{
    QFile file(storeFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > m_maxBytes + MaxHeadBytes)
        return false;
    const QJsonObject head = QJsonDocument::fromJson(file.readLine(MaxHeadBytes)).object();
    const QString name = head.value(QStringLiteral("file")).toString();
    const QString path = m_folder + QLatin1Char('/') + name;
    // Only the store file a wait of that name would have: nothing names a
    // file outside the folder, nor two waits one file.
    if (!isPlainName(name) || storeFileOf(path) != storeFile)
        return false;
    Wait wait;
    // As the program names it, under the working directory where it lies there.
    const QString relative = QDir::current().relativeFilePath(path);
    wait.path = relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative) ? path : relative;
    wait.bytes = file.readAll();
    if (wait.bytes.size() != qint64(head.value(QStringLiteral("bytes")).toDouble(-1)))
        return false;
    wait.file.exists = head.value(QStringLiteral("exists")).toBool();
    wait.file.size = qint64(head.value(QStringLiteral("size")).toDouble(-1));
    wait.file.modifiedNs = head.value(QStringLiteral("modifiedNs")).toString().toLongLong();
    wait.file.inode = head.value(QStringLiteral("inode")).toString().toULongLong();
    wait.file.device = head.value(QStringLiteral("device")).toString().toULongLong();
    wait.digest = QByteArray::fromHex(head.value(QStringLiteral("digest")).toString().toLatin1());
    // Stored as an empty text where there was none: null again, as
    // digestOf() gives it, which unchanged() tells apart.
    if (wait.digest.isEmpty())
        wait.digest = QByteArray();
    wait.stored = true;

    const QString key = keyOf(path);
    if (m_waits.count(key) || int(m_waits.size()) >= m_maxWaits || m_bytes + wait.bytes.size() > m_maxBytes) {
        // Left where it is for a start with room for it.
        return true;
    }
    if (digestOf(path) == QCryptographicHash::hash(wait.bytes, QCryptographicHash::Sha256)) {
        // Written already (the store file could not be removed then).
        QFile::remove(storeFile);
        return true;
    }
    m_bytes += wait.bytes.size();
    m_waits[key] = std::make_unique<Wait>(std::move(wait));
    // Written now, or failing as it did: the file then stands among those
    // not written, with today's reason; or left for a newer file.
    retry(key);
    return true;
}
