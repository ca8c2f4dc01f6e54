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

// The program's 18-pixel font, in the setup's CJK family, as the whole
// application's font, so that pictures and glyph checks see what the device
// shows. False, changing nothing, when the family is not installed.
bool useProgramFont();

#endif // SCREENSHOTS_H
