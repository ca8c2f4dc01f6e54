/*
 * Builds the read-only print-parameter summary on the hub widget and fills it from the printer
 * records. The constructor lays out two summaries on the same hub: a two-column grid of caption
 * and value labels for one cartridge, and a panel with one group box per head for two cartridges.
 * load() makes one of them visible from the cartridge count in the misc record, then fills it from
 * the cartridge, encoder, print-mode and print-map records. loadLatch() refreshes only the
 * one-head latch row. The label pointers kept by the builders are what the fill methods write
 * through, so both builders must run before any fill.
 */
#include "printparam/PrintParamSummary.h"

#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "model/DevEncoder.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Indexed by OneHeadValue, so the order must follow that enum: buildOneHead pairs caption i with
// value i, and fillOneHead writes by enum name. The captions are only marked here and are
// translated by tr() when the summary is built.
const char *const kOneHeadCaptions[] = {
    QT_TRANSLATE_NOOP("PrintParamWidget", "墨盒参数:"), QT_TRANSLATE_NOOP("PrintParamWidget", "划速率源:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "打印脉宽:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印模式:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "喷头电压:"), QT_TRANSLATE_NOOP("PrintParamWidget", "光眼电平:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "预热设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "翻转设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "闪喷设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "颠倒设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "墨盒锁扣:"), QT_TRANSLATE_NOOP("PrintParamWidget", "灰度设置:"),
};

// Indexed by HeadRow, with nine entries matching HeadRowCount.
const char *const kHeadCaptions[] = {
    QT_TRANSLATE_NOOP("PrintParamWidget", "喷嘴扫描:"), QT_TRANSLATE_NOOP("PrintParamWidget", "预热温度:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "打印脉宽:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印电压:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "闪喷设置:"), QT_TRANSLATE_NOOP("PrintParamWidget", "灰度设置:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "锁紧开关:"), QT_TRANSLATE_NOOP("PrintParamWidget", "打印列数:"),
    QT_TRANSLATE_NOOP("PrintParamWidget", "总打印延迟:"),
};

QLabel *namedLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// Colours only the text of one widget type, for example ("QLabel", black) gives "QLabel {color:
// #000000;}".
QString colourSheet(const char *type, const QColor &colour)
{
    return QStringLiteral("%1 {color: %2;}").arg(QLatin1String(type), colour.name());
}

} // namespace

// The two-head panel is added after the one-head page so that it lies over it.
PrintParamSummary::PrintParamSummary(QWidget *hub)
{
    buildOneHead(hub);
    buildTwoHeads(hub);
}

void PrintParamSummary::buildOneHead(QWidget *hub)
{
    // The hub's size and grey, and the one-head backdrop.
    m_oneHead = PageFrame::buildPage(hub);
    m_oneHead->setObjectName(QStringLiteral("oneHead_Label"));

    // The values until the first load.
    const QString initial[OneHeadCount] = {tr("自动"), tr("内部"), QStringLiteral("1.9us"), tr("连续"),
                                           QStringLiteral("11.1V"), tr("高"), tr("关"), tr("关"),
                                           tr("关"), tr("关"), tr("已经扣紧"), QStringLiteral("1")};
    // Value i goes to row 1 + i / 2, in column 1 when i is even and column 4 when it is odd, with
    // its caption one column to the left. For example, i = 5 (EyeValue) gives row 3, caption in
    // column 4 and value in column 5.
    auto *grid = new QGridLayout(hub);
    for (int i = 0; i < OneHeadCount; ++i) {
        QLabel *caption = namedLabel(tr(kOneHeadCaptions[i]), QStringLiteral("oneHeadCaption_%1").arg(i), hub);
        m_oneHeadValues.at(i) = namedLabel(initial[i], QStringLiteral("oneHeadValue_%1").arg(i), hub);
        const int row = 1 + i / 2;
        const int column = i % 2 == 0 ? 1 : 4;
        grid->addWidget(caption, row, column);
        grid->addWidget(m_oneHeadValues.at(i), row, column + 1);
    }
    // Row 0 and columns 0, 3 and 6 hold no labels. Stretching them makes row 0 take the free
    // height, which pushes the rows down, and spreads the width around and between the two
    // caption-value pairs.
    grid->setContentsMargins(50, 10, 50, 150);
    grid->setSpacing(10);
    grid->setRowStretch(0, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 30);
}

void PrintParamSummary::buildTwoHeads(QWidget *hub)
{
    // Over the one-head summary: shown, it hides that summary.
    m_twoHeads = PageFrame::addPanel(hub, QStringLiteral("twoHeads_Label"));

    const QString titles[2] = {tr("喷头1参数"), tr("喷头2参数")};
    // Both groups are built even on a one-cartridge printer. Their values stay empty until a
    // two-cartridge load fills them.
    for (int head = 0; head < 2; ++head) {
        HeadGroup &h = m_heads.at(head);
        h.group = new QGroupBox(titles[head], m_twoHeads);
        h.group->setObjectName(QStringLiteral("head%1_GroupBox").arg(head + 1));
        h.group->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        QGridLayout *grid = PageFrame::addLabelGrid(h.group);
        for (int row = 0; row < HeadRowCount; ++row) {
            h.captions.at(row) = namedLabel(tr(kHeadCaptions[row]),
                                            QStringLiteral("head%1Caption_%2").arg(head + 1).arg(row), h.group);
            h.values.at(row) = namedLabel(QString(), QStringLiteral("head%1Value_%2").arg(head + 1).arg(row), h.group);
            grid->addWidget(h.captions.at(row), row, 1);
            grid->addWidget(h.values.at(row), row, 2);
        }
    }
    PageFrame::placeSideBySide(m_twoHeads, m_heads.at(0).group, m_heads.at(1).group);
}

// The visible summary is shown before the other is hidden.
void PrintParamSummary::load(const DevParam &records)
{
    const int count = records.misc()->inkBoxCount();
    if (count == 1) {
        m_oneHead->show();
        m_twoHeads->hide();
        fillOneHead(records);
    } else if (count == 2) {
        m_twoHeads->show();
        m_oneHead->hide();
        fillHead(records, 0);
        fillHead(records, 1);
        // Join mode 0 greys head 2, and any other mode restores its normal colours, so each load
        // undoes the look left by the one before.
        setHeadTwoGreyed(records.printMap()->joinMode() == 0);
    }
}

void PrintParamSummary::fillOneHead(const DevParam &records)
{
    // The misc count can say one cartridge while no record exists. In that case the rows keep
    // their previous text.
    if (records.inkBoxes().isEmpty())
        return;
    const DevInkBox *ink = records.inkBoxes().at(0);
    auto onOff = [](int value) { return value != 0 ? tr("开") : tr("关"); };
    auto set = [this](OneHeadValue row, const QString &text) { m_oneHeadValues.at(row)->setText(text); };

    set(InkParamValue, ink->inkBoxParam() != 0 ? tr("自动") : tr("手动"));
    set(SourceValue, records.encoder()->source() != 0 ? tr("外部") : tr("内部"));
    set(PulseValue, PageInputs::numberText(double(ink->pw())) + QStringLiteral("us"));
    // Only 0, 1 and 2 have their own names; any other value, negative ones included, shows the
    // group mode.
    switch (records.printMode()->mode()) {
    case 0:
        set(ModeValue, tr("标准模式"));
        break;
    case 1:
        set(ModeValue, tr("连续模式"));
        break;
    case 2:
        set(ModeValue, tr("计数模式"));
        break;
    default:
        set(ModeValue, tr("编组模式"));
        break;
    }
    set(VoltageValue, PageInputs::numberText(double(ink->pv())) + QStringLiteral("v"));
    // The photo-eye level is not reported to this page: it stays "高".
    set(TempValue, ink->temp() != 0 ? QString::number(ink->temp()) + QStringLiteral("℃") : tr("关"));
    set(FlipHValue, onOff(ink->flipH()));
    set(IdleValue, ink->idleJeTSet() != 0 ? QString::number(ink->idleJeTSet()) + QStringLiteral("seconds") : tr("关"));
    set(FlipVValue, onOff(ink->flipV()));
    // Goes through loadLatch so that this text matches the one the hub writes on each cartridge
    // report.
    loadLatch(records);
    set(GreyValue, QString::number(ink->pixelDepth()));
}

void PrintParamSummary::fillHead(const DevParam &records, int head)
{
    // A head with no record leaves its group's values as they were.
    if (head >= records.inkBoxes().size())
        return;
    const DevInkBox *ink = records.inkBoxes().at(head);
    const HeadGroup &h = m_heads.at(head);
    auto set = [&h](HeadRow row, const QString &text) { h.values.at(row)->setText(text); };

    set(ScanRow, ink->scanDirection() != 0 ? tr("左向") : tr("右向"));
    set(TempRow, ink->temp() != 0 ? QString::number(ink->temp()) + QStringLiteral("℃") : tr("关闭"));
    set(PulseRow, PageInputs::numberText(double(ink->pw())) + QStringLiteral("us"));
    set(VoltageRow, PageInputs::numberText(double(ink->pv())) + QStringLiteral("v"));
    set(IdleRow, ink->idleJeTSet() != 0 ? QString::number(ink->idleJeTSet()) + QStringLiteral("seconds") : tr("关闭"));
    set(GreyRow, QString::number(ink->pixelDepth()));
    set(LatchRow, ink->carLockState() != 0 ? tr("已扣紧") : tr("已松开"));
    // The column count and the total delay are laid out but not reported.
}

// Replaces the group's sheet from buildTwoHeads on every two-cartridge load. Greyed gives grey
// (100,100,100) text and border; otherwise the text is black and the border grey (128,128,128).
// The label sheets override the hub's black QLabel rule.
void PrintParamSummary::setHeadTwoGreyed(bool greyed)
{
    const QColor text = greyed ? QColor(100, 100, 100) : QColor(0, 0, 0);
    const QColor border = greyed ? QColor(100, 100, 100) : QColor(128, 128, 128);
    HeadGroup &h = m_heads.at(1);
    h.group->setStyleSheet(
        QStringLiteral("QGroupBox {color: %1; border: 1px solid %2; border-radius: 5px; margin-top: 12px;}"
                       "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top left; "
                       "left: 10px; color: %1;}")
            .arg(text.name(), border.name()));
    for (int row = 0; row < HeadRowCount; ++row) {
        h.captions.at(row)->setStyleSheet(colourSheet("QLabel", text));
        h.values.at(row)->setStyleSheet(colourSheet("QLabel", text));
    }
}

// Also called from the hub whenever the first cartridge record reports. It writes the one-head
// label even while the two-head summary is shown, because those labels always exist.
void PrintParamSummary::loadLatch(const DevParam &records)
{
    if (records.inkBoxes().isEmpty())
        return;
    m_oneHeadValues.at(LatchValue)
        ->setText(records.inkBoxes().at(0)->carLockState() != 0 ? tr("已扣紧") : tr("已松开"));
}
