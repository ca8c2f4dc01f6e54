/*
 * Paints an image through QPainter, whole or, past MaxSide on a side, as a grid of pieces. Each
 * piece is a QImage that wraps the image's own rows, so painting lands in its memory. paint walks
 * pieces() and pieceOf() and calls Draw once per piece, with a painter translated into image
 * coordinates. drawImage and frame draw the same thing on every piece and let clipping keep each
 * piece's part.
 */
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
    // Without detaching, the pieces would write into memory that another QImage shares.
    image.bits(); // detaches: the pieces share this memory
    for (const QRect &piece : pieces(image.size())) {
        QImage canvas = pieceOf(image, piece);
        // Stops at the first canvas that fails; pieces already painted keep their drawing.
        if (canvas.isNull())
            return;
        QPainter painter(&canvas);
        painter.translate(-piece.left(), -piece.top());
        draw(painter, piece);
    }
}

QVector<QRect> CanvasPieces::pieces(const QSize &size)
{
    QVector<QRect> all;
    // A width of 40,000 gives pieces starting at 0 (32,736 wide) and 32,736 (7,264 wide).
    for (int top = 0; top < size.height(); top += MaxSide) {
        for (int left = 0; left < size.width(); left += MaxSide)
            all.append(QRect(left, top, std::min(MaxSide, size.width() - left),
                             std::min(MaxSide, size.height() - top)));
    }
    return all;
}

QImage CanvasPieces::pieceOf(QImage &image, const QRect &piece)
{
    // left is a whole number of 32-bit words into the row at any depth: the
    // piece's rows are aligned as an image's own.
    uchar *bits = image.bits() + qsizetype(piece.top()) * image.bytesPerLine()
        + qsizetype(piece.left()) * image.depth() / 8;
    // The whole image's bytesPerLine makes each canvas row step to the next image row; the canvas
    // does not own this memory.
    QImage canvas(bits, piece.width(), piece.height(), int(image.bytesPerLine()), image.format());
    if (canvas.isNull())
        return canvas;
    canvas.setColorTable(image.colorTable());
    canvas.setDotsPerMeterX(image.dotsPerMeterX());
    canvas.setDotsPerMeterY(image.dotsPerMeterY());
    return canvas;
}

void CanvasPieces::drawImage(QImage &image, const QImage &source, const QTransform &transform)
{
    paint(image, [&source, &transform](QPainter &painter, const QRect &) {
        painter.setTransform(transform, true);
        painter.drawImage(QPoint(0, 0), source);
    });
}

void CanvasPieces::frame(QImage &image, const QColor &colour)
{
    const int w = image.width();
    const int h = image.height();
    paint(image, [&](QPainter &painter, const QRect &) {
        // All four edges are drawn on every piece, and clipping keeps only the dots that fall
        // inside it.
        painter.fillRect(QRect(0, 0, w, 1), colour);
        painter.fillRect(QRect(0, h - 1, w, 1), colour);
        painter.fillRect(QRect(0, 0, 1, h), colour);
        painter.fillRect(QRect(w - 1, 0, 1, h), colour);
    });
}
