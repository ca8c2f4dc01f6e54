#include "message/CanvasPieces.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

void CanvasPieces::paint(QImage &image, const Draw &draw)
{
    if (image.isNull())
        return;
    if (image.width() <= MaxSide && image.height() <= MaxSide) {
        QPainter painter(&image);
        draw(painter, image.rect());
        return;
    }
    uchar *bits = image.bits(); // detaches: the pieces share this memory
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int depth = image.depth();
    for (int top = 0; top < image.height(); top += MaxSide) {
        for (int left = 0; left < image.width(); left += MaxSide) {
            const QRect piece(left, top, std::min(MaxSide, image.width() - left),
                              std::min(MaxSide, image.height() - top));
            // left is a whole number of 32-bit words into the row at any
            // depth: the piece's rows are aligned as an image's own.
            QImage canvas(bits + qsizetype(top) * bytesPerLine + qsizetype(left) * depth / 8, piece.width(),
                          piece.height(), int(bytesPerLine), image.format());
            if (canvas.isNull())
                return;
            canvas.setColorTable(image.colorTable());
            canvas.setDotsPerMeterX(image.dotsPerMeterX());
            canvas.setDotsPerMeterY(image.dotsPerMeterY());
            QPainter painter(&canvas);
            painter.translate(-left, -top);
            draw(painter, piece);
        }
    }
}

void CanvasPieces::frame(QImage &image, const QColor &colour)
{
    const int w = image.width();
    const int h = image.height();
    paint(image, [&](QPainter &painter, const QRect &) {
        painter.fillRect(QRect(0, 0, w, 1), colour);
        painter.fillRect(QRect(0, h - 1, w, 1), colour);
        painter.fillRect(QRect(0, 0, 1, h), colour);
        painter.fillRect(QRect(w - 1, 0, 1, h), colour);
    });
}
