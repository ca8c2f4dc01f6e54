#ifndef LOGOIMPORT_H
#define LOGOIMPORT_H

#include <QString>

// The import of a custom boot logo: the file "logo" of the folder that stands
// for a plugged-in USB stick, copied over the program's logo file.
enum class LogoImportResult {
    Imported,   // the target now holds a copy of the source
    NoStick,    // the stick folder does not exist
    NoFile,     // the stick folder holds nothing named "logo"
    NotAFile,   // "logo" is no regular file, links followed: a folder, a pipe, a device
    TooLarge,   // "logo" holds more than MaxLogoBytes
    CopyFailed, // the source could not be read or the target not written
};

// The largest logo imported. A start picture for the 800 x 480 screen is
// about 1.5 MB even as an uncompressed 32-bit bitmap; anything far larger is
// not a logo, and copying it would hold the window.
constexpr qint64 MaxLogoBytes = 4 * 1024 * 1024;

// Copies stickDir + "/logo" to targetFile, when it is a regular file (after
// following links, looked at without opening it, so a pipe cannot block the
// import) of at most MaxLogoBytes. The copy is written beside the target and
// renamed over it only once it is whole (WholeFile), so a failed import, a
// full disk too, leaves an older logo as it was and no partial file behind.
// The folder of the target is not created.
LogoImportResult importLogo(const QString &stickDir, const QString &targetFile);

#endif // LOGOIMPORT_H
