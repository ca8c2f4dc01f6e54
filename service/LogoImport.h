#ifndef LOGOIMPORT_H
#define LOGOIMPORT_H

#include <QString>

// The import of a custom boot logo: the file "logo" of the folder that stands
// for a plugged-in USB stick, copied over the program's logo file.
enum class LogoImportResult {
    Imported,   // the target now holds a copy of the source
    NoStick,    // the stick folder does not exist
    NoFile,     // the stick folder holds nothing named "logo"
    CopyFailed, // the source could not be read or the target not written
};

// Copies stickDir + "/logo" to targetFile. The copy is written beside the
// target and renamed over it only once it is whole, so a failed import
// leaves an older logo as it was and no partial file behind. The folder of
// the target is not created.
LogoImportResult importLogo(const QString &stickDir, const QString &targetFile);

#endif // LOGOIMPORT_H
