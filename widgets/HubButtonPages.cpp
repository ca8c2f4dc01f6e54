#include "widgets/HubButtonPages.h"

#include "widgets/IconPushButton.h"

#include <QWidget>

namespace {

const QString kButtonImages = QStringLiteral(":/icon/image_Default/button/");

IconPushButton *addArrow(QWidget *hub, const QString &image, const QString &objectName)
{
    auto *button = new IconPushButton(QString(), hub);
    button->setObjectName(objectName);
    button->setPressImage(kButtonImages + image + QStringLiteral("_Press.bmp"));
    button->setReleaseImage(kButtonImages + image + QStringLiteral("_Release.bmp"));
    button->setDisableImage(kButtonImages + image + QStringLiteral("_Disable.bmp"));
    button->showReleaseImage();
    return button;
}

} // namespace

HubButtonPages::HubButtonPages(QWidget *hub)
{
    // Their bottom edges at y 417, 2 pixels in from the sides of a hub of
    // the window's width (800).
    m_arrows[0] = addArrow(hub, QStringLiteral("leftShiftButton"), QStringLiteral("leftShift_Button"));
    m_arrows[1] = addArrow(hub, QStringLiteral("rightShiftButton"), QStringLiteral("rightShift_Button"));
    m_arrows[0]->move(2, 418 - m_arrows[0]->height());
    m_arrows[1]->move(798 - m_arrows[1]->width(), 418 - m_arrows[1]->height());
}

void HubButtonPages::setPages(const QList<IconPushButton *> &first, const QList<IconPushButton *> &second)
{
    m_pages = {first, second};
    show(m_current);
}

void HubButtonPages::show(int page)
{
    m_current = page == 1 ? 1 : 2;
    for (int i = 0; i < 2; ++i) {
        for (IconPushButton *button : m_pages.at(i))
            button->setVisible(i + 1 == m_current);
    }
}
