/*
 * Builds the fetch callback: each call runs one FetchTransfer under a modal FilesAskDialog and
 * returns its outcome once the dialog closes.
 */
#include "files/DialogFileFetcher.h"

#include "files/FetchTransfer.h"
#include "files/FilesAskDialog.h"
#include "model/CommUI.h"

#include <QPointer>

FileFetcher dialogFileFetcher(CommUI *link, quint16 port, const FetchTiming &timing)
{
    // The link is held as a QPointer, so a CommUI deleted before the call reaches followLink as
    // null.
    return [link = QPointer<CommUI>(link), port, timing](const QString &printerIp, const QList<FileEntry> &files,
                                                         int reportMode, const FetchBound &bound) {
        FetchTransfer transfer(printerIp, fileNames(files), reportMode != 0, port, timing);
        transfer.setBound(bound);
        transfer.setListedSizes(files);
        transfer.followLink(link);
        // The dialog is built before start(), because with an empty address start() ends the
        // transfer and emits ended() at once.
        FilesAskDialog dialog(&transfer);
        transfer.start();
        dialog.exec();
        return transfer.outcome();
    };
}
