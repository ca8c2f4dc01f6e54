#ifndef COMPARENTTEXTMODULE_H
#define COMPARENTTEXTMODULE_H

#include "message/ComParentModule.h"

#include <QFont>
#include <QVector>

class ComBitmapFonts;
class ComBitmap;

// Base of every element that draws text (fixed text, serial number,
// date/time, random number and the variable-text elements). It holds the font
// settings and draws text in fixed cells: every character alone, centred in a
// cell of cellWidth() x cellHeight() dots. The serial-number, date/time and
// random elements use that render as their image as it is.
//
// A subclass gives text() and updateSize(); its updateSize() must leave the
// element's size such that canvasSize() holds the text, since image() does
// not measure. Its constructor and the end of its fromJson() call updateSize().
class ComParentTextModule : public ComParentModule
{
    Q_OBJECT
public:
    explicit ComParentTextModule(QObject *parent = nullptr);

    // The base's members plus "family", "pixelSize" and "letterSpace", always.
    QJsonObject toJson(bool all) override;
    // The base's members, then "family", "pixelSize" and "letterSpace"; a
    // size or spacing beyond ElementLimits is refused (the field keeps its
    // value). Does not call updateSize(); every concrete element does at the
    // end of its own.
    bool fromJson(const QJsonObject &obj) override;

    // Fixed-cell render of text() in Format_Grayscale8, black on white,
    // antialiased, turned by direc. An empty text gives a null image.
    QImage image() const override;
    QString contentText() const override;
    bool drawable() const override;

    // The text the element shows now.
    virtual QString text() const = 0;
    // Records in changedChars() the positions at which text() differs from
    // the text seen last time; false when nothing changed.
    virtual bool updateText();

    QString family() const { return m_family; }      // "family"
    int pixelSize() const { return m_pixelSize; }     // "pixelSize", print dots
    int letterSpace() const { return m_letterSpace; } // "letterSpace", dots, may be negative
    // Each stores a different value, sets the changed flag and recomputes the
    // size; a size or spacing beyond ElementLimits is ignored.
    void setFamily(const QString &family);
    void setPixelSize(int pixelSize);
    void setLetterSpace(int letterSpace);

    // Pixel size that text elements created from now on start with
    // (process-wide, initially 32, not persisted).
    static int defaultPixelSize();
    static void setDefaultPixelSize(int pixelSize);

    // The font the element asks for: no hinting, fixed pitch, the family,
    // absolute letter spacing, the pixel size.
    QFont font() const;
    static QFont font(const QString &family, int pixelSize, int letterSpace);
    // The font text is laid out, measured and drawn in as a line: font(),
    // glyph for glyph, set up at a new size without Qt's search of every
    // font for the characters its family lacks, and an unknown family set
    // up as the font that stands in for it (TextFonts). The element's cells
    // are measured by its "W", its line's height by the font of no text.
    QFont textFont(const QString &text) const;
    // Width of one fixed cell: the advance of "W" in font() plus the letter
    // spacing, at least 5 dots (ComBitmapFonts::cellWidth).
    int cellWidth() const;
    // Height of one fixed cell: the height of font().
    int cellHeight() const;

    // Optional glyph set; not owned, not deleted with the element. Text
    // elements never render through it.
    ComBitmapFonts *bitmapFonts() const { return m_bitmapFonts; }
    void setBitmapFonts(ComBitmapFonts *fonts) { m_bitmapFonts = fonts; }
    // The set's glyph of code, and its cell size; null or 0 without a set.
    ComBitmap *bitmapGlyph(int code) const;
    int bitmapGlyphWidth() const;
    int bitmapGlyphHeight() const;

    QVector<int> changedChars() const { return m_changedChars; }

protected:
    // The element's size with a quarter turn undone: (width, height) when
    // direc is 0 or 180, else (height, width).
    QSize canvasSize() const;
    // Stores an unrotated extent as the element's size: as it is when direc
    // is 0 or 180, exchanged for any other value.
    void setQuarterTurnSize(int w, int h);
    // Stores the truncated bounding box of a w x h box turned by direc degrees.
    void setBoundingSize(double w, double h);
    // A white Format_Grayscale8 image of canvasSize(), or of size, in memory
    // of the CanvasPool, every byte written; null when it would be larger,
    // turned by direc, than ElementLimits allows. Paint it through
    // CanvasPieces: it may be wider than a painter draws.
    QImage blankCanvas() const;
    QImage blankCanvas(const QSize &size) const;
    // Draws character i of t alone on canvas, antialiased in font(),
    // centred in the cell whose left edge is left + i x cellWidth(), top 0,
    // each clipped to its cell: cells wholly off the canvas are not drawn at
    // all. At any width (CanvasPieces).
    void drawCells(QImage &canvas, const QString &t, qint64 left) const;

    QString m_family = QStringLiteral("Arial-MonoBold");
    int m_pixelSize = defaultPixelSize();
    int m_letterSpace = 0;
    ComBitmapFonts *m_bitmapFonts = nullptr;
    QVector<int> m_changedChars;
    QString m_lastText;

private:
    Q_DISABLE_COPY(ComParentTextModule)
};

#endif // COMPARENTTEXTMODULE_H
