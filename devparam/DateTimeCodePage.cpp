#include "devparam/DateTimeCodePage.h"

#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DateTimeCodeDefaults.h"
#include "model/DevParam.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMargins>
#include <QScrollArea>

#include <utility>
#include <vector>

namespace {

// How the grid places code i: in group g, row r (from 1), caption in column
// 3g + 1 and field in column 3g + 2.
enum class GridOrder {
    DownEachGroup, // g = i / span, r = i % span + 1: groups of span codes side by side
    AlongEachRow,  // g = i % span, r = i / span + 1: rows of span codes
};

} // namespace

struct DateTimeCodePage::CodeTable
{
    const char *context; // the page's class: its texts are translated there
    ComDateTimeCode::Field field;
    const char *member; // the table's JSON member in "DateTimeCode"
    int count;
    const QString &(ComDateTimeCode::*code)(int) const;
    void (ComDateTimeCode::*setCode)(int, const QString &);
    // Caption i: names[i] when set, else the number first + i followed by
    // unit; the words translated in the page's context.
    const char *const *names;
    int first;
    const char *unit;
    int fieldMaxWidth; // 0: none

    GridOrder order;
    int span;
    // The grid lies on a 750 x 720 panel in a scroll area of 780 x 360
    // instead of on the page over the fixed panel.
    bool scrolled;
    QMargins margins; // of a grid on the page
    std::vector<std::pair<int, int>> columnStretch; // (column, factor)
    std::vector<std::pair<int, int>> rowStretch;    // (row, factor)
};

namespace {

const int kCodeLength = 3; // characters of one code
const int kFieldHeight = 30;

const char *const kWeekdays[ComDateTimeCode::WeekCount] = {
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期一"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期二"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期三"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期四"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期五"), QT_TRANSLATE_NOOP("DevParamWCWidget", "星期六"),
    QT_TRANSLATE_NOOP("DevParamWCWidget", "星期日"),
};

using Field = ComDateTimeCode::Field;

// The four pages' tables. Months in three groups of four; weekdays Monday
// to Thursday in the first column pair and Friday to Sunday in the second;
// hours in four groups of six; minutes in rows of four, scrolled.
const DateTimeCodePage::CodeTable kTables[] = {
    {"DevParamMCWidget", Field::Month, "month", ComDateTimeCode::MonthCount, &ComDateTimeCode::month,
     &ComDateTimeCode::setMonth, nullptr, 1, QT_TRANSLATE_NOOP("DevParamMCWidget", "月"), 60,
     GridOrder::DownEachGroup, 4, false, QMargins(40, 0, 40, 60), {{0, 10}, {3, 10}, {6, 10}, {9, 10}},
     {{0, 1}, {5, 1}}},
    {"DevParamWCWidget", Field::Week, "week", ComDateTimeCode::WeekCount, &ComDateTimeCode::week,
     &ComDateTimeCode::setWeek, kWeekdays, 0, nullptr, 0, GridOrder::DownEachGroup, 4, false,
     QMargins(40, 0, 40, 60), {{0, 20}, {3, 40}, {6, 40}}, {{0, 5}, {5, 20}}},
    {"DevParamHCWidget", Field::Hour, "hour", ComDateTimeCode::HourCount, &ComDateTimeCode::hour,
     &ComDateTimeCode::setHour, nullptr, 0, QT_TRANSLATE_NOOP("DevParamHCWidget", "时"), 60,
     GridOrder::DownEachGroup, 6, false, QMargins(40, 0, 40, 60), {{0, 10}, {3, 10}, {6, 10}, {9, 10}, {12, 10}},
     {{0, 1}, {7, 1}}},
    {"DevParamMinCWidget", Field::Minute, "minute", ComDateTimeCode::MinuteCount, &ComDateTimeCode::minute,
     &ComDateTimeCode::setMinute, nullptr, 0, QT_TRANSLATE_NOOP("DevParamMinCWidget", "分"), 60,
     GridOrder::AlongEachRow, 4, true, QMargins(), {{0, 10}, {3, 10}, {6, 10}, {9, 10}, {12, 10}}, {}},
};

const DateTimeCodePage::CodeTable &tableOf(Field field)
{
    for (const DateTimeCodePage::CodeTable &table : kTables) {
        if (table.field == field)
            return table;
    }
    Q_UNREACHABLE();
    return kTables[0];
}

} // namespace

DateTimeCodePage::DateTimeCodePage(ComDateTimeCode::Field field, QWidget *parent)
    : MWidget(parent)
    , m_table(tableOf(field))
{
    const CodeTable &table = m_table;
    QWidget *gridParent = this;
    if (table.scrolled) {
        // The codes do not fit on the page: they scroll under a wide bar.
        PageFrame::setUpPage(this);
        setStyleSheet(QStringLiteral("QScrollBar::vertical {width: 25px;}"));
        auto *content = new QLabel;
        content->setObjectName(QStringLiteral("content_Label"));
        content->setFixedSize(750, 720);
        content->move(0, 0);
        PageFrame::fillBackground(content, QColor(240, 240, 240));
        auto *scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("code_ScrollArea"));
        scroll->resize(780, 360);
        scroll->move(10, 0);
        scroll->setAutoFillBackground(true);
        scroll->setWidget(content);
        gridParent = content;
    } else {
        PageFrame::buildPage(this);
    }

    auto *grid = new QGridLayout(gridParent);
    grid->setSpacing(20);
    if (!table.scrolled)
        grid->setContentsMargins(table.margins);
    m_form.setGrid(grid);
    m_form.setControlSize(0, kFieldHeight);
    m_form.setEntryStyle(1, kCodeLength);
    for (int i = 0; i < table.count; ++i) {
        const bool down = table.order == GridOrder::DownEachGroup;
        const int group = down ? i / table.span : i % table.span;
        const int row = (down ? i % table.span : i / table.span) + 1;

        const QString caption = table.names ? translated(table.names[i])
                                            : QString::number(table.first + i) + translated(table.unit);
        VirLineEdit *field = m_form.addEntry(QString(), caption, row, 3 * group + 1)
            .labelName(QStringLiteral("codeLabel%1").arg(i))
            .controlName(QStringLiteral("codeField%1").arg(i))
            .bind(
                [this, i]() -> QVariant {
                    DevParam *hub = this->hub();
                    return hub ? QVariant((hub->dateTimeCode()->*m_table.code)(i)) : QVariant();
                },
                [this, i, setCode = table.setCode](const QVariant &code) {
                    if (DevParam *hub = this->hub())
                        (hub->dateTimeCode()->*setCode)(i, code.toString());
                })
            .control();
        if (table.fieldMaxWidth > 0)
            field->setMaximumWidth(table.fieldMaxWidth);
        m_fields.append(field);
    }
    for (const auto &stretch : table.columnStretch)
        grid->setColumnStretch(stretch.first, stretch.second);
    for (const auto &stretch : table.rowStretch)
        grid->setRowStretch(stretch.first, stretch.second);

    return_Button = PageFrame::addButton(this, translated("返回"), QStringLiteral("return_Button"));
    saveCur_Button = PageFrame::addButton(this, translated("确定"), QStringLiteral("saveCur_Button"));
    saveToDef_Button = PageFrame::addButton(this, translated("保存为\n缺省值"), QStringLiteral("saveToDef_Button"));
    useDef_Button = PageFrame::addButton(this, translated("使用\n缺省值"), QStringLiteral("useDef_Button"));
    PageFrame::placeButtonRow({return_Button, saveCur_Button, saveToDef_Button, useDef_Button});
}

int DateTimeCodePage::codeCount() const
{
    return m_table.count;
}

QString DateTimeCodePage::translated(const char *text) const
{
    return QCoreApplication::translate(m_table.context, text);
}

void DateTimeCodePage::setParam()
{
    m_form.load();
}

void DateTimeCodePage::setParamToMachine()
{
    m_form.store();
}

bool DateTimeCodePage::saveDefaultCodes()
{
    QStringList texts;
    for (const VirLineEdit *field : qAsConst(m_fields))
        texts << field->text();
    m_errorString.clear();
    return DateTimeCodeDefaults::save(QLatin1String(m_table.member), texts, &m_errorString);
}

void DateTimeCodePage::useDefaultCodes()
{
    QStringList codes = DateTimeCodeDefaults::load(QLatin1String(m_table.member), m_table.count);
    if (codes.isEmpty())
        codes = ComDateTimeCode::builtInCodes(m_table.field);
    for (int i = 0; i < m_fields.size() && i < codes.size(); ++i)
        m_fields.at(i)->setText(codes.at(i));
}
