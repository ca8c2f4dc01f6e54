/*
 * Runs a simulated printer on loopback by joining a FakePrinter's link, discovery and file parts
 * to a PrinterModel and to a folder of files. Each frame from the host goes through the same
 * steps: the model applies it, its effects (deletes, beep, restart) are carried out, the folder is
 * reread into the file list, and the model's reply is queued as one frame. Two timers feed the
 * model labels and seconds. syncPrinting runs after every step that can start or stop printing.
 * The scripted faults are timed from the first opening frame, while link drops and silence count
 * replies across all connections.
 */
#include "PrinterSimulator.h"

#include "FakePrinter.h"
#include "FontFamily.h"

#include "model/FileKinds.h"
#include "model/SafeFileName.h"
#include "model/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace {

// A frame equal to this whole array opens a connection; any other frame must begin with
// kFrameStart or it is ignored.
const QByteArray kOpeningFrame("\x1B\x02\x1B\xFF", 4);
const QByteArray kFrameStart("\x1B\x02", 2);
// queueReply trims any reply whose compact JSON text is longer than this until it fits.
constexpr int kLongestFrameText = 0xFFFF;

// Matches the suffix after the last dot, case-sensitively, against the program's extension tables
// in this order; the first table that lists it decides. A suffix no table lists, an empty one
// included, makes a report.
PrinterFile::Kind kindOf(const QString &name)
{
    const QString extension = QFileInfo(name).suffix();
    const std::pair<FileKinds::Kind, PrinterFile::Kind> kinds[] = {
        {FileKinds::Kind::Message, PrinterFile::Kind::Message},
        {FileKinds::Kind::Picture, PrinterFile::Kind::Picture},
        {FileKinds::Kind::Font, PrinterFile::Kind::Font},
        {FileKinds::Kind::DataFile, PrinterFile::Kind::DataFile},
    };
    for (const auto &kind : kinds) {
        if (FileKinds::extensions(kind.first).contains(extension, Qt::CaseSensitive))
            return kind.second;
    }
    return PrinterFile::Kind::Report;
}

QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}

} // namespace

// The folder is settled before the message reader is set and the first refreshFiles runs. On
// failure m_folder stays empty, so pathOf and refreshFiles do nothing from then on.
PrinterSimulator::PrinterSimulator(FakePrinter *printer, const SimulatorOptions &options, QObject *parent)
    : QObject(parent),
      m_printer(printer),
      m_options(options),
      m_model(PrinterSetup {options.model, options.cartridges, options.printsPerInkPercent})
{
    if (m_options.fileFolder.isEmpty()) {
        m_ownFolder = std::make_unique<QTemporaryDir>();
        m_valid = m_ownFolder->isValid();
        m_folder = m_valid ? m_ownFolder->path() : QString();
        if (!m_valid)
            m_error = QStringLiteral("no temporary folder for the files: %1").arg(m_ownFolder->errorString());
    } else {
        m_folder = QDir(m_options.fileFolder).absolutePath();
        m_valid = QFileInfo(m_folder).isDir();
        if (!m_valid) {
            m_error = QStringLiteral("no folder %1").arg(m_options.fileFolder);
            m_folder.clear();
        }
    }
    m_model.setMessageReader([this](const QString &name) { return readMessageFile(name); });
    refreshFiles();

    FakeLinkServer *link = m_printer->link();
    connect(link, &FakeLinkServer::frameReceived, this, &PrinterSimulator::frameReceived);
    connect(link, &FakeLinkServer::clientConnected, this, &PrinterSimulator::hostConnected);
    connect(link, &FakeLinkServer::clientDisconnected, this, &PrinterSimulator::hostDisconnected);

    const QString name = modelName(m_options.model);
    // The model name follows a comma only for a known code; an unknown code leaves just the
    // address in the answer.
    m_printer->discovery()->setAnswers(
        {QByteArrayLiteral("PrinterIP:127.0.0.1") + (name.isEmpty() ? QByteArray() : "," + name.toLatin1())});

    FakeFilePeer *files = m_printer->files();
    // A name pathOf rejects gives a QFile with no file name, which is reported as missing, as is a
    // file that cannot be opened.
    files->setFileSource([this](const QString &name) -> std::optional<QByteArray> {
        QFile file(pathOf(name));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    });
    connect(files, &FakeFilePeer::fileReceived, this, &PrinterSimulator::storeFile);

    // The rate is clamped so the division stays finite, and the interval is kept at least 1 ms.
    // For example, 3.0 per second gives 333 ms, and 5000 per second gives 0.2, which rounds to 0
    // and becomes 1.
    const double rate = std::max(0.01, m_options.printsPerSecond);
    m_printTimer.setInterval(std::max(1, int(std::lround(1000.0 / rate))));
    connect(&m_printTimer, &QTimer::timeout, this, &PrinterSimulator::printTick);
    // The print clock runs all the time; the model ignores ticks while it is not printing.
    m_printTimer.start();
    m_secondTimer.setInterval(1000);
    connect(&m_secondTimer, &QTimer::timeout, this, [this] {
        m_model.secondElapsed();
        syncPrinting();
    });
    m_secondTimer.start();
    m_warningTimer.setSingleShot(true);
    connect(&m_warningTimer, &QTimer::timeout, this, [this] { raiseWarning(m_options.warningCode); });
    m_errorTimer.setSingleShot(true);
    connect(&m_errorTimer, &QTimer::timeout, this, [this] { raiseError(m_options.errorCode); });
}

PrinterSimulator::~PrinterSimulator()
{
    // The printer's parts outlive the simulator: nothing of it may be
    // called once it is gone.
    m_printer->link()->disconnect(this);
    m_printer->files()->disconnect(this);
    m_printer->files()->setFileSource(nullptr);
}

QString PrinterSimulator::modelName(int model)
{
    switch (model) {
    case 0:
        return QStringLiteral("RV1P");
    case 1:
        return QStringLiteral("RV2P");
    case 2:
        return QStringLiteral("KD35P");
    case 3:
        return QStringLiteral("KD45P");
    default:
        return QString();
    }
}

// Models 2 and 3 have two cartridges; every other code, unknown ones included, has one.
int PrinterSimulator::cartridgesOf(int model)
{
    return model == 2 || model == 3 ? 2 : 1;
}

void PrinterSimulator::raiseWarning(int code)
{
    m_model.raiseWarning(code);
    emit note(QStringLiteral("warning %1 raised").arg(code));
}

void PrinterSimulator::raiseError(int code)
{
    m_model.raiseError(code);
    // An error stops printing, so the timer and the notes must follow at once; a warning does not,
    // so raiseWarning skips this.
    syncPrinting();
    emit note(QStringLiteral("error %1 raised").arg(code));
}

void PrinterSimulator::dropLink()
{
    emit note(QStringLiteral("link dropped"));
    m_printer->link()->closeClient();
}

void PrinterSimulator::stopAnswering()
{
    emit note(QStringLiteral("no more answers until the host connects again"));
    m_silent = true;
}

// Junk is dropped even when the printer is silent, and a silent printer answers only recognised
// frames, with a silence reply.
void PrinterSimulator::frameReceived(const QByteArray &raw)
{
    const bool opening = raw == kOpeningFrame;
    if (!opening && !raw.startsWith(kFrameStart))
        return; // junk gets no answer
    if (m_silent) {
        m_printer->link()->queueReply(FakeReply::silence());
        return;
    }
    if (opening) {
        m_model.connectionOpened();
        startFaultClocks();
    } else {
        // The request starts after the frame's four leading bytes. Text that is not a JSON object
        // gives an empty request, which is still applied and answered.
        const QJsonObject request = QJsonDocument::fromJson(raw.mid(4)).object();
        emit requestReceived(request);
        carryOut(m_model.applyRequest(request));
    }
    // The rescan comes after the effects so that files deleted by this request are already gone
    // from this reply's list.
    refreshFiles();
    syncPrinting();
    queueReply();
}

// Replies are counted before the drop check, so dropAfterReplies 3 closes the link right after the
// third reply, and 0 closes it after the first. The close also carries a restart flagged by
// carryOut.
void PrinterSimulator::queueReply()
{
    QJsonObject reply = m_model.takeReply();
    QByteArray text = compact(reply);
    if (text.size() > kLongestFrameText) {
        // Too many files for one frame: the lists wait for fewer files.
        reply.remove(QStringLiteral("FileList"));
        text = compact(reply);
        emit note(QStringLiteral("file list too long for one frame, left out"));
        if (text.size() > kLongestFrameText) {
            reply = QJsonObject();
            text = compact(reply);
            emit note(QStringLiteral("reply too long for one frame, sent empty"));
        }
    }
    FakeReply answer = FakeReply::raw(FakeReply::frameBytes(text), m_options.replyDelayMs);
    ++m_replies;
    if (m_options.dropAfterReplies >= 0 && !m_dropDone && m_replies >= m_options.dropAfterReplies) {
        m_dropDone = true;
        m_closeAfterReply = true;
        emit note(QStringLiteral("link dropped after reply %1").arg(m_replies));
    }
    if (m_closeAfterReply) {
        answer.then(FakeReply::closing());
        m_closeAfterReply = false;
    }
    // Silence starts only after this reply is queued, so the reply that reaches the limit is still
    // sent.
    if (m_options.silentAfterReplies >= 0 && !m_silenceDone && m_replies >= m_options.silentAfterReplies) {
        m_silenceDone = true;
        stopAnswering();
    }
    m_printer->link()->queueReply(answer);
    emit replySent(reply);
}

void PrinterSimulator::carryOut(const RequestEffects &effects)
{
    // A name pathOf rejects is reported as not deletable and touches no file.
    for (const QString &name : effects.deleteFiles) {
        const QString path = pathOf(name);
        if (!path.isEmpty() && QFile::remove(path))
            emit note(QStringLiteral("deleted %1").arg(name));
        else
            emit note(QStringLiteral("cannot delete %1").arg(name));
    }
    if (effects.beep)
        emit note(QStringLiteral("beep"));
    if (effects.restart) {
        emit note(QStringLiteral("restarting: the link closes"));
        m_closeAfterReply = true;
    }
}

void PrinterSimulator::hostConnected()
{
    // A new connection is answered again.
    m_silent = false;
}

void PrinterSimulator::hostDisconnected()
{
    m_model.connectionLost();
    syncPrinting();
}

void PrinterSimulator::printTick()
{
    ++m_printClockTicks;
    m_model.print();
    syncPrinting();
}

// Notes are emitted only when printing changes. Restarting the timer at a run's start means the
// first label comes a full interval later, not whenever the free-running clock next ticks.
void PrinterSimulator::syncPrinting()
{
    const bool printing = m_model.isPrinting();
    // The clock starts over with a print run: its first label comes a whole
    // interval after the start.
    if (printing && !m_wasPrinting)
        m_printTimer.start();
    if (printing != m_wasPrinting)
        emit note(printing ? QStringLiteral("printing") : QStringLiteral("stopped printing"));
    m_wasPrinting = printing;
}

// The fault timers start at most once in the simulator's life, on the first opening frame. A
// negative delay or a zero code leaves that fault off; delays are whole seconds.
void PrinterSimulator::startFaultClocks()
{
    if (m_faultClocksStarted)
        return;
    m_faultClocksStarted = true;
    if (m_options.warningAfterSecs >= 0 && m_options.warningCode != 0)
        m_warningTimer.start(m_options.warningAfterSecs * 1000);
    if (m_options.errorAfterSecs >= 0 && m_options.errorCode != 0)
        m_errorTimer.start(m_options.errorAfterSecs * 1000);
}

// Callers treat an empty path as failure: there is no folder, or the name is not a plain file
// name.
QString PrinterSimulator::pathOf(const QString &name) const
{
    if (m_folder.isEmpty() || !isPlainFileName(name))
        return QString();
    return QDir(m_folder).filePath(name);
}

void PrinterSimulator::refreshFiles()
{
    if (m_folder.isEmpty())
        return;
    QList<PrinterFile> files;
    // Only regular files count, sorted by name; this is the order the model's lists report.
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!isPlainFileName(entry.fileName()))
            continue;
        PrinterFile file {entry.fileName(), entry.size(), kindOf(entry.fileName()), QString()};
        if (file.kind == PrinterFile::Kind::Font) {
            // A new cache entry has size -1, so a font is always read the first time. After that
            // it is reread only when its size or modification time changes.
            FamilyCache &cached = m_families[file.name];
            const qint64 modified = entry.lastModified().toMSecsSinceEpoch();
            if (cached.size != file.size || cached.modifiedMs != modified) {
                QFile font(entry.filePath());
                // A font that cannot be opened caches an empty family and is listed under its base
                // name.
                cached = FamilyCache {file.size, modified,
                                      font.open(QIODevice::ReadOnly) ? FontFamily::read(font.readAll()) : QString()};
            }
            // A font that names no family is offered under its file name.
            file.family = cached.family.isEmpty() ? entry.completeBaseName() : cached.family;
        }
        files.append(file);
    }
    m_model.setFiles(files);
}

void PrinterSimulator::storeFile(const FakeSentFile &file)
{
    const QString path = pathOf(file.name);
    if (path.isEmpty()) {
        emit note(QStringLiteral("not stored: %1 is no plain file name").arg(file.name));
        return;
    }
    // Whole or not at all, as a printer keeps its files: a full disk leaves
    // an older file of the name as it was.
    QString error;
    if (WholeFile::write(path, file.bytes, &error))
        emit note(QStringLiteral("stored %1, %2 bytes").arg(file.name).arg(file.bytes.size()));
    else
        emit note(QStringLiteral("cannot store %1: %2").arg(file.name, error));
}

// Tries the name as given, then with ".msg" appended: "Job" is looked up as "Job", then as
// "Job.msg". The first file that opens decides. If its text is not JSON or has no "Mesg" object,
// the result is empty and the other name is not tried.
QJsonObject PrinterSimulator::readMessageFile(const QString &name) const
{
    for (const QString &candidate : {name, name + QStringLiteral(".msg")}) {
        QFile file(pathOf(candidate));
        if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
            continue;
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("Mesg")).toObject();
    }
    return QJsonObject();
}
