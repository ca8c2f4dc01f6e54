#ifndef DATETIMECODEPAGE_H
#define DATETIMECODEPAGE_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"
#include "message/ComDateTimeCode.h"

#include <QString>
#include <QVector>

class IconPushButton;
class VirLineEdit;

// One of the pages that edit a code table of the date/time codes (the codes
// the tokens MCODE, WCODE, HCODE and mCODE print): a caption and a field of at
// most three characters per code, and "返回", "确定", "保存为\n缺省值" and
// "使用\n缺省值" along the bottom for the main window to connect. The pages
// differ only in their table, its size, the captions and the grid, all kept
// in one list of the four tables beside this class.
//
// The fields hold the table's codes as loaded by the last setParam() plus the
// user's typing; nothing is checked, and the table changes only through
// setParamToMachine(). Besides, the page keeps a default set of codes per
// table (DateTimeCodeDefaults), saved from the fields and put back into them.
class DateTimeCodePage : public MWidget
{
    Q_OBJECT
public:
    struct CodeTable;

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

    int codeCount() const;

    IconPushButton *return_Button = nullptr;
    IconPushButton *saveCur_Button = nullptr;
    IconPushButton *saveToDef_Button = nullptr;
    IconPushButton *useDef_Button = nullptr;

protected:
    // The page of the table field: Month, Week, Hour or Minute.
    DateTimeCodePage(ComDateTimeCode::Field field, QWidget *parent);

private:
    QString translated(const char *text) const;

    const CodeTable &m_table;
    // Row i: caption "codeLabel<i>", field "codeField<i>", bound to code i.
    PageForm m_form {this};
    QVector<VirLineEdit *> m_fields; // index: the code

    QString m_errorString;

    Q_DISABLE_COPY(DateTimeCodePage)
};

#endif // DATETIMECODEPAGE_H
