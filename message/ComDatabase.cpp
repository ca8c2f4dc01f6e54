#include "message/ComDatabase.h"

#include "model/Logging.h"
#include "model/MFile.h"
#include "model/RecordFields.h"
#include "model/SafeFileName.h"
#include "model/WorkPaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QTextStream>

ComDatabase *ComDatabase::s_instance = nullptr;

ComDatabase *ComDatabase::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new ComDatabase(parent);
    return s_instance;
}

ComDatabase::ComDatabase(QObject *parent)
    : ComJsonFile(parent)
{
    // Unlike the settings records, a missing profile is not written with
    // the defaults: the file only ever holds what the printer reported.
    read();
}

ComDatabase::~ComDatabase()
{
    if (s_instance == this)
        s_instance = nullptr;
}

// Every field, in the order fromJson applies them.
auto ComDatabase::fields()
{
    using namespace RecordFields;
    // A new name loads that file. The name is joined to the data directory,
    // so a name from the printer or the profile that could reach elsewhere
    // is refused outright.
    const auto readFileName = [this](const QJsonValue &file, StringField &field) {
        if (file.isString() && !file.toString().isEmpty() && !isPlainFileName(file.toString())) {
            qWarning() << "DataBase: refused data-file name" << file.toString();
            return false;
        }
        if (!updateString(file, field))
            return false;
        loadFile(field.value);
        return true;
    };
    // The printer steps the rows while it prints; a new row is announced
    // directly and is not kept as an update.
    const auto readCurrentRow = [this](const QJsonValue &row, IntField &field) {
        if (!assignInt(row, field.value))
            return false;
        emit currentRow_changed();
        return true;
    };
    return std::make_tuple(
        both("fileName", m_fileName, readFileName),
        both("startRow", m_startRow),
        both("endRow", m_endRow),
        both("repeats", m_repeats),
        both("isLoop", m_isLoop),
        both("currentRow", m_currentRow, readCurrentRow));
}

QString ComDatabase::dataDir()
{
    return WorkPaths::current().dataFileDir;
}

QString ComDatabase::name() const
{
    return QStringLiteral("DataBase");
}

bool ComDatabase::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComDatabase::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComDatabase::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComDatabase::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
}

void ComDatabase::setFileName(const QString &fileName)
{
    m_fileName.set(fileName);
}

void ComDatabase::setStartRow(int row)
{
    m_startRow.set(row);
}

void ComDatabase::setEndRow(int row)
{
    m_endRow.set(row);
}

void ComDatabase::setCurrentRow(int row)
{
    m_currentRow.set(row);
}

void ComDatabase::setRepeats(int repeats)
{
    m_repeats.set(repeats);
}

void ComDatabase::setIsLoop(bool on)
{
    m_isLoop.set(on);
}

QString ComDatabase::separatorFor(const QString &fileName)
{
    if (fileName.contains(QLatin1String(".csv")))
        return QStringLiteral(",");
    if (fileName.contains(QLatin1String(".txt")))
        return QStringLiteral("\t");
    return QString();
}

int ComDatabase::openDataFile(const QString &fileName, MFile &file)
{
    const QString path = dataDir() + QLatin1Char('/') + fileName;
    qCDebug(lcFiles) << path;
    const QFileInfo info(path);
    if (!info.isFile())
        return NotAFile;
    if (info.size() > MaxFileSize)
        return TooLarge;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return CannotOpen;
    return FileOk;
}

int ComDatabase::checkFile(const QString &fileName, int *rows, int *columns) const
{
    MFile file;
    const int result = openDataFile(fileName, file);
    if (result != FileOk)
        return result;

    QTextStream in(&file);
    const QString first = in.readLine();
    if (in.atEnd()) {
        file.close();
        return TooShort;
    }
    const QString separator = separatorFor(fileName);
    const int fieldCount = separator.isEmpty() ? 0 : first.split(separator).size();
    int lineCount = 1;
    while (!in.atEnd()) {
        in.readLine();
        ++lineCount;
    }
    file.close();

    if (rows)
        *rows = lineCount;
    if (columns)
        *columns = fieldCount;
    return FileOk;
}

int ComDatabase::loadFile(const QString &fileName)
{
    setFileName(fileName);
    const QList<int> wanted = m_cache.keys(); // ascending
    m_cache.clear();

    MFile file;
    const int result = openDataFile(fileName, file);
    if (result != FileOk)
        return result;

    QTextStream in(&file);
    if (in.atEnd()) {
        file.close();
        return TooShort;
    }
    QString separator = separatorFor(fileName);
    if (separator.isEmpty())
        separator = QStringLiteral(",");

    // Columns the first line does not reach are dropped for this file.
    const QStringList first = in.readLine().split(separator);
    QMap<int, QStringList> cache;
    for (int column : wanted) {
        if (column < first.size())
            cache.insert(column, QStringList { first.at(column) });
    }
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(separator);
        for (auto it = cache.begin(); it != cache.end(); ++it)
            it.value().append(fields.value(it.key())); // empty past a short line's end
    }
    file.close();

    m_cache = cache;
    return FileOk;
}

void ComDatabase::loadColumn(int column)
{
    if (column < 0 || m_cache.contains(column))
        return;

    MFile file(dataDir() + QLatin1Char('/') + m_fileName.value);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;

    // A name that is neither ".csv" nor ".txt" is not split: the column
    // then holds an empty text per line.
    const QString separator = separatorFor(m_fileName.value);
    QStringList texts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        texts.append(separator.isEmpty() ? QString() : line.split(separator).value(column));
    }
    file.close();
    m_cache.insert(column, texts);
}

void ComDatabase::removeColumn(int column)
{
    m_cache.remove(column);
}

QString ComDatabase::value(int column) const
{
    return m_cache.value(column).value(m_currentRow.value);
}

void ComDatabase::dumpCache() const
{
    qCDebug(lcFiles) << "map size " << m_cache.size();
}

void ComDatabase::next(bool *finished)
{
    if (!m_enabled)
        return;
    if (m_printCount < m_repeats.value) {
        ++m_printCount;
        return;
    }
    m_printCount = 0;
    m_currentRow.changed = true;
    // The next row would pass endRow: back to startRow, or stay on endRow.
    if (m_currentRow.value >= m_endRow.value) {
        if (m_isLoop.value) {
            m_currentRow.value = m_startRow.value;
        } else {
            m_currentRow.value = m_endRow.value;
            if (finished)
                *finished = true;
        }
    } else {
        ++m_currentRow.value;
    }
    emit saveValueToSramSignal();
}
