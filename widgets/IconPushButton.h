#ifndef ICONPUSHBUTTON_H
#define ICONPUSHBUTTON_H

#include <QColor>
#include <QDateTime>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

// The button of every page: a picture for each of its states (pressed,
// released, disabled) instead of Qt's face, its size the size of the
// picture, and its own text painted centred over it ("\n" starts a second
// line). Keys do nothing on it: it is worked by touch or mouse only.
//
// A tap first finishes a number still being typed in the button's window,
// as a tap on every button of the program does (TapGuard); a tap whose
// finish was refused presses nothing. A click() of the program's own
// finishes nothing: its store does (PageForm, the panels' base).
//
// A page that wants a long press enables it and asks isLongPressed() in its
// clicked() slot: true when the button was held at least 1000 ms.
//
// setText(), text() and setEnabled() hide the base class's functions, which
// are not virtual: call them through an IconPushButton*. The Qt text stays
// empty.
class IconPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit IconPushButton(QWidget *parent = nullptr); // text "new\nbutton"
    IconPushButton(const QString &text, QWidget *parent);

    // Set: a press is followed at once by the release handling, so the
    // button clicks on the press. Off by default; pages set it directly.
    bool clickOnPress = false;

    // Stores the text and repaints; the picture stays.
    void setText(const QString &text);
    void clearText();
    QString text() const;
    // Stores the text and shows the released or the disabled picture.
    void setTextAndRefresh(const QString &text);

    // The paths are only stored: nothing changes on screen until a
    // showPressImage(), showReleaseImage() or showDisableImage(), a press
    // or a release.
    void setPressImage(const QString &path);
    void setReleaseImage(const QString &path);
    void setDisableImage(const QString &path);
    void setPressTextColor(const QColor &colour);
    void setReleaseTextColor(const QColor &colour);
    void setDisableTextColor(const QColor &colour);
    // The size the pictures are scaled to, keeping their proportions; below
    // 1 means the picture's own. A width alone gives a height in proportion;
    // a height alone keeps the picture's own width as the button's width.
    // Applied by the next show...Image().
    void setButtonWidth(int width);
    void setButtonHeight(int height);

    void setLongPressEnabled(bool on);
    // Whether the last release came at least 1000 ms after its press.
    bool isLongPressed();
    bool isButtonEnabled() const;

    // Each applies its state's picture and text colour, and gives the
    // button the picture's size (0 x 0 for a path that names no picture).
    void showPressImage();
    void showReleaseImage();
    void showDisableImage();

public slots:
    // Qt's setEnabled(), and the released or disabled picture when the
    // button's own state changes.
    void setEnabled(bool on);
    void clicked_Handle();
    void timerOutHandle();

signals:
    void focusOut();

protected:
    // The time a press and a release are taken at.
    virtual QDateTime now() const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void init(const QString &text);
    void showImage(const QString &path, const QColor &colour);
    // Whether the picture, drawn at the top left, hides the whole button.
    bool covers(const QPixmap &picture) const;

    QTimer longPressTimer; // runs 1000 ms from a press while long press is enabled
    bool longPressed = false;
    bool longPressEnabled = false;
    qint64 pressTime = 0; // ms since the epoch
    bool buttonEnabled = true;
    QString paintedText;
    QString pressImage;
    QString releaseImage;
    QString disableImage;
    QColor pressTextColor = QColor(255, 255, 255);
    QColor releaseTextColor = QColor(0, 0, 0);
    QColor disableTextColor = QColor(192, 190, 190);
    int buttonWidth = 0;
    int buttonHeight = 0;
    QColor textColor; // the colour the text is painted in now
    QPixmap face;     // the picture shown now, fitted to the button
    // The disabled picture as painted, read once for its path, not at each paint.
    QPixmap disabledFace;
    QString disabledFacePath;

    Q_DISABLE_COPY(IconPushButton)
};

#endif // ICONPUSHBUTTON_H
