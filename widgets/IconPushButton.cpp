#include "widgets/IconPushButton.h"

#include "widgets/PictureTable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

const int kLongPressMs = 1000;
const QString kDefaultPress = QStringLiteral(":/icon/image_Default/button/publicButton_Press.bmp");
const QString kDefaultRelease = QStringLiteral(":/icon/image_Default/button/publicButton_Release.bmp");

} // namespace

IconPushButton::IconPushButton(QWidget *parent)
    : QPushButton(parent)
{
    init(QStringLiteral("new\nbutton"));
}

IconPushButton::IconPushButton(const QString &text, QWidget *parent)
    : QPushButton(parent)
{
    init(text);
}

void IconPushButton::init(const QString &text)
{
    paintedText = text;
    pressImage = kDefaultPress;
    releaseImage = kDefaultRelease;
    // Without a picture of its own a disabled button keeps its released face.
    disableImage = kDefaultRelease;
    textColor = releaseTextColor;
    // No style sheet of its own: the button paints its whole face itself
    // (paintEvent), so none of Qt's frame is drawn and a page of hundreds
    // of buttons is polished by the plain style.
    showReleaseImage();
    show();
    connect(this, &QPushButton::clicked, this, &IconPushButton::clicked_Handle);
    connect(&longPressTimer, &QTimer::timeout, this, &IconPushButton::timerOutHandle);
}

void IconPushButton::setText(const QString &text)
{
    paintedText = text;
    update();
}

void IconPushButton::clearText()
{
    paintedText.clear();
    update();
}

QString IconPushButton::text() const
{
    return paintedText;
}

void IconPushButton::setTextAndRefresh(const QString &text)
{
    paintedText = text;
    if (buttonEnabled)
        showReleaseImage();
    else
        showDisableImage();
}

void IconPushButton::setPressImage(const QString &path)
{
    pressImage = path;
}

void IconPushButton::setReleaseImage(const QString &path)
{
    releaseImage = path;
}

void IconPushButton::setDisableImage(const QString &path)
{
    disableImage = path;
}

void IconPushButton::setPressTextColor(const QColor &colour)
{
    pressTextColor = colour;
}

void IconPushButton::setReleaseTextColor(const QColor &colour)
{
    releaseTextColor = colour;
}

void IconPushButton::setDisableTextColor(const QColor &colour)
{
    disableTextColor = colour;
}

void IconPushButton::setButtonWidth(int width)
{
    buttonWidth = width;
}

void IconPushButton::setButtonHeight(int height)
{
    buttonHeight = height;
}

void IconPushButton::setLongPressEnabled(bool on)
{
    longPressEnabled = on;
}

bool IconPushButton::isLongPressed()
{
    longPressTimer.stop();
    return longPressed;
}

bool IconPushButton::isButtonEnabled() const
{
    return buttonEnabled;
}

void IconPushButton::showPressImage()
{
    showImage(pressImage, pressTextColor);
}

void IconPushButton::showReleaseImage()
{
    showImage(releaseImage, releaseTextColor);
}

void IconPushButton::showDisableImage()
{
    showImage(disableImage, disableTextColor);
}

void IconPushButton::setEnabled(bool on)
{
    QPushButton::setEnabled(on);
    if (buttonEnabled == on)
        return;
    buttonEnabled = on;
    if (on)
        showReleaseImage();
    else
        showDisableImage();
}

void IconPushButton::clicked_Handle()
{
    if (longPressEnabled)
        longPressTimer.stop();
}

void IconPushButton::timerOutHandle()
{
    longPressTimer.stop();
}

QDateTime IconPushButton::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void IconPushButton::mousePressEvent(QMouseEvent *event)
{
    // A tap whose finish of the number typed in the window was refused
    // never gets here (TapGuard).
    if (buttonEnabled) {
        showPressImage();
        pressTime = now().toMSecsSinceEpoch();
        if (longPressEnabled)
            longPressTimer.start(kLongPressMs);
    } else {
        showDisableImage();
    }
    QPushButton::mousePressEvent(event);
    if (clickOnPress)
        mouseReleaseEvent(event);
}

void IconPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (buttonEnabled) {
        showReleaseImage();
        // Set before Qt's handling emits clicked(), so the page's slot can ask.
        longPressed = now().toMSecsSinceEpoch() - pressTime >= kLongPressMs;
        longPressTimer.stop();
    } else {
        showDisableImage();
    }
    QPushButton::mouseReleaseEvent(event);
}

void IconPushButton::keyPressEvent(QKeyEvent *)
{
    // Touch only: neither the space bar nor Enter clicks the button.
}

void IconPushButton::keyReleaseEvent(QKeyEvent *)
{
}

void IconPushButton::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QPushButton::focusOutEvent(event);
}

void IconPushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The face centred, as a push button places its icon.
    const QPoint facePlace((width() - face.width()) / 2, (height() - face.height()) / 2);
    if (isEnabled()) {
        painter.drawPixmap(facePlace, face);
    } else {
        textColor = disableTextColor;
        // The disabled picture goes over the face at its own size; only
        // where it leaves some of the button uncovered does the greyed face
        // show, as a disabled push button greys its icon.
        if (disabledFacePath != disableImage) {
            disabledFace = PictureTable::picture(disableImage);
            disabledFacePath = disableImage;
        }
        const QPixmap &disabled = disabledFace;
        if (!covers(disabled) && !face.isNull()) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            painter.drawPixmap(facePlace,
                               QApplication::style()->generatedIconPixmap(QIcon::Disabled, face, &option));
        }
        painter.drawPixmap(0, 0, disabled);
    }
    painter.setPen(textColor);
    painter.drawText(rect(), Qt::AlignCenter, paintedText);
}

bool IconPushButton::covers(const QPixmap &picture) const
{
    return !picture.isNull() && !picture.hasAlphaChannel() && picture.width() >= width()
        && picture.height() >= height();
}

void IconPushButton::showImage(const QString &path, const QColor &colour)
{
    textColor = colour;
    const QPixmap picture = PictureTable::scaled(path, buttonWidth, buttonHeight);
    // A path that names no picture leaves a null one: size 0 x 0 unless a
    // width and height are set. A height alone keeps the picture's own
    // width for the button.
    const int width = buttonWidth >= 1 ? buttonWidth : PictureTable::scaled(path, 0, 0).width();
    const int height = buttonHeight >= 1 ? buttonHeight : picture.height();
    const QSize size(width, height);
    face = picture;
    // A face larger than the button is fitted into it, keeping its
    // proportions, as a push button fits its icon.
    if (face.width() > width || face.height() > height)
        face = face.scaled(face.size().scaled(size, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
    setIcon(icon);
    setIconSize(size);
    setFixedSize(size);
    update();
}
