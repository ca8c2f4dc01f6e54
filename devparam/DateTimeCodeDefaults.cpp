#include "devparam/DateTimeCodeDefaults.h"

#include "model/ComJsonFile.h"

#include <QDir>
#include <QJsonArray>

namespace {

const QString kRoot = QStringLiteral("DateTimeCodeDefaults");

} // namespace

QString DateTimeCodeDefaults::filePath()
{
    return QDir(ComJsonFile::profileDir()).filePath(kRoot + QStringLiteral(".json"));
}

bool DateTimeCodeDefaults::save(const QString &table, const QStringList &codes, QString *error)
{
    QJsonObject sets;
    ComJsonFile::readJsonMember(filePath(), kRoot, sets);
    sets.insert(table, QJsonArray::fromStringList(codes));
    return ComJsonFile::writeJsonFile(ComJsonFile::profileDir(), filePath(), QJsonObject {{kRoot, sets}}, error);
}

QStringList DateTimeCodeDefaults::load(const QString &table, int count)
{
    QJsonObject sets;
    if (!ComJsonFile::readJsonMember(filePath(), kRoot, sets))
        return {};
    const QJsonArray array = sets.value(table).toArray();
    if (array.size() != count)
        return {};
    QStringList codes;
    for (const QJsonValue &code : array) {
        if (!code.isString())
            return {};
        codes << code.toString();
    }
    return codes;
}
