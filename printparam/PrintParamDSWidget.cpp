#include "printparam/PrintParamDSWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "printparam/ChoiceRows.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>

PrintParamDSWidget::PrintParamDSWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    // The entry's index is the stored value.
    const QStringList controls {tr("关"), tr("信息控制"), tr("产品控制"), tr("外部控制")};
    QGridLayout *grid = ChoiceRows::grid(this, 2);
    const ChoiceRows::Row flipH = ChoiceRows::addRow(grid, 1, tr("左右翻转动态控制"), QStringLiteral("dFlipH"), controls);
    dFlipH_Label = flipH.label;
    dFlipH_ComboBox = flipH.box;
    const ChoiceRows::Row flipV = ChoiceRows::addRow(grid, 2, tr("上下颠倒动态控制"), QStringLiteral("dFlipV"), controls);
    dFlipV_Label = flipV.label;
    dFlipV_ComboBox = flipV.box;

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamDSWidget::setParam()
{
    const DevParam *hub = this->hub();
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
    const DevParam *hub = this->hub();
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
