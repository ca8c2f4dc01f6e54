#ifndef DIALOGFILEFETCHER_H
#define DIALOGFILEFETCHER_H

#include "files/FetchTiming.h"
#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"

#include <functional>

// The fetch that the printer's file list runs for missing fonts and data
// files (DevFileList::setFileFetcher): a FilesAskDialog with no parent
// window, aimed at the port, waiting as timing says, held to the bound and
// told the files' listed sizes, run modally; the call returns what it stored
// when the user has closed it, and the dialog is gone by then. A non-zero
// report mode stores into the report folder. The dialog stops when linkUp,
// once true, turns false (by default the printer link, CommUI::isConnected).
FileFetcher dialogFileFetcher(quint16 port = kFileTransferPort, const FetchTiming &timing = FetchTiming(),
                              std::function<bool()> linkUp = {});

#endif // DIALOGFILEFETCHER_H
