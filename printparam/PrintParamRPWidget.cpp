#include "printparam/PrintParamRPWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/PageFrame.h"
#include "app/PageInputs.h"
#include "app/VirLineEdit.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"
#include "model/DevParam.h"
#include "printparam/PrintModeRules.h"
#include "printparam/SelectFilesWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QTableWidget>

namespace {

const int kFieldLength = 8;
const QString kMarker = QStringLiteral("O");

QString number6(double value)
{
    return QString::number(value, 'g', 6);
}

QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

PrintParamRPWidget::PrintParamRPWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);
    m_numbers = PageInputs::numberValidator(this);
    const QStringList noYes {tr("否"), tr("是")};

    mode_Label = addLabel(tr("打印模式"), "mode_Label");
    // The entry's index is the mode.
    mode_ComboBox = addBox("mode_ComboBox", {tr("标准模式"), tr("连续模式"), tr("计数模式")});
    switchMode_Label = addLabel(tr("信息切换"), "switchMode_Label");
    switchMode_ComboBox = addBox("switchMode_ComboBox", {tr("循环轮换"), tr("外部控制")});

    param_GroupBox = new QGroupBox(this);
    param_GroupBox->setObjectName(QStringLiteral("param_GroupBox"));
    param_GroupBox->setFixedSize(680, 280);
    param_GroupBox->setStyleSheet(QStringLiteral("QGroupBox {border: 1px solid grey;}"));

    const QString mm = QStringLiteral("(mm)");
    conInterval_Label = addLabel(tr("连续打印间隔") + mm, "conInterval_Label");
    conInterval_LineEdit = addEdit(1, "conInterval_LineEdit");
    PageInputs::useNumberValidator(conInterval_LineEdit, m_numbers);
    conUpdate_Label = addLabel(tr("是否每次重复更新变量"), "conUpdate_Label");
    conUpdate_ComboBox = addBox("conUpdate_ComboBox", noYes);
    conFullEnd_Label = addLabel(tr("是否完整打印最后信息"), "conFullEnd_Label");
    conFullEnd_ComboBox = addBox("conFullEnd_ComboBox", noYes);
    triggerButton = PageFrame::addButton(this, tr("启用内部"), QStringLiteral("triggerButton"),
                                         PageFrame::ButtonFace::Short);
    triggerButton->setDisableImage(QStringLiteral(":/icon/image_Default/button/chShortButton_Release.bmp"));

    couInterval_Label = addLabel(tr("计数打印间隔") + mm, "couInterval_Label");
    couInterval_LineEdit = addEdit(1, "couInterval_LineEdit");
    PageInputs::useNumberValidator(couInterval_LineEdit, m_numbers);
    couUpdate_Label = addLabel(tr("是否每次重复更新变量"), "couUpdate_Label");
    couUpdate_ComboBox = addBox("couUpdate_ComboBox", noYes);
    couUsFinish_Label = addLabel(tr("是否使用产品结束信号"), "couUsFinish_Label");
    couUsFinish_ComboBox = addBox("couUsFinish_ComboBox", noYes);
    couFullEnd_Label = addLabel(tr("是否完整打印最后信息"), "couFullEnd_Label");
    couFullEnd_ComboBox = addBox("couFullEnd_ComboBox", noYes);
    couCount_Label = addLabel(tr("计数打印次数"), "couCount_Label");
    couCount_LineEdit = addEdit(2, "couCount_LineEdit");
    // Any integer: the field holds it to 1..65535 when it is left.
    couCount_LineEdit->setValidator(new QIntValidator(couCount_LineEdit));
    couCount_LineEdit->setInputMethodHints(Qt::ImhPreferNumbers);

    auto *box = new QGridLayout(param_GroupBox);
    box->addWidget(conInterval_Label, 1, 1);
    box->addWidget(conInterval_LineEdit, 1, 2);
    box->addWidget(conUpdate_Label, 2, 1);
    box->addWidget(conUpdate_ComboBox, 2, 2);
    box->addWidget(conFullEnd_Label, 3, 1);
    box->addWidget(conFullEnd_ComboBox, 3, 2);
    box->addWidget(triggerButton, 4, 2);
    box->addWidget(couInterval_Label, 1, 4);
    box->addWidget(couInterval_LineEdit, 1, 5);
    box->addWidget(couUpdate_Label, 2, 4);
    box->addWidget(couUpdate_ComboBox, 2, 5);
    box->addWidget(couUsFinish_Label, 3, 4);
    box->addWidget(couUsFinish_ComboBox, 3, 5);
    box->addWidget(couFullEnd_Label, 4, 4);
    box->addWidget(couFullEnd_ComboBox, 4, 5);
    box->addWidget(couCount_Label, 5, 4);
    box->addWidget(couCount_LineEdit, 5, 5);
    box->setColumnStretch(0, 5);
    box->setColumnStretch(3, 10);
    box->setColumnStretch(6, 5);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);

    fileTableWidget = new QTableWidget(0, GroupColumnCount, this);
    fileTableWidget->setObjectName(QStringLiteral("fileTableWidget"));
    fileTableWidget->setFixedSize(680, 280);
    fileTableWidget->horizontalHeader()->setDefaultSectionSize(100);
    fileTableWidget->setColumnWidth(FileColumn, 300);
    fileTableWidget->setColumnWidth(DelayColumn, 170);
    fileTableWidget->horizontalHeader()->setStretchLastSection(true);
    SelectFilesWidget::setUpListTable(fileTableWidget);
    setGroupHeaders(3); // the table is created with the group-mode headers

    auto *grid = new QGridLayout(this);
    grid->addWidget(mode_Label, 1, 1);
    grid->addWidget(mode_ComboBox, 1, 2);
    grid->addWidget(switchMode_Label, 1, 5);
    grid->addWidget(switchMode_ComboBox, 1, 6);
    grid->addWidget(param_GroupBox, 2, 1, 6, 6);
    grid->addWidget(fileTableWidget, 2, 1, 6, 6);
    grid->setColumnStretch(0, 5);
    grid->setColumnStretch(8, 5);
    grid->setContentsMargins(50, 0, 50, 80);
    grid->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    addOrReduce_Button = PageFrame::addButton(this, tr("增减\n文件"), QStringLiteral("addOrReduce_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, addOrReduce_Button});

    // Last, so that it lies over everything else while shown.
    selectFilesWidget = new SelectFilesWidget(this);
    selectFilesWidget->setObjectName(QStringLiteral("selectFilesWidget"));
    selectFilesWidget->move(0, 0);
    selectFilesWidget->hide();

    showModeWidgets(0);

    connect(mode_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamRPWidget::mode_ComboBox_Activated);
    connect(couUsFinish_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamRPWidget::couUsFinish_ComboBox_Activated);
    connect(couCount_LineEdit, &VirLineEdit::virEnter, this, &PrintParamRPWidget::couCount_LineEdit_VirEnter);
    connect(conInterval_LineEdit, &VirLineEdit::virEnter, this, &PrintParamRPWidget::conInterval_LineEdit_VirEnter);
    connect(couInterval_LineEdit, &VirLineEdit::virEnter, this, &PrintParamRPWidget::couInterval_LineEdit_VirEnter);
    connect(fileTableWidget, &QTableWidget::cellClicked, this, &PrintParamRPWidget::fileTableWidget_cellClicked);
    connect(fileTableWidget, &QTableWidget::cellPressed, this, &PrintParamRPWidget::fileTableWidget_cellPressed);
    connect(fileTableWidget, &QTableWidget::cellEntered, this, &PrintParamRPWidget::fileTableWidget_cellEntered);
    connect(addOrReduce_Button, &IconPushButton::clicked, this, &PrintParamRPWidget::addOrReduce_Button_Clicked);
    connect(selectFilesWidget, &SelectFilesWidget::selectListSignals, this,
            &PrintParamRPWidget::selectListSignalsHandle);
    connect(triggerButton, &IconPushButton::clicked, this, &PrintParamRPWidget::triggerButton_clicked);
}

QLabel *PrintParamRPWidget::addLabel(const QString &text, const char *name)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    return label;
}

VirLineEdit *PrintParamRPWidget::addEdit(int mode, const char *name)
{
    auto *edit = new VirLineEdit(this, mode);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(120, 30);
    edit->setMaxLength(kFieldLength);
    edit->setText(QStringLiteral("0"));
    return edit;
}

QComboBox *PrintParamRPWidget::addBox(const char *name, const QStringList &entries)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(120, 30);
    box->addItems(entries);
    return box;
}

void PrintParamRPWidget::setParam()
{
    const DevParam *hub = this->hub();
    if (!hub)
        return;
    const DevPrintMode *record = hub->printMode();

    const QString interval = number6(double(record->interval()));
    conInterval_LineEdit->setText(interval);
    couInterval_LineEdit->setText(interval);
    ChoiceBox::selectValue(conUpdate_ComboBox, record->updateInRP());
    ChoiceBox::selectValue(conFullEnd_ComboBox, record->isFullEnd());
    couCount_LineEdit->setText(QString::number(record->couCount()));
    ChoiceBox::selectValue(couUpdate_ComboBox, record->updateInRP());
    ChoiceBox::selectValue(couUsFinish_ComboBox, record->useFinish());
    ChoiceBox::selectValue(couFullEnd_ComboBox, record->isFullEnd());

    // Modes 3 and 4 leave the box without an entry.
    ChoiceBox::selectValue(mode_ComboBox, record->mode());
    switchMode_ComboBox->setCurrentIndex(0);
    showTrigger(record->internalTrg());

    // The group table shows the printer's group, the marker on its current
    // entry (row 0 when that lies outside the list).
    const QList<ComGroupNode> group = record->group();
    QStringList files;
    for (const ComGroupNode &node : group)
        files << node.fileName();
    fillGroupTable(files);
    for (int row = 0; row < group.size(); ++row)
        delayField(row)->setText(number6(double(group.at(row).delay())));
    const int current = record->groupIndex();
    if (current > 0 && current < group.size())
        fileTableWidget_cellClicked(current, MarkerColumn);

    showModeWidgets(record->mode());
    selectFilesWidget->hide();
}

bool PrintParamRPWidget::setParamToMachine()
{
    const int mode = mode_ComboBox->currentIndex();
    const float conInterval = conInterval_LineEdit->text().toFloat();
    const std::optional<int> conUpdate = ChoiceBox::value(conUpdate_ComboBox);
    const std::optional<int> conFullEnd = ChoiceBox::value(conFullEnd_ComboBox);
    const int count = couCount_LineEdit->text().toInt();
    const float couInterval = couInterval_LineEdit->text().toFloat();
    const std::optional<int> couUpdate = ChoiceBox::value(couUpdate_ComboBox);
    const std::optional<int> useFinish = ChoiceBox::value(couUsFinish_ComboBox);
    const std::optional<int> couFullEnd = ChoiceBox::value(couFullEnd_ComboBox);

    DevParam *hub = this->hub();
    if (!hub)
        return true;
    DevPrintMode *record = hub->printMode();

    if (hub->devState()->state() != 0 && record->isGroupMode())
        return refuse(tr("请先停止喷印再设定"));
    if (mode == 1 && !PrintModeRules::intervalAccepted(conInterval, *hub))
        return refuse(tr("连续打印间隔值必须大于等于") + PrintModeRules::minimumText(*hub));
    if (mode == 2 && !PrintModeRules::intervalAccepted(couInterval, *hub))
        return refuse(tr("计数打印间隔值必须大于等于") + PrintModeRules::minimumText(*hub));

    // Without a chosen mode the record keeps its own; in a group mode the
    // table becomes the group.
    const bool storeGroup = mode < 0 && record->isGroupMode();
    QList<ComGroupNode> group;
    if (storeGroup) {
        for (int row = 0; row < fileTableWidget->rowCount(); ++row) {
            const QTableWidgetItem *file = fileTableWidget->item(row, FileColumn);
            if (!file)
                continue;
            const VirLineEdit *delay = delayField(row);
            group.append(ComGroupNode(file->text(), delay ? delay->text().toFloat() : 0.0f));
        }
        if (group.size() < 2)
            return refuse(tr("编组模式打印至少需要2个文件"));
    }

    if (mode >= 0)
        record->setMode(mode);
    auto storeRepeat = [record](float interval, std::optional<int> update, std::optional<int> fullEnd) {
        record->setInterval(interval);
        if (update)
            record->setUpdateInRP(*update);
        if (fullEnd)
            record->setIsFullEnd(*fullEnd);
    };
    if (mode == 1)
        storeRepeat(conInterval, conUpdate, conFullEnd);
    else if (mode == 2)
        storeRepeat(couInterval, couUpdate, couFullEnd);
    record->setCouCount(count);
    if (useFinish)
        record->setUseFinish(*useFinish);

    if (storeGroup) {
        record->setGroup(group);
        // The main window's start opens the marked file first.
        record->setGroupIndex(qMax(markedRow(), 0));
    }
    if (switchMode_ComboBox->currentIndex() >= 0)
        record->setSwitchMode(switchMode_ComboBox->currentIndex());
    return true;
}

bool PrintParamRPWidget::refuse(const QString &text)
{
    MessageBox::warning(this, tr("打印模式"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

void PrintParamRPWidget::showModeWidgets(int mode)
{
    if (mode == 3 || mode == 4) {
        setGroupHeaders(mode);
        switchMode_Label->hide();
        switchMode_ComboBox->hide();
        param_GroupBox->hide();
        fileTableWidget->show();
        addOrReduce_Button->show();
        if (mode == 4) {
            couUpdate_ComboBox->setCurrentIndex(0);
            couUsFinish_ComboBox->setCurrentIndex(0);
            setFinishEnabled(0);
        }
        return;
    }
    if (mode < 0 || mode > 2)
        return;

    switchMode_Label->hide();
    switchMode_ComboBox->hide();
    param_GroupBox->show();
    fileTableWidget->hide();
    addOrReduce_Button->hide();

    const bool continuous = mode == 1;
    const bool count = mode == 2;
    auto open = [](QLabel *label, QWidget *control, bool on) {
        PageInputs::setOpen(label, on);
        if (auto *edit = qobject_cast<VirLineEdit *>(control))
            PageInputs::setOpen(edit, on);
        else
            PageInputs::setOpen(control, on);
    };
    open(conInterval_Label, conInterval_LineEdit, continuous);
    open(conUpdate_Label, conUpdate_ComboBox, continuous);
    open(conFullEnd_Label, conFullEnd_ComboBox, continuous);
    PageInputs::setOpen(triggerButton, mode != 0);
    open(couCount_Label, couCount_LineEdit, count);
    open(couInterval_Label, couInterval_LineEdit, count);
    open(couUpdate_Label, couUpdate_ComboBox, count);
    open(couUsFinish_Label, couUsFinish_ComboBox, count);
    if (count) {
        setFinishEnabled(couUsFinish_ComboBox->currentIndex());
    } else {
        open(couFullEnd_Label, couFullEnd_ComboBox, false);
    }
}

void PrintParamRPWidget::setGroupHeaders(int mode)
{
    // Column 2 is an extra delay in the group mode, the repeat distance in
    // the count group mode.
    fileTableWidget->setHorizontalHeaderLabels(
        {tr("序号"), tr("编组文件"), mode == 3 ? tr("额外打印延迟(mm)") : tr("打印间隔(mm)"), tr("当前文件")});
}

void PrintParamRPWidget::setFinishEnabled(int useFinish)
{
    const bool open = useFinish != 0;
    PageInputs::setOpen(couFullEnd_Label, open);
    PageInputs::setOpen(static_cast<QWidget *>(couFullEnd_ComboBox), open);
    if (!open)
        couFullEnd_ComboBox->setCurrentIndex(1);
}

void PrintParamRPWidget::fillGroupTable(const QStringList &files)
{
    fileTableWidget->clearContents();
    fileTableWidget->setRowCount(files.size());
    for (int row = 0; row < files.size(); ++row) {
        fileTableWidget->setItem(row, IndexColumn, centredItem(QString::number(row)));
        fileTableWidget->setItem(row, FileColumn, new QTableWidgetItem(files.at(row)));
        auto *delay = new VirLineEdit(this, 1);
        delay->setAlignment(Qt::AlignCenter);
        delay->setText(QStringLiteral("0"));
        PageInputs::useNumberValidator(delay, m_numbers);
        fileTableWidget->setCellWidget(row, DelayColumn, delay);
        fileTableWidget->setItem(row, MarkerColumn, centredItem(row == 0 ? kMarker : QString()));
    }
    fileTableWidget->setCurrentCell(0, MarkerColumn);
}

QStringList PrintParamRPWidget::groupFiles() const
{
    QStringList files;
    for (int row = 0; row < fileTableWidget->rowCount(); ++row) {
        if (const QTableWidgetItem *file = fileTableWidget->item(row, FileColumn))
            files << file->text();
    }
    return files;
}

int PrintParamRPWidget::markedRow() const
{
    for (int row = 0; row < fileTableWidget->rowCount(); ++row) {
        const QTableWidgetItem *marker = fileTableWidget->item(row, MarkerColumn);
        if (marker && marker->text() == kMarker)
            return row;
    }
    return -1;
}

VirLineEdit *PrintParamRPWidget::delayField(int row) const
{
    return qobject_cast<VirLineEdit *>(fileTableWidget->cellWidget(row, DelayColumn));
}

void PrintParamRPWidget::showTrigger(bool on)
{
    // The text names what a press will do.
    if (on) {
        triggerButton->showPressImage();
        triggerButton->setText(tr("停止内部"));
    } else {
        triggerButton->showReleaseImage();
        triggerButton->setText(tr("启动内部"));
    }
}

void PrintParamRPWidget::clampInterval(VirLineEdit *edit)
{
    if (const DevParam *hub = this->hub())
        edit->setText(PrintModeRules::clampInterval(edit->text(), *hub));
}

void PrintParamRPWidget::mode_ComboBox_Activated(int value)
{
    showModeWidgets(value);
}

void PrintParamRPWidget::couUsFinish_ComboBox_Activated(int value)
{
    setFinishEnabled(value);
}

void PrintParamRPWidget::couCount_LineEdit_VirEnter()
{
    couCount_LineEdit->setText(PrintModeRules::clampCount(couCount_LineEdit->text()));
}

void PrintParamRPWidget::conInterval_LineEdit_VirEnter()
{
    clampInterval(conInterval_LineEdit);
}

void PrintParamRPWidget::couInterval_LineEdit_VirEnter()
{
    clampInterval(couInterval_LineEdit);
}

void PrintParamRPWidget::fileTableWidget_cellClicked(int row, int column)
{
    if (column != MarkerColumn)
        return;
    for (int r = 0; r < fileTableWidget->rowCount(); ++r) {
        if (QTableWidgetItem *marker = fileTableWidget->item(r, MarkerColumn))
            marker->setText(r == row ? kMarker : QString());
    }
}

void PrintParamRPWidget::fileTableWidget_cellPressed(int row, int column)
{
    Q_UNUSED(column)
    pressedRow = row;
}

void PrintParamRPWidget::fileTableWidget_cellEntered(int row, int column)
{
    Q_UNUSED(column)
    if (row == pressedRow)
        return;
    QTableWidgetItem *fileA = fileTableWidget->item(row, FileColumn);
    QTableWidgetItem *fileB = fileTableWidget->item(pressedRow, FileColumn);
    QTableWidgetItem *markerA = fileTableWidget->item(row, MarkerColumn);
    QTableWidgetItem *markerB = fileTableWidget->item(pressedRow, MarkerColumn);
    VirLineEdit *delayA = delayField(row);
    VirLineEdit *delayB = delayField(pressedRow);
    if (!fileA || !fileB || !markerA || !markerB || !delayA || !delayB)
        return;
    auto swapTexts = [](auto *a, auto *b) {
        const QString textA = a->text();
        const QString textB = b->text();
        if (textA == textB)
            return;
        a->setText(textB);
        b->setText(textA);
    };
    swapTexts(fileA, fileB);
    swapTexts(markerA, markerB);
    swapTexts(delayA, delayB);
    pressedRow = row;
}

void PrintParamRPWidget::addOrReduce_Button_Clicked()
{
    selectFilesWidget->loadFileList(groupFiles());
    selectFilesWidget->show();
    selectFilesWidget->raise();
}

void PrintParamRPWidget::selectListSignalsHandle(QStringList strList)
{
    fillGroupTable(strList);
}

void PrintParamRPWidget::triggerButton_clicked()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    DevPrintMode *record = hub->printMode();
    const bool on = !record->internalTrg();
    showTrigger(on);
    record->setInternalTrg(on);
}
