#include "printparam/PrintParamDSWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "printparam/PageHub.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

PrintParamDSWidget::PrintParamDSWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    // The entry's index is the stored value.
    const QStringList controls {tr("关"), tr("信息控制"), tr("产品控制"), tr("外部控制")};
    auto row = [this, &controls](const QString &caption, const char *name, QLabel *&label, QComboBox *&box) {
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(name) + QStringLiteral("_Label"));
        box = new QComboBox(this);
        box->setObjectName(QLatin1String(name) + QStringLiteral("_ComboBox"));
        box->setFixedWidth(120);
        box->addItems(controls);
    };
    row(tr("左右翻转动态控制"), "dFlipH", dFlipH_Label, dFlipH_ComboBox);
    row(tr("上下颠倒动态控制"), "dFlipV", dFlipV_Label, dFlipV_ComboBox);

    auto *grid = new QGridLayout(this);
    grid->addWidget(dFlipH_Label, 1, 1);
    grid->addWidget(dFlipH_ComboBox, 1, 2);
    grid->addWidget(dFlipV_Label, 2, 1);
    grid->addWidget(dFlipV_ComboBox, 2, 2);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(3, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(40, 0, 40, 60);
    grid->setSpacing(20);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamDSWidget::setParam()
{
    const DevParam *hub = pageHub();
    if (!hub || hub->inkBoxes().isEmpty())
        return;
    const DevInkBox *head1 = hub->inkBoxes().at(0);
    ChoiceBox::selectValue(dFlipH_ComboBox, head1->dFlipH());
    ChoiceBox::selectValue(dFlipV_ComboBox, head1->dFlipV());
}

void PrintParamDSWidget::setParamToMachine()
{
    const std::optional<int> flipH = ChoiceBox::value(dFlipH_ComboBox);
    const std::optional<int> flipV = ChoiceBox::value(dFlipV_ComboBox);
    const DevParam *hub = pageHub();
    if (!hub)
        return;
    // Every head takes the page's choices; a box without an entry leaves
    // that value as each head has it.
    for (int i = 0; i < hub->misc()->inkBoxCount() && i < hub->inkBoxes().size(); ++i) {
        DevInkBox *head = hub->inkBoxes().at(i);
        if (flipH)
            head->setDFlipH(*flipH);
        if (flipV)
            head->setDFlipV(*flipV);
    }
}
