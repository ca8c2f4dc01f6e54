#include "printparam/PrintParamSJWidget.h"

#include "widgets/IconPushButton.h"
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

// The rows of a head's two delay fields ("head1Delay", "head1RevDelay", ...).
// Both heads' fields have the same object names, each in its own group.
QString delayRow(int head) { return QStringLiteral("head%1Delay").arg(head + 1); }
QString revDelayRow(int head) { return QStringLiteral("head%1RevDelay").arg(head + 1); }

} // namespace

PrintParamSJWidget::PrintParamSJWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    using Kind = PageForm::Kind;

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
    m_form.setControlSize(130, 30);
    // The item data of the join entries equals their index.
    m_form.add(Kind::Choice, QStringLiteral("head"), tr("喷头设置"), 1, 1)
        .bind(printMap, &DevPrintMap::joinMode, &DevPrintMap::setJoinMode)
        .byData()
        .storeWhen(twoHeads);
    QComboBox *joinModes = m_form.choice(QStringLiteral("head"));
    joinModes->addItem(tr("单喷头"), 0);
    joinModes->addItem(tr("双喷头(独立)"), 1);
    joinModes->addItem(tr("双喷头(拼接)"), 2);
    // The two-head entries are a pixel wider than the box at the program's size.
    TextSize::setPixels(joinModes, 17);
    QStringList overlaps;
    for (int overlap = 0; overlap < kOverlapEntries; ++overlap)
        overlaps << QString::number(overlap);
    m_form.add(Kind::Choice, QStringLiteral("overlap"), tr("喷头1-2重叠"), 1, 4, overlaps)
        .bind(printMap, &DevPrintMap::overlap, &DevPrintMap::setOverlap)
        .storeWhen(twoHeads)
        .openWhen([this] { return m_joinMode == 2; });

    // Delays in mm, shown with 6 significant digits; one validator for all
    // four fields.
    QValidator *numbers = PageInputs::numberValidator(this);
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
        PageForm::Field delay = m_form.add(Kind::Entry, delayRow(head), tr("打印延迟(mm)"), 1, 1)
                                    .bind(record, &ComInkBox::delay, &DevInkBox::setDelay)
                                    .validator(numbers)
                                    .controlName(QStringLiteral("delay_LineEdit"))
                                    .labelName(QStringLiteral("delay_Label"));
        PageForm::Field revDelay = m_form.add(Kind::Entry, revDelayRow(head), tr("翻转延迟(mm)"), 1, 4)
                                       .bind(record, &ComInkBox::revDelay, &DevInkBox::setRevDelay)
                                       .validator(numbers)
                                       .controlName(QStringLiteral("revDelay_LineEdit"))
                                       .labelName(QStringLiteral("revDelay_Label"));
        for (const QString &row : {delayRow(head), revDelayRow(head)}) {
            m_form.setText(row, QStringLiteral("0"));
            connect(m_form.entry(row), &VirLineEdit::virEnter, this, &PrintParamSJWidget::delay_LineEdit_VirEnter);
        }
        if (head > 0) {
            for (PageForm::Field *field : {&delay, &revDelay})
                field->storeWhen(twoHeads).openWhen([this] { return m_joinMode != 0; });
            m_headTwo = group;
        }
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
    QList<QWidget *> twoHeadWidgets = m_form.widgets({QStringLiteral("head"), QStringLiteral("overlap")});
    twoHeadWidgets << m_headTwo;
    for (QWidget *widget : qAsConst(twoHeadWidgets))
        widget->setVisible(m_twoHeadsShown);
    // One cartridge: head 1's delays alone.
    m_form.load(m_twoHeadsShown ? QStringList() : QStringList {delayRow(0), revDelayRow(0)});
    showJoinMode(hub->printMap()->joinMode());
}

bool PrintParamSJWidget::setParamToMachine()
{
    // A list without an entry leaves the printer's value as it is. Head 2's
    // delays are stored also while greyed.
    if (PrintHeads::record(hub(), 0))
        m_form.store();
    return true;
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
