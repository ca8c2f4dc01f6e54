// The record hub's assembly: building every record, the message-side
// singletons and the open message, and refreshing the open message's
// elements. It lives here, above the message and editor classes it needs,
// so that the hub's own file (model/DevParam.cpp) includes nothing of them.
#include "model/DevParam.h"

#include "editor/EditMesg.h"
#include "editor/EditorHost.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComDatabase.h"
#include "message/ComDateTimeCode.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "message/DevCustomBase.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevPrintCount.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevSerialPort.h"
#include "model/DevState.h"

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

DevParam *DevParam::instance(QWidget *sheet, QObject *parent)
{
    if (!s_instance) {
        // Registered before anything is built, so that record constructors
        // which ask for the hub get this one.
        s_instance = new DevParam(sheet, parent);
        s_instance->assemble(sheet);
    }
    return s_instance;
}

void DevParam::assemble(QWidget *sheet)
{
    new HubEditorHost(this);

    m_eventLToU = new DevEventLToU(this);
    m_eventUToL = new DevEventUToL(this);
    m_printMode = new DevPrintMode(this);
    m_encoder = new DevEncoder(this);
    m_misc = new DevMisc(this);
    m_printCount = new DevPrintCount(this);
    m_printMap = new DevPrintMap(this);
    m_dateTimeCode = ComDateTimeCode::instance(this);
    m_devState = new DevState(this);
    m_serialNumber = ComSerialNumber::instance(this);
    m_customBase = new DevCustomBase(this);
    m_fileList = new DevFileList(this);
    m_protocolManagement = new DevProtocolManagement(this);
    m_serialPort = new DevSerialPort(this);
    m_database = ComDatabase::instance(this);
    m_editMesg = new EditMesg(sheet, this);
    m_mesgRecord = m_editMesg;

    misc_model_changed();

    m_recordList = {m_misc, m_printMode, m_encoder, m_printCount, m_printMap, m_dateTimeCode,
                    m_eventLToU, m_eventUToL, m_serialNumber, m_database, m_customBase, m_fileList,
                    m_devState, m_protocolManagement, m_protocolManagement->protocolParent(), m_serialPort};

    for (int i = 0; i < ComSerialNumber::CounterCount; ++i) {
        connect(m_serialNumber->numIndex(i), &ComJsonFile::receiveSignals, this,
                [this, i] { updateNumEditModule(i); });
    }
    connect(m_protocolManagement->protocolParent(), &DevProtocolParent::fieldStrChanged, this,
            &DevParam::updateFiledEditModule);
    connect(m_database, &ComDatabase::currentRow_changed, this, &DevParam::updateDatabaseModule);
    connect(m_misc, &DevMisc::model_changed, this, &DevParam::misc_model_changed);
    relayLastingSaveFailures();
}

void DevParam::relayLastingSaveFailures()
{
    for (ComJsonFile *record : qAsConst(m_recordList))
        relaySaveFailures(record);
    for (int i = 0; i < ComSerialNumber::CounterCount; ++i)
        relaySaveFailures(m_serialNumber->numIndex(i));
    relaySaveFailures(m_editMesg);
}

void DevParam::updateNumEditModule(int i)
{
    if (!m_editMesg)
        return;
    m_editMesg->refreshModules(
        [i](const ComParentModule &m) {
            const auto *num = qobject_cast<const ComNumModule *>(&m);
            return num && num->serial() == i;
        },
        [i](const ComBarCodePart &p) {
            const auto *num = qobject_cast<const ComBarCodeNumPart *>(&p);
            return num && num->serial() == i;
        });
}

void DevParam::updateFiledEditModule()
{
    if (!m_editMesg)
        return;
    m_editMesg->refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::FieldType; },
                               [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::FieldType; });
}

void DevParam::updateDatabaseModule()
{
    if (!m_editMesg)
        return;
    m_editMesg->refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::DatabaseType; },
                               [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::DatabaseType; });
}
