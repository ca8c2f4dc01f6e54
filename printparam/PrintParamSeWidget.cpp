#include "printparam/PrintParamSeWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "model/DevInkBox.h"
#include "printparam/PrintHeads.h"

PrintParamSeWidget::PrintParamSeWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);

    // The entry's index is the stored value.
    const QStringList entries {tr("关"), tr("开")};
    // Read through the page's hub on every load and store.
    const auto first = [this] { return PrintHeads::record(hub(), 0); };
    const auto second = [this] { return PrintHeads::record(hub(), 1); };
    m_form.centredGrid(4);
    m_form.setControlSize(120, 0);
    m_form.addChoice(QStringLiteral("head1FlipH"), tr("喷头1左右翻转设置"), 1, 1, entries)
        .bind(first, &ComInkBox::flipH, &DevInkBox::setFlipH);
    m_form.addChoice(QStringLiteral("head1FlipV"), tr("喷头1上下颠倒设置"), 2, 1, entries)
        .bind(first, &ComInkBox::flipV, &DevInkBox::setFlipV);
    // Shown, and stored, only when the last load found two cartridges.
    const auto shown = [this] { return m_headTwoShown; };
    m_form.addChoice(QStringLiteral("head2FlipH"), tr("喷头2左右翻转设置"), 3, 1, entries)
        .bind(second, &ComInkBox::flipH, &DevInkBox::setFlipH)
        .shownWhen(shown)
        .storeWhen(shown);
    m_form.addChoice(QStringLiteral("head2FlipV"), tr("喷头2上下颠倒设置"), 4, 1, entries)
        .bind(second, &ComInkBox::flipV, &DevInkBox::setFlipV)
        .shownWhen(shown)
        .storeWhen(shown);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamSeWidget::setParam()
{
    if (!PrintHeads::record(hub(), 0))
        return;
    m_headTwoShown = PrintHeads::record(hub(), 1) != nullptr;
    m_form.applyShown();
    m_form.load();
}

bool PrintParamSeWidget::setParamToMachine()
{
    if (!PrintHeads::record(hub(), 0))
        return true;
    if (!LinkCheck::confirmSettings(this, tr("翻转颠倒")))
        return false;
    // A box without an entry leaves the printer's value as it is.
    return m_form.store();
}
