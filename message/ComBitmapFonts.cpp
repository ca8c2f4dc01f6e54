/*
 * Builds a glyph set by painting each printable ASCII code, centred, into a one-bit
 * white-and-black cell and storing the rotated result as a ComBitmap child. The cell comes from
 * cellSize(), the same static metrics that can be asked for without drawing, and glyph() maps a
 * character straight to its index.
 */
#include "message/ComBitmapFonts.h"

#include "message/ComBitmap.h"
#include "message/ComParentModule.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>


ComBitmapFonts::ComBitmapFonts()
    : QObject(nullptr)
{
}

ComBitmapFonts::ComBitmapFonts(const QString &family, int rotate, int pixelSize, int letterSpace)
    : QObject(nullptr)
    , m_family(family)
    , m_rotate(rotate)
    , m_pixelSize(pixelSize)
    , m_letterSpace(letterSpace)
{
    const QFont font = glyphFont(family, pixelSize, letterSpace);
    m_valid = true;

    const QSize upright = cellSize(family, pixelSize, letterSpace);
    const int cell = upright.width();
    const int h = upright.height();
    // Any rotation other than 0 or 180 lays the cell on its side, so width and height swap: a 12 x
    // 20 upright cell becomes 20 x 12.
    if (rotate == 0 || rotate == 180) {
        m_glyphWidth = cell;
        m_glyphHeight = h;
    } else {
        m_glyphWidth = h;
        m_glyphHeight = cell;
    }

    const QVector<QRgb> colours { qRgb(255, 255, 255), qRgb(0, 0, 0) };
    m_glyphs.reserve(LastCode - FirstCode + 1);
    for (int code = FirstCode; code <= LastCode; ++code) {
        QImage img(cell, h, QImage::Format_MonoLSB);
        img.setColorTable(colours);
        // Entry 0 of the table is white, so filling with 0 starts from an all-white cell, and the
        // space glyph stays that way.
        img.fill(0);
        // A null image is not painted, but an entry is still appended so that index code - 32
        // stays aligned.
        if (!img.isNull()) {
            QPainter p(&img);
            p.setFont(font);
            p.setPen(QColor(colours.at(1)));
            p.drawText(QRect(0, 0, cell, h), Qt::AlignHCenter | Qt::AlignVCenter, QString(QChar(code)));
        }
        m_glyphs.append(new ComBitmap(ComParentModule::rotated(img, rotate), this));
    }
}

ComBitmapFonts::~ComBitmapFonts()
{
    // The glyphs are also QObject children. Deleting them here removes each one from the child
    // list, so the QObject destructor does not delete them again.
    qDeleteAll(m_glyphs);
    m_glyphs.clear();
}

ComBitmap *ComBitmapFonts::glyph(const QChar &c) const
{
    // Codes below 32 wrap round to large indexes and so find no glyph.
    const quint16 index = static_cast<quint16>(c.unicode() - FirstCode);
    // Example: 'A' (65) gives index 33. A tab (9) gives 9 - 32, which wraps to 65513 as quint16
    // and lies past the 95 glyphs.
    return index < m_glyphs.size() ? m_glyphs.at(index) : nullptr;
}

int ComBitmapFonts::cellWidth(const QFont &font, int letterSpace)
{
    // The spaced font's advance already holds one letter spacing and the cell
    // adds it once more. Element sizes in stored messages follow this rule;
    // keep it.
    const int advance = QFontMetrics(font).horizontalAdvance(QStringLiteral("W"));
    // Example: an advance of 10 with letterSpace 2 gives 12, and an advance of 3 with no spacing
    // is raised to 5.
    return std::max(advance + letterSpace, MinCellWidth);
}

QSize ComBitmapFonts::cellSize(const QString &family, int pixelSize, int letterSpace)
{
    const QFont font = glyphFont(family, pixelSize, letterSpace);
    return QSize(cellWidth(font, letterSpace), QFontMetrics(font).height());
}

bool ComBitmapFonts::matches(const QString &family, int rotate, int pixelSize, int letterSpace) const
{
    return family == m_family && rotate == m_rotate && pixelSize == m_pixelSize
        && letterSpace == m_letterSpace;
}

QFont ComBitmapFonts::glyphFont(const QString &family, int pixelSize, int letterSpace)
{
    QFont font;
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpace);
    font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
