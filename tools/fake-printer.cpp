// A stand-in printer on 127.0.0.1 for trying the program by hand. It answers
// the discovery datagram and the JSON link, and prints what it receives.
// It binds to loopback only and answers loopback senders only.
#include "FakePrinter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonObject>
#include <QTextStream>

namespace {

bool readPort(const QCommandLineParser &parser, const QString &option, quint16 &port)
{
    bool ok = false;
    const uint value = parser.value(option).toUInt(&ok);
    if (!ok || value > 65535)
        return false;
    port = quint16(value);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fake-printer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Answers the printer's discovery and JSON link on 127.0.0.1."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("link-port"), QStringLiteral("TCP port of the link (0: any free port)."),
                      QStringLiteral("port"), QStringLiteral("6000")});
    parser.addOption({QStringLiteral("discovery-port"), QStringLiteral("UDP port of discovery (0: any free port)."),
                      QStringLiteral("port"), QStringLiteral("5000")});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    quint16 linkPort = 0;
    quint16 discoveryPort = 0;
    if (!readPort(parser, QStringLiteral("link-port"), linkPort)
        || !readPort(parser, QStringLiteral("discovery-port"), discoveryPort)) {
        err << "fake-printer: a port is a number from 0 to 65535\n";
        return 2;
    }

    FakePrinter printer;
    if (!printer.start(linkPort, discoveryPort)) {
        err << "fake-printer: " << printer.errorString() << '\n';
        return 1;
    }
    FakeLinkServer *link = printer.link();
    // The opening frame gets the printer model; every request gets {}.
    QObject::connect(link, &FakeLinkServer::frameReceived, link, [&out, link](const QByteArray &) {
        const FakeFrame frame = link->frames().constLast();
        switch (frame.kind) {
        case FakeFrame::Kind::Opening:
            out << "<- opening frame\n";
            link->queueReply(FakeReply::frame(QJsonObject {{"Misc", QJsonObject {{"model", 0}}}}));
            break;
        case FakeFrame::Kind::Json:
            out << "<- " << QString::fromUtf8(frame.text) << '\n';
            break;
        case FakeFrame::Kind::Junk:
            out << "<- junk " << frame.raw.toHex(' ') << '\n';
            break;
        }
        out.flush();
    });
    QObject::connect(link, &FakeLinkServer::clientConnected, &app, [&out] {
        out << "host connected\n";
        out.flush();
    });
    QObject::connect(link, &FakeLinkServer::clientDisconnected, &app, [&out] {
        out << "host disconnected\n";
        out.flush();
    });
    QObject::connect(printer.discovery(), &FakeDiscoveryResponder::requestReceived, &app,
                     [&out](const QByteArray &datagram) {
                         out << "<- discovery " << QString::fromLatin1(datagram) << '\n';
                         out.flush();
                     });

    out << "fake printer on 127.0.0.1: link port " << link->port()
        << ", discovery port " << printer.discovery()->port() << '\n';
    out.flush();
    return app.exec();
}
