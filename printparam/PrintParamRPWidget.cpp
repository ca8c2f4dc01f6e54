/*
 * The print-mode page, built on a PageForm whose rows are bound to the hub's print-mode record.
 * setParam() loads the record into the form and the group table, and showModeWidgets() either
 * shows the parameter box with the shown mode's inputs open or shows the group table.
 * setParamToMachine() checks the link, the printer state, the numbers and the intervals before it
 * stores the form and, in a group mode, the table. fillGroupTable() fills the table both from the
 * record and from SelectFilesWidget's list; a click moves the single marker, and dragging swaps
 * rows. m_shownMode and m_finishUsed are read by the rows' open conditions, so each is set before
 * m_form.applyOpen().
 */
#include "printparam/PrintParamRPWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageInputs.h"
#include "widgets/VirLineEdit.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"
#include "model/DevParam.h"
#include "printparam/PrintModeRules.h"
#include "printparam/SelectFilesWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {

// Indexes of the group table's columns; GroupColumnCount sizes the table when it is created.
enum GroupColumn { IndexColumn, FileColumn, DelayColumn, MarkerColumn, GroupColumnCount };

const int kFieldLength = 8;
// Text of a marked cell; the other rows' marker cells hold an empty string, and markedRow() and
// the click handler compare against this.
const QString kMarker = QStringLiteral("O");

// The returned item is handed straight to setItem(), which gives the table ownership.
QTableWidgetItem *centredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// A null hub gives a null record, so the form's bound loads and stores find no record.
DevPrintMode *printModeRecord(DevParam *hub)
{
    return hub ? hub->printMode() : nullptr;
}

// Null when the cell holds no widget or a widget that is not a VirLineEdit.
VirLineEdit *delayField(const QTableWidget *table, int row)
{
    return qobject_cast<VirLineEdit *>(table->cellWidget(row, DelayColumn));
}

// The delay entry of a row, named by its column in a refusal.
void nameDelayField(const QTableWidget *table, int row)
{
    // NumberEntry::of() may find no entry, and then the field keeps no name.
    if (NumberEntry *number = NumberEntry::of(delayField(table, row)))
        number->named(table->horizontalHeaderItem(DelayColumn)->text());
}

// Column 2 is an extra delay in the group mode, the repeat distance in the
// count group mode.
void setGroupHeaders(QTableWidget *table, int mode)
{
    // Mode 3 labels the delay column as an extra delay, and any other mode (4 here) as a repeat
    // distance. Each row's delay field is then renamed so that a refusal quotes the header
    // currently shown.
    table->setHorizontalHeaderLabels(
        {PrintParamRPWidget::tr("序号"), PrintParamRPWidget::tr("编组文件"),
         mode == 3 ? PrintParamRPWidget::tr("额外打印延迟(mm)") : PrintParamRPWidget::tr("打印间隔(mm)"),
         PrintParamRPWidget::tr("当前文件")});
    for (int row = 0; row < table->rowCount(); ++row)
        nameDelayField(table, row);
}

// The group table's file names, in table order, of the rows that have one.
QStringList groupFiles(const QTableWidget *table)
{
    QStringList files;
    // Rows without a file item are skipped, so the list can be shorter than rowCount().
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QTableWidgetItem *file = table->item(row, FileColumn))
            files << file->text();
    }
    return files;
}

// The row with the current-file marker, or -1.
int markedRow(const QTableWidget *table)
{
    // The first marked row wins; the click handler keeps at most one marked row anyway.
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *marker = table->item(row, MarkerColumn);
        if (marker && marker->text() == kMarker)
            return row;
    }
    return -1;
}

// The text as it stands without a hub.
QString clampInterval(const QString &text, const DevParam *hub)
{
    return hub ? PrintModeRules::clampInterval(text, *hub) : text;
}

bool refuse(QWidget *page, const QString &text)
{
    // Returns false so that a bool check can refuse and return in one statement.
    MessageBox::warning(page, PrintParamRPWidget::tr("打印模式"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

} // namespace

PrintParamRPWidget::PrintParamRPWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    const QStringList noYes {tr("否"), tr("是")};
    // Read through the page's hub on every load and store.
    const auto printMode = [this] { return printModeRecord(hub()); };

    // The mode row goes into the page grid; after setGrid(box) below, later rows land in the
    // parameter box, so the order of these calls decides placement.
    auto *grid = new QGridLayout(this);
    m_form.setGrid(grid);
    // The entry's index is the mode.
    m_mode = m_form.addChoice(QStringLiteral("mode"), tr("打印模式"), 1, 1, {tr("标准模式"), tr("连续模式"), tr("计数模式")})
                 .bind(printMode, &ComPrintMode::mode, &DevPrintMode::setMode);
    // Never shown; stored as it stands, "循环轮换" after each load.
    m_switchMode = m_form.addChoice(QStringLiteral("switchMode"), tr("信息切换"), 1, 5, {tr("循环轮换"), tr("外部控制")})
                       .bind([] { return QVariant(); },
                             [printMode](const QVariant &value) {
                                 if (DevPrintMode *record = printMode())
                                     record->setSwitchMode(value.toInt());
                             })
                       .hidden();

    param_GroupBox = new QGroupBox(this);
    param_GroupBox->setObjectName(QStringLiteral("param_GroupBox"));
    param_GroupBox->setFixedSize(680, 280);
    param_GroupBox->setStyleSheet(QStringLiteral("QGroupBox {border: 1px solid grey;}"));
    auto *box = new QGridLayout(param_GroupBox);
    m_form.setGrid(box);

    // Each column's inputs are open while the page shows its mode, and
    // stored when it is the chosen one.
    QComboBox *modeBox = m_mode.control();
    // shownMode ties a row's open state to m_shownMode, read at each applyOpen(). chosenMode reads
    // the combo's index at store time. Both interval entries bind the same interval setter, so
    // storeWhen keeps the unchosen column from overwriting the chosen one.
    const auto shownMode = [this](int mode) { return [this, mode] { return m_shownMode == mode; }; };
    const auto chosenMode = [modeBox](int mode) { return [modeBox, mode] { return modeBox->currentIndex() == mode; }; };
    const QString mm = QStringLiteral("(mm)");
    m_form.setEntryStyle(1, kFieldLength);
    m_conInterval = m_form.addEntry(QStringLiteral("conInterval"), tr("连续打印间隔") + mm, 1, 1)
                        .bind(printMode, &ComPrintMode::interval, &DevPrintMode::setInterval)
                        .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                        .openWhen(shownMode(1))
                        .storeWhen(chosenMode(1))
                        .onConfirm([this] { conInterval_LineEdit_VirEnter(); });
    m_form.addChoice(QStringLiteral("conUpdate"), tr("是否每次重复更新变量"), 2, 1, noYes)
        .bind(printMode, &ComPrintMode::updateInRP, &DevPrintMode::setUpdateInRP)
        .openWhen(shownMode(1))
        .storeWhen(chosenMode(1));
    m_form.addChoice(QStringLiteral("conFullEnd"), tr("是否完整打印最后信息"), 3, 1, noYes)
        .bind(printMode, &ComPrintMode::isFullEnd, &DevPrintMode::setIsFullEnd)
        .openWhen(shownMode(1))
        .storeWhen(chosenMode(1));
    triggerButton
        = PageFrame::addButton(this, tr("启用内部"), QStringLiteral("triggerButton"), PageFrame::ButtonFace::Short);
    // This image appears while the button is closed, which is in mode 0 (see showModeWidgets()).
    triggerButton->setDisableImage(QStringLiteral(":/icon/image_Default/button/chShortButton_Release.bmp"));
    box->addWidget(triggerButton, 4, 2);

    m_couInterval = m_form.addEntry(QStringLiteral("couInterval"), tr("计数打印间隔") + mm, 1, 4)
                        .bind(printMode, &ComPrintMode::interval, &DevPrintMode::setInterval)
                        .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                        .openWhen(shownMode(2))
                        .storeWhen(chosenMode(2))
                        .onConfirm([this] { couInterval_LineEdit_VirEnter(); });
    m_couUpdate = m_form.addChoice(QStringLiteral("couUpdate"), tr("是否每次重复更新变量"), 2, 4, noYes)
                      .bind(printMode, &ComPrintMode::updateInRP, &DevPrintMode::setUpdateInRP)
                      .openWhen(shownMode(2))
                      .storeWhen(chosenMode(2));
    // Stored in every mode that offers it.
    m_couUsFinish = m_form.addChoice(QStringLiteral("couUsFinish"), tr("是否使用产品结束信号"), 3, 4, noYes)
                        .bind(printMode, &ComPrintMode::useFinish, &DevPrintMode::setUseFinish)
                        .openWhen(shownMode(2));
    // Open in the count mode only with the product-end signal.
    m_couFullEnd = m_form.addChoice(QStringLiteral("couFullEnd"), tr("是否完整打印最后信息"), 4, 4, noYes)
                       .bind(printMode, &ComPrintMode::isFullEnd, &DevPrintMode::setIsFullEnd)
                       .openWhen([this] { return m_shownMode == 2 && m_finishUsed; })
                       .storeWhen(chosenMode(2));
    m_form.setEntryStyle(2, kFieldLength);
    // A whole number held to 1..65535 when it is finished.
    m_couCount = m_form.addEntry(QStringLiteral("couCount"), tr("计数打印次数"), 5, 4)
                     .bind(printMode, &ComPrintMode::couCount, &DevPrintMode::setCouCount)
                     .number(1, PrintModeRules::kMaxCount)
                     .openWhen(shownMode(2))
                     .onConfirm([this] { couCount_LineEdit_VirEnter(); });
    VirLineEdit *count = m_couCount.control();
    // All three entries read "0" until the first load.
    for (VirLineEdit *entry : {m_conInterval.control(), m_couInterval.control(), count})
        entry->setText(QStringLiteral("0"));

    box->setColumnStretch(0, 5);
    box->setColumnStretch(3, 10);
    box->setColumnStretch(6, 5);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(10);

    // The table and the parameter box share the same grid cell; showModeWidgets() shows one and
    // hides the other.
    fileTableWidget = new QTableWidget(0, GroupColumnCount, this);
    fileTableWidget->setObjectName(QStringLiteral("fileTableWidget"));
    fileTableWidget->setFixedSize(680, 280);
    fileTableWidget->horizontalHeader()->setDefaultSectionSize(100);
    fileTableWidget->setColumnWidth(FileColumn, 300);
    fileTableWidget->setColumnWidth(DelayColumn, 170);
    fileTableWidget->horizontalHeader()->setStretchLastSection(true);
    SelectFilesWidget::setUpListTable(fileTableWidget);
    setGroupHeaders(fileTableWidget, 3); // the table is created with the group-mode headers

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

    // Until the first setParam(), the page shows the standard mode's layout and open state.
    showModeWidgets(0);

    // activated is emitted only for a user's choice, so setCurrentIndex() during a load does not
    // re-run these slots.
    connect(modeBox, QOverload<int>::of(&QComboBox::activated), this, &PrintParamRPWidget::mode_ComboBox_Activated);
    connect(m_couUsFinish.control(), QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamRPWidget::couUsFinish_ComboBox_Activated);
    connect(fileTableWidget, &QTableWidget::cellClicked, this, &PrintParamRPWidget::fileTableWidget_cellClicked);
    // A press records the row, and entering another cell with the press held swaps rows, which
    // reorders the group by dragging.
    connect(fileTableWidget, &QTableWidget::cellPressed, this, &PrintParamRPWidget::fileTableWidget_cellPressed);
    connect(fileTableWidget, &QTableWidget::cellEntered, this, &PrintParamRPWidget::fileTableWidget_cellEntered);
    connect(addOrReduce_Button, &IconPushButton::clicked, this, &PrintParamRPWidget::addOrReduce_Button_Clicked);
    connect(selectFilesWidget, &SelectFilesWidget::selectListSignals, this,
            &PrintParamRPWidget::selectListSignalsHandle);
    connect(triggerButton, &IconPushButton::clicked, this, &PrintParamRPWidget::triggerButton_clicked);
}

void PrintParamRPWidget::setParam()
{
    DevPrintMode *record = printModeRecord(hub());
    // With no hub or record the page is left exactly as it was.
    if (!record)
        return;

    // Modes 3 and 4 leave the mode box without an entry.
    m_form.load();
    m_switchMode.control()->setCurrentIndex(0);
    showTrigger(record->internalTrg());

    // The group table shows the printer's group, the marker on its current
    // entry (row 0 when that lies outside the list).
    const QList<ComGroupNode> group = record->group();
    QStringList files;
    for (const ComGroupNode &node : group)
        files << node.fileName();
    fillGroupTable(files);
    // The delays are written after fillGroupTable(), which resets every delay to "0".
    for (int row = 0; row < group.size(); ++row)
        delayField(fileTableWidget, row)->setText(PageInputs::numberText(double(group.at(row).delay())));
    const int current = record->groupIndex();
    // Index 0 needs no click because fillGroupTable() has already marked row 0; an out-of-range
    // index also leaves row 0 marked.
    if (current > 0 && current < group.size())
        fileTableWidget_cellClicked(current, MarkerColumn);

    // Called after the load so the layout follows the record's mode; modes 3 and 4 switch to the
    // table.
    showModeWidgets(record->mode());
    // Closes the file chooser if it was left open.
    selectFilesWidget->hide();
}

bool PrintParamRPWidget::setParamToMachine()
{
    // -1 while the box has no entry, which is the case after a group mode was loaded.
    const int mode = m_mode.control()->currentIndex();
    DevParam *hub = this->hub();
    // Without a hub there is nothing to store, and this counts as success.
    if (!hub)
        return true;
    DevPrintMode *record = hub->printMode();

    if (!LinkCheck::confirmSettings(this, tr("打印模式")))
        return false;
    // A running printer (state not 0) blocks only a record in a group mode.
    if (hub->devState()->state() != 0 && record->isGroupMode())
        return refuse(this, tr("请先停止喷印再设定"));
    // A number that a setting cannot hold; the form has said which.
    if (!m_form.check())
        return false;
    const auto accepted = [hub](const PageForm::Entry &interval) {
        return PrintModeRules::intervalAccepted(interval.control()->text().toFloat(), *hub);
    };
    // Only the chosen mode's interval is checked, matching the column that will be stored.
    if (mode == 1 && !accepted(m_conInterval))
        return refuse(this, tr("连续打印间隔值必须大于等于") + PrintModeRules::minimumText(*hub));
    if (mode == 2 && !accepted(m_couInterval))
        return refuse(this, tr("计数打印间隔值必须大于等于") + PrintModeRules::minimumText(*hub));

    // Without a chosen mode the record keeps its own; in a group mode the
    // table becomes the group.
    const bool storeGroup = mode < 0 && record->isGroupMode();
    QList<ComGroupNode> group;
    if (storeGroup) {
        for (int row = 0; row < fileTableWidget->rowCount(); ++row) {
            const QTableWidgetItem *file = fileTableWidget->item(row, FileColumn);
            // Rows without a file item are skipped; a missing delay widget counts as 0.
            if (!file)
                continue;
            const VirLineEdit *delay = delayField(fileTableWidget, row);
            group.append(ComGroupNode(file->text(), delay ? delay->text().toFloat() : 0.0f));
        }
        // For example, a table holding one file is refused here, before anything is stored.
        if (group.size() < 2)
            return refuse(this, tr("编组模式打印至少需要2个文件"));
    }

    // The form is stored first, so a failed store leaves the group untouched.
    if (!m_form.store())
        return false;
    if (storeGroup) {
        record->setGroup(group);
        // The main window's start opens the marked file first.
        record->setGroupIndex(qMax(markedRow(fileTableWidget), 0));
    }
    return true;
}

void PrintParamRPWidget::showModeWidgets(int mode)
{
    // Group modes return before m_shownMode changes, so the hidden parameter inputs keep their
    // previous open state.
    if (mode == 3 || mode == 4) {
        setGroupHeaders(fileTableWidget, mode);
        param_GroupBox->hide();
        fileTableWidget->show();
        addOrReduce_Button->show();
        if (mode == 4) {
            // Mode 4 resets both count choices to "否"; setFinishEnabled(0) then sets "last message
            // whole" to "是" and closes it.
            m_couUpdate.control()->setCurrentIndex(0);
            m_couUsFinish.control()->setCurrentIndex(0);
            setFinishEnabled(0);
        }
        return;
    }
    // Any other value, such as -1, leaves the page unchanged.
    if (mode < 0 || mode > 2)
        return;

    param_GroupBox->show();
    fileTableWidget->hide();
    addOrReduce_Button->hide();

    // m_shownMode must be set before applyOpen(), because the rows' open conditions read it.
    m_shownMode = mode;
    m_form.applyOpen();
    // The internal trigger is open only in modes 1 and 2.
    PageInputs::setOpen(triggerButton, mode != 0);
    // The count mode reapplies the finish rule from the choice now showing.
    if (mode == 2)
        setFinishEnabled(m_couUsFinish.control()->currentIndex());
}

void PrintParamRPWidget::setFinishEnabled(int useFinish)
{
    // For example, useFinish 0 sets m_finishUsed false, sets the row to index 1 ("是"), and
    // applyOpen() closes it.
    m_finishUsed = useFinish != 0;
    if (!m_finishUsed)
        m_couFullEnd.control()->setCurrentIndex(1);
    m_form.applyOpen();
}

void PrintParamRPWidget::fillGroupTable(const QStringList &files)
{
    // clearContents() drops the old items and cell widgets before the row count changes.
    fileTableWidget->clearContents();
    fileTableWidget->setRowCount(files.size());
    for (int row = 0; row < files.size(); ++row) {
        // The index column numbers rows from 0.
        fileTableWidget->setItem(row, IndexColumn, centredItem(QString::number(row)));
        fileTableWidget->setItem(row, FileColumn, new QTableWidgetItem(files.at(row)));
        auto *delay = new VirLineEdit(this, 1);
        delay->setAlignment(Qt::AlignCenter);
        delay->setText(QStringLiteral("0"));
        // The delay takes the same range and decimals as the interval entries.
        NumberEntry::decimal(delay, PageInputs::NumberDecimals, -PageInputs::NumberLimit, PageInputs::NumberLimit);
        fileTableWidget->setCellWidget(row, DelayColumn, delay);
        // The field is named after the header now shown, so a refusal quotes the current column
        // title.
        nameDelayField(fileTableWidget, row);
        fileTableWidget->setItem(row, MarkerColumn, centredItem(row == 0 ? kMarker : QString()));
    }
    // Puts the current cell on row 0's marker column.
    fileTableWidget->setCurrentCell(0, MarkerColumn);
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
    VirLineEdit *count = m_couCount.control();
    // Replaces the text with the clamped count on confirmation.
    count->setText(PrintModeRules::clampCount(count->text()));
}

void PrintParamRPWidget::conInterval_LineEdit_VirEnter()
{
    VirLineEdit *interval = m_conInterval.control();
    // Without a hub the text is kept unchanged.
    interval->setText(clampInterval(interval->text(), hub()));
}

void PrintParamRPWidget::couInterval_LineEdit_VirEnter()
{
    VirLineEdit *interval = m_couInterval.control();
    interval->setText(clampInterval(interval->text(), hub()));
}

void PrintParamRPWidget::fileTableWidget_cellClicked(int row, int column)
{
    // Only a click in the marker column moves the marker.
    if (column != MarkerColumn)
        return;
    // Every row's marker text is rewritten, so at most one row stays marked.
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
    VirLineEdit *delayA = delayField(fileTableWidget, row);
    VirLineEdit *delayB = delayField(fileTableWidget, pressedRow);
    // Any missing item or field, for example a pressed row that no longer exists after a refill,
    // cancels the swap.
    if (!fileA || !fileB || !markerA || !markerB || !delayA || !delayB)
        return;
    // A generic lambda, because QTableWidgetItem and VirLineEdit both offer text() and setText().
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
    // The pressed row follows the moved file. For example, press row 1, enter row 2, then enter
    // row 3: the file from row 1 ends in row 3.
    pressedRow = row;
}

void PrintParamRPWidget::addOrReduce_Button_Clicked()
{
    // The chooser starts from the table's current files and is raised over the rest of the page.
    selectFilesWidget->loadFileList(groupFiles(fileTableWidget));
    selectFilesWidget->show();
    selectFilesWidget->raise();
}

void PrintParamRPWidget::selectListSignalsHandle(QStringList strList)
{
    // A refilled table resets every delay to "0" and the marker to row 0.
    fillGroupTable(strList);
}

void PrintParamRPWidget::triggerButton_clicked()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    // A switch of the printer's, set at once: refused while the link is
    // down, as a "确定" of the page is.
    if (!LinkCheck::confirmConnected(this, tr("打印模式")))
        return;
    DevPrintMode *record = hub->printMode();
    // The new state is taken from the record, not from the button text; the button is updated and
    // then the record is written.
    const bool on = !record->internalTrg();
    showTrigger(on);
    record->setInternalTrg(on);
}
