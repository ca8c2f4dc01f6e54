#include "model/ComFileList.h"

#include "model/RecordFields.h"

ComFileList::ComFileList(QObject *parent)
    : ComJsonFile(parent)
{
}

auto ComFileList::fields()
{
    return std::tie(m_familyList, m_fontList, m_pictureList, m_msgList, m_dataList, m_reportList, m_deleteEvent);
}

QString ComFileList::name() const
{
    return QStringLiteral("FileList");
}

void ComFileList::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComFileList::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComFileList::clearPendingCommands()
{
    m_deleteEvent.value.clear();
    m_deleteEvent.changed = false;
}
