#ifndef SCREENSHOTS_H
#define SCREENSHOTS_H

#include <QImage>
#include <QString>

class QWidget;

// Pictures of widgets for a person to review, saved as name + ".png" in the
// folder the test environment names in MARKHOST_TEST_SHOTS (a folder of the
// build tree; a test's own working directory goes when the test ends).
// Without that variable nothing is saved. False when saving failed.
bool saveScreenshot(const QImage &image, const QString &name);
bool saveScreenshot(QWidget *widget, const QString &name);
// The picture of widget with a box (a top-level window shown over it, such
// as a message box in its modal loop) drawn where the box stands on screen,
// as the user sees the two.
QImage withBoxOver(QWidget *widget, QWidget *box);

// The program's 18-pixel font, in the setup's CJK family, as the whole
// application's font, so that pictures and glyph checks see what the device
// shows. False, changing nothing, when the family is not installed.
bool useProgramFont();

#endif // SCREENSHOTS_H
