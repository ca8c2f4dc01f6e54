#include "model/ComJsonFile.h"

#include "model/FileReason.h"
#include "model/JsonText.h"
#include "model/Logging.h"
#include "model/MFile.h"
#include "model/RefusedFile.h"
#include "model/RegularFile.h"
#include "model/TextMarks.h"
#include "model/UnwrittenFiles.h"
#include "model/WholeFile.h"
#include "model/WorkPaths.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cerrno>

QHash<QString, quint64> ComJsonFile::s_writes;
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

ComJsonFile::~ComJsonFile()
{
    UnwrittenFiles::forget(this);
}

QString ComJsonFile::profileDir()
{
    return WorkPaths::current().profileDir;
}

void ComJsonFile::setProfileDir(const QString &dir)
{
    WorkPaths paths = WorkPaths::current();
    paths.profileDir = dir;
    WorkPaths::setCurrent(paths);
}

void ComJsonFile::setSaveEnabled(bool on)
{
    s_saveEnabled = on;
}

QString ComJsonFile::filePath() const
{
    return profileDir() + QLatin1Char('/') + name() + QStringLiteral(".json");
}

QJsonObject ComJsonFile::toJsonObject(bool all)
{
    QJsonObject obj = toJson(all);
    setAllChanged(false);
    // The whole record (the open message sent whole) is no edit to confirm.
    if (!all && !obj.isEmpty())
        m_awaitingAnswer = true;
    return obj;
}

bool ComJsonFile::save()
{
    if (!s_saveEnabled)
        return false;
    qCDebug(lcFiles) << "save--------------------";

    const QJsonObject fields = toJson(true);
    if (fields.isEmpty())
        return false;

    // Nearly every reply repeats the record, and some records take a
    // repeat as news: the record equal to the one last written (compared
    // as JSON values, which allocates nothing) is not turned into text
    // again only to find the file holding it.
    const QString path = filePath();
    if (m_file.fields == fields && fileUnchanged(path))
        return settle();
    QJsonObject root;
    root.insert(name(), fields);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (m_file.bytes == bytes && fileUnchanged(path)) {
        // A file read at start holds the record: the next repeat finds it
        // by the record alone.
        m_file.fields = keptRecord(bytes, fields);
        return settle();
    }
    // Nor is a file written that its reading would refuse: at the next
    // start it would be set aside and the defaults take its place, the
    // file it replaced lost with it. Not tried again: the same values would
    // be refused again. What stays in memory only is told as every file
    // that waits is.
    const JsonBudget *budget = fileBudget();
    if (budget && !isWrittenWithinBudget(root, QJsonDocument::Indented, *budget, nullptr, &m_errorString)) {
        qWarning().noquote() << "Not written, as it would not be read again:" << path << m_errorString;
        m_writeFailed = false;
        // Nor is an earlier failed write of it made again.
        m_unwritten.clear();
        UnwrittenFiles::instance().failed(this, path, m_errorString, {});
        return false;
    }
    return writeFile(path, bytes, keptRecord(bytes, fields));
}

QJsonObject ComJsonFile::keptRecord(const QByteArray &bytes, const QJsonObject &fields)
{
    // Kept beside its bytes only while it is small, as the records a reply
    // repeats are: a message's working copy, which can hold megabytes of
    // pictures, is not kept twice.
    constexpr int MaxKeptRecordBytes = 64 * 1024;
    return bytes.size() <= MaxKeptRecordBytes ? fields : QJsonObject();
}

bool ComJsonFile::writeFile(const QString &path, const QByteArray &bytes, const QJsonObject &fields)
{
    QString why;
    if (!writeBytes(QFileInfo(path).path(), path, bytes, &m_errorString, &why)) {
        m_writeFailed = true;
        // Kept as they are: the retry writes them without building them
        // again, however often the disk stays full.
        m_unwritten = bytes;
        UnwrittenFiles::instance().failed(this, path, why, [this] { writeUnwritten(); });
        emit saveFailed(m_errorString);
        return false;
    }
    remember(path, bytes, fields);
    return settle();
}

void ComJsonFile::writeUnwritten()
{
    if (m_unwritten.isNull())
        return;
    const QByteArray bytes = m_unwritten;
    writeFile(filePath(), bytes);
}

bool ComJsonFile::settle()
{
    const bool wasFailing = m_writeFailed;
    m_writeFailed = false;
    m_unwritten.clear();
    UnwrittenFiles::instance().written(this);
    if (wasFailing)
        emit saveRecovered();
    return true;
}

bool ComJsonFile::read()
{
    QJsonObject member;
    QByteArray bytes;
    const QString path = filePath();
    QString refusal;
    const bool usable = readJsonMember(path, name(), member, &bytes, fileBudget(), &refusal, &m_readFault);
    if (!bytes.isNull())
        remember(path, bytes);
    if (!usable) {
        qCDebug(lcFiles) << "read----------------3";
        if (!refusal.isEmpty())
            m_errorString = refusal;
        return false;
    }
    fromJson(member);
    return true;
}

ComJsonFile::StartRead ComJsonFile::readAtStart()
{
    m_errorString.clear();
    if (read() && m_errorString.isEmpty())
        return StartRead::Applied;
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return StartRead::Missing;
    // Replaced by the defaults, a file an operator may still want (an older
    // version's message beyond today's bounds, a file edited by hand) would
    // be gone without a word.
    const bool refused = !m_errorString.isEmpty();
    return RefusedFile::keep(path, refused ? QStringLiteral("refused") : QStringLiteral("damaged"),
                             QStringLiteral("the defaults hold"), refused ? m_errorString : m_readFault)
               ? StartRead::KeptAside
               : StartRead::LeftInPlace;
}

bool ComJsonFile::fileUnchanged(const QString &path) const
{
    if (!m_file.stamp.exists || m_file.path != path || m_file.writes != s_writes.value(path))
        return false;
    return FileIdentity::of(path) == m_file.stamp;
}

void ComJsonFile::remember(const QString &path, const QByteArray &bytes, const QJsonObject &fields)
{
    m_file.path = path;
    m_file.bytes = bytes;
    m_file.fields = fields;
    m_file.stamp = FileIdentity::of(path);
    m_file.writes = s_writes.value(path);
}

bool ComJsonFile::writeJsonFile(const QString &dir, const QString &path, const QJsonObject &root,
                                QString *error, QString *why)
{
    return writeBytes(dir, path, QJsonDocument(root).toJson(QJsonDocument::Indented), error, why);
}

bool ComJsonFile::writeBytes(const QString &dir, const QString &path, const QByteArray &bytes, QString *error,
                             QString *why)
{
    const auto fail = [error, why](const QString &reason, const QString &words) {
        if (error)
            *error = reason;
        if (why)
            *why = words;
        return false;
    };

    QDir here;
    if (!here.exists(dir)) {
        errno = 0;
        if (!here.mkpath(dir)) {
            const QString reason = FileReason::folderNotMade(dir, FileReason::ofCode(errno));
            return fail(reason, reason);
        }
        qCDebug(lcFiles) << "创建目录:" << dir;
    }

    WholeFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return fail(file.errorString(), file.systemError());
    ++s_writes[path];
    return true;
}

bool ComJsonFile::readJsonMember(const QString &path, const QString &member, QJsonObject &out,
                                 QByteArray *readBytes, const JsonBudget *budget, QString *refusal, QString *fault)
{
    QString why;
    const auto unusable = [fault](const QString &reason) {
        if (fault)
            *fault = reason;
        return false;
    };
    if (fault)
        fault->clear();
    // Only a regular file, opened without waiting: a FIFO under the file's
    // name would hold the start for good, a device never end.
    MFile file;
    QString notOpened;
    if (RegularFile::open(file, path, RegularFile::Links::Follow, &notOpened) != RegularFile::Outcome::Opened)
        return unusable(notOpened);
    if (!budget && file.size() > MaxJsonFileSize)
        return unusable(tr("文件过大: %1 字节 (最多 %2 字节)").arg(file.size()).arg(MaxJsonFileSize));
    QJsonParseError error;
    QByteArray bytes;
    QJsonDocument doc;
    if (budget) {
        doc = readJsonText(file, *budget, &bytes, &error, refusal, &why);
    } else {
        bytes = file.readAll();
        doc = parseJsonText(bytes, &error, &why);
    }
    file.close();
    // Read within a budget no further than a bound, or than where its text
    // stopped being JSON: nothing to apply, nothing to remember.
    if (budget && bytes.isNull())
        return unusable(why);
    if (readBytes)
        *readBytes = bytes;
    if (error.error != QJsonParseError::NoError)
        return unusable(why);
    if (!doc.isObject())
        return unusable(tr("文件不是 JSON 对象"));
    const QJsonValue value = doc.object().value(member);
    if (!value.isObject())
        return unusable(tr("文件中没有 \"%1\" 对象").arg(member));
    out = value.toObject();
    return true;
}

bool ComJsonFile::receive(const QJsonObject &obj)
{
    const bool changed = fromJson(obj);
    const bool answer = m_awaitingAnswer && !obj.isEmpty();
    if (changed)
        emit receiveSignals();
    // A file that could not be written keeps the bytes of its last write,
    // which the retries of UnwrittenFiles write once the disk has room
    // again: an object that changes nothing writes nothing here.
    if (changed || answer) {
        save();
        if (answer)
            m_awaitingAnswer = false;
    }
    return changed;
}

void ComJsonFile::load()
{
    if (writesDefaults(readAtStart()))
        save();
}

bool ComJsonFile::writesDefaults(StartRead read)
{
    return read == StartRead::Missing || read == StartRead::KeptAside;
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
    // The texts records take are shown on the pages, laid out as a
    // message's texts are: one that a message's text could not be is not
    // taken, and the text in force stays. The text in force was judged as
    // it came: a reply repeating it, as every reply does, is not judged again.
    QString reason;
    if (v.isString() && v.toString() != field.value && !TextMarks::fits(v.toString(), &reason)) {
        qWarning().noquote() << "Refused text:" << reason;
        return false;
    }
    return updateField(v, field, &ComParentJson::assignString);
}
