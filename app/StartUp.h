#ifndef STARTUP_H
#define STARTUP_H

#include "model/CommUI.h"
#include "message/PictureFile.h"

#include <QString>

class QApplication;
class QIcon;
class QImage;
class QTranslator;

// The program's start, after the application object exists: the start
// logo, the window icon, the translation, the style and font, then the main
// window and the event loop. Everything it reads lies under the working
// directory ("icon/", "config/Language"); nothing on the command line.
namespace StartUp {

// The first file (directory order) in iconDir whose name begins with
// "startLogo"; empty when there is none.
QString startLogoPath(const QString &iconDir);

// The pictures the start reads from "icon/" (the start logo, the window
// icon) are judged as PictureFile judges a picture file from outside,
// before anything of them is decoded: at most PictureFile::MaxBytes, a PNG,
// BMP or ICO file by its first bytes (the raster formats the program writes
// its own start pictures in), each image at most PictureFile::MaxPixels
// (a picture element's largest) by the size the decoder will make it, an
// icon file of at most PictureFile::MaxIconImages images, and no more data
// than those pixels need, in no more pieces than allowed; then decoded
// without its metadata (text, colour profiles), each image into an image
// all of whose bytes are set first, as a picture element's file is (what
// the decoder skips is zero bytes, the same at every start). Read; or the
// verdict that refused it; Unreadable
// for a damaged head too, and for a file that passes and then does not
// decode.
using PictureResult = PictureFile::Verdict;
// The first image of the file at path into *image (null unless Read).
PictureResult readPicture(const QString &path, QImage *image);
// Every image of the file at path as the window icon; a null icon when the
// file cannot be read or is refused (the event log then says why).
QIcon windowIcon(const QString &path);

// The program's language: the member "Language" of languageDir +
// "/Language.json", "English" when the file is missing, no regular file,
// larger than MaxJsonFileSize or not an object, or the member is missing,
// not a string or empty.
QString language(const QString &languageDir);

// The translation the language file asks for: empty for "Chinese_CN"
// exactly (the built-in texts); otherwise languageDir, "/", the language
// and ".qm".
QString translatorPath(const QString &languageDir);

// Qt's own texts (the captions and buttons of its dialogs) in the program's
// language: for "Chinese_CN" the translator loads "qtbase_zh_CN.qm" from
// qtDir, Qt's translations folder when empty. False, leaving the translator
// empty, for a language Qt's texts are not translated into here (English is
// Qt's own) or when the file is missing or unreadable.
bool loadQtTranslation(QTranslator &translator, const QString &language, const QString &qtDir = QString());

// The style "fusion" and the program's font, a default font of 18 pixels.
void applyLook(QApplication &app);

// Shows the start logo for one second while events are processed (an
// unreadable one as an empty picture; one the judging refuses not at all:
// the start goes on without a logo, and the event log says why; a window
// icon refused leaves the window without an icon, and a line in the event
// log too). While it shows: the spreadsheet reader (xlsx_load()), the
// window icon, the translations, the style "fusion" and an 18-pixel font,
// and the main window with the link settings, built and drawn once; the
// window shows when the second is over and stays until the event loop
// ends. Before the logo shows, only what showing it needs: the logo is read
// on a thread of its own while the splash screen is made.
// The window is deleted before this returns the event loop's result. The
// built-in pictures must be registered (initBuiltInImages()) before.
int run(QApplication &app, const CommUI::Config &link = CommUI::Config());

} // namespace StartUp

#endif // STARTUP_H
