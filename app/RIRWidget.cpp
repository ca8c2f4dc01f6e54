#include "app/RIRWidget.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "app/MsgLabel.h"
#include "app/PageSwitcher.h"
#include "app/SysUpdateWidget.h"
#include "files/DialogFileFetcher.h"
#include "app/VirLineEdit.h"
#include "barcode_editors/BarCodePanels.h"
#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "devparam/DevParamCBWidget.h"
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
#include "editor/ParentEditModule.h"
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
#include "files/FilesOperatorWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComMesg.h"
#include "message/FontRegistry.h"
#include "model/DevEncoder.h"
#include "model/DevEventLToU.h"
#include "model/DevEventUToL.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/EventLog.h"
#include "model/HubLink.h"
#include "model/DevState.h"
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
#include "service/User.h"
#include "service/UserLoginWidget.h"
#include "app/ChildPage.h"
#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/PictureTable.h"
#include "app/TextSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <limits>
#include <type_traits>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");
const int kTopBarLabelHeight = 45;
const QString kLinkUpPicture = QStringLiteral(":/icon/image_Default/Internet/ClientConnected.bmp");
const QString kLinkDownPicture = QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp");
const int kLongPressMs = 2500; // holding the dialog's refresh button switches to a typed address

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

// The blank picture of the print-state icon and of the link picture.
QPixmap blankPicture()
{
    QImage blank(25, 45, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return QPixmap::fromImage(blank);
}

// The print modes' names in the print-state label, by mode 0..4: when
// printing starts, and when the mode changes while printing (null: the
// label stays).
const char *const kModeStartNames[] = {
    QT_TRANSLATE_NOOP("RIRWidget", "标准模式"), QT_TRANSLATE_NOOP("RIRWidget", "连续模式"),
    QT_TRANSLATE_NOOP("RIRWidget", "计数模式"), QT_TRANSLATE_NOOP("RIRWidget", "编组模式"),
    QT_TRANSLATE_NOOP("RIRWidget", "计数编组"),
};
const char *const kModeChangeNames[] = {
    kModeStartNames[0], kModeStartNames[1], kModeStartNames[2], kModeStartNames[3], nullptr,
};

// A status byte of the remote commands, from its two hexadecimal digits.
QByteArray statusByte(const char *hex)
{
    return QByteArray::fromHex(hex);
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
        [fetch = dialogFileFetcher(m_fileTransferPort)](const QString &printerIp, const QStringList &names,
                                                        int reportMode) {
            fetch(printerIp, names, reportMode);
            FontRegistry::loadUserFonts();
        });
    m_hubLink = new HubLink(DevParam::instance(), &comm, this);

    initTopBar();
    setFixedSize(800, 480);
    buildPages();
    // Sends and fetches of the file table page go to the same file peer.
    fileManageWidget->filesOperatorWidget->setTransferPort(m_fileTransferPort);
    connectSignals();
    readBaseTitle();

    setWindowTitle();
    setSheetValidHeight();
    intterface_Handle(Page_Home);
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
    const auto newLabel = [this](const char *name, int width) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFocusPolicy(Qt::ClickFocus);
        label->setFixedSize(width, kTopBarLabelHeight);
        label->setAlignment(Qt::AlignCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::All, QPalette::Window, Qt::white);
        label->setPalette(pal);
        label->setAutoFillBackground(true);
        return label;
    };
    // Each cell after the page code stands right of the one before it.
    const auto placeAfter = [](QWidget *widget, const QWidget *previous) {
        widget->move(previous->x() + previous->width() + 1, previous->y());
    };

    mainMenu_Button = new IconPushButton(QStringLiteral("   ") + tr("主菜单"), this);
    mainMenu_Button->setObjectName(QStringLiteral("mainMenu_Button"));
    mainMenu_Button->setPressImage(kButtonDir + QStringLiteral("homeButton_Press.bmp"));
    mainMenu_Button->setReleaseImage(kButtonDir + QStringLiteral("homeButton_Release.bmp"));
    mainMenu_Button->setDisableImage(kButtonDir + QStringLiteral("homeButton_Disabel.bmp"));
    mainMenu_Button->showReleaseImage();
    mainMenu_Button->move(2, 2);

    startPrint_Button = new IconPushButton(tr("启动喷印"), this);
    startPrint_Button->setObjectName(QStringLiteral("startPrint_Button"));
    startPrint_Button->setPressImage(kButtonDir + QStringLiteral("sizeofHomeButton_Press.bmp"));
    startPrint_Button->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release1.bmp"));
    startPrint_Button->setDisableImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release.bmp"));
    startPrint_Button->showReleaseImage();
    // Its right edge on x 797.
    startPrint_Button->move(797 - (startPrint_Button->width() - 1), 2);

    interface_Label = newLabel("interface_Label", 40);
    interface_Label->move(mainMenu_Button->x() + mainMenu_Button->width(), mainMenu_Button->y() + 5);
    interface_Label->setText(QStringLiteral("1225"));

    time_Label = newLabel("time_Label", 95);
    placeAfter(time_Label, interface_Label);
    // A size smaller: the whole date, "2026-12-13", fits the 95 pixels.
    TextSize::setPixels(time_Label, 16);
    time_Label->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd\nhh:mm:ss")));

    connect_Label = newLabel("connect_Label", 25);
    placeAfter(connect_Label, time_Label);
    connect_Label->setPixmap(PictureTable::picture(kLinkDownPicture));
    connect_Label->installEventFilter(this);

    msgLabel = new MsgLabel(this);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    msgLabel->setFocusPolicy(Qt::ClickFocus);
    msgLabel->setFixedSize(245, kTopBarLabelHeight);
    placeAfter(msgLabel, connect_Label);
    msgLabel->showMsg();

    printState_Label = newLabel("printState_Label", 105);
    placeAfter(printState_Label, msgLabel);
    printState_Label->setText(tr("喷印未启动"));

    printIcon_Label = newLabel("printIcon_Label", 25);
    placeAfter(printIcon_Label, printState_Label);
    printIcon_Label->setPixmap(blankPicture());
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

    m_pageHooks = std::make_unique<PageHooks>(editWidget, devParamWidget, serveMenuWidget->sMHEW);
    m_pageSwitcher = std::make_unique<PageSwitcher>(byRole, pageWidgets, shownWidgets, interface_Label, *m_pageHooks);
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
                     [this] { queueWarning(tr("启动喷印"), tr("信息过大，无法发送")); });
    QObject::connect(m_hubLink, &HubLink::mesgSent, this, [this] { msgLabel->showSMS(tr("发送打印成功")); });
    // The records stay in memory when their file cannot be written; say so.
    QObject::connect(hub, &DevParam::recordSaveFailed, this, [this](const QString &record, const QString &reason) {
        msgLabel->showSMS(tr("%1 保存失败：%2").arg(record, reason));
    });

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

    // The editor's zoom field, toolbar and copy buttons, in the order of the
    // toolbar's groups.
    QObject::connect(editWidget->scale_LineEdit, &VirLineEdit::valueChange, this,
                     &RIRWidget::edit_scale_LineEdit_VirEnter);
    QObject::connect(editWidget->scale_LineEdit, &VirLineEdit::virEnter, this, &RIRWidget::edit_scale_LineEdit_VirEnter);
    const auto clicked = [this](IconPushButton *button, void (RIRWidget::*slot)()) {
        QObject::connect(button, &IconPushButton::clicked, this, slot);
    };
    clicked(editWidget->sendPrint_Button, &RIRWidget::edit_sendPrint_Clicked);
    clicked(editWidget->new_Button, &RIRWidget::edit_new_Clicked);
    clicked(editWidget->save_Button, &RIRWidget::edit_save_Clicked);
    clicked(editWidget->rightShift_Button, &RIRWidget::edit_rightShift_Clicked);
    clicked(editWidget->leftShift_Button, &RIRWidget::edit_leftShift_Clicked);
    clicked(editWidget->insertText_Button, &RIRWidget::edit_insertTxet_Clicked);
    clicked(editWidget->textWidget->copyButton(), &RIRWidget::edit_setText_copy_Clicked);
    clicked(editWidget->insertTime_Button, &RIRWidget::edit_insertTime_Clicked);
    clicked(editWidget->timeWidget->copyButton(), &RIRWidget::edit_setTime_copy_Clicked);
    clicked(editWidget->insertNum_Button, &RIRWidget::edit_insertNum_Clicked);
    clicked(editWidget->numWidget->copyButton(), &RIRWidget::edit_setNum_copy_Clicked);
    clicked(editWidget->insertRandom_Button, &RIRWidget::edit_insertRandom_Clicked);
    clicked(editWidget->randomWidget->copyButton(), &RIRWidget::edit_setRandom_copy_Clicked);
    clicked(editWidget->insertBarCode2_Button, &RIRWidget::edit_insertBarCode_2_Clicked);
    QObject::connect(editWidget->barCodeWidget, &SetBarCodeWidget::showTextClicked, this,
                     &RIRWidget::edit_insertBarCode_2_showText_Clicked);
    clicked(editWidget->insertBarCode_Button, &RIRWidget::edit_insertBarCode_Clicked);
    clicked(editWidget->barCodeWidget->copyButton(), &RIRWidget::edit_setBarCode_copy_Clicked);
    clicked(editWidget->insertPicture_Button, &RIRWidget::edit_insertPicture_Clicked);
    clicked(editWidget->pictureWidget->copyButton(), &RIRWidget::edit_setPicture_copy_Clicked);
    clicked(editWidget->insertVar_Button, &RIRWidget::edit_insertVar_Clicked);
    clicked(editWidget->insertField_Button, &RIRWidget::edit_insertField_Clicked);

    QObject::connect(fileTable, &FilesOperatorWidget::selectFileName, editWidget, &EditWidget::openMsg);
    QObject::connect(fileTable, &FilesOperatorWidget::widgetMenuID, interface_Label, &QLabel::setText);
    QObject::connect(fileTable, &FilesOperatorWidget::isConnectHost, &comm, &CommUI::isConnected);
    // The device-parameter hub's buttons and its pages' buttons.
    connectDevParamPages();

    QObject::connect(hub->printMode(), &DevPrintMode::printModeChangeSignal, this, &RIRWidget::printModeChangeHandle);
    QObject::connect(hub->encoder(), &DevEncoder::sheetValidHeightChange, this, &RIRWidget::setSheetValidHeight);
    QObject::connect(hub->printMap(), &DevPrintMap::sheetValidHeightChange, this, &RIRWidget::setSheetValidHeight);
    QObject::connect(printParamWidget, &PrintParamWidget::showSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(editWidget, &EditWidget::showSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(serveMenuWidget->sMAdW->sMAdLoW, &ServeMenuAdLoWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(serveMenuWidget->sMSSW, &ServeMenuSSWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
}

void RIRWidget::readBaseTitle()
{
    QFile file(QDir(WorkPaths::current().iconDir).filePath(QStringLiteral("title.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The first line as read, its line break included.
    setWhatsThis(QString::fromUtf8(file.readLine()));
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

void RIRWidget::intterface_Handle(Interface_enum num)
{
    m_pageSwitcher->switchTo(num);
}

void RIRWidget::pPW_numCtrl_Button_Clicked()
{
    intterface_Handle(Page_NumCtrl);
}

void RIRWidget::FiledReturnHome()
{
    EditMesg *mesg = DevParam::instance()->editMesg();
    if (mesg->isChanged()) {
        mesg->clearChanged();
        editWidget->saveMesg(QString());
    }
    intterface_Handle(Page_Home);
}

void RIRWidget::param_changed()
{
    m_pageSwitcher->reloadShown();
}

void RIRWidget::timerOutHandle()
{
    DevParam *hub = DevParam::instance();
    const QString format = dateOrder == 1 ? QStringLiteral("dd-MM-yyyy\nhh:mm:ss") : QStringLiteral("yyyy-MM-dd\nhh:mm:ss");
    time_Label->setText(hub->misc()->printerDateTime().toString(format));
    hub->editMesg()->updateTimeModules();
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

void RIRWidget::mainMenu_Button_Clicked()
{
    homeListWidget->setVisible(homeListWidget->isHidden());
}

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

void RIRWidget::updateFiled()
{
}

void RIRWidget::sysPowerOffHandle()
{
}

void RIRWidget::getBatterLevel()
{
}

void RIRWidget::homeList_msgEdit_Clicked()
{
    intterface_Handle(Page_Editor1);
}

void RIRWidget::homeList_fileManage_Clicked()
{
    intterface_Handle(Page_FileManage);
}

void RIRWidget::homeList_printParam_Clicked()
{
    intterface_Handle(Page_PrintParam);
}

void RIRWidget::homeList_devParam_Clicked()
{
    intterface_Handle(Page_DevParam1);
}

void RIRWidget::homeList_serveMenu_Clicked()
{
    intterface_Handle(Page_Service);
}

void RIRWidget::homeList_returnHome_Clicked()
{
    intterface_Handle(Page_Home);
}

void RIRWidget::homeList_pack_Clicked()
{
    homeListWidget->hide();
}

void RIRWidget::edit_scale_LineEdit_VirEnter()
{
    // Text that is no number reads as 0.
    const int percent = qBound(5, editWidget->scale_LineEdit->text().toInt(), 200);
    editWidget->scale_LineEdit->setText(QString::number(percent));
    applyZoom(float(percent) / 100.0f * m_sheetScale);
}

void RIRWidget::edit_sendPrint_Clicked()
{
    if (!CommUI::isConnected()) {
        MessageBox::warning(this, tr("启动喷印"), tr("未连接设备"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    DevParam *hub = DevParam::instance();
    const int mode = hub->printMode()->mode();
    if (mode == 1 || mode == 2) {
        // The message and the least delay must fit into one print interval
        // (in 64 bits: a message file may place an element anywhere).
        const qint64 length = qint64(hub->editMesg()->mesgLength()) + hub->maxMiniDelayDots();
        const int interval = hub->encoder()->mmToDots(hub->printMode()->interval());
        if (interval < length) {
            const int lengthDots = int(std::min<qint64>(length, std::numeric_limits<int>::max()));
            const QString text = mode == 1
                ? tr("连续模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟。")
                : tr("计数模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟之和:") +
                    QString::number(hub->encoder()->dotsToMm(lengthDots), 'g', 6);
            MessageBox::warning(this, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return;
        }
    }
    // The next request carries the message: the link slots say "发送打印成功"
    // once it is written to the link, or refuse a message too large for one
    // frame, so nothing is reported sent before it is on its way.
    hub->requestSendMesg();
    // The message goes to the printer whether or not its file could be
    // written; the user is told when it could not.
    if (!editWidget->saveMesg(QString()))
        editWidget->reportSaveFailure();
    editWidget->setParam();
}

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

void RIRWidget::edit_rightShift_Clicked()
{
    edit_leftShift_Clicked();
}

void RIRWidget::placeNewModule(ParentEditModule *element, int x, int y)
{
    QObject::connect(element, &ParentEditModule::mouseMove, editWidget, &EditWidget::mouseMove);
    QObject::connect(element, &ParentEditModule::mouseRelease, editWidget, &EditWidget::mouseRelease);
    ComParentModule *model = element->module();
    model->setX(x);
    model->setY(y);
    element->setZoom(EditMesg::zoom());
    editWidget->selectModule(element);
    DevParam::instance()->editMesg()->addModule(element);
    sheetWindowWidget->ensureVisibleX(x + model->width() / 2, y + model->height() / 2);
    element->updatePixmap(false);
}

void RIRWidget::insertModule(ComParentModule::ModuleType type, bool isQRCode, ParentEditModule *barcodeEditModule,
                             ComBarCodePart *p)
{
    DevParam *hub = DevParam::instance();
    QWidget *sheet = sheetWindowWidget->sheet();
    ParentEditModule *element = nullptr;
    if (type == ComParentModule::BarcodeTextType) {
        const ParentEditModule *held = editWidget->barCodeWidget->editModule();
        if (!held || !qobject_cast<const ComBarCodeModule *>(held->module()) || !barcodeEditModule || !p)
            return;
        // The text element finds its part by this index in the message file.
        p->newIndex();
        element = new ParentEditModule(barcodeEditModule, p, sheet);
    } else {
        element = new ParentEditModule(type, sheet, isQRCode);
    }
    // Behind the message, but not past the sheet's end.
    const int x = std::min(hub->editMesg()->mesgLength(), hub->maxSheetWidth() - element->module()->width());
    placeNewModule(element, x, element->module()->y());
    if (const int page = EditWidget::panelPage(type))
        intterface_Handle(Interface_enum(page));
}

void RIRWidget::edit_insertTxet_Clicked()
{
    insertModule(ComParentModule::TextType);
}

void RIRWidget::edit_insertNum_Clicked()
{
    insertModule(ComParentModule::NumType);
}

void RIRWidget::edit_insertTime_Clicked()
{
    insertModule(ComParentModule::TimeType);
}

void RIRWidget::edit_insertPicture_Clicked()
{
    insertModule(ComParentModule::PictureType);
}

void RIRWidget::edit_insertRandom_Clicked()
{
    insertModule(ComParentModule::RandomType);
}

void RIRWidget::edit_insertBarCode_Clicked()
{
    insertModule(ComParentModule::BarCodeType, false);
}

void RIRWidget::edit_insertBarCode_2_Clicked()
{
    insertModule(ComParentModule::BarCodeType, true);
}

void RIRWidget::edit_insertField_Clicked()
{
    insertModule(ComParentModule::FieldType);
}

void RIRWidget::edit_insertVar_Clicked()
{
    insertModule(ComParentModule::DatabaseType);
}

void RIRWidget::edit_insertBarCode_2_showText_Clicked(ParentEditModule *barcodeEditModule, ComBarCodePart *part)
{
    insertModule(ComParentModule::BarcodeTextType, false, barcodeEditModule, part);
}

void RIRWidget::copyModule(ParentEditModule *editModule)
{
    if (!editModule)
        return;
    DevParam *hub = DevParam::instance();
    ComParentModule *original = editModule->module();
    // The kind's own model; a barcode part's text becomes a plain text.
    auto *copy = new ParentEditModule(ComParentModule::ModuleType(original->mtype()), sheetWindowWidget->sheet(),
                                      false);
    ComParentModule *model = copy->module();
    model->fromJson(original->toJson(true));
    // Half the original's size lower right, the whole copy on the sheet (in
    // 64 bits: a message file may place the original anywhere).
    const int x = int(std::min(qint64(original->x()) + original->width() / 2,
                               qint64(hub->maxSheetWidth()) - model->width()));
    const int y = int(std::min(qint64(original->y()) + original->height() / 2,
                               qint64(hub->sheetHeight()) - model->height()));
    placeNewModule(copy, x, y);
}

void RIRWidget::edit_setText_copy_Clicked()
{
    copyModule(editWidget->textWidget->editModule());
}

void RIRWidget::edit_setTime_copy_Clicked()
{
    copyModule(editWidget->timeWidget->editModule());
}

void RIRWidget::edit_setNum_copy_Clicked()
{
    copyModule(editWidget->numWidget->editModule());
}

void RIRWidget::edit_setRandom_copy_Clicked()
{
    copyModule(editWidget->randomWidget->editModule());
}

void RIRWidget::edit_setBarCode_copy_Clicked()
{
    copyModule(editWidget->barCodeWidget->editModule());
}

void RIRWidget::edit_setPicture_copy_Clicked()
{
    copyModule(editWidget->pictureWidget->editModule());
}

void RIRWidget::edit_insertGS1_Clicked()
{
}

void RIRWidget::creatGS1codeModule()
{
}

void RIRWidget::newFieldModule()
{
}

void RIRWidget::edit_insertClass_Clicked()
{
}

void RIRWidget::edit_setClass_copy_Clicked()
{
}

void RIRWidget::edit_serialData_Clicked()
{
}

void RIRWidget::edit_setSerial_copy_Clicked()
{
}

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

void RIRWidget::comm_sendJsonObj()
{
    m_hubLink->requestDue();
}

void RIRWidget::comm_receivedJsonObj(const QJsonObject &obj)
{
    m_hubLink->replyReceived(obj);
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
    switch (state) {
    case QAbstractSocket::UnconnectedState:
    case QAbstractSocket::ConnectingState:
        connect_Label->setPixmap(PictureTable::picture(kLinkDownPicture));
        break;
    case QAbstractSocket::ConnectedState:
        connect_Label->setPixmap(PictureTable::picture(kLinkUpPicture));
        break;
    default:
        break;
    }
}

void RIRWidget::slotTCPStateChanged(bool connected)
{
    connect_Label->setPixmap(connected ? PictureTable::picture(kLinkUpPicture) : blankPicture());
}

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
    // Set when holding "刷新" switched to the typed address, until the next
    // press. Declared before the dialog so that it outlives every connection
    // that reads it.
    bool heldToAddress = false;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("connectDev_Dialog"));
    dialog.setFixedSize(300, 200);
    dialog.setWindowTitle(tr("连接喷码机"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowFlags(dialog.windowFlags() | Qt::FramelessWindowHint);
    dialog.setStyleSheet(QStringLiteral("QDialog {background-color:rgb(") + QStringLiteral("204,204,204")
                         + QStringLiteral("); border: 3px solid #8E8E8E;border-radius:5px;}QLabel {color:rgb(")
                         + QStringLiteral("0,0,0") + QStringLiteral(");}"));

    auto *caption = new QLabel(tr("设备列表"), &dialog);
    auto *printerList = new QComboBox(&dialog);
    printerList->setObjectName(QStringLiteral("printerList_ComboBox"));
    printerList->setFixedSize(160, 30);
    auto *ipEdit = new VirLineEdit(&dialog, 1);
    ipEdit->setObjectName(QStringLiteral("ip_LineEdit"));
    ipEdit->setFixedSize(160, 30);
    ipEdit->hide();
    auto *headIndexEdit = new VirLineEdit(&dialog, 2);
    headIndexEdit->setObjectName(QStringLiteral("headIndex_LineEdit"));
    headIndexEdit->setFixedSize(60, 30);
    // Whole numbers 0 to 10.
    headIndexEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]|10")), headIndexEdit));
    headIndexEdit->hide();
    const auto newButton = [&dialog](const char *name, const QString &text) {
        auto *button = new IconPushButton(text, &dialog);
        button->setObjectName(QLatin1String(name));
        button->setPressImage(kButtonDir + QStringLiteral("barCodeButton_Press.bmp"));
        button->setReleaseImage(kButtonDir + QStringLiteral("barCodeButton_Release.bmp"));
        button->showReleaseImage();
        return button;
    };
    IconPushButton *noiseButton = newButton("noise_Button", tr("蜂鸣"));
    noiseButton->hide();
    IconPushButton *refreshButton = newButton("refresh_Button", tr("刷新"));
    IconPushButton *returnButton = newButton("return_Button", tr("返回"));
    IconPushButton *connectButton = newButton("connect_Button", tr("连接"));
    connectButton->hide();
    auto *longPressTimer = new QTimer(&dialog);
    longPressTimer->setObjectName(QStringLiteral("longPress_Timer"));

    auto *grid = new QGridLayout(&dialog);
    grid->addWidget(headIndexEdit, 1, 1);
    grid->addWidget(noiseButton, 1, 2);
    grid->addWidget(refreshButton, 1, 3);
    grid->addWidget(caption, 3, 1);
    grid->addWidget(printerList, 3, 2, 1, 2);
    grid->addWidget(ipEdit, 3, 2, 1, 2);
    grid->addWidget(returnButton, 5, 2);
    grid->addWidget(connectButton, 5, 3);
    for (int row : {0, 2, 4})
        grid->setRowStretch(row, 10);
    grid->setRowStretch(6, 30);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(4, 10);

    DevParam *hub = DevParam::instance();
    // Every connection to the link has the dialog as its context, so none
    // outlives it.
    QObject::connect(returnButton, &IconPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(&comm, &CommUI::hasSearchedPrinter, &dialog, [=](const QString &address) {
        // A printer answers each search once, but any peer may answer many
        // times: every address is listed once.
        if (printerList->findText(address) >= 0)
            return;
        if (!address.isEmpty())
            connectButton->show();
        printerList->addItem(address);
        if (address == CommUI::hostIp())
            printerList->setCurrentIndex(printerList->count() - 1);
    });
    QObject::connect(&comm, &CommUI::stateChanged, &dialog, [=](QAbstractSocket::SocketState state) {
        switch (state) {
        case QAbstractSocket::ConnectingState:
            connectButton->setText(tr("连接中..."));
            noiseButton->hide();
            headIndexEdit->hide();
            break;
        case QAbstractSocket::UnconnectedState:
            connectButton->setText(tr("连接"));
            noiseButton->hide();
            headIndexEdit->hide();
            break;
        case QAbstractSocket::ConnectedState:
            connectButton->setText(tr("断开"));
            // Closes the dialog once this returns to its loop; then a beep
            // greets the printer with the first request.
            emit returnButton->clicked();
            hub->eventUToL()->requestNoises();
            break;
        default:
            break;
        }
    });
    QObject::connect(noiseButton, &IconPushButton::clicked, hub->eventUToL(), &DevEventUToL::requestNoises);
    QObject::connect(headIndexEdit, &VirLineEdit::editingFinished, hub->misc(),
                     [=] { hub->misc()->setHeadIndex(headIndexEdit->text().toInt()); });
    QObject::connect(refreshButton, &IconPushButton::clicked, &dialog, [=, &heldToAddress] {
        // The release that ends the hold is no click: the address field
        // stays until the next real click.
        if (heldToAddress)
            return;
        printerList->clear();
        printerList->show();
        ipEdit->hide();
        comm.searchPrinters();
    });
    QObject::connect(refreshButton, &IconPushButton::pressed, longPressTimer, [longPressTimer, &heldToAddress] {
        heldToAddress = false;
        longPressTimer->start(kLongPressMs);
    });
    QObject::connect(refreshButton, &IconPushButton::released, longPressTimer, &QTimer::stop);
    QObject::connect(longPressTimer, &QTimer::timeout, &dialog, [=, &heldToAddress] {
        longPressTimer->stop();
        heldToAddress = true;
        ipEdit->show();
        printerList->hide();
        connectButton->show();
    });
    QObject::connect(connectButton, &IconPushButton::clicked, &dialog, [=] {
        if (connectButton->text() == tr("连接"))
            comm.connectPrinter(printerList->isHidden() ? ipEdit->text() : printerList->currentText());
        else
            comm.disConnect();
    });

    comm.searchPrinters();
    const QString host = CommUI::hostIp();
    if (!host.isEmpty()) {
        printerList->setCurrentText(host);
        ipEdit->setText(host);
        switch (comm.socketState()) {
        case QAbstractSocket::ConnectingState:
            connectButton->setText(tr("连接中..."));
            break;
        case QAbstractSocket::UnconnectedState:
            connectButton->setText(tr("连接"));
            break;
        case QAbstractSocket::ConnectedState:
            connectButton->setText(tr("断开"));
            noiseButton->show();
            headIndexEdit->show();
            headIndexEdit->setText(QString::number(hub->misc()->headIndex()));
            break;
        default:
            break;
        }
    }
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

bool RIRWidget::startPrintHandle()
{
    DevParam *hub = DevParam::instance();
    if (hub->devState()->state() != 0) {
        hub->stopPrint();
        return true;
    }
    DevPrintMode *printMode = hub->printMode();
    if (printMode->isGroupMode()) {
        if (printMode->group().size() < 2) {
            MessageBox::warning(this, tr("启动喷印"), tr("编组打印文件数量必须大于1"), QDialogButtonBox::Ok,
                                QDialogButtonBox::Ok);
            return false;
        }
        // The sheet shows what the printer prints.
        editWidget->groupCurFileSignalHandle(printMode->currentGroupNode().fileName());
    }
    hub->startPrint();
    return true;
}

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

void RIRWidget::printThread_Started()
{
    printIcon_Label->setPixmap(blankPicture());
    const int mode = DevParam::instance()->printMode()->mode();
    if (mode >= 0 && mode < int(std::size(kModeStartNames)))
        printState_Label->setText(tr(kModeStartNames[mode]));
    startPrint_Button->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release2.bmp"));
    startPrint_Button->setTextAndRefresh(tr("停止喷印"));
    msgLabel->showSMS(tr("喷印已启动"));
}

void RIRWidget::printThread_Finished()
{
    printIcon_Label->setPixmap(blankPicture());
    startPrint_Button->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release1.bmp"));
    startPrint_Button->setTextAndRefresh(tr("启动喷印"));
    printState_Label->setText(tr("喷印未启动"));
    msgLabel->showSMS(tr("已停止喷印"));
}

void RIRWidget::printModeChangeHandle(int mode)
{
    if (DevParam::instance()->devState()->state() != 1)
        return;
    if (mode >= 0 && mode < int(std::size(kModeChangeNames)) && kModeChangeNames[mode])
        printState_Label->setText(tr(kModeChangeNames[mode]));
}

void RIRWidget::printThreadStopHandle(int value)
{
    DevParam *hub = DevParam::instance();
    if (hub->devState()->state() == 1) {
        hub->stopPrint();
        msgLabel->showSMS(tr("已停止喷印"));
    }
    const char *const reasons[] = {
        QT_TR_NOOP("数据库信息已经打印到最后一条"),
        QT_TR_NOOP("序列号已经打完最大值"),
        QT_TR_NOOP("打印计数已达到预定值"),
        QT_TR_NOOP("序列号文件已经打印到最后一条"),
    };
    if (value < 0 || value >= int(std::size(reasons)))
        return;
    MessageBox::information(this, tr("打印已停止"), tr(reasons[value]), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void RIRWidget::dev_printEvent(ComEventLToU::PrintEvent event)
{
    switch (int(event)) {
    case 0:
    case 2:
        printIcon_Label->setPixmap(blankPicture());
        break;
    case 1:
        printIcon_Label->setPixmap(PictureTable::picture(QStringLiteral(":/icon/image_Default/statu/tick.bmp")));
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
    // The printer's setup errors are not shown.
    Q_UNUSED(event)
}

uchar RIRWidget::startPrintHandle_command()
{
    return 1;
}

uchar RIRWidget::stopPrintHandle_command()
{
    return 1;
}

uchar RIRWidget::printerStatus_command(uchar type)
{
    switch (type) {
    case 0:
        return DevParam::instance()->devState()->error().isEmpty() ? 0 : 1;
    case 1:
        return homeMesgWidget->isLocked() ? 0xFF : 0;
    default:
        return 0;
    }
}

uchar RIRWidget::openMsg_command(QString fileName, bool b)
{
    Q_UNUSED(fileName)
    Q_UNUSED(b)
    return 1;
}

uchar RIRWidget::setMode_command()
{
    printParamWidget->rPW->setParam();
    msgLabel->showSMS(tr("打印模式参数设置已保存"));
    return 1;
}

QByteArray RIRWidget::sendPrint_command(ushort &msgColumn)
{
    DevParam *hub = DevParam::instance();
    msgColumn = ushort(hub->editMesg()->mesgLength() + hub->maxMiniDelayDots());
    DevPrintMode *printMode = hub->printMode();
    const int mode = printMode->mode();
    if ((mode == 1 || mode == 2) && hub->encoder()->mmToDots(printMode->interval()) < msgColumn)
        return statusByte("14");
    if (printMode->isGroupMode() && hub->devState()->state() != 0)
        return statusByte("13");
    hub->requestSendMesg();
    editWidget->saveMesg(QString());
    editWidget->setParam();
    msgLabel->showSMS(tr("发送打印成功"));
    return statusByte("00");
}

QByteArray RIRWidget::lockPrinter_command()
{
    if (homeMesgWidget->isLocked())
        return statusByte("ff");
    m_pageSwitcher->showWithoutAsking(Page_Home);
    homeMesgWidget->setLocked(true);
    return statusByte("00");
}

QByteArray RIRWidget::unlockPrinter_command(QString account, QString password)
{
    if (!homeMesgWidget->isLocked())
        return statusByte("FE");
    User *users = User::instance();
    if (!users->unlockNeedLogin())
        users->loginAdmin();
    else if (users->login(account, password) != 0)
        return statusByte("0F");
    msgLabel->showSMS(tr("已解锁"));
    homeMesgWidget->setLocked(false);
    return statusByte("00");
}

// The device-parameter hub and its pages.

// The words of a code page: its title and its status texts, translated in
// this class's context when shown.
struct RIRWidget::CodePageTexts
{
    const char *title;
    const char *notSaved;
    const char *saved;
    const char *savedAsDefault;
    const char *usedDefault;

    static const CodePageTexts month;
    static const CodePageTexts week;
    static const CodePageTexts hour;
    static const CodePageTexts minute;
};

const RIRWidget::CodePageTexts RIRWidget::CodePageTexts::month = {
    QT_TR_NOOP("月份代码"), QT_TR_NOOP("月份代码设置未保存"), QT_TR_NOOP("月份代码设置已保存"),
    QT_TR_NOOP("月份代码已保存为缺省值"), QT_TR_NOOP("月份代码已使用缺省值")};
const RIRWidget::CodePageTexts RIRWidget::CodePageTexts::week = {
    QT_TR_NOOP("星期代码"), QT_TR_NOOP("星期代码设置未保存"), QT_TR_NOOP("星期代码设置已保存"),
    QT_TR_NOOP("星期代码已保存为缺省值"), QT_TR_NOOP("星期代码已使用缺省值")};
const RIRWidget::CodePageTexts RIRWidget::CodePageTexts::hour = {
    QT_TR_NOOP("小时代码"), QT_TR_NOOP("小时代码设置未保存"), QT_TR_NOOP("小时代码设置已保存"),
    QT_TR_NOOP("小时代码已保存为缺省值"), QT_TR_NOOP("小时代码已使用缺省值")};
const RIRWidget::CodePageTexts RIRWidget::CodePageTexts::minute = {
    QT_TR_NOOP("分钟代码"), QT_TR_NOOP("分钟代码设置未保存"), QT_TR_NOOP("分钟代码设置已保存"),
    QT_TR_NOOP("分钟代码已保存为缺省值"), QT_TR_NOOP("分钟代码已使用缺省值")};

void RIRWidget::connectDevParamPages()
{
    DevParamWidget *hub = devParamWidget;
    const auto clicked = [this](IconPushButton *button, void (RIRWidget::*slot)()) {
        QObject::connect(button, &IconPushButton::clicked, this, slot);
    };
    clicked(hub->leftShift_Button, &RIRWidget::dPW_leftShift_Button_Clicked);
    clicked(hub->rightShift_Button, &RIRWidget::dPW_rightShift_Button_Clicked);
    clicked(hub->dateFormat_Button, &RIRWidget::dPW_dateFormat_Button_Clicked);
    clicked(hub->timeFormat_Button, &RIRWidget::dPW_timeFormat_Button_Clicked);
    clicked(hub->monthCode_Button, &RIRWidget::dPW_monthCode_Button_Clicked);
    clicked(hub->weekCode_Button, &RIRWidget::dPW_weekCode_Button_Clciked);
    clicked(hub->hourCode_Button, &RIRWidget::dPW_hourCode_Button_Clicked);
    clicked(hub->minuteCode_Button, &RIRWidget::dPW_minuteCode_Button_Clicked);
    clicked(hub->customBase_Button, &RIRWidget::dPW_customBase_Button_Clicked);
    clicked(hub->commonText_Button, &RIRWidget::dPW_commonText_Button_Clicked);
    clicked(hub->prodCount_Button, &RIRWidget::dPW_prodCount_Button_Clicked);
    clicked(hub->conMsg_Button, &RIRWidget::dPW_conMsg_Button_Clicked);
    clicked(hub->comSet_Button, &RIRWidget::dPW_comSet_Button_Clicked);
    clicked(hub->dPDFW->return_Button, &RIRWidget::dPDFW_return_Button_Clciked);
    clicked(hub->dPDFW->enter_Button, &RIRWidget::dPDFW_enter_Button_Clciked);
    clicked(hub->dPTFW->return_Button, &RIRWidget::dPTFW_return_Button_Clicked);
    clicked(hub->dPTFW->enter_Button, &RIRWidget::dPTFW_enter_Button_Clicked);
    const auto codePage = [&clicked](DateTimeCodePage *page, void (RIRWidget::*back)(), void (RIRWidget::*save)(),
                                     void (RIRWidget::*saveToDefault)(), void (RIRWidget::*useDefault)()) {
        clicked(page->return_Button, back);
        clicked(page->saveCur_Button, save);
        clicked(page->saveToDef_Button, saveToDefault);
        clicked(page->useDef_Button, useDefault);
    };
    codePage(hub->dPMCW, &RIRWidget::dPMCW_return_Button_Clicked, &RIRWidget::dPMCW_saveCur_Button_Clicked,
             &RIRWidget::dPMCW_saveToDef_Button_Clicked, &RIRWidget::dPMCW_useDef_Button_Clicked);
    codePage(hub->dPWCW, &RIRWidget::dPWCW_return_Button_Clicked, &RIRWidget::dPWCW_saveCur_Button_Clicked,
             &RIRWidget::dPWCW_saveToDef_Button_Clicked, &RIRWidget::dPWCW_useDef_Button_Clicked);
    codePage(hub->dPHCW, &RIRWidget::dPHCW_return_Button_Clicked, &RIRWidget::dPHCW_saveCur_Button_Clicked,
             &RIRWidget::dPHCW_saveToDef_Button_Clicked, &RIRWidget::dPHCW_useDef_Button_Clicked);
    codePage(hub->dPMinCW, &RIRWidget::dPMinCW_return_Button_Clicked, &RIRWidget::dPMinCW_saveCur_Button_Clicked,
             &RIRWidget::dPMinCW_saveToDef_Button_Clicked, &RIRWidget::dPMinCW_useDef_Button_Clicked);
    clicked(hub->dPCoW->return_Button, &RIRWidget::dPCoW_return_Button_Clicked);
    clicked(hub->dPCoW->enter_Button, &RIRWidget::dPCoW_enter_Button_Clicked);
    clicked(hub->dPCMW->return_Button, &RIRWidget::dPCMW_return_Button_Clicked);
    clicked(hub->dPCMW->enter_Button, &RIRWidget::dPCMW_enter_Button_Clicked);
    DevParamCSWidget *communication = hub->dPCSW;
    clicked(communication->return_Button, &RIRWidget::dPCSW_return_Button_Clicked);
    clicked(communication->enter_Button, &RIRWidget::dPCSW_enter_Button_Clicked);
    clicked(communication->ipSet_Button, &RIRWidget::dPW_ipSet_Button_Clicked);
    clicked(communication->spSet_Button, &RIRWidget::dPW_spSet_Button_Clicked);
    QObject::connect(communication, &DevParamCSWidget::longPressed, this, &RIRWidget::dPW_wpSet_Button_Clicked);
    clicked(communication->dPIPW->return_Button, &RIRWidget::dPIPW_return_Button_Clicked);
    clicked(communication->dPIPW->enter_Button, &RIRWidget::dPIPW_enter_Button_Clicked);
    clicked(communication->dPSPW->return_Button, &RIRWidget::dPSPW_return_Button_Clicked);
    clicked(communication->dPSPW->enter_Button, &RIRWidget::dPSPW_enter_Button_Clicked);
    clicked(communication->dPWPW->return_Button, &RIRWidget::dPSPW_return_Button_Clicked);
    // The render service keeps the printer's last address on its allowed list.
    QObject::connect(&comm, &CommUI::stateChanged, communication->dPWPW, &DevParamWPWidget::printerLinkStateChanged);
}

void RIRWidget::backToDevParam()
{
    intterface_Handle(devParamWidget->currentPage() == 1 ? Page_DevParam1 : Page_DevParam2);
}

void RIRWidget::dPW_leftShift_Button_Clicked()
{
    intterface_Handle(devParamWidget->currentPage() == 1 ? Page_DevParam2 : Page_DevParam1);
}

void RIRWidget::dPW_rightShift_Button_Clicked()
{
    dPW_leftShift_Button_Clicked();
}

void RIRWidget::dPW_dateFormat_Button_Clicked()
{
    intterface_Handle(Page_DateFormat);
}

void RIRWidget::dPW_timeFormat_Button_Clicked()
{
    intterface_Handle(Page_TimeFormat);
}

void RIRWidget::dPW_monthCode_Button_Clicked()
{
    intterface_Handle(Page_MonthCode);
}

void RIRWidget::dPW_weekCode_Button_Clciked()
{
    intterface_Handle(Page_WeekCode);
}

void RIRWidget::dPW_hourCode_Button_Clicked()
{
    intterface_Handle(Page_HourCode);
}

void RIRWidget::dPW_minuteCode_Button_Clicked()
{
    intterface_Handle(Page_MinuteCode);
}

void RIRWidget::dPW_prodCount_Button_Clicked()
{
    intterface_Handle(Page_ProdCount);
}

void RIRWidget::dPW_conMsg_Button_Clicked()
{
    intterface_Handle(Page_SystemSettings);
}

void RIRWidget::dPW_comSet_Button_Clicked()
{
    intterface_Handle(Page_Communication);
}

void RIRWidget::dPW_commonText_Button_Clicked()
{
    intterface_Handle(Page_CommonTexts);
}

void RIRWidget::dPW_customBase_Button_Clicked()
{
    intterface_Handle(Page_CustomBases);
}

void RIRWidget::dPW_ipSet_Button_Clicked()
{
    intterface_Handle(Page_IpAddress);
}

void RIRWidget::dPW_spSet_Button_Clicked()
{
    intterface_Handle(Page_SerialPort);
}

void RIRWidget::dPW_wpSet_Button_Clicked()
{
    intterface_Handle(Page_ServerMode);
}

void RIRWidget::dPDFW_return_Button_Clciked()
{
    backToDevParam();
    msgLabel->showSMS(tr("日期格式未更改"));
}

void RIRWidget::dPDFW_enter_Button_Clciked()
{
    devParamWidget->dPDFW->setParamToMachine();
    backToDevParam();
    msgLabel->showSMS(tr("日期格式已更新"));
}

void RIRWidget::dPTFW_return_Button_Clicked()
{
    backToDevParam();
    msgLabel->showSMS(tr("日期格式未更改"));
}

void RIRWidget::dPTFW_enter_Button_Clicked()
{
    devParamWidget->dPTFW->setParamToMachine();
    backToDevParam();
    msgLabel->showSMS(tr("日期格式已更新"));
}

bool RIRWidget::refuseWhileGroupPrinting(QWidget *page, const CodePageTexts &code)
{
    DevParam *hub = DevParam::instance();
    if (!hub->printMode()->isGroupMode() || hub->devState()->state() == 0)
        return false;
    MessageBox::warning(page, tr(code.title), tr("请先停止喷印再设定"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return true;
}

void RIRWidget::redrawDateTimeElements()
{
    // The editor shows new codes at once; barcodes with date/time parts
    // follow their own clock.
    DevParam::instance()->editMesg()->refreshModules(
        [](const ComParentModule &m) { return m.mtype() == ComParentModule::TimeType; },
        [](const ComBarCodePart &) { return false; });
}

void RIRWidget::saveCodes(DateTimeCodePage *page, const CodePageTexts &code)
{
    if (refuseWhileGroupPrinting(page, code))
        return;
    page->setParamToMachine();
    redrawDateTimeElements();
    backToDevParam();
    msgLabel->showSMS(tr(code.saved));
}

void RIRWidget::saveDefaultCodes(DateTimeCodePage *page, const CodePageTexts &code, bool refuseWhilePrinting)
{
    if (refuseWhilePrinting && refuseWhileGroupPrinting(page, code))
        return;
    if (!page->saveDefaultCodes()) {
        MessageBox::warning(page, tr(code.title), tr("缺省值保存失败") + QLatin1Char('\n') + page->errorString(),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    backToDevParam();
    msgLabel->showSMS(tr(code.savedAsDefault));
}

void RIRWidget::useDefaultCodes(DateTimeCodePage *page, const CodePageTexts &code)
{
    // The default set goes into the table as "确定" stores the fields, so the
    // same refusal applies.
    if (refuseWhileGroupPrinting(page, code))
        return;
    page->useDefaultCodes();
    page->setParamToMachine();
    redrawDateTimeElements();
    backToDevParam();
    msgLabel->showSMS(tr(code.usedDefault));
}

void RIRWidget::leaveCodePage(const CodePageTexts &code)
{
    backToDevParam();
    msgLabel->showSMS(tr(code.notSaved));
}

void RIRWidget::dPMCW_return_Button_Clicked()
{
    leaveCodePage(CodePageTexts::month);
}

void RIRWidget::dPMCW_saveCur_Button_Clicked()
{
    saveCodes(devParamWidget->dPMCW, CodePageTexts::month);
}

void RIRWidget::dPMCW_saveToDef_Button_Clicked()
{
    saveDefaultCodes(devParamWidget->dPMCW, CodePageTexts::month, true);
}

void RIRWidget::dPMCW_useDef_Button_Clicked()
{
    useDefaultCodes(devParamWidget->dPMCW, CodePageTexts::month);
}

void RIRWidget::dPWCW_return_Button_Clicked()
{
    leaveCodePage(CodePageTexts::week);
}

void RIRWidget::dPWCW_saveCur_Button_Clicked()
{
    saveCodes(devParamWidget->dPWCW, CodePageTexts::week);
}

void RIRWidget::dPWCW_saveToDef_Button_Clicked()
{
    saveDefaultCodes(devParamWidget->dPWCW, CodePageTexts::week, false);
}

void RIRWidget::dPWCW_useDef_Button_Clicked()
{
    useDefaultCodes(devParamWidget->dPWCW, CodePageTexts::week);
}

void RIRWidget::dPHCW_return_Button_Clicked()
{
    leaveCodePage(CodePageTexts::hour);
}

void RIRWidget::dPHCW_saveCur_Button_Clicked()
{
    saveCodes(devParamWidget->dPHCW, CodePageTexts::hour);
}

void RIRWidget::dPHCW_saveToDef_Button_Clicked()
{
    saveDefaultCodes(devParamWidget->dPHCW, CodePageTexts::hour, false);
}

void RIRWidget::dPHCW_useDef_Button_Clicked()
{
    useDefaultCodes(devParamWidget->dPHCW, CodePageTexts::hour);
}

void RIRWidget::dPMinCW_return_Button_Clicked()
{
    leaveCodePage(CodePageTexts::minute);
}

void RIRWidget::dPMinCW_saveCur_Button_Clicked()
{
    saveCodes(devParamWidget->dPMinCW, CodePageTexts::minute);
}

void RIRWidget::dPMinCW_saveToDef_Button_Clicked()
{
    saveDefaultCodes(devParamWidget->dPMinCW, CodePageTexts::minute, false);
}

void RIRWidget::dPMinCW_useDef_Button_Clicked()
{
    useDefaultCodes(devParamWidget->dPMinCW, CodePageTexts::minute);
}

void RIRWidget::dPCMW_return_Button_Clicked()
{
    backToDevParam();
}

void RIRWidget::dPCMW_enter_Button_Clicked()
{
    devParamWidget->dPCMW->setParamToMachine();
    backToDevParam();
}

void RIRWidget::dPCoW_return_Button_Clicked()
{
    backToDevParam();
}

void RIRWidget::dPCoW_enter_Button_Clicked()
{
    editWidget->setCommonTexts(devParamWidget->dPCoW->list());
    backToDevParam();
}

void RIRWidget::dPCSW_return_Button_Clicked()
{
    backToDevParam();
}

void RIRWidget::dPCSW_enter_Button_Clicked()
{
    if (devParamWidget->dPCSW->setParamToMachine())
        backToDevParam();
}

void RIRWidget::dPIPW_return_Button_Clicked()
{
    intterface_Handle(Page_Communication);
}

void RIRWidget::dPIPW_enter_Button_Clicked()
{
    intterface_Handle(Page_Communication);
}

void RIRWidget::dPSPW_return_Button_Clicked()
{
    intterface_Handle(Page_Communication);
}

void RIRWidget::dPSPW_enter_Button_Clicked()
{
    intterface_Handle(Page_Communication);
}

void RIRWidget::dPPCW_return_Button_Clicked()
{
    backToDevParam();
}
