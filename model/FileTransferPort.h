#ifndef FILETRANSFERPORT_H
#define FILETRANSFERPORT_H

#include <QtGlobal>

// The printer's file-transfer port (TCP), beside the link's ports in
// CommUI::Config. Whoever opens a transfer may aim it elsewhere (the tests
// aim it at a fake printer on loopback); nothing else names this number.
constexpr quint16 kFileTransferPort = 8000;

#endif // FILETRANSFERPORT_H
