/*
 * Runs the print-parameter hub. It builds two button pages (the six page buttons, then the
 * simulated print) that the arrow buttons switch between, a cartridge menu, the seven child pages
 * and the summary. The page buttons emit a page code for the main window to show. Each child's
 * confirm button hands m_confirm the page's store call and an exit back to the hub carrying a
 * status text, and m_confirm's own signals are forwarded out through this widget's signals.
 * hubChanged() hooks the first cartridge record and the model record; setParam() refills the
 * summary.
 */
#include "printparam/PrintParamWidget.h"

#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "model/DevEventUToL.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"

#include <QAction>
#include <QMenu>

namespace {

// Back on the hub, the status line saying text.
PageConfirm::Exit back(const QString &text)
{
    // Page_PrintParam is the hub's own page code, so every exit built here returns to the hub.
    return {Page_PrintParam, text};
}

} // namespace

PrintParamWidget::PrintParamWidget(QWidget *parent)
    : MWidget(parent)
{
    // Style sheets cascade, so every label on the hub and its pages is black unless it sets its
    // own sheet, as setHeadTwoGreyed does.
    setStyleSheet(QStringLiteral("QLabel {color: rgb(0, 0, 0);}"));
    // Both arrows toggle, so with two button pages either one flips to the other page.
    const auto arrows = HubButtonPages::addArrows(this);

    const auto page = [this](const QString &text, const char *name) {
        return PageFrame::addButton(this, text, QLatin1String(name));
    };
    IconPushButton *delayWide = page(tr("打印\n字宽"), "delayWide_Button");
    IconPushButton *setJoin = page(tr("延时\n拼接"), "setJoin_Button");
    IconPushButton *reversal = page(tr("翻转\n颠倒"), "reversal_Button");
    IconPushButton *dynamicSet = page(tr("动态\n设置"), "dynamicSet_Button");
    IconPushButton *rePrint = page(tr("打印\n模式"), "rePrint_Button");
    IconPushButton *inkSet = page(tr("墨盒\n参数"), "inkSet_Button");
    PageFrame::placeButtonRow({delayWide, setJoin, reversal, dynamicSet, rePrint, inkSet});

    inkMenu = new QMenu(this);
    inkMenu->setObjectName(QStringLiteral("inkMenu"));
    QFont font = inkMenu->font();
    font.setPixelSize(25);
    inkMenu->setFont(font);
    // The translucent background lets the rounded corners of the menu's border show, instead of a
    // square backdrop.
    inkMenu->setAttribute(Qt::WA_TranslucentBackground);
    inkMenu->setStyleSheet(QStringLiteral("QMenu {background-color:rgb(240,240,240); border: 1px solid "
                                          "rgb(120,150,120);border-radius:7px; }"));
    // Builds the entries before the menu is attached. With no hub yet the menu holds a single
    // entry.
    model_changed();
    inkSet->setMenu(inkMenu);
    // The menu takes the mouse release; the button lets go at once.
    inkSet->clickOnPress = true;

    IconPushButton *simulationPrint = page(tr("模拟\n喷印"), "simulationPrint_Button");
    PageFrame::placeButtonRow({simulationPrint});

    // Every page is placed at the hub's origin, so it covers the hub when shown.
    const QPoint origin(0, 0);
    iSW = addHiddenPage<PrintParamISWidget>(this, origin);
    SJW = addHiddenPage<PrintParamSJWidget>(this, origin);
    nCW = addHiddenPage<PrintParamNCWidget>(this, origin);
    rPW = addHiddenPage<PrintParamRPWidget>(this, origin);
    seW = addHiddenPage<PrintParamSeWidget>(this, origin);
    dWW = addHiddenPage<PrintParamDWWidget>(this, origin);
    dSW = addHiddenPage<PrintParamDSWidget>(this, origin);

    const auto clicked = [this](IconPushButton *button, void (PrintParamWidget::*slot)()) {
        connect(button, &IconPushButton::clicked, this, slot);
    };
    clicked(arrows.at(0), &PrintParamWidget::leftShift_Button_Clicked);
    clicked(arrows.at(1), &PrintParamWidget::rightShift_Button_Clicked);
    // nCW is absent from this list and from the confirm wiring below.
    for (IconPushButton *back : {dWW->return_Button, seW->return_Button, dSW->return_Button, rPW->return_Button,
                                 iSW->return_Button, SJW->return_Button})
        clicked(back, &PrintParamWidget::child_return_Button_Clicked);
    clicked(dWW->enter_Button, &PrintParamWidget::dWW_enter_Button_Clicked);
    clicked(seW->enter_Button, &PrintParamWidget::seW_enter_Button_Clicked);
    clicked(dSW->enter_Button, &PrintParamWidget::dSW_enter_Button_Clicked);
    clicked(rPW->enter_Button, &PrintParamWidget::rPW_enter_Button_Clicked);
    clicked(iSW->enter_Button, &PrintParamWidget::iSW_enter_Button_Clicked);
    clicked(SJW->enter_Button, &PrintParamWidget::SJW_enter_Button_Clicked);
    clicked(delayWide, &PrintParamWidget::delayWide_Button_Clicked);
    clicked(setJoin, &PrintParamWidget::setJoin_Button_Clicked);
    clicked(reversal, &PrintParamWidget::reversal_Button_Clicked);
    clicked(dynamicSet, &PrintParamWidget::dynamicSet_Button_Clicked);
    clicked(rePrint, &PrintParamWidget::rePrint_Button_Clicked);
    clicked(simulationPrint, &PrintParamWidget::simulationPrint_Button_Clicked);
    connect(&m_confirm, &PageConfirm::interfasceSwitcher, this, &PrintParamWidget::interfasceSwitcher);
    connect(&m_confirm, &PageConfirm::showSMS, this, &PrintParamWidget::showSMS);

    // The second list holds only the simulated print, and the hub opens on the six page buttons.
    m_buttonPages = HubButtonPages({delayWide, setJoin, reversal, dynamicSet, rePrint, inkSet}, {simulationPrint});
    m_buttonPages.show(1);
}

void PrintParamWidget::hubChanged()
{
    if (const DevParam *hub = this->hub()) {
        // The record a model change replaces takes this connection with it.
        if (!hub->inkBoxes().isEmpty()) {
            // The lambda reads hub() again at each report, so it fills from the records current at
            // that moment. Other summary rows wait for setParam().
            connect(hub->inkBoxes().at(0), &DevInkBox::receiveSignals, this, [this] {
                if (const DevParam *records = this->hub())
                    m_summary.loadLatch(*records);
            });
        }
        connect(hub->misc(), &DevMisc::model_changed, this, &PrintParamWidget::model_changed);
    }
}

void PrintParamWidget::setParam()
{
    if (const DevParam *hub = this->hub())
        m_summary.load(*hub);
}

void PrintParamWidget::leftShift_Button_Clicked()
{
    m_buttonPages.toggle();
}

void PrintParamWidget::rightShift_Button_Clicked()
{
    m_buttonPages.toggle();
}

void PrintParamWidget::child_return_Button_Clicked()
{
    // Nothing is stored on return; the status line says the parameters are unchanged.
    m_confirm.leave(back(tr("相关参数未发生修改")));
}

// A page that refuses its settings has said why and stays: a number a
// setting cannot hold, a rule of the page, or the printer link down
// (LinkCheck), which puts the page's fields back to the records' values.

void PrintParamWidget::dWW_enter_Button_Clicked()
{
    m_confirm.confirm([this] { return dWW->setParamToMachine(); }, back(tr("延迟字宽参数已保存")));
}

void PrintParamWidget::seW_enter_Button_Clicked()
{
    m_confirm.confirm([this] { return seW->setParamToMachine(); }, back(tr("翻转颠倒参数已保存")));
}

void PrintParamWidget::dSW_enter_Button_Clicked()
{
    m_confirm.confirm([this] { return dSW->setParamToMachine(); }, back(tr("动态设置参数已保存")));
}

void PrintParamWidget::rPW_enter_Button_Clicked()
{
    m_confirm.confirm([this] { return rPW->setParamToMachine(); }, back(tr("打印模式参数已保存")));
}

void PrintParamWidget::iSW_enter_Button_Clicked()
{
    // A cartridge that a model change took away stored nothing: back all the
    // same. A number the page refuses keeps it open: it has said which.
    const std::optional<PageConfirm::Exit> gone
        = iSW->hasInkBox() ? std::nullopt : std::optional<PageConfirm::Exit>(back(tr("相关参数未发生修改")));
    // hasInkBox() is read at click time. If there is no cartridge, gone gives m_confirm a second
    // exit back to the hub with the unchanged text.
    m_confirm.confirm([this] { return iSW->setParamToMachine(); }, back(tr("墨盒参数设置已保存")), gone);
}

void PrintParamWidget::SJW_enter_Button_Clicked()
{
    // The head join refuses only a delay it cannot hold, and says so itself.
    // Stored, it shares its confirmation with the speed page.
    m_confirm.confirm([this] { return SJW->setParamToMachine(); }, back(tr("延迟字宽参数已保存")));
}

void PrintParamWidget::setJoin_Button_Clicked()
{
    emit interfasceSwitcher(Page_HeadJoin);
}

void PrintParamWidget::delayWide_Button_Clicked()
{
    emit interfasceSwitcher(Page_PrintWidth);
}

void PrintParamWidget::reversal_Button_Clicked()
{
    emit interfasceSwitcher(Page_Flip);
}

void PrintParamWidget::dynamicSet_Button_Clicked()
{
    emit interfasceSwitcher(Page_DynamicFlip);
}

void PrintParamWidget::simulationPrint_Button_Clicked()
{
    // A one-shot request: forgotten unsent at the next connect.
    DevParam *hub = this->hub();
    // The link check runs only when a hub exists, and the request is sent only if that check
    // passes.
    if (hub && LinkCheck::confirmConnected(this, tr("模拟喷印")))
        hub->eventUToL()->requestSimulate();
}

void PrintParamWidget::rePrint_Button_Clicked()
{
    emit interfasceSwitcher(Page_PrintMode);
}

void PrintParamWidget::inkSet_Button_Clicked(int index)
{
    // The cartridge is loaded before the switch so the page opens on that cartridge's values.
    iSW->loadInkBox(index);
    emit interfasceSwitcher(Page_InkBox);
}

void PrintParamWidget::model_changed()
{
    // Clearing drops the entries of the old count before rebuilding. A count of 0 leaves the menu
    // empty.
    inkMenu->clear();
    const DevParam *hub = this->hub();
    const int count = hub ? hub->misc()->inkBoxCount() : 1;
    for (int i = 0; i < count; ++i) {
        QAction *entry = inkMenu->addAction(tr("墨盒") + QString::number(i + 1));
        // i is captured by value, so entry 1 opens cartridge index 0.
        connect(entry, &QAction::triggered, this, [this, i] { inkSet_Button_Clicked(i); });
    }
}

void PrintParamWidget::inkBoxParams_changed()
{
}
