#include "devparam/DateTimeCodePage.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "app/VirLineEdit.h"
#include "devparam/DateTimeCodeDefaults.h"
#include "model/DevParam.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

const int kCodeLength = 3; // characters of one code
const int kFieldHeight = 30;

} // namespace

DateTimeCodePage::DateTimeCodePage(const CodeTable &table, QWidget *parent)
    : MWidget(parent)
    , m_table(table)
{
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
    for (int i = 0; i < table.count; ++i) {
        const bool down = table.order == GridOrder::DownEachGroup;
        const int group = down ? i / table.span : i % table.span;
        const int row = (down ? i % table.span : i / table.span) + 1;

        const QString caption = table.names ? translated(table.names[i])
                                            : QString::number(table.first + i) + translated(table.unit);
        auto *label = new QLabel(caption, gridParent);
        label->setObjectName(QStringLiteral("codeLabel%1").arg(i));
        auto *field = new VirLineEdit(gridParent, 1);
        field->setObjectName(QStringLiteral("codeField%1").arg(i));
        field->setMaxLength(kCodeLength);
        field->setFixedHeight(kFieldHeight);
        if (table.fieldMaxWidth > 0)
            field->setMaximumWidth(table.fieldMaxWidth);
        grid->addWidget(label, row, 3 * group + 1);
        grid->addWidget(field, row, 3 * group + 2);
        codeLabels << label;
        codeFields << field;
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

QString DateTimeCodePage::translated(const char *text) const
{
    return QCoreApplication::translate(m_table.context, text);
}

void DateTimeCodePage::setParam()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    const ComDateTimeCode *codes = hub->dateTimeCode();
    for (int i = 0; i < codeFields.size(); ++i)
        codeFields.at(i)->setText((codes->*m_table.code)(i));
}

void DateTimeCodePage::setParamToMachine()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    ComDateTimeCode *codes = hub->dateTimeCode();
    for (int i = 0; i < codeFields.size(); ++i)
        (codes->*m_table.setCode)(i, codeFields.at(i)->text());
}

bool DateTimeCodePage::saveDefaultCodes()
{
    QStringList texts;
    for (const VirLineEdit *field : qAsConst(codeFields))
        texts << field->text();
    m_errorString.clear();
    return DateTimeCodeDefaults::save(QLatin1String(m_table.member), texts, &m_errorString);
}

void DateTimeCodePage::useDefaultCodes()
{
    QStringList codes = DateTimeCodeDefaults::load(QLatin1String(m_table.member), m_table.count);
    if (codes.isEmpty())
        codes = ComDateTimeCode::builtInCodes(m_table.field);
    for (int i = 0; i < codeFields.size() && i < codes.size(); ++i)
        codeFields.at(i)->setText(codes.at(i));
}
