#include "printparam/PrintParamSeWidget.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "printparam/PageHub.h"

namespace {

DevInkBox *headOne()
{
    DevParam *hub = pageHub();
    return hub && !hub->inkBoxes().isEmpty() ? hub->inkBoxes().at(0) : nullptr;
}

// Null unless the printer has two cartridges.
DevInkBox *headTwo()
{
    DevParam *hub = pageHub();
    return hub && hub->misc()->inkBoxCount() == 2 && hub->inkBoxes().size() >= 2 ? hub->inkBoxes().at(1) : nullptr;
}

} // namespace

PrintParamSeWidget::PrintParamSeWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);

    // The entry's index is the stored value.
    const QStringList entries {tr("关"), tr("开")};
    using Kind = PageForm::Kind;
    m_form.centredGrid(4);
    m_form.setControlSize(120, 0);
    m_form.add(Kind::Choice, QStringLiteral("head1FlipH"), tr("喷头1左右翻转设置"), 1, 1, entries)
        .bind(headOne, &ComInkBox::flipH, &DevInkBox::setFlipH);
    m_form.add(Kind::Choice, QStringLiteral("head1FlipV"), tr("喷头1上下颠倒设置"), 2, 1, entries)
        .bind(headOne, &ComInkBox::flipV, &DevInkBox::setFlipV);
    // Stored only when the last load showed them.
    const auto shown = [this] { return m_headTwoShown; };
    m_form.add(Kind::Choice, QStringLiteral("head2FlipH"), tr("喷头2左右翻转设置"), 3, 1, entries)
        .bind(headTwo, &ComInkBox::flipH, &DevInkBox::setFlipH)
        .storeWhen(shown);
    m_form.add(Kind::Choice, QStringLiteral("head2FlipV"), tr("喷头2上下颠倒设置"), 4, 1, entries)
        .bind(headTwo, &ComInkBox::flipV, &DevInkBox::setFlipV)
        .storeWhen(shown);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamSeWidget::setParam()
{
    if (!headOne())
        return;
    m_headTwoShown = headTwo() != nullptr;
    for (QWidget *widget : m_form.widgets({QStringLiteral("head2FlipH"), QStringLiteral("head2FlipV")}))
        widget->setVisible(m_headTwoShown);
    m_form.load();
}

void PrintParamSeWidget::setParamToMachine()
{
    // A box without an entry leaves the printer's value as it is.
    if (headOne())
        m_form.store();
}
