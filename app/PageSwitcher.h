#ifndef PAGESWITCHER_H
#define PAGESWITCHER_H

#include <QList>
#include <QVector>

class MWidget;
class QLabel;
class QWidget;

// Page switching by page code: one table row per code names the widgets
// that make up its page, whether the editor is asked about unsaved changes
// first, and the steps that prepare the page; one walk over the switchable
// widgets shows and hides them.
//
// The walk tests each widget's own hidden flag (QWidget::isHidden()), not
// whether it is visible on screen, so a switch made while the window is not
// shown still hides what it must, and a child page that is not hidden itself
// counts as shown under a hidden hub. Only widgets whose flag must change get
// show() or hide().
//
// The switcher knows the pages by their role, so it can be driven with any
// pages; what a row asks of a page beyond showing and loading it goes
// through Hooks.
class PageSwitcher
{
public:
    // The switchable widgets, in the order in which the main window builds
    // them and the walk visits them.
    enum Role {
        Sheet,
        Home,
        Editor,
        // The editor's save page and panels.
        Save,
        Text,
        Time,
        Num,
        Random,
        BarCode,
        BarCodeSt,
        // The barcode panel's part editors (not the random one, which no code shows).
        BarCodeTe,
        BarCodeTi,
        BarCodeNu,
        BarCodeFd,
        BarCodeVa,
        Picture,
        Field,
        Database,
        FileManage,
        PrintHub,
        PrintDW,
        PrintSe,
        PrintDS,
        PrintRP,
        PrintNC,
        PrintIS,
        PrintSJ,
        DevHub,
        DevDF,
        DevTF,
        DevMC,
        DevWC,
        DevHC,
        DevMinC,
        DevCB,
        DevPC,
        DevCM,
        DevCS,
        DevCo,
        // The communication page's pages.
        DevIP,
        DevSP,
        DevWP,
        ServeHub,
        ServeSS,
        ServePS,
        ServeCU,
        // The user page's three dialogs: add, delete, delete all.
        ServeCUAdd,
        ServeCUDelete,
        ServeCUDeleteAll,
        ServeHE,
        ServeAd,
        ServeAdLo,
        RoleCount
    };

    // What the rows ask of the editor, the device hub and the pages' own
    // operations, besides showing, hiding and loading them.
    class Hooks
    {
    public:
        virtual ~Hooks() = default;
        // The editor's question about a modified message; true keeps the page.
        virtual bool askSaveChanges() = 0;
        virtual void unselectModules() = 0;
        virtual int toolPage() = 0;
        virtual void setToolPage(int page) = 0;
        virtual int devHubPage() = 0;
        virtual void showDevHubPage(int page) = 0;
        // The common-texts page takes the editor's list.
        virtual void fillCommonTexts() = 0;
        // The event history page refills its table from the event log.
        virtual void updateEventTable() = 0;
    };

    // pages: one per role, each an MWidget so a row can load it (setParam()).
    // pageWidgets: the walk's list; shownWidgets: filled with the widgets of
    // the page shown last. Both lists and the label belong to the caller and
    // must outlive the switcher.
    PageSwitcher(const QVector<MWidget *> &pages, const QList<QWidget *> &pageWidgets,
                 QList<QWidget *> &shownWidgets, QLabel *pageCodeLabel, Hooks &hooks);

    // Whether code has a page.
    static bool hasPage(int code);
    // Whether switching to code asks about unsaved changes first: the home
    // page, the editor and the top-level menu pages.
    static bool asksFirst(int code);
    // The roles of code's page, in the row's order; empty without a page.
    static QVector<Role> shownRoles(int code);

    // Switches to the page of code: asks first where the row says so and
    // stays when the answer keeps the page; a code without a page changes
    // nothing. True when the page was shown.
    bool switchTo(int code);
    // The same without the question (the lock command shows the home page
    // at once, whatever the editor holds).
    bool showWithoutAsking(int code);
    // The pages on show reload themselves (setParam()), in the row's order.
    void reloadShown();

    PageSwitcher(const PageSwitcher &) = delete;
    PageSwitcher &operator=(const PageSwitcher &) = delete;

private:
    enum class Step {
        ToolPage,    // the editor's toolbar group arg, when another is on show
        DevHubPage,  // the device hub's button page arg, when another is on show
        CommonTexts, // Hooks::fillCommonTexts()
        EventTable,  // Hooks::updateEventTable()
        Label,       // the code in three digits
        Unselect,    // Hooks::unselectModules()
        Load,        // setParam() of the page of role arg
    };
    struct RowStep
    {
        Step step;
        int arg;
    };
    struct Row
    {
        int code;
        QVector<Role> shown;
        QVector<RowStep> steps;
    };
    static const QVector<Row> &rows();
    static const Row *row(int code);

    void show(const Row &row);

    QVector<MWidget *> m_pages;
    const QList<QWidget *> &m_pageWidgets;
    QList<QWidget *> &m_shownWidgets;
    QLabel *m_label = nullptr;
    Hooks &m_hooks;
};

#endif // PAGESWITCHER_H
