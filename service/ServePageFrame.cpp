/*
 * Builds the frame of a service page: setUpServePage sizes and colours the page, addServePanel
 * lays the light panel, and addServeButton places each button from the one made before it, so a
 * row's buttons are added left to right.
 */
#include "service/ServePageFrame.h"

#include "app/IconPushButton.h"

#include <QLabel>

namespace {

const QString kPressImage = QStringLiteral(":/icon/image_Default/button/publicButton_Press.bmp");
const QString kReleaseImage = QStringLiteral(":/icon/image_Default/button/publicButton_Release.bmp");

// Without auto-fill, the Window colour set here for every colour group would not be painted behind
// the widget.
void fillWith(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

void setUpServePage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    fillWith(page, QColor(204, 204, 204));
    page->setFixedSize(800, 422);
}

QLabel *addServePanel(QWidget *page)
{
    auto *panel = new QLabel(page);
    panel->resize(780, 360);
    panel->move(10, 0);
    fillWith(panel, QColor(240, 240, 240));
    panel->show();
    return panel;
}

IconPushButton *addServeButton(QWidget *page, const QString &text, const QWidget *previous)
{
    auto *button = new IconPushButton(text, page);
    button->setPressImage(kPressImage);
    button->setReleaseImage(kReleaseImage);
    // Sizes the button to its picture, so that it can be placed by its height.
    button->showReleaseImage();
    // Example: after a 114-wide button at x 53, the next one lands at 53 + 114 + 2 = 169.
    const int x = previous ? previous->x() + previous->width() + 2 : 53;
    button->move(x, 418 - button->height());
    button->show();
    return button;
}
