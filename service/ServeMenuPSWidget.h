#ifndef SERVEMENUPSWIDGET_H
#define SERVEMENUPSWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"
#include "widgets/PageConfirm.h"
#include "widgets/PageForm.h"

#include <QList>

class IconPushButton;
class QLabel;

// The service menu's print settings (page 513): how the printer follows the
// production line (internal fixed speed or encoder, sampling, phases,
// direction, reverse printing), the highest print frequency and the data
// refresh mode. Four sub-pages share its one grid: a wheel-diameter and an
// ink-cost calculator, which store nothing, the ink-margin alarm of the
// first cartridge, and the warnings the printer is told to ignore.
//
// The page reads and writes the records through its hub (hub()) each
// time and keeps no record; what it stores goes to the printer with the next
// request of the link. It stores only on "确定", never while the printer
// prints or the link is down, and leaves for the service hub (501).
//
// A choice box without a current item (the printer reported a value that
// has none) stores nothing: the record keeps the printer's value.
class ServeMenuPSWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuPSWidget(QWidget *parent = nullptr);

    // Loads the main sub-page from the records, runs the enabling chain and
    // opens the main sub-page; unconfirmed choices there are dropped.
    void setParam() override;

    // The sub-page shown: 0 main, 1 wheel diameter, 2 ink-margin alarm, 3
    // ink cost, 4 warning-ignore list.
    int currentSubPage() const { return m_form.shownPage(); }

    // Shows sub-page 0 main, 1 wheel diameter, 2 ink-margin alarm, 3 ink
    // cost, 4 (or any other value) warning-ignore list, and hides the rest.
    void showPage(int page);
    // The main sub-page's choices into the records.
    void saveMainPage();
    // The message figures of the ink-cost calculator, then calcCost().
    void loadCostPage();
    // Prints per cartridge and cost per print from the entries as they stand.
    void calcCost();
    void loadIgnoreFlags();
    void saveIgnoreFlags();

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    // The enabling chain: sampling only with the encoder, the phase choice
    // only in division mode (else forced to "A相"), direction and reverse
    // printing only with both phases. Greyed boxes keep their indexes.
    void source_ComboBox_Activated(int value);
    void divSrc_ComboBox_Activated(int v);
    // A confirmed cost entry of 0 or less, or not a number, becomes 1.
    void inkUnit_LineEdit_VirEnter();
    void inkCapacity_LineEdit_VirEnter();
    void pl_LineEdit_VirEnter();
    // Back to the main sub-page, or from there to the service hub; stores nothing.
    void return_Button_Clicked();
    // Refused while the printer link is down (the sub-page shown loads the
    // records' values again) and while the printer's state is not 0; else
    // stores the sub-page shown.
    void enter_Button_Clicked();
    void diameter_Button_Clicked();
    void margin_Button_Clicked();
    void cost_Button_Clicked();
    void lose_Button_Clicked();
    void compute1_Button_Clicked();
    void compute2_Button_Clicked();
    void encoderAB_ComboBox_Activated(int n);

private:
    // The four sub-pages besides the main one: their rows and widgets; the
    // cost note on panel.
    void buildSubPages(QLabel *panel);
    // The ink-margin alarm's choices into the first cartridge, when yellow
    // is at least red; false (and nothing stored) otherwise.
    bool saveAlarm();
    // The sub-page shown, loaded from the records again.
    void loadShownPage();

    // Every field of the five sub-pages, in one grid, each row and widget
    // on its sub-page.
    PageForm m_form {this};
    // The enabling chain of the main sub-page: the encoder is the source,
    // it divides, both phases are used.
    bool m_encoderSource = true;
    bool m_divided = true;
    bool m_bothPhases = true;
    PageForm::Choice m_source;
    PageForm::Choice m_divSrc;
    PageForm::Choice m_encoderAB;
    // The wheel-diameter calculator.
    PageForm::Entry m_pulse;
    PageForm::Choice m_divRatio;
    PageForm::Entry m_dpi;
    PageForm::Display m_diameterResult;
    // The ink-cost calculator: its entries, its displays and its figures.
    PageForm::Entry m_inkUnit;
    PageForm::Entry m_inkCapacity;
    PageForm::Entry m_pl;
    PageForm::Display m_headCount;
    PageForm::Display m_greyLevel;
    QLabel *m_resolutionFigure = nullptr;
    QLabel *m_columnsFigure = nullptr;
    QLabel *m_dotsFigure = nullptr;
    QLabel *m_printableFigure = nullptr;
    QLabel *m_unitCostFigure = nullptr;
    // The ink-margin alarm's thresholds, stored by saveAlarm().
    PageForm::Choice m_yellow;
    PageForm::Choice m_red;
    // "返回", "确定", then the four that open a sub-page from the main one.
    QList<IconPushButton *> m_buttons;
    PageConfirm m_confirm;

    Q_DISABLE_COPY(ServeMenuPSWidget)
};

#endif // SERVEMENUPSWIDGET_H
