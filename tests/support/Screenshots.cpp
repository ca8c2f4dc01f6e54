#include "Screenshots.h"

#include <QDir>
#include <QWidget>

bool saveScreenshot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("MARKHOST_TEST_SHOTS");
    if (folder.isEmpty())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    return image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

bool saveScreenshot(QWidget *widget, const QString &name)
{
    return saveScreenshot(widget->grab().toImage(), name);
}
