#include "files/DialogFileFetcher.h"

#include "files/FilesAskDialog.h"

FileFetcher dialogFileFetcher(quint16 port)
{
    return [port](const QString &printerIp, const QStringList &names, int reportMode, const FetchBound &bound) {
        FilesAskDialog dialog(printerIp, names, reportMode != 0, nullptr, port);
        dialog.setBound(bound);
        dialog.exec();
        return dialog.outcome();
    };
}
