/*
 * Shared building blocks for pages: a grey 800 by 422 page holding a light panel, buttons in three
 * picture faces set in a row along a common bottom edge, and style sheets for spin boxes and group
 * boxes. None of it keeps state; each helper works only on the widgets passed in.
 */
#include "app/PageFrame.h"

#include "app/IconPushButton.h"

#include <QLabel>

namespace {

const QString kButtonImages = QStringLiteral(":/icon/image_Default/button/");

const int kRowLeft = 53;

} // namespace

// A widget paints its palette's window colour only with auto-fill on.
void PageFrame::fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel *PageFrame::buildPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    // The panel below spans 10 + 780 + 10 = 800 pixels across and leaves 422 - 360 = 62 pixels
    // under it for the button row.
    page->setFixedSize(800, 422);
    fillBackground(page, QColor(204, 204, 204));

    auto *panel = new QLabel(page);
    panel->setObjectName(QStringLiteral("panel_Label"));
    panel->setFixedSize(780, 360);
    panel->move(10, 0);
    fillBackground(panel, QColor(240, 240, 240));
    panel->show();
    // The caller places the page's content on the returned panel.
    return panel;
}

IconPushButton *PageFrame::addButton(QWidget *page, const QString &text, const QString &objectName,
                                     ButtonFace face)
{
    QString press;
    QString release;
    switch (face) {
    case ButtonFace::Public:
        press = QStringLiteral("publicButton_Press.bmp");
        release = QStringLiteral("publicButton_Release.bmp");
        break;
    case ButtonFace::Short:
        press = QStringLiteral("chShortButton_Press.bmp");
        release = QStringLiteral("chShortButton_Release.bmp");
        break;
    case ButtonFace::Long:
        press = QStringLiteral("chLongButton_Press.bmp");
        // The released picture of the long button is named so.
        release = QStringLiteral("chLongButton_Realease.bmp");
        break;
    }
    auto *button = new IconPushButton(text, page);
    button->setObjectName(objectName);
    button->setPressImage(kButtonImages + press);
    button->setReleaseImage(kButtonImages + release);
    // Buttons start out showing the released picture.
    button->showReleaseImage();
    return button;
}

void PageFrame::placeButtonRow(const QList<IconPushButton *> &buttons, int bottom, int gap)
{
    int x = kRowLeft;
    for (IconPushButton *button : buttons) {
        // bottom is the last pixel row a button covers: a 40-pixel button with bottom 421 goes to
        // y 382 and covers rows 382 to 421. Each next button starts its predecessor's width plus
        // gap further right, beginning at x 53.
        button->move(x, bottom + 1 - button->height());
        button->show();
        x += button->width() + gap;
    }
}

QString PageFrame::spinBoxStyleSheet()
{
    QString sheet = QStringLiteral(
        "QSpinBox, QDoubleSpinBox {border: 1px solid rgb(160, 160, 160); border-radius: 2px;}");
    // One block per button and state: the pictures are named after the
    // sign, their pressed and disabled forms add "-pressed" and "-disabled".
    const struct
    {
        QLatin1String button;
        QLatin1String side;
        QLatin1String sign;
    } buttons[] = {{QLatin1String("up-button"), QLatin1String("right"), QLatin1String("plus-sign")},
                   {QLatin1String("down-button"), QLatin1String("left"), QLatin1String("minus-sign")}};
    // For the up button this gives the plus-sign picture on the right, with plus-sign-pressed.bmp
    // and plus-sign-disabled.bmp for its states; the down button gets minus-sign on the left.
    for (const auto &b : buttons) {
        const QString image = QStringLiteral(":/icon/image_Default/") + b.sign;
        sheet += QStringLiteral("QSpinBox::%1, QDoubleSpinBox::%1 {subcontrol-origin: border; "
                                "subcontrol-position: %2; width: 30px; height: 30px; border: none; "
                                "image: url(%3.bmp);}")
                     .arg(b.button, b.side, image);
        sheet += QStringLiteral("QSpinBox::%1:pressed, QDoubleSpinBox::%1:pressed {image: url(%2-pressed.bmp);}")
                     .arg(b.button, image);
        sheet += QStringLiteral("QSpinBox::%1:disabled, QDoubleSpinBox::%1:disabled {image: url(%2-disabled.bmp);}")
                     .arg(b.button, image);
    }
    return sheet;
}

QString PageFrame::groupBoxStyleSheet(int titleLeft)
{
    // The 12-pixel top margin leaves room for the title, which sits titleLeft pixels in from the
    // box's left edge.
    return QStringLiteral("QGroupBox {border: 1px solid rgb(128, 128, 128); border-radius: 5px; margin-top: 12px;}"
                          "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top left; "
                          "left: %1px; color: rgb(0, 0, 0);}")
        .arg(titleLeft);
}
