#include "editor/SetParentTextWidget.h"

#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/EditorHost.h"
#include "editor/EntryConfirmation.h"
#include "editor/ParentEditModule.h"
#include "message/ComParentTextModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "model/DevParam.h"
#include "widgets/ElidingComboBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/TextSize.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <limits>
#include <memory>
#include <optional>

namespace {

const QSize kControlSize(120, 30);
// The smallest pixel size; the largest is the sheet's height plus this.
const int kMinPixelSize = 5;
const int kPixelSizeAboveSheet = 100;
const QString kButtonImages = QStringLiteral(":/icon/image_Default/button/");

// The turn of direction item i: 90, 180 or 270 for items 1 to 3, else 0.
int angleOfItem(int i)
{
    return (i >= 1 && i <= 3) ? i * 90 : 0;
}

// The direction item of a turn: any angle but 0, 90 and 180 shows "270".
int itemOfAngle(int angle)
{
    switch (angle) {
    case 0:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    default:
        return 3;
    }
}

} // namespace

SetParentTextWidget::SetParentTextWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    // Created with the panel as parent, like the base's entries: the
    // subclass's grid places them.
    direction_Label = newLabel(tr("设置方向"), "direction_Label");
    direction_ComboBox = newComboBox("direction_ComboBox");
    for (int angle : {0, 90, 180, 270})
        direction_ComboBox->addItem(QString::number(angle), angle);

    family_Label = newLabel(tr("选择字体"), "family_Label");
    // Font names come from the font files: a long one is shortened, whole
    // in the tooltip.
    family_ComboBox = new ElidingComboBox(this);
    family_ComboBox->setObjectName(QStringLiteral("family_ComboBox"));
    family_ComboBox->setFixedSize(kControlSize);
    // Until the first element is loaded, when the installed families replace it.
    family_ComboBox->addItem(tr("宋体"), QStringLiteral("songti"));

    pixelSize_Label = newLabel(tr("字体大小"), "pixelSize_Label");
    pixelSize_LineEdit = new VirLineEdit(this, 2);
    pixelSize_LineEdit->setObjectName(QStringLiteral("pixelSize_LineEdit"));
    pixelSize_LineEdit->setText(QStringLiteral("12"));
    // A whole number, held within the sizes of the sheet at hand.
    NumberEntry::whole(pixelSize_LineEdit, kMinPixelSize, ElementLimits::MaxPixelSize)
        ->named(pixelSize_Label->text())
        ->titled(tr("信息编辑"))
        ->following([this] {
            const std::pair<int, int> range = pixelSizeRange();
            return std::make_pair(double(range.first), double(range.second));
        });

    letterSpace_Label = newLabel(tr("调整间距"), "letterSpace_Label");
    letterSpace_SpinBox = new MSpinBox(this);
    letterSpace_SpinBox->setObjectName(QStringLiteral("letterSpace_SpinBox"));
    letterSpace_SpinBox->setRange(-100, 100);
    letterSpace_SpinBox->setSingleStep(1);
    letterSpace_SpinBox->setValue(0);
    letterSpace_SpinBox->setSuffix(QString());
    letterSpace_SpinBox->setFlag(true);
    // The element takes the spacing the operator ends with (Return, the
    // focus leaving, a step of the buttons), not each digit on the way: one
    // on the way may be refused by the message's bounds where the number
    // typed is not, or the other way round. So does every MSpinBox.
    letterSpace_SpinBox->numberEntry()->named(letterSpace_Label->text())->titled(tr("信息编辑"));

    pixelSize_LineEdit->setFixedSize(kControlSize);
    letterSpace_SpinBox->setFixedSize(kControlSize);

    connect(family_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetParentTextWidget::family_ComboBox_Activated);
    connect(letterSpace_SpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SetParentTextWidget::letterSpace_SpinBox_valueChanged);
    connect(direction_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetParentTextWidget::direction_ComboBox_Activated);
    connect(pixelSize_LineEdit, &VirLineEdit::valueChange, this,
            &SetParentTextWidget::pixelSize_LineEdit_ValueChange);
    EntryConfirmation::connect(pixelSize_LineEdit, this, &SetParentTextWidget::pixelSize_LineEdit_VirEnter);
}

ComParentTextModule *SetParentTextWidget::textModule() const
{
    return heldModel<ComParentTextModule>();
}

void SetParentTextWidget::redraw()
{
    editModule()->updatePixmap(false);
}

void SetParentTextWidget::clearParam()
{
    SetParentWidget::clearParam();
    pixelSize_LineEdit->setText(QStringLiteral("12"));
    const int family = family_ComboBox->findText(QFont().family());
    if (family >= 0)
        family_ComboBox->setCurrentIndex(family);
    direction_ComboBox->setCurrentIndex(0);
    // Cleared, not chosen: the spacing's handler does not run (with no
    // element held, it answered with a second no-selection warning).
    const QSignalBlocker blocker(letterSpace_SpinBox);
    letterSpace_SpinBox->setValue(0);
}

void SetParentTextWidget::setParam()
{
    ComParentTextModule *m = textModule();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    SetParentWidget::setParam();
    family_ComboBox->clear();
    family_ComboBox->addItems(EditWidget::fontFamilies(hub()));
    const int family = family_ComboBox->findText(m->family());
    if (family >= 0)
        family_ComboBox->setCurrentIndex(family);
    direction_ComboBox->setCurrentIndex(itemOfAngle(m->direc()));
    letterSpace_SpinBox->setValue(m->letterSpace());
    pixelSize_LineEdit->setText(QString::number(m->pixelSize()));
}

void SetParentTextWidget::family_ComboBox_Activated(int)
{
    ComParentTextModule *m = textModule();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    const QString family = family_ComboBox->currentText();
    if (family == m->family())
        return;
    if (!changeHeld<ComParentTextModule>([&family](ComParentTextModule &t) { t.setFamily(family); })) {
        const int kept = family_ComboBox->findText(m->family());
        if (kept >= 0)
            family_ComboBox->setCurrentIndex(kept);
        return;
    }
    redraw();
}

void SetParentTextWidget::letterSpace_SpinBox_valueChanged(int)
{
    ComParentTextModule *m = textModule();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    const int space = letterSpace_SpinBox->value();
    if (!changeHeld<ComParentTextModule>([space](ComParentTextModule &t) { t.setLetterSpace(space); })) {
        const QSignalBlocker blocker(letterSpace_SpinBox);
        letterSpace_SpinBox->setValue(m->letterSpace());
        return;
    }
    redraw();
}

void SetParentTextWidget::pixelSize_LineEdit_ValueChange()
{
    ComParentTextModule *m = textModule();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    const std::pair<int, int> range = pixelSizeRange();
    // Text that is no number counts as 0, so as the smallest size.
    const std::optional<int> typed = NumberEntry::held(pixelSize_LineEdit, range.first, range.second);
    if (!typed)
        pixelSize_LineEdit->setText(QString::number(kMinPixelSize));
    const int size = typed.value_or(kMinPixelSize);
    if (!changeHeld<ComParentTextModule>([size](ComParentTextModule &t) { t.setPixelSize(size); })) {
        pixelSize_LineEdit->setText(QString::number(m->pixelSize()));
        return;
    }
    redraw();
}

std::pair<int, int> SetParentTextWidget::pixelSizeRange() const
{
    const DevParam *hub = this->hub();
    return {kMinPixelSize, hub ? hub->sheetHeight() + kPixelSizeAboveSheet : ElementLimits::MaxPixelSize};
}

void SetParentTextWidget::pixelSize_LineEdit_VirEnter()
{
    pixelSize_LineEdit_ValueChange();
    // With no element the entry was cleared to "12", which new text
    // elements then take.
    ComParentTextModule::setDefaultPixelSize(pixelSize_LineEdit->text().toInt());
}

void SetParentTextWidget::direction_ComboBox_Activated(int)
{
    ComParentTextModule *m = textModule();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    const int angle = angleOfItem(direction_ComboBox->currentIndex());
    if (angle == m->direc())
        return;
    // Turned on end, the text's length runs along the sheet's height: judged
    // as every other step, and a turn the sheet cannot hold leaves the
    // element as it was.
    if (!onEndFits(angle)
        || !changeHeld<ComParentTextModule>([angle](ComParentTextModule &t) { t.setDirec(angle); })) {
        direction_ComboBox->setCurrentIndex(itemOfAngle(m->direc()));
        return;
    }
    redraw();
}

bool SetParentTextWidget::onEndFits(int angle)
{
    const ComParentTextModule *m = textModule();
    if (!m || m->direc() % 180 != 0 || angle % 180 == 0)
        return true;
    // Upright, the text is held by its size, not by the height of its line,
    // which may be taller than the sheet (MessageLimits::fitsSheet()): that
    // height is no size the turned text may keep, as an element of a
    // message file keeps its own.
    const std::unique_ptr<ComParentModule> turned = EditMesg::trialCopy(editModule());
    turned->setDirec(angle);
    QString reason;
    if (MessageLimits::fitsSheet(*turned, QSize(EditorHost::sheetWidthDots(), EditorHost::sheetHeightDots()),
                                 QSize(), &reason))
        return true;
    refuseChange(reason);
    return false;
}

void SetParentTextWidget::toggleOtherProperties(IconPushButton *button, bool &shown)
{
    const QList<QWidget *> controls {direction_Label, direction_ComboBox, x_Label, x_LineEdit, y_Label, y_LineEdit};
    if (shown) {
        shown = false;
        button->setPressImage(kButtonImages + QStringLiteral("publicButton_Press.bmp"));
        button->setReleaseImage(kButtonImages + QStringLiteral("publicButton_Release.bmp"));
        for (QWidget *w : controls)
            w->hide();
    } else {
        shown = true;
        button->setPressImage(kButtonImages + QStringLiteral("publicButton_Visible_.bmp"));
        button->setReleaseImage(kButtonImages + QStringLiteral("publicButton_Visible_.bmp"));
        for (QWidget *w : controls)
            w->show();
    }
    button->showReleaseImage();
}

void SetParentTextWidget::placeTextControls(QGridLayout *grid, int row, int ySpan, int letterSpaceSpan)
{
    grid->addWidget(direction_Label, row, 1);
    grid->addWidget(direction_ComboBox, row, 2);
    grid->addWidget(x_Label, row, 4);
    grid->addWidget(x_LineEdit, row, 5);
    grid->addWidget(y_Label, row, 7);
    grid->addWidget(y_LineEdit, row, 8, 1, ySpan);
    grid->addWidget(pixelSize_Label, row + 1, 1);
    grid->addWidget(pixelSize_LineEdit, row + 1, 2);
    grid->addWidget(family_Label, row + 1, 4);
    grid->addWidget(family_ComboBox, row + 1, 5);
    grid->addWidget(letterSpace_Label, row + 1, 7);
    grid->addWidget(letterSpace_SpinBox, row + 1, 8, 1, letterSpaceSpan);
}

QLabel *SetParentTextWidget::newLabel(const QString &text, const char *objectName)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

QComboBox *SetParentTextWidget::newComboBox(const char *objectName)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(objectName));
    box->setFixedSize(kControlSize);
    return box;
}

VirLineEdit *SetParentTextWidget::newNumberEdit(const char *objectName)
{
    auto *edit = new VirLineEdit(this, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedSize(kControlSize);
    // A whole number; one beyond an int is held at its end. Named by the
    // label left of it in the panel's grid.
    NumberEntry::whole(edit, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        ->titled(tr("信息编辑"));
    // Small enough for the eleven characters of the lowest int.
    TextSize::setPixels(edit, 14);
    return edit;
}

QComboBox *SetParentTextWidget::newCompen0ComboBox()
{
    QComboBox *box = newComboBox("isCompen0_ComboBox");
    box->addItems({tr("是"), tr("否")});
    return box;
}
