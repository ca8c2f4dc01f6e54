#include "printparam/PrintParamISWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/MDoubleSpinBox.h"
#include "app/MSpinBox.h"
#include "app/MessageBox.h"
#include "app/PageFrame.h"
#include "app/PageInputs.h"
#include "app/VirLineEdit.h"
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

// The presets that set pulse width and voltage when chosen.
const int kManualPreset = 0;
const int kWaterPreset = 2;

bool isTwoColumnState(int nozzle)
{
    return nozzle >= 2 && nozzle <= 4;
}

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
    panel_Label = PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet());

    inkBox_GroupBox = new QGroupBox(tr("喷头参数设置") + QString::number(m_index + 1), panel_Label);
    inkBox_GroupBox->setObjectName(QStringLiteral("inkBox_GroupBox"));
    inkBox_GroupBox->setStyleSheet(PageFrame::groupBoxStyleSheet(20));

    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, inkBox_GroupBox);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto box = [this](const char *name, const QStringList &entries) {
        auto *b = new QComboBox(inkBox_GroupBox);
        b->setObjectName(QLatin1String(name));
        b->addItems(entries);
        return b;
    };
    auto numbers = [](int first, int last) {
        QStringList texts;
        for (int n = first; n <= last; ++n)
            texts << QString::number(n);
        return texts;
    };

    nozzle_Label = label(tr("喷嘴选择"), "nozzle_Label");
    nozzle_ComboBox = box("nozzle_ComboBox", {});
    fillNozzleEntries();

    scanDirection_Label = label(tr("喷嘴扫描"), "scanDirection_Label");
    scanDirection_ComboBox = box("scanDirection_ComboBox", {tr("右向"), tr("左向")});

    dRowSpac_Label = label(tr("双列间距(μm)"), "dRowSpac_Label");
    dRowSpac_LineEdit = new VirLineEdit(inkBox_GroupBox, 2);
    dRowSpac_LineEdit->setObjectName(QStringLiteral("dRowSpac_LineEdit"));
    dRowSpac_LineEdit->setMaxLength(4);
    dRowSpac_LineEdit->setText(QStringLiteral("100"));

    temp_Label = label(tr("预热设置"), "temp_Label");
    QStringList temps {tr("关")};
    for (int i = 0; i < kTempEntries; ++i)
        temps << QString::number(kFirstTemp + kTempStep * i) + QStringLiteral("℃");
    temp_ComboBox = box("temp_ComboBox", temps);

    inkBoxParam_Label = label(tr("墨盒参数"), "inkBoxParam_Label");
    inkBoxParam_ComboBox = box("inkBoxParam_ComboBox", {tr("手动设置"), tr("自动设置"), tr("水性墨预设"), tr("溶剂墨预设")});

    idleJeTSet_Label = label(tr("闪喷设置"), "idleJeTSet_Label");
    idleJeTSet_spinBox = new MSpinBox(inkBox_GroupBox);
    idleJeTSet_spinBox->setObjectName(QStringLiteral("idleJeTSet_spinBox"));
    idleJeTSet_spinBox->setFlag(false);
    idleJeTSet_spinBox->setFixedHeight(30);
    // Wide enough for "3600s" between its two 30-pixel buttons.
    idleJeTSet_spinBox->setMinimumWidth(130);
    idleJeTSet_spinBox->setRange(0, 3600);
    idleJeTSet_spinBox->setSingleStep(10);
    idleJeTSet_spinBox->setSuffix(QStringLiteral("s"));
    idleJeTSet_spinBox->setValue(0);

    auto decimalBox = [this](const char *name, double minimum, double maximum, const char *suffix, double value) {
        auto *b = new MDoubleSpinBox(inkBox_GroupBox);
        b->setObjectName(QLatin1String(name));
        b->setFlag(false);
        b->setFixedHeight(30);
        b->setDecimals(1);
        b->setSingleStep(0.1);
        b->setRange(minimum, maximum);
        b->setSuffix(QLatin1String(suffix));
        b->setValue(value);
        return b;
    };
    pw_Label = label(tr("打印脉宽"), "pw_Label");
    pw_SpinBox = decimalBox("pw_SpinBox", 1.5, 2.3, "us", 1.8);

    idleJeTRow_Label = label(tr("闪喷列数"), "idleJeTRow_Label");
    idleJeTRow_ComboBox = box("idleJeTRow_ComboBox", numbers(1, 20));

    pv_Label = label(tr("喷头电压"), "pv_Label");
    pv_SpinBox = decimalBox("pv_SpinBox", 7.0, 12.0, "v", 8.0);

    pixelDepth_Label = label(tr("灰度设置"), "pixelDepth_Label");
    pixelDepth_ComboBox = box("pixelDepth_ComboBox", numbers(1, 6));

    auto *grid = new QGridLayout(inkBox_GroupBox);
    const struct
    {
        int row;
        int column;
        QWidget *label;
        QWidget *control;
    } cells[] = {
        {1, 1, nozzle_Label, nozzle_ComboBox},   {1, 4, scanDirection_Label, scanDirection_ComboBox},
        {2, 1, dRowSpac_Label, dRowSpac_LineEdit}, {2, 4, temp_Label, temp_ComboBox},
        {4, 1, inkBoxParam_Label, inkBoxParam_ComboBox}, {4, 4, idleJeTSet_Label, idleJeTSet_spinBox},
        {5, 1, pw_Label, pw_SpinBox},            {5, 4, idleJeTRow_Label, idleJeTRow_ComboBox},
        {6, 1, pv_Label, pv_SpinBox},            {6, 4, pixelDepth_Label, pixelDepth_ComboBox},
    };
    for (const auto &cell : cells) {
        grid->addWidget(cell.label, cell.row, cell.column);
        grid->addWidget(cell.control, cell.row, cell.column + 1);
    }
    for (int row : {0, 3, 7})
        grid->setRowStretch(row, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(20, 10, 20, 10);
    grid->setSpacing(20);

    auto *panelGrid = new QGridLayout(panel_Label);
    panelGrid->setContentsMargins(10, 10, 10, 10);
    panelGrid->addWidget(inkBox_GroupBox);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    probeInkV_Button = PageFrame::addButton(this, tr("探测\n电压"), QStringLiteral("probeInkV_Button"));
    cleanNozzle_Button = PageFrame::addButton(this, tr("清洗\n喷头"), QStringLiteral("cleanNozzle_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, probeInkV_Button, cleanNozzle_Button});

    model_changed();

    connect(inkBoxParam_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamISWidget::inkBoxParam_ComboBox_Activated);
    connect(idleJeTSet_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintParamISWidget::idleJeTSet_spinBox_ValueChanged);
    connect(nozzle_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamISWidget::nozzle_ComboBox_Activated);
    connect(dRowSpac_LineEdit, &VirLineEdit::virEnter, this, &PrintParamISWidget::dRowSpac_LineEdit_VirEnter);
    connect(cleanNozzle_Button, &IconPushButton::clicked, this, &PrintParamISWidget::cleanNozzle_Button_Clicked);
    connect(probeInkV_Button, &IconPushButton::clicked, this, &PrintParamISWidget::probeInkV_Button_Clicked);
}

void PrintParamISWidget::hubChanged()
{
    if (DevParam *hub = this->hub())
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamISWidget::model_changed);
}

void PrintParamISWidget::loadInkBox(int index)
{
    const DevParam *hub = this->hub();
    if (!hub || index < 0 || index >= hub->inkBoxes().size())
        return;
    m_index = index;
    inkBox_GroupBox->setTitle(tr("喷头参数设置") + QString::number(index + 1));
    const DevInkBox *record = hub->inkBoxes().at(index);

    const int nozzle = record->nozzle();
    if (hub->misc()->model() == 1) {
        // The row is hidden and keeps the entries of its last rebuild; a
        // value that none of them gives is kept by the store.
        ChoiceBox::selectData(nozzle_ComboBox, nozzle);
    } else if (isTwoColumnState(nozzle)) {
        nozzle_ComboBox->clear();
        nozzle_ComboBox->addItem(tr("双列"), nozzle);
        nozzle_ComboBox->setCurrentIndex(0);
        setSpaceEditable(true);
        setNozzleEnabled(false);
    } else {
        fillNozzleEntries();
        ChoiceBox::selectData(nozzle_ComboBox, nozzle);
        setSpaceEditable(nozzle == kAlternating);
        setNozzleEnabled(true);
    }

    ChoiceBox::selectValue(scanDirection_ComboBox, record->scanDirection());
    dRowSpac_LineEdit->setText(QString::number(record->space()));
    temp_ComboBox->setCurrentIndex(tempIndex(record->temp()));
    // A preset without an entry is still not the manual one.
    ChoiceBox::selectValue(inkBoxParam_ComboBox, record->inkBoxParam());
    setPulseLocked(record->inkBoxParam() != kManualPreset);
    setIdleRowEnabled(record->idleJeTSet());
    idleJeTSet_spinBox->setValue(record->idleJeTSet());
    ChoiceBox::selectValue(idleJeTRow_ComboBox, record->idleJeTRow(), 1);
    pw_SpinBox->setMaximum(ComEncoder::maxPw(hub->encoder()->maxSpeed()));
    pw_SpinBox->setValue(double(record->pw()));
    pv_SpinBox->setValue(double(record->pv()));
    ChoiceBox::selectValue(pixelDepth_ComboBox, record->pixelDepth(), 1);
}

bool PrintParamISWidget::setParamToMachine()
{
    DevInkBox *record = inkBox();
    if (!record)
        return false;
    const std::optional<int> nozzle = ChoiceBox::data(nozzle_ComboBox);
    const std::optional<int> scanDirection = ChoiceBox::value(scanDirection_ComboBox);
    const int space = dRowSpac_LineEdit->text().toInt(nullptr, 10);
    const int tempEntry = temp_ComboBox->currentIndex();
    const int temp = tempEntry >= 1 ? kFirstTemp + kTempStep * (tempEntry - 1) : 0;
    const std::optional<int> preset = ChoiceBox::value(inkBoxParam_ComboBox);
    const int interval = idleJeTSet_spinBox->value();
    const std::optional<int> columns = ChoiceBox::value(idleJeTRow_ComboBox, 1);
    const std::optional<int> depth = ChoiceBox::value(pixelDepth_ComboBox, 1);
    const float pw = float(pw_SpinBox->value());
    const float pv = float(pv_SpinBox->value());

    // A box without an entry leaves the printer's value as it is.
    if (nozzle)
        record->setNozzle(*nozzle);
    if (scanDirection)
        record->setScanDirection(*scanDirection);
    record->setSpace(space);
    record->setTemp(temp);
    if (preset)
        record->setInkBoxParam(*preset);
    record->setPw(pw);
    record->setPv(pv);
    if (depth)
        record->setPixelDepth(*depth);
    record->setIdleJeTSet(interval);
    if (columns)
        record->setIdleJeTRow(*columns);
    return true;
}

void PrintParamISWidget::setPulseLocked(bool locked)
{
    PageInputs::setOpen(pw_Label, !locked);
    PageInputs::setOpen(pv_Label, !locked);
    PageInputs::setOpen(pw_SpinBox, !locked);
    PageInputs::setOpen(pv_SpinBox, !locked);
    PageInputs::setOpen(probeInkV_Button, !locked);
}

void PrintParamISWidget::setIdleRowEnabled(int value)
{
    const bool on = value != 0;
    PageInputs::setOpen(idleJeTRow_Label, on);
    PageInputs::setOpen(idleJeTRow_ComboBox, on);
    idleJeTRow_ComboBox->setStyleSheet(QStringLiteral("QComboBox {color: rgb(")
                                       + (on ? QStringLiteral("0,0,0") : QStringLiteral("210,210,210"))
                                       + QStringLiteral(");}"));
}

void PrintParamISWidget::setSpaceEditable(bool editable)
{
    PageInputs::setOpen(dRowSpac_Label, editable);
    PageInputs::setOpen(dRowSpac_LineEdit, editable);
}

void PrintParamISWidget::setNozzleEnabled(bool enabled)
{
    const DevParam *hub = this->hub();
    if (hub && hub->misc()->model() == 1)
        return;
    PageInputs::setOpen(nozzle_Label, enabled);
    PageInputs::setOpen(nozzle_ComboBox, enabled);
}

void PrintParamISWidget::handleProbedVoltage(double volts)
{
    const double cut = std::trunc(volts * 10) / 10;
    const QString title = tr("探测墨盒最佳电压");
    if (!(cut > 0)) {
        MessageBox::warning(this, title, tr("探测失败,请确认墨盒是否安装。"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    pv_SpinBox->setValue(cut);
    MessageBox::warning(this, title, tr("探测成功,此墨盒最佳电压为：") + QString::number(cut, 'g', 6) + QStringLiteral("v"),
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void PrintParamISWidget::inkBoxParam_ComboBox_Activated(int value)
{
    if (value == kManualPreset) {
        setPulseLocked(false);
        return;
    }
    setPulseLocked(true);
    // The ink presets; the boxes hold the values to their ranges.
    if (value == kWaterPreset) {
        pw_SpinBox->setValue(2.1);
        pv_SpinBox->setValue(11.0);
    } else if (value != 1) {
        pw_SpinBox->setValue(1.8);
        pv_SpinBox->setValue(8.8);
    }
}

void PrintParamISWidget::idleJeTSet_spinBox_ValueChanged(int value)
{
    setIdleRowEnabled(value);
}

void PrintParamISWidget::nozzle_ComboBox_Activated(int value)
{
    const DevInkBox *record = inkBox();
    if (!record || isTwoColumnState(record->nozzle()))
        return;
    // The spacing applies to the alternating mode, the third entry.
    setSpaceEditable(value == 2);
}

void PrintParamISWidget::dRowSpac_LineEdit_VirEnter()
{
    const int space = qMax(dRowSpac_LineEdit->text().toInt(nullptr, 10), 100);
    dRowSpac_LineEdit->setText(QString::number(space));
}

void PrintParamISWidget::cleanNozzle_Button_Clicked()
{
    if (DevInkBox *record = inkBox())
        record->setClean(20);
}

void PrintParamISWidget::probeInkV_Button_Clicked()
{
    const DevParam *hub = this->hub();
    if (!hub || !inkBox())
        return;
    const QString title = tr("探测墨盒最佳电压");
    if (hub->devState()->state() != 0) {
        MessageBox::warning(this, title, tr("请先停止喷印"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    const int answer = MessageBox::question(
        this, title, tr("探测会耗时一定时间，期间会喷射大量\n墨水,请注意拿遮蔽物挡住喷墨，\n,是否立即探测？"),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    if (answer != QDialogButtonBox::Ok)
        return;
    handleProbedVoltage(probeVoltage());
}

void PrintParamISWidget::model_changed()
{
    const DevParam *hub = this->hub();
    const bool model1 = hub && hub->misc()->model() == 1;
    for (QWidget *widget : {static_cast<QWidget *>(nozzle_Label), static_cast<QWidget *>(nozzle_ComboBox),
                            static_cast<QWidget *>(dRowSpac_Label), static_cast<QWidget *>(dRowSpac_LineEdit)})
        widget->setHidden(model1);
}

DevInkBox *PrintParamISWidget::inkBox() const
{
    const DevParam *hub = this->hub();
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
    nozzle_ComboBox->clear();
    nozzle_ComboBox->addItem(tr("右列"), kRightColumn);
    nozzle_ComboBox->addItem(tr("左列"), kLeftColumn);
    nozzle_ComboBox->addItem(tr("交替模式"), kAlternating);
}
