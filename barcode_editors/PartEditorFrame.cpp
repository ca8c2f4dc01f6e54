#include "barcode_editors/PartEditorFrame.h"

#include "app/IconPushButton.h"
#include "app/MWidget.h"
#include "app/MessageBox.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

const QString kPressImage = QStringLiteral(":/icon/image_Default/button/publicButton_Press.bmp");
const QString kReleaseImage = QStringLiteral(":/icon/image_Default/button/publicButton_Release.bmp");

const QPoint kFirstButton(53, 191); // left edge, one below the bottom edge

void fill(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

QLabel *PartEditorFrame::buildPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    page->setFixedSize(800, 195);
    fill(page, QColor(204, 204, 204));

    auto *background = new QLabel(page);
    background->setObjectName(QStringLiteral("background_Label"));
    background->setFixedSize(800, 133);
    background->move(0, 0);
    fill(background, QColor(240, 240, 240));
    background->show();
    return background;
}

IconPushButton *PartEditorFrame::addButton(QWidget *page, const QString &text, const QString &objectName)
{
    auto *button = new IconPushButton(text, page);
    button->setObjectName(objectName);
    button->setPressImage(kPressImage);
    button->setReleaseImage(kReleaseImage);
    button->showReleaseImage();
    return button;
}

void PartEditorFrame::placeButtonRow(const QList<IconPushButton *> &buttons)
{
    int x = kFirstButton.x();
    for (IconPushButton *button : buttons) {
        button->move(x, kFirstButton.y() - button->height());
        button->show();
        x += button->width();
    }
}

void PartEditorFrame::refuseWithoutPart(MWidget *page, const QString &text)
{
    page->clearParam();
    MessageBox::warning(page, QCoreApplication::translate("PartEditorFrame", "信息编辑"), text,
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}
