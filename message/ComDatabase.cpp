#include "message/ComDatabase.h"

#include "model/FileReason.h"
#include "model/Logging.h"
#include "model/MFile.h"
#include "model/RecordFields.h"
#include "model/SafeFileName.h"
#include "model/TextMarks.h"
#include "model/WorkPaths.h"

#include <QDebug>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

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
    //
    // The one member a reply sets over a value a page set and no request
    // has carried yet: the data file is the printer's choice. The name
    // names the file the printer prints from and whose rows it steps, and
    // the elements show that file's rows; when the printer reports another
    // file than the one it had, it switched files itself, and a name
    // waiting on a page is dropped rather than sent to switch the file under
    // what it prints. A reply that repeats the file the printer had cannot
    // have seen the page's choice and leaves it waiting, as every other
    // member does.
    const auto readFileName = [this](const QJsonValue &file, StringField &field) {
        if (!file.isString())
            return false;
        const QString name = file.toString();
        if (!name.isEmpty() && !isPlainFileName(name)) {
            qWarning() << "DataBase: refused data-file name" << name;
            return false;
        }
        const QString had = std::exchange(m_printerFileName, name);
        if (field.changed) {
            if (name == had)
                return false;
            field.changed = false;
        }
        if (!updateString(file, field))
            return false;
        loadFile(field.value);
        return true;
    };
    // The printer steps the rows while it prints; a new row is not kept as
    // an update (fromJson() announces it).
    const auto readCurrentRow = [](const QJsonValue &row, IntField &field) { return assignInt(row, field.value); };
    return std::make_tuple(
        overPending(both("fileName", m_fileName, readFileName)),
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
    const QString file = m_fileName.value;
    const int row = m_currentRow.value;
    const bool changed = RecordFields::read(obj, fields());
    // Another file shows other data as much as another row does.
    if (m_currentRow.value != row || m_fileName.value != file)
        emit currentRow_changed();
    return changed;
}

QJsonObject ComDatabase::toJson(bool all)
{
    // A request carries the name a page chose: the printer's file from now on.
    if (!all && m_fileName.changed)
        m_printerFileName = m_fileName.value;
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

int ComDatabase::openDataFile(const QString &fileName, MFile &file, QString *reason)
{
    const QString path = dataDir() + QLatin1Char('/') + fileName;
    qCDebug(lcFiles) << path;
    const QFileInfo info(path);
    if (!info.isFile())
        return NotAFile;
    if (info.size() > MaxFileSize)
        return TooLarge;
    file.setFileName(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (reason)
            *reason = FileReason::of(file, errno);
        return CannotOpen;
    }
    return FileOk;
}

int ComDatabase::checkFile(const QString &fileName, int *rows, int *columns, QString *refusal) const
{
    MFile file;
    const int result = openDataFile(fileName, file, refusal);
    if (result != FileOk)
        return result;

    QTextStream in(&file);
    const QString first = in.readLine();
    if (in.atEnd()) {
        file.close();
        return TooShort;
    }
    const QString separator = separatorFor(fileName);
    // Counted, not split: a first line of millions of separators would
    // otherwise become millions of strings.
    const int fieldCount = separator.isEmpty() ? 0 : first.count(separator) + 1;
    // Line by line, cell by cell, as readLines() checks the whole text.
    const QChar cellEnd = separator.isEmpty() ? QChar() : separator.at(0);
    if (!TextMarks::eachFits(first, cellEnd, refusal))
        return TextRefused;
    int lineCount = 1;
    while (!in.atEnd()) {
        if (!TextMarks::eachFits(in.readLine(), cellEnd, refusal))
            return TextRefused;
        ++lineCount;
    }
    file.close();

    if (rows)
        *rows = lineCount;
    if (columns)
        *columns = fieldCount;
    return FileOk;
}

int ComDatabase::readLines(const QString &fileName)
{
    MFile file;
    const int result = openDataFile(fileName, file);
    if (result != FileOk)
        return result;
    // The lines QTextStream::readLine() gives, without a string per line: the
    // text is split at "\n", a "\r" before one is dropped. A file whose bytes
    // decode to no text at all still has one (empty) line, as readLine()
    // gives it; readLine() may also add empty lines at the end, but a row
    // past the last line shows an empty text all the same.
    QTextStream in(&file);
    const bool empty = in.atEnd();
    QString text = in.readAll();
    file.close();
    // Each cell as a text of its own, in one walk over the whole text.
    const QString separator = separatorFor(fileName);
    if (!TextMarks::eachFits(text, separator.isEmpty() ? QChar() : separator.at(0), nullptr)) {
        m_refusedText = fileName;
        return TextRefused;
    }
    m_refusedText.clear();
    QVector<int> lineEnds;
    QChar *chars = text.data();
    const int size = text.size();
    lineEnds.reserve(int(std::count(chars, chars + size, QLatin1Char('\n'))) + 1);
    int kept = 0; // chars[0, kept) holds the lines found so far, one after another
    for (int begin = 0; begin < size;) {
        int end = int(std::find(chars + begin, chars + size, QLatin1Char('\n')) - chars);
        const int next = end + 1;
        if (end < size && end > begin && chars[end - 1] == QLatin1Char('\r'))
            --end;
        std::memmove(chars + kept, chars + begin, size_t(end - begin) * sizeof(QChar));
        kept += end - begin;
        lineEnds.append(kept);
        begin = next;
    }
    if (lineEnds.isEmpty() && !empty)
        lineEnds.append(0);
    text.truncate(kept);
    text.squeeze();
    m_text = text;
    m_lineEnds = lineEnds;
    m_linesOf = fileName;
    m_haveLines = true;
    forgetRowFields();
    return FileOk;
}

QStringRef ComDatabase::line(int row) const
{
    const int begin = row == 0 ? 0 : m_lineEnds.at(row - 1);
    return m_text.midRef(begin, m_lineEnds.at(row) - begin);
}

int ComDatabase::loadFile(const QString &fileName)
{
    setFileName(fileName);
    QList<int> wanted = m_wanted.values();
    std::sort(wanted.begin(), wanted.end());
    m_columns.clear();
    forgetRowFields();

    const int result = readLines(fileName);
    if (result != FileOk)
        return result;
    if (m_lineEnds.isEmpty())
        return TooShort;
    QString separator = separatorFor(fileName);
    if (separator.isEmpty())
        separator = QStringLiteral(",");

    // Columns the first line does not reach are dropped for this file.
    const int fieldCount = line(0).count(separator) + 1;
    for (int column : wanted) {
        if (column < fieldCount)
            m_columns.insert(column, separator);
    }
    return FileOk;
}

void ComDatabase::loadColumn(int column)
{
    if (column < 0 || m_columns.contains(column))
        return;
    m_wanted.insert(column);
    // A file whose text was refused is not read again for every element
    // that asks for a column of it (twenty elements each read a 4 MB file
    // again); the next loadFile() reads it.
    if (m_refusedText == m_fileName.value)
        return;
    if (!(m_haveLines && m_linesOf == m_fileName.value) && readLines(m_fileName.value) != FileOk)
        return;
    // A name that is neither ".csv" nor ".txt" is not split: the column
    // then holds an empty text per line.
    m_columns.insert(column, separatorFor(m_fileName.value));
    forgetRowFields();
}

void ComDatabase::removeColumn(int column)
{
    m_wanted.remove(column);
    m_columns.remove(column);
    forgetRowFields();
}

void ComDatabase::forgetRowFields() const
{
    m_fieldsRow = -1;
    m_rowFields.clear();
}

void ComDatabase::splitRow(int row) const
{
    forgetRowFields();
    const QStringRef text = line(row);
    // One walk along the line per separator: the columns come in ascending
    // order, so each scan goes on from the field the last one ended in, and
    // stops at the last cached column instead of the end of the line.
    QString separator;
    int field = 0;
    int begin = 0; // start of field `field`; -1 once the line has no more fields
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (it->isEmpty())
            continue;
        if (*it != separator) {
            separator = *it;
            field = 0;
            begin = 0;
        }
        for (; field < it.key() && begin >= 0; ++field) {
            const int at = text.indexOf(separator, begin);
            begin = at < 0 ? -1 : at + separator.size();
        }
        if (begin < 0)
            continue;
        const int end = text.indexOf(separator, begin);
        m_rowFields.insert(it.key(), text.mid(begin, end < 0 ? -1 : end - begin).toString());
    }
    m_fieldsRow = row;
}

QString ComDatabase::value(int column) const
{
    const auto cached = m_columns.constFind(column);
    const int row = m_currentRow.value;
    if (cached == m_columns.constEnd() || cached->isEmpty() || row < 0 || row >= m_lineEnds.size())
        return QString();
    // Only the row shown is ever split, and only once while it is shown.
    if (row != m_fieldsRow)
        splitRow(row);
    return m_rowFields.value(column);
}

void ComDatabase::filesStored(const QStringList &names)
{
    if (m_fileName.value.isEmpty() || !names.contains(m_fileName.value))
        return;
    // The result is not kept: a file that still cannot be read leaves the
    // elements as empty as before.
    loadFile(m_fileName.value);
    emit currentRow_changed();
}

void ComDatabase::dumpCache() const
{
    qCDebug(lcFiles) << "map size " << m_columns.size();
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
