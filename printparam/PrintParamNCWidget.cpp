#include "printparam/PrintParamNCWidget.h"

#include "editor/EntryConfirmation.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

const int kCounterCount = 24;
const int kFieldLength = 12; // a 32-bit value with its sign fits

} // namespace

PrintParamNCWidget::PrintParamNCWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    auto *grid = new QGridLayout(this);
    grid->setRowStretch(0, 10);
    grid->setRowStretch(9, 10);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(8, 10);
    grid->setContentsMargins(50, 0, 50, 80);
    grid->setSpacing(20);
    m_form.setGrid(grid);

    // Entry i is counter i.
    QStringList counters;
    for (int i = 1; i <= kCounterCount; ++i)
        counters << tr("序列号") + QString::number(i);
    m_form.setControlSize(120, 30);
    m_serialNum = m_form.addChoice(QStringLiteral("serialNum"), tr("参数设置"), 1, 1, counters);
    // Stored before the counter's write, which saves the profile with it.
    m_form.setControlSize(120, 0);
    m_form.addChoice(QStringLiteral("show"), tr("主页显示"), 1, 5, counters)
        .bind([this] { return hub() ? hub()->serialNumber() : nullptr; }, &ComSerialNumber::show,
              &ComSerialNumber::setShow);

    auto *param = new QGroupBox(this);
    param->setObjectName(QStringLiteral("param_GroupBox"));
    param->setFixedSize(680, 200);
    param->setStyleSheet(QStringLiteral("QGroupBox {border: 1px solid rgb(128, 128, 128);}"));
    auto *box = new QGridLayout(param);
    for (int i : {0, 3, 6})
        box->setColumnStretch(i, 20);
    for (int i : {0, 2, 4, 6})
        box->setRowStretch(i, 20);
    m_form.setGrid(box);
    m_form.setControlSize(120, 30);
    m_form.setEntryStyle(2, kFieldLength);
    // Unbound: m_counterFields loads and writes them, and makes them whole
    // number entries of what the counter holds (an int).
    const auto field = [this](const QString &name, const char *caption, int row, int column) {
        const PageForm::Entry entry = m_form.addEntry(name, tr(caption), row, column);
        // Small enough for all twelve characters.
        TextSize::setPixels(entry.control(), 14);
        return entry.control();
    };
    VirLineEdit *min = field(QStringLiteral("min"), QT_TR_NOOP("限定值1"), 1, 1);
    VirLineEdit *max = field(QStringLiteral("max"), QT_TR_NOOP("限定值2"), 1, 4);
    m_step = field(QStringLiteral("step"), QT_TR_NOOP("设置步长"), 3, 1);
    VirLineEdit *repetition = field(QStringLiteral("repetition"), QT_TR_NOOP("重复次数"), 3, 4);
    VirLineEdit *curNum = field(QStringLiteral("curNum"), QT_TR_NOOP("当前值"), 5, 1);
    VirLineEdit *reCount = field(QStringLiteral("reCount"), QT_TR_NOOP("当前重复"), 5, 4);
    grid->addWidget(param, 2, 1, 6, 6);

    auto *return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    auto *enter_Button = PageFrame::addButton(this, tr("更新"), QStringLiteral("enter_Button"));
    auto *reSet_Button = PageFrame::addButton(this, tr("复位"), QStringLiteral("reSet_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, reSet_Button});

    m_counterFields
        = std::make_unique<CounterFields>(min, max, curNum, m_step, repetition, reCount, tr("序号控制"));

    connect(m_serialNum.control(), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamNCWidget::serialNum_ComboBox_Activated);
    // A step typed, on Return as on the focus leaving; the one the counter
    // gave stays as it is.
    EntryConfirmation::connect(m_step, this, &PrintParamNCWidget::step_LineEdit_VirEnter);
    connect(return_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::enter_Button_Clicked);
    connect(reSet_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::reSet_Button_Clicked);
}

void PrintParamNCWidget::setParam()
{
    if (!hub())
        return;
    // A counter outside 0-23 leaves the home display box without an entry.
    m_form.load();
    loadSerialNumber(m_serialNum.control()->currentIndex());
}

void PrintParamNCWidget::loadSerialNumber(int index)
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    m_counterFields->load(hub->serialNumber()->numIndex(index));
}

void PrintParamNCWidget::serialNum_ComboBox_Activated(int index)
{
    loadSerialNumber(index);
}

void PrintParamNCWidget::step_LineEdit_VirEnter()
{
    m_step->setText(QString::number(CounterFields::confirmedStep(m_step)));
}

void PrintParamNCWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Home);
}

void PrintParamNCWidget::enter_Button_Clicked()
{
    writeCounter(CounterFields::Write::Edited);
}

void PrintParamNCWidget::reSet_Button_Clicked()
{
    // The current value takes the first limit as the operator ends it (the
    // tap has finished the typing).
    m_counterFields->prepareReset();
    writeCounter(CounterFields::Write::Reset);
}

void PrintParamNCWidget::writeCounter(CounterFields::Write write)
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    ComSerialNumber *set = hub->serialNumber();
    const int index = m_serialNum.control()->currentIndex();
    // Refused without the printer link or for an entry that does not read
    // as a number; nothing is written then, the home display included. The
    // boxes carry the page's name (the home page's button that opens it),
    // not the editor's.
    if (!m_counterFields->confirm(write, set->numIndex(index), this, tr("序号控制")))
        return;
    // The home display first: the counter's write saves the profile with it.
    m_form.store();
    m_counterFields->apply(set, index, write);
    // The page stays on what it wrote: those texts are the new reference.
    m_counterFields->keepShown();
}
