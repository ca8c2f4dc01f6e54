#ifndef LOGOIMPORT_H
#define LOGOIMPORT_H

#include "message/PictureFile.h"

#include <QString>

// The import of a custom boot logo: the file "logo" of the folder that stands
// for a plugged-in USB stick, copied over the program's logo file.
enum class LogoImportResult {
    Imported,    // the target now holds a copy of the source
    NoStick,     // the stick folder does not exist
    NoFile,      // the stick folder holds nothing named "logo"
    NotAFile,    // "logo" is no regular file, links followed: a folder, a pipe, a device
    TooLarge,    // "logo" holds more than MaxLogoBytes
    NotAPicture, // "logo" is no picture the start would show (PictureFile refuses it)
    Damaged,     // "logo" passes for a picture by its heads, but cannot be decoded (a CRC mismatch, a chunk
                 // running past the end of the file, pixels cut short)
    CopyFailed,  // the source could not be read or the target not written
};

// The largest logo imported: the largest picture file the start reads.
constexpr qint64 MaxLogoBytes = PictureFile::MaxBytes;

// Copies stickDir + "/logo" to targetFile, when it is a regular file (after
// following links, looked at without opening it, so a pipe cannot block the
// import) of at most MaxLogoBytes that the start would show as its logo:
// judged as the start judges it (PictureFile with StartFormats: a PNG, BMP
// or ICO by its first bytes, of at most 1280 x 960 pixels, no more data
// than those need) and then decoded as the start decodes it (its first
// image, less its metadata): a file whose heads pass but whose pixels
// cannot be read would never show, and is refused. The bytes judged are the
// bytes copied, metadata and all (the start leaves it out when it decodes
// the logo). The
// copy is written beside the target and renamed over it only once it is
// whole (WholeFile), so a failed import, a
// full disk too, leaves an older logo as it was and no partial file behind.
// The folder of the target is not created. After CopyFailed, *reason (may
// be null) says which file could not be read or written and why
// ("无法写入文件 <target>: 磁盘空间不足").
LogoImportResult importLogo(const QString &stickDir, const QString &targetFile, QString *reason = nullptr);

#endif // LOGOIMPORT_H
