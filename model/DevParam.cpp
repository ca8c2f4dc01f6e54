#include "model/DevParam.h"

#include "model/CommUI.h"
#include "model/DevEncoder.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevPrintCount.h"
#include "model/DevPrintMap.h"
#include "model/DevTag.h"

#include <QJsonDocument>

#include <algorithm>

DevParam *DevParam::s_instance = nullptr;

DevParam *DevParam::instance(QWidget *sheet, QObject *parent, Assembly assembly)
{
    if (!s_instance && assembly) {
        // Registered before anything is built, so that constructors which
        // ask for the hub get this one.
        s_instance = new DevParam(sheet, parent);
        assembly(*s_instance, sheet);
    }
    return s_instance;
}

bool DevParam::hasInstance()
{
    return s_instance != nullptr;
}

DevParam::DevParam(QWidget *sheet, QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(sheet)
}

DevParam::~DevParam()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QList<ComJsonFile *> DevParam::linkRecords() const
{
    QList<ComJsonFile *> records = m_recordList;
    for (DevInkBox *inkBox : m_inkBoxes)
        records.append(inkBox);
    for (DevTag *tag : m_tags)
        records.append(tag);
    return records;
}

QJsonObject DevParam::toJson(bool all)
{
    QJsonObject request;
    for (ComJsonFile *record : linkRecords()) {
        const QJsonObject obj = record->toJsonObject(all);
        if (!obj.isEmpty())
            request.insert(record->name(), obj);
    }
    if (m_sendMesg && m_mesgRecord) {
        m_sendMesg = false;
        QJsonObject withMesg = request;
        withMesg.insert(m_mesgRecord->name(), m_mesgRecord->toJsonObject(true));
        // The link refuses a frame it cannot carry and then waits for a
        // reply that never comes; better to send the rest and say so.
        if (QJsonDocument(withMesg).toJson(QJsonDocument::Compact).size() > CommUI::MaxFrameText)
            emit mesgTooLarge();
        else
            request = withMesg;
    }
    return request;
}

bool DevParam::fromJson(const QJsonObject &reply)
{
    bool result = false;
    // The member of the list in force when its turn comes: the "Misc" step
    // may have replaced the cartridge records.
    const auto hand = [&reply, &result](ComJsonFile *record) {
        const QJsonObject member = reply.value(record->name()).toObject();
        if (!member.isEmpty())
            result = record->receive(member) || result;
    };
    for (ComJsonFile *record : m_recordList)
        hand(record);
    for (ComJsonFile *record : linkRecords().mid(m_recordList.size()))
        hand(record);
    // The open message the operator sent and no request has carried yet is
    // newer than the printer's repeat of the message it holds, which would
    // replace it and go out in its place. The reply to the request that
    // carries it is read again.
    if (m_mesgRecord && !m_sendMesg)
        hand(m_mesgRecord);
    return result;
}

void DevParam::requestSendMesg()
{
    m_sendMesg = true;
}

void DevParam::clearPendingChanges()
{
    m_sendMesg = false;
    for (ComJsonFile *record : linkRecords())
        record->setAllChanged(false);
    if (!m_eventUToL)
        return;
    // Commands keep their values when unmarked; reset them, or a command
    // lost with the old link would keep the same command from being given.
    m_eventUToL->clearPendingCommands();
    m_printCount->clearPendingCommands();
    for (DevInkBox *inkBox : m_inkBoxes)
        inkBox->clearPendingCommands();
    m_fileList->clearPendingCommands();
}

void DevParam::updateNumEditModule(int i)
{
    if (m_refresh.counter)
        m_refresh.counter(i);
}

void DevParam::updateFiledEditModule()
{
    if (m_refresh.fields)
        m_refresh.fields();
}

void DevParam::updateDatabaseModule()
{
    if (m_refresh.database)
        m_refresh.database();
}

void DevParam::misc_model_changed()
{
    for (DevInkBox *inkBox : m_inkBoxes)
        inkBox->deleteLater();
    for (DevTag *tag : m_tags)
        tag->deleteLater();
    m_inkBoxes.clear();
    m_tags.clear();
    const int count = m_misc ? m_misc->inkBoxCount() : 0;
    for (int i = 0; i < count; ++i) {
        m_inkBoxes.append(new DevInkBox(i, this));
        m_tags.append(new DevTag(i, this));
    }
}

int DevParam::usedHeadCount() const
{
    if (!m_misc || !m_printMap)
        return 1;
    const int model = m_misc->model();
    const int join = m_printMap->joinMode();
    return ((model == 2 || model == 3) && (join == 1 || join == 2)) ? 2 : 1;
}

int DevParam::maxSolCount() const
{
    int result = 0;
    for (DevInkBox *inkBox : m_inkBoxes.mid(0, usedHeadCount()))
        result = std::max(result, inkBox->solCount());
    return result;
}

float DevParam::maxMiniDelay() const
{
    float result = 0.0f;
    for (DevInkBox *inkBox : m_inkBoxes.mid(0, usedHeadCount()))
        result = std::max(result, inkBox->miniDelay());
    return result;
}

int DevParam::maxMiniDelayDots() const
{
    return m_encoder ? m_encoder->mmToDots(maxMiniDelay()) : 0;
}

int DevParam::maxPixelDepth() const
{
    int result = 1;
    const int count = m_misc ? m_misc->inkBoxCount() : 0;
    for (DevInkBox *inkBox : m_inkBoxes.mid(0, count))
        result = std::max(result, inkBox->pixelDepth());
    return result;
}

int DevParam::maxSheetWidth() const
{
    if (!m_misc || !m_encoder)
        return ComPrintMap::maxSheetWidth(0, 3);
    return ComPrintMap::maxSheetWidth(m_misc->model(), m_encoder->yDpi());
}

int DevParam::sheetHeight() const
{
    return ComPrintMap::sheetHeight(m_misc ? m_misc->model() : 0);
}

bool DevParam::setYDpi(int code)
{
    return m_encoder && m_encoder->setYDpi(code);
}

void DevParam::startPrint()
{
    if (m_eventUToL)
        m_eventUToL->setSetupEvent(1);
}

void DevParam::stopPrint()
{
    if (m_eventUToL)
        m_eventUToL->setSetupEvent(0);
}
