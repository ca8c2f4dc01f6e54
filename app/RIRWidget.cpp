#include "app/RIRWidget.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "app/LockScreenWidget.h"
#include "app/MsgLabel.h"
#include "app/PageSwitcher.h"
#include "app/SysUpdateWidget.h"
#include "app/VirLineEdit.h"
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
#include "model/DevEncoder.h"
#include "model/DevFileList.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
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
#include "service/UserLoginWidget.h"
#include "app/ChildPage.h"
#include "app/IconPushButton.h"
#include "app/MessageBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <type_traits>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");
const int kTopBarLabelHeight = 45;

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
    : RIRWidget(CommUI::Config(), parent)
{
}

RIRWidget::RIRWidget(const CommUI::Config &link, QWidget *parent)
    : QWidget(parent)
    , comm(link)
{
    // What a designer form would set; the window has no form of its own.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RIRWidget"));
    resize(800, 480);
    setStyleSheet(QString());
    setLayoutDirection(Qt::LeftToRight);
    QWidget::setWindowTitle(tr(kBaseTitle));
    setWhatsThis(tr(kBaseTitle));

    // The sheet window builds the record hub, which every page below uses.
    sheetWindowWidget = new SheetWindowWidget(this);
    sheetWindowWidget->move(0, 58);
    pageWidgets.append(sheetWindowWidget);

    initTopBar();
    setFixedSize(800, 480);
    buildPages();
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
    time_Label->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd\nhh:mm:ss")));

    connect_Label = newLabel("connect_Label", 25);
    placeAfter(connect_Label, time_Label);
    connect_Label->setPixmap(QPixmap(QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp")));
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
    QImage blank(25, 45, QImage::Format_RGB32);
    blank.fill(Qt::white);
    printIcon_Label->setPixmap(QPixmap::fromImage(blank));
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
    QObject::connect(hub->devState(), &DevState::showMsg, msgLabel, &MsgLabel::showMsg);
    QObject::connect(hub->editMesg(), &EditMesg::receiveSignals, this, &RIRWidget::openMessageReplaced);
    QObject::connect(hub->misc(), &DevMisc::model_changed, this, &RIRWidget::modelChanged);
    FilesOperatorWidget *fileTable = fileManageWidget->filesOperatorWidget;
    QObject::connect(hub->fileList(), &DevFileList::fontsChanged, fileTable, &FilesOperatorWidget::updateFontsTable);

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
    QObject::connect(editWidget, &EditWidget::sheetEnsureVisibleX, sheetWindowWidget,
                     &SheetWindowWidget::ensureVisibleX);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::lockWidget, this, &RIRWidget::lockMainWidget);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::signalSMS, msgLabel, &MsgLabel::showSMS);
    QObject::connect(homeMesgWidget, &HomeMesgWidget::updatefield, this, &RIRWidget::updateFiled);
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

    QObject::connect(fileTable, &FilesOperatorWidget::selectFileName, editWidget, &EditWidget::openMsg);
    QObject::connect(fileTable, &FilesOperatorWidget::widgetMenuID, interface_Label, &QLabel::setText);
    QObject::connect(fileTable, &FilesOperatorWidget::isConnectHost, &comm, &CommUI::isConnected);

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
