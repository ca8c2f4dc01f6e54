#include "message/FontRegistry.h"

#include "model/FileKinds.h"
#include "model/WorkPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>

#include <atomic>

namespace {

struct FontFile
{
    QString path; // absolute: another working directory's file is another file
    qint64 size = 0;
    QDateTime modified;
    QStringList families; // none when Qt could not read it

    bool sameFile(const FontFile &other) const
    {
        return path == other.path && size == other.size && modified == other.modified;
    }
};

std::atomic<int> g_generation {0};

// In file name order.
QList<FontFile> &registered()
{
    static QList<FontFile> s_registered;
    return s_registered;
}

QList<FontFile> fontFiles(const QString &dir)
{
    QList<FontFile> files;
    const QDir folder(dir);
    if (!folder.exists())
        return files;
    const QFileInfoList infos = folder.entryInfoList(FileKinds::patterns(FileKinds::Kind::Font),
                                                     QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : infos)
        files << FontFile {info.absoluteFilePath(), info.size(), info.lastModified(), {}};
    return files;
}

bool sameFiles(const QList<FontFile> &a, const QList<FontFile> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!a.at(i).sameFile(b.at(i)))
            return false;
    }
    return true;
}

} // namespace

bool FontRegistry::load(const QString &dir)
{
    QList<FontFile> files = fontFiles(dir);
    QList<FontFile> &list = registered();
    if (sameFiles(files, list))
        return false;

    const QStringList before = families();
    // Resetting Qt's font database must not change the program's own font.
    const QFont appFont = QGuiApplication::font();
    QFontDatabase::removeAllApplicationFonts();
    QString readable;
    for (FontFile &file : files) {
        const int id = QFontDatabase::addApplicationFont(file.path);
        if (id < 0)
            continue;
        file.families = QFontDatabase::applicationFontFamilies(id);
        readable = file.path;
    }
    // Qt keeps the font it chose for a family, a stand-in too, until its
    // font database is reset, and only the removal of a font resets it: one
    // more registration of a file, removed at once, does, so that an
    // element in a family that has just come is drawn in it.
    if (!readable.isEmpty())
        QFontDatabase::removeApplicationFont(QFontDatabase::addApplicationFont(readable));
    list = files;
    ++g_generation;
    if (QGuiApplication::font() != appFont)
        QGuiApplication::setFont(appFont);
    return families() != before;
}

bool FontRegistry::loadUserFonts()
{
    return load(WorkPaths::current().fontDir);
}

QStringList FontRegistry::families()
{
    QStringList result;
    for (const FontFile &file : qAsConst(registered())) {
        for (const QString &family : file.families) {
            if (!result.contains(family))
                result << family;
        }
    }
    return result;
}

int FontRegistry::generation()
{
    return g_generation;
}
