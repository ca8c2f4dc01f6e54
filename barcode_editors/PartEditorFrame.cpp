/*
 * Static helpers that build the shared frame of a barcode part editor and its controls. buildPage
 * sizes and colours the page and lays the light band label over it. The add* helpers create named
 * children of the page, and the button helpers hand over to PageFrame with this page's bottom
 * line. refuseWithoutPart first resets the page's fields and then warns.
 */
#include "barcode_editors/PartEditorFrame.h"

#include "widgets/IconPushButton.h"
#include "widgets/MWidget.h"
#include "widgets/MessageBox.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

QLabel *PartEditorFrame::buildPage(QWidget *page)
{
    page->setFocusPolicy(Qt::ClickFocus);
    // The 195 high page leaves 62 px of grey under the 133 high band, and the button row sits
    // there.
    page->setFixedSize(800, 195);
    PageFrame::fillBackground(page, QColor(204, 204, 204));

    auto *background = new QLabel(page);
    background->setObjectName(QStringLiteral("background_Label"));
    background->setFixedSize(800, 133);
    background->move(0, 0);
    PageFrame::fillBackground(background, QColor(240, 240, 240));
    // Shown explicitly, since a child added to a widget that is already visible stays hidden until
    // it is shown.
    background->show();
    return background;
}

IconPushButton *PartEditorFrame::addButton(QWidget *page, const QString &text, const QString &objectName)
{
    return PageFrame::addButton(page, text, objectName);
}

void PartEditorFrame::placeButtonRow(const QList<IconPushButton *> &buttons)
{
    // 190 is the y of the row's bottom edge, 5 px above the page's own bottom.
    PageFrame::placeButtonRow(buttons, 190);
}

QLabel *PartEditorFrame::addLabel(QWidget *page, const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(objectName);
    return label;
}

QComboBox *PartEditorFrame::addComboBox(QWidget *page, const QString &objectName)
{
    auto *box = new QComboBox(page);
    box->setObjectName(objectName);
    box->setFixedSize(120, 30);
    return box;
}

VirLineEdit *PartEditorFrame::addEntry(QWidget *page, int mode, const QString &objectName)
{
    auto *edit = new VirLineEdit(page, mode);
    edit->setObjectName(objectName);
    edit->setFixedSize(120, 30);
    return edit;
}

void PartEditorFrame::refuseWithoutPart(MWidget *page, const QString &text)
{
    // The fields go back to their defaults before the warning comes up.
    page->clearParam();
    MessageBox::warning(page, QCoreApplication::translate("PartEditorFrame", "信息编辑"), text,
                        QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}
