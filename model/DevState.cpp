#include "model/DevState.h"

#include "model/EventLog.h"
#include "model/RecordFields.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

template <typename Code>
struct CodeText
{
    Code code;
    const char *text;
};

const CodeText<WarningEnum> kWarningTexts[] = {
    {WarningEnum::PrintOverlap, QT_TRANSLATE_NOOP("DevState", "打印重叠")},
    {WarningEnum::EncoderTooFast, QT_TRANSLATE_NOOP("DevState", "编码器速度过快")},
    {WarningEnum::MaintenanceDue, QT_TRANSLATE_NOOP("DevState", "机器保养时间已到")},
    {WarningEnum::PowerLow, QT_TRANSLATE_NOOP("DevState", "电量低")},
    {WarningEnum::RtcBatteryLow, QT_TRANSLATE_NOOP("DevState", "rtc电池电量低")},
    {WarningEnum::RtcBatteryEmpty, QT_TRANSLATE_NOOP("DevState", "rtc电池电量为空")},
    {WarningEnum::DelayOrIntervalTooShort, QT_TRANSLATE_NOOP("DevState", "打印延迟或间隔太短")},
    {WarningEnum::DebugMode, QT_TRANSLATE_NOOP("DevState", "调试模式")},
    {WarningEnum::Cartridge1InkLow, QT_TRANSLATE_NOOP("DevState", "墨盒1余量低")},
    {WarningEnum::Cartridge2InkLow, QT_TRANSLATE_NOOP("DevState", "墨盒2余量低")},
    {WarningEnum::Cartridge1ModelInvalid, QT_TRANSLATE_NOOP("DevState", "墨盒1型号异常")},
    {WarningEnum::Cartridge2ModelInvalid, QT_TRANSLATE_NOOP("DevState", "墨盒2型号异常")},
};

const CodeText<ErrorEnum> kErrorTexts[] = {
    {ErrorEnum::Cartridge1Empty, QT_TRANSLATE_NOOP("DevState", "墨盒1已用完")},
    {ErrorEnum::Cartridge2Empty, QT_TRANSLATE_NOOP("DevState", "墨盒2已用完")},
    {ErrorEnum::Cartridge1NotDetected, QT_TRANSLATE_NOOP("DevState", "未检测到墨盒1")},
    {ErrorEnum::Cartridge2NotDetected, QT_TRANSLATE_NOOP("DevState", "未检测到墨盒2")},
    {ErrorEnum::Cartridge1LatchFault, QT_TRANSLATE_NOOP("DevState", "墨盒1锁紧开关异常")},
    {ErrorEnum::Cartridge2LatchFault, QT_TRANSLATE_NOOP("DevState", "墨盒2锁紧开关异常")},
    {ErrorEnum::Cartridge1Expired, QT_TRANSLATE_NOOP("DevState", "墨盒1超过有效期")},
    {ErrorEnum::Cartridge2Expired, QT_TRANSLATE_NOOP("DevState", "墨盒2超过有效期")},
    {ErrorEnum::Cartridge1NotInstalled, QT_TRANSLATE_NOOP("DevState", "未安装墨盒1")},
    {ErrorEnum::Cartridge2NotInstalled, QT_TRANSLATE_NOOP("DevState", "未安装墨盒2")},
    {ErrorEnum::Cartridge1ChecksumError, QT_TRANSLATE_NOOP("DevState", "墨盒1校验错误")},
    {ErrorEnum::Cartridge2ChecksumError, QT_TRANSLATE_NOOP("DevState", "墨盒2校验错误")},
    {ErrorEnum::Cartridge1ChecksumError2, QT_TRANSLATE_NOOP("DevState", "墨盒1校验错误")},
    {ErrorEnum::Cartridge2ChecksumError2, QT_TRANSLATE_NOOP("DevState", "墨盒2校验错误")},
    {ErrorEnum::Cartridge1AuthFailed, QT_TRANSLATE_NOOP("DevState", "墨盒1认证失败")},
    {ErrorEnum::Cartridge2AuthFailed, QT_TRANSLATE_NOOP("DevState", "墨盒2认证失败")},
    {ErrorEnum::Cartridge1InfoError, QT_TRANSLATE_NOOP("DevState", "墨盒1信息错误")},
    {ErrorEnum::Cartridge2InfoError, QT_TRANSLATE_NOOP("DevState", "墨盒2信息错误")},
    {ErrorEnum::Cartridge1TypeMismatch, QT_TRANSLATE_NOOP("DevState", "墨盒1类型不符")},
    {ErrorEnum::Cartridge2TypeMismatch, QT_TRANSLATE_NOOP("DevState", "墨盒2类型不符")},
    {ErrorEnum::Cartridge1Expired2, QT_TRANSLATE_NOOP("DevState", "墨盒1超过有效期")},
    {ErrorEnum::Cartridge2Expired2, QT_TRANSLATE_NOOP("DevState", "墨盒2超过有效期")},
    {ErrorEnum::Cartridge1InkLevelInvalid, QT_TRANSLATE_NOOP("DevState", "墨盒1余量异常")},
    {ErrorEnum::Cartridge2InkLevelInvalid, QT_TRANSLATE_NOOP("DevState", "墨盒2余量异常")},
    {ErrorEnum::DeviceFault201, QT_TRANSLATE_NOOP("DevState", "设备故障(201)")},
    {ErrorEnum::DeviceFault202, QT_TRANSLATE_NOOP("DevState", "设备故障(202)")},
    {ErrorEnum::DeviceFault203, QT_TRANSLATE_NOOP("DevState", "设备故障(203)")},
};

template <typename Code, size_t N>
QString lookUp(const CodeText<Code> (&table)[N], int code)
{
    for (const CodeText<Code> &entry : table) {
        if (static_cast<int>(entry.code) == code)
            return QCoreApplication::translate("DevState", entry.text);
    }
    return QString();
}

// A code as the printer should send it: a whole number within 32 bits.
// Anything else (text, fraction, out of range) is not a code at all; reading
// it as 0 would make a malformed list log a new event on every reply.
bool readCode(const QJsonValue &v, int &code)
{
    return ComParentJson::readInt(v, code) && static_cast<double>(code) == v.toDouble();
}

// Brings one stored code list and its shown copy in line with the received
// member: codes that are gone are removed (every repetition), new ones are
// put in front, in array order, so the newest ends up first, and logged.
bool applyCodes(const QJsonValue &member, IntListField &stored, QList<int> &shown,
                QString (*text)(int))
{
    QList<int> received;
    const QJsonArray array = member.toArray(); // not an array: empty
    for (const QJsonValue &v : array) {
        int code = 0;
        if (readCode(v, code))
            received.append(code);
    }

    bool changed = false;
    const QList<int> before = stored.value;
    for (int code : before) {
        if (!received.contains(code) && stored.value.removeAll(code) > 0) {
            shown.removeAll(code);
            changed = true;
        }
    }
    for (int code : qAsConst(received)) {
        if (stored.value.contains(code))
            continue;
        stored.value.prepend(code);
        shown.prepend(code);
        appendEventLog(text(code));
        changed = true;
    }
    if (changed)
        stored.updated = true;
    return changed;
}

// The reader of a code list ("warning", "error") for the record's list. A
// missing member leaves the list alone; one that is not an array clears it.
struct CodeListReader
{
    QList<int> &shown;
    QString (*text)(int);

    bool operator()(const QJsonValue &member, IntListField &stored) const
    {
        return !member.isUndefined() && applyCodes(member, stored, shown, text);
    }
};

} // namespace

DevState::DevState(QObject *parent)
    : ComDevState(parent)
{
}

// What DevState adds to the record's own list: the state and the two code
// lists, which the printer reports.
auto DevState::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("state", m_state),
        reply("warning", m_warning, CodeListReader {m_shownWarnings, &DevState::warningText}),
        reply("error", m_error, CodeListReader {m_shownErrors, &DevState::errorText}));
}

bool DevState::fromJson(const QJsonObject &obj)
{
    const bool result = ComDevState::fromJson(obj);
    return RecordFields::read(obj, fields()) || result;
}

void DevState::setState(int value)
{
    m_state.set(value);
}

void DevState::setIgnFast(bool on)
{
    m_ignFast.set(on);
}

void DevState::setIgnShort(bool on)
{
    m_ignShort.set(on);
}

void DevState::setIgnRtcLow(bool on)
{
    m_ignRtcLow.set(on);
}

void DevState::setIgnRtcNull(bool on)
{
    m_ignRtcNull.set(on);
}

QString DevState::warningText(int code)
{
    return lookUp(kWarningTexts, code);
}

QString DevState::errorText(int code)
{
    return lookUp(kErrorTexts, code);
}
