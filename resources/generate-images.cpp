// Draws the program's built-in pictures and the resource collection file
// that lists them, for the build to compile into the program.
//
// Usage: markhost-images OUTPUT_DIR
// Writes OUTPUT_DIR/icon/image_Default/<path> for every entry of the table
// and OUTPUT_DIR/builtin_images.qrc, whose entries are the resource paths
// ":/icon/image_Default/<path>". Exits non-zero when anything cannot be
// written.
#include "ImagePainter.h"
#include "ImageTable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kSetDir = QStringLiteral("icon/image_Default/");

bool fail(const QString &why)
{
    std::fprintf(stderr, "markhost-images: %s\n", qPrintable(why));
    return false;
}

bool writeImage(const QDir &out, const ImageSpec &spec)
{
    const QString relative = kSetDir + spec.path;
    const QString path = out.filePath(relative);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));
    const QImage image = ImagePainter::paint(spec);
    const char *format = spec.path.endsWith(QLatin1String(".png")) ? "PNG" : "BMP";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format) || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool writeQrc(const QDir &out, const QVector<ImageSpec> &table)
{
    QSaveFile file(out.filePath(QStringLiteral("builtin_images.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    QTextStream qrc(&file);
    qrc << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const ImageSpec &spec : table)
        qrc << "    <file>" << kSetDir << spec.path << "</file>\n";
    qrc << "</qresource>\n</RCC>\n";
    qrc.flush();
    if (qrc.status() != QTextStream::Ok || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        fail(QStringLiteral("usage: markhost-images OUTPUT_DIR"));
        return 2;
    }
    const QDir out(args.at(1));
    const QVector<ImageSpec> table = builtInImageTable();
    for (const ImageSpec &spec : table) {
        if (!writeImage(out, spec))
            return 1;
    }
    return writeQrc(out, table) ? 0 : 1;
}
