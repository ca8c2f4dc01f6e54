#include "editor/SetParentWidget.h"

#include "editor/EditMesg.h"
#include "editor/EditorPageFrame.h"
#include "editor/ParentEditModule.h"
#include "model/ComPrintMap.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The panel's lower edge: the button row stands on y 230.
const int kButtonRowBottom = 230;
// The copy button's right edge.
const int kCopyRight = 746;
// A position entry takes every digit of a whole number; its slot holds it
// within the limits the element and the sheet give at that moment, which
// lie within half the largest sheet before it and the largest sheet.
VirLineEdit *newPositionEdit(QWidget *panel, const char *objectName, int largestSheet)
{
    auto *edit = new VirLineEdit(panel, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setText(QStringLiteral("0"));
    edit->setFixedSize(120, 30);
    NumberEntry::holdInRange(edit, -(largestSheet / 2), largestSheet, NumberEntry::wholePattern());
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
    x_LineEdit = newPositionEdit(this, "x_LineEdit", ComPrintMap::LargestSheetWidth);
    y_Label = new QLabel(tr("Y轴位置"), this);
    y_Label->setObjectName(QStringLiteral("y_Label"));
    y_LineEdit = newPositionEdit(this, "y_LineEdit", ComPrintMap::LargestSheetHeight);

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
    if (selectedModule)
        selectedModule->unselect();
    selectedModule = module;
    if (module) {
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
    NumberEntry::finishTyping(this);
    return m_refusals == before;
}

void SetParentWidget::refuseWithoutSelection()
{
    clearParam();
    MessageBox::warning(this, tr("信息编辑"), tr("请您选择需要编辑的模块。"), QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
}

int SetParentWidget::confirmedPosition(VirLineEdit *edit, int extent, int sheetDots)
{
    if (edit->text().isEmpty())
        edit->setText(QStringLiteral("0"));
    // At most half of the element beyond either end of the sheet. An
    // element longer than the sheet cannot lie on it whole anywhere, and
    // those limits would push it off the sheet's start: it starts where the
    // sheet does.
    const int upper = sheetDots - extent / 2;
    const int lower = -(extent / 2);
    // The whole number typed, held at the limit it passes; not a number (a
    // lone "-" passes the validator while typing): 0, within the limits.
    const int value = extent > sheetDots ? 0 : NumberEntry::held(edit, lower, upper).value_or(0);
    edit->setText(QString::number(value));
    return value;
}

void SetParentWidget::applyPosition(Axis axis)
{
    if (!selectedModule) {
        refuseWithoutSelection();
        return;
    }
    ComParentModule *model = selectedModule->module();
    DevParam *hub = this->hub();
    const float zoom = EditMesg::zoom();
    if (axis == Axis::X) {
        model->setX(confirmedPosition(x_LineEdit, model->width(), hub->maxSheetWidth()));
        selectedModule->move(ParentEditModule::toPixels(model->x(), zoom), selectedModule->y());
    } else {
        model->setY(confirmedPosition(y_LineEdit, model->height(), hub->sheetHeight()));
        selectedModule->move(selectedModule->x(), ParentEditModule::toPixels(model->y(), zoom));
    }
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
