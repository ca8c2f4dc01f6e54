// worst-message: the search for the costliest message the bounds admit.
//
//   worst-message [part of a shape's name ...]
//
// For each shape of MessageShapes::searched() (or those whose name holds
// one of the parts given) it builds the largest message of that shape the
// bounds admit, written as the program writes it, and measures it in fresh
// processes of its own, each with every font cache empty ("cold"): opened
// in the editor (EditMesg::loadMesg, as "打开" does), read as the working
// copy at start (EditMesg built over config/profile/Mesg.json) and applied
// as printer replies (DevParam::fromJson of a reply carrying it, then of a
// message differing in one character an element, four times in turn: the
// first reply and the longest of the others). Each figure is the CPU time
// of the window's thread in ms, "-" where the message was refused, beside
// the memory the opening touched for the first time (fresh_MB). It prints
// a line a shape as it goes, then the shapes from the costliest.
//
//   worst-message --measure open|start|reply FILE [FILE2 [FONT]]
//
// measures one message file so, in this process, and prints "ms pages ok"
// (pages: of memory touched for the first time) or, for replies, "first
// longest ok". With FONT, a font file arrives while the replies come: it is
// put into the program's font folder after the first reply and loaded as a
// fetch loads it (FontRegistry::loadUserFonts()), so that the later replies
// are judged and drawn with a font the program did not have at its start
// (with FONTCONFIG_FILE naming fonts without it).
//
//   worst-message --write SHAPE DIR
//
// writes the largest admitted message of the shape named SHAPE (as the
// search prints it) to DIR/a.msg, and its other turn to DIR/b.msg, to be
// measured by another tool (an instruction count on a loaded machine).
//
//   worst-message --judge FILE...
//
// tells of each message file whether the bounds admit it, why not, and the
// dots of its elements' images and of its barcodes' (MessageLimits).
#include "BenchSupport.h"
#include "MessageShapes.h"
#include "editor/EditMesg.h"
#include "editor/HubAssembly.h"
#include "message/ComMesg.h"
#include "message/ComModuleFactory.h"
#include "message/ComParentModule.h"
#include "message/FontRegistry.h"
#include "message/MessageLimits.h"
#include "model/DevParam.h"
#include "model/JsonText.h"
#include "model/WorkPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

// Under callgrind (valgrind --tool=callgrind --collect-atstart=no) each
// measured step is counted alone, in instructions, and dumped apart: a
// figure that a loaded machine does not change.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MEASURED_BEGIN() CALLGRIND_TOGGLE_COLLECT
#define MEASURED_END(name)                                                                                            \
    do {                                                                                                              \
        CALLGRIND_TOGGLE_COLLECT;                                                                                     \
        CALLGRIND_DUMP_STATS_AT(name);                                                                                \
    } while (false)
#else
#define MEASURED_BEGIN()
#define MEASURED_END(name)
#endif

namespace {

// Pages of memory this thread touched for the first time so far: each is
// handed over by the system, zeroed, at a cost no instruction count shows
// (a busy virtual machine: tens of microseconds a page).
long freshPages()
{
    rusage usage {};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_minflt : 0;
}

QJsonObject readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseJsonText(file.readAll()).object().value(QStringLiteral("Mesg")).toObject();
}

// One measure in this process; the file's path is absolute.
int measure(const QString &how, const QString &path, const QString &other, const QString &font)
{
    QTemporaryDir dir;
    if (!workIn(dir, {QStringLiteral("config/mesg"), QStringLiteral("config/profile")})
        || !QFile::copy(path, QStringLiteral("config/mesg/worst.msg")))
        return 2;
    QWidget sheet;
    double ms = 0;
    long pages = 0;
    bool ok = false;
    if (how == QLatin1String("open")) {
        EditMesg mesg(&sheet);
        const long fresh = freshPages();
        const qint64 cpu = threadCpuNs();
        MEASURED_BEGIN();
        ok = mesg.loadMesg(QStringLiteral("worst.msg"));
        MEASURED_END("open");
        ms = double(threadCpuNs() - cpu) / 1e6;
        pages = freshPages() - fresh;
    } else if (how == QLatin1String("start")) {
        if (!QFile::copy(path, ComJsonFile::profileDir() + QStringLiteral("/Mesg.json")))
            return 2;
        const long fresh = freshPages();
        const qint64 cpu = threadCpuNs();
        MEASURED_BEGIN();
        EditMesg mesg(&sheet);
        MEASURED_END("start");
        ms = double(threadCpuNs() - cpu) / 1e6;
        pages = freshPages() - fresh;
        ok = !mesg.modules().isEmpty();
    } else {
        DevParam *hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
        const QJsonObject turns[2] = {readDocument(path), readDocument(other)};
        double first = 0;
        double longest = 0;
        ok = true;
        for (int k = 0; k < 5; ++k) {
            const QByteArray frame =
                QJsonDocument(QJsonObject {{QStringLiteral("Mesg"), turns[k % 2]}}).toJson(QJsonDocument::Compact);
            const qint64 cpu = threadCpuNs();
            MEASURED_BEGIN();
            hub->fromJson(parseJsonText(frame).object());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            MEASURED_END("reply");
            const double each = double(threadCpuNs() - cpu) / 1e6;
            if (qEnvironmentVariableIsSet("WORST_EACH"))
                std::fprintf(stderr, "reply %d: %.1f ms, %ld pages\n", k, each, freshPages());
            (k == 0 ? first : longest) = std::max(k == 0 ? first : longest, each);
            if (k == 0 && !font.isEmpty()) {
                const QString fonts = WorkPaths::current().fontDir;
                if (!QDir().mkpath(fonts) || !QFile::copy(font, fonts + QLatin1Char('/') + QFileInfo(font).fileName())
                    || !FontRegistry::loadUserFonts())
                    return 2;
            }
        }
        ok = !hub->editMesg()->modules().isEmpty();
        std::printf("%.1f %.1f %d\n", first, longest, ok);
        delete hub;
        return 0;
    }
    std::printf("%.1f %ld %d\n", ms, pages, ok);
    return 0;
}

// Whether the message file at path is admitted, why not, and the dots of
// its elements' images and of its barcodes', on one line.
void judge(const QString &path)
{
    const QJsonObject document = readDocument(path);
    QString error;
    const bool admitted = ComMesg::withinLimits(document, &error);
    QObject scratch;
    QList<ComParentModule *> elements;
    qint64 pixels = 0;
    qint64 codes = 0;
    for (const QJsonValue &entry : document.value(QStringLiteral("modules")).toArray()) {
        ComModuleFactory::EntryKind kind;
        ComParentModule *made = ComModuleFactory::fromEntry(entry.toObject(), elements, &scratch, &kind);
        if (!made)
            continue;
        elements.append(made);
        pixels += MessageLimits::imagePixels(*made);
        if (made->mtype() == ComParentModule::BarCodeType)
            codes += MessageLimits::imagePixels(*made);
    }
    std::printf("%s %d %lld %lld %s\n", qPrintable(QFileInfo(path).fileName()), admitted, pixels, codes,
                qPrintable(error));
}

// The figures of a measure in a fresh process: "ms pages ok" or "first
// longest ok".
QStringList measured(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), QStringList {QStringLiteral("--measure")} + arguments);
    if (!child.waitForFinished(600000))
        return {};
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return QString::fromLatin1(lines.last()).split(QLatin1Char(' '));
}

QString figure(const QStringList &values, int i)
{
    return values.value(values.size() - 1) == QLatin1String("1") ? values.value(i) : QStringLiteral("-");
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--measure"))
        return measure(arguments.value(1), arguments.value(2), arguments.value(3), arguments.value(4));
    if (arguments.value(0) == QLatin1String("--judge")) {
        for (const QString &path : arguments.mid(1))
            judge(path);
        return 0;
    }
    if (arguments.value(0) == QLatin1String("--write")) {
        const MessageShape shape = MessageShape::fromName(arguments.value(1));
        const int length = shape.script.isEmpty() ? 0 : MessageShapes::longestAdmitted(shape);
        const QDir dir(arguments.value(2));
        std::printf("%s %d\n", qPrintable(shape.name()), length);
        const auto write = [&](const char *name, int turn) {
            return MessageShapes::writeMessageFile(dir.filePath(QLatin1String(name)),
                                                   MessageShapes::entries(shape, length, turn));
        };
        return length > 0 && write("a.msg", 0) && write("b.msg", 1) ? 0 : 2;
    }

    QTemporaryDir files;
    struct Row
    {
        QString line;
        double worst = 0;
    };
    std::vector<Row> rows;
    std::printf("%-44s %6s %8s %8s %8s %8s %8s %8s\n", "shape", "chars", "file_KB", "open", "start", "reply1", "replyN",
                "fresh_MB");
    for (const MessageShape &shape : MessageShapes::searched(arguments)) {
        const QString name = shape.name();
        const int length = MessageShapes::longestAdmitted(shape);
        if (length == 0)
            continue;
        const QString first = files.filePath(QStringLiteral("a.msg"));
        const QString second = files.filePath(QStringLiteral("b.msg"));
        if (!MessageShapes::writeMessageFile(first, MessageShapes::entries(shape, length, 0))
            || !MessageShapes::writeMessageFile(second, MessageShapes::entries(shape, length, 1)))
            return 2;
        const QStringList open = measured({QStringLiteral("open"), first});
        const QStringList start = measured({QStringLiteral("start"), first});
        const QStringList reply = measured({QStringLiteral("reply"), first, second});
        Row row;
        row.line = QString::asprintf("%-44s %6d %8.1f %8s %8s %8s %8s %8.1f", qPrintable(name), length,
                                     double(QFileInfo(first).size()) / 1024, qPrintable(figure(open, 0)),
                                     qPrintable(figure(start, 0)), qPrintable(figure(reply, 0)),
                                     qPrintable(figure(reply, 1)), open.value(1).toDouble() * 4 / 1024);
        for (const QString &value : open.mid(0, 1) + start.mid(0, 1) + reply.mid(0, 2))
            row.worst = std::max(row.worst, value.toDouble());
        std::printf("%s\n", qPrintable(row.line));
        std::fflush(stdout);
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.worst > b.worst; });
    std::printf("\nfrom the costliest:\n");
    for (const Row &row : rows)
        std::printf("%s\n", qPrintable(row.line));
    return 0;
}
