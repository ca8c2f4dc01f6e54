/*
 * Builds and drives the home page's lower panel: a print-count box, a serial-number box, a lock
 * column with its lock and connect buttons, and a hint line placed by hand under the boxes. The
 * constructor lays everything out. hubChanged then wires the hub's count and serial records to the
 * display slots and fills them once through setParam. The lock state is kept in `locked`, which
 * only setLocked writes. Unlocking goes through lock_Button_Clicked, either directly or by way of
 * the login page, whose loginOk comes back to loginOkHandle.
 */
#include "app/HomeMesgWidget.h"

#include "message/ComSerialNumber.h"
#include "model/DevParam.h"
#include "model/DevPrintCount.h"
#include "service/User.h"
#include "service/UserLoginWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PictureTable.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVector>

namespace {

const QSize kLockPictureSize(48, 48);
const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");

const QString kGroupStyle = QStringLiteral(
    "QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(128,128,128)}"
    "QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(0,0,0)}");

// Pictures are found from a base name under kButtonDir. For example, "barCodeButton" gives
// barCodeButton_Press.bmp and barCodeButton_Release.bmp. The button starts in its released look.
IconPushButton *newButton(const QString &text, const QString &image, const char *name, QWidget *parent)
{
    auto *button = new IconPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setPressImage(kButtonDir + image + QStringLiteral("_Press.bmp"));
    button->setReleaseImage(kButtonDir + image + QStringLiteral("_Release.bmp"));
    // Disabled while locked: the same picture in greyed text, at the same size.
    button->setDisableImage(kButtonDir + image + QStringLiteral("_Release.bmp"));
    button->showReleaseImage();
    return button;
}

QLabel *newLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Every box is a fixed 300 x 170, so the two boxes match. The style's 12-pixel top margin leaves
// room for the title, which is drawn in the margin 10 pixels from the left.
QGroupBox *newGroup(const QString &title, const char *name, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(300, 170);
    box->setStyleSheet(kGroupStyle);
    return box;
}

// The grid of a counter box: one row of caption, value and (where there is
// one) button each, the third column taking the spare width.
void fillBoxGrid(QGroupBox *box, const QVector<QVector<QWidget *>> &rows)
{
    // The layout is given the box as its parent, so the box owns it and it governs the box's
    // children. A row with only two widgets leaves column 2 empty in that row.
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(5, 5, 5, 5);
    // Only column 2 stretches, so captions and values keep their natural widths and the button
    // column takes the rest.
    grid->setColumnStretch(2, 20);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size(); ++column)
            grid->addWidget(rows.at(row).at(column), row, column);
    }
}

} // namespace

HomeMesgWidget::HomeMesgWidget(QWidget *parent)
    : MWidget(parent)
{
    setFixedSize(800, 235);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(204, 204, 204));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("color:rgb(0,0,0)"));

    printCount_GroupBox = newGroup(tr("打印计数"), "printCount_GroupBox", this);
    subPrint_Label = newLabel(tr("小计打印数:"), "subPrint_Label", printCount_GroupBox);
    subPrint_Value = newLabel(QStringLiteral("0"), "subPrint_Value", printCount_GroupBox);
    subRest_Button = newButton(tr("小计复位"), QStringLiteral("barCodeButton"), "subRest_Button", printCount_GroupBox);
    print_Label = newLabel(tr("总打印数:"), "print_Label", printCount_GroupBox);
    print_Value = newLabel(QStringLiteral("0"), "print_Value", printCount_GroupBox);
    countOut_Label = newLabel(tr("计数输出:"), "countOut_Label", printCount_GroupBox);
    countOut_Value = newLabel(QStringLiteral("0"), "countOut_Value", printCount_GroupBox);
    fillBoxGrid(printCount_GroupBox, {{subPrint_Label, subPrint_Value, subRest_Button},
                                      {print_Label, print_Value},
                                      {countOut_Label, countOut_Value}});
    // The count-output row is built into the grid and then hidden, so only the subtotal and total
    // rows show.
    countOut_Label->hide();
    countOut_Value->hide();

    serial_GroupBox = newGroup(tr("序列号"), "serial_GroupBox", this);
    serial_Label = newLabel(tr("序列号1:"), "serial_Label", serial_GroupBox);
    serial_Value = newLabel(QStringLiteral("0000"), "serial_Value", serial_GroupBox);
    numCtrl_Button = newButton(tr("序号控制"), QStringLiteral("barCodeButton"), "numCtrl_Button", serial_GroupBox);
    reCount_Label = newLabel(tr("重复计数:"), "reCount_Label", serial_GroupBox);
    reCount_Value = newLabel(QStringLiteral("0"), "reCount_Value", serial_GroupBox);
    updateField_Button = newButton(tr("更新字段"), QStringLiteral("barCodeButton"), "updateField_Button", serial_GroupBox);
    serialOut_Label = newLabel(tr("序列号输出:"), "serialOut_Label", serial_GroupBox);
    serialOut_Value = newLabel(QStringLiteral("0"), "serialOut_Value", serial_GroupBox);
    fillBoxGrid(serial_GroupBox, {{serial_Label, serial_Value, numCtrl_Button},
                                  {reCount_Label, reCount_Value, updateField_Button},
                                  {serialOut_Label, serialOut_Value}});
    // The serial box also hides its update-field button and its output row. isUpdateFieldShown
    // reports the button's visibility.
    updateField_Button->hide();
    serialOut_Label->hide();
    serialOut_Value->hide();

    lock_Label = newLabel(QString(), "lock_Label", this);
    // The padlock pictures are drawn larger and scaled into the label, so
    // the lock column fits the panel's height with its two buttons.
    lock_Label->setFixedSize(kLockPictureSize);
    lock_Label->setScaledContents(true);
    lock_Button = newButton(QString(), QStringLiteral("publicButton"), "lock_Button", this);
    connect_Button = newButton(tr("连接"), QStringLiteral("barCodeButton"), "connect_Button", this);

    auto *grid = new QGridLayout(this);
    // The boxes stand at the top of their rows, so the hint line fits
    // under them inside the panel.
    grid->addWidget(printCount_GroupBox, 1, 1, 5, 1, Qt::AlignTop);
    grid->addWidget(lock_Label, 2, 3, 2, 1, Qt::AlignCenter);
    grid->addWidget(lock_Button, 4, 3, 1, 1, Qt::AlignCenter);
    grid->addWidget(connect_Button, 5, 3, 1, 1, Qt::AlignCenter);
    grid->addWidget(serial_GroupBox, 1, 5, 5, 1, Qt::AlignTop);
    for (int column : {0, 2, 4, 6})
        grid->setColumnStretch(column, 20);
    // The 30-pixel bottom margin keeps the strip under the boxes free for the hint line.
    grid->setContentsMargins(10, 10, 10, 30);
    grid->setSpacing(10);
    // Place the boxes now, so the hint line can stand under the counters.
    grid->activate();

    hint_Label = newLabel(QString(), "hint_Label", this);
    hint_Label->setFixedWidth(500);
    // The hint line starts 31 pixels under the print-count box. For example, a box at y 10 gives
    // 10 + 170 + 31 = 211. The next line then sets its height to 235 - 211 = 24 pixels, using the
    // panel's fixed height from the top of the constructor.
    hint_Label->move(20, printCount_GroupBox->y() + printCount_GroupBox->height() + 31);
    hint_Label->setFixedHeight(height() - hint_Label->y());

    // This call must come after the hint label, lock label and buttons exist, because setLocked
    // writes to all of them. It also emits lockWidget(false) while the panel is still being built.
    setLocked(false);

    // Over the whole panel, hidden until unlocking asks for a login.
    userLogin_Widget = new UserLoginWidget(this);
    userLogin_Widget->setObjectName(QStringLiteral("userLogin_Widget"));
    userLogin_Widget->hide();

    // Calls are written as QObject::connect because the class's own connect() signal hides that
    // name.
    QObject::connect(lock_Button, &IconPushButton::clicked, this, &HomeMesgWidget::lock_Button_Clicked);
    QObject::connect(userLogin_Widget, &UserLoginWidget::loginOk, this, &HomeMesgWidget::loginOkHandle);
    QObject::connect(subRest_Button, &IconPushButton::clicked, this, &HomeMesgWidget::subRest_Button_Clicked);
    QObject::connect(numCtrl_Button, &IconPushButton::clicked, this, &HomeMesgWidget::numCtrl_Button_Clicked);
    QObject::connect(updateField_Button, &IconPushButton::clicked, this,
                     &HomeMesgWidget::updateField_Button_Clicked);
    // The connect button's click is forwarded signal to signal into connect(). The panel itself
    // opens nothing.
    QObject::connect(connect_Button, &IconPushButton::clicked, this, &HomeMesgWidget::connect);
}

void HomeMesgWidget::hubChanged()
{
    // With no hub, nothing is connected or filled.
    DevParam *hub = this->hub();
    if (!hub)
        return;
    // Count replies refresh both count labels. numChangSignal hands over a value and repeat count
    // directly. receiveSignals makes the panel re-read the shown counter. setParam then fills
    // everything once, so the page is right before the first reply arrives.
    QObject::connect(hub->printCount(), &DevPrintCount::receiveSignals, this, &HomeMesgWidget::printCountChange);
    QObject::connect(hub->serialNumber(), &ComSerialNumber::numChangSignal, this, &HomeMesgWidget::numChangeHnadle);
    // The printer does the counting: its replies move the counters, and the
    // page follows the one it shows while it is on show.
    QObject::connect(hub->serialNumber(), &ComSerialNumber::receiveSignals, this,
                     &HomeMesgWidget::numChangeHnadle_command);

    setParam();
}

void HomeMesgWidget::setLocked(bool on)
{
    locked = on;
    if (on) {
        lock_Button->setText(tr("解锁"));
        lock_Label->setPixmap(PictureTable::picture(QStringLiteral(":/icon/image_Default/Lock.png")));
        hint_Label->setText(tr("提示:屏幕已锁定，按解锁键解除屏幕锁定"));
    } else {
        lock_Button->setText(tr("锁定"));
        lock_Label->setPixmap(PictureTable::picture(QStringLiteral(":/icon/image_Default/Unlock.png")));
        hint_Label->setText(tr("提示:屏幕已解锁，按主菜单键选择所需功能"));
    }
    // The lock button stays enabled so a locked panel can always be unlocked. The update-field
    // button is not touched here.
    subRest_Button->setEnabled(!on);
    numCtrl_Button->setEnabled(!on);
    connect_Button->setEnabled(!on);
    emit lockWidget(on);
}

void HomeMesgWidget::setHint(const QString &text)
{
    hint_Label->setText(text);
}

bool HomeMesgWidget::isUpdateFieldShown() const
{
    return !updateField_Button->isHidden();
}

void HomeMesgWidget::setParam()
{
    printCountChange();
    showShownCounter();
}

void HomeMesgWidget::lock_Button_Clicked()
{
    // While unlocked, a click locks at once with no check.
    if (!locked) {
        setLocked(true);
        return;
    }
    // Asking instance() would build a store; without one nobody needs a login.
    if (User::hasInstance() && User::instance()->unlockNeedLogin()) {
        userLogin_Widget->loadUser();
        userLogin_Widget->show();
        return;
    }
    // With no login needed, an existing user store is switched to its admin login first. With no
    // store, the panel just unlocks.
    if (User::hasInstance())
        User::instance()->loginAdmin();
    emit signalSMS(tr("已解锁"));
    setLocked(false);
}

// This finishes the unlock that began at the login page. Unlike the direct path, it emits no
// signalSMS.
void HomeMesgWidget::loginOkHandle()
{
    setLocked(false);
}

void HomeMesgWidget::subRest_Button_Clicked()
{
    // The printer keeps the counts: a reset is a one-shot request, forgotten
    // unsent at the next connect.
    if (LinkCheck::confirmConnected(this, tr("小计复位")))
        hub()->printCount()->requestSubRest();
}

void HomeMesgWidget::numCtrl_Button_Clicked()
{
    // Only asks the receiver of interfasceSwitcher to show the number-control page. The panel does
    // not switch pages itself.
    emit interfasceSwitcher(Page_NumCtrl);
}

void HomeMesgWidget::updateField_Button_Clicked()
{
    emit updatefield();
}

void HomeMesgWidget::printCountChange()
{
    // Both counters are read fresh from the record, not taken from the signal. That is why
    // setParam can also call this with no arguments.
    const DevPrintCount *count = hub()->printCount();
    subPrint_Value->setText(QString::number(count->subPrint()));
    print_Value->setText(QString::number(count->print()));
}

void HomeMesgWidget::numChangeHnadle(qlonglong num, int reCount)
{
    // While the panel is hidden the value is dropped, not stored. The next showShownCounter reads
    // the record again.
    if (!isHidden())
        showSerialValue(num, reCount);
}

void HomeMesgWidget::numChangeHnadle_command()
{
    if (!isHidden())
        showShownCounter();
}

void HomeMesgWidget::showShownCounter()
{
    const ComSerialNumber *serial = hub()->serialNumber();
    // show() counts from zero, so counter 0 is captioned "序列号1:".
    serial_Label->setText(tr("序列号") + QString::number(serial->show() + 1) + QStringLiteral(":"));
    qlonglong num = 0;
    int reCount = 0;
    // num and reCount start at 0 and are filled by shownValue for the counter that show() names.
    serial->shownValue(&num, &reCount);
    showSerialValue(num, reCount);
}

void HomeMesgWidget::showSerialValue(qlonglong num, int reCount)
{
    serial_Value->setText(QString::number(num));
    reCount_Value->setText(QString::number(reCount));
}
