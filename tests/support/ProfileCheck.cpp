/*
 * Reads, writes, probes and deletes the JSON profile file of a named record in
 * ComJsonFile::profileDir(), where each file is an object whose single member, keyed by the
 * record's name, holds the record's data. checkReceive ties them together: it deletes the file and
 * clears the log, then compares receive()'s result, the logged signals and the file afterwards.
 */
#include "ProfileCheck.h"

#include "SignalLog.h"
#include "model/ComJsonFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {
QString pathOf(const QString &name)
{
    return ComJsonFile::profileDir() + QLatin1Char('/') + name + QStringLiteral(".json");
}
} // namespace

namespace ProfileCheck {

QJsonObject read(const QString &name)
{
    QFile file(pathOf(name));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    // A file that fails to parse, or holds no object, yields an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject member(const QString &name)
{
    return read(name).value(name).toObject();
}

bool exists(const QString &name)
{
    return QFile::exists(pathOf(name));
}

void remove(const QString &name)
{
    QFile::remove(pathOf(name));
}

bool write(const QString &name, const QJsonObject &member)
{
    if (!QDir().mkpath(ComJsonFile::profileDir()))
        return false;
    QFile file(pathOf(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(QJsonObject {{name, member}}).toJson();
    // A short write counts as failure.
    return file.write(bytes) == bytes.size();
}

QJsonObject merged(QJsonObject base, const QJsonObject &delta)
{
    // insert replaces existing keys, so delta wins: base {"a":1,"b":2} with delta {"b":3} gives
    // {"a":1,"b":3}.
    for (auto it = delta.constBegin(); it != delta.constEnd(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

void checkReceive(ComJsonFile &record, SignalLog &log, const QJsonObject &reply,
                  bool result, const QStringList &signalNames, const QJsonObject &file)
{
    // Deleting first lets the file's absence afterwards prove this receive wrote nothing.
    remove(record.name());
    log.clear();
    QCOMPARE(record.receive(reply), result);
    QCOMPARE(log.entries(), signalNames);
    if (!result) {
        QVERIFY2(!exists(record.name()), "a reply that changed nothing wrote the profile file");
        return;
    }
    QCOMPARE(read(record.name()), (QJsonObject {{record.name(), file}}));
}

} // namespace ProfileCheck
