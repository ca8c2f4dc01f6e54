#ifndef WIREDHUB_H
#define WIREDHUB_H

// The tests of the fetch dialog behind the printer file list's fetch, wired
// as the program wires it: the hub on a link to the fake printer on
// 127.0.0.1, the list's fetcher made by dialogFileFetcher() for the fake's
// file port, the printer's reports of its files, and the dialog closed once
// every file is in.

#include "FakePrinter.h"
#include "FetchTestSupport.h"
#include "LinkedHub.h"
#include "ModalDialogWatcher.h"
#include "TransferTestSupport.h"

#include "files/DialogFileFetcher.h"
#include "files/FilesOperatorWidget.h"
#include "model/CommUI.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"

#include <QJsonArray>

const QString kAllIn = QStringLiteral("所有文件接收完毕");

// A file list as the printer reports it: the names, each of 4 KiB.
inline QJsonObject report(const char *list, const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject {{"name", name}, {"size", 4}});
    return QJsonObject {{QLatin1String(list), array}};
}

// The hub on a link to the fake printer, its file list fetching through the
// real dialog from the fake's file port. The cycle runs fast, the fetch's
// silence is the tests' patience and its last file settles soon (the real
// lengths have tests of their own).
class WiredHub : public LinkedHub
{
public:
    WiredHub()
        : LinkedHub(20)
    {
        list()->setFileFetcher(dialogFileFetcher(link.get(), printer.files()->port(), kTiming));
    }

    DevFileList *list() { return f.hub->fileList(); }
    // Ends the link and starts making it again.
    bool linkAgain()
    {
        link->disConnect();
        // Until the socket is closed for good no new connection is made.
        return QTest::qWaitFor([this] { return link->socketState() == QAbstractSocket::UnconnectedState; },
                               kPatienceMs)
               && link->connectPrinter(QStringLiteral("127.0.0.1"));
    }
    FakeFilePeer *peer() { return printer.files(); }
    // The file page on the hub's data files, fetching from the fake's peer.
    void showDataFiles(FilesOperatorWidget &page)
    {
        page.setHub(f.hub);
        page.setTransferPort(peer()->port());
        page.setFetchTiming(kTiming);
        page.updateTable(3);
    }
};

// Waits in the dialog until every file is in, then closes it with "完成".
inline void finish(QDialog *dialog)
{
    QTRY_COMPARE(labelText(dialog), kAllIn);
    ModalDialogWatcher::pressButton(dialog);
}

#endif // WIREDHUB_H
