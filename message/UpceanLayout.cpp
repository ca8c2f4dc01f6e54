/*
 * Works out, from an encoded zint symbol, which UPC/EAN main symbol it is, how wide that main
 * symbol is, and where its digit groups and quiet zones lie. upceanLayout finds any "+" in the
 * text, measures a composite's blank left margin from the last row, classifies the symbol, and
 * sets the quiet zones. Unless the variant is Ean13Plain, it then copies a fixed group table and
 * sets mainWidth.
 */
#include "message/UpceanLayout.h"

#include "message/SymbolRecord.h"

#include <cstring>

namespace {

using Group = UpceanLayout::TextGroup;

// Digit groups under the bars: first digit outside the left guard (left of
// module 0), the halves between the guards, UPC's check digit outside the
// right guard (from the end of its last bar: module 51 of UPC-E, 95 of UPC-A).
constexpr UpceanLayout::Reach kBox = UpceanLayout::Reach::Box;
constexpr UpceanLayout::Reach kLeft = UpceanLayout::Reach::Leftwards;
constexpr UpceanLayout::Reach kRight = UpceanLayout::Reach::Rightwards;
// Each entry is {first, length, anchor, box, reach, guard}. For example, the UPC-E check digit
// (text index 7) gets a 6-module box at module 52 and starts no earlier than module 51.
const Group kUpceGroups[] = {{0, 1, -7, 4, kLeft, 0}, {1, 6, 3, 42, kBox, 0}, {7, 1, 52, 6, kRight, 51}};
const Group kEan8Groups[] = {{0, 4, 3, 28, kBox, 0}, {4, 4, 36, 28, kBox, 0}};
const Group kUpcaGroups[] = {{0, 1, -7, 4, kLeft, 0}, {1, 5, 10, 34, kBox, 0}, {6, 5, 51, 34, kBox, 0},
                             {11, 1, 95, 10, kRight, 95}};
const Group kEan13Groups[] = {{0, 1, -7, 4, kLeft, 0}, {1, 6, 3, 42, kBox, 0}, {7, 6, 50, 42, kBox, 0}};

// Count is deduced from the table's length; groups has room for four, the largest table here.
template <int Count>
void setGroups(UpceanLayout &layout, const Group (&groups)[Count])
{
    layout.groupCount = Count;
    for (int i = 0; i < Count; ++i)
        layout.groups[i] = groups[i];
}

// The main symbol by the library's text: "1234567890128" is EAN-13,
// "12345670" EAN-8, "12" or "12345" an add-on alone; "+" starts an add-on.
int familyKind(int symbology, int mainDigits, bool hasAddon)
{
    switch (symbology) {
    case BARCODE_UPCA:
    case BARCODE_UPCA_CHK:
    case BARCODE_UPCA_CC:
        // UPC-A needs exactly 12 bytes before any "+". An 8-byte UPC-E text maps to kind 6; any
        // other count gives 0.
        return mainDigits == 12 ? 12 : 0;
    case BARCODE_UPCE:
    case BARCODE_UPCE_CHK:
    case BARCODE_UPCE_CC:
        return mainDigits == 8 ? 6 : 0;
    default: // EAN, EAN with check digit, ISBN, EAN composite
        if (mainDigits == 13 || mainDigits == 8)
            return mainDigits;
        // A 2- or 5-byte text is an add-on alone only without a "+"; with one present these
        // lengths give 0.
        if (!hasAddon && (mainDigits == 2 || mainDigits == 5))
            return mainDigits;
        return 0;
    }
}

void setQuietZones(UpceanLayout &layout, int symbology)
{
    switch (layout.familyKind) {
    case 13: layout.quietLeft = 11; layout.quietRight = layout.hasAddon ? 5 : 7; return;
    case 8: layout.quietLeft = 7; layout.quietRight = 7; return;
    case 2:
    case 5: layout.quietLeft = 7; layout.quietRight = 5; return;
    case 12: layout.quietLeft = 9; layout.quietRight = layout.hasAddon ? 5 : 9; return;
    case 6: layout.quietLeft = 9; layout.quietRight = layout.hasAddon ? 5 : 7; return;
    default: break;
    }
    // Reached only for familyKind 0: the stacked symbologies listed get fixed zones, and the
    // others keep 0.
    switch (symbology) {
    case BARCODE_CODE16K:
    case BARCODE_CODE49: layout.quietLeft = 10; layout.quietRight = 1; return;
    case BARCODE_CODABLOCKF:
    case BARCODE_HIBC_BLOCKF: layout.quietLeft = 10; layout.quietRight = 10; return;
    default: return;
    }
}

} // namespace

UpceanLayout upceanLayout(const SymbolRecord &rec)
{
    const zint_symbol &s = *rec.zint;
    UpceanLayout layout;
    layout.mainWidth = s.width;
    if (ZBarcode_Cap(s.symbology, ZINT_CAP_EXTENDABLE)) {
        const char *text = reinterpret_cast<const char *>(s.text);
        // The length is bounded by the buffer, so a text filling it without a terminator is not
        // overrun.
        const int length = int(strnlen(text, sizeof s.text));
        const char *plus = static_cast<const char *>(std::memchr(text, '+', size_t(length)));
        layout.hasAddon = plus != nullptr;
        const int mainDigits = plus ? int(plus - text) : length;
        layout.mainDigits = mainDigits;
        if (ZBarcode_Cap(s.symbology, ZINT_CAP_COMPOSITE)) {
            // Counts the leading unset modules of the bottom row; a fully blank row stops at
            // width.
            while (layout.compositeOffset < s.width && !rec.moduleIsSet(s.rows - 1, layout.compositeOffset))
                ++layout.compositeOffset;
        }
        layout.familyKind = familyKind(s.symbology, mainDigits, layout.hasAddon);
    }
    setQuietZones(layout, s.symbology);
    // The quiet zones are already set, so a plain-drawn EAN keeps its family's zones while kind
    // stays 0.
    if (rec.variant == SymbolVariant::Ean13Plain)
        return layout; // drawn like any linear symbol; the family's quiet zones stay

    layout.kind = layout.familyKind;
    switch (layout.kind) {
    // Example: an EAN-13 composite whose bottom row starts 3 modules in gets mainWidth 98.
    case 13: layout.mainWidth = 95 + layout.compositeOffset; setGroups(layout, kEan13Groups); break;
    case 12: layout.mainWidth = 95 + layout.compositeOffset; setGroups(layout, kUpcaGroups); break;
    case 8: layout.mainWidth = 67 + layout.compositeOffset; setGroups(layout, kEan8Groups); break;
    case 6: layout.mainWidth = 51 + layout.compositeOffset; setGroups(layout, kUpceGroups); break;
    default: break;
    }
    return layout;
}
