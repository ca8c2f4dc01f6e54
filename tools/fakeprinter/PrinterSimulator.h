#ifndef PRINTERSIMULATOR_H
#define PRINTERSIMULATOR_H

#include "PrinterModel.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

class FakePrinter;
struct FakeSentFile;

// How a simulated printer is built and how it misbehaves. The defaults make
// a healthy one-head printer.
struct SimulatorOptions
{
    int model = 0;      // "Misc" "model"; the discovery answer names it
    int cartridges = 1; // 1 or 2 heads
    double printsPerSecond = 3.0;
    int replyDelayMs = 0; // each reply waits this long
    // Where the printer keeps its files; empty: a temporary folder of its
    // own, removed with the simulator.
    QString fileFolder;
    int printsPerInkPercent = 200;

    // Scripted faults, each at most once in the simulator's life. Seconds
    // count from the host's first connection; -1 never.
    int warningCode = 0;
    int warningAfterSecs = -1;
    int errorCode = 0;
    int errorAfterSecs = -1;
    int dropAfterReplies = -1;   // the link is closed right after that reply
    int silentAfterReplies = -1; // no answer after that reply, until the host connects again
};

// A printer on loopback that behaves like one, for trying the program and for
// the end-to-end tests: it drives the parts of a FakePrinter (which must
// outlive it) with a PrinterModel. Every request gets the model's reply,
// printing runs at the set rate while the printer prints, its files live in
// a folder (the file list follows the folder, sends are stored there,
// fetches served from there, deletes remove files there), the discovery
// answer names the model, and the scripted faults come when due.
//
// Files: plain names directly in the folder only. Their kind follows the
// program's own table of extensions (messages, pictures, fonts, data
// files); any other file is listed as a report. A font's family comes from
// the file itself.
class PrinterSimulator : public QObject
{
    Q_OBJECT
public:
    PrinterSimulator(FakePrinter *printer, const SimulatorOptions &options, QObject *parent = nullptr);
    ~PrinterSimulator() override;

    // False when the file folder is missing or the temporary one could not
    // be made; the simulator then keeps no files.
    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }

    const PrinterModel &model() const { return m_model; }
    QString fileFolder() const { return m_folder; }
    // Replies sent since the simulator was made, all connections together.
    int replyCount() const { return m_replies; }
    // Ticks of the print clock since the simulator was made. The clock runs
    // at the print rate whether the printer prints or not (a tick prints a
    // label only while it prints), so a test can wait for as many labels as
    // a printer still printing would have printed meanwhile.
    int printClockTicks() const { return m_printClockTicks; }
    // The discovery answer's model name for a model code.
    static QString modelName(int model);
    // The cartridges of a model, as the program counts them.
    static int cartridgesOf(int model);

    // Faults on the spot, for tests.
    void raiseWarning(int code);
    void raiseError(int code);
    // Closes the link now.
    void dropLink();
    // No answer to any request until the host connects again.
    void stopAnswering();

signals:
    void requestReceived(const QJsonObject &request);
    void replySent(const QJsonObject &reply);
    // Something the printer did, in words, for whoever watches it.
    void note(const QString &text);

private:
    void frameReceived(const QByteArray &raw);
    void hostConnected();
    void hostDisconnected();
    void carryOut(const RequestEffects &effects);
    void queueReply();
    void printTick();
    void syncPrinting();
    // Reads the folder into the model's file list.
    void refreshFiles();
    void storeFile(const FakeSentFile &file);
    QString pathOf(const QString &name) const;
    QJsonObject readMessageFile(const QString &name) const;
    void startFaultClocks();

    FakePrinter *m_printer;
    SimulatorOptions m_options;
    PrinterModel m_model;
    std::unique_ptr<QTemporaryDir> m_ownFolder;
    QString m_folder;
    bool m_valid = true;
    QString m_error;
    QTimer m_printTimer;
    QTimer m_secondTimer;
    QTimer m_warningTimer;
    QTimer m_errorTimer;
    int m_replies = 0;
    int m_printClockTicks = 0;
    bool m_silent = false;
    bool m_dropDone = false;
    bool m_silenceDone = false;
    bool m_faultClocksStarted = false;
    bool m_closeAfterReply = false;
    bool m_wasPrinting = false;
    // Font families by file, with the size and time they were read at.
    struct FamilyCache
    {
        qint64 size = -1;
        qint64 modifiedMs = 0;
        QString family;
    };
    QHash<QString, FamilyCache> m_families;

    Q_DISABLE_COPY(PrinterSimulator)
};

#endif // PRINTERSIMULATOR_H
