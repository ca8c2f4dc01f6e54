#ifndef DEVFILELIST_H
#define DEVFILELIST_H

#include "model/ComFileList.h"
#include "model/FileFetcher.h"

#include <QSet>

#include <functional>
#include <optional>

// The printer's file list as the host uses it: the lists for the file pages
// and editors, the delete request, and the automatic fetch of fonts and data
// files that the printer holds and the host lacks.
//
// Fetch: when a reply reports the font or data-file list, the names that are
// missing from "userdata/fonts" or "config/datafile" (relative to the working
// directory) are fetched after the fetch delay, those still missing then,
// through the installed FileFetcher, one fetch at a time for the whole
// process: names that come due while a fetch runs are dropped. Only names
// that the fetch can request and store where the host looks for them are
// fetched (FileKinds::fetchFolder):
// a plain file name of at most 255 bytes of UTF-8 whose one extension, in
// exact case, is a font extension for "fontList" or a data-file extension
// for "dataList". Any other name the fetch would only refuse by its name.
// Nothing is fetched while the printer link is not connected.
//
// A name that a fetch did not bring (the user cancelled it, the printer
// refused or never sent the file, the transfer could not connect) is not
// fetched automatically again on the same connection.
//
// Once an automatic fetch has run (its dialog closed, whatever it brought),
// the automatic fetch stops on that connection: the printer repeats its
// lists with every reply, and one that names a new file each time, served
// or not, would otherwise bring the modal dialog back again and again and
// pile up its files. The panels still ask through fetch(); once the operator
// asks for files on the file page (resumeAutomaticFetch()) the automatic
// fetch goes on with the next report, and a new connection
// (forgetUndelivered()) tries every name once more.
//
// What one connection's automatic fetches and the panels' fetches store
// together is bounded (automaticFetchBound(), by default
// DefaultAutoFetchFiles files and DefaultAutoFetchBytes bytes): the panels'
// fetches open by themselves too, and would otherwise store whatever the
// printer lists each time a panel opens. The dialog stops before the file
// that would go beyond the bound and says so, the event log gets a line, and
// neither fetch runs on that connection any more, the operator's asking
// included; the file page's own fetch is not bounded.
//
// Every fetch hands the fetcher each name with the size the printer lists
// for it, so that a file larger than a fetch stores of its kind is refused
// before it is asked for (FileKinds::fetchBound), and one whose transfer
// announces more than listed is refused by it; the others are still
// fetched. A name that a fetch refused for its size
// (FetchOutcome::refusedForSize) has been told once:
// neither fetch asks for it again on that connection, and a panel that
// opens while the printer still lists it opens no dialog for it.
class DevFileList : public ComFileList
{
    Q_OBJECT
public:
    static constexpr int DefaultFetchDelayMs = 500;
    // The bound of one connection's automatic fetches. A printer keeps a few
    // fonts and a handful of data files, so a few dozen files cover any real
    // collection. 64 MiB holds any single file a printer takes in one send
    // (50 MiB) whole, three or four large CJK fonts, or sixteen data files
    // of the 4 MiB the data-file reader accepts, while a printer that names
    // new files without end can fill no more than that per connection.
    static constexpr int DefaultAutoFetchFiles = 32;
    static constexpr qint64 DefaultAutoFetchBytes = qint64(64) * 1024 * 1024;

    explicit DevFileList(QObject *parent = nullptr);

    QStringList familyList() const { return m_familyList.value; }
    QList<FileEntry> fontList() const { return m_fontList.value; }
    QList<FileEntry> pictureList() const { return m_pictureList.value; }
    QList<FileEntry> msgList() const { return m_msgList.value; }
    QList<FileEntry> dataList() const { return m_dataList.value; }
    QList<FileEntry> reportList() const { return m_reportList.value; }
    // Names of the data files on the printer, in list order.
    QStringList dataFileNames() const;
    // The data files of "dataList" that the fetch would request and that are
    // not in the data-file folder (names compared exactly), in list order.
    // Creates the folder when it is missing.
    QStringList missingDataFiles() const;
    // What a panel's fetch() asks for of them now: not those refused for
    // their size on this connection.
    QStringList dataFilesToFetch() const;

    // Why a fetch on this connection refused the name for its size (and
    // told so then), for a panel to say why the file is not here: TooLarge
    // when the printer lists it larger than a fetch stores of its kind
    // (FileKinds::fetchBound), SizeMismatch when it was listed within that
    // but announced or sent larger; None when no fetch on this connection
    // refused it.
    enum class SizeRefusal { None, TooLarge, SizeMismatch };
    SizeRefusal sizeRefusal(const QString &name) const;

    // Files on the printer to delete; marked for the next request unless the
    // list equals the pending one.
    void setDeleteEvent(const QStringList &names);

    // How the record learns the printer's address (as text) and whether the
    // link is connected, asked when a fetch is due. The link belongs to the
    // main window, which installs these, e.g. CommUI::hostIp and
    // CommUI::isConnected. Until they are installed the link counts as not
    // connected and nothing is fetched.
    void setPrinterLink(std::function<QString()> hostIp, std::function<bool()> isConnected);
    // What the installed link says now; false until one is installed.
    bool isPrinterConnected() const;
    // Replaces the fetch; by default a fetch does nothing and returns at once.
    void setFileFetcher(FileFetcher fetcher);
    // Time in ms from a report of missing files to their fetch.
    void setFetchDelay(int ms);
    // What one connection's automatic fetches may store together.
    void setAutomaticFetchBound(const FetchBound &bound);
    FetchBound automaticFetchBound() const { return m_autoBound; }

    // A panel's fetch: runs the installed fetcher for the names, within what
    // the connection's automatic and panel fetches have left of the bound,
    // and returns when it has returned; the names still missing then count
    // as not brought. Neither stops nor resumes the automatic fetch. Does
    // nothing once the bound has stopped the fetches of this connection,
    // while a fetch of any file list runs, while the link is not connected
    // or has no address, or without a fetcher. Names refused for their size
    // on this connection are left out; with nothing left, nothing runs.
    void fetch(const QStringList &names);
    // At each new connection of the printer link: every missing name may be
    // fetched automatically once more, a name refused for its size is asked
    // for (and told) once more, the automatic fetch goes on and its bound
    // starts afresh.
    void forgetUndelivered();
    // The operator asked for files: the automatic fetch, stopped since its
    // last dialog closed, goes on with the next report, unless its bound
    // stopped it. Names not brought on this connection stay out of it.
    void resumeAutomaticFetch();
    // Whether the automatic fetch is stopped on this connection: after a
    // fetch, until the operator asks or the link is made again.
    bool isAutomaticFetchPaused() const { return m_autoFetchPaused; }
    // Whether its bound stopped it (and the panels' fetches) on this
    // connection.
    bool isAutomaticFetchBounded() const { return m_autoBoundReached; }
    // Whether a fetch of any file list runs now: its fetcher has not
    // returned yet.
    static bool isFetchRunning() { return s_fetchRunning; }

signals:
    // The font list or the data-file list was reported; once for each.
    void fontsChanged();
    // A fetch (automatic or fetch()) has returned: of the fonts and data
    // files it asked for, these are in their folders now, in the order
    // asked.
    void filesFetched(const QStringList &names);

public slots:
    void receiveSlot();

private:
    std::function<QString()> m_hostIp;
    std::function<bool()> m_isConnected;
    FileFetcher m_fetcher;
    int m_fetchDelayMs = DefaultFetchDelayMs;
    // Names a fetch did not bring on this connection.
    QSet<QString> m_undelivered;
    // Names a fetch refused for their size on this connection (and said so).
    QSet<QString> m_refusedForSize;
    // An automatic fetch ran on this connection and the operator has not
    // asked for files since.
    bool m_autoFetchPaused = false;
    FetchBound m_autoBound {DefaultAutoFetchFiles, DefaultAutoFetchBytes};
    // What the automatic and the panels' fetches stored on this connection.
    FetchOutcome m_autoStored;
    // The bound stopped the automatic and the panels' fetches on this
    // connection.
    bool m_autoBoundReached = false;

    // The fetcher run within the bound: what it stored, nothing when it did
    // not run or this record was destroyed while it ran.
    std::optional<FetchOutcome> runFetch(const QStringList &names, const FetchBound &bound);
    // runFetch() within what this connection has left of the bound, and
    // counted against it; nothing when it did not run.
    std::optional<FetchOutcome> runWithinBound(const QStringList &names);
    void runAutomaticFetch(const QStringList &names);
    void stopAtBound();
    // The names without those refused for their size on this connection.
    QStringList notRefusedForSize(QStringList names) const;
    // The names with the sizes the font and data-file lists give them (0
    // for a name neither lists).
    QList<FileEntry> listed(const QStringList &names) const;

    // Set while a fetch runs, for every file list in the process: the fetch
    // runs a modal event loop in which further replies arrive.
    static bool s_fetchRunning;

    Q_DISABLE_COPY(DevFileList)
};

#endif // DEVFILELIST_H
