#ifndef RIRWIDGET_H
#define RIRWIDGET_H

#include "message/ComParentModule.h"
#include "model/CommUI.h"
#include "model/ComEventLToU.h"
#include "widgets/Interface_enum.h"
#include "files/FileTransferProtocol.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class ComBarCodePart;
class DevParamNavigator;
class DevParamWidget;
class EditWidget;
class ElementInserter;
class FileManageWidget;
class HomeListWidget;
class HubLink;
class HomeMesgWidget;
class IconPushButton;
class LockScreenWidget;
class MsgLabel;
class PageSwitcher;
class ParentEditModule;
class PrintParamWidget;
class PrinterCommands;
class QLabel;
class QTimer;
class ServeMenuWidget;
class SheetWindowWidget;
class SysUpdateWidget;
class WindowTopBar;

// The program's one window, a fixed 800 x 480: the top bar (menu button,
// page code, printer clock, link picture, status line, print state, start
// button) over every page of the program, each built once and shown by its
// page code. It owns the printer link and starts locked: the lock cover lies
// over the top bar and the editing sheet until the home page unlocks.
//
// Its base title is kept in whatsThis(): "icon/title.txt" (first line) or
// "RIRWidget(6329)"; the window title adds the printer model.
class RIRWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RIRWidget(QWidget *parent = nullptr);
    // link: the printer link's addresses, ports and intervals;
    // fileTransferPort: the printer's port for fetching files.
    explicit RIRWidget(const CommUI::Config &link, quint16 fileTransferPort = kFileTransferPort,
                       QWidget *parent = nullptr);
    ~RIRWidget() override;

    // The process-wide interface-language flag that changeLanguage() sets.
    static bool isInterfaceChinese();

    // The sheet zoom that stands for 100 %: the print height of all heads in
    // use drawn 150 pixels high (setSheetValidHeight()).
    float sheetScale() const { return m_sheetScale; }

    // Appends object and, depth first, every widget below it.
    static void collectWidgets(QObject *object, QList<QWidget *> &list);

signals:
    // Declared for the pages' use; the window emits neither.
    void showSMS(QString str);
    void sendUpdateLanguage(QString language);

public slots:
    // Page switching.
    void intterface_Handle(Interface_enum num);
    void pPW_numCtrl_Button_Clicked();
    // Saves a modified message under its name without asking, then home.
    void FiledReturnHome();
    // The pages on show reload themselves, in their order.
    void param_changed();

    // Clock, title, lock, home menu, update status.
    void timerOutHandle();
    // Base title plus the printer model. Hides QWidget::setWindowTitle(const
    // QString &), which this class calls qualified.
    void setWindowTitle();
    void changeLanguage(QString language);
    void lockMainWidget(bool flag);
    void mainMenu_Button_Clicked();
    void mainMenu_Button_FousOut();
    void sysUpdateStartHandle();
    void sysUpdateStatusHandle(int status);
    void updateFiled();
    void sysPowerOffHandle();
    void getBatterLevel();

    // The home menu's entries.
    void homeList_msgEdit_Clicked();
    void homeList_fileManage_Clicked();
    void homeList_printParam_Clicked();
    void homeList_devParam_Clicked();
    void homeList_serveMenu_Clicked();
    void homeList_returnHome_Clicked();
    void homeList_pack_Clicked();

    // The message editor's toolbar, zoom field and copy buttons.
    // The zoom field: its number, held to 5..200 and written back, as a
    // percentage of the sheet's base scale.
    void edit_scale_LineEdit_VirEnter();
    // Checks the link and, in the continuous and count modes, that the
    // print interval holds the message; then saves the message and asks
    // for it to go to the printer with the next request.
    void edit_sendPrint_Clicked();
    // The save page with the open message's name (not while a group print runs).
    void edit_save_Clicked();
    // The save page with "new<n>.msg" for a new message, n the message files there are.
    void edit_new_Clicked();
    // The other toolbar group.
    void edit_leftShift_Clicked();
    void edit_rightShift_Clicked();
    // A new element of the kind behind the message, selected, with its
    // panel's page. Kind 8, the human-readable text of part p of the barcode
    // barcodeEditModule, only while the barcode panel holds a barcode;
    // isQRCode makes a barcode a QR Code. A kind outside 0..8 makes a text
    // element and shows no page.
    void insertModule(ComParentModule::ModuleType type, bool isQRCode = false,
                      ParentEditModule *barcodeEditModule = nullptr, ComBarCodePart *p = nullptr);
    void edit_insertTxet_Clicked();
    void edit_insertNum_Clicked();
    void edit_insertTime_Clicked();
    void edit_insertPicture_Clicked();
    void edit_insertRandom_Clicked();
    void edit_insertBarCode_Clicked();
    void edit_insertBarCode_2_Clicked();
    void edit_insertField_Clicked();
    void edit_insertVar_Clicked();
    void edit_insertBarCode_2_showText_Clicked(ParentEditModule *barcodeEditModule, ComBarCodePart *part);
    // A copy of the element half its size lower right, kept inside the
    // sheet, selected; the page stays.
    void copyModule(ParentEditModule *editModule);
    // Copy of the element the panel holds; nothing while it holds none.
    void edit_setText_copy_Clicked();
    void edit_setTime_copy_Clicked();
    void edit_setNum_copy_Clicked();
    void edit_setRandom_copy_Clicked();
    void edit_setBarCode_copy_Clicked();
    void edit_setPicture_copy_Clicked();
    // Nothing connects these; they do nothing.
    void edit_insertGS1_Clicked();
    void creatGS1codeModule();
    void newFieldModule();
    void edit_insertClass_Clicked();
    void edit_setClass_copy_Clicked();
    void edit_serialData_Clicked();
    void edit_setSerial_copy_Clicked();

    // The device-parameter hub's buttons: each opens its page; the arrows
    // toggle between the hub's two button pages.
    void dPW_leftShift_Button_Clicked();
    void dPW_rightShift_Button_Clicked();
    void dPW_dateFormat_Button_Clicked();
    void dPW_timeFormat_Button_Clicked();
    void dPW_monthCode_Button_Clicked();
    void dPW_weekCode_Button_Clciked();
    void dPW_hourCode_Button_Clicked();
    void dPW_minuteCode_Button_Clicked();
    void dPW_prodCount_Button_Clicked();
    void dPW_conMsg_Button_Clicked();
    void dPW_comSet_Button_Clicked();
    void dPW_commonText_Button_Clicked();
    void dPW_customBase_Button_Clicked();
    // The communication page's address and serial-port buttons and its long press.
    void dPW_ipSet_Button_Clicked();
    void dPW_spSet_Button_Clicked();
    void dPW_wpSet_Button_Clicked();
    // The device pages' buttons. Leaving a page goes back to the hub's
    // button page it was opened from; a status text says what was stored.
    void dPDFW_return_Button_Clciked();
    void dPDFW_enter_Button_Clciked();
    void dPTFW_return_Button_Clicked();
    void dPTFW_enter_Button_Clicked();
    // The code pages: "确定" stores the codes and redraws the open message's
    // date/time elements, refused while a group print runs; "保存为\n缺省值"
    // keeps the fields as the table's default set (the month page refuses
    // while a group print runs); "使用\n缺省值" stores the default set as
    // "确定" stores the fields, with the same refusal.
    void dPMCW_return_Button_Clicked();
    void dPMCW_saveCur_Button_Clicked();
    void dPMCW_saveToDef_Button_Clicked();
    void dPMCW_useDef_Button_Clicked();
    void dPWCW_return_Button_Clicked();
    void dPWCW_saveCur_Button_Clicked();
    void dPWCW_saveToDef_Button_Clicked();
    void dPWCW_useDef_Button_Clicked();
    void dPHCW_return_Button_Clicked();
    void dPHCW_saveCur_Button_Clicked();
    void dPHCW_saveToDef_Button_Clicked();
    void dPHCW_useDef_Button_Clicked();
    void dPMinCW_return_Button_Clicked();
    void dPMinCW_saveCur_Button_Clicked();
    void dPMinCW_saveToDef_Button_Clicked();
    void dPMinCW_useDef_Button_Clicked();
    void dPCMW_return_Button_Clicked();
    void dPCMW_enter_Button_Clicked();
    void dPCoW_return_Button_Clicked();
    // The page's list becomes the editor's common texts.
    void dPCoW_enter_Button_Clicked();
    void dPCSW_return_Button_Clicked();
    // Back to the hub only when the page stored its settings.
    void dPCSW_enter_Button_Clicked();
    // The address, serial-port and server-mode pages go back to the
    // communication page; the pages store on "确定" themselves.
    void dPIPW_return_Button_Clicked();
    void dPIPW_enter_Button_Clicked();
    void dPSPW_return_Button_Clicked();
    void dPSPW_enter_Button_Clicked();
    // Back to the hub; nothing connects it (the product counter page asks
    // for its page itself).
    void dPPCW_return_Button_Clicked();

    // The printer link. Each reply goes to the record hub, each request due
    // is the hub's changed fields; a lost reply is logged and offered for
    // reconnection; the link picture follows the socket. Without a link, and
    // until its first reply, the top bar and the status line show the
    // printer's state unknown (WindowTopBar::showStateUnknown()).
    void comm_sendJsonObj();
    void comm_receivedJsonObj(const QJsonObject &obj);
    void comm_replyTimeout_init(const QString &ip);
    void comm_replyTimeout_general(const QString &ip);
    void comm_stateChanged(QAbstractSocket::SocketState state);
    // The connected picture, or a blank one; nothing connects it.
    void slotTCPStateChanged(bool connected);
    // The connection dialog "连接喷码机", modal; returns when it closes.
    void dialog_connectDev();

    // Print control and printer state.
    // Without a link a box; else asks the printer to start or stop, and the
    // button waits for the next reply.
    void startPrint_Button_Clicked();
    // Stop while printing, else start (in a group mode with at least two
    // files, after the editor loaded the group's current file); false when
    // nothing was requested.
    bool startPrintHandle();
    void dev_stateChanged();
    void printThread_Started();
    void printThread_Finished();
    // The print mode's name while the top bar shows printing; nothing otherwise.
    void printModeChangeHandle(int mode);
    // Stops printing for a reason (0..3) and says why; nothing connects it.
    void printThreadStopHandle(int value);
    void dev_printEvent(ComEventLToU::PrintEvent event);
    // The printer refused to start: the status line says so and why, once
    // the reply that says it is applied.
    void dev_setupEvent(ComEventLToU::SetupEvent event);
    // Follows the print height and the heads in use: a new sheetScale(),
    // the zoom field back at "100" and the sheet and editor at that zoom.
    void setSheetValidHeight();
    // The sheet and the editor's elements drawn at zoom (pixels per dot).
    void applyZoom(float zoom);

    // Commands for a caller other than the screen: each answers with a
    // status instead of a box. Reachable by name only; nothing connects them.
    uchar startPrintHandle_command();
    uchar stopPrintHandle_command();
    // 0: 1 when the printer reports an error; 1: 0xFF while locked; else 0.
    uchar printerStatus_command(uchar type);
    uchar openMsg_command(QString fileName, bool b);
    uchar setMode_command();
    // "00" sent, "14" the message does not fit the print interval, "13" a
    // group mode is printing; msgColumn: the message length plus the
    // minimum print delay, in dots.
    QByteArray sendPrint_command(ushort &msgColumn);
    // "00" locked, "ff" locked already.
    QByteArray lockPrinter_command();
    // "00" unlocked, "FE" not locked, "0F" the login failed.
    QByteArray unlockPrinter_command(QString account, QString password);

protected:
    // A release on the link picture opens the connection dialog.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class PageHooks;

    void initTopBar();
    void buildPages();
    void connectSignals();
    void readBaseTitle();
    // A reply changed the open message: the editor, when on show, shows it anew.
    void openMessageReplaced();
    // A reply changed the printer model.
    void modelChanged();
    // Logs the lost reply and asks whether to connect to ip again.
    void askReconnect(const QString &ip, const QString &logText, const QString &question);
    // A warning box opened from the event loop once the current slot has
    // returned: a box opened amid a reply would hold back the rest of the
    // reply and the next request until it closes.
    void queueWarning(const QString &title, const QString &text);

    CommUI comm;
    QTimer *timer = nullptr; // the 1000 ms clock
    IconPushButton *mainMenu_Button = nullptr;
    IconPushButton *startPrint_Button = nullptr;
    QLabel *interface_Label = nullptr;
    QLabel *time_Label = nullptr;
    int dateOrder = 0; // 1: the clock shows the day first; nothing sets it
    QLabel *connect_Label = nullptr;
    MsgLabel *msgLabel = nullptr;
    QLabel *printState_Label = nullptr;
    QLabel *printIcon_Label = nullptr;
    EditWidget *editWidget = nullptr;
    FileManageWidget *fileManageWidget = nullptr;
    PrintParamWidget *printParamWidget = nullptr;
    DevParamWidget *devParamWidget = nullptr;
    ServeMenuWidget *serveMenuWidget = nullptr;
    SheetWindowWidget *sheetWindowWidget = nullptr;
    HomeMesgWidget *homeMesgWidget = nullptr;
    HomeListWidget *homeListWidget = nullptr;
    QList<QWidget *> pageWidgets;  // every widget page switching shows or hides
    QList<QWidget *> shownWidgets; // the widgets of the page shown last
    LockScreenWidget *lockScreenWidget = nullptr;
    SysUpdateWidget *sysUpdateWidget = nullptr; // while an update runs
    int pageCode = 1;
    float m_sheetScale = 1.0f; // the sheet zoom that stands for 100 %
    quint16 m_fileTransferPort = kFileTransferPort;
    HubLink *m_hubLink = nullptr; // the hub's side of each link event
    // A reply came on the link that is up: the device state is the
    // printer's of now. False before the first link and after a drop.
    bool m_printerStateKnown = false;

    WindowTopBar *m_topBar = nullptr; // the cells above are its
    std::unique_ptr<PageHooks> m_pageHooks;
    std::unique_ptr<PageSwitcher> m_pageSwitcher;
    // The pieces that work on the pages; they go before the pages do.
    std::unique_ptr<ElementInserter> m_elements;
    std::unique_ptr<DevParamNavigator> m_devPages;
    std::unique_ptr<PrinterCommands> m_commands;

    static bool s_interfaceChinese;

    Q_DISABLE_COPY(RIRWidget)
};

#endif // RIRWIDGET_H
