#ifndef DEVPARAM_H
#define DEVPARAM_H

#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>

class QWidget;
class ComJsonFile;
class ComDateTimeCode;
class ComSerialNumber;
class ComDatabase;
class DevCustomBase;
class DevEventLToU;
class DevEventUToL;
class DevPrintMode;
class DevEncoder;
class DevMisc;
class DevPrintCount;
class DevPrintMap;
class DevState;
class DevFileList;
class DevProtocolManagement;
class DevSerialPort;
class DevInkBox;
class DevTag;
class EditMesg;

// The hub of the printer records: it owns every record that travels on the
// printer link, the date/time-code, serial-number and data-file singletons
// and the message open in the editor, builds each request from the records'
// changed fields and hands each reply out to them.
//
// A request and a reply are one JSON object whose members are named after
// the records: "Misc", "PrintMode", "Encoder", "PrintCount", "PrintMap",
// "DateTimeCode", "EL2U", "EU2L", "NumCtrl", "DataBase", "CustomBaseList",
// "FileList", "DevState", "ProtocolM", "ProtocolP", "SerialPort", then
// "InkBox_<i>" and "Tag_<i>" per cartridge, then "Mesg" (the whole open
// message) when it was asked for. The walks go in this order, so a reply
// whose "Misc" changes the printer model has its new cartridge records in
// place before their members are handed out.
//
// Whoever holds the printer link drives the cycle: clearPendingChanges()
// when the link connects, fromJson() on every reply, toJson(false) into the
// link for every request that comes due; HubLink does exactly that.
//
// The records of the message side and the open message belong to the layers
// above this one: whoever builds the one hub hands in the assembly that
// builds them (HubAssembly in editor/), and with it how the open message's
// elements are redrawn. Nothing here calls into those layers.
class DevParam : public QObject
{
    Q_OBJECT
public:
    // Builds a hub's records into it; sheet is the widget on which the open
    // message places its elements.
    using Assembly = void (*)(DevParam &hub, QWidget *sheet);

    // The one hub. Without one, a call with an assembly builds it (parent
    // becomes its Qt parent) and a call without returns null; later calls
    // ignore the arguments. Destroying the hub (or its parent) clears the
    // pointer, together with those of the singletons it owns, so the next
    // building call builds a fresh hub in the then current working directory.
    // Pages do not call it: the window hands the hub to each (MWidget::hub()).
    static DevParam *instance(QWidget *sheet = nullptr, QObject *parent = nullptr, Assembly assembly = nullptr);
    // Whether a hub exists, without building one.
    static bool hasInstance();

    // An empty hub: no records, nothing to send, not the instance().
    DevParam(QWidget *sheet, QObject *parent);
    ~DevParam() override;

    DevEventLToU *eventLToU() const { return m_eventLToU; }
    DevEventUToL *eventUToL() const { return m_eventUToL; }
    DevPrintMode *printMode() const { return m_printMode; }
    DevEncoder *encoder() const { return m_encoder; }
    DevMisc *misc() const { return m_misc; }
    DevPrintCount *printCount() const { return m_printCount; }
    DevPrintMap *printMap() const { return m_printMap; }
    ComDateTimeCode *dateTimeCode() const { return m_dateTimeCode; }
    DevState *devState() const { return m_devState; }
    ComSerialNumber *serialNumber() const { return m_serialNumber; }
    DevCustomBase *customBase() const { return m_customBase; }
    DevFileList *fileList() const { return m_fileList; }
    DevProtocolManagement *protocolManagement() const { return m_protocolManagement; }
    DevSerialPort *serialPort() const { return m_serialPort; }
    ComDatabase *database() const { return m_database; }
    EditMesg *editMesg() const { return m_editMesg; }
    // One per cartridge of the printer model, index 0 upwards; replaced
    // whole when the model changes.
    const QList<DevInkBox *> &inkBoxes() const { return m_inkBoxes; }
    const QList<DevTag *> &tags() const { return m_tags; }

    // The request: every record's toJsonObject(all) that is not empty, under
    // its name (every changed flag is cleared on the way), and the whole open
    // message under "Mesg" when it was asked for. A request whose compact
    // text would not fit into one link frame goes without "Mesg": the send
    // request is dropped and mesgTooLarge() tells the caller, so the rest of
    // the request still goes out and the cycle goes on.
    QJsonObject toJson(bool all);
    // Hands each member of the reply that is a non-empty object to the
    // record of that name (receive()); "Mesg" last, to the open message,
    // unless a send of it is pending. A record whose file could not be
    // written is not written again here: the window's clock has it
    // written (UnwrittenFiles::retryDue()), whatever the replies carry.
    // True when any record took a new value.
    bool fromJson(const QJsonObject &reply);
    // The next request carries the whole open message.
    void requestSendMesg();
    // Forgets every local edit and one-shot command not sent yet (the beep
    // request aside) and the send request: called when the link connects, so
    // nothing stale goes out and every command can be given again.
    void clearPendingChanges();

    // Print heads in use: 2 for models 2 and 3 with join mode 1 or 2, else 1.
    int usedHeadCount() const;
    // Largest column count of the loaded message over the heads in use, from 0.
    int maxSolCount() const;
    // Largest minimum print delay (mm) over the heads in use, from 0.
    float maxMiniDelay() const;
    // maxMiniDelay() in print dots at the encoder's resolution.
    int maxMiniDelayDots() const;
    // Largest grey level over the model's cartridges, from 1.
    int maxPixelDepth() const;
    // Sheet size in print dots for the model and the vertical resolution.
    int maxSheetWidth() const;
    int sheetHeight() const;
    // The encoder's setYDpi() and its result.
    bool setYDpi(int code);
    // Start or stop printing with the next request.
    void startPrint();
    void stopPrint();

signals:
    // A send request was dropped because the message does not fit into one
    // link frame; the user should be told.
    void mesgTooLarge();

public slots:
    // Redraw the open message's elements that show counter i, the received
    // protocol fields or the data file's current row; a barcode only when
    // its data really changed.
    void updateNumEditModule(int i);
    void updateFiledEditModule();
    void updateDatabaseModule();
    // Rebuilds the cartridge records for the printer model.
    void misc_model_changed();

private:
    friend class HubAssembly;

    // How the open message's elements are redrawn; set by the assembly,
    // which knows them. Each may be empty.
    struct MessageRefresh
    {
        std::function<void(int counter)> counter;
        std::function<void()> fields;
        std::function<void()> database;
    };

    // All records of the link in walk order: the list, the heads, the tags.
    QList<ComJsonFile *> linkRecords() const;

    static DevParam *s_instance;

    DevEventLToU *m_eventLToU = nullptr;
    DevEventUToL *m_eventUToL = nullptr;
    DevPrintMode *m_printMode = nullptr;
    DevEncoder *m_encoder = nullptr;
    DevMisc *m_misc = nullptr;
    DevPrintCount *m_printCount = nullptr;
    DevPrintMap *m_printMap = nullptr;
    ComDateTimeCode *m_dateTimeCode = nullptr;
    DevState *m_devState = nullptr;
    ComSerialNumber *m_serialNumber = nullptr;
    DevCustomBase *m_customBase = nullptr;
    DevFileList *m_fileList = nullptr;
    DevProtocolManagement *m_protocolManagement = nullptr;
    DevSerialPort *m_serialPort = nullptr;
    ComDatabase *m_database = nullptr;
    EditMesg *m_editMesg = nullptr;

    ComJsonFile *m_mesgRecord = nullptr; // m_editMesg as the record "Mesg"

    QList<ComJsonFile *> m_recordList; // the records of the link, in walk order
    QList<DevInkBox *> m_inkBoxes;
    QList<DevTag *> m_tags;
    bool m_sendMesg = false; // the next request carries the open message
    MessageRefresh m_refresh;

    Q_DISABLE_COPY(DevParam)
};

#endif // DEVPARAM_H
