#include "JsonMutator.h"

#include "model/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <cstring>
#include <limits>
#include <random>

namespace {

using Random = std::minstd_rand;

int below(Random &random, int n)
{
    return n <= 1 ? 0 : int(random() % unsigned(n));
}

// Where a value sits: the keys and indexes from the root.
using Path = QVariantList;

void collect(const QJsonValue &value, const Path &path, QList<Path> &paths, QStringList &names,
             QList<QJsonValue> &namedValues)
{
    paths.append(path);
    if (value.isObject()) {
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            names.append(it.key());
            namedValues.append(it.value());
            collect(it.value(), Path(path) << it.key(), paths, names, namedValues);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            collect(array.at(i), Path(path) << i, paths, names, namedValues);
    }
}

// Whether the step leads somewhere from root: a member name of an object
// that has it, an index of an array that reaches it. A step that leads
// nowhere changes nothing: QJsonArray::replace() writes past the end of its
// array for an index it does not hold.
bool leads(const QJsonValue &root, const QVariant &step)
{
    if (step.type() == QVariant::String)
        return root.isObject() && root.toObject().contains(step.toString());
    bool isIndex = false;
    const int index = step.toInt(&isIndex);
    return isIndex && root.isArray() && index >= 0 && index < root.toArray().size();
}

QJsonValue replaced(const QJsonValue &root, const Path &path, int depth, const QJsonValue &value)
{
    if (depth == path.size())
        return value;
    const QVariant step = path.at(depth);
    if (!leads(root, step))
        return root;
    if (step.type() == QVariant::String) {
        QJsonObject obj = root.toObject();
        obj.insert(step.toString(), replaced(obj.value(step.toString()), path, depth + 1, value));
        return obj;
    }
    QJsonArray array = root.toArray();
    array.replace(step.toInt(), replaced(array.at(step.toInt()), path, depth + 1, value));
    return array;
}

// The value the path leads to; undefined where it leads nowhere.
QJsonValue valueAt(const QJsonValue &root, const Path &path)
{
    QJsonValue v = root;
    for (const QVariant &step : path) {
        if (!leads(v, step))
            return QJsonValue(QJsonValue::Undefined);
        v = step.type() == QVariant::String ? v.toObject().value(step.toString()) : v.toArray().at(step.toInt());
    }
    return v;
}

QJsonValue mutatedNumber(double v, Random &random)
{
    static const double limits[] = {
        0, 1, -1, 2, 45, 90, 127, 128, 255, 256, 359, 360, 1000, 32767, 32768, 65535, 65536,
        2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967296.0, 1e10, -1e10,
        9007199254740993.0, 1e300, -1e300, 0.5, 1e-300,
    };
    constexpr int count = int(sizeof limits / sizeof limits[0]);
    switch (below(random, 4)) {
    case 0: return v * (2 + below(random, 1000));
    case 1: return -v;
    case 2: return v + (below(random, 2) ? 1 : -1);
    default: return limits[below(random, count)];
    }
}

// Each value grows to no more than the largest input (maxSize bytes): its
// text would be too long to be tried anyway, and building it could ask for
// far more memory than the input's size.
QJsonValue mutatedString(const QString &s, int maxSize, Random &random)
{
    switch (below(random, 4)) {
    case 0: return QString();
    case 1: return s.repeated(qMin(2 + below(random, 64), qMax(1, maxSize / qMax(1, int(s.size())))));
    case 2: return s + QString(qMin(1 + below(random, 4096), maxSize), QChar(0x20 + below(random, 0x5F)));
    default: return QString::number(below(random, 2) ? 2147483647 : -1);
    }
}

QJsonValue mutatedArray(QJsonArray array, int maxSize, Random &random)
{
    if (array.isEmpty())
        return QJsonArray {0};
    switch (below(random, 4)) {
    case 0: array.removeAt(below(random, array.size())); return array;
    case 1: return QJsonArray();
    default: {
        const QJsonValue element = array.at(below(random, array.size()));
        // The element's text, and a comma, for each copy.
        const int elementBytes = QJsonDocument(QJsonArray {element}).toJson(QJsonDocument::Compact).size() - 1;
        const int copies = qMin(1 << below(random, 10), qMax(1, maxSize / qMax(1, elementBytes)));
        for (int i = 0; i < copies; ++i)
            array.append(element);
        return array;
    }
    }
}

QJsonValue mutatedObject(QJsonObject obj, const QStringList &names, const QList<QJsonValue> &namedValues,
                         Random &random)
{
    if (!obj.isEmpty() && below(random, 3) == 0) {
        obj.remove(obj.keys().at(below(random, obj.size())));
        return obj;
    }
    if (names.isEmpty())
        return obj;
    // A member from elsewhere in the document: what one kind of element or
    // record reads may be what another one does not expect.
    const int i = below(random, names.size());
    obj.insert(names.at(i), namedValues.at(i));
    return obj;
}

QJsonValue mutated(const QJsonValue &v, const QStringList &names, const QList<QJsonValue> &namedValues, int maxSize,
                   Random &random)
{
    switch (v.type()) {
    case QJsonValue::Double: return mutatedNumber(v.toDouble(), random);
    case QJsonValue::String: return mutatedString(v.toString(), maxSize, random);
    case QJsonValue::Bool: return below(random, 2) ? QJsonValue(!v.toBool()) : QJsonValue(2);
    case QJsonValue::Array: return mutatedArray(v.toArray(), maxSize, random);
    case QJsonValue::Object: return mutatedObject(v.toObject(), names, namedValues, random);
    default: return QJsonValue(below(random, 2) ? 0 : -1);
    }
}

} // namespace

size_t JsonMutator::mutate(uint8_t *data, size_t size, size_t maxSize, unsigned int seed, ByteMutator bytes)
{
    Random random(seed);
    const QJsonDocument doc = below(random, 4) == 0
        ? QJsonDocument()
        : parseJsonText(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (doc.isNull())
        return bytes(data, size, maxSize);

    const QJsonValue root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    QList<Path> paths;
    QStringList names;
    QList<QJsonValue> namedValues;
    collect(root, Path(), paths, names, namedValues);
    const Path path = paths.at(below(random, paths.size()));
    const int largest = int(qMin<size_t>(maxSize, size_t(std::numeric_limits<int>::max() / 4)));
    const QJsonValue result =
        replaced(root, path, 0, mutated(valueAt(root, path), names, namedValues, largest, random));
    if (!result.isObject() && !result.isArray())
        return bytes(data, size, maxSize);

    const QByteArray text = result.isObject() ? QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(result.toArray()).toJson(QJsonDocument::Compact);
    if (size_t(text.size()) > maxSize)
        return bytes(data, size, maxSize);
    std::memcpy(data, text.constData(), size_t(text.size()));
    return size_t(text.size());
}
