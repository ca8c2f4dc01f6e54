#ifndef SELECTFILESWIDGET_H
#define SELECTFILESWIDGET_H

#include <QStringList>
#include <QWidget>

class IconPushButton;
class QTableWidget;

// Picks the message files of a print group: lists every ".msg" file of the
// message folder with its modification time and size and a tick box, the
// files already in the group ticked. Confirming hands the ticked names over
// in the listing's order (at least two); returning hands nothing over. It
// reads the folder's listing only, and lies over the whole print mode page
// while shown.
class SelectFilesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SelectFilesWidget(QWidget *parent);

    // Rebuilds the list from the message folder, in the order the folder
    // lists it, ticking the names in chosen (case-sensitive). A missing
    // folder leaves the list empty.
    void loadFileList(const QStringList &chosen);

    // What the file tables of the print mode page share: no row header,
    // a click selects one whole row, no editing in place, a 30-pixel
    // scroll bar.
    static void setUpListTable(QTableWidget *table);

    // "1.50 KB", or "1.00 MB" from 1048576 bytes on.
    static QString sizeText(qint64 bytes);

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

signals:
    void selectListSignals(QStringList strList);

public slots:
    void fileTableWidget_cellClicked(int row, int column);
    void return_Button_Clicked();
    void enter_Button_Clicked();

private:
    enum Column { NameColumn, TimeColumn, SizeColumn, TickColumn, ColumnCount };

    QTableWidget *fileTableWidget = nullptr;

    Q_DISABLE_COPY(SelectFilesWidget)
};

#endif // SELECTFILESWIDGET_H
