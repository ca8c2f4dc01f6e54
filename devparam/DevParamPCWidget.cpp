#include "devparam/DevParamPCWidget.h"

#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/PageFrame.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A grey one-pixel frame with round corners, the title in black.
QString groupStyleSheet()
{
    return QStringLiteral("QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(")
        + QStringLiteral("128,128,128")
        + QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(")
        + QStringLiteral("0,0,0") + QStringLiteral(")}");
}

QLineEdit *addValueField(QWidget *parent, const QString &objectName, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFixedSize(width, 30);
    return edit;
}

} // namespace

DevParamPCWidget::DevParamPCWidget(QWidget *parent)
    : MWidget(parent)
{
    QFont pageFont = font();
    pageFont.setPointSize(14);
    setFont(pageFont);
    panel_Label = PageFrame::buildPage(this);

    // One group per pair of counters: products and prints in row 2, the
    // reset time in row 3.
    // names: the group's field names before "Produce_LineEdit", "Print_LineEdit"
    // and "RestTime_LineEdit" ("sub" or none).
    const auto buildGroup = [this](const QString &title, const QString &objectName, QLineEdit *&produce,
                                   QLineEdit *&print, QLineEdit *&restTime, const QString &names) {
        const auto fieldName = [&names](const char *field) {
            const QString name = QLatin1String(field) + QStringLiteral("_LineEdit");
            return names.isEmpty() ? name.left(1).toLower() + name.mid(1) : names + name;
        };
        auto *group = new QGroupBox(title, panel_Label);
        group->setObjectName(objectName);
        group->setStyleSheet(groupStyleSheet());
        produce = addValueField(group, fieldName("Produce"), 120);
        print = addValueField(group, fieldName("Print"), 120);
        restTime = addValueField(group, fieldName("RestTime"), 180);
        auto *layout = new QGridLayout(group);
        layout->addWidget(new QLabel(tr("产品计数"), group), 2, 1);
        layout->addWidget(produce, 2, 2);
        layout->addWidget(new QLabel(tr("打印计数"), group), 2, 4);
        layout->addWidget(print, 2, 5);
        layout->addWidget(new QLabel(tr("复位时间"), group), 3, 1);
        layout->addWidget(restTime, 3, 2);
        layout->setSpacing(10);
        layout->setContentsMargins(10, 10, 10, 10);
        return group;
    };
    sub_GroupBox = buildGroup(tr("小计"), QStringLiteral("sub_GroupBox"), subProduce_LineEdit, subPrint_LineEdit,
                              subRestTime_LineEdit, QStringLiteral("sub"));
    total_GroupBox = buildGroup(tr("总计"), QStringLiteral("total_GroupBox"), produce_LineEdit, print_LineEdit,
                                restTime_LineEdit, QString());

    auto *panelLayout = new QGridLayout(panel_Label);
    panelLayout->addWidget(sub_GroupBox, 1, 1);
    panelLayout->addWidget(total_GroupBox, 2, 1);
    panelLayout->setColumnStretch(0, 50);
    panelLayout->setColumnStretch(4, 50);
    panelLayout->setRowStretch(0, 10);
    panelLayout->setRowStretch(4, 10);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    subRest_Button = PageFrame::addButton(this, tr("小计\n复位"), QStringLiteral("subRest_Button"));
    totalRest_Button = PageFrame::addButton(this, tr("总计\n复位"), QStringLiteral("totalRest_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, subRest_Button, totalRest_Button});

    connect(return_Button, &QPushButton::clicked, this, &DevParamPCWidget::return_Button_Clicked);
    connect(enter_Button, &QPushButton::clicked, this, &DevParamPCWidget::enter_Button_Clicked);
    connect(subRest_Button, &QPushButton::clicked, this, &DevParamPCWidget::subRest_Button_Clicked);
    connect(totalRest_Button, &QPushButton::clicked, this, &DevParamPCWidget::totalRest_Button_Clicked);
}

void DevParamPCWidget::hubChanged()
{
    if (const DevParam *hub = this->hub())
        connect(hub->printCount(), &DevPrintCount::receiveSignals, this, &DevParamPCWidget::countsReceived);
}

void DevParamPCWidget::setParam()
{
    const DevPrintCount *counts = hub()->printCount();
    subProduce_LineEdit->setText(QString::number(counts->subProduce(), 10));
    subPrint_LineEdit->setText(QString::number(counts->subPrint(), 10));
    subRestTime_LineEdit->setText(counts->subRestTime());
    produce_LineEdit->setText(QString::number(counts->produce(), 10));
    print_LineEdit->setText(QString::number(counts->print(), 10));
    restTime_LineEdit->setText(counts->restTime());
}

void DevParamPCWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_DevParam2);
}

void DevParamPCWidget::enter_Button_Clicked()
{
    emit interfasceSwitcher(Page_DevParam2);
}

void DevParamPCWidget::subRest_Button_Clicked()
{
    hub()->printCount()->requestSubRest();
}

void DevParamPCWidget::totalRest_Button_Clicked()
{
    const int answer = MessageBox::question(this, tr("总计复位"), tr("确定复位总计？"),
                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                            QDialogButtonBox::Cancel);
    if (answer == QDialogButtonBox::Ok)
        hub()->printCount()->requestRest();
}

void DevParamPCWidget::countsReceived()
{
    if (!isHidden())
        setParam();
}
