#ifndef FILESOPERATORWIDGET_H
#define FILESOPERATORWIDGET_H

#include "files/FetchTiming.h"
#include "files/FileTransferProtocol.h"
#include "model/FileEntry.h"

#include <QAbstractSocket>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class DevParam;
class IconPushButton;
class QLabel;
class QTableWidget;

// The file table page over the file management page: lists one kind of file
// and acts on the rows the user ticks. Kinds: 0 the message files on the PC,
// 1 to 4 the pictures, fonts, data files and reports the printer reports it
// holds. Depending on the kind it deletes the ticked files (on the PC at
// once, on the printer through the next request of the printer link, which
// is refused while the link is down), sends
// chosen files to the printer, fetches ticked files from it, or hands one
// ticked message to the editor.
//
// Transfers go to the printer link's peer address on the transfer port,
// through the modal send and fetch dialogs.
class FilesOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for files to send, with the arguments of
    // QFileDialog::getOpenFileNames(parent, caption, directory, filter);
    // FilePickerDialog::openFileNames by default.
    using FileChooser = std::function<QStringList(QWidget *parent, const QString &caption,
                                                  const QString &directory, const QString &filter)>;

    explicit FilesOperatorWidget(QWidget *parent = nullptr);

    // Shows kind 0 to 4 (other values change nothing): its title and
    // buttons, its page number through widgetMenuID ("210" to "214"), and
    // its rows, read afresh from the folder or the printer's file list.
    void updateTable(int kind);
    // The kind on show (2 from construction on).
    int kind() const { return m_kind; }
    // The column-0 texts of the ticked rows, in row order.
    QStringList tickedNames() const;

    // The port the send and fetch dialogs connect to.
    void setTransferPort(quint16 port);
    // How long the fetch dialog waits for the printer (its silence and
    // settle times).
    void setFetchTiming(const FetchTiming &timing);
    // Replaces how files to send are chosen; an empty chooser restores
    // FilePickerDialog::openFileNames.
    void setFileChooser(FileChooser chooser);
    // The hub whose file list the printer's kinds show and take deletes;
    // without one they show no rows.
    void setHub(DevParam *hub);

    QLabel *title_Label = nullptr;
    QTableWidget *tableWidget = nullptr;
    IconPushButton *return_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *import_Button = nullptr; // send
    IconPushButton *export_Button = nullptr; // fetch
    IconPushButton *select_Button = nullptr;

public slots:
    // The printer reported its font or data-file list: refills the table
    // when it shows that list (visible or not), dropping every tick.
    void updateFontsTable();
    void return_Button_Clicked();
    void delete_Button_Clicked();
    // Sends files the operator picks (fonts and data files only); refused
    // while the printer link is down, before the picker opens and again
    // after it, as the link may go meanwhile.
    void import_Button_Clicked();
    // Fetches the ticked data files or reports, without a bound but for the
    // largest file a fetch stores of each kind and the sizes the printer
    // lists (a file listed or announced larger is refused, the others still
    // fetched); the link going down ends it. Afterwards the data files it
    // stored are told (dataFilesFetched()) and the file list's automatic
    // fetch, stopped since its last dialog closed, goes on.
    void export_Button_Clicked();
    void select_Button_Clicked();
    // A click anywhere in a row toggles its tick.
    void tableViewClick(int row, int column);

signals:
    // The three-digit page number the top bar shows.
    void widgetMenuID(QString id);
    // The one ticked message file, as a bare file name.
    void selectFileName(QString name);
    // Whether the printer link is up: the connected slot's result (false
    // when nothing is connected).
    bool isConnectHost();
    // A fetch of the data-file kind stored these files in the data-file
    // folder, in the order fetched; emitted once its dialog is closed.
    void dataFilesFetched(const QStringList &names);
    // The printer link's state as it changes (CommUI::stateChanged), which
    // whoever holds the link relays here: a fetch that runs follows it.
    void printerLinkStateChanged(QAbstractSocket::SocketState state);

private:
    // True while the printer link is up (isConnectHost()); otherwise a
    // warning titled with the kind's title on show says "未连接设备", and
    // false.
    bool confirmConnected();
    void fillFromList(const QList<FileEntry> &list);
    void fillFromDirectory();
    void setRowCheckBox(int row);

    QPointer<DevParam> m_hub;
    int m_kind = 2;
    QString m_localDir; // the message folder, set when the message kind is shown
    quint16 m_transferPort = kFileTransferPort;
    FetchTiming m_fetchTiming;
    FileChooser m_chooseFiles;

    Q_DISABLE_COPY(FilesOperatorWidget)
};

#endif // FILESOPERATORWIDGET_H
