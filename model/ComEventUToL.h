#ifndef COMEVENTUTOL_H
#define COMEVENTUTOL_H

#include "model/ComJsonFile.h"

// The host's one-shot commands to the printer, record "EU2L". A command goes
// out in the first request built after it was given and is then forgotten.
// Never read from or written to a file.
class ComEventUToL : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComEventUToL(QObject *parent = nullptr);

    QString name() const override;
    // Replies never change the commands: always false.
    bool fromJson(const QJsonObject &obj) override;
    // The marked commands; every command but "restartEvent" is reset once
    // written. all adds nothing: no command is part of the whole record.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int setupEvent() const { return m_setupEvent.value; }
    int rmErrWar() const { return m_rmErrWar.value; }
    int simulate() const { return m_simulate.value; }
    int restartEvent() const { return m_restartEvent.value; }

    // Forgets every command not sent yet: "setupEvent", "rmErrWar",
    // "simulate" and "restartEvent" become -1 (no request) and are no longer
    // marked. Called when the link connects, so that a command given before
    // the link dropped neither goes out late nor blocks the same command
    // given again.
    void clearPendingCommands();

protected:
    IntField m_setupEvent {-1};   // "setupEvent": 1 start printing, 0 stop; -1 after sending
    IntField m_rmErrWar {0};      // "rmErrWar": 1 clear errors and warnings; -1 after sending
    IntField m_simulate {-1};     // "simulate": 1 print one simulated label; -1 after sending
    IntField m_restartEvent {-1}; // "restartEvent": restart; kept after sending

private:
    auto fields();

    Q_DISABLE_COPY(ComEventUToL)
};

#endif // COMEVENTUTOL_H
