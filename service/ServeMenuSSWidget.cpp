#include "service/ServeMenuSSWidget.h"

#include "widgets/IconPushButton.h"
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

// The four fields of a head. A row is the field and the head's number
// ("miniPrintDS2"); its control the field, the kind's ending and the number
// ("miniPrintDS_LineEdit2"). The captions stay unnamed.
const char *const kHeadFields[] = {"inkBoxLock", "inkBoxInstall", "miniPrintDS", "maskCount"};

QString rowName(const char *field, int head)
{
    return QLatin1String(field) + QString::number(head + 1);
}

// The rows of the first heads heads.
QStringList headRows(int heads)
{
    QStringList rows;
    for (int head = 0; head < heads; ++head) {
        for (const char *field : kHeadFields)
            rows << rowName(field, head);
    }
    return rows;
}

} // namespace

ServeMenuSSWidget::ServeMenuSSWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    using Kind = PageForm::Kind;
    // Negative values pass the validator and become 0 when an entry is
    // confirmed; "确定" takes the texts as they stand.
    QValidator *numbers = PageInputs::numberValidator(this);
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

        const auto record = [this, head]() -> DevInkBox * {
            const DevParam *hub = this->hub();
            return hub ? hub->inkBoxes().value(head) : nullptr;
        };
        // A switch loads as its index and stores only a real change.
        const auto switchRow = [&](const char *field, const QString &caption, int row, int (ComInkBox::*get)() const,
                                   void (DevInkBox::*set)(int)) {
            m_form.add(Kind::Choice, rowName(field, head), caption, row, 1, switchEntries)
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
        // The texts as they stand: what does not convert (an empty entry)
        // stores 0.
        m_form.add(Kind::Entry, rowName("miniPrintDS", head), tr("最小打印延迟"), 2, 1)
            .bind(record, &ComInkBox::miniDelay, &DevInkBox::setMiniDelay)
            .validator(numbers)
            .controlName(QStringLiteral("miniPrintDS_LineEdit") + number)
            .labelName(QString());
        m_form.add(Kind::Entry, rowName("maskCount", head), tr("产品剩余(mm)"), 3, 1)
            .bind(record, &ComInkBox::maskCount, &DevInkBox::setMaskCount)
            .validator(numbers)
            .controlName(QStringLiteral("maskCount_LineEdit") + number)
            .labelName(QString());
        m_form.setText(rowName("miniPrintDS", head), QStringLiteral("600"));
        m_form.setText(rowName("maskCount", head), QStringLiteral("0"));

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
    m_form.add(Kind::Choice, QStringLiteral("dotCorrect"), tr("墨点修正"), 2, 0, corrections).labelName(QString());
    QComboBox *correction = m_form.choice(QStringLiteral("dotCorrect"));
    correction->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    correction->setCurrentIndex(-kCorrectionLowest); // "关闭"

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::enter_Button_Clicked);
    for (int head = 0; head < kHeadCount; ++head) {
        connect(m_form.entry(rowName("miniPrintDS", head)), &VirLineEdit::virEnter, this,
                &ServeMenuSSWidget::miniPrintDS_LineEdit_VirEnter);
        connect(m_form.entry(rowName("maskCount", head)), &VirLineEdit::virEnter, this,
                &ServeMenuSSWidget::maskCount_LineEdit_VirEnter);
    }
}

void ServeMenuSSWidget::setParam()
{
    const int count = hub()->misc()->inkBoxCount();
    if (count != 1 && count != 2)
        return;
    m_headTwo->setVisible(count == 2);
    m_form.load(headRows(count));
}

void ServeMenuSSWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuSSWidget::enter_Button_Clicked()
{
    // Only the heads the model has.
    const int count = qMin(hub()->misc()->inkBoxCount(), kHeadCount);
    if (count > 0)
        m_form.store(headRows(count));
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
