#include "editor/HubAssembly.h"

#include "editor/EditMesg.h"
#include "editor/EditorHost.h"
#include "message/ComBarCodePart.h"
#include "message/ComDatabase.h"
#include "message/ComDateTimeCode.h"
#include "message/ComNumIndex.h"
#include "message/ComParentModule.h"
#include "message/ComSerialNumber.h"
#include "message/DevCustomBase.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevSerialPort.h"
#include "model/DevState.h"

#include <QPointer>

namespace {

// The hub as the open message's elements see it. A child of the hub, made
// before every other child so that it is also destroyed first: from then on
// the elements fall back as they do without a hub.
class HubEditorHost : public QObject, public EditorHost
{
public:
    explicit HubEditorHost(DevParam *hub)
        : QObject(hub)
        , m_hub(hub)
    {
    }

    QDateTime printerDateTime() const override { return m_hub->misc()->printerDateTime(); }
    int maxSheetWidth() const override { return m_hub->maxSheetWidth(); }
    int sheetHeight() const override { return m_hub->sheetHeight(); }
    EditMesg *openMessage() const override { return m_hub->editMesg(); }

private:
    DevParam *m_hub;
};

} // namespace

void HubAssembly::assemble(DevParam &hub, QWidget *sheet)
{
    new HubEditorHost(&hub);

    hub.m_eventLToU = new DevEventLToU(&hub);
    hub.m_eventUToL = new DevEventUToL(&hub);
    hub.m_printMode = new DevPrintMode(&hub);
    hub.m_encoder = new DevEncoder(&hub);
    hub.m_misc = new DevMisc(&hub);
    hub.m_printCount = new DevPrintCount(&hub);
    hub.m_printMap = new DevPrintMap(&hub);
    hub.m_dateTimeCode = ComDateTimeCode::instance(&hub);
    hub.m_devState = new DevState(&hub);
    hub.m_serialNumber = ComSerialNumber::instance(&hub);
    hub.m_customBase = new DevCustomBase(&hub);
    hub.m_fileList = new DevFileList(&hub);
    hub.m_protocolManagement = new DevProtocolManagement(&hub);
    hub.m_serialPort = new DevSerialPort(&hub);
    hub.m_database = ComDatabase::instance(&hub);
    EditMesg *mesg = new EditMesg(sheet, &hub);
    hub.m_editMesg = mesg;
    hub.m_mesgRecord = mesg;

    hub.misc_model_changed();

    hub.m_recordList = {hub.m_misc,       hub.m_printMode,    hub.m_encoder,
                        hub.m_printCount, hub.m_printMap,     hub.m_dateTimeCode,
                        hub.m_eventLToU,  hub.m_eventUToL,    hub.m_serialNumber,
                        hub.m_database,   hub.m_customBase,   hub.m_fileList,
                        hub.m_devState,   hub.m_protocolManagement,
                        hub.m_protocolManagement->protocolParent(), hub.m_serialPort};

    // The open message goes with the hub; guarded all the same, as the
    // hub's children go one by one.
    const QPointer<EditMesg> open = mesg;
    hub.m_refresh.counter = [open](int i) {
        if (open)
            open->refreshCounter(i);
    };
    hub.m_refresh.fields = [open] {
        if (!open)
            return;
        open->refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::FieldType; },
                             [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::FieldType; });
    };
    hub.m_refresh.database = [open] {
        if (!open)
            return;
        open->refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::DatabaseType; },
                             [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::DatabaseType; });
    };

    DevParam *h = &hub;
    // A counter set by a page changes its elements as much as a reply does:
    // the printer's echo of the page's values is no change, and brings no
    // redraw of its own.
    for (int i = 0; i < ComSerialNumber::CounterCount; ++i) {
        ComNumIndex *counter = hub.m_serialNumber->numIndex(i);
        QObject::connect(counter, &ComJsonFile::receiveSignals, h, [h, i] { h->updateNumEditModule(i); });
        QObject::connect(counter, &ComNumIndex::valueChanged, h, [h, i] { h->updateNumEditModule(i); });
    }
    QObject::connect(hub.m_protocolManagement->protocolParent(), &DevProtocolParent::fieldStrChanged, h,
                     &DevParam::updateFiledEditModule);
    QObject::connect(hub.m_database, &ComDatabase::currentRow_changed, h, &DevParam::updateDatabaseModule);
    // A data file the record names may come only after the reply that named
    // it, by a fetch: its elements show it as soon as it is in.
    QObject::connect(hub.m_fileList, &DevFileList::filesFetched, hub.m_database, &ComDatabase::filesStored);
    QObject::connect(hub.m_misc, &DevMisc::model_changed, h, &DevParam::misc_model_changed);
}
