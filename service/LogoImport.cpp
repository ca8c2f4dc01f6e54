#include "service/LogoImport.h"

#include "model/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

LogoImportResult copyWhole(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return LogoImportResult::CopyFailed;
    WholeFile out(target);
    if (!out.open())
        return LogoImportResult::CopyFailed;
    std::array<char, 64 * 1024> buffer;
    qint64 copied = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return LogoImportResult::CopyFailed; // the unfinished copy goes with the WholeFile
        if (got == 0)
            break;
        // The file may have grown since its size was looked at.
        copied += got;
        if (copied > MaxLogoBytes)
            return LogoImportResult::TooLarge;
        if (!out.write(buffer.data(), got))
            return LogoImportResult::CopyFailed;
    }
    return out.commit() ? LogoImportResult::Imported : LogoImportResult::CopyFailed;
}

} // namespace

LogoImportResult importLogo(const QString &stickDir, const QString &targetFile)
{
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
    // Judged as the start judges its logo, before anything is copied.
    PictureFile picture(PictureFile::StartFormats);
    switch (picture.read(source)) {
    case PictureFile::Verdict::Read:
        return copyWhole(source, targetFile);
    case PictureFile::Verdict::TooManyBytes:
        return LogoImportResult::TooLarge; // grown since it was looked at
    case PictureFile::Verdict::Unreadable:
        return LogoImportResult::CopyFailed; // could not be opened or read
    case PictureFile::Verdict::Damaged:
    case PictureFile::Verdict::WrongFormat:
    case PictureFile::Verdict::TooLarge:
    case PictureFile::Verdict::TooManyImages:
    case PictureFile::Verdict::TooMuchData:
        break;
    }
    return LogoImportResult::NotAPicture;
}
