#include "printparam/PrintParamDWWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/MSpinBox.h"
#include "app/MessageBox.h"
#include "app/PageFrame.h"
#include "app/PageInputs.h"
#include "app/TextSize.h"
#include "app/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "model/DevMisc.h"
#include "model/VerticalResolution.h"
#include "printparam/PageHub.h"
#include "printparam/SpeedResolution.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace {

const int kRefreshTickMs = 500;
const int kRefreshTicks = 3;
const QColor kRefreshIdle(0, 0, 255);
const QColor kRefreshReported(0, 255, 0);

QString number6(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

PrintParamDWWidget::PrintParamDWWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet());

    auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](int mode, const char *name, int width, int maxLength) {
        auto *e = new VirLineEdit(this, mode);
        e->setObjectName(QLatin1String(name));
        e->setFixedSize(width, 30);
        e->setMaxLength(maxLength);
        return e;
    };
    auto box = [this](const char *name, int width) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(width, 30);
        return b;
    };
    QValidator *numbers = PageInputs::numberValidator(this);

    inside_Label = label(tr("内部固定速度(M/min)"), "inside_Label");
    inside_LineEdit = edit(1, "inside_LineEdit", 130, 8);
    PageInputs::useNumberValidator(inside_LineEdit, numbers);
    inside_LineEdit->setText(QStringLiteral("60"));

    fdr_Label = label(tr("编码器分频比"), "fdr_Label");
    fdr_ComboBox = box("fdr_ComboBox", 130);
    for (int ratio = 1; ratio <= 10; ++ratio)
        fdr_ComboBox->addItem(QStringLiteral("/") + QString::number(ratio));

    fre_Label = label(tr("编码器倍频设置"), "fre_Label");
    fre_ComboBox = box("fre_ComboBox", 120);
    for (int multiplier : {1, 2, 4})
        fre_ComboBox->addItem(QStringLiteral("x") + QString::number(multiplier), multiplier);

    resolution_Label = label(tr("横向分辨率设置"), "resolution_Label");
    resolution_SpinBox = new MSpinBox(this);
    resolution_SpinBox->setObjectName(QStringLiteral("resolution_SpinBox"));
    resolution_SpinBox->setFlag(false);
    resolution_SpinBox->setFixedSize(130, 30);
    resolution_SpinBox->setRange(10, 2400);
    resolution_SpinBox->setSingleStep(10);
    resolution_SpinBox->setSuffix(QStringLiteral("dpi"));
    // A size smaller: "2400dpi" fits between the buttons.
    TextSize::setPixels(resolution_SpinBox, 15);
    resolution_SpinBox->setValue(300);

    yDpi_Label = label(tr("纵向分辨率设置"), "yDpi_Label");
    yDpi_ComboBox = box("yDpi_ComboBox", 130);
    // A size smaller: "300dpi(标准)" and its kind fit the box.
    TextSize::setPixels(yDpi_ComboBox, 16);

    pulseEachRound_Label = label(tr("编码器分辨率(P/r)"), "pulseEachRound_Label");
    pulseEachRound_LineEdit = edit(2, "pulseEachRound_LineEdit", 130, 5);
    pulseEachRound_LineEdit->setText(QStringLiteral("512"));

    diameter_Label = label(tr("靠轮直径(mm)"), "diameter_Label");
    diameter_LineEdit = edit(1, "diameter_LineEdit", 130, 8);
    PageInputs::useNumberValidator(diameter_LineEdit, numbers);
    diameter_LineEdit->setText(QStringLiteral("14.0"));

    validLenWidth_Label = label(tr("光眼有效脉宽(μs)"), "validLenWidth_Label");
    validLenWidth_LineEdit = edit(2, "validLenWidth_LineEdit", 120, 8);

    lenLevel_Label = label(tr("光眼有效电平"), "lenLevel_Label");
    lenLevel_ComboBox = box("lenLevel_ComboBox", 120);
    lenLevel_ComboBox->addItems({tr("低电平"), tr("高电平")});

    // The two live values: grey displays with blue text.
    const QString displayLook = QStringLiteral(
        "QLineEdit {background-color: rgb(200, 200, 200); color: rgb(0, 0, 255);}");
    curLenLevel_Label = label(tr("当前光眼电平"), "curLenLevel_Label");
    curLenLevel_LineEdit = edit(0, "curLenLevel_LineEdit", 120, 32767);
    curSpeed_Label = label(tr("产线速度(M/min)"), "curSpeed_Label");
    curSpeed_LineEdit = edit(0, "curSpeed_LineEdit", 120, 32767);
    for (VirLineEdit *display : {curLenLevel_LineEdit, curSpeed_LineEdit}) {
        display->setReadOnly(true);
        display->setAlignment(Qt::AlignCenter);
        display->setStyleSheet(displayLook);
    }
    curLenLevel_LineEdit->setText(tr("低"));
    curSpeed_LineEdit->setText(QStringLiteral("30"));

    update_Button = new IconPushButton(tr("刷新"), this);
    update_Button->setObjectName(QStringLiteral("update_Button"));
    update_Button->setPressImage(QStringLiteral(":/icon/image_Default/button/barCodeButton_Press.bmp"));
    update_Button->setReleaseImage(QStringLiteral(":/icon/image_Default/button/barCodeButton_Release.bmp"));
    setRefreshColour(kRefreshIdle);

    auto *grid = new QGridLayout(this);
    grid->addWidget(inside_Label, 1, 1);
    grid->addWidget(inside_LineEdit, 1, 2);
    grid->addWidget(fdr_Label, 2, 1);
    grid->addWidget(fdr_ComboBox, 2, 2);
    grid->addWidget(fre_Label, 3, 1);
    grid->addWidget(fre_ComboBox, 3, 2);
    grid->addWidget(resolution_Label, 4, 1);
    grid->addWidget(resolution_SpinBox, 4, 2);
    grid->addWidget(yDpi_Label, 5, 1);
    grid->addWidget(yDpi_ComboBox, 5, 2);
    grid->addWidget(pulseEachRound_Label, 6, 1);
    grid->addWidget(pulseEachRound_LineEdit, 6, 2);
    grid->addWidget(diameter_Label, 7, 1);
    grid->addWidget(diameter_LineEdit, 7, 2);
    grid->addWidget(validLenWidth_Label, 3, 4);
    grid->addWidget(validLenWidth_LineEdit, 3, 5);
    grid->addWidget(lenLevel_Label, 4, 4);
    grid->addWidget(lenLevel_ComboBox, 4, 5);
    grid->addWidget(curLenLevel_Label, 5, 4);
    grid->addWidget(curLenLevel_LineEdit, 5, 5);
    grid->addWidget(curSpeed_Label, 6, 4);
    grid->addWidget(curSpeed_LineEdit, 6, 5);
    grid->addWidget(update_Button, 7, 5);
    grid->setRowStretch(0, 10);
    grid->setRowStretch(8, 10);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(3, 20);
    grid->setColumnStretch(7, 10);
    grid->setContentsMargins(24, 0, 24, 70);
    grid->setVerticalSpacing(15);
    grid->setHorizontalSpacing(10);

    // Below the grid, on the panel.
    maxSpeed_Label = new QLabel(tr("最大打印速度：") + QStringLiteral("60 M/min"), panel_Label);
    maxSpeed_Label->setObjectName(QStringLiteral("maxSpeed_Label"));
    maxSpeed_Label->move(10, 328);
    maxSpeed_Label->setFixedWidth(600);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("refresh_Timer"));

    model_changed();

    connect(m_refreshTimer, &QTimer::timeout, this, &PrintParamDWWidget::timerOutHandle);
    connect(yDpi_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamDWWidget::yDpi_ComboBox_Activated);
    connect(inside_LineEdit, &VirLineEdit::virEnter, this, &PrintParamDWWidget::inside_LineEdit_VirEnter);
    connect(resolution_SpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintParamDWWidget::resolution_SpinBox_valueChanged);
    connect(pulseEachRound_LineEdit, &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::pulseEachRound_LineEdit_VirEnter);
    connect(diameter_LineEdit, &VirLineEdit::virEnter, this, &PrintParamDWWidget::diameter_LineEdit_VirEnter);
    connect(fdr_ComboBox, QOverload<int>::of(&QComboBox::activated), this, &PrintParamDWWidget::fdr_ComboBox_Activated);
    connect(fre_ComboBox, QOverload<int>::of(&QComboBox::activated), this, &PrintParamDWWidget::fre_ComboBox_Activated);
    connect(validLenWidth_LineEdit, &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::validLenWidth_LineEdit_VirEnter);
    connect(update_Button, &IconPushButton::clicked, this, &PrintParamDWWidget::update_Button_Clicked);
    if (DevParam *hub = pageHub()) {
        connect(hub->encoder(), &DevEncoder::curSpeedOrLenUpdateSignal, this, &PrintParamDWWidget::updateHandle);
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamDWWidget::model_changed);
    }
}

void PrintParamDWWidget::setParam()
{
    if (!isVisible())
        return;
    DevParam *hub = pageHub();
    if (!hub)
        return;
    const DevEncoder *encoder = hub->encoder();

    if (encoder->divSrc() == 0) {
        const double native = SpeedResolution::nativeResolution(encoder->pulse(), encoder->fre(),
                                                                float(encoder->diameter()));
        if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::HalfUp)) {
            resolution_SpinBox->setMaximum(range->maximum);
            resolution_SpinBox->setMinimum(range->minimum);
        }
    }

    ChoiceBox::selectData(fre_ComboBox, encoder->fre() == 2 || encoder->fre() == 4 ? encoder->fre() : 1);
    ChoiceBox::selectValue(fdr_ComboBox, encoder->fdr(), 1);
    pulseEachRound_LineEdit->setText(QString::number(encoder->pulse()));
    validLenWidth_LineEdit->setText(QString::number(encoder->lenWidth()));
    ChoiceBox::selectValue(lenLevel_ComboBox, encoder->lenLevel());
    diameter_LineEdit->setText(number6(double(float(encoder->diameter()))));

    const double maximum = SpeedResolution::maxLineSpeed(*hub, encoder->resolution(), encoder->yDpi());
    showMaxSpeed(maximum);
    inside_LineEdit->setText(number6(encoder->insideSpeed() > maximum ? maximum : encoder->insideSpeed()));

    // A code the model's list lacks leaves the entry the box shows.
    const int yDpiIndex = yDpi_ComboBox->findData(encoder->yDpi());
    if (yDpiIndex >= 0)
        yDpi_ComboBox->setCurrentIndex(yDpiIndex);

    setSourceMode(encoder->source() == 0, encoder->divSrc() != 0, encoder->encoderAB() != 0);

    const int resolution = encoder->resolution();
    resolution_SpinBox->setValue(resolution_SpinBox->isEnabled() ? SpeedResolution::nextStep(resolution)
                                                                  : resolution);
}

bool PrintParamDWWidget::setParamToMachine()
{
    const double speed = inside_LineEdit->text().toDouble();
    const int resolution = resolution_SpinBox->value();
    const int pulses = pulseEachRound_LineEdit->text().toInt();
    const float diameter = diameter_LineEdit->text().toFloat();
    const std::optional<int> yDpi = ChoiceBox::data(yDpi_ComboBox);
    const std::optional<int> ratio = ChoiceBox::value(fdr_ComboBox, 1);
    const std::optional<int> level = ChoiceBox::value(lenLevel_ComboBox);
    const int lenWidth = validLenWidth_LineEdit->text().toInt();
    const std::optional<int> multiplier = ChoiceBox::data(fre_ComboBox);

    DevParam *hub = pageHub();
    if (!hub)
        return true;
    DevEncoder *encoder = hub->encoder();
    const double maximum = SpeedResolution::maxLineSpeed(*hub, resolution, yDpi.value_or(0));

    // Each check refuses only for an open row; a closed row that fails its
    // check keeps the record's value.
    const QString title = tr("打印参数");
    auto refuse = [this, &title](const QString &text) {
        MessageBox::warning(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return false;
    };
    const bool speedValid = speed >= 0.01 && speed <= maximum + 0.01;
    if (!speedValid && inside_LineEdit->isEditable())
        return refuse(tr("产线固定速度必须在0.01-") + number6(maximum) + tr("M/min之间"));
    const bool diameterValid = diameter > 1.0f;
    if (!diameterValid && diameter_LineEdit->isEditable())
        return refuse(tr("靠轮半径必须大于1.0mm"));
    const bool resolutionValid = resolution > 0;
    if (!resolutionValid && resolution_SpinBox->isEnabled())
        return refuse(tr("横向分辨率设置必须大于0"));

    if (yDpi)
        hub->setYDpi(*yDpi);
    if (speedValid)
        encoder->setInsideSpeed(speed);
    if (resolutionValid)
        encoder->setResolution(resolution);
    encoder->setPulse(pulses);
    if (diameterValid)
        encoder->setDiameter(double(diameter));
    if (ratio)
        encoder->setFdr(*ratio);
    if (level)
        encoder->setLenLevel(*level);
    encoder->setLenWidth(lenWidth);
    if (multiplier)
        encoder->setFre(*multiplier);
    return true;
}

void PrintParamDWWidget::setSourceMode(bool insideSource, bool divided, bool abPhase)
{
    const bool encoder = !insideSource;
    PageInputs::setOpen(inside_Label, insideSource);
    PageInputs::setOpen(inside_LineEdit, insideSource);
    PageInputs::setOpen(fdr_Label, encoder && divided);
    PageInputs::setOpen(fdr_ComboBox, encoder && divided);
    PageInputs::setOpen(fre_Label, encoder && abPhase);
    PageInputs::setOpen(fre_ComboBox, encoder && abPhase);
    PageInputs::setOpen(resolution_Label, insideSource || !divided);
    PageInputs::setOpen(resolution_SpinBox, insideSource || !divided);
    PageInputs::setOpen(pulseEachRound_Label, encoder);
    PageInputs::setOpen(pulseEachRound_LineEdit, encoder);
    PageInputs::setOpen(diameter_Label, encoder);
    PageInputs::setOpen(diameter_LineEdit, encoder);
}

void PrintParamDWWidget::updateResolution()
{
    // While the division box shows no entry (a ratio the page does not
    // offer), the record's ratio is the one a store keeps.
    std::optional<int> ratio = ChoiceBox::value(fdr_ComboBox, 1);
    if (!ratio) {
        const DevParam *hub = pageHub();
        ratio = hub ? hub->encoder()->fdr() : 1;
    }
    const int multiplier = ChoiceBox::data(fre_ComboBox).value_or(1);
    resolution_SpinBox->setValue(SpeedResolution::derivedResolution(
        *ratio, pulseEachRound_LineEdit->text().toInt(), multiplier, diameter_LineEdit->text().toFloat()));
}

void PrintParamDWWidget::inside_LineEdit_VirEnter()
{
    const DevParam *hub = pageHub();
    if (!hub)
        return;
    const double speed = inside_LineEdit->text().toDouble();
    const double maximum = pageMaxSpeed();
    inside_LineEdit->setText(number6(speed < 0.01 ? 0.01 : qMin(speed, maximum)));
}

void PrintParamDWWidget::resolution_SpinBox_valueChanged(int value)
{
    if (value <= 0)
        return;
    if (value % 10 != 0 && resolution_SpinBox->isEnabled()) {
        // The new value comes back through this slot.
        resolution_SpinBox->setValue(SpeedResolution::nextStep(value));
        return;
    }
    refreshMaxSpeed();
}

void PrintParamDWWidget::yDpi_ComboBox_Activated(int value)
{
    Q_UNUSED(value)
    refreshMaxSpeed();
}

void PrintParamDWWidget::pulseEachRound_LineEdit_VirEnter()
{
    if (pulseEachRound_LineEdit->text().toInt() < 1)
        pulseEachRound_LineEdit->setText(QStringLiteral("1"));
    applyPageRange();
}

void PrintParamDWWidget::diameter_LineEdit_VirEnter()
{
    if (diameter_LineEdit->text().toFloat() < 1.0f)
        diameter_LineEdit->setText(QStringLiteral("1.0"));
    applyPageRange();
}

void PrintParamDWWidget::fdr_ComboBox_Activated(int value)
{
    Q_UNUSED(value)
    updateResolution();
}

void PrintParamDWWidget::validLenWidth_LineEdit_VirEnter()
{
    if (validLenWidth_LineEdit->text().toInt() <= 0)
        validLenWidth_LineEdit->setText(QStringLiteral("1"));
}

void PrintParamDWWidget::update_Button_Clicked()
{
    if (DevParam *hub = pageHub())
        hub->encoder()->sendRequestCur();
}

void PrintParamDWWidget::fre_ComboBox_Activated(int value)
{
    Q_UNUSED(value)
    updateResolution();
}

void PrintParamDWWidget::timerOutHandle()
{
    --m_refreshCountdown;
    if (m_refreshCountdown > 0)
        return;
    setRefreshColour(kRefreshIdle);
    m_refreshTimer->stop();
}

void PrintParamDWWidget::updateHandle()
{
    const DevParam *hub = pageHub();
    if (!hub)
        return;
    const DevEncoder *encoder = hub->encoder();
    curLenLevel_LineEdit->setText(encoder->curLenLevel() == 0 ? tr("高") : tr("低"));
    curSpeed_LineEdit->setText(number6(encoder->curSpeed()));
    setRefreshColour(kRefreshReported);
    // A running timer keeps its rhythm; only the countdown starts again.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(kRefreshTickMs);
    m_refreshCountdown = kRefreshTicks;
}

void PrintParamDWWidget::model_changed()
{
    const DevParam *hub = pageHub();
    const bool model1 = hub && hub->misc()->model() == 1;
    yDpi_ComboBox->clear();
    for (const VerticalResolution::Code &entry : VerticalResolution::codes()) {
        if (entry.listed && (entry.model1 || !model1))
            yDpi_ComboBox->addItem(VerticalResolution::text(entry, "PrintParamDWWidget"), entry.code);
    }
}

int PrintParamDWWidget::selectedYDpi() const
{
    return ChoiceBox::data(yDpi_ComboBox).value_or(0);
}

double PrintParamDWWidget::pageMaxSpeed() const
{
    const DevParam *hub = pageHub();
    return hub ? SpeedResolution::maxLineSpeed(*hub, resolution_SpinBox->value(), selectedYDpi()) : 0;
}

void PrintParamDWWidget::showMaxSpeed(double speed)
{
    maxSpeed_Label->setText(tr("最大打印速度：") + number6(speed) + QStringLiteral(" M/min"));
}

void PrintParamDWWidget::refreshMaxSpeed()
{
    if (!pageHub())
        return;
    const double maximum = pageMaxSpeed();
    showMaxSpeed(maximum);
    if (maximum < inside_LineEdit->text().toDouble())
        inside_LineEdit->setText(number6(maximum));
}

void PrintParamDWWidget::applyPageRange()
{
    const double native = SpeedResolution::nativeResolution(pulseEachRound_LineEdit->text().toInt(),
                                                            ChoiceBox::data(fre_ComboBox).value_or(1),
                                                            diameter_LineEdit->text().toFloat());
    if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::TowardZero)) {
        resolution_SpinBox->setMaximum(range->maximum);
        resolution_SpinBox->setMinimum(range->minimum);
    }
    const DevParam *hub = pageHub();
    if (hub && hub->encoder()->divSrc() != 0)
        updateResolution();
}

void PrintParamDWWidget::setRefreshColour(const QColor &colour)
{
    update_Button->setPressTextColor(colour);
    update_Button->setReleaseTextColor(colour);
    update_Button->showReleaseImage();
}
