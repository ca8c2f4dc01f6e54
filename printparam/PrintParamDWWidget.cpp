#include "printparam/PrintParamDWWidget.h"

#include "widgets/ChoiceBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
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

namespace {

const int kRefreshTickMs = 500;
const int kRefreshTicks = 3;
const QColor kRefreshIdle(0, 0, 255);
const QColor kRefreshReported(0, 255, 0);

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
    QValidator *numbers = PageInputs::numberValidator(this);
    auto *grid = new QGridLayout(this);
    // Read through the page's hub on every load and store.
    const auto record = [this] { return encoderRecord(hub()); };
    m_form.setGrid(grid);
    using Kind = PageForm::Kind;

    // The internal speed, the resolution, the vertical code and the wheel
    // diameter are checked against each other and stored by
    // setParamToMachine() itself.
    m_form.setControlSize(130);
    m_form.setEntryStyle(1, 8);
    m_form.add(Kind::Entry, QStringLiteral("inside"), tr("内部固定速度(M/min)"), 1, 1).validator(numbers);
    m_form.setText(QStringLiteral("inside"), QStringLiteral("60"));

    QStringList ratios;
    for (int ratio = 1; ratio <= 10; ++ratio)
        ratios << QStringLiteral("/") + QString::number(ratio);
    m_form.add(Kind::Choice, QStringLiteral("fdr"), tr("编码器分频比"), 2, 1, ratios)
        .bind(record, &ComEncoder::fdr, &DevEncoder::setFdr)
        .firstValue(1);

    m_form.setControlSize(120);
    // A multiplier the page does not offer shows as x1.
    m_form.add(Kind::Choice, QStringLiteral("fre"), tr("编码器倍频设置"), 3, 1)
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
        .byData();
    for (int multiplier : {1, 2, 4})
        m_form.choice(QStringLiteral("fre"))->addItem(QStringLiteral("x") + QString::number(multiplier), multiplier);

    m_form.setControlSize(130);
    m_form.add(Kind::Spin, QStringLiteral("resolution"), tr("横向分辨率设置"), 4, 1).spinRange(10, 2400, 10);
    QSpinBox *resolution = m_form.spin(QStringLiteral("resolution"));
    resolution->setSuffix(QStringLiteral("dpi"));
    // A size smaller: "2400dpi" fits between the buttons.
    TextSize::setPixels(resolution, 15);
    resolution->setValue(300);

    m_form.add(Kind::Choice, QStringLiteral("yDpi"), tr("纵向分辨率设置"), 5, 1).byData();
    // A size smaller: "300dpi(标准)" and its kind fit the box.
    TextSize::setPixels(m_form.choice(QStringLiteral("yDpi")), 16);

    m_form.setEntryStyle(2, 5);
    m_form.add(Kind::Entry, QStringLiteral("pulseEachRound"), tr("编码器分辨率(P/r)"), 6, 1)
        .bind(record, &ComEncoder::pulse, &DevEncoder::setPulse);
    m_form.setText(QStringLiteral("pulseEachRound"), QStringLiteral("512"));

    m_form.setEntryStyle(1, 8);
    // Shown as the single-precision value the page stores.
    m_form.add(Kind::Entry, QStringLiteral("diameter"), tr("靠轮直径(mm)"), 7, 1)
        .validator(numbers)
        .bind(record, &ComEncoder::diameter, &DevEncoder::setDiameter)
        .format([](const QVariant &mm) { return PageInputs::numberText(double(float(mm.toDouble()))); });
    m_form.setText(QStringLiteral("diameter"), QStringLiteral("14.0"));

    m_form.setControlSize(120);
    m_form.setEntryStyle(2, 8);
    m_form.add(Kind::Entry, QStringLiteral("validLenWidth"), tr("光眼有效脉宽(μs)"), 3, 4)
        .bind(record, &ComEncoder::lenWidth, &DevEncoder::setLenWidth);
    m_form.add(Kind::Choice, QStringLiteral("lenLevel"), tr("光眼有效电平"), 4, 4, {tr("低电平"), tr("高电平")})
        .bind(record, &ComEncoder::lenLevel, &DevEncoder::setLenLevel);

    // The two live values: grey displays with blue text.
    const QString displayLook
        = QStringLiteral("QLineEdit {background-color: rgb(200, 200, 200); color: rgb(0, 0, 255);}");
    m_form.setEntryStyle(0, 32767);
    m_form.add(Kind::Entry, QStringLiteral("curLenLevel"), tr("当前光眼电平"), 5, 4);
    m_form.add(Kind::Entry, QStringLiteral("curSpeed"), tr("产线速度(M/min)"), 6, 4);
    for (const QString &name : {QStringLiteral("curLenLevel"), QStringLiteral("curSpeed")}) {
        VirLineEdit *display = m_form.entry(name);
        display->setReadOnly(true);
        display->setAlignment(Qt::AlignCenter);
        display->setStyleSheet(displayLook);
    }
    m_form.setText(QStringLiteral("curLenLevel"), tr("低"));
    m_form.setText(QStringLiteral("curSpeed"), QStringLiteral("30"));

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

    connect(m_refreshTimer, &QTimer::timeout, this, &PrintParamDWWidget::timerOutHandle);
    connect(m_form.choice(QStringLiteral("yDpi")), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamDWWidget::yDpi_ComboBox_Activated);
    connect(m_form.entry(QStringLiteral("inside")), &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::inside_LineEdit_VirEnter);
    connect(resolution, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &PrintParamDWWidget::resolution_SpinBox_valueChanged);
    connect(m_form.entry(QStringLiteral("pulseEachRound")), &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::pulseEachRound_LineEdit_VirEnter);
    connect(m_form.entry(QStringLiteral("diameter")), &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::diameter_LineEdit_VirEnter);
    connect(m_form.choice(QStringLiteral("fdr")), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamDWWidget::fdr_ComboBox_Activated);
    connect(m_form.choice(QStringLiteral("fre")), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamDWWidget::fre_ComboBox_Activated);
    connect(m_form.entry(QStringLiteral("validLenWidth")), &VirLineEdit::virEnter, this,
            &PrintParamDWWidget::validLenWidth_LineEdit_VirEnter);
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
    QSpinBox *resolution = m_form.spin(QStringLiteral("resolution"));

    if (encoder->divSrc() == 0) {
        const double native
            = SpeedResolution::nativeResolution(encoder->pulse(), encoder->fre(), float(encoder->diameter()));
        if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::HalfUp)) {
            resolution->setMaximum(range->maximum);
            resolution->setMinimum(range->minimum);
        }
    }
    m_form.load();

    const double maximum = SpeedResolution::maxLineSpeed(*hub, encoder->resolution(), encoder->yDpi());
    showMaxSpeed(maximum);
    m_form.entry(QStringLiteral("inside"))
        ->setText(PageInputs::numberText(encoder->insideSpeed() > maximum ? maximum : encoder->insideSpeed()));

    // A code the model's list lacks leaves the entry the box shows.
    QComboBox *yDpi = m_form.choice(QStringLiteral("yDpi"));
    const int yDpiIndex = yDpi->findData(encoder->yDpi());
    if (yDpiIndex >= 0)
        yDpi->setCurrentIndex(yDpiIndex);

    setSourceMode(encoder->source() == 0, encoder->divSrc() != 0, encoder->encoderAB() != 0);

    resolution->setValue(resolution->isEnabled() ? SpeedResolution::nextStep(encoder->resolution())
                                                 : encoder->resolution());
}

bool PrintParamDWWidget::setParamToMachine()
{
    VirLineEdit *insideEntry = m_form.entry(QStringLiteral("inside"));
    VirLineEdit *diameterEntry = m_form.entry(QStringLiteral("diameter"));
    QSpinBox *resolutionBox = m_form.spin(QStringLiteral("resolution"));
    const double speed = insideEntry->text().toDouble();
    const int resolution = resolutionBox->value();
    const float diameter = diameterEntry->text().toFloat();
    const std::optional<int> yDpi = ChoiceBox::data(m_form.choice(QStringLiteral("yDpi")));

    DevParam *hub = this->hub();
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
    if (!speedValid && insideEntry->isEditable())
        return refuse(tr("产线固定速度必须在0.01-") + PageInputs::numberText(maximum) + tr("M/min之间"));
    const bool diameterValid = diameter > 1.0f;
    if (!diameterValid && diameterEntry->isEditable())
        return refuse(tr("靠轮半径必须大于1.0mm"));
    const bool resolutionValid = resolution > 0;
    if (!resolutionValid && resolutionBox->isEnabled())
        return refuse(tr("横向分辨率设置必须大于0"));

    if (yDpi)
        hub->setYDpi(*yDpi);
    if (speedValid)
        encoder->setInsideSpeed(speed);
    if (resolutionValid)
        encoder->setResolution(resolution);
    // The single-precision value the entry shows.
    if (diameterValid)
        encoder->setDiameter(double(diameter));
    m_form.store({QStringLiteral("pulseEachRound"), QStringLiteral("fdr"), QStringLiteral("lenLevel"),
                  QStringLiteral("validLenWidth"), QStringLiteral("fre")});
    return true;
}

void PrintParamDWWidget::setSourceMode(bool insideSource, bool divided, bool abPhase)
{
    const bool encoder = !insideSource;
    m_form.setOpen(QStringLiteral("inside"), insideSource);
    m_form.setOpen(QStringLiteral("fdr"), encoder && divided);
    m_form.setOpen(QStringLiteral("fre"), encoder && abPhase);
    m_form.setOpen(QStringLiteral("resolution"), insideSource || !divided);
    m_form.setOpen(QStringLiteral("pulseEachRound"), encoder);
    m_form.setOpen(QStringLiteral("diameter"), encoder);
}

void PrintParamDWWidget::updateResolution()
{
    // While the division box shows no entry (a ratio the page does not
    // offer), the record's ratio is the one a store keeps.
    std::optional<int> ratio = ChoiceBox::value(m_form.choice(QStringLiteral("fdr")), 1);
    if (!ratio) {
        const DevParam *hub = this->hub();
        ratio = hub ? hub->encoder()->fdr() : 1;
    }
    const int multiplier = ChoiceBox::data(m_form.choice(QStringLiteral("fre"))).value_or(1);
    m_form.spin(QStringLiteral("resolution"))
        ->setValue(SpeedResolution::derivedResolution(*ratio, m_form.text(QStringLiteral("pulseEachRound")).toInt(),
                                                      multiplier, m_form.text(QStringLiteral("diameter")).toFloat()));
}

void PrintParamDWWidget::inside_LineEdit_VirEnter()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const double speed = m_form.text(QStringLiteral("inside")).toDouble();
    const double maximum = pageMaxSpeed();
    m_form.setText(QStringLiteral("inside"), PageInputs::numberText(speed < 0.01 ? 0.01 : qMin(speed, maximum)));
}

void PrintParamDWWidget::resolution_SpinBox_valueChanged(int value)
{
    if (value <= 0)
        return;
    if (value % 10 != 0 && m_form.spin(QStringLiteral("resolution"))->isEnabled()) {
        // The new value comes back through this slot.
        m_form.spin(QStringLiteral("resolution"))->setValue(SpeedResolution::nextStep(value));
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
    if (m_form.text(QStringLiteral("pulseEachRound")).toInt() < 1)
        m_form.setText(QStringLiteral("pulseEachRound"), QStringLiteral("1"));
    applyPageRange();
}

void PrintParamDWWidget::diameter_LineEdit_VirEnter()
{
    if (m_form.text(QStringLiteral("diameter")).toFloat() < 1.0f)
        m_form.setText(QStringLiteral("diameter"), QStringLiteral("1.0"));
    applyPageRange();
}

void PrintParamDWWidget::fdr_ComboBox_Activated(int value)
{
    Q_UNUSED(value)
    updateResolution();
}

void PrintParamDWWidget::validLenWidth_LineEdit_VirEnter()
{
    if (m_form.text(QStringLiteral("validLenWidth")).toInt() <= 0)
        m_form.setText(QStringLiteral("validLenWidth"), QStringLiteral("1"));
}

void PrintParamDWWidget::update_Button_Clicked()
{
    if (DevParam *hub = this->hub())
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
    m_form.setText(QStringLiteral("curLenLevel"), encoder->curLenLevel() == 0 ? tr("高") : tr("低"));
    m_form.setText(QStringLiteral("curSpeed"), PageInputs::numberText(encoder->curSpeed()));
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
    m_form.choice(QStringLiteral("yDpi"))->clear();
    for (const VerticalResolution::Code &entry : VerticalResolution::codes()) {
        if (entry.listed && (entry.model1 || !model1))
            m_form.choice(QStringLiteral("yDpi"))->addItem(VerticalResolution::text(entry, "PrintParamDWWidget"), entry.code);
    }
}

double PrintParamDWWidget::pageMaxSpeed() const
{
    const DevParam *hub = this->hub();
    return hub ? SpeedResolution::maxLineSpeed(*hub, m_form.spin(QStringLiteral("resolution"))->value(),
                                               ChoiceBox::data(m_form.choice(QStringLiteral("yDpi"))).value_or(0))
               : 0;
}

void PrintParamDWWidget::showMaxSpeed(double speed)
{
    maxSpeed_Label->setText(tr("最大打印速度：") + PageInputs::numberText(speed) + QStringLiteral(" M/min"));
}

void PrintParamDWWidget::refreshMaxSpeed()
{
    if (!hub())
        return;
    const double maximum = pageMaxSpeed();
    showMaxSpeed(maximum);
    if (maximum < m_form.text(QStringLiteral("inside")).toDouble())
        m_form.setText(QStringLiteral("inside"), PageInputs::numberText(maximum));
}

void PrintParamDWWidget::applyPageRange()
{
    const double native
        = SpeedResolution::nativeResolution(m_form.text(QStringLiteral("pulseEachRound")).toInt(),
                                            ChoiceBox::data(m_form.choice(QStringLiteral("fre"))).value_or(1),
                                            m_form.text(QStringLiteral("diameter")).toFloat());
    if (const auto range = SpeedResolution::range(native, SpeedResolution::Rounding::TowardZero)) {
        m_form.spin(QStringLiteral("resolution"))->setMaximum(range->maximum);
        m_form.spin(QStringLiteral("resolution"))->setMinimum(range->minimum);
    }
    const DevParam *hub = this->hub();
    if (hub && hub->encoder()->divSrc() != 0)
        updateResolution();
}
