#ifndef DEVPARAMNAVIGATOR_H
#define DEVPARAMNAVIGATOR_H

#include "widgets/Interface_enum.h"
#include "widgets/PageConfirm.h"

#include <QObject>
#include <QString>
#include <QStringList>

class DateTimeCodePage;
class DevParam;
class DevParamWidget;
class QWidget;

// The buttons of the device-parameter hub and of its pages: a hub button
// opens its page, the arrows toggle the hub's two button pages, a page's
// "确定" stores the page and goes back, its "返回" goes back storing nothing.
// The way back leads to the hub's button page the page was opened from
// (401 or 402); the address, serial-port and server-mode pages lead back to
// the communication page (418), which they store to themselves. A status
// text says what was stored.
//
// The code pages (month, week, hour, minute): "确定" stores the codes and
// redraws the open message's date/time elements; "保存为\n缺省值" keeps the
// fields as the table's default set (this program's own, kept also while the
// printer link is down); "使用\n缺省值" stores the default set as "确定"
// stores the fields. Storing is refused, after a warning, while a group
// print runs (of "保存为\n缺省值", only the month page's).
//
// Every page of the printer's settings refuses "确定" while the printer link
// is down (LinkCheck): its fields go back to the values in force and it
// stays. The formats and code tables are refused here, the other pages
// refuse themselves.
//
// Every way back goes through one PageConfirm: a refused store leaves the
// page open. It connects the hub's and the pages' buttons itself, once,
// when it is built. Page changes go out as page requests, status texts as showSMS, and
// the common texts confirmed on their page as commonTextsEntered.
class DevParamNavigator : public QObject
{
    Q_OBJECT
public:
    enum class FormatPage { Date, Time };
    enum class CodePage { Month, Week, Hour, Minute }; // the order of texts()

    // pages: the hub with its pages; hub: the records they store to. Both
    // outlive the navigator.
    DevParamNavigator(DevParamWidget *pages, DevParam *hub, QObject *parent = nullptr);

    // The hub on the button page the open page was opened from.
    void backToHub();
    // The hub's other button page.
    void toggleButtonPage();
    void backToCommunication();
    // "确定" (store) or "返回" of the serial-port page, which lead back to
    // the communication page; a refused store stays.
    void leaveSerialPort(bool store);
    void leaveFormatPage(FormatPage page, bool store);
    void leaveSystemSettings(bool store);
    void leaveCommonTexts(bool store);
    // Stays on the page when the page refuses its settings.
    void leaveCommunication(bool store);

    void leaveCodePage(CodePage page);
    void saveCodes(CodePage page);
    void saveDefaultCodes(CodePage page);
    void useDefaultCodes(CodePage page);

signals:
    void interfasceSwitcher(Interface_enum num);
    void showSMS(QString text);
    void commonTextsEntered(const QStringList &texts);

private:
    struct CodePageTexts;

    void connectButtons();
    DateTimeCodePage *codePage(CodePage page) const;
    static const CodePageTexts &texts(CodePage page);
    // The hub on the button page the open page was opened from, the status
    // line saying status (nothing when empty).
    PageConfirm::Exit hubExit(const QString &status = QString()) const;
    // "确定" (store) or "返回" (not store) of a page that returns to the hub.
    void leaveForHub(bool store, const PageConfirm::Store &save, const QString &stored = QString(),
                     const QString &notStored = QString());
    // A code page's codes (or first its default set) into the table; false,
    // after the warning, while a group print runs.
    bool storeCodes(CodePage page, bool defaults);
    // True, after the warning, while a group print runs.
    bool refuseWhileGroupPrinting(QWidget *page, const CodePageTexts &code);
    void redrawDateTimeElements();

    DevParamWidget *m_pages = nullptr;
    DevParam *m_hub = nullptr;
    PageConfirm m_confirm;

    Q_DISABLE_COPY(DevParamNavigator)
};

#endif // DEVPARAMNAVIGATOR_H
