#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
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

bool useProgramFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(18);
    if (!QFontDatabase().families().contains(font.family()))
        return false;
    QApplication::setFont(font);
    return true;
}
