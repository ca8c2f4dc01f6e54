#ifndef PAGEFORM_H
#define PAGEFORM_H

#include "widgets/NumberEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;
class VirLineEdit;

// The fields of a settings page as rows: its caption and control in a grid,
// and every rule about the field stated where the row is added, in one
// expression: the record value it stands for, when it is open, when it is
// stored and whether the page stores it itself, when it is shown and on
// which sub-page, how a confirmed entry is checked. add…() returns a typed
// handle to the row, which the page keeps as a member or a local and from
// which it takes its control; loading ("setParam"), storing ("确定"),
// greying and showing a sub-page then walk over all rows.
//
// Object names: the caption name + "_Label", the control name + "_ComboBox",
// "_LineEdit", "_SpinBox" or "_CheckBox" by its kind. The caption stands in
// the row's grid cell, the control in the cell to its right; a check box
// (its own caption) in the cell itself.
//
// Records are reached through a function on every load and store, never
// kept: a record may be replaced (the cartridges on a model change) and no
// hub may exist at all, in which case the function gives null and the row is
// left alone.
//
// An entry bound to a number (an int, float or double setting) refuses a
// number the setting cannot hold (one beyond the type's range, such as a
// wheel diameter of 1e39 from the printer for a float). A confirmed entry
// then keeps the text (the page's own confirmation is not run), and a store
// refuses with a box that names the field, storing nothing. A closed
// (greyed) row is not checked, as the operator cannot change it; it is then
// not stored and the record keeps its value.
//
// A number entry (number()) and a spin box (MSpinBox, MDoubleSpinBox)
// follow the program's one rule of typed numbers (NumberEntry), named by
// the row's caption: every key reaches the entry, and the number is judged
// when the entry is finished (Return, the focus leaving, a tap on the page's
// buttons), held at the end of its range it passes, rounded to its
// decimals, or refused by the field's name. check() and store() finish what
// is still being typed first. A range that follows other fields is checked
// when the page is stored (Row::refusalOutside()).
class PageForm
{
    // One field of the page.
    struct Line
    {
        enum class Kind { Entry, Display, Choice, Spin, Decimal, Check };

        Kind kind = Kind::Entry;
        QLabel *label = nullptr;
        QWidget *control = nullptr;
        QGridLayout *grid = nullptr; // holds the control
        std::function<QVariant()> load;
        std::function<void(const QVariant &)> store;
        std::function<bool()> open;
        std::function<bool()> storeIf;
        std::function<bool()> shownIf;
        std::function<QString(const QString &)> confirm;
        std::function<void()> confirmed;
        std::function<QString(const QVariant &)> show;
        QMetaObject::Connection confirmLink; // the entry's virEnter to its confirmation
        NumberEntry::Confirmation confirmation; // what confirmLink has applied of the typing
        // The numbers a bound entry takes (lowest, highest); none: no check.
        std::optional<std::pair<double, double>> limits;
        bool real = false;
        bool storedByPage = false;
        bool hidden = false;
        int page = -1; // the sub-page that shows it; -1 none (every one)
        bool byData = false;
        bool keepUnoffered = false;
        int first = 0;
    };

    // Whether a rule applies to the control type: a misplaced rule does not
    // compile.
    template <class Control, class... Kinds>
    static constexpr bool appliesTo = (std::is_same<Control, Kinds>::value || ...);

public:
    // A handle to a row: its control with its own type, its caption, and
    // the setters of its rules, each returning the handle so that a page
    // states a field in one expression. Copies refer to the same row; a
    // default-constructed handle to none.
    template <class Control>
    class Row
    {
    public:
        Row() = default;

        Control *control() const { return m_control; }
        QLabel *label() const { return m_line ? m_line->label : nullptr; }

        // The record value: record() gives the record or null, get and set
        // are its accessors (the setter's result, if any, is not used; the
        // getter may be the base record's). An entry bound to a number
        // takes the numbers of the setter's type.
        template <class RecordFn, class Getter, class Value, class Setter, class Result, class Arg>
        Row &bind(RecordFn record, Value (Getter::*get)() const, Result (Setter::*set)(Arg))
        {
            using Stored = std::decay_t<Arg>;
            m_line->load = [record, get]() -> QVariant {
                if (const Getter *r = record())
                    return QVariant::fromValue((r->*get)());
                return QVariant();
            };
            m_line->store = [record, set](const QVariant &value) {
                if (Setter *r = record())
                    (r->*set)(value.value<Stored>());
            };
            m_line->real = std::is_floating_point<Stored>::value;
            if constexpr (std::is_arithmetic<Stored>::value && !std::is_same<Stored, bool>::value)
                m_line->limits = std::make_pair(double(std::numeric_limits<Stored>::lowest()),
                                                double(std::numeric_limits<Stored>::max()));
            return *this;
        }
        // Load and store functions of the page's own, for a value that is
        // not one accessor pair (an invalid QVariant from load: nothing; no
        // store: loaded only).
        Row &bind(std::function<QVariant()> load, std::function<void(const QVariant &)> store)
        {
            m_line->load = std::move(load);
            m_line->store = std::move(store);
            return *this;
        }
        // The numbers an entry takes, where the page reads its text itself
        // (in another type than its binding's); outside: refused as above.
        Row &limits(double lowest, double highest)
        {
            m_line->limits = std::make_pair(lowest, highest);
            return *this;
        }
        // Open (black caption, writable control) while the condition holds,
        // greyed otherwise; applied by PageForm::applyOpen().
        Row &openWhen(std::function<bool()> condition)
        {
            m_line->open = std::move(condition);
            return *this;
        }
        // Stored only while the condition holds (by default always).
        Row &storeWhen(std::function<bool()> condition)
        {
            m_line->storeIf = std::move(condition);
            return *this;
        }
        // Loaded with the others but stored by the page itself, after its
        // own checks: PageForm::store() leaves it, PageForm::check() checks
        // its number.
        Row &storedByPage()
        {
            m_line->storedByPage = true;
            return *this;
        }
        // Shown while the condition holds, hidden otherwise; applied by
        // PageForm::applyShown() and showPage().
        Row &shownWhen(std::function<bool()> condition)
        {
            m_line->shownIf = std::move(condition);
            return *this;
        }
        // Never shown; loaded and stored all the same.
        Row &hidden();
        // Shown only on sub-page page (PageForm::showPage()), and loaded and
        // stored with it (loadPage(), storePage()).
        Row &onPage(int page)
        {
            m_line->page = page;
            return *this;
        }

        // An entry or display: how it shows a loaded value; by default 6
        // significant digits for a real value and the plain number otherwise.
        Row &format(std::function<QString(const QVariant &)> show)
        {
            static_assert(appliesTo<Control, VirLineEdit, QLineEdit>,
                          "only an entry or a display shows a text");
            m_line->show = std::move(show);
            return *this;
        }
        // An entry: the text a confirmed entry shows instead of what was typed.
        Row &confirmWith(std::function<QString(const QString &)> check)
        {
            static_assert(appliesTo<Control, VirLineEdit>, "only an entry is confirmed");
            m_line->confirm = std::move(check);
            return *this;
        }
        // An entry: what the page does when the entry is confirmed, after
        // confirmWith(); not run for a number the row refuses. A number
        // entry (number()) is confirmed for a number typed only: neither
        // runs when the focus passes through with nothing typed.
        Row &onConfirm(std::function<void()> confirmed)
        {
            static_assert(appliesTo<Control, VirLineEdit>, "only an entry is confirmed");
            m_line->confirmed = std::move(confirmed);
            return *this;
        }
        // An entry of numbers from lowest to highest with at most decimals
        // decimals, whole numbers by default: the program's rule of typed
        // numbers (NumberEntry), the field named by the row's caption. A
        // loaded value the operator has not edited is left as it is.
        Row &number(double lowest, double highest, int decimals = 0)
        {
            static_assert(appliesTo<Control, VirLineEdit>, "only an entry takes a typed number");
            PageForm::setNumber(m_line, lowest, highest, decimals);
            return *this;
        }
        // A choice box whose entries carry their value as item data.
        Row &byData()
        {
            static_assert(appliesTo<Control, QComboBox>, "only a choice box has entries");
            m_line->byData = true;
            return *this;
        }
        // A choice box that keeps its entry when a loaded value has none
        // (by default it then shows none).
        Row &keepUnoffered()
        {
            static_assert(appliesTo<Control, QComboBox>, "only a choice box has entries");
            m_line->keepUnoffered = true;
            return *this;
        }
        // A choice box whose entry 0 stands for value first.
        Row &firstValue(int first)
        {
            static_assert(appliesTo<Control, QComboBox>, "only a choice box has entries");
            m_line->first = first;
            return *this;
        }
        // A spin box's range and step.
        Row &spinRange(int minimum, int maximum, int step = 1);
        // A control named otherwise than name + the kind's ending.
        Row &controlName(const QString &name)
        {
            PageForm::renameControl(m_line, name);
            return *this;
        }
        // A caption named otherwise than name + "_Label"; empty: unnamed.
        Row &labelName(const QString &name)
        {
            PageForm::renameLabel(m_line, name);
            return *this;
        }
        // The control over rows x columns grid cells from its own on.
        Row &span(int rows, int columns)
        {
            PageForm::spanControl(m_line, rows, columns);
            return *this;
        }

        // Loads this row alone from its record, as load() does, for a row
        // whose choices the page has just rebuilt.
        void load() const { PageForm::loadLine(*m_line); }
        // An entry: the reason a store would refuse its text (it names the
        // field), or empty.
        QString refusal() const { return PageForm::refusal(*m_line); }
        // A spin box: the reason to refuse its value against a range that
        // follows other fields, checked when the page is stored (it names
        // the field and the end passed), or empty. A lowest above highest
        // leaves lowest alone, as a spin box does.
        QString refusalOutside(double lowest, double highest) const
        {
            static_assert(appliesTo<Control, QSpinBox, QDoubleSpinBox>, "only a spin box has a value");
            return PageForm::refusalOutside(*m_line, lowest, highest);
        }
        // An entry: its text as the rules of other fields read it: as typed,
        // or, while the row refuses it, the value in force as load() shows
        // it (empty without a record). A refused number is never read as
        // another (0 for "1e39") behind the refusal.
        QString acceptedText() const { return PageForm::acceptedText(*m_line); }

    private:
        friend class PageForm;
        Row(Line *line, Control *control)
            : m_line(line)
            , m_control(control)
        {
        }
        Line *m_line = nullptr;
        Control *m_control = nullptr;
    };

    using Entry = Row<VirLineEdit>;    // numbers or text, confirmed on leaving
    using Display = Row<QLineEdit>;    // read-only, filled by the page
    using Choice = Row<QComboBox>;     // the value by entry (first + index) or by item data
    using Spin = Row<QSpinBox>;        // an MSpinBox: whole numbers
    using Decimal = Row<QDoubleSpinBox>; // an MDoubleSpinBox
    using Check = Row<QCheckBox>;      // a flag; its own caption

    // The controls are made with page as their parent, before they go into
    // the grid set last.
    explicit PageForm(QWidget *page);
    ~PageForm();
    PageForm(const PageForm &) = delete;
    PageForm &operator=(const PageForm &) = delete;

    // A grid on the page for rowCount rows of a caption and a box, centred
    // above the page's button row: grid rows 0 and rowCount + 1 and columns
    // 0, 3 and 6 take the free space; margins 40, 0, 40, 60; spacing 20. The
    // rows then go into it at (1, 1), (2, 1), ...
    QGridLayout *centredGrid(int rowCount);
    // The grid the rows added from now on go into; their widgets are made
    // in the widget that holds it (the page while it is held by none).
    void setGrid(QGridLayout *grid) { m_grid = grid; }
    QGridLayout *grid() const { return m_grid; }
    // The size of every control added from now on (until changed); 0
    // leaves that side to the control and the grid.
    void setControlSize(int width, int height = 30);
    // The keyboard mode and maximum length of entries added from now on.
    void setEntryStyle(int keyboardMode, int maxLength);

    // A caption in the cell (row, column), named name + "_Label" (none when
    // name is empty), and a control of the kind to its right.
    Entry addEntry(const QString &name, const QString &caption, int row, int column);
    Display addDisplay(const QString &name, const QString &caption, int row, int column);
    Choice addChoice(const QString &name, const QString &caption, int row, int column,
                     const QStringList &entries = {});
    Spin addSpin(const QString &name, const QString &caption, int row, int column);
    Decimal addDecimal(const QString &name, const QString &caption, int row, int column);
    // The check box alone in the cell, its caption its text.
    Check addCheck(const QString &name, const QString &caption, int row, int column);

    // A widget of the page that is no row (a title, a result, a button) and
    // is shown only on sub-page page, as the rows there are.
    template <class Widget>
    Widget *onPage(int page, Widget *widget)
    {
        m_pageWidgets.append({page, widget});
        return widget;
    }

    // Loads every bound row from its record.
    void load();
    // Checks every open row that is stored (by store() or by the page),
    // then stores each bound row that store() stores: a choice box without
    // an entry, a row whose storeWhen() condition fails, a closed row with a
    // number it refuses and a row the page stores itself store nothing.
    // After a refusal (a box has said which field and why) it stores
    // nothing and returns false.
    bool store();
    // The check of store() alone, for a page that stores rows itself: false
    // after a refusal, which a box has explained.
    bool check();
    // Greys or opens every row that has a condition.
    void applyOpen();
    // Shows or hides every row that has a rule for it (shownWhen(),
    // hidden(), onPage()); the others stay as they are.
    void applyShown();

    // Shows sub-page page: its rows and widgets, and those of no sub-page
    // by their own rules; hides those of the other sub-pages.
    void showPage(int page);
    int shownPage() const { return m_shownPage; }
    // load() and store() of the rows of one sub-page.
    void loadPage(int page);
    bool storePage(int page);

private:
    using Kind = Line::Kind;

    Line *addLine(Kind kind, const QString &name, const QString &caption, int row, int column,
                  const QStringList &entries);
    // Every row on sub-page page, or every row for any page below 0.
    template <class Call>
    void forEach(int page, Call call) const;
    void loadRows(int page);
    bool storeRows(int page);
    bool checkRows(int page);

    static void renameControl(Line *line, const QString &name);
    static void renameLabel(Line *line, const QString &name);
    static void spanControl(Line *line, int rows, int columns);
    static void setSpinRange(Line *line, int minimum, int maximum, int step);
    static void setNumber(Line *line, double lowest, double highest, int decimals);
    static void hide(Line *line);
    static void setOpen(const Line &line, bool open);
    static void setShown(const Line &line, bool shown);
    // The field's name for a message: the caption, after the title of the
    // group box that holds the row, if any.
    static QString fieldName(const Line &line);
    static QString refusal(const Line &line);
    static QString refusalOutside(const Line &line, double lowest, double highest);
    // "<field>超出范围，最大值为<limit>" (above) or "…最小值为…".
    static QString outOfRange(const Line &line, bool above, double limit);
    static QString acceptedText(const Line &line);
    // How an entry or display shows a loaded value.
    static QString shownText(const Line &line, const QVariant &value);
    static void loadLine(const Line &line);

    static constexpr int AllPages = -1;

    QWidget *m_page;
    QGridLayout *m_grid = nullptr;
    QVector<Line *> m_lines;
    QList<QPair<int, QWidget *>> m_pageWidgets;
    int m_shownPage = -1; // the sub-page shown
    int m_width = 120;
    int m_height = 30;
    int m_keyboardMode = 2;
    int m_maxLength = 8;
};

template <class Control>
PageForm::Row<Control> &PageForm::Row<Control>::hidden()
{
    PageForm::hide(m_line);
    return *this;
}

template <class Control>
PageForm::Row<Control> &PageForm::Row<Control>::spinRange(int minimum, int maximum, int step)
{
    static_assert(appliesTo<Control, QSpinBox>, "only a spin box has a range of whole numbers");
    PageForm::setSpinRange(m_line, minimum, maximum, step);
    return *this;
}

#endif // PAGEFORM_H
