/*
 * Builds the home drop-down menu as a grey, focusable column of seven picture buttons placed by
 * hand with no layout. Each button goes at the running sum of the heights above it. setPackVisible
 * then fits the widget's fixed size to that column.
 */
#include "app/HomeListWidget.h"

#include "widgets/IconPushButton.h"

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");

} // namespace

HomeListWidget::HomeListWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(204, 204, 204));
    setPalette(pal);
    setAutoFillBackground(true);

    int y = 0;
    // The lambda holds y by reference, so the order of the calls below is the order from top to
    // bottom. For example, buttons 60 pixels high would stand at y 0, 60, 120 and so on.
    const auto addButton = [this, &y](const QString &text, const QString &image, const char *name) {
        auto *button = new IconPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setPressImage(kButtonDir + image + QStringLiteral("_Press.bmp"));
        button->setReleaseImage(kButtonDir + image + QStringLiteral("_Release.bmp"));
        button->showReleaseImage();
        button->move(0, y);
        y += button->height();
        return button;
    };
    const QString entry = QStringLiteral("sizeofHomeButton");
    msgEdit_Button = addButton(tr("信息编辑"), entry, "msgEdit_Button");
    fileManage_Button = addButton(tr("文件管理"), entry, "fileManage_Button");
    printParam_Button = addButton(tr("打印参数"), entry, "printParam_Button");
    devParam_Button = addButton(tr("机器参数"), entry, "devParam_Button");
    serveMenu_Button = addButton(tr("服务菜单"), entry, "serveMenu_Button");
    returnHome_Button = addButton(tr("返回主页"), entry, "returnHome_Button");
    // The fold button has no text and its own picture set. It is added last, so it sits directly
    // under returnHome_Button.
    pack_Button = addButton(QString(), QStringLiteral("packButton"), "pack_Button");
    setPackVisible(true);
}

void HomeListWidget::setPackVisible(bool visible)
{
    pack_Button->setVisible(visible);
    // The width comes from the first button. The height ends at the bottom of the last visible
    // button, so hiding the fold button shortens the menu by exactly its height.
    const IconPushButton *last = visible ? pack_Button : returnHome_Button;
    setFixedSize(msgEdit_Button->width(), last->y() + last->height());
}
