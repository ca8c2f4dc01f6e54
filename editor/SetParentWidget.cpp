#include "editor/SetParentWidget.h"

#include "editor/EditMesg.h"
#include "editor/EditorPageFrame.h"
#include "editor/MessageSendSize.h"
#include "editor/ParentEditModule.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "widgets/TypedNumber.h"
#include "widgets/VirLineEdit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

// The panel's lower edge: the button row stands on y 230.
const int kButtonRowBottom = 230;
// The copy button's right edge.
const int kCopyRight = 746;
// A position entry takes every whole number: its slot holds it within the
// limits the element and the sheet give at that moment, which for an
// element larger than the sheet (from a message file) reach past any
// sheet, and says so on the status line. A range of the entry's own would
// hold the number before the slot sees it, without a word.
VirLineEdit *newPositionEdit(QWidget *panel, const char *objectName)
{
    auto *edit = new VirLineEdit(panel, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setText(QStringLiteral("0"));
    edit->setFixedSize(120, 30);
    NumberEntry::whole(edit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        ->titled(QCoreApplication::translate("SetParentWidget", "信息编辑"));
    return edit;
}

} // namespace

SetParentWidget::SetParentWidget(QWidget *parent)
    : MWidget(parent)
{
    // Created with the panel as parent: the subclass's layout adopts them
    // there and none is ever without an owner.
    x_Label = new QLabel(tr("X轴位置"), this);
    x_Label->setObjectName(QStringLiteral("x_Label"));
    x_Label->adjustSize();
    x_Label->setFixedWidth(30);
    x_Label->setMinimumWidth(65);
    // A size smaller, so that the caption fits those 65 pixels.
    TextSize::setPixels(x_Label, 17);
    x_LineEdit = newPositionEdit(this, "x_LineEdit");
    y_Label = new QLabel(tr("Y轴位置"), this);
    y_Label->setObjectName(QStringLiteral("y_Label"));
    y_LineEdit = newPositionEdit(this, "y_LineEdit");
    NumberEntry::of(x_LineEdit)->named(x_Label->text());
    NumberEntry::of(y_LineEdit)->named(y_Label->text());

    background_Label = EditorPageFrame::buildPage(this);
    setStyleSheet(panelStyleSheet());

    connectEntry(x_LineEdit, &SetParentWidget::x_LineEdit_VirEnter);
    connectEntry(y_LineEdit, &SetParentWidget::y_LineEdit_VirEnter);
}

QString SetParentWidget::panelStyleSheet()
{
    return PageFrame::spinBoxStyleSheet() + QStringLiteral("QComboBox QScrollBar::vertical{width:20;}");
}

ParentEditModule *SetParentWidget::editModule() const
{
    return selectedModule;
}

void SetParentWidget::clearParam()
{
    x_LineEdit->setText(QStringLiteral("0"));
    y_LineEdit->setText(QStringLiteral("0"));
}

void SetParentWidget::setParam()
{
    if (!selectedModule) {
        refuseWithoutSelection();
        return;
    }
    showPosition(selectedModule->module()->x(), selectedModule->module()->y());
}

bool SetParentWidget::setEditModule(ParentEditModule *module)
{
    if (module == selectedModule)
        return false;
    if (selectedModule) {
        disconnect(selectedModule, &ParentEditModule::updatedPixmap, this, &SetParentWidget::keepOnSheet);
        selectedModule->unselect();
    }
    selectedModule = module;
    if (module) {
        m_heldSize = QSize(module->module()->width(), module->module()->height());
        m_othersBytes = -1;
        // Every step on the element ends with its drawing.
        connect(module, &ParentEditModule::updatedPixmap, this, &SetParentWidget::keepOnSheet);
        module->select();
        setParam();
    }
    return true;
}

void SetParentWidget::showPosition(int x, int y)
{
    x_LineEdit->setText(QString::number(x));
    y_LineEdit->setText(QString::number(y));
}

bool SetParentWidget::changeFits(const std::function<void(ComParentModule &)> &change, Refusal refusal)
{
    QString reason;
    if (wouldFit(change, &reason))
        return true;
    refuseChange(reason, refusal);
    return false;
}

bool SetParentWidget::wouldFit(const std::function<void(ComParentModule &)> &change, QString *reason)
{
    const DevParam *hub = this->hub();
    EditMesg *mesg = hub ? hub->editMesg() : nullptr;
    return !mesg || !editModule() || mesg->changeFits(editModule(), change, reason);
}

qint64 SetParentWidget::heldEntryBytes() const
{
    return selectedModule ? MessageSendSize::entryBytes(*selectedModule->module()) : 0;
}

void SetParentWidget::tellIfPastSend(qint64 entryBefore)
{
    const DevParam *hub = this->hub();
    const EditMesg *mesg = hub ? hub->editMesg() : nullptr;
    if (!mesg || !selectedModule || !mesg->modules().contains(selectedModule.data()))
        return;
    // Only a step that makes the held element's entry longer can carry
    // the message past; the message differs from the one before the step
    // by that entry only.
    const qint64 entryAfter = MessageSendSize::entryBytes(*selectedModule->module());
    if (entryAfter <= entryBefore)
        return;
    // The rest of the message is counted once for the element held, and
    // again where the step comes near the limit: a text typed steps at
    // every key, a message of many pictures takes milliseconds to count,
    // and what other elements change meanwhile (a clock, a counter, the
    // text of a barcode's part) stays far within the slack.
    const qint64 slack = MessageSendSize::MaxBytes / 4;
    if (m_othersBytes < 0
        || (m_othersBytes + entryBefore <= MessageSendSize::MaxBytes + slack
            && m_othersBytes + entryAfter > MessageSendSize::MaxBytes - slack))
        m_othersBytes = MessageSendSize::bytes(*mesg) - entryAfter;
    if (MessageSendSize::carriedPast(m_othersBytes + entryBefore, m_othersBytes + entryAfter))
        emit showStandingNotice(MessageSendSize::passedNotice());
}

void SetParentWidget::refuseChange(const QString &reason, Refusal refusal)
{
    if (refusal == Refusal::StatusLine) {
        emit showSMS(reason);
        return;
    }
    warnRefused(tr("无法修改") + QLatin1Char('\n') + reason);
}

void SetParentWidget::warnRefused(const QString &text)
{
    ++m_refusals;
    MessageBox::warning(this, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

bool SetParentWidget::finishTyping()
{
    const int before = m_refusals;
    return NumberEntry::finishTyping(this) && m_refusals == before;
}

void SetParentWidget::refuseWithoutSelection()
{
    clearParam();
    MessageBox::warning(this, tr("信息编辑"), tr("请您选择需要编辑的模块。"), QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
}

SetParentWidget::Position SetParentWidget::confirmedPosition(VirLineEdit *edit, int extent, int sheetDots)
{
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
    // Where the element, of any size, has part of it on the sheet, as a
    // drag holds it (ParentEditModule::placeLimits()): "0" puts one taller
    // than the sheet (from a message file) at the sheet's start, where it
    // stays on the sheet when it is made smaller. Held to the int range.
    const auto toInt = [](qint64 v) {
        return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    };
    const std::pair<qint64, qint64> limits = ParentEditModule::placeLimits(extent, sheetDots);
    const int lowest = toInt(limits.first);
    Position position;
    position.highest = toInt(limits.second);
    // The entry's rule has refused any typed text that is no whole number;
    // one put there otherwise counts as 0. Held at the limit it passes.
    const double typed = TypedNumber::read(edit->text()).value_or(0);
    const std::optional<double> end = TypedNumber::endPassed(typed, lowest, position.highest);
    position.value = int(end.value_or(typed));
    position.held = end.has_value();
    edit->setText(QString::number(position.value));
    return position;
}

void SetParentWidget::applyPosition(Axis axis)
{
    if (!selectedModule) {
        refuseWithoutSelection();
        return;
    }
    ComParentModule *model = selectedModule->module();
    DevParam *hub = this->hub();
    const bool alongX = axis == Axis::X;
    const Position position = alongX ? confirmedPosition(x_LineEdit, model->width(), hub->maxSheetWidth())
                                     : confirmedPosition(y_LineEdit, model->height(), hub->sheetHeight());
    place(axis, position.value);
    // The entry shows the limit, not what was typed: say why, or the
    // number seems lost (a position of an element larger than the sheet
    // lies where no number on the sheet does).
    if (position.held)
        tellHeld(axis, position.value == position.highest, position.value);
}

void SetParentWidget::place(Axis axis, int value)
{
    ComParentModule *model = selectedModule->module();
    const float zoom = EditMesg::zoom();
    if (axis == Axis::X) {
        model->setX(value);
        selectedModule->move(ParentEditModule::toPixels(model->x(), zoom), selectedModule->y());
    } else {
        model->setY(value);
        selectedModule->move(selectedModule->x(), ParentEditModule::toPixels(model->y(), zoom));
    }
}

void SetParentWidget::tellHeld(Axis axis, bool atHighest, int value)
{
    // Short: the status line holds a dozen characters.
    const QString field = axis == Axis::X ? x_Label->text() : y_Label->text();
    emit showSMS(atHighest ? tr("%1最大 %2").arg(field).arg(value) : tr("%1最小 %2").arg(field).arg(value));
}

void SetParentWidget::keepOnSheet()
{
    const DevParam *hub = this->hub();
    if (!selectedModule || !hub)
        return;
    ComParentModule *model = selectedModule->module();
    const QSize was = m_heldSize;
    m_heldSize = QSize(model->width(), model->height());
    // Along each axis: an element that lay on the sheet and, made smaller
    // where it starts before the sheet, lies wholly before it now goes to
    // the nearest place the position entry takes for its new size. One
    // that lay off the sheet (a message file's) stays where it is, and so
    // does one drawn as nothing.
    const auto bringBack = [this, model](Axis axis, int wasExtent, int extent, int sheetDots) {
        const int pos = axis == Axis::X ? model->x() : model->y();
        const auto onSheet = [pos, sheetDots](int e) { return pos < sheetDots && qint64(pos) + e > 0; };
        if (extent <= 0 || !onSheet(wasExtent) || onSheet(extent))
            return;
        const std::pair<qint64, qint64> limits = ParentEditModule::placeLimits(extent, sheetDots);
        const int value = int(std::clamp<qint64>(pos, limits.first, limits.second));
        place(axis, value);
        (axis == Axis::X ? x_LineEdit : y_LineEdit)->setText(QString::number(value));
        tellHeld(axis, value == limits.second, value);
    };
    bringBack(Axis::X, was.width(), m_heldSize.width(), hub->maxSheetWidth());
    bringBack(Axis::Y, was.height(), m_heldSize.height(), hub->sheetHeight());
}

void SetParentWidget::x_LineEdit_VirEnter()
{
    applyPosition(Axis::X);
}

void SetParentWidget::y_LineEdit_VirEnter()
{
    applyPosition(Axis::Y);
}

QGridLayout *SetParentWidget::layOutPositionEntries()
{
    auto *grid = new QGridLayout(this);
    // The light band is 173 high; the button row keeps the rest.
    grid->setContentsMargins(20, 20, 20, 235 - 173 + 20);
    grid->addWidget(x_Label, 0, 0);
    grid->addWidget(x_LineEdit, 0, 1);
    grid->addWidget(y_Label, 0, 2);
    grid->addWidget(y_LineEdit, 0, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(1, 1);
    return grid;
}

IconPushButton *SetParentWidget::addButton(const QString &text, const QString &objectName)
{
    return PageFrame::addButton(this, text, objectName);
}

void SetParentWidget::createButtonRow(const QList<IconPushButton *> &extra, bool withCopy)
{
    return_Button = addButton(tr("返回"), QStringLiteral("return_Button"));
    enter_Button = addButton(tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = addButton(tr("删除"), QStringLiteral("delete_Button"));
    PageFrame::placeButtonRow(QList<IconPushButton *> {return_Button, enter_Button, delete_Button} + extra,
                              kButtonRowBottom);
    if (!withCopy)
        return;
    copy_Button = addButton(tr("复制"), QStringLiteral("copy_Button"));
    copy_Button->move(kCopyRight + 1 - copy_Button->width(), return_Button->y());
    copy_Button->show();
}
