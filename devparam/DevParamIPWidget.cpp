#include "devparam/DevParamIPWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegExpValidator>

namespace {

const QString kDefaultPort = QStringLiteral("8010");

VirLineEdit *addNumberField(QWidget *parent, const QString &objectName)
{
    auto *edit = new VirLineEdit(parent, 2);
    edit->setObjectName(objectName);
    edit->setFixedSize(60, 30);
    return edit;
}

} // namespace

DevParamIPWidget::DevParamIPWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    // One number of an address: 0 to 255, no leading zero, no sign.
    auto *octet = new QRegExpValidator(QRegExp(QStringLiteral("0|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5]"),
                                               Qt::CaseSensitive),
                                       this);
    auto *layout = new QGridLayout(panel_Label);
    layout->addWidget(new QLabel(QStringLiteral("IP"), panel_Label), 1, 1);
    for (int i = 0; i < AddressFields; ++i) {
        ip_LineEdit[i] = addNumberField(panel_Label, QStringLiteral("ip_LineEdit_%1").arg(i));
        ip_LineEdit[i]->setValidator(octet);
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), panel_Label), 1, 2 * i + 1);
        layout->addWidget(ip_LineEdit[i], 1, 2 * i + 2);
    }
    port_Label = new QLabel(QStringLiteral("Port"), panel_Label);
    port_LineEdit = addNumberField(panel_Label, QStringLiteral("port_LineEdit"));
    port_LineEdit->setMaxLength(5);
    // A size smaller: five digits fit the 60 pixels.
    TextSize::setPixels(port_LineEdit, 16);
    layout->addWidget(port_Label, 2, 1);
    layout->addWidget(port_LineEdit, 2, 2);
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
    port_LineEdit->setText(kDefaultPort);
}

void DevParamIPWidget::setParamToMachine()
{
    for (VirLineEdit *edit : ip_LineEdit) {
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
    }
    if (port_LineEdit->text().isEmpty())
        port_LineEdit->setText(kDefaultPort);
}
