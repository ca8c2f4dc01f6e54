#include "message/CleanImage.h"

#include <QImage>
#include <QImageReader>

#include <cstring>

void CleanImage::clearPadding(QImage &image)
{
    if (image.isNull())
        return;
    const qint64 usedBits = qint64(image.width()) * image.depth();
    const qint64 lineBytes = image.bytesPerLine();
    if (usedBits == lineBytes * 8)
        return;
    const qint64 wholeBytes = usedBits / 8;
    const int restBits = int(usedBits % 8);
    // The bits of the last byte that hold pixels: the low ones where the
    // first pixel is the least significant bit, else the high ones.
    const uchar keep = image.format() == QImage::Format_MonoLSB ? uchar((1u << restBits) - 1)
                                                                 : uchar(0xFF00u >> restBits);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        qint64 cleared = wholeBytes;
        if (restBits) {
            line[wholeBytes] &= keep;
            ++cleared;
        }
        std::memset(line + cleared, 0, size_t(lineBytes - cleared));
    }
}

bool CleanImage::read(QImageReader &reader, QImage *image)
{
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    QImage target;
    if (size.isValid() && !size.isEmpty() && format != QImage::Format_Invalid) {
        target = QImage(size, format);
        // QImage::fill() leaves the padding of one- and eight-bit rows.
        if (!target.isNull())
            std::memset(target.bits(), 0, size_t(target.sizeInBytes()));
    }
    if (!reader.read(&target)) {
        *image = QImage();
        return false;
    }
    clearPadding(target);
    *image = target;
    return true;
}
