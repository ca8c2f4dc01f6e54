#ifndef COMEVENTLTOU_H
#define COMEVENTLTOU_H

#include "model/ComJsonFile.h"

// The printer's events, record "EL2U": print events and setup error events,
// each passed on as a signal every time a reply carries one. Never part of a
// request and never kept in a file.
class ComEventLToU : public ComJsonFile
{
    Q_OBJECT
public:
    // "printEvent": what happened to printing. Codes without a name here are
    // passed on as they arrive.
    enum class PrintEvent : int {
        Printed = 1,
        SerialNumbersUsedUp = 4, // printing stopped: serial numbers used up
        DataFileUsedUp = 5,      // printing stopped: data file used up
    };
    Q_ENUM(PrintEvent)

    // "setupErrEvent": the printer's setup error code, passed on as it arrives.
    enum class SetupEvent : int {};
    Q_ENUM(SetupEvent)

    explicit ComEventLToU(QObject *parent = nullptr);

    QString name() const override;
    // Every numeric "printEvent" and "setupErrEvent" is stored and signalled
    // at once, even when it repeats the previous one; no flag is touched.
    bool fromJson(const QJsonObject &obj) override;
    // Always empty: the record never goes into a request or a file.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int printEvent() const { return m_printEvent.value; }
    int setupErrEvent() const { return m_setupErrEvent.value; }

signals:
    void printEventSignal(ComEventLToU::PrintEvent event);
    void setupErrEventSignal(ComEventLToU::SetupEvent event);

protected:
    IntField m_printEvent {-1};    // "printEvent": last code received, -1 none yet
    IntField m_setupErrEvent {-1}; // "setupErrEvent": last code received, -1 none yet

private:
    auto fields();

    Q_DISABLE_COPY(ComEventLToU)
};

#endif // COMEVENTLTOU_H
