#include "service/LogoImport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <array>

namespace {

bool copyWhole(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) // a folder named "logo" fails here
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const qint64 got = in.read(buffer.data(), qint64(buffer.size()));
        if (got < 0)
            return false; // the unfinished copy goes with the QSaveFile
        if (got == 0)
            break;
        if (out.write(buffer.data(), got) != got)
            return false;
    }
    return out.commit();
}

} // namespace

LogoImportResult importLogo(const QString &stickDir, const QString &targetFile)
{
    if (!QDir(stickDir).exists())
        return LogoImportResult::NoStick;
    const QString source = stickDir + QStringLiteral("/logo");
    if (!QFile::exists(source))
        return LogoImportResult::NoFile;
    return copyWhole(source, targetFile) ? LogoImportResult::Imported : LogoImportResult::CopyFailed;
}
