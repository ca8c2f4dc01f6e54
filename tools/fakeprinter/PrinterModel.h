#ifndef PRINTERMODEL_H
#define PRINTERMODEL_H

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// A file the printer holds, as its file list reports it.
struct PrinterFile
{
    enum class Kind { Message, Picture, Font, DataFile, Report };
    QString name;
    qint64 size = 0; // bytes; the list reports KB
    Kind kind = Kind::Report;
    QString family; // a font's family name; empty for the other kinds
};

// What a printer is made of when it is switched on.
struct PrinterSetup
{
    int model = 0;      // "Misc" "model"
    int cartridges = 1; // 1 or 2; one "InkBox_"/"Tag_" pair each
    // Prints that use up one percent of a cartridge's ink.
    int printsPerInkPercent = 200;
    // The printer's own clock before the host sets it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// What a request asks of the printer besides its records: the simulator
// around the model carries these out.
struct RequestEffects
{
    QStringList deleteFiles; // "FileList" "deleteEvent"
    bool beep = false;       // "EU2L" "noises"
    bool restart = false;    // "EU2L" "restartEvent"
};

// The printer's side of the JSON link as a printer keeps it: one JSON object
// per record the link carries, as the printer holds it, and the rules by
// which requests change it and prints advance it. No sockets and no timers:
// whoever holds the model feeds it requests, prints and elapsed seconds, and
// sends its replies (PrinterSimulator does, on loopback).
//
// Requests: a member the host may set is stored as sent; a one-shot command
// ("EU2L", "subRest", "requestCur", "clean", "deleteEvent", ...) is carried
// out and not kept, except that a head cleaning and a buffer clearing are
// told back as done ("clean" -1, "clear" false) after each one, since the
// host waits for that before it sends another; a member only the printer
// sets is not obeyed. The message sent under "Mesg" is kept whole.
//
// Replies: each reply holds exactly the members whose value differs from the
// one the host was last told (settings the host sent come back once, as the
// printer took them), the live values asked for ("curSpeed", "curLenLevel"),
// and the print event since the last reply under "EL2U". The first reply of
// a connection holds the whole state. Two rules follow how the host reads
// replies: a counter of "NumCtrl" travels as its "index" and the members that
// changed, and "FileList" always brings "familyList" along, since the host
// empties its family list when a "FileList" member comes without it.
class PrinterModel
{
public:
    // The codes of the "EL2U" "printEvent" member.
    enum PrintEvent {
        Started = 0,
        Printed = 1,
        Stopped = 2,
        SerialNumbersUsedUp = 4,
        DataFileUsedUp = 5,
    };

    explicit PrinterModel(const PrinterSetup &setup);

    // One request of the host, as received.
    RequestEffects applyRequest(const QJsonObject &request);
    // The reply to send now, after which every member counts as told.
    QJsonObject takeReply();

    // The host connected: the next reply tells the whole state.
    void connectionOpened();
    // The link to the host is gone: a printer set to stop on a lost link
    // ("Misc" "disconnectStop") stops.
    void connectionLost();

    bool isPrinting() const;
    // One label printed, when printing: counters, serial numbers, data-file
    // row, group message, ink; printing stops when the serial numbers or the
    // data file run out, or an error comes up.
    void print();
    // A second of the printer's life: its clock and run and print times.
    void secondElapsed();

    // Scripted faults: present until the host clears them ("rmErrWar").
    // An error stops printing and refuses to start it.
    void raiseWarning(int code);
    void raiseError(int code);

    // The files the printer holds, in the order the lists report them.
    void setFiles(const QList<PrinterFile> &files);
    // How the printer reads a message file it holds, for the group modes:
    // the file's "Mesg" object, or an empty one.
    void setMessageReader(std::function<QJsonObject(const QString &fileName)> reader);

    // The record as the printer holds it (empty when it holds nothing of it).
    QJsonObject record(const QString &name) const;
    // The message last sent under "Mesg" (empty before any).
    QJsonObject message() const { return m_message; }
    // The file name of the message being printed: the current group entry in
    // the group modes, otherwise the "fileName" of the message sent.
    QString printingMessageName() const;
    int groupIndex() const { return m_groupIndex; }
    int cartridges() const { return m_setup.cartridges; }
    // The printer's clock: its own time plus what the host set.
    QDateTime printerTime() const;

    // Members only the printer sets, by record ("InkBox_" and "Tag_" stand
    // for every index), and the one-shot commands a request may carry.
    static bool isPrinterOnly(const QString &record, const QString &key);
    static bool isCommand(const QString &record, const QString &key);

private:
    // The record-name family: "InkBox_1" -> "InkBox_".
    static QString family(const QString &record);
    bool isRecord(const QString &name) const;

    void applyRecord(const QString &name, const QJsonObject &members, RequestEffects &effects);
    void applyCommand(const QString &name, const QString &key, const QJsonValue &value,
                      RequestEffects &effects);
    void mergeCounters(const QJsonArray &counters);
    void setMessage(const QJsonObject &message);

    void printLabel();
    void startPrinting();
    void stopPrinting(int event);
    // Serial numbers: steps every counter the message uses; true when one
    // ran past its last value.
    bool stepCounters();
    // Data-file row; true when the last row was printed and rows do not loop.
    bool stepDataRow();
    void stepGroup();
    // The group's current message, read from the printer's files.
    void loadGroupMessage();
    bool isGroupMode() const;
    void useInk();
    // Warnings and errors from the scripted faults and the ink levels,
    // without the ones the host switched off.
    void updateFaults();
    void updateLiveValues();
    void updateMessageLength();

    int setting(const QString &record, const QString &key, int fallback) const;
    double settingDouble(const QString &record, const QString &key, double fallback) const;
    QString settingText(const QString &record, const QString &key) const;
    void put(const QString &record, const QString &key, const QJsonValue &value);
    int usedHeads() const;
    // The message in print (the group's current file when the simulator
    // could read it, else the message sent).
    const QJsonObject &printingMessage() const;
    QString timeText() const;

    PrinterSetup m_setup;
    QMap<QString, QJsonObject> m_state;
    QMap<QString, QJsonObject> m_told; // as the host was last told
    QSet<QString> m_forced;            // "Record/key" in the next reply whatever it holds
    int m_printEvent = -1;
    int m_setupErrEvent = -1;
    QJsonObject m_message;
    QList<int> m_warnings; // scripted, in the order raised
    QList<int> m_errors;
    qint64 m_clockOffsetSecs = 0;
    int m_seconds = 0;
    int m_printingSeconds = 0;
    int m_groupIndex = 0;
    int m_groupPrints = 0;
    int m_productPrints = 0;
    int m_rowPrints = 0;
    QList<int> m_inkPrints;

    std::function<QJsonObject(const QString &)> m_readMessage;
    QJsonObject m_groupMessage;
};

#endif // PRINTERMODEL_H
