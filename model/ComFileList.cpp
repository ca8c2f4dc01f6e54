#include "model/ComFileList.h"

#include "model/RecordFields.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

// A listed size: a whole number, read in 64 bits, as a file past 2 GiB is
// listed so and must be refused by it. A whole number beyond 64 bits reads
// as the largest (it is larger than any file); a fraction, a negative
// number beyond 64 bits or a member that is no number reads as 0, as a
// missing one does.
qint64 listedSize(const QJsonValue &v)
{
    // 2^63, the first double beyond qint64.
    constexpr double beyond = 9223372036854775808.0;
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (d != std::floor(d) || d < -beyond)
        return 0;
    if (d >= beyond)
        return std::numeric_limits<qint64>::max();
    return qint64(d);
}

// Replaces the list with the member whenever the key is present; a present
// key counts as a change whatever it holds. An element that is not an
// object, or lacks a member, gives an empty name or a size of 0.
bool readFileList(const QJsonValue &v, JsonField<QList<FileEntry>> &list)
{
    if (v.isUndefined())
        return false;
    list.value.clear();
    const QJsonArray array = v.toArray();
    for (const QJsonValue &element : array) {
        const QJsonObject entry = element.toObject();
        list.value.append(FileEntry {entry.value(QLatin1String("name")).toString(),
                                     listedSize(entry.value(QLatin1String("size")))});
    }
    list.updated = true;
    return true;
}

// Read from every non-empty reply: a missing key reads as an empty list, and
// the names count as changed only when they differ as a set.
bool readFamilies(const QJsonValue &v, JsonField<QStringList> &families)
{
    QStringList names;
    const QJsonArray array = v.toArray();
    for (const QJsonValue &element : array)
        names.append(element.toString());
    const QStringList &stored = families.value;
    if (QSet<QString>(names.begin(), names.end()) == QSet<QString>(stored.begin(), stored.end()))
        return false;
    families.value = names;
    families.updated = true;
    return true;
}

// The delete request, an entry with a rule of its own: written only while it
// holds names, never read. A request (all false) carries it when marked and
// then empties it, so it goes out once; one that lost its mark without going
// out (the link connected anew) is dropped like any unsent edit. The whole
// record (what the profile file holds) shows a pending request without
// consuming it.
struct DeleteRequest
{
    QLatin1String key;
    JsonField<QStringList> &names;

    bool readFrom(const QJsonObject &) const { return false; }
    void writeTo(QJsonObject &obj, bool all) const
    {
        if ((all || names.changed) && !names.value.isEmpty())
            obj.insert(key, QJsonArray::fromStringList(names.value));
        if (!all)
            names.value.clear();
    }
    void setChanged(bool on) const { names.changed = on; }
    void setUpdated(bool on) const { names.updated = on; }
};

} // namespace

ComFileList::ComFileList(QObject *parent)
    : ComJsonFile(parent)
{
}

// Every field, in the order fromJson applies them: the lists only come from
// the printer, only the delete request goes to it.
auto ComFileList::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("fontList", m_fontList, readFileList),
        reply("pictureList", m_pictureList, readFileList),
        reply("msgList", m_msgList, readFileList),
        reply("dataList", m_dataList, readFileList),
        reply("reportList", m_reportList, readFileList),
        reply("familyList", m_familyList, readFamilies),
        DeleteRequest {QLatin1String("deleteEvent"), m_deleteEvent});
}

QString ComFileList::name() const
{
    return QStringLiteral("FileList");
}

bool ComFileList::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComFileList::toJson(bool all)
{
    return RecordFields::write(all, fields());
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
