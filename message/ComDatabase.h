#ifndef COMDATABASE_H
#define COMDATABASE_H

#include "model/ComJsonFile.h"
#include "model/FileKinds.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

class MFile;

// The data file that database elements and barcode database parts print
// from, record "DataBase": the file name, the row range the printer steps
// through and the printer's current row. It also keeps the file's lines,
// once for every column that elements use, so value(column) is a lookup.
//
// Data files live in "./config/datafile": text in the locale codec, one
// record per line; fields are split at "," when the name contains ".csv",
// else at a tab when it contains ".txt" (both case-sensitive). Empty fields
// count. Rows count lines from 0, the first line included. A file larger
// than MaxFileSize is never read, by loadFile() or by loadColumn(), and
// neither is one with a cell that a message's text could not be
// (TextMarks: too many combining marks or characters that show nothing on a
// character, or too long a cell): each element draws its cell as one line
// at every redraw.
//
// The profile DataBase.json is read at construction but written only when a
// reply from the printer changes the record; a missing file is not created.
class ComDatabase : public ComJsonFile
{
    Q_OBJECT
public:
    // Results of checkFile() and loadFile().
    enum FileResult {
        FileOk = 0,
        NotAFile = 1,     // the path is not a regular file
        TooLarge = 2,     // larger than MaxFileSize
        CannotOpen = 3,   // cannot be opened for reading as text
        TooShort = 4,     // checkFile(): at most one line; loadFile(): empty
        TextRefused = 5,  // a cell that TextMarks refuses (stacked marks, too long, ...)
    };
    // Bytes, accepted; the fetch brings no larger data file.
    static constexpr qint64 MaxFileSize = FileKinds::kMaxDataFileBytes;

    // The record, created (and its profile read) on the first call with that
    // parent; later calls ignore the argument. Destroying it lets the next
    // call build a fresh one.
    static ComDatabase *instance(QObject *parent = nullptr);
    ~ComDatabase() override;

    // "./config/datafile", where data-file names are looked up.
    static QString dataDir();

    QString name() const override; // "DataBase"
    // A received "fileName" that differs loads that file, unless it is
    // neither empty nor a plain file name: then it is refused and nothing
    // changes. A differing "currentRow" or a file loaded emits
    // currentRow_changed(), once. A member a page set that no request has
    // carried yet keeps its value, but for a file name the printer switched
    // to itself (another than it had), which replaces the page's.
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    QString fileName() const { return m_fileName.value; } // "fileName", inside dataDir()
    int startRow() const { return m_startRow.value; }     // "startRow": first row to print
    int endRow() const { return m_endRow.value; }         // "endRow": last row to print
    int currentRow() const { return m_currentRow.value; } // "currentRow": row the elements show
    int repeats() const { return m_repeats.value; }       // "repeats": prints per row
    bool isLoop() const { return m_isLoop.value; }        // "isLoop": after endRow back to startRow

    // Each stores the value and marks it for the next request when it
    // differs. setFileName() loads nothing; loadFile() does.
    void setFileName(const QString &fileName);
    void setStartRow(int row);
    void setEndRow(int row);
    void setCurrentRow(int row);
    void setRepeats(int repeats);
    void setIsLoop(bool on);

    // Checks a data file and measures it: on FileOk, *rows is its number of
    // lines and *columns the fields of its first line (0 for a name that
    // is neither ".csv" nor ".txt"); on TextRefused, *refusal says why (as
    // TextMarks::fits()), on CannotOpen why the file did not open
    // (FileReason's words). Any pointer may be null.
    int checkFile(const QString &fileName, int *rows, int *columns, QString *refusal = nullptr) const;
    // Makes fileName the data file, reads its lines and caches every
    // column asked for by loadColumn() (and not removed since), whether or
    // not an earlier file could be read; columns the first line does not
    // reach stay out of the cache for this file. On failure the cache is
    // empty (fileName stays set).
    int loadFile(const QString &fileName);
    // Adds one column of the current file to the cache: its texts are the
    // field at column of every line, or empty texts for a name that is
    // neither ".csv" nor ".txt" (such lines are not split). Reads the file
    // when its lines are not kept yet, with the checks of loadFile(), but
    // not a file whose text the last read refused: a file that fails them
    // leaves the column uncached until the next loadFile(), which caches
    // it. A negative column is no column.
    void loadColumn(int column);
    void removeColumn(int column);
    // Text of column in the current row; empty when the column is not
    // cached or the row is past its end. The fields of every cached column
    // are split off the row's line in one scan when the row (or the file,
    // or the cached columns) changes; asking again for the same row is a
    // lookup, however long its line.
    QString value(int column) const;
    void dumpCache() const;
    // Files of these names were stored in dataDir() (fetched from the
    // printer): when the data file is one of them it is read again, as a
    // reply that names it reads it, and currentRow_changed() tells the
    // elements. A data file the record named before the PC had it shows its
    // values as soon as it is in, and one fetched anew its new values.
    void filesStored(const QStringList &names);

    // Row stepping as the printer does it after each print; off until
    // setEnabled(true). *finished is set when a non-looping range ends.
    void setEnabled(bool on) { m_enabled = on; }
    void next(bool *finished);

signals:
    void saveValueToSramSignal();
    // The data the elements show changed: a reply changed the current row
    // or the file (fromJson()), or the file was stored anew (filesStored()).
    void currentRow_changed();

private:
    explicit ComDatabase(QObject *parent);

    // Path, regular file, size and open checks shared by checkFile(),
    // loadFile() and loadColumn(); opens file on FileOk. On CannotOpen,
    // *reason (may be null) says why (FileReason's words).
    static int openDataFile(const QString &fileName, MFile &file, QString *reason = nullptr);
    // Reads the lines of the data file fileName into m_text and
    // m_lineEnds, after the checks of openDataFile() and with the check of
    // its marks; on failure the lines kept before stay.
    int readLines(const QString &fileName);
    // Line row of the kept lines.
    QStringRef line(int row) const;
    // Fills m_rowFields with the cached columns' fields of line row.
    void splitRow(int row) const;
    // Forgets the fields split off so far; called whenever the kept lines
    // or the cached columns change.
    void forgetRowFields() const;
    // "," for a ".csv" name, a tab for a ".txt" name, else empty.
    static QString separatorFor(const QString &fileName);
    // Every persisted field, walked by fromJson, toJson and the flag walks.
    auto fields();

    static ComDatabase *s_instance;

    StringField m_fileName;
    // The file the printer was last known to print from: the name a reply
    // or the profile last gave, or a request last carried. A reply naming
    // another one while a page's name waits is the printer's own switch.
    QString m_printerFileName;
    IntField m_startRow {1};
    IntField m_endRow {1};
    IntField m_currentRow {0};
    IntField m_repeats {1};
    BoolField m_isLoop {true};

    // The lines of the file named m_linesOf (when m_haveLines), one after
    // another in m_text; line i ends at m_lineEnds[i]. Kept once, whatever
    // the number of columns: one text per line per column cost hundreds of
    // megabytes for a file of millions of short lines.
    QString m_text;
    QVector<int> m_lineEnds;
    QString m_linesOf;
    bool m_haveLines = false;
    // The file whose text readLines() last read and refused (TextRefused),
    // until it reads one it keeps: loadColumn() does not read it again.
    QString m_refusedText;
    // The cached columns (0 = first field of a line), each with the
    // separator its field is split off at; an empty separator: the column
    // holds an empty text on every line.
    QMap<int, QString> m_columns;
    // Every column the elements asked for, cached or not: one asked for
    // before its file could be read (an element given its column before
    // the file was chosen) is cached by the next loadFile().
    QSet<int> m_wanted;
    // The fields of the cached columns in row m_fieldsRow (-1: none split),
    // so that every element redrawn on the same row costs a lookup: one
    // split of the whole line per element per draw cost seconds for a line
    // of megabytes of separators.
    mutable int m_fieldsRow = -1;
    mutable QHash<int, QString> m_rowFields;
    bool m_enabled = false;
    int m_printCount = 0; // prints of the current row, for next()

    Q_DISABLE_COPY(ComDatabase)
};

#endif // COMDATABASE_H
