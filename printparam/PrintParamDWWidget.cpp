#include "printparam/PrintParamDWWidget.h"

#include "widgets/ChoiceBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"
#include "model/DevEncoder.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/VerticalResolution.h"
#include "printparam/SpeedResolution.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

const int kRefreshTickMs = 500;
const int kRefreshTicks = 3;
const QColor kRefreshIdle(0, 0, 255);
const QColor kRefreshReported(0, 255, 0);
// The largest pulse count and photo-eye pulse width: the five and eight
// digits their entries take.
const int kPulseMax = 99999;
const int kLenWidthMax = 99999999;
// The lowest internal speed, M/min.
const double kLowestSpeed = 0.01;

DevEncoder *encoderRecord(DevParam *hub)
{
    return hub ? hub->encoder() : nullptr;
}

void setRefreshColour(IconPushButton *button, const QColor &colour)
{
    button->setPressTextColor(colour);
    button->setReleaseTextColor(colour);
    button->showReleaseImage();
}

} // namespace

PrintParamDWWidget::PrintParamDWWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *panel = PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet());
    auto *grid = new QGridLayout(this);
    // Read through the page's hub on every load and store.
    const auto record = [this] { return encoderRecord(hub()); };
    m_form.setGrid(grid);
    const auto encoderSource = [this] { return !m_insideSource; };

    m_form.setControlSize(130);
    m_form.setEntryStyle(1, 8);
    m_inside = m_form.addEntry(QStringLiteral("inside"), tr("内部固定速度(M/min)"), 1, 1)
                   .number(kLowestSpeed, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                   .storedByPage()
                   .openWhen([this] { return m_insideSource; })
                   .onConfirm([this] { inside_LineEdit_VirEnter(); });
    m_inside.control()->setText(QStringLiteral("60"));
    // Finished, the speed is held within the highest the resolution and
    // vertical mode on the page allow at that moment.
    NumberEntry::of(m_inside.control())->following([this] {
        return std::make_pair(kLowestSpeed, std::max(kLowestSpeed, pageMaxSpeed()));
    });

    QStringList ratios;
    for (int ratio = 1; ratio <= 10; ++ratio)
        ratios << QStringLiteral("/") + QString::number(ratio);
    m_fdr = m_form.addChoice(QStringLiteral("fdr"), tr("编码器分频比"), 2, 1, ratios)
                .bind(record, &ComEncoder::fdr, &DevEncoder::setFdr)
                .firstValue(1)
                .openWhen([this] { return !m_insideSource && m_divided; });

    m_form.setControlSize(120);
    // A multiplier the page does not offer shows as x1.
    m_fre = m_form.addChoice(QStringLiteral("fre"), tr("编码器倍频设置"), 3, 1)
                .bind(
                    [record] {
                        const DevEncoder *encoder = record();
                        if (!encoder)
                            return QVariant();
                        return QVariant(encoder->fre() == 2 || encoder->fre() == 4 ? encoder->fre() : 1);
                    },
                    [record](const QVariant &multiplier) {
                        if (DevEncoder *encoder = record())
                            encoder->setFre(multiplier.toInt());
                    })
                .byData()
                .openWhen([this] { return !m_insideSource && m_abPhase; });
    for (int multiplier : {1, 2, 4})
        m_fre.control()->addItem(QStringLiteral("x") + QString::number(multiplier), multiplier);

    m_form.setControlSize(130);
    m_resolution = m_form.addSpin(QStringLiteral("resolution"), tr("横向分辨率设置"), 4, 1)
                       .spinRange(10, 2400, 10)
                       .storedByPage()
                       .openWhen([this] { return m_insideSource || !m_divided; });
    QSpinBox *resolution = m_resolution.control();
    resolution->setSuffix(QStringLiteral("dpi"));
    // The box takes a typed number when the entry is finished (Return, the
    // focus leaving, "确定"), not digit by digit, as every MSpinBox does:
    // the step rule of resolution_SpinBox_valueChanged() would otherwise
    // round every prefix on the way, so that "41" became 50 before the "0"
    // of 410 came.
    // A size smaller: "2400dpi" fits between the buttons.
    TextSize::setPixels(resolution, 15);
    resolution->setValue(300);

    m_yDpi = m_form.addChoice(QStringLiteral("yDpi"), tr("纵向分辨率设置"), 5, 1).byData().storedByPage();
    // A size smaller: "300dpi(标准)" and its kind fit the box.
    TextSize::setPixels(m_yDpi.control(), 16);

    m_form.setEntryStyle(2, 5);
    // Five digits: a number past 99999 is held there, not cut to its first
    // five digits; below 1 is 1, as the confirmation makes it.
    m_pulseEachRound = m_form.addEntry(QStringLiteral("pulseEachRound"), tr("编码器分辨率(P/r)"), 6, 1)
                           .bind(record, &ComEncoder::pulse, &DevEncoder::setPulse)
                           .number(1, kPulseMax)
                           .openWhen(encoderSource)
                           .onConfirm([this] { pulseEachRound_LineEdit_VirEnter(); });
    m_pulseEachRound.control()->setText(QStringLiteral("512"));

    m_form.setEntryStyle(1, 8);
    // Shown and stored as the single-precision value the page keeps; a
    // wheel from the printer beyond that is shown as it is, for the store
    // to refuse while the row is open.
    m_diameter = m_form.addEntry(QStringLiteral("diameter"), tr("靠轮直径(mm)"), 7, 1)
                     .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                     .bind(record, &ComEncoder::diameter, &DevEncoder::setDiameter)
                     .limits(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max())
                     .format([](const QVariant &value) {
                         const double mm = value.toDouble();
                         const std::optional<float> single = PageInputs::singlePrecision(mm);
                         return PageInputs::numberText(single ? double(*single) : mm);
                     })
                     .storedByPage()
                     .openWhen(encoderSource)
                     .onConfirm([this] { diameter_LineEdit_VirEnter(); });
    m_diameter.control()->setText(QStringLiteral("14.0"));

    m_form.setControlSize(120);
    m_form.setEntryStyle(2, 8);
    m_validLenWidth = m_form.addEntry(QStringLiteral("validLenWidth"), tr("光眼有效脉宽(μs)"), 3, 4)
                          .bind(record, &ComEncoder::lenWidth, &DevEncoder::setLenWidth)
                          .number(1, kLenWidthMax)
                          .onConfirm([this] { validLenWidth_LineEdit_VirEnter(); });
    m_form.addChoice(QStringLiteral("lenLevel"), tr("光眼有效电平"), 4, 4, {tr("低电平"), tr("高电平")})
        .bind(record, &ComEncoder::lenLevel, &DevEncoder::setLenLevel);

    // The two live values: grey displays with blue text.
    const QString displayLook
        = QStringLiteral("QLineEdit {background-color: rgb(200, 200, 200); color: rgb(0, 0, 255);}");
    m_form.setEntryStyle(0, 32767);
    m_curLenLevel = m_form.addEntry(QStringLiteral("curLenLevel"), tr("当前光眼电平"), 5, 4);
    m_curSpeed = m_form.addEntry(QStringLiteral("curSpeed"), tr("产线速度(M/min)"), 6, 4);
    for (VirLineEdit *display : {m_curLenLevel.control(), m_curSpeed.control()}) {
        display->setReadOnly(true);
        display->setAlignment(Qt::AlignCenter);
        display->setStyleSheet(displayLook);
    }
    m_curLenLevel.control()->setText(tr("低"));
    m_curSpeed.control()->setText(QStringLiteral("30"));

    update_Button = new IconPushButton(tr("刷新"), this);
    update_Button->setObjectName(QStringLiteral("update_Button"));
    update_Button->setPressImage(QStringLiteral(":/icon/image_Default/button/barCodeButton_Press.bmp"));
    update_Button->setReleaseImage(QStringLiteral(":/icon/image_Default/button/barCodeButton_Release.bmp"));
    setRefreshColour(update_Button, kRefreshIdle);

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
    maxSpeed_Label = new QLabel(tr("最大打印速度：") + QStringLiteral("60 M/min"), panel);
    maxSpeed_Label->setObjectName(QStringLiteral("maxSpeed_Label"));
    maxSpeed_Label->move(10, 328);
    maxSpeed_Label->setFixedWidth(600);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});

    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("refresh_Timer"));

    model_changed();

    const auto activated = QOverload<int>::of(&QComboBox::activated);
    connect(m_refreshTimer, &QTimer::timeout, this, &PrintParamDWWidget::timerOutHandle);
    connect(m_yDpi.control(), activated, this, &PrintParamDWWidget::yDpi_ComboBox_Activated);
    connect(resolution, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintParamDWWidget::resolution_SpinBox_valueChanged);
    connect(m_fdr.control(), activated, this, &PrintParamDWWidget::fdr_ComboBox_Activated);
    connect(m_fre.control(), activated, this, &PrintParamDWWidget::fre_ComboBox_Activated);
    connect(update_Button, &IconPushButton::clicked, this, &PrintParamDWWidget::update_Button_Clicked);
}

void PrintParamDWWidget::hubChanged()
{
    if (DevParam *hub = this->hub()) {
        connect(hub->encoder(), &DevEncoder::curSpeedOrLenUpdateSignal, this, &PrintParamDWWidget::updateHandle);
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamDWWidget::model_changed);
    }
}

void PrintParamDWWidget::setParam()
{
    if (!isVisible())
        return;
    DevParam *hub = this->hub();
    if (!hub)
        return;
    const DevEncoder *encoder = hub->encoder();
    QSpinBox *resolution = m_resolution.control();

    // A wheel single precision cannot hold leaves the range as it is.
    const std::optional<float> wheel = PageInputs::singlePrecision(encoder->diameter());
    m_encoderRange.reset();
    m_rangeLoaded = false;
    if (encoder->divSrc() == 0 && wheel) {
        const double native = SpeedResolution::nativeResolution(encoder->pulse(), encoder->fre(), *wheel);
        if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::HalfUp)) {
            // The printer's resolution stays as it is, inside the wheel's
            // range or not (held there, the next "确定" stored a number
            // nobody typed): the box takes the range and the resolution
            // shown below, and "确定" checks it against the range.
            const int loaded = encoder->resolution();
            const int stepped = SpeedResolution::nextStep(loaded);
            resolution->setRange(qMin(range->minimum, qMin(loaded, stepped)),
                                 qMax(qMax(range->maximum, range->minimum), qMax(loaded, stepped)));
            m_encoderRange = range;
            m_rangeLoaded = true;
        }
    }
    m_form.load();

    const double maximum = SpeedResolution::maxLineSpeed(*hub, encoder->resolution(), encoder->yDpi());
    showMaxSpeed(maximum);
    m_inside.control()->setText(
        PageInputs::numberText(encoder->insideSpeed() > maximum ? maximum : encoder->insideSpeed()));

    // A code the model's list lacks leaves the entry the box shows.
    QComboBox *yDpi = m_yDpi.control();
    const int yDpiIndex = yDpi->findData(encoder->yDpi());
    if (yDpiIndex >= 0)
        yDpi->setCurrentIndex(yDpiIndex);

    setSourceMode(encoder->source() == 0, encoder->divSrc() != 0, encoder->encoderAB() != 0);

    resolution->setValue(resolution->isEnabled() ? SpeedResolution::nextStep(encoder->resolution())
                                                 : encoder->resolution());
    m_loadedResolution = resolution->value();
}

bool PrintParamDWWidget::setParamToMachine()
{
    VirLineEdit *insideEntry = m_inside.control();
    VirLineEdit *diameterEntry = m_diameter.control();
    QSpinBox *resolutionBox = m_resolution.control();
    DevParam *hub = this->hub();
    if (!hub)
        return true;
    const QString title = tr("打印参数");
    if (!LinkCheck::confirmSettings(this, title))
        return false;
    // A number still being typed is finished first (the resolution put on
    // its step); a number that a setting cannot hold is refused, and the
    // form has said which.
    if (!m_form.check())
        return false;
    const int resolution = resolutionBox->value();
    const float diameter = diameterEntry->text().toFloat();
    const std::optional<int> yDpi = ChoiceBox::data(m_yDpi.control());
    DevEncoder *encoder = hub->encoder();
    const double maximum = SpeedResolution::maxLineSpeed(*hub, resolution, yDpi.value_or(0));
    // Each check refuses only for an open row; a closed row that fails its
    // check keeps the record's value.
    auto refuse = [this, &title](const QString &text) {
        MessageBox::warning(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return false;
    };
    const QString speedRange = tr("产线固定速度必须在0.01-") + PageInputs::numberText(maximum) + tr("M/min之间");
    // The speed against the highest of the resolution and vertical mode
    // the operator ends with: one passed on the way changed nothing. A speed
    // above it is held at it, which the field shows; an open row is refused
    // so, for the operator to see it before it is stored.
    double speed = insideEntry->text().toDouble();
    if (speed > maximum + 0.01 && maximum >= kLowestSpeed) {
        insideEntry->setText(PageInputs::numberText(maximum));
        if (insideEntry->isEditable())
            return refuse(speedRange);
        speed = maximum;
    }
    const bool speedValid = speed >= kLowestSpeed && speed <= maximum + 0.01;
    if (!speedValid && insideEntry->isEditable())
        return refuse(speedRange);
    // A closed wheel row may show a wheel beyond single precision: kept.
    const bool diameterValid = diameter > 1.0f && m_diameter.refusal().isEmpty();
    if (!diameterValid && diameterEntry->isEditable())
        return refuse(tr("靠轮半径必须大于1.0mm"));
    const bool resolutionValid = resolution > 0;
    if (!resolutionValid && resolutionBox->isEnabled())
        return refuse(tr("横向分辨率设置必须大于0"));
    // The range of the pulse count and wheel the operator ended with. The
    // printer's own resolution on its own wheel is left as it is.
    const bool resolutionLoaded = resolution == m_loadedResolution;
    if (m_encoderRange && resolutionBox->isEnabled() && !(resolutionLoaded && m_rangeLoaded)) {
        const QString outside = m_resolution.refusalOutside(m_encoderRange->minimum, m_encoderRange->maximum);
        if (!outside.isEmpty())
            return refuse(outside);
    }

    if (yDpi)
        hub->setYDpi(*yDpi);
    if (speedValid)
        encoder->setInsideSpeed(speed);
    if (resolutionValid && !resolutionLoaded)
        encoder->setResolution(resolution);
    // The single-precision value the entry shows.
    if (diameterValid)
        encoder->setDiameter(double(diameter));
    m_form.store();
    return true;
}

void PrintParamDWWidget::setSourceMode(bool insideSource, bool divided, bool abPhase)
{
    m_insideSource = insideSource;
    m_divided = divided;
    m_abPhase = abPhase;
    m_form.applyOpen();
}

void PrintParamDWWidget::updateResolution()
{
    // While the division box shows no entry (a ratio the page does not
    // offer), the record's ratio is the one a store keeps.
    std::optional<int> ratio = ChoiceBox::value(m_fdr.control(), 1);
    if (!ratio) {
        const DevParam *hub = this->hub();
        ratio = hub ? hub->encoder()->fdr() : 1;
    }
    const int multiplier = ChoiceBox::data(m_fre.control()).value_or(1);
    // A field that holds a number it refuses counts with the value in force.
    m_resolution.control()->setValue(SpeedResolution::derivedResolution(
        *ratio, m_pulseEachRound.acceptedText().toInt(), multiplier, m_diameter.acceptedText().toFloat()));
}

void PrintParamDWWidget::inside_LineEdit_VirEnter()
{
    // A number typed is held within 0.01 and the page's highest speed when
    // finished (NumberEntry). What the page holds otherwise stays above that
    // highest for "确定" to hold and say so, and is lifted to 0.01.
    const double speed = m_inside.control()->text().toDouble();
    m_inside.control()->setText(PageInputs::numberText(speed < kLowestSpeed ? kLowestSpeed : speed));
}

void PrintParamDWWidget::resolution_SpinBox_valueChanged(int value)
{
    if (value <= 0)
        return;
    if (value % 10 != 0 && m_resolution.control()->isEnabled()) {
        // The new value comes back through this slot.
        m_resolution.control()->setValue(SpeedResolution::nextStep(value));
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
    if (m_pulseEachRound.control()->text().toInt() < 1)
        m_pulseEachRound.control()->setText(QStringLiteral("1"));
    applyPageRange();
}

void PrintParamDWWidget::diameter_LineEdit_VirEnter()
{
    if (m_diameter.control()->text().toFloat() < 1.0f)
        m_diameter.control()->setText(QStringLiteral("1.0"));
    applyPageRange();
}

void PrintParamDWWidget::fdr_ComboBox_Activated(int value)
{
    Q_UNUSED(value)
    updateResolution();
}

void PrintParamDWWidget::validLenWidth_LineEdit_VirEnter()
{
    if (m_validLenWidth.control()->text().toInt() <= 0)
        m_validLenWidth.control()->setText(QStringLiteral("1"));
}

void PrintParamDWWidget::update_Button_Clicked()
{
    // Only the printer measures them: a request forgotten unsent at the next
    // connect.
    DevParam *hub = this->hub();
    if (hub && LinkCheck::confirmConnected(this, tr("刷新")))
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
    setRefreshColour(update_Button, kRefreshIdle);
    m_refreshTimer->stop();
}

void PrintParamDWWidget::updateHandle()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const DevEncoder *encoder = hub->encoder();
    m_curLenLevel.control()->setText(encoder->curLenLevel() == 0 ? tr("高") : tr("低"));
    m_curSpeed.control()->setText(PageInputs::numberText(encoder->curSpeed()));
    setRefreshColour(update_Button, kRefreshReported);
    // A running timer keeps its rhythm; only the countdown starts again.
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(kRefreshTickMs);
    m_refreshCountdown = kRefreshTicks;
}

void PrintParamDWWidget::model_changed()
{
    const DevParam *hub = this->hub();
    const bool model1 = hub && hub->misc()->model() == 1;
    m_yDpi.control()->clear();
    for (const VerticalResolution::Code &entry : VerticalResolution::codes()) {
        if (entry.listed && (entry.model1 || !model1))
            m_yDpi.control()->addItem(VerticalResolution::text(entry, "PrintParamDWWidget"), entry.code);
    }
}

double PrintParamDWWidget::pageMaxSpeed() const
{
    const DevParam *hub = this->hub();
    return hub ? SpeedResolution::maxLineSpeed(*hub, m_resolution.control()->value(),
                                               ChoiceBox::data(m_yDpi.control()).value_or(0))
               : 0;
}

void PrintParamDWWidget::showMaxSpeed(double speed)
{
    maxSpeed_Label->setText(tr("最大打印速度：") + PageInputs::numberText(speed) + QStringLiteral(" M/min"));
}

void PrintParamDWWidget::refreshMaxSpeed()
{
    if (hub())
        showMaxSpeed(pageMaxSpeed());
}

void PrintParamDWWidget::applyPageRange()
{
    // A field that holds a number it refuses counts with the value in force.
    const double native = SpeedResolution::nativeResolution(m_pulseEachRound.acceptedText().toInt(),
                                                            ChoiceBox::data(m_fre.control()).value_or(1),
                                                            m_diameter.acceptedText().toFloat());
    const DevParam *hub = this->hub();
    const bool divided = hub && hub->encoder()->divSrc() != 0;
    QSpinBox *resolution = m_resolution.control();
    if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::TowardZero)) {
        m_encoderRange = range;
        m_rangeLoaded = false;
        if (divided) {
            resolution->setMaximum(range->maximum);
            resolution->setMinimum(range->minimum);
        } else {
            // The operator's resolution stays as it is: a pulse count or
            // wheel on the way to the final one must not move it. The box
            // takes the new range and the value in force; "确定" checks the
            // value against the range.
            const int value = resolution->value();
            resolution->setRange(qMin(range->minimum, value), qMax(qMax(range->maximum, range->minimum), value));
        }
    }
    if (divided)
        updateResolution();
}
