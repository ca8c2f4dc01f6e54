#ifndef PAGEFORM_H
#define PAGEFORM_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <type_traits>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QDoubleSpinBox;
class QSpinBox;
class QValidator;
class QWidget;
class VirLineEdit;

// The fields of a settings page as rows, each named once: its caption and
// control in a grid, the record value it stands for, the check applied when
// an entry is confirmed and the condition under which it is open. Loading
// ("setParam"), storing ("确定") and greying then walk over the rows; a page
// keeps only what is its own (special buttons, rules across fields).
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
class PageForm
{
public:
    enum class Kind {
        Entry,   // VirLineEdit: numbers as text
        Display, // read-only QLineEdit the page fills itself
        Choice,  // QComboBox: the value by entry (first + index) or by item data
        Spin,    // MSpinBox: whole numbers
        Decimal, // MDoubleSpinBox
        Check,   // QCheckBox: a flag
    };

private:
    // One field of the page.
    struct Row
    {
        QString name;
        Kind kind = Kind::Entry;
        QLabel *label = nullptr;
        QWidget *control = nullptr;
        QGridLayout *grid = nullptr; // holds the control
        std::function<QVariant()> load;
        std::function<void(const QVariant &)> store;
        std::function<bool()> open;
        std::function<QString(const QString &)> confirm;
        std::function<QString(const QVariant &)> show;
        QMetaObject::Connection confirmLink; // the entry's virEnter to confirm
        bool real = false;
        std::function<bool()> storeIf;
        bool byData = false;
        bool keepUnoffered = false;
        int first = 0;
    };

public:
    // A row in the making: the setters return it, so that a page states a
    // field in one expression.
    class Field
    {
    public:
        // The record value: record() gives the record or null, get and set
        // are its accessors (the setter's result, if any, is not used; the
        // getter may be the base record's).
        template <class RecordFn, class Getter, class Value, class Setter, class Result, class Arg>
        Field &bind(RecordFn record, Value (Getter::*get)() const, Result (Setter::*set)(Arg))
        {
            using Stored = std::decay_t<Arg>;
            m_row->load = [record, get]() -> QVariant {
                if (const Getter *r = record())
                    return QVariant::fromValue((r->*get)());
                return QVariant();
            };
            m_row->store = [record, set](const QVariant &value) {
                if (Setter *r = record())
                    (r->*set)(value.value<Stored>());
            };
            m_row->real = std::is_floating_point<Stored>::value;
            return *this;
        }
        // Load and store functions of the page's own, for a value that is
        // not one accessor pair (an invalid QVariant from load: nothing).
        Field &bind(std::function<QVariant()> load, std::function<void(const QVariant &)> store);
        // Open (black caption, writable control) while the condition holds,
        // greyed otherwise; applied by PageForm::applyOpen().
        Field &openWhen(std::function<bool()> condition);
        // Stores only while the condition holds (by default always).
        Field &storeWhen(std::function<bool()> condition);
        // The text a confirmed entry shows instead of what was typed.
        Field &confirmWith(std::function<QString(const QString &)> check);
        // How an entry shows a loaded value; by default 6 significant digits
        // for a real value and the plain number otherwise.
        Field &format(std::function<QString(const QVariant &)> show);
        // A choice box whose entries carry their value as item data.
        Field &byData();
        // A choice box that keeps its entry when a loaded value has none
        // (by default it then shows none).
        Field &keepUnoffered();
        // A choice box whose entry 0 stands for value first.
        Field &firstValue(int first);
        Field &validator(QValidator *validator);
        Field &spinRange(int minimum, int maximum, int step = 1);
        // A control named otherwise than name + the kind's ending.
        Field &controlName(const QString &name);
        // A caption named otherwise than name + "_Label"; empty: unnamed.
        Field &labelName(const QString &name);
        // The control over rows x columns grid cells from its own on.
        Field &span(int rows, int columns);

        QLabel *label() const { return m_row->label; }
        QWidget *control() const { return m_row->control; }

    private:
        friend class PageForm;
        explicit Field(Row *row)
            : m_row(row)
        {
        }
        Row *m_row;
    };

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

    // A caption in the cell (row, column), with the name's "_Label" (none
    // when the name is empty), and a control of the kind to its right.
    Field add(Kind kind, const QString &name, const QString &caption, int row, int column,
              const QStringList &entries = {});
    Field field(const QString &name);

    QComboBox *choice(const QString &name) const;
    VirLineEdit *entry(const QString &name) const;
    QLineEdit *display(const QString &name) const;
    QSpinBox *spin(const QString &name) const;
    QDoubleSpinBox *decimal(const QString &name) const;
    QCheckBox *check(const QString &name) const;
    QLabel *label(const QString &name) const;
    // The text of an entry or display.
    QString text(const QString &name) const;
    void setText(const QString &name, const QString &text);
    // The caption and control of the named rows, in that order.
    QList<QWidget *> widgets(const QStringList &names) const;

    // Loads every bound row from its record (all rows when names is empty).
    void load(const QStringList &names = {});
    // Stores every bound row: a choice box without an entry and a row whose
    // storeWhen() condition fails store nothing.
    void store(const QStringList &names = {});
    // Greys or opens every row that has a condition.
    void applyOpen();
    // Greys or opens one row now, whatever its condition.
    void setOpen(const QString &name, bool open);

private:
    const Row *row(const QString &name) const;
    bool storable(const Row &row) const;
    bool picked(const Row &row, const QStringList &names) const;

    QWidget *m_page;
    QGridLayout *m_grid = nullptr;
    QVector<Row *> m_rows;
    QHash<QString, Row *> m_byName;
    int m_width = 120;
    int m_height = 30;
    int m_keyboardMode = 2;
    int m_maxLength = 8;
};

#endif // PAGEFORM_H
