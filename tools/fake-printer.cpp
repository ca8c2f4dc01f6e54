// A stand-in printer on 127.0.0.1 for trying the program by hand. It answers
// the discovery datagram, the JSON link and the file transfer, and prints
// what it receives. It binds to loopback only and answers loopback senders
// only. Given a folder, it stores the files sent to it there and serves the
// files fetched from there, plain names directly inside it only.
#include "FakePrinter.h"

#include "files/FileTransferProtocol.h"
#include "model/SafeFileName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>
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

// The file of that name directly inside the folder, or nothing when the
// name could reach anywhere else.
QString pathInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !isPlainFileName(name))
        return QString();
    return QDir(folder).filePath(name);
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
    parser.addOption({QStringLiteral("file-port"), QStringLiteral("TCP port of file transfer (0: any free port)."),
                      QStringLiteral("port"), QString::number(kFileTransferPort)});
    parser.addOption({QStringLiteral("file-folder"),
                      QStringLiteral("Folder that stores the files sent and serves the files fetched."),
                      QStringLiteral("folder")});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    quint16 linkPort = 0;
    quint16 discoveryPort = 0;
    quint16 filePort = 0;
    if (!readPort(parser, QStringLiteral("link-port"), linkPort)
        || !readPort(parser, QStringLiteral("discovery-port"), discoveryPort)
        || !readPort(parser, QStringLiteral("file-port"), filePort)) {
        err << "fake-printer: a port is a number from 0 to 65535\n";
        return 2;
    }
    const QString folder = parser.value(QStringLiteral("file-folder"));
    if (!folder.isEmpty() && !QDir(folder).exists()) {
        err << "fake-printer: no folder " << folder << '\n';
        return 2;
    }

    FakePrinter printer;
    if (!printer.start(linkPort, discoveryPort, filePort)) {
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

    FakeFilePeer *files = printer.files();
    files->setFileSource([folder](const QString &name) -> std::optional<QByteArray> {
        QFile file(pathInFolder(folder, name));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    });
    QObject::connect(files, &FakeFilePeer::requestReceived, &app, [&out, &folder](const QString &name) {
        out << "<- fetch request " << name
            << (pathInFolder(folder, name).isEmpty() ? " (not served: no folder or not a plain name)" : "") << '\n';
        out.flush();
    });
    QObject::connect(files, &FakeFilePeer::fileReceived, &app, [&out, &err, &folder](const FakeSentFile &file) {
        out << "<- file " << file.name << ", " << file.size << " bytes\n";
        const QString path = pathInFolder(folder, file.name);
        if (path.isEmpty() && !folder.isEmpty())
            out << "   not stored: not a plain file name\n";
        if (!path.isEmpty()) {
            QSaveFile target(path);
            if (target.open(QIODevice::WriteOnly) && target.write(file.bytes) == file.bytes.size() && target.commit())
                out << "   stored as " << path << '\n';
            else
                err << "fake-printer: cannot store " << path << ": " << target.errorString() << '\n';
        }
        out.flush();
    });

    out << "fake printer on 127.0.0.1: link port " << link->port()
        << ", discovery port " << printer.discovery()->port() << ", file-transfer port " << files->port()
        << (folder.isEmpty() ? QString() : QStringLiteral(", files in ") + folder) << '\n';
    out.flush();
    return app.exec();
}
