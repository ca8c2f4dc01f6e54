/*
 * Turns clicks on the device-parameter hub and its pages into page requests, status texts and
 * store calls. The constructor relays PageConfirm's page requests and status texts as this
 * object's own signals, then wires every button once. Each handler either hands m_confirm a store
 * lambda returning bool plus an exit (page and status), or only an exit when nothing is stored.
 * hubExit reads the hub's current button page at the moment of leaving. The four code pages share
 * one set of handlers keyed by CodePage, which codePage() and texts() map to a widget and its
 * words.
 */
#include "devparam/DevParamNavigator.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "devparam/DateTimeCodePage.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "devparam/DevParamWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "editor/EditMesg.h"
#include "message/ComBarCodePart.h"
#include "message/ComParentModule.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"

// The words of a code page: its title and its status texts, translated in
// this class's context when shown.
struct DevParamNavigator::CodePageTexts
{
    // Caption of the page's warnings and of its link check.
    const char *title;
    // Status after "返回" (leaveCodePage); the next three follow "确定", "保存为\n缺省值" and "使用\n缺省值".
    const char *notSaved;
    const char *saved;
    const char *savedAsDefault;
    const char *usedDefault;
    // Whether "保存为\n缺省值" is refused while a group print runs.
    bool refuseDefaultWhilePrinting;
};

DevParamNavigator::DevParamNavigator(DevParamWidget *pages, DevParam *hub, QObject *parent)
    : QObject(parent)
    , m_pages(pages)
    , m_hub(hub)
{
    // PageConfirm's signals are forwarded signal-to-signal, so callers connect only to the
    // navigator.
    connect(&m_confirm, &PageConfirm::interfasceSwitcher, this, &DevParamNavigator::interfasceSwitcher);
    connect(&m_confirm, &PageConfirm::showSMS, this, &DevParamNavigator::showSMS);
    // Dereferences every page pointer of pages, so all pages must already exist when the navigator
    // is built.
    connectButtons();
}

void DevParamNavigator::connectButtons()
{
    DevParamWidget *hub = m_pages;
    // action may be a lambda or a member-function pointer; connect with this as context takes
    // both, and backToCommunication is passed as a member pointer below.
    const auto clicked = [this](IconPushButton *button, auto action) {
        connect(button, &IconPushButton::clicked, this, action);
    };
    // code is captured by value, so each button keeps its own page request.
    const auto opens = [this, &clicked](IconPushButton *button, Interface_enum code) {
        clicked(button, [this, code] { emit interfasceSwitcher(code); });
    };
    // Both arrows do the same thing: toggleButtonPage picks the direction from the page now shown.
    clicked(hub->leftShift_Button, [this] { toggleButtonPage(); });
    clicked(hub->rightShift_Button, [this] { toggleButtonPage(); });
    opens(hub->dateFormat_Button, Page_DateFormat);
    opens(hub->timeFormat_Button, Page_TimeFormat);
    opens(hub->monthCode_Button, Page_MonthCode);
    opens(hub->weekCode_Button, Page_WeekCode);
    opens(hub->hourCode_Button, Page_HourCode);
    opens(hub->minuteCode_Button, Page_MinuteCode);
    opens(hub->customBase_Button, Page_CustomBases);
    opens(hub->commonText_Button, Page_CommonTexts);
    opens(hub->prodCount_Button, Page_ProdCount);
    opens(hub->conMsg_Button, Page_SystemSettings);
    opens(hub->comSet_Button, Page_Communication);

    // For both format pages, "返回" leaves without storing and "确定" stores before leaving.
    clicked(hub->dPDFW->return_Button, [this] { leaveFormatPage(FormatPage::Date, false); });
    clicked(hub->dPDFW->enter_Button, [this] { leaveFormatPage(FormatPage::Date, true); });
    clicked(hub->dPTFW->return_Button, [this] { leaveFormatPage(FormatPage::Time, false); });
    clicked(hub->dPTFW->enter_Button, [this] { leaveFormatPage(FormatPage::Time, true); });
    // One loop wires the four code pages alike; code is captured by value, so each lambda keeps
    // its own page.
    for (CodePage code : {CodePage::Month, CodePage::Week, CodePage::Hour, CodePage::Minute}) {
        DateTimeCodePage *page = codePage(code);
        clicked(page->return_Button, [this, code] { leaveCodePage(code); });
        clicked(page->saveCur_Button, [this, code] { saveCodes(code); });
        clicked(page->saveToDef_Button, [this, code] { saveDefaultCodes(code); });
        clicked(page->useDef_Button, [this, code] { useDefaultCodes(code); });
    }
    clicked(hub->dPCoW->return_Button, [this] { leaveCommonTexts(false); });
    clicked(hub->dPCoW->enter_Button, [this] { leaveCommonTexts(true); });
    clicked(hub->dPCMW->return_Button, [this] { leaveSystemSettings(false); });
    clicked(hub->dPCMW->enter_Button, [this] { leaveSystemSettings(true); });
    DevParamCSWidget *communication = hub->dPCSW;
    clicked(communication->return_Button, [this] { leaveCommunication(false); });
    clicked(communication->enter_Button, [this] { leaveCommunication(true); });
    opens(communication->ipSet_Button, Page_IpAddress);
    opens(communication->spSet_Button, Page_SerialPort);
    // A long press on the communication page opens the server-mode page instead of a button.
    connect(communication, &DevParamCSWidget::longPressed, this, [this] { emit interfasceSwitcher(Page_ServerMode); });
    // The address page connects its own "确定" to its setParamToMachine in its constructor, which
    // runs before this connection, so that slot fills the fields first; here both buttons only go
    // back.
    clicked(communication->dPIPW->return_Button, &DevParamNavigator::backToCommunication);
    clicked(communication->dPIPW->enter_Button, &DevParamNavigator::backToCommunication);
    clicked(communication->dPSPW->return_Button, &DevParamNavigator::backToCommunication);
    // Only the serial page's "确定" stores; it can refuse and keep the page open.
    clicked(communication->dPSPW->enter_Button, [this] { leaveSerialPort(true); });
    // Only this page's "返回" is wired here.
    clicked(communication->dPWPW->return_Button, &DevParamNavigator::backToCommunication);
}

PageConfirm::Exit DevParamNavigator::hubExit(const QString &status) const
{
    // currentPage() of 1 maps to Page_DevParam1, any other value to Page_DevParam2.
    return {m_pages->currentPage() == 1 ? Page_DevParam1 : Page_DevParam2, status};
}

void DevParamNavigator::leaveForHub(bool store, const PageConfirm::Store &save, const QString &stored,
                                    const QString &notStored)
{
    // With store, the save result decides whether the page is left, showing stored; without it,
    // the page is left at once showing notStored.
    if (store)
        m_confirm.confirm(save, hubExit(stored));
    else
        m_confirm.leave(hubExit(notStored));
}

void DevParamNavigator::backToHub()
{
    // Default status: the status line stays empty.
    m_confirm.leave(hubExit());
}

void DevParamNavigator::toggleButtonPage()
{
    emit interfasceSwitcher(m_pages->currentPage() == 1 ? Page_DevParam2 : Page_DevParam1);
}

void DevParamNavigator::backToCommunication()
{
    // Shared way back for the address, serial-port and server-mode pages, with no status text.
    m_confirm.leave({Page_Communication, QString()});
}

void DevParamNavigator::leaveFormatPage(FormatPage page, bool store)
{
    // Runs only inside the confirm, so the link check happens when "确定" is pressed, not when the
    // page is built.
    const auto save = [this, page] {
        // The cast gives both arms of ?: the same pointer type; dPTFW then converts to it
        // implicitly.
        FormatListPage *formats = page == FormatPage::Date ? static_cast<FormatListPage *>(m_pages->dPDFW)
                                                           : m_pages->dPTFW;
        // The formats are the printer's: the list in force again while the
        // link is down.
        if (!LinkCheck::confirmSettings(formats, page == FormatPage::Date ? tr("日期格式") : tr("时间格式")))
            return false;
        // Reached only after the link check passes; a false return keeps the format page open.
        formats->setParamToMachine();
        return true;
    };
    leaveForHub(store, save, tr("日期格式已更新"), tr("日期格式未更改"));
}

void DevParamNavigator::leaveSerialPort(bool store)
{
    // The page refuses while the link is down, and says why.
    if (store)
        m_confirm.confirm([this] { return m_pages->dPCSW->dPSPW->setParamToMachine(); }, {Page_Communication, QString()});
    else
        backToCommunication();
}

void DevParamNavigator::leaveSystemSettings(bool store)
{
    // The page refuses a debounce time it cannot take, or the printer's
    // settings while the link is down, and says why.
    leaveForHub(store, [this] { return m_pages->dPCMW->setParamToMachine(); });
}

void DevParamNavigator::leaveCommonTexts(bool store)
{
    // PageConfirm::always wraps an action with no result; the texts go out by signal and are not
    // kept by this class.
    leaveForHub(store, PageConfirm::always([this] { emit commonTextsEntered(m_pages->dPCoW->list()); }));
}

void DevParamNavigator::leaveCommunication(bool store)
{
    // The page refuses settings it cannot take, or any while the link is
    // down, and says why.
    leaveForHub(store, [this] { return m_pages->dPCSW->setParamToMachine(); });
}

DateTimeCodePage *DevParamNavigator::codePage(CodePage page) const
{
    switch (page) {
    case CodePage::Month:
        return m_pages->dPMCW;
    case CodePage::Week:
        return m_pages->dPWCW;
    case CodePage::Hour:
        return m_pages->dPHCW;
    case CodePage::Minute:
        // Minute breaks to the shared return, which also covers any other value, so the function
        // always returns a page.
        break;
    }
    return m_pages->dPMinCW;
}

const DevParamNavigator::CodePageTexts &DevParamNavigator::texts(CodePage page)
{
    // Index: CodePage.
    static const CodePageTexts all[] = {
        {QT_TR_NOOP("月份代码"), QT_TR_NOOP("月份代码设置未保存"), QT_TR_NOOP("月份代码设置已保存"),
         QT_TR_NOOP("月份代码已保存为缺省值"), QT_TR_NOOP("月份代码已使用缺省值"), true},
        {QT_TR_NOOP("星期代码"), QT_TR_NOOP("星期代码设置未保存"), QT_TR_NOOP("星期代码设置已保存"),
         QT_TR_NOOP("星期代码已保存为缺省值"), QT_TR_NOOP("星期代码已使用缺省值"), false},
        {QT_TR_NOOP("小时代码"), QT_TR_NOOP("小时代码设置未保存"), QT_TR_NOOP("小时代码设置已保存"),
         QT_TR_NOOP("小时代码已保存为缺省值"), QT_TR_NOOP("小时代码已使用缺省值"), false},
        {QT_TR_NOOP("分钟代码"), QT_TR_NOOP("分钟代码设置未保存"), QT_TR_NOOP("分钟代码设置已保存"),
         QT_TR_NOOP("分钟代码已保存为缺省值"), QT_TR_NOOP("分钟代码已使用缺省值"), false},
    };
    // The enum's underlying value indexes the array, so its order Month, Week, Hour, Minute must
    // match the rows.
    return all[static_cast<int>(page)];
}

bool DevParamNavigator::refuseWhileGroupPrinting(QWidget *page, const CodePageTexts &code)
{
    // Refuses only when group mode is on and the device state is not 0; for example, group mode
    // with state 0 lets the store go ahead.
    if (!m_hub->printMode()->isGroupMode() || m_hub->devState()->state() == 0)
        return false;
    MessageBox::warning(page, tr(code.title), tr("请先停止喷印再设定"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return true;
}

void DevParamNavigator::redrawDateTimeElements()
{
    // The editor shows new codes at once; barcodes with date/time parts
    // follow their own clock.
    m_hub->editMesg()->refreshModules(
        [](const ComParentModule &m) { return m.mtype() == ComParentModule::TimeType; },
        [](const ComBarCodePart &) { return false; });
}

void DevParamNavigator::leaveCodePage(CodePage page)
{
    // Leaves without storing and says the settings were not saved.
    m_confirm.leave(hubExit(tr(texts(page).notSaved)));
}

bool DevParamNavigator::storeCodes(CodePage page, bool defaults)
{
    // Order matters: both refusals come before the defaults overwrite the fields, and
    // useDefaultCodes fills the fields before setParamToMachine stores them, so "使用\n缺省值" stores
    // the default set.
    DateTimeCodePage *codes = codePage(page);
    // The default set goes into the table as "确定" stores the fields, so the
    // same refusals apply. The table is the printer's: while the link is
    // down the fields show the codes in force again.
    if (!LinkCheck::confirmSettings(codes, tr(texts(page).title)))
        return false;
    if (refuseWhileGroupPrinting(codes, texts(page)))
        return false;
    if (defaults)
        codes->useDefaultCodes();
    codes->setParamToMachine();
    // Redraw only after a store that went through.
    redrawDateTimeElements();
    return true;
}

void DevParamNavigator::saveCodes(CodePage page)
{
    // The store runs inside the confirm; on success the hub shows the saved text.
    m_confirm.confirm([this, page] { return storeCodes(page, false); }, hubExit(tr(texts(page).saved)));
}

void DevParamNavigator::useDefaultCodes(CodePage page)
{
    // Same path as saveCodes with defaults set, ending with the used-default text.
    m_confirm.confirm([this, page] { return storeCodes(page, true); }, hubExit(tr(texts(page).usedDefault)));
}

void DevParamNavigator::saveDefaultCodes(CodePage page)
{
    // code refers into the static table of texts(), so capturing it by reference stays valid
    // whenever save runs.
    const CodePageTexts &code = texts(page);
    const auto save = [this, page, &code] {
        DateTimeCodePage *codes = codePage(page);
        // Only the month row sets refuseDefaultWhilePrinting, so the other three pages save their
        // default set even during a group print; there is no link check.
        if (code.refuseDefaultWhilePrinting && refuseWhileGroupPrinting(codes, code))
            return false;
        // On failure the warning adds the page's errorString on a new line, and returning false
        // keeps the page open.
        if (!codes->saveDefaultCodes()) {
            MessageBox::warning(codes, tr(code.title), tr("缺省值保存失败") + QLatin1Char('\n') + codes->errorString(),
                                QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return false;
        }
        return true;
    };
    m_confirm.confirm(save, hubExit(tr(code.savedAsDefault)));
}
