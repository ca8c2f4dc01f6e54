#include "model/FileKinds.h"

#include "model/JsonText.h"
#include "model/SafeFileName.h"
#include "model/WorkPaths.h"

namespace FileKinds {

namespace {

struct KindRow
{
    Kind kind;
    QStringList extensions;
    qint64 fetchBound; // bytes: the largest file of the kind a fetch stores
};

// The order in which an extension is looked up.
const KindRow kKinds[] = {
    {Kind::Message, {"msg"}, MaxJsonFileSize},
    {Kind::Picture, {"bmp"}, kMaxPictureBytes},
    {Kind::Font, {"ttf", "ttc", "otf", "pfb", "pfm", "pfa", "bdf"}, kMaxFontBytes},
    {Kind::DataFile, {"txt", "csv", "xlsx"}, kMaxDataFileBytes},
};

// The extension of a name that holds a name and an extension, both present,
// or empty: "a..b" holds three parts, and ".csv" (no name, a hidden file) and
// "a." (no extension) hold none although each splits into two.
QString extensionOf(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return QString();
    return parts.at(1);
}

// The kind's row of an extension, in exact case; null for none.
const KindRow *rowOf(const QString &extension)
{
    for (const KindRow &row : kKinds) {
        if (row.extensions.contains(extension, Qt::CaseSensitive))
            return &row;
    }
    return nullptr;
}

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
    const QString extension = extensionOf(name);
    if (extension.isEmpty())
        return QString();
    if (reportMode)
        return reportFolder();
    const KindRow *row = rowOf(extension);
    return row ? folder(row->kind) : QString();
}

QString fetchFolder(const QString &name, bool reportMode)
{
    if (!isPlainFileName(name) || name.toUtf8().size() > kMaxNameBytes)
        return QString();
    return storingFolder(name, reportMode);
}

qint64 fetchBound(const QString &name, bool reportMode)
{
    if (storingFolder(name, reportMode).isEmpty())
        return 0;
    if (reportMode)
        return kMaxReportBytes;
    return rowOf(extensionOf(name))->fetchBound;
}

} // namespace FileKinds
