#ifndef COLOURGLYPHS_H
#define COLOURGLYPHS_H

#include <QString>

// Which characters of a text a colour font draws, as its font finds them:
// the text's own font where it has the character, else the fonts the
// system falls back to for pictographs. Such a glyph is a picture the
// painter scales and blends at every place it stands (the glyph cache
// keeps no coverage of it), so it costs at every place, not once a font
// and size. Known by the fonts themselves, not by ranges of code points:
// a colour font draws U+2764 or U+2B50 as well as U+1F600, and a font that
// has a pictograph in outline draws it as any letter.
//
// Each family is asked of the fonts once in each thread that asks, and
// again once the fonts in force change (FontsInForce.h), each character
// then a look-up in the fonts' character maps. Any thread.
class ColourGlyphs
{
public:
    // Whether code, in a text of family (as a text element asks for its
    // font), is drawn from a colour font's picture.
    static bool drawnInColour(const QString &family, uint code);
};

#endif // COLOURGLYPHS_H
