#ifndef COMBITMAP_H
#define COMBITMAP_H

#include <QObject>
#include <QVector>

class QImage;

// One black-and-white bitmap, one byte per pixel, row-major: byte
// x + y * width() is 1 for a black pixel and 0 otherwise. The glyphs of a
// ComBitmapFonts are of this kind; the barcode raster reads them.
class ComBitmap : public QObject
{
    Q_OBJECT
public:
    // An empty bitmap: 0 x 0, no data.
    explicit ComBitmap(QObject *parent = nullptr);
    // The pixels of image; see fromImage().
    explicit ComBitmap(const QImage &image, QObject *parent = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // width() x height() bytes, or null for an empty bitmap.
    const uchar *data() const { return m_data.isEmpty() ? nullptr : m_data.constData(); }
    // The byte of pixel (x, y); 0 outside the bitmap.
    uchar pixel(int x, int y) const;
    bool isEmpty() const { return m_data.isEmpty(); }

    void clear();
    // Replaces the bitmap with the pixels of image: 1 where the pixel is
    // exactly opaque black (qRgb(0, 0, 0)), 0 for any other colour, a grey
    // however dark included. A null image leaves the bitmap empty.
    void fromImage(const QImage &image);

private:
    Q_DISABLE_COPY(ComBitmap)

    int m_width = 0;
    int m_height = 0;
    QVector<uchar> m_data;
};

#endif // COMBITMAP_H
