#include "devparam/DevParamIPWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QString kDefaultPort = QStringLiteral("8010");
const int kPortMax = 65535;

} // namespace

DevParamIPWidget::DevParamIPWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *panel = PageFrame::buildPage(this);

    // One number of an address: 0 to 255; a number above 255 is held at
    // 255 once the entry is finished, never cut to its first digits on the
    // way. Left empty it is 0.
    auto *layout = new QGridLayout(panel);
    m_form.setGrid(layout);
    m_form.setControlSize(60);
    m_form.setEntryStyle(2, 32767);
    // The numbers on one row, "IP" before the first and a dot before each other.
    for (int i = 0; i < AddressFields; ++i) {
        const QString caption = i == 0 ? QStringLiteral("IP") : QStringLiteral(".");
        m_address[size_t(i)] = m_form.addEntry(QString(), caption, 1, 2 * i + 1)
                                   .labelName(QString())
                                   .controlName(QStringLiteral("ip_LineEdit_%1").arg(i))
                                   .number(0, 255)
                                   .control();
        NumberEntry::of(m_address[size_t(i)])->emptyAs(0)->named(QStringLiteral("IP"));
    }
    // A port: a number past 65535 is held there once the entry is finished,
    // never cut to its first five digits. Left empty it is the default.
    m_port = m_form.addEntry(QStringLiteral("port"), QStringLiteral("Port"), 2, 1)
                 .labelName(QString())
                 .number(0, kPortMax)
                 .control();
    NumberEntry::of(m_port)->emptyAs(kDefaultPort.toInt());
    // A size smaller: five digits fit the 60 pixels.
    TextSize::setPixels(m_port, 16);
    layout->setColumnStretch(0, 10);
    layout->setColumnStretch(9, 10);
    layout->setRowStretch(0, 7);
    layout->setRowStretch(3, 10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    connect(enter_Button, &QPushButton::clicked, this, &DevParamIPWidget::setParamToMachine);
}

void DevParamIPWidget::setParam()
{
    m_port->setText(kDefaultPort);
}

void DevParamIPWidget::setParamToMachine()
{
    // The tap on "确定" has finished the typing.
    for (VirLineEdit *number : m_address) {
        if (number->text().isEmpty())
            number->setText(QStringLiteral("0"));
    }
    if (m_port->text().isEmpty())
        m_port->setText(kDefaultPort);
}
