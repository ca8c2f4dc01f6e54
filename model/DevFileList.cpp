#include "model/DevFileList.h"

#include "model/SafeFileName.h"
#include "model/WorkPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QSet>
#include <QTimer>

bool DevFileList::s_fetchRunning = false;

namespace {

// The files that count as present where the host keeps the fonts and the
// data files it fetches (WorkPaths).
const QStringList kFontPatterns {"*.ttf", "*.ttc", "*.otf", "*.pfb", "*.pfm", "*.pfa", "*.bdf"};
const QStringList kDataPatterns {"*.txt", "*.csv", "*.xlsx"};

// Message files fetched with the lists are stored as messages, not reports.
constexpr int kNoReportMode = 0;

// Replaces the list with the member key when obj holds it; a present key
// counts as a change whatever it holds. An element that is not an object, or
// lacks a member, gives an empty name or a size of 0.
bool readFileList(const QJsonObject &obj, const QString &key, JsonField<QList<FileEntry>> &list)
{
    if (!obj.contains(key))
        return false;
    list.value.clear();
    const QJsonArray array = obj.value(key).toArray();
    for (const QJsonValue &element : array) {
        const QJsonObject entry = element.toObject();
        list.value.append(FileEntry {entry.value(QLatin1String("name")).toString(),
                                     entry.value(QLatin1String("size")).toInt()});
    }
    list.updated = true;
    return true;
}

// The same suffixes the directory listing matches, without regard to case.
bool hasPatternSuffix(const QString &name, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (name.endsWith(pattern.mid(1), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Names of the entries that could be fetched into dir and are not there yet,
// in list order. Creates dir when it is missing.
QStringList missingFiles(const QList<FileEntry> &entries, const QString &dir, const QStringList &patterns)
{
    QDir().mkpath(dir);
    const QStringList present =
        QDir(dir).entryList(patterns, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList missing;
    for (const FileEntry &entry : entries) {
        if (isPlainFileName(entry.name) && hasPatternSuffix(entry.name, patterns) && !present.contains(entry.name))
            missing.append(entry.name);
    }
    return missing;
}

} // namespace

DevFileList::DevFileList(QObject *parent)
    : ComFileList(parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevFileList::receiveSlot);
}

bool DevFileList::fromJson(const QJsonObject &obj)
{
    if (obj.isEmpty())
        return false;
    bool result = false;
    result = readFileList(obj, QStringLiteral("fontList"), m_fontList) || result;
    result = readFileList(obj, QStringLiteral("pictureList"), m_pictureList) || result;
    result = readFileList(obj, QStringLiteral("msgList"), m_msgList) || result;
    result = readFileList(obj, QStringLiteral("dataList"), m_dataList) || result;
    result = readFileList(obj, QStringLiteral("reportList"), m_reportList) || result;

    QStringList families;
    const QJsonArray array = obj.value(QLatin1String("familyList")).toArray();
    for (const QJsonValue &element : array)
        families.append(element.toString());
    const QStringList &stored = m_familyList.value;
    if (QSet<QString>(families.begin(), families.end()) != QSet<QString>(stored.begin(), stored.end())) {
        m_familyList.value = families;
        m_familyList.updated = true;
        result = true;
    }
    return result;
}

QJsonObject DevFileList::toJson(bool all)
{
    QJsonObject obj;
    if ((all || m_deleteEvent.changed) && !m_deleteEvent.value.isEmpty())
        obj.insert(QStringLiteral("deleteEvent"), QJsonArray::fromStringList(m_deleteEvent.value));
    // A request consumes the delete request. One that lost its mark without
    // going out (the link connected anew) is dropped like any unsent edit.
    if (!all)
        m_deleteEvent.value.clear();
    return obj;
}

QStringList DevFileList::dataFileNames() const
{
    QStringList names;
    for (const FileEntry &entry : m_dataList.value)
        names.append(entry.name);
    return names;
}

void DevFileList::setDeleteEvent(const QStringList &names)
{
    m_deleteEvent.set(names);
}

void DevFileList::setPrinterLink(std::function<QString()> hostIp, std::function<bool()> isConnected)
{
    m_hostIp = std::move(hostIp);
    m_isConnected = std::move(isConnected);
}

void DevFileList::setFileFetcher(FileFetcher fetcher)
{
    m_fetcher = std::move(fetcher);
}

void DevFileList::setFetchDelay(int ms)
{
    m_fetchDelayMs = ms;
}

void DevFileList::receiveSlot()
{
    QStringList missing;
    if (m_fontList.takeUpdated()) {
        emit fontsChanged();
        missing += missingFiles(m_fontList.value, WorkPaths::current().fontDir, kFontPatterns);
    }
    if (m_dataList.takeUpdated()) {
        emit fontsChanged();
        missing += missingFiles(m_dataList.value, WorkPaths::current().dataFileDir, kDataPatterns);
    }
    if (missing.isEmpty())
        return;
    // Bound to this record: a record destroyed first fetches nothing. Precise,
    // so that reports fetch in the order they arrived.
    QTimer::singleShot(m_fetchDelayMs, Qt::PreciseTimer, this, [this, missing] { fetch(missing); });
}

void DevFileList::fetch(const QStringList &names)
{
    if (s_fetchRunning)
        return;
    if (!m_isConnected || !m_isConnected() || !m_hostIp)
        return;
    const QString printerIp = m_hostIp();
    if (printerIp.isEmpty())
        return;
    // A copy: the fetcher may be replaced, or this record destroyed, while
    // the fetch's event loop runs.
    const FileFetcher fetcher = m_fetcher;
    if (!fetcher)
        return;
    s_fetchRunning = true;
    fetcher(printerIp, names, kNoReportMode);
    s_fetchRunning = false;
}
