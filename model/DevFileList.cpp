#include "model/DevFileList.h"

#include "model/EventLog.h"
#include "model/FileKinds.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <algorithm>

bool DevFileList::s_fetchRunning = false;

namespace {

// Message files fetched with the lists are stored as messages, not reports.
constexpr int kNoReportMode = 0;

// The names that the fetch would store in the kind's folder and that are not
// there yet, in order. A name counts as present when the folder's listing of
// the kind's files holds it exactly. Creates the folder when it is missing.
QStringList missingFiles(const QStringList &names, FileKinds::Kind kind)
{
    const QString dir = FileKinds::folder(kind);
    QDir().mkpath(dir);
    // A set: a printer may list thousands of names, a folder hold as many.
    const QStringList listing =
        QDir(dir).entryList(FileKinds::patterns(kind), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    const QSet<QString> present(listing.cbegin(), listing.cend());
    QStringList missing;
    for (const QString &name : names) {
        // The fetch stores a name by its extension alone: a font reported in
        // the data-file list would not land where this list is looked for.
        if (FileKinds::fetchFolder(name, false) == dir && !present.contains(name))
            missing.append(name);
    }
    return missing;
}

} // namespace

DevFileList::DevFileList(QObject *parent)
    : ComFileList(parent)
{
    connect(this, &ComJsonFile::receiveSignals, this, &DevFileList::receiveSlot);
}

QStringList DevFileList::dataFileNames() const
{
    return fileNames(m_dataList.value);
}

QStringList DevFileList::missingDataFiles() const
{
    return missingFiles(dataFileNames(), FileKinds::Kind::DataFile);
}

QStringList DevFileList::dataFilesToFetch() const
{
    return notRefusedForSize(missingDataFiles());
}

DevFileList::SizeRefusal DevFileList::sizeRefusal(const QString &name) const
{
    if (!m_refusedForSize.contains(name))
        return SizeRefusal::None;
    const qint64 listedSize = listed({name}).constFirst().size;
    return listedBytesAtLeast(listedSize) > FileKinds::fetchBound(name, false) ? SizeRefusal::TooLarge
                                                                               : SizeRefusal::SizeMismatch;
}

QStringList DevFileList::notRefusedForSize(QStringList names) const
{
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const QString &name) { return m_refusedForSize.contains(name); }),
                names.end());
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

bool DevFileList::isPrinterConnected() const
{
    return m_isConnected && m_isConnected();
}

void DevFileList::setFileFetcher(FileFetcher fetcher)
{
    m_fetcher = std::move(fetcher);
}

void DevFileList::setFetchDelay(int ms)
{
    m_fetchDelayMs = ms;
}

void DevFileList::setAutomaticFetchBound(const FetchBound &bound)
{
    m_autoBound = bound;
}

void DevFileList::receiveSlot()
{
    QStringList fonts;
    QStringList dataFiles;
    if (m_fontList.takeUpdated()) {
        emit fontsChanged();
        fonts = missingFiles(fileNames(m_fontList.value), FileKinds::Kind::Font);
    }
    if (m_dataList.takeUpdated()) {
        emit fontsChanged();
        dataFiles = missingFiles(fileNames(m_dataList.value), FileKinds::Kind::DataFile);
    }
    if (fonts.isEmpty() && dataFiles.isEmpty())
        return;
    // Bound to this record: a record destroyed first fetches nothing. Precise,
    // so that reports fetch in the order they arrived. Asked again when due:
    // the printer repeats its lists with every reply, and a fetch that ran in
    // the meantime may have brought what this report missed.
    QTimer::singleShot(m_fetchDelayMs, Qt::PreciseTimer, this, [this, fonts, dataFiles] {
        if (m_autoFetchPaused || m_autoBoundReached)
            return;
        QStringList still =
            missingFiles(fonts, FileKinds::Kind::Font) + missingFiles(dataFiles, FileKinds::Kind::DataFile);
        // Not what a fetch on this connection did not bring, also a fetch
        // that ended after this report.
        still.erase(std::remove_if(still.begin(), still.end(),
                                   [this](const QString &name) { return m_undelivered.contains(name); }),
                    still.end());
        if (!still.isEmpty())
            runAutomaticFetch(still);
    });
}

void DevFileList::runAutomaticFetch(const QStringList &names)
{
    if (runWithinBound(names))
        m_autoFetchPaused = true;
}

std::optional<FetchOutcome> DevFileList::runWithinBound(const QStringList &names)
{
    const FetchBound left {m_autoBound.files - m_autoStored.files, m_autoBound.bytes - m_autoStored.bytes};
    if (left.files <= 0 || left.bytes <= 0) {
        // Spent on earlier fetches of this connection: a dialog would only
        // open to say so.
        if (isPrinterConnected())
            stopAtBound();
        return std::nullopt;
    }
    // Nothing when it did not run, also when this record was destroyed
    // during the fetch.
    const std::optional<FetchOutcome> outcome = runFetch(names, left);
    if (!outcome)
        return std::nullopt;
    m_autoStored.files += outcome->files;
    m_autoStored.bytes += outcome->bytes;
    if (outcome->boundReached)
        stopAtBound();
    return outcome;
}

void DevFileList::stopAtBound()
{
    m_autoBoundReached = true;
    const double mib = 1024.0 * 1024.0;
    appendEventLog(QStringLiteral("Automatic file fetch stopped at its bound of %1 files, %2 MiB per connection "
                                  "(stored: %3 files, %4 MiB); the rest is not fetched until the link is made again")
                       .arg(m_autoBound.files)
                       .arg(QString::number(double(m_autoBound.bytes) / mib, 'f', 1))
                       .arg(m_autoStored.files)
                       .arg(QString::number(double(m_autoStored.bytes) / mib, 'f', 1)));
}

void DevFileList::fetch(const QStringList &names)
{
    if (m_autoBoundReached)
        return;
    // Told once per connection: a panel opened again while the printer still
    // lists such a file would otherwise repeat the dialog every time.
    const QStringList asked = notRefusedForSize(names);
    if (!asked.isEmpty())
        runWithinBound(asked);
}

QList<FileEntry> DevFileList::listed(const QStringList &names) const
{
    // The first entry of a name counts, the data files' before the fonts'.
    QHash<QString, qint64> sizes;
    for (const QList<FileEntry> *list : {&m_fontList.value, &m_dataList.value}) {
        for (auto it = list->crbegin(); it != list->crend(); ++it)
            sizes.insert(it->name, it->size);
    }
    QList<FileEntry> entries;
    entries.reserve(names.size());
    for (const QString &name : names)
        entries.append(FileEntry {name, sizes.value(name, 0)});
    return entries;
}

std::optional<FetchOutcome> DevFileList::runFetch(const QStringList &names, const FetchBound &bound)
{
    if (s_fetchRunning)
        return std::nullopt;
    if (!isPrinterConnected() || !m_hostIp)
        return std::nullopt;
    const QString printerIp = m_hostIp();
    if (printerIp.isEmpty())
        return std::nullopt;
    // A copy: the fetcher may be replaced, or this record destroyed, while
    // the fetch's event loop runs.
    const FileFetcher fetcher = m_fetcher;
    if (!fetcher)
        return std::nullopt;
    s_fetchRunning = true;
    const QPointer<DevFileList> self(this);
    const FetchOutcome outcome = fetcher(printerIp, listed(names), kNoReportMode, bound);
    s_fetchRunning = false;
    if (!self)
        return std::nullopt;
    const QStringList missing =
        missingFiles(names, FileKinds::Kind::Font) + missingFiles(names, FileKinds::Kind::DataFile);
    const QSet<QString> notBrought(missing.cbegin(), missing.cend());
    m_undelivered.unite(notBrought);
    for (const QString &name : outcome.refusedForSize)
        m_refusedForSize.insert(name);
    QStringList brought;
    const QString fontDir = FileKinds::folder(FileKinds::Kind::Font);
    const QString dataDir = FileKinds::folder(FileKinds::Kind::DataFile);
    for (const QString &name : names) {
        const QString folder = FileKinds::fetchFolder(name, false);
        if ((folder == fontDir || folder == dataDir) && !notBrought.contains(name))
            brought.append(name);
    }
    if (!brought.isEmpty())
        emit filesFetched(brought);
    return outcome;
}

void DevFileList::forgetUndelivered()
{
    m_undelivered.clear();
    m_refusedForSize.clear();
    m_autoFetchPaused = false;
    m_autoStored = FetchOutcome();
    m_autoBoundReached = false;
}

void DevFileList::resumeAutomaticFetch()
{
    m_autoFetchPaused = false;
}
