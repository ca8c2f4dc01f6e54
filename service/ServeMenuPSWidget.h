#ifndef SERVEMENUPSWIDGET_H
#define SERVEMENUPSWIDGET_H

#include "app/Interface_enum.h"
#include "app/MWidget.h"

#include <QList>

class IconPushButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class VirLineEdit;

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
// prints, and leaves for the service hub (501).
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
    int currentSubPage() const { return subPage; }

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
    // Refused while the printer's state is not 0; else stores the sub-page shown.
    void enter_Button_Clicked();
    void diameter_Button_Clicked();
    void margin_Button_Clicked();
    void cost_Button_Clicked();
    void lose_Button_Clicked();
    void compute1_Button_Clicked();
    void compute2_Button_Clicked();
    void encoderAB_ComboBox_Activated(int n);

private:
    // Names the widget, fixes its size to width x 30 (when a width is given)
    // and puts it into the grid cell.
    void put(QWidget *widget, const QString &name, int row, int column, int width = 0);
    QLabel *addCaption(const QString &text, int row, int column, const QString &name = QString());
    // A sub-page's title in row 1, centred over its columns unless told otherwise.
    QLabel *addTitle(const QString &name, const QString &text, int column, int columnSpan,
                     Qt::Alignment alignment = Qt::AlignHCenter);
    QComboBox *addCombo(const QString &name, const QStringList &items, int width, int row, int column);
    VirLineEdit *addEntry(const QString &name, int width, int row, int column);
    QLineEdit *addDisplay(const QString &name, int width, int row, int column);
    QLabel *addResult(const QString &name, int row);
    IconPushButton *addComputeButton(const QString &name, int row, int column);
    void buildMainPage();
    void buildDiameterPage();
    void buildCostPage();
    void buildAlarmPage();
    void buildIgnorePage();
    void buildButtons();
    // Black caption and enabled box, or grey caption and disabled box.
    static void setRowEnabled(QLabel *caption, QComboBox *box, bool on);
    // The ink-margin alarm's choices into the first cartridge, when yellow
    // is at least red; false (and nothing stored) otherwise.
    bool saveAlarm();
    // Rewrites a confirmed cost entry as a positive number.
    static void confirmCostEntry(QLineEdit *entry);

    int subPage = 0;

    QLabel *background_Label = nullptr; // the 780 x 360 panel under every sub-page
    QGridLayout *gridLayout = nullptr;  // one grid for all five sub-pages

    // The main sub-page.
    QLabel *source_Label = nullptr;
    QComboBox *source_ComboBox = nullptr;         // Encoder "source"
    QLabel *divSrc_Label = nullptr;
    QComboBox *divSrc_ComboBox = nullptr;         // Encoder "divSrc"
    QLabel *maxFreq_Label = nullptr;
    QComboBox *maxFreq_ComboBox = nullptr;        // Encoder "maxSpeed": 18k - index x 1k
    QLabel *refresh_Label = nullptr;
    QComboBox *refresh_ComboBox = nullptr;        // Misc "refresh"
    QLabel *display_Label = nullptr;
    QComboBox *display_ComboBox = nullptr;        // shown only, tied to no setting
    QLabel *autoStart_Label = nullptr;
    QComboBox *autoStart_ComboBox = nullptr;      // Misc "powerOnStart"; never shown
    QLabel *encoderAB_Label = nullptr;
    QComboBox *encoderAB_ComboBox = nullptr;      // Encoder "encoderAB"
    QLabel *reverPrint_Label = nullptr;
    QComboBox *reverPrint_ComboBox = nullptr;     // Encoder "reverPrint"
    QLabel *encoderDire_Label = nullptr;
    QComboBox *encoderDire_ComboBox = nullptr;    // Encoder "encoderDire"

    // The wheel-diameter calculator.
    VirLineEdit *pulse_LineEdit = nullptr;        // pulses per revolution
    QComboBox *divRatio_ComboBox = nullptr;       // division ratio: index + 1
    VirLineEdit *dpi_LineEdit = nullptr;          // dots per inch along the line
    QLineEdit *diameterResult_LineEdit = nullptr;
    IconPushButton *compute1_Button = nullptr;

    // The ink-cost calculator; its entries keep the user's values.
    VirLineEdit *inkUnit_LineEdit = nullptr;      // price of a cartridge
    VirLineEdit *inkCapacity_LineEdit = nullptr;  // ml
    VirLineEdit *pl_LineEdit = nullptr;           // volume of one dot, pl
    QLineEdit *headCount_LineEdit = nullptr;
    QLineEdit *greyLevel_LineEdit = nullptr;
    QLabel *resolution_Label = nullptr;
    QLabel *columns_Label = nullptr;
    QLabel *dots_Label = nullptr;
    QLabel *printable_Label = nullptr;
    QLabel *unitCost_Label = nullptr;
    IconPushButton *compute2_Button = nullptr;
    QLabel *costNote_Label = nullptr;             // outside the grid, on the panel

    // The ink-margin alarm of cartridge 0.
    QComboBox *yellow_ComboBox = nullptr;         // Tag "yellowValue" = (index + 1) x 5 %
    QComboBox *red_ComboBox = nullptr;            // Tag "redValue" likewise
    QComboBox *stop_ComboBox = nullptr;           // Tag "stopFlag"

    // The warnings the printer ignores (DevState).
    QCheckBox *ignFast_CheckBox = nullptr;
    QCheckBox *ignShort_CheckBox = nullptr;
    QCheckBox *ignRtcLow_CheckBox = nullptr;
    QCheckBox *ignRtcNull_CheckBox = nullptr;

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *margin_Button = nullptr;
    IconPushButton *diameter_Button = nullptr;
    IconPushButton *cost_Button = nullptr;
    IconPushButton *lose_Button = nullptr;

    // What each sub-page shows, in the grid and beside it (index = sub-page).
    QList<QWidget *> pageWidgets[5];

    Q_DISABLE_COPY(ServeMenuPSWidget)
};

#endif // SERVEMENUPSWIDGET_H
