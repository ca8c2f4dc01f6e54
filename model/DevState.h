#ifndef DEVSTATE_H
#define DEVSTATE_H

#include "model/ComDevState.h"

#include <QMetaType>

// Codes of the "warning" list; their texts come from DevState::warningText().
enum class WarningEnum : int {
    PrintOverlap = 1,
    EncoderTooFast = 2,
    MaintenanceDue = 3,
    PowerLow = 4,
    RtcBatteryLow = 5,
    RtcBatteryEmpty = 6,
    DelayOrIntervalTooShort = 7,
    DebugMode = 10,
    Cartridge1InkLow = 11,
    Cartridge2InkLow = 12,
    Cartridge1ModelInvalid = 13,
    Cartridge2ModelInvalid = 14,
};

// Codes of the "error" list; their texts come from DevState::errorText().
// The printer reports two codes per fault for some faults (the "2" names);
// both show the same text.
enum class ErrorEnum : int {
    Cartridge1Empty = 1003,
    Cartridge2Empty = 1004,
    Cartridge1NotDetected = 1005,
    Cartridge2NotDetected = 1006,
    Cartridge1LatchFault = 1007,
    Cartridge2LatchFault = 1008,
    Cartridge1Expired = 1009,
    Cartridge2Expired = 1010,
    Cartridge1NotInstalled = 1011,
    Cartridge2NotInstalled = 1012,
    Cartridge1ChecksumError = 1013,
    Cartridge2ChecksumError = 1014,
    Cartridge1ChecksumError2 = 1015,
    Cartridge2ChecksumError2 = 1016,
    Cartridge1AuthFailed = 1017,
    Cartridge2AuthFailed = 1018,
    Cartridge1InfoError = 1019,
    Cartridge2InfoError = 1020,
    Cartridge1TypeMismatch = 1021,
    Cartridge2TypeMismatch = 1022,
    Cartridge1Expired2 = 1023,
    Cartridge2Expired2 = 1024,
    Cartridge1InkLevelInvalid = 1025,
    Cartridge2InkLevelInvalid = 1026,
    DeviceFault201 = 1027,
    DeviceFault202 = 1028,
    DeviceFault203 = 1029,
};

Q_DECLARE_METATYPE(WarningEnum)
Q_DECLARE_METATYPE(ErrorEnum)

// The device state as the printer reports it. Keeps the warning and error
// codes newest first, together with the copies that the status line shows,
// and writes every newly reported code to the event log.
class DevState : public ComDevState
{
    Q_OBJECT
public:
    explicit DevState(QObject *parent = nullptr);

    // The four switches and "state", then the lists "warning" and "error":
    // a code no longer reported is removed, a new code goes to the front and
    // is logged. A missing list member leaves the list alone; a member that
    // is not an array clears it. Elements that are not whole 32-bit numbers
    // are skipped, both when adding and when removing.
    bool fromJson(const QJsonObject &obj) override;

    // Codes shown by the status line; they get the same insertions and
    // removals as warning() and error().
    QList<int> shownWarnings() const { return m_shownWarnings; }
    QList<int> shownErrors() const { return m_shownErrors; }

    void setState(int value);
    void setIgnFast(bool on);
    void setIgnShort(bool on);
    void setIgnRtcLow(bool on);
    void setIgnRtcNull(bool on);

    // Translated texts of the codes (context "DevState"); empty for an unknown code.
    static QString warningText(int code);
    static QString errorText(int code);

signals:
    void showMsg();

private:
    auto fields();

    QList<int> m_shownWarnings;
    QList<int> m_shownErrors;

    Q_DISABLE_COPY(DevState)
};

#endif // DEVSTATE_H
