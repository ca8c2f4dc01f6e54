#include "model/ReplyFolding.h"

#include "model/SafeFileName.h"
#include "model/TextMarks.h"

#include <QJsonArray>

#include <limits>
#include <map>

namespace {

const QString MesgMember = QStringLiteral("Mesg");
const QString MiscMember = QStringLiteral("Misc");
const QString ModelKey = QStringLiteral("model");

// How a key of a member is taken together; see the header.
enum class Rule {
    Latest,   // stored as it comes: the newer value where its record would take it
    Positive, // the same, but only a number above zero is taken
    Same,     // read by rules of its own: only one value, held by one reply or by both
    Whole,    // any value a reply holds replaces the list (the file lists)
    NonEmpty, // a non-empty list replaces it, anything else leaves it (the group)
    Absent,   // the newer reply's, its absence included (a reply without it empties it)
    Each,     // every arrival counts (an event): never in both
    Barrier,  // the printer model: only the same one in both, or the older one's
    Counters, // "NumIndex": counter by counter
};

struct KeyRule
{
    const char *member;
    const char *key;
    Rule rule;
};

// The keys that a record reads by other rules than storing the value as it
// comes. Every other key of an object or list is Same, every other number,
// text or switch Latest.
const KeyRule kRules[] = {
    {"Misc", "model", Rule::Barrier},
    {"Encoder", "resolution", Rule::Positive},
    {"Encoder", "diameter", Rule::Positive},
    {"Encoder", "fdr", Rule::Positive},
    {"PrintMap", "height", Rule::Positive},
    {"PrintMode", "group", Rule::NonEmpty},
    {"EL2U", "printEvent", Rule::Each},
    {"EL2U", "setupErrEvent", Rule::Each},
    {"NumCtrl", "NumIndex", Rule::Counters},
    // A new name loads another data file and may drop a page's choice.
    {"DataBase", "fileName", Rule::Same},
    {"FileList", "fontList", Rule::Whole},
    {"FileList", "pictureList", Rule::Whole},
    {"FileList", "msgList", Rule::Whole},
    {"FileList", "dataList", Rule::Whole},
    {"FileList", "reportList", Rule::Whole},
    {"FileList", "familyList", Rule::Absent},
    {"DevState", "warning", Rule::Same},
    {"DevState", "error", Rule::Same},
};

// The keys whose arrival does something once: an event, or a code list that
// logs the codes that are new.
const KeyRule kActing[] = {
    {"EL2U", "printEvent", Rule::Each},
    {"EL2U", "setupErrEvent", Rule::Each},
    {"DevState", "warning", Rule::Same},
    {"DevState", "error", Rule::Same},
};

// The keys of both objects, each once.
QSet<QString> keysOf(const QJsonObject &a, const QJsonObject &b)
{
    QSet<QString> keys;
    for (const QJsonObject *obj : {&a, &b}) {
        for (auto it = obj->constBegin(); it != obj->constEnd(); ++it)
            keys.insert(it.key());
    }
    return keys;
}

bool isContainer(const QJsonValue &v)
{
    return v.isArray() || v.isObject();
}

Rule ruleOf(const QString &member, const QString &key, const QJsonValue &older, const QJsonValue &newer)
{
    for (const KeyRule &r : kRules) {
        if (member == QLatin1String(r.member) && key == QLatin1String(r.key))
            return r.rule;
    }
    return isContainer(older) || isContainer(newer) ? Rule::Same : Rule::Latest;
}

// A number, text or switch as a record's update reader takes it: *out is
// the newer value where it would be stored, the older one where it would
// be refused. False where the rules cannot tell (values of two JSON types,
// or a number that fits one kind of field and not another).
bool latest(const QJsonValue &older, const QJsonValue &newer, bool positive, QJsonValue *out)
{
    if (newer.isUndefined() || older.isUndefined()) {
        *out = newer.isUndefined() ? older : newer;
        return true;
    }
    if (older.type() != newer.type())
        return false;
    if (newer.isDouble()) {
        const double d = newer.toDouble();
        const bool withinInt = d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
        if (positive && d <= 0) {
            *out = older;
            return true;
        }
        // Between 0 and 1 a whole-number size reads as 0, a decimal one not.
        if (!withinInt || (positive && d < 1))
            return false;
        *out = newer;
        return true;
    }
    if (newer.isString()) {
        *out = TextMarks::fits(newer.toString(), nullptr) ? newer : older;
        return true;
    }
    *out = newer;
    return true;
}

bool same(const QJsonValue &older, const QJsonValue &newer, QJsonValue *out)
{
    if (newer.isUndefined() || older.isUndefined() || older == newer) {
        *out = older.isUndefined() ? newer : older;
        return true;
    }
    return false;
}

// The keys of one object taken together by the plain rules (a counter).
bool foldPlain(QJsonObject &older, const QJsonObject &newer);

// A counter's element: its index, its limits and step (plain) and its
// "numValue", whose "curNum" and "reCount" are each stored as they come.
bool foldCounter(QJsonObject &older, const QJsonObject &newer)
{
    const QJsonValue olderValue = older.value(QLatin1String("numValue"));
    const QJsonValue newerValue = newer.value(QLatin1String("numValue"));
    QJsonObject rest = newer;
    rest.remove(QLatin1String("numValue"));
    older.remove(QLatin1String("numValue"));
    if (!foldPlain(older, rest))
        return false;
    // A value that is no object is not read.
    if (!newerValue.isObject() || !olderValue.isObject()) {
        const QJsonValue value = newerValue.isObject() ? newerValue : olderValue;
        if (!value.isUndefined())
            older.insert(QLatin1String("numValue"), value);
        return true;
    }
    QJsonObject value = olderValue.toObject();
    if (!foldPlain(value, newerValue.toObject()))
        return false;
    older.insert(QLatin1String("numValue"), value);
    return true;
}

bool foldPlain(QJsonObject &older, const QJsonObject &newer)
{
    for (auto it = newer.constBegin(); it != newer.constEnd(); ++it) {
        const QJsonValue o = older.value(it.key());
        QJsonValue out;
        const bool taken = isContainer(o) || isContainer(it.value()) ? same(o, it.value(), &out)
                                                                     : latest(o, it.value(), false, &out);
        if (!taken)
            return false;
        older.insert(it.key(), out);
    }
    return true;
}

// The counters of a reply as the collection reads them: the first 24
// elements, each handed to the counter its "index" names. A list that names
// one counter twice is taken together with nothing.
bool counterMap(const QJsonValue &list, std::map<int, QJsonObject> *out)
{
    constexpr int CounterCount = 24;
    const QJsonArray array = list.toArray();
    for (int k = 0; k < std::min<int>(array.size(), CounterCount); ++k) {
        const QJsonObject counter = array.at(k).toObject();
        const QJsonValue index = counter.value(QLatin1String("index"));
        const double d = index.toDouble(-1);
        if (!index.isDouble() || d < 0 || d >= CounterCount || d != int(d))
            continue;
        if (!out->emplace(int(d), counter).second)
            return false;
    }
    return true;
}

bool foldCounters(const QJsonValue &older, const QJsonValue &newer, QJsonValue *out)
{
    if (older.isUndefined() || newer.isUndefined()) {
        *out = older.isUndefined() ? newer : older;
        return true;
    }
    std::map<int, QJsonObject> counters;
    std::map<int, QJsonObject> newerCounters;
    if (!counterMap(older, &counters) || !counterMap(newer, &newerCounters))
        return false;
    for (const auto &[index, counter] : newerCounters) {
        auto it = counters.find(index);
        if (it == counters.end())
            counters.emplace(index, counter);
        else if (!foldCounter(it->second, counter))
            return false;
    }
    QJsonArray list;
    for (const auto &entry : counters)
        list.append(entry.second);
    *out = list;
    return true;
}

bool apply(Rule rule, const QJsonValue &older, const QJsonValue &newer, QJsonValue *out)
{
    switch (rule) {
    case Rule::Latest:
    case Rule::Positive:
        return latest(older, newer, rule == Rule::Positive, out);
    case Rule::Same:
        return same(older, newer, out);
    case Rule::Whole:
        *out = newer.isUndefined() ? older : newer;
        return true;
    case Rule::NonEmpty:
        *out = newer.isArray() && !newer.toArray().isEmpty() ? newer : older;
        return true;
    case Rule::Absent:
        *out = newer;
        return true;
    case Rule::Each:
        if (!older.isUndefined() && !newer.isUndefined())
            return false;
        *out = older.isUndefined() ? newer : older;
        return true;
    case Rule::Barrier:
        if (!newer.isUndefined() && older != newer)
            return false;
        *out = older;
        return true;
    case Rule::Counters:
        return foldCounters(older, newer, out);
    }
    return false;
}

// Whether a reply's member does something once (see kActing), against the
// member of the reply just before it (none for the older of the two).
bool acts(const QString &name, const QJsonObject &member, const QJsonObject &earlier = QJsonObject())
{
    if (member.isEmpty())
        return false;
    if (name == MesgMember)
        return true;
    for (const KeyRule &r : kActing) {
        if (name != QLatin1String(r.member))
            continue;
        const QJsonValue v = member.value(QLatin1String(r.key));
        if (v.isUndefined())
            continue;
        // A code list logs only codes that are new: an empty one none, and
        // one equal to the list just before it none either.
        if (r.rule == Rule::Same && (v.toArray().isEmpty() || earlier.value(QLatin1String(r.key)) == v))
            continue;
        return true;
    }
    return false;
}

} // namespace

ReplyFolding::ReplyFolding(QSet<QString> memberNames)
    : m_memberNames(std::move(memberNames))
{
}

ReplyQueue::Rules ReplyFolding::queueRules(std::function<QSet<QString>()> memberNames)
{
    return {[memberNames](QJsonObject &older, const QJsonObject &newer) {
                return ReplyFolding(memberNames()).fold(older, newer);
            },
            [memberNames](QJsonObject &older, const QJsonObject &newer) {
                ReplyFolding(memberNames()).dropVoided(older, newer);
            }};
}

bool ReplyFolding::fold(QJsonObject &older, const QJsonObject &newer) const
{
    if (m_memberNames.isEmpty())
        return false;
    QJsonObject merged;
    bool olderActs = false;
    bool newerActs = false;
    for (const QString &name : keysOf(older, newer)) {
        if (!m_memberNames.contains(name))
            continue;
        // A member that is no object, or an empty one, reaches no record.
        QJsonObject o = older.value(name).toObject();
        const QJsonObject n = newer.value(name).toObject();
        if (o.isEmpty() && n.isEmpty())
            continue;
        olderActs = olderActs || acts(name, o);
        newerActs = newerActs || acts(name, n, o);
        if (!o.isEmpty() && !n.isEmpty() && !foldMember(name, o, n))
            return false;
        // Another model replaces the cartridge records before the older
        // reply's members for them would be applied.
        if (o.isEmpty() && name == MiscMember && n.contains(ModelKey))
            return false;
        merged.insert(name, o.isEmpty() ? n : o);
    }
    if (olderActs && newerActs)
        return false;
    older = merged;
    return true;
}

bool ReplyFolding::foldMember(const QString &name, QJsonObject &older, const QJsonObject &newer) const
{
    // The message is applied whole, never key by key.
    if (name == MesgMember)
        return older == newer;
    for (const QString &key : keysOf(older, newer)) {
        const QJsonValue o = older.value(key);
        const QJsonValue n = newer.value(key);
        QJsonValue out;
        if (!apply(ruleOf(name, key, o, n), o, n, &out))
            return false;
        if (out.isUndefined())
            older.remove(key);
        else
            older.insert(key, out);
    }
    return true;
}

void ReplyFolding::dropVoided(QJsonObject &older, const QJsonObject &newer) const
{
    const QJsonValue newerName = newer.value(MesgMember).toObject().value(QLatin1String("fileName"));
    const QJsonValue olderName = older.value(MesgMember).toObject().value(QLatin1String("fileName"));
    // A name the open message does not take leaves the message under the
    // name it had, which whatever waits between may have changed.
    if (newerName.isString() && isPlainFileName(newerName.toString()) && olderName == newerName)
        older.remove(MesgMember);
}
