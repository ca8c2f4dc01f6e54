#ifndef DATAFILEPAGE_H
#define DATAFILEPAGE_H

#include "barcode_editors/DataFileRows.h"

#include <QList>
#include <QObject>

class DevFileList;
class MWidget;
class QComboBox;
class QGridLayout;
class QLabel;
class QTimer;
class QWidget;
class VirLineEdit;

// The data page of the data-file element panel and of the data-file barcode
// part editor: the data file the printer prints from, chosen among the
// files the printer reports, with its row and column counts, the current,
// start and end rows, the repeats per row and the loop (the record
// "DataBase", shared by every data-file element and part of the message).
//
// The entries are scratch values: nothing is stored before store(). The
// pages call this page from their own slots, after they have made sure an
// element or part is held; while no data file is chosen each confirm*()
// refuses, the entries' with "数据库未打开" once per load (they confirm at
// every focus change), the loop's, the column's and store() every time.
//
// Data files are read from the host's local copies in "./config/datafile",
// which loading the page creates when missing. Loading the page fetches,
// 500 ms later and while the printer link is connected, the printer's data
// files that have no local copy (the file list's own fetch, its rule of which
// names it fetches and the bound it shares with the connection's automatic
// fetch: none once that bound is reached, and none of a file that a fetch
// on this connection refused for its size, which was said then); at most one
// fetch is pending per page. Printer file names that are no plain file name never enter the file
// choice: a name becomes a path when it is checked.
class DataFilePage : public QObject
{
    Q_OBJECT
public:
    static constexpr int FetchDelayMs = 500;

    enum class Choice {
        Kept,   // the current file again, and the user cancelled
        Failed, // the file failed its check (a box said why)
        Chosen, // counts shown; nothing stored yet
    };

    // The controls become children of page; columnBox is the page's column
    // choice, which the file's columns fill. Texts are translated in the
    // page's class. The records are those of the page's hub.
    DataFilePage(MWidget *page, QComboBox *columnBox);

    // Places the controls in rows 1 to 3 of the page's grid.
    void place(QGridLayout *grid);
    // Every control of the data page, for the page switch.
    QList<QWidget *> widgets() const;

    // Rows "1", repeats "0", no loop, counts "0"; the file and column
    // choices keep their items.
    void clear();
    // The printer's files in the file choice with the record's file chosen
    // and the record's rows, repeats and loop, the counts of its local copy
    // and its columns in the column choice (column current; -1 or beyond:
    // none). A file the printer does not report: an empty first item, rows
    // "1", counts "0", repeats and loop as they were. Schedules the fetch.
    void load(int column);

    // The file chosen in the file choice: asks before checking the current
    // file again, checks the local copy and shows its counts; a failed check
    // chooses the empty item (when there is one) and says why: for a file
    // with no local copy, that the fetch refused it for its size, when it
    // did on this connection.
    Choice chooseFile();
    // After a choice: an end beyond the file's rows, a start beyond the end
    // and a current row beyond it are corrected.
    void fitRowsToFile();
    // The column choice refilled from "总列数", column current when there is
    // such an item.
    void fillColumns(int column);

    // Whether a data file is chosen: the file choice's text is not empty.
    bool isFileOpen() const;
    // False after the warning "数据库未打开" while no data file is chosen.
    bool requireFileOpen();

    // The checks of the entries as the user confirms them.
    void confirmCurrentRow();
    void confirmStartRow();
    void confirmEndRow();
    void confirmRepeats();
    void confirmLoop();

    // Stores the file choice and the entries in the record ("更新"): rows
    // below 1 as 1 and repeats below 0 as 0, which the entries then show.
    // Only values that differ are marked for the printer. Then the open
    // message's data-file elements and barcodes are redrawn. Without a data
    // file chosen nothing is stored: false after the warning "数据库未打开".
    // Nor when the open message would not open again with the new file or
    // row (its barcodes encode the cells: EditMesg::opensAgain()): the
    // record is put back as it was, false after a warning with the reason
    // ("无法更新数据文件" over the reason).
    bool store();

    bool isFetchPending() const;

    // The controls whose signals the pages connect to their own slots.
    QComboBox *fileBox() const { return file_ComboBox; }
    VirLineEdit *currentRowEdit() const { return cRow_LineEdit; }
    VirLineEdit *startRowEdit() const { return bRow_LineEdit; }
    VirLineEdit *endRowEdit() const { return eRow_LineEdit; }
    VirLineEdit *repeatsEdit() const { return reCount_LineEdit; }
    QComboBox *loopBox() const { return rePrint_ComboBox; }

private:
    QString text(const char *source) const;
    // Why the local copy of the printer's file name is missing: the fetch's
    // refusal for its size, else "文件空".
    QString missingReason(const DevFileList &list, const QString &name) const;
    void warn(const QString &message);
    DataFileRows::Entries entries() const;
    void showEntries(const DataFileRows::Entries &e);
    void warnFor(DataFileRows::Warning warning);
    // requireFileOpen() for the entries: the warning at most once per load.
    bool entryNeedsFile();
    // A row entry confirmed: the rule's corrections shown, its warning
    // given; nothing while no data file is chosen.
    void applyRowRule(DataFileRows::Warning (*rule)(DataFileRows::Entries &));
    void scheduleFetch();
    void fetchMissing();

    MWidget *m_page = nullptr;
    QComboBox *m_columnBox = nullptr;

    QLabel *file_Label = nullptr;
    QComboBox *file_ComboBox = nullptr;
    QLabel *cRow_Label = nullptr;
    VirLineEdit *cRow_LineEdit = nullptr;
    QLabel *totalRow_Label = nullptr;
    QLabel *rowCount_Label = nullptr; // "总行数": rows of the chosen file
    QLabel *bRow_Label = nullptr;
    VirLineEdit *bRow_LineEdit = nullptr;
    QLabel *reCount_Label = nullptr;
    VirLineEdit *reCount_LineEdit = nullptr;
    QLabel *totalColumn_Label = nullptr;
    QLabel *columnCount_Label = nullptr; // "总列数": fields of its first line
    QLabel *eRow_Label = nullptr;
    VirLineEdit *eRow_LineEdit = nullptr;
    QLabel *rePrint_Label = nullptr;
    QComboBox *rePrint_ComboBox = nullptr;

    QTimer *m_fetchTimer = nullptr;
    // "数据库未打开" was said to an entry since the page was loaded or a
    // file chosen.
    bool m_toldNotOpen = false;

    Q_DISABLE_COPY(DataFilePage)
};

#endif // DATAFILEPAGE_H
