#ifndef RUNIMAGES_H
#define RUNIMAGES_H

#include <QImage>

// The pictures the program finds in its working directory at start: the
// window icon ("icon/logo.ico") and the start logo ("icon/startLogo.png").
// An installation may replace them with its own.
namespace RunImages {

// 64 x 64: a white ink drop on a blue rounded square.
QImage windowIcon();
// 480 x 270: the same drop over the program's name on dark blue.
QImage startLogo();

} // namespace RunImages

#endif // RUNIMAGES_H
