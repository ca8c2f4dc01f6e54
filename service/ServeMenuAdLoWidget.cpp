/*
 * Runs the boot-logo page: a box choosing between the default and the custom logo, and an import
 * from the stick folder. setParam() copies logoMode into the box, and enter_Button_Clicked()
 * copies the box's index back into logoMode. Return leaves logoMode untouched, and both buttons go
 * back to the advanced page. loadLogo_Button_Clicked() hands the fixed folder and target to
 * importLogo() and turns each result into a message.
 */
#include "service/ServeMenuAdLoWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "service/LogoImport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

// Both paths are relative, so they resolve against the process's working directory.
const QString kStickDir = QStringLiteral("./usb");
const QString kLogoFile = QStringLiteral("./config/logo");

} // namespace

ServeMenuAdLoWidget::ServeMenuAdLoWidget(QWidget *parent)
    : MWidget(parent)
{
    background_Label = PageFrame::buildPage(this);
    background_Label->setObjectName(QStringLiteral("background_Label"));

    logo_Label = new QLabel(tr("开机画面显示内容:"), this);
    logo_Label->setObjectName(QStringLiteral("logo_Label"));
    logo_ComboBox = new QComboBox(this);
    logo_ComboBox->setObjectName(QStringLiteral("logo_ComboBox"));
    logo_ComboBox->addItems({tr("默认Logo"), tr("自定义Logo")});

    // On the panel, not on the page, so the choice stays within the panel.
    auto *grid = new QGridLayout(background_Label);
    grid->addWidget(logo_Label, 1, 1);
    grid->addWidget(logo_ComboBox, 1, 3);
    grid->setColumnStretch(0, 50);
    grid->setColumnStretch(2, 10);
    grid->setColumnStretch(4, 100);
    // The right and bottom margins keep the row away from the panel's edges. Stretches of 50, 10
    // and 100 in columns 0, 2 and 4 place the label and the box left of centre, with a small gap
    // between them.
    grid->setContentsMargins(0, 0, 40, 90);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    loadLogo_Button = PageFrame::addButton(this, tr("导入\nLogo"), QStringLiteral("loadLogo_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, loadLogo_Button}, 417, 2);

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuAdLoWidget::return_Button_Clicked);
    connect(enter_Button, &IconPushButton::clicked, this, &ServeMenuAdLoWidget::enter_Button_Clicked);
    connect(loadLogo_Button, &IconPushButton::clicked, this, &ServeMenuAdLoWidget::loadLogo_Button_Clicked);
}

void ServeMenuAdLoWidget::setParam()
{
    // Puts the box back to the stored choice, which undoes a selection that was never confirmed.
    logo_ComboBox->setCurrentIndex(logoMode);
}

void ServeMenuAdLoWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Advanced);
}

void ServeMenuAdLoWidget::enter_Button_Clicked()
{
    // currentIndex() is -1 only for an empty box. With its two items it is 0 or 1, the same range
    // as logoMode.
    const int index = logo_ComboBox->currentIndex();
    if (index == logoMode)
        emit signalSMS(tr("启动Logo未更改"));
    else
        logoMode = index;
    emit interfasceSwitcher(Page_Advanced);
}

void ServeMenuAdLoWidget::loadLogo_Button_Clicked()
{
    const QString title = tr("导入Logo");
    QString reason;
    // Imported returns at once with its success line. Every other result shows its box and then
    // falls through to the shared failure line after the switch.
    switch (importLogo(kStickDir, kLogoFile, &reason)) {
    case LogoImportResult::Imported:
        emit signalSMS(tr("导入成功！"));
        return;
    case LogoImportResult::NoStick:
        MessageBox::warning(this, title, tr("导入失败，请插入U盘！"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    case LogoImportResult::NoFile:
        MessageBox::warning(this, title, tr("导入失败，U盘中未找到文件！"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        break;
    case LogoImportResult::NotAFile:
        MessageBox::warning(this, title, tr("导入失败，U盘中的logo不是普通文件！"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        break;
    case LogoImportResult::TooLarge:
        // The limit is shown in whole MiB with the division truncating, so a limit of 1.5 MiB
        // would read as 1.
        MessageBox::warning(this, title, tr("导入失败，logo文件超过%1MB！").arg(MaxLogoBytes / (1024 * 1024)),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    case LogoImportResult::NotAPicture:
        MessageBox::warning(this, title, tr("导入失败，logo不是可用的图片（PNG、BMP或ICO，至多1280×960像素）！"),
                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    case LogoImportResult::Damaged:
        MessageBox::warning(this, title, tr("导入失败，logo图片已损坏，无法读取！"), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
        break;
    case LogoImportResult::CopyFailed:
        // Which file and why: a full disk or a folder in the logo's place
        // fails again however often it is tried.
        MessageBox::critical(this, title, reason.isEmpty() ? tr("导入失败，请重试！") : tr("导入失败：%1").arg(reason),
                             QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        break;
    }
    emit signalSMS(tr("导入失败"));
}
