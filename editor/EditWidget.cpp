#include "editor/EditWidget.h"

#include "editor/EditMesg.h"
#include "editor/EditorPageFrame.h"
#include "editor/ParentEditModule.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComMesg.h"
#include "message/FontRegistry.h"
#include "model/DevFileList.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevTag.h"
#include "model/WaitingWrites.h"
#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <iterator>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default") + QStringLiteral("/button/");
// The toolbar's lower edge and the right shift button's right edge.
const int kToolbarBottom = 230;
const int kRightEdge = 797;

// The page code of the panel of each element kind, by mtype.
const Interface_enum kPanelPages[] = {Page_Text,   Page_Num,     Page_Time,   Page_Picture,          Page_Random,
                                      Page_BarCode, Page_Field,  Page_Database, Page_BarCodeShowText};

// The order of the panel list, by the kinds the panels edit.
const int kPanelOrder[] = {ComParentModule::TextType,        ComParentModule::TimeType,    ComParentModule::NumType,
                           ComParentModule::RandomType,      ComParentModule::BarcodeTextType,
                           ComParentModule::BarCodeType,     ComParentModule::PictureType,
                           ComParentModule::DatabaseType,    ComParentModule::FieldType};

int panelRank(const SetParentWidget *panel)
{
    const int *first = std::begin(kPanelOrder);
    return int(std::find(first, std::end(kPanelOrder), panel->panelType()) - first);
}

} // namespace

EditWidget::EditWidget(QWidget *parent)
    : MWidget(parent)
    , m_commonTexts {QStringLiteral("Pro. date"), QStringLiteral("Exp. date"), QStringLiteral("Batch NO.")}
{
    background_Label = EditorPageFrame::buildPage(this);
    setStyleSheet(QStringLiteral("QLabel {color:rgb(") + QStringLiteral("0,0,0") + QStringLiteral(")}"));

    buildToolbar();
    buildInfoPanel();
    buildPanels();
    textWidget->fillCommonTexts(m_commonTexts);
}

void EditWidget::buildToolbar()
{
    const auto make = [this](const QString &text, const char *objectName, const QString &image,
                             bool withDisable) {
        auto *button = new IconPushButton(text, this);
        button->setObjectName(QLatin1String(objectName));
        button->setPressImage(kButtonDir + image + QStringLiteral("_Press.bmp"));
        button->setReleaseImage(kButtonDir + image + QStringLiteral("_Release.bmp"));
        if (withDisable)
            button->setDisableImage(kButtonDir + image + QStringLiteral("_Disable.bmp"));
        button->showReleaseImage();
        return button;
    };
    const QString pub = QStringLiteral("publicButton");
    sendPrint_Button = make(tr("发送\n打印"), "sendPrint_Button", pub, false);
    new_Button = make(tr("新建\n信息"), "new_Button", pub, false);
    save_Button = make(tr("保存\n信息"), "save_Button", pub, false);
    insertText_Button = make(tr("插入\n文本"), "insertText_Button", pub, false);
    insertTime_Button = make(tr("插入\n时钟"), "insertTime_Button", pub, false);
    insertNum_Button = make(tr("插入\n序号"), "insertNum_Button", pub, true);
    insertRandom_Button = make(tr("插入\n随机数"), "insertRandom_Button", pub, true);
    insertBarCode2_Button = make(tr("插入\n二维码"), "insertBarCode2_Button", pub, false);
    insertBarCode_Button = make(tr("插入\n条码"), "insertBarCode_Button", pub, false);
    insertPicture_Button = make(tr("插入\n图案"), "insertPicture_Button", pub, false);
    insertField_Button = make(tr("插入\n字段"), "insertField_Button", pub, false);
    insertVar_Button = make(tr("插入\n数据库"), "insertVar_Button", pub, false);
    leftShift_Button = make(QString(), "leftShift_Button", QStringLiteral("leftShiftButton"), true);
    rightShift_Button = make(QString(), "rightShift_Button", QStringLiteral("rightShiftButton"), true);

    leftShift_Button->move(2, kToolbarBottom + 1 - leftShift_Button->height());
    rightShift_Button->move(kRightEdge + 1 - rightShift_Button->width(),
                            kToolbarBottom + 1 - rightShift_Button->height());

    // Each group from the left shift button, each button the gap after the
    // one before it, at its height.
    struct Step
    {
        IconPushButton *button;
        int gap;
    };
    const auto place = [this](const QList<Step> &steps) {
        QList<IconPushButton *> group;
        const IconPushButton *previous = leftShift_Button;
        for (const Step &step : steps) {
            step.button->move(previous->x() + previous->width() + step.gap, previous->y());
            group.append(step.button);
            previous = step.button;
        }
        return group;
    };
    m_group1 = place({{sendPrint_Button, 3}, {new_Button, 2}, {save_Button, 2}, {insertText_Button, 2},
                      {insertTime_Button, 2}, {insertBarCode2_Button, 3}});
    m_group2 = place({{insertBarCode_Button, 3}, {insertPicture_Button, 2}, {insertNum_Button, 2},
                      {insertRandom_Button, 2}, {insertField_Button, 3}, {insertVar_Button, 3}});
    m_toolPage = 0;
    setToolPage(1);
}

void EditWidget::buildInfoPanel()
{
    const auto label = [this](const QString &text, const char *objectName) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(objectName));
        return l;
    };
    scale_Label = label(tr("编辑区缩放:"), "scale_Label");
    scale_LineEdit = new VirLineEdit(this, 2);
    scale_LineEdit->setObjectName(QStringLiteral("scale_LineEdit"));
    scale_LineEdit->setText(QStringLiteral("100"));
    scale_LineEdit->setAlignment(Qt::AlignRight);
    scale_LineEdit->setFixedHeight(30);
    scale_LineEdit->setMaximumWidth(50);
    // Named by its caption without the colon.
    NumberEntry::whole(scale_LineEdit, MinZoomPercent, MaxZoomPercent)
        ->named(tr("编辑区缩放"))
        ->titled(tr("信息编辑"));
    percent_Label = label(QStringLiteral("%"), "percent_Label");
    name_Label = label(tr("信息名称:"), "name_Label");
    nameValue_Label = label(QStringLiteral("20181126.msg"), "nameValue_Label");
    columns_Label = label(tr("信息列数:"), "columns_Label");
    columnsValue_Label = label(QStringLiteral("120") + tr("列"), "columnsValue_Label");
    inkDots_Label = label(tr("信息墨点:"), "inkDots_Label");
    inkDotsValue_Label = label(QStringLiteral("6000") + tr("点"), "inkDotsValue_Label");

    ink_GroupBox = new QGroupBox(tr("墨水余量"), this);
    ink_GroupBox->setObjectName(QStringLiteral("ink_GroupBox"));
    // The gauges take their height from the box: its size comes first.
    ink_GroupBox->setFixedSize(138, 158);
    ink_GroupBox->setStyleSheet(
        QStringLiteral("QGroupBox{border: 1px solid gray;border-radius:3px;margin-top:12px;border-color:rgb(") +
        QStringLiteral("128,128,128") +
        QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(") +
        QStringLiteral("0,0,0") + QStringLiteral(")}"));
    ink_Layout = new QHBoxLayout(ink_GroupBox);
    ink_Layout->addStretch();
    for (int i = 0; i < 2; ++i) {
        inkMargin[i] = new InkMarginWidget(ink_GroupBox);
        inkMargin[i]->setObjectName(QStringLiteral("inkMargin%1").arg(i));
        ink_Layout->addWidget(inkMargin[i]);
    }
    ink_Layout->addStretch();
    ink_Layout->setContentsMargins(10, 10, 10, 0);
    ink_Layout->setSpacing(10);
    auto *grid = new QGridLayout(this);
    grid->addWidget(scale_Label, 0, 1);
    grid->addWidget(scale_LineEdit, 0, 2);
    grid->addWidget(percent_Label, 0, 3);
    grid->addWidget(name_Label, 0, 5);
    grid->addWidget(nameValue_Label, 0, 6);
    grid->addWidget(columns_Label, 2, 5);
    grid->addWidget(columnsValue_Label, 2, 6);
    grid->addWidget(inkDots_Label, 3, 5);
    grid->addWidget(inkDotsValue_Label, 3, 6);
    grid->addWidget(ink_GroupBox, 0, 8, 5, 1);
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(4, 20);
    grid->setColumnStretch(7, 20);
    grid->setColumnStretch(11, 10);
    grid->setContentsMargins(10, 10, 10, 80);
    grid->setVerticalSpacing(20);
    grid->setHorizontalSpacing(5);
}

void EditWidget::buildPanels()
{
    saveWidget = addHiddenPage<SetSaveWidget>(this, QPoint(0, 0));
    textWidget = addHiddenPage<SetTextWidget>(this, QPoint(0, 0));
    timeWidget = addHiddenPage<SetTimeWidget>(this, QPoint(0, 0));
    numWidget = addHiddenPage<SetNumWidget>(this, QPoint(0, 0));
    randomWidget = addHiddenPage<SetRandomWidget>(this, QPoint(0, 0));
    barCodeStWidget = addHiddenPage<SetBarCodeStWidget>(this, QPoint(0, 0));
    pictureWidget = addHiddenPage<SetPictureWidget>(this, QPoint(0, 0));
    fieldWidget = addHiddenPage<SetFieldWidget>(this, QPoint(0, 0));
    const QList<SetParentWidget *> own {textWidget,      timeWidget,    numWidget,  randomWidget,
                                        barCodeStWidget, pictureWidget, fieldWidget};
    for (SetParentWidget *panel : own)
        addPanel(panel);

    connect(saveWidget->returnButton(), &IconPushButton::clicked, this, &EditWidget::saveReturn_Clicked);
    connect(saveWidget->enterButton(), &IconPushButton::clicked, this, &EditWidget::saveEnter_Clicked);
}

void EditWidget::addPanel(SetParentWidget *panel)
{
    const int rank = panelRank(panel);
    const auto at = std::find_if(m_panels.begin(), m_panels.end(),
                                 [rank](const SetParentWidget *listed) { return panelRank(listed) > rank; });
    m_panels.insert(at, panel);
    connect(panel->returnButton(), &IconPushButton::clicked, this, &EditWidget::return_Clicked);
    connect(panel->enterButton(), &IconPushButton::clicked, this, [this] {
        if (confirmSave())
            enter_Clicked();
    });
    connect(panel->deleteButton(), &IconPushButton::clicked, this, &EditWidget::delete_Clicked);
    connect(panel, &SetParentWidget::showSMS, this, &EditWidget::showSMS);
    connect(panel, &SetParentWidget::showStandingNotice, this, &EditWidget::showStandingNotice);
}

void EditWidget::hubChanged()
{
    DevParam *hub = this->hub();
    for (InkMarginWidget *gauge : inkMargin)
        gauge->setHub(hub);
    if (!hub)
        return;
    if (hub->misc()->inkBoxCount() == 1)
        inkMargin[1]->hide();
    connect(mesg(), &EditMesg::mouseMove, this, &EditWidget::mouseMove);
    connect(mesg(), &EditMesg::mouseRelease, this, &EditWidget::mouseRelease);
    // Told once the retry that found the file changed is over: the box is
    // not opened inside the clock's turn.
    connect(mesg(), &EditMesg::waitingSaveDropped, this, &EditWidget::reportSaveDropped, Qt::QueuedConnection);
    connect(mesg(), &EditMesg::storedSavesSetAside, this, &EditWidget::reportStoredSavesSetAside,
            Qt::QueuedConnection);
    connect(hub->printMap(), &DevPrintMap::receiveSignals, this, &EditWidget::setParam);
    connectCartridges();
    // The hub has rebuilt the cartridge records by the time this runs: its
    // own connection was made first.
    connect(hub->misc(), &DevMisc::model_changed, this, &EditWidget::connectCartridges);
    for (int i = 0; i < hub->tags().size(); ++i)
        setInkMargin(i);
}

void EditWidget::connectCartridges()
{
    DevParam *hub = this->hub();
    for (int i = 0; i < hub->tags().size(); ++i)
        connect(hub->tags().at(i), &DevTag::inkMarginChanged, this, [this, i] { setInkMargin(i); });
    for (DevInkBox *inkBox : hub->inkBoxes())
        connect(inkBox, &DevInkBox::solCountChanged, this, &EditWidget::updateColumns);
}

EditMesg *EditWidget::mesg() const
{
    return hub()->editMesg();
}

void EditWidget::setParam()
{
    DevParam *hub = this->hub();
    nameValue_Label->setText(mesg()->fileName());
    updateColumns();
    inkDotsValue_Label->setText(QString::number(hub->printMap()->dot()) + tr("点"));
    const int cartridges = hub->misc()->inkBoxCount();
    if (cartridges == 1)
        inkMargin[1]->hide();
    else if (cartridges == 2)
        inkMargin[1]->show();
    for (int i = 0; i < cartridges; ++i)
        setInkMargin(i);
}

void EditWidget::updateColumns()
{
    columnsValue_Label->setText(QString::number(hub()->maxSolCount()) + tr("列"));
}

void EditWidget::setInkMargin(int index)
{
    const QList<DevTag *> &tags = hub()->tags();
    if (index < 0 || index > 1 || index >= tags.size())
        return;
    inkMargin[index]->setMargin(tags.at(index)->carInkMargin());
}

void EditWidget::setToolPage(int page)
{
    if (page != 1 && page != 2)
        return;
    for (IconPushButton *button : qAsConst(m_group1))
        button->setVisible(page == 1);
    for (IconPushButton *button : qAsConst(m_group2))
        button->setVisible(page == 2);
    m_toolPage = page;
}

void EditWidget::requestToolPage()
{
    if (m_toolPage == 1)
        emit interfasceSwitcher(Page_Editor1);
    else if (m_toolPage == 2)
        emit interfasceSwitcher(Page_Editor2);
    else
        emit interfasceSwitcher(Page_Editor);
}

int EditWidget::panelPage(int mtype)
{
    if (mtype < ComParentModule::TextType || mtype > ComParentModule::BarcodeTextType)
        return 0;
    return kPanelPages[mtype];
}

SetParentWidget *EditWidget::panelOf(int mtype) const
{
    for (SetParentWidget *panel : m_panels) {
        if (panel->panelType() == mtype)
            return panel;
    }
    return nullptr;
}

void EditWidget::selectModule(ParentEditModule *editModule)
{
    const int mtype = editModule ? editModule->module()->mtype() : -1;
    for (SetParentWidget *panel : qAsConst(m_panels))
        panel->setEditModule(panel->panelType() == mtype ? editModule : nullptr);
}

void EditWidget::unselectModules()
{
    for (SetParentWidget *panel : qAsConst(m_panels))
        panel->setEditModule(nullptr);
}

void EditWidget::mouseRelease(ParentEditModule *editModule)
{
    const int mtype = editModule->module()->mtype();
    const int page = panelPage(mtype);
    if (page == 0)
        return;
    emit interfasceSwitcher(Interface_enum(page));
    SetParentWidget *panel = panelOf(mtype);
    if (!panel)
        return;
    if (panel->editModule() == editModule)
        panel->heldElementClicked();
    else
        selectModule(editModule);
}

void EditWidget::mouseMove(ParentEditModule *editModule)
{
    const ComParentModule *model = editModule->module();
    if (SetParentWidget *panel = panelOf(model->mtype()))
        panel->showPosition(model->x(), model->y());
}

bool EditWidget::deleteSelected()
{
    for (SetParentWidget *panel : qAsConst(m_panels)) {
        ParentEditModule *element = panel->editModule();
        if (!element)
            continue;
        panel->setEditModule(nullptr);
        // The text elements bound to a barcode's parts leave the message as
        // their parts go: now, not when the element's deletion comes round,
        // so that the file written next holds none of them.
        if (auto *barcode = qobject_cast<ComBarCodeModule *>(element->module()))
            barcode->deleteParts();
        element->deleteLater();
        mesg()->removeModule(element);
        return true;
    }
    return false;
}

namespace {
// The saves that wait in memory only stay there while another message is
// open, and go with a restart: said before the operator moves on to it.
void tellSavesInMemoryOnly(QWidget *page)
{
    const QStringList unwritten = WaitingWrites::heldInMemoryOnly();
    if (unwritten.isEmpty())
        return;
    MessageBox::warning(page, EditWidget::tr("信息编辑"),
                        EditWidget::tr("以下信息文件的修改尚未写入，只暂存在内存中，程序重新启动将丢失这些修改：\n%1")
                            .arg(unwritten.join(QLatin1Char('\n'))),
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}
} // namespace

void EditWidget::reportSaveFailure()
{
    // Why the message file was not written (a full disk, a folder that
    // cannot be written, a message that would not open again: a step to
    // take back), and whether the edits outlive a restart.
    QString text = tr("信息文件保存失败");
    if (!mesg()->errorString().isEmpty())
        text += QLatin1Char('\n') + mesg()->errorString();
    switch (mesg()->editKept()) {
    case EditMesg::EditKept::WorkingCopy:
        text += QLatin1Char('\n') + tr("修改已保留，下次启动时仍会打开");
        break;
    case EditMesg::EditKept::Stored:
        // Said as the notice of the files not written says it of the file.
        text += QLatin1Char('\n') + tr("修改已另存，可以写入时自动保存；程序重新启动后仍会保存");
        break;
    case EditMesg::EditKept::Waiting:
        text += QLatin1Char('\n') + tr("修改暂存在内存中，可以写入时自动保存；此前程序重新启动将丢失修改");
        break;
    case EditMesg::EditKept::NotWaiting:
        text += QLatin1Char('\n') + tr("等待写入的保存已达上限，此次修改未能暂存，信息仍未保存");
        break;
    case EditMesg::EditKept::Lost:
        text += QLatin1Char('\n') + tr("修改未能保留，程序重新启动后将丢失");
        break;
    }
    MessageBox::critical(this, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

namespace {
// The line that names a message file changed under a save that waited: a
// file removed or renamed away is said to be gone, not changed.
QString changedFileLine(const QString &path)
{
    return QFileInfo(path).exists() ? EditWidget::tr("磁盘上的信息文件已被更改: %1").arg(path)
                                    : EditWidget::tr("磁盘上的信息文件已不存在: %1").arg(path);
}

// At most this many paths a line; the rest are counted.
constexpr int kListedPaths = 20;

QString pathLines(const QStringList &paths)
{
    QString text = paths.mid(0, kListedPaths).join(QLatin1Char('\n'));
    if (paths.size() > kListedPaths)
        text += QLatin1Char('\n') + EditWidget::tr("……共 %1 个文件").arg(paths.size());
    return text;
}
} // namespace

void EditWidget::reportSaveDropped(const QString &path, bool openMessage)
{
    // The operator saved, and was told the save waits: that it never went
    // in must not be learnt from the event log alone.
    QString text = changedFileLine(path) + QLatin1Char('\n') + tr("等待写入的保存没有写入该文件");
    text += QLatin1Char('\n')
            + (openMessage ? tr("编辑器中的修改仍保留，离开时可选择覆盖该文件") : tr("该次保存的修改已放弃"));
    MessageBox::warning(this, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void EditWidget::reportStoredSavesSetAside(const QStringList &changed, const QStringList &later)
{
    // Saves the operator was told would be written after a restart, which
    // this start neither wrote nor dropped: said, with what becomes of them.
    QStringList parts;
    if (!changed.isEmpty()) {
        parts << tr("以下信息文件在程序关闭期间已被更改或删除，等待写入的保存没有写入；"
                    "修改仍另存，以后启动时再在编辑器中打开：\n%1")
                     .arg(pathLines(changed));
    }
    if (!later.isEmpty()) {
        parts << tr("等待写入的保存超出一次启动读取的上限，以下信息文件的修改仍另存，以后启动时再写入：\n%1")
                     .arg(pathLines(later));
    }
    MessageBox::warning(this, tr("信息编辑"), parts.join(QLatin1Char('\n')), QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
}

bool EditWidget::saveAndClear()
{
    if (!saveMesg(QString())) {
        reportSaveFailure();
        return false;
    }
    // The file holds what the elements hold now.
    mesg()->clearChanged();
    return true;
}

void EditWidget::return_Clicked()
{
    // The way back asks the save question (the main window asks it before
    // the editor's pages): the status says what the answer did.
    m_lastAnswer = SaveAnswer::Unchanged;
    requestToolPage();
    emit showSMS(m_lastAnswer == SaveAnswer::Saved ? tr("信息已保存修改") : tr("信息未保存修改"));
}

void EditWidget::enter_Clicked()
{
    if (!saveAndClear())
        return;
    requestToolPage();
    emit showSMS(tr("信息已保存修改"));
}

void EditWidget::delete_Clicked()
{
    if (!deleteSelected()) {
        MessageBox::warning(this, tr("信息编辑"), tr("请选择您需要删除的模块"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    emit showSMS(tr("已删除选中信息"));
    // The element is gone from the editor whether or not the file follows.
    // The file follows as any save does: not with a barcode of 0 x 0 dots
    // left elsewhere in the message. Refused, the page stays, as after a
    // refused "确定", with the sheet above it to tap that barcode on; the
    // editor page would only ask the save question again.
    if (!confirmSave())
        return;
    // The panel holds nothing any more, so the editor page comes back.
    saveAndClear();
    requestToolPage();
}

void EditWidget::saveReturn_Clicked()
{
    emit interfasceSwitcher(m_toolPage == 1 ? Page_Editor1 : Page_Editor2);
}

void EditWidget::saveEnter_Clicked()
{
    const QString name = saveWidget->name();
    const bool savePrintParam = saveWidget->savePrintParam();
    if (name.isEmpty()) {
        MessageBox::critical(this, tr("信息编辑"), tr("请输入文件名"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // Checked as typed, before anything is emptied: the name becomes a path.
    if (!ComMesg::isValidName(name)) {
        MessageBox::critical(this, tr("信息编辑"), tr("文件名无效"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // The message as it stands is written: not with a barcode of 0 x 0 dots.
    if (saveWidget->mode() == SetSaveWidget::SaveMode && !confirmSave())
        return;
    QString fileName = name;
    if (EditMesg::exists(fileName)) {
        const int answer = MessageBox::question(this, tr("信息编辑"), tr("文件已存在\n是否覆盖原有文件？"),
                                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                QDialogButtonBox::Ok);
        if (answer != QDialogButtonBox::Ok)
            return;
    }
    if (saveWidget->mode() != SetSaveWidget::SaveMode) {
        // A new message starts empty; the edits of the open one are not
        // dropped unasked.
        const SaveAnswer answer = askAndSaveChanges();
        if (answer == SaveAnswer::SaveFailed || answer == SaveAnswer::Refused)
            return;
        tellSavesInMemoryOnly(this);
        mesg()->clearModules();
    }
    mesg()->setSavePrintParam(savePrintParam);
    if (!saveMesg(name)) {
        reportSaveFailure();
        return;
    }
    emit interfasceSwitcher(m_toolPage == 1 ? Page_Editor1 : Page_Editor2);
    emit showSMS(name + tr("信息文件已经保存"));
}

void EditWidget::openMsg(QString fileName)
{
    if (fileName == mesg()->fileName()) {
        MessageBox::critical(this, tr("信息编辑"), tr("当前信息已打开！"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    if (!QDir().mkpath(ComMesg::mesgDir()))
        return;
    // Only a plain name can be a file of the message directory.
    if (!ComMesg::isValidName(fileName) || !QFileInfo(QDir(ComMesg::mesgDir()), fileName).isFile()) {
        MessageBox::warning(this, tr("信息编辑"), tr("没有找到您选择的信息文件"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        return;
    }
    tellSavesInMemoryOnly(this);
    const bool loaded = loadMesg(fileName);
    if (!loaded) {
        // Why it was refused (a damaged file, a message no printer prints)
        // goes under the warning: the operator can tell the two apart.
        QString text = tr("无法打开该信息文件，当前信息保持不变");
        if (!mesg()->errorString().isEmpty())
            text += QLatin1Char('\n') + mesg()->errorString();
        // The message that was open stays, written back under its own name;
        // not with a barcode of 0 x 0 dots, which its file then keeps as it
        // was (nobody asked for a save: the box says the message stays).
        if (!mesg()->refusedBarcode())
            saveMesg(QString());
        MessageBox::warning(this, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    }
    emit interfasceSwitcher(Page_Editor1);
    if (loaded)
        emit showSMS(tr("打开信息成功:") + fileName);
}

void EditWidget::groupCurFileSignalHandle(QString fileName)
{
    if (loadMesg(fileName))
        emit showSMS(tr("信息已经切换：") + fileName);
    else
        emit showSMS(tr("信息切换失败：") + fileName);
}

EditWidget::SaveAnswer EditWidget::askAndSaveChanges()
{
    m_lastAnswer = answerSaveQuestion();
    return m_lastAnswer;
}

EditWidget::SaveAnswer EditWidget::answerSaveQuestion()
{
    if (!mesg()->isChanged())
        return SaveAnswer::Unchanged;
    // Where the file changed on the disk under a save that waited, the
    // two answers are to write over someone else's file or to take it:
    // the question says which is which.
    const QString changed = mesg()->changedOnDisk();
    QString text = tr("您当前的信息已经发生修改\n");
    if (changed.isEmpty())
        text += tr("是否保存当前修改？");
    else if (QFileInfo(changed).exists())
        text += changedFileLine(changed) + tr("\n确定: 用当前信息覆盖该文件\n取消: 读取该文件现在的内容");
    else
        text += changedFileLine(changed) + tr("\n确定: 用当前信息重新写入该文件\n取消: 放弃当前修改");
    const int answer = MessageBox::question(this, tr("信息编辑"), text,
                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                            QDialogButtonBox::Cancel);
    if (answer == QDialogButtonBox::Cancel) {
        // Back to the file, or to the message as it was shown where it has
        // none: the question comes again only after a new edit.
        unselectModules();
        mesg()->revert();
        return SaveAnswer::Reverted;
    }
    // Any other answer, a box closed without a button too, saves: nothing is
    // lost. What a panel's "确定" would refuse is refused here too: this way
    // round it would reach the file all the same.
    if (!confirmSave())
        return SaveAnswer::Refused;
    return saveAndClear() ? SaveAnswer::Saved : SaveAnswer::SaveFailed;
}

bool EditWidget::confirmSave()
{
    for (SetParentWidget *panel : qAsConst(m_panels)) {
        // A number still being typed is applied first, as leaving its entry
        // would: the message is written with it, or not when it is refused.
        if (panel->editModule() && (!panel->finishTyping() || !panel->confirmEdit()))
            return false;
    }
    // One that no panel holds: the operator went on to another element.
    const ComBarCodeModule *barcode = mesg()->refusedBarcode();
    if (!barcode)
        return true;
    MessageBox::warning(this, tr("信息编辑"),
                        tr("X轴位置 %1、Y轴位置 %2 的条码无法生成，信息未保存：\n").arg(barcode->x()).arg(barcode->y())
                            + barcode->encoder().errorLine(),
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

bool EditWidget::askSaveChanges()
{
    return askAndSaveChanges() == SaveAnswer::Refused;
}

bool EditWidget::loadMesg(const QString &name)
{
    unselectModules();
    return mesg()->loadMesg(name);
}

bool EditWidget::saveMesg(const QString &name)
{
    return mesg()->saveAs(name);
}

int EditWidget::zoomPercent()
{
    // Text that is no number reads as 0, so as the smallest zoom.
    return NumberEntry::held(scale_LineEdit, MinZoomPercent, MaxZoomPercent).value_or(MinZoomPercent);
}

void EditWidget::setZoom(float zoom)
{
    m_zoom = zoom;
    mesg()->setZoom(zoom);
}

void EditWidget::setCommonTexts(const QStringList &texts)
{
    if (texts == m_commonTexts)
        return;
    m_commonTexts = texts;
    textWidget->fillCommonTexts(m_commonTexts);
}

QStringList EditWidget::fontFamilies(const DevParam *hub)
{
    // Fonts that came since the last load (a fetch from the file page) are
    // offered, and drawn, from the panel's opening on.
    FontRegistry::loadUserFonts();

    // Without a hub nobody has connected a printer.
    const bool connected = hub && hub->fileList()->isPrinterConnected();
    const QStringList families = FontRegistry::families();
    if (!connected)
        return families;
    const QStringList printerFamilies = hub->fileList()->familyList();
    QStringList result;
    for (const QString &family : families) {
        if (printerFamilies.contains(family, Qt::CaseSensitive))
            result.append(family);
    }
    return result;
}

bool EditWidget::isPanelShown() const
{
    const int kinds[] = {ComParentModule::TextType,   ComParentModule::TimeType,    ComParentModule::NumType,
                         ComParentModule::RandomType, ComParentModule::BarCodeType, ComParentModule::PictureType};
    for (const int kind : kinds) {
        const SetParentWidget *panel = panelOf(kind);
        if (panel && !panel->isHidden())
            return true;
    }
    return false;
}

void EditWidget::editMesg_moduleError()
{
}

void EditWidget::newVarHandle()
{
}
