#ifndef SYMBOLTESTSUPPORT_H
#define SYMBOLTESTSUPPORT_H

#include "message/MonoRaster.h"
#include "message/SymbolRecord.h"

#include <QByteArray>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

// Helpers shared by the symbol tests: a glyph table made by hand (no
// installed font involved), records encoded or filled by hand, and readers
// of the drawn bitmap.

// A glyph table laid out as the encoder hands it to the raster: 95 glyphs for
// the bytes 32..126, each height rows of (width + 7) / 8 bytes, most
// significant bit first, then one zero byte. Sized exactly, so that a read
// past it shows under AddressSanitizer.
inline std::vector<unsigned char> makeGlyphTable(int width, int height,
                                                 const std::function<bool(int code, int row, int column)> &ink)
{
    const int stride = (width + 7) / 8;
    std::vector<unsigned char> table(size_t(95 * height * stride + 1), 0);
    for (int code = 32; code <= 126; ++code) {
        unsigned char *glyph = table.data() + (code - 32) * height * stride;
        for (int r = 0; r < height; ++r) {
            for (int k = 0; k < width; ++k) {
                if (ink(code, r, k))
                    glyph[r * stride + k / 8] |= static_cast<unsigned char>(0x80 >> (k % 8));
            }
        }
    }
    return table;
}

// Every glyph one full-height line in its first column: each drawn glyph
// shows as one run of ink starting at its x, whatever the spacing.
inline std::vector<unsigned char> leftColumnGlyphs(int width, int height)
{
    return makeGlyphTable(width, height, [](int, int, int column) { return column == 0; });
}

inline void useGlyphs(SymbolRecord &rec, const std::vector<unsigned char> &table, int width, int height)
{
    rec.glyphData = table.data();
    rec.glyphWidth = width;
    rec.glyphHeight = height;
}

// A record with the given symbology and scale and no text, ready to encode.
inline std::unique_ptr<SymbolRecord> makeRecord(int symbology, float scale)
{
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    symbolSetSymbology(*rec, symbology);
    rec->moduleScale = scale;
    rec->zint->show_hrt = 0;
    return rec;
}

inline int encode(SymbolRecord &rec, const QByteArray &data, int rotation = 0)
{
    return symbolEncodeAndBuffer(rec, reinterpret_cast<const unsigned char *>(data.constData()), data.size(),
                                 rotation);
}

// A record filled by hand as an encoder would fill it: rows of '1' and '0'
// modules, the symbol's height and text.
inline std::unique_ptr<SymbolRecord> handMadeRecord(int symbology, const QVector<QByteArray> &rows, float height,
                                                    const QByteArray &text = QByteArray())
{
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    zint_symbol &s = *rec->zint;
    s.symbology = symbology;
    s.rows = rows.size();
    s.width = rows.isEmpty() ? 0 : rows.first().size();
    s.height = height;
    for (int y = 0; y < rows.size(); ++y) {
        for (int x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '1')
                s.encoded_data[y][x >> 3] |= static_cast<unsigned char>(1 << (x & 7));
        }
    }
    qstrncpy(reinterpret_cast<char *>(s.text), text.constData(), sizeof s.text);
    s.show_hrt = text.isEmpty() ? 0 : 1;
    return rec;
}

inline int pixel(const SymbolRecord &rec, int x, int y)
{
    return rec.bitmap[size_t(y) * size_t(rec.bitmapWidth) + size_t(x)];
}

inline QByteArray bitmapBytes(const SymbolRecord &rec)
{
    return QByteArray(reinterpret_cast<const char *>(rec.bitmap.get()), rec.bitmapWidth * rec.bitmapHeight);
}

// Left ends of the runs of value in pixel row y between columns from and to (exclusive).
inline QVector<int> runStarts(const SymbolRecord &rec, int y, int value = 1, int from = 0, int to = -1)
{
    QVector<int> starts;
    if (to < 0)
        to = rec.bitmapWidth;
    for (int x = from; x < to; ++x) {
        if (pixel(rec, x, y) == value && (x == from || pixel(rec, x - 1, y) != value))
            starts.append(x);
    }
    return starts;
}

// Pixel rows in which column x holds value, top to bottom.
inline QVector<int> rowsWith(const SymbolRecord &rec, int x, int value = 1)
{
    QVector<int> rows;
    for (int y = 0; y < rec.bitmapHeight; ++y) {
        if (pixel(rec, x, y) == value)
            rows.append(y);
    }
    return rows;
}

#endif // SYMBOLTESTSUPPORT_H
