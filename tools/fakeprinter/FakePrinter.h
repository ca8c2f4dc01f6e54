#ifndef FAKEPRINTER_H
#define FAKEPRINTER_H

#include "FakeDiscoveryResponder.h"
#include "FakeFilePeer.h"
#include "FakeLinkServer.h"

#include <QObject>

// A stand-in for the printer on 127.0.0.1, over real sockets: the discovery
// responder, the JSON link server and the file-transfer peer, each scripted
// through its own part.
class FakePrinter : public QObject
{
    Q_OBJECT
public:
    explicit FakePrinter(QObject *parent = nullptr);

    // Starts every part on 127.0.0.1; a port of 0 picks a free one.
    bool start(quint16 linkPort = 0, quint16 discoveryPort = 0, quint16 filePort = 0);
    QString errorString() const;

    FakeLinkServer *link();
    FakeDiscoveryResponder *discovery();
    FakeFilePeer *files();

private:
    FakeLinkServer m_link;
    FakeDiscoveryResponder m_discovery;
    FakeFilePeer m_files;
    QString m_error;

    Q_DISABLE_COPY(FakePrinter)
};

#endif // FAKEPRINTER_H
