#ifndef SERVEMENUHEWIDGET_H
#define SERVEMENUHEWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/Interface_enum.h"

#include <QString>
#include <Qt>

class IconPushButton;
class QTextEdit;

// The event history page (512): the local event log as a table of number,
// event and time stamp, newest first. The main window calls updateTable()
// each time it opens the page, so the table shows the log as it was then;
// events written while the page is shown appear the next time it opens.
class ServeMenuHEWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuHEWidget(QWidget *parent = nullptr);

    // Reads the event log again and shows it.
    void updateTable();

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    // Both buttons leave for the service hub (501).
    void return_Button_Clicked();

private:
    QTextEdit *event_TextEdit = nullptr; // read-only, nothing selectable
    IconPushButton *return_Button = nullptr; // "返回"
    IconPushButton *enter_Button = nullptr;  // "确定"

    Q_DISABLE_COPY(ServeMenuHEWidget)
};

// The table rows of every event in the log at logPath, in file order. An
// event line is "time stamp_event"; its row holds the row number (counting
// shown rows from 1), the event text up to any further "_", and the time
// stamp, the other way round for a right-to-left layout. Empty lines and
// lines without "_" give no row and take no number. A log that cannot be
// read gives no rows. The log is read as UTF-8, as appendEventLog writes it.
QString eventLogTableRowsAt(const QString &logPath, Qt::LayoutDirection direction);

// The rows of eventLogPath() in the page's layout direction.
QString eventLogTableRows(QWidget *page);

// The whole document of the history table: the header "序号", "事件",
// "时间" (translated, in the page's context) and the rows of the log.
QString eventHistoryHtml(const QString &logPath, Qt::LayoutDirection direction);

#endif // SERVEMENUHEWIDGET_H
