#include "model/ComJsonFile.h"

#include "model/JsonText.h"
#include "model/MFile.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

QString ComJsonFile::s_profileDir = QStringLiteral("config/profile");
bool ComJsonFile::s_saveEnabled = true;

namespace {
template <typename T, typename Assign>
bool updateField(const QJsonValue &v, JsonField<T> &field, Assign assign)
{
    if (!assign(v, field.value))
        return false;
    field.updated = true;
    return true;
}
} // namespace

ComJsonFile::ComJsonFile(QObject *parent)
    : ComParentJson(parent)
{
}

QString ComJsonFile::profileDir()
{
    return s_profileDir;
}

void ComJsonFile::setProfileDir(const QString &dir)
{
    s_profileDir = dir;
}

void ComJsonFile::setSaveEnabled(bool on)
{
    s_saveEnabled = on;
}

QString ComJsonFile::filePath() const
{
    return s_profileDir + QLatin1Char('/') + name() + QStringLiteral(".json");
}

QJsonObject ComJsonFile::toJsonObject(bool all)
{
    QJsonObject obj = toJson(all);
    setAllChanged(false);
    return obj;
}

bool ComJsonFile::save()
{
    if (!s_saveEnabled)
        return false;
    qDebug() << "save--------------------";

    const QJsonObject fields = toJson(true);
    if (fields.isEmpty())
        return false;

    QJsonObject root;
    root.insert(name(), fields);
    return writeJsonFile(s_profileDir, filePath(), root);
}

bool ComJsonFile::read()
{
    QJsonObject member;
    if (!readJsonMember(filePath(), name(), member)) {
        qDebug() << "read----------------3";
        return false;
    }
    fromJson(member);
    return true;
}

bool ComJsonFile::writeJsonFile(const QString &dir, const QString &path, const QJsonObject &root,
                                QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    QDir here;
    if (!here.exists(dir)) {
        if (!here.mkpath(dir))
            return fail(tr("无法创建目录 %1").arg(dir));
        qDebug() << "创建目录:" << dir;
    }

    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(tr("无法写入文件 %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size()) {
        // The unfinished temporary file is removed with the QSaveFile.
        const QString reason = file.errorString();
        return fail(tr("无法写入文件 %1: %2").arg(path, reason));
    }
    if (!file.commit())
        return fail(tr("无法写入文件 %1: %2").arg(path, file.errorString()));
    return true;
}

bool ComJsonFile::readJsonMember(const QString &path, const QString &member, QJsonObject &out)
{
    MFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxJsonFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    QJsonParseError error;
    const QJsonDocument doc = parseJsonText(bytes, &error);
    const QJsonValue value = doc.isObject() ? doc.object().value(member) : QJsonValue();
    if (error.error != QJsonParseError::NoError || !value.isObject())
        return false;
    out = value.toObject();
    return true;
}

bool ComJsonFile::receive(const QJsonObject &obj)
{
    const bool changed = fromJson(obj);
    if (changed) {
        emit receiveSignals();
        save();
    }
    return changed;
}

void ComJsonFile::load()
{
    if (!read())
        save();
}

bool ComJsonFile::updateInt(const QJsonValue &v, IntField &field)
{
    return updateField(v, field, &ComParentJson::assignInt);
}

bool ComJsonFile::updateDouble(const QJsonValue &v, DoubleField &field)
{
    return updateField(v, field, &ComParentJson::assignDouble);
}

bool ComJsonFile::updateFloat(const QJsonValue &v, FloatField &field)
{
    return updateField(v, field, &ComParentJson::assignFloat);
}

bool ComJsonFile::updateBool(const QJsonValue &v, BoolField &field)
{
    return updateField(v, field, &ComParentJson::assignBool);
}

bool ComJsonFile::updateString(const QJsonValue &v, StringField &field)
{
    return updateField(v, field, &ComParentJson::assignString);
}
