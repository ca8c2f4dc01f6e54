#include "service/ServeMenuSSWidget.h"

#include "app/IconPushButton.h"
#include "app/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "service/ServePageFrame.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegExpValidator>

namespace {

// The numbers the entries take: 0 or up to six digits without a leading
// zero, optionally negative, with up to two decimals; or nothing (or a tab).
// Negative values pass here and become 0 when the entry is confirmed.
const QString kNumberPattern = QStringLiteral(R"(^(-?[0]|-?[1-9][0-9]{0,5})(?:\.\d{1,2})?$|(^\t?$))");

const QString kGroupBoxStyle = QStringLiteral(
    "QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(128,128,128)}"
    "QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(0,0,0)}");

// The two choices of a switch: index 0 stands for any stored value but 0.
enum SwitchIndex { SwitchOn = 0, SwitchOff = 1 };

const int kCorrectionLowest = -3;
const int kCorrectionHighest = 15;

int switchIndex(int stored)
{
    return stored != 0 ? SwitchOn : SwitchOff;
}

// The value to store for a switch, or -1 to leave the record alone. Only a
// real change between 0 and 1 is written: a value the printer holds beyond
// 0 and 1 stays as it is, whichever way it is shown.
int switchToWrite(int shownIndex, int stored)
{
    if (shownIndex == SwitchOn && stored == 0)
        return 1;
    if (shownIndex == SwitchOff && stored == 1)
        return 0;
    return -1;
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
    setUpServePage(this);
    addServePanel(this)->setObjectName(QStringLiteral("background_Label"));

    m_numberValidator = new QRegExpValidator(QRegExp(kNumberPattern, Qt::CaseSensitive), this);

    for (int i = 0; i < 2; ++i) {
        const QString suffix = QString::number(i + 1);
        auto *box = new QGroupBox(tr("喷头") + QString::number(i + 1), this);
        box->setObjectName(QStringLiteral("head_GroupBox") + suffix);
        box->setStyleSheet(kGroupBoxStyle);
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
            entry->setInputMethodHints(Qt::ImhPreferNumbers);
            entry->setValidator(m_numberValidator);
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

    return_Button = addServeButton(this, tr("返回"), nullptr);
    return_Button->setObjectName(QStringLiteral("return_Button"));
    enter_Button = addServeButton(this, tr("确定"), return_Button);
    enter_Button->setObjectName(QStringLiteral("enter_Button"));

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
    const int count = DevParam::instance()->misc()->inkBoxCount();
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
    emit interfasceSwitcher(Interface_enum(501));
}

void ServeMenuSSWidget::enter_Button_Clicked()
{
    const int count = DevParam::instance()->misc()->inkBoxCount();
    for (int i = 0; i < count && i < 2; ++i)
        writeHead(i);
    emit interfasceSwitcher(Interface_enum(501));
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
    const DevInkBox *record = DevParam::instance()->inkBoxes().value(index);
    if (!record)
        return;
    inkBoxLock_ComboBox[index]->setCurrentIndex(switchIndex(record->isDCLock()));
    inkBoxInstall_ComboBox[index]->setCurrentIndex(switchIndex(record->isDC()));
    miniPrintDS_LineEdit[index]->setText(entryText(record->miniDelay()));
    maskCount_LineEdit[index]->setText(entryText(record->maskCount()));
}

void ServeMenuSSWidget::writeHead(int index)
{
    DevInkBox *record = DevParam::instance()->inkBoxes().value(index);
    if (!record)
        return;
    const int latch = switchToWrite(inkBoxLock_ComboBox[index]->currentIndex(), record->isDCLock());
    if (latch >= 0)
        record->setIsDCLock(latch);
    const int presence = switchToWrite(inkBoxInstall_ComboBox[index]->currentIndex(), record->isDC());
    if (presence >= 0)
        record->setIsDC(presence);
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
