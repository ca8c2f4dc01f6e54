#include "service/ServeMenuSSWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

#include <optional>

namespace {

const int kHeadCount = 2;
const int kCorrectionLowest = -3;
const int kCorrectionHighest = 15;

// The two choices of a switch: index 0 stands for any stored value but 0.
enum SwitchIndex { SwitchOn = 0, SwitchOff = 1 };

int switchIndex(int stored)
{
    return stored != 0 ? SwitchOn : SwitchOff;
}

// The value to store for a switch, or none to leave the record alone. Only
// a real change between 0 and 1 is written: a value the printer holds beyond
// 0 and 1 stays as it is, whichever way it is shown.
std::optional<int> switchToWrite(int shownIndex, int stored)
{
    if (shownIndex == SwitchOn && stored == 0)
        return 1;
    if (shownIndex == SwitchOff && stored == 1)
        return 0;
    return std::nullopt;
}

} // namespace

ServeMenuSSWidget::ServeMenuSSWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    // Numbers of two decimals; a negative one becomes 0 when the entry is
    // confirmed, and "确定" takes the texts as they stand.
    const QStringList switchEntries {tr("检测"), tr("不检测")};

    QGroupBox *boxes[kHeadCount] = {};
    m_form.setControlSize(120, 30);
    m_form.setEntryStyle(1, 8);
    for (int head = 0; head < kHeadCount; ++head) {
        const QString number = QString::number(head + 1);
        auto *box = new QGroupBox(tr("喷头") + number, this);
        box->setObjectName(QStringLiteral("head_GroupBox") + number);
        box->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        boxes[head] = box;
        auto *grid = new QGridLayout(box);
        m_form.setGrid(grid);

        // The model's heads only; a control is named after its field, its
        // kind and the head's number ("miniPrintDS_LineEdit2"), the
        // captions stay unnamed.
        const auto record = [this, head]() -> DevInkBox * {
            const DevParam *hub = this->hub();
            return hub && head < hub->misc()->inkBoxCount() ? hub->inkBoxes().value(head) : nullptr;
        };
        // A switch loads as its index and stores only a real change.
        const auto switchRow = [&](const char *field, const QString &caption, int row, int (ComInkBox::*get)() const,
                                   void (DevInkBox::*set)(int)) {
            m_form.addChoice(QString(), caption, row, 1, switchEntries)
                .bind([record, get]() -> QVariant {
                        if (const DevInkBox *r = record())
                            return switchIndex((r->*get)());
                        return QVariant();
                    },
                    [record, get, set](const QVariant &index) {
                        DevInkBox *r = record();
                        if (!r)
                            return;
                        if (const auto value = switchToWrite(index.toInt(), (r->*get)()))
                            (r->*set)(*value);
                    })
                .controlName(QLatin1String(field) + QStringLiteral("_ComboBox") + number)
                .labelName(QString());
        };
        switchRow("inkBoxLock", tr("墨盒锁扣"), 0, &ComInkBox::isDCLock, &DevInkBox::setIsDCLock);
        switchRow("inkBoxInstall", tr("墨盒安装"), 1, &ComInkBox::isDC, &DevInkBox::setIsDC);
        // The texts as they stand; no number below 0.
        const auto numberRow = [&](const char *field, const QString &caption, int row,
                                   float (ComInkBox::*get)() const, void (DevInkBox::*set)(float),
                                   const QString &initial) {
            m_form.addEntry(QString(), caption, row, 1)
                .bind(record, get, set)
                .number(-PageInputs::NumberLimit, PageInputs::NumberLimit, PageInputs::NumberDecimals)
                .controlName(QLatin1String(field) + QStringLiteral("_LineEdit") + number)
                .labelName(QString())
                .confirmWith(&PageInputs::nonNegativeText)
                .control()
                ->setText(initial);
        };
        numberRow("miniPrintDS", tr("最小打印延迟"), 2, &ComInkBox::miniDelay, &DevInkBox::setMiniDelay,
                  QStringLiteral("600"));
        numberRow("maskCount", tr("产品剩余(mm)"), 3, &ComInkBox::maskCount, &DevInkBox::setMaskCount,
                  QStringLiteral("0"));

        grid->setColumnStretch(0, 10);
        grid->setColumnStretch(3, 10);
        grid->setContentsMargins(5, 30, 5, 30);
        grid->setVerticalSpacing(20);
        grid->setHorizontalSpacing(10);
    }
    m_headTwo = boxes[1];

    auto *grid = new QGridLayout(this);
    grid->addWidget(boxes[0], 1, 0, 1, 3);
    grid->addWidget(boxes[1], 1, 4, 1, 3);
    grid->setContentsMargins(40, 10, 40, 80);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(10);
    m_form.setGrid(grid);
    QStringList corrections;
    for (int value = kCorrectionLowest; value <= kCorrectionHighest; ++value)
        corrections << (value == 0 ? tr("关闭") : QString::number(value));
    // Unbound: neither loaded nor stored.
    QComboBox *correction
        = m_form.addChoice(QStringLiteral("dotCorrect"), tr("墨点修正"), 2, 0, corrections).labelName(QString()).control();
    correction->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    correction->setCurrentIndex(-kCorrectionLowest); // "关闭"

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::enter_Button_Clicked);
}

void ServeMenuSSWidget::setParam()
{
    const int count = hub()->misc()->inkBoxCount();
    if (count != 1 && count != 2)
        return;
    m_headTwo->setVisible(count == 2);
    m_form.load();
}

void ServeMenuSSWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuSSWidget::enter_Button_Clicked()
{
    // Only the heads the model has. The link down, or a number a field
    // cannot hold, keeps the page open: a box has said why.
    if (!LinkCheck::confirmSettings(this, tr("系统设置")) || !m_form.store())
        return;
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuSSWidget::miniPrintDS_LineEdit_VirEnter()
{
    PageInputs::showNonNegative(qobject_cast<VirLineEdit *>(sender()));
}

void ServeMenuSSWidget::maskCount_LineEdit_VirEnter()
{
    PageInputs::showNonNegative(qobject_cast<VirLineEdit *>(sender()));
}
