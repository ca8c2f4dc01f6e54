/*
 * Keeps one table of page rows, built once, and switches between them. switchTo() finds the row
 * for a code, lets the editor keep the current page when the row asks first, and calls show().
 * show() fills the caller's list of shown widgets in the row's order, flips the hidden flag of
 * each switchable widget that must change, and then runs the row's steps in order. Roles index the
 * page list given at construction, so the table works with any set of pages.
 */
#include "app/PageSwitcher.h"

#include "widgets/MWidget.h"

#include <QLabel>

#include <algorithm>

const QVector<PageSwitcher::Row> &PageSwitcher::rows()
{
    using R = PageSwitcher::Role;
    const RowStep label {Step::Label, 0};
    const RowStep unselect {Step::Unselect, 0};
    const auto load = [](Role role) { return RowStep {Step::Load, role}; };
    const auto toolPage = [](int page) { return RowStep {Step::ToolPage, page}; };
    const auto devHubPage = [](int page) { return RowStep {Step::DevHubPage, page}; };

    // An element panel or part editor keeps the editor's selection: its
    // element is the one selected.
    const auto panel = [&](int code, QVector<Role> over) {
        // For example panel(114, {BarCode}) shows Sheet, Editor and BarCode and only sets the
        // label: there is no Unselect step, so the selection stays.
        return Row {code, QVector<Role> {R::Sheet, R::Editor} + over, {label}};
    };
    // A part editor that loads its part before the label.
    const auto partEditor = [&](int code, Role editor) {
        // Part editors show the barcode panel beneath them and never unselect.
        return Row {code, {R::Sheet, R::Editor, R::BarCode, editor}, {load(editor), label}};
    };
    const auto editorPage = [&](int code, int group) {
        // Editor pages set the toolbar group, clear the selection and reload the editor last.
        return Row {code, {R::Sheet, R::Editor}, {toolPage(group), label, unselect, load(R::Editor)}};
    };
    // A page that loads before the label, and one that loads last.
    const auto loadFirst = [&](int code, QVector<Role> shown) {
        // Only the last role is loaded, so shown must not be empty: loadFirst(419, {DevHub, DevCS,
        // DevIP}) loads the IP page alone.
        return Row {code, shown, {load(shown.last()), label, unselect}};
    };
    const auto loadLast = [&](int code, QVector<Role> shown) {
        return Row {code, shown, {label, unselect, load(shown.last())}};
    };

    // Built on the first call and never changed; each code appears once, and the order of the rows
    // plays no part in the lookup.
    static const QVector<Row> table {
        {1, {R::Sheet, R::Home}, {label, unselect, load(R::Home)}},

        editorPage(101, 1),
        editorPage(102, 2),
        // The toolbar has no third group: asking for it changes nothing.
        editorPage(103, 3),
        {110, {R::Sheet, R::Editor, R::Save}, {label, unselect}},
        panel(111, {R::Text}),
        panel(112, {R::Time}),
        panel(113, {R::Num}),
        panel(114, {R::BarCode}),
        panel(115, {R::Picture}),
        panel(116, {}),
        panel(118, {}),
        partEditor(120, R::BarCodeTi),
        partEditor(121, R::BarCodeNu),
        panel(122, {R::BarCode}),
        partEditor(123, R::BarCodeVa),
        // The field part editor is shown without loading it.
        panel(124, {R::BarCode, R::BarCodeFd}),
        panel(125, {R::BarCodeSt}),
        partEditor(129, R::BarCodeTe),
        panel(130, {R::Field}),
        panel(131, {R::Random}),
        panel(132, {R::Database}),
        panel(140, {}),
        panel(141, {}),
        panel(142, {}),
        panel(143, {}),

        loadFirst(201, {R::FileManage}),

        loadFirst(301, {R::PrintHub}),
        {310, {R::PrintHub, R::PrintIS}, {label, unselect}},
        {311, {R::PrintHub, R::PrintIS}, {label, unselect}},
        loadLast(312, {R::PrintHub, R::PrintSJ}),
        loadLast(313, {R::PrintHub, R::PrintNC}),
        loadFirst(314, {R::PrintHub, R::PrintRP}),
        loadFirst(315, {R::PrintHub, R::PrintSe}),
        loadFirst(316, {R::PrintHub, R::PrintDS}),
        loadFirst(317, {R::PrintHub, R::PrintDW}),

        {401, {R::DevHub}, {devHubPage(1), label, unselect, load(R::DevHub)}},
        // The second button page does not reload the hub.
        {402, {R::DevHub}, {devHubPage(2), label, unselect}},
        loadFirst(410, {R::DevHub, R::DevDF}),
        loadFirst(411, {R::DevHub, R::DevTF}),
        loadFirst(412, {R::DevHub, R::DevMC}),
        loadFirst(413, {R::DevHub, R::DevWC}),
        loadFirst(414, {R::DevHub, R::DevHC}),
        loadFirst(415, {R::DevHub, R::DevMinC}),
        loadFirst(416, {R::DevHub, R::DevPC}),
        loadFirst(417, {R::DevHub, R::DevCM}),
        loadFirst(418, {R::DevHub, R::DevCS}),
        loadFirst(419, {R::DevHub, R::DevCS, R::DevIP}),
        loadFirst(420, {R::DevHub, R::DevCS, R::DevSP}),
        {421, {R::DevHub, R::DevCo}, {RowStep {Step::CommonTexts, 0}, label, unselect}},
        loadFirst(422, {R::DevHub, R::DevCB}),
        loadFirst(423, {R::DevHub, R::DevCS, R::DevWP}),

        // The service hub is shown without loading it: it refreshes itself.
        {501, {R::ServeHub}, {label, unselect}},
        loadLast(510, {R::ServeHub, R::ServeSS}),
        loadLast(511, {R::ServeHub, R::ServeCU}),
        {512, {R::ServeHub, R::ServeHE}, {label, unselect, RowStep {Step::EventTable, 0}}},
        loadLast(513, {R::ServeHub, R::ServePS}),
        loadLast(521, {R::ServeHub, R::ServeCU, R::ServeCUAdd}),
        loadLast(522, {R::ServeHub, R::ServeCU, R::ServeCUDelete}),
        loadLast(523, {R::ServeHub, R::ServeCU, R::ServeCUDeleteAll}),
        loadLast(601, {R::ServeHub, R::ServeAd}),
        loadLast(611, {R::ServeHub, R::ServeAd, R::ServeAdLo}),
    };
    return table;
}

// A linear search; the pointer stays valid because the table is static and never altered, and null
// means the code has no page.
const PageSwitcher::Row *PageSwitcher::row(int code)
{
    const QVector<Row> &table = rows();
    const auto it = std::find_if(table.cbegin(), table.cend(), [code](const Row &r) { return r.code == code; });
    return it == table.cend() ? nullptr : &*it;
}

PageSwitcher::PageSwitcher(const QVector<MWidget *> &pages, const QList<QWidget *> &pageWidgets,
                           QList<QWidget *> &shownWidgets, QLabel *pageCodeLabel, Hooks &hooks)
    : m_pages(pages)
    , m_pageWidgets(pageWidgets)
    , m_shownWidgets(shownWidgets)
    , m_label(pageCodeLabel)
    , m_hooks(hooks)
{
    // One entry per role, padding or cutting the given list, so at(role) is in range for every
    // role in the table.
    m_pages.resize(RoleCount);
}

bool PageSwitcher::hasPage(int code)
{
    return row(code) != nullptr;
}

// Only the home page, the three editor pages and the file, print, device and service menu pages
// ask; their panels and sub-pages switch without a question.
bool PageSwitcher::asksFirst(int code)
{
    switch (code) {
    case 1:
    case 101:
    case 102:
    case 103:
    case 201:
    case 301:
    case 401:
    case 402:
    case 501:
        return true;
    default:
        return false;
    }
}

QVector<PageSwitcher::Role> PageSwitcher::shownRoles(int code)
{
    const Row *r = row(code);
    return r ? r->shown : QVector<Role> {};
}

bool PageSwitcher::switchTo(int code)
{
    const Row *r = row(code);
    if (!r)
        return false;
    // The question comes only after the code is known to have a page; a true answer leaves the
    // current page and the shown list as they were.
    if (asksFirst(code) && m_hooks.askSaveChanges())
        return false;
    show(*r);
    return true;
}

bool PageSwitcher::showWithoutAsking(int code)
{
    const Row *r = row(code);
    if (!r)
        return false;
    show(*r);
    return true;
}

void PageSwitcher::reloadShown()
{
    // A copy: a page's load must not change the list being walked.
    const QList<QWidget *> shown = m_shownWidgets;
    // Each widget here was taken from m_pages in show(), so the cast to MWidget holds.
    for (QWidget *widget : shown)
        static_cast<MWidget *>(widget)->setParam();
}

void PageSwitcher::show(const Row &r)
{
    // This is the caller's own list: after the switch it holds only this row's widgets, with Sheet
    // first for an editor page.
    m_shownWidgets.clear();
    for (Role role : r.shown)
        m_shownWidgets.append(m_pages.at(role));

    // A widget in the row but not in this list keeps its flag; one in the list but not in the row
    // is hidden.
    for (QWidget *widget : m_pageWidgets) {
        const bool wanted = m_shownWidgets.contains(widget);
        if (wanted && widget->isHidden())
            widget->show();
        else if (!wanted && !widget->isHidden())
            widget->hide();
    }

    // Steps run after the widgets are shown or hidden, so each load works on a page already on
    // show.
    for (const RowStep &step : r.steps) {
        switch (step.step) {
        case Step::ToolPage:
            // Example: editorPage(101, 1) while group 1 is on show makes no call.
            if (m_hooks.toolPage() != step.arg)
                m_hooks.setToolPage(step.arg);
            break;
        case Step::DevHubPage:
            if (m_hooks.devHubPage() != step.arg)
                m_hooks.showDevHubPage(step.arg);
            break;
        case Step::CommonTexts:
            m_hooks.fillCommonTexts();
            break;
        case Step::EventTable:
            m_hooks.updateEventTable();
            break;
        case Step::Label:
            // Three digits with leading zeros: code 1 reads "001", code 110 reads "110".
            m_label->setText(QStringLiteral("%1").arg(r.code, 3, 10, QLatin1Char('0')));
            break;
        case Step::Unselect:
            m_hooks.unselectModules();
            break;
        case Step::Load:
            // The step's argument is a role, used as an index into the page list.
            m_pages.at(step.arg)->setParam();
            break;
        }
    }
}
