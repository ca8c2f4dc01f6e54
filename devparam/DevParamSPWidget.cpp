#include "devparam/DevParamSPWidget.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevParam.h"
#include "model/DevSerialPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace {

using Items = std::initializer_list<std::pair<const char *, int>>;

// The entries (text, the record's code as item data), the first of them
// given selected.
QComboBox *addChoice(QWidget *parent, const QString &objectName, Items items, const char *selected)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setFixedSize(120, 30);
    for (const auto &item : items)
        box->addItem(QLatin1String(item.first), item.second);
    box->setCurrentText(QLatin1String(selected));
    return box;
}

// Selects the entry that stands for value; without one the box keeps its
// selection.
void selectIfOffered(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

int selectedValue(const QComboBox *box)
{
    return box->currentData().toInt();
}

} // namespace

DevParamSPWidget::DevParamSPWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    baudRate_Label = new QLabel(tr("波特率"), panel_Label);
    baudRate_ComboBox = addChoice(panel_Label, QStringLiteral("baudRate_ComboBox"),
                                  {{"1200", 1200},
                                   {"2400", 2400},
                                   {"4800", 4800},
                                   {"9600", 9600},
                                   {"19200", 19200},
                                   {"38400", 38400},
                                   {"57600", 57600},
                                   {"115200", 115200}},
                                  "115200");
    parity_Label = new QLabel(tr("检验位"), panel_Label);
    // The codes skip 1.
    parity_ComboBox = addChoice(panel_Label, QStringLiteral("parity_ComboBox"),
                                {{"None", 0}, {"Even", 2}, {"Odd", 3}, {"Space", 4}, {"Mark", 5}}, "None");
    databits_Label = new QLabel(tr("数据位"), panel_Label);
    databits_ComboBox = addChoice(panel_Label, QStringLiteral("databits_ComboBox"),
                                  {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, "8");
    stopbits_Label = new QLabel(tr("停止位"), panel_Label);
    // One and a half stop bits are coded 3.
    stopbits_ComboBox = addChoice(panel_Label, QStringLiteral("stopbits_ComboBox"),
                                  {{"1", 1}, {"1.5", 3}, {"2", 2}}, "1");

    auto *layout = new QGridLayout(panel_Label);
    const std::pair<QLabel *, QComboBox *> rows[] = {{baudRate_Label, baudRate_ComboBox},
                                                     {parity_Label, parity_ComboBox},
                                                     {databits_Label, databits_ComboBox},
                                                     {stopbits_Label, stopbits_ComboBox}};
    int row = 1;
    for (const auto &r : rows) {
        layout->addWidget(r.first, row, 1);
        layout->addWidget(r.second, row, 2);
        ++row;
    }
    const int columnStretch[] = {240, 120, 160, 160, 120};
    for (int column = 0; column < 5; ++column)
        layout->setColumnStretch(column, columnStretch[column]);
    layout->setRowStretch(0, 50);
    layout->setRowStretch(10, 100);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    connect(enter_Button, &QPushButton::clicked, this, &DevParamSPWidget::setParamToMachine);
}

void DevParamSPWidget::setParam()
{
    const DevSerialPort *port = hub()->serialPort();
    selectIfOffered(baudRate_ComboBox, port->baudRate());
    selectIfOffered(parity_ComboBox, port->parity());
    selectIfOffered(databits_ComboBox, port->databits());
    selectIfOffered(stopbits_ComboBox, port->stopbits());
}

void DevParamSPWidget::setParamToMachine()
{
    DevSerialPort *port = hub()->serialPort();
    port->setBaudRate(selectedValue(baudRate_ComboBox));
    port->setParity(selectedValue(parity_ComboBox));
    port->setDatabits(selectedValue(databits_ComboBox));
    port->setStopbits(selectedValue(stopbits_ComboBox));
}
