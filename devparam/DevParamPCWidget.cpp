/*
 * Shows the printer's counters in two framed, read-only groups, subtotal and total, each with a
 * product count, a print count and a reset time. The displays are bound in m_form to getters that
 * fetch the count record through hub() on every load and yield nothing while there is no hub.
 * setParam reloads them, and countsReceived does so on each update from the record while the page
 * is visible; that connection is made in hubChanged. The two reset buttons send one-shot requests
 * after a link check, and the total reset also asks for confirmation.
 */
#include "devparam/DevParamPCWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/TextSize.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// A grey one-pixel frame with round corners, the title in black.
QString groupStyleSheet()
{
    // margin-top 12 leaves room above the frame for the title, which is placed in that margin 10
    // px from the left.
    return QStringLiteral("QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(")
        + QStringLiteral("128,128,128")
        + QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(")
        + QStringLiteral("0,0,0") + QStringLiteral(")}");
}

} // namespace

DevParamPCWidget::DevParamPCWidget(QWidget *parent)
    : MWidget(parent)
{
    // Children inherit this 14-point font unless they set their own.
    QFont pageFont = font();
    pageFont.setPointSize(14);
    setFont(pageFont);
    QLabel *panel = PageFrame::buildPage(this);
    // Looks the record up on each call rather than once, because the hub can be absent at
    // construction; no hub yields null.
    const auto counts = [this]() -> const DevPrintCount * {
        const DevParam *hub = this->hub();
        return hub ? hub->printCount() : nullptr;
    };

    // One group per pair of counters: products and prints in row 2, the
    // reset time in row 3; prefix: the group's row names before "Produce",
    // "Print" and "RestTime" ("sub" or none).
    const auto buildGroup = [this, panel, counts](const QString &title, const QString &objectName, const QString &prefix,
                                           int (ComPrintCount::*produce)() const,
                                           int (ComPrintCount::*print)() const,
                                           QString (ComPrintCount::*restTime)() const) {
        // With prefix "sub", "Produce" becomes "subProduce"; with no prefix, the first letter is
        // lowered, so "RestTime" becomes "restTime".
        const auto rowName = [&prefix](const QString &field) {
            return prefix.isEmpty() ? field.left(1).toLower() + field.mid(1) : prefix + field;
        };
        // Turns a ComPrintCount getter into a loader that returns an empty QVariant when there is
        // no record, so null is never dereferenced.
        const auto show = [counts](auto get) {
            return [counts, get]() -> QVariant {
                const DevPrintCount *record = counts();
                return record ? QVariant((record->*get)()) : QVariant();
            };
        };
        auto *group = new QGroupBox(title, panel);
        group->setObjectName(objectName);
        group->setStyleSheet(groupStyleSheet());
        auto *layout = new QGridLayout(group);
        // m_form is shared by both groups; each call points it at this group's grid, so the
        // entries land in the group being built.
        m_form.setGrid(layout);
        // The captions are unnamed.
        const auto addDisplay = [this](const QString &name, const QString &caption, int row, int column) {
            return m_form.addDisplay(name, caption, row, column).labelName(QString());
        };
        // Counts get 120-px fields and the reset time 180 px; each size is set before the entries
        // it applies to are added.
        m_form.setControlSize(120);
        addDisplay(rowName(QStringLiteral("Produce")), tr("产品计数"), 2, 1).bind(show(produce), {});
        addDisplay(rowName(QStringLiteral("Print")), tr("打印计数"), 2, 4).bind(show(print), {});
        m_form.setControlSize(180);
        // A reset time as the printer sends it ("2026-12-13 14:59:56") is wider
        // than its 180-px field at the page's size.
        TextSize::setPixels(
            addDisplay(rowName(QStringLiteral("RestTime")), tr("复位时间"), 3, 1).bind(show(restTime), {}).control(), 16);
        layout->setSpacing(10);
        layout->setContentsMargins(10, 10, 10, 10);
        return group;
    };
    // Subtotal first, then total; the calls must not interleave, because both move m_form's grid.
    QGroupBox *sub = buildGroup(tr("小计"), QStringLiteral("sub_GroupBox"), QStringLiteral("sub"),
                                &ComPrintCount::subProduce, &ComPrintCount::subPrint, &ComPrintCount::subRestTime);
    QGroupBox *total = buildGroup(tr("总计"), QStringLiteral("total_GroupBox"), QString(), &ComPrintCount::produce,
                                  &ComPrintCount::print, &ComPrintCount::restTime);

    // Stretch in columns 0 and 4 and rows 0 and 4 centres the groups in column 1, rows 1 and 2.
    auto *panelLayout = new QGridLayout(panel);
    panelLayout->addWidget(sub, 1, 1);
    panelLayout->addWidget(total, 2, 1);
    panelLayout->setColumnStretch(0, 50);
    panelLayout->setColumnStretch(4, 50);
    panelLayout->setRowStretch(0, 10);
    panelLayout->setRowStretch(4, 10);
    panelLayout->setContentsMargins(10, 10, 10, 10);
    panelLayout->setSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    subRest_Button = PageFrame::addButton(this, tr("小计\n复位"), QStringLiteral("subRest_Button"));
    totalRest_Button = PageFrame::addButton(this, tr("总计\n复位"), QStringLiteral("totalRest_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, subRest_Button, totalRest_Button});

    connect(return_Button, &QPushButton::clicked, this, &DevParamPCWidget::return_Button_Clicked);
    connect(enter_Button, &QPushButton::clicked, this, &DevParamPCWidget::enter_Button_Clicked);
    connect(subRest_Button, &QPushButton::clicked, this, &DevParamPCWidget::subRest_Button_Clicked);
    connect(totalRest_Button, &QPushButton::clicked, this, &DevParamPCWidget::totalRest_Button_Clicked);
}

// Only connects when a hub is present; without a hub, count updates are not followed.
void DevParamPCWidget::hubChanged()
{
    if (const DevParam *hub = this->hub())
        connect(hub->printCount(), &DevPrintCount::receiveSignals, this, &DevParamPCWidget::countsReceived);
}

void DevParamPCWidget::setParam()
{
    // Runs every bound getter again and shows the results.
    m_form.load();
}

void DevParamPCWidget::return_Button_Clicked()
{
    // Both buttons lead to the hub's second button page; nothing is stored, since the page only
    // displays.
    emit interfasceSwitcher(Page_DevParam2);
}

void DevParamPCWidget::enter_Button_Clicked()
{
    emit interfasceSwitcher(Page_DevParam2);
}

void DevParamPCWidget::subRest_Button_Clicked()
{
    // The printer keeps the counts: a reset is a one-shot request, forgotten
    // unsent at the next connect.
    if (LinkCheck::confirmConnected(this, tr("小计复位")))
        hub()->printCount()->requestSubRest();
}

void DevParamPCWidget::totalRest_Button_Clicked()
{
    if (!LinkCheck::confirmConnected(this, tr("总计复位")))
        return;
    // Cancel is the default button; only Ok sends the total reset.
    const int answer = MessageBox::question(this, tr("总计复位"), tr("确定复位总计？"),
                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                            QDialogButtonBox::Cancel);
    if (answer == QDialogButtonBox::Ok)
        hub()->printCount()->requestRest();
}

void DevParamPCWidget::countsReceived()
{
    // A hidden page skips the reload and is brought up to date the next time setParam runs.
    if (!isHidden())
        setParam();
}
