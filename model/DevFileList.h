#ifndef DEVFILELIST_H
#define DEVFILELIST_H

#include "model/ComFileList.h"
#include "model/FileFetcher.h"

#include <functional>

// The printer's file list as the host uses it: the lists for the file pages
// and editors, the delete request, and the automatic fetch of fonts and data
// files that the printer holds and the host lacks.
//
// Fetch: when a reply reports the font or data-file list, the names that are
// missing from "userdata/fonts" or "config/datafile" (relative to the working
// directory) are fetched after the fetch delay through the installed
// FileFetcher, one fetch at a time for the whole process: names that come due
// while a fetch runs are dropped. Only names that can be stored safely and
// where the host looks for them are fetched: a plain file name (no directory
// part), with a font extension in "fontList" or a data-file extension in
// "dataList", the extension compared without regard to case as the directory
// listing does. Nothing is fetched while the printer link is not connected.
class DevFileList : public ComFileList
{
    Q_OBJECT
public:
    static constexpr int DefaultFetchDelayMs = 500;

    explicit DevFileList(QObject *parent = nullptr);

    QStringList familyList() const { return m_familyList.value; }
    QList<FileEntry> fontList() const { return m_fontList.value; }
    QList<FileEntry> pictureList() const { return m_pictureList.value; }
    QList<FileEntry> msgList() const { return m_msgList.value; }
    QList<FileEntry> dataList() const { return m_dataList.value; }
    QList<FileEntry> reportList() const { return m_reportList.value; }
    // Names of the data files on the printer, in list order.
    QStringList dataFileNames() const;

    // Files on the printer to delete; marked for the next request unless the
    // list equals the pending one.
    void setDeleteEvent(const QStringList &names);

    // How the record learns the printer's address (as text) and whether the
    // link is connected, asked when a fetch is due. The link belongs to the
    // main window, which installs these, e.g. CommUI::hostIp and
    // CommUI::isConnected. Until they are installed the link counts as not
    // connected and nothing is fetched.
    void setPrinterLink(std::function<QString()> hostIp, std::function<bool()> isConnected);
    // Replaces the fetch; by default a fetch does nothing and returns at once.
    void setFileFetcher(FileFetcher fetcher);
    // Time in ms from a report of missing files to their fetch.
    void setFetchDelay(int ms);

signals:
    // The font list or the data-file list was reported; once for each.
    void fontsChanged();

public slots:
    void receiveSlot();

private:
    void fetch(const QStringList &names);

    std::function<QString()> m_hostIp;
    std::function<bool()> m_isConnected;
    FileFetcher m_fetcher;
    int m_fetchDelayMs = DefaultFetchDelayMs;

    // Set while a fetch runs, for every file list in the process: the fetch
    // runs a modal event loop in which further replies arrive.
    static bool s_fetchRunning;

    Q_DISABLE_COPY(DevFileList)
};

#endif // DEVFILELIST_H
