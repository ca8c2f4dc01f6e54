/*
 * Builds the ink cartridge page on a PageForm and ties its rows to the DevInkBox record at
 * m_index, which inkBox() looks up afresh on every use. loadInkBox() picks the record, rebuilds
 * the nozzle entries and sets the four flags that the rows' openWhen conditions read, then lets
 * the form load. setParamToMachine() lets the form store the rows back after a link check. Each
 * flag setter re-applies the open state at once, and model_changed() re-runs the shownWhen
 * conditions. The cleaning and probe buttons act on the same record.
 */
#include "printparam/PrintParamISWidget.h"

#include "widgets/ChoiceBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevState.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace {

// Nozzle values of the entries offered; 2 to 4 are two-column states the
// printer may report, shown as one entry of their own and kept.
const int kRightColumn = 0;
const int kLeftColumn = 1;
const int kAlternating = 5;

// Preheat: entry 0 is off, entries 1 to 9 stand for 40 to 80 °C in steps of 5.
const int kFirstTemp = 40;
const int kTempStep = 5;
const int kTempEntries = 9;

// The double-column spacing in μm.
const int kSpaceMin = 100;
const int kSpaceMax = 9999;

// The presets that set pulse width and voltage when chosen.
const int kManualPreset = 0;
const int kWaterPreset = 2;

// Values 2 to 4 are the two-column states. The nozzle box then holds only the one 双列 entry
// carrying that value, so a store writes it back unchanged.
bool isTwoColumnState(int nozzle)
{
    return nozzle >= 2 && nozzle <= 4;
}

// Maps a temperature to its preheat entry: 55 gives (55-40)/5+1 = 4. A value that is not listed,
// such as 57, 35 or 85, gives entry 0, the off entry, so storing the page then writes 0.
int tempIndex(int celsius)
{
    const bool listed = celsius >= kFirstTemp && celsius <= kFirstTemp + kTempStep * (kTempEntries - 1)
        && (celsius - kFirstTemp) % kTempStep == 0;
    return listed ? (celsius - kFirstTemp) / kTempStep + 1 : 0;
}

} // namespace

PrintParamISWidget::PrintParamISWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *panel = PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet());

    // m_index is still 0 here, so the title reads 1 until loadInkBox() sets it.
    inkBox_GroupBox = new QGroupBox(tr("喷头参数设置") + QString::number(m_index + 1), panel);
    inkBox_GroupBox->setObjectName(QStringLiteral("inkBox_GroupBox"));
    inkBox_GroupBox->setStyleSheet(PageFrame::groupBoxStyleSheet(20));
    auto *grid = new QGridLayout(inkBox_GroupBox);
    m_form.setGrid(grid);

    // Goes through inkBox() on each load and store, so a record past the end of the hub's list
    // yields null and the bound rows skip it.
    const auto record = [this] { return inkBox(); };
    auto numbers = [](int first, int last) {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << QString::number(n);
        return texts;
    };
    // Shown but on model 1.
    const auto notModel1 = [this] {
        const DevParam *hub = this->hub();
        return !(hub && hub->misc()->model() == 1);
    };
    // The boxes take their own size; the spin boxes are 30 pixels high.
    m_form.setControlSize(0, 0);

    // Loaded by loadInkBox() itself: its entries follow the model and the state.
    m_nozzle = m_form.addChoice(QStringLiteral("nozzle"), tr("喷嘴选择"), 1, 1)
                   .bind([] { return QVariant(); },
                         [record](const QVariant &nozzle) {
                             // The store writes the selected entry's data (byData()), not its
                             // index: the third entry writes 5, and the two-column entry writes
                             // the state it was loaded with.
                             if (DevInkBox *r = record())
                                 r->setNozzle(nozzle.toInt());
                         })
                   .byData()
                   .openWhen([this] { return m_nozzleOpen; })
                   .shownWhen(notModel1);
    // Filled here so the box has entries before any load; loadInkBox() refills it for each
    // cartridge.
    fillNozzleEntries();
    m_form.addChoice(QStringLiteral("scanDirection"), tr("喷嘴扫描"), 1, 4, {tr("右向"), tr("左向")})
        .bind(record, &ComInkBox::scanDirection, &DevInkBox::setScanDirection);

    m_form.setEntryStyle(2, 4);
    // A spacing past 100..9999 is held at the end it passed.
    m_dRowSpac = m_form.addEntry(QStringLiteral("dRowSpac"), tr("双列间距(μm)"), 2, 1)
                     .bind(record, &ComInkBox::space, &DevInkBox::setSpace)
                     .number(kSpaceMin, kSpaceMax)
                     .openWhen([this] { return m_spaceEditable; })
                     .shownWhen(notModel1)
                     .onConfirm([this] { dRowSpac_LineEdit_VirEnter(); });
    // Shows the lowest spacing until a load replaces it.
    m_dRowSpac.control()->setText(QStringLiteral("100"));

    QStringList temps {tr("关")};
    for (int i = 0; i < kTempEntries; ++i)
        temps << QString::number(kFirstTemp + kTempStep * i) + QStringLiteral("℃");
    m_form.addChoice(QStringLiteral("temp"), tr("预热设置"), 2, 4, temps)
        .bind(
            [record] {
                const DevInkBox *r = record();
                return r ? QVariant(tempIndex(r->temp())) : QVariant();
            },
            [record](const QVariant &entry) {
                // Entry to temperature is the reverse of tempIndex(): entry 4 stores 40+5*3 = 55,
                // and entry 0 stores 0.
                if (DevInkBox *r = record())
                    r->setTemp(entry.toInt() >= 1 ? kFirstTemp + kTempStep * (entry.toInt() - 1) : 0);
            });

    // Kept so its activation can be connected to the preset handler; its value still loads and
    // stores through the form.
    QComboBox *preset = m_form
                            .addChoice(QStringLiteral("inkBoxParam"), tr("墨盒参数"), 4, 1,
                                       {tr("手动设置"), tr("自动设置"), tr("水性墨预设"), tr("溶剂墨预设")})
                            .bind(record, &ComInkBox::inkBoxParam, &DevInkBox::setInkBoxParam)
                            .control();

    m_form.setControlSize(0, 30);
    // Wide enough for "3600s" between its two 30-pixel buttons.
    QSpinBox *interval = m_form.addSpin(QStringLiteral("idleJeTSet"), tr("闪喷设置"), 4, 4)
                             .controlName(QStringLiteral("idleJeTSet_spinBox"))
                             .spinRange(0, 3600, 10)
                             .bind(record, &ComInkBox::idleJeTSet, &DevInkBox::setIdleJeTSet)
                             .control();
    interval->setMinimumWidth(130);
    interval->setSuffix(QStringLiteral("s"));
    interval->setValue(0);

    // The pulse width and voltage: 30 pixels high, steps of 0.1; open
    // unless a preset locks them.
    const auto decimalRow = [this](const QString &name, const QString &caption, int row, double minimum, double maximum,
                                   const QString &suffix, double value) {
        // The range is set before the starting value, so the box holds that value to the row's own
        // limits.
        PageForm::Decimal field
            = m_form.addDecimal(name, caption, row, 1).openWhen([this] { return !m_pulseLocked; });
        QDoubleSpinBox *box = field.control();
        box->setDecimals(1);
        box->setSingleStep(0.1);
        box->setRange(minimum, maximum);
        box->setSuffix(suffix);
        box->setValue(value);
        return field;
    };
    // Its upper end is lowered again by each load, to what the encoder's frequency level allows.
    m_pw = decimalRow(QStringLiteral("pw"), tr("打印脉宽"), 5, 1.5, 2.3, QStringLiteral("us"), 1.8)
               .bind(record, &ComInkBox::pw, &DevInkBox::setPw);
    m_pv = decimalRow(QStringLiteral("pv"), tr("喷头电压"), 6, 7.0, 12.0, QStringLiteral("v"), 8.0)
               .bind(record, &ComInkBox::pv, &DevInkBox::setPv);
    // Entry 0 is 1 column, and 1 grey level.
    m_form.setControlSize(0, 0);
    // Its openWhen reads m_idleOn, which setIdleRowEnabled() keeps in step with the flash
    // interval.
    m_idleJeTRow = m_form.addChoice(QStringLiteral("idleJeTRow"), tr("闪喷列数"), 5, 4, numbers(1, 20))
                       .bind(record, &ComInkBox::idleJeTRow, &DevInkBox::setIdleJeTRow)
                       .firstValue(1)
                       .openWhen([this] { return m_idleOn; });
    m_form.addChoice(QStringLiteral("pixelDepth"), tr("灰度设置"), 6, 4, numbers(1, 6))
        .bind(record, &ComInkBox::pixelDepth, &DevInkBox::setPixelDepth)
        .firstValue(1);

    for (int row : {0, 3, 7})
        grid->setRowStretch(row, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(20, 10, 20, 10);
    grid->setSpacing(20);

    auto *panelGrid = new QGridLayout(panel);
    panelGrid->setContentsMargins(10, 10, 10, 10);
    panelGrid->addWidget(inkBox_GroupBox);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    probeInkV_Button = PageFrame::addButton(this, tr("探测\n电压"), QStringLiteral("probeInkV_Button"));
    auto *cleanNozzle = PageFrame::addButton(this, tr("清洗\n喷头"), QStringLiteral("cleanNozzle_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, probeInkV_Button, cleanNozzle});

    // Applies the shownWhen rules once. Before a hub is set, notModel1 counts the page as not
    // model 1, so the rows start shown.
    model_changed();

    // Connected to activation, not to an index change: only the operator's choice applies a
    // preset, a load does not.
    connect(preset, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamISWidget::inkBoxParam_ComboBox_Activated);
    // valueChanged also fires when a load sets the interval, so the column row follows loaded
    // values as well as typed ones.
    connect(interval, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintParamISWidget::idleJeTSet_spinBox_ValueChanged);
    connect(m_nozzle.control(), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamISWidget::nozzle_ComboBox_Activated);
    connect(cleanNozzle, &IconPushButton::clicked, this, &PrintParamISWidget::cleanNozzle_Button_Clicked);
    connect(probeInkV_Button, &IconPushButton::clicked, this, &PrintParamISWidget::probeInkV_Button_Clicked);
}

void PrintParamISWidget::hubChanged()
{
    // From then on a model change re-applies which rows are shown.
    if (DevParam *hub = this->hub())
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamISWidget::model_changed);
}

void PrintParamISWidget::loadInkBox(int index)
{
    const DevParam *hub = this->hub();
    // A negative or past-the-end index is rejected before m_index changes, so m_index keeps naming
    // the last loaded cartridge.
    if (!hub || index < 0 || index >= hub->inkBoxes().size())
        return;
    m_index = index;
    inkBox_GroupBox->setTitle(tr("喷头参数设置") + QString::number(index + 1));
    const DevInkBox *record = hub->inkBoxes().at(index);

    QComboBox *nozzleBox = m_nozzle.control();
    const int nozzle = record->nozzle();
    if (hub->misc()->model() == 1) {
        // The row is hidden and keeps the entries of its last rebuild; a
        // value that none of them gives is kept by the store.
        ChoiceBox::selectData(nozzleBox, nozzle);
    } else if (isTwoColumnState(nozzle)) {
        // The box is rebuilt with the single two-column entry carrying the reported state, and
        // closed, so the store writes that state back unchanged; the spacing stays editable.
        nozzleBox->clear();
        nozzleBox->addItem(tr("双列"), nozzle);
        nozzleBox->setCurrentIndex(0);
        setSpaceEditable(true);
        setNozzleEnabled(false);
    } else {
        // Otherwise the three normal entries come back, and the spacing opens only for the
        // alternating value 5.
        fillNozzleEntries();
        ChoiceBox::selectData(nozzleBox, nozzle);
        setSpaceEditable(nozzle == kAlternating);
        setNozzleEnabled(true);
    }

    // A preset without an entry is still not the manual one.
    setPulseLocked(record->inkBoxParam() != kManualPreset);
    setIdleRowEnabled(record->idleJeTSet());
    // Set before m_form.load(), so a loaded pulse width above what the frequency level allows is
    // held at that maximum.
    m_pw.control()->setMaximum(ComEncoder::maxPw(hub->encoder()->maxSpeed()));
    // Runs last: the flags set above decide which rows are open when the values arrive.
    m_form.load();
}

bool PrintParamISWidget::setParamToMachine()
{
    if (!inkBox())
        return false;
    // On refusal the callback reloads the same cartridge, which puts the record's values back in
    // the controls.
    if (!LinkCheck::confirmSettings(this, tr("墨盒参数"), [this] { loadInkBox(m_index); }))
        return false;
    // A box without an entry leaves the printer's value as it is.
    return m_form.store();
}

void PrintParamISWidget::setPulseLocked(bool locked)
{
    m_pulseLocked = locked;
    // The openWhen conditions read these flags, so every setter re-applies them right after
    // changing one.
    m_form.applyOpen();
    PageInputs::setOpen(probeInkV_Button, !locked);
}

void PrintParamISWidget::setIdleRowEnabled(int value)
{
    const bool on = value != 0;
    m_idleOn = on;
    m_form.applyOpen();
    // The column text turns grey while spitting is off, and black while it is on.
    m_idleJeTRow.control()->setStyleSheet(QStringLiteral("QComboBox {color: rgb(")
                        + (on ? QStringLiteral("0,0,0") : QStringLiteral("210,210,210")) + QStringLiteral(");}"));
}

void PrintParamISWidget::setSpaceEditable(bool editable)
{
    m_spaceEditable = editable;
    m_form.applyOpen();
}

void PrintParamISWidget::setNozzleEnabled(bool enabled)
{
    const DevParam *hub = this->hub();
    // On model 1 the flag is left as it was.
    if (hub && hub->misc()->model() == 1)
        return;
    m_nozzleOpen = enabled;
    m_form.applyOpen();
}

void PrintParamISWidget::handleProbedVoltage(double volts)
{
    // Cut, not rounded, to one decimal: 11.37 becomes 113.7, then 113, then 11.3.
    const double cut = std::trunc(volts * 10) / 10;
    const QString title = tr("探测墨盒最佳电压");
    // Written as !(cut > 0) so that zero, negatives and NaN all count as a failed probe.
    if (!(cut > 0)) {
        MessageBox::warning(this, title, tr("探测失败,请确认墨盒是否安装。"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    m_pv.control()->setValue(cut);
    MessageBox::warning(this, title,
                        tr("探测成功,此墨盒最佳电压为：") + QString::number(cut, 'g', 6) + QStringLiteral("v"),
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void PrintParamISWidget::inkBoxParam_ComboBox_Activated(int value)
{
    // Manual only opens the pulse rows. Preset 1, the automatic one, locks them and keeps their
    // values; presets 2 and 3 also set them.
    if (value == kManualPreset) {
        setPulseLocked(false);
        return;
    }
    setPulseLocked(true);
    // The ink presets; the boxes hold the values to their ranges.
    if (value == kWaterPreset) {
        m_pw.control()->setValue(2.1);
        m_pv.control()->setValue(11.0);
    } else if (value != 1) {
        m_pw.control()->setValue(1.8);
        m_pv.control()->setValue(8.8);
    }
}

void PrintParamISWidget::idleJeTSet_spinBox_ValueChanged(int value)
{
    setIdleRowEnabled(value);
}

void PrintParamISWidget::nozzle_ComboBox_Activated(int value)
{
    const DevInkBox *record = inkBox();
    // In a two-column state the box holds a single entry, so its index says nothing about
    // alternating mode, and the spacing stays as loadInkBox() left it.
    if (!record || isTwoColumnState(record->nozzle()))
        return;
    // The spacing applies to the alternating mode, the third entry.
    setSpaceEditable(value == 2);
}

void PrintParamISWidget::dRowSpac_LineEdit_VirEnter()
{
    // A text that does not read as a number gives 0 and becomes 100.
    const int space = qMax(m_dRowSpac.control()->text().toInt(nullptr, 10), kSpaceMin);
    m_dRowSpac.control()->setText(QString::number(space));
}

void PrintParamISWidget::cleanNozzle_Button_Clicked()
{
    // A cleaning only the printer can do: forgotten unsent at the next connect.
    DevInkBox *record = inkBox();
    // The link is checked only once a record exists, so without a record nothing is asked.
    if (record && LinkCheck::confirmConnected(this, tr("清洗喷头")))
        record->setClean(20);
}

void PrintParamISWidget::probeInkV_Button_Clicked()
{
    const DevParam *hub = this->hub();
    if (!hub || !inkBox())
        return;
    const QString title = tr("探测墨盒最佳电压");
    // Any state other than 0 refuses the probe with a request to stop printing first.
    if (hub->devState()->state() != 0) {
        MessageBox::warning(this, title, tr("请先停止喷印"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    const int answer = MessageBox::question(
        this, title, tr("探测会耗时一定时间，期间会喷射大量\n墨水,请注意拿遮蔽物挡住喷墨，\n,是否立即探测？"),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    // Cancel is the default button; only Ok goes on to the probe.
    if (answer != QDialogButtonBox::Ok)
        return;
    handleProbedVoltage(probeVoltage());
}

void PrintParamISWidget::model_changed()
{
    m_form.applyShown();
}

DevInkBox *PrintParamISWidget::inkBox() const
{
    const DevParam *hub = this->hub();
    // m_index is never negative because loadInkBox() refuses that, so only the upper end is
    // checked; a shorter list after a model change gives null.
    if (!hub || m_index >= hub->inkBoxes().size())
        return nullptr;
    return hub->inkBoxes().at(m_index);
}

double PrintParamISWidget::probeVoltage() const
{
    return 0;
}

void PrintParamISWidget::fillNozzleEntries()
{
    QComboBox *nozzle = m_nozzle.control();
    nozzle->clear();
    // The entry order matters: index 2 is the alternating mode, which nozzle_ComboBox_Activated()
    // tests by index.
    nozzle->addItem(tr("右列"), kRightColumn);
    nozzle->addItem(tr("左列"), kLeftColumn);
    nozzle->addItem(tr("交替模式"), kAlternating);
}
