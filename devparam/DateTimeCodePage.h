#ifndef DATETIMECODEPAGE_H
#define DATETIMECODEPAGE_H

#include "widgets/MWidget.h"
#include "message/ComDateTimeCode.h"

#include <QList>
#include <QMargins>
#include <QString>

#include <utility>
#include <vector>

class IconPushButton;
class QLabel;
class VirLineEdit;

// One of the pages that edit a code table of the date/time codes (the codes
// the tokens MCODE, WCODE, HCODE and mCODE print): a caption and a field of at
// most three characters per code, and "返回", "确定", "保存为\n缺省值" and
// "使用\n缺省值" along the bottom for the main window to connect. The pages
// differ only in their table, its size, the captions and the grid; each
// passes a CodeTable here.
//
// The fields hold the table's codes as loaded by the last setParam() plus the
// user's typing; nothing is checked, and the table changes only through
// setParamToMachine(). Besides, the page keeps a default set of codes per
// table (DateTimeCodeDefaults), saved from the fields and put back into them.
class DateTimeCodePage : public MWidget
{
    Q_OBJECT
public:
    // How the grid places code i: in group g, row r (from 1), caption in
    // column 3g + 1 and field in column 3g + 2.
    enum class GridOrder {
        DownEachGroup, // g = i / span, r = i % span + 1: groups of span codes side by side
        AlongEachRow,  // g = i % span, r = i / span + 1: rows of span codes
    };

    struct CodeTable
    {
        const char *context; // the page's class: its texts are translated there
        ComDateTimeCode::Field field;
        const char *member; // the table's JSON member in "DateTimeCode"
        int count;
        const QString &(ComDateTimeCode::*code)(int) const;
        void (ComDateTimeCode::*setCode)(int, const QString &);
        // Caption i: names[i] when set, else the number first + i followed by
        // unit; the words translated in the page's context.
        const char *const *names;
        int first;
        const char *unit;
        int fieldMaxWidth; // 0: none

        GridOrder order;
        int span;
        // The grid lies on a 750 x 720 panel in a scroll area of 780 x 360
        // instead of on the page over the fixed panel.
        bool scrolled;
        QMargins margins; // of a grid on the page
        std::vector<std::pair<int, int>> columnStretch; // (column, factor)
        std::vector<std::pair<int, int>> rowStretch;    // (row, factor)
    };

    // Each field from the table; a longer code shows its first three characters.
    void setParam() override;
    // Every field into the table, changed or not; the table goes to the
    // printer when a code differed. An empty field stores an empty code.
    void setParamToMachine();

    // Saves the fields as they stand as the table's default set. False when
    // the file could not be written (errorString() says why); the code
    // table is never touched.
    bool saveDefaultCodes();
    // Fills the fields with the table's saved default set, or with the
    // built-in codes when none of the table's size is saved. The table is
    // untouched until setParamToMachine().
    void useDefaultCodes();
    QString errorString() const { return m_errorString; }

    int codeCount() const { return m_table.count; }

    IconPushButton *return_Button = nullptr;
    IconPushButton *saveCur_Button = nullptr;
    IconPushButton *saveToDef_Button = nullptr;
    IconPushButton *useDef_Button = nullptr;

protected:
    DateTimeCodePage(const CodeTable &table, QWidget *parent);

private:
    QString translated(const char *text) const;

    const CodeTable &m_table;
    QList<QLabel *> codeLabels;     // "codeLabel<i>"
    QList<VirLineEdit *> codeFields; // "codeField<i>"
    QString m_errorString;

    Q_DISABLE_COPY(DateTimeCodePage)
};

#endif // DATETIMECODEPAGE_H
