#include "message/ComBitmap.h"

#include <QImage>

ComBitmap::ComBitmap(QObject *parent)
    : QObject(parent)
{
}

ComBitmap::ComBitmap(const QImage &image, QObject *parent)
    : QObject(parent)
{
    fromImage(image);
}

uchar ComBitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_data.at(x + y * m_width);
}

void ComBitmap::clear()
{
    m_width = 0;
    m_height = 0;
    m_data.clear();
    m_data.squeeze();
}

void ComBitmap::fromImage(const QImage &image)
{
    clear();
    if (image.isNull() || image.format() == QImage::Format_Invalid)
        return;
    m_width = image.width();
    m_height = image.height();
    m_data.fill(0, m_width * m_height);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (image.pixel(x, y) == black)
                m_data[x + y * m_width] = 1;
        }
    }
}
