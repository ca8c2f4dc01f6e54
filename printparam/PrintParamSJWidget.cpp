#include "printparam/PrintParamSJWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "printparam/PrintHeads.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

namespace {

const int kHeadCount = 2;
const int kOverlapEntries = 16; // 0 to 15

} // namespace

PrintParamSJWidget::PrintParamSJWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);

    auto *grid = new QGridLayout(this);
    for (int row : {0, 6})
        grid->setRowStretch(row, 10);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(24, 0, 40, 80);
    grid->setSpacing(20);
    m_form.setGrid(grid);

    // Stored only when the last load showed them and the printer still has
    // two cartridges.
    const auto twoHeads = [this] { return m_twoHeadsShown && PrintHeads::record(hub(), 1); };
    const auto printMap = [this]() -> DevPrintMap * {
        const DevParam *hub = this->hub();
        return hub ? hub->printMap() : nullptr;
    };
    // Shown while the last load found two cartridges.
    const auto twoHeadsShown = [this] { return m_twoHeadsShown; };
    m_form.setControlSize(130, 30);
    // The item data of the join entries equals their index.
    QComboBox *joinModes = m_form.addChoice(QStringLiteral("head"), tr("喷头设置"), 1, 1)
                               .bind(printMap, &DevPrintMap::joinMode, &DevPrintMap::setJoinMode)
                               .byData()
                               .storeWhen(twoHeads)
                               .shownWhen(twoHeadsShown)
                               .control();
    joinModes->addItem(tr("单喷头"), 0);
    joinModes->addItem(tr("双喷头(独立)"), 1);
    joinModes->addItem(tr("双喷头(拼接)"), 2);
    // The two-head entries are a pixel wider than the box at the program's size.
    TextSize::setPixels(joinModes, 17);
    QStringList overlaps;
    for (int overlap = 0; overlap < kOverlapEntries; ++overlap)
        overlaps << QString::number(overlap);
    m_form.addChoice(QStringLiteral("overlap"), tr("喷头1-2重叠"), 1, 4, overlaps)
        .bind(printMap, &DevPrintMap::overlap, &DevPrintMap::setOverlap)
        .storeWhen(twoHeads)
        .shownWhen(twoHeadsShown)
        .openWhen([this] { return m_joinMode == 2; });

    // Delays in mm of two decimals, shown with 6 significant digits.
    m_form.setControlSize(110, 30);
    m_form.setEntryStyle(1, 8);
    const QString titles[kHeadCount] = {tr("喷头1"), tr("喷头2")};
    for (int head = 0; head < kHeadCount; ++head) {
        auto *group = new QGroupBox(titles[head], this);
        group->setObjectName(QStringLiteral("head%1_GroupBox").arg(head + 1));
        group->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        auto *groupGrid = new QGridLayout(group);
        groupGrid->setRowStretch(0, 10);
        groupGrid->setRowStretch(2, 10);
        groupGrid->setColumnStretch(3, 40);
        groupGrid->setSpacing(10);
        m_form.setGrid(groupGrid);

        const auto record = [this, head] { return PrintHeads::record(hub(), head); };
        // Head 2's delays are stored also while greyed; head 1's always
        // stored and open. Both heads' fields have the same object names,
        // each in its own group.
        const std::function<bool()> stored = head > 0 ? std::function<bool()>(twoHeads) : nullptr;
        const std::function<bool()> open
            = head > 0 ? std::function<bool()>([this] { return m_joinMode != 0; }) : nullptr;
        // A delay: no number below 0, "0" until the first load.
        const auto delayRow = [&](const char *name, const QString &caption, int column,
                                  float (ComInkBox::*get)() const, void (DevInkBox::*set)(float)) {
            m_form.addEntry(QLatin1String(name), caption, 1, column)
                .bind(record, get, set)
                .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                .storeWhen(stored)
                .openWhen(open)
                .confirmWith(&PageInputs::nonNegativeText)
                .control()
                ->setText(QStringLiteral("0"));
        };
        delayRow("delay", tr("打印延迟(mm)"), 1, &ComInkBox::delay, &DevInkBox::setDelay);
        delayRow("revDelay", tr("翻转延迟(mm)"), 4, &ComInkBox::revDelay, &DevInkBox::setRevDelay);
        if (head > 0)
            m_headTwo = group;
        grid->addWidget(group, 2 + head, 1, 1, 5);
    }

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});

    connect(joinModes, QOverload<int>::of(&QComboBox::activated), this, &PrintParamSJWidget::head_ComboBox_Activated);
}

void PrintParamSJWidget::setParam()
{
    const DevParam *hub = this->hub();
    if (!PrintHeads::record(hub, 0))
        return;
    m_twoHeadsShown = PrintHeads::record(hub, 1) != nullptr;
    m_form.applyShown();
    m_headTwo->setVisible(m_twoHeadsShown);
    m_form.load();
    showJoinMode(hub->printMap()->joinMode());
}

bool PrintParamSJWidget::setParamToMachine()
{
    // A list without an entry leaves the printer's value as it is. A number
    // a delay cannot hold is refused, and the form has said so.
    if (!PrintHeads::record(hub(), 0))
        return true;
    return LinkCheck::confirmSettings(this, tr("延时拼接")) && m_form.store();
}

void PrintParamSJWidget::showJoinMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    m_joinMode = mode;
    m_form.applyOpen();
}

void PrintParamSJWidget::head_ComboBox_Activated(int value)
{
    showJoinMode(value);
}

void PrintParamSJWidget::delay_LineEdit_VirEnter()
{
    PageInputs::showNonNegative(qobject_cast<VirLineEdit *>(sender()));
}
