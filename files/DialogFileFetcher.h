#ifndef DIALOGFILEFETCHER_H
#define DIALOGFILEFETCHER_H

#include "files/FetchTiming.h"
#include "files/FileTransferProtocol.h"
#include "model/FileFetcher.h"

class CommUI;

// The fetch that the printer's file list runs for missing fonts and data
// files (DevFileList::setFileFetcher): a FetchTransfer aimed at the port,
// held to the bound, told the files' listed sizes and following the printer
// link (once up, its going down stops the fetch; none when link is null),
// shown by a FilesAskDialog with no parent window, run modally; the call
// returns what it stored when the user has closed it, and both are gone by
// then. A non-zero report mode stores into the report folder. The timing is
// the fetch's own (its silence and settle times).
FileFetcher dialogFileFetcher(CommUI *link, quint16 port = kFileTransferPort,
                              const FetchTiming &timing = FetchTiming());

#endif // DIALOGFILEFETCHER_H
