#include "model/ComJsonFile.h"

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
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);

    QDir dir;
    if (!dir.exists(s_profileDir)) {
        if (!dir.mkpath(s_profileDir))
            return false;
        qDebug() << "创建目录:" << s_profileDir;
    }

    // Written beside the old file and renamed over it, so that a crash or a
    // full disk never leaves a half-written profile.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool ComJsonFile::read()
{
    MFile file(filePath());
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        file.close();
    }

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const QJsonValue member = doc.isObject() ? doc.object().value(name()) : QJsonValue();
    if (error.error != QJsonParseError::NoError || !member.isObject()) {
        qDebug() << "read----------------3";
        return false;
    }
    fromJson(member.toObject());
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
