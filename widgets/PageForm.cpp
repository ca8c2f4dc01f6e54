/*
 * Builds the rows of a settings form and drives them afterwards. Each add…() call puts a caption
 * and a control into the current grid, records a Line that PageForm owns, and returns a typed
 * handle whose setters fill the Line's rule functions. Loading, checking and storing walk m_lines
 * through forEach(), filtered by sub-page, and pass each row's value as a QVariant converted by
 * control kind. Storing always runs checkRows() first, which finishes any typing under the page
 * and stops at the first refusal, explained in one warning box. applyOpen() and applyShown() read
 * the rows' conditions at each call, so what they set reflects the state as of that call.
 */
#include "widgets/PageForm.h"

#include "widgets/ChoiceBox.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageInputs.h"
#include "widgets/TypedNumber.h"
#include "widgets/VirLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Looks the text up in the "PageForm" translation context, so every message of this file shares
// one context.
QString translated(const char *text)
{
    return QCoreApplication::translate("PageForm", text);
}

} // namespace

// Only the page is kept here. addLine() dereferences m_grid, so centredGrid() or setGrid() must
// come before any add…() call.
PageForm::PageForm(QWidget *page)
    : m_page(page)
{
}

PageForm::~PageForm()
{
    // The widgets belong to the page and outlive the rows: an entry that
    // loses the focus as the page goes must not reach a row.
    for (Line *line : qAsConst(m_lines))
        QObject::disconnect(line->confirmLink);
    // Only the Line records are deleted; labels and controls stay with their Qt parent.
    qDeleteAll(m_lines);
}

// Giving the layout m_page as its parent sets it on the page and makes it the grid later rows go
// into. Example: rowCount 3 stretches grid rows 0 and 4, so rows 1 to 3 sit together between them;
// columns 0, 3 and 6 share the free width equally, which centres two caption-and-control pairs in
// columns 1–2 and 4–5.
QGridLayout *PageForm::centredGrid(int rowCount)
{
    m_grid = new QGridLayout(m_page);
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(rowCount + 1, 1);
    for (int column : {0, 3, 6})
        m_grid->setColumnStretch(column, 10);
    m_grid->setContentsMargins(40, 0, 40, 60);
    m_grid->setSpacing(20);
    return m_grid;
}

void PageForm::setControlSize(int width, int height)
{
    // Read only by addLine(), so rows already added keep their size.
    m_width = width;
    m_height = height;
}

void PageForm::setEntryStyle(int keyboardMode, int maxLength)
{
    m_keyboardMode = keyboardMode;
    m_maxLength = maxLength;
}

// Each add…() casts the control back to the type that addLine() creates for that kind and wraps it
// in a handle.
PageForm::Entry PageForm::addEntry(const QString &name, const QString &caption, int row, int column)
{
    Line *line = addLine(Kind::Entry, name, caption, row, column, {});
    return Entry(line, static_cast<VirLineEdit *>(line->control));
}

PageForm::Display PageForm::addDisplay(const QString &name, const QString &caption, int row, int column)
{
    Line *line = addLine(Kind::Display, name, caption, row, column, {});
    return Display(line, static_cast<QLineEdit *>(line->control));
}

PageForm::Choice PageForm::addChoice(const QString &name, const QString &caption, int row, int column,
                                     const QStringList &entries)
{
    Line *line = addLine(Kind::Choice, name, caption, row, column, entries);
    return Choice(line, static_cast<QComboBox *>(line->control));
}

PageForm::Spin PageForm::addSpin(const QString &name, const QString &caption, int row, int column)
{
    Line *line = addLine(Kind::Spin, name, caption, row, column, {});
    return Spin(line, static_cast<QSpinBox *>(line->control));
}

PageForm::Decimal PageForm::addDecimal(const QString &name, const QString &caption, int row, int column)
{
    Line *line = addLine(Kind::Decimal, name, caption, row, column, {});
    return Decimal(line, static_cast<QDoubleSpinBox *>(line->control));
}

PageForm::Check PageForm::addCheck(const QString &name, const QString &caption, int row, int column)
{
    Line *line = addLine(Kind::Check, name, caption, row, column, {});
    return Check(line, static_cast<QCheckBox *>(line->control));
}

PageForm::Line *PageForm::addLine(Kind kind, const QString &name, const QString &caption, int row, int column,
                                  const QStringList &entries)
{
    // Made in the widget that holds the grid: a control moved there later
    // is styled and polished twice, and keeps the font it was made with.
    QWidget *page = m_grid->parentWidget() ? m_grid->parentWidget() : m_page;
    // From here on the Line is owned by m_lines and freed in the destructor; Row handles only
    // point to it.
    auto *line = new Line;
    line->kind = kind;
    line->grid = m_grid;
    m_lines.append(line);

    // A check box carries its caption as its own text, so it takes the row's cell itself and gets
    // no QLabel. Its label stays null, which fieldName(), setOpen() and setShown() allow for, and
    // it skips the size and naming steps below.
    if (kind == Kind::Check) {
        auto *check = new QCheckBox(caption, page);
        check->setObjectName(name + QStringLiteral("_CheckBox"));
        QPalette palette = check->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, Qt::black);
        check->setPalette(palette);
        line->control = check;
        m_grid->addWidget(check, row, column);
        return line;
    }

    line->label = new QLabel(caption, page);
    if (!name.isEmpty())
        line->label->setObjectName(name + QStringLiteral("_Label"));
    m_grid->addWidget(line->label, row, column);

    // The control's object name is the row's name and its kind's ending.
    QString suffix;
    switch (kind) {
    case Kind::Entry: {
        auto *edit = new VirLineEdit(page, m_keyboardMode);
        edit->setMaxLength(m_maxLength);
        // A typed number has been finished (NumberEntry) before the entry
        // confirms it: the page's rules see the number taken. A number the
        // page loaded is left as it is: with nothing typed, the focus
        // passing changes nothing.
        line->confirmLink = QObject::connect(edit, &VirLineEdit::virEnter, edit, [line, edit] {
            // confirmation.due(edit) gates everything that follows; when it reports nothing due,
            // the text and the page's hooks are left untouched.
            if (!line->confirmation.due(edit))
                return;
            // A number the row refuses stays, for the store to refuse.
            if (!refusal(*line).isEmpty())
                return;
            // confirm may rewrite the text, and confirmed runs after it, so the page sees the
            // rewritten text.
            if (line->confirm)
                edit->setText(line->confirm(edit->text()));
            if (line->confirmed)
                line->confirmed();
        });
        line->control = edit;
        suffix = QStringLiteral("_LineEdit");
        break;
    }
    case Kind::Display: {
        auto *display = new QLineEdit(page);
        display->setReadOnly(true);
        line->control = display;
        suffix = QStringLiteral("_LineEdit");
        break;
    }
    case Kind::Choice: {
        auto *box = new QComboBox(page);
        box->addItems(entries);
        line->control = box;
        suffix = QStringLiteral("_ComboBox");
        break;
    }
    // The spin boxes' flag stays off, as the pages leave it.
    case Kind::Spin:
        line->control = new MSpinBox(page);
        suffix = QStringLiteral("_SpinBox");
        break;
    case Kind::Decimal:
        line->control = new MDoubleSpinBox(page);
        suffix = QStringLiteral("_SpinBox");
        break;
    case Kind::Check:
        break;
    }
    // Every kind that reaches this point has set control and suffix in the switch; Check returned
    // early.
    line->control->setObjectName(name + suffix);
    // A spin box's refusals name the row's field.
    if (NumberEntry *number = NumberEntry::of(line->control))
        number->named(fieldName(*line));
    // A size of 0 leaves that side to the control's size hint and the grid. The defaults are 120
    // wide and 30 high.
    if (m_width > 0)
        line->control->setFixedWidth(m_width);
    if (m_height > 0)
        line->control->setFixedHeight(m_height);
    // The control goes one column right of its caption, so a row at (1, 1) puts its control at (1,
    // 2).
    m_grid->addWidget(line->control, row, column + 1);
    return line;
}

void PageForm::renameControl(Line *line, const QString &name)
{
    line->control->setObjectName(name);
}

void PageForm::renameLabel(Line *line, const QString &name)
{
    if (line->label)
        line->label->setObjectName(name);
}

// A span can only be given when a widget is added, so the control is read back from its current
// cell and added again there. The row's own grid is used, not m_grid, because setGrid() may have
// switched grids since the row was added.
void PageForm::spanControl(Line *line, int rows, int columns)
{
    QGridLayout *grid = line->grid;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(line->control), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(line->control);
    grid->addWidget(line->control, row, column, rows, columns);
}

void PageForm::setSpinRange(Line *line, int minimum, int maximum, int step)
{
    auto *box = static_cast<QSpinBox *>(line->control);
    box->setRange(minimum, maximum);
    box->setSingleStep(step);
}

void PageForm::setNumber(Line *line, double lowest, double highest, int decimals)
{
    auto *edit = static_cast<QLineEdit *>(line->control);
    // Attaches the typed-number rule to the entry and names its refusals by the same field name
    // the row's own messages use.
    NumberEntry::decimal(edit, decimals, lowest, highest)->named(fieldName(*line));
}

void PageForm::hide(Line *line)
{
    // The flag is kept so that applyShown() keeps the row hidden later, whatever its page or
    // shownWhen() condition says.
    line->hidden = true;
    setShown(*line, false);
}

QString PageForm::fieldName(const Line &line)
{
    const QString caption = line.label ? line.label->text() : QString();
    const auto *group = qobject_cast<const QGroupBox *>(line.control->parentWidget());
    return group && !group->title().isEmpty() ? group->title() + QLatin1Char(' ') + caption : caption;
}

QString PageForm::refusal(const Line &line)
{
    // Only entries with limits are checked. Displays, choice boxes, spin boxes and entries without
    // limits always pass.
    if (line.kind != Kind::Entry || !line.limits)
        return QString();
    // What reads as a number: a decimal with an optional exponent, an
    // infinity or a NaN (in any letter case, as the toolkit's readers take
    // them). Any other text is the page's matter.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:e[+-]?[0-9]+)?$|^([+-]?)(inf|infinity|nan)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = static_cast<const QLineEdit *>(line.control)->text().trimmed();
    const QRegularExpressionMatch match = number.match(text);
    // Text that does not read as a number passes here; for example, an empty entry or "abc" is
    // refused by nothing in this function.
    if (!match.hasMatch())
        return QString();
    // captured(3) holds the word of an infinity or NaN and is empty for a decimal. A NaN fits no
    // range, so it is refused without naming a bound.
    if (match.captured(3).compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return translated("%1不是有效的数值").arg(fieldName(line));
    const bool negative = text.startsWith(QLatin1Char('-'));
    bool ok = false;
    // For a word, ok stays false, so an infinity reaches the bound checks as beyond.
    const double value = match.captured(3).isEmpty() ? text.toDouble(&ok) : 0.0;
    // Not read: an infinity, or beyond even a double.
    const bool beyond = !ok || std::isinf(value);
    // Example with float limits of about ±3.4e38: "1e39" reads fine but exceeds the maximum, so it
    // is refused with the maximum. "inf" is beyond and positive, so also the maximum. "-1e400" is
    // not read and is negative, so it is refused with the minimum.
    if ((beyond && !negative) || value > line.limits->second)
        return outOfRange(line, true, line.limits->second);
    if (beyond || value < line.limits->first)
        return outOfRange(line, false, line.limits->first);
    return QString();
}

QString PageForm::refusalOutside(const Line &line, double lowest, double highest)
{
    double value = 0;
    // Reads the spin box's current value; any other kind returns empty.
    if (line.kind == Kind::Spin)
        value = static_cast<const QSpinBox *>(line.control)->value();
    else if (line.kind == Kind::Decimal)
        value = static_cast<const QDoubleSpinBox *>(line.control)->value();
    else
        return QString();
    if (value < lowest)
        return outOfRange(line, false, lowest);
    // The upper end is max(lowest, highest). With lowest 10 and highest 5, 9 is refused against 10
    // as a minimum and 11 against 10 as a maximum, so only 10 passes.
    if (value > std::max(lowest, highest))
        return outOfRange(line, true, std::max(lowest, highest));
    return QString();
}

QString PageForm::outOfRange(const Line &line, bool above, double limit)
{
    return (above ? translated("%1超出范围，最大值为%2") : translated("%1超出范围，最小值为%2"))
        .arg(fieldName(line), TypedNumber::text(limit));
}

QString PageForm::acceptedText(const Line &line)
{
    if (refusal(line).isEmpty())
        return static_cast<const QLineEdit *>(line.control)->text();
    const QVariant value = line.load ? line.load() : QVariant();
    return value.isValid() ? shownText(line, value) : QString();
}

QString PageForm::shownText(const Line &line, const QVariant &value)
{
    // The row's own format wins; otherwise a real value goes through PageInputs::numberText() and
    // anything else uses QVariant's string, so an int 5 shows as "5".
    return line.show ? line.show(value) : line.real ? PageInputs::numberText(value.toDouble()) : value.toString();
}

template <class Call>
void PageForm::forEach(int page, Call call) const
{
    for (Line *line : m_lines) {
        // Besides the rows of the given sub-page, rows on no sub-page (page -1) are always
        // included, since every sub-page shares them.
        if (page < 0 || line->page < 0 || line->page == page)
            call(*line);
    }
}

void PageForm::load()
{
    loadRows(AllPages);
}

void PageForm::loadPage(int page)
{
    loadRows(page);
}

void PageForm::loadRows(int page)
{
    // loadLine is static, so its address is a plain function that forEach() can call with each
    // Line.
    forEach(page, &PageForm::loadLine);
}

void PageForm::loadLine(const Line &line)
{
    if (!line.load)
        return;
    const QVariant value = line.load();
    // An invalid value, as from a missing record, leaves the control showing what it already
    // showed.
    if (!value.isValid())
        return;
    switch (line.kind) {
    case Kind::Entry:
    case Kind::Display:
        static_cast<QLineEdit *>(line.control)->setText(shownText(line, value));
        break;
    case Kind::Choice: {
        auto *box = static_cast<QComboBox *>(line.control);
        if (line.byData)
            ChoiceBox::selectData(box, value.toInt(), line.keepUnoffered);
        else
            ChoiceBox::selectValue(box, value.toInt(), line.first, line.keepUnoffered);
        break;
    }
    case Kind::Spin:
        static_cast<QSpinBox *>(line.control)->setValue(value.toInt());
        break;
    case Kind::Decimal:
        static_cast<QDoubleSpinBox *>(line.control)->setValue(value.toDouble());
        break;
    case Kind::Check:
        static_cast<QCheckBox *>(line.control)->setChecked(value.toBool());
        break;
    }
}

bool PageForm::store()
{
    return storeRows(AllPages);
}

bool PageForm::storePage(int page)
{
    return storeRows(page);
}

bool PageForm::check()
{
    return checkRows(AllPages);
}

bool PageForm::checkRows(int page)
{
    // What is still being typed is finished first; a refusal has said why.
    if (!NumberEntry::finishTyping(m_page))
        return false;
    QString reason;
    // A closed row is not checked: the operator cannot change it.
    forEach(page, [&reason](const Line &line) {
        const bool stored = line.store || line.storedByPage;
        // Once reason is set, every later row is skipped, so the box names a single field.
        if (!reason.isEmpty() || !stored || (line.storeIf && !line.storeIf()) || (line.open && !line.open()))
            return;
        reason = refusal(line);
    });
    if (reason.isEmpty())
        return true;
    // Ok is the only button and the default.
    MessageBox::warning(m_page, translated("参数设置"), reason, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

bool PageForm::storeRows(int page)
{
    // Every row is checked before any is written, so a refusal leaves all records untouched.
    if (!checkRows(page))
        return false;
    forEach(page, [](const Line &line) {
        if (!line.store || line.storedByPage || (line.storeIf && !line.storeIf()))
            return;
        // A closed row with a number its setting cannot hold keeps the
        // record's value.
        if (!refusal(line).isEmpty())
            return;
        switch (line.kind) {
        case Kind::Entry:
        case Kind::Display:
            line.store(static_cast<QLineEdit *>(line.control)->text());
            break;
        case Kind::Choice: {
            const auto *box = static_cast<QComboBox *>(line.control);
            const std::optional<int> value
                = line.byData ? ChoiceBox::data(box) : ChoiceBox::value(box, line.first);
            // When ChoiceBox gives no value, the record keeps its own.
            if (value)
                line.store(*value);
            break;
        }
        case Kind::Spin:
            line.store(static_cast<QSpinBox *>(line.control)->value());
            break;
        case Kind::Decimal:
            line.store(static_cast<QDoubleSpinBox *>(line.control)->value());
            break;
        case Kind::Check:
            line.store(static_cast<QCheckBox *>(line.control)->isChecked());
            break;
        }
    });
    return true;
}

void PageForm::applyOpen()
{
    for (const Line *line : qAsConst(m_lines)) {
        // Rows without a condition are never touched and keep whatever state they have.
        if (line->open)
            setOpen(*line, line->open());
    }
}

void PageForm::setOpen(const Line &line, bool open)
{
    if (line.label)
        PageInputs::setOpen(line.label, open);
    if (line.kind == Kind::Entry)
        PageInputs::setOpen(static_cast<VirLineEdit *>(line.control), open);
    else
        PageInputs::setOpen(line.control, open);
}

void PageForm::setShown(const Line &line, bool shown)
{
    if (line.label)
        line.label->setVisible(shown);
    line.control->setVisible(shown);
}

void PageForm::applyShown()
{
    // Hidden first, so that no grid cell holds two shown widgets meanwhile.
    for (bool showing : {false, true}) {
        for (const Line *line : qAsConst(m_lines)) {
            // A row with no showing rule of its own is skipped, which leaves its visibility as it
            // is.
            if (!line->hidden && !line->shownIf && line->page < 0)
                continue;
            // Example: with m_shownPage 1, a row on page 2 is hidden in the first pass, and a row
            // on page 1 whose shownWhen() holds is shown in the second.
            const bool shown = !line->hidden && (line->page < 0 || line->page == m_shownPage)
                && (!line->shownIf || line->shownIf());
            if (shown == showing)
                setShown(*line, shown);
        }
        // Page widgets follow only the page rule: shown on their own sub-page and hidden on every
        // other.
        for (const auto &widget : qAsConst(m_pageWidgets)) {
            if ((widget.first == m_shownPage) == showing)
                widget.second->setVisible(showing);
        }
    }
}

void PageForm::showPage(int page)
{
    // With m_shownPage at -1, its starting value, every row of sub-page 0 or above is hidden.
    m_shownPage = page;
    applyShown();
}
