#include "devparam/DateTimeCodeDefaults.h"

#include "model/ComJsonFile.h"
#include "model/RefusedFile.h"

#include <QDir>
#include <QFileInfo>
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
    const QString path = filePath();
    QJsonObject sets;
    // A file that cannot be read (damaged, foreign, edited by hand) may still
    // hold the other tables' sets: kept beside before this table's set
    // replaces it, and left alone when it cannot be moved.
    if (!ComJsonFile::readJsonMember(path, kRoot, sets) && QFileInfo(path).isFile()
        && !RefusedFile::keep(path, QStringLiteral("damaged"), QStringLiteral("the saved set replaces it"))) {
        if (error)
            *error = QStringLiteral("无法写入文件 %1: 原文件无法读取，也无法另存").arg(path);
        return false;
    }
    sets.insert(table, QJsonArray::fromStringList(codes));
    return ComJsonFile::writeJsonFile(ComJsonFile::profileDir(), path, QJsonObject {{kRoot, sets}}, error);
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
