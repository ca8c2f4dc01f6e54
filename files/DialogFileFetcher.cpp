#include "files/DialogFileFetcher.h"

#include "files/FilesAskDialog.h"
#include "model/CommUI.h"

FileFetcher dialogFileFetcher(quint16 port, const FetchTiming &timing, std::function<bool()> linkUp)
{
    if (!linkUp)
        linkUp = &CommUI::isConnected;
    return [port, timing, linkUp](const QString &printerIp, const QList<FileEntry> &files, int reportMode,
                                  const FetchBound &bound) {
        FilesAskDialog dialog(printerIp, fileNames(files), reportMode != 0, nullptr, port, timing);
        dialog.setBound(bound);
        dialog.setListedSizes(files);
        dialog.setLinkCheck(linkUp);
        dialog.exec();
        return dialog.outcome();
    };
}
