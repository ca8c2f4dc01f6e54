#include "service/ServeMenuSSWidget.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "app/PageInputs.h"
#include "app/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <optional>

namespace {

// The two choices of a switch: index 0 stands for any stored value but 0.
enum SwitchIndex { SwitchOn = 0, SwitchOff = 1 };

const int kCorrectionLowest = -3;
const int kCorrectionHighest = 15;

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

// A record value as the entries show it: six significant digits, so 10.0
// shows as "10" and 2.5 as "2.5".
QString entryText(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

ServeMenuSSWidget::ServeMenuSSWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    // Negative values pass the validator and become 0 when an entry is
    // confirmed; "确定" takes the texts as they stand.
    m_numberValidator = PageInputs::numberValidator(this);

    for (int i = 0; i < 2; ++i) {
        const QString suffix = QString::number(i + 1);
        auto *box = new QGroupBox(tr("喷头") + suffix, this);
        box->setObjectName(QStringLiteral("head_GroupBox") + suffix);
        box->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        head_GroupBox[i] = box;

        inkBoxLock_Label[i] = new QLabel(tr("墨盒锁扣"), this);
        inkBoxLock_ComboBox[i] = new QComboBox(this);
        inkBoxLock_ComboBox[i]->setObjectName(QStringLiteral("inkBoxLock_ComboBox") + suffix);
        inkBoxInstall_Label[i] = new QLabel(tr("墨盒安装"), this);
        inkBoxInstall_ComboBox[i] = new QComboBox(this);
        inkBoxInstall_ComboBox[i]->setObjectName(QStringLiteral("inkBoxInstall_ComboBox") + suffix);
        for (QComboBox *choice : {inkBoxLock_ComboBox[i], inkBoxInstall_ComboBox[i]}) {
            choice->addItems({tr("检测"), tr("不检测")});
            choice->setFixedSize(120, 30);
        }

        miniPrintDS_Label[i] = new QLabel(tr("最小打印延迟"), this);
        miniPrintDS_LineEdit[i] = new VirLineEdit(this, 1);
        miniPrintDS_LineEdit[i]->setObjectName(QStringLiteral("miniPrintDS_LineEdit") + suffix);
        miniPrintDS_LineEdit[i]->setText(QStringLiteral("600"));
        maskCount_Label[i] = new QLabel(tr("产品剩余(mm)"), this);
        maskCount_LineEdit[i] = new VirLineEdit(this, 1);
        maskCount_LineEdit[i]->setObjectName(QStringLiteral("maskCount_LineEdit") + suffix);
        maskCount_LineEdit[i]->setText(QStringLiteral("0"));
        for (VirLineEdit *entry : {miniPrintDS_LineEdit[i], maskCount_LineEdit[i]}) {
            entry->setMaxLength(8);
            entry->setFixedSize(120, 30);
            PageInputs::useNumberValidator(entry, m_numberValidator);
        }

        auto *grid = new QGridLayout(box);
        grid->addWidget(inkBoxLock_Label[i], 0, 1);
        grid->addWidget(inkBoxLock_ComboBox[i], 0, 2);
        grid->addWidget(inkBoxInstall_Label[i], 1, 1);
        grid->addWidget(inkBoxInstall_ComboBox[i], 1, 2);
        grid->addWidget(miniPrintDS_Label[i], 2, 1);
        grid->addWidget(miniPrintDS_LineEdit[i], 2, 2);
        grid->addWidget(maskCount_Label[i], 3, 1);
        grid->addWidget(maskCount_LineEdit[i], 3, 2);
        grid->setColumnStretch(0, 10);
        grid->setColumnStretch(3, 10);
        grid->setContentsMargins(5, 30, 5, 30);
        grid->setVerticalSpacing(20);
        grid->setHorizontalSpacing(10);
    }

    dotCorrect_Label = new QLabel(tr("墨点修正"), this);
    dotCorrect_ComboBox = new QComboBox(this);
    dotCorrect_ComboBox->setObjectName(QStringLiteral("dotCorrect_ComboBox"));
    dotCorrect_ComboBox->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dotCorrect_ComboBox->setFixedSize(120, 30);
    for (int value = kCorrectionLowest; value <= kCorrectionHighest; ++value)
        dotCorrect_ComboBox->addItem(value == 0 ? tr("关闭") : QString::number(value));

    auto *grid = new QGridLayout(this);
    grid->addWidget(head_GroupBox[0], 1, 0, 1, 3);
    grid->addWidget(head_GroupBox[1], 1, 4, 1, 3);
    grid->addWidget(dotCorrect_Label, 2, 0);
    grid->addWidget(dotCorrect_ComboBox, 2, 1);
    grid->setContentsMargins(40, 10, 40, 80);
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuSSWidget::enter_Button_Clicked);
    for (int i = 0; i < 2; ++i) {
        connect(miniPrintDS_LineEdit[i], &VirLineEdit::virEnter, this,
                &ServeMenuSSWidget::miniPrintDS_LineEdit_VirEnter);
        connect(maskCount_LineEdit[i], &VirLineEdit::virEnter, this,
                &ServeMenuSSWidget::maskCount_LineEdit_VirEnter);
    }

    dotCorrect_ComboBox->setCurrentIndex(-kCorrectionLowest); // "关闭"
}

void ServeMenuSSWidget::setParam()
{
    const int count = hub()->misc()->inkBoxCount();
    if (count == 1) {
        head_GroupBox[1]->hide();
        loadHead(0);
    } else if (count == 2) {
        head_GroupBox[1]->show();
        loadHead(0);
        loadHead(1);
    }
}

void ServeMenuSSWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuSSWidget::enter_Button_Clicked()
{
    const int count = hub()->misc()->inkBoxCount();
    for (int i = 0; i < count && i < 2; ++i)
        writeHead(i);
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuSSWidget::miniPrintDS_LineEdit_VirEnter()
{
    normaliseSender();
}

void ServeMenuSSWidget::maskCount_LineEdit_VirEnter()
{
    normaliseSender();
}

void ServeMenuSSWidget::loadHead(int index)
{
    const DevInkBox *record = hub()->inkBoxes().value(index);
    if (!record)
        return;
    inkBoxLock_ComboBox[index]->setCurrentIndex(switchIndex(record->isDCLock()));
    inkBoxInstall_ComboBox[index]->setCurrentIndex(switchIndex(record->isDC()));
    miniPrintDS_LineEdit[index]->setText(entryText(record->miniDelay()));
    maskCount_LineEdit[index]->setText(entryText(record->maskCount()));
}

void ServeMenuSSWidget::writeHead(int index)
{
    DevInkBox *record = hub()->inkBoxes().value(index);
    if (!record)
        return;
    if (const auto latch = switchToWrite(inkBoxLock_ComboBox[index]->currentIndex(), record->isDCLock()))
        record->setIsDCLock(*latch);
    if (const auto presence = switchToWrite(inkBoxInstall_ComboBox[index]->currentIndex(), record->isDC()))
        record->setIsDC(*presence);
    // The texts as they stand: what does not convert (an empty entry) is 0.
    record->setMiniDelay(miniPrintDS_LineEdit[index]->text().toFloat());
    record->setMaskCount(maskCount_LineEdit[index]->text().toFloat());
}

void ServeMenuSSWidget::normaliseSender()
{
    auto *entry = qobject_cast<VirLineEdit *>(sender());
    if (!entry)
        return;
    float value = entry->text().toFloat();
    if (value <= 0) // negative values, and "-0" too, show as "0"
        value = 0;
    entry->setText(entryText(value));
}
