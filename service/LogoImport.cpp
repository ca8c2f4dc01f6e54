#include "service/LogoImport.h"

#include "model/FileReason.h"
#include "model/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

LogoImportResult importLogo(const QString &stickDir, const QString &targetFile, QString *reason)
{
    if (reason)
        reason->clear();
    if (!QDir(stickDir).exists())
        return LogoImportResult::NoStick;
    const QString source = stickDir + QStringLiteral("/logo");
    // stat() through any links; nothing is opened yet.
    const QFileInfo info(source);
    if (!info.exists())
        return LogoImportResult::NoFile;
    if (!info.isFile())
        return LogoImportResult::NotAFile;
    if (info.size() > MaxLogoBytes)
        return LogoImportResult::TooLarge;
    // Judged as the start judges its logo, and the bytes judged are the
    // bytes written: read once, so a file changed between the two is never
    // copied unjudged.
    PictureFile picture(PictureFile::StartFormats);
    switch (picture.read(source)) {
    case PictureFile::Verdict::Read:
        break;
    case PictureFile::Verdict::TooManyBytes:
        return LogoImportResult::TooLarge; // grown since it was looked at
    case PictureFile::Verdict::Unreadable: // could not be opened or read
        if (reason)
            *reason = FileReason::notRead(source, picture.readFault());
        return LogoImportResult::CopyFailed;
    case PictureFile::Verdict::Damaged:
        return LogoImportResult::Damaged;
    case PictureFile::Verdict::WrongFormat:
    case PictureFile::Verdict::TooLarge:
    case PictureFile::Verdict::TooManyImages:
    case PictureFile::Verdict::TooMuchData:
        return LogoImportResult::NotAPicture;
    }
    // Heads tell only what the pixels should be: a damaged stream (a CRC
    // that does not match, a chunk running past the end of the file) shows
    // only once it is decoded, as the start decodes it.
    QImage image;
    if (!picture.reader().read(&image))
        return LogoImportResult::Damaged;
    if (qint64(image.width()) * image.height() > PictureFile::MaxPixels)
        return LogoImportResult::NotAPicture;
    return WholeFile::write(targetFile, picture.bytes(), reason) ? LogoImportResult::Imported
                                                                 : LogoImportResult::CopyFailed;
}
