// One turn of the printer link as the host lives it, about once a second:
// a reply arrives as one frame of JSON text, the hub applies it (writing the
// profile files of the records it changed), and the next request is built.
//
// The reply is the hub's own full state (every record's toJson(true)), as a
// printer that repeats its whole state would send it. Cases:
//   parse                the link's parse of the frame alone;
//   parse+apply/same     parse and DevParam::fromJson of the same reply again
//                        and again: nothing changes, so no file may be written;
//   parse+apply/counting the same with the print counters moving in every
//                        reply, as while printing: the record takes them and
//                        signals, and its file (which holds only its reset
//                        requests) stays as it is;
//   request              DevParam::toJson(false) and its compact text, what
//                        the link sends next;
//   mesg/parse           the parse of a reply that also carries the open
//                        message ("Mesg": texts, a clock, a serial number, a
//                        QR Code with its text), as a printer repeats it;
//   mesg/parse+apply/same its parse and DevParam::fromJson: the message
//                        equals the open one, so no element may be rebuilt
//                        and no file written. Its time over mesg/parse is the
//                        reply's cost over its parse.
// The "files_written" counter gives how many profile files were written
// during a case (each counted once), "mesg_files_written" the same for the
// message folder and "elements_rebuilt" how many of the open message's
// elements were replaced. The hub lives in a temporary working
// directory; debug traces are dropped so that the terminal does not time
// itself.
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComMesg.h"
#include "message/ComTextModule.h"
#include "model/ComJsonFile.h"
#include "model/DevParam.h"
#include "model/JsonText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

#include <array>

namespace {

// What the link does to a frame's text before the hub sees it
// (CommUI::announceFrame). The one place to change when the link's parse
// changes.
QJsonObject parseFrame(const QByteArray &text)
{
    return parseJsonText(text).object();
}

QByteArray frameText(const QJsonObject &reply)
{
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Each file's inode and modification time in dir (the profile directory
// unless given): a file written through a new file and a rename, or in
// place, changes its stamp.
QMap<QString, std::array<qint64, 2>> profileStamps(const QString &dir = ComJsonFile::profileDir())
{
    QMap<QString, std::array<qint64, 2>> stamps;
    for (const QString &name : QDir(dir).entryList(QDir::Files)) {
        struct stat st {};
        if (::stat(QFile::encodeName(dir + QLatin1Char('/') + name).constData(), &st) == 0)
            stamps.insert(name, {qint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return stamps;
}

int filesWritten(const QMap<QString, std::array<qint64, 2>> &before, const QString &dir = ComJsonFile::profileDir())
{
    const auto after = profileStamps(dir);
    int count = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        count += before.value(it.key()) != it.value() ? 1 : 0;
    return count;
}

DevParam *hub()
{
    return DevParam::instance();
}

void parse(benchmark::State &state)
{
    const QByteArray text = frameText(hub()->toJson(true));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFrame(text));
    state.counters["bytes"] = double(text.size());
}

void parseAndApplySame(benchmark::State &state)
{
    const QJsonObject reply = hub()->toJson(true);
    const QByteArray text = frameText(reply);
    hub()->fromJson(reply); // brings every file in step with the state
    const auto before = profileStamps();
    for (auto _ : state)
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(text)));
    state.counters["records"] = double(reply.size());
    state.counters["files_written"] = filesWritten(before);
}

void parseAndApplyCounting(benchmark::State &state)
{
    const QJsonObject reply = hub()->toJson(true);
    std::array<QByteArray, 2> texts;
    for (int k = 0; k < 2; ++k) {
        QJsonObject counters = reply.value(QStringLiteral("PrintCount")).toObject();
        counters.insert(QStringLiteral("print"), 1000 + k);
        counters.insert(QStringLiteral("produce"), 2000 + k);
        QJsonObject changed = reply;
        changed.insert(QStringLiteral("PrintCount"), counters);
        texts[size_t(k)] = frameText(changed);
    }
    const auto before = profileStamps();
    size_t turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(texts[turn])));
        turn ^= 1;
    }
    state.counters["files_written"] = filesWritten(before);
}

// The open message on the sheet: what an operator's label holds.
void composeMessage(QWidget *sheet)
{
    EditMesg *mesg = hub()->editMesg();
    const auto add = [mesg, sheet](ComParentModule::ModuleType type, bool qr = false) {
        auto *element = new ParentEditModule(type, sheet, qr);
        element->setZoom(EditMesg::zoom());
        mesg->addModule(element);
        return element;
    };
    int x = 0;
    for (const char *text : {"LOT 2024-117", "Best before", "Made in plant 3"}) {
        ParentEditModule *element = add(ComParentModule::TextType);
        qobject_cast<ComTextModule *>(element->module())->setText(QString::fromUtf8(text));
        element->module()->setX(x);
        x += element->module()->width() + 10;
    }
    add(ComParentModule::TimeType)->module()->setX(x);
    add(ComParentModule::NumType)->module()->setY(40);
    ParentEditModule *code = add(ComParentModule::BarCodeType, true);
    auto *barcode = qobject_cast<ComBarCodeModule *>(code->module());
    barcode->addPart(ComBarCodePart::TextType);
    barcode->parts().last()->newIndex();
    qobject_cast<ComBarCodeTextPart *>(barcode->parts().last())->setText(QStringLiteral("0123456789"));
    barcode->generate();
    code->updatePixmap(false);
    mesg->addModule(new ParentEditModule(code, barcode->parts().last(), sheet));
    QDir().mkpath(ComMesg::mesgDir());
    mesg->saveAs(QStringLiteral("bench"));
}

QJsonObject replyWithMesg()
{
    QJsonObject reply = hub()->toJson(true);
    reply.insert(QStringLiteral("Mesg"), hub()->editMesg()->toJson(true));
    return reply;
}

void parseWithMesg(benchmark::State &state)
{
    const QByteArray text = frameText(replyWithMesg());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFrame(text));
    state.counters["bytes"] = double(text.size());
}

void parseAndApplySameMesg(benchmark::State &state)
{
    const QJsonObject reply = replyWithMesg();
    const QByteArray text = frameText(reply);
    hub()->fromJson(reply); // brings every file in step with the state
    QList<QPointer<ParentEditModule>> elements;
    for (ParentEditModule *element : hub()->editMesg()->modules())
        elements.append(element);
    const auto before = profileStamps();
    const auto mesgBefore = profileStamps(ComMesg::mesgDir());
    for (auto _ : state)
        benchmark::DoNotOptimize(hub()->fromJson(parseFrame(text)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int rebuilt = 0;
    for (int i = 0; i < elements.size(); ++i)
        rebuilt += hub()->editMesg()->modules().value(i) != elements.at(i).data() ? 1 : 0;
    state.counters["elements"] = double(elements.size());
    state.counters["elements_rebuilt"] = rebuilt;
    state.counters["files_written"] = filesWritten(before);
    state.counters["mesg_files_written"] = filesWritten(mesgBefore, ComMesg::mesgDir());
}

void request(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(frameText(hub()->toJson(false)));
}

QtMessageHandler g_defaultHandler = nullptr;

void dropDebugTraces(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && g_defaultHandler)
        g_defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_defaultHandler = qInstallMessageHandler(dropDebugTraces);

    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 2;
    QWidget sheet;
    DevParam::instance(&sheet);
    composeMessage(&sheet);

    benchmark::RegisterBenchmark("parse", parse);
    benchmark::RegisterBenchmark("parse+apply/same", parseAndApplySame);
    benchmark::RegisterBenchmark("parse+apply/counting", parseAndApplyCounting);
    benchmark::RegisterBenchmark("request", request);
    benchmark::RegisterBenchmark("mesg/parse", parseWithMesg);
    benchmark::RegisterBenchmark("mesg/parse+apply/same", parseAndApplySameMesg);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    delete DevParam::instance();
    return 0;
}
