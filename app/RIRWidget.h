#ifndef RIRWIDGET_H
#define RIRWIDGET_H

#include "model/CommUI.h"
#include "app/Interface_enum.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class DevParamWidget;
class EditWidget;
class FileManageWidget;
class HomeListWidget;
class HomeMesgWidget;
class IconPushButton;
class LockScreenWidget;
class MsgLabel;
class PageSwitcher;
class PrintParamWidget;
class QLabel;
class QTimer;
class ServeMenuWidget;
class SheetWindowWidget;
class SysUpdateWidget;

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
    // link: the printer link's addresses, ports and intervals.
    explicit RIRWidget(const CommUI::Config &link, QWidget *parent = nullptr);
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

    // Print control and printer state.
    // Follows the print height and the heads in use: a new sheetScale(),
    // the zoom field back at "100" and the sheet and editor at that zoom.
    void setSheetValidHeight();
    // The sheet and the editor's elements drawn at zoom (pixels per dot).
    void applyZoom(float zoom);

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

    std::unique_ptr<PageHooks> m_pageHooks;
    std::unique_ptr<PageSwitcher> m_pageSwitcher;

    static bool s_interfaceChinese;

    Q_DISABLE_COPY(RIRWidget)
};

#endif // RIRWIDGET_H
