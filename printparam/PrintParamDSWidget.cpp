#include "printparam/PrintParamDSWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "model/DevInkBox.h"
#include "printparam/PrintHeads.h"

#include <QComboBox>

namespace {

// Loaded from the first cartridge of the page's hub.
std::function<QVariant()> firstHead(const MWidget *page, int (ComInkBox::*get)() const)
{
    return [page, get] {
        const DevInkBox *first = PrintHeads::record(page->hub(), 0);
        return first ? QVariant((first->*get)()) : QVariant();
    };
}

// Stored into every head the printer has.
std::function<void(const QVariant &)> everyHead(const MWidget *page, void (DevInkBox::*set)(int))
{
    return [page, set](const QVariant &value) {
        const DevParam *hub = page->hub();
        for (int i = 0; i < PrintHeads::count(hub); ++i)
            (PrintHeads::record(hub, i)->*set)(value.toInt());
    };
}

} // namespace

PrintParamDSWidget::PrintParamDSWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);

    // The entry's index is the stored value.
    const QStringList controls {tr("关"), tr("信息控制"), tr("产品控制"), tr("外部控制")};
    m_form.centredGrid(2);
    m_form.setControlSize(120, 0);
    m_form.addChoice(QStringLiteral("dFlipH"), tr("左右翻转动态控制"), 1, 1, controls)
        .bind(firstHead(this, &ComInkBox::dFlipH), everyHead(this, &DevInkBox::setDFlipH));
    m_form.addChoice(QStringLiteral("dFlipV"), tr("上下颠倒动态控制"), 2, 1, controls)
        .bind(firstHead(this, &ComInkBox::dFlipV), everyHead(this, &DevInkBox::setDFlipV));

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamDSWidget::setParam()
{
    m_form.load();
}

bool PrintParamDSWidget::setParamToMachine()
{
    if (!LinkCheck::confirmSettings(this, tr("动态设置")))
        return false;
    // A box without an entry leaves that value as each head has it.
    return m_form.store();
}
