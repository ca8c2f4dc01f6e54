#include "printparam/PrintParamNCWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "app/TextSize.h"
#include "app/VirLineEdit.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const int kCounterCount = 24;
const int kFieldLength = 12; // a 32-bit value with its sign fits

} // namespace

PrintParamNCWidget::PrintParamNCWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    auto label = [](const QString &text, const char *name, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Entry i is counter i.
    QStringList counters;
    for (int i = 1; i <= kCounterCount; ++i)
        counters << tr("序列号") + QString::number(i);

    serialNum_Label = label(tr("参数设置"), "serialNum_Label", this);
    serialNum_ComboBox = new QComboBox(this);
    serialNum_ComboBox->setObjectName(QStringLiteral("serialNum_ComboBox"));
    serialNum_ComboBox->setFixedSize(120, 30);
    serialNum_ComboBox->addItems(counters);
    show_Label = label(tr("主页显示"), "show_Label", this);
    show_ComboBox = new QComboBox(this);
    show_ComboBox->setObjectName(QStringLiteral("show_ComboBox"));
    show_ComboBox->setFixedWidth(120);
    show_ComboBox->addItems(counters);

    param_GroupBox = new QGroupBox(this);
    param_GroupBox->setObjectName(QStringLiteral("param_GroupBox"));
    param_GroupBox->setFixedSize(680, 200);
    param_GroupBox->setStyleSheet(QStringLiteral("QGroupBox {border: 1px solid rgb(128, 128, 128);}"));
    auto *box = new QGridLayout(param_GroupBox);
    auto field = [this, box, &label](const QString &caption, const char *labelName, const char *name, int row,
                                     int column) {
        auto *edit = new VirLineEdit(this, 2);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedSize(120, 30);
        edit->setMaxLength(kFieldLength);
        // Small enough for all twelve characters.
        TextSize::setPixels(edit, 14);
        box->addWidget(label(caption, labelName, param_GroupBox), row, column);
        box->addWidget(edit, row, column + 1);
        return edit;
    };
    min_LineEdit = field(tr("限定值1"), "min_Label", "min_LineEdit", 1, 1);
    max_LineEdit = field(tr("限定值2"), "max_Label", "max_LineEdit", 1, 4);
    step_LineEdit = field(tr("设置步长"), "step_Label", "step_LineEdit", 3, 1);
    repetition_LineEdit = field(tr("重复次数"), "repetition_Label", "repetition_LineEdit", 3, 4);
    curNum_LineEdit = field(tr("当前值"), "curNum_Label", "curNum_LineEdit", 5, 1);
    reCount_LineEdit = field(tr("当前重复"), "reCount_Label", "reCount_LineEdit", 5, 4);
    for (int i : {0, 3, 6})
        box->setColumnStretch(i, 20);
    for (int i : {0, 2, 4, 6})
        box->setRowStretch(i, 20);

    auto *grid = new QGridLayout(this);
    grid->addWidget(serialNum_Label, 1, 1);
    grid->addWidget(serialNum_ComboBox, 1, 2);
    grid->addWidget(show_Label, 1, 5);
    grid->addWidget(show_ComboBox, 1, 6);
    grid->addWidget(param_GroupBox, 2, 1, 6, 6);
    grid->setRowStretch(0, 10);
    grid->setRowStretch(9, 10);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(8, 10);
    grid->setContentsMargins(50, 0, 50, 80);
    grid->setSpacing(20);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("更新"), QStringLiteral("enter_Button"));
    reSet_Button = PageFrame::addButton(this, tr("复位"), QStringLiteral("reSet_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, reSet_Button});

    m_counterFields = std::make_unique<CounterFields>(min_LineEdit, max_LineEdit, curNum_LineEdit, step_LineEdit,
                                                      repetition_LineEdit, reCount_LineEdit);

    connect(serialNum_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamNCWidget::serialNum_ComboBox_Activated);
    connect(step_LineEdit, &VirLineEdit::virEnter, this, &PrintParamNCWidget::step_LineEdit_VirEnter);
    connect(return_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::enter_Button_Clicked);
    connect(reSet_Button, &IconPushButton::clicked, this, &PrintParamNCWidget::reSet_Button_Clicked);
}

void PrintParamNCWidget::setParam()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    // A counter outside 0-23 leaves the box without an entry.
    ChoiceBox::selectValue(show_ComboBox, hub->serialNumber()->show());
    loadSerialNumber(serialNum_ComboBox->currentIndex());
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
    const int step = CounterFields::value(step_LineEdit->text());
    step_LineEdit->setText(QString::number(step <= 0 ? 1 : step));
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
    m_counterFields->prepareReset();
    writeCounter(CounterFields::Write::Reset);
}

void PrintParamNCWidget::writeCounter(CounterFields::Write write)
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    ComSerialNumber *set = hub->serialNumber();
    const int index = serialNum_ComboBox->currentIndex();
    if (!set->numIndex(index))
        return;
    // A number the counter cannot hold is said so, and nothing is written.
    if (!m_counterFields->confirmRange(write, this))
        return;
    // Before the write, which saves the profile with it.
    if (const auto shown = ChoiceBox::value(show_ComboBox))
        set->setShow(*shown);
    m_counterFields->apply(set, index, write);
    // The page stays on what it wrote: those texts are the new reference.
    m_counterFields->keepShown();
}
