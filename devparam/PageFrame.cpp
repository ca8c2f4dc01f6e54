/*
 * Builds the common look of the device-parameter pages. fill() paints a widget's background
 * through its palette, and setUpPage() and addPanel() use it for the page and the panel. button()
 * picks each face's pressed and released pictures from the resource folder. placeBottomRow() and
 * addBottomRow() lay the bottom buttons out from a fixed left edge.
 */
#include "devparam/PageFrame.h"

#include "widgets/IconPushButton.h"

#include <QLabel>
#include <QPalette>

namespace {

const QSize kPageSize(800, 422);
const QColor kPageColour(204, 204, 204);
const QColor kPanelColour(240, 240, 240);
// The bottom row: left edge of the first button, and the line just below
// the buttons' bottom edge.
const int kBottomRowX = 53;
// A button h pixels high gets its top at 418 − h. A 54-high public button therefore starts at 364
// and its last row is 417.
const int kBottomRowEnd = 418;

void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill the Window colour set above would not be painted behind the widget.
    widget->setAutoFillBackground(true);
}

} // namespace

void PageFrame::setUpPage(QWidget *page)
{
    page->setFixedSize(kPageSize);
    page->setFocusPolicy(Qt::ClickFocus);
    fill(page, kPageColour);
}

QLabel *PageFrame::addPanel(QWidget *page)
{
    auto *panel = new QLabel(page);
    panel->setFixedSize(780, 360);
    panel->move(10, 0);
    fill(panel, kPanelColour);
    return panel;
}

IconPushButton *PageFrame::button(const QString &text, Face face, const QString &objectName,
                                  QWidget *parent)
{
    // The folder ends in a slash, so the file names are simply appended to it.
    const QString folder = QStringLiteral(":/icon/image_Default/button/");
    QString press;
    QString release;
    switch (face) {
    case Face::Public:
        press = QStringLiteral("publicButton_Press.bmp");
        release = QStringLiteral("publicButton_Release.bmp");
        break;
    case Face::Short:
        press = QStringLiteral("chShortButton_Press.bmp");
        release = QStringLiteral("chShortButton_Release.bmp");
        break;
    case Face::Long:
        press = QStringLiteral("chLongButton_Press.bmp");
        // The released picture of the long button is named so.
        release = QStringLiteral("chLongButton_Realease.bmp");
        break;
    }
    auto *button = new IconPushButton(text, parent);
    button->setObjectName(objectName);
    button->setPressImage(folder + press);
    button->setReleaseImage(folder + release);
    // The released picture is shown at once, so the button is drawn unpressed before its first
    // press.
    button->showReleaseImage();
    return button;
}

void PageFrame::placeBottomRow(const QList<IconPushButton *> &buttons)
{
    int x = kBottomRowX;
    for (IconPushButton *button : buttons) {
        // Buttons touch with no gap between them: three 114-wide public buttons start at x 53, 167
        // and 281.
        button->move(x, kBottomRowEnd - button->height());
        x += button->width();
    }
}

PageFrame::BottomRow PageFrame::addBottomRow(QWidget *page, const QString &returnText, const QString &enterText,
                                             const QString &deleteText)
{
    BottomRow row;
    row.returnButton = button(returnText, Face::Public, QStringLiteral("return_Button"), page);
    row.enterButton = button(enterText, Face::Public, QStringLiteral("enter_Button"), page);
    row.deleteButton = button(deleteText, Face::Public, QStringLiteral("delete_Button"), page);
    // The buttons are placed only after all three exist, left to right in the order return, enter,
    // delete.
    placeBottomRow({row.returnButton, row.enterButton, row.deleteButton});
    return row;
}
