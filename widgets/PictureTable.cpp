/*
 * Pictures are loaded through an image reader. Paths under ":/" are cached in two process-wide
 * hashes, one keyed by path for decoded pictures and one by path and size for scaled ones; other
 * paths are decoded at every call. A built-in path that fails to read is cached as a null pixmap
 * and returned as such afterwards.
 */
#include "widgets/PictureTable.h"

#include <QHash>
#include <QImageReader>

namespace {

bool isBuiltIn(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

QPixmap read(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap scale(QPixmap picture, int width, int height)
{
    if (picture.isNull())
        return picture;
    // When both steps run, the height step decides the result: a 200 x 100 picture at width 100
    // becomes 100 x 50, then at height 40 becomes 80 x 40.
    if (width >= 1)
        picture = picture.scaledToWidth(width, Qt::FastTransformation);
    if (height >= 1)
        picture = picture.scaledToHeight(height, Qt::FastTransformation);
    return picture;
}

// The built-in pictures by path, and by path and size as scaled.
QHash<QString, QPixmap> &decoded()
{
    static QHash<QString, QPixmap> table;
    return table;
}

QHash<QString, QPixmap> &scaledTable()
{
    static QHash<QString, QPixmap> table;
    return table;
}

} // namespace

QPixmap PictureTable::picture(const QString &path)
{
    if (!isBuiltIn(path))
        return read(path);
    QHash<QString, QPixmap> &table = decoded();
    auto found = table.constFind(path);
    if (found == table.constEnd())
        found = table.insert(path, read(path));
    return found.value();
}

QPixmap PictureTable::scaled(const QString &path, int width, int height)
{
    // Negative sizes count as 0, and with both at 0 the unscaled picture is returned from the
    // first table.
    width = qMax(width, 0);
    height = qMax(height, 0);
    if (width == 0 && height == 0)
        return picture(path);
    if (!isBuiltIn(path))
        return scale(read(path), width, height);
    // For example ":/a.bmp\n80x35"; the newline keeps the path apart from the size.
    const QString key = path + QLatin1Char('\n') + QString::number(width) + QLatin1Char('x') + QString::number(height);
    QHash<QString, QPixmap> &table = scaledTable();
    auto found = table.constFind(key);
    if (found == table.constEnd())
        found = table.insert(key, scale(picture(path), width, height));
    return found.value();
}
