#ifndef DIALOGFILEFETCHER_H
#define DIALOGFILEFETCHER_H

#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"


// The fetch that the printer's file list runs for missing fonts and data
// files (DevFileList::setFileFetcher): a FilesAskDialog with no parent
// window, aimed at the port, held to the bound and told the files' listed
// sizes, run modally; the call returns what it stored when the user has
// closed it, and the dialog is gone by then. A non-zero report mode stores
// into the report folder. The dialog stops when the printer link
// (CommUI::isConnected), once up, goes down.
FileFetcher dialogFileFetcher(quint16 port = kFileTransferPort);

#endif // DIALOGFILEFETCHER_H
