/*
 * Builds service pages in two steps: addButton makes each bottom-row button and sizes it to its
 * release picture, then placeButtonRow sets the buttons left to right in the order of its list.
 * setUpPage and addPanel give the page its size, colour, focus policy and light panel.
 */
#include "service/ServicePage.h"

#include "app/IconPushButton.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace ServicePage {

namespace {

const QString kPressImage = QStringLiteral(":/icon/image_Default/button/publicButton_Press.bmp");
const QString kReleaseImage = QStringLiteral(":/icon/image_Default/button/publicButton_Release.bmp");

constexpr int kFirstButtonX = 53;
// With a 54-high picture a button's top is 418 - 54 = 364, so its last pixel row is 417.
constexpr int kButtonsBottom = 418; // one below the buttons' last pixel row
constexpr int kButtonGap = 2;

} // namespace

void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setUpPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    fillBackground(page, QColor(204, 204, 204));
    page->setFixedSize(800, 422);
}

QLabel *addPanel(QWidget *page)
{
    auto *panel = new QLabel(page);
    panel->setObjectName(QStringLiteral("background_Label"));
    panel->setGeometry(10, 0, 780, 360);
    fillBackground(panel, QColor(240, 240, 240));
    panel->show();
    return panel;
}

IconPushButton *addButton(const QString &name, const QString &text, QWidget *page)
{
    auto *button = new IconPushButton(text, page);
    button->setObjectName(name);
    button->setPressImage(kPressImage);
    button->setReleaseImage(kReleaseImage);
    // Showing the release picture gives the button its size, which placeButtonRow reads to compute
    // each position.
    button->showReleaseImage();
    return button;
}

void placeButtonRow(const QList<IconPushButton *> &buttons)
{
    int x = kFirstButtonX;
    for (IconPushButton *button : buttons) {
        button->move(x, kButtonsBottom - button->height());
        // Example: two 114-wide buttons land at x 53 and 53 + 114 + 2 = 169; an empty list moves
        // nothing.
        x += button->width() + kButtonGap;
    }
}

} // namespace ServicePage
