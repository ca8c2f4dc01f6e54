#ifndef PICTURETABLE_H
#define PICTURETABLE_H

#include <QPixmap>
#include <QString>

// The built-in pictures (paths beginning with ":/"), each decoded once, on
// first use, and then shared by every widget that shows it: a page of image
// buttons asks for the same few faces hundreds of times. They are read
// without asking the file's date, which QPixmap's own loading does for its
// cache key and which costs a look at the time zone each time; the built-in
// ones cannot change while the program runs.
//
// Any other path is read anew at each call, so a picture the user replaces
// on disk shows as it is now. A path that names no readable picture gives a
// null pixmap. For the GUI thread only, as QPixmap is.
namespace PictureTable {

QPixmap picture(const QString &path);

// The picture scaled to the width (its height in proportion), then the
// result to the height (its width in proportion), each with
// Qt::FastTransformation; a width or height below 1 leaves that step out.
QPixmap scaled(const QString &path, int width, int height);

} // namespace PictureTable

#endif // PICTURETABLE_H
