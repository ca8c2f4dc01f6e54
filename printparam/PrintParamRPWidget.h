#ifndef PRINTPARAMRPWIDGET_H
#define PRINTPARAMRPWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

#include <QStringList>

class IconPushButton;
class QGroupBox;
class QTableWidget;
class SelectFilesWidget;

// The print mode page: how often the printer prints the message for one
// product trigger ("PrintMode": once, repeatedly at a fixed distance while
// the product passes, or a set number of times), the internal trigger, and
// the message files of a print group while the printer holds one of its
// two group modes (3 group, 4 count group).
//
// Only modes 0-2 are offered; a group mode from the printer leaves the mode
// box without an entry and shows the group table, filled from the record's
// group list. A store while the box shows no entry keeps the record's mode;
// in a group mode it stores the table as the group (at least two files) and
// the marked row as the current entry.
//
// A choice box without an entry (a value the printer reports that the page
// does not offer) keeps the record's value on a store.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamRPWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamRPWidget(QWidget *parent);

    void setParam() override;
    // Checks the page and stores it into the "PrintMode" record. False after
    // a refusal, which a warning box explains and which stores nothing; the
    // printer link down is one (LinkCheck), after which the fields show the
    // record's values again.
    bool setParamToMachine();
    // Lays the page out for the mode: modes 0-2 the parameter box with the
    // inputs of the mode open, 3 and 4 the group table; others nothing.
    void showModeWidgets(int mode);
    // The count column's "last message whole" row: open while the count
    // mode is shown and the product-end signal is used, else closed and,
    // without the signal, set to "是".
    void setFinishEnabled(int useFinish);
    // One row per file with the delay "0", the marker on row 0.
    void fillGroupTable(const QStringList &files);

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

public slots:
    void mode_ComboBox_Activated(int value);
    void couUsFinish_ComboBox_Activated(int value);
    void couCount_LineEdit_VirEnter();
    void conInterval_LineEdit_VirEnter();
    void couInterval_LineEdit_VirEnter();
    void fileTableWidget_cellClicked(int row, int column);
    void fileTableWidget_cellPressed(int row, int column);
    void fileTableWidget_cellEntered(int row, int column);
    void addOrReduce_Button_Clicked();
    void selectListSignalsHandle(QStringList strList);
    // Switches the printer's internal trigger at once; refused while the
    // printer link is down.
    void triggerButton_clicked();

private:
    // The text names what a press will do.
    void showTrigger(bool on);

    // The mode whose inputs the page shows open (0-2).
    int m_shownMode = 0;
    // The product-end signal is used: the count mode's "last message whole"
    // row is open (setFinishEnabled()).
    bool m_finishUsed = true;
    PageForm m_form {this};
    PageForm::Choice m_mode;
    PageForm::Choice m_switchMode;
    PageForm::Entry m_conInterval;
    PageForm::Entry m_couInterval;
    PageForm::Choice m_couUpdate;
    PageForm::Choice m_couUsFinish;
    PageForm::Choice m_couFullEnd;
    PageForm::Entry m_couCount;
    QGroupBox *param_GroupBox = nullptr;
    IconPushButton *triggerButton = nullptr;
    QTableWidget *fileTableWidget = nullptr;
    IconPushButton *addOrReduce_Button = nullptr;
    SelectFilesWidget *selectFilesWidget = nullptr;

    int pressedRow = 0; // the group row last pressed or reached by a drag

    Q_DISABLE_COPY(PrintParamRPWidget)
};

#endif // PRINTPARAMRPWIDGET_H
