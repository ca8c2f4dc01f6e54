/*
 * Saves widget pictures as PNG into the folder named by MARKHOST_TEST_SHOTS, paints a top-level
 * box over a widget's picture, and sets the application font.
 */
#include "Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

bool saveScreenshot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("MARKHOST_TEST_SHOTS");
    // Skipping counts as success, so tests pass when no screenshot folder is set.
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

QImage withBoxOver(QWidget *widget, QWidget *box)
{
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The offset is the difference of global positions: a widget at (100,100) and a box at
    // (150,130) put the box at (50,30).
    painter.drawPixmap(box->mapToGlobal(QPoint(0, 0)) - widget->mapToGlobal(QPoint(0, 0)), box->grab());
    return image;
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
