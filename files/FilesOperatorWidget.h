#ifndef FILESOPERATORWIDGET_H
#define FILESOPERATORWIDGET_H

#include <QString>
#include <QWidget>

// The file table page over the file management page: lists one kind of
// file and acts on the ticked ones. A stand-in until the page is built: its
// class name on the page's size.
class FilesOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FilesOperatorWidget(QWidget *parent = nullptr);

public slots:
    // The printer's font or data-file list changed; nothing to refill yet.
    void updateFontsTable();

signals:
    // The page code or title the top bar shows.
    void widgetMenuID(QString id);
    // The one message file chosen for opening.
    void selectFileName(QString name);
    // Asks whether the printer link is up; the connected slot's result.
    bool isConnectHost();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(FilesOperatorWidget)
};

#endif // FILESOPERATORWIDGET_H
