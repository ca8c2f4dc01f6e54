#ifndef COMDEVSTATE_H
#define COMDEVSTATE_H

#include "model/ComJsonFile.h"

// The printer's live state, record "DevState": whether it prints, the warning
// and error codes present, and four switches by which the user tells the
// printer to ignore particular warnings. Mirrors the printer only: it never
// reads its profile file and writes it only after a reply changed it.
class ComDevState : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComDevState(QObject *parent = nullptr);

    QString name() const override;
    // Applies the four switches; the state and the code lists are read by DevState.
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int state() const { return m_state.value; } // 1 printing, anything else not
    bool isStateUpdated() const { return m_state.updated; }
    QList<int> warning() const { return m_warning.value; } // newest first
    QList<int> error() const { return m_error.value; }     // newest first
    bool isWarningUpdated() const { return m_warning.updated; }
    bool isErrorUpdated() const { return m_error.updated; }
    bool ignFast() const { return m_ignFast.value; }
    bool ignShort() const { return m_ignShort.value; }
    bool ignRtcLow() const { return m_ignRtcLow.value; }
    bool ignRtcNull() const { return m_ignRtcNull.value; }

protected:
    IntField m_state {0};          // "state"
    IntListField m_warning;        // "warning": codes of WarningEnum
    IntListField m_error;          // "error": codes of ErrorEnum
    BoolField m_ignFast {false};   // "ignFast": ignore "encoder too fast"
    BoolField m_ignShort {false};  // "ignShort": ignore "print delay or interval too short"
    BoolField m_ignRtcLow {false}; // "ignRtcLow": ignore "clock battery low"
    BoolField m_ignRtcNull {false}; // "ignRtcNull": ignore "clock battery empty"

private:
    auto fields();

    Q_DISABLE_COPY(ComDevState)
};

#endif // COMDEVSTATE_H
