/*
 * Builds the serial-number part editor. Its two pages share one grid: the part page holds the
 * padding and base boxes, and the counter page holds the six counter entries. The counter choice
 * and the identifier row sit outside both lists. The box slots write into the part through
 * changePart() or chooseBase() and restore their box when refused. The counter entries are loaded
 * into CounterFields from the hub's ComSerialNumber and go back to it only through writeCounter().
 * writeCounter() checks them with confirm(), writes them with apply() and then loads the entries
 * again.
 */
#include "barcode_editors/SetBarCodeNuWidget.h"

#include "barcode_editors/PartEditorFrame.h"
#include "editor/EntryConfirmation.h"
#include "editor/NumberBaseChoice.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComNumIndex.h"
#include "message/ComSerialNumber.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Numeric entry of a counter value: the counter fields make it a whole
// number entry of an int's range, as on the serial number panel.
VirLineEdit *counterEntry(QWidget *page, const QString &objectName)
{
    // Mode 2 is the same entry mode the field editor uses for its numeric entries.
    return PartEditorFrame::addEntry(page, 2, objectName);
}

} // namespace

SetBarCodeNuWidget::SetBarCodeNuWidget(QWidget *parent)
    : SetBarCodePartWidget(parent)
{
    // Widens the vertical scroll bar of every combo box popup on the page to 20.
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    QLabel *serial_Label = PartEditorFrame::addLabel(this, tr("序号编号"), QStringLiteral("serial_Label"));
    serial_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("serial_ComboBox"));
    // Item i-1 reads "序列号i", so an item's index is the same as the part's serial number.
    for (int i = 1; i <= ComSerialNumber::CounterCount; ++i)
        serial_ComboBox->addItem(tr("序列号") + QString::number(i));
    QLabel *isCompen0_Label = PartEditorFrame::addLabel(this, tr("前位补0"), QStringLiteral("isCompen0_Label"));
    isCompen0_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("isCompen0_ComboBox"));
    isCompen0_ComboBox->addItems({tr("是"), tr("否")});
    QLabel *base_Label = PartEditorFrame::addLabel(this, tr("进制选择"), QStringLiteral("base_Label"));
    base_ComboBox = PartEditorFrame::addComboBox(this, QStringLiteral("base_ComboBox"));
    // A placeholder until NumberBaseChoice::fill() refills the box in setParam().
    base_ComboBox->addItem(QStringLiteral("DEC"));

    QLabel *min_Label = PartEditorFrame::addLabel(this, tr("限定值1"), QStringLiteral("min_Label"));
    min_LineEdit = counterEntry(this, QStringLiteral("min_LineEdit"));
    QLabel *step_Label = PartEditorFrame::addLabel(this, tr("设置步长"), QStringLiteral("step_Label"));
    step_LineEdit = counterEntry(this, QStringLiteral("step_LineEdit"));
    QLabel *curNum_Label = PartEditorFrame::addLabel(this, tr("当前值"), QStringLiteral("curNum_Label"));
    curNum_LineEdit = counterEntry(this, QStringLiteral("curNum_LineEdit"));
    QLabel *max_Label = PartEditorFrame::addLabel(this, tr("限定值2"), QStringLiteral("max_Label"));
    max_LineEdit = counterEntry(this, QStringLiteral("max_LineEdit"));
    QLabel *repetition_Label = PartEditorFrame::addLabel(this, tr("重复次数"), QStringLiteral("repetition_Label"));
    repetition_LineEdit = counterEntry(this, QStringLiteral("repetition_LineEdit"));
    QLabel *reCount_Label = PartEditorFrame::addLabel(this, tr("当前重复"), QStringLiteral("reCount_Label"));
    reCount_LineEdit = counterEntry(this, QStringLiteral("reCount_LineEdit"));
    // CounterFields works on these six entries: it loads them, confirms them and writes them back.
    m_counterFields = std::make_unique<CounterFields>(min_LineEdit, max_LineEdit, curNum_LineEdit, step_LineEdit,
                                                      repetition_LineEdit, reCount_LineEdit);

    // With the Fixed size the row's entry is not placed beside its box and gets grid column 4.
    AiIdentifierRow &row = createAiRow(AiIdentifierRow::EditSize::Fixed);

    gridLayout = new QGridLayout(this);
    gridLayout->addWidget(serial_Label, 0, 1);
    gridLayout->addWidget(serial_ComboBox, 0, 2);
    gridLayout->addWidget(isCompen0_Label, 0, 4);
    gridLayout->addWidget(isCompen0_ComboBox, 0, 5);
    gridLayout->addWidget(base_Label, 0, 7);
    gridLayout->addWidget(base_ComboBox, 0, 8);
    // Rows 1 and 2: lower limit, step, current value; upper limit,
    // repetitions, current repeat count.
    const QList<QWidget *> counterCells {min_Label,     min_LineEdit,     step_Label,       step_LineEdit,
                                         curNum_Label,  curNum_LineEdit,  max_Label,        max_LineEdit,
                                         repetition_Label, repetition_LineEdit, reCount_Label, reCount_LineEdit};
    for (int i = 0; i < counterCells.size(); ++i)
        gridLayout->addWidget(counterCells.at(i), 1 + i / 6, 1 + (i % 6) / 2 * 3 + i % 2);
    gridLayout->addWidget(row.label(), 3, 1);
    gridLayout->addWidget(row.comboBox(), 3, 2);
    gridLayout->addWidget(row.lineEdit(), 3, 4);
    gridLayout->setColumnStretch(0, 5);
    // Columns 3, 6 and 9 are the spacers between the label/control pairs.
    for (int column : {3, 6, 9})
        gridLayout->setColumnStretch(column, 20);
    gridLayout->setContentsMargins(40, 5, 40, 70);
    gridLayout->setSpacing(10);
    gridLayout->setAlignment(Qt::AlignTop);

    // showNumCtl() switches these two lists against each other, while the counter choice stays
    // visible on both pages.
    m_partPageWidgets = {isCompen0_Label, isCompen0_ComboBox, base_Label, base_ComboBox};
    m_counterPageWidgets = counterCells;

    reSet_Button = addButton(tr("复位"), QStringLiteral("reSet_Button"));
    other_Button = addButton(tr("序号\n控制"), QStringLiteral("other_Button"));
    // "返回", "确定", "删除", "序号\n控制", "可见码"; "复位" stands in the
    // place of "删除", which the counter page hides.
    createButtonRow({other_Button});
    // Moved after createButtonRow() has placed the delete button, so the reset button takes
    // exactly that button's place.
    reSet_Button->move(deleteButton()->pos());

    connect(isCompen0_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeNuWidget::isCompen0_ComboBox_Activated);
    connect(base_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeNuWidget::base_ComboBox_Activated);
    connect(serial_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetBarCodeNuWidget::serial_ComboBox_Activated);
    EntryConfirmation::connect(step_LineEdit, this, &SetBarCodeNuWidget::step_LineEdit_VirEnter);
    connect(other_Button, &IconPushButton::clicked, this, &SetBarCodeNuWidget::other_Button_Clicked);
    connect(reSet_Button, &IconPushButton::clicked, this, &SetBarCodeNuWidget::reSet_Button_Clicked);

    // The editor starts on the part page, which also hides the counter widgets and the reset
    // button.
    showNumCtl(false);
}

SetBarCodeNuWidget::~SetBarCodeNuWidget() = default;

ComBarCodeNumPart *SetBarCodeNuWidget::part() const
{
    return static_cast<ComBarCodeNumPart *>(heldPart());
}

void SetBarCodeNuWidget::setPart(ComBarCodeNumPart *part)
{
    holdPart(part);
}

void SetBarCodeNuWidget::clearParam()
{
    serial_ComboBox->setCurrentIndex(0);
    isCompen0_ComboBox->setCurrentIndex(0);
}

void SetBarCodeNuWidget::setParam()
{
    ComBarCodeNumPart *numPart = part();
    if (!numPart) {
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
        return;
    }
    // An index that names no counter selects no item.
    const int serial = numPart->serial();
    serial_ComboBox->setCurrentIndex(numPart->counter() ? serial : -1);
    isCompen0_ComboBox->setCurrentIndex(numPart->isCompen0() ? 0 : 1);
    NumberBaseChoice::fill(base_ComboBox, *numPart, hub()->customBase()->list());
    // Reloading the entries here makes the part's counter the starting point from which later
    // edits count as changed.
    loadNumIndex(serial);
    showNumCtl(false);
    loadAiRow();
}

void SetBarCodeNuWidget::loadNumIndex(int serial)
{
    m_counterFields->load(hub()->serialNumber()->numIndex(serial));
}

void SetBarCodeNuWidget::showNumCtl(bool counterPage)
{
    // other_Button_Clicked() passes this flag back in, so every click switches to the other page.
    m_partPageShown = !counterPage;
    for (QWidget *w : qAsConst(m_partPageWidgets))
        w->setVisible(!counterPage);
    for (QWidget *w : qAsConst(m_counterPageWidgets))
        w->setVisible(counterPage);
    returnButton()->setVisible(!counterPage);
    deleteButton()->setVisible(!counterPage);
    reSet_Button->setVisible(counterPage);
    enterButton()->setText(counterPage ? tr("更新") : tr("确定"));

    AiIdentifierRow &row = aiRow();
    if (counterPage) {
        other_Button->setText(tr("返回"));
        // On the counter page the switch button takes the hidden return button's place, and its
        // text reads "返回".
        other_Button->move(returnButton()->pos());
        row.label()->hide();
        row.comboBox()->hide();
        row.lineEdit()->hide();
    } else {
        other_Button->setText(tr("序号\n控制"));
        // The reset button stands where the delete button was, so one button width further right
        // is the slot createButtonRow() gave this button.
        other_Button->move(reSet_Button->x() + reSet_Button->width(), reSet_Button->y());
        // The row comes back only for a part that takes an identifier; it
        // is not shown for a barcode that takes none, whose parts have no
        // marker.
        const ComBarCodeNumPart *numPart = part();
        if (numPart && !numPart->marker().isEmpty()) {
            row.label()->show();
            row.comboBox()->show();
            row.lineEdit()->show();
        }
    }
}

void SetBarCodeNuWidget::isCompen0_ComboBox_Activated(int index)
{
    ComBarCodeNumPart *numPart = part();
    if (!numPart) {
        refuseWithoutPart(tr("请您选择需要编辑的条码内容部分。"));
        return;
    }
    // Item 0 is "是", so only that item turns padding on.
    const bool on = index == 0;
    // An unchanged choice is neither tried nor reported.
    if (on == numPart->isCompen0())
        return;
    if (!changePart<ComBarCodeNumPart>([on](ComBarCodeNumPart &p) { p.setIsCompen0(on); })) {
        isCompen0_ComboBox->setCurrentIndex(numPart->isCompen0() ? 0 : 1);
        return;
    }
    emit updateBarCode();
}

void SetBarCodeNuWidget::base_ComboBox_Activated(int index)
{
    ComBarCodeNumPart *numPart = part();
    if (!numPart) {
        refuseWithoutPart();
        return;
    }
    // chooseBase() has already refilled the box when the item is invalid or refused.
    if (!chooseBase<ComBarCodeNumPart>(base_ComboBox, index, hub()->customBase()->list()))
        return;
    emit updateBarCode();
}

void SetBarCodeNuWidget::serial_ComboBox_Activated(int index)
{
    ComBarCodeNumPart *numPart = part();
    if (!numPart) {
        refuseWithoutPart();
        return;
    }
    // Choosing the same counter again writes nothing and keeps the entries as typed.
    if (index == numPart->serial())
        return;
    if (!changePart<ComBarCodeNumPart>([index](ComBarCodeNumPart &p) { p.setSerial(index); })) {
        serial_ComboBox->setCurrentIndex(numPart->serial());
        return;
    }
    // The entries switch to the newly chosen counter, and anything typed into them for the old one
    // is dropped.
    loadNumIndex(index);
    emit updateBarCode();
}

void SetBarCodeNuWidget::step_LineEdit_VirEnter()
{
    // Only the entry is normalised here; the counter itself is untouched until a write.
    step_LineEdit->setText(QString::number(CounterFields::confirmedStep(step_LineEdit)));
}

void SetBarCodeNuWidget::other_Button_Clicked()
{
    // True while the part page is shown, so a click opens the counter page, and the next click
    // comes back.
    showNumCtl(m_partPageShown);
}

void SetBarCodeNuWidget::enter_Button_Clicked()
{
    confirmEdit();
}

bool SetBarCodeNuWidget::confirmEdit()
{
    return writeCounter(CounterFields::Write::Edited);
}

void SetBarCodeNuWidget::reSet_Button_Clicked()
{
    // The entries are prepared for the restart first, so the Reset write starts from them.
    m_counterFields->prepareReset();
    writeCounter(CounterFields::Write::Reset);
}

bool SetBarCodeNuWidget::writeCounter(CounterFields::Write write)
{
    ComBarCodeNumPart *numPart = part();
    if (!numPart) {
        refuseWithoutPart();
        // True after the warning, so a "确定" with no part still lets entered() go out.
        return true;
    }
    // A part naming no counter writes nothing, and holds nothing typed.
    ComSerialNumber *set = hub()->serialNumber();
    const ComNumIndex *counter = set->numIndex(numPart->serial());
    if (!counter)
        return true;
    // Refused without the printer link or for an entry that does not read
    // as a number.
    if (!m_counterFields->confirm(write, counter, this))
        return false;
    m_counterFields->apply(set, numPart->serial(), write);
    emit updateBarCode();
    // Loaded again after writing, so the entries show the counter as it now is and later edits
    // count from there.
    loadNumIndex(numPart->serial());
    return true;
}
