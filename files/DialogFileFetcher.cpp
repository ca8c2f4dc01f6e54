#include "files/DialogFileFetcher.h"

#include "files/FilesAskDialog.h"
#include "model/CommUI.h"

FileFetcher dialogFileFetcher(quint16 port)
{
    return [port](const QString &printerIp, const QList<FileEntry> &files, int reportMode, const FetchBound &bound) {
        FilesAskDialog dialog(printerIp, fileNames(files), reportMode != 0, nullptr, port);
        dialog.setBound(bound);
        dialog.setListedSizes(files);
        dialog.setLinkCheck(&CommUI::isConnected);
        dialog.exec();
        return dialog.outcome();
    };
}
