/*
 * Builds the event history page: a read-only grey table over the whole panel and two buttons that
 * both go back to the service hub. updateTable rebuilds the table from eventLogPath() through
 * eventHistoryHtml. eventHistoryHtml puts a closed header row above the rows from
 * eventLogTableRowsAt. That function reads at most eventLogMaxLines lines and splits each one at
 * '_' into a time stamp and an event.
 */
#include "service/ServeMenuHEWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "model/EventLog.h"
#include "service/HtmlTable.h"
#include "service/ServicePage.h"

#include <QCoreApplication>
#include <QTextEdit>

namespace {

} // namespace

ServeMenuHEWidget::ServeMenuHEWidget(QWidget *parent)
    : MWidget(parent)
{
    // The frame's panel lies under the table, which covers it whole.
    PageFrame::buildPage(this);

    event_TextEdit = new QTextEdit(this);
    event_TextEdit->setObjectName(QStringLiteral("event_TextEdit"));
    event_TextEdit->setGeometry(10, 0, 780, 360);
    PageFrame::fillBackground(event_TextEdit, QColor(240, 240, 240));
    event_TextEdit->setStyleSheet(QStringLiteral("QScrollBar:vertical {width: 30px;}"));
    event_TextEdit->setReadOnly(true);
    event_TextEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    event_TextEdit->show();

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, ServicePage::kButtonGap);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuHEWidget::return_Button_Clicked);
    // "确定" is wired to the same slot as "返回", so both simply leave the page.
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuHEWidget::return_Button_Clicked);
}

void ServeMenuHEWidget::updateTable()
{
    event_TextEdit->setHtml(eventHistoryHtml(eventLogPath(), layoutDirection()));
}

void ServeMenuHEWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

QString eventLogTableRowsAt(const QString &logPath, Qt::LayoutDirection direction)
{
    // Read as the log is read back when a line is added: a FIFO or a device
    // put in its place holds no page, and the lines past the log's own
    // count would go with the next event anyway.
    QStringList lines;
    // Lines past eventLogMaxLines are never read. If the read fails, lines stays empty and the
    // result is no rows.
    readEventLogLines(logPath, eventLogMaxLines, &lines);

    QString rows;
    int number = 1;
    for (const QString &line : qAsConst(lines)) {
        if (line.isEmpty())
            continue;
        // Example: "t1_start_x" splits into {"t1", "start", "x"}, so the row shows "start" as the
        // event and "t1" as the time, and "x" is dropped. "_x" gives {"", "x"}, an event "x" with
        // an empty time. "abc" has one part and is skipped without using a number.
        const QStringList parts = line.split(QLatin1Char('_'), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            continue;
        rows += HtmlTable::row({QString::number(number), parts.at(1), parts.at(0)}, direction);
        ++number;
    }
    return rows;
}

QString eventLogTableRows(QWidget *page)
{
    return eventLogTableRowsAt(eventLogPath(), page->layoutDirection());
}

QString eventHistoryHtml(const QString &logPath, Qt::LayoutDirection direction)
{
    const QStringList header {QCoreApplication::translate("ServeMenuHEWidget", "序号"),
                              QCoreApplication::translate("ServeMenuHEWidget", "事件"),
                              QCoreApplication::translate("ServeMenuHEWidget", "时间")};
    // Unlike userTableHtml, the header row is closed explicitly with endRow before the event rows
    // follow.
    return HtmlTable::begin(direction) + HtmlTable::headerCells(header, direction) + HtmlTable::endRow()
        + eventLogTableRowsAt(logPath, direction) + HtmlTable::end();
}
