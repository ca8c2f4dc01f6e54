#ifndef UPCEANLAYOUT_H
#define UPCEANLAYOUT_H

struct SymbolRecord;

// How a symbol of the UPC/EAN family is laid out under its bars: which main
// symbol it is, where the main symbol ends, and how its digits are grouped.
// The raster draws guard bars reaching into the text and the digit groups
// from it. Symbols outside the family, and EAN drawn plain (variant 201),
// report kind 0 and are drawn like any linear symbol.
struct UpceanLayout
{
    // Where a group's digits may reach without running into other digits
    // or into the guard bars that reach into the text: a group between
    // guards keeps to its box; a single digit outside the guards (UPC's
    // first and check digits, EAN-13's first digit) reaches outwards as far
    // as it needs (the image widens for it) and inwards up to the guard.
    enum class Reach { Box, Leftwards, Rightwards };

    struct TextGroup
    {
        int first = 0;  // index into the record's text
        int length = 0; // bytes
        int anchor = 0; // left edge of the group's box, modules from the main symbol's left edge
        int box = 0;    // box width in modules
        Reach reach = Reach::Box;
        int guard = 0;  // Leftwards: the module it stays left of; Rightwards: the one it starts from at the earliest
    };

    int kind = 0;            // 6 UPC-E, 8 EAN-8, 12 UPC-A, 13 EAN-13, 2/5 add-on only, 0 none
    int familyKind = 0;      // the kind before variant 201 is applied (the quiet zones follow it)
    int mainWidth = 0;       // modules up to the end of the main symbol (composite offset included)
    int compositeOffset = 0; // blank modules left of the linear row of a composite symbol
    bool hasAddon = false;   // the text carries "+" and add-on digits
    int mainDigits = 0;      // bytes of the text before the "+" (all of it without an add-on)
    int groupCount = 0;
    TextGroup groups[4];

    // Quiet zones in modules, left and right, for this layout and symbology.
    int quietLeft = 0;
    int quietRight = 0;
};

// The layout of rec as encoded (symbology, variant, text, width, last row).
UpceanLayout upceanLayout(const SymbolRecord &rec);

#endif // UPCEANLAYOUT_H
