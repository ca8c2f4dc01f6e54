// A simulated printer on 127.0.0.1 for trying the program by hand. It
// answers the discovery datagram, the JSON link and the file transfer as a
// printer does: it holds the settings it is sent and reports them back, prints
// at a set rate while started, keeps its files in a folder, and can be told
// to misbehave. It binds to loopback only and answers loopback senders only,
// and prints what it receives, what it answers and what it does.
#include "FakePrinter.h"
#include "PrinterSimulator.h"

#include "model/FileTransferPort.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTextStream>

#include <climits>
#include <csignal>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Ctrl-C and kill end the event loop, so that the simulator's own temporary
// folder is removed: the handler only writes a byte, which the loop reads.
int s_quitSockets[2] = {-1, -1};

// Runs inside the signal handler, so it only calls write(2), which POSIX allows there; the byte
// makes the notifier on the other end of the socket pair call quit from the event loop.
void quitOnSignal(int)
{
    const char byte = 1;
    // A failed write is ignored, since a handler can do nothing else about it; the variable only
    // keeps the unused result from being warned about.
    [[maybe_unused]] const ssize_t written = ::write(s_quitSockets[0], &byte, 1);
}

// The option's number, when it is a whole number from min to max.
std::optional<int> readInt(const QCommandLineParser &parser, const QString &option, int min, int max)
{
    // An option that is unset and has no default reads as an empty string, so toInt fails and the
    // result is nullopt; a value out of range, such as 70000 for a port or 3 for heads, gives
    // nullopt as well.
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

QString compact(const QJsonObject &obj)
{
    // Compact JSON keeps each request or reply on a single output line.
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

} // namespace

int main(int argc, char *argv[])
{
    // The application comes first because the parser reads its arguments from it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fake-printer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated printer on 127.0.0.1: answers the discovery, the JSON link and the file transfer.\n"
        "Without options it is a healthy one-head printer that prints 3 labels a second once started."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("link-port"), QStringLiteral("TCP port of the link (0: any free port)."),
         QStringLiteral("port"), QStringLiteral("6000")},
        {QStringLiteral("discovery-port"), QStringLiteral("UDP port of discovery (0: any free port)."),
         QStringLiteral("port"), QStringLiteral("5000")},
        {QStringLiteral("file-port"), QStringLiteral("TCP port of file transfer (0: any free port)."),
         QStringLiteral("port"), QString::number(kFileTransferPort)},
        {QStringLiteral("file-folder"),
         QStringLiteral("Folder of the printer's files: listed to the program, stores the files sent, serves the "
                        "files fetched. Default: an empty temporary folder, removed at exit."),
         QStringLiteral("folder")},
        {QStringLiteral("model"),
         QStringLiteral("Model code: 0 RV1, 1 RV2 (one head), 2 KD35P, 3 KD45P (two heads). Default: 0, or 2 "
                        "with --heads 2."),
         QStringLiteral("code")},
        {QStringLiteral("heads"), QStringLiteral("Heads (cartridges): 1 or 2. Default: as many as the model has."),
         QStringLiteral("count")},
        {QStringLiteral("rate"), QStringLiteral("Labels printed per second while printing."),
         QStringLiteral("per-second"), QStringLiteral("3")},
        {QStringLiteral("reply-delay"), QStringLiteral("Wait before each reply, in ms."), QStringLiteral("ms"),
         QStringLiteral("0")},
        {QStringLiteral("warning"),
         QStringLiteral("Raise this warning code (1-14, e.g. 11 cartridge 1 low) once, --warning-after seconds "
                        "after the program first connects."),
         QStringLiteral("code")},
        {QStringLiteral("warning-after"), QStringLiteral("Seconds before --warning."), QStringLiteral("seconds"),
         QStringLiteral("10")},
        {QStringLiteral("error"),
         QStringLiteral("Raise this error code (1003-1029, e.g. 1005 no cartridge 1) once, --error-after seconds "
                        "after the program first connects; printing stops and cannot start until the program "
                        "clears it."),
         QStringLiteral("code")},
        {QStringLiteral("error-after"), QStringLiteral("Seconds before --error."), QStringLiteral("seconds"),
         QStringLiteral("10")},
        {QStringLiteral("drop-after"), QStringLiteral("Close the link once, right after this many replies."),
         QStringLiteral("replies")},
        {QStringLiteral("silent-after"),
         QStringLiteral("Stop answering after this many replies, until the program connects again (once)."),
         QStringLiteral("replies")},
        {QStringLiteral("file-stall-after"),
         QStringLiteral("Send only this many bytes of each file fetched, then nothing more while the connection "
                        "stays open (a pulled cable)."),
         QStringLiteral("bytes")},
        {QStringLiteral("file-read-rate"),
         QStringLiteral("Take the files sent to it at this many bytes a second (a slow printer)."),
         QStringLiteral("bytes")},
        {QStringLiteral("file-receive-buffer"),
         QStringLiteral("The system's receive buffer of each file connection, in bytes (a printer that takes "
                        "little more than it has read)."),
         QStringLiteral("bytes")},
    });
    // On --help or an unknown option this prints and exits, so nothing below runs.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Every option error goes through here and ends the program with status 2; a failure to open
    // the ports returns 1 instead.
    const auto fail = [&err](const QString &text) {
        err << "fake-printer: " << text << '\n';
        return 2;
    };

    // Port 0 lets the system pick a free port; the banner printed below shows the port actually
    // bound.
    const std::optional<int> linkPort = readInt(parser, QStringLiteral("link-port"), 0, 65535);
    const std::optional<int> discoveryPort = readInt(parser, QStringLiteral("discovery-port"), 0, 65535);
    const std::optional<int> filePort = readInt(parser, QStringLiteral("file-port"), 0, 65535);
    if (!linkPort || !discoveryPort || !filePort)
        return fail(QStringLiteral("a port is a number from 0 to 65535"));

    SimulatorOptions options;
    options.fileFolder = parser.value(QStringLiteral("file-folder"));
    const bool modelSet = parser.isSet(QStringLiteral("model"));
    const bool headsSet = parser.isSet(QStringLiteral("heads"));
    // With --heads unset, heads counts as 1, so the model defaults to 0; --heads 2 alone makes the
    // model default to 2.
    std::optional<int> heads = headsSet ? readInt(parser, QStringLiteral("heads"), 1, 2) : std::optional<int>(1);
    if (!heads)
        return fail(QStringLiteral("--heads is 1 or 2"));
    const std::optional<int> model =
        modelSet ? readInt(parser, QStringLiteral("model"), 0, 255) : std::optional<int>(*heads == 2 ? 2 : 0);
    if (!model)
        return fail(QStringLiteral("--model is a model code from 0 to 255"));
    options.model = *model;
    // Unless heads were given, the cartridge count is taken from the model, so the check below can
    // only fail when --heads disagrees with the model's own count.
    options.cartridges = headsSet ? *heads : PrinterSimulator::cartridgesOf(*model);
    if (options.cartridges != PrinterSimulator::cartridgesOf(*model))
        return fail(QStringLiteral("model %1 has %2 head(s), not %3")
                        .arg(*model)
                        .arg(PrinterSimulator::cartridgesOf(*model))
                        .arg(options.cartridges));

    bool rateOk = false;
    options.printsPerSecond = parser.value(QStringLiteral("rate")).toDouble(&rateOk);
    if (!rateOk || options.printsPerSecond < 0.01 || options.printsPerSecond > 1000)
        return fail(QStringLiteral("--rate is a number of labels per second from 0.01 to 1000"));
    const std::optional<int> delay = readInt(parser, QStringLiteral("reply-delay"), 0, 600000);
    if (!delay)
        return fail(QStringLiteral("--reply-delay is a number of ms from 0 to 600000"));
    options.replyDelayMs = *delay;

    // Each entry ties an option to its range and to the field it fills; an option left unfilled
    // keeps the value SimulatorOptions starts with.
    const struct {
        const char *name;
        int min;
        int max;
        int *target;
    } faults[] = {
        {"warning", 1, 99, &options.warningCode},
        {"warning-after", 0, 86400, &options.warningAfterSecs},
        {"error", 1000, 1999, &options.errorCode},
        {"error-after", 0, 86400, &options.errorAfterSecs},
        {"drop-after", 0, 1000000, &options.dropAfterReplies},
        {"silent-after", 0, 1000000, &options.silentAfterReplies},
    };
    // warning-after and error-after have the default "10", so they are always read and written,
    // even when no warning or error is set.
    for (const auto &fault : faults) {
        const QString name = QLatin1String(fault.name);
        // Unset and without a default: that fault never comes.
        if (parser.value(name).isEmpty())
            continue;
        // Values such as "--warning 0" or "--error 999" fall outside their ranges and end the
        // program with the range in the message.
        const std::optional<int> value = readInt(parser, name, fault.min, fault.max);
        if (!value)
            return fail(QStringLiteral("--%1 is a number from %2 to %3").arg(name).arg(fault.min).arg(fault.max));
        *fault.target = *value;
    }

    FakePrinter printer;
    // The casts cannot truncate, because each port was checked to lie between 0 and 65535.
    if (!printer.start(quint16(*linkPort), quint16(*discoveryPort), quint16(*filePort))) {
        err << "fake-printer: " << printer.errorString() << '\n';
        return 1;
    }
    // This tool never reads the link's frames, so keeping them is switched off.
    printer.link()->setKeepFrames(false);
    // The simulator works on the printer that has already started; when it is not valid, for
    // example because of its file folder, the program ends with status 2 before any file option is
    // read.
    PrinterSimulator simulator(&printer, options);
    if (!simulator.isValid())
        return fail(simulator.errorString());
    // A stall of 0 is accepted and means no content bytes of a fetched file are sent at all.
    if (!parser.value(QStringLiteral("file-stall-after")).isEmpty()) {
        const std::optional<int> stall = readInt(parser, QStringLiteral("file-stall-after"), 0, INT_MAX);
        if (!stall)
            return fail(QStringLiteral("--file-stall-after is a number of bytes from 0 to %1").arg(INT_MAX));
        FakeFileAnswer stalled;
        stalled.stallAfterContent = *stall;
        printer.files()->setDefaultAnswer(stalled);
    }
    if (!parser.value(QStringLiteral("file-read-rate")).isEmpty()) {
        // The floor is 10 bytes a second; a lower rate is refused like a malformed one.
        const std::optional<int> rate = readInt(parser, QStringLiteral("file-read-rate"), 10, INT_MAX);
        if (!rate)
            return fail(QStringLiteral("--file-read-rate is a number of bytes a second from 10 to %1").arg(INT_MAX));
        printer.files()->setReadRate(*rate);
    }
    if (!parser.value(QStringLiteral("file-receive-buffer")).isEmpty()) {
        const std::optional<int> bytes = readInt(parser, QStringLiteral("file-receive-buffer"), 1, INT_MAX);
        // A buffer size that the file peer refuses gives the same message as one out of range.
        if (!bytes || !printer.files()->setReceiveBufferSize(*bytes))
            return fail(QStringLiteral("--file-receive-buffer is a number of bytes from 1 to %1").arg(INT_MAX));
    }

    // The idle cycle's empty requests and replies would drown the rest.
    QObject::connect(&simulator, &PrinterSimulator::requestReceived, &app, [&out](const QJsonObject &request) {
        if (!request.isEmpty())
            out << "<- " << compact(request) << '\n';
        out.flush();
    });
    QObject::connect(&simulator, &PrinterSimulator::replySent, &app, [&out](const QJsonObject &reply) {
        if (!reply.isEmpty())
            out << "-> " << compact(reply) << '\n';
        out.flush();
    });
    QObject::connect(&simulator, &PrinterSimulator::note, &app, [&out](const QString &text) {
        out << "   " << text << '\n';
        out.flush();
    });
    // Connects and disconnects are logged on their own lines, so a fault such as --drop-after
    // shows up in the output.
    QObject::connect(printer.link(), &FakeLinkServer::clientConnected, &app, [&out] {
        out << "host connected\n";
        out.flush();
    });
    QObject::connect(printer.link(), &FakeLinkServer::clientDisconnected, &app, [&out] {
        out << "host disconnected\n";
        out.flush();
    });
    QObject::connect(printer.discovery(), &FakeDiscoveryResponder::requestReceived, &app,
                     [&out](const QByteArray &datagram) {
                         out << "<- discovery " << QString::fromLatin1(datagram) << '\n';
                         out.flush();
                     });
    QObject::connect(printer.files(), &FakeFilePeer::requestReceived, &app, [&out](const QString &name) {
        out << "<- fetch request " << name << '\n';
        out.flush();
    });

    // The notifier is in place before the handlers are installed, so any byte written has a
    // reader; if socketpair fails, Ctrl-C and kill keep their default action, which ends the
    // process without the event loop removing the temporary folder.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, s_quitSockets) == 0) {
        auto *quit = new QSocketNotifier(s_quitSockets[1], QSocketNotifier::Read, &app);
        QObject::connect(quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGINT, quitOnSignal);
        std::signal(SIGTERM, quitOnSignal);
    }

    // Printed after start, so ports given as 0 appear as the ports actually chosen.
    out << "simulated printer, model " << options.model << " (" << PrinterSimulator::modelName(options.model)
        << "), " << options.cartridges << " head(s), " << options.printsPerSecond
        << " labels/s, on 127.0.0.1: link port "
        << printer.link()->port() << ", discovery port " << printer.discovery()->port() << ", file-transfer port "
        << printer.files()->port() << ", files in " << simulator.fileFolder() << '\n';
    out.flush();
    // Returns when quit runs, either after a signal or when the event loop is told to stop.
    return app.exec();
}
