#include "model/FileKinds.h"

#include "model/SafeFileName.h"
#include "model/WorkPaths.h"

namespace FileKinds {

namespace {

struct KindRow
{
    Kind kind;
    QStringList extensions;
};

// The order in which an extension is looked up.
const KindRow kKinds[] = {
    {Kind::Message, {"msg"}},
    {Kind::Picture, {"bmp"}},
    {Kind::Font, {"ttf", "ttc", "otf", "pfb", "pfm", "pfa", "bdf"}},
    {Kind::DataFile, {"txt", "csv", "xlsx"}},
};

} // namespace

QString folder(Kind kind)
{
    const WorkPaths &paths = WorkPaths::current();
    switch (kind) {
    case Kind::Message:
        return paths.mesgDir;
    case Kind::Picture:
        return paths.pictureDir;
    case Kind::Font:
        return paths.fontDir;
    case Kind::DataFile:
        return paths.dataFileDir;
    }
    return QString();
}

QStringList extensions(Kind kind)
{
    for (const KindRow &row : kKinds) {
        if (row.kind == kind)
            return row.extensions;
    }
    return QStringList();
}

QStringList patterns(Kind kind)
{
    QStringList result;
    const QStringList exts = extensions(kind);
    for (const QString &ext : exts)
        result.append(QStringLiteral("*.") + ext);
    return result;
}

QString reportFolder()
{
    return WorkPaths::current().reportDir;
}

QString storingFolder(const QString &name, bool reportMode)
{
    // A name and an extension, both present: "a..b" holds three parts, and
    // ".csv" (no name, a hidden file) and "a." (no extension) are refused
    // although each splits into two.
    const QStringList parts = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return QString();
    if (reportMode)
        return reportFolder();
    for (const KindRow &row : kKinds) {
        if (row.extensions.contains(parts.at(1), Qt::CaseSensitive))
            return folder(row.kind);
    }
    return QString();
}

QString fetchFolder(const QString &name, bool reportMode)
{
    if (!isPlainFileName(name) || name.toUtf8().size() > kMaxNameBytes)
        return QString();
    return storingFolder(name, reportMode);
}

} // namespace FileKinds
