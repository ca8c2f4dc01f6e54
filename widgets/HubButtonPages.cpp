/*
 * Holds a hub's two rows of page buttons and shows one row at a time. The hub builds its corner
 * arrows here and wires them to switch rows; which row is hidden tells the current page.
 */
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
    // Applies the released picture now, which also gives the button its size; the moves in
    // addArrows() depend on that size.
    button->showReleaseImage();
    return button;
}

} // namespace

HubButtonPages::HubButtonPages(const QList<IconPushButton *> &first, const QList<IconPushButton *> &second)
    : m_pages {first, second}
{
}

std::array<IconPushButton *, 2> HubButtonPages::addArrows(QWidget *hub)
{
    IconPushButton *left = addArrow(hub, QStringLiteral("leftShiftButton"), QStringLiteral("leftShift_Button"));
    IconPushButton *right = addArrow(hub, QStringLiteral("rightShiftButton"), QStringLiteral("rightShift_Button"));
    // Bottom edges at y 417, 2 pixels in from the sides of the 800-pixel hub.
    left->move(2, 418 - left->height());
    right->move(798 - right->width(), 418 - right->height());
    return {left, right};
}

void HubButtonPages::show(int page) const
{
    // Any value other than 1 picks the second list.
    const int shown = page == 1 ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        for (IconPushButton *button : m_pages.at(i))
            button->setVisible(i == shown);
    }
}

int HubButtonPages::current() const
{
    // An empty first list makes this always 1, so toggle() then shows page 2 every time.
    return !m_pages.at(0).isEmpty() && m_pages.at(0).first()->isHidden() ? 2 : 1;
}
