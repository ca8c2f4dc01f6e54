#ifndef COMBITMAPFONTS_H
#define COMBITMAPFONTS_H

#include <QObject>
#include <QSize>
#include <QVector>

class ComBitmap;
class QFont;

// A fixed-pitch glyph set for the printable ASCII codes 32 to 126, drawn once
// from a font family without antialiasing: one ComBitmap per code, all in
// cells of glyphWidth() x glyphHeight() pixels, turned by the set's rotation.
// The barcode raster draws the human-readable line from it.
//
// Cell: cellWidth() wide and the font's height high, before rotation. The
// space glyph is an all-white cell.
class ComBitmapFonts : public QObject
{
    Q_OBJECT
public:
    // An empty set: no glyphs, not valid.
    ComBitmapFonts();
    // Draws the set. It has no QObject parent; its creator deletes it.
    // Which font is drawn when family is not installed is left to Qt's
    // font matching.
    ComBitmapFonts(const QString &family, int rotate, int pixelSize, int letterSpace);
    ~ComBitmapFonts() override;

    // Cell size after rotation, pixels.
    int glyphWidth() const { return m_glyphWidth; }
    int glyphHeight() const { return m_glyphHeight; }
    // The glyph of c, owned by the set; null for every code outside 32-126.
    ComBitmap *glyph(const QChar &c) const;
    int glyphCount() const { return m_glyphs.size(); }

    QString family() const { return m_family; }
    int rotate() const { return m_rotate; }
    int pixelSize() const { return m_pixelSize; }
    int letterSpace() const { return m_letterSpace; }
    bool isValid() const { return m_valid; }
    // True when the set was drawn with exactly these settings.
    bool matches(const QString &family, int rotate, int pixelSize, int letterSpace) const;

    // Width of a fixed cell for text in font: the advance of "W" in font
    // (which already holds the font's own letter spacing) plus letterSpace,
    // at least MinCellWidth. Shared with the text elements.
    static int cellWidth(const QFont &font, int letterSpace);
    // The upright cell of the set these settings draw, from the font's
    // metrics alone: what glyphWidth() x glyphHeight() is before rotation,
    // known without drawing any glyph.
    static QSize cellSize(const QString &family, int pixelSize, int letterSpace);
    // The font a glyph set is drawn in: without antialiasing, the glyphs
    // being one bit.
    static QFont glyphFont(const QString &family, int pixelSize, int letterSpace);

    static constexpr int MinCellWidth = 5;
    static constexpr int FirstCode = 32;
    static constexpr int LastCode = 126;

private:
    Q_DISABLE_COPY(ComBitmapFonts)

    QVector<ComBitmap *> m_glyphs; // index = code - 32; children of the set
    QString m_family;
    int m_rotate = 0;      // degrees, every glyph
    int m_pixelSize = 0;
    int m_letterSpace = 0; // absolute spacing added to the cell width
    bool m_valid = false;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
};

#endif // COMBITMAPFONTS_H
