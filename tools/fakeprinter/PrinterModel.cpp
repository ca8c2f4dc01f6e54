/*
 * Keeps a simulated printer's state as named JSON records in m_state and answers the host with
 * deltas against m_told, the state as last reported. applyRequest merges the host's records, drops
 * printer-only keys, routes command keys to applyCommand, and then refreshes derived values and
 * faults. takeReply reports each member that differs from m_told, plus forced members and pending
 * events, and then takes the current state as told. Printing advances only through print(), the
 * simulate command and secondElapsed(): each label bumps counts, uses ink, and steps counters,
 * data rows and group messages, and may stop printing with a reason.
 */
#include "PrinterModel.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <climits>

namespace {

// The records a printer keeps, apart from the per-cartridge ones ("InkBox_"
// and "Tag_" with the index) and the event records ("EU2L" carries
// commands only, "EL2U" only events).
const QStringList kRecords {
    QStringLiteral("Misc"),       QStringLiteral("PrintMode"),      QStringLiteral("Encoder"),
    QStringLiteral("PrintCount"), QStringLiteral("PrintMap"),       QStringLiteral("DateTimeCode"),
    QStringLiteral("NumCtrl"),    QStringLiteral("DataBase"),       QStringLiteral("CustomBaseList"),
    QStringLiteral("FileList"),   QStringLiteral("DevState"),       QStringLiteral("ProtocolM"),
    QStringLiteral("ProtocolP"),  QStringLiteral("SerialPort"),
};

using KeyTable = QHash<QString, QSet<QString>>;

// Keys only the printer sets; applyRecord drops them when the host sends them. Per-cartridge
// records are looked up under their prefix through family(), so "Tag_1" uses the "Tag_" set.
const KeyTable &printerOnlyKeys()
{
    static const KeyTable table {
        {QStringLiteral("Misc"), {"model", "softWare", "fpga", "machineSN", "printTime", "runTime"}},
        {QStringLiteral("Encoder"), {"curSpeed", "curLenLevel"}},
        {QStringLiteral("PrintCount"), {"subProduce", "subPrint", "produce", "print", "subRestTime", "restTime"}},
        {QStringLiteral("PrintMap"), {"width", "height", "dot"}},
        {QStringLiteral("FileList"),
         {"familyList", "fontList", "pictureList", "msgList", "dataList", "reportList"}},
        {QStringLiteral("DevState"), {"state", "warning", "error"}},
        {QStringLiteral("ProtocolP"), {"fieldStr"}},
        {QStringLiteral("InkBox_"), {"solCount", "carLockState"}},
        {QStringLiteral("Tag_"),
         {"carValid", "carType", "carFillLine", "carInkModel", "carManufactureDate", "carInkBatch",
          "carShelfLifeDays", "carInstalledDay", "carInkMargin", "carPrintSpeed", "carPrintDW", "carPrintV",
          "carPreheatTemp", "carInkCap", "carSN"}},
    };
    return table;
}

// Keys that act rather than being stored; applyRecord passes them to applyCommand instead of
// put().
const KeyTable &commandKeys()
{
    static const KeyTable table {
        {QStringLiteral("EU2L"), {"setupEvent", "rmErrWar", "simulate", "noises", "restartEvent"}},
        {QStringLiteral("Encoder"), {"requestCur"}},
        {QStringLiteral("PrintCount"), {"subRest", "rest"}},
        {QStringLiteral("FileList"), {"deleteEvent"}},
        {QStringLiteral("ProtocolP"), {"clear"}},
        {QStringLiteral("SerialPort"), {"stpEvent"}},
        {QStringLiteral("InkBox_"), {"clean"}},
    };
    return table;
}

// NumCtrl holds exactly this many counters, indices 0 to 23. countersOf and mergeCounters ignore
// any index outside that range.
constexpr int kCounters = 24;
const QString kNumIndex = QStringLiteral("NumIndex");
const QString kFamilyList = QStringLiteral("familyList");

// Element kinds of a message ("mtype") and barcode part kinds ("type") that
// the printer steps while it prints.
constexpr int kSerialElement = 1;
constexpr int kBarcodeElement = 5;
constexpr int kDatabaseElement = 7;
constexpr int kSerialPart = 1;
constexpr int kDatabasePart = 4;

// Warning and error codes the printer raises itself.
constexpr int kInkLowWarning = 11;  // + cartridge index
constexpr int kInkEmptyError = 1003; // + cartridge index
// The warnings the host may tell the printer to ignore, by switch.
const QList<QPair<QString, int>> kIgnoreSwitches {
    {QStringLiteral("ignFast"), 2},
    {QStringLiteral("ignRtcLow"), 5},
    {QStringLiteral("ignRtcNull"), 6},
    {QStringLiteral("ignShort"), 7},
};

// A fresh counter runs from 0 to 99 by 1 and advances on every print. numValue carries its current
// value and how often that value has been printed so far.
QJsonObject defaultCounter(int index)
{
    return QJsonObject {{"index", index},
                        {"min", 0},
                        {"max", 99},
                        {"stepLength", 1},
                        {"repetition", 1},
                        {"numValue", QJsonObject {{"curNum", 0}, {"reCount", 0}}}};
}

// Chip data of the cartridge in a slot.
QJsonObject tagData(int index)
{
    // Fixed chip data in which the slots differ only in batch, ink margin and serial. Index 0 gets
    // "SIM-C0001" and index 1 gets "SIM-C0002", because the number is the index plus one padded to
    // four digits.
    return QJsonObject {
        {"carValid", 1},
        {"carType", "TC-42"},
        {"carFillLine", 1},
        {"carInkModel", "K100 black"},
        {"carManufactureDate", "20240301"},
        {"carInkBatch", index == 0 ? "B2403-07" : "B2403-09"},
        {"carShelfLifeDays", 540},
        {"carInstalledDay", "20240510"},
        {"carInkMargin", index == 0 ? 80 : 65},
        {"carPrintSpeed", 2},
        {"carPrintDW", 2.1},
        {"carPrintV", 11.0},
        {"carPreheatTemp", 0},
        {"carInkCap", 42},
        {"carSN", QStringLiteral("SIM-C%1").arg(index + 1, 4, 10, QLatin1Char('0'))},
    };
}

// Print height per head by vertical resolution code: 150 nozzles at 300 dpi.
int headHeight(int yDpi)
{
    // Code 0 doubles the height to 300, and 6 to 9 cut it to a half or a third. Any other code,
    // including the 3 that updateLiveValues uses when Encoder has no yDpi, gives 150.
    switch (yDpi) {
    case 0:
        return 300;
    case 6:
    case 7:
        return 75;
    case 8:
    case 9:
        return 50;
    default:
        return 150;
    }
}

// The members of one record the host has not been told as they are now:
// every member that differs, and the members named in forced whatever
// they hold.
QJsonObject recordDelta(const QString &name, const QJsonObject &now, const QJsonObject &told,
                        const QSet<QString> &forced)
{
    QJsonObject delta;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        // Forced members are named "record/key", for example "Encoder/curSpeed".
        const bool force = forced.contains(name + QLatin1Char('/') + it.key());
        if (!force && told.contains(it.key()) && told.value(it.key()) == it.value())
            continue;
        // The counter array goes out as a partial list only when the host was already told one. On
        // the first report after a connect, or when forced, the whole array is sent by the insert
        // below.
        if (name == QLatin1String("NumCtrl") && it.key() == kNumIndex && !force && told.contains(kNumIndex)) {
            // Only the counters that changed, each with its index and the
            // members that changed.
            const QJsonArray nowCounters = it.value().toArray();
            const QJsonArray toldCounters = told.value(kNumIndex).toArray();
            QJsonArray changed;
            for (int i = 0; i < nowCounters.size(); ++i) {
                const QJsonObject counter = nowCounters.at(i).toObject();
                const QJsonObject before = toldCounters.at(i).toObject();
                QJsonObject part;
                for (auto m = counter.constBegin(); m != counter.constEnd(); ++m) {
                    // A member missing from the told counter compares unequal and so counts as
                    // changed.
                    if (before.value(m.key()) != m.value())
                        part.insert(m.key(), m.value());
                }
                if (!part.isEmpty()) {
                    // The index lets the host match the part to its counter. Counters with no
                    // changed member are left out, and when none changed NumIndex is omitted.
                    part.insert(QStringLiteral("index"), counter.value(QLatin1String("index")));
                    changed.append(part);
                }
            }
            if (!changed.isEmpty())
                delta.insert(kNumIndex, changed);
            continue;
        }
        delta.insert(it.key(), it.value());
    }
    // Any FileList delta also carries familyList, even when that list did not change.
    if (name == QLatin1String("FileList") && !delta.isEmpty() && !delta.contains(kFamilyList))
        delta.insert(kFamilyList, now.value(kFamilyList));
    return delta;
}

// The "modules" of a message object.
QJsonArray modulesOf(const QJsonObject &message)
{
    return message.value(QLatin1String("modules")).toArray();
}

// The counters a message prints, in the order they first appear.
QList<int> countersOf(const QJsonObject &message)
{
    QList<int> out;
    // Non-numbers (read as -1), indices outside 0 to 23 and repeats are dropped, so each counter
    // steps at most once per print.
    const auto add = [&out](const QJsonValue &serial) {
        const int index = serial.toInt(-1);
        if (index >= 0 && index < kCounters && !out.contains(index))
            out.append(index);
    };
    for (const QJsonValue &value : modulesOf(message)) {
        const QJsonObject element = value.toObject();
        const int kind = element.value(QLatin1String("mtype")).toInt(-1);
        // A serial element adds its own serial, and a barcode element adds the serial of each of
        // its serial-kind parts.
        if (kind == kSerialElement)
            add(element.value(QLatin1String("serial")));
        if (kind != kBarcodeElement)
            continue;
        for (const QJsonValue &part : element.value(QLatin1String("part")).toArray()) {
            if (part.toObject().value(QLatin1String("type")).toInt(-1) == kSerialPart)
                add(part.toObject().value(QLatin1String("serial")));
        }
    }
    return out;
}

bool usesDataFile(const QJsonObject &message)
{
    for (const QJsonValue &value : modulesOf(message)) {
        const QJsonObject element = value.toObject();
        const int kind = element.value(QLatin1String("mtype")).toInt(-1);
        if (kind == kDatabaseElement)
            return true;
        if (kind != kBarcodeElement)
            continue;
        for (const QJsonValue &part : element.value(QLatin1String("part")).toArray()) {
            if (part.toObject().value(QLatin1String("type")).toInt(-1) == kDatabasePart)
                return true;
        }
    }
    return false;
}

// One counting step of a counter object: the value moves by the step once
// it has been printed "repetition" times, from "min" towards "max", and
// starts again at "min" when it would leave the range. True when it started
// again.
bool countStep(QJsonObject &counter)
{
    const int min = counter.value(QLatin1String("min")).toInt();
    const int max = counter.value(QLatin1String("max")).toInt();
    const int step = std::max(1, counter.value(QLatin1String("stepLength")).toInt(1));
    const int repetition = std::max(1, counter.value(QLatin1String("repetition")).toInt(1));
    QJsonObject value = counter.value(QLatin1String("numValue")).toObject();
    // The value is widened so that current plus step cannot overflow before the range check.
    const qint64 current = value.value(QLatin1String("curNum")).toInt();
    const int reCount = value.value(QLatin1String("reCount")).toInt();
    bool restarted = false;
    // The value moves only on the repetition-th print of it. With repetition 3, reCount goes 0, 1,
    // 2 and the move happens on the third print, which resets reCount to 0.
    if (reCount < repetition - 1) {
        value.insert(QStringLiteral("reCount"), reCount + 1);
    } else {
        value.insert(QStringLiteral("reCount"), 0);
        const qint64 next = min < max ? current + step : current - step;
        // When min is greater than max the counter runs downward. For example, min 0, max 99, step
        // 1 at 99 gives 100, which is outside, so the value becomes 0 and the function returns
        // true. With min 10 and max 0, a value of 0 gives -1 and jumps back to 10.
        const bool outside = min < max ? (next < min || next > max) : (next > min || next < max);
        restarted = outside;
        value.insert(QStringLiteral("curNum"), outside ? min : int(next));
    }
    counter.insert(QStringLiteral("numValue"), value);
    return restarted;
}

// The list of one kind; sizes in KB, as the host shows them, a started KB
// counting whole.
QJsonArray fileArray(const QList<PrinterFile> &files, PrinterFile::Kind kind)
{
    QJsonArray out;
    for (const PrinterFile &file : files) {
        if (file.kind != kind)
            continue;
        // Sizes round up to whole KB: 0 gives 0, 1 and 1024 give 1, and 1025 gives 2. Negative
        // sizes count as 0 and the result is capped at INT_MAX.
        const qint64 kilobytes = (std::max<qint64>(file.size, 0) + 1023) / 1024;
        out.append(QJsonObject {{"name", file.name}, {"size", int(std::min<qint64>(kilobytes, INT_MAX))}});
    }
    return out;
}

QJsonArray intArray(const QList<int> &codes)
{
    QJsonArray out;
    for (int code : codes)
        out.append(code);
    return out;
}

} // namespace

PrinterModel::PrinterModel(const PrinterSetup &setup)
    : m_setup(setup)
{
    // Only 1 or 2 cartridges are modelled. The InkBox_ and Tag_ records and the m_inkPrints slots
    // below are created for exactly that many.
    m_setup.cartridges = std::clamp(m_setup.cartridges, 1, 2);
    m_state[QStringLiteral("Misc")] = QJsonObject {
        {"model", m_setup.model},   {"softWare", "1.0.0-sim"}, {"fpga", "1.0"},
        {"machineSN", "SIM-000001"}, {"printTime", 0},          {"runTime", 0},
    };
    QJsonArray counters;
    for (int i = 0; i < kCounters; ++i)
        counters.append(defaultCounter(i));
    m_state[QStringLiteral("NumCtrl")] = QJsonObject {{kNumIndex, counters}, {"output", 0}, {"show", 0}};
    m_state[QStringLiteral("PrintCount")] = QJsonObject {
        {"subProduce", 0}, {"subPrint", 0},          {"produce", 0},
        {"print", 0},      {"subRestTime", timeText()}, {"restTime", timeText()},
    };
    m_state[QStringLiteral("PrintMap")] = QJsonObject {{"width", 6400}, {"height", 150}, {"dot", 0}};
    m_state[QStringLiteral("DevState")] =
        QJsonObject {{"state", 0}, {"warning", QJsonArray()}, {"error", QJsonArray()}};
    // Texts a data device sent, by field number.
    m_state[QStringLiteral("ProtocolP")] = QJsonObject {
        {"fieldStr", QJsonObject {{"0", "FIELD-0"}, {"1", "A1001"}, {"2", "B2002"}, {"3", "C3003"}}}};
    for (int i = 0; i < m_setup.cartridges; ++i) {
        m_state[QStringLiteral("InkBox_%1").arg(i)] = QJsonObject {{"solCount", 0}, {"carLockState", 1}};
        m_state[QStringLiteral("Tag_%1").arg(i)] = tagData(i);
        m_inkPrints.append(0);
    }
    // Creates the FileList record with empty lists, so it exists before any files are set.
    setFiles({});
    // The clock is stored once here and afterwards only by connectionOpened and each minute in
    // secondElapsed.
    put(QStringLiteral("Misc"), QStringLiteral("clock"), printerTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    updateLiveValues();
    updateFaults();
}

bool PrinterModel::isPrinterOnly(const QString &record, const QString &key)
{
    // family() maps a per-cartridge name such as "InkBox_1" to its prefix, so any index shares the
    // prefix's key set.
    return printerOnlyKeys().value(family(record)).contains(key);
}

bool PrinterModel::isCommand(const QString &record, const QString &key)
{
    return commandKeys().value(family(record)).contains(key);
}

QString PrinterModel::family(const QString &record)
{
    // Any name with the prefix maps to it, even one without a valid index; isRecord does the index
    // check.
    for (const char *prefix : {"InkBox_", "Tag_"}) {
        if (record.startsWith(QLatin1String(prefix)))
            return QLatin1String(prefix);
    }
    return record;
}

bool PrinterModel::isRecord(const QString &name) const
{
    if (kRecords.contains(name))
        return true;
    const QString prefix = family(name);
    if (prefix == name)
        return false;
    bool ok = false;
    const int index = name.mid(prefix.size()).toInt(&ok);
    // The name must equal the prefix plus the canonical number, so "Tag_01" is rejected. With one
    // cartridge, "Tag_1" is not a record either.
    return ok && index >= 0 && index < m_setup.cartridges && name == prefix + QString::number(index);
}

RequestEffects PrinterModel::applyRequest(const QJsonObject &request)
{
    RequestEffects effects;
    // Settings and the message first, so that a start in the same request
    // prints with them.
    for (auto it = request.constBegin(); it != request.constEnd(); ++it) {
        // A Mesg holding an empty object keeps the current message. Unknown top-level keys are
        // ignored, and so is EU2L, because it is not a record; it is handled below.
        if (it.key() == QLatin1String("Mesg")) {
            if (!it.value().toObject().isEmpty())
                setMessage(it.value().toObject());
        } else if (isRecord(it.key())) {
            applyRecord(it.key(), it.value().toObject(), effects);
        }
    }
    // EU2L commands run after all records, so settings and a message sent in the same request are
    // already in place.
    const QJsonObject commands = request.value(QLatin1String("EU2L")).toObject();
    for (auto it = commands.constBegin(); it != commands.constEnd(); ++it)
        applyCommand(QStringLiteral("EU2L"), it.key(), it.value(), effects);
    // Derived values and faults are recomputed once, after every change, so the next takeReply
    // reflects them.
    updateLiveValues();
    updateFaults();
    return effects;
}

void PrinterModel::applyRecord(const QString &name, const QJsonObject &members, RequestEffects &effects)
{
    for (auto it = members.constBegin(); it != members.constEnd(); ++it) {
        const QString &key = it.key();
        // The checks run in order: command keys act, printer-only keys are dropped, the counter
        // array is merged, and everything else is stored as sent.
        if (isCommand(name, key)) {
            applyCommand(name, key, it.value(), effects);
        } else if (isPrinterOnly(name, key)) {
            continue;
        } else if (name == QLatin1String("NumCtrl") && key == kNumIndex) {
            mergeCounters(it.value().toArray());
        } else {
            put(name, key, it.value());
            if (name == QLatin1String("Misc") && key == QLatin1String("clock")) {
                // The text is stored even when it does not parse, but only a valid time moves the
                // offset that printerTime() applies to the setup clock.
                const QDateTime set = QDateTime::fromString(it.value().toString(), QStringLiteral("yyyyMMddHHmmss"));
                if (set.isValid())
                    m_clockOffsetSecs = m_setup.now().secsTo(set);
            } else if (name == QLatin1String("PrintMode") && key == QLatin1String("group")) {
                // A new group restarts at its first entry, and the message to print is reloaded.
                m_groupIndex = 0;
                m_groupPrints = 0;
                loadGroupMessage();
            } else if (name == QLatin1String("DataBase")
                       && (key == QLatin1String("currentRow") || key == QLatin1String("fileName"))) {
                // Switching the data file or the row restarts the repeat count for the row.
                m_rowPrints = 0;
            }
        }
    }
}

void PrinterModel::applyCommand(const QString &name, const QString &key, const QJsonValue &value,
                                RequestEffects &effects)
{
    // Non-numeric values become -1 and match none of the codes below.
    const int code = value.toInt(-1);
    if (name == QLatin1String("EU2L")) {
        if (key == QLatin1String("setupEvent") && code == 1)
            startPrinting();
        else if (key == QLatin1String("setupEvent") && code == 0)
            stopPrinting(Stopped);
        else if (key == QLatin1String("rmErrWar") && code == 1) {
            m_warnings.clear();
            m_errors.clear();
        } else if (key == QLatin1String("simulate") && code == 1) {
            printLabel();
        } else if (key == QLatin1String("noises") && code == 1) {
            effects.beep = true;
        } else if (key == QLatin1String("restartEvent") && value.isDouble()) {
            stopPrinting(Stopped);
            effects.restart = true;
        }
    } else if (name == QLatin1String("Encoder") && key == QLatin1String("requestCur")) {
        // The next reply then carries both live encoder values even when they are unchanged.
        m_forced << QStringLiteral("Encoder/curSpeed") << QStringLiteral("Encoder/curLenLevel");
    } else if (name == QLatin1String("PrintCount") && code == 1) {
        const QString record = QStringLiteral("PrintCount");
        const bool total = key == QLatin1String("rest");
        // A total reset clears the subtotals too.
        put(record, QStringLiteral("subProduce"), 0);
        put(record, QStringLiteral("subPrint"), 0);
        put(record, QStringLiteral("subRestTime"), timeText());
        if (total) {
            put(record, QStringLiteral("produce"), 0);
            put(record, QStringLiteral("print"), 0);
            put(record, QStringLiteral("restTime"), timeText());
        }
    } else if (name == QLatin1String("FileList") && key == QLatin1String("deleteEvent")) {
        // Entries that are not strings are ignored. Removing the files is left to whoever handles
        // effects.deleteFiles.
        for (const QJsonValue &file : value.toArray()) {
            if (file.isString())
                effects.deleteFiles.append(file.toString());
        }
    } else if ((name == QLatin1String("ProtocolP") && key == QLatin1String("clear"))
               || (family(name) == QLatin1String("InkBox_") && key == QLatin1String("clean"))) {
        // Done at once: the printer says so, every time, since the host
        // keeps the command's value until a reply changes it and takes no
        // second command before.
        put(name, key, key == QLatin1String("clear") ? QJsonValue(false) : QJsonValue(-1));
        m_forced << name + QLatin1Char('/') + key;
    }
    // "stpEvent" changes nothing the link reports.
}

void PrinterModel::mergeCounters(const QJsonArray &counters)
{
    QJsonObject numCtrl = m_state.value(QStringLiteral("NumCtrl"));
    QJsonArray held = numCtrl.value(kNumIndex).toArray();
    for (const QJsonValue &value : counters) {
        const QJsonObject sent = value.toObject();
        const int index = sent.value(QLatin1String("index")).toInt(-1);
        if (index < 0 || index >= kCounters)
            continue;
        // held always has all 24 counters from the constructor. Members the host sent overwrite
        // the held ones, the others are kept, and the index is rewritten as the parsed integer.
        QJsonObject counter = held.at(index).toObject();
        for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
            counter.insert(it.key(), it.value());
        counter.insert(QStringLiteral("index"), index);
        held.replace(index, counter);
    }
    numCtrl.insert(kNumIndex, held);
    m_state[QStringLiteral("NumCtrl")] = numCtrl;
}

void PrinterModel::setMessage(const QJsonObject &message)
{
    m_message = message;
    updateMessageLength();
}

QJsonObject PrinterModel::takeReply()
{
    // Records are compared one by one against what was told. A record the host was never told
    // compares against an empty object, so all of its members go out.
    QJsonObject reply;
    for (auto it = m_state.constBegin(); it != m_state.constEnd(); ++it) {
        const QJsonObject delta = recordDelta(it.key(), it.value(), m_told.value(it.key()), m_forced);
        if (!delta.isEmpty())
            reply.insert(it.key(), delta);
    }
    QJsonObject events;
    if (m_printEvent >= 0)
        events.insert(QStringLiteral("printEvent"), m_printEvent);
    if (m_setupErrEvent >= 0)
        events.insert(QStringLiteral("setupErrEvent"), m_setupErrEvent);
    if (!events.isEmpty())
        reply.insert(QStringLiteral("EL2U"), events);
    // The snapshot is taken after the reply is built, so the next call reports only later changes.
    // Forced members and events are one-shot and are cleared here.
    m_told = m_state;
    m_forced.clear();
    m_printEvent = -1;
    m_setupErrEvent = -1;
    return reply;
}

void PrinterModel::connectionOpened()
{
    // Clearing m_told makes the next reply carry the whole state, and the clock is refreshed for
    // it.
    m_told.clear();
    put(QStringLiteral("Misc"), QStringLiteral("clock"), printerTime().toString(QStringLiteral("yyyyMMddHHmmss")));
}

void PrinterModel::connectionLost()
{
    // disconnectStop defaults to false, so printing goes on across a lost connection unless the
    // host enabled it.
    if (m_state.value(QStringLiteral("Misc")).value(QLatin1String("disconnectStop")).toBool(false))
        stopPrinting(Stopped);
}

bool PrinterModel::isPrinting() const
{
    return setting(QStringLiteral("DevState"), QStringLiteral("state"), 0) == 1;
}

void PrinterModel::startPrinting()
{
    // Any error in DevState blocks the start. The reply then carries setupErrEvent 1 and the state
    // stays unchanged.
    if (!m_state.value(QStringLiteral("DevState")).value(QLatin1String("error")).toArray().isEmpty()) {
        m_setupErrEvent = 1;
        return;
    }
    if (isPrinting())
        return;
    put(QStringLiteral("DevState"), QStringLiteral("state"), 1);
    // An end-of-data event still waiting in m_printEvent is not overwritten before takeReply
    // clears it.
    if (m_printEvent != SerialNumbersUsedUp && m_printEvent != DataFileUsedUp)
        m_printEvent = Started;
    // Per-product and per-message counts restart with each start, and the group message is
    // reloaded for the current group index.
    m_groupPrints = 0;
    m_productPrints = 0;
    loadGroupMessage();
    updateLiveValues();
}

void PrinterModel::stopPrinting(int event)
{
    if (!isPrinting())
        return;
    put(QStringLiteral("DevState"), QStringLiteral("state"), 0);
    // A stop for a reason stays the event of the reply over a later stop.
    if (m_printEvent != SerialNumbersUsedUp && m_printEvent != DataFileUsedUp)
        m_printEvent = event;
    updateLiveValues();
}

void PrinterModel::print()
{
    if (isPrinting())
        printLabel();
}

void PrinterModel::printLabel()
{
    const QString count = QStringLiteral("PrintCount");
    for (const char *key : {"print", "subPrint"})
        put(count, QLatin1String(key), setting(count, QLatin1String(key), 0) + 1);
    // In the count modes one product gets "couCount" prints.
    const int mode = setting(QStringLiteral("PrintMode"), QStringLiteral("mode"), 0);
    // In modes 2 and 3 a product takes couCount prints (default 10, at least 1). With couCount 3,
    // produce and subProduce rise on every third print; in other modes they rise on every print.
    const int perProduct = (mode == 2 || mode == 3)
                               ? std::max(1, setting(QStringLiteral("PrintMode"), QStringLiteral("couCount"), 10))
                               : 1;
    if (++m_productPrints >= perProduct) {
        m_productPrints = 0;
        for (const char *key : {"produce", "subProduce"})
            put(count, QLatin1String(key), setting(count, QLatin1String(key), 0) + 1);
    }
    if (m_printEvent != SerialNumbersUsedUp && m_printEvent != DataFileUsedUp)
        m_printEvent = Printed;
    useInk();
    // Counters and the data row are both stepped before the stop is decided, and a serial end wins
    // over a data end. This path also runs from "simulate" while stopped, in which case
    // stopPrinting returns at once.
    const bool serialEnd = stepCounters();
    const bool dataEnd = stepDataRow();
    stepGroup();
    if (serialEnd)
        stopPrinting(SerialNumbersUsedUp);
    else if (dataEnd)
        stopPrinting(DataFileUsedUp);
    // This can add an ink-empty error, which stops printing again through updateFaults.
    updateFaults();
}

bool PrinterModel::stepCounters()
{
    // In group mode this is the group's current message, so its counters are the ones that step.
    const QList<int> used = countersOf(printingMessage());
    if (used.isEmpty())
        return false;
    QJsonObject numCtrl = m_state.value(QStringLiteral("NumCtrl"));
    QJsonArray counters = numCtrl.value(kNumIndex).toArray();
    bool restarted = false;
    for (int index : used) {
        QJsonObject counter = counters.at(index).toObject();
        // Every used counter steps even after one has restarted, and a restart of any of them ends
        // printing.
        restarted = countStep(counter) || restarted;
        counters.replace(index, counter);
    }
    numCtrl.insert(kNumIndex, counters);
    m_state[QStringLiteral("NumCtrl")] = numCtrl;
    return restarted;
}

bool PrinterModel::stepDataRow()
{
    const QString base = QStringLiteral("DataBase");
    // Nothing steps unless a data file is set and the message prints from one.
    if (settingText(base, QStringLiteral("fileName")).isEmpty() || !usesDataFile(printingMessage()))
        return false;
    // Each row is printed "repeats" times (default 1) before the row moves.
    if (++m_rowPrints < std::max(1, setting(base, QStringLiteral("repeats"), 1)))
        return false;
    m_rowPrints = 0;
    const int row = setting(base, QStringLiteral("currentRow"), 0);
    // With startRow 1 and endRow 3, the rows go 1, 2, 3. After row 3, isLoop (default true) wraps
    // back to startRow. Otherwise the function returns true and currentRow stays at endRow.
    if (row + 1 <= setting(base, QStringLiteral("endRow"), 1)) {
        put(base, QStringLiteral("currentRow"), row + 1);
        return false;
    }
    if (m_state.value(base).value(QLatin1String("isLoop")).toBool(true)) {
        put(base, QStringLiteral("currentRow"), setting(base, QStringLiteral("startRow"), 1));
        return false;
    }
    return true;
}

void PrinterModel::stepGroup()
{
    const QString printMode = QStringLiteral("PrintMode");
    const int mode = setting(printMode, QStringLiteral("mode"), 0);
    const QJsonArray group = m_state.value(printMode).value(QLatin1String("group")).toArray();
    if ((mode != 3 && mode != 4) || group.isEmpty())
        return;
    // Mode 3 moves to the next message after couCount prints and mode 4 after each print. In mode
    // 4 a group of three therefore runs through indices 0, 1, 2, 0.
    const int perMessage = mode == 3 ? std::max(1, setting(printMode, QStringLiteral("couCount"), 10)) : 1;
    if (++m_groupPrints < perMessage)
        return;
    m_groupPrints = 0;
    m_groupIndex = (m_groupIndex + 1) % group.size();
    loadGroupMessage();
}

void PrinterModel::loadGroupMessage()
{
    // Without a reader, or outside group mode, m_groupMessage is empty and printingMessage() falls
    // back to m_message.
    m_groupMessage = m_readMessage && isGroupMode() ? m_readMessage(printingMessageName()) : QJsonObject();
    updateMessageLength();
}

bool PrinterModel::isGroupMode() const
{
    const int mode = setting(QStringLiteral("PrintMode"), QStringLiteral("mode"), 0);
    return (mode == 3 || mode == 4)
           && !m_state.value(QStringLiteral("PrintMode")).value(QLatin1String("group")).toArray().isEmpty();
}

void PrinterModel::useInk()
{
    for (int head = 0; head < usedHeads(); ++head) {
        // Each head keeps its own print count. With printsPerInkPercent 100, the margin drops by 1
        // every 100 prints and stops at 0.
        if (++m_inkPrints[head] < std::max(1, m_setup.printsPerInkPercent))
            continue;
        m_inkPrints[head] = 0;
        const QString tag = QStringLiteral("Tag_%1").arg(head);
        put(tag, QStringLiteral("carInkMargin"), std::max(0, setting(tag, QStringLiteral("carInkMargin"), 0) - 1));
    }
}

void PrinterModel::updateFaults()
{
    // Starts from the codes raised from outside, which rmErrWar clears, and then adds ink codes
    // worked out afresh each time. Those ink codes vanish only when the margin or the thresholds
    // change.
    QList<int> warnings = m_warnings;
    QList<int> errors = m_errors;
    for (int i = 0; i < m_setup.cartridges; ++i) {
        const QString tag = QStringLiteral("Tag_%1").arg(i);
        const int margin = setting(tag, QStringLiteral("carInkMargin"), 0);
        // An error is raised when the margin is at or below redValue (default 0) and stopFlag
        // (default 1) is 1; otherwise a warning is raised at or below yellowValue (default 30). In
        // slot 0, a margin of 25 gives warning 11 and a margin of 0 gives error 1003. A margin of
        // 0 with stopFlag 0 gives only the warning.
        if (margin <= setting(tag, QStringLiteral("redValue"), 0)
            && setting(tag, QStringLiteral("stopFlag"), 1) == 1)
            errors.append(kInkEmptyError + i);
        else if (margin <= setting(tag, QStringLiteral("yellowValue"), 30))
            warnings.append(kInkLowWarning + i);
    }
    const QJsonObject state = m_state.value(QStringLiteral("DevState"));
    for (const auto &ignore : kIgnoreSwitches) {
        // The switches are read from the host-settable DevState members and remove only their own
        // codes, so the ink warnings 11 and 12 stay.
        if (state.value(ignore.first).toBool(false))
            warnings.removeAll(ignore.second);
    }
    put(QStringLiteral("DevState"), QStringLiteral("warning"), intArray(warnings));
    put(QStringLiteral("DevState"), QStringLiteral("error"), intArray(errors));
    // Any error, raised or from ink, stops printing.
    if (!errors.isEmpty())
        stopPrinting(Stopped);
}

void PrinterModel::updateLiveValues()
{
    const QString encoder = QStringLiteral("Encoder");
    put(QStringLiteral("PrintMap"), QStringLiteral("height"), headHeight(setting(encoder, QStringLiteral("yDpi"), 3)));
    // The photo-eye sees products only while the line runs for printing.
    const int active = setting(encoder, QStringLiteral("lenLevel"), 0) == 1 ? 1 : 0;
    const bool printing = isPrinting();
    const double speed = settingDouble(encoder, QStringLiteral("insideSpeed"), 60.96);
    // The speed shows insideSpeed (default 60.96) only while printing and is 0 otherwise.
    put(encoder, QStringLiteral("curSpeed"), printing ? speed : 0.0);
    put(encoder, QStringLiteral("curLenLevel"), printing ? active : 1 - active);
}

void PrinterModel::updateMessageLength()
{
    int length = 0;
    for (const QJsonValue &value : modulesOf(printingMessage())) {
        const QJsonObject element = value.toObject();
        // The message length is the largest x + width over its elements. It is reported as
        // solCount of each head in use, and unused heads show 0.
        const int end = element.value(QLatin1String("x")).toInt() + element.value(QLatin1String("width")).toInt();
        length = std::max(length, end);
    }
    for (int i = 0; i < m_setup.cartridges; ++i)
        put(QStringLiteral("InkBox_%1").arg(i), QStringLiteral("solCount"), i < usedHeads() ? length : 0);
}

void PrinterModel::secondElapsed()
{
    // Counts calls from the model's creation, with printing seconds counted apart.
    ++m_seconds;
    if (isPrinting())
        ++m_printingSeconds;
    // Only every 60th call updates the clock and the minute totals.
    if (m_seconds % 60 != 0)
        return;
    // The clock travels once a minute: the host keeps the offset and counts
    // the seconds itself.
    const QString misc = QStringLiteral("Misc");
    put(misc, QStringLiteral("clock"), printerTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    // Both totals are whole minutes, rounded down.
    put(misc, QStringLiteral("runTime"), m_seconds / 60);
    put(misc, QStringLiteral("printTime"), m_printingSeconds / 60);
}

void PrinterModel::raiseWarning(int code)
{
    // A code already held is not added twice. updateFaults may then stop printing.
    if (!m_warnings.contains(code))
        m_warnings.append(code);
    updateFaults();
}

void PrinterModel::raiseError(int code)
{
    if (!m_errors.contains(code))
        m_errors.append(code);
    updateFaults();
}

void PrinterModel::setFiles(const QList<PrinterFile> &files)
{
    QStringList families;
    for (const PrinterFile &file : files) {
        // Families are kept once each, in first-seen order, and fonts without a family add
        // nothing.
        if (file.kind == PrinterFile::Kind::Font && !file.family.isEmpty() && !families.contains(file.family))
            families.append(file.family);
    }
    const QString list = QStringLiteral("FileList");
    put(list, QStringLiteral("fontList"), fileArray(files, PrinterFile::Kind::Font));
    put(list, QStringLiteral("pictureList"), fileArray(files, PrinterFile::Kind::Picture));
    put(list, QStringLiteral("msgList"), fileArray(files, PrinterFile::Kind::Message));
    put(list, QStringLiteral("dataList"), fileArray(files, PrinterFile::Kind::DataFile));
    put(list, QStringLiteral("reportList"), fileArray(files, PrinterFile::Kind::Report));
    put(list, kFamilyList, QJsonArray::fromStringList(families));
}

void PrinterModel::setMessageReader(std::function<QJsonObject(const QString &)> reader)
{
    m_readMessage = std::move(reader);
}

QJsonObject PrinterModel::record(const QString &name) const
{
    return m_state.value(name);
}

QString PrinterModel::printingMessageName() const
{
    if (isGroupMode()) {
        const QJsonArray group = m_state.value(QStringLiteral("PrintMode")).value(QLatin1String("group")).toArray();
        // The index is reduced modulo the size again, in case the group list got shorter after the
        // index advanced.
        return group.at(m_groupIndex % group.size()).toObject().value(QLatin1String("fileName")).toString();
    }
    return m_message.value(QLatin1String("fileName")).toString();
}

QDateTime PrinterModel::printerTime() const
{
    return m_setup.now().addSecs(m_clockOffsetSecs);
}

int PrinterModel::setting(const QString &record, const QString &key, int fallback) const
{
    // A missing record, a missing key or a non-number returns the fallback.
    return m_state.value(record).value(key).toInt(fallback);
}

double PrinterModel::settingDouble(const QString &record, const QString &key, double fallback) const
{
    return m_state.value(record).value(key).toDouble(fallback);
}

QString PrinterModel::settingText(const QString &record, const QString &key) const
{
    return m_state.value(record).value(key).toString();
}

void PrinterModel::put(const QString &record, const QString &key, const QJsonValue &value)
{
    // Creates the record if it does not exist yet.
    m_state[record].insert(key, value);
}

int PrinterModel::usedHeads() const
{
    const int join = setting(QStringLiteral("PrintMap"), QStringLiteral("joinMode"), 1);
    // Two heads are used only with two cartridges and joinMode 1 or 2 (default 1). Otherwise head
    // 0 alone prints.
    return m_setup.cartridges == 2 && (join == 1 || join == 2) ? 2 : 1;
}

const QJsonObject &PrinterModel::printingMessage() const
{
    // In group mode the plain message is used while the reader has given nothing.
    return isGroupMode() && !m_groupMessage.isEmpty() ? m_groupMessage : m_message;
}

QString PrinterModel::timeText() const
{
    // Unlike the compact clock text, reset times use a readable date-and-time format.
    return printerTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
