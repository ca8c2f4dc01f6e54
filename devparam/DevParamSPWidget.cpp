/*
 * Builds the serial-port page as a grid form of four choice boxes. Each box is bound to a getter
 * of ComSerialPort and a setter of DevSerialPort, reached through the page's hub on every call.
 * setParam() loads all four boxes from the record. setParamToMachine() stores them only once
 * LinkCheck confirms.
 */
#include "devparam/DevParamSPWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "model/DevParam.h"
#include "model/DevSerialPort.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace {

using Items = std::initializer_list<std::pair<const char *, int>>;

} // namespace

DevParamSPWidget::DevParamSPWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *panel = PageFrame::buildPage(this);
    auto *layout = new QGridLayout(panel);
    m_form.setGrid(layout);
    // Read through the page's hub on every load and store; none, nothing.
    const auto serialPort = [this]() -> DevSerialPort * {
        DevParam *hub = this->hub();
        return hub ? hub->serialPort() : nullptr;
    };

    // The entries (text, the record's code as item data), the first of them
    // given selected; a code the printer reports without an entry leaves
    // the box as it is.
    int row = 1;
    // Each call takes the next row, so baud rate, parity, data bits and stop bits land in rows 1
    // to 4 of column 1. The field is returned so that bind() can follow the call directly.
    const auto addChoice
        = [this, &row](const QString &name, const QString &caption, Items items, const char *selected) {
              PageForm::Choice field = m_form.addChoice(name, caption, row++, 1);
              QComboBox *box = field.control();
              for (const auto &item : items)
                  box->addItem(QLatin1String(item.first), item.second);
              // Selection goes by text: "115200" picks the eighth entry, index 7, whose item data
              // is the code 115200.
              box->setCurrentText(QLatin1String(selected));
              return field.byData().keepUnoffered();
          };
    addChoice(QStringLiteral("baudRate"), tr("波特率"),
              {{"1200", 1200},
               {"2400", 2400},
               {"4800", 4800},
               {"9600", 9600},
               {"19200", 19200},
               {"38400", 38400},
               {"57600", 57600},
               {"115200", 115200}},
              "115200")
        .bind(serialPort, &ComSerialPort::baudRate, &DevSerialPort::setBaudRate);
    // The codes skip 1.
    addChoice(QStringLiteral("parity"), tr("检验位"), {{"None", 0}, {"Even", 2}, {"Odd", 3}, {"Space", 4}, {"Mark", 5}},
              "None")
        .bind(serialPort, &ComSerialPort::parity, &DevSerialPort::setParity);
    addChoice(QStringLiteral("databits"), tr("数据位"), {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}}, "8")
        .bind(serialPort, &ComSerialPort::databits, &DevSerialPort::setDatabits);
    // One and a half stop bits are coded 3.
    addChoice(QStringLiteral("stopbits"), tr("停止位"), {{"1", 1}, {"1.5", 3}, {"2", 2}}, "1")
        .bind(serialPort, &ComSerialPort::stopbits, &DevSerialPort::setStopbits);

    // Stretch factors are relative: they sum to 800, so column 0 takes 240/800, or 30%, of any
    // spare width.
    const int columnStretch[] = {240, 120, 160, 160, 120};
    for (int column = 0; column < 5; ++column)
        layout->setColumnStretch(column, columnStretch[column]);
    // The empty rows 0 and 10 share the spare height 1:2, so the four choices sit about a third of
    // the way down.
    layout->setRowStretch(0, 50);
    layout->setRowStretch(10, 100);
    layout->setContentsMargins(24, 0, 24, 0);
    layout->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);
}

void DevParamSPWidget::setParam()
{
    m_form.load();
}

bool DevParamSPWidget::setParamToMachine()
{
    // The && skips store() when the confirmation fails, so nothing is written and the result is
    // false.
    return LinkCheck::confirmSettings(this, tr("串口设置")) && m_form.store();
}
