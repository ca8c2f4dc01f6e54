/*
 * Static helpers give every settings page the same frame. setUpPage fixes the page's size, focus
 * policy and grey background, addPanel lays a lighter label panel over it, and buildPage does both
 * in that order, so the controls the page creates later stack above the panel. addButton makes
 * image buttons from one picture folder, and placeButtonRow lines them up on a shared bottom edge.
 * The remaining helpers return style-sheet strings for spin boxes and group boxes, or put grid
 * layouts on a box or frame; none of them keeps state.
 */
#include "widgets/PageFrame.h"

#include "widgets/IconPushButton.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QString kButtonImages = QStringLiteral(":/icon/image_Default/button/");

const int kRowLeft = 53;

} // namespace

void PageFrame::fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // The palette's Window colour is painted for a child widget only when auto-fill is on; without
    // it the page and panel would show their parent through.
    widget->setAutoFillBackground(true);
}

void PageFrame::setUpPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    page->setFixedSize(800, 422);
    fillBackground(page, QColor(204, 204, 204));
}

QLabel *PageFrame::buildPage(QWidget *page)
{
    setUpPage(page);
    return addPanel(page, QStringLiteral("panel_Label"));
}

QLabel *PageFrame::addPanel(QWidget *page, const QString &objectName)
{
    auto *panel = new QLabel(page);
    panel->setObjectName(objectName);
    panel->setFixedSize(780, 360);
    // 10 + 780 + 10 fills the 800-pixel width, and the 422 - 360 = 62 pixels left below the panel
    // hold the button row.
    panel->move(10, 0);
    fillBackground(panel, QColor(240, 240, 240));
    // A child created after its parent is already visible stays hidden until it is shown.
    panel->show();
    return panel;
}

IconPushButton *PageFrame::addButton(QWidget *page, const QString &text, const QString &objectName,
                                     ButtonFace face)
{
    QString press;
    QString release;
    // Each face picks a matching pair of press and release pictures, which are joined to the
    // shared folder below.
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
    button->showReleaseImage();
    return button;
}

void PageFrame::placeButtonRow(const QList<IconPushButton *> &buttons, int bottom, int gap)
{
    int x = kRowLeft;
    for (IconPushButton *button : buttons) {
        // y is chosen so the button's last pixel row lies on bottom: with bottom 417 and a button
        // 54 high, y = 417 + 1 - 54 = 364, covering rows 364 to 417.
        button->move(x, bottom + 1 - button->height());
        button->show();
        // With 114-wide buttons and gap 2, the left edges fall at 53, 169 and 285.
        x += button->width() + gap;
    }
}

QString PageFrame::spinBoxStyleSheet(const QStringList &types)
{
    // "A, B" for the types, each followed by suffix.
    const auto selector = [&types](const QString &suffix) {
        QStringList each;
        for (const QString &type : types)
            each << type + suffix;
        return each.join(QStringLiteral(", "));
    };
    // The plain class selectors get the border; the later blocks target the sub-controls.
    QString sheet = selector(QString()) + QStringLiteral(" {border: 1px solid rgb(160, 160, 160); border-radius: 2px;}");
    // One block per button and state: the pictures are named after the
    // sign, their pressed and disabled forms add "-pressed" and "-disabled".
    const struct
    {
        QLatin1String button;
        QLatin1String side;
        QLatin1String sign;
    } buttons[] = {{QLatin1String("up-button"), QLatin1String("right"), QLatin1String("plus-sign")},
                   {QLatin1String("down-button"), QLatin1String("left"), QLatin1String("minus-sign")}};
    for (const auto &b : buttons) {
        const QString image = QStringLiteral(":/icon/image_Default/") + b.sign;
        const QString sub = QStringLiteral("::") + b.button;
        // %1 is the side and %2 the picture path without ".bmp", so the up button sits on the
        // right with the plus-sign picture and the down button on the left with the minus-sign
        // picture.
        sheet += selector(sub)
            + QStringLiteral(" {subcontrol-origin: border; subcontrol-position: %1; width: 30px; height: 30px; "
                             "border: none; image: url(%2.bmp);}")
                  .arg(b.side, image);
        // The state forms insert their suffix before ".bmp", e.g. plus-sign-pressed.bmp.
        sheet += selector(sub + QStringLiteral(":pressed")) + QStringLiteral(" {image: url(%1-pressed.bmp);}").arg(image);
        sheet += selector(sub + QStringLiteral(":disabled")) + QStringLiteral(" {image: url(%1-disabled.bmp);}").arg(image);
    }
    return sheet;
}

QString PageFrame::groupBoxStyleSheet(int titleLeft)
{
    // The 12-pixel top margin leaves room for the title, which is placed in that margin at
    // titleLeft pixels from the left.
    return QStringLiteral("QGroupBox {border: 1px solid rgb(128, 128, 128); border-radius: 5px; margin-top: 12px;}"
                          "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top left; "
                          "left: %1px; color: rgb(0, 0, 0);}")
        .arg(titleLeft);
}

QGridLayout *PageFrame::addLabelGrid(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(10);
    // Equal stretch on the outer columns 0 and 3 takes up the spare width on both sides, so
    // columns 1 and 2 keep their natural widths and stay centred.
    grid->setColumnStretch(0, 10);
    grid->setColumnStretch(3, 10);
    return grid;
}

void PageFrame::placeSideBySide(QWidget *frame, QWidget *left, QWidget *right)
{
    // The layout belongs to frame, which it is installed on; left goes in column 0 and right in
    // column 1 of one row.
    auto *grid = new QGridLayout(frame);
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    grid->setSpacing(20);
}
