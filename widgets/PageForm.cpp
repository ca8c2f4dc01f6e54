#include "widgets/PageForm.h"

#include "widgets/ChoiceBox.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/PageInputs.h"
#include "widgets/VirLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// The control's object name is the row's name and this.
QString controlSuffix(PageForm::Kind kind)
{
    switch (kind) {
    case PageForm::Kind::Entry:
    case PageForm::Kind::Display:
        return QStringLiteral("_LineEdit");
    case PageForm::Kind::Choice:
        return QStringLiteral("_ComboBox");
    case PageForm::Kind::Spin:
    case PageForm::Kind::Decimal:
        return QStringLiteral("_SpinBox");
    case PageForm::Kind::Check:
        break;
    }
    return QStringLiteral("_CheckBox");
}

QWidget *newControl(PageForm::Kind kind, QWidget *page, const QStringList &entries, int keyboardMode)
{
    switch (kind) {
    case PageForm::Kind::Entry:
        return new VirLineEdit(page, keyboardMode);
    case PageForm::Kind::Display: {
        auto *display = new QLineEdit(page);
        display->setReadOnly(true);
        return display;
    }
    case PageForm::Kind::Choice: {
        auto *box = new QComboBox(page);
        box->addItems(entries);
        return box;
    }
    // The spin boxes' flag stays off, as the pages leave it.
    case PageForm::Kind::Spin:
        return new MSpinBox(page);
    case PageForm::Kind::Decimal:
        return new MDoubleSpinBox(page);
    case PageForm::Kind::Check:
        break;
    }
    return nullptr;
}

} // namespace

PageForm::Field &PageForm::Field::bind(std::function<QVariant()> load, std::function<void(const QVariant &)> store)
{
    m_row->load = std::move(load);
    m_row->store = std::move(store);
    return *this;
}

PageForm::Field &PageForm::Field::openWhen(std::function<bool()> condition)
{
    m_row->open = std::move(condition);
    return *this;
}

PageForm::Field &PageForm::Field::storeWhen(std::function<bool()> condition)
{
    m_row->storeIf = std::move(condition);
    return *this;
}

PageForm::Field &PageForm::Field::confirmWith(std::function<QString(const QString &)> check)
{
    m_row->confirm = std::move(check);
    return *this;
}

PageForm::Field &PageForm::Field::format(std::function<QString(const QVariant &)> show)
{
    m_row->show = std::move(show);
    return *this;
}

PageForm::Field &PageForm::Field::byData()
{
    m_row->byData = true;
    return *this;
}

PageForm::Field &PageForm::Field::keepUnoffered()
{
    m_row->keepUnoffered = true;
    return *this;
}

PageForm::Field &PageForm::Field::firstValue(int first)
{
    m_row->first = first;
    return *this;
}

PageForm::Field &PageForm::Field::validator(QValidator *validator)
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_row->control))
        PageInputs::useNumberValidator(edit, validator);
    return *this;
}

PageForm::Field &PageForm::Field::spinRange(int minimum, int maximum, int step)
{
    if (auto *box = qobject_cast<QSpinBox *>(m_row->control)) {
        box->setRange(minimum, maximum);
        box->setSingleStep(step);
    }
    return *this;
}

PageForm::Field &PageForm::Field::controlName(const QString &name)
{
    m_row->control->setObjectName(name);
    return *this;
}

PageForm::Field &PageForm::Field::labelName(const QString &name)
{
    if (m_row->label)
        m_row->label->setObjectName(name);
    return *this;
}

PageForm::Field &PageForm::Field::span(int rows, int columns)
{
    QGridLayout *grid = m_row->grid;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(m_row->control), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(m_row->control);
    grid->addWidget(m_row->control, row, column, rows, columns);
    return *this;
}

PageForm::PageForm(QWidget *page)
    : m_page(page)
{
}

PageForm::~PageForm()
{
    // The widgets belong to the page and outlive the rows: an entry that
    // loses the focus as the page goes must not reach a row.
    for (Row *r : qAsConst(m_rows))
        QObject::disconnect(r->confirmLink);
    qDeleteAll(m_rows);
}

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
    m_width = width;
    m_height = height;
}

void PageForm::setEntryStyle(int keyboardMode, int maxLength)
{
    m_keyboardMode = keyboardMode;
    m_maxLength = maxLength;
}

PageForm::Field PageForm::add(Kind kind, const QString &name, const QString &caption, int row, int column,
                              const QStringList &entries)
{
    // Made in the widget that holds the grid: a control moved there later
    // is styled and polished twice, and keeps the font it was made with.
    QWidget *page = m_grid->parentWidget() ? m_grid->parentWidget() : m_page;
    auto *r = new Row;
    r->name = name;
    r->kind = kind;
    m_rows.append(r);
    m_byName.insert(name, r);

    if (kind == Kind::Check) {
        auto *check = new QCheckBox(caption, page);
        check->setObjectName(name + QStringLiteral("_CheckBox"));
        QPalette palette = check->palette();
        palette.setColor(QPalette::All, QPalette::WindowText, Qt::black);
        check->setPalette(palette);
        r->control = check;
        r->grid = m_grid;
        m_grid->addWidget(check, row, column);
        return Field(r);
    }

    r->label = new QLabel(caption, page);
    if (!name.isEmpty())
        r->label->setObjectName(name + QStringLiteral("_Label"));
    m_grid->addWidget(r->label, row, column);

    r->control = newControl(kind, page, entries, m_keyboardMode);
    if (auto *edit = qobject_cast<VirLineEdit *>(r->control)) {
        edit->setMaxLength(m_maxLength);
        r->confirmLink = QObject::connect(edit, &VirLineEdit::virEnter, edit, [r, edit] {
            if (r->confirm)
                edit->setText(r->confirm(edit->text()));
        });
    }
    r->control->setObjectName(name + controlSuffix(kind));
    if (m_width > 0)
        r->control->setFixedWidth(m_width);
    if (m_height > 0)
        r->control->setFixedHeight(m_height);
    r->grid = m_grid;
    m_grid->addWidget(r->control, row, column + 1);
    return Field(r);
}

PageForm::Field PageForm::field(const QString &name)
{
    return Field(m_byName.value(name));
}

const PageForm::Row *PageForm::row(const QString &name) const
{
    const Row *r = m_byName.value(name);
    Q_ASSERT_X(r, "PageForm", qPrintable(name));
    return r;
}

QComboBox *PageForm::choice(const QString &name) const
{
    return qobject_cast<QComboBox *>(row(name)->control);
}

VirLineEdit *PageForm::entry(const QString &name) const
{
    return qobject_cast<VirLineEdit *>(row(name)->control);
}

QLineEdit *PageForm::display(const QString &name) const
{
    return qobject_cast<QLineEdit *>(row(name)->control);
}

QSpinBox *PageForm::spin(const QString &name) const
{
    return qobject_cast<QSpinBox *>(row(name)->control);
}

QDoubleSpinBox *PageForm::decimal(const QString &name) const
{
    return qobject_cast<QDoubleSpinBox *>(row(name)->control);
}

QCheckBox *PageForm::check(const QString &name) const
{
    return qobject_cast<QCheckBox *>(row(name)->control);
}

QLabel *PageForm::label(const QString &name) const
{
    return row(name)->label;
}

QString PageForm::text(const QString &name) const
{
    return display(name)->text();
}

void PageForm::setText(const QString &name, const QString &text)
{
    display(name)->setText(text);
}

QList<QWidget *> PageForm::widgets(const QStringList &names) const
{
    QList<QWidget *> list;
    for (const QString &name : names) {
        const Row *r = row(name);
        if (r->label)
            list << r->label;
        list << r->control;
    }
    return list;
}

bool PageForm::picked(const Row &row, const QStringList &names) const
{
    return names.isEmpty() || names.contains(row.name);
}

void PageForm::load(const QStringList &names)
{
    for (const Row *r : qAsConst(m_rows)) {
        if (!r->load || !picked(*r, names))
            continue;
        const QVariant value = r->load();
        if (!value.isValid())
            continue;
        switch (r->kind) {
        case Kind::Entry:
        case Kind::Display:
            static_cast<QLineEdit *>(r->control)
                ->setText(r->show       ? r->show(value)
                              : r->real ? PageInputs::numberText(value.toDouble())
                                        : value.toString());
            break;
        case Kind::Choice: {
            auto *box = static_cast<QComboBox *>(r->control);
            if (r->byData)
                ChoiceBox::selectData(box, value.toInt(), r->keepUnoffered);
            else
                ChoiceBox::selectValue(box, value.toInt(), r->first, r->keepUnoffered);
            break;
        }
        case Kind::Spin:
            static_cast<QSpinBox *>(r->control)->setValue(value.toInt());
            break;
        case Kind::Decimal:
            static_cast<QDoubleSpinBox *>(r->control)->setValue(value.toDouble());
            break;
        case Kind::Check:
            static_cast<QCheckBox *>(r->control)->setChecked(value.toBool());
            break;
        }
    }
}

bool PageForm::storable(const Row &row) const
{
    return row.store && (!row.storeIf || row.storeIf());
}

void PageForm::store(const QStringList &names)
{
    for (const Row *r : qAsConst(m_rows)) {
        if (!storable(*r) || !picked(*r, names))
            continue;
        switch (r->kind) {
        case Kind::Entry:
        case Kind::Display:
            r->store(static_cast<QLineEdit *>(r->control)->text());
            break;
        case Kind::Choice: {
            const auto *box = static_cast<QComboBox *>(r->control);
            const std::optional<int> value = r->byData ? ChoiceBox::data(box) : ChoiceBox::value(box, r->first);
            if (value)
                r->store(*value);
            break;
        }
        case Kind::Spin:
            r->store(static_cast<QSpinBox *>(r->control)->value());
            break;
        case Kind::Decimal:
            r->store(static_cast<QDoubleSpinBox *>(r->control)->value());
            break;
        case Kind::Check:
            r->store(static_cast<QCheckBox *>(r->control)->isChecked());
            break;
        }
    }
}

void PageForm::applyOpen()
{
    for (const Row *r : qAsConst(m_rows)) {
        if (r->open)
            setOpen(r->name, r->open());
    }
}

void PageForm::setOpen(const QString &name, bool open)
{
    const Row *r = row(name);
    if (r->label)
        PageInputs::setOpen(r->label, open);
    if (auto *edit = qobject_cast<VirLineEdit *>(r->control))
        PageInputs::setOpen(edit, open);
    else
        PageInputs::setOpen(r->control, open);
}
