#include "app/RIRWidget.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "widgets/MsgLabel.h"
#include "app/PageSwitcher.h"
#include "app/PrinterCommands.h"
#include "app/PrinterConnectDialog.h"
#include "app/SysUpdateWidget.h"
#include "app/UnwrittenNotice.h"
#include "app/WindowTopBar.h"
#include "files/DialogFileFetcher.h"
#include "widgets/VirLineEdit.h"
#include "barcode_editors/BarCodePanels.h"
#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamNavigator.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "devparam/DevParamWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/EntryConfirmation.h"
#include "editor/ElementInserter.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "editor/SheetWidget.h"
#include "editor/SheetWindowWidget.h"
#include "files/FileManageWidget.h"
#include "files/FilePickerDialog.h"
#include "files/FilesOperatorWidget.h"
#include "message/ComBarCodePart.h"
#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "message/FontRegistry.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/RegularFile.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/EventLog.h"
#include "model/HubLink.h"
#include "model/DevState.h"
#include "model/UnwrittenFiles.h"
#include "model/WorkPaths.h"
#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"
#include "printparam/PrintParamWidget.h"
#include "service/ServeLoginWidget.h"
#include "service/ServeMenuAdLoWidget.h"
#include "service/ServeMenuAdWidget.h"
#include "service/ServeMenuCUChildWidget.h"
#include "service/ServeMenuCUWidget.h"
#include "service/ServeMenuHEWidget.h"
#include "service/ServeMenuPSWidget.h"
#include "service/ServeMenuSSWidget.h"
#include "service/ServeMenuWidget.h"
#include "service/UserLoginWidget.h"
#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <type_traits>

namespace {

// The translatable base title, kept where the window keeps its base title.
const char *const kBaseTitle = QT_TRANSLATE_NOOP("RIRWidget", "RIRWidget(6329)");

QString modelSuffix(int model)
{
    switch (model) {
    case 0:
        return QStringLiteral("-RV1");
    case 1:
        return QStringLiteral("-RV2");
    case 2:
        return QStringLiteral("-KD35P");
    case 3:
        return QStringLiteral("-KD45P");
    default:
        return QStringLiteral("-unknow");
    }
}

QString codeText(int code)
{
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

} // namespace

bool RIRWidget::s_interfaceChinese = false;

// What the page table asks of the editor, the device hub and the event page.
class RIRWidget::PageHooks : public PageSwitcher::Hooks
{
public:
    PageHooks(EditWidget *editor, DevParamWidget *devHub, ServeMenuHEWidget *events)
        : m_editor(editor)
        , m_devHub(devHub)
        , m_events(events)
    {
    }

    bool askSaveChanges() override { return m_editor->askSaveChanges(); }
    void unselectModules() override { m_editor->unselectModules(); }
    int toolPage() override { return m_editor->toolPage(); }
    void setToolPage(int page) override { m_editor->setToolPage(page); }
    int devHubPage() override { return m_devHub->currentPage(); }
    void showDevHubPage(int page) override { m_devHub->showPage(page); }
    void fillCommonTexts() override { m_devHub->dPCoW->setList(m_editor->commonTexts()); }
    void updateEventTable() override { m_events->updateTable(); }

private:
    EditWidget *m_editor;
    DevParamWidget *m_devHub;
    ServeMenuHEWidget *m_events;
};

RIRWidget::RIRWidget(QWidget *parent)
    : RIRWidget(CommUI::Config(), kFileTransferPort, parent)
{
}

RIRWidget::RIRWidget(const CommUI::Config &link, quint16 fileTransferPort, QWidget *parent)
    : QWidget(parent)
    , comm(link)
    , m_fileTransferPort(fileTransferPort)
{
    // What a designer form would set; the window has no form of its own.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RIRWidget"));
    resize(800, 480);
    setStyleSheet(QString());
    setLayoutDirection(Qt::LeftToRight);
    QWidget::setWindowTitle(tr(kBaseTitle));
    setWhatsThis(tr(kBaseTitle));

    // The user's fonts before the hub opens the first message: an element
    // drawn in a font not yet known to Qt gets a stand-in, wrong in size and
    // ink.
    FontRegistry::loadUserFonts();
    // The sheet window builds the record hub, which every page below uses.
    sheetWindowWidget = new SheetWindowWidget(this);
    sheetWindowWidget->move(0, 58);
    pageWidgets.append(sheetWindowWidget);
    // Fonts and data files the printer holds and this computer lacks are
    // fetched through the fetch dialog; the fonts it brought are known to
    // Qt as soon as it returns. The link slots drive the hub.
    DevParam::instance()->fileList()->setFileFetcher(
        [fetch = dialogFileFetcher(&comm, m_fileTransferPort)](const QString &printerIp, const QList<FileEntry> &files,
                                                        int reportMode, const FetchBound &bound) {
            const FetchOutcome outcome = fetch(printerIp, files, reportMode, bound);
            FontRegistry::loadUserFonts();
            return outcome;
        });
    m_hubLink = new HubLink(DevParam::instance(), &comm, this);

    initTopBar();
    setFixedSize(800, 480);
    buildPages();
    // Sends and fetches of the file table page go to the same file peer.
    fileManageWidget->filesOperatorWidget->setTransferPort(m_fileTransferPort);
    connectSignals();
    // The saves an earlier run kept for this start, once the editor and the
    // notice of the files not written listen: one whose file changed
    // meanwhile is told, and opens as the editor's message.
    DevParam::instance()->editMesg()->takeStoredSaves();
    readBaseTitle();

    setWindowTitle();
    setSheetValidHeight();
    // The first page asks nothing: no page is left yet. An edit restored
    // from the working copy that its file lacks is asked about when the
    // operator leaves the page for another.
    m_pageSwitcher->showWithoutAsking(Page_Home);
    pageCode = Page_Home;
    interface_Label->setText(codeText(pageCode));
    homeMesgWidget->setLocked(true);

    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(120, 120, 120));
    setPalette(pal);
    setAutoFillBackground(true);

    timer = new QTimer(this);
    QObject::connect(timer, &QTimer::timeout, this, &RIRWidget::timerOutHandle);
    timer->start(1000);
}

RIRWidget::~RIRWidget()
{
    // The pages and the hub go with the widget base, after this body: none
    // of them may reach the window's slots on the way, e.g. with a focus
    // change as the focused button goes.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // The link goes before the base: its last state change reaches nobody.
    QObject::disconnect(&comm, nullptr, this, nullptr);
    m_commands.reset();
    m_devPages.reset();
    m_elements.reset();
    m_pageSwitcher.reset();
    m_pageHooks.reset();
    pageWidgets.clear();
    shownWidgets.clear();
}

bool RIRWidget::isInterfaceChinese()
{
    return s_interfaceChinese;
}

void RIRWidget::collectWidgets(QObject *object, QList<QWidget *> &list)
{
    if (auto *widget = qobject_cast<QWidget *>(object))
        list.append(widget);
    for (QObject *child : object->children()) {
        if (child->isWidgetType())
            collectWidgets(child, list);
    }
}

void RIRWidget::initTopBar()
{
    m_topBar = new WindowTopBar(this);
    mainMenu_Button = m_topBar->menuButton();
    startPrint_Button = m_topBar->startButton();
    interface_Label = m_topBar->pageCodeLabel();
    time_Label = m_topBar->clockLabel();
    connect_Label = m_topBar->linkLabel();
    connect_Label->installEventFilter(this);
    msgLabel = m_topBar->statusLine();
    printState_Label = m_topBar->printStateLabel();
    printIcon_Label = m_topBar->printIconLabel();
}

void RIRWidget::buildPages()
{
    QVector<MWidget *> byRole(PageSwitcher::RoleCount, nullptr);
    using R = PageSwitcher::Role;
    byRole[R::Sheet] = sheetWindowWidget;
    // Every page gets its role and joins the walk's list in the walk's order.
    const auto add = [this, &byRole](R role, MWidget *page) {
        byRole[role] = page;
        pageWidgets.append(page);
    };
    // Pages under the sheet window and pages over the sheet area.
    const QPoint below(0, sheetWindowWidget->y() + sheetWindowWidget->height());
    const QPoint over(0, sheetWindowWidget->y());

    homeMesgWidget = new HomeMesgWidget(this);
    homeMesgWidget->setObjectName(QStringLiteral("homeMesgWidget"));
    homeMesgWidget->move(below);
    add(R::Home, homeMesgWidget);

    editWidget = addHiddenPage<EditWidget>(this, below);
    BarCodePanels::addTo(editWidget);
    // The picture panel picks a picture of the PC with the file pages' picker.
    editWidget->pictureWidget->setOpenFileDialog(&FilePickerDialog::openFileName);
    add(R::Editor, editWidget);
    add(R::Save, editWidget->saveWidget);
    add(R::Text, editWidget->textWidget);
    add(R::Time, editWidget->timeWidget);
    add(R::Num, editWidget->numWidget);
    add(R::Random, editWidget->randomWidget);
    add(R::BarCode, editWidget->barCodeWidget);
    add(R::BarCodeSt, editWidget->barCodeStWidget);
    SetBarCodeWidget *barCode = editWidget->barCodeWidget;
    add(R::BarCodeTe, barCode->textPartWidget);
    add(R::BarCodeTi, barCode->timePartWidget);
    add(R::BarCodeNu, barCode->numPartWidget);
    add(R::BarCodeFd, barCode->fieldPartWidget);
    add(R::BarCodeVa, barCode->dataPartWidget);
    add(R::Picture, editWidget->pictureWidget);
    add(R::Field, editWidget->fieldWidget);
    add(R::Database, editWidget->databaseWidget);

    fileManageWidget = addHiddenPage<FileManageWidget>(this, over);
    add(R::FileManage, fileManageWidget);

    printParamWidget = addHiddenPage<PrintParamWidget>(this, over);
    add(R::PrintHub, printParamWidget);
    add(R::PrintDW, printParamWidget->dWW);
    add(R::PrintSe, printParamWidget->seW);
    add(R::PrintDS, printParamWidget->dSW);
    add(R::PrintRP, printParamWidget->rPW);
    add(R::PrintNC, printParamWidget->nCW);
    add(R::PrintIS, printParamWidget->iSW);
    add(R::PrintSJ, printParamWidget->SJW);

    devParamWidget = addHiddenPage<DevParamWidget>(this, over);
    add(R::DevHub, devParamWidget);
    add(R::DevDF, devParamWidget->dPDFW);
    add(R::DevTF, devParamWidget->dPTFW);
    add(R::DevMC, devParamWidget->dPMCW);
    add(R::DevWC, devParamWidget->dPWCW);
    add(R::DevHC, devParamWidget->dPHCW);
    add(R::DevMinC, devParamWidget->dPMinCW);
    add(R::DevCB, devParamWidget->dPCBW);
    add(R::DevPC, devParamWidget->dPPCW);
    add(R::DevCM, devParamWidget->dPCMW);
    add(R::DevCS, devParamWidget->dPCSW);
    add(R::DevCo, devParamWidget->dPCoW);
    add(R::DevIP, devParamWidget->dPCSW->dPIPW);
    add(R::DevSP, devParamWidget->dPCSW->dPSPW);
    add(R::DevWP, devParamWidget->dPCSW->dPWPW);

    serveMenuWidget = addHiddenPage<ServeMenuWidget>(this, over);
    add(R::ServeHub, serveMenuWidget);
    add(R::ServeSS, serveMenuWidget->sMSSW);
    add(R::ServePS, serveMenuWidget->sMPSW);
    add(R::ServeCU, serveMenuWidget->sMCUW);
    add(R::ServeCUAdd, serveMenuWidget->sMCUW->addUser_Page);
    add(R::ServeCUDelete, serveMenuWidget->sMCUW->delete_Page);
    add(R::ServeCUDeleteAll, serveMenuWidget->sMCUW->deleteAll_Page);
    add(R::ServeHE, serveMenuWidget->sMHEW);
    add(R::ServeAd, serveMenuWidget->sMAdW);
    add(R::ServeAdLo, serveMenuWidget->sMAdW->sMAdLoW);

    // The home menu drops down under the menu button.
    homeListWidget = addHiddenPage<HomeListWidget>(
        this, QPoint(mainMenu_Button->x(), mainMenu_Button->y() + mainMenu_Button->height()));
    homeListWidget->setObjectName(QStringLiteral("homeListWidget"));

    // Built last, the cover lies above the top bar and the sheet.
    lockScreenWidget = addHiddenPage<LockScreenWidget>(this, QPoint(0, 0));
    lockScreenWidget->setObjectName(QStringLiteral("lockScreenWidget"));

    // Every page, and every page on it, loads from and stores to the hub the
    // sheet window built; the status line shows its device state.
    DevParam *hub = DevParam::instance();
    for (MWidget *page : findChildren<MWidget *>(QString(), Qt::FindDirectChildrenOnly))
        page->setHub(hub);
    msgLabel->setHub(hub);

    m_pageHooks = std::make_unique<PageHooks>(editWidget, devParamWidget, serveMenuWidget->sMHEW);
    m_pageSwitcher = std::make_unique<PageSwitcher>(byRole, pageWidgets, shownWidgets, interface_Label, *m_pageHooks);

    // The pieces that work on the pages: the editor's new elements, the
    // device pages' way back, the printer's commands.
    m_elements = std::make_unique<ElementInserter>(editWidget, sheetWindowWidget, editWidget->barCodeWidget);
    m_devPages = std::make_unique<DevParamNavigator>(devParamWidget, hub);
    m_commands = std::make_unique<PrinterCommands>(
        hub,
        PrinterCommands::Pages {editWidget, homeMesgWidget, printParamWidget->rPW, m_pageSwitcher.get()}, this);
}

void RIRWidget::connectSignals()
{
    DevParam *hub = DevParam::instance();
    QObject::connect(hub->devState(), &DevState::receiveSignals, this, &RIRWidget::dev_stateChanged);
    QObject::connect(hub->devState(), &DevState::showMsg, msgLabel, &MsgLabel::showMsg);
    QObject::connect(hub->eventLToU(), &DevEventLToU::printEventSignal, this, &RIRWidget::dev_printEvent);
    QObject::connect(hub->eventLToU(), &DevEventLToU::setupErrEventSignal, this, &RIRWidget::dev_setupEvent);
    QObject::connect(hub->editMesg(), &EditMesg::receiveSignals, this, &RIRWidget::openMessageReplaced);
    QObject::connect(hub->misc(), &DevMisc::model_changed, this, &RIRWidget::modelChanged);
    FilesOperatorWidget *fileTable = fileManageWidget->filesOperatorWidget;
    QObject::connect(hub->fileList(), &DevFileList::fontsChanged, fileTable, &FilesOperatorWidget::updateFontsTable);
    QObject::connect(hub->fileList(), &DevFileList::fontsChanged, this, &FontRegistry::loadUserFonts);
    QObject::connect(&comm, &CommUI::stateChanged, this, &RIRWidget::comm_stateChanged);
    QObject::connect(&comm, &CommUI::hasReceivedJsonObject, this, &RIRWidget::comm_receivedJsonObj);
    QObject::connect(&comm, &CommUI::sendJsonObject, this, &RIRWidget::comm_sendJsonObj);
    QObject::connect(&comm, &CommUI::replyTimeout_init, this, &RIRWidget::comm_replyTimeout_init);
    QObject::connect(&comm, &CommUI::replyTimeout_general, this, &RIRWidget::comm_replyTimeout_general);
    // Told once for each send request the hub drops, after the request went
    // out; a message that went out is reported sent only then.
    QObject::connect(m_hubLink, &HubLink::mesgTooLarge, this,
                     [this] { queueWarning(tr("发送打印"), m_commands->tooLargeText()); });
    QObject::connect(m_hubLink, &HubLink::mesgSent, this, [this] { msgLabel->showSMS(tr("发送打印成功")); });
    // What stays in memory because its file cannot be written.
    new UnwrittenNotice(this);

    const auto pageRequests = [this](auto *page) {
        using Page = std::remove_pointer_t<decltype(page)>;
        QObject::connect(page, &Page::interfasceSwitcher, this, &RIRWidget::intterface_Handle);
    };
    pageRequests(homeMesgWidget);
    pageRequests(editWidget);
    pageRequests(editWidget->barCodeWidget);
    pageRequests(editWidget->barCodeStWidget);
    pageRequests(printParamWidget);
    pageRequests(printParamWidget->nCW);
    pageRequests(devParamWidget->dPCBW);
    pageRequests(devParamWidget->dPPCW);
    pageRequests(serveMenuWidget);
    ServeMenuCUWidget *users = serveMenuWidget->sMCUW;
    pageRequests(users);
    pageRequests(users->addUser_Page);
    pageRequests(users->delete_Page);
    pageRequests(users->deleteAll_Page);
    pageRequests(serveMenuWidget->sMSSW);
    pageRequests(serveMenuWidget->sMPSW);
    pageRequests(serveMenuWidget->sMHEW);
    pageRequests(serveMenuWidget->sMAdW);
    pageRequests(serveMenuWidget->sMAdW->sMAdLoW);

    QObject::connect(mainMenu_Button, &IconPushButton::clicked, this, &RIRWidget::mainMenu_Button_Clicked);
    QObject::connect(mainMenu_Button, &IconPushButton::focusOut, this, &RIRWidget::mainMenu_Button_FousOut);
    QObject::connect(startPrint_Button, &IconPushButton::clicked, this, &RIRWidget::startPrint_Button_Clicked);
    QObject::connect(editWidget, &EditWidget::sheetEnsureVisibleX, sheetWindowWidget,
                     &SheetWindowWidget::ensureVisibleX);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::lockWidget, this, &RIRWidget::lockMainWidget);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::updatefield, this, &RIRWidget::updateFiled);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::connect, this, &RIRWidget::dialog_connectDev);
    QObject::connect(homeMesgWidget->loginWidget(), &UserLoginWidget::signalSMS, msgLabel, &MsgLabel::showSMS);

    QObject::connect(homeListWidget->msgEdit_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_msgEdit_Clicked);
    QObject::connect(homeListWidget->fileManage_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_fileManage_Clicked);
    QObject::connect(homeListWidget->printParam_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_printParam_Clicked);
    QObject::connect(homeListWidget->devParam_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_devParam_Clicked);
    QObject::connect(homeListWidget->serveMenu_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_serveMenu_Clicked);
    QObject::connect(homeListWidget->returnHome_Button, &IconPushButton::clicked, this,
                     &RIRWidget::homeList_returnHome_Clicked);
    QObject::connect(homeListWidget->pack_Button, &IconPushButton::clicked, this, &RIRWidget::homeList_pack_Clicked);

    // The editor's zoom field and the toolbar buttons that are not the
    // inserter's.
    QObject::connect(editWidget->scale_LineEdit, &VirLineEdit::valueChange, this,
                     &RIRWidget::edit_scale_LineEdit_VirEnter);
    // A zoom typed, on Return as on the focus leaving.
    EntryConfirmation::connect(editWidget->scale_LineEdit, this, &RIRWidget::edit_scale_LineEdit_VirEnter);
    const auto clicked = [this](IconPushButton *button, void (RIRWidget::*slot)()) {
        QObject::connect(button, &IconPushButton::clicked, this, slot);
    };
    clicked(editWidget->sendPrint_Button, &RIRWidget::edit_sendPrint_Clicked);
    clicked(editWidget->new_Button, &RIRWidget::edit_new_Clicked);
    clicked(editWidget->save_Button, &RIRWidget::edit_save_Clicked);
    clicked(editWidget->rightShift_Button, &RIRWidget::edit_rightShift_Clicked);
    clicked(editWidget->leftShift_Button, &RIRWidget::edit_leftShift_Clicked);
    // The insert and copy buttons are the inserter's; the barcode panel's
    // text buttons come through the window.
    QObject::connect(editWidget->barCodeWidget, &SetBarCodeWidget::showTextClicked, this,
                     &RIRWidget::edit_insertBarCode_2_showText_Clicked);
    QObject::connect(m_elements.get(), &ElementInserter::interfasceSwitcher, this, &RIRWidget::intterface_Handle);

    QObject::connect(fileTable, &FilesOperatorWidget::selectFileName, editWidget, &EditWidget::openMsg);
    QObject::connect(fileTable, &FilesOperatorWidget::widgetMenuID, interface_Label, &QLabel::setText);
    QObject::connect(fileTable, &FilesOperatorWidget::isConnectHost, &comm, &CommUI::isConnected);
    // A fetch of the file page follows the link as it changes.
    QObject::connect(&comm, &CommUI::stateChanged, fileTable, &FilesOperatorWidget::printerLinkStateChanged);
    // A data file fetched on the file page shows on the sheet at once when
    // it is the record's, as one the file list fetches does.
    QObject::connect(fileTable, &FilesOperatorWidget::dataFilesFetched, hub->database(), &ComDatabase::filesStored);
    // The device-parameter hub's buttons and its pages' buttons are the navigator's.
    QObject::connect(m_devPages.get(), &DevParamNavigator::interfasceSwitcher, this, &RIRWidget::intterface_Handle);
    QObject::connect(m_devPages.get(), &DevParamNavigator::showSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(m_devPages.get(), &DevParamNavigator::commonTextsEntered, editWidget, &EditWidget::setCommonTexts);
    // The render service keeps the printer's last address on its allowed list.
    QObject::connect(&comm, &CommUI::stateChanged, devParamWidget->dPCSW->dPWPW,
                     &DevParamWPWidget::printerLinkStateChanged);
    QObject::connect(m_commands.get(), &PrinterCommands::showSMS, msgLabel, &MsgLabel::showSMS);

    QObject::connect(hub->printMode(), &DevPrintMode::printModeChangeSignal, this, &RIRWidget::printModeChangeHandle);
    QObject::connect(hub->encoder(), &DevEncoder::sheetValidHeightChange, this, &RIRWidget::setSheetValidHeight);
    QObject::connect(hub->printMap(), &DevPrintMap::sheetValidHeightChange, this, &RIRWidget::setSheetValidHeight);
    QObject::connect(printParamWidget, &PrintParamWidget::showSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(editWidget, &EditWidget::showSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(editWidget, &EditWidget::showStandingNotice, msgLabel, &MsgLabel::showStandingNotice);
    QObject::connect(serveMenuWidget->sMAdW->sMAdLoW, &ServeMenuAdLoWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(serveMenuWidget->sMSSW, &ServeMenuSSWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
}

void RIRWidget::readBaseTitle()
{
    // A regular file only: a FIFO in its place would hold the start for
    // good. No more of its first line than a title shows.
    constexpr qint64 MaxTitleBytes = 1024;
    QFile file;
    if (RegularFile::open(file, QDir(WorkPaths::current().iconDir).filePath(QStringLiteral("title.txt")),
                          RegularFile::Links::Follow)
        != RegularFile::Outcome::Opened)
        return;
    // The first line as read, its line break included.
    setWhatsThis(QString::fromUtf8(file.readLine(MaxTitleBytes + 1)));
}

void RIRWidget::openMessageReplaced()
{
    if (!editWidget->isHidden())
        intterface_Handle(Page_Editor1);
}

void RIRWidget::modelChanged()
{
    setWindowTitle();
    setSheetValidHeight();
    // A page switch under the lock would hide the home page, whose button
    // is the only way to unlock, and bare the editor under the cover.
    if (!homeMesgWidget->isLocked())
        intterface_Handle(Page_Editor1);
}

void RIRWidget::intterface_Handle(Interface_enum num) { m_pageSwitcher->switchTo(num); }
void RIRWidget::pPW_numCtrl_Button_Clicked() { intterface_Handle(Page_NumCtrl); }

void RIRWidget::FiledReturnHome()
{
    EditMesg *mesg = DevParam::instance()->editMesg();
    if (mesg->isChanged()) {
        mesg->clearChanged();
        editWidget->saveMesg(QString());
    }
    intterface_Handle(Page_Home);
}

void RIRWidget::param_changed() { m_pageSwitcher->reloadShown(); }

void RIRWidget::timerOutHandle()
{
    DevParam *hub = DevParam::instance();
    m_topBar->showClock(hub->misc()->printerDateTime(), dateOrder == 1);
    hub->editMesg()->updateTimeModules();
    // The one clock of the files that could not be written: each goes in
    // once there is room again, with the printer's replies or without them
    // (the link down), and costs the window next to nothing while the
    // disk stays full.
    UnwrittenFiles::instance().retryDue();
}

void RIRWidget::setWindowTitle()
{
    QWidget::setWindowTitle(whatsThis() + modelSuffix(DevParam::instance()->misc()->model()));
}

void RIRWidget::changeLanguage(QString language)
{
    s_interfaceChinese = language == QLatin1String("zh_CN") || language == QLatin1String("zh_TW");
}

void RIRWidget::lockMainWidget(bool flag)
{
    lockScreenWidget->setVisible(flag);
    // Locking and unlocking both close the service menu again.
    serveMenuWidget->sLW->show();
}

void RIRWidget::mainMenu_Button_Clicked() { homeListWidget->setVisible(homeListWidget->isHidden()); }

void RIRWidget::mainMenu_Button_FousOut()
{
    if (!homeListWidget->isHidden())
        homeListWidget->hide();
}

void RIRWidget::sysUpdateStartHandle()
{
    if (!sysUpdateWidget)
        sysUpdateWidget = new SysUpdateWidget(this);
    sysUpdateWidget->raise();
    sysUpdateWidget->show();
}

void RIRWidget::sysUpdateStatusHandle(int status)
{
    const QString title = tr("系统升级");
    const auto dropCover = [this] {
        if (sysUpdateWidget) {
            sysUpdateWidget->deleteLater();
            sysUpdateWidget = nullptr;
        }
    };
    switch (status) {
    case 1:
        sysUpdateStartHandle();
        break;
    case 2:
    case 3:
    case 4:
        dropCover();
        msgLabel->showSMS(tr("升级成功"));
        MessageBox::information(this, title, tr("升级成功, 确定重启"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        if (status == 3)
            QCoreApplication::exit(0);
        break;
    case -1:
        msgLabel->showSMS(tr("请插入U盘"));
        MessageBox::warning(this, title, tr("请插入U盘"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    case -2:
        msgLabel->showSMS(tr("未检测到升级文件"));
        MessageBox::warning(this, title, tr("U盘中未检测到升级文件"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    case -3:
        msgLabel->showSMS(tr("升级失败"));
        MessageBox::critical(this, title, tr("升级失败，请重试"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        dropCover();
        break;
    default:
        break;
    }
}

void RIRWidget::updateFiled() {}
void RIRWidget::sysPowerOffHandle() {}
void RIRWidget::getBatterLevel() {}
void RIRWidget::homeList_msgEdit_Clicked() { intterface_Handle(Page_Editor1); }
void RIRWidget::homeList_fileManage_Clicked() { intterface_Handle(Page_FileManage); }
void RIRWidget::homeList_printParam_Clicked() { intterface_Handle(Page_PrintParam); }
void RIRWidget::homeList_devParam_Clicked() { intterface_Handle(Page_DevParam1); }
void RIRWidget::homeList_serveMenu_Clicked() { intterface_Handle(Page_Service); }
void RIRWidget::homeList_returnHome_Clicked() { intterface_Handle(Page_Home); }
void RIRWidget::homeList_pack_Clicked() { homeListWidget->hide(); }

void RIRWidget::edit_scale_LineEdit_VirEnter()
{
    const int percent = editWidget->zoomPercent();
    editWidget->scale_LineEdit->setText(QString::number(percent));
    applyZoom(float(percent) / 100.0f * m_sheetScale);
}

void RIRWidget::edit_sendPrint_Clicked() { m_commands->sendFromEditor(); }

void RIRWidget::edit_save_Clicked()
{
    DevParam *hub = DevParam::instance();
    if (hub->printMode()->isGroupMode() && hub->devState()->state() != 0) {
        MessageBox::warning(this, tr("信息编辑"), tr("请先停止喷印"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    EditMesg *mesg = hub->editMesg();
    editWidget->saveWidget->setSaveParam(mesg->fileName(), SetSaveWidget::SaveMode, mesg->savePrintParam());
    intterface_Handle(Page_Save);
}

void RIRWidget::edit_new_Clicked()
{
    const QString dir = ComMesg::mesgDir();
    if (!QDir().mkpath(dir))
        return;
    // A proposal only: a clash is the save page's question.
    const int count = QDir(dir).entryList({QStringLiteral("*.msg")}, QDir::Files, QDir::Name).size();
    editWidget->saveWidget->setSaveParam(QStringLiteral("new%1.msg").arg(count), SetSaveWidget::NewMode, false);
    intterface_Handle(Page_Save);
}

void RIRWidget::edit_leftShift_Clicked()
{
    if (editWidget->toolPage() == 1)
        intterface_Handle(Page_Editor2);
    else if (editWidget->toolPage() == 2)
        intterface_Handle(Page_Editor1);
}

void RIRWidget::edit_rightShift_Clicked() { edit_leftShift_Clicked(); }

// The editor's new elements and copies.

void RIRWidget::insertModule(ComParentModule::ModuleType type, bool isQRCode, ParentEditModule *barcodeEditModule,
                             ComBarCodePart *p)
{
    m_elements->insert(type, isQRCode, barcodeEditModule, p);
}

void RIRWidget::edit_insertTxet_Clicked() { insertModule(ComParentModule::TextType); }
void RIRWidget::edit_insertNum_Clicked() { insertModule(ComParentModule::NumType); }
void RIRWidget::edit_insertTime_Clicked() { insertModule(ComParentModule::TimeType); }
void RIRWidget::edit_insertPicture_Clicked() { insertModule(ComParentModule::PictureType); }
void RIRWidget::edit_insertRandom_Clicked() { insertModule(ComParentModule::RandomType); }
void RIRWidget::edit_insertBarCode_Clicked() { insertModule(ComParentModule::BarCodeType, false); }
void RIRWidget::edit_insertBarCode_2_Clicked() { insertModule(ComParentModule::BarCodeType, true); }
void RIRWidget::edit_insertField_Clicked() { insertModule(ComParentModule::FieldType); }
void RIRWidget::edit_insertVar_Clicked() { insertModule(ComParentModule::DatabaseType); }

void RIRWidget::edit_insertBarCode_2_showText_Clicked(ParentEditModule *barcodeEditModule, ComBarCodePart *part)
{
    insertModule(ComParentModule::BarcodeTextType, false, barcodeEditModule, part);
}

void RIRWidget::copyModule(ParentEditModule *editModule) { m_elements->copy(editModule); }
void RIRWidget::edit_setText_copy_Clicked() { copyModule(editWidget->textWidget->editModule()); }
void RIRWidget::edit_setTime_copy_Clicked() { copyModule(editWidget->timeWidget->editModule()); }
void RIRWidget::edit_setNum_copy_Clicked() { copyModule(editWidget->numWidget->editModule()); }
void RIRWidget::edit_setRandom_copy_Clicked() { copyModule(editWidget->randomWidget->editModule()); }
void RIRWidget::edit_setBarCode_copy_Clicked() { copyModule(editWidget->barCodeWidget->editModule()); }
void RIRWidget::edit_setPicture_copy_Clicked() { copyModule(editWidget->pictureWidget->editModule()); }

// Nothing connects these.
void RIRWidget::edit_insertGS1_Clicked() {}
void RIRWidget::creatGS1codeModule() {}
void RIRWidget::newFieldModule() {}
void RIRWidget::edit_insertClass_Clicked() {}
void RIRWidget::edit_setClass_copy_Clicked() {}
void RIRWidget::edit_serialData_Clicked() {}
void RIRWidget::edit_setSerial_copy_Clicked() {}

void RIRWidget::setSheetValidHeight()
{
    DevParam *hub = DevParam::instance();
    // In 64 bits: the record keeps any positive height, and two heads times a
    // height above 2^30 would overflow an int. The record never keeps a height
    // of 0 or less; should the product still not be positive, the sheet keeps
    // the scale it has rather than an infinite or negative one.
    const qint64 dots = qint64(hub->printMap()->height()) * hub->usedHeadCount();
    if (dots <= 0)
        return;
    m_sheetScale = 150.0f / float(dots);
    sheetWindowWidget->sheet()->update();
    editWidget->scale_LineEdit->setText(QString::number(100));
    applyZoom(m_sheetScale);
}

void RIRWidget::applyZoom(float zoom)
{
    sheetWindowWidget->sheet()->setZoom(zoom);
    sheetWindowWidget->update();
    editWidget->setZoom(zoom);
}

void RIRWidget::queueWarning(const QString &title, const QString &text)
{
    QTimer::singleShot(0, this, [this, title, text] {
        MessageBox::warning(this, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    });
}

void RIRWidget::comm_sendJsonObj() { m_hubLink->requestDue(); }

void RIRWidget::comm_receivedJsonObj(const QJsonObject &obj)
{
    // The first reply of a link tells the printer's state: the status line
    // takes the codes again before the reply changes them.
    const bool first = !m_printerStateKnown;
    if (first) {
        m_printerStateKnown = true;
        msgLabel->setPrinterStateKnown(true);
    }
    m_hubLink->replyReceived(obj);
    // A printer that prints as it did before the link dropped changes no
    // record: shown from the record, as the first link shows it.
    if (first && DevParam::instance()->devState()->state() == 1 && !m_topBar->showsPrinting())
        printThread_Started();
    if (!startPrint_Button->isButtonEnabled())
        startPrint_Button->setEnabled(true);
}

void RIRWidget::comm_replyTimeout_init(const QString &ip)
{
    askReconnect(ip, QStringLiteral("Init timeout. Reconnect"), tr("初始化响应超时。是否重连？"));
}

void RIRWidget::comm_replyTimeout_general(const QString &ip)
{
    askReconnect(ip, QStringLiteral("Reply timeout. Reconnect"), tr("响应超时。是否重连？"));
}

void RIRWidget::askReconnect(const QString &ip, const QString &logText, const QString &question)
{
    appendEventLog(logText);
    const int answer = MessageBox::warning(this, tr("通讯"), question, QDialogButtonBox::Yes | QDialogButtonBox::No,
                                           QDialogButtonBox::No);
    if (answer == QDialogButtonBox::Yes)
        comm.connectPrinter(ip);
}

void RIRWidget::comm_stateChanged(QAbstractSocket::SocketState state)
{
    // The hub first: connecting forgets what was changed before the link.
    m_hubLink->linkStateChanged(state);
    m_topBar->showLinkState(state);
    // Without the link nothing is known of the printer: the top bar and the
    // status line go back to what they show before the first link, until
    // the first reply of the next one.
    if (state != QAbstractSocket::ConnectedState && m_printerStateKnown) {
        m_printerStateKnown = false;
        m_topBar->showStateUnknown();
    }
}

void RIRWidget::slotTCPStateChanged(bool connected) { m_topBar->showLinkUp(connected); }

bool RIRWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != connect_Label)
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    dialog_connectDev();
    return true;
}

void RIRWidget::dialog_connectDev()
{
    PrinterConnectDialog dialog(comm, DevParam::instance(), this);
    dialog.exec();
}

void RIRWidget::startPrint_Button_Clicked()
{
    if (!CommUI::isConnected()) {
        MessageBox::warning(this, tr("启动喷印"), tr("未连接设备"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // Enabled again by the next reply.
    if (startPrintHandle())
        startPrint_Button->setEnabled(false);
}

bool RIRWidget::startPrintHandle() { return m_commands->startOrStop(); }

void RIRWidget::dev_stateChanged()
{
    DevState *state = DevParam::instance()->devState();
    if (state->isStateUpdated()) {
        if (state->state() == 1)
            printThread_Started();
        else
            printThread_Finished();
    }
    if (state->isWarningUpdated() || state->isErrorUpdated())
        msgLabel->showMsg();
    state->setAllUpdated(false);
}

void RIRWidget::printThread_Started() { m_topBar->showPrinting(DevParam::instance()->printMode()->mode()); }

void RIRWidget::printThread_Finished() { m_topBar->showStopped(); }

void RIRWidget::printModeChangeHandle(int mode)
{
    if (m_topBar->showsPrinting() && DevParam::instance()->devState()->state() == 1)
        m_topBar->showModeWhilePrinting(mode);
}

void RIRWidget::printThreadStopHandle(int value) { m_commands->stopFor(value); }

void RIRWidget::dev_printEvent(ComEventLToU::PrintEvent event)
{
    switch (int(event)) {
    case 0:
    case 2:
        m_topBar->showPrintTick(false);
        break;
    case 1:
        m_topBar->showPrintTick(true);
        break;
    // The event arrives amid the reply: the box waits until every record
    // has taken the reply's values and the next request can go out.
    case 4:
        queueWarning(QString(), tr("已停止喷印,序号已打完"));
        break;
    case 5:
        queueWarning(QString(), tr("已停止喷印,数据库已打完"));
        break;
    default:
        break;
    }
}

void RIRWidget::dev_setupEvent(ComEventLToU::SetupEvent event)
{
    // The printer refused to start. The event arrives amid the reply, before
    // the device state has taken the errors the same reply reports, which
    // say why: the status line says it once the reply is applied.
    QTimer::singleShot(0, this, [this, code = int(event)] {
        m_topBar->showStartRefused(code, DevParam::instance()->devState()->error());
    });
}

uchar RIRWidget::startPrintHandle_command() { return PrinterCommands::startPrint(); }
uchar RIRWidget::stopPrintHandle_command() { return PrinterCommands::stopPrint(); }
uchar RIRWidget::printerStatus_command(uchar type) { return m_commands->printerStatus(type); }

uchar RIRWidget::openMsg_command(QString fileName, bool b)
{
    Q_UNUSED(fileName)
    Q_UNUSED(b)
    return PrinterCommands::openMessage();
}

uchar RIRWidget::setMode_command() { return m_commands->setMode(); }
QByteArray RIRWidget::sendPrint_command(ushort &msgColumn) { return m_commands->sendPrint(msgColumn); }
QByteArray RIRWidget::lockPrinter_command() { return m_commands->lockPrinter(); }

QByteArray RIRWidget::unlockPrinter_command(QString account, QString password)
{
    return m_commands->unlockPrinter(account, password);
}

// The device-parameter hub and its pages.

void RIRWidget::dPW_leftShift_Button_Clicked() { m_devPages->toggleButtonPage(); }
void RIRWidget::dPW_rightShift_Button_Clicked() { m_devPages->toggleButtonPage(); }
void RIRWidget::dPW_dateFormat_Button_Clicked() { intterface_Handle(Page_DateFormat); }
void RIRWidget::dPW_timeFormat_Button_Clicked() { intterface_Handle(Page_TimeFormat); }
void RIRWidget::dPW_monthCode_Button_Clicked() { intterface_Handle(Page_MonthCode); }
void RIRWidget::dPW_weekCode_Button_Clciked() { intterface_Handle(Page_WeekCode); }
void RIRWidget::dPW_hourCode_Button_Clicked() { intterface_Handle(Page_HourCode); }
void RIRWidget::dPW_minuteCode_Button_Clicked() { intterface_Handle(Page_MinuteCode); }
void RIRWidget::dPW_prodCount_Button_Clicked() { intterface_Handle(Page_ProdCount); }
void RIRWidget::dPW_conMsg_Button_Clicked() { intterface_Handle(Page_SystemSettings); }
void RIRWidget::dPW_comSet_Button_Clicked() { intterface_Handle(Page_Communication); }
void RIRWidget::dPW_commonText_Button_Clicked() { intterface_Handle(Page_CommonTexts); }
void RIRWidget::dPW_customBase_Button_Clicked() { intterface_Handle(Page_CustomBases); }
void RIRWidget::dPW_ipSet_Button_Clicked() { intterface_Handle(Page_IpAddress); }
void RIRWidget::dPW_spSet_Button_Clicked() { intterface_Handle(Page_SerialPort); }
void RIRWidget::dPW_wpSet_Button_Clicked() { intterface_Handle(Page_ServerMode); }
void RIRWidget::dPDFW_return_Button_Clciked() { m_devPages->leaveFormatPage(DevParamNavigator::FormatPage::Date, false); }
void RIRWidget::dPDFW_enter_Button_Clciked() { m_devPages->leaveFormatPage(DevParamNavigator::FormatPage::Date, true); }
void RIRWidget::dPTFW_return_Button_Clicked() { m_devPages->leaveFormatPage(DevParamNavigator::FormatPage::Time, false); }
void RIRWidget::dPTFW_enter_Button_Clicked() { m_devPages->leaveFormatPage(DevParamNavigator::FormatPage::Time, true); }

using CodePage = DevParamNavigator::CodePage;
void RIRWidget::dPMCW_return_Button_Clicked() { m_devPages->leaveCodePage(CodePage::Month); }
void RIRWidget::dPMCW_saveCur_Button_Clicked() { m_devPages->saveCodes(CodePage::Month); }
void RIRWidget::dPMCW_saveToDef_Button_Clicked() { m_devPages->saveDefaultCodes(CodePage::Month); }
void RIRWidget::dPMCW_useDef_Button_Clicked() { m_devPages->useDefaultCodes(CodePage::Month); }
void RIRWidget::dPWCW_return_Button_Clicked() { m_devPages->leaveCodePage(CodePage::Week); }
void RIRWidget::dPWCW_saveCur_Button_Clicked() { m_devPages->saveCodes(CodePage::Week); }
void RIRWidget::dPWCW_saveToDef_Button_Clicked() { m_devPages->saveDefaultCodes(CodePage::Week); }
void RIRWidget::dPWCW_useDef_Button_Clicked() { m_devPages->useDefaultCodes(CodePage::Week); }
void RIRWidget::dPHCW_return_Button_Clicked() { m_devPages->leaveCodePage(CodePage::Hour); }
void RIRWidget::dPHCW_saveCur_Button_Clicked() { m_devPages->saveCodes(CodePage::Hour); }
void RIRWidget::dPHCW_saveToDef_Button_Clicked() { m_devPages->saveDefaultCodes(CodePage::Hour); }
void RIRWidget::dPHCW_useDef_Button_Clicked() { m_devPages->useDefaultCodes(CodePage::Hour); }
void RIRWidget::dPMinCW_return_Button_Clicked() { m_devPages->leaveCodePage(CodePage::Minute); }
void RIRWidget::dPMinCW_saveCur_Button_Clicked() { m_devPages->saveCodes(CodePage::Minute); }
void RIRWidget::dPMinCW_saveToDef_Button_Clicked() { m_devPages->saveDefaultCodes(CodePage::Minute); }
void RIRWidget::dPMinCW_useDef_Button_Clicked() { m_devPages->useDefaultCodes(CodePage::Minute); }
void RIRWidget::dPCMW_return_Button_Clicked() { m_devPages->leaveSystemSettings(false); }
void RIRWidget::dPCMW_enter_Button_Clicked() { m_devPages->leaveSystemSettings(true); }
void RIRWidget::dPCoW_return_Button_Clicked() { m_devPages->leaveCommonTexts(false); }
void RIRWidget::dPCoW_enter_Button_Clicked() { m_devPages->leaveCommonTexts(true); }
void RIRWidget::dPCSW_return_Button_Clicked() { m_devPages->leaveCommunication(false); }
void RIRWidget::dPCSW_enter_Button_Clicked() { m_devPages->leaveCommunication(true); }
void RIRWidget::dPIPW_return_Button_Clicked() { m_devPages->backToCommunication(); }
void RIRWidget::dPIPW_enter_Button_Clicked() { m_devPages->backToCommunication(); }
void RIRWidget::dPSPW_return_Button_Clicked() { m_devPages->backToCommunication(); }
void RIRWidget::dPSPW_enter_Button_Clicked() { m_devPages->backToCommunication(); }
void RIRWidget::dPPCW_return_Button_Clicked() { m_devPages->backToHub(); }
