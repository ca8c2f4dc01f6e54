/*
 * Shows the advanced service menu: a rich-text table of the boot-logo setting, with buttons to go
 * back or to open the logo page. The logo page is built as a hidden child. setParam() reads that
 * child's logoMode to fill the table, so the table shows the choice as it stood at the last
 * setParam() call.
 */
#include "service/ServeMenuAdWidget.h"

#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "service/AdvancedMenuTable.h"
#include "service/ServeMenuAdLoWidget.h"

#include <QLabel>

ServeMenuAdWidget::ServeMenuAdWidget(QWidget *parent)
    : MWidget(parent)
{
    table_Label = PageFrame::buildPage(this);
    table_Label->setObjectName(QStringLiteral("table_Label"));
    table_Label->setTextFormat(Qt::RichText);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    logo_Button = PageFrame::addButton(this, tr("选择\n图标"), QStringLiteral("logo_Button"));
    PageFrame::placeButtonRow({return_Button, logo_Button}, 417, 2);

    // Shown over this page for its own page code only.
    sMAdLoW = addHiddenPage<ServeMenuAdLoWidget>(this, QPoint(0, 0));
    sMAdLoW->setObjectName(QStringLiteral("sMAdLoW"));

    connect(return_Button, &IconPushButton::clicked, this, &ServeMenuAdWidget::return_Button_Clicked);
    connect(logo_Button, &IconPushButton::clicked, this, &ServeMenuAdWidget::logo_Button_Clicked);

    // This call comes last, after sMAdLoW exists, because setParam() reads its logoMode.
    setParam();
}

void ServeMenuAdWidget::setParam()
{
    const QString value = sMAdLoW->logoMode != 0 ? tr("自定义Logo") : tr("默认Logo");
    table_Label->setText(advancedMenuTable(layoutDirection(), tr("开机界面内容"), value));
}

void ServeMenuAdWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_Service);
}

void ServeMenuAdWidget::logo_Button_Clicked()
{
    emit interfasceSwitcher(Page_BootLogo);
}

QString ServeMenuAdWidget::tableRow(const QString &caption, const QString &value)
{
    // Rows follow the page's current layout direction, as the table in setParam() does.
    return advancedMenuRow(layoutDirection(), caption, value);
}
