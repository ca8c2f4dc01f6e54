// Draws the program's built-in pictures and the resource collection file
// that lists them, for the build to compile into the program; or the
// pictures of the program's working directory.
//
// Usage: markhost-images OUTPUT_DIR
// Writes OUTPUT_DIR/icon/image_Default/<path> for every entry of the table
// and OUTPUT_DIR/builtin_images.qrc, whose entries are the resource paths
// ":/icon/image_Default/<path>".
//
// Usage: markhost-images --run-files RUN_DIR
// Writes RUN_DIR/icon/logo.ico (the window icon) and
// RUN_DIR/icon/startLogo.png (the start logo).
//
// Exits non-zero when anything cannot be written.
#include "ImagePainter.h"
#include "ImageTable.h"
#include "RunImages.h"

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

// Qt 5's commit() renames the file over the old one even when the flush of
// its close fails (a full disk), and returns true: the flush is checked
// first. The program's own WholeFile does the same; the generator links
// none of the program.
bool commitWhole(QSaveFile &file)
{
    if (file.flush() && file.commit())
        return true;
    const QString why = file.errorString();
    file.cancelWriting();
    file.commit(); // only removes the new file now
    return fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), why));
}

bool saveImage(const QString &path, const QImage &image, const char *format)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(QStringLiteral("cannot create the folder of %1").arg(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return commitWhole(file);
}

bool writeImage(const QDir &out, const ImageSpec &spec)
{
    const char *format = spec.path.endsWith(QLatin1String(".png")) ? "PNG" : "BMP";
    return saveImage(out.filePath(kSetDir + spec.path), ImagePainter::paint(spec), format);
}

bool writeRunFiles(const QDir &run)
{
    return saveImage(run.filePath(QStringLiteral("icon/logo.ico")), RunImages::windowIcon(), "ICO")
           && saveImage(run.filePath(QStringLiteral("icon/startLogo.png")), RunImages::startLogo(), "PNG");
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
    if (qrc.status() != QTextStream::Ok)
        return fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    return commitWhole(file);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--run-files"))
        return writeRunFiles(QDir(args.at(2))) ? 0 : 1;
    if (args.size() != 2) {
        fail(QStringLiteral("usage: markhost-images OUTPUT_DIR | --run-files RUN_DIR"));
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
